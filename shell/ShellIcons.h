#pragma once
// Pictures of the tool-bar commands, drawn at run time.
#include <QIcon>

namespace sfk {

enum class TShellIcon {
    New,
    Open,
    Save,
    SaveAs,
    Export,
    Print,
    Plus,
    Minus,
    Scheme,
    CopyTable,
    Help,
    About,
    Exit,
    Undo,
    Redo
};

QIcon ShellIcon(TShellIcon icon);

} // namespace sfk
