#pragma once
// The output menu PopupOutputs of a lamp cell: "[Нет]", a separator, then one submenu per
// controller ("%d. %s") holding its outputs with their pictures. An item's data is the
// output's address (controller index * 65536 + output index); "[Нет]" carries -1.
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
// The output an item's data names, null for "[Нет]" or an address that no longer exists.
class TControllerOutput;
TControllerOutput* OutputOfItem(const TProject& project, int data);
// Whether the output may be picked for the lamp (the rule the menu's items follow).
bool OutputSelectable(const TControllerOutput& output, const TTrend& trend, int lamp,
                      bool certified);

} // namespace sfk
