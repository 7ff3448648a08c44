#pragma once
// What each cell of a work or call grid shows: one label column, then one column per step of
// the list in the display mode; rows "Фаза", "Tmin", then one row per listed direction. The
// cells are asked from the model every time, so they never drift from it.
#include <QColor>
#include <QString>
#include <vector>

#include "model/PhaseList.h"
#include "pages/phases/PhasePictures.h"

namespace sfk {

class TTrendGroupList;

struct TStepColumn {
    int Step = -1; // step number in the list; -1 for the label column
    TStepLocation At;
    bool IsMain() const { return Step >= 0 && At.Sub == 0; }
};

class TPhaseGridCells {
public:
    static constexpr int CaptionRow = 0;
    static constexpr int DurationRow = 1;
    static constexpr int FirstTrendRow = 2;

    TPhaseGridCells(const TPhaseList& list, const TTrendGroupList& groups)
        : list_(list), groups_(groups) {}

    const TPhaseList& List() const { return list_; }
    bool IsCallGrid() const { return list_.IsCallList(); }

    // Walks the list and the listed directions once for the current mode; call after every
    // change of the model.
    void Refresh(TStepMode mode, bool certified);
    TStepMode Mode() const { return mode_; }

    int ColumnCount() const { return int(columns_.size()) + 1; }
    int RowCount() const;
    const TStepColumn& Column(int c) const;
    // The listed direction of a row, null for rows 0 and 1.
    TTrend* TrendOfRow(int row) const;

    // The phase whose main step is in column c; null for others. In a call grid the copies
    // of the first and last work phases are never selectable.
    TPhase* SelectablePhaseAt(int c) const;
    // The column of the phase's main step, -1 when it has none.
    int ColumnOfPhase(const TPhase* p) const;
    // The first and last phases of a call list are copies of work phases.
    bool IsCopy(const TPhase* p) const;

    QString Text(int row, int c) const;
    bool Bold(int row, int c) const;
    QColor TextColor(int row, int c) const; // invalid: the palette's text colour
    QColor Background(int row, int c) const;
    TPhasePicture Picture(int row, int c) const;
    QString ToolTip(int row, int c) const;

private:
    QString DurationText(const TStepColumn& col) const;
    bool Marked(const TStepColumn& col) const;

    const TPhaseList& list_;
    const TTrendGroupList& groups_;
    TStepMode mode_ = TStepMode::Collapsed;
    bool certified_ = false;
    std::vector<TStepColumn> columns_;
    std::vector<TTrend*> rows_; // the listed directions, from row FirstTrendRow on
};

// The listed directions of all groups, in order.
std::vector<TTrend*> ListedTrends(const TTrendGroupList& groups);

// The grids' colours.
inline const QColor LabelColumnColor(234, 234, 255);
inline const QColor StepColumnColor(234, 255, 234);
inline const QColor PhaseCaptionColor(255, 255, 221);
inline const QColor PhaseNumberColor(Qt::red);

} // namespace sfk
