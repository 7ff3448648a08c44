#pragma once
// The colours the pages' grids and trees are drawn in.
#include <QColor>

namespace sfk::colors {

inline const QColor Frame(0, 60, 115);       // grid lines and frames of every grid and tree
inline const QColor Header(221, 255, 255);   // header cells
inline const QColor Pink(255, 234, 234);     // controller rows, opening times, plan roots
inline const QColor Cream(255, 255, 221);    // output rows, control columns, entries
inline const QColor Lavender(234, 234, 255); // a lamp the kind lacks, caption columns
inline const QColor Mint(234, 255, 234);     // closing times, step columns
inline const QColor Cell(255, 255, 255);     // an available cell
inline const QColor Selected(0, 0, 255);     // the selected cell's frame, a focused editor
inline const QColor EditorButton(254, 254, 254);

} // namespace sfk::colors
