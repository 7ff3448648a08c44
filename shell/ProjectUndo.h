#pragma once
// Undo and redo of the main window: records a snapshot after every edit and puts one back.
#include <QElapsedTimer>

#include "shell/UndoHistory.h"

class QObject;

namespace sfk {

class TMainForm;

class TProjectUndo {
public:
    explicit TProjectUndo(TMainForm& form) : form_(form) { clock_.start(); }

    // A fresh history from the current project; saved tells whether it is the one on disk.
    void Start(bool saved);
    void Edited(const QObject* source);
    void Undo();
    void Redo();
    void MarkSaved() { history_.MarkSaved(); }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const TUndoHistory& History() const { return history_; }

private:
    TProjectSnapshot Take() const;
    void Restore(const TProjectSnapshot& state, const TProjectSnapshot& view);

    TMainForm& form_;
    TUndoHistory history_;
    QElapsedTimer clock_;
};

} // namespace sfk
