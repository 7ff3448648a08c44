#include "pages/plans/ChoiceMenu.h"

#include <QMenu>

#include "pages/plans/PlanCells.h"

namespace sfk {

void FillChoiceMenu(QMenu* menu, const std::vector<TMenuChoice>& choices,
                    const std::function<void(int)>& pick) {
    menu->clear();
    for (const TMenuChoice& c : choices) {
        QAction* a = menu->addAction(PlanPictureIcon(c.picture), c.text);
        a->setCheckable(true);
        a->setChecked(c.checked);
        a->setData(c.value);
        const bool checked = c.checked;
        const int value = c.value;
        QObject::connect(a, &QAction::triggered, menu, [pick, checked, value] {
            if (!checked)
                pick(value);
        });
    }
}

} // namespace sfk
