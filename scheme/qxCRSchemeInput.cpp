// Mouse and keyboard editing of the scheme panel.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

#include "scheme/SchemeKeys.h"
#include "scheme/qxCRScheme.h"

namespace sfk {

namespace {

Qt::CursorShape CursorForCode(uint8_t code) {
    switch (code) {
    case hcPoint:
        return Qt::CrossCursor;
    case hcGripTopLeft:
    case hcGripBottomRight:
        return Qt::SizeFDiagCursor;
    case hcGripTop:
    case hcGripBottom:
        return Qt::SizeVerCursor;
    case hcGripTopRight:
    case hcGripBottomLeft:
        return Qt::SizeBDiagCursor;
    case hcGripRight:
    case hcGripLeft:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

} // namespace

// ---- edit notifications ----

void TqxCRScheme::ObjectEditBegin(TqxSchemeObject&) {
    if (!selected_ || inEdit_)
        return;
    inEdit_ = true;
    // From now on the frame holds the scheme without the edited object; its outline is drawn
    // over the frame at every step.
    RenderFrame();
    pickDirty_ = true;
    update();
}

void TqxCRScheme::ObjectEditStep(TqxSchemeObject&) {
    pickDirty_ = true;
    update();
}

void TqxCRScheme::ObjectEditDone(TqxSchemeObject* object) {
    inEdit_ = false;
    emit OnChange(object);
    Repaint();
}

void TqxCRScheme::EditStepBeforeDrag(bool ctrl) {
    if (inEdit_)
        ObjectEditStep(*selected_);
    else if (ctrl)
        InsertCopy(selected_);
    else
        ObjectEditBegin(*selected_);
}

void TqxCRScheme::EndKeyEdit() {
    if (!inEdit_)
        return;
    ObjectEditDone(selected_);
    if (selected_)
        selected_->MouseUp();
}

// ---- moving and resizing ----

// Near an edge the object steps back instead of going on: once the box comes within 2 pixels
// of the client's edge, the next step moves it one pixel inwards.
QPoint TqxCRScheme::LimitDelta(const TqxSchemeObject& object, int dx, int dy) const {
    const TRect b = object.GetBounds();
    const TRect c = ClientRect();
    if (b.Left + dx - 2 <= c.Left)
        dx = 1;
    else if (b.Right + dx + 2 >= c.Right)
        dx = -1;
    if (b.Top + dy - 2 <= c.Top)
        dy = 1;
    else if (b.Bottom + dy + 2 >= c.Bottom)
        dy = -1;
    return {dx, dy};
}

void TqxCRScheme::MoveObject(TqxSchemeObject* object, int dx, int dy) {
    if (!object)
        return;
    if (inEdit_)
        ObjectEditStep(*object);
    else
        ObjectEditBegin(*object);
    const QPoint d = LimitDelta(*object, dx, dy);
    object->OffsetBy(d.x(), d.y());
    pickDirty_ = true;
    update();
}

namespace {

TRect WithinClient(TRect r, const TRect& c) {
    r.Left = std::max(r.Left, c.Left);
    r.Top = std::max(r.Top, c.Top);
    r.Right = std::min(r.Right, c.Right);
    r.Bottom = std::min(r.Bottom, c.Bottom);
    return r;
}

} // namespace

void TqxCRScheme::ResizeObject(TqxSchemeObject* object, int dRight, int dBottom) {
    if (!object)
        return;
    if (inEdit_)
        ObjectEditStep(*object);
    else
        ObjectEditBegin(*object);
    TRect r = object->GetBounds();
    r.Right += dRight;
    r.Bottom += dBottom;
    object->SetBounds(WithinClient(r, ClientRect()));
    pickDirty_ = true;
    update();
}

// The edges the grip under the mouse moves follow the mouse.
void TqxCRScheme::DragGrip(int dx, int dy) {
    TRect r = selected_->GetBounds();
    const uint8_t c = hoverCode_;
    if (c == hcGripTopLeft || c == hcGripLeft || c == hcGripBottomLeft)
        r.Left += dx;
    if (c == hcGripTopLeft || c == hcGripTop || c == hcGripTopRight)
        r.Top += dy;
    if (c == hcGripTopRight || c == hcGripRight || c == hcGripBottomRight)
        r.Right += dx;
    if (c == hcGripBottomRight || c == hcGripBottom || c == hcGripBottomLeft)
        r.Bottom += dy;
    selected_->SetBounds(WithinClient(r, ClientRect()));
    pickDirty_ = true;
    update();
}

// ---- mouse ----

void TqxCRScheme::mousePressEvent(QMouseEvent* event) {
    if (!editable_ || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    TqxSchemeObject* o = ObjectAt(at.x(), at.y());
    if (o != selected_)
        SelectObject(o);
    if (!selected_)
        return;
    lastX_ = at.x();
    lastY_ = at.y();
    // A plain press on a selected trajectory picks the point under the cursor (or none).
    auto* arrow = dynamic_cast<TqxArrow*>(selected_);
    if (arrow && event->modifiers() == Qt::NoModifier && arrow->PickPoint(at.x(), at.y()))
        Repaint();
}

void TqxCRScheme::HoverAt(int x, int y) {
    TqxSchemeObject* o = ObjectAt(x, y);
    if (!o) {
        hoverCode_ = hcNone;
        setCursor(Qt::ArrowCursor);
    } else if (o == selected_) {
        hoverCode_ = o->HitTest({x, y});
        setCursor(CursorForCode(hoverCode_));
    } else {
        hoverCode_ = hcNone;
        setCursor(Qt::SizeAllCursor);
    }
}

void TqxCRScheme::mouseMoveEvent(QMouseEvent* event) {
    if (!editable_)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        HoverAt(at.x(), at.y());
        return;
    }
    if (!selected_)
        return;
    const int dx = at.x() - lastX_;
    const int dy = at.y() - lastY_;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (hoverCode_ == hcPoint) {
        if (auto* arrow = dynamic_cast<TqxArrow*>(selected_))
            ArrowMouseMove(*arrow, event->modifiers(), ClientRect(), at.x(), at.y());
    } else if (hoverCode_ >= hcGripTopLeft && hoverCode_ <= hcGripLeft) {
        EditStepBeforeDrag(ctrl);
        DragGrip(dx, dy);
    } else {
        EditStepBeforeDrag(ctrl);
        const QPoint d = LimitDelta(*selected_, dx, dy);
        selected_->OffsetBy(d.x(), d.y());
        pickDirty_ = true;
        update();
    }
    lastX_ = at.x();
    lastY_ = at.y();
}

void TqxCRScheme::mouseReleaseEvent(QMouseEvent* event) {
    if (!editable_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    ObjectEditDone(selected_);
    if (selected_)
        selected_->MouseUp();
}

// ---- keyboard ----

void TqxCRScheme::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = ShiftState(event->modifiers());
    const std::optional<QPoint> step = ArrowStep(event->key());
    const int key = event->key();
    TqxSchemeObject* sel = selected_;
    if (mods == Qt::NoModifier) {
        if (key == Qt::Key_End || IsKeypad(event, Qt::Key_1))
            ObjectToBack(sel);
        else if (key == Qt::Key_Home || IsKeypad(event, Qt::Key_7))
            ObjectToFront(sel);
        else if (step)
            MoveObject(sel, step->x(), step->y());
        else if (key == Qt::Key_Insert || IsKeypad(event, Qt::Key_0))
            ; // copies are made with Ctrl
        else if (key == Qt::Key_Delete || IsKeypad(event, Qt::Key_Period))
            DeleteObject(sel);
        else if (sel)
            ObjectKeyDown(*sel, *event, ClientRect());
    } else if (mods == Qt::ShiftModifier && step) {
        ResizeObject(sel, step->x(), step->y());
    } else if (mods == Qt::ControlModifier && step) {
        if (inEdit_)
            MoveObject(sel, step->x(), step->y());
        else
            InsertCopy(sel);
    } else if (sel) {
        ObjectKeyDown(*sel, *event, ClientRect());
    }
    QWidget::keyPressEvent(event);
}

void TqxCRScheme::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats; the edit ends when it is really released.
    if (!event->isAutoRepeat())
        EndKeyEdit();
    QWidget::keyReleaseEvent(event);
}

} // namespace sfk
