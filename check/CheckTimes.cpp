// Transition times against the usual practice for road signals.
#include <algorithm>

#include "check/CheckNames.h"
#include "check/CheckRules.h"
#include "check/UsualTimes.h"
#include "model/ModelError.h"

namespace sfk::check {

namespace {

int T(const TTimes& t, TSignalState s) {
    return t[StateIndex(s)];
}

// How long state s lasts: until the next later state of the run the kind allows begins.
int Duration(const TTrend& d, const TTimes& t, TSignalState s,
             std::initializer_list<TSignalState> later) {
    for (TSignalState next : later)
        if (d.Allows(next))
            return std::max(0, T(t, s) - T(t, next));
    return T(t, s);
}

std::string Usual(TUsualRange r) {
    if (r.Min == r.Max)
        return FormatText("обычно %d с", r.Min);
    if (r.Min == 0)
        return FormatText("обычно не более %d с", r.Max);
    return FormatText("обычно %d–%d с", r.Min, r.Max);
}

bool IsGreenBlinking(TTrendKind k) {
    return k == TTrendKind::PedestrianGB || k == TTrendKind::ArrowGB;
}

bool IsTramAspect(TTrendKind k) {
    return k == TTrendKind::TramLeft || k == TTrendKind::TramMiddle || k == TTrendKind::TramRight;
}

class TTimesCheck {
public:
    TTimesCheck(const TProject& p, const TTrend& d, bool calculated, TFindings& out)
        : p_(p), d_(d), t_(calculated ? d.CalcTimes() : d.Times()), out_(out),
          prefix_(calculated ? "вычисляемые промтакты: " : "") {}

    void Run() {
        const TTrendKind k = d_.Kind();
        // A GB signal's green blinks all along: a blinking end tells nothing more.
        if (d_.Allows(TSignalState::GreenBlink) && !IsGreenBlinking(k))
            GreenBlink(k == TTrendKind::Pedestrian);
        if (d_.Allows(TSignalState::Yellow))
            Yellow();
        if (d_.Allows(TSignalState::RedYellow))
            RedYellow();
        if (IsTramAspect(k) && static_cast<const TTram*>(d_.Group())->StopTrend())
            TramStop();
    }

private:
    void GreenBlink(bool pedestrian) {
        const TUsualRange r = pedestrian ? UsualTimes.PedestrianGreenBlink : UsualTimes.GreenBlink;
        const int s = Duration(d_, t_, TSignalState::GreenBlink,
                               {TSignalState::Yellow, TSignalState::AdvanceRed});
        if (!r.Contains(s))
            Add(TSeverity::Warning, pedestrian ? "pedestrian-blink-time" : "green-blink-time",
                FormatText("зеленый мигающий %d с, ", s) + Usual(r));
    }

    void Yellow() {
        const TUsualRange r = UsualTimes.Yellow;
        const int s = Duration(d_, t_, TSignalState::Yellow, {TSignalState::AdvanceRed});
        if (s == 0)
            Add(TSeverity::Error, "yellow-missing",
                "нет желтого сигнала: после зеленого сразу загорается красный (" + Usual(r) + ")");
        else if (!r.Contains(s))
            Add(TSeverity::Warning, "yellow-time", FormatText("желтый %d с, ", s) + Usual(r));
    }

    void RedYellow() {
        const TUsualRange r = UsualTimes.RedYellow;
        const int s = Duration(d_, t_, TSignalState::RedYellow, {TSignalState::AdvanceGreen});
        if (!r.Contains(s))
            Add(TSeverity::Warning, "red-yellow-time",
                FormatText("красный с желтым %d с, ", s) + Usual(r));
    }

    // The stop aspect lights once every aspect of the group has closed, at the aspect's
    // advance red.
    void TramStop() {
        const TUsualRange r = UsualTimes.TramStop;
        const int s = T(t_, TSignalState::AdvanceRed);
        if (!r.Contains(s))
            Add(TSeverity::Warning, "tram-stop-time",
                FormatText("сигнал «стоп» горит %d с до конца промтакта, ", s) + Usual(r));
    }

    void Add(TSeverity severity, const char* rule, const std::string& message) {
        Report(out_, severity, rule, DirectionName(d_), prefix_ + message, DirectionPlace(p_, d_));
    }

    const TProject& p_;
    const TTrend& d_;
    const TTimes& t_;
    TFindings& out_;
    std::string prefix_;
};

} // namespace

void CheckTransitionTimes(const TProject& project, TFindings& out) {
    const bool calculated = project.HasOption(poCalcTProm);
    for (const TTrendGroup* g : project.TrendGroupList) {
        if (g->IsCallGroup())
            continue; // a call device's lamps are no road signal
        for (const TTrend* d : *g) {
            if (!d->IsListed())
                continue;
            TTimesCheck(project, *d, false, out).Run();
            // The device runs calculated transitions from these times.
            if (calculated)
                TTimesCheck(project, *d, true, out).Run();
        }
    }
}

} // namespace sfk::check
