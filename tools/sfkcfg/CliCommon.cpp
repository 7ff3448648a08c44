#include "CliCommon.h"

#include <cstdio>

namespace sfk::cli {

QString OneLine(const QString& text) {
    QString s = text;
    s.replace("\n\r", " ").replace('\n', ' ').replace('\r', ' ');
    return s;
}

std::string OneLine(const std::string& text) {
    return OneLine(QString::fromStdString(text)).toStdString();
}

TSubcommand::TSubcommand(const QString& name, const QString& description, const QString& usage)
    : name_(name) {
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
    parser_.addPositionalArgument(name, usage);
    parser_.addOption({"settings", "Read the settings from <file>.", "file"});
}

void TSubcommand::Parse(const QStringList& args) {
    if (!parser_.parse(args))
        throw ECliError(parser_.errorText(), ExitUsage);
    if (parser_.isSet("help")) {
        std::fputs(qPrintable(parser_.helpText()), stdout);
        std::exit(ExitOk);
    }
}

QStringList TSubcommand::Positional(int count) const {
    QStringList args = parser_.positionalArguments();
    if (args.size() != count)
        throw ECliError(QString("%1: expected %2 argument(s), got %3 (see sfkcfg %1 --help)")
                            .arg(name_)
                            .arg(count)
                            .arg(args.size()),
                        ExitUsage);
    return args;
}

int TSubcommand::IntOption(const QString& name, int lo, int hi, int fallback) const {
    if (!parser_.isSet(name))
        return fallback;
    bool ok = false;
    const int v = parser_.value(name).toInt(&ok);
    if (!ok || v < lo || v > hi)
        throw ECliError(QString("--%1: expected a number %2..%3").arg(name).arg(lo).arg(hi),
                        ExitUsage);
    return v;
}

void PrintLine(const QString& line) {
    std::fputs(qPrintable(line + "\n"), stdout);
    std::fflush(stdout);
}

} // namespace sfk::cli
