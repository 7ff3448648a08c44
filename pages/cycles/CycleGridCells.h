#pragma once
// What each cell of the cycle grid shows and edits: five fixed rows (title, step numbers,
// start times, step captions, minimum durations), then one row per cycle; column 0 holds
// the labels, then one column per step of the work phases in collapsed form.
#include <QColor>
#include <QString>

#include "model/Project.h"

namespace sfk::cyclegrid {

constexpr int TitleRow = 0;
constexpr int StepRow = 1;
constexpr int StartRow = 2;
constexpr int CaptionRow = 3;
constexpr int MinTimeRow = 4;
constexpr int FirstCycleRow = 5;
constexpr int LabelColumn = 0;

int RowCount(const TProject& project);
int ColumnCount(const TProject& project);
// The cycle of a row; -1 for the fixed rows.
inline int CycleOfRow(int row) {
    return row >= FirstCycleRow ? row - FirstCycleRow : -1;
}
inline int RowOfCycle(int cycle) {
    return cycle + FirstCycleRow;
}
// The phase whose main step is in this column; null for column 0 and transition columns.
TPhase* PhaseOfColumn(const TProject& project, int column);

// selectedRow: the "Время" row shows the start times in the selected cycle, or with the
// minimum durations when no cycle row is selected.
QString CellText(const TProject& project, int row, int column, int selectedRow);
// Phase captions are red; everything else is drawn in the text colour.
bool CellTextRed(const TProject& project, int row, int column);
QColor CellColour(const TProject& project, int row, int column);
// The cycle row's anchor: a day-plan entry selects the cycle, so it cannot be deleted.
bool CellAnchored(const TProject& project, int row, int column);

enum class TEdit { None, MinTime, CycleTime, Name };
TEdit CellEdit(const TProject& project, int row, int column);
struct TSpinLimits {
    int min = 0;
    int max = 0;
    int value = 0;
};
// Minimum duration: 1 to the phase's smallest cycle time; a cycle time: MinTime to 255.
TSpinLimits SpinLimits(const TProject& project, int row, int column);
// Writes a spin value through the phase's own setters (which keep the times ordered).
void SetSpinValue(TProject& project, int row, int column, int value);

} // namespace sfk::cyclegrid
