#pragma once
// Controls the four phase pages share: the show-steps command and its buttons, the
// normalise button, the call options' boxes and the area a grid is laid out in.
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace sfk {

struct TMenuItemSpec;

class TGridView;
class TPageCheckBox;

inline const char* const ExpandStepsText = "Развернуть промтакты";
inline const char* const CollapseStepsText = "Свернуть промтакты";

// A checkable "Развернуть промтакты" command whose caption follows its state; for a window
// that has none of its own.
QAction* NewShowDetailsAction(QObject* parent);
// The button runs the command and shows its caption.
void BindShowDetailsButton(QToolButton* button, QAction* action);
QToolButton* NewNormalizeButton(QWidget* parent, const char* name);
TPageCheckBox* NewQuickCallBox(QWidget* parent, const char* name);
// Disabled until its call list is in use.
TPageCheckBox* NewRedBlinkBox(QWidget* parent, const char* name);

// A menu of the items (separators included); a pick calls picked with the item's tag. The
// checked item is the default one.
QMenu* NewTagMenu(QWidget* parent, const char* name, const std::vector<TMenuItemSpec>& items,
                  const std::function<void(int)>& picked);

// Holds a grid; the grid is sized to its content or to the area, and laid out again when the
// area is resized.
class TGridArea : public QWidget {
public:
    TGridArea(TGridView* grid, std::function<void()> relayout);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> relayout_;
};

class TPageEditor;
class TEditorHost;
// Insert adds and Delete deletes, under the rules of the page's commands.
void ConnectAddDeleteKeys(TGridView* grid, TPageEditor& editor, TEditorHost& host);

// Sizes the grid within its area.
void LayoutGrid(TGridView* grid);

} // namespace sfk
