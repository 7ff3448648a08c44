#pragma once
// The programmer library Progbox.so, loaded from the program folder by its full path for one
// command and unloaded when the command ends. Every failure is shown to the user here, with
// the texts the configurator has always used, and reported to the caller as false or null.
#include <QLibrary>
#include <QString>

namespace sfk {

inline constexpr const char* ProgboxFileName = "Progbox.so";

class TProgboxLibrary {
public:
    explicit TProgboxLibrary(const QString& programFolder);
    ~TProgboxLibrary();
    TProgboxLibrary(const TProgboxLibrary&) = delete;
    TProgboxLibrary& operator=(const TProgboxLibrary&) = delete;

    QString Path() const { return library_.fileName(); }
    // "Файл не найден:\n\r<path>" when the file is not there.
    bool CheckPresent() const;
    // A box naming the library when it cannot be loaded.
    bool Load();
    // The export of that name, null after "Function "<name>" is missing in Progbox.so.";
    // the library is unloaded then.
    template <typename F> F Resolve(const char* name) { return reinterpret_cast<F>(Find(name)); }

private:
    QFunctionPointer Find(const char* name);
    void Unload();

    QLibrary library_;
};

} // namespace sfk
