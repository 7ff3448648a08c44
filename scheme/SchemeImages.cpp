#include "scheme/SchemeImages.h"

#include <QPainter>
#include <unordered_map>

#include "model/Project.h"
#include "scheme/SchemeColouring.h"
#include "scheme/SchemeGif.h"
#include "scheme/qxCRScheme.h"

namespace sfk {

namespace {

// A panel showing copies of the project's scheme objects, so that colouring them for the
// picture changes nothing the user sees.
class TImagePanel {
public:
    explicit TImagePanel(const TProject& project) {
        panel_.resize(SchemePanelSize, SchemePanelSize);
        panel_.SetBkgnd(DecodePicture(project.Scheme.Picture));
        const TSchemeDocument& doc = project.Scheme;
        for (int d = 0; d < doc.DirectionCount(); ++d)
            for (const auto& o : doc.Objects(d)) {
                std::unique_ptr<TqxSchemeObject> copy = o->Create();
                copy->Assign(*o);
                copy->Flags = o->Flags;
                TqxSchemeObject* shown = panel_.AddObject(std::move(copy));
                shown->SetSelected(false);
                direction_[shown] = d;
            }
    }

    TDirectionOf DirectionOf() const {
        return [this](const TqxSchemeObject& o) {
            auto it = direction_.find(&o);
            return it == direction_.end() ? -1 : it->second;
        };
    }
    TqxCRScheme& Panel() { return panel_; }

    QByteArray Gif() {
        QImage image(SchemeImageSize, SchemeImageSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        panel_.PaintTo(p);
        p.end();
        return EncodeGif(image);
    }

private:
    TqxCRScheme panel_;
    std::unordered_map<const TqxSchemeObject*, int> direction_;
};

} // namespace

QByteArray WriteSchemeImage(const TProject& project) {
    TImagePanel image(project);
    ColourWholeScheme(image.Panel(), image.DirectionOf());
    return image.Gif();
}

QByteArray WritePhaseImage(const TProject& project, int number) {
    const TPhase* phase = project.PhaseStorage.FindByNumber(number);
    if (!phase)
        return {};
    TImagePanel image(project);
    ColourByOpen(image.Panel(), image.DirectionOf(),
                 [&](int d) { return DirectionOpen(project, *phase, d); });
    return image.Gif();
}

} // namespace sfk
