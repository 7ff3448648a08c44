#pragma once
// A structural reader of controller images for the tests, written from the image layout
// alone: it takes the header, follows every link of the sequence records, cuts the image
// into its records, checks every checksum and offset and collects what it finds. Each fault
// is noted in Errors; nothing is read past the end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace sfk::test {

constexpr int WalkNoLink = -1;
constexpr int WalkAbsent = -2; // the call-2 link of a record without one

struct TWalkHeader {
    int Length = 0;
    bool CallTwo = false;
    uint8_t Revision = 0;
    int Total = 0, YearPlan = 0, Field9 = 0, FirstStartStep = 0, StartRecord = 0;
    uint8_t Phases = 0, SystemID = 0, Index = 0, Count = 0;
    uint32_t Green = 0, Red = 0, Reserved = 0;
    std::array<uint8_t, 4> CallOutputs{};
    uint8_t Options = 0;
    int Timing = -1, Special = -1;
};

// What sequence records and special-phase entries share: the masks at +2 and +6, the next,
// second and first-call links at +10, +12 and +14, and a second-call link placed by each.
struct TWalkStep {
    uint32_t On = 0, Steady = 0;
    int Next = 0, Second = 0, Call1 = 0, Call2 = WalkAbsent;
};

struct TWalkSeq : TWalkStep {
    int Offset = 0, Length = 0;
    uint8_t Type = 0;
    uint8_t Duration = 0;
    std::vector<uint8_t> Cycles;
};

struct TWalkEntry : TWalkStep {
    int Offset = 0;
    uint8_t Number = 0;
    uint8_t MinTime = 0, Zero = 0;
};

struct TWalkDayItem {
    uint8_t Hour = 0, Minute = 0, Code = 0;
};
struct TWalkDay {
    int Offset = 0;
    std::vector<TWalkDayItem> Items;
};
struct TWalkWeekItem {
    uint8_t Day = 0;
    int DayPlan = 0;
};
struct TWalkWeek {
    int Offset = 0;
    std::vector<TWalkWeekItem> Items;
};
struct TWalkYearItem {
    uint8_t Month = 0, Day = 0;
    int WeekPlan = 0;
};

struct TWalkedImage {
    TWalkHeader Header;
    int D = 0;
    std::vector<TWalkSeq> Sequence; // image order
    std::vector<TWalkEntry> Table;
    std::vector<TWalkDay> Days;
    std::vector<TWalkWeek> Weeks;
    std::vector<TWalkYearItem> Year;
    std::vector<std::array<uint8_t, 12>> Timing;
    std::vector<std::string> Errors;

    const TWalkSeq* SeqAt(int offset) const {
        for (const TWalkSeq& r : Sequence)
            if (r.Offset == offset)
                return &r;
        return nullptr;
    }
    std::string ErrorText() const {
        std::string s;
        for (const std::string& e : Errors)
            s += e + "\n";
        return s;
    }
};

namespace walk_detail {

inline int Word(std::span<const uint8_t> b, int at) {
    return b[static_cast<size_t>(at)] | (b[static_cast<size_t>(at) + 1] << 8);
}
inline int Link(std::span<const uint8_t> b, int at) {
    const int v = Word(b, at);
    return v == 0xFFFF ? WalkNoLink : v;
}
inline uint32_t Dword(std::span<const uint8_t> b, int at) {
    return static_cast<uint32_t>(Word(b, at)) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}
inline int Sum(std::span<const uint8_t> b, int from, int to) {
    unsigned s = 0;
    for (int i = from; i < to; ++i)
        s += b[static_cast<size_t>(i)];
    return static_cast<int>(s & 0xFFFF);
}

class TWalker {
public:
    TWalker(std::span<const uint8_t> image, int dayPlanCount)
        : b_(image), size_(static_cast<int>(image.size())), dayPlans_(dayPlanCount) {}

    TWalkedImage Run() {
        if (!HeaderOk())
            return std::move(w_);
        Sequence();
        int pos = seqEnd_;
        if (w_.Header.Special >= 0)
            pos = Table(pos);
        pos = Plans(pos);
        if (w_.Header.Timing >= 0)
            pos = TimingTable(pos);
        if (pos != size_ - 2)
            Error("the records end at " + std::to_string(pos) + ", the checksum is at " +
                  std::to_string(size_ - 2));
        return std::move(w_);
    }

private:
    void Error(const std::string& e) { w_.Errors.push_back(e); }
    bool Has(int at, int n) const { return at >= 0 && n >= 0 && at <= size_ - n; }
    // A record of length bytes at at whose last two bytes sum the others.
    bool Record(int at, int length, const char* what) {
        if (length < 3 || !Has(at, length)) {
            Error(std::string(what) + " at " + std::to_string(at) + " lies outside the image");
            return false;
        }
        if (Sum(b_, at, at + length - 2) != Word(b_, at + length - 2))
            Error(std::string(what) + " at " + std::to_string(at) + ": bad checksum");
        return true;
    }

    bool HeaderOk() {
        if (size_ < 40) {
            Error("image too short");
            return false;
        }
        if (Sum(b_, 0, size_ - 2) != Word(b_, size_ - 2))
            Error("bad image checksum");
        TWalkHeader& h = w_.Header;
        h.Length = b_[0];
        if (h.Length != 38 && h.Length != 40 && h.Length != 42) {
            Error("bad header length " + std::to_string(h.Length));
            return false;
        }
        Record(0, h.Length, "header");
        if (b_[1] != 'S' || b_[2] != 'F' || (b_[3] != 'K' && b_[3] != 'k'))
            Error("bad signature");
        h.CallTwo = b_[3] == 'k';
        w_.D = h.CallTwo ? 21 : 19;
        h.Revision = b_[4];
        h.Total = Word(b_, 5);
        h.YearPlan = Word(b_, 7);
        h.Field9 = Word(b_, 9);
        h.FirstStartStep = Word(b_, 11);
        h.StartRecord = Word(b_, 13);
        h.Phases = b_[15];
        h.SystemID = b_[16];
        h.Index = b_[17];
        h.Count = b_[18];
        h.Green = Dword(b_, 19);
        h.Red = Dword(b_, 23);
        h.Reserved = Dword(b_, 27);
        std::copy(b_.begin() + 31, b_.begin() + 35, h.CallOutputs.begin());
        h.Options = b_[35];
        if (h.Length >= 40)
            h.Timing = Word(b_, 36);
        if (h.Length >= 42)
            h.Special = Word(b_, 38);
        if (h.Total != size_)
            Error("header total " + std::to_string(h.Total) + " differs from the size");
        if (h.StartRecord != h.Length)
            Error("the start record does not follow the header");
        if (h.Field9 != h.FirstStartStep || h.FirstStartStep != h.StartRecord + w_.D)
            Error("header fields 9 and 11 do not name the record after the start record");
        return true;
    }

    bool ParseSeq(int at, TWalkSeq& r) {
        const int d = w_.D;
        if (!Has(at, 1) || b_[static_cast<size_t>(at)] < d) {
            Error("no sequence record at " + std::to_string(at));
            return false;
        }
        r.Offset = at;
        r.Length = b_[static_cast<size_t>(at)];
        if (!Record(at, r.Length, "sequence record"))
            return false;
        r.Type = b_[static_cast<size_t>(at) + 1];
        Step(at, r, "at ");
        r.Duration = b_[static_cast<size_t>(at) + 16];
        const int n = r.Length - d;
        r.Cycles.assign(b_.begin() + at + 17, b_.begin() + at + 17 + n);
        r.Call2 = w_.Header.CallTwo ? Link(b_, at + 17 + n) : WalkAbsent;
        return true;
    }

    void Step(int at, TWalkStep& s, const char* where) {
        s.On = Dword(b_, at + 2);
        s.Steady = Dword(b_, at + 6);
        s.Next = Link(b_, at + 10);
        s.Second = Link(b_, at + 12);
        s.Call1 = Link(b_, at + 14);
        if ((s.On & s.Steady) != s.Steady)
            Error(std::string("steady mask outside the on-mask ") + where + std::to_string(at));
    }

    static std::vector<int> LinksOf(const TWalkSeq& r) {
        std::vector<int> v{r.Next, r.Second, r.Call1};
        if (r.Call2 != WalkAbsent)
            v.push_back(r.Call2);
        return v;
    }

    // Follows every link from the header, then cuts the area from the header to the end of
    // the furthest record reached into records (call first steps need not be reachable).
    void Sequence() {
        std::set<int> reached;
        std::deque<int> todo{w_.Header.StartRecord, w_.Header.FirstStartStep};
        seqEnd_ = w_.Header.Length;
        while (!todo.empty()) {
            const int at = todo.front();
            todo.pop_front();
            if (at < w_.Header.Length || !reached.insert(at).second)
                continue;
            TWalkSeq r;
            if (!ParseSeq(at, r))
                return;
            seqEnd_ = std::max(seqEnd_, at + r.Length);
            for (int link : LinksOf(r))
                if (link >= 0)
                    todo.push_back(link);
        }
        std::set<int> starts;
        for (int at = w_.Header.Length; at < seqEnd_;) {
            TWalkSeq r;
            if (!ParseSeq(at, r))
                return;
            starts.insert(at);
            w_.Sequence.push_back(r);
            at += r.Length;
        }
        seqStarts_ = starts;
        for (int at : reached)
            if (!starts.count(at))
                Error("a link lands inside a record at " + std::to_string(at));
        for (const TWalkSeq& r : w_.Sequence)
            for (int link : LinksOf(r))
                if (link != WalkNoLink && !starts.count(link))
                    Error("record at " + std::to_string(r.Offset) + " links to " +
                          std::to_string(link) + ", no record start");
    }

    int Table(int pos) {
        if (w_.Header.Special != pos) {
            Error("special-phase table is not where the header says");
            return pos;
        }
        if (!Has(pos, 1))
            return pos;
        const int count = b_[static_cast<size_t>(pos)];
        const int len = w_.Header.CallTwo ? 22 : 20;
        std::set<int> entries;
        for (int i = 0; i < count; ++i)
            entries.insert(pos + 1 + i * len);
        for (int i = 0; i < count; ++i) {
            const int at = pos + 1 + i * len;
            if (!Has(at, len) || b_[static_cast<size_t>(at)] != len) {
                Error("bad special-phase entry at " + std::to_string(at));
                return at;
            }
            Record(at, len, "special-phase entry");
            TWalkEntry e;
            e.Offset = at;
            e.Number = b_[static_cast<size_t>(at) + 1];
            Step(at, e, "in entry ");
            e.MinTime = b_[static_cast<size_t>(at) + 16];
            e.Zero = b_[static_cast<size_t>(at) + 17];
            e.Call2 = w_.Header.CallTwo ? Link(b_, at + 18) : WalkAbsent;
            for (int link : {e.Next, e.Second, e.Call1, e.Call2})
                if (link >= 0 && !seqStarts_.count(link) && !entries.count(link))
                    Error("special entry at " + std::to_string(at) + " links to " +
                          std::to_string(link));
            w_.Table.push_back(e);
        }
        return pos + 1 + count * len;
    }

    // Plan records: length byte 3 + k·n, n items of k bytes, checksum.
    bool PlanRecord(int at, int itemSize, const char* what, int& items) {
        if (!Has(at, 1))
            return false;
        const int len = b_[static_cast<size_t>(at)];
        if (len < 3 || (len - 3) % itemSize != 0) {
            Error(std::string(what) + " at " + std::to_string(at) + ": bad length");
            return false;
        }
        items = (len - 3) / itemSize;
        return Record(at, len, what);
    }

    int Plans(int pos) {
        std::set<int> days, weeks;
        for (int i = 0; i < dayPlans_; ++i) {
            int n = 0;
            if (!PlanRecord(pos, 3, "day plan", n))
                return pos;
            TWalkDay d{pos, {}};
            for (int k = 0; k < n; ++k) {
                const size_t at = static_cast<size_t>(pos + 1 + 3 * k);
                d.Items.push_back({b_[at], b_[at + 1], b_[at + 2]});
            }
            days.insert(pos);
            w_.Days.push_back(d);
            pos += 3 + 3 * n;
        }
        while (pos < w_.Header.YearPlan) {
            int n = 0;
            if (!PlanRecord(pos, 3, "week plan", n))
                return pos;
            TWalkWeek wk{pos, {}};
            for (int k = 0; k < n; ++k) {
                const int at = pos + 1 + 3 * k;
                wk.Items.push_back({b_[static_cast<size_t>(at)], Word(b_, at + 1)});
                if (!days.count(Word(b_, at + 1)))
                    Error("week plan at " + std::to_string(pos) + " names no day plan");
            }
            weeks.insert(pos);
            w_.Weeks.push_back(wk);
            pos += 3 + 3 * n;
        }
        if (pos != w_.Header.YearPlan) {
            Error("the year plan is not where the header says");
            return pos;
        }
        int n = 0;
        if (!PlanRecord(pos, 4, "year plan", n))
            return pos;
        for (int k = 0; k < n; ++k) {
            const int at = pos + 1 + 4 * k;
            w_.Year.push_back(
                {b_[static_cast<size_t>(at)], b_[static_cast<size_t>(at) + 1], Word(b_, at + 2)});
            if (!weeks.count(Word(b_, at + 2)))
                Error("year plan names no week plan");
        }
        return pos + 3 + 4 * n;
    }

    int TimingTable(int pos) {
        if (w_.Header.Timing != pos) {
            Error("the timing table is not where the header says");
            return pos;
        }
        for (int k = 0; k < 32; ++k) {
            const int at = pos + 12 * k;
            if (!Record(at, 12, "timing entry"))
                return at;
            std::array<uint8_t, 12> e{};
            std::copy(b_.begin() + at, b_.begin() + at + 12, e.begin());
            w_.Timing.push_back(e);
        }
        return pos + 32 * 12;
    }

    std::span<const uint8_t> b_;
    int size_;
    int dayPlans_;
    int seqEnd_ = 0;
    std::set<int> seqStarts_;
    TWalkedImage w_;
};

} // namespace walk_detail

// dayPlanCount: the number of day plan records (the image holds no count of them).
inline TWalkedImage WalkImage(std::span<const uint8_t> image, int dayPlanCount) {
    return walk_detail::TWalker(image, dayPlanCount).Run();
}

} // namespace sfk::test
