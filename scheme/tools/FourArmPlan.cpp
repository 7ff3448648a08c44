// Draws the plan picture of the four-arm example intersection and prints the example's
// "scheme" member (the picture as base64 and a trajectory and label for every direction):
//   four-arm-plan [plan.png] > scheme.json
#include <QBrush>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "scheme/SchemeGif.h"

namespace {

const QColor Grass(196, 214, 176);
const QColor Kerb(170, 170, 160);
const QColor Asphalt(118, 120, 124);
const QColor Marking(245, 245, 240);
const QColor Rail(70, 60, 55);

// Zebra stripes across a road, as seen from above.
void Zebra(QPainter& p, QRect area, bool acrossX) {
    for (int k = 0; k < 6; ++k) {
        QRect stripe = acrossX ? QRect(area.left() + 3 + k * 10, area.top(), 5, area.height())
                               : QRect(area.left(), area.top() + 3 + k * 10, area.width(), 5);
        p.fillRect(stripe, Marking);
    }
}

void DashedLine(QPainter& p, QPointF a, QPointF b) {
    QPen pen(Marking, 1.5, Qt::CustomDashLine);
    pen.setDashPattern({4, 4});
    p.setPen(pen);
    p.drawLine(a, b);
}

QImage Plan() {
    QImage plan(200, 200, QImage::Format_RGB32);
    plan.fill(Grass);
    QPainter p(&plan);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Kerbs, then the two roads 60 pixels wide crossing in the middle.
    p.fillRect(QRect(67, 0, 66, 200), Kerb);
    p.fillRect(QRect(0, 67, 200, 66), Kerb);
    p.fillRect(QRect(70, 0, 60, 200), Asphalt);
    p.fillRect(QRect(0, 70, 200, 60), Asphalt);
    // Centre lines and lane lines outside the junction.
    for (auto [a, b] : {std::pair{QPointF(100, 0), QPointF(100, 55)},
                        std::pair{QPointF(100, 145), QPointF(100, 200)},
                        std::pair{QPointF(0, 100), QPointF(55, 100)},
                        std::pair{QPointF(145, 100), QPointF(200, 100)}}) {
        p.setPen(QPen(Marking, 2));
        p.drawLine(a, b);
    }
    DashedLine(p, QPointF(115, 145), QPointF(115, 200));
    DashedLine(p, QPointF(85, 0), QPointF(85, 55));
    DashedLine(p, QPointF(0, 115), QPointF(55, 115));
    DashedLine(p, QPointF(145, 85), QPointF(200, 85));
    // Stop lines.
    p.setPen(QPen(Marking, 3));
    p.drawLine(QPointF(100, 150), QPointF(130, 150));
    p.drawLine(QPointF(70, 50), QPointF(100, 50));
    p.drawLine(QPointF(50, 100), QPointF(50, 130));
    p.drawLine(QPointF(150, 70), QPointF(150, 100));
    // Crossings on the west and north arms.
    Zebra(p, QRect(30, 70, 16, 60), false);
    Zebra(p, QRect(70, 30, 60, 16), true);
    // The tram track along the north-south road.
    p.setPen(QPen(Rail, 1.5));
    p.setBrush(Qt::NoBrush);
    for (int offset : {-3, 3}) {
        p.drawLine(QPointF(100 + offset, 0), QPointF(100 + offset, 200));
    }
    p.end();
    return plan;
}

struct TItem {
    int direction;
    const char* json;
};

// One trajectory (or two, for the roads' two ways) and one label per listed direction:
// 1Т north-south, 2Т east-west, 3П and 4П the crossings, 5С the left-turn arrow, and the
// tram's left, straight and right movements.
const TItem Items[] = {
    {0, R"({"type": "arrow", "points": [[115, 190, 0], [115, 12, 0]], "arrowheads": 1})"},
    {0, R"({"type": "arrow", "points": [[85, 12, 0], [85, 190, 0]], "arrowheads": 1})"},
    {0, R"({"type": "label", "left": 136, "top": 160, "text": "1Т"})"},
    {1, R"({"type": "arrow", "points": [[12, 115, 0], [190, 115, 0]], "arrowheads": 1})"},
    {1, R"({"type": "arrow", "points": [[190, 85, 0], [12, 85, 0]], "arrowheads": 1})"},
    {1, R"({"type": "label", "left": 8, "top": 136, "text": "2Т"})"},
    {2, R"({"type": "arrow", "points": [[38, 66, 0], [38, 134, 0]], "arrowheads": 3})"},
    {2, R"({"type": "label", "left": 8, "top": 44, "text": "3П"})"},
    {3, R"({"type": "arrow", "points": [[66, 38, 0], [134, 38, 0]], "arrowheads": 3})"},
    {3, R"({"type": "label", "left": 140, "top": 28, "text": "4П"})"},
    {4,
     R"({"type": "arrow", "points": [[108, 175, 0], [108, 95, 30], [30, 95, 0]], "arrowheads": 1})"},
    {4, R"({"type": "label", "left": 136, "top": 136, "text": "5С"})"},
    {5,
     R"({"type": "arrow", "points": [[100, 188, 0], [100, 107, 25], [14, 107, 0]], "arrowheads": 1})"},
    {5, R"({"type": "label", "left": 44, "top": 150, "text": "6Tл"})"},
    {6, R"({"type": "arrow", "points": [[100, 188, 0], [100, 14, 0]], "arrowheads": 1})"},
    {6, R"({"type": "label", "left": 72, "top": 150, "text": "6Тв"})"},
    {7,
     R"({"type": "arrow", "points": [[100, 188, 0], [100, 122, 25], [186, 122, 0]], "arrowheads": 1})"},
    {7, R"({"type": "label", "left": 150, "top": 178, "text": "6Тп"})"},
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage plan = Plan();
    if (argc > 1)
        plan.save(QString::fromLocal8Bit(argv[1]));
    const QByteArray gif = sfk::EncodeGif(plan);
    std::printf("{\"picture\": \"%s\", \"objects\": [", gif.toBase64().constData());
    int last = -1;
    bool firstItem = true;
    for (const TItem& item : Items) {
        if (item.direction != last) {
            std::printf("%s{\"direction\": %d, \"items\": [", last < 0 ? "" : "]}, ",
                        item.direction);
            last = item.direction;
            firstItem = true;
        }
        std::printf("%s%s", firstItem ? "" : ", ", item.json);
        firstItem = false;
    }
    std::printf("]}]}\n");
    return 0;
}
