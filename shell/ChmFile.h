#pragma once
// Read-only access to the pages stored in a compiled help (.chm) file.
#include <QByteArray>
#include <QString>

struct chmFile;

class ChmFile {
public:
    ChmFile() = default;
    explicit ChmFile(const QString& path) { open(path); }
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    bool open(const QString& path);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // The bytes of one stored file ("/index.htm"); null when it is absent, too large or
    // cannot be read whole.
    QByteArray read(const QString& objectPath) const;

    // Largest stored file this reader accepts.
    static constexpr qint64 kMaxObject = 32 * 1024 * 1024;

private:
    chmFile* handle_ = nullptr;
};
