#include "report/core/ReportText.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "model/YearPlans.h"

namespace sfk {

std::string ScriptEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ReportName(const std::string& name, std::string_view defaultName,
                       std::string_view numberedName, int index) {
    std::string trimmed = TrimBlanks(name);
    if (trimmed.empty() || name == defaultName)
        return std::string(numberedName) + std::to_string(index + 1);
    return trimmed;
}

std::string RussianMonthName(unsigned month) {
    static constexpr std::array<const char*, 12> kNames = {
        "январь", "февраль", "март",     "апрель",  "май",    "июнь",
        "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::string DayMonthText(unsigned day, unsigned month) {
    std::string name = RussianMonthName(month);
    // Genitive from nominative: a final "ь" or "й" becomes "я", otherwise "а" is added.
    auto endsWith = [&](std::string_view tail) {
        return name.size() >= tail.size() &&
               name.compare(name.size() - tail.size(), tail.size(), tail.data(), tail.size()) == 0;
    };
    if (endsWith("ь") || endsWith("й"))
        name.replace(name.size() - std::string_view("ь").size(), std::string::npos, "я");
    else
        name += "а";
    return FormatText("%.2u ", day) + name;
}

std::string YearPlanDateText(double date) {
    const std::chrono::month_day md = PlanMonthDay(date);
    return DayMonthText(static_cast<unsigned>(md.day()), static_cast<unsigned>(md.month()));
}

std::string VFormatText(const char* fmt, va_list ap) {
    // Most texts fit the small buffer and are formatted once.
    char small[256];
    va_list ap2;
    va_copy(ap2, ap);
    const int n = std::vsnprintf(small, sizeof small, fmt, ap);
    std::string s;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        s.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        s.resize(static_cast<size_t>(n));
        std::vsnprintf(s.data(), s.size() + 1, fmt, ap2);
    }
    va_end(ap2);
    return s;
}

std::string FormatText(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = VFormatText(fmt, ap);
    va_end(ap);
    return s;
}

} // namespace sfk
