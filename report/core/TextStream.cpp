#include "report/core/TextStream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <system_error>

#include "report/core/ReportText.h"

namespace sfk {
namespace {
struct ErrorRecord {
    int id;
    const char* text;
};
constexpr std::array<ErrorRecord, 3> kStreamErrors = {{
    {1, "Seek error"},
    {2, "Invalid seek origin (%d)"},
    {3, "Putback overflow"},
}};
} // namespace

std::string StreamErrorText(int id) {
    for (const auto& r : kStreamErrors)
        if (r.id == id)
            return r.text;
    return {};
}

TTextStream::TTextStream(const std::string& path, Mode mode) : mode_(mode), buf_(BufferSize) {
    file_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
    if (!file_)
        throw std::system_error(errno, std::generic_category(), path);
    std::setvbuf(file_, nullptr, _IONBF, 0); // our own buffer does the buffering
}

TTextStream::~TTextStream() {
    try {
        Close();
    } catch (...) {
    }
}

void TTextStream::Close() {
    if (!file_)
        return;
    // The file is closed even when the last data cannot be written; that error wins.
    std::exception_ptr flushError;
    try {
        Flush();
    } catch (...) {
        flushError = std::current_exception();
    }
    std::FILE* f = file_;
    file_ = nullptr;
    pos_ = len_ = 0;
    const bool closed = std::fclose(f) == 0;
    const int err = errno;
    if (flushError)
        std::rethrow_exception(flushError);
    if (!closed)
        throw std::system_error(err, std::generic_category(), "close");
}

void TTextStream::Flush() {
    if (mode_ != Mode::Write || len_ == 0 || !file_)
        return;
    errno = 0;
    size_t n = std::fwrite(buf_.data(), 1, len_, file_);
    if (n != len_)
        throw std::system_error(errno ? errno : EIO, std::generic_category(), "write");
    len_ = 0;
}

bool TTextStream::Fill() {
    if (mode_ != Mode::Read || !file_)
        return false;
    len_ = std::fread(buf_.data(), 1, buf_.size(), file_);
    pos_ = 0;
    if (len_ == 0 && std::ferror(file_))
        throw std::system_error(errno ? errno : EIO, std::generic_category(), "read");
    return len_ > 0;
}

bool TTextStream::ReadByte(char& c) {
    if (pos_ >= len_ && !Fill())
        return false;
    c = buf_[pos_++];
    return true;
}

bool TTextStream::Eof() {
    return pos_ >= len_ && !Fill();
}

bool TTextStream::ReadLine(std::string& line) {
    line.clear();
    if (Eof())
        return false;
    char c;
    while (ReadByte(c)) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            char next;
            if (ReadByte(next) && next != '\n')
                PutBack(next);
            return true;
        }
        line += c;
    }
    return true;
}

void TTextStream::PutBack(char c) {
    if (mode_ != Mode::Read || pos_ == 0)
        throw EStreamError(StreamErrorText(3));
    buf_[--pos_] = c;
}

void TTextStream::Write(std::string_view bytes) {
    // Like a write to a handle not open for writing.
    if (mode_ != Mode::Write || !file_)
        throw std::system_error(EBADF, std::generic_category(), "write");
    while (!bytes.empty()) {
        size_t n = std::min(bytes.size(), buf_.size() - len_);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                  buf_.begin() + static_cast<std::ptrdiff_t>(len_));
        len_ += n;
        bytes.remove_prefix(n);
        if (len_ == buf_.size())
            Flush();
    }
}

void TTextStream::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

void TTextStream::WriteFmt(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const std::string line = VFormatText(fmt, ap);
    va_end(ap);
    WriteLine(line);
}

int64_t TTextStream::Seek(int64_t offset, int origin) {
    if (origin < FromBeginning || origin > FromEnd) {
        char msg[64];
        std::snprintf(msg, sizeof msg, StreamErrorText(2).c_str(), origin);
        throw EStreamError(msg);
    }
    if (!file_)
        throw EStreamError(StreamErrorText(1));
    if (mode_ == Mode::Write) {
        Flush();
    } else if (origin == FromCurrent) {
        offset -= static_cast<int64_t>(len_ - pos_); // the buffered bytes are not yet read
    }
    pos_ = len_ = 0;
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (std::fseek(file_, offset, kWhence[origin]) != 0)
        throw EStreamError(StreamErrorText(1));
    long at = std::ftell(file_);
    if (at < 0)
        throw EStreamError(StreamErrorText(1));
    return at;
}

} // namespace sfk
