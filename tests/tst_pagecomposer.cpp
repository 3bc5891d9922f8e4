// AfficherPage: what each page hides, shows and lays out, on a pinned 1024 x 768 screen at 15 twips
// per pixel.
#include "calculatrice.h"
#include "coursewindow.h"
#include "lesson.h"
#include "imagelist.h"
#include "numbertext.h"
#include "pagetable.h"
#include "reviewtable.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <map>
#include <QLabel>
#include <QSet>
#include <QtTest>
#include <vector>

namespace {

constexpr float Px = 15.0f; // twips per pixel on the pinned screen
constexpr float ScreenW = 1024 * Px;
constexpr float ScreenH = 768 * Px;

// One answer row as a page lays it out and as it ends up. Row 1's left and top are pixels inside
// Picture1; a later row's are pixels added to Text1.Left and to the Top of the row above. Ranges
// and steps are the bar's after composing the page on a new window; `text` is what its box shows.
struct RowExpect {
    int row;
    float left, top;
    int smallChange, value, min, max;
    const char* text;
};

// clang-format off
const std::map<int, std::vector<RowExpect>> kRows = {
    {6,  {{1, 800, 213, 14, 168, 9940, 56, "0,0"},
          {2, 0,   360, 6,  24,  900,  12, "0,0"}}},
    {10, {{1, 190, 305, 2,  164, 9000, 56, "1,64"},
          {2, 520, 285, 7,  161, 350,  0,  "1,61"}}},
    {11, {{1, 753, 383, 4,  264, 8800, 56, "2,64"},
          {2, 0,   261, 6,  156, 7776, 12, "1,56"}}},
    {15, {{1, 83,  171, 5,  260, 860,  10, "26"},
          {2, 0,   41,  5,  160, 800,  10, "16"},
          {3, 0,   40,  5,  15,  700,  10, "1,5"},
          {4, 0,   39,  5,  160, 700,  15, "16"},
          {5, 0,   40,  4,  28,  600,  12, "2,8"},
          {6, 0,   39,  4,  12,  600,  4,  "1,2"},
          {7, 0,   41,  4,  32,  600,  8,  "3,2"},
          {8, 0,   40,  5,  170, 700,  15, "17"}}},
    {18, {{1, 103, 278, 5,  532, 2002, 132, "5,32"},
          {2, 0,   44,  5,  193, 908,  98,  "1,93"},
          {3, 0,   44,  5,  104, 999,  94,  "1,04"},
          {4, 0,   46,  15, 990, 2715, 45,  "9,9"},
          {5, 0,   45,  6,  879, 2220, 205, "87,9"},
          {6, 0,   45,  3,  12,  603,  3,   "0,12"},
          {7, 0,   48,  5,  950, 1305, 10,  "9,5"}}},
    {19, {{1, 760, 527, 13, 403, 2379, 195, "40,3"}}},
};
// clang-format on

const QStringList kAllRowsAndLabels = {
    "B_Valider",  "B_valider2", "B_valider3", "B_valider4", "B_valider5", "B_valider6",
    "B_valider7", "B_valider8", "Text1",      "Text2",      "Text3",      "Text4",
    "Text5",      "Text6",      "Text7",      "Text8",      "VScroll1",   "VScroll2",
    "VScroll3",   "VScroll4",   "VScroll5",   "VScroll6",   "VScroll7",   "VScroll8",
    "Label2",     "Label3",     "Label4",     "Label5",     "Label6",     "Label7",
    "Label8",     "Label10"};
const QStringList kFirstTwoRows = {"B_Valider", "B_valider2", "Text1",  "Text2",
                                   "VScroll1",  "VScroll2",   "Label2", "Label3"};

const char* const kClosingMessage =
    "Et voilà, vous venez de terminer cette séance. Si votre performance est supérieure à 15/20 "
    "vous pouvez passer à la suivante. Si ce n'est pas le cas, il vous serait profitable de "
    "reprendre cette séance depuis son début.";

// A window showing page 1 as at start-up.
struct Window {
    Lesson wLesson;
    CourseWindow w(wLesson);
    Window() { w.activate(); }
    void compose(int page) {
        w.lesson().page() = qint16(page);
        w.AfficherPage();
    }
};

// Every control's Visible, Enabled and place, to tell what a composition changed.
struct Snapshot {
    struct Entry {
        bool visible, enabled;
        float left, top, width, height;
        bool operator==(const Entry& o) const {
            return visible == o.visible && enabled == o.enabled && left == o.left && top == o.top &&
                   width == o.width && height == o.height;
        }
    };
    QHash<QString, Entry> entries;
    explicit Snapshot(const CourseWindow& w) {
        for (const auto& c : w.controls().all())
            entries.insert(c->name(), {c->visible(), c->enabled(), c->left(), c->top(), c->width(),
                                       c->height()});
    }
};

QPointF calculatorAt() {
    Calculatrice* c = Calculatrice::loaded();
    return c ? QPointF(c->form().left(), c->form().top()) : QPointF(-1, -1);
}

} // namespace

class TestPageComposer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    void cleanup() { Calculatrice::unload(); }

    void branchesNameOnlyExistingControls() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        auto exists = [&w](const char* name) { return w.control(QLatin1String(name)) != nullptr; };
        for (int page = 1; page <= PageBranches::PageCount; ++page) {
            for (const PageAction& action : PageBranches::forPage(page)->actions) {
                if (const auto* hide = std::get_if<HideControls>(&action)) {
                    for (const char* name : *hide->controls)
                        QVERIFY2(exists(name), name);
                } else if (const auto* e = std::get_if<SetEnabled>(&action)) {
                    QVERIFY2(exists(e->control), e->control);
                } else if (const auto* v = std::get_if<SetVisible>(&action)) {
                    QVERIFY2(exists(v->control), v->control);
                } else if (const auto* i = std::get_if<Instruction>(&action)) {
                    QVERIFY2(w.controls().get<VbLabel>(QLatin1String(i->label)), i->label);
                }
            }
        }
        QVERIFY(!PageBranches::forPage(0));
        QVERIFY(!PageBranches::forPage(23));
    }

    // The preamble runs on every call; a number outside 1..22 runs nothing else.
    void preambleOnEveryCall_data() {
        QTest::addColumn<int>("page");
        for (int page : {-1, 0, 1, 2, 7, 14, 21, 22, 23, 200})
            QTest::addRow("page %d", page) << page;
    }
    void preambleOnEveryCall() {
        QFETCH(int, page);
        Window win;
        CourseWindow& w = win.w;
        for (VbControl* c :
             {(VbControl*)w.view().helpDataCard, (VbControl*)w.view().helpResult119, (VbControl*)w.view().helpResult106})
            c->setVisible(true);
        const Snapshot before(w);
        const VbPicture picture = w.view().pageBox->picture();
        win.compose(page);
        QCOMPARE(w.view().pageNumber->caption(), QString::number(page));
        QVERIFY(!w.view().helpDataCard->visible());
        QVERIFY(!w.view().helpResult119->visible());
        QVERIFY(!w.view().helpResult106->visible());
        if (page >= 1 && page <= 22)
            return;
        QVERIFY(w.view().pageBox->picture() == picture);
        const Snapshot after(w);
        for (auto it = after.entries.begin(); it != after.entries.end(); ++it) {
            if (!QStringList{"Picture2", "Picture3", "Picture4"}.contains(it.key()))
                QVERIFY2(it.value() == before.entries.value(it.key()), qPrintable(it.key()));
        }
        QVERIFY(!Calculatrice::loaded());
    }

    // Step S: the page image at its own size, centred on the screen.
    void pageImageCentred_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("pixels");
        for (int page = 1; page <= 21; ++page) {
            const QSize size = page == 1   ? QSize(973, 730)
                               : page <= 6 ? QSize(1040, 780)
                                           : QSize(1000, 750);
            QTest::addRow("page %d", page) << page << size;
        }
    }
    void pageImageCentred() {
        QFETCH(int, page);
        QFETCH(QSize, pixels);
        Window win;
        CourseWindow& w = win.w;
        // Come from a page of another size so that both size and place must change.
        win.compose(page == 2 ? 7 : 2);
        win.compose(page);
        QCOMPARE(w.view().pageBox->picture().source(), ImageList::resourcePath(page));
        // A 2-pixel sunken border on each side.
        const float width = float(pixels.width() + 4) * Px;
        const float height = float(pixels.height() + 4) * Px;
        QCOMPARE(w.view().pageBox->width(), width);
        QCOMPARE(w.view().pageBox->height(), height);
        QCOMPARE(w.view().pageBox->left(), (ScreenW - width) / 2);
        QCOMPARE(w.view().pageBox->top(), (ScreenH - height) / 2);
    }

    // Plain pages: exactly the listed controls are hidden; navigation and the rest stay as they
    // were.
    void plainPageHides_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        const QStringList none;
        QTest::newRow("1") << 1 << QStringList{"Label4"} << none;
        QTest::newRow("2") << 2 << QStringList{"Label4"} << none;
        QTest::newRow("3") << 3 << none << none;
        QTest::newRow("4") << 4 << none << none;
        QTest::newRow("5") << 5 << kFirstTwoRows + QStringList{"Label6"} << none;
        QTest::newRow("7") << 7 << kFirstTwoRows << QStringList{"Label6"};
        QTest::newRow("8") << 8 << QStringList{"Label6"} << none;
        QTest::newRow("9") << 9 << kFirstTwoRows << none;
        QTest::newRow("12") << 12 << kFirstTwoRows << none;
        QTest::newRow("13") << 13 << none << none;
        QTest::newRow("14") << 14 << kAllRowsAndLabels << none;
        QTest::newRow("16") << 16 << kAllRowsAndLabels << none;
        QTest::newRow("17") << 17 << kAllRowsAndLabels + QStringList{"Picture7"} << none;
        QTest::newRow("20") << 20
                            << QStringList{"B_Valider", "Text1", "VScroll1", "Label2", "Picture7"}
                            << none;
        // The closing page's review goes and comes with its message.
        QTest::newRow("21") << 21 << QStringList{"Label2", "Label6", "Bilan"} << none;
        QTest::newRow("22") << 22 << QStringList{"B_Valider", "Label3"}
                            << QStringList{"Label2", "Label6", "Bilan"};
    }
    void plainPageHides() {
        QFETCH(int, page);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        Window win;
        CourseWindow& w = win.w;
        // Everything a page could have left on screen, and navigation as a check leaves it.
        for (const auto& c : w.controls().all())
            c->setVisible(true);
        w.view().previousButton->setEnabled(false);
        w.view().nextButton->setEnabled(true);
        const Snapshot before(w);
        win.compose(page);
        const Snapshot after(w);
        hidden << "Picture2"
               << "Picture3"
               << "Picture4";
        for (const auto& c : w.controls().all()) {
            const QString& name = c->name();
            QVERIFY2(c->visible() == !hidden.contains(name), qPrintable(name));
            if (hidden.contains(name) || shown.contains(name) || name == "Picture1")
                continue;
            // Only Label1's caption changes among the others.
            QVERIFY2(before.entries.value(name) == after.entries.value(name), qPrintable(name));
        }
        QVERIFY(!Calculatrice::loaded());
    }

    // Exercise pages: what they hide before laying out their rows; the rows they lay out show
    // again, every other control stays as it was.
    void exercisePageHides_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("hidden");
        QStringList afterNineteen = kAllRowsAndLabels;
        for (const char* shown : {"B_Valider", "Text1", "VScroll1"})
            afterNineteen.removeAll(QLatin1String(shown));
        QTest::newRow("6") << 6 << QStringList{"Label6"};
        QTest::newRow("10") << 10 << QStringList();
        QTest::newRow("11") << 11 << QStringList{"Label2", "Label3", "Label4"};
        QTest::newRow("15") << 15 << QStringList();
        QTest::newRow("18") << 18 << QStringList();
        QTest::newRow("19") << 19 << afterNineteen;
    }
    void exercisePageHides() {
        QFETCH(int, page);
        QFETCH(QStringList, hidden);
        Window win;
        CourseWindow& w = win.w;
        for (const auto& c : w.controls().all())
            c->setVisible(true);
        win.compose(page);
        hidden << "Picture2"
               << "Picture3"
               << "Picture4";
        for (const auto& c : w.controls().all())
            QVERIFY2(c->visible() == !hidden.contains(c->name()), qPrintable(c->name()));
    }

    // Exercise pages composed on a new window: each row where step R puts it, the bars' settings,
    // the text the change handling left, the answer value, navigation off, the calculator placed.
    void exercisePage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<float>("answer");
        QTest::addColumn<bool>("fromPicture1");
        QTest::addColumn<QPointF>("calculatorPx");
        // clang-format off
        QTest::newRow("6")  << 6  << 0.0f  << false << QPointF(750, 320);
        QTest::newRow("10") << 10 << 1.61f << false << QPointF(750 - 180, 320 - 65);
        QTest::newRow("11") << 11 << 1.56f << true  << QPointF(600, 151);
        QTest::newRow("15") << 15 << 17.0f << true  << QPointF(580, 90);
        QTest::newRow("18") << 18 << 9.5f  << true  << QPointF(580, 60);
        QTest::newRow("19") << 19 << 40.3f << true  << QPointF(441, 520);
        // clang-format on
    }
    void exercisePage() {
        QFETCH(int, page);
        QFETCH(float, answer);
        QFETCH(bool, fromPicture1);
        QFETCH(QPointF, calculatorPx);
        Window win;
        CourseWindow& w = win.w;
        win.compose(page);

        float firstLeft = 0;
        float aboveTop = 0;
        for (const RowExpect& r : kRows.at(page)) {
            const float left = r.row == 1 ? r.left * Px : firstLeft + r.left * Px;
            const float top = r.row == 1 ? r.top * Px : aboveTop + r.top * Px;
            firstLeft = r.row == 1 ? left : firstLeft;
            aboveTop = top;
            const VbTextBox& text = *w.text(r.row);
            const VbVScrollBar& bar = *w.view().row(r.row).stepper;
            const VbCommandButton& button = *w.view().row(r.row).check;
            const QByteArray row = QByteArray::number(r.row);

            QCOMPARE(text.left(), left);
            QCOMPARE(text.top(), top);
            QCOMPARE(bar.left(), left + 800 + 2 * Px);
            QCOMPARE(bar.top(), top);
            QCOMPARE(button.left(), left + 800 + 2 * Px + 240 + 2 * Px);
            QCOMPARE(button.top(), top);
            QCOMPARE(text.width(), 800.0f);
            QCOMPARE(button.width(), 900.0f);
            QVERIFY2(text.visible() && bar.visible() && button.visible(), row);
            QVERIFY2(button.enabled(), row);

            QCOMPARE(bar.smallChange(), r.smallChange);
            QCOMPARE(bar.value(), r.value);
            QCOMPARE(bar.min(), r.min);
            QCOMPARE(bar.max(), r.max);
            QCOMPARE(text.text(), QString::fromUtf8(r.text));
            // The row is checked on the number its box shows; "0,0" is 0.
            QCOMPARE(w.lesson().state().rowValue(r.row), float(NumberText::parse(text.text())));
        }
        QCOMPARE(w.state().ValeurReponse, answer);
        QVERIFY(!w.view().previousButton->enabled());
        QVERIFY(!w.view().nextButton->enabled());

        QVERIFY(Calculatrice::loaded());
        QVERIFY(Calculatrice::loaded()->form().isShown());
        const QPointF origin =
            fromPicture1 ? QPointF(w.view().pageBox->left(), w.view().pageBox->top()) : QPointF(0, 0);
        QCOMPARE(calculatorAt(), origin + calculatorPx * Px);
    }

    // Walking the lesson in order, each bar meets the range the pages before left it: every start
    // value must lie inside the range in force when it is set, or the bar would bring it to an end.
    void startValuesInsideTheRangeInForce() {
        Window win;
        CourseWindow& w = win.w;
        struct Change {
            int value, low, high;
        };
        std::map<int, std::vector<Change>> changes;
        for (int n = 1; n <= 8; ++n) {
            VbVScrollBar* bar = w.view().row(n).stepper;
            const std::function<void()> stepper = bar->onChange;
            bar->onChange = [&changes, bar, n, stepper] {
                changes[n].push_back({bar->value(), std::min(bar->min(), bar->max()),
                                      std::max(bar->min(), bar->max())});
                stepper();
            };
        }
        for (int page = 1; page <= 22; ++page) {
            std::map<int, int> held;
            for (int n = 1; n <= 8; ++n)
                held[n] = w.view().row(n).stepper->value();
            changes.clear();
            win.compose(page);
            if (!kRows.count(page)) {
                QVERIFY2(changes.empty(), qPrintable(QString::number(page)));
                continue;
            }
            for (const RowExpect& r : kRows.at(page)) {
                const QString where = QStringLiteral("page %1 row %2").arg(page).arg(r.row);
                const std::vector<Change>& seen = changes[r.row];
                if (held[r.row] == r.value) {
                    QVERIFY2(seen.empty(), qPrintable(where));
                    QCOMPARE(w.text(r.row)->text(), QStringLiteral("0,0"));
                } else {
                    // The start value is the bar's last change, made while it lay in range.
                    QVERIFY2(!seen.empty(), qPrintable(where));
                    const Change& last = seen.back();
                    QVERIFY2(last.value == r.value, qPrintable(where));
                    QVERIFY2(last.low <= r.value && r.value <= last.high, qPrintable(where));
                    QVERIFY2(w.text(r.row)->text() != QStringLiteral("0,0"), qPrintable(where));
                }
                QVERIFY2(w.view().row(r.row).stepper->value() == r.value, qPrintable(where));
                QVERIFY2(w.view().row(r.row).stepper->min() == r.min, qPrintable(where));
                QVERIFY2(w.view().row(r.row).stepper->max() == r.max, qPrintable(where));
            }
        }
        // Ranges carried through: page 19 met the one page 18 left on VScroll1.
        QCOMPARE(w.view().row(1).stepper->min(), 2379);
        QCOMPARE(w.view().row(1).stepper->max(), 195);
        QCOMPARE(w.view().row(8).stepper->min(), 700);
    }

    // Page 18 after page 15: rows 4, 5 and 7 set their range before their start value.
    void pageEighteenAfterFifteen() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(15);
        QCOMPARE(w.view().row(4).stepper->min(), 700);
        QCOMPARE(w.view().row(4).stepper->max(), 15);
        win.compose(16);
        win.compose(17);
        win.compose(18);
        const int rows[] = {4, 5, 7};
        const int values[] = {990, 879, 950};
        const int mins[] = {2715, 2220, 1305};
        const int maxes[] = {45, 205, 10};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.view().row(rows[i]).stepper->value(), values[i]);
            QCOMPARE(w.view().row(rows[i]).stepper->min(), mins[i]);
            QCOMPARE(w.view().row(rows[i]).stepper->max(), maxes[i]);
        }
        QCOMPARE(w.view().row(4).box->text(), QStringLiteral("9,9"));
        QCOMPARE(w.view().row(5).box->text(), QStringLiteral("87,9"));
        QCOMPARE(w.state().ValeurReponse, 9.5f);
        // Row 8 stays as page 17 left it.
        QVERIFY(!w.view().row(8).box->visible());
        QVERIFY(!w.view().row(8).stepper->visible());
        QVERIFY(!w.view().row(8).check->visible());
    }

    void pageEighteenLeavesRowEight() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(15);
        const Snapshot before(w);
        const QString text = w.view().row(8).box->text();
        win.compose(18);
        const Snapshot after(w);
        for (const char* name : {"Text8", "VScroll8", "B_valider8"})
            QVERIFY2(after.entries.value(name) == before.entries.value(name), name);
        QCOMPARE(w.view().row(8).box->text(), text);
        QCOMPARE(w.view().row(8).stepper->value(), 170);
        QCOMPARE(w.view().row(8).stepper->min(), 700);
    }

    // Reaching 16 from 15 clears every row, checked or not; 17 also clears the diagram of page
    // 19's check; 16 and 19 leave it.
    void leavingTheRowsPages() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(15);
        for (int n = 1; n <= 8; ++n)
            w.view().row(n).answer->setVisible(true);
        w.view().row(3).check->setEnabled(false);
        w.view().resultCard->setVisible(true);
        win.compose(16);
        for (const QString& name : kAllRowsAndLabels)
            QVERIFY2(!w.control(name)->visible(), qPrintable(name));
        QVERIFY(w.view().resultCard->visible());
        win.compose(19);
        QVERIFY(w.view().resultCard->visible());
        win.compose(17);
        QVERIFY(!w.view().resultCard->visible());
    }

    void pageOneByNavigationHidesTheNotice() {
        Window win;
        CourseWindow& w = win.w;
        w.form().show();
        QVERIFY(w.view().row(3).answer->visible());
        w.view().nextButton->click();
        QCOMPARE(w.lesson().page(), qint16(2));
        QVERIFY(!w.view().row(3).answer->visible());
        // Page 1 hides it by itself as well.
        w.view().row(3).answer->setVisible(true);
        w.view().previousButton->click();
        QCOMPARE(w.lesson().page(), qint16(1));
        QVERIFY(!w.view().row(3).answer->visible());
        QCOMPARE(w.view().pageBox->picture().source(), ImageList::resourcePath(1));
    }

    void pageSevenInstruction() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(7);
        QVERIFY(w.view().row(4).answer->visible());
        QVERIFY(w.view().row(4).answer->font().italic);
        QCOMPARE(w.view().row(4).answer->caption(), QStringLiteral("Copiez le contenu de ce tableau."));
        QCOMPARE(w.view().row(4).answer->left(), 100 * Px);
        QCOMPARE(w.view().row(4).answer->top(), 660 * Px);
        QCOMPARE(w.view().row(4).answer->width(), 170 * Px);
        // Its design colour and wrapping stay.
        QCOMPARE(w.view().row(4).answer->foreColor(), QColor(192, 0, 0));
        QVERIFY(w.view().row(4).answer->wordWrap());
        win.compose(8);
        QVERIFY(!w.view().row(4).answer->visible());
    }

    // Each composition of page 10 moves the calculator from where it is; page 11 places it.
    void pageTenMovesTheCalculatorEachTime() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(10);
        QCOMPARE(calculatorAt(), QPointF(570, 255) * Px);
        w.view().row(1).box->setText(QStringLiteral("x"));
        w.state().ValeurReponse = 5.0f;
        w.state().setValeurLigne(1, 5.0f);
        w.state().setValeurLigne(2, 5.0f);
        win.compose(10);
        QCOMPARE(calculatorAt(), QPointF(390, 190) * Px);
        // The bars already held their start values: the boxes keep "0,0", the rows are 0 as their
        // boxes show, and the shared answer stays.
        QCOMPARE(w.view().row(1).box->text(), QStringLiteral("0,0"));
        QCOMPARE(w.view().row(2).box->text(), QStringLiteral("0,0"));
        QCOMPARE(w.lesson().state().rowValue(1), 0.0f);
        QCOMPARE(w.lesson().state().rowValue(2), 0.0f);
        QCOMPARE(w.state().ValeurReponse, 5.0f);
        win.compose(11);
        QCOMPARE(calculatorAt(),
                 QPointF(w.view().pageBox->left() + 600 * Px, w.view().pageBox->top() + 151 * Px));
    }

    // The help button: shown beside the logo strip by page 10, enabled (not shown) by page 11.
    void helpButton() {
        Window win;
        CourseWindow& w = win.w;
        w.view().helpButton->setEnabled(false);
        win.compose(11);
        QVERIFY(!w.view().helpButton->visible());
        QVERIFY(w.view().helpButton->enabled());
        QCOMPARE(w.view().helpButton->top(), w.view().closeButton->top());
        QCOMPARE(w.view().helpButton->left(), w.view().markPanel->left() + w.view().markPanel->width() + Px);
        w.view().helpButton->setEnabled(false);
        // The strip grows when the mark is shown; the button follows it on the next page 10.
        w.view().markPanel->setWidth(3000);
        win.compose(10);
        QVERIFY(w.view().helpButton->visible());
        QVERIFY(!w.view().helpButton->enabled());
        QCOMPARE(w.view().helpButton->left(), w.view().markPanel->left() + 3000 + Px);
        win.compose(12);
        QVERIFY(w.view().helpButton->visible());
    }

    // The closing page: no image, Picture1 as page 21 left it, the message wrapped at 550 px and
    // the address under it, both centred.
    void closingPage() {
        Window win;
        CourseWindow& w = win.w;
        win.compose(21);
        const QRectF page(w.view().pageBox->left(), w.view().pageBox->top(), w.view().pageBox->width(),
                          w.view().pageBox->height());
        w.view().row(1).check->setVisible(true);
        w.view().row(2).answer->setVisible(true);
        win.compose(22);
        QVERIFY(w.view().pageBox->picture().isNull());
        QCOMPARE(QRectF(w.view().pageBox->left(), w.view().pageBox->top(), w.view().pageBox->width(),
                        w.view().pageBox->height()),
                 page);
        QVERIFY(!w.view().row(1).check->visible());
        QVERIFY(!w.view().row(2).answer->visible());

        const VbLabel& message = *w.view().row(1).answer;
        QCOMPARE(message.caption(), QString::fromUtf8(kClosingMessage));
        QVERIFY(message.autoSize());
        QVERIFY(message.wordWrap());
        QCOMPARE(message.width(), 550 * Px);
        QCOMPARE(message.left(), (page.width() - 550 * Px) / 2);
        QCOMPARE(message.top(), 140 * Px);
        QVERIFY(message.visible());
        // Wrapped: several lines high.
        QVERIFY(message.height() > 3 * message.label()->fontMetrics().height() * Px);

        const VbLabel& address = *w.view().row(4).answer;
        QCOMPARE(address.caption(), QStringLiteral("www.norvela.example"));
        QCOMPARE(address.left(), (page.width() - address.width()) / 2);
        QCOMPARE(address.top(), message.top() + message.height() + 40 * Px);
        QVERIFY(address.visible());
        QVERIFY(!Calculatrice::loaded());

        // The review under the address, across the page inside its margins.
        const VbControl& review = *w.view().review;
        QVERIFY(review.visible());
        QCOMPARE(review.top(), address.top() + address.height() + 24 * Px);
        QCOMPARE(review.left(), 20 * Px);
        QCOMPARE(review.left() + review.width(), page.width() - 2 * 2 * Px - 20 * Px);
        QCOMPARE(review.top() + review.height(), page.height() - 2 * 2 * Px - 20 * Px);

        // Back to 21: the labels and the review go, the image comes back.
        win.compose(21);
        QVERIFY(!w.view().row(1).answer->visible());
        QVERIFY(!w.view().row(4).answer->visible());
        QVERIFY(!w.view().review->visible());
        QCOMPARE(w.view().pageBox->picture().source(), ImageList::resourcePath(21));
    }

    // What a learner sees: each exercise page, the instruction of page 7 and the closing page,
    // rows inside the page area.
    void exercisePagesRender_data() {
        QTest::addColumn<int>("page");
        for (int page : {6, 7, 10, 11, 15, 18, 19, 22})
            QTest::addRow("page %d", page) << page;
    }
    void exercisePagesRender() {
        QFETCH(int, page);
        Window win;
        CourseWindow& w = win.w;
        w.form().show();
        // Arrived at as in the lesson: page 2 has taken the start-up notice away.
        win.compose(2);
        if (page == 22) {
            // Page 7 gave Label6 its width; the checks of pages 18 (row 4) and 19 restyled both
            // labels beside their buttons.
            win.compose(7);
            for (VbLabel* label : {w.view().row(1).answer, w.view().row(4).answer}) {
                label->setAutoSize(true);
                label->setFont({QStringLiteral("times new roman"), 14.0f, true, false});
            }
            win.compose(21);
        }
        win.compose(page);
        const QImage shot = w.form().widget()->grab().toImage();
        QVERIFY(shot.save(TestSupport::shotPath(QStringLiteral("composer-page%1.png").arg(page))));
        QCOMPARE(shot.size(), QSize(1024, 768));
        const QWidget* inside = w.view().pageBox->clientWidget();
        for (int n = 1; n <= 8; ++n) {
            const QWidget* button = w.view().row(n).check->widget();
            if (!w.view().row(n).check->visible())
                continue;
            QVERIFY2(inside->rect().contains(button->geometry()), qPrintable(w.view().row(n).check->name()));
            QVERIFY2(inside->rect().contains(w.view().row(n).box->widget()->geometry()),
                     qPrintable(w.view().row(n).box->name()));
        }
        if (page == 22) {
            QVERIFY(inside->rect().contains(w.view().row(1).answer->widget()->geometry()));
            QVERIFY(inside->rect().contains(w.view().row(4).answer->widget()->geometry()));
        }
    }
};

QTEST_MAIN(TestPageComposer)
#include "tst_pagecomposer.moc"
