#include "scheme/core/qxArrowPoints.h"

#include "scheme/core/qxSchemeObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sfk {

// ---- TqxArrowPoint ----

void TqxArrowPoint::ResetCorner() {
    center_ = tangentIn_ = tangentOut_ = Pos();
    actualRadius_ = 0;
    turn_ = false;
}

void TqxArrowPoint::SetX(int32_t v) {
    const int16_t x = Saturate16(v);
    if (x == x_)
        return;
    x_ = x;
    owner_->UpdatePoint(*this, true);
}

void TqxArrowPoint::SetY(int32_t v) {
    const int16_t y = Saturate16(v);
    if (y == y_)
        return;
    y_ = y;
    owner_->UpdatePoint(*this, true);
}

void TqxArrowPoint::SetRadius(int32_t r) {
    const int16_t radius = Saturate16(std::max(r, 0));
    if (radius == radius_)
        return;
    radius_ = radius;
    owner_->UpdatePoint(*this, true);
}

int TqxArrowPoint::Index() const {
    return owner_->IndexOf(this);
}
TqxArrowPoint* TqxArrowPoint::Prev() const {
    return owner_->PointAt(Index() - 1);
}
TqxArrowPoint* TqxArrowPoint::Next() const {
    return owner_->PointAt(Index() + 1);
}

// ---- TqxArrowPoints: the collection ----

TqxArrowPoints::TqxArrowPoints() {
    UpdateBounds();
}
TqxArrowPoints::~TqxArrowPoints() = default;

void TqxArrowPoints::SetLineWidth(int32_t w) {
    lineWidth_ = w;
    UpdateGrips();
}

TqxArrowPoint* TqxArrowPoints::PointAt(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return points_[static_cast<size_t>(index)].get();
}

int TqxArrowPoints::IndexOf(const TqxArrowPoint* p) const {
    for (int i = 0; i < Count(); ++i)
        if (points_[static_cast<size_t>(i)].get() == p)
            return i;
    return -1;
}

TqxArrowPoint* TqxArrowPoints::AddPoint(TPoint p, int32_t radius) {
    return InsertPoint(Count(), p, radius);
}

TqxArrowPoint* TqxArrowPoints::InsertPoint(int index, TPoint p, int32_t radius) {
    if (Count() >= MaxArrowPoints)
        return nullptr;
    index = std::clamp(index, 0, Count());
    auto point = std::unique_ptr<TqxArrowPoint>(new TqxArrowPoint(*this));
    point->x_ = Saturate16(p.X);
    point->y_ = Saturate16(p.Y);
    point->radius_ = Saturate16(std::max(radius, 0));
    TqxArrowPoint* result = point.get();
    points_.insert(points_.begin() + index, std::move(point));
    UpdatePoint(*result, true);
    return result;
}

void TqxArrowPoints::DeletePoint(int index) {
    TqxArrowPoint* doomed = PointAt(index);
    if (!doomed)
        return;
    if (doomed == selected_)
        selected_ = nullptr;
    points_.erase(points_.begin() + index);
    if (points_.empty()) {
        UpdateBounds();
        return;
    }
    if (TqxArrowPoint* p = PointAt(index))
        UpdatePoint(*p, true);
    if (TqxArrowPoint* p = PointAt(index - 1))
        UpdatePoint(*p, true);
}

void TqxArrowPoints::Clear() {
    points_.clear();
    selected_ = nullptr;
    UpdateBounds();
}

void TqxArrowPoints::SetStartArrow(bool on) {
    if (points_.empty())
        return;
    if (on) {
        arrowFlags_ |= afStartArrow;
        startPolygon_ = ArrowShape;
    } else {
        arrowFlags_ &= static_cast<uint8_t>(~afStartArrow);
        startPolygon_.reset();
    }
    UpdatePoint(*FirstPoint(), true);
}

void TqxArrowPoints::SetEndArrow(bool on) {
    if (points_.empty())
        return;
    if (on) {
        arrowFlags_ |= afEndArrow;
        endPolygon_ = ArrowShape;
    } else {
        arrowFlags_ &= static_cast<uint8_t>(~afEndArrow);
        endPolygon_.reset();
    }
    UpdatePoint(*LastPoint(), true);
}

void TqxArrowPoints::RestoreArrowFlags(uint8_t flags) {
    arrowFlags_ = flags;
    startPolygon_.reset();
    endPolygon_.reset();
    if (StartArrow())
        startPolygon_ = ArrowShape;
    if (EndArrow())
        endPolygon_ = ArrowShape;
    if (points_.empty())
        return;
    UpdatePoint(*FirstPoint(), true);
    UpdatePoint(*LastPoint(), true);
}

void TqxArrowPoints::SetSelectedPoint(TqxArrowPoint* p) {
    if (p && IndexOf(p) < 0)
        return;
    if (selected_)
        selected_->fillColor_ = PointColor;
    selected_ = p;
    if (selected_)
        selected_->fillColor_ = SelectedPointColor;
}

// ---- hit testing ----

TqxArrowPoint* TqxArrowPoints::FindPoint(int32_t x, int32_t y) const {
    auto around = [](TPoint c) { return TRect{c.X - 3, c.Y - 3, c.X + 3, c.Y + 3}; };
    for (const auto& p : points_)
        if (around(p->center_).Contains(x, y) || around(p->Pos()).Contains(x, y))
            return p.get();
    return nullptr;
}

uint8_t TqxArrowPoints::HitTest(int32_t x, int32_t y, bool withPoints) const {
    for (size_t i = 0; i < grips_.size(); ++i)
        if (grips_[i].Contains(x, y))
            return static_cast<uint8_t>(hcGripTopLeft + i);
    if (withPoints && FindPoint(x, y))
        return hcPoint;
    return hcNone;
}

// ---- whole-trajectory transformations ----

// A point on the old box's near edge maps to the new edge without dividing, so a box of
// zero width or height never divides by zero.
void TqxArrowPoints::ScaleTo(TRect r) {
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    if (r == bounds_)
        return;
    const TRect b = bounds_;
    auto scale = [](int32_t v, int32_t from, int32_t fromEnd, int32_t to, int32_t toEnd) {
        if (v == from || to >= toEnd || fromEnd == from)
            return to;
        return to + MulDiv(v - from, toEnd - to, fromEnd - from);
    };
    for (auto& p : points_) {
        p->x_ = Saturate16(scale(p->x_, b.Left, b.Right, r.Left, r.Right));
        p->y_ = Saturate16(scale(p->y_, b.Top, b.Bottom, r.Top, r.Bottom));
        // Corners of the old size must not limit the new ones.
        p->ResetCorner();
    }
    bounds_ = r;
    UpdateGrips();
    for (auto& p : points_)
        UpdatePoint(*p, false);
}

void TqxArrowPoints::OffsetBy(int32_t dx, int32_t dy) {
    auto move = [dx, dy](TPoint& q) { q = {q.X + dx, q.Y + dy}; };
    for (auto& p : points_) {
        p->x_ = Saturate16(int64_t{p->x_} + dx);
        p->y_ = Saturate16(int64_t{p->y_} + dy);
        move(p->center_);
        move(p->tangentIn_);
        move(p->tangentOut_);
    }
    for (auto* poly : {&startPolygon_, &endPolygon_})
        if (*poly)
            for (auto& q : **poly)
                move(q);
    UpdateBounds();
}

// The mirror axis is twice the truncated middle of the box, so an odd width shifts the
// picture by one pixel; the box itself is left as it was.
void TqxArrowPoints::Flip(bool horizontal) {
    if (points_.empty())
        return;
    const TRect& b = bounds_;
    const int32_t a =
        horizontal ? 2 * (b.Left + (b.Right - b.Left) / 2) : 2 * (b.Top + (b.Bottom - b.Top) / 2);
    auto mirror = [a, horizontal](TPoint& q) {
        if (horizontal)
            q.X = a - q.X;
        else
            q.Y = a - q.Y;
    };
    for (auto& p : points_) {
        if (horizontal)
            p->x_ = Saturate16(int64_t{a} - p->x_);
        else
            p->y_ = Saturate16(int64_t{a} - p->y_);
        mirror(p->center_);
        mirror(p->tangentIn_);
        mirror(p->tangentOut_);
        p->turn_ = !p->turn_;
    }
    for (auto* poly : {&startPolygon_, &endPolygon_})
        if (*poly)
            for (auto& q : **poly)
                mirror(q);
}

void TqxArrowPoints::FlipHorizontal() {
    Flip(true);
}
void TqxArrowPoints::FlipVertical() {
    Flip(false);
}

// The point objects keep their places (and tree nodes); their contents run backwards. The
// arrow flags stay at their ends.
void TqxArrowPoints::Reverse() {
    if (points_.empty())
        return;
    TqxArrowPoints copy;
    copy.Assign(*this);
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        TqxArrowPoint& d = *points_[i];
        const TqxArrowPoint& s = *copy.points_[n - 1 - i];
        d.x_ = s.x_;
        d.y_ = s.y_;
        d.center_ = s.center_;
        d.tangentIn_ = s.tangentOut_;
        d.tangentOut_ = s.tangentIn_;
        d.radius_ = s.radius_;
        d.actualRadius_ = s.actualRadius_;
        d.maxRadius_ = s.maxRadius_;
        d.turn_ = !s.turn_;
    }
    if (copy.StartArrow())
        SetStartArrow(true);
    if (copy.EndArrow())
        SetEndArrow(true);
}

void TqxArrowPoints::Assign(const TqxArrowPoints& source) {
    if (&source == this)
        return;
    Clear();
    for (const auto& p : source.points_)
        AddPoint(p->Pos(), p->radius_);
    lineColor_ = source.lineColor_;
    lineWidth_ = source.lineWidth_;
    ArrowShape = source.ArrowShape;
    startPolygon_ = source.startPolygon_;
    endPolygon_ = source.endPolygon_;
    arrowFlags_ = source.arrowFlags_;
    UpdateGrips();
}

} // namespace sfk
