#include "scheme/ArrowPainter.h"

#include <QPainterPath>
#include <QPolygon>

#include "scheme/SchemePainter.h"

namespace sfk {

namespace {

QPointF At(TPoint p, QPointF shift) {
    return QPointF(p.X, p.Y) + shift;
}

// Control point a + k·(corner − a), each offset rounded on its own, as the corner is built.
QPointF Control(TPoint a, TPoint corner, double k, QPointF shift) {
    return QPointF(a.X + qRound(k * (corner.X - a.X)), a.Y + qRound(k * (corner.Y - a.Y))) + shift;
}

// Lines and corner curves of the whole trajectory as one path. shift moves it (the shadow)
// and puts integer coordinates on pixel centres.
QPainterPath LinePath(const TqxArrowPoints& pts, QPointF shift) {
    QPainterPath path;
    for (int i = 0; i < pts.Count(); ++i) {
        const TqxArrowPoint& pt = *pts.PointAt(i);
        if (pt.ActualRadius() > 0) {
            const TPoint s = pt.Turn() ? pt.TangentOut() : pt.TangentIn();
            const TPoint e = pt.Turn() ? pt.TangentIn() : pt.TangentOut();
            path.moveTo(At(s, shift));
            path.cubicTo(Control(s, pt.Pos(), 3.0 / 5, shift), Control(e, pt.Pos(), 2.0 / 5, shift),
                         At(e, shift));
        }
        if (const TqxArrowPoint* next = pt.Next()) {
            path.moveTo(At(pt.TangentOut(), shift));
            path.lineTo(At(next->TangentIn(), shift));
        }
    }
    return path;
}

QPolygonF Polygon(const TPolygon& poly, QPointF shift) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(poly.size()));
    for (const TPoint& q : poly)
        out << At(q, shift);
    return out;
}

// The arrowheads filled in the line colour with a one-pixel outline.
void DrawArrowheads(QPainter& p, const TqxArrowPoints& pts, QColor colour, QPointF shift) {
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    for (const auto* poly : {&pts.StartArrowPolygon(), &pts.EndArrowPolygon()})
        if (*poly && pts.Count() > 0)
            p.drawPolygon(Polygon(**poly, shift));
}

void DrawLines(QPainter& p, const TqxArrowPoints& pts, QColor colour, QPointF shift) {
    p.setPen(QPen(colour, pts.LineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(LinePath(pts, shift));
    DrawArrowheads(p, pts, colour, shift);
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Point markers and the eight grips; in pick mode all in the pick colour.
void DrawMarkers(QPainter& p, const TqxArrowPoints& pts, const QColor* pick) {
    const QPointF centre(0.5, 0.5);
    for (int i = 0; i < pts.Count(); ++i) {
        const TqxArrowPoint& pt = *pts.PointAt(i);
        const int s = pt.MarkerSize();
        const QRectF box(pt.X() - s / 2, pt.Y() - s / 2, s / 2 * 2, s / 2 * 2);
        p.setPen(QPen(pick ? *pick : ToQColor(pts.PointPenColor), 1));
        p.setBrush(pick ? *pick : ToQColor(pt.FillColor()));
        p.drawEllipse(box.adjusted(centre.x(), centre.y(), -centre.x(), -centre.y()));
    }
    for (const TRect& g : pts.Grips())
        p.fillRect(ToQRect(g), pick ? *pick : QColor(Qt::black));
}

} // namespace

void DrawArrow(QPainter& p, const TqxArrow& arrow, TArrowPaint mode, QColor pick) {
    const TqxArrowPoints& pts = arrow.Points;
    const QPointF centre(0.5, 0.5);
    p.save();
    switch (mode) {
    case TArrowPaint::Normal:
        p.setRenderHint(QPainter::Antialiasing, true);
        DrawLines(p, pts, ToQColor(scheme_colors::clGray), centre + QPointF(1, 1));
        DrawLines(p, pts, ToQColor(pts.LineColor()), centre);
        if (arrow.Selected())
            DrawMarkers(p, pts, nullptr);
        break;
    case TArrowPaint::Pick:
        p.setRenderHint(QPainter::Antialiasing, false);
        DrawLines(p, pts, pick, centre);
        if (arrow.Selected())
            DrawMarkers(p, pts, &pick);
        break;
    case TArrowPaint::Rubber: {
        // One filled area, so that where lines and arrowheads overlap the inversion is not
        // undone by a second one.
        QPainterPathStroker stroker;
        stroker.setWidth(pts.LineWidth());
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath area = stroker.createStroke(LinePath(pts, centre));
        for (const auto* poly : {&pts.StartArrowPolygon(), &pts.EndArrowPolygon()})
            if (*poly)
                area.addPolygon(Polygon(**poly, centre));
        area.setFillRule(Qt::WindingFill);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillPath(area.simplified(), Qt::white);
        break;
    }
    }
    p.restore();
}

} // namespace sfk
