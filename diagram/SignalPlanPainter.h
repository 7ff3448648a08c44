#pragma once
// Paints a signal plan diagram: per direction a bar coloured by state along the cycle, the
// phase numbers and boundaries above, the seconds axis below.
#include <QColor>
#include <QString>

#include "diagram/SignalPlanLayout.h"

class QPainter;

namespace sfk {

// Fill colour of a state (the base colour for hatched and two-colour states).
QColor StateColor(TSignalState state);

// Paints the diagram at the layout's positions; title goes above the phase header. Rows
// outside visible (in the layout's coordinates) are left out: a window repaints only what
// shows. A null rect paints everything.
void PaintSignalPlan(QPainter& painter, const TSignalPlanLayout& layout, const QString& title,
                     const QRect& visible = QRect());

} // namespace sfk
