#pragma once
// A link label: shows a text in its normal colour, in the hover colour while the mouse is over
// it and, once clicked, in the visited colour. A click opens its target (a web page or a
// mailto: form) through the desktop's default handler.
#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

class qxURLLabel : public QLabel {
    Q_OBJECT
public:
    explicit qxURLLabel(QWidget* parent = nullptr);
    qxURLLabel(const QString& text, const QUrl& target, QWidget* parent = nullptr);

    void setTarget(const QUrl& target) { target_ = target; }
    QUrl target() const { return target_; }

    void setNormalColor(const QColor& c);
    void setHoverColor(const QColor& c);
    void setVisitedColor(const QColor& c);
    QColor normalColor() const { return normal_; }
    QColor hoverColor() const { return hover_; }
    QColor visitedColor() const { return visited_; }

    bool visited() const { return visited_state_; }
    bool hovered() const { return hovered_; }
    // The colour the text is drawn in now.
    QColor currentColor() const;

    // Replaces the desktop's opener (tests use it to open nothing).
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);

signals:
    void clicked(const QUrl& target);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open();
    void applyColor();

    QUrl target_;
    QColor normal_{Qt::blue};
    QColor hover_{Qt::red};
    QColor visited_{128, 0, 128};
    bool hovered_ = false;
    bool visited_state_ = false;
};
