#pragma once
// Extra screenshots beyond one per page. A page family adds a file to shots/ that registers
// its shots with a static TShotRegistration; the tool runs them after the page shots.
#include <QString>
#include <functional>
#include <vector>

#include "pages/common/PageKind.h"

class QWidget;

namespace sfk {

class TMainForm;

class TShotContext {
public:
    virtual ~TShotContext() = default;
    virtual TMainForm& Form() = 0;
    // Opens an example project ("four-arm.sfk", "zvu-example.zvu", ...) of the program folder.
    virtual bool OpenExample(const QString& fileName) = 0;
    virtual void ShowPage(TPageKind kind) = 0;
    // Lets the window lay out and paint.
    virtual void Settle() = 0;
    // Saves a picture of the widget (the window when null) as <name>.png.
    virtual void Save(const QString& name, QWidget* widget = nullptr) = 0;
};

struct TShot {
    QString name;
    std::function<void(TShotContext&)> run;
};

std::vector<TShot>& RegisteredShots();

struct TShotRegistration {
    TShotRegistration(QString name, std::function<void(TShotContext&)> run) {
        RegisteredShots().push_back({std::move(name), std::move(run)});
    }
};

} // namespace sfk
