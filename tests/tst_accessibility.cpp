// What a screen reader finds: the names of the controls of the course window, the calculator and
// the about box, the page box's description, and the events that announce a page, a checked
// answer and the calculator's readout.
#include "aboutbox.h"
#include "accessibility.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "lesson.h"
#include "mark.h"
#include "pagetext.h"
#include "reviewtable.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QAccessible>
#include <QtTest>

// Qt passes accessibility events on only while an assistive technology listens; the test switches
// that on through the platform layer, which only Qt's private headers reach.
#if __has_include(<qpa/qplatformaccessibility.h>)
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QtGui/private/qguiapplication_p.h>
#define LESSON_CAN_LISTEN 1
#endif

namespace {

// An event as an assistive technology receives it, with what it then reads from the object.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString name;
    QString description;
    QString value;
};

// The events live in a function-local static because `listen` is a plain function handed to Qt and
// can hold no state of its own. `init` empties the list before each test.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

// Installed as Qt's update handler. It reads the name and description when the event arrives, so a
// test later sees what was announced then, not what the object says afterwards.
void listen(QAccessibleEvent* event) {
    Heard h{event->type(), event->object(), {}, {}, {}};
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        h.name = iface->text(QAccessible::Name);
        h.description = iface->text(QAccessible::Description);
    }
    // Only a ValueChanged event is a QAccessibleValueChangeEvent, so the type test is what makes
    // the static_cast valid. Every other event keeps an empty value.
    if (event->type() == QAccessible::ValueChanged)
        h.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    // The list keeps arrival order, and `heardFrom` preserves it when it filters.
    heard().push_back(h);
}

// The object is matched by address only. It is never dereferenced, so an event from a widget
// already destroyed is still safe to compare.
std::vector<Heard> heardFrom(const QObject* object, QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& h : heard()) {
        if (h.object == object && h.type == type)
            found.push_back(h);
    }
    return found;
}

QAccessibleInterface* iface(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// A widget without an accessible interface yields a visible placeholder. A failing comparison then
// prints it instead of dereferencing null.
QString nameOf(QWidget* w) {
    QAccessibleInterface* i = iface(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString descriptionOf(QWidget* w) {
    QAccessibleInterface* i = iface(w);
    return i ? i->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

struct Course : TestSupport::ShownCourse {
    // Alerts that announce a page or a checked answer are raised on this widget, so tests filter
    // the heard events by it.
    QWidget* announcer() { return w.accessibility().announcer().widget(); }
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        // Installed once for the whole run, so every event of every test passes through `listen`.
        QAccessible::installUpdateHandler(listen);
    }
    void cleanupTestCase() {
        // Handing back null removes `listen` before the test object goes away.
        QAccessible::installUpdateHandler(nullptr);
        // A test that fails before its own `unload` call would leave these windows loaded.
        // Unloading them here keeps them from outliving the run.
        CalculatorWindow::unload();
        AboutBox::unload();
    }
    void init() { heard().clear(); }

    void courseControlsHaveFrenchNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("B_Pag_P") << "B_Pag_P" << QStringLiteral("Page précédente");
        QTest::newRow("B_Pag_S") << "B_Pag_S" << QStringLiteral("Page suivante");
        QTest::newRow("B_Fermer") << "B_Fermer" << QStringLiteral("Fermer");
        QTest::newRow("B_Aide") << "B_Aide" << QStringLiteral("Aide");
        QTest::newRow("Image1") << "Image1" << QStringLiteral("Logo : à propos");
        // Row 1's check button is spelled `B_Valider`, while rows 2 to 8 use `B_valider<n>`. For
        // example, row 3 expects Text3 "Réponse 3", VScroll3 "Réglage de la réponse 3" and
        // B_valider3 "Valider la réponse 3".
        for (int row = 1; row <= 8; ++row) {
            const QString check =
                row == 1 ? QStringLiteral("B_Valider") : QStringLiteral("B_valider%1").arg(row);
            QTest::addRow("Text%d", row)
                << QStringLiteral("Text%1").arg(row) << QStringLiteral("Réponse %1").arg(row);
            QTest::addRow("VScroll%d", row) << QStringLiteral("VScroll%1").arg(row)
                                            << QStringLiteral("Réglage de la réponse %1").arg(row);
            QTest::addRow("%s", qPrintable(check))
                << check << QStringLiteral("Valider la réponse %1").arg(row);
        }
    }
    void courseControlsHaveFrenchNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        Course l;
        l.open(15); // all eight rows shown
        VbControl* c = l.w.control(control);
        QVERIFY(c);
        QCOMPARE(nameOf(c->widget()), name);
    }

    void everyUsableControlIsNamed() {
        Course l;
        // These pages are spread across the course, so different sets of rows and buttons are
        // visible on each.
        for (int page : {1, 6, 10, 15, 18, 22}) {
            l.open(page);
            QSet<QString> names;
            for (const auto& control : l.w.controls().all()) {
                QWidget* w = control->widget();
                // Only buttons, text boxes, scroll bars and images count as usable. Labels and
                // picture boxes may stay unnamed.
                const bool usable = dynamic_cast<VbCommandButton*>(control.get()) ||
                                    dynamic_cast<VbTextBox*>(control.get()) ||
                                    dynamic_cast<VbVScrollBar*>(control.get()) ||
                                    dynamic_cast<VbImage*>(control.get());
                // Hidden controls are skipped, because a screen reader does not reach them.
                if (!usable || !w->isVisible())
                    continue;
                const QString name = nameOf(w);
                QVERIFY2(!name.isEmpty(), qPrintable(control->name()));
                // Names must differ only among the controls of one page, since the set is rebuilt
                // for each page.
                QVERIFY2(!names.contains(name), qPrintable(name));
                names.insert(name);
            }
        }
    }

    // The pictures shown over a page have a name, and their words as description once shown.
    void picturesOverThePageAreDescribed() {
        Course l;
        l.open(10);
        // Page 10 offers the help button. Clicking it shows the copper data card, whose text then
        // becomes its description.
        l.w.view().helpButton->click();
        QVERIFY(l.w.view().helpDataCard->widget()->isVisible());
        QCOMPARE(nameOf(l.w.view().helpDataCard->widget()),
                 QStringLiteral("Aide : données du cuivre"));
        const QString card = descriptionOf(l.w.view().helpDataCard->widget());
        QVERIFY2(card.startsWith(QStringLiteral("Cuivre\n")), qPrintable(card));
        QVERIFY2(card.contains(QStringLiteral("0,0159 Ω·mm²/m à 0 °C")), qPrintable(card));
        QVERIFY2(card.contains(QStringLiteral("α = 0,004 /°C")), qPrintable(card));

        l.open(19);
        // On page 19, 2197 is the value whose answer reads "219,7 V". Checking it shows the result
        // card, and the card's description carries that figure.
        l.stepTo(1, 2197);
        l.w.view().row(1).check->click();
        QVERIFY(l.w.view().resultCard->widget()->isVisible());
        QCOMPARE(nameOf(l.w.view().resultCard->widget()),
                 QStringLiteral("Schéma : chutes de tension dans la ligne"));
        QVERIFY(descriptionOf(l.w.view().resultCard->widget()).contains(QStringLiteral("219,7 V")));
        QCOMPARE(nameOf(l.w.view().helpResult119->widget()), QStringLiteral("Résultat"));
    }

    void calculatorIsNamed() {
        CalculatorWindow* calc = CalculatorWindow::show();
        QSet<QString> names;
        for (const char* caption : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "CE",
                                    "+", "-", "X", "/", "=", "%", ","}) {
            VbCommandButton* key = calc->key(QLatin1String(caption));
            QVERIFY2(key, caption);
            const QString name = nameOf(key->widget());
            // A name equal to its caption would make a key read as a bare symbol. For example, "7"
            // must be named "sept".
            QVERIFY2(!name.isEmpty() && name != QLatin1String(caption), caption);
            names.insert(name);
        }
        // There are 19 captions, so 19 distinct names means no two keys share a name.
        QCOMPARE(names.size(), 19);
        QVERIFY(names.contains(QStringLiteral("sept")));
        QVERIFY(names.contains(QStringLiteral("plus")));
        QVERIFY(names.contains(QStringLiteral("égal")));
        QCOMPARE(nameOf(calc->readout().widget()), QStringLiteral("Affichage"));
        CalculatorWindow::unload();
    }

    void aboutBoxIsNamed() {
        AboutBox::open();
        AboutBox* box = AboutBox::loaded();
        QVERIFY(box);
        QCOMPARE(nameOf(box->okButton.widget()), QStringLiteral("OK"));
        AboutBox::unload();
    }

    void pageBoxDescribesThePage_data() {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= 22; ++page)
            QTest::addRow("page %d", page) << page;
    }
    void pageBoxDescribesThePage() {
        QFETCH(int, page);
        Course l;
        // The course starts on page 1, so only later pages are opened.
        if (page > 1)
            l.open(page);
        QWidget* box = l.w.view().pageBox->widget();
        QCOMPARE(nameOf(box), QStringLiteral("Page %1 sur 22").arg(page));
        const QString description = descriptionOf(box);
        const QString image = PageText::ofPage(page);
        QVERIFY(!description.isEmpty());
        // Page 22 has no page image, so only pages 1 to 21 must have image text for the
        // description to start with.
        if (page <= 21) {
            QVERIFY(!image.isEmpty());
            QVERIFY(description.startsWith(image));
        }
        // What the program writes on the page is part of it.
        for (const auto& control : l.w.controls().all()) {
            // Only visible labels placed directly in the page box's client area count as written
            // on the page.
            const auto* label = dynamic_cast<const VbLabel*>(control.get());
            if (label && label->visible() &&
                label->widget()->parentWidget() == l.w.view().pageBox->clientWidget())
                QVERIFY2(description.contains(label->caption()), qPrintable(label->name()));
        }
    }

    void pageDescriptionsCarryTheirWrittenLines_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("words");
        QTest::newRow("footer notice") << 1 << CourseWindow::footerNoticeText();
        QTest::newRow("copy the table") << 7 << QStringLiteral("Copiez le contenu de ce tableau.");
        // An empty string selects the closing-page branch below instead of a substring check.
        QTest::newRow("closing message") << 22 << QString();
    }
    void pageDescriptionsCarryTheirWrittenLines() {
        QFETCH(int, page);
        QFETCH(QString, words);
        Course l;
        if (page > 1)
            l.open(page);
        const QString description = descriptionOf(l.w.view().pageBox->widget());
        if (!words.isEmpty()) {
            QVERIFY(description.contains(words));
            return;
        }
        // The last page has no image: its message, then its address.
        const VbLabel& message = *l.w.view().closingMessage;
        const VbLabel& address = *l.w.view().webAddress;
        QVERIFY(message.visible());
        QVERIFY(address.visible());
        QVERIFY(!address.caption().isEmpty());
        // The closing page's description is exactly these two captions joined by a newline, with
        // nothing before or after.
        QCOMPARE(description, message.caption() + QLatin1Char('\n') + address.caption());
    }

    void descriptionFollowsThePageByTheArrows() {
        Course l;
        l.w.view().nextButton->click();
        QCOMPARE(nameOf(l.w.view().pageBox->widget()), QStringLiteral("Page 2 sur 22"));
        QVERIFY(descriptionOf(l.w.view().pageBox->widget()).startsWith(PageText::ofPage(2)));
        l.w.view().previousButton->click();
        QCOMPARE(nameOf(l.w.view().pageBox->widget()), QStringLiteral("Page 1 sur 22"));
        QVERIFY(descriptionOf(l.w.view().pageBox->widget()).startsWith(PageText::ofPage(1)));
    }

    void pageChangeIsAnnounced() {
        // Without an active assistive technology, Qt passes no events to `listen`, so these tests
        // cannot observe anything.
        if (!startListening())
            QSKIP("Qt's private headers are not installed: accessibility cannot be switched on");
        Course l;
        // Building the course raises events of its own, which must not be counted as the page
        // change.
        heard().clear();
        l.w.view().nextButton->click();
        // `value(0)` gives an empty string when the page has no lines, and the next check rejects
        // that.
        const QString firstLine = PageText::lines(QStringLiteral(":/pages/page02.svg")).value(0);
        QVERIFY(!firstLine.isEmpty());
        const QString expected = QStringLiteral("Page 2 sur 22 : ") + firstLine;
        QCOMPARE(l.w.accessibility().announcer().lastAnnouncement(), expected);
        const std::vector<Heard> alerts = heardFrom(l.announcer(), QAccessible::Alert);
        // Exactly one alert is expected, so a page change announced twice fails here.
        QCOMPARE(alerts.size(), size_t(1));
        QCOMPARE(alerts[0].name, expected);
        const std::vector<Heard> described =
            heardFrom(l.w.view().pageBox->widget(), QAccessible::DescriptionChanged);
        // The description may change several times while the page is built, so only the last
        // change is checked.
        QVERIFY(!described.empty());
        QVERIFY(described.back().description.startsWith(PageText::ofPage(2)));
    }

    void checkedAnswerIsAnnounced_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("noteBefore");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<double>("noteAfter");
        // The mark moves from 0 to 1 on a right answer and from 1 to 0.5 on a wrong one. A wrong
        // answer at 0 leaves it at 0 on this page.
        QTest::newRow("right") << 5348 << 0.0 << QStringLiteral("Bonne réponse") << 1.0;
        QTest::newRow("wrong") << 5349 << 1.0 << QStringLiteral("Réponse inexacte") << 0.5;
        QTest::newRow("wrong at nought")
            << 5349 << 0.0 << QStringLiteral("Réponse inexacte") << 0.0;
    }
    void checkedAnswerIsAnnounced() {
        QFETCH(int, value);
        QFETCH(double, noteBefore);
        QFETCH(QString, verdict);
        QFETCH(double, noteAfter);
        if (!startListening())
            QSKIP("Qt's private headers are not installed: accessibility cannot be switched on");
        Course l;
        l.open(6);
        // Row 2 answered right first where the mark must start at 1.
        if (noteBefore > 0) {
            // Row 2 right at 522 raises the mark to 1 before row 1 is checked.
            l.stepTo(2, 522);
            l.w.checkClicked(2);
        }
        QCOMPARE(l.w.lesson().mark(), Mark::of(noteBefore));
        l.stepTo(1, value);
        heard().clear();
        l.w.view().row(1).check->click();
        QCOMPARE(l.w.lesson().mark(), Mark::of(noteAfter));
        // For the right row this is "Bonne réponse : 53,48 Ohm. " followed by the performance text
        // for a mark of 1.
        const QString expected =
            verdict + QStringLiteral(" : 53,48 Ohm. ") + Mark::performance(Mark::of(noteAfter));
        // This guards the expected string itself, so a performance text in another form fails here
        // instead of in the comparison below.
        QVERIFY(expected.endsWith(QStringLiteral("/20")));
        QCOMPARE(l.w.accessibility().announcer().lastAnnouncement(), expected);
        const std::vector<Heard> alerts = heardFrom(l.announcer(), QAccessible::Alert);
        QCOMPARE(alerts.size(), size_t(1));
        QCOMPARE(alerts[0].name, expected);
    }

    void calculatorReadoutIsAnnounced() {
        if (!startListening())
            QSKIP("Qt's private headers are not installed: accessibility cannot be switched on");
        CalculatorWindow* calc = CalculatorWindow::show();
        // "C" clears the readout first, so the sequence starts from a known value whatever an
        // earlier test left.
        calc->key(QStringLiteral("C"))->click();
        heard().clear();
        // Each new readout is heard once, as the readout shows it.
        QStringList shown;
        for (const char* caption : {"7", "X", "6", "="}) {
            calc->key(QLatin1String(caption))->click();
            const QString readout = calc->readout().caption();
            // A key that leaves the readout unchanged adds nothing here. The four presses
            // therefore give three readouts, and each must be heard exactly once.
            if (shown.isEmpty() || shown.back() != readout)
                shown << readout;
        }
        QCOMPARE(shown.size(), 3);
        QStringList values, descriptions;
        for (const Heard& h : heardFrom(calc->readout().widget(), QAccessible::ValueChanged)) {
            values << h.value;
            descriptions << h.description;
        }
        QCOMPARE(values, shown);
        // The readout's description carries the same text as the value, so a reader gets it either
        // way.
        QCOMPARE(descriptions, shown);
        CalculatorWindow::unload();
    }

    // The closing page's review is a table; composed anew, it tells assistive technologies its
    // cells changed, and they read the new ones.
    void reviewTableIsReadAfresh() {
        if (!startListening())
            QSKIP("Qt's private headers are not installed: accessibility cannot be switched on");
        Course l;
        // Page 6's first row right, every other answer left at "0,0".
        l.open(6);
        // With 5348, row 1 reads "53,48", and its check is worth +1 in the review.
        l.stepTo(1, 5348);
        l.w.checkClicked(1);
        l.open(22);
        QWidget* view = l.w.view().review->widget();
        QAccessibleInterface* table = iface(view);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->role(), QAccessible::Table);
        // Before the table is composed again, the second row's value cell already shows the
        // default "0,0".
        QCOMPARE(table->tableInterface()->cellAt(1, 2)->text(QAccessible::Name),
                 QStringLiteral("0,0"));
        heard().clear();
        // Leaving page 22 and coming back makes the review be composed anew. That must raise
        // exactly one TableModelChanged on the view.
        l.w.previousClicked();
        l.w.nextClicked();
        QCOMPARE(heardFrom(view, QAccessible::TableModelChanged).size(), size_t(1));
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 2);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("53,48"));
        QCOMPARE(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
                 QStringLiteral("+1"));
        // A non-empty rectangle means the cell has a place on screen where a reader can point to
        // it.
        QVERIFY(!cell->rect().isEmpty());
    }

private:
    // Returns false when the private headers are absent or the platform offers no accessibility.
    // Otherwise it activates the platform layer and reports whether Qt now counts accessibility as
    // active.
    static bool startListening() {
#ifdef LESSON_CAN_LISTEN
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!platform)
            return false;
        platform->setActive(true);
        return QAccessible::isActive();
#else
        return false;
#endif
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
