#pragma once
// A page whose editor is not built yet: its title and a read-only summary of the project.
// It adds and deletes nothing.
#include <memory>

#include "check/CheckFinding.h"
#include "pages/common/PageEditor.h"

class QLabel;
class QPlainTextEdit;

namespace sfk {

class TPlaceholderPage : public TPageEditor {
public:
    TPlaceholderPage(TPageKind kind, TEditorHost& host);
    QWidget* Page() override { return page_; }
    void ClearViews() override;
    void FillViews() override;
    QWidget* CopyTableWidget() override;

    // Nothing to select yet; the place asked for is kept.
    bool SelectElement(const TCheckPlace& place) override;
    const TCheckPlace* LastSelected() const { return selected_.get(); }

    QString SummaryText() const;

private:
    QWidget* page_;
    QPlainTextEdit* summary_;
    std::unique_ptr<TCheckPlace> selected_;
};

} // namespace sfk
