#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QShortcut;

// The status bar's sign that a listing runs: a busy bar and the button that stops it, with
// Esc anywhere in the window while it shows.
class ScanIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ScanIndicator(QWidget *parent = nullptr);

    void setBusy(bool busy);

signals:
    void cancelRequested();

private:
    QProgressBar *bar;
    QPushButton *cancelButton;
    QShortcut *cancelShortcut;
};
