#pragma once
// Date editors with a drop-down calendar that names months and weekdays in Russian whatever
// the system's language. Set per editor: the program's default locale stays the system's.
class QDateTimeEdit;

namespace sfk {

void UseRussianCalendar(QDateTimeEdit* edit);

} // namespace sfk
