// The audible device's day-plan tree with an entry's volume open in its spin editor.
#include <QAbstractItemModel>

#include "pages/common/InPlaceEditors.h"

#include "pages/common/PageTreeView.h"
#include "shell/MainForm.h"
#include "tools/screenshots/ShotRegistry.h"

static sfk::TShotRegistration shot("tsCheeperDayPlans-editor", [](sfk::TShotContext& c) {
    if (!c.OpenExample("zvu-example.zvu"))
        return;
    c.ShowPage(sfk::TPageKind::CheeperDayPlans);
    c.Settle();
    auto* tree = c.Form().findChild<sfk::TPageTreeView*>("vtCheeperDayPlans");
    if (!tree)
        return;
    const QModelIndex entry = tree->model()->index(1, 1, tree->model()->index(0, 0));
    tree->setCurrentIndex(entry);
    sfk::OpenInPlaceSpin(
        tree, entry, {entry.data().toString().remove(" %").toInt(), 0, 100, 5, "%"}, [](int) {});
    c.Settle();
    c.Save("tsCheeperDayPlans-editor");
});
