#include "pages/cycles/CycleGridCells.h"

#include <algorithm>

namespace sfk::cyclegrid {

namespace {

constexpr TStepMode Mode = TStepMode::Collapsed;
const QColor LabelColour(239, 234, 255);
const QColor StepColour(234, 255, 234);
const QColor White(255, 255, 255);

const TPhaseList& Work(const TProject& project) {
    return project.PhaseStorage.WorkPhaseList;
}

int StepOfColumn(const TProject& project, int column) {
    const int step = column - 1;
    return step >= 0 && step < Work(project).StepCount(Mode) ? step : -1;
}

QString Number(int n) {
    return QString::number(n);
}

QString LabelText(const TProject& project, int row) {
    switch (row) {
    case TitleRow:
        return "Рабочий";
    case StepRow:
        return "Такт";
    case StartRow:
        return "Время";
    case CaptionRow:
        return "Фазы";
    case MinTimeRow:
        return "Tmin (" + QString::fromStdString(Work(project).CycleLengthText(-1)) + ")";
    default:
        break;
    }
    const int cycle = CycleOfRow(row);
    const TCycle* c = project.CycleList.CycleByIndex(cycle);
    if (!c)
        return {};
    return QString("%1 (#%2) (%3)")
        .arg(QString::fromStdString(c->Name()))
        .arg(cycle + 1)
        .arg(QString::fromStdString(Work(project).CycleLengthText(cycle)));
}

QString StepText(const TProject& project, int row, int step, int selectedRow) {
    const TPhaseList& work = Work(project);
    switch (row) {
    case TitleRow:
        return step == 0 ? QString("Цикл") : QString();
    case StepRow:
        return Number(step + 1);
    case StartRow:
        return Number(work.StepStart(step, Mode, CycleOfRow(selectedRow)));
    case CaptionRow:
        return QString::fromStdString(work.StepCaption(step, Mode));
    default:
        break;
    }
    const int cycle = CycleOfRow(row);
    if (cycle >= project.CycleList.Count())
        return {};
    return Number(work.StepDuration(step, Mode, cycle));
}

} // namespace

int RowCount(const TProject& project) {
    return project.CycleList.Count() + FirstCycleRow;
}

int ColumnCount(const TProject& project) {
    return Work(project).StepCount(Mode) + 1;
}

TPhase* PhaseOfColumn(const TProject& project, int column) {
    const int step = StepOfColumn(project, column);
    return step < 0 ? nullptr : Work(project).PhaseOfStep(step, Mode);
}

QString CellText(const TProject& project, int row, int column, int selectedRow) {
    if (column == LabelColumn)
        return LabelText(project, row);
    const int step = StepOfColumn(project, column);
    return step < 0 ? QString() : StepText(project, row, step, selectedRow);
}

bool CellTextRed(const TProject& project, int row, int column) {
    return row == CaptionRow && PhaseOfColumn(project, column) != nullptr;
}

QColor CellColour(const TProject& project, int row, int column) {
    if (column == LabelColumn)
        return row >= FirstCycleRow ? White : LabelColour;
    if (row >= MinTimeRow && PhaseOfColumn(project, column))
        return White;
    return StepColour;
}

bool CellAnchored(const TProject& project, int row, int column) {
    const TCycle* c = project.CycleList.CycleByIndex(CycleOfRow(row));
    return column == LabelColumn && c && c->RefCount() > 0;
}

TEdit CellEdit(const TProject& project, int row, int column) {
    const int cycle = CycleOfRow(row);
    if (row < MinTimeRow || cycle >= project.CycleList.Count())
        return TEdit::None;
    if (PhaseOfColumn(project, column))
        return row == MinTimeRow ? TEdit::MinTime : TEdit::CycleTime;
    return column == LabelColumn && cycle >= 0 ? TEdit::Name : TEdit::None;
}

TSpinLimits SpinLimits(const TProject& project, int row, int column) {
    const TPhase* p = PhaseOfColumn(project, column);
    if (!p)
        return {};
    if (row == MinTimeRow)
        return {1, p->SmallestCycleTime(), p->MinTime()};
    return {p->MinTime(), 255, p->CycleTime(CycleOfRow(row))};
}

void SetSpinValue(TProject& project, int row, int column, int value) {
    TPhase* p = PhaseOfColumn(project, column);
    if (!p || CellEdit(project, row, column) == TEdit::None)
        return;
    const TSpinLimits limits = SpinLimits(project, row, column);
    value = std::clamp(value, limits.min, limits.max);
    if (row == MinTimeRow)
        p->SetMinTime(value);
    else
        p->SetCycleTime(CycleOfRow(row), value);
}

} // namespace sfk::cyclegrid
