#include "pages/common/PagePictures.h"

#include <QHash>
#include <iterator>

#include "pages/common/SvgPictureEngine.h"

// The pictures live in a static library: their resource is registered by hand.
static void InitPictureResource() {
    Q_INIT_RESOURCE(PagePictures);
}

namespace sfk {
namespace {

bool Held(TPictureList list, int index) {
    switch (list) {
    case TPictureList::Direction:
        return index >= 0 && index <= 28;
    case TPictureList::Phase:
        return index >= 0 && index <= 6;
    case TPictureList::Plan:
        return index >= 3 && index <= 7;
    case TPictureList::Anchor:
        return index == 1;
    }
    return false;
}

QString ResourceOf(TPictureList list, int index) {
    switch (list) {
    case TPictureList::Direction:
        return QStringLiteral(":/pictures/direction-%1.svg").arg(index, 2, 10, QChar('0'));
    case TPictureList::Phase:
        return QStringLiteral(":/pictures/phase-%1.svg").arg(index);
    case TPictureList::Plan:
        return QStringLiteral(":/pictures/plan-%1.svg").arg(index);
    case TPictureList::Anchor:
        return QStringLiteral(":/pictures/anchor-%1.svg").arg(index);
    }
    return {};
}

} // namespace

namespace {

// Icons share their engine; one per resource is enough for the whole program.
QIcon SharedPicture(const QString& resource, TSvgPictureEngine::TShape shape) {
    static QHash<QString, QIcon> cache;
    static const bool registered = (InitPictureResource(), true);
    Q_UNUSED(registered);
    auto it = cache.find(resource);
    if (it == cache.end())
        it = cache.insert(resource, QIcon(new TSvgPictureEngine(resource, shape)));
    return *it;
}

} // namespace

QIcon SvgPicture(const QString& resource) {
    return SharedPicture(resource, TSvgPictureEngine::TShape::FillBox);
}

QIcon OverflowArrow(Qt::Orientation toolBar) {
    return SharedPicture(toolBar == Qt::Horizontal ? QStringLiteral(":/pictures/more-right.svg")
                                                   : QStringLiteral(":/pictures/more-down.svg"),
                         TSvgPictureEngine::TShape::Square);
}

QIcon Picture(TPictureList list, int index) {
    if (!Held(list, index))
        return {};
    return SvgPicture(ResourceOf(list, index));
}

QIcon LampPicture(TLampKind lamp) {
    return Picture(TPictureList::Direction, 3 + LampIndex(lamp));
}

QIcon KindPicture(TTrendKind kind) {
    return Picture(TPictureList::Direction, 17 + KindIndex(kind));
}

int OutputPictureIndex(TCtlOptions options) {
    const bool red = HasCtlOption(options, TCtlOption::RedControl);
    const bool green = HasCtlOption(options, TCtlOption::GreenControl);
    if (red && green)
        return 28;
    if (red)
        return 3;
    return green ? 5 : 4;
}

QIcon OutputPicture(TCtlOptions options) {
    return Picture(TPictureList::Direction, OutputPictureIndex(options));
}

QIcon TimeStatePicture(TSignalState state) {
    switch (state) {
    case TSignalState::GreenBlink:
        return Picture(TPictureList::Direction, 12);
    case TSignalState::Yellow:
        return Picture(TPictureList::Direction, 13);
    case TSignalState::AdvanceRed:
        return Picture(TPictureList::Direction, 14);
    case TSignalState::RedYellow:
        return Picture(TPictureList::Direction, 15);
    case TSignalState::AdvanceGreen:
        return Picture(TPictureList::Direction, 16);
    default:
        return {};
    }
}

QIcon CheckGlyph() {
    return SvgPicture(QStringLiteral(":/pictures/check-red.svg"));
}

QIcon DotGlyph() {
    return SvgPicture(QStringLiteral(":/pictures/check-green.svg"));
}

QIcon ToolPicture(TToolPicture picture) {
    static const char* const names[] = {"new",   "open",    "save",     "saveas",   "export",
                                        "print", "plus",    "minus",    "scheme",   "copytable",
                                        "help",  "about",   "exit",     "undo",     "redo",
                                        "check", "diagram", "whatruns", "conflicts"};
    static_assert(std::size(names) == std::size_t(TToolPicture::Conflicts) + 1);
    return SvgPicture(QStringLiteral(":/pictures/tool-%1.svg").arg(names[int(picture)]));
}

} // namespace sfk
