#include "shell/ModelMenu.h"

#include <QAction>
#include <QMenu>

#include "model/SFKModels.h"

namespace sfk {
namespace {

QAction* AddItem(QMenu* menu, const QString& caption, const QString& hint, int tag,
                 const std::function<void(int)>& onPick) {
    QAction* a = menu->addAction(caption);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setData(tag);
    QObject::connect(a, &QAction::triggered, menu, [onPick, tag] { onPick(tag); });
    return a;
}

} // namespace

QAction* FillModelMenu(QMenu* menu, const TModelList& models, std::function<void(int)> onPick) {
    menu->clear();
    menu->setToolTipsVisible(false);
    QAction* cheeper = AddItem(menu, "ЗВУ-1", "Устройство звукового сопровождения", -1, onPick);
    cheeper->setObjectName("miCheeper");
    menu->addSeparator();
    for (int i = 0; i < models.Count(); ++i) {
        const TSFKModel* m = models.Items(i);
        const QString name = QString::fromStdString(m->ModelDescription());
        AddItem(menu, name,
                QString("Модель %1 (%2 выходов, %3 ТВП)")
                    .arg(name)
                    .arg(m->OutputCount())
                    .arg(m->InputCount()),
                i, onPick);
    }
    return cheeper;
}

} // namespace sfk
