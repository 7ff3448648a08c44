#include "storage/FileKind.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "storage/CheeperFlashExport.h"
#include "storage/ProjExp.h"
#include "storage/ProjExpCheeper.h"

namespace sfk {

namespace {
constexpr size_t MaxUnknownSize = 14;
constexpr std::string_view CheeperProjectSignature = "ZVU";
constexpr std::string_view CheeperImageSignature = "ZVUs";

bool HasAt(std::span<const uint8_t> data, size_t offset, std::string_view signature) {
    return data.size() >= offset + signature.size() &&
           std::equal(signature.begin(), signature.end(), data.begin() + offset,
                      [](char a, uint8_t b) { return uint8_t(a) == b; });
}
} // namespace

TFileKind DetectFileKind(std::span<const uint8_t> data) {
    if (data.size() <= MaxUnknownSize)
        return TFileKind::Unknown;
    if (HasProjectFileSignature(data))
        return TFileKind::ControllerProject;
    if (HasAt(data, 0, CheeperProjectSignature))
        return TFileKind::CheeperProject;
    if (HasAt(data, 1, CheeperImageSignature))
        return TFileKind::CheeperImage;
    return TFileKind::Unknown;
}

TFileKind DetectFileKind(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return TFileKind::Unknown;
    // One byte past the unknown-size limit is enough to tell a short file from a long one.
    std::array<uint8_t, MaxUnknownSize + 1> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    return DetectFileKind(std::span<const uint8_t>(head.data(), size_t(in.gcount())));
}

std::string UnknownFileKindText() {
    return "неверная сигнатура. Формат не поддерживается или файл повреждён.";
}

std::string LoadFileOfKind(TFileKind kind, std::span<const uint8_t> data,
                           const TOpenTargets& targets, const TLoadOptions& options) {
    switch (kind) {
    case TFileKind::ControllerProject:
        return LoadProjectFile(data, targets.Project(), options);
    case TFileKind::CheeperProject:
        return LoadCheeperFile(data, targets.Device());
    case TFileKind::CheeperImage:
        return LoadCheeperImage(data, targets.Device());
    case TFileKind::Unknown:
        break;
    }
    return UnknownFileKindText();
}

} // namespace sfk
