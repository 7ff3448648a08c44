#include "shell/ProjectUndo.h"

#include "pages/common/PageEditor.h"
#include "shell/MainForm.h"
#include "shell/ProjectSnapshot.h"

namespace sfk {

TProjectSnapshot TProjectUndo::Take() const {
    TProjectSnapshot s;
    s.cheeper = form_.IsCheeper();
    s.bytes =
        s.cheeper ? CheeperSnapshot(form_.CheeperDevice()) : ControllerSnapshot(form_.Project());
    s.page = PageIndex(form_.CurrentPageKind());
    s.selection = form_.Editor(form_.CurrentPageKind()).SaveSelection().toStdString();
    return s;
}

void TProjectUndo::Start(bool saved) {
    TProjectSnapshot s = Take();
    if (s.bytes.empty())
        history_.Clear();
    else
        history_.Start(std::move(s), saved);
}

void TProjectUndo::Edited(const QObject* source) {
    TProjectSnapshot s = Take();
    // A project the file cannot hold cannot be put back either: no undo past this edit.
    if (s.bytes.empty()) {
        history_.Clear();
        return;
    }
    history_.Record(std::move(s), source, clock_.elapsed());
}

void TProjectUndo::Undo() {
    if (!history_.CanUndo())
        return;
    const TProjectSnapshot* view = nullptr;
    const TProjectSnapshot& state = history_.Undo(&view);
    Restore(state, *view);
}

void TProjectUndo::Redo() {
    if (!history_.CanRedo())
        return;
    const TProjectSnapshot* view = nullptr;
    const TProjectSnapshot& state = history_.Redo(&view);
    Restore(state, *view);
}

void TProjectUndo::Restore(const TProjectSnapshot& state, const TProjectSnapshot& view) {
    TShellState& s = form_.State();
    s.LoadingFile = true;
    if (state.cheeper)
        RestoreCheeperSnapshot(state.bytes, form_.CheeperDevice());
    else
        RestoreControllerSnapshot(state.bytes, form_.Project(), form_.Settings().AllRedTime);
    form_.RebuildPages();
    s.LoadingFile = false;
    // Modified before the page switch: the commands' update that follows it judges by it.
    form_.SetProjectModified(!history_.AtSavedState());
    const TPageKind page = PageAt(view.page);
    form_.ShowPage(page);
    form_.Editor(page).RestoreSelection(QString::fromStdString(view.selection));
    form_.UpdateActions();
}

} // namespace sfk
