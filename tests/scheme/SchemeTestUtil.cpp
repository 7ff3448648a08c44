#include "SchemeTestUtil.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <cstdlib>

namespace sfk::test {

TqxArrow* AddArrow(TqxCRScheme& panel, std::initializer_list<Pt> points, TRGB colour,
                   bool startArrow) {
    auto* arrow = panel.AddObject<TqxArrow>();
    for (const Pt& p : points)
        arrow->Points.AddPoint({p.x, p.y}, p.r);
    if (startArrow)
        arrow->Points.SetStartArrow(true);
    arrow->Points.SetLineColor(colour);
    arrow->Points.SetEndArrow(true);
    return arrow;
}

TqxTrendLabel* AddLabel(TqxCRScheme& panel, const char* text, int left, int top) {
    auto* label = panel.AddObject<TqxTrendLabel>();
    label->Text = text;
    label->Rect = {left, top, left, top};
    label->UpdateSize();
    return label;
}

std::unique_ptr<TqxCRScheme> MakePanel(int width, int height, bool white) {
    auto panel = std::make_unique<TqxCRScheme>();
    panel->setFixedSize(width, height);
    if (white) {
        QImage plan(width, height, QImage::Format_RGB32);
        plan.fill(Qt::white);
        panel->SetBkgnd(plan);
    }
    panel->SetEditable(true);
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    return panel;
}

void Hover(TqxCRScheme& panel, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, panel.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
}

void Drag(TqxCRScheme& panel, QPoint from, std::initializer_list<QPoint> steps,
          Qt::KeyboardModifiers mods) {
    Hover(panel, from);
    QTest::mousePress(&panel, Qt::LeftButton, mods, from);
    QPoint last = from;
    for (QPoint p : steps) {
        QMouseEvent move(QEvent::MouseMove, p, panel.mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         mods);
        QApplication::sendEvent(&panel, &move);
        last = p;
    }
    QTest::mouseRelease(&panel, Qt::LeftButton, mods, last);
}

void Click(TqxCRScheme& panel, QPoint at, Qt::KeyboardModifiers mods) {
    Hover(panel, at);
    QTest::mouseClick(&panel, Qt::LeftButton, mods, at);
}

void ExpectMatchesReference(const QImage& actual, const char* name) {
    const QString path = QStringLiteral(SFK_SCHEME_REFERENCE_DIR "/%1.png").arg(name);
    const QImage image = actual.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIntValue("SFK_UPDATE_REFERENCES") == 1) {
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "no reference " << path.toStdString();
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), image.size()) << name;
    constexpr int Tolerance = 24;
    int beyond = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > Tolerance ||
                std::abs(qGreen(a) - qGreen(b)) > Tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > Tolerance)
                ++beyond;
        }
    const int allowed = image.width() * image.height() / 500;
    if (beyond > allowed) {
        const QString out = QDir::temp().filePath(QStringLiteral("%1-actual.png").arg(name));
        image.save(out);
        ADD_FAILURE() << name << ": " << beyond << " pixels differ (allowed " << allowed
                      << "); the rendering is in " << out.toStdString();
    }
}

} // namespace sfk::test
