#include "pages/common/RussianCalendar.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace sfk {

void UseRussianCalendar(QDateTimeEdit* edit) {
    // The popup calendar takes the editor's locale.
    edit->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    edit->setCalendarPopup(true);
}

} // namespace sfk
