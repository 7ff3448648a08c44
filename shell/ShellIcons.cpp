#include "shell/ShellIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace sfk {
namespace {

constexpr int Size = 32;

QIcon Glyph(const QString& text, const QColor& color) {
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = QApplication::font();
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

QIcon Standard(QStyle::StandardPixmap sp) {
    return QApplication::style()->standardIcon(sp);
}

} // namespace

QIcon ShellIcon(TShellIcon icon) {
    switch (icon) {
    case TShellIcon::New:
        return Standard(QStyle::SP_FileIcon);
    case TShellIcon::Open:
        return Standard(QStyle::SP_DialogOpenButton);
    case TShellIcon::Save:
        return Standard(QStyle::SP_DialogSaveButton);
    case TShellIcon::SaveAs:
        return Standard(QStyle::SP_DriveFDIcon);
    case TShellIcon::Export:
        return Standard(QStyle::SP_DriveHDIcon);
    case TShellIcon::Print:
        return Standard(QStyle::SP_FileDialogDetailedView);
    case TShellIcon::Plus:
        return Glyph("+", QColor(0, 128, 0));
    case TShellIcon::Minus:
        return Glyph("−", QColor(192, 0, 0));
    case TShellIcon::Scheme:
        return Glyph("⤨", QColor(0, 64, 160));
    case TShellIcon::CopyTable:
        return Standard(QStyle::SP_FileDialogListView);
    case TShellIcon::Help:
        return Glyph("?", QColor(0, 64, 160));
    case TShellIcon::About:
        return Standard(QStyle::SP_MessageBoxInformation);
    case TShellIcon::Exit:
        return Standard(QStyle::SP_DialogCloseButton);
    case TShellIcon::Undo:
        return Standard(QStyle::SP_ArrowBack);
    case TShellIcon::Redo:
        return Standard(QStyle::SP_ArrowForward);
    }
    return {};
}

} // namespace sfk
