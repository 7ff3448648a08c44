#include "progbox/proto/StatusDecoder.h"

#include <array>
#include <cstdio>

namespace sfk {
namespace {

constexpr std::array<const char*, 6> TypeNames = {"СФК-3, AT89C(S)52",
                                                  "СФК-3М, AT89C51ED2 DIP40",
                                                  "СФК-3С, AT89C51ED2",
                                                  "СФК-3Н, AT89C51ED2",
                                                  "СФК-4",
                                                  "ЗВУ-1, Atmega8"};
constexpr std::array<const char*, 9> ModelNames = {"СФК-3.1 (М)",
                                                   "СФК-3.3 (М)",
                                                   "СФК-3.2 (М)",
                                                   "СФК-1М доработанный",
                                                   "СФК-1М доработанный",
                                                   "СФК-3.3С",
                                                   "СФК-3.2Н",
                                                   "СФК-3.3Н",
                                                   "СФК-4.1"};
constexpr std::array<const char*, 2> BoardNames = {"Плата контроля токов N1 (D0h)",
                                                   "Плата контроля токов N2 (D1h)"};
constexpr std::array<const char*, 9> FlashSizes = {
    "1 кБ",  "2 кБ (AT24C16)",   "4 кБ",   "8 кБ",  "16 кБ",
    "32 кБ", "64 кБ (AT24C512)", "128 кБ", "256 кБ"};
constexpr std::array<const char*, 10> EepromSizes = {
    "0",   "32",          "64",          "128",         "256",
    "512", "1024 (1 кБ)", "2048 (2 кБ)", "4096 (4 кБ)", "8192 (8 кБ)"};

template <typename... A> std::string Format(const char* fmt, A... args) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

void AddType(TDeviceStatus& s, uint8_t b) {
    int type = b >> 4;
    if (type >= 1 && type <= 5) {
        s.lines.push_back(std::string("Тип контроллера - ") + TypeNames[type - 1]);
        s.deviceType = type;
    } else if (type == 6) {
        s.lines.push_back(std::string("Тип устройства - ") + TypeNames[type - 1]);
        s.deviceType = type;
    } else {
        s.lines.push_back("Тип устройства неизвестен!");
    }
}

void AddMemory(TDeviceStatus& s, uint8_t b) {
    int index = b & 0x0F;
    if (b <= 15) {
        s.lines.push_back("Память для конфигурации - внешняя Flash");
        if (index < static_cast<int>(FlashSizes.size()))
            s.lines.push_back(std::string("Размер, тип микросхемы Flash - ") + FlashSizes[index]);
        else
            s.lines.push_back(
                Format("Размер Flash не идентифицирован! Предположительно - %d кБ.", 1 << index));
    } else if (b <= 31) {
        s.lines.push_back("Память для конфигурации - встроенная EEPROM");
        if (index < static_cast<int>(EepromSizes.size())) {
            s.lines.push_back(std::string("Размер EEPROM - ") + EepromSizes[index]);
        } else {
            int bytes = 1 << (index + 4);
            s.lines.push_back(
                Format("Размер EEPROM не идентифицирован! Предположительно - %d (%d кБ).", bytes,
                       bytes / 1024));
        }
    } else {
        s.lines.push_back("Тип и размер памяти не идентифицированы!");
    }
}

void AddModel(TDeviceStatus& s, uint8_t b) {
    if (b >= 1 && b <= ModelNames.size())
        s.lines.push_back(std::string("Модель контроллера - ") + ModelNames[b - 1]);
    else
        s.lines.push_back("Модель контроллера неизвестна!");
}

void AddBoard(TDeviceStatus& s, uint8_t board, uint8_t version) {
    int kind = board >> 4;
    if (kind == 1 || kind == 2)
        s.lines.push_back(std::string("Плата расширения - ") + BoardNames[kind - 1]);
    else
        s.lines.push_back("Неизвестная плата расширения!");
    s.lines.push_back(
        Format("Версия платы расширения - %d.%d.%d", board & 0x0F, version >> 4, version & 0x0F));
}

} // namespace

std::string DeviceTypeName(int type) {
    if (type >= 1 && type <= static_cast<int>(TypeNames.size()))
        return TypeNames[type - 1];
    return {};
}

TDeviceStatus DecodeStatus(const TFrame& frame) {
    TDeviceStatus s;
    // Only the fields inside L count; FFh means "not reported".
    auto field = [&](size_t offset) -> int {
        auto b = frame.At(offset);
        return b && *b != 0xFF ? *b : -1;
    };
    if (int b = field(3); b >= 0)
        AddType(s, static_cast<uint8_t>(b));
    if (int b3 = field(3), b4 = field(4); b3 >= 0 && b4 >= 0)
        s.lines.push_back(Format("Версия устройства - V%d.%d.%d", b3 & 0x0F, b4 >> 4, b4 & 0x0F));
    if (int b = field(5); b >= 0)
        AddMemory(s, static_cast<uint8_t>(b));
    if (int b = field(6); b >= 0)
        AddModel(s, static_cast<uint8_t>(b));
    if (int b = field(7); b >= 0)
        s.lines.push_back(Format("Номер контроллера в каскаде - %d", b));
    if (int b = field(8); b >= 0)
        s.lines.push_back(Format("Всего контроллеров в каскаде - %d", b));
    if (int b = field(9); b >= 0)
        s.lines.push_back(b == 0 ? std::string("Расширенного годового плана нет.")
                                 : Format("Версия расширенного годового плана - %d", b));
    for (size_t k = 10; frame.At(k + 1); k += 2) {
        uint8_t board = *frame.At(k);
        if (board != 0xFF)
            AddBoard(s, board, *frame.At(k + 1));
    }
    if (s.lines.empty()) {
        s.lines.push_back("Устройство не опознано.");
        s.lines.push_back("Возможно, команда чтения статуса не поддерживается.");
    }
    return s;
}

} // namespace sfk
