#include "pages/phases/SpecPhaseGridCells.h"

#include "model/PhaseStg.h"
#include "pages/phases/PhaseGridCells.h"

namespace sfk {

QString SuccessorText(const TPhase* next) {
    const int n = next ? next->Number() : 0;
    switch (n) {
    case 0:
        return "КК";
    case 13:
        return "??";
    case 14:
        return "ЖМ";
    case 15:
        return "ОС";
    default:
        return QString(names::PhasePrefix) + QString::number(n);
    }
}

int TSpecPhaseGridCells::ColumnCount() const {
    return storage_.DispPhaseList.Count() + 1;
}

void TSpecPhaseGridCells::Refresh() {
    rows_ = ListedTrends(storage_.Groups());
}

int TSpecPhaseGridCells::RowCount() const {
    return FirstTrendRow + int(rows_.size());
}

TPhase* TSpecPhaseGridCells::PhaseAt(int c) const {
    return c >= 1 ? storage_.DispPhaseList.ByIndex(c - 1) : nullptr;
}

int TSpecPhaseGridCells::ColumnOfPhase(const TPhase* p) const {
    const int i = p ? storage_.DispPhaseList.IndexOf(p) : -1;
    return i < 0 ? -1 : i + 1;
}

TTrend* TSpecPhaseGridCells::TrendOfRow(int row) const {
    const size_t i = size_t(row - FirstTrendRow);
    return row >= FirstTrendRow && i < rows_.size() ? rows_[i] : nullptr;
}

QString TSpecPhaseGridCells::Text(int row, int c) const {
    if (c == 0) {
        switch (row) {
        case CaptionRow:
            return "Фаза";
        case DurationRow:
            return "Tmin";
        case SuccessorRow:
            return "Перейти в";
        default:
            const TTrend* t = TrendOfRow(row);
            return t ? QString::fromStdString(t->Caption()) : QString();
        }
    }
    const TPhase* p = PhaseAt(c);
    if (!p)
        return {};
    switch (row) {
    case CaptionRow:
        return QString(names::PhasePrefix) + QString::number(p->Number());
    case DurationRow:
        return QString::number(p->MinTime());
    case SuccessorRow:
        return SuccessorText(p->NextPhase());
    default:
        return {};
    }
}

QColor TSpecPhaseGridCells::TextColor(int row, int c) const {
    return row == CaptionRow && c > 0 ? PhaseNumberColor : QColor();
}

QColor TSpecPhaseGridCells::Background(int row, int c) const {
    if (c == 0)
        return LabelColumnColor;
    return row == CaptionRow ? PhaseCaptionColor : QColor(Qt::white);
}

TPhasePicture TSpecPhaseGridCells::Picture(int row, int c) const {
    const TTrend* t = TrendOfRow(row);
    const TPhase* p = PhaseAt(c);
    if (!t || !p)
        return TPhasePicture::None;
    return p->IsTrendOpen(t) ? TPhasePicture::Green : TPhasePicture::Red;
}

} // namespace sfk
