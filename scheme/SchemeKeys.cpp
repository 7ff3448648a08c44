#include "scheme/SchemeKeys.h"

#include <QApplication>

namespace sfk {

Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers mods) {
    return mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool IsKeypad(const QKeyEvent* event, int key) {
    return event->key() == key && (event->modifiers() & Qt::KeypadModifier);
}

// With NumLock off the pad's 4, 8, 6, 2 arrive as the arrow keys themselves.
std::optional<QPoint> ArrowStep(int key) {
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

namespace {

std::optional<QPoint> KeypadStep(const QKeyEvent& e) {
    if (!(e.modifiers() & Qt::KeypadModifier))
        return std::nullopt;
    switch (e.key()) {
    case Qt::Key_4:
        return QPoint(-1, 0);
    case Qt::Key_8:
        return QPoint(0, -1);
    case Qt::Key_6:
        return QPoint(1, 0);
    case Qt::Key_2:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

void PlainArrowKey(TqxArrow& arrow, const QKeyEvent& e) {
    const int key = e.key();
    if (key == Qt::Key_PageUp || IsKeypad(&e, Qt::Key_3))
        arrow.FlipVertical();
    else if (key == Qt::Key_PageDown || IsKeypad(&e, Qt::Key_9))
        arrow.FlipHorizontal();
    else if (IsKeypad(&e, Qt::Key_5) ||
             (key == Qt::Key_Clear && (e.modifiers() & Qt::KeypadModifier)))
        arrow.Reverse();
}

void PointKey(TqxArrow& arrow, const QKeyEvent& e, const TRect& client) {
    const int key = e.key();
    std::optional<QPoint> step = ArrowStep(key);
    if (!step)
        step = KeypadStep(e);
    TqxArrowPoint* sel = arrow.Points.SelectedPoint();
    if (step && sel) {
        arrow.MovePoint(client, sel->X() + step->x(), sel->Y() + step->y());
    } else if (key == Qt::Key_Insert || IsKeypad(&e, Qt::Key_0)) {
        if (!arrow.InsertPoint())
            QApplication::beep();
    } else if (key == Qt::Key_Delete || IsKeypad(&e, Qt::Key_Period)) {
        if (!arrow.DeletePoint())
            QApplication::beep();
    } else if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        arrow.ChangeRadius(+1);
    } else if (key == Qt::Key_Minus || key == Qt::Key_Underscore) {
        arrow.ChangeRadius(-1);
    }
}

} // namespace

void ObjectKeyDown(TqxSchemeObject& object, const QKeyEvent& event, const TRect& client) {
    auto* arrow = dynamic_cast<TqxArrow*>(&object);
    if (!arrow)
        return;
    const Qt::KeyboardModifiers mods = ShiftState(event.modifiers());
    if (mods == Qt::NoModifier)
        PlainArrowKey(*arrow, event);
    else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
        PointKey(*arrow, event, client);
}

void ArrowMouseMove(TqxArrow& arrow, Qt::KeyboardModifiers mods, const TRect& client, int x,
                    int y) {
    if (!arrow.Points.SelectedPoint())
        return;
    mods = ShiftState(mods);
    if (mods == Qt::NoModifier)
        arrow.MovePoint(client, x, y);
    else if (mods == Qt::AltModifier)
        arrow.DragRadius(x, y);
}

} // namespace sfk
