#pragma once

#include <QLabel>

// A label of one line whose text, however long, never sets the width of the window around
// it: what does not fit is elided when painted, and the tool tip then shows the whole text.
// text() stays the whole text. A tool tip set on the label takes the place of that one.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // Where the text gives way: at its end (the default) or, for a path, in its middle.
    void setElideMode(Qt::TextElideMode mode);

    // The most characters the label asks room for; more are shown where there is room left,
    // but never claim it from the labels beside it. 0: the whole text.
    void setPreferredCharacters(int characters);

    // The text as it is painted at the label's present width.
    QString shownText() const;
    bool isElided() const { return shownText() != oneLine(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The text on one line: line ends read as blanks.
    QString oneLine() const;
    int lineWidth(const QString &line) const;
    QRect textRect() const;
    // What the frame, the contents margins and the margin add around the text.
    QSize padding() const;

    Qt::TextElideMode mode = Qt::ElideRight;
    int preferredCharacters = 0;
};
