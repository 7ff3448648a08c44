#pragma once
// The day-plan entry's time picker: a check box (the entry is enabled) and the time "HH:mm"
// within the minutes the entry may take.
#include <QWidget>

class QCheckBox;
class QTimeEdit;

namespace sfk {

class TTimePicker : public QWidget {
    Q_OBJECT
public:
    TTimePicker(int minute, bool enabled, int firstMinute, int lastMinute, QWidget* parent);

    int Minute() const;
    bool EntryEnabled() const;
    QCheckBox* CheckBox() const { return check_; }
    QTimeEdit* TimeEdit() const { return time_; }

signals:
    void Changed();

private:
    QCheckBox* check_;
    QTimeEdit* time_;
};

} // namespace sfk
