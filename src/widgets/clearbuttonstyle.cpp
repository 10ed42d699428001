/*
 * Answers requests for the clear button's icon from images built into Qt and leaves the other
 * standard icons to the base style.
 */
#include "widgets/clearbuttonstyle.h"

#include <QApplication>
#include <QStyleFactory>

// A proxy takes ownership of its base style, so it gets a new one, not the application's.
ClearButtonStyle::ClearButtonStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName()))
{ }

QIcon ClearButtonStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (standardIcon != SP_LineEditClearButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    QIcon icon;
    for (const char *size : {"16", "32"})
        icon.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/cleartext-%1.png")
                         .arg(QLatin1String(size)));
    return icon;
}
