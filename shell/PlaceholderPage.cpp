#include "shell/PlaceholderPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "pages/common/EditorHost.h"
#include "shell/ProjectSummary.h"

namespace sfk {

TPlaceholderPage::TPlaceholderPage(TPageKind kind, TEditorHost& host)
    : TPageEditor(kind, host), page_(new QWidget), summary_(new QPlainTextEdit) {
    const TPageInfo& info = PageInfo(kind);
    page_->setObjectName(info.pageName);
    auto* title = new QLabel(info.title);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    auto* note = new QLabel("Редактор этой страницы появится в следующей версии.");
    summary_->setObjectName("placeholderSummary");
    summary_->setReadOnly(true);
    summary_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(page_);
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addWidget(summary_, 1);
}

QString TPlaceholderPage::SummaryText() const {
    return Host().IsCheeper() ? CheeperProjectSummary(Host().CheeperDevice())
                              : ControllerProjectSummary(Host().Project());
}

void TPlaceholderPage::ClearViews() {
    summary_->clear();
}

void TPlaceholderPage::FillViews() {
    summary_->setPlainText(SummaryText());
}

bool TPlaceholderPage::SelectElement(const TCheckPlace& place) {
    selected_ = std::make_unique<TCheckPlace>(place);
    return false;
}

QWidget* TPlaceholderPage::CopyTableWidget() {
    return summary_;
}

} // namespace sfk
