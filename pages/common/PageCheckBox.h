#pragma once
// The check box of the pages: toggles on Space and also on Enter, as a click would, so its
// clicked handler runs either way.
#include <QCheckBox>

namespace sfk {

class TPageCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TPageCheckBox(const QString& text, QWidget* parent = nullptr)
        : QCheckBox(text, parent) {}

    // Sets the state without running the clicked handlers (a value loaded from the model).
    void Show(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace sfk
