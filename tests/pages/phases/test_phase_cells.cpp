// The cells of the work, call and special grids, asked from the model.
#include <gtest/gtest.h>

#include "pages/phases/PhaseGridCells.h"
#include "pages/phases/SpecPhaseGridCells.h"
#include "tests/pages/phases/PhaseFixture.h"

using namespace sfk;
using P = TPhasePicture;

namespace {

std::vector<QString> Row(const TPhaseGridCells& cells, int row) {
    std::vector<QString> v;
    for (int c = 0; c < cells.ColumnCount(); ++c)
        v.push_back(cells.Text(row, c));
    return v;
}

std::vector<P> Pictures(const TPhaseGridCells& cells, int row) {
    std::vector<P> v;
    for (int c = 1; c < cells.ColumnCount(); ++c)
        v.push_back(cells.Picture(row, c));
    return v;
}

} // namespace

TEST(PhaseGridCells, CollapsedShowsATransitionColumnPerPhaseThatHasOne) {
    test::TTwoPhases f;
    TPhaseGridCells cells(f.s.WorkPhaseList, f.p.TrendGroupList);
    cells.Refresh(TStepMode::Collapsed, false);
    EXPECT_EQ(cells.ColumnCount(), 5);
    EXPECT_EQ(cells.RowCount(), 4);
    EXPECT_EQ(Row(cells, 0), (std::vector<QString>{"Фаза", "Ф1", ">>", "Ф2", ">>"}));
    EXPECT_EQ(Row(cells, 1), (std::vector<QString>{"Tmin", "1", "6", "1", "6"}));
    EXPECT_EQ(cells.Text(2, 0), "1Т");
    // A: open, closing, closed, opening; B the other way round.
    EXPECT_EQ(Pictures(cells, 2), (std::vector<P>{P::Green, P::Closing, P::Red, P::Opening}));
    EXPECT_EQ(Pictures(cells, 3), (std::vector<P>{P::Red, P::Opening, P::Green, P::Closing}));

    // Without a transition a phase is one column.
    f.p2->SetTrendOpen(f.a, true);
    f.p2->SetTrendOpen(f.b, false);
    cells.Refresh(TStepMode::Collapsed, false);
    EXPECT_EQ(Row(cells, 0), (std::vector<QString>{"Фаза", "Ф1", "Ф2"}));
}

TEST(PhaseGridCells, ExpandedShowsEveryIntermediateStepAndMarksUnderCertified) {
    test::TTwoPhases f;
    f.p1->SetStepFlag(2, true);
    TPhaseGridCells cells(f.s.WorkPhaseList, f.p.TrendGroupList);
    cells.Refresh(TStepMode::Detailed, false);
    ASSERT_EQ(cells.ColumnCount(), 9);
    EXPECT_EQ(Row(cells, 1),
              (std::vector<QString>{"Tmin", "1", "3", "1", "2", "1", "3", "1", "2"}));
    EXPECT_FALSE(cells.Bold(1, 3));
    EXPECT_EQ(Pictures(cells, 2), (std::vector<P>{P::Green, P::GreenBlink, P::Yellow, P::Yellow,
                                                  P::Red, P::Red, P::Red, P::RedYellow}));

    cells.Refresh(TStepMode::Detailed, true);
    EXPECT_EQ(cells.Text(1, 3), "1*");
    EXPECT_TRUE(cells.Bold(1, 3));
    EXPECT_FALSE(cells.Bold(1, 2));
    EXPECT_EQ(cells.ColumnOfPhase(f.p2), 5);
    EXPECT_EQ(cells.SelectablePhaseAt(5), f.p2);
    EXPECT_EQ(cells.SelectablePhaseAt(4), nullptr);
    EXPECT_EQ(cells.SelectablePhaseAt(0), nullptr);
}

TEST(PhaseGridCells, ColoursOfWorkAndCallGrids) {
    test::TTwoPhases f;
    TPhase* inner = f.s.Call1PhaseList.Insert(1, true);
    const QColor white(Qt::white);
    struct Case {
        const TPhaseList* list;
        int column;
        QColor row0, row1, row2;
    } cases[] = {
        {&f.s.WorkPhaseList, 0, LabelColumnColor, LabelColumnColor, LabelColumnColor},
        {&f.s.WorkPhaseList, 1, PhaseCaptionColor, white, white},
        {&f.s.WorkPhaseList, 2, StepColumnColor, StepColumnColor, StepColumnColor},
        // Call 1: copy of P2, its transition, the inner copy of P1, copy of P1, its transition.
        {&f.s.Call1PhaseList, 1, StepColumnColor, StepColumnColor, white},
        {&f.s.Call1PhaseList, 3, PhaseCaptionColor, white, white},
        {&f.s.Call1PhaseList, 4, StepColumnColor, StepColumnColor, white},
        {&f.s.Call1PhaseList, 5, StepColumnColor, StepColumnColor, StepColumnColor},
    };
    for (const Case& c : cases) {
        TPhaseGridCells cells(*c.list, f.p.TrendGroupList);
        cells.Refresh(TStepMode::Collapsed, false);
        EXPECT_EQ(cells.Background(0, c.column), c.row0) << c.column;
        EXPECT_EQ(cells.Background(1, c.column), c.row1) << c.column;
        EXPECT_EQ(cells.Background(2, c.column), c.row2) << c.column;
    }
    TPhaseGridCells call(f.s.Call1PhaseList, f.p.TrendGroupList);
    call.Refresh(TStepMode::Collapsed, false);
    EXPECT_EQ(call.SelectablePhaseAt(1), nullptr) << "the copies are not selectable";
    EXPECT_EQ(call.SelectablePhaseAt(3), inner);
    EXPECT_EQ(call.SelectablePhaseAt(4), nullptr);
    EXPECT_EQ(call.TextColor(0, 3), PhaseNumberColor);
}

TEST(PhaseGridCells, RenumberingTheFirstWorkPhaseRenumbersTheLastCallColumns) {
    test::TTwoPhases f;
    f.p1->SetNumber(7);
    for (const TPhaseList* list : {&f.s.Call1PhaseList, &f.s.Call2PhaseList}) {
        TPhaseGridCells cells(*list, f.p.TrendGroupList);
        cells.Refresh(TStepMode::Collapsed, false);
        EXPECT_EQ(cells.Text(0, cells.ColumnOfPhase(list->Last())), "Ф7");
        EXPECT_EQ(cells.Text(0, 1), "Ф2");
    }
}

TEST(PhaseGridCells, ToolTipNamesDirectionStateStartAndDuration) {
    test::TTwoPhases f;
    TPhaseGridCells cells(f.s.WorkPhaseList, f.p.TrendGroupList);
    cells.Refresh(TStepMode::Detailed, false);
    EXPECT_EQ(cells.ToolTip(2, 2), "1Т: зелёный мигающий\nначало 1 с, длительность 3 с");
    cells.Refresh(TStepMode::Collapsed, false);
    EXPECT_EQ(cells.ToolTip(3, 2), "2Т: открывается\nначало 1 с, длительность 6 с");
    EXPECT_EQ(cells.ToolTip(1, 2), "");
}

TEST(SpecPhaseGridCells, SuccessorTexts) {
    test::TTwoPhases f;
    TPhase* sp = f.s.DispPhaseList.Append(false);
    TSpecPhaseGridCells cells(f.s);
    ASSERT_EQ(cells.ColumnCount(), 2);
    EXPECT_EQ(cells.RowCount(), 5);
    EXPECT_EQ(cells.Text(2, 0), "Перейти в");
    struct Case {
        TPhase* next;
        int number;
        QString text;
    } cases[] = {{nullptr, 0, "КК"}, {f.s.AllRedPhase(), 0, "КК"},
                 {f.p2, 13, "??"},   {f.p2, 14, "ЖМ"},
                 {f.p2, 15, "ОС"},   {f.p2, 21, "Ф21"}};
    for (const Case& c : cases) {
        if (c.next == f.p2)
            f.p2->SetNumber(c.number);
        sp->SetNextPhase(c.next);
        EXPECT_EQ(cells.Text(2, 1), c.text);
    }
    sp->SetTrendOpen(f.a, true);
    EXPECT_EQ(cells.Picture(3, 1), P::Green);
    EXPECT_EQ(cells.Picture(4, 1), P::Red);
    EXPECT_EQ(cells.Background(0, 1), PhaseCaptionColor);
    EXPECT_EQ(cells.Background(2, 1), QColor(Qt::white));
}
