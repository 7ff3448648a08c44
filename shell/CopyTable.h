#pragma once
// The copy-table command: a picture of the current page's table on the clipboard, cropped to
// the table's own extent.
#include <QImage>

class QWidget;

namespace sfk {

// Cuts away the background right of and below a table. Only a 24-bit image is cropped: when
// the top row ends in another colour than the top-left pixel, the run of that colour at its
// right end is cut off; when the bottom row starts in another colour than the top-left pixel,
// the rows from the bottom up to just below the first one (scanning from the second-last row
// up to row 2) whose first pixel differs from the bottom row's are cut off.
QImage CopyTableImage(const QImage& image);

// The widget as shown. A grid is taken as a 24-bit image and cropped; a tree keeps the
// screen's 32-bit form, which the crop leaves whole.
QImage GrabTableImage(QWidget* table, bool isTree);

} // namespace sfk
