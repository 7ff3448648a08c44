// The cycle grid's cells: texts, colours, anchors and the spin limits, over a small project.
#include <QStringList>
#include <gtest/gtest.h>

#include "pages/cycles/CycleGridCells.h"

using namespace sfk;
using namespace sfk::cyclegrid;

namespace {

// Two work phases swapping two transport directions (GreenBlink 6, Yellow 3, RedYellow 2):
// each transition lasts 6 s, so the collapsed steps are Ф1, >>, Ф2, >>.
struct TTwoPhases {
    TProject p;
    TTwoPhases() {
        p.NewProject();
        TTrend* a = AddTransport();
        TTrend* b = AddTransport();
        TPhaseList& work = p.PhaseStorage.WorkPhaseList;
        work.First()->SetTrendOpen(a, true);
        work.Append(false)->SetTrendOpen(b, true);
        work.ByIndex(0)->SetMinTime(5);
        work.ByIndex(1)->SetMinTime(7);
    }
    TTrend* AddTransport() {
        TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
        t->SetTime(TSignalState::GreenBlink, 6);
        t->SetTime(TSignalState::Yellow, 3);
        t->SetTime(TSignalState::RedYellow, 2);
        return t;
    }
    TPhase* Phase(int i) { return p.PhaseStorage.WorkPhaseList.ByIndex(i); }
    QString Text(int row, int column, int selectedRow = -1) {
        return CellText(p, row, column, selectedRow);
    }
};

} // namespace

TEST(CycleGridCells, WithoutCyclesOnlyTheFixedRowsAndNothingToEdit) {
    TTwoPhases f;
    EXPECT_EQ(RowCount(f.p), 5);
    EXPECT_EQ(ColumnCount(f.p), 5);
    EXPECT_EQ(f.Text(MinTimeRow, 0), "Tmin (24 с)");
    for (int column = 0; column < ColumnCount(f.p); ++column)
        EXPECT_EQ(CellEdit(f.p, MinTimeRow, column),
                  column == 1 || column == 3 ? TEdit::MinTime : TEdit::None);
}

TEST(CycleGridCells, FixedRowsAndCycleRows) {
    TTwoPhases f;
    f.p.CycleList.AddCycle()->SetName("Утро");
    f.Phase(0)->SetCycleTime(0, 20);
    f.Phase(1)->SetCycleTime(0, 30);
    struct {
        int row;
        QStringList texts; // columns 0..4
    } rows[] = {
        {TitleRow, {"Рабочий", "Цикл", "", "", ""}},
        {StepRow, {"Такт", "1", "2", "3", "4"}},
        {CaptionRow, {"Фазы", "Ф1", ">>", "Ф2", ">>"}},
        {MinTimeRow, {"Tmin (24 с)", "5", "6", "7", "6"}},
        {FirstCycleRow, {"Утро (#1) (62 с)", "20", "6", "30", "6"}},
    };
    for (const auto& r : rows)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(f.Text(r.row, column), r.texts[column]) << r.row << "," << column;
    EXPECT_TRUE(CellTextRed(f.p, CaptionRow, 1));
    EXPECT_FALSE(CellTextRed(f.p, CaptionRow, 2));
}

TEST(CycleGridCells, StartTimesFollowTheSelectedRow) {
    TTwoPhases f;
    f.p.CycleList.AddCycle();
    f.p.CycleList.AddCycle();
    f.Phase(0)->SetCycleTime(0, 20);
    f.Phase(0)->SetCycleTime(1, 40);
    const struct {
        int selectedRow;
        QStringList starts; // columns 1..4
    } cases[] = {
        {-1, {"0", "5", "11", "18"}},
        {MinTimeRow, {"0", "5", "11", "18"}},
        {FirstCycleRow, {"0", "20", "26", "33"}},
        {FirstCycleRow + 1, {"0", "40", "46", "53"}},
    };
    for (const auto& c : cases)
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(f.Text(StartRow, column, c.selectedRow), c.starts[column - 1])
                << c.selectedRow << "," << column;
}

TEST(CycleGridCells, SpinLimitsKeepMinTimeBelowEveryCycleTime) {
    TTwoPhases f;
    f.p.CycleList.AddCycle();
    f.p.CycleList.AddCycle();
    f.Phase(0)->SetCycleTime(0, 12);
    f.Phase(0)->SetCycleTime(1, 9);
    const TSpinLimits min = SpinLimits(f.p, MinTimeRow, 1);
    EXPECT_EQ(min.min, 1);
    EXPECT_EQ(min.max, 9);
    EXPECT_EQ(min.value, 5);
    const TSpinLimits cycle = SpinLimits(f.p, FirstCycleRow, 1);
    EXPECT_EQ(cycle.min, 5);
    EXPECT_EQ(cycle.max, 255);
    EXPECT_EQ(cycle.value, 12);
    // Values beyond the limits are clamped, never passed on.
    SetSpinValue(f.p, MinTimeRow, 1, 50);
    EXPECT_EQ(f.Phase(0)->MinTime(), 9);
    SetSpinValue(f.p, FirstCycleRow, 1, 2);
    EXPECT_EQ(f.Phase(0)->CycleTime(0), 9);
    SetSpinValue(f.p, FirstCycleRow + 1, 3, 300);
    EXPECT_EQ(f.Phase(1)->CycleTime(1), 255);
    // A transition column has nothing to set.
    SetSpinValue(f.p, FirstCycleRow, 2, 100);
    EXPECT_EQ(f.Text(FirstCycleRow, 2), "6");
}

TEST(CycleGridCells, EditorsColoursAndAnchors) {
    TTwoPhases f;
    TCycle* c = f.p.CycleList.AddCycle();
    EXPECT_EQ(CellEdit(f.p, FirstCycleRow, 0), TEdit::Name);
    EXPECT_EQ(CellEdit(f.p, FirstCycleRow, 1), TEdit::CycleTime);
    EXPECT_EQ(CellEdit(f.p, FirstCycleRow, 2), TEdit::None);
    EXPECT_EQ(CellEdit(f.p, CaptionRow, 1), TEdit::None);
    EXPECT_EQ(CellEdit(f.p, MinTimeRow, 0), TEdit::None);

    const QColor label(239, 234, 255), step(234, 255, 234), white(Qt::white);
    EXPECT_EQ(CellColour(f.p, StepRow, 0), label);
    EXPECT_EQ(CellColour(f.p, FirstCycleRow, 0), white);
    EXPECT_EQ(CellColour(f.p, CaptionRow, 1), step);
    EXPECT_EQ(CellColour(f.p, MinTimeRow, 1), white);
    EXPECT_EQ(CellColour(f.p, FirstCycleRow, 2), step);

    EXPECT_FALSE(CellAnchored(f.p, FirstCycleRow, 0));
    f.p.DayPlanList.DayPlanByIndex(0)->Entry(0)->SetEntryCycle(c);
    EXPECT_TRUE(CellAnchored(f.p, FirstCycleRow, 0));
    EXPECT_FALSE(CellAnchored(f.p, FirstCycleRow, 1));
}
