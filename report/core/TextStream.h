#pragma once
// A buffered text stream over a file: lines in, lines out (written with CR LF).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sfk {

// Texts of the stream's errors, by identifier: 1 "Seek error", 2 "Invalid seek origin (%d)",
// 3 "Putback overflow". Identifier 0 (and any unknown one) gives an empty text.
std::string StreamErrorText(int id);

class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTextStream {
public:
    enum class Mode { Read, Write };
    enum SeekOrigin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };
    static constexpr size_t BufferSize = 8192;

    // Opens path for reading, or creates (replaces) it for writing; throws std::system_error
    // with the platform's text when that fails.
    TTextStream(const std::string& path, Mode mode);
    // Flushes unwritten data; errors are lost here, so a writer that must know calls Close.
    ~TTextStream();
    TTextStream(const TTextStream&) = delete;
    TTextStream& operator=(const TTextStream&) = delete;

    // Reads up to the next CR, LF or CR LF; false at end of file.
    bool ReadLine(std::string& line);
    bool Eof();

    // Throws std::system_error on a stream not open for writing and when the file refuses data.
    void Write(std::string_view bytes);
    void WriteLine(std::string_view line);
    // printf-style formatting, then the line as WriteLine writes it.
    void WriteFmt(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Puts one byte back in front of the read position.
    void PutBack(char c);
    int64_t Seek(int64_t offset, int origin);
    void Flush();
    // Flushes and closes the file (also when flushing fails, whose error is then thrown).
    void Close();

private:
    bool Fill();
    bool ReadByte(char& c);

    std::FILE* file_ = nullptr;
    Mode mode_;
    std::vector<char> buf_;
    size_t pos_ = 0; // read position in buf_
    size_t len_ = 0; // bytes of buf_ filled for reading
};

} // namespace sfk
