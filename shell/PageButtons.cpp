#include "shell/PageButtons.h"

#include <QRegularExpression>
#include <QToolButton>

namespace sfk {
namespace {

constexpr int TextMargin = 6;

// A caption too wide for its button breaks at its blanks, as a word-wrapping button shows it.
QString FittedCaption(const QString& caption, const QFontMetrics& fm, int width) {
    QString plain = caption;
    plain.remove('&');
    if (caption.contains('\n') || fm.horizontalAdvance(plain) <= width)
        return caption;
    QString wrapped = caption;
    wrapped.replace(QRegularExpression(" +"), "\n");
    return wrapped;
}

// The largest font, not above the window's, in which every line of every caption fits.
QFont CaptionFont(const QFont& base) {
    QFont f = base;
    for (qreal size = base.pointSizeF(); size >= 6.0; size -= 0.5) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        bool fits = 2 * fm.height() <= TPageButtons::ButtonHeight;
        for (const TPageInfo& info : PageTable())
            for (QString line :
                 FittedCaption(info.caption, fm, TPageButtons::ButtonWidth - TextMargin)
                     .split('\n')) {
                line.remove('&');
                fits = fits && fm.horizontalAdvance(line) <= TPageButtons::ButtonWidth - TextMargin;
            }
        if (fits)
            break;
    }
    return f;
}

} // namespace

TPageButtons::TPageButtons(QWidget* parent) : QWidget(parent) {
    setObjectName("ToolBar2Buttons");
    setProperty("helpContext", 100010);
    const QFont small = CaptionFont(font());
    const QFontMetrics fm(small);
    for (const TPageInfo& info : PageTable()) {
        auto* b = new QToolButton(this);
        b->setObjectName(info.buttonName);
        b->setFont(small);
        b->setText(FittedCaption(info.caption, fm, ButtonWidth - TextMargin));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
        b->setFixedSize(ButtonWidth, ButtonHeight);
        b->setToolTipDuration(5000);
        if (*info.hint) {
            b->setToolTip(info.hint);
            b->setStatusTip(info.hint);
        }
        if (info.helpContext)
            b->setProperty("helpContext", info.helpContext);
        const TPageKind kind = info.kind;
        connect(b, &QToolButton::clicked, this, [this, kind] { emit PageClicked(kind); });
        buttons_[size_t(PageIndex(kind))] = b;
        b->hide();
    }
    setFixedHeight(ButtonHeight + 2);
    setMinimumWidth(PageCount * (ButtonWidth + Spacing));
}

void TPageButtons::ShowProjectKind(bool cheeper, bool useYearPlan) {
    for (const TPageInfo& info : PageTable())
        shown_[size_t(PageIndex(info.kind))] = info.cheeper == cheeper;
    if (!cheeper) {
        shown_[size_t(PageIndex(TPageKind::YearPlan))] = useYearPlan;
        shown_[size_t(PageIndex(TPageKind::SpecPhases))] = false;
        shown_[size_t(PageIndex(TPageKind::Call2))] = false;
    }
    Place();
}

void TPageButtons::SetShown(TPageKind kind, bool shown) {
    shown_[size_t(PageIndex(kind))] = shown;
    Place();
}

bool TPageButtons::IsShown(TPageKind kind) const {
    return shown_[size_t(PageIndex(kind))];
}

void TPageButtons::Place() {
    // The first seven controller buttons keep fixed places; the year plan's place is taken by
    // the special phases when the year plan is hidden; the call buttons follow the last shown.
    auto left = [](int slot) { return slot * (ButtonWidth + Spacing); };
    for (int i = 0; i < 7; ++i)
        buttons_[size_t(i)]->move(left(i), 1);
    const int yearLeft = left(6);
    int next = IsShown(TPageKind::YearPlan) ? yearLeft + ButtonWidth + Spacing : yearLeft;
    QToolButton* spec = Button(TPageKind::SpecPhases);
    spec->move(next, 1);
    if (IsShown(TPageKind::SpecPhases))
        next += ButtonWidth + Spacing;
    Button(TPageKind::Call1)->move(next, 1);
    Button(TPageKind::Call2)->move(next + ButtonWidth + Spacing, 1);
    Button(TPageKind::Cheeper)->move(left(0), 1);
    Button(TPageKind::CheeperDayPlans)->move(left(1), 1);
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setVisible(shown_[i]);
}

void TPageButtons::SetActive(TPageKind kind) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QPalette pal = palette();
        if (PageAt(int(i)) == kind)
            pal.setColor(QPalette::ButtonText, Qt::blue);
        buttons_[i]->setPalette(pal);
    }
}

void TPageButtons::SetCallModes(int modes) {
    Button(TPageKind::Call1)->setText(modes >= 2 ? "ТВП1" : "ТВП");

    shown_[size_t(PageIndex(TPageKind::Call2))] = modes >= 2 && IsShown(TPageKind::Call1);
    Place();
}

} // namespace sfk
