#pragma once
// A readable line diff of two texts for test failures: "-" expected, "+" actual, with TAB and
// CR shown as \t and \r so that blanks and line ends can be told apart.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace sfk::test {

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size() - 1;
        lines.push_back(text.substr(start, nl - start + 1));
        start = nl + 1;
    }
    return lines;
}

inline std::string ShowLine(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c != '\n')
            out += c;
    }
    return out;
}

// Longest-common-subsequence diff; only differing lines are printed, with line numbers.
inline std::string LineDiff(const std::string& expected, const std::string& actual,
                            size_t maxLines = 60) {
    const auto a = SplitLines(expected), b = SplitLines(actual);
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::ostringstream out;
    size_t i = 0, j = 0, shown = 0;
    while ((i < n || j < m) && shown < maxLines) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            out << "-" << (i + 1) << ": " << ShowLine(a[i]) << "\n";
            ++i, ++shown;
        } else {
            out << "+" << (j + 1) << ": " << ShowLine(b[j]) << "\n";
            ++j, ++shown;
        }
    }
    if (shown == maxLines)
        out << "...\n";
    return out.str();
}

} // namespace sfk::test
