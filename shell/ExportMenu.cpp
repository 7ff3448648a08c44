#include "shell/ExportMenu.h"

#include <QMenu>

#include "shell/ExportFlow.h"
#include "shell/MainForm.h"

namespace sfk {

void FillExportMenu(QMenu* menu, TMainForm& form, TExportFlow& flow) {
    menu->clear();
    const bool cheeper = form.IsCheeper();
    QAction* save = menu->addAction("Сохранить в файл…");
    save->setObjectName("miSaveToFile");
    QObject::connect(save, &QAction::triggered, menu, [&flow, cheeper] {
        cheeper ? flow.SaveCheeperImage() : flow.SaveControllerImages();
    });
    menu->addSeparator();
    if (cheeper) {
        QAction* write = menu->addAction("Записать в ЗВУ");
        write->setObjectName("miWriteCheeper");
        QObject::connect(write, &QAction::triggered, menu,
                         [&flow] { flow.WriteCheeperToDevice(); });
        return;
    }
    const TControllerList& list = form.Project().ControllerList;
    for (int i = 0; i < list.Count(); ++i) {
        const TController* c = list.ByIndex(i);
        const QString text =
            QString("%1. %2").arg(i + 1).arg(QString::fromStdString(c->Model().ModelDescription()));
        QAction* item = menu->addAction(QString(text).replace('&', "&&"));
        item->setObjectName(QString("miController%1").arg(i + 1));
        item->setData(i);
        QObject::connect(item, &QAction::triggered, menu,
                         [&flow, c] { flow.WriteControllerToDevice(c); });
    }
}

} // namespace sfk
