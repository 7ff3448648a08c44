// Edits in the scheme window undone and redone by the main window's commands: a trajectory
// dragged with the mouse, a trajectory added, a plan picture loaded. Each is one step, and
// the project returns to the same stored bytes.
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include "../scheme/RealEvents.h"
#include "SchemeShellFixture.h"
#include "scheme/SchemeGif.h"
#include "storage/ProjExp.h"

using namespace sfk;
using namespace sfk::test;

namespace {

class SchemeUndoTest : public SchemeShellTest {
protected:
    TBytes Stored() { return BuildProjectFile(form_->Project()); }
    void Undo() {
        ASSERT_TRUE(form_->Actions().actUndo->isEnabled());
        form_->Actions().actUndo->trigger();
        QApplication::processEvents();
    }
    void Redo() {
        ASSERT_TRUE(form_->Actions().actRedo->isEnabled());
        form_->Actions().actRedo->trigger();
        QApplication::processEvents();
    }
    int ObjectCount() {
        int n = 0;
        for (int d = 0; d < Doc().DirectionCount(); ++d)
            n += int(Doc().Objects(d).size());
        return n;
    }
    // The window shows the project: a tree row per direction, the panel every object.
    void ExpectShown() {
        EXPECT_EQ(Scheme().Model().rowCount(), Doc().DirectionCount());
        EXPECT_EQ(Scheme().Panel().ObjectCount(), ObjectCount());
    }
    // A place on the trajectory where the panel picks it.
    QPoint PlaceOn(const TqxArrow& arrow) {
        const TqxArrowPoint* a = arrow.Points.PointAt(0);
        const TqxArrowPoint* b = arrow.Points.PointAt(1);
        for (int k = 3; k <= 7; ++k) {
            const QPoint p(a->X() + (b->X() - a->X()) * k / 10,
                           a->Y() + (b->Y() - a->Y()) * k / 10);
            if (Scheme().Panel().ObjectAt(p.x(), p.y()) == &arrow)
                return p;
        }
        return {};
    }
    // Press, moves with the button held, release: as the mouse does it.
    void Drag(QPoint from, QPoint by) {
        TqxCRScheme& panel = Scheme().Panel();
        auto move = [&](QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(QEvent::MouseMove, at, panel.mapToGlobal(at), Qt::NoButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(&panel, &e);
        };
        move(from, Qt::NoButton);
        QTest::mousePress(&panel, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            move(from + by * step / 4, Qt::LeftButton);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, from + by);
    }
};

TqxArrow* FirstTrajectory(TSchemeDocument& doc, int* direction) {
    for (int d = 0; d < doc.DirectionCount(); ++d)
        for (const auto& o : doc.Objects(d))
            if (auto* a = dynamic_cast<TqxArrow*>(o.get())) {
                *direction = d;
                return a;
            }
    return nullptr;
}

} // namespace

TEST_F(SchemeUndoTest, ADraggedTrajectoryIsOneStepBackAndForth) {
    int direction = -1;
    TqxArrow* arrow = FirstTrajectory(Doc(), &direction);
    ASSERT_NE(arrow, nullptr);
    const QPoint from = PlaceOn(*arrow);
    ASSERT_FALSE(from.isNull());
    const TRect box = arrow->GetBounds();
    const TBytes before = Stored();

    Drag(from, {12, 8});
    ASSERT_EQ(Scheme().Panel().SelectedObject(), arrow);
    EXPECT_EQ(arrow->GetBounds().Left, box.Left + 12);
    EXPECT_EQ(arrow->GetBounds().Top, box.Top + 8);
    const TBytes dragged = Stored();
    ASSERT_NE(dragged, before);
    EXPECT_TRUE(form_->Project().ProjectModified);
    // A second drag straight after is a step of its own.
    Drag(from + QPoint(12, 8), {-30, 0});
    ASSERT_NE(Stored(), dragged);

    Undo();
    EXPECT_EQ(Stored(), dragged);
    Undo();
    EXPECT_EQ(Stored(), before);
    ExpectShown();
    arrow = dynamic_cast<TqxArrow*>(Doc().Objects(direction).front().get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetBounds().Left, box.Left);
    EXPECT_EQ(Scheme().Panel().ObjectAt(from.x(), from.y()), arrow);
    EXPECT_FALSE(form_->Actions().actUndo->isEnabled()); // the drags were the only steps

    Redo();
    EXPECT_EQ(Stored(), dragged);
    ExpectShown();
}

// The main window's keys reach its undo and redo from the scheme window.
TEST_F(SchemeUndoTest, UndoKeysWorkInTheSchemeWindow) {
    int direction = -1;
    TqxArrow* arrow = FirstTrajectory(Doc(), &direction);
    ASSERT_NE(arrow, nullptr);
    const QPoint from = PlaceOn(*arrow);
    ASSERT_FALSE(from.isNull());
    const TBytes before = Stored();
    Drag(from, {0, 15});
    const TBytes dragged = Stored();
    ASSERT_NE(dragged, before);
    ASSERT_TRUE(ActivateScheme());
    QTest::keyClick(&Scheme().Panel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stored(), before);
    QTest::keyClick(&Scheme().Panel(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Stored(), dragged);
}

TEST_F(SchemeUndoTest, AnAddedTrajectoryIsOneStepBackAndForth) {
    const int direction = Doc().DirectionCount() - 1;
    ClickRow(Scheme().Model().DirectionIndex(direction));
    const size_t objects = Doc().Objects(direction).size();
    const TBytes before = Stored();
    QTest::mouseClick(Scheme().findChild<QToolButton*>("btnNewCurve"), Qt::LeftButton);
    QMenu* curves = ShownMenu();
    ASSERT_NE(curves, nullptr);
    QAction* right = curves->actions().at(1); // "Направо"
    ASSERT_NE(right->menu(), nullptr);
    ClickItem(curves, right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return right->menu()->isVisible(); }));
    ClickItem(right->menu(), right->menu()->actions().front());
    ASSERT_EQ(Doc().Objects(direction).size(), objects + 1);
    const TBytes added = Stored();

    Undo();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Doc().Objects(direction).size(), objects);
    ExpectShown();
    EXPECT_FALSE(form_->Actions().actUndo->isEnabled());

    Redo();
    EXPECT_EQ(Stored(), added);
    EXPECT_EQ(Doc().Objects(direction).size(), objects + 1);
    ExpectShown();
}

TEST_F(SchemeUndoTest, ALoadedPictureIsOneStepBackAndForth) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage plan(100, 100, QImage::Format_RGB32);
    plan.fill(QColor(255, 0, 255));
    const QString file = dir.filePath("plan.bmp");
    ASSERT_TRUE(plan.save(file));
    const TBytes before = Stored();
    const TBytes oldPicture = Doc().Picture;
    const QImage oldShown = Scheme().Panel().Bkgnd();

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(Scheme().findChild<QToolButton*>("btnLoadScheme"), Qt::LeftButton);
    ASSERT_NE(Doc().Picture, oldPicture);
    EXPECT_EQ(Scheme().Panel().Bkgnd().pixelColor(50, 50), QColor(255, 0, 255));
    const TBytes loaded = Stored();

    Undo();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Doc().Picture, oldPicture);
    EXPECT_EQ(Scheme().Panel().Bkgnd(), oldShown);
    EXPECT_FALSE(form_->Actions().actUndo->isEnabled());

    Redo();
    EXPECT_EQ(Stored(), loaded);
    EXPECT_EQ(Scheme().Panel().Bkgnd().pixelColor(50, 50), QColor(255, 0, 255));
    ExpectShown();
}
