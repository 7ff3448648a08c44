#pragma once
// The grid of the phase pages: the shared grid view with the selected phase's column
// highlighted (from a given row down) and the keyboard's cell framed.
#include "pages/common/GridView.h"

namespace sfk {

class TPhaseGridView : public TGridView {
    Q_OBJECT
public:
    explicit TPhaseGridView(QWidget* parent = nullptr);

    // Rows above this one are not highlighted (the special grid keeps row 0 plain).
    void SetFirstHighlightedRow(int row) { firstHighlighted_ = row; }

    bool Highlighted(const QModelIndex& index) const override;
    bool CellSelected(const QModelIndex& index) const override;

signals:
    // A digit key typed on the grid.
    void DigitTyped(int digit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int firstHighlighted_ = 0;
};

} // namespace sfk
