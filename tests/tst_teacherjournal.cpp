// The teacher's view reading a journal written by the lesson's own journal, not by the tests'
// fixture: a lesson walked through the journal's observer, then read back as the teacher sees it.
#include "attemptstore.h"
#include "journal.h"
#include "journalreader.h"

#include <QTemporaryDir>
#include <QtTest>

class TeacherJournalTest : public QObject {
    Q_OBJECT

private slots:
    void lessonReadBack_data();
    void lessonReadBack();
};

void TeacherJournalTest::lessonReadBack_data() {
    QTest::addColumn<QString>("answers"); // 'R' right, 'W' wrong, one per exercise
    QTest::addColumn<bool>("help10");
    QTest::addColumn<bool>("help11");
    QTest::addColumn<int>("closedOn"); // 0: the lesson reaches page 22
    QTest::newRow("finished, helped on 10")
        << QStringLiteral("RRWRRRRRWRRRRRRRRRRRRW") << true << false << 0;
    QTest::newRow("closed on page 16, helped on 11")
        << QStringLiteral("WRRRRWRRRRRRRRRRRRRRRR") << false << true << 16;
}

void TeacherJournalTest::lessonReadBack() {
    QFETCH(QString, answers);
    QFETCH(bool, help10);
    QFETCH(bool, help11);
    QFETCH(int, closedOn);
    QTemporaryDir dir;
    // The journal writes the learner, machine and file path given here, and the reader must return
    // them unchanged.
    JournalSetup setup;
    setup.path = dir.filePath(QStringLiteral("resultats.sqlite"));
    setup.learner.login = QStringLiteral("classe-4b");
    setup.learner.name = QStringLiteral("Zoé Lefèvre");
    setup.learner.nameTyped = true;
    setup.machine = QStringLiteral("salle-b-07");

    // The exercises in lesson order, with the points of a right answer.
    const struct {
        int page;
        int rows;
        int worth;
    } pages[] = {{6, 2, 100}, {10, 2, 100}, {11, 2, 100}, {15, 8, 85}, {18, 7, 85}, {19, 1, 125}};
    Mark mark;
    // Value-initialised. Exercises on pages the lesson never reaches keep Answer{}, and the reader
    // must give them the same value.
    std::array<Answer, ExerciseList::Count> expected{};
    QString uuid;
    {
        // The journal lives only in this block, so it is destroyed before the file is read back.
        Journal journal(setup);
        journal.lessonStarted();
        // A finished lesson shows pages 1 to 22. Closing on page 16 checks the 14 exercises of
        // pages 6, 10, 11 and 15, and leaves the 8 on pages 18 and 19 unanswered.
        const int last = closedOn ? closedOn : 22;
        int exercise = 0;
        for (int page = 1; page <= last; ++page) {
            journal.pageShown(page);
            // Help is bought when page 10 or 11 is shown, before its rows are checked. The cost
            // logged is the mark before minus the mark after, as afterCost returns it.
            if ((page == 10 && help10) || (page == 11 && help11)) {
                const Mark after = Mark::afterCost(mark, Mark::HintCost);
                journal.helpBought({page, mark - after, after});
                mark = after;
            }
            for (const auto& p : pages) {
                if (p.page != page)
                    continue;
                // The exercise index goes up with each row, so it carries on from page to page.
                for (int row = 1; row <= p.rows; ++row, ++exercise) {
                    RowCheck check;
                    check.page = page;
                    check.row = row;
                    check.exercise = exercise;
                    check.id = QStringLiteral("%1.%2").arg(page).arg(row);
                    check.title = QStringLiteral("Page %1, question %2").arg(page).arg(row);
                    check.right = answers.at(exercise) == u'R';
                    // The shown and expected values are the same for every row; only right or
                    // wrong changes the outcome.
                    check.shown = QStringLiteral("1,5");
                    check.value = check.expected = 1.5;
                    const Mark before = mark;
                    // A right answer adds the page's worth and a wrong one goes through afterCost.
                    // The difference is logged as the row's points, along with the running mark.
                    mark = check.right ? mark + Mark::fromHundredths(p.worth)
                                       : Mark::afterCost(mark, Mark::WrongAnswerCost);
                    check.points = mark - before;
                    check.markAfter = mark;
                    journal.rowChecked(check);
                    expected[size_t(exercise)] = check.right ? Answer::Right : Answer::Wrong;
                }
            }
        }
        // Only a lesson that reaches page 22 is finished, and the flag passed when closing says
        // which case it was.
        if (!closedOn)
            journal.lessonFinished(mark);
        journal.lessonClosed(!closedOn);
        // Every event must be on disk, with no problem reported, before the file is read; the
        // attempt's uuid is kept while the journal still exists.
        QVERIFY(journal.waitUntilWritten());
        QVERIFY2(journal.problem().isEmpty(), qPrintable(journal.problem()));
        uuid = journal.attempt();
    }
    const JournalContents c = JournalReader::read(setup.path);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.attempts.size(), size_t(1));
    const Attempt& a = c.attempts.front();
    QCOMPARE(a.uuid, uuid);
    // The journal holds a single learner, so the front entry is the one set up above.
    QCOMPARE(c.learners.front().login, setup.learner.login);
    QCOMPARE(c.learners.front().name, setup.learner.name);
    QCOMPARE(a.machine, setup.machine);
    // The stored hundredths must equal the mark built up here step by step from the same costs and
    // worths.
    QCOMPARE(a.mark, mark.hundredths());
    QCOMPARE(a.ending, closedOn ? Ending::Closed : Ending::Finished);
    QVERIFY(a.durationMs() >= 0);
    // The start comes from the current clock, so it must lie within the last ten minutes.
    QVERIFY(a.started > QDateTime::currentDateTimeUtc().addSecs(-600).toMSecsSinceEpoch());
    for (int e = 0; e < ExerciseList::Count; ++e) {
        QCOMPARE(a.answers[size_t(e)], expected[size_t(e)]);
        // Help is judged per exercise from its page: both exercises of page 10 count as helped
        // when help was bought there, and likewise for page 11.
        const int page = ExerciseList::all()[size_t(e)].page;
        QCOMPARE(a.isHelped(e), (page == 10 && help10) || (page == 11 && help11));
    }
}

QTEST_GUILESS_MAIN(TeacherJournalTest)
#include "tst_teacherjournal.moc"
