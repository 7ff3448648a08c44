#pragma once
// What a controller model library offers: the nine entry points of a ".CML" file, behind an
// interface so that a built-in table can stand in for a file (tests, tools).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfk {

// A model library that cannot be used. The message is the text shown to the user;
// FileName() names the library file (empty for a built-in table).
class ESFKModel : public std::runtime_error {
public:
    ESFKModel(const std::string& message, std::string fileName)
        : std::runtime_error(message), fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

class TModelLibrary {
public:
    virtual ~TModelLibrary() = default;
    virtual std::string FileName() const = 0;
    // Texts are returned in UTF-8; the files hold code page 1251.
    virtual std::string GetDescription() = 0;
    virtual uint32_t GetID() = 0;
    virtual int32_t GetRevision() = 0;
    virtual int32_t GetOutputCount() = 0;
    // Each returns the library's status: 0 = success.
    virtual int32_t GetOutputDescription(int32_t index, std::string& text) = 0;
    virtual int32_t GetOutputMask(int32_t index, uint32_t& mask) = 0;
    virtual int32_t GetOutputCtlOptions(int32_t index, uint32_t& options) = 0;
    virtual int32_t GetInputCount() = 0;
};

// Opens the shared library at path and looks up its nine exports in order. Raises ESFKModel
// with the platform's error text when the file does not load, and with
// "%s is not valid library" (file name) at the first missing export.
std::unique_ptr<TModelLibrary> OpenModelLibrary(const std::string& path);

// A model given as a table.
struct TModelTableOutput {
    std::string Description;
    uint32_t Mask = 0;
    uint32_t CtlOptions = 0; // 1 red control, 2 green control, 4 third capability
};
struct TModelTable {
    std::string Description;
    uint32_t ID = 0;
    int32_t Revision = 0;
    int32_t InputCount = 0;
    std::vector<TModelTableOutput> Outputs;
};
std::unique_ptr<TModelLibrary> MakeTableLibrary(TModelTable table);

} // namespace sfk
