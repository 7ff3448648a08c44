#pragma once
// A direction label: a small box with the direction's caption. Its size follows the text.
#include <string>

#include "scheme/core/qxSchemeObject.h"

namespace sfk {

class TqxTrendLabel : public TqxSchemeObject {
public:
    std::string Text = "Test";
    // Only Left and Top are stored; Right and Bottom follow the text (UpdateSize).
    TRect Rect{0, 0, 50, 50};

    // The text plus a 3-pixel margin on every side, measured with the canvas; nothing
    // without one. The drawing layer calls it before every drawing.
    void UpdateSize();

    uint16_t KindCode() const override { return KindTrendLabel; }
    std::unique_ptr<TqxSchemeObject> Create() const override;
    // Copies Rect, Text, the canvas and the Visible and Reserved bits of another label.
    bool Assign(const TqxSchemeObject& source) override;

    TRect GetBounds() const override { return Rect; }
    void SetBounds(const TRect& r) override { Rect = r; }
    void OffsetBy(int32_t dx, int32_t dy) override;
    uint8_t HitTest(TPoint p) const override { return Rect.Contains(p.X, p.Y) ? hcLabel : hcNone; }

    // Left, Top, then the text in code page 1251 with a one-byte length (at most 255 bytes
    // are kept). No flags are stored.
    bool LoadFromStream(ByteReader& r) override;
    void SkipStoredBody(ByteReader& r) const override;
    void SaveToStream(ByteWriter& w) const override;
};

} // namespace sfk
