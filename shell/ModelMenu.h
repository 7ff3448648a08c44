#pragma once
// The model menu PopupModels: "ЗВУ-1", a separator and one item per controller model.
#include <functional>

class QMenu;
class QAction;

namespace sfk {

class TModelList;

// Fills menu; picking calls onPick with the model's index in the list, -1 for "ЗВУ-1".
// Returns the "ЗВУ-1" item.
QAction* FillModelMenu(QMenu* menu, const TModelList& models, std::function<void(int)> onPick);

} // namespace sfk
