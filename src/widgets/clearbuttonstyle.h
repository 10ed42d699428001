#pragma once

#include <QProxyStyle>

// The widget's own style, but for the icon of a line edit's clear button: Qt's own, the one
// the style falls back to when the icon theme has none. Looking for one in the icon themes
// costs about a tenth of tamberly's start-up.
class ClearButtonStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // Based on a style of the same kind as the application's.
    ClearButtonStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
