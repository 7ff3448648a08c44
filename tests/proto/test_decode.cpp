#include <gtest/gtest.h>

#include "FakeLink.h"
#include "progbox/proto/DeviceClock.h"
#include "progbox/proto/StatusDecoder.h"

using namespace sfk;
using namespace sfk::test;

namespace {
TDeviceStatus Decode(Bytes fields) {
    Bytes f = Frame(0x8B, fields.at(0), Bytes(fields.begin() + 1, fields.end()));
    return DecodeStatus(TFrame(f));
}
using Lines = std::vector<std::string>;
} // namespace

TEST(StatusDecoder, FullControllerStatus) {
    auto s = Decode({0x31, 0x25, 0x17, 0x06, 0x02, 0x03, 0x00, 0x11, 0x02, 0x2A, 0x34});
    EXPECT_EQ(s.deviceType, 3);
    EXPECT_EQ(s.lines,
              (Lines{"Тип контроллера - СФК-3С, AT89C51ED2", "Версия устройства - V1.2.5",
                     "Память для конфигурации - встроенная EEPROM", "Размер EEPROM - 2048 (2 кБ)",
                     "Модель контроллера - СФК-3.3С", "Номер контроллера в каскаде - 2",
                     "Всего контроллеров в каскаде - 3", "Расширенного годового плана нет.",
                     "Плата расширения - Плата контроля токов N1 (D0h)",
                     "Версия платы расширения - 1.0.2",
                     "Плата расширения - Плата контроля токов N2 (D1h)",
                     "Версия платы расширения - 10.3.4"}));
}

TEST(StatusDecoder, AllFFhIsNotRecognised) {
    auto s = Decode(Bytes(7, 0xFF));
    EXPECT_EQ(s.deviceType, 0);
    EXPECT_EQ(s.lines, (Lines{"Устройство не опознано.",
                              "Возможно, команда чтения статуса не поддерживается."}));
    EXPECT_EQ(Decode({0xFF}).lines.front(), "Устройство не опознано.");
}

struct FieldCase {
    Bytes fields;
    std::string line;
    int type;
};

class StatusFields : public testing::TestWithParam<FieldCase> {};

TEST_P(StatusFields, DecodeEachFieldKind) {
    auto s = Decode(GetParam().fields);
    EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), GetParam().line), s.lines.end())
        << testing::PrintToString(s.lines);
    EXPECT_EQ(s.deviceType, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StatusFields,
    testing::Values(
        FieldCase{{0x61, 0x03}, "Тип устройства - ЗВУ-1, Atmega8", 6},
        FieldCase{{0x12, 0x34}, "Тип контроллера - СФК-3, AT89C(S)52", 1},
        FieldCase{{0x75}, "Тип устройства неизвестен!", 0},
        FieldCase{{0x01}, "Тип устройства неизвестен!", 0},
        FieldCase{{0xFF, 0xFF, 0x01}, "Размер, тип микросхемы Flash - 2 кБ (AT24C16)", 0},
        FieldCase{
            {0xFF, 0xFF, 0x0A}, "Размер Flash не идентифицирован! Предположительно - 1024 кБ.", 0},
        FieldCase{{0xFF, 0xFF, 0x1A},
                  "Размер EEPROM не идентифицирован! Предположительно - 16384 (16 кБ).",
                  0},
        FieldCase{{0xFF, 0xFF, 0x20}, "Тип и размер памяти не идентифицированы!", 0},
        FieldCase{{0xFF, 0xFF, 0xFF, 0x05}, "Модель контроллера - СФК-1М доработанный", 0},
        FieldCase{{0xFF, 0xFF, 0xFF, 0x00}, "Модель контроллера неизвестна!", 0},
        FieldCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07},
                  "Версия расширенного годового плана - 7",
                  0},
        FieldCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x31, 0x00},
                  "Неизвестная плата расширения!",
                  0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(StatusDecoder, OnlyFieldsInsideTheLengthCount) {
    // L = 3: parameter and one data byte; an odd board byte without its pair is not read.
    auto s = Decode({0x31, 0x25});
    EXPECT_EQ(s.lines.size(), 2u);
    auto t = Decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11});
    EXPECT_EQ(t.lines.front(), "Устройство не опознано.");
}

TEST(DeviceClock, SundayIsSixAndYearByteIsPlus2000) {
    EXPECT_EQ(WeekdayOf(2024, 6, 16), 6);
    EXPECT_EQ(WeekdayOf(2024, 6, 17), 0);
    TClockTime t{2024, 6, 16, 9, 8, 7, 6};
    auto d = ClockData(t);
    EXPECT_EQ(d, (std::array<uint8_t, 6>{8, 9, 6, 15, 5, 24}));
    Bytes f = Frame(0x87, ClockParam(t), Bytes(d.begin(), d.end()));
    EXPECT_EQ(DescribeClock(TFrame(f)), "Дата и время устройства: 16.06.2024 09:08:07 Воскресенье");
}

TEST(DeviceClock, InvalidDateOrTime) {
    auto describe = [](Bytes fields) {
        Bytes f = Frame(0x87, fields[0], Bytes(fields.begin() + 1, fields.end()));
        return DescribeClock(TFrame(f));
    };
    // 30 February
    EXPECT_EQ(describe({5, 4, 3, 2, 29, 1, 24}),
              "Дата передана неверно! Время устройства: 03:04:05 Среда");
    EXPECT_EQ(describe({5, 4, 3, 9, 0, 0, 24}),
              "Дата и время устройства: 01.01.2024 03:04:05 (д.н. передан неверно)");
    EXPECT_EQ(describe({60, 4, 3, 2, 0, 0, 24}), "Дата и время переданы неверно!");
    EXPECT_EQ(describe({0, 0, 24, 2, 0, 0, 24}), "Дата и время переданы неверно!");
}

// Every entry of the name tables in its place: the first line decoded from one field.
TEST(StatusDecoder, EveryNameTableEntry) {
    const char* types[] = {"СФК-3, AT89C(S)52", "СФК-3М, AT89C51ED2 DIP40", "СФК-3С, AT89C51ED2",
                           "СФК-3Н, AT89C51ED2", "СФК-4"};
    for (int t = 1; t <= 5; ++t)
        EXPECT_EQ(Decode({uint8_t(t << 4)}).lines.at(0),
                  std::string("Тип контроллера - ") + types[t - 1]);
    EXPECT_EQ(Decode({0x60}).lines.at(0), "Тип устройства - ЗВУ-1, Atmega8");

    const char* models[] = {"СФК-3.1 (М)",
                            "СФК-3.3 (М)",
                            "СФК-3.2 (М)",
                            "СФК-1М доработанный",
                            "СФК-1М доработанный",
                            "СФК-3.3С",
                            "СФК-3.2Н",
                            "СФК-3.3Н",
                            "СФК-4.1"};
    for (int m = 1; m <= 9; ++m)
        EXPECT_EQ(Decode({0xFF, 0xFF, 0xFF, uint8_t(m)}).lines.at(0),
                  std::string("Модель контроллера - ") + models[m - 1]);
    EXPECT_EQ(Decode({0xFF, 0xFF, 0xFF, 10}).lines.at(0), "Модель контроллера неизвестна!");

    const char* flash[] = {"1 кБ",  "2 кБ (AT24C16)",   "4 кБ",   "8 кБ",  "16 кБ",
                           "32 кБ", "64 кБ (AT24C512)", "128 кБ", "256 кБ"};
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(Decode({0xFF, 0xFF, uint8_t(i)}).lines,
                  (Lines{"Память для конфигурации - внешняя Flash",
                         std::string("Размер, тип микросхемы Flash - ") + flash[i]}));
    EXPECT_EQ(Decode({0xFF, 0xFF, 0x0F}).lines.at(1),
              "Размер Flash не идентифицирован! Предположительно - 32768 кБ.");

    const char* eeprom[] = {"0",   "32",          "64",          "128",         "256",
                            "512", "1024 (1 кБ)", "2048 (2 кБ)", "4096 (4 кБ)", "8192 (8 кБ)"};
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(Decode({0xFF, 0xFF, uint8_t(0x10 + i)}).lines,
                  (Lines{"Память для конфигурации - встроенная EEPROM",
                         std::string("Размер EEPROM - ") + eeprom[i]}));

    EXPECT_EQ(Decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x25, 0x67}).lines,
              (Lines{"Плата расширения - Плата контроля токов N2 (D1h)",
                     "Версия платы расширения - 5.6.7"}));
}

TEST(DeviceClock, EveryWeekdayName) {
    const char* names[] = {"Понедельник", "Вторник", "Среда",       "Четверг",
                           "Пятница",     "Суббота", "Воскресенье", "(д.н. передан неверно)"};
    for (uint8_t wd = 0; wd <= 7; ++wd) {
        // 01.01.2024 00:00:00 whatever weekday the device reports
        Bytes f = Frame(0x88, 0, Bytes{0, 0, wd, 0, 0, 24});
        EXPECT_EQ(DescribeClock(TFrame(f)),
                  std::string("Дата и время устройства: 01.01.2024 00:00:00 ") + names[wd]);
    }
}

TEST(DeviceClock, CalendarChecks) {
    struct Case {
        Bytes fields; // seconds, minute, hour, weekday, day - 1, month - 1, year - 2000
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0, 3, 28, 1, 24}, "Дата и время устройства: 29.02.2024 00:00:00 Четверг"},
        {{0, 0, 0, 0, 28, 1, 23}, "Дата передана неверно! Время устройства: 00:00:00 Понедельник"},
        {{0, 0, 0, 0, 28, 1, 100}, "Дата передана неверно! Время устройства: 00:00:00 Понедельник"},
        {{0, 0, 0, 0, 30, 3, 24}, "Дата передана неверно! Время устройства: 00:00:00 Понедельник"},
        {{0, 0, 0, 0, 255, 0, 24}, "Дата передана неверно! Время устройства: 00:00:00 Понедельник"},
        {{0, 0, 0, 0, 0, 12, 24}, "Дата передана неверно! Время устройства: 00:00:00 Понедельник"},
        {{59, 59, 23, 1, 30, 11, 255}, "Дата и время устройства: 31.12.2255 23:59:59 Вторник"},
        {{0, 60, 0, 0, 0, 0, 24}, "Дата и время переданы неверно!"},
    };
    for (const auto& c : cases) {
        Bytes f = Frame(0x87, c.fields[0], Bytes(c.fields.begin() + 1, c.fields.end()));
        EXPECT_EQ(DescribeClock(TFrame(f)), c.text) << testing::PrintToString(c.fields);
    }
}
