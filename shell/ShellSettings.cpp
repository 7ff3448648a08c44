#include "shell/ShellSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace sfk {

// QSettings keeps the INI section [General] as its top level, so these keys have no group.
TShellSettings ReadShellSettings(const QString& path) {
    QSettings s(path, QSettings::IniFormat);
    TShellSettings r;
    static_cast<TGeneralSettings&>(r) = ReadGeneralSettings(s);
    r.MultiCascade = s.contains("MultiCascade");
    r.UseYearPlan = s.contains("UseYearPlan");
    r.ShowCopy = ReadSettingsFlag(s, "ShowCopy", r.ShowCopy);
    r.CheckAssociation = ReadSettingsFlag(s, "CheckAssociation", r.CheckAssociation);
    r.CanSetDef = ReadSettingsFlag(s, "CanSetDef", r.CanSetDef);
    r.IsCheeper = ReadSettingsFlag(s, "IsCheeper", r.IsCheeper);
    r.ShowDiagram = ReadSettingsFlag(s, "ShowDiagram", r.ShowDiagram);
    r.ShowConflicts = ReadSettingsFlag(s, "ShowConflicts", r.ShowConflicts);
    r.Bounds = QRect(ReadSettingsInt(s, "Left", r.Bounds.left()),
                     ReadSettingsInt(s, "Top", r.Bounds.top()),
                     ReadSettingsInt(s, "Width", r.Bounds.width()),
                     ReadSettingsInt(s, "Height", r.Bounds.height()));
    if (s.childGroups().contains("Recent")) {
        s.beginGroup("Recent");
        for (int k = 1; k <= 5; ++k) {
            QString key = QString::number(k);
            if (s.contains(key))
                r.Recent << s.value(key).toString();
        }
        s.endGroup();
    }
    return r;
}

namespace {

using TSettingValues = QList<QPair<QString, QString>>;

// The file holds exactly these values under "Recent" and these top-level keys.
bool Holds(QSettings& s, const TSettingValues& recent, const TSettingValues& general) {
    s.beginGroup("Recent");
    const QStringList stored = s.childKeys();
    bool same = stored.size() == recent.size();
    for (const auto& [key, value] : recent)
        same = same && s.value(key).toString() == value;
    s.endGroup();
    for (const auto& [key, value] : general)
        same = same && s.contains(key) && s.value(key).toString() == value;
    return same;
}

} // namespace

void WriteShellSettings(const QString& path, const QStringList& recentNewestFirst,
                        const QRect& bounds, bool checkAssociation, bool isCheeper,
                        bool showDiagram, bool showConflicts) {
    TSettingValues recent;
    const int n = int(recentNewestFirst.size());
    for (int k = 0; k < n; ++k)
        if (QFileInfo::exists(recentNewestFirst[k]))
            recent.append({QString::number(n - k), recentNewestFirst[k]});
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const TSettingValues general = {
        {"Width", QString::number(bounds.width())},   {"Height", QString::number(bounds.height())},
        {"Left", QString::number(bounds.left())},     {"Top", QString::number(bounds.top())},
        {"CheckAssociation", flag(checkAssociation)}, {"IsCheeper", flag(isCheeper)},
        {"ShowDiagram", flag(showDiagram)},           {"ShowConflicts", flag(showConflicts)}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    // Most runs end as they began: the file is then left alone, not written and synced to
    // the disk at every exit.
    if (Holds(s, recent, general))
        return;
    s.remove("Recent");
    for (const auto& [key, value] : recent)
        s.setValue("Recent/" + key, value);
    for (const auto& [key, value] : general)
        s.setValue(key, value);
    s.sync();
}

void WriteUseYearPlan(const QString& path, bool on) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    if (on)
        s.setValue("UseYearPlan", "1");
    else
        s.remove("UseYearPlan");
    s.sync();
}

QRect PlaceWindow(const QRect& stored, const QRect& area) {
    const int w = std::min(stored.width(), area.width());
    const int h = std::min(stored.height(), area.height());
    int left = std::max(stored.left() - area.left(), 0);
    int top = std::max(stored.top() - area.top(), 0);
    if (left + w > area.width())
        left = std::max(0, area.width() - w);
    if (top + h > area.height())
        top = std::max(0, area.height() - h);
    return QRect(area.left() + left, area.top() + top, w, h);
}

QRect PlaceBeside(const QSize& size, const QRect& main, const QRect& area) {
    const int w = std::min(size.width(), area.width());
    const int h = std::min(size.height(), area.height());
    int left = main.right() + 1;
    if (left + w > area.right() + 1)
        left = main.left() - w >= area.left() ? main.left() - w : main.right() + 1 - w;
    left = std::clamp(left, area.left(), area.right() + 1 - w);
    const int top = std::clamp(main.top(), area.top(), area.bottom() + 1 - h);
    return QRect(left, top, w, h);
}

} // namespace sfk
