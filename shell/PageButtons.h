#pragma once
// The page buttons of ToolBar2: one per page kind, side by side from the left edge, the button
// of the active page with a blue caption.
#include <QWidget>
#include <array>
#include <functional>

#include "pages/common/PageKind.h"

class QToolButton;

namespace sfk {

class TPageButtons : public QWidget {
    Q_OBJECT
public:
    // The designed size; the buttons grow beyond it to show their captions in the window's font.
    static constexpr int ButtonWidth = 65;
    static constexpr int ButtonHeight = 27;
    static constexpr int Spacing = 2;

    explicit TPageButtons(QWidget* parent = nullptr);

    QToolButton* Button(TPageKind kind) const { return buttons_[size_t(PageIndex(kind))]; }
    QSize ButtonSize() const { return size_; }
    // Shows the buttons of the project kind: the controller pages (the year plan only with
    // useYearPlan; special phases and the second call mode hidden until switched on), or the
    // two audible-device pages in the places of the first two.
    void ShowProjectKind(bool cheeper, bool useYearPlan);
    void SetShown(TPageKind kind, bool shown);
    bool IsShown(TPageKind kind) const;
    // Places the buttons after a change of visibility.
    void Place();
    void SetActive(TPageKind kind);
    // "ТВП1" with two call modes, else "ТВП"; the second call button only with two.
    void SetCallModes(int modes);

signals:
    void PageClicked(TPageKind kind);

private:
    std::array<QToolButton*, PageCount> buttons_{};
    std::array<bool, PageCount> shown_{};
    QSize size_;
};

} // namespace sfk
