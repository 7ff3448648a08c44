#include "qxURLLabel.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Records the opened targets instead of starting a browser or a mail program.
struct OpenerRecorder {
    QList<QUrl> opened;
    OpenerRecorder() {
        qxURLLabel::setOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
    }
    ~OpenerRecorder() { qxURLLabel::setOpener({}); }
};

void Hover(qxURLLabel& l, bool in) {
    if (in) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&l, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&l, &e);
    }
}
} // namespace

TEST(qxURLLabel, NormalHoverAndVisitedColours) {
    OpenerRecorder rec;
    qxURLLabel l("site", QUrl("https://example.org/"));
    l.setNormalColor(Qt::blue);
    l.setHoverColor(Qt::red);
    l.setVisitedColor(Qt::darkMagenta);
    l.resize(100, 20);
    l.show();
    EXPECT_EQ(l.currentColor(), QColor(Qt::blue));
    EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::blue));
    Hover(l, true);
    EXPECT_EQ(l.currentColor(), QColor(Qt::red));
    EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::red));
    Hover(l, false);
    EXPECT_EQ(l.currentColor(), QColor(Qt::blue));
    EXPECT_FALSE(l.visited());
}

TEST(qxURLLabel, ClickOpensTheTargetAndMarksItVisited) {
    OpenerRecorder rec;
    const QUrl target("mailto:a@b.c?subject=SFK%20Configurator%203.0");
    qxURLLabel l("a@b.c", target);
    l.setVisitedColor(Qt::darkMagenta);
    l.resize(100, 20);
    l.show();
    QSignalSpy spy(&l, &qxURLLabel::clicked);
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(rec.opened.size(), 1);
    EXPECT_EQ(rec.opened.front(), target);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(l.visited());
    EXPECT_EQ(l.currentColor(), QColor(Qt::darkMagenta));
}

TEST(qxURLLabel, RightClickAndEmptyTargetOpenNothing) {
    OpenerRecorder rec;
    qxURLLabel l("x", QUrl("https://example.org/"));
    l.resize(100, 20);
    l.show();
    QTest::mouseClick(&l, Qt::RightButton, {}, QPoint(5, 5));
    qxURLLabel empty("y", QUrl());
    empty.resize(100, 20);
    empty.show();
    QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(rec.opened.isEmpty());
    EXPECT_FALSE(l.visited());
    EXPECT_FALSE(empty.visited());
}
