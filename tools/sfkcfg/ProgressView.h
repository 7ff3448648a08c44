#pragma once
// How a programmer session shows itself on the terminal: the dialog's status texts and device
// lines as lines, the block progress as a bar redrawn in place on a terminal and as a line at
// every quarter otherwise.
#include <QString>

namespace sfk::cli {

class TProgressView {
public:
    // tty: stderr is a terminal.
    explicit TProgressView(bool tty);
    void Status(const QString& text);
    void Info(const QString& line);
    void Progress(int value, int maximum);
    // Ends the bar's line.
    void Done();
    const QString& LastStatus() const { return lastStatus_; }

private:
    void Line(const QString& text);
    void DrawBar();

    bool tty_;
    bool barShown_ = false;
    int value_ = 0;
    int maximum_ = 0;
    int lastQuarter_ = -1;
    QString lastStatus_;
};

} // namespace sfk::cli
