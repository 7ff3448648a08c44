#pragma once
// Reading a JSON document with the path of every value at hand, so that each complaint about
// the input names where it is ("/groups/2/kind: ...").
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfk {

using TJson = nlohmann::ordered_json;

// Input that does not describe a project; the message starts with the JSON path.
class EJsonFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TJsonCursor {
public:
    TJsonCursor(const TJson& value, std::string path) : v_(&value), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    const TJson& Value() const { return *v_; }
    [[noreturn]] void Fail(const std::string& message) const;

    // An object's member; Fail when absent.
    TJsonCursor At(const char* key) const;
    std::optional<TJsonCursor> Find(const char* key) const;
    // Fails on a member not named in keys (a misspelt name would otherwise be ignored).
    void AllowOnly(std::initializer_list<const char*> keys) const;

    // An array's element count and elements.
    size_t Size() const;
    TJsonCursor Item(size_t index) const;
    // An optional array member's elements, none when absent; Fail on more than max (by default
    // what a one-byte count of the files holds).
    std::vector<TJsonCursor> Items(const char* key, size_t max = 255) const;

    bool IsString() const { return v_->is_string(); }
    bool IsNull() const { return v_->is_null(); }
    bool IsNumber() const { return v_->is_number(); }
    int Int(int lo, int hi) const;
    // An integer 0..4294967295 (a four-byte field of the files).
    uint32_t U32() const;
    double Double() const;
    bool Bool() const;
    const std::string& String() const;
    // A text of at most maxChars characters, all of them in code page 1251 and none U+0000.
    std::string Name(size_t maxChars) const;

    // The member's value or fallback when absent.
    int IntOr(const char* key, int lo, int hi, int fallback) const;
    bool BoolOr(const char* key, bool fallback) const;

private:
    void Expect(bool ok, const char* what) const;
    const TJson* v_;
    std::string path_;
};

// Nesting deeper than any document of the format (whose deepest value, a point of a scheme
// trajectory, lies at depth 8) is refused while parsing, before it costs time or memory.
inline constexpr int MaxJsonDepth = 32;
// Far more than a project at the model's limits takes, its picture included.
inline constexpr size_t MaxJsonSize = 64u << 20;

// Parses text; a syntax error becomes EJsonFormat with the parser's own text. A member named
// twice in one object, nesting deeper than MaxJsonDepth and text longer than MaxJsonSize are
// refused too (the reader would otherwise keep the last of two members without a word).
TJson ParseJson(std::string_view text);
// The document's text: two-space indent, UTF-8, ending in a new line.
std::string DumpJson(const TJson& doc);

} // namespace sfk
