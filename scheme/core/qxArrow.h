#pragma once
// A trajectory on the movement scheme: its points, and the editing commands that act on the
// selected point.
#include "scheme/core/qxArrowPoints.h"
#include "scheme/core/qxSchemeObject.h"

namespace sfk {

class TqxArrow : public TqxSchemeObject {
public:
    TqxArrowPoints Points;

    uint16_t KindCode() const override { return KindArrow; }
    std::unique_ptr<TqxSchemeObject> Create() const override;
    // Copies the points (and their colours and arrowheads), not the object's own fields.
    bool Assign(const TqxSchemeObject& source) override;

    TRect GetBounds() const override { return Points.Bounds(); }
    void SetBounds(const TRect& r) override { Points.ScaleTo(r); }
    void OffsetBy(int32_t dx, int32_t dy) override { Points.OffsetBy(dx, dy); }
    // Grips always; the points only while the trajectory is selected.
    uint8_t HitTest(TPoint p) const override { return Points.HitTest(p.X, p.Y, Selected()); }
    // Deselecting also drops the selected point.
    void SetSelected(bool on) override;

    // Trajectories of 77 points or more are refused; SkipStoredBody then passes them by.
    bool LoadFromStream(ByteReader& r) override;
    void SkipStoredBody(ByteReader& r) const override;
    void SaveToStream(ByteWriter& w) const override;

    // Commands on the selected point; each does nothing when no point is selected.
    // A new point halfway to the neighbour before it (after it, for the first point).
    // False when refused (the trajectory is full or has a single point): the caller beeps.
    bool InsertPoint();
    // Only with more than 2 points; false when refused: the caller beeps.
    bool DeletePoint();
    void ChangeRadius(int32_t delta);
    // Moves the point to (x, y), kept half a marker inside the client rectangle.
    void MovePoint(const TRect& client, int32_t x, int32_t y);
    void FlipVertical();
    void FlipHorizontal();
    void Reverse();

    // Mouse press on a selected trajectory: the point under (x, y), possibly none, becomes
    // the selected point. True when the selection changed.
    bool PickPoint(int32_t x, int32_t y);
    // Radius drag: the selected point's radius becomes its distance to (x, y).
    void DragRadius(int32_t x, int32_t y);
};

} // namespace sfk
