#pragma once

#include <QProxyStyle>

// The look of every control: Qt's Fusion style, with the panels of push buttons and text boxes
// drawn once per size in device pixels, state and colours, and then copied onto the device pixels
// their control covers. Fusion draws each panel as an antialiased rounded rectangle every time,
// which made a button's paint cost more than everything else on a page change: the calculator
// alone has nineteen keys, drawn afresh each time it is loaded.
class LessonStyle : public QProxyStyle {
public:
    LessonStyle();

    // Makes it the application's style (once; later calls do nothing).
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // How many panels were drawn rather than copied (for tests).
    static int panelsDrawn();
};
