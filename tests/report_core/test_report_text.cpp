#include <gtest/gtest.h>

#include "model/YearPlans.h"
#include "report/core/ReportText.h"

using namespace sfk;

TEST(ReportText, EscapesOnlyWhatWouldBreakAQuotedString) {
    const std::pair<std::string, std::string> cases[] = {
        {"Перекресток Ленина и Мира", "Перекресток Ленина и Мира"},
        {"\"Кольцо\" (2 вых.)", "\"Кольцо\" (2 вых.)"},
        {"O'Brien", "O\\'Brien"},
        {"C:\\plans", "C:\\\\plans"},
        {"\\'", "\\\\\\'"},
        {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ScriptEscape(in), out) << in;
}

TEST(ReportText, TrimsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(TrimBlanks("  Пик \t"), "Пик");
    EXPECT_EQ(TrimBlanks("a b"), "a b");
    EXPECT_EQ(TrimBlanks(" \r\n "), "");
}

TEST(ReportText, DefaultAndEmptyNamesAreNumberedFromOne) {
    struct Case {
        std::string name;
        int index;
        std::string expected;
    } cases[] = {
        {"Новый цикл", 0, "Рабочий цикл № 1"},
        {"", 4, "Рабочий цикл № 5"},
        {"   ", 1, "Рабочий цикл № 2"},
        // The default test compares the untrimmed name: a padded default name stays a name.
        {" Новый цикл", 2, "Новый цикл"},
        {" Пик ", 0, "Пик"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportName(c.name, "Новый цикл", "Рабочий цикл № ", c.index), c.expected)
            << c.name;
}

TEST(ReportText, MonthsInTheGenitiveWhateverTheMachinesLocale) {
    const char* expected[] = {"01 января",   "02 февраля", "03 марта",  "04 апреля",
                              "05 мая",      "06 июня",    "07 июля",   "08 августа",
                              "09 сентября", "10 октября", "11 ноября", "31 декабря"};
    const unsigned days[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 31};
    for (unsigned m = 1; m <= 12; ++m)
        EXPECT_EQ(DayMonthText(days[m - 1], m), expected[m - 1]) << m;
    EXPECT_EQ(YearPlanDateText(PlanDate(5, 1)), "01 мая");
    EXPECT_EQ(YearPlanDateText(PlanDate(3, 8)), "08 марта");
    EXPECT_EQ(YearPlanDateText(PlanDate(2, 29)), "29 февраля");
}

TEST(ReportText, FormatsLongTexts) {
    const std::string long_(1000, 'x');
    EXPECT_EQ(FormatText("[%s] %d", long_.c_str(), -2), "[" + long_ + "] -2");
}
