// Frames at every scale the lesson is drawn at: each side of each framed control keeps at least one
// device pixel of its line, wherever the control's edges fall between device pixels. Each screen's
// rows run where Qt scales the screen as the lesson's own scaling would (QT_SCALE_FACTOR, in a
// copy of this program started for them), or at the toolkit's own scale below 1; the windows are
// grabbed as drawn and probed on their four sides.
#include "aboutbox.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "lesson.h"
#include "markdisplay.h"
#include "testsupport.h"
#include "vbform.h"
#include "vbpicturebox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <vector>

namespace {

// A screen the lesson is shown on: how Qt scales it and how many of the program's pixels it has.
struct Scale {
    qreal ratio;         // device pixels per Qt pixel
    double drawingScale; // the toolkit's own part, below 1 on a small screen
    QSize programPixels;
};

void addScales() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("drawingScale");
    QTest::addColumn<QSize>("programPixels");
    QTest::newRow("800x600") << 1.0 << 0.78125 << QSize(1024, 768);
    QTest::newRow("1024x768") << 1.0 << 1.0 << QSize(1024, 768);
    QTest::newRow("1280x1024") << 1.25 << 1.0 << QSize(1024, 819);
    QTest::newRow("1920x1080") << 1.40625 << 1.0 << QSize(1365, 768);
    QTest::newRow("1920x1440") << 1.875 << 1.0 << QSize(1024, 768);
    QTest::newRow("3840x2160") << 2.8125 << 1.0 << QSize(1365, 768);
}

Scale fetchScale() {
    QFETCH(qreal, ratio);
    QFETCH(double, drawingScale);
    QFETCH(QSize, programPixels);
    return {ratio, drawingScale, programPixels};
}

// Qt reads QT_SCALE_FACTOR once, as the application starts: a row for a screen Qt scales otherwise
// than this process's runs in a copy of this program started with that factor. Returns whether it
// ran there (and then failed here if it failed there).
bool ranElsewhere(const Scale& s) {
    if (qFuzzyCompare(qApp->devicePixelRatio(), s.ratio))
        return false;
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(s.ratio, 'g', 10));
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    const QString row = QStringLiteral("%1:%2").arg(QLatin1String(QTest::currentTestFunction()),
                                                    QLatin1String(QTest::currentDataTag()));
    copy.start(QCoreApplication::applicationFilePath(), {row});
    // A bound for a copy that hangs, not a measure of time.
    const bool finished = copy.waitForFinished(240000);
    const QByteArray output = copy.readAll();
    if (!finished || copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0)
        qWarning().noquote() << output;
    [&] {
        QVERIFY2(finished, "the scaled copy did not finish");
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        // The row ran there, rather than being skipped or not found.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestFrames::%1(%2)")
                                     .arg(QLatin1String(QTest::currentTestFunction()),
                                          QLatin1String(QTest::currentDataTag()))
                                     .toUtf8()),
                 output.constData());
    }();
    return true;
}

// Installs the screen's metrics for as long as it lives.
class ScreenInUse {
public:
    explicit ScreenInUse(const Scale& s)
        : m_metrics(s.programPixels, 15.0f, 15.0f, s.drawingScale) {
        ScreenMetrics::install(&m_metrics);
    }
    ~ScreenInUse() { ScreenMetrics::install(&TestSupport::screen()); }
    ScreenInUse(const ScreenInUse&) = delete;
    ScreenInUse& operator=(const ScreenInUse&) = delete;

private:
    FixedScreenMetrics m_metrics;
};

// A window as the screen shows it: every widget drawn into device pixels at the ratio.
struct Drawn {
    QWidget* window;
    qreal ratio;
    QImage image;

    Drawn(QWidget* w, qreal r) : window(w), ratio(r), image(w->grab().toImage()) {
        image.setDevicePixelRatio(1.0);
    }

    // The device pixels a widget owns: Qt rounds each of its edges to the nearest device pixel.
    QRect deviceRect(const QWidget* w) const {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const QPoint topLeft(qRound(r.left() * ratio), qRound(r.top() * ratio));
        const QPoint end(qRound((r.left() + r.width()) * ratio),
                         qRound((r.top() + r.height()) * ratio));
        return QRect(topLeft, end - QPoint(1, 1));
    }

    void save(const QString& name) const {
        QVERIFY(image.save(TestSupport::shotPath(name + QStringLiteral(".png"))));
    }
};

enum class Side { Top, Bottom, Left, Right };
const Side sides[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};

const char* sideName(Side s) {
    switch (s) {
    case Side::Top:
        return "top";
    case Side::Bottom:
        return "bottom";
    case Side::Left:
        return "left";
    case Side::Right:
        return "right";
    }
    return "";
}

// The pixels of the line `depth` device pixels in from one side of `area`, along the middle half of
// that side (clear of rounded corners and of anything drawn near them).
std::vector<QRgb> lineIn(const QImage& image, const QRect& area, Side side, int depth) {
    std::vector<QRgb> line;
    const bool across = side == Side::Top || side == Side::Bottom;
    const int length = across ? area.width() : area.height();
    for (int i = length / 4; i < length - length / 4; ++i) {
        QPoint p;
        switch (side) {
        case Side::Top:
            p = QPoint(area.left() + i, area.top() + depth);
            break;
        case Side::Bottom:
            p = QPoint(area.left() + i, area.bottom() - depth);
            break;
        case Side::Left:
            p = QPoint(area.left() + depth, area.top() + i);
            break;
        case Side::Right:
            p = QPoint(area.right() - depth, area.top() + i);
            break;
        }
        line.push_back(image.rect().contains(p) ? image.pixel(p) : 0u);
    }
    return line;
}

// How many device lines, within `depth` of the side, are drawn wholly in exactly this colour.
int linesOfColour(const QImage& image, const QRect& area, Side side, int depth, QColor colour) {
    int lines = 0;
    for (int d = 0; d < depth; ++d) {
        const std::vector<QRgb> line = lineIn(image, area, side, d);
        lines += std::all_of(line.begin(), line.end(),
                             [&](QRgb p) { return (p & 0xffffff) == (colour.rgb() & 0xffffff); });
    }
    return lines;
}

// How much of an antialiased stroke lies within `depth` of the side, in device pixels: each line
// counts for how far its palest pixel has gone from the paper towards the ink.
double inkWidth(const QImage& image, const QRect& area, Side side, int depth, QColor ink,
                QColor paper) {
    const auto share = [&](QRgb p) {
        const double whole = std::abs(paper.red() - ink.red()) +
                             std::abs(paper.green() - ink.green()) +
                             std::abs(paper.blue() - ink.blue());
        const double left = std::abs(qRed(p) - ink.red()) + std::abs(qGreen(p) - ink.green()) +
                            std::abs(qBlue(p) - ink.blue());
        return std::clamp(1.0 - left / whole, 0.0, 1.0);
    };
    double width = 0;
    for (int d = 0; d < depth; ++d) {
        const std::vector<QRgb> line = lineIn(image, area, side, d);
        double palest = 1.0;
        for (QRgb p : line)
            palest = std::min(palest, share(p));
        width += palest;
    }
    return width;
}

// A box's border, one or two lines deep, each line the colour the box gives its top-left or its
// bottom-right sides.
struct BorderLine {
    QColor topLeft;
    QColor bottomRight;
};
const std::vector<BorderLine> flatBorder = {{Qt::black, Qt::black}};
const std::vector<BorderLine> sunkenBorder = {{QColor(128, 128, 128), QColor(255, 255, 255)},
                                              {QColor(0, 0, 0), QColor(212, 208, 200)}};

// The raised border a window that draws its own chrome (the calculator) gives itself.
const std::vector<BorderLine> raisedWindowBorder = {{QColor(212, 208, 200), QColor(64, 64, 64)},
                                                    {QColor(255, 255, 255), QColor(128, 128, 128)},
                                                    {QColor(212, 208, 200), QColor(212, 208, 200)}};

// Every line of the border shows on every side, one device pixel deep or more, in its own colour
// and in its own place: the outer line first.
void verifyBorder(const Drawn& d, const VbPictureBox& box, bool flat, const QString& what) {
    const QRect area = d.deviceRect(box.widget());
    const std::vector<BorderLine>& lines = flat ? flatBorder : sunkenBorder;
    for (size_t n = 0; n < lines.size(); ++n) {
        // The device pixels of this line: those between the edges of its band of Qt pixels.
        const int from = qRound(double(n) * d.ratio);
        const int to = qRound(double(n + 1) * d.ratio);
        for (Side s : sides) {
            const QColor colour =
                s == Side::Top || s == Side::Left ? lines[n].topLeft : lines[n].bottomRight;
            const int outer = linesOfColour(d.image, area, s, from, colour);
            const int own = linesOfColour(d.image, area, s, to, colour) - outer;
            QVERIFY2(own >= 1, qPrintable(QStringLiteral("%1: line %2 of the %3 side missing")
                                              .arg(what)
                                              .arg(n + 1)
                                              .arg(QLatin1String(sideName(s)))));
        }
    }
}

// A window's own border, from its outer edge in: the lines in order, each one device pixel deep or
// more. A window's right and bottom edges are where its native window ends, which need not be where
// a control's edges would round to: only the order and the presence of each line are asked for.
void verifyWindowBorder(const Drawn& d, const std::vector<BorderLine>& lines, const QString& what) {
    const QRect area = d.image.rect();
    const int depth = int(lines.size() * std::ceil(d.ratio)) + 2;
    for (Side s : sides) {
        const bool topLeft = s == Side::Top || s == Side::Left;
        std::vector<QRgb> runs;
        for (int n = 0; n < depth; ++n) {
            const std::vector<QRgb> line = lineIn(d.image, area, s, n);
            const QRgb first = line.front() & 0xffffff;
            const bool whole = std::all_of(line.begin(), line.end(),
                                           [first](QRgb p) { return (p & 0xffffff) == first; });
            if (!whole)
                break;
            if (runs.empty() || runs.back() != first)
                runs.push_back(first);
        }
        for (size_t n = 0; n < lines.size(); ++n) {
            const QColor wanted = topLeft ? lines[n].topLeft : lines[n].bottomRight;
            QVERIFY2(n < runs.size() && runs[n] == (wanted.rgb() & 0xffffff),
                     qPrintable(QStringLiteral("%1: line %2 of the %3 side missing")
                                    .arg(what)
                                    .arg(n + 1)
                                    .arg(QLatin1String(sideName(s)))));
        }
    }
}

// A picture's own stroke along its edges shows on every side, one device pixel wide or more.
void verifyStroke(const Drawn& d, const VbPictureBox& box, QColor ink, QColor paper,
                  double strokeUnits, const QString& what, double drawingScale) {
    const QRect client = d.deviceRect(box.clientWidget());
    const qreal ratio = d.ratio * drawingScale;
    const QSize picture = box.picture().pixelSize();
    // The picture is drawn from the inside's top-left corner at its own size, clipped by the box.
    const QSize drawn(int(std::ceil(picture.width() * ratio)),
                      int(std::ceil(picture.height() * ratio)));
    const QRect area(client.topLeft(), drawn.boundedTo(client.size()));
    const int depth = int(std::ceil((strokeUnits + 2) * ratio)) + 1;
    for (Side s : sides) {
        const double width = inkWidth(d.image, area, s, depth, ink, paper);
        QVERIFY2(width >= 0.95, qPrintable(QStringLiteral("%1: the %2 side's stroke is %3 device "
                                                          "pixel wide")
                                               .arg(what)
                                               .arg(QLatin1String(sideName(s)))
                                               .arg(width)));
    }
}

QString scaleName() {
    return QString::fromLatin1(QTest::currentDataTag());
}

// How plainly the frame drawn by the widget style stands out on one side: the most any line within
// `depth` of the side differs, at its least different pixel, from what lies just inside the frame.
int outlineContrast(const QImage& image, const QRect& area, Side side, int depth) {
    std::vector<QRgb> inside = lineIn(image, area, side, depth);
    std::nth_element(inside.begin(), inside.begin() + long(inside.size() / 2), inside.end());
    const QRgb face = inside[inside.size() / 2];
    const auto distance = [face](QRgb p) {
        return std::abs(qRed(p) - qRed(face)) + std::abs(qGreen(p) - qGreen(face)) +
               std::abs(qBlue(p) - qBlue(face));
    };
    int best = 0;
    for (int d = 0; d < depth; ++d) {
        int least = INT_MAX;
        for (QRgb p : lineIn(image, area, side, d))
            least = std::min(least, distance(p));
        best = std::max(best, least);
    }
    return best;
}

// Every button and text box a window shows whole has its style's frame on all four sides.
void verifyStyledFrames(const Drawn& d, const QString& what) {
    d.save(QStringLiteral("frames_styled_%1_%2").arg(what, scaleName()).replace(' ', '_'));
    std::vector<QWidget*> framed;
    for (QWidget* w : d.window->findChildren<QWidget*>()) {
        // Controls their container shows only in part (the page arrows) have no whole frame.
        const bool whole = w->visibleRegion() == QRegion(w->rect());
        if (w->isVisibleTo(d.window) && whole &&
            (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)))
            framed.push_back(w);
    }
    QVERIFY(!framed.empty());
    const int depth = int(std::ceil(2 * d.ratio)) + 1;
    for (QWidget* w : framed) {
        const QRect area = d.deviceRect(w);
        int contrast[4];
        for (int i = 0; i < 4; ++i)
            contrast[i] = outlineContrast(d.image, area, sides[i], depth);
        const int strongest = *std::max_element(std::begin(contrast), std::end(contrast));
        QVERIFY2(strongest >= 150,
                 qPrintable(what + QStringLiteral(": no frame on ") + w->objectName()));
        // An antialiased side may share its line between two device pixels, each paler; a side
        // that mostly fell outside the widget's pixels is a faint trace of the others.
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(2 * contrast[i] >= strongest,
                     qPrintable(QStringLiteral("%1: %2's %3 side is faint (%4 against %5)")
                                    .arg(what, w->objectName(), QLatin1String(sideName(sides[i])))
                                    .arg(contrast[i])
                                    .arg(strongest)));
        }
    }
}

// The course window shown on a page, as the learner reaches it.
struct Course : TestSupport::ShownCourse {
    void showPage(int page) { open(page); }
    // The mark panel as it shows `mark`.
    void showMark(Mark mark) { MarkDisplay::show(w.view(), mark); }
    Drawn draw(const Scale& s) { return Drawn(w.form().widget(), s.ratio); }
};

} // namespace

class TestFrames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void cleanup() {
        AboutBox::unload();
        CalculatorWindow::unload();
        QCoreApplication::processEvents();
    }

    // Boxes whose edges fall at every fraction of a device pixel, flat and sunken.
    void pictureBoxBordersAtAnyPlace_data() { addScales(); }
    void pictureBoxBordersAtAnyPlace() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        VbForm form(QStringLiteral("Boxes"), VbFormStyle::FixedDialog);
        form.setSize(15 * 800, 15 * 200);
        std::vector<std::unique_ptr<VbPictureBox>> boxes;
        for (int i = 0; i < 32; ++i) {
            auto box = std::make_unique<VbPictureBox>(QStringLiteral("Box%1").arg(i), &form);
            const bool flat = i % 2 == 0;
            box->setBorder(VbBorderStyle::FixedSingle,
                           flat ? VbAppearance::Flat : VbAppearance::ThreeD);
            box->setBackColor(Qt::white);
            // Left, top, width and height each take a different remainder against the ratio.
            box->move(15 * float(3 + (i % 11) * 68 + i / 11), 15 * float(5 + (i / 11) * 62 + i % 7),
                      15 * float(30 + i), 15 * float(20 + (i * 5) % 33));
            boxes.push_back(std::move(box));
        }
        form.show();
        const Drawn d(form.widget(), s.ratio);
        d.save(QStringLiteral("frames_boxes_") + scaleName());
        for (size_t i = 0; i < boxes.size(); ++i)
            verifyBorder(d, *boxes[i], i % 2 == 0, boxes[i]->name());
    }

    // The mark panel as it shows a mark, beside the close button; the page number and the page.
    void chromeBandAndPage_data() { addScales(); }
    void chromeBandAndPage() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        Course c;
        for (int hundredths : {0, 100, 125, 1850, 2000}) {
            c.showMark(Mark::fromHundredths(hundredths));
            const Drawn d = c.draw(s);
            const QString mark = c.w.view().markText->caption();
            if (hundredths == 100)
                d.save(QStringLiteral("frames_chrome_") + scaleName());
            verifyBorder(d, *c.w.view().markPanel, true, QStringLiteral("mark panel, ") + mark);
            verifyBorder(d, *c.w.view().navigationPanel, true, QStringLiteral("page number"));
            verifyBorder(d, *c.w.view().pageBox, false, QStringLiteral("page"));
        }
    }

    // The hint cards of pages 10 and 11: the boxes' borders and the cards' own strokes.
    void hintCards_data() { addScales(); }
    void hintCards() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        Course c;
        const QColor ink(0x1f, 0x3f, 0x7f), paper(0xee, 0xf3, 0xfb);
        c.showPage(10);
        c.w.helpClicked();
        Drawn d = c.draw(s);
        d.save(QStringLiteral("frames_page10_") + scaleName());
        verifyBorder(d, *c.w.view().helpDataCard, false, QStringLiteral("data card's box"));
        verifyStroke(d, *c.w.view().helpDataCard, ink, paper, 2, QStringLiteral("data card"),
                     s.drawingScale);
        c.showPage(11);
        c.w.helpClicked();
        d = c.draw(s);
        d.save(QStringLiteral("frames_page11_") + scaleName());
        for (VbPictureBox* box : {c.w.view().helpResult119, c.w.view().helpResult106}) {
            verifyBorder(d, *box, false, box->name() + QStringLiteral("'s box"));
            verifyStroke(d, *box, ink, paper, 2, box->name(), s.drawingScale);
        }
    }

    // Page 19's result card, shown once the page is answered.
    void resultCard_data() { addScales(); }
    void resultCard() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        Course c;
        c.showPage(19);
        c.stepTo(1, 2197);
        c.w.view().row(1).check->click();
        QVERIFY(c.w.view().resultCard->widget()->isVisible());
        const Drawn d = c.draw(s);
        d.save(QStringLiteral("frames_page19_") + scaleName());
        verifyStroke(d, *c.w.view().resultCard, QColor(0x3a, 0x5a, 0x9a), Qt::white, 1,
                     QStringLiteral("result card"), s.drawingScale);
    }

    // The frames the widget style draws: buttons and text boxes of the course window, the
    // calculator and the about box.
    void styledFrames_data() { addScales(); }
    void styledFrames() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        Course c;
        c.showPage(6);
        verifyStyledFrames(c.draw(s), QStringLiteral("page 6"));
        CalculatorWindow* calculator = CalculatorWindow::show();
        verifyStyledFrames(Drawn(calculator->form().widget(), s.ratio),
                           QStringLiteral("calculator"));
        AboutBox::open();
        verifyStyledFrames(Drawn(AboutBox::loaded()->form().widget(), s.ratio),
                           QStringLiteral("about box"));
    }

    // The about box's logo.
    void aboutLogo_data() { addScales(); }
    void aboutLogo() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        AboutBox::open();
        AboutBox* box = AboutBox::loaded();
        QVERIFY(box);
        const Drawn d(box->form().widget(), s.ratio);
        d.save(QStringLiteral("frames_about_") + scaleName());
        verifyBorder(d, box->logo, true, QStringLiteral("logo"));
    }

    // The calculator's own border, around its title strip and keys.
    void calculatorBorder_data() { addScales(); }
    void calculatorBorder() {
        const Scale s = fetchScale();
        if (ranElsewhere(s))
            return;
        ScreenInUse screen(s);
        CalculatorWindow* calc = CalculatorWindow::show();
        const Drawn d(calc->form().widget(), s.ratio);
        d.save(QStringLiteral("frames_calculator_") + scaleName());
        verifyWindowBorder(d, raisedWindowBorder, QStringLiteral("calculator"));
        CalculatorWindow::unload();
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
