#include "pages/trends/OutputMenu.h"

#include <QAction>
#include <QMenu>

#include "model/Project.h"
#include "pages/common/PagePictures.h"
#include "pages/controllers/ExportMenu.h"

namespace sfk {

bool OutputSelectable(const TControllerOutput& output, const TTrend& trend, int lamp,
                      bool certified) {
    const TTrendGroup* owner = output.UsedBy();
    if (!owner)
        return true;
    // A call device may share the yellow output of another group on a certified controller.
    return certified && trend.Kind() == TTrendKind::Call && lamp == LampIndex(TLampKind::Yellow) &&
           owner != trend.Group() && trend.Output(TLampKind::Yellow) != &output;
}

void FillOutputMenu(QMenu* menu, const TProject& project, const TTrend& trend, int lamp,
                    bool certified, const std::function<void(int)>& picked) {
    menu->clear();
    // The submenus of the last opening go too.
    for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    QAction* none = menu->addAction(QString::fromUtf8(names::None));
    none->setObjectName("miNoOutput");
    none->setData(NoOutput);
    QObject::connect(none, &QAction::triggered, menu, [picked] { picked(NoOutput); });
    menu->addSeparator();
    const TControllerList& controllers = project.ControllerList;
    for (int c = 0; c < controllers.Count(); ++c) {
        const TController* controller = controllers.ByIndex(c);
        QMenu* sub = menu->addMenu(ControllerMenuCaption(controllers, c));
        sub->setObjectName(QStringLiteral("miOutputs%1").arg(c + 1));
        for (int o = 0; o < controller->OutputCount(); ++o) {
            const TControllerOutput* output = controller->OutputByIndex(o);
            QAction* item = sub->addAction(OutputPicture(output->CtlOptions()),
                                           QString::fromStdString(output->Caption()));
            item->setData(c * 65536 + o);
            item->setEnabled(OutputSelectable(*output, trend, lamp, certified));
            const int data = c * 65536 + o;
            QObject::connect(item, &QAction::triggered, menu, [picked, data] { picked(data); });
        }
    }
}

TControllerOutput* OutputOfItem(const TProject& project, int data) {
    if (data < 0)
        return nullptr;
    const TController* c = project.ControllerList.ByIndex(data / 65536);
    return c ? c->OutputByIndex(data % 65536) : nullptr;
}

} // namespace sfk
