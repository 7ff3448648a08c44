#pragma once
// Header rows of a grid, possibly two, with cells spanning several columns (or both rows)
// that show a text and/or a picture and a hint. A model that derives from this class gets
// its header drawn that way by TGridHeader; any other model gets one row of header texts.
#include <QColor>
#include <QIcon>
#include <QString>

namespace sfk {

struct THeaderCell {
    QString text;
    QIcon picture;
    QString toolTip;
    int firstColumn = 0; // the cell spans firstColumn .. firstColumn + columnCount - 1
    int columnCount = 1;
    bool bothRows = false; // spans both header rows (asked for row 0 only)
};

class TGridHeaderSource {
public:
    virtual ~TGridHeaderSource() = default;
    virtual int HeaderRows() const { return 1; }
    virtual THeaderCell HeaderCell(int headerRow, int column) const = 0;
};

} // namespace sfk
