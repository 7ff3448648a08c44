#pragma once
// The help's page sources as the tests read them: a page's text and its command tables.
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace sfk::test {

inline QString HelpPage(const QString& name) {
    QFile f(QString(SFK_HELP_SOURCE_DIR) + "/pages/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Caption -> keys of the rows of a command table: the whole page's rows, or with an anchor
// only those of the first table after it.
inline std::map<QString, QString> CommandTable(const QString& page, const QString& anchor = {}) {
    QString text = page;
    if (!anchor.isEmpty()) {
        const qsizetype from = page.indexOf("<a name=\"" + anchor + "\">");
        const qsizetype to = page.indexOf("</table>", from);
        if (from < 0 || to < 0)
            return {};
        text = page.mid(from, to - from);
    }
    std::map<QString, QString> rows;
    static const QRegularExpression row("<tr><td>(.*?)</td><td>(.*?)</td>");
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rows[m.captured(1)] = m.captured(2);
    }
    return rows;
}

// An action's keys as the tables write them.
inline QString Keys(const QAction* a) {
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts())
        keys << k.toString(QKeySequence::PortableText);
    return keys.join(", ");
}

// Every action has a row of its caption with its keys, and the table lists no other command.
inline void ExpectTableListsTheActions(std::map<QString, QString> table,
                                       const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        SCOPED_TRACE(a->objectName().toStdString());
        const auto row = table.find(a->text());
        ASSERT_NE(row, table.end()) << "no row for " << a->text().toStdString();
        EXPECT_EQ(row->second, Keys(a));
        table.erase(row);
    }
    for (const auto& [caption, keys] : table)
        ADD_FAILURE() << "the help lists " << caption.toStdString() << ", the window does not";
}

} // namespace sfk::test
