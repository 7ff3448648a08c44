// The scheme objects block reader. Input: one byte giving the number of directions the
// project has, then the block. Whatever is read must write out in a form that reads back
// to the very same bytes, and the geometry operations must hold on whatever was read.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "scheme/core/SchemeDocument.h"
#include "scheme/core/qxArrows.h"

namespace {

void Exercise(const sfk::TqxArrow& source) {
    sfk::TqxArrow arrow;
    arrow.Assign(source);
    sfk::TqxArrowPoints& pts = arrow.Points;
    pts.SetSelectedPoint(pts.LastPoint());
    arrow.SetSelected(true);
    arrow.HitTest({10, 10});
    arrow.Reverse();
    arrow.FlipHorizontal();
    arrow.FlipVertical();
    arrow.InsertPoint();
    arrow.ChangeRadius(7);
    arrow.MovePoint({0, 0, 200, 200}, 300, -4);
    arrow.DeletePoint();
    sfk::TRect b = arrow.GetBounds();
    arrow.SetBounds({b.Left + 3, b.Top - 2, b.Right * 2, b.Bottom + 9});
    arrow.OffsetBy(-5, 6);
    if (pts.Count() > sfk::MaxArrowPoints)
        std::abort();
}

void Exercise(const sfk::TqxTrendLabel& source) {
    sfk::TqxTrendLabel label;
    label.Assign(source);
    label.UpdateSize();
    label.HitTest({10, 10});
    label.OffsetBy(2147483647, -2147483647);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    sfk::TFixedTextMeasure measure(7, 13);
    sfk::TSchemeDocument doc;
    doc.Canvas = &measure;
    doc.SetDirectionCount(data[0]);
    sfk::ByteReader reader(data + 1, size - 1);
    try {
        doc.Read(reader);
    } catch (const std::exception&) {
        return 0;
    }
    sfk::ByteWriter first;
    doc.Write(first);
    sfk::TSchemeDocument again;
    again.SetDirectionCount(doc.DirectionCount());
    sfk::ByteReader back(first.Data());
    again.Read(back); // must not throw
    sfk::ByteWriter second;
    again.Write(second);
    if (!back.AtEnd() || second.Data() != first.Data())
        std::abort();
    for (int d = 0; d < doc.DirectionCount(); ++d)
        for (const auto& object : doc.Objects(d))
            if (const auto* arrow = dynamic_cast<const sfk::TqxArrow*>(object.get()))
                Exercise(*arrow);
            else if (const auto* label = dynamic_cast<const sfk::TqxTrendLabel*>(object.get()))
                Exercise(*label);
    return 0;
}
