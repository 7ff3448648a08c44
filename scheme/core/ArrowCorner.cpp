// Construction of a trajectory's corners, arrowheads, box and grips.
#include <algorithm>
#include <cmath>

#include "scheme/core/qxArrowPoints.h"

namespace sfk {

namespace {

TRealPoint Midpoint(const TRealPoint& a, const TRealPoint& b) {
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

} // namespace

TPolygon PlaceArrowhead(const TPolygon& shape, TPoint e, TPoint n) {
    TPolygon poly = shape;
    if (poly.empty())
        return poly;
    const TPoint shift{e.X - poly[0].X, e.Y - poly[0].Y};
    for (auto& q : poly)
        q = {q.X + shift.X, q.Y + shift.Y};
    const TReal len = Distance(ToReal(e), ToReal(n));
    if (RoundEven(len) == 0)
        return poly;
    const TReal c = (e.X - n.X) / len;
    const TReal s = (e.Y - n.Y) / len;
    const TPoint p0 = poly[0];
    for (size_t i = 1; i < poly.size(); ++i) {
        const TReal dx = poly[i].X - p0.X;
        const TReal dy = poly[i].Y - p0.Y;
        poly[i] = {p0.X + RoundToInt(c * dx - s * dy), p0.Y + RoundToInt(s * dx + c * dy)};
    }
    return poly;
}

// A point that coincides with its predecessor keeps a sharp corner; the neighbours'
// corners, the arrowheads and the box are rebuilt all the same.
bool TqxArrowPoints::UpdatePoint(TqxArrowPoint& p, bool withNeighbours) {
    p.ResetCorner();
    const int index = IndexOf(&p);
    if (index < 0)
        return false;
    TqxArrowPoint* prev = PointAt(index - 1);
    TqxArrowPoint* next = PointAt(index + 1);
    bool built = true;
    if (withNeighbours) {
        if (prev)
            built = UpdatePoint(*prev, false) && built;
        if (next)
            built = UpdatePoint(*next, false) && built;
    }
    PlaceArrowheads(p, index);
    if (prev && next)
        built = BuildCorner(p, *prev, *next) && built;
    UpdateBounds();
    return built;
}

// An end point's arrowhead points away from the nearest other point at a different place.
void TqxArrowPoints::PlaceArrowheads(const TqxArrowPoint& p, int index) {
    const int last = Count() - 1;
    if (index == 0 && StartArrow() && last > 0) {
        int k = 1;
        while (k < last && points_[k]->Pos() == p.Pos())
            ++k;
        startPolygon_ = PlaceArrowhead(ArrowShape, p.Pos(), points_[k]->Pos());
    }
    if (index == last && EndArrow() && last > 0) {
        int k = last - 1;
        while (k > 0 && points_[k]->Pos() == p.Pos())
            --k;
        endPolygon_ = PlaceArrowhead(ArrowShape, p.Pos(), points_[k]->Pos());
    }
}

// The arc touches both segments at the same distance w from the corner; w is what the
// shorter segment leaves after its other end's own arc, and the radius shrinks to fit it.
bool TqxArrowPoints::BuildCorner(TqxArrowPoint& p, const TqxArrowPoint& a, const TqxArrowPoint& b) {
    const TRealPoint P = ToReal(p.Pos());
    const TRealPoint A = ToReal(a.Pos());
    const TRealPoint B = ToReal(b.Pos());
    const TReal pa = Distance(P, A);
    const TReal freeA = pa - Distance(A, ToReal(a.tangentOut_));
    const TReal freeB = Distance(P, B) - Distance(B, ToReal(b.tangentIn_));
    TReal w = std::min(freeA, freeB);
    if (pa == 0)
        return false;
    const TReal cross = (B.Y - A.Y) * (P.X - A.X) - (P.Y - A.Y) * (B.X - A.X);
    p.turn_ = RoundEven(cross / pa) > 0;

    TRealPoint t1 = MoveTowards(P, A, w);
    TRealPoint t2 = MoveTowards(P, B, w);
    TRealPoint m = Midpoint(t1, t2);
    const TReal half = Distance(t1, t2) / 2;
    const TReal mp = Distance(m, P);
    const int64_t maxRadius = RoundEven(mp) != 0 ? RoundEven(w * half / mp) : 0;
    p.maxRadius_ = Saturate16(maxRadius);
    if (maxRadius <= 0)
        return true;

    p.actualRadius_ = p.radius_;
    if (maxRadius < p.radius_) {
        p.actualRadius_ = static_cast<int16_t>(maxRadius);
    } else {
        const TReal d = p.radius_ * mp / maxRadius;
        w = p.actualRadius_ * w / maxRadius;
        if (RoundEven(d) == 0) {
            p.ResetCorner();
            return true;
        }
        m = MoveTowards(P, m, d);
        t1 = MoveTowards(P, A, w);
        t2 = MoveTowards(P, B, w);
    }
    const TReal r = p.actualRadius_;
    const TRealPoint c = MoveTowards(P, m, std::sqrt(w * w + r * r));
    p.tangentIn_ = RoundPoint(t1);
    p.tangentOut_ = RoundPoint(t2);
    p.center_ = RoundPoint(c);
    return true;
}

void TqxArrowPoints::UpdateBounds() {
    TRect b{255, 255, 0, 0};
    for (const auto& p : points_) {
        b.Left = std::min<int32_t>(b.Left, p->x_);
        b.Top = std::min<int32_t>(b.Top, p->y_);
        b.Right = std::max<int32_t>(b.Right, p->x_);
        b.Bottom = std::max<int32_t>(b.Bottom, p->y_);
    }
    bounds_ = b;
    UpdateGrips();
}

// 6 by 6 squares just outside the box, one line width away from it.
void TqxArrowPoints::UpdateGrips() {
    const TRect& b = bounds_;
    const int32_t w = lineWidth_;
    const int32_t cx = b.Left + (b.Right - b.Left) / 2;
    const int32_t cy = b.Top + (b.Bottom - b.Top) / 2;
    const int32_t left = b.Left - w, top = b.Top - w, right = b.Right + w, bottom = b.Bottom + w;
    grips_ = {{
        {left - 6, top - 6, left, top},
        {cx - 3, top - 6, cx + 3, top},
        {right, top - 6, right + 6, top},
        {right, cy - 3, right + 6, cy + 3},
        {right, bottom, right + 6, bottom + 6},
        {cx - 3, bottom, cx + 3, bottom + 6},
        {left - 6, bottom, left, bottom + 6},
        {left - 6, cy - 3, left, cy + 3},
    }};
}

} // namespace sfk
