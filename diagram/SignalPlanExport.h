#pragma once
// The diagram as a picture: a raster image (PNG) or an SVG document.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "timing/SignalPlan.h"

namespace sfk {

// "Цикл «Основной» — 71 с" or "Минимальные длительности — 49 с".
QString SignalPlanTitle(const TSignalPlan& plan, const QString& cycleName);

QImage RenderSignalPlan(const TSignalPlan& plan, const QString& title);
QByteArray SignalPlanPng(const TSignalPlan& plan, const QString& title);
QByteArray SignalPlanSvg(const TSignalPlan& plan, const QString& title);

} // namespace sfk
