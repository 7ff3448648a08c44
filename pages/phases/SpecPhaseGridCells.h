#pragma once
// What each cell of the special-phase grid shows: one label column, then one column per
// special phase; rows "Фаза", "Tmin", "Перейти в", then one row per listed direction.
#include <QColor>
#include <QString>
#include <vector>

#include "pages/phases/PhasePictures.h"

namespace sfk {

class TPhase;
class TPhaseStg;
class TTrend;

class TSpecPhaseGridCells {
public:
    static constexpr int CaptionRow = 0;
    static constexpr int DurationRow = 1;
    static constexpr int SuccessorRow = 2;
    static constexpr int FirstTrendRow = 3;

    explicit TSpecPhaseGridCells(const TPhaseStg& storage) : storage_(storage) { Refresh(); }

    // Takes the listed directions again; call after directions came or went.
    void Refresh();

    int ColumnCount() const;
    int RowCount() const;
    // Phase column c holds special phase c - 1; null for column 0.
    TPhase* PhaseAt(int c) const;
    int ColumnOfPhase(const TPhase* p) const;
    TTrend* TrendOfRow(int row) const;

    QString Text(int row, int c) const;
    QColor TextColor(int row, int c) const; // invalid: the palette's text colour
    QColor Background(int row, int c) const;
    TPhasePicture Picture(int row, int c) const;

private:
    const TPhaseStg& storage_;
    std::vector<TTrend*> rows_;
};

// "КК" for the all-red phase (and a phase without successor), "??", "ЖМ", "ОС" for 13..15,
// else "Ф<number>".
QString SuccessorText(const TPhase* next);

} // namespace sfk
