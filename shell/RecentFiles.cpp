#include "shell/RecentFiles.h"

namespace sfk {

void TRecentFiles::Add(const QString& name) {
    if (name.isEmpty())
        return;
    items_.removeAll(name);
    if (items_.size() >= MaxCount)
        items_.removeLast();
    items_.prepend(name);
}

void TRecentFiles::Remove(const QString& name) {
    items_.removeAll(name);
}

} // namespace sfk
