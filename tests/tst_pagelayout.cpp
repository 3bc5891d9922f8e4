// The page images leave room for what lies over them: nothing is drawn under the chrome band at
// the top of the 1024 x 768 design screen or within its outer margin, and nothing under an answer
// row, an answer label, the instruction of page 7 or the pictures the help and the checks show.
// Each page is looked at as the learner meets it, every answer of it checked and its help used.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "imagelist.h"
#include "lesson.h"
#include "pagetable.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicture.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace {

const QRgb PageBackground = qRgb(0xfd, 0xfd, 0xf8);

// Where page text and drawings may stand on the design screen: below the chrome band, inside a
// margin on the other sides.
const QRect SafeOnScreen(12, 40, 1000, 716);

// Around what the program lays over a page, room for the eye as well.
const QMargins Clearance(3, 2, 3, 2);

struct Overlay {
    QString name;
    QRect rect; // in the page image's pixels
};

// A picture shown in a box over the page: what of it the box has room for.
struct Shown {
    QString name;
    QString source;
    QSize room;
};

struct ShownPage {
    QPoint origin; // the page image's top-left corner on the screen
    std::vector<Overlay> overlays;
    std::vector<Shown> pictures;
    std::optional<QRect> calculator; // its frame, on an exercise page
};

// A window manager's frame around the calculator, whose top-left corner stands where its Left and
// Top say: a title bar and thin borders, on the generous side (openbox draws 20 px and 1 px).
const QSize CalculatorFrame(8, 32);

// The page's words alone, drawn as the page draws them: its shapes are left out.
QImage pageWords(int page) {
    QFile file(ImageList::resourcePath(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray words;
    QXmlStreamReader in(&file);
    QXmlStreamWriter out(&words);
    static const QStringList kept = {"svg", "defs", "style", "g", "text", "tspan"};
    int skipping = 0;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && (skipping > 0 || !kept.contains(in.name().toString()))) {
            ++skipping;
            continue;
        }
        if (in.isEndElement() && skipping > 0) {
            --skipping;
            continue;
        }
        if (skipping == 0)
            out.writeCurrentToken(in);
    }
    QSvgRenderer svg(words);
    QImage image(ImageList::pixelSize(page), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(image.rect()));
    return image;
}

// The first pixel of `rect` in `image` that is not the page background, if any.
std::optional<QPoint> firstInk(const QImage& image, const QRect& rect) {
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if ((line[x] & RGB_MASK) != (PageBackground & RGB_MASK))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

QImage pageImage(int page) {
    return VbPicture::rasterise(ImageList::resourcePath(page), ImageList::pixelSize(page), 1.0)
        .convertToFormat(QImage::Format_RGB32);
}

// Walks the lesson from page 1 to 21 as a learner does: on page 10 and 11 the help is used, on
// every exercise page each answer is checked right. Records for each page where it lies and what
// the program has laid over it.
std::map<int, ShownPage> walkTheLesson() {
    std::map<int, ShownPage> pages;
    TestSupport::ShownCourse course;
    CourseWindow& w = course.w;
    const QWidget* page = w.view().pageBox->clientWidget();
    const QWidget* screen = w.form().widget();
    // Rows and labels lie inside the page box, the pictures on the window.
    auto inPage = [page, screen](const QWidget* widget) {
        const QPoint at = widget->mapTo(screen, QPoint(0, 0)) - page->mapTo(screen, QPoint(0, 0));
        return QRect(at, widget->size());
    };
    for (int n = 1; n <= ImageList::Count; ++n) {
        if (n > 1)
            w.nextClicked();
        if (n == 10 || n == 11)
            w.helpClicked();
        std::optional<QRect> calculator;
        if (const CalculatorWindow* c = CalculatorWindow::loaded()) {
            const VbForm& f = const_cast<CalculatorWindow*>(c)->form();
            const ScreenMetrics& m = ScreenMetrics::current();
            const QRect frame(m.toPixelsX(f.left()), m.toPixelsY(f.top()),
                              m.toPixelsX(f.width()) + CalculatorFrame.width(),
                              m.toPixelsY(f.height()) + CalculatorFrame.height());
            calculator = frame.translated(-page->mapTo(screen, QPoint(0, 0)));
        }
        for (const Exercise& e : ExerciseTable::exercises()) {
            if (e.page != n)
                continue;
            const int divisor = PageTable::divisor(n, e.row);
            course.stepTo(e.row, int(std::lround(double(e.expected) * divisor)));
            w.checkClicked(e.row);
        }
        ShownPage shown{page->mapTo(screen, QPoint(0, 0)), {}, {}, calculator};
        for (int row = 1; row <= 8; ++row) {
            for (const VbControl* c : {static_cast<const VbControl*>(w.view().row(row).box),
                                       static_cast<const VbControl*>(w.view().row(row).stepper),
                                       static_cast<const VbControl*>(w.view().row(row).check)}) {
                if (c->visible())
                    shown.overlays.push_back({c->name(), inPage(c->widget())});
            }
        }
        // A label's box may be wider than its words: what counts is where its words stand.
        std::vector<const VbLabel*> labels = {w.view().instruction};
        for (int row = 1; row <= 8; ++row)
            labels.push_back(w.view().row(row).answer);
        for (const VbLabel* l : labels) {
            if (!l->visible())
                continue;
            const QLabel* q = l->label();
            const int wrap = q->wordWrap() ? int(Qt::TextWordWrap) : 0;
            const QRect words = QFontMetrics(q->font()).boundingRect(
                QRect(QPoint(0, 0), q->size()), int(q->alignment()) | wrap, q->text());
            shown.overlays.push_back({l->name(), words.translated(inPage(q).topLeft())});
        }
        for (const VbPictureBox* c : {w.view().helpDataCard, w.view().helpResult119,
                                      w.view().helpResult106, w.view().resultCard}) {
            if (!c->visible())
                continue;
            shown.overlays.push_back({c->name(), inPage(c->widget())});
            shown.pictures.push_back({c->name(), c->picture().source(), c->clientWidget()->size()});
        }
        pages[n] = shown;
    }
    return pages;
}

} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT

    std::map<int, ShownPage> m_pages;

    void addPages() {
        QTest::addColumn<int>("page");
        for (int n = 1; n <= ImageList::Count; ++n)
            QTest::addRow("page %d", n) << n;
    }

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        m_pages = walkTheLesson();
        QCOMPARE(int(m_pages.size()), ImageList::Count);
    }

    // The corners hold the page background, which the other checks compare with.
    void pagesShareOneBackground_data() { addPages(); }
    void pagesShareOneBackground() {
        QFETCH(int, page);
        const QImage image = pageImage(page);
        const QRect r = image.rect();
        for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QCOMPARE(image.pixel(corner) & RGB_MASK, PageBackground & RGB_MASK);
    }

    // Every pixel of a page outside the safe area of the screen is background.
    void clearOfTheChromeAndTheScreenEdges_data() { addPages(); }
    void clearOfTheChromeAndTheScreenEdges() {
        QFETCH(int, page);
        const QImage image = pageImage(page);
        const QRect safe = SafeOnScreen.translated(-m_pages.at(page).origin);
        const int w = image.width();
        const int h = image.height();
        const QRect bands[] = {QRect(0, 0, w, safe.top()), QRect(0, safe.bottom() + 1, w, h),
                               QRect(0, safe.top(), safe.left(), safe.height()),
                               QRect(safe.right() + 1, safe.top(), w, safe.height())};
        for (const QRect& band : bands) {
            if (const auto ink = firstInk(image, band))
                QFAIL(qPrintable(QStringLiteral("drawn at (%1, %2), outside (%3, %4)-(%5, %6)")
                                     .arg(ink->x())
                                     .arg(ink->y())
                                     .arg(safe.left())
                                     .arg(safe.top())
                                     .arg(safe.right())
                                     .arg(safe.bottom())));
        }
    }

    // Rows, answer labels, the instruction and the pictures shown over a page cover only its
    // background, with some room around them.
    void overlaysCoverOnlyBackground_data() { addPages(); }
    void overlaysCoverOnlyBackground() {
        QFETCH(int, page);
        const QImage image = pageImage(page);
        for (const Overlay& o : m_pages.at(page).overlays) {
            const QRect room = o.rect.marginsAdded(Clearance);
            if (const auto ink = firstInk(image, room))
                QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3) %4 x %5 covers ink at (%6, %7)")
                                     .arg(o.name)
                                     .arg(o.rect.x())
                                     .arg(o.rect.y())
                                     .arg(o.rect.width())
                                     .arg(o.rect.height())
                                     .arg(ink->x())
                                     .arg(ink->y())));
        }
    }

    // Where the calculator opens on an exercise page, with its frame, it hides no word of the page
    // and nothing the program lays over it.
    void calculatorHidesNothing_data() {
        QTest::addColumn<int>("page");
        for (const int n : {6, 10, 11, 15, 18, 19})
            QTest::addRow("page %d", n) << n;
    }
    void calculatorHidesNothing() {
        QFETCH(int, page);
        const ShownPage& shown = m_pages.at(page);
        QVERIFY(shown.calculator);
        const QRect calc = *shown.calculator;
        const QImage words = pageWords(page);
        QVERIFY(!words.isNull());
        const QRect r = calc.intersected(words.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qAlpha(words.pixel(x, y)) != 0)
                    QFAIL(qPrintable(QStringLiteral("the calculator at (%1, %2)-(%3, %4) hides a "
                                                    "word at (%5, %6)")
                                         .arg(calc.left())
                                         .arg(calc.top())
                                         .arg(calc.right())
                                         .arg(calc.bottom())
                                         .arg(x)
                                         .arg(y)));
            }
        }
        // The diagram of page 19 comes once its check has closed the calculator.
        for (const Overlay& o : shown.overlays)
            QVERIFY2(o.name == QLatin1String("resultCard") || !o.rect.intersects(calc),
                     qPrintable(QStringLiteral("the calculator hides %1").arg(o.name)));
    }

    // The help's cards and the diagram of page 19 show whole in their boxes: nothing of them
    // falls outside the room the box gives them.
    void picturesShowWhole_data() { addPages(); }
    void picturesShowWhole() {
        QFETCH(int, page);
        for (const Shown& p : m_pages.at(page).pictures) {
            QSvgRenderer svg(p.source);
            QImage image(svg.defaultSize(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
            painter.end();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool inRoom = x < p.room.width() && y < p.room.height();
                    if (!inRoom && qAlpha(image.pixel(x, y)) != 0)
                        QFAIL(qPrintable(QStringLiteral("%1: (%2, %3) of %4 lies outside its %5 x "
                                                        "%6 box")
                                             .arg(p.name)
                                             .arg(x)
                                             .arg(y)
                                             .arg(p.source)
                                             .arg(p.room.width())
                                             .arg(p.room.height())));
                }
            }
        }
    }

    // The walk met what it was to look at: every row with its label checked, the instruction
    // of page 7, the help's pictures and the diagram of page 19.
    void walkShowedEverythingLaidOver() {
        const auto names = [this](int page) {
            QStringList list;
            for (const Overlay& o : m_pages.at(page).overlays)
                list << o.name;
            return list;
        };
        for (const Exercise& e : ExerciseTable::exercises()) {
            const QStringList shown = names(e.page);
            for (const QString& name : {QStringLiteral("row%1.box").arg(e.row),
                                        QStringLiteral("row%1.answer").arg(e.row)})
                QVERIFY2(shown.contains(name),
                         qPrintable(QStringLiteral("page %1: %2").arg(e.page).arg(name)));
        }
        QVERIFY(names(7).contains("instruction"));
        QVERIFY(names(10).contains("helpDataCard"));
        QVERIFY(names(11).contains("helpResult119") && names(11).contains("helpResult106"));
        QVERIFY(names(19).contains("resultCard"));
    }
};

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
