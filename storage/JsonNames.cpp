#include "storage/JsonNames.h"

#include <cstdio>

namespace sfk::jsonnames {

namespace {
struct TGroupName {
    const char* Name;
    TTrendKind Kind;
};
constexpr TGroupName GroupNames[] = {{"Transport", TTrendKind::Transport},
                                     {"Pedestrian", TTrendKind::Pedestrian},
                                     {"PedestrianGB", TTrendKind::PedestrianGB},
                                     {"Arrow", TTrendKind::Arrow},
                                     {"ArrowGB", TTrendKind::ArrowGB},
                                     {"Tram", TTrendKind::TramLeft},
                                     {"Call", TTrendKind::Call}};
} // namespace

std::string GroupKindName(TTrendKind firstKind) {
    switch (firstKind) {
    case TTrendKind::TramLeft:
    case TTrendKind::TramMiddle:
    case TTrendKind::TramRight:
    case TTrendKind::TramStop:
        return "Tram";
    default:
        break;
    }
    for (const auto& g : GroupNames)
        if (g.Kind == firstKind)
            return g.Name;
    return "?";
}

std::optional<TTrendKind> GroupKindOf(const std::string& name) {
    for (const auto& g : GroupNames)
        if (name == g.Name)
            return g.Kind;
    return std::nullopt;
}

std::string MinuteText(int minute) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (minute / 60) % 100, minute % 60);
    return buf;
}

std::optional<int> ParseMinute(const std::string& text) {
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    for (size_t i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    if (h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

} // namespace sfk::jsonnames
