#pragma once
// Helpers of the scheme's widget tests: a shown, editable panel, real mouse and key events,
// and comparison with the committed reference pictures.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

#include "scheme/qxCRScheme.h"

namespace sfk::test {

struct Pt {
    int x, y, r = 0;
};

// A trajectory of the given points with an end arrowhead, in the given colour.
TqxArrow* AddArrow(TqxCRScheme& panel, std::initializer_list<Pt> points,
                   TRGB colour = scheme_colors::clLime, bool startArrow = false);
TqxTrendLabel* AddLabel(TqxCRScheme& panel, const char* text, int left, int top);

// A shown, editable panel of the given client size on a white plan picture.
std::unique_ptr<TqxCRScheme> MakePanel(int width = 200, int height = 200, bool white = true);

// Real events on the panel: hover, press, drags and release.
void Hover(TqxCRScheme& panel, QPoint at);
void Drag(TqxCRScheme& panel, QPoint from, std::initializer_list<QPoint> steps,
          Qt::KeyboardModifiers mods = Qt::NoModifier);
void Click(TqxCRScheme& panel, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Compares with tests/scheme/reference/<name>.png, each channel within the tolerance and a
// few pixels allowed beyond it (font rasterising). SFK_UPDATE_REFERENCES=1 rewrites the file.
void ExpectMatchesReference(const QImage& image, const char* name);

} // namespace sfk::test
