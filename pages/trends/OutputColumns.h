#pragma once
// A controller's outputs inside the output menu, in columns of eight: a list in a menu, with
// the menu's keys (arrows, Enter) and mouse (hover, click). Outputs that may not be picked are
// greyed and cannot be chosen.
#include <QListView>
#include <functional>

class QStandardItemModel;

namespace sfk {

class TOutputColumns : public QListView {
    Q_OBJECT
public:
    static constexpr int RowsPerColumn = 8;

    explicit TOutputColumns(std::function<void(int)> picked, QWidget* parent = nullptr);

    // An output: its picture, caption, the data the pick reports, and whether it may be picked.
    void AddOutput(const QIcon& picture, const QString& caption, int data, bool enabled);
    // Sizes the list to its columns once every output is in.
    void Finish();
    // The row of the output with that caption, -1 when none.
    int RowOf(const QString& caption) const;
    bool RowEnabled(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Pick(const QModelIndex& index);

    QStandardItemModel* items_;
    std::function<void(int)> picked_;
    bool done_ = false;
};

} // namespace sfk
