#include "model/YearPlans.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/SFKTypes.h"

namespace sfk {

namespace {
using namespace std::chrono;
constexpr sys_days Epoch = sys_days{year{1899} / December / 30};
} // namespace

double PlanDate(unsigned month, unsigned day) {
    const year_month_day ymd{year{2000} / std::chrono::month{month} / std::chrono::day{day}};
    if (!ymd.ok())
        return YearFirstDate;
    const sys_days d{ymd};
    return static_cast<double>((d - Epoch).count());
}

std::chrono::month_day PlanMonthDay(double date) {
    double whole = std::floor(date);
    // Out-of-range numbers (a damaged file) must not overflow the conversion.
    if (!(whole > -1e7 && whole < 1e7))
        whole = YearFirstDate;
    const year_month_day ymd{Epoch + days{static_cast<long>(whole)}};
    return ymd.month() / ymd.day();
}

std::string FormatPlanDate(double date) {
    const month_day md = PlanMonthDay(date);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2u.%.2u", static_cast<unsigned>(md.day()),
                  static_cast<unsigned>(md.month()));
    return buf;
}

double TYearPlanItem::FirstDate() const {
    double d;
    std::memcpy(&d, Data(), sizeof d);
    return d;
}

void TYearPlanItem::SetEntryDate(double date) {
    SetData(&date);
}

TYearPlan::TYearPlan(TWeekPlan* firstWeekPlan) : TLinkedObject(names::DefaultYearPlan, true) {
    if (firstWeekPlan)
        AppendEntry(YearFirstDate, firstWeekPlan);
}

double TYearPlan::EntryDate(int i) const {
    const TYearPlanItem* e = Entry(i);
    return e ? e->FirstDate() : YearFirstDate;
}

double TYearPlan::FirstDate(int i) const {
    return i <= 0 ? YearFirstDate : EntryDate(i - 1) + 1;
}

double TYearPlan::LastDate(int i) const {
    return i >= ItemCount() - 1 ? YearLastDate : EntryDate(i + 1) - 1;
}

bool TYearPlan::CanAddItem(int i) const {
    if (ItemCount() == 0)
        return true;
    if (i < 0 || i >= ItemCount())
        return false;
    return EntryDate(i) < LastDate(i);
}

TYearPlanItem* TYearPlan::InsertEntryAfter(int i) {
    if (ItemCount() >= MaxYearPlanItems || i < 0 || i >= ItemCount() || !CanAddItem(i))
        return nullptr;
    const double date = EntryDate(i) + 1;
    return static_cast<TYearPlanItem*>(AddItem(i, &date, Entry(i)->Link()));
}

TYearPlanItem* TYearPlan::AppendEntry(double date, TWeekPlan* weekPlan) {
    if (ItemCount() >= MaxYearPlanItems)
        return nullptr;
    return static_cast<TYearPlanItem*>(ItemList().Insert(ItemCount(), NewItem(&date, weekPlan)));
}

void TYearPlan::ResetYearPlan(TWeekPlan* firstWeekPlan) {
    ClearEntries();
    AppendEntry(YearFirstDate, firstWeekPlan);
}

std::unique_ptr<TLinkedObjItem> TYearPlan::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TYearPlanItem>(data, link);
}

} // namespace sfk
