#include "ProgressView.h"

#include <cstdio>

#include "CliCommon.h"

namespace sfk::cli {

namespace {
constexpr int BarWidth = 40;
}

TProgressView::TProgressView(bool tty) : tty_(tty) {}

void TProgressView::Line(const QString& text) {
    if (barShown_)
        std::fputs("\r\033[K", stderr);
    PrintLine(text);
    if (barShown_)
        DrawBar();
}

void TProgressView::Status(const QString& text) {
    const QString line = OneLine(text);
    if (line == lastStatus_)
        return;
    lastStatus_ = line;
    Line(line);
}

void TProgressView::Info(const QString& line) {
    Line("  " + OneLine(line));
}

void TProgressView::DrawBar() {
    const int filled = maximum_ > 0 ? value_ * BarWidth / maximum_ : 0;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QString(filled, '#').toUtf8().constData(),
                 QString(BarWidth - filled, ' ').toUtf8().constData(), value_, maximum_);
    std::fflush(stderr);
}

// Each transfer (writing, verifying, reading) counts from its first block to the last; the
// bar's line ends with the last block, so that no later line draws it again.
void TProgressView::Progress(int value, int maximum) {
    if (maximum <= 0 || value <= 0 || value > maximum) {
        lastQuarter_ = -1;
        return;
    }
    value_ = value;
    maximum_ = maximum;
    if (tty_) {
        barShown_ = true;
        DrawBar();
        if (value == maximum)
            Done();
        return;
    }
    const int quarter = value * 4 / maximum;
    if (quarter != lastQuarter_) {
        lastQuarter_ = quarter;
        PrintLine(QString("%1/%2").arg(value).arg(maximum));
    }
}

void TProgressView::Done() {
    if (barShown_)
        std::fputs("\n", stderr);
    barShown_ = false;
}

} // namespace sfk::cli
