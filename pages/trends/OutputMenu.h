#pragma once
// The output menu PopupOutputs of a lamp cell: "[Нет]", a separator, then one submenu per
// controller ("%d. %s") holding its outputs with their pictures in columns of eight. A pick
// reports the output's address (controller index * 65536 + output index); "[Нет]" reports -1.
#include <QString>
#include <functional>

class QMenu;

namespace sfk {

class TProject;
class TTrend;

constexpr int NoOutput = -1;

// Fills menu for the lamp of the direction: an output is enabled when no group uses it, and
// (with certified) a used output of another group for the yellow lamp of a call direction.
// A pick calls picked with the item's data.
void FillOutputMenu(QMenu* menu, const TProject& project, const TTrend& trend, int lamp,
                    bool certified, const std::function<void(int)>& picked);
// The outputs of a controller's submenu, null when none.
class TOutputColumns;
TOutputColumns* OutputColumns(QMenu* menu, int controller);
// The output an item's data names, null for "[Нет]" or an address that no longer exists.
class TControllerOutput;
TControllerOutput* OutputOfItem(const TProject& project, int data);
// Whether the output may be picked for the lamp (the rule the menu's items follow).
bool OutputSelectable(const TControllerOutput& output, const TTrend& trend, int lamp,
                      bool certified);

} // namespace sfk
