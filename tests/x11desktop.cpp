/*
 * Gives the X11 tests their view of the desktop through outside tools: each helper runs xdotool,
 * xwininfo or xprop as a child process and parses its text into window ids, rectangles, properties
 * or frame widths. frameOf joins geometryOf and frameExtents, and titleGrip builds on frameOf to
 * find a point on the title bar. lessonScale reads the primary screen into a Scale, whose toDevice
 * turns the lesson's logical coordinates into screen pixels for clicks and grabs. shot,
 * countPixels, sameShare and pageBox then judge what is on screen by its pixel colours. No state
 * is kept between calls.
 */
#include "x11desktop.h"

#include "formcaption.h"
#include "screenscaling.h"
#include "vbcontrol.h"
#include "windowsystem.h"

#include <cmath>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace X11Desktop {

// Waits at most 10 s; a tool that hangs is killed and gives an empty string, which callers read as
// id 0 or an empty list.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& args) {
    return run(QStringLiteral("xdotool"), args);
}

void clickAt(QPoint at) {
    // No --sync: it would wait for ever when the pointer is there already. The server takes the
    // move and the click in order.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// With --all a window must match both the pid and the name; each output line holds one decimal id,
// and no output gives an empty list.
QList<quint64> windowsOf(qint64 pid, const QString& name) {
    QList<quint64> ids;
    const QString out =
        xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), name});
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << line.toULongLong();
    return ids;
}

QRect geometryOf(quint64 id) {
    // xdotool getwindowgeometry counts the frame twice.
    const QString out =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    // A field missing from the output captures nothing and so counts as 0.
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// xprop prints the name, then '=' and the values; only the values are kept, and output without '='
// gives an empty string.
QString property(quint64 id, const QString& name) {
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), name});
    return out.section(QLatin1Char('='), 1).trimmed();
}

// The numbers come in the standard order left, right, top, bottom; a window with no extents gives
// an empty list.
QList<int> frameExtents(quint64 id) {
    QList<int> widths;
    const QRegularExpression number(QStringLiteral("\\d+"));
    const QString values = property(id, QStringLiteral("_NET_FRAME_EXTENTS"));
    for (auto it = number.globalMatch(values); it.hasNext();)
        widths << it.next().captured().toInt();
    return widths;
}

QRect frameOf(quint64 id) {
    const QRect inside = geometryOf(id);
    const QList<int> f = frameExtents(id);
    if (f.size() != 4)
        return inside;
    // Inside (100, 50) 200 x 100 with extents 1, 1, 20, 1 gives the frame (99, 30) 202 x 121.
    return inside.adjusted(-f[0], -f[2], f[1], f[3]);
}

QList<quint64> stacking() {
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out); it.hasNext();)
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

QString windowManagerAsked() {
    const QString asked = qEnvironmentVariable("LESSON_TEST_WM");
    return asked.isEmpty() ? QStringLiteral("openbox") : asked;
}

// A manager that already runs is kept and `wm` is left unstarted; otherwise a new one has up to
// 100 polls of 100 ms to take over.
bool ensureWindowManager(QProcess& wm) {
    if (WindowSystem::current().windowManagerRuns())
        return true;
    const QString program = windowManagerAsked();
    if (program == QLatin1String("none") || QStandardPaths::findExecutable(program).isEmpty())
        return false;
    wm.start(program, {});
    if (!wm.waitForStarted())
        return false;
    for (int i = 0; i < 100 && !WindowSystem::current().windowManagerRuns(); ++i)
        QTest::qWait(100);
    return WindowSystem::current().windowManagerRuns();
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // Five seconds to end after the request, then killed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

// The result tells whether the window was active; alt+F4 is sent either way, with held modifiers
// released first.
bool closeThroughTheWindowManager(quint64 id) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(id)});
    const bool active = xdotool({QStringLiteral("getactivewindow")}).toULongLong() == id;
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    return active;
}

QImage shot(const QRect& r) {
    // A screen grabs from its own top-left corner.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect local = r.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int countPixels(const QImage& img, const std::function<bool(QColor)>& wanted) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            n += wanted(QColor(img.pixel(x, y))) ? 1 : 0;
    }
    return n;
}

// The share of identical pixels, e.g. 3 of 4 gives 0.75; images of different sizes, or null ones,
// give 0.
double sameShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    int same = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y) ? 1 : 0;
    }
    return double(same) / (a.width() * a.height());
}

bool darkRed(QColor c) {
    return c.red() > 100 && c.green() < 70 && c.blue() < 70;
}

bool dark(QColor c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

// Scaled, rounded, then moved by the screen's origin: factor 1.5 takes (512, 400) to (768, 600).
QPoint Scale::toDevice(QPointF p) const {
    return origin + QPoint(int(std::lround(p.x() * factor)), int(std::lround(p.y() * factor)));
}

// The far corner is mapped as the point just past the rectangle and then stepped back by one
// pixel, so neighbouring rectangles stay apart: (0, 0) 10 x 10 at factor 1.5 becomes (0, 0) 15 x
// 15.
QRect Scale::toDevice(const QRect& r) const {
    const QPoint topLeft = toDevice(QPointF(r.topLeft()));
    const QPoint end = toDevice(QPointF(r.x() + r.width(), r.y() + r.height()));
    return QRect(topLeft, end - QPoint(1, 1));
}

bool isBackground(const QImage& img, QPoint p) {
    return img.rect().contains(p) && QColor(img.pixel(p)) == WindowBackground;
}

// Walks inward from each edge along the middle row and column while pixels have the window's
// background colour, stopping at the centre; an all-background area shrinks to its centre point.
QRect pageBox(const QImage& img, const QRect& within) {
    const int midY = within.center().y();
    const int midX = within.center().x();
    int left = within.left(), right = within.right(), top = within.top(), bottom = within.bottom();
    while (left < midX && isBackground(img, QPoint(left, midY)))
        ++left;
    while (right > midX && isBackground(img, QPoint(right, midY)))
        --right;
    while (top < midY && isBackground(img, QPoint(midX, top)))
        ++top;
    while (bottom > midY && isBackground(img, QPoint(midX, bottom)))
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect pageBox(const QImage& img) {
    return pageBox(img, img.rect());
}

QString describe(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The caption offset and chrome size are logical and are rounded to device pixels one by one
// before the window's rectangle is moved in and shrunk by them.
QRect calculatorInside(quint64 id, const Scale& scale) {
    const QRect window = geometryOf(id);
    const auto device = [&scale](int logical) { return int(std::lround(logical * scale.factor)); };
    const QPoint offset = FormCaption::insideOffset();
    const QSize chrome = FormCaption::chromeSize();
    return window.adjusted(device(offset.x()), device(offset.y()),
                           device(offset.x()) - device(chrome.width()),
                           device(offset.y()) - device(chrome.height()));
}

// The middle of the window manager's title bar when it draws one (top extent above 0), else the
// middle of the program's own caption strip, its border plus half its height, scaled.
QPoint titleGrip(quint64 id, const Scale& scale) {
    const QRect frame = frameOf(id);
    const QList<int> extents = frameExtents(id);
    if (extents.size() == 4 && extents[2] > 0)
        return QPoint(frame.center().x(), frame.top() + extents[2] / 2);
    const double middle = FormCaption::Border + FormCaption::Height / 2.0;
    return QPoint(frame.center().x(), frame.top() + int(std::lround(middle * scale.factor)));
}

// Factor 1 when scaling is off; logical size is the device size divided by the factor, rounded, so
// 1366 x 768 at factor 1 stays 1366 x 768.
Scale lessonScale() {
    Scale s;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect device = screen->geometry();
    s.origin = device.topLeft();
    s.factor = ScreenScaling::enabled() ? ScreenScaling::factorFor(device.size()) : 1.0;
    s.logical = QSize(int(std::lround(device.width() / s.factor)),
                      int(std::lround(device.height() / s.factor)));
    return s;
}

// Relative to the control's top-level window, before any scaling to the screen.
QRect inWindow(const VbControl* c) {
    const QWidget* w = c->widget();
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace X11Desktop
