#pragma once
// "Проверка проекта": the findings of the project check in a list beside the main window.
// Activating a finding (double click, Enter) asks the window to show its element.
#include <QDialog>
#include <functional>

#include "shell/CheckFindingsModel.h"

class QLabel;
class QTableView;

namespace sfk {

class TCheckDialog : public QDialog {
    Q_OBJECT
public:
    using TRunCheck = std::function<TFindings()>;

    explicit TCheckDialog(TRunCheck run, QWidget* parent = nullptr);

    // Runs the check again and shows what it finds.
    void Refresh();
    QTableView* View() const { return view_; }
    const TCheckFindingsModel& Model() const { return model_; }
    QString SummaryText() const;

signals:
    void FindingActivated(int row);

private:
    TRunCheck run_;
    TCheckFindingsModel model_;
    QLabel* summary_;
    QTableView* view_;
};

} // namespace sfk
