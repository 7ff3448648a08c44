#include "shell/ShellIcons.h"

#include "pages/common/PagePictures.h"

namespace sfk {

// The tool bar takes its pictures from the program's one picture set; both enumerations
// list the commands in the same order.
QIcon ShellIcon(TShellIcon icon) {
    static_assert(int(TShellIcon::Redo) == int(TToolPicture::Redo));
    return ToolPicture(TToolPicture(int(icon)));
}

} // namespace sfk
