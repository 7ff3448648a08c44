// The device side: each controller's image against the builder's own limits, the device's
// capacity and the image file, the project file's counts, and the special phases.
#include "check/CheckNames.h"
#include "check/CheckRules.h"
#include "model/ModelError.h"
#include "storage/FileErrors.h"
#include "storage/ImageFiles.h"
#include "storage/ProjExp.h"

namespace sfk::check {

namespace {

std::string ControllerName(const TProject& p, int i) {
    return FormatText("контроллер %d (%s)", i + 1,
                      p.ControllerList.ByIndex(i)->Model().ModelDescription().c_str());
}

void CheckImage(const TProject& p, int i, const TImageOptions& options, TFindings& out) {
    const TCheckPlace place{TElementKind::Controller, i};
    size_t size = 0;
    try {
        size = BuildControllerImage(p, i, options).size();
    } catch (const EImageBuild& e) {
        Report(out, TSeverity::Error, "image-limit", ControllerName(p, i), e.what(), place);
        return;
    } catch (const std::exception& e) {
        // Damaged data the builder refuses: the export would fail the same way.
        Report(out, TSeverity::Error, "image-build-failed", ControllerName(p, i),
               std::string("образ не строится: ") + e.what(), place);
        return;
    }
    if (!ImageFitsFile(size))
        Report(out, TSeverity::Error, "image-too-large", ControllerName(p, i),
               FormatText("%s Образ %zu байт, допустимо не более %d байт.", DeviceOverflowText,
                          size, ImageFileCapacity),
               place);
    else if (size > size_t(ImageFilePageSize))
        Report(out, TSeverity::Info, "image-two-pages", ControllerName(p, i),
               FormatText("образ %zu байт: файл прошивки займет две страницы по %d байта", size,
                          ImageFilePageSize),
               place);
}

void CheckProjectFile(const TProject& p, TFindings& out) {
    try {
        BuildProjectFile(p);
    } catch (const EProjectFileLimit& e) {
        Report(out, TSeverity::Error, "file-limit", "проект", e.what(), {});
    } catch (const std::exception& e) {
        Report(out, TSeverity::Error, "file-build-failed", "проект",
               std::string("проект не сохраняется: ") + e.what(), {});
    }
}

void CheckSpecialPhases(const TProject& p, TFindings& out) {
    const TCheckPlace specialPage{TElementKind::Phase, -1, TPhaseListKind::Special};
    if (SpecialPhasesMissing(p)) {
        Report(out, TSeverity::Warning, "spec-phases-none", "спецфазы",
               "включено использование спецфаз, но нет ни одной спецфазы: при выгрузке опция "
               "будет сброшена",
               specialPage);
        return;
    }
    if (!p.HasOption(poSpecPhases))
        return;
    for (const TPhase* ph : p.PhaseStorage.DispPhaseList)
        if (!ph->NextPhase())
            Report(out, TSeverity::Warning, "spec-phase-no-next", PhaseName(*ph),
                   "следующая фаза больше не существует: после спецфазы контроллер перейдет "
                   "в «Все красные»",
                   PhasePlace(*ph));
}

} // namespace

void CheckDevice(const TProject& project, const TCheckOptions& options, TFindings& out) {
    CheckSpecialPhases(project, out);
    // The image of a suspended storage is not built; the window never checks one.
    if (!project.PhaseStorage.RecalcPending())
        for (int i = 0; i < project.ControllerList.Count(); ++i)
            CheckImage(project, i, options.Image, out);
    CheckProjectFile(project, out);
}

} // namespace sfk::check
