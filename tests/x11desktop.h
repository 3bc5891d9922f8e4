#pragma once

#include <functional>
#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

class VbControl;

// The real program on a real X display, as the tests drive it: xdotool for input, xwininfo and
// xprop for what the window manager did, screenshots for what the learner sees. Everything here is
// in the display's own (device) pixels; the test programs themselves are not scaled.
namespace X11Desktop {

// Runs a command to its end; its standard output, trimmed.
QString run(const QString& program, const QStringList& args);
QString xdotool(const QStringList& args);
// A real click of the left button at a point of the display.
void clickAt(QPoint at);
// The program's mapped windows whose title matches `name` (a regular expression).
QList<quint64> windowsOf(qint64 pid, const QString& name);
// Where a window's inside stands on the display.
QRect geometryOf(quint64 id);
// The window manager's frame around a window: left, right, top and bottom widths (empty without).
QList<int> frameExtents(quint64 id);
// The frame's outer rectangle (the inside when there is no frame).
QRect frameOf(quint64 id);
// A window property as xprop prints it after the "=".
QString property(quint64 id, const QString& name);
// The managed windows from bottom to top.
QList<quint64> stacking();
// The window manager the tests run under: LESSON_TEST_WM (openbox unless it names another; "none"
// for none).
QString windowManagerAsked();
// Starts the window manager asked for unless one runs already; whether one runs afterwards.
bool ensureWindowManager(QProcess& wm);
void stop(QProcess& process);
// Alt+F4 to the window, made the active one first; whether it was active.
bool closeThroughTheWindowManager(quint64 id);

// The display's pixels in a rectangle.
QImage shot(const QRect& r);
int countPixels(const QImage& img, const std::function<bool(QColor)>& wanted);
// The share of pixels two pictures of the same size have in common.
double sameShare(const QImage& a, const QImage& b);
bool darkRed(QColor c);
bool dark(QColor c);
// The course window's own colour, where no page covers it.
inline const QColor WindowBackground{128, 128, 255};
// Whether a pixel of a shot is that colour (not when it lies outside the shot).
bool isBackground(const QImage& img, QPoint p);
// The bounding box of what is not the window's background along the middle row and column of a
// rectangle of a shot (of the whole shot without one).
QRect pageBox(const QImage& img, const QRect& within);
QRect pageBox(const QImage& img);
QString describe(const QRect& r);

// The lesson's scale on this display and the logical screen it works in.
struct Scale {
    double factor = 1.0;
    QSize logical;
    QPoint origin; // of the lesson's screen, in device pixels
    QPoint toDevice(QPointF logicalPoint) const;
    QRect toDevice(const QRect& logicalRect) const;
};
// For the lesson's (primary) screen of the display.
Scale lessonScale();

// Where the calculator's inside (its readout and keys) stands on the display: within the border and
// below the title strip the window draws itself.
QRect calculatorInside(quint64 id, const Scale& scale);
// The middle of the title bar a learner drags a window by: the window manager's, or the strip a
// window draws itself when the window manager gives it no frame.
QPoint titleGrip(quint64 id, const Scale& scale);
// The rectangle a control of a course window covers, in that window's logical pixels.
QRect inWindow(const VbControl* c);

} // namespace X11Desktop
