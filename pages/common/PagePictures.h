#pragma once
// The program's one picture set (SVG in a Qt resource): the picture lists of the pages, indexed
// as the pages' tables give them, the check glyphs and the tool bar's pictures. Every picture is
// sharp at any scale and has a greyed disabled look.
#include <QIcon>

#include "model/SFKModels.h"
#include "model/SFKTypes.h"

namespace sfk {

enum class TPictureList {
    Direction, // 0, 1 time headers; 3..9 lamps; 10, 11 control headers; 12..16 states
               // 2, 3, 4, 7, 8; 17..26 kinds; 27 controller in use; 28 both controls
    Phase,     // 0..6: green, blinking green, yellow, red, red with yellow, closing, opening
    Plan,      // 3 lights off, 4 yellow flash, 5 cycle, 6 day plan, 7 week plan
    Anchor     // 1: a plan or cycle that is referred to
};

// A null icon for an index the list does not hold.
QIcon Picture(TPictureList list, int index);

// Direction list shortcuts.
QIcon LampPicture(TLampKind lamp);          // 3 + lamp
QIcon KindPicture(TTrendKind kind);         // 17 + kind
QIcon OutputPicture(TCtlOptions options);   // 28, 3, 5 or 4 by the control options
QIcon TimeStatePicture(TSignalState state); // 12..16 for the states 2, 3, 4, 7, 8
int OutputPictureIndex(TCtlOptions options);

// Drawn where the old program used the "Marlett" glyphs: "a" (a check) and "b" (a dot).
QIcon CheckGlyph();
QIcon DotGlyph();

enum class TToolPicture {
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
    Redo,
    Check,
    Diagram,  // a signal-plan strip
    WhatRuns, // a clock with a play triangle
    Conflicts // a matrix of coloured cells
};
QIcon ToolPicture(TToolPicture picture);

// An icon over any SVG resource, with the set's disabled look.
QIcon SvgPicture(const QString& resource);

// The arrow of a tool bar's overflow button: square, in the middle of its narrow button.
QIcon OverflowArrow(Qt::Orientation toolBar);

} // namespace sfk
