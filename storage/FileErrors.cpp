#include "storage/FileErrors.h"

namespace sfk {

std::string CrcErrorText(const std::string& part) {
    return "Данные повреждены (" + part + " CRC error).";
}

std::string DamagedDataText(const std::string& part) {
    return "Данные повреждены (" + part + ").";
}

std::string UnsupportedVersionText(int version) {
    return "Версия формата файла (" + std::to_string(version) +
           ") не поддерживается.\n\rОбратитесь к разработчикам за подходящей версией "
           "конфигуратора.";
}

} // namespace sfk
