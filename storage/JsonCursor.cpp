#include "storage/JsonCursor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "model/Codepage1251.h"

namespace sfk {

void TJsonCursor::Fail(const std::string& message) const {
    throw EJsonFormat((path_.empty() ? "/" : path_) + ": " + message);
}

void TJsonCursor::Expect(bool ok, const char* what) const {
    if (!ok)
        Fail(std::string("expected ") + what + ", found " + v_->type_name());
}

TJsonCursor TJsonCursor::At(const char* key) const {
    auto found = Find(key);
    if (!found)
        Fail(std::string("missing member \"") + key + "\"");
    return *found;
}

std::optional<TJsonCursor> TJsonCursor::Find(const char* key) const {
    Expect(v_->is_object(), "an object");
    auto it = v_->find(key);
    if (it == v_->end())
        return std::nullopt;
    return TJsonCursor(*it, path_ + "/" + key);
}

void TJsonCursor::AllowOnly(std::initializer_list<const char*> keys) const {
    Expect(v_->is_object(), "an object");
    for (auto it = v_->begin(); it != v_->end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known)
            Fail("unknown member \"" + it.key() + "\"");
    }
}

size_t TJsonCursor::Size() const {
    Expect(v_->is_array(), "an array");
    return v_->size();
}

TJsonCursor TJsonCursor::Item(size_t index) const {
    Expect(v_->is_array(), "an array");
    return TJsonCursor(v_->at(index), path_ + "/" + std::to_string(index));
}

int TJsonCursor::Int(int lo, int hi) const {
    Expect(v_->is_number_integer(), "an integer");
    const bool isUnsigned = v_->is_number_unsigned();
    const int64_t v = isUnsigned ? int64_t(std::min<uint64_t>(v_->get<uint64_t>(), INT64_MAX))
                                 : v_->get<int64_t>();
    if (v < lo || v > hi)
        Fail("value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
             std::to_string(hi));
    return static_cast<int>(v);
}

uint32_t TJsonCursor::U32() const {
    Expect(v_->is_number_integer(), "an integer");
    if (v_->is_number_unsigned() && v_->get<uint64_t>() <= UINT32_MAX)
        return static_cast<uint32_t>(v_->get<uint64_t>());
    if (!v_->is_number_unsigned() && v_->get<int64_t>() >= 0 && v_->get<int64_t>() <= UINT32_MAX)
        return static_cast<uint32_t>(v_->get<int64_t>());
    Fail("value " + v_->dump() + " is outside 0.." + std::to_string(UINT32_MAX));
}

double TJsonCursor::Double() const {
    Expect(v_->is_number(), "a number");
    const double d = v_->get<double>();
    if (!std::isfinite(d))
        Fail("expected a finite number");
    return d;
}

bool TJsonCursor::Bool() const {
    Expect(v_->is_boolean(), "true or false");
    return v_->get<bool>();
}

const std::string& TJsonCursor::String() const {
    Expect(v_->is_string(), "a string");
    return v_->get_ref<const std::string&>();
}

// The files keep texts in code page 1251, where a zero byte ends a name: a text they cannot
// keep as it is would change on saving without a word.
std::string TJsonCursor::Name(size_t maxChars) const {
    const std::string& s = String();
    if (Utf8Length(s) > maxChars)
        Fail("text longer than " + std::to_string(maxChars) + " characters");
    if (s.find('\0') != std::string::npos)
        Fail("a text may not hold the character U+0000");
    const std::string kept = Cp1251ToUtf8(Utf8ToCp1251(s));
    if (kept != s) {
        size_t at =
            size_t(std::mismatch(s.begin(), s.end(), kept.begin(), kept.end()).first - s.begin());
        auto continuation = [&s](size_t i) { return (uint8_t(s[i]) & 0xC0) == 0x80; };
        while (at > 0 && continuation(at))
            --at;
        size_t end = at + 1;
        while (end < s.size() && continuation(end))
            ++end;
        Fail("the character \"" + s.substr(at, end - at) +
             "\" is not in code page 1251, which the files use");
    }
    return s;
}

std::vector<TJsonCursor> TJsonCursor::Items(const char* key, size_t max) const {
    std::vector<TJsonCursor> out;
    if (auto a = Find(key)) {
        if (a->Size() > max)
            a->Fail("more than " + std::to_string(max) + " entries");
        for (size_t i = 0; i < a->Size(); ++i)
            out.push_back(a->Item(i));
    }
    return out;
}

int TJsonCursor::IntOr(const char* key, int lo, int hi, int fallback) const {
    auto m = Find(key);
    return m ? m->Int(lo, hi) : fallback;
}

bool TJsonCursor::BoolOr(const char* key, bool fallback) const {
    auto m = Find(key);
    return m ? m->Bool() : fallback;
}

namespace {

// Watches the parse: the keys of each open object, to find one named twice, and the depth.
class TParseGuard {
public:
    bool operator()(int depth, TJson::parse_event_t event, TJson& parsed) {
        using E = TJson::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            if (depth >= MaxJsonDepth)
                throw EJsonFormat(PathText() + ": nesting deeper than " +
                                  std::to_string(MaxJsonDepth) + " levels");
            frames_.push_back({event == E::object_start, {}, {}, 0});
            break;
        case E::key: {
            TFrame& f = frames_.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!f.keys.insert(key).second)
                throw EJsonFormat(PathText() + ": member \"" + key + "\" given twice");
            f.current = key;
            break;
        }
        case E::object_end:
        case E::array_end:
            frames_.pop_back();
            Advance();
            break;
        case E::value:
            Advance();
            break;
        }
        return true;
    }

private:
    struct TFrame {
        bool object;
        std::set<std::string> keys;
        std::string current;
        size_t index;
    };
    // An array's next element gets the next index.
    void Advance() {
        if (!frames_.empty() && !frames_.back().object)
            ++frames_.back().index;
    }
    // The JSON path of the object the parse is in.
    std::string PathText() const {
        std::string path;
        for (size_t i = 0; i + 1 < frames_.size(); ++i)
            path +=
                "/" + (frames_[i].object ? frames_[i].current : std::to_string(frames_[i].index));
        return path.empty() ? "/" : path;
    }
    std::vector<TFrame> frames_;
};

} // namespace

TJson ParseJson(std::string_view text) {
    if (text.size() > MaxJsonSize)
        throw EJsonFormat("/: the text is longer than " + std::to_string(MaxJsonSize >> 20) +
                          " MiB, far more than any project");
    try {
        TParseGuard guard;
        return TJson::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const TJson::exception& e) {
        throw EJsonFormat(e.what());
    }
}

std::string DumpJson(const TJson& doc) {
    return doc.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

} // namespace sfk
