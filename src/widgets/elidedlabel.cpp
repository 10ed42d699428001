/*
 * Leaves the whole text in QLabel and works out the visible part from the present width whenever
 * it is needed, so a resize leaves nothing stale. Painting and the tool tip both rely on
 * shownText(), so the automatic tip appears just when the painted text differs from the full line.
 * The size hints measure the full line instead, so an elided label still asks for the room it
 * wants.
 */
#include "widgets/elidedlabel.h"

#include "widgets/plaintext.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace {

// Enough of a text to tell what it is about, before the ellipsis.
constexpr int leastCharacters = 8;

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // What is shown here comes from folders and from the tool, and is no markup.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    this->mode = mode;
    update();
}

QString ElidedLabel::oneLine() const
{
    QString line = text();
    // Pairs go first: replaced one by one, their two characters would leave two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

QRect ElidedLabel::textRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QSize ElidedLabel::padding() const
{
    // With a frame of 1 and a margin of 2, a label 100 wide has 94 for text, so this gives 6.
    return size() - textRect().size();
}

int ElidedLabel::lineWidth(const QString &line) const
{
    // Rounded up: the ellipsis comes in as soon as the exact width exceeds the room.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(line)));
}

QString ElidedLabel::shownText() const
{
    const QString line = oneLine();
    const int room = textRect().width();
    return lineWidth(line) <= room ? line : fontMetrics().elidedText(line, mode, room);
}

void ElidedLabel::setPreferredCharacters(int characters)
{
    preferredCharacters = characters;
    // The size hint depends on this number, so the layout must ask for it again.
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    int width = lineWidth(oneLine());
    // At an average width of 7 and 20 characters the cap is 140: a text 300 wide asks for 140, one
    // 90 wide still for 90.
    if (preferredCharacters > 0)
        width = qMin(width, fontMetrics().averageCharWidth() * preferredCharacters);
    return QSize(width, fontMetrics().height()) + padding();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int least
        = metrics.averageCharWidth() * leastCharacters + metrics.horizontalAdvance(QChar(0x2026));
    const QSize whole = sizeHint();
    // A text shorter than the least width needs no more than its own.
    return QSize(qMin(whole.width(), least + padding().width()), whole.height());
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), PlainText::wrappedToolTip(text()), this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QLabel does not see the event; a tool tip set on the label
        // goes to it below.
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // Swaps left and right alignment in right-to-left layouts.
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, textRect(), flags, palette(), isEnabled(), shownText(),
                          foregroundRole());
}
