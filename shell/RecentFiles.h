#pragma once
// The recent-files part of the open menu: at most five full paths, the newest first.
#include <QStringList>

namespace sfk {

class TRecentFiles {
public:
    static constexpr int MaxCount = 5;

    // Puts the name on top; an equal name (case-sensitive) moves there instead of repeating,
    // and the oldest falls out beyond five. An empty name changes nothing.
    void Add(const QString& name);
    void Remove(const QString& name);
    void Clear() { items_.clear(); }
    const QStringList& Items() const { return items_; }

private:
    QStringList items_;
};

} // namespace sfk
