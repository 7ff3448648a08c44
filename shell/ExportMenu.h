#pragma once
// The export menu PopupControllers and its copy in the context menu: "Сохранить в файл…", then
// one item per controller ("%d. %s") or "Записать в ЗВУ". Built from the project each time it
// is shown, so it always lists the controllers there are.
class QMenu;

namespace sfk {

class TExportFlow;
class TMainForm;

void FillExportMenu(QMenu* menu, TMainForm& form, TExportFlow& flow);

} // namespace sfk
