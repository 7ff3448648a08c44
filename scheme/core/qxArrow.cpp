#include "scheme/core/qxArrow.h"

#include <algorithm>

namespace sfk {

std::unique_ptr<TqxSchemeObject> TqxArrow::Create() const {
    return std::make_unique<TqxArrow>();
}

bool TqxArrow::Assign(const TqxSchemeObject& source) {
    const auto* arrow = dynamic_cast<const TqxArrow*>(&source);
    if (!arrow)
        return false;
    Points.Assign(arrow->Points);
    return true;
}

void TqxArrow::SetSelected(bool on) {
    TqxSchemeObject::SetSelected(on);
    if (!on)
        Points.SetSelectedPoint(nullptr);
}

// ---- stored form: kind, flags, count, count × (X, Y, radius), arrow flags ----

bool TqxArrow::LoadFromStream(ByteReader& r) {
    Flags = r.U8();
    const int32_t count = r.I32();
    if (count > MaxArrowPoints)
        return false;
    Points.Clear();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = r.I32();
        const int32_t y = r.I32();
        const int16_t radius = r.I16();
        Points.AddPoint({x, y}, radius);
    }
    Points.RestoreArrowFlags(r.U8());
    return true;
}

void TqxArrow::SkipStoredBody(ByteReader& r) const {
    r.Skip(1);
    const int32_t count = std::max(r.I32(), 0);
    const uint64_t points = static_cast<uint64_t>(count) * 10;
    if (points + 1 > r.Remaining())
        throw EReadPastEnd();
    r.Skip(static_cast<size_t>(points) + 1);
}

void TqxArrow::SaveToStream(ByteWriter& w) const {
    TqxSchemeObject::SaveToStream(w);
    // A selection is the editor's state, not the project's: reading clears it, so writing
    // leaves it out and a project reads back to the same bytes.
    w.U8(static_cast<uint8_t>(Flags & ~sofSelected));
    w.I32(Points.Count());
    for (int i = 0; i < Points.Count(); ++i) {
        const TqxArrowPoint& p = *Points.PointAt(i);
        w.I32(p.X());
        w.I32(p.Y());
        w.I16(p.Radius());
    }
    w.U8(Points.ArrowFlags());
}

// ---- commands on the selected point ----

bool TqxArrow::InsertPoint() {
    TqxArrowPoint* sel = Points.SelectedPoint();
    if (!sel || Points.Count() >= MaxArrowPoints)
        return false;
    const int index = sel->Index();
    TqxArrowPoint* other = index == 0 ? sel->Next() : sel->Prev();
    if (!other)
        return false;
    // Halves truncate towards zero.
    const TPoint mid{sel->X() + (other->X() - sel->X()) / 2,
                     sel->Y() + (other->Y() - sel->Y()) / 2};
    TqxArrowPoint* added = Points.InsertPoint(index == 0 ? 1 : index, mid, 0);
    Points.SetSelectedPoint(added);
    EditDone();
    return true;
}

bool TqxArrow::DeletePoint() {
    TqxArrowPoint* sel = Points.SelectedPoint();
    if (!sel || Points.Count() <= 2)
        return false;
    const int index = sel->Index();
    Points.DeletePoint(index);
    Points.SetSelectedPoint(Points.PointAt(std::min(index, Points.Count() - 1)));
    EditDone();
    return true;
}

void TqxArrow::ChangeRadius(int32_t delta) {
    TqxArrowPoint* sel = Points.SelectedPoint();
    if (!sel)
        return;
    StepOrBeginEdit();
    sel->SetRadius(sel->Radius() + delta);
    DrawRubber();
}

void TqxArrow::MovePoint(const TRect& client, int32_t x, int32_t y) {
    TqxArrowPoint* sel = Points.SelectedPoint();
    if (!sel)
        return;
    StepOrBeginEdit();
    const int32_t g = sel->MarkerSize() / 2;
    if (x < client.Left + g)
        x = client.Left + g;
    else if (x > client.Right - g)
        x = client.Right - g;
    if (y < client.Top + g)
        y = client.Top + g;
    else if (y > client.Bottom - g)
        y = client.Bottom - g;
    if (x != sel->X() || y != sel->Y()) {
        sel->SetX(x);
        sel->SetY(y);
    }
    DrawRubber();
}

void TqxArrow::FlipVertical() {
    if (!Points.SelectedPoint())
        return;
    Points.FlipVertical();
    EditDone();
}

void TqxArrow::FlipHorizontal() {
    if (!Points.SelectedPoint())
        return;
    Points.FlipHorizontal();
    EditDone();
}

void TqxArrow::Reverse() {
    if (!Points.SelectedPoint())
        return;
    Points.Reverse();
    EditDone();
}

// ---- mouse ----

bool TqxArrow::PickPoint(int32_t x, int32_t y) {
    if (!Selected())
        return false;
    TqxArrowPoint* hit = Points.FindPoint(x, y);
    if (hit == Points.SelectedPoint())
        return false;
    Points.SetSelectedPoint(hit);
    return true;
}

void TqxArrow::DragRadius(int32_t x, int32_t y) {
    TqxArrowPoint* sel = Points.SelectedPoint();
    if (!sel)
        return;
    const int32_t radius = RoundToInt(Distance(ToReal(sel->Pos()), ToReal({x, y})));
    ChangeRadius(radius - sel->Radius());
}

} // namespace sfk
