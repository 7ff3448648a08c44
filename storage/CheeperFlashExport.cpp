#include "storage/CheeperFlashExport.h"

#include <algorithm>
#include <stdexcept>

#include "storage/FileErrors.h"

namespace sfk {

namespace {

constexpr char Signature[] = "ZVUs";
constexpr uint8_t FlagSeasonTimeOff = 1, FlagStudy = 2, FlagDefaultRestored = 4;
// The device keeps two decimal digits: 100 percent is stored as 99.
constexpr uint8_t MaxStoredVolume = 99;

uint8_t StoredVolume(uint8_t v) {
    return std::min(v, MaxStoredVolume);
}
uint8_t LoadedVolume(uint8_t v) {
    return v == MaxStoredVolume ? MaxVolume : v;
}

// A packed BCD byte of 0..max into v; false when a nibble is no decimal digit or v exceeds max.
bool BcdUpTo(uint8_t b, int max, int& v) {
    if ((b >> 4) > 9 || (b & 0x0F) > 9)
        return false;
    v = FromBcd(b);
    return v <= max;
}

void WriteChecked(ByteWriter& w, const ByteWriter& record) {
    w.Bytes(record.Data());
    w.U8(ByteSum(record.Data()));
}

// The record of count bytes and items of itemSize, checked against its checksum byte.
std::span<const uint8_t> ReadRecord(ByteReader& r, size_t itemSize, bool& sumOk) {
    const size_t start = r.Pos();
    const size_t n = r.U8();
    r.Seek(start);
    auto record = r.Bytes(1 + n * itemSize);
    sumOk = ByteSum(record) == r.U8();
    return record;
}

} // namespace

uint8_t ByteSum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint8_t>(sum);
}

TBytes BuildCheeperImage(const TCheeperDevice& device) {
    ByteWriter days;
    for (const TCheeperDayPlan* plan : device.CheeperDayPlans()) {
        ByteWriter rec;
        rec.U8(static_cast<uint8_t>(plan->ItemCount()));
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const uint16_t minute = plan->EntryMinute(i);
            rec.U8(ToBcd(minute / 60));
            rec.U8(ToBcd(minute % 60));
            rec.U8(StoredVolume(plan->Entry(i)->Volume()));
        }
        WriteChecked(days, rec);
    }
    const TCheeperWeekPlan& week = device.CheeperWeekPlan();
    ByteWriter weekRec;
    weekRec.U8(static_cast<uint8_t>(week.ItemCount()));
    for (int i = 0; i < week.ItemCount(); ++i) {
        const int plan = device.IndexOfDayPlan(week.Entry(i)->Link());
        if (plan < 0)
            throw std::logic_error("Week plan entry selects no day plan of the device");
        weekRec.U8(static_cast<uint8_t>(week.EntryDay(i) + 1));
        weekRec.U8(static_cast<uint8_t>(plan + 1));
    }

    ByteWriter header;
    header.U8(CheeperImageHeaderSize);
    header.Bytes(std::string_view(Signature, 4));
    header.U8((device.SeasonTimeOff ? FlagSeasonTimeOff : 0) | (device.Study ? FlagStudy : 0) |
              (device.DefaultRestored ? FlagDefaultRestored : 0));
    header.U8(StoredVolume(device.GeneralVolume()));
    header.U8(device.QuickCheepTime);
    header.U8(static_cast<uint8_t>(device.DayPlanCount()));
    header.U16(CheeperImageHeaderSize);
    header.U16(static_cast<uint16_t>(CheeperImageHeaderSize + days.Size()));

    ByteWriter image;
    WriteChecked(image, header);
    image.Bytes(days.Data());
    WriteChecked(image, weekRec);
    if (image.Size() != static_cast<size_t>(device.ImageSize()))
        throw std::runtime_error(FlashSizeErrorText);
    // Counts above 255 cannot occur below this size, so no count byte has wrapped.
    if (image.Size() > static_cast<size_t>(CheeperMemorySize))
        throw std::runtime_error(DeviceOverflowText);
    return image.Take();
}

std::string LoadCheeperImage(std::span<const uint8_t> image, TCheeperDevice& device) {
    std::string result = UnknownErrorText;
    const char* part = "header";
    try {
        // A device read fills only the device's memory of a larger buffer.
        ByteReader r(image.first(std::min<size_t>(image.size(), CheeperMemorySize)));
        auto header = r.Bytes(CheeperImageHeaderSize);
        if (ByteSum(header.first(13)) != header[13])
            return CrcErrorText(part);
        if (!std::equal(header.begin() + 1, header.begin() + 5, Signature))
            return BadSignatureText;
        TCheeperDevice loaded;
        loaded.SeasonTimeOff = header[5] & FlagSeasonTimeOff;
        loaded.Study = header[5] & FlagStudy;
        loaded.DefaultRestored = header[5] & FlagDefaultRestored;
        loaded.SetGeneralVolume(LoadedVolume(header[6]));
        loaded.QuickCheepTime = header[7];
        const int planCount = header[8];
        const size_t dayOffset = header[9] | header[10] << 8;
        const size_t weekOffset = header[11] | header[12] << 8;

        part = "dayplan";
        r.Seek(dayOffset);
        for (int p = 0; p < planCount; ++p) {
            bool sumOk = false;
            auto rec = ReadRecord(r, 3, sumOk);
            if (!sumOk)
                return CrcErrorText(part);
            if (rec[0] > MaxCheeperDayPlanItems)
                return DamagedDataText(part);
            TCheeperDayPlan* plan = loaded.AppendDayPlan(names::DefaultDayPlan);
            for (size_t i = 1; i < rec.size(); i += 3) {
                // Minute 75 of hour 0 is no 01:15: a stored time must be a time of day.
                int hour = 0, minute = 0;
                if (!BcdUpTo(rec[i], 23, hour) || !BcdUpTo(rec[i + 1], 59, minute))
                    throw EPlanError(InvalidTimeText);
                plan->AppendEntry(static_cast<uint16_t>(hour * 60 + minute),
                                  LoadedVolume(rec[i + 2]));
            }
        }

        part = "weekplan";
        r.Seek(weekOffset);
        bool sumOk = false;
        auto rec = ReadRecord(r, 2, sumOk);
        if (!sumOk)
            return CrcErrorText(part);
        if (rec[0] > MaxWeekPlanItems)
            return DamagedDataText(part);
        for (size_t i = 1; i < rec.size(); i += 2) {
            TCheeperDayPlan* plan = loaded.DayPlanByIndex(rec[i + 1] - 1);
            if (rec[i] < 1 || rec[i] > LastWeekDay + 1 || !plan)
                return DamagedDataText(part);
            loaded.CheeperWeekPlan().AppendEntry(static_cast<uint8_t>(rec[i] - 1), plan);
        }
        device = std::move(loaded);
        result.clear();
    } catch (const EReadPastEnd&) {
        result = DamagedDataText(part);
    } catch (const std::exception& e) {
        result = e.what();
    }
    return result;
}

} // namespace sfk
