#include "shell/CheckDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace sfk {

TCheckDialog::TCheckDialog(TRunCheck run, QWidget* parent)
    : QDialog(parent), run_(std::move(run)), model_(this), summary_(new QLabel),
      view_(new QTableView) {
    setObjectName("CheckDialog");
    setWindowTitle("Проверка проекта");
    summary_->setObjectName("summary");
    view_->setObjectName("findings");
    view_->setModel(&model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit FindingActivated(index.row()); });

    auto* buttons = new QDialogButtonBox;
    QPushButton* again = buttons->addButton("Проверить снова", QDialogButtonBox::ActionRole);
    again->setObjectName("btnRecheck");
    QPushButton* close = buttons->addButton("Закрыть", QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    connect(again, &QPushButton::clicked, this, &TCheckDialog::Refresh);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);
    // Wide enough for a message of the usual length; the hint shows a longer one whole.
    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 170, fm.height() * 24);
}

QString TCheckDialog::SummaryText() const {
    const TFindings& f = model_.Findings();
    if (f.empty())
        return "Замечаний нет.";
    return QString("Ошибок: %1, предупреждений: %2, сведений: %3. Двойной щелчок по строке "
                   "показывает элемент.")
        .arg(CountOf(f, TSeverity::Error))
        .arg(CountOf(f, TSeverity::Warning))
        .arg(CountOf(f, TSeverity::Info));
}

void TCheckDialog::Refresh() {
    TFindings findings = run_ ? run_() : TFindings{};
    // Errors first, then warnings, then information; each in the order of the project.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const TFinding& a, const TFinding& b) { return a.Severity < b.Severity; });
    model_.SetFindings(std::move(findings));
    summary_->setText(SummaryText());
    view_->resizeColumnToContents(TCheckFindingsModel::colSeverity);
    view_->resizeColumnToContents(TCheckFindingsModel::colWhere);
    if (model_.rowCount() > 0)
        view_->setCurrentIndex(model_.index(0, 0));
}

} // namespace sfk
