#include "pages/phases/PhaseGridCells.h"

#include "model/TrendGroupList.h"

namespace sfk {

std::vector<TTrend*> ListedTrends(const TTrendGroupList& groups) {
    std::vector<TTrend*> trends;
    for (const TTrendGroup* g : groups)
        for (int i = 0; i < g->ListedCount(); ++i)
            trends.push_back(g->ListedTrend(i));
    return trends;
}

void TPhaseGridCells::Refresh(TStepMode mode, bool certified) {
    rows_ = ListedTrends(groups_);
    mode_ = mode;
    certified_ = certified;
    columns_.clear();
    int step = 0;
    for (int i = 0; i < list_.Count(); ++i) {
        TPhase* p = list_.ByIndex(i);
        const int n = TPhaseList::StepsOf(*p, mode);
        for (int sub = 0; sub < n; ++sub)
            columns_.push_back({step++, {p, i, sub}});
    }
}

int TPhaseGridCells::RowCount() const {
    return FirstTrendRow + int(rows_.size());
}

const TStepColumn& TPhaseGridCells::Column(int c) const {
    static const TStepColumn label;
    return c >= 1 && c <= int(columns_.size()) ? columns_[size_t(c - 1)] : label;
}

TTrend* TPhaseGridCells::TrendOfRow(int row) const {
    const size_t i = size_t(row - FirstTrendRow);
    return row >= FirstTrendRow && i < rows_.size() ? rows_[i] : nullptr;
}

bool TPhaseGridCells::IsCopy(const TPhase* p) const {
    return IsCallGrid() && p && (p == list_.First() || p == list_.Last());
}

TPhase* TPhaseGridCells::SelectablePhaseAt(int c) const {
    const TStepColumn& col = Column(c);
    if (!col.IsMain() || IsCopy(col.At.Phase))
        return nullptr;
    return col.At.Phase;
}

int TPhaseGridCells::ColumnOfPhase(const TPhase* p) const {
    const int first = p ? list_.FirstStepOf(p, mode_) : -1;
    return first < 0 ? -1 : first + 1;
}

bool TPhaseGridCells::Marked(const TStepColumn& col) const {
    return certified_ && mode_ == TStepMode::Detailed && col.At.Sub > 0 &&
           col.At.Phase->StepFlag(col.At.Sub);
}

QString TPhaseGridCells::DurationText(const TStepColumn& col) const {
    const TPhase& p = *col.At.Phase;
    if (col.At.Sub == 0)
        return QString::number(p.MinTime());
    if (mode_ == TStepMode::Collapsed)
        return QString::number(p.TransitionLength());
    QString text = QString::number(p.StepLength(col.At.Sub - 1));
    return Marked(col) ? text + "*" : text;
}

QString TPhaseGridCells::Text(int row, int c) const {
    if (c == 0) {
        if (row == CaptionRow)
            return "Фаза";
        if (row == DurationRow)
            return "Tmin";
        const TTrend* t = TrendOfRow(row);
        return t ? QString::fromStdString(t->Caption()) : QString();
    }
    const TStepColumn& col = Column(c);
    if (col.Step < 0)
        return {};
    if (row == CaptionRow)
        return col.IsMain() ? QString(names::PhasePrefix) + QString::number(col.At.Phase->Number())
                            : QString(names::StepCaption);
    if (row == DurationRow)
        return DurationText(col);
    return {};
}

bool TPhaseGridCells::Bold(int row, int c) const {
    return row == DurationRow && c > 0 && Column(c).Step >= 0 && Marked(Column(c));
}

QColor TPhaseGridCells::TextColor(int row, int c) const {
    if (row == CaptionRow && c > 0 && Column(c).IsMain())
        return PhaseNumberColor;
    return {};
}

QColor TPhaseGridCells::Background(int row, int c) const {
    if (c == 0)
        return LabelColumnColor;
    const TStepColumn& col = Column(c);
    if (!col.IsMain())
        return StepColumnColor;
    if (IsCopy(col.At.Phase))
        return row <= DurationRow ? StepColumnColor : QColor(Qt::white);
    return row == CaptionRow ? PhaseCaptionColor : QColor(Qt::white);
}

TPhasePicture TPhaseGridCells::Picture(int row, int c) const {
    const TTrend* t = TrendOfRow(row);
    const TStepColumn& col = Column(c);
    if (!t || col.Step < 0)
        return TPhasePicture::None;
    return PhasePictureOf(list_.StepState(*t, col.Step, mode_), mode_);
}

QString TPhaseGridCells::ToolTip(int row, int c) const {
    const TTrend* t = TrendOfRow(row);
    const TStepColumn& col = Column(c);
    if (!t || col.Step < 0)
        return {};
    const int state = list_.StepState(*t, col.Step, mode_);
    return QString("%1: %2\nначало %3 с, длительность %4 с")
        .arg(QString::fromStdString(t->Caption()), StateWords(state, mode_))
        .arg(list_.StepStart(col.Step, mode_, -1))
        .arg(list_.StepDuration(col.Step, mode_, -1));
}

} // namespace sfk
