#pragma once
// What a grid or tree model tells the shared delegate beyond Qt's own roles. Qt's roles carry
// the text (DisplayRole), the picture (DecorationRole, a QIcon), the cell colour
// (BackgroundRole, a QColor), the text colour (ForegroundRole) and the hint (ToolTipRole).
#include <Qt>

namespace sfk {

enum TGridRole {
    // bool: the cell can be selected and edited (default true). An unavailable cell selects
    // only its row.
    AvailableRole = Qt::UserRole + 100,
    // int TPictureLayout: where the picture goes (default Left, before the text).
    PictureLayoutRole,
    // bool: the text is drawn framed on white (a controller's number).
    FramedRole,
    // bool: the picture is drawn faded (the selected column of a phase grid).
    FadedRole,
    // int Qt::Alignment of the text (default centred).
    AlignmentRole
};

enum class TPictureLayout { Left, Center, Stretch };

} // namespace sfk
