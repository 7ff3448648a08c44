// The main window's movement-scheme window: created once, shown by the scheme command.
#include <QAction>

#include "scheme/SchemeUnit.h"
#include "shell/MainForm.h"

#if __has_include("shell/HelpViewer.h")
#include "shell/HelpViewer.h"
#define SFK_HAS_HELP 1
#endif

namespace sfk {

void TMainForm::CreateSchemeWindow() {
    if (schemeForm_)
        return;
    schemeForm_ = new TSchemeForm(*this, this);
    connect(actions_.actScheme, &QAction::triggered, this, [this] {
        schemeForm_->show();
        schemeForm_->raise();
        schemeForm_->activateWindow();
    });
#ifdef SFK_HAS_HELP
    connect(schemeForm_, &TSchemeForm::HelpRequested, this, [this](int context) {
        if (HelpAvailable())
            ShowHelpContext(context, schemeForm_);
    });
#endif
}

void TMainForm::DeleteSchemeWindow() {
    delete schemeForm_;
    schemeForm_ = nullptr;
}

} // namespace sfk
