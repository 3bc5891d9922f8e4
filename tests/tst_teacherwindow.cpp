// The teacher's window over a class of 30 on two journals: pictures of it at the screens a school
// has, driven by keyboard and mouse, and a learner erased only once the teacher confirms.
#include "attempttablemodel.h"
#include "chartspanel.h"
#include "filterbar.h"
#include "journalfixture.h"
#include "learnerpanel.h"
#include "qtfrench.h"
#include "resultswindow.h"
#include "testsupport.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the next message box with the button whose text holds `choice`, once it shows.
void answerNextMessageBox(const QString& choice, QString* question) {
    // The zero timer runs once the event loop spins, which includes the modal loop of a box that
    // is already blocking the caller; with no box up yet it re-arms itself and polls until one
    // shows, so the caller's string must outlive the answer.
    QTimer::singleShot(0, [choice, question] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextMessageBox(choice, question);
            return;
        }
        *question = box->text() + u'\n' + box->informativeText();
        for (QAbstractButton* b : box->buttons()) {
            // Mnemonic ampersands are stripped first, so "&Annuler" matches "Annuler"; the first
            // button whose text contains the word is the one clicked.
            if (b->text().remove(u'&').contains(choice)) {
                b->click();
                return;
            }
        }
        // With no matching button the box is rejected rather than left open, so the test does not
        // hang inside the modal loop.
        box->reject();
    });
}

// Scans rows in the view's current order, after any sort or filter, and returns the first whose
// learner's name matches exactly, or -1 when none does.
int rowOfLearner(const AttemptTableModel& model, const AttemptStore& store, const QString& name) {
    for (int r = 0; r < model.rowCount(); ++r) {
        if (store.learnerOf(model.attemptAt(r)).name == name)
            return r;
    }
    return -1;
}

} // namespace

class TeacherWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void screenshots_data();
    void screenshots();
    void fitsTheSmallestScreen();
    void learnerOneKeyAway();
    void keyboardFilterAndSort();
    void mnemonicsUnique();
    void qtWordsInFrench();
    void outboxShown();
    void eraseAsksFirst();

private:
    // Holds the two master journals; the directory and every per-test copy inside it go when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    QString m_first;
    QString m_second;
    std::vector<PlannedAttempt> m_plans;
    // Rebuilt in each init() over that test's own copies and dropped in cleanup(), so no state
    // passes between tests.
    std::unique_ptr<ResultsWindow> m_window;
};

// The class: 30 learners on two journals, one attempt copied into both, statements waiting.
void TeacherWindowTest::initTestCase() {
    // A fixed font keeps the sizes measured in screenshots() and fitsTheSmallestScreen() from
    // depending on the desktop's font.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m_plans = JournalFixture::classPlans(42, 30);
    m_first = m_dir.filePath(QStringLiteral("salle-b-01.sqlite"));
    m_second = m_dir.filePath(QStringLiteral("salle-b-02.sqlite"));
    JournalFixture first(m_first), second(m_second);
    // Even plans go to the first journal and odd ones to the second: plans 0, 2, 4… to salle-b-01
    // and 1, 3, 5… to salle-b-02.
    for (size_t i = 0; i < m_plans.size(); ++i)
        (i % 2 ? second : first).write(m_plans[i]);
    // Plan 0 now sits in both journals; init() still expects one row per plan, so the window must
    // show it once.
    second.write(m_plans.front());
    // Twelve waiting statements for plan 1 in the second journal, the last one carrying an error;
    // outboxShown() reads back the count 12 and that error text.
    for (int i = 0; i < 12; ++i)
        second.addStatement(m_plans[1].uuid, QStringLiteral("waiting"),
                            i == 11 ? QStringLiteral("403 : clé sans droit d'écriture")
                                    : QString());
    // The one rejected statement, for plan 0 in the first journal, behind "1 rejetées" and the
    // count in row 0.
    first.addStatement(m_plans[0].uuid, QStringLiteral("rejected"),
                       QStringLiteral("result.score.raw hors de [min, max]"));
}

void TeacherWindowTest::init() {
    // Each test works on its own copies: erasing writes to them.
    for (const QString& path : {m_first, m_second}) {
        // The copy is named after the test, e.g. "salle-b-01.sqlite.eraseAsksFirst", which is the
        // suffix eraseAsksFirst() reopens.
        const QString copy = path + QStringLiteral(".") + QTest::currentTestFunction();
        // QFile::copy does not overwrite, so a copy left over from an earlier run is removed
        // first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    }
    m_window = std::make_unique<ResultsWindow>();
    const QString suffix = QStringLiteral(".") + QTest::currentTestFunction();
    const QStringList problems =
        m_window->openJournals({m_first + suffix, m_second + suffix, m_first + suffix});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // One row per plan, despite plan 0 being in both journals and the first journal being opened
    // twice.
    QCOMPARE(m_window->model()->rowCount(), int(m_plans.size()));
}

void TeacherWindowTest::cleanup() {
    // The window is destroyed before the next init() builds a new one over fresh copies.
    m_window.reset();
}

void TeacherWindowTest::screenshots_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("800x600") << QSize(800, 600);
}

// Each tab as a picture to look at; the charts say what the class did.
void TeacherWindowTest::screenshots() {
    QFETCH(QSize, size);
    ResultsWindow& w = *m_window;
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const char* const names[] = {"tentatives", "graphiques", "eleve", "journaux"};
    // Sorting by mark before picking row 3 makes the selected attempt the same at every screen
    // size, whatever order the journals loaded in.
    w.table()->sortByColumn(AttemptTableModel::MarkColumn, Qt::DescendingOrder);
    w.table()->selectRow(3);
    w.showLearner(w.model()->attemptAt(3).learner);
    for (int tab = 0; tab < 4; ++tab) {
        w.tabs()->setCurrentIndex(tab);
        // Lets the newly shown tab lay out and paint before it is grabbed.
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        // The grab is in device pixels: at a ratio of 2, 1366x768 gives 2732x1536; a window whose
        // minimum exceeds the asked size would fail here.
        QCOMPARE(shot.size(), size * shot.devicePixelRatio());
        // Files come out as, e.g., "teacher-800x600-graphiques.png".
        QVERIFY(shot.save(TestSupport::shotPath(
            QStringLiteral("teacher-%1-%2.png").arg(tag, QLatin1String(names[tab])))));
    }
    const QChartView* rates = w.charts()->ratesView();
    QVERIFY(rates->chart()->title().contains(QStringLiteral("le plus manqué : 15.3")));
    QVERIFY(w.charts()->distributionView()->chart()->title().contains(
        QStringLiteral("%1 tentatives").arg(m_plans.size())));
    // Each learner's line, named.
    QCOMPARE(w.charts()->learnersView()->chart()->series().size(), 30 + 1);
    // The learner panel's chart is titled with the name of the learner behind row 3, the one
    // passed to showLearner().
    QVERIFY(w.learnerPanel()->chartView()->chart()->title().contains(
        w.store().learnerOf(w.model()->attemptAt(3)).name));
}

void TeacherWindowTest::fitsTheSmallestScreen() {
    // What the window needs at least fits the lesson's smallest screen, frame and panel aside.
    const QSize least = m_window->minimumSizeHint();
    // Both bounds must hold; on failure the message gives the actual hint as "WxH".
    QVERIFY2(least.width() <= 780 && least.height() <= 540,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
}

// Enter or a double click on any attempt: that learner's attempts and chart.
void TeacherWindowTest::learnerOneKeyAway() {
    ResultsWindow& w = *m_window;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Found by name rather than by row, since row positions depend on load order.
    const int row = rowOfLearner(*w.model(), w.store(), QStringLiteral("Élodie Martin"));
    QVERIFY(row >= 0);
    const int learner = w.model()->attemptAt(row).learner;
    // Focus and current index on the table, so Return acts on that row.
    w.table()->setFocus();
    w.table()->setCurrentIndex(w.model()->index(row, 0));
    QTest::keyClick(w.table(), Qt::Key_Return);
    QCOMPARE(w.tabs()->currentWidget(), static_cast<QWidget*>(w.learnerPanel()));
    QCOMPARE(w.learnerPanel()->learner(), learner);
    const QAbstractItemModel* own = w.learnerPanel()->table()->model();
    // Counts that learner's attempts over the whole store, across both journals, to match against
    // the panel's own table.
    int expected = 0;
    for (const Attempt& a : w.store().attempts())
        expected += a.learner == learner;
    QCOMPARE(own->rowCount(), expected);
    // At least two attempts, so the count proves the panel gathers them rather than showing the
    // single row pressed.
    QVERIFY(expected >= 2);

    w.tabs()->setCurrentIndex(0);
    const int other = rowOfLearner(*w.model(), w.store(), QStringLiteral("Zoé Mercier"));
    QVERIFY(other >= 0);
    // Scrolled into view first: a click at a cell centre outside the viewport would land on
    // another row or nowhere.
    w.table()->scrollTo(w.model()->index(other, 0));
    const QRect cell = w.table()->visualRect(w.model()->index(other, 0));
    QVERIFY(w.table()->viewport()->rect().contains(cell.center()));
    // A double click as the window system sends it: press, release, then the second press.
    QTest::mousePress(w.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(w.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.learnerPanel()->learner(), w.model()->attemptAt(other).learner);
}

void TeacherWindowTest::keyboardFilterAndSort() {
    ResultsWindow& w = *m_window;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // Ctrl+F must move focus into the filter's line edit, which is then typed into directly.
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(edit, "Ctrl+F does not reach the learner's box");
    // Typed unaccented and in lower case, while every kept name must contain "Lefèvre", so the
    // filter ignores case and accents.
    QTest::keyClicks(edit, QStringLiteral("lefevre"));
    // Polled, since the filter may apply only after later events.
    QTRY_VERIFY(w.model()->rowCount() < int(m_plans.size()));
    QVERIFY(w.model()->rowCount() > 0);
    for (int r = 0; r < w.model()->rowCount(); ++r)
        QVERIFY(
            w.store().learnerOf(w.model()->attemptAt(r)).name.contains(QStringLiteral("Lefèvre")));
    // A click on a column's head sorts on it, a second one the other way.
    const QHeaderView* head = w.table()->horizontalHeader();
    // Five pixels into the mark column's header, clear of the border between sections.
    const int x = head->sectionViewportPosition(AttemptTableModel::MarkColumn) + 5;
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(x, head->height() / 2));
    // The first order is whatever the window picks; only the flip on the second click is required.
    const Qt::SortOrder first = w.model()->sortOrder();
    QCOMPARE(w.model()->sortColumn(), int(AttemptTableModel::MarkColumn));
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(x, head->height() / 2));
    QVERIFY(w.model()->sortOrder() != first);
    // Each adjacent pair must keep the order now in force, e.g. marks 12 then 9 pass only when
    // descending.
    for (int r = 1; r < w.model()->rowCount(); ++r) {
        const int a = w.model()->attemptAt(r - 1).mark, b = w.model()->attemptAt(r).mark;
        QVERIFY(w.model()->sortOrder() == Qt::AscendingOrder ? a <= b : a >= b);
    }
    // Showing everything again keeps the sort.
    w.filterBar()->clear();
    QCOMPARE(w.model()->rowCount(), int(m_plans.size()));
    QCOMPARE(w.model()->sortColumn(), int(AttemptTableModel::MarkColumn));
}

// Every Alt+letter of the window's labels, buttons, tabs and menus reaches one place only.
void TeacherWindowTest::mnemonicsUnique() {
    QStringList texts;
    for (const QLabel* l : m_window->findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
        texts << b->text();
    for (int t = 0; t < m_window->tabs()->count(); ++t)
        texts << m_window->tabs()->tabText(t);
    for (const QAction* a : m_window->menuBar()->actions())
        texts << a->text();
    QMap<QChar, QString> seen;
    for (const QString& text : texts) {
        // A literal "&&" becomes "__", same length, so positions still index the original text: "A
        // && &Bilan" gives 5, the key being "b".
        const qsizetype amp =
            QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
        // Texts with no marker, or with "&" as the last character, are skipped; only the first
        // marker of a text counts.
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        // Lower-cased so "&E" and "&e" count as the same Alt key.
        const QChar key = text.at(amp + 1).toLower();
        QVERIFY2(!seen.contains(key),
                 qPrintable(
                     QStringLiteral("Alt+%1 : « %2 » et « %3 »").arg(key, seen.value(key), text)));
        seen.insert(key, text);
    }
    // At least ten distinct keys, so the test cannot pass by finding almost no texts.
    QVERIFY(seen.size() >= 10);
}

// The file dialog's and the standard buttons' words come from Qt: they are French too.
void TeacherWindowTest::qtWordsInFrench() {
    // install() returns false when Qt's French catalogue is absent.
    QVERIFY2(QtFrench::install(), "qt6-translations-l10n is not installed");
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    // The translated text may carry a mnemonic, hence the "&" removal before comparing.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
             QStringLiteral("Annuler"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Ouvrir"));
}

void TeacherWindowTest::outboxShown() {
    // Tab 3 holds the journals; its label sums the outbox of both.
    const QString label = m_window->tabs()->tabText(3);
    QVERIFY2(label.contains(QStringLiteral("12 en attente")) &&
                 label.contains(QStringLiteral("1 rejetées")),
             qPrintable(label));
    const auto* journals = qobject_cast<QTableWidget*>(m_window->tabs()->widget(3));
    QVERIFY(journals);
    // Two rows although three paths were opened: the repeated first journal is listed once.
    QCOMPARE(journals->rowCount(), 2);
    // Row 1 is the second journal opened; column 2 holds its 12 waiting statements and column 4
    // its last error.
    QCOMPARE(journals->item(1, 2)->text(), QStringLiteral("12"));
    QVERIFY(
        journals->item(1, 4)->text().contains(QStringLiteral("403 : clé sans droit d'écriture")));
    // Row 0, column 3: the first journal's one rejected statement.
    QCOMPARE(journals->item(0, 3)->text(), QStringLiteral("1"));
}

// Cancelled, nothing changes; confirmed, the learner is gone from both journals and the table.
void TeacherWindowTest::eraseAsksFirst() {
    ResultsWindow& w = *m_window;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int row = rowOfLearner(*w.model(), w.store(), QStringLiteral("Zoé Mercier"));
    QVERIFY(row >= 0);
    const int learner = w.model()->attemptAt(row).learner;
    // Copied before erasing, since erasure changes the learner list this refers to.
    const LearnerIdentity who = w.store().learners()[size_t(learner)];
    int theirs = 0;
    for (const Attempt& a : w.store().attempts())
        theirs += a.learner == learner;
    QVERIFY(theirs > 0);
    w.table()->setFocus();
    w.table()->setCurrentIndex(w.model()->index(row, 0));

    QString question;
    // Armed before Delete, because the box blocks keyClick until answered.
    answerNextMessageBox(QStringLiteral("Annuler"), &question);
    QTest::keyClick(w.table(), Qt::Key_Delete);
    // "%1 tentative" also matches the plural "tentatives".
    QVERIFY2(question.contains(who.name) &&
                 question.contains(QStringLiteral("%1 tentative").arg(theirs)),
             qPrintable(question));
    QCOMPARE(w.model()->rowCount(), int(m_plans.size()));

    answerNextMessageBox(QStringLiteral("Effacer"), &question);
    // The queued "Effacer" answers the box that eraseLearner() raises; true means the erasure went
    // through.
    QVERIFY(w.eraseLearner(learner));
    QCOMPARE(w.model()->rowCount(), int(m_plans.size()) - theirs);
    for (const LearnerIdentity& l : w.store().learners())
        QVERIFY(!(l.login == who.login && l.name == who.name));
    const QString suffix = QStringLiteral(".eraseAsksFirst");
    // Each journal is reopened on disk to see the erasure, not just the window's store.
    for (const QString& path : {m_first + suffix, m_second + suffix}) {
        JournalFixture journal(path);
        QCOMPARE(
            journal
                .scalar(
                    QStringLiteral("SELECT count(*) FROM attempts WHERE name = '%1'").arg(who.name))
                .toInt(),
            0);
        // No check may point to an attempt that no longer exists: erasing attempts must take their
        // checks with them.
        QCOMPARE(journal
                     .scalar(QStringLiteral("SELECT count(*) FROM checks WHERE attempt NOT IN "
                                            "(SELECT uuid FROM attempts)"))
                     .toInt(),
                 0);
    }
}

// QTEST_MAIN creates the application object that the widgets need, then runs every slot.
QTEST_MAIN(TeacherWindowTest)
#include "tst_teacherwindow.moc"
