#pragma once
// The messages with which file and image readers report what they refuse, and the one table
// of Russian texts for what the system refuses when a file is opened, read or written: the
// window and sfkcfg both show these.
#include <stdexcept>
#include <string>

namespace sfk {

inline constexpr const char* UnknownErrorText = "Unknown error!";
inline constexpr const char* BadSignatureText = "неверная сигнатура.";
inline constexpr const char* DeviceOverflowText = "Размер данных превышает вместимость устройства!";

// "Данные повреждены (<part> CRC error)."
std::string CrcErrorText(const std::string& part);
// "Данные повреждены (<part>).": counts, offsets or references that lie outside the data or
// beyond what the device holds.
std::string DamagedDataText(const std::string& part);
std::string UnsupportedVersionText(int version);

// What was being done with the file when the system refused.
enum class TFileAction { Open, Read, Create, Write };

// The reason for a system error number (errno), in Russian, without the file's name, starting
// with a capital letter and ending with a full stop ("Нет прав доступа к файлу."). Fits the
// frame "Невозможно открыть файл\n\r%s\n\rОшибка: %s" of a failed open.
std::string FileErrorReason(int errorNumber);
// The whole message: "Невозможно создать файл «<path>». <reason>"
std::string FileErrorText(TFileAction action, const std::string& path, int errorNumber);

// A file operation the system refused; what() is FileErrorText.
class EFileError : public std::runtime_error {
public:
    EFileError(TFileAction action, const std::string& path, int errorNumber);
    TFileAction Action() const { return action_; }
    const std::string& Path() const { return path_; }
    int ErrorNumber() const { return errorNumber_; }
    // FileErrorReason of the error number.
    std::string Reason() const { return FileErrorReason(errorNumber_); }

private:
    TFileAction action_;
    std::string path_;
    int errorNumber_;
};

} // namespace sfk
