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
