// The teacher's exports: the CSV read back by Python's csv module as a spreadsheet would read it,
// and the PDF drawn by poppler, its text read back and its pages kept as pictures to look at.
#include "attemptstatistics.h"
#include "attemptstore.h"
#include "attempttablemodel.h"
#include "csvexporter.h"
#include "frenchformat.h"
#include "journalfixture.h"
#include "journalreader.h"
#include "pdfreport.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Python's csv module, strict, on the file as written: the rows, or an empty list and a message.
QJsonArray parseWithPython(const QString& path, QString* error) {
    // With the utf-8-sig encoding, a leading byte-order mark is stripped. newline='' lets the csv
    // module see CR LF and the line feeds inside quoted fields as written. strict=True makes bad
    // quoting raise, which ends Python with a non-zero exit.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
        "    rows = list(csv.reader(f, delimiter=';', quotechar='\"', strict=True))\n"
        "print(json.dumps(rows))\n");
    QProcess python;
    // The script is passed with -c, so the file's path arrives as sys.argv[1].
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    // A run past 60 seconds or a non-zero exit both give an empty array with Python's error output
    // as the message. If python3 cannot be started at all, waitForFinished is false and the
    // message is empty.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    // Output that is not a JSON array also comes back as an empty array, which the caller treats
    // as a failure.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Only standard output is returned; the exit code and a timeout are ignored. A tool that is
// missing gives empty text, and the callers' contains checks then fail.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TeacherExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void csvReadBackBySpreadsheetParser();
    void csvFieldsQuoted_data();
    void csvFieldsQuoted();
    void pdfDrawnAndRead();

private:
    // The folder, store and plans are filled once by initTestCase and then only read by the later
    // slots; QTemporaryDir deletes the folder when the test object goes.
    QTemporaryDir m_dir;
    AttemptStore m_store;
    // Kept so that initTestCase can check that the store holds exactly one attempt per plan.
    std::vector<PlannedAttempt> m_plans;
};

// A class over two journals, with learners whose names a spreadsheet would misread.
void TeacherExportTest::initTestCase() {
    m_plans = JournalFixture::classPlans(21, 30);
    PlannedAttempt odd;
    // One plan is reused for three extra attempts on the class account. push_back copies it each
    // time, so later changes to name and help10 leave the earlier entries as they were. The third
    // attempt keeps help10 false from the second.
    odd.login = QStringLiteral("classe-4b");
    odd.name = QStringLiteral("Dupont; \"Jojo\" Jean");
    odd.started = QDateTime(QDate(2026, 12, 4), QTime(13, 30), Qt::UTC);
    // Indexes 2 and 3 are the two exercises of page 10, both 'r' here. With help10 this gives
    // right answers given with help, which the check for "juste avec aide" relies on.
    odd.answers = QStringLiteral("rwrrrrrrwrrrrrrrrrrrrr");
    odd.help10 = true;
    m_plans.push_back(odd);
    odd.name = QStringLiteral("=2+3");
    odd.help10 = false;
    m_plans.push_back(odd);
    odd.name = QStringLiteral("Ligne\nCoupée");
    m_plans.push_back(odd);
    const QString a = m_dir.filePath(QStringLiteral("a.sqlite"));
    const QString b = m_dir.filePath(QStringLiteral("b.sqlite"));
    {
        JournalFixture first(a), second(b);
        // Even indexes go to the first journal and odd ones to the second.
        for (size_t i = 0; i < m_plans.size(); ++i)
            (i % 2 ? second : first).write(m_plans[i]);
        // The front plan is also written into the second journal. The store must merge it by uuid,
        // so the count checked below is m_plans.size(), not one more. The block ends both fixtures
        // before the journals are read.
        second.write(m_plans.front()); // one attempt in both journals
    }
    QVERIFY(m_store.add(JournalReader::read(a)));
    QVERIFY(m_store.add(JournalReader::read(b)));
    QCOMPARE(m_store.attempts().size(), m_plans.size());
}

void TeacherExportTest::csvReadBackBySpreadsheetParser() {
    AttemptTableModel model;
    model.setStore(&m_store);
    // Sorting by learner fixes the row order the file is written in; row r of the file is then
    // compared with model.attemptAt(r).
    model.sort(AttemptTableModel::LearnerColumn, Qt::AscendingOrder);
    const QString path = m_dir.filePath(QStringLiteral("resultats.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(CsvExporter::write(file, m_store, model.rows()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "no UTF-8 byte-order mark");
    // Lines end in CR LF; the name with a line feed in it keeps its own.
    QCOMPARE(bytes.count("\r\n"), qsizetype(model.rowCount() + 1));
    // The mark must appear once, not twice at the start of the file.
    QVERIFY(!bytes.mid(3).startsWith("\xEF\xBB\xBF"));

    QString error;
    const QJsonArray rows = parseWithPython(path, &error);
    // An empty result means Python failed, and its message is shown.
    QVERIFY2(!rows.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), model.rowCount() + 1);
    const QJsonArray head = rows.first().toArray();
    // There are eight fixed columns, then one per exercise: head[8] is the first exercise and
    // head[8 + 21] the twenty-second.
    QCOMPARE(head.size(), 8 + ExerciseList::Count);
    QCOMPARE(head[0].toString(), QStringLiteral("Élève"));
    QCOMPARE(head[5].toString(), QStringLiteral("Note /20"));
    QCOMPARE(head[8].toString(), QStringLiteral("Page 6, question 1"));
    QCOMPARE(head[8 + 21].toString(), QStringLiteral("Page 19, question 1"));
    int commas = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QJsonArray row = rows[r + 1].toArray();
        QCOMPARE(row.size(), head.size());
        const Attempt& a = model.attemptAt(r);
        const LearnerIdentity& l = m_store.learnerOf(a);
        const QString name = row[0].toString();
        // A name starting with '=' comes back with a leading apostrophe, so a spreadsheet shows it
        // as text. Every other name, including the ones with ';', quotes or a line feed, must come
        // back unchanged after Python's unquoting.
        QCOMPARE(name, l.name == QLatin1String("=2+3") ? QStringLiteral("'=2+3") : l.name);
        QCOMPARE(row[1].toString(), l.login);
        // The start is shown in local time, day first, on a 24-hour clock and to the minute.
        QCOMPARE(row[3].toString(), QDateTime::fromMSecsSinceEpoch(a.started).toString(
                                        QStringLiteral("dd/MM/yyyy HH:mm")));
        // Hours are unpadded, minutes and seconds padded to two digits: 3725 seconds gives
        // 3725/3600 = 1, 3725/60 % 60 = 2 and 3725 % 60 = 5, so "1:02:05".
        const qint64 seconds = a.durationMs() / 1000;
        QCOMPARE(row[4].toString(), QStringLiteral("%1:%2:%3")
                                        .arg(seconds / 3600)
                                        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                        .arg(seconds % 60, 2, 10, QLatin1Char('0')));
        // The mark as a French spreadsheet reads a number: a decimal comma, never a point.
        const QString mark = row[5].toString();
        QVERIFY2(!mark.contains(u'.'), qPrintable(mark));
        // The mark is held in hundredths. 1550 must read back as 15.5 through the French locale,
        // whatever digits are written.
        QCOMPARE(QLocale(QLocale::French).toDouble(mark), a.mark / 100.0);
        // Counts the marks with a decimal comma; at least one is required further down.
        commas += mark.contains(u',');
        QCOMPARE(row[7].toString(), a.uuid);
        for (int e = 0; e < ExerciseList::Count; ++e)
            QCOMPARE(row[8 + e].toString(), FrenchFormat::answer(a.answers[e], a.isHelped(e)));
    }
    QVERIFY2(commas > 0, "no mark with a decimal part: the fixture checks nothing");
    // In the raw bytes, the field with ';' and quotes is enclosed in quotes and each inner quote
    // is doubled.
    QVERIFY(bytes.contains("\"Dupont; \"\"Jojo\"\" Jean\""));
    QVERIFY(bytes.contains("juste avec aide"));
}

// A field is quoted when it holds the separator, a quote, a line break or a leading space, and
// inner quotes are doubled. A leading '=', '@' or '-' gets an apostrophe, and the apostrophe goes
// inside the quotes when both apply. A comma alone triggers neither rule.
void TeacherExportTest::csvFieldsQuoted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Zoé Lefèvre"
                           << "Zoé Lefèvre";
    QTest::newRow("semicolon") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("quotes") << "le \"chef\""
                            << "\"le \"\"chef\"\"\"";
    QTest::newRow("line break") << "a\r\nb"
                                << "\"a\r\nb\"";
    QTest::newRow("leading space") << " Léo"
                                   << "\" Léo\"";
    QTest::newRow("a formula") << "=SOMME(A1)"
                               << "'=SOMME(A1)";
    QTest::newRow("a formula with a separator") << "@x;y"
                                                << "\"'@x;y\"";
    QTest::newRow("minus") << "-3"
                           << "'-3";
    QTest::newRow("comma only") << "1,5"
                                << "1,5";
}

void TeacherExportTest::csvFieldsQuoted() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvExporter::field(text), field);
}

void TeacherExportTest::pdfDrawnAndRead() {
    // Only pdftoppm is looked for; pdfinfo and pdftotext are run without a check.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is missing");
    AttemptTableModel model;
    model.setStore(&m_store);
    // Sorting by mark, highest first, makes row 0 the best attempt, whose learner is looked for in
    // the text further down.
    model.sort(AttemptTableModel::MarkColumn, Qt::DescendingOrder);
    const QString path = TestSupport::shotPath(QStringLiteral("teacher-report.pdf"));
    // Removing an old report keeps a stale file from passing the checks.
    QFile::remove(path);
    // An empty string means the report was written; any other text is the failure message and
    // shows in the comparison.
    QCOMPARE(PdfReport::write(path, {&m_store, model.rows(), QStringLiteral("compte classe-4b")}),
             QString());
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The title is read from pdfinfo's document information.
    QVERIFY2(info.contains(QStringLiteral("Résultats — Séance 2")), qPrintable(info));
    // A page of class charts, one of the learners' lines, then the learners' marks and the
    // attempts, each at 38 rows a page.
    const int rows = model.rowCount();
    // Each (n + 37) / 38 is n divided by 38 rounded up. For example, 40 attempts give (40 + 37) /
    // 38 = 2 pages, and 38 give exactly 1.
    const AttemptStatistics stats = AttemptStatistics::of(m_store, model.rows());
    const int learners = int(stats.learners.size());
    QVERIFY2(
        info.contains(QRegularExpression(
            QStringLiteral("Pages:\\s+%1\\n").arg(2 + (learners + 37) / 38 + (rows + 37) / 38))),
        qPrintable(info));
    // Either pdfinfo names the orientation or it reports A4 turned on its side in points.
    QVERIFY(info.contains(QStringLiteral("landscape")) ||
            info.contains(QStringLiteral("842 x 595")));
    // -layout keeps a table's columns on one line, and "-" sends the text to standard output.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Each learner's marks in figures, in the order of their attempts.
    QStringList sequence;
    // The first learner's marks are formatted as the report prints them and joined by arrows.
    // simplified() on the extracted text collapses layout spacing and line breaks before the
    // search.
    for (const auto& m : stats.learners.front().marks)
        sequence << FrenchFormat::mark(m.second);
    QVERIFY2(text.simplified().contains(sequence.join(QStringLiteral(" → "))),
             qPrintable(sequence.join(QStringLiteral(" → "))));
    // "le plus manqué : 15.3" agrees with the hardest exercise found by the statistics test; only
    // the first 40 characters of the summary are looked for.
    for (const QString& expected :
         {QStringLiteral("compte classe-4b"), QStringLiteral("Répartition des notes"),
          QStringLiteral("le plus manqué : 15.3"), stats.summary().left(40),
          QStringLiteral("Élodie Martin"), QStringLiteral("fermée avant la fin"),
          QStringLiteral("19.1"), QStringLiteral("Note de chaque élève")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The best attempt heads the table, as it was sorted.
    const Attempt& best = model.attemptAt(0);
    // Only the best attempt's learner name is looked for, anywhere in the text.
    const QString bestLine = QStringLiteral("%1").arg(m_store.learnerOf(best).name);
    QVERIFY(text.indexOf(bestLine) >= 0);

    const QString prefix = TestSupport::shotPath(QStringLiteral("teacher-report"));
    // Draws pages 1 to 3 at 70 dots per inch as PNG files named after the prefix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), path, prefix});
    for (int page = 1; page <= 3; ++page) {
        const QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("page %1 not drawn").arg(page)));
        // A picture wider than it is tall confirms the landscape pages as actually drawn.
        QVERIFY(image.width() > image.height());
        int inked = 0;
        // Only every third pixel in each direction is sampled, about a ninth of them. More than
        // one percent of that ninth must be darker than grey 200: a 900 by 600 picture needs over
        // 540000 / 9 / 100 = 600 dark samples.
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                inked += qGray(image.pixel(x, y)) < 200;
        }
        QVERIFY2(inked > image.width() * image.height() / 9 / 100,
                 qPrintable(QStringLiteral("page %1 nearly blank").arg(page)));
    }
}

QTEST_MAIN(TeacherExportTest)
#include "tst_teacherexport.moc"
