// The help's command table and the window agree: every command of the window is listed with
// its caption and keys, and the table lists nothing the window does not have.
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "HelpPageText.h"
#include "ShellFixture.h"

using namespace sfk;
using namespace sfk::test;

TEST_F(ShellTest, TheHelpsCommandTableListsTheWindowsCommandsAndKeys) {
    AddModels();
    TMainForm& f = Start();
    const QString page = HelpPage("commands.htm");
    ASSERT_FALSE(page.isEmpty());
    QList<QAction*> actions = f.Actions().All();
    actions.removeOne(f.Actions().actShowDetails); // a switch of the phase pages, not a command
    ExpectTableListsTheActions(CommandTable(page), actions);
    // The other pages name the commands as the window does.
    for (const char* name : {"index.htm", "cheeper.htm", "files.htm"})
        for (const char* old : {"«Создать»", "«Отчёт»", "отчёт (паспорт"})
            EXPECT_FALSE(HelpPage(name).contains(QString::fromUtf8(old))) << name << ": " << old;
}
