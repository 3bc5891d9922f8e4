/*
 * Writes the results as an A4 landscape PDF at 300 dots per inch. The first page holds a title,
 * the date, the filter, the statistics summary and two class charts. The second page holds the
 * per-learner chart. Two paged tables follow, each starting on a new page. drawTable lays out any
 * PaperTable row by row, starting a page whenever one is full and repainting the head each time;
 * each table supplies its cells and fills through callbacks on (row, column). drawChart borrows a
 * chart the caller keeps owning and renders it into a rectangle given in dots.
 */
#include "pdfreport.h"

#include "attempttablemodel.h"
#include "chartbuilder.h"
#include "frenchformat.h"

#include <QChart>
#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <memory>
#include <numeric>

namespace {

// Dots per inch for the writer, for mm and for paintRectPixels; every drawing coordinate below is
// in these dots.
constexpr int Resolution = 300;

// One inch is 25.4 mm, so 10 mm gives 10 × 300 / 25.4 ≈ 118.1 dots.
double mm(double millimetres) {
    return millimetres * Resolution / 25.4;
}

// The table's columns on paper: width in millimetres; the exercises share what is left.
struct PaperColumn {
    // A column number of AttemptTableModel.
    int column;
    // Millimetres, converted with mm when the attempts table is built.
    double width;
};
// The six widths total 147 mm; the exercise columns split the rest of the printable width equally.
const PaperColumn FixedColumns[] = {
    {AttemptTableModel::LearnerColumn, 42}, {AttemptTableModel::LoginColumn, 22},
    {AttemptTableModel::DateColumn, 25},    {AttemptTableModel::DurationColumn, 18},
    {AttemptTableModel::MarkColumn, 13},    {AttemptTableModel::EndingColumn, 27},
};

// A table on as many pages as it needs, its heads on each.
struct PaperTable {
    // One width in dots per column; the number of columns drawn is this vector's size, so head and
    // text are asked only for those columns.
    std::vector<double> widths;
    // The default leaves every column left-aligned and elided.
    int centredFrom = 1000; // columns from this one on are centred and never cut short
    // Head texts by column; a missing one reads as an empty string through QStringList::value.
    QStringList head;
    // Zero still yields one page holding the head alone.
    size_t rows = 0;
    // Asked once per cell, at the moment the cell is drawn.
    std::function<QString(size_t, int)> text;
    // An invalid QColor, the default for every cell, leaves the cell unfilled.
    std::function<QColor(size_t, int)> fill = [](size_t, int) { return QColor(); };
};

// Each page, the first included, begins with newPage, so whatever is on the caller's current page
// stays there and the table always starts on a fresh page.
void drawTable(QPdfWriter& writer, QPainter& painter, const QRectF& area, const PaperTable& table) {
    const QFont cell(QStringLiteral("Liberation Sans"), 7.5);
    const QFont head(QStringLiteral("Liberation Sans"), 7.5, QFont::Bold);
    // Every row, the head included, is 4.6 mm high, about 54.3 dots.
    const double rowHeight = mm(4.6);
    const QColor headFill(0xe4, 0xe8, 0xee), rule(0xb0, 0xb0, 0xb0);
    // Paints one row at height top from the left edge: each cell is filled if its colour is valid,
    // framed in grey, then given its text in black.
    auto drawRow = [&](double top, const std::function<QString(int)>& textOf,
                       const std::function<QColor(int)>& fillOf) {
        double x = 0;
        for (int column = 0; column < int(table.widths.size()); ++column) {
            const double w = table.widths[size_t(column)];
            const QRectF box(x, top, w, rowHeight);
            const QColor fill = fillOf(column);
            if (fill.isValid())
                painter.fillRect(box, fill);
            painter.setPen(rule);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            // An exercise's few characters are centred on the whole cell; longer texts are cut
            // short with an ellipsis rather than run into the next column.
            if (column >= table.centredFrom)
                painter.drawText(box, Qt::AlignCenter, textOf(column));
            else
                painter.drawText(box.adjusted(mm(0.6), 0, -mm(0.6), 0),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 painter.fontMetrics().elidedText(textOf(column), Qt::ElideRight,
                                                                  int(w - mm(1.2))));
            x += w;
        }
    };
    // Rows per page below the head: 190 mm of printable height is about 2244 dots, and (2244 −
    // 54.3) / 54.3 ≈ 40.3, truncated to 40 rows.
    const size_t perPage = size_t((area.height() - rowHeight) / rowHeight);
    // The first == 0 test lets an empty table run through the loop once.
    for (size_t first = 0; first < table.rows || first == 0; first += perPage) {
        writer.newPage();
        painter.setFont(head);
        drawRow(
            0, [&](int column) { return table.head.value(column); }, [&](int) { return headFill; });
        painter.setFont(cell);
        // The last page may be short: with 95 rows and 40 per page, the pages hold rows 0–39,
        // 40–79 and 80–94.
        const size_t end = std::min(table.rows, first + perPage);
        for (size_t r = first; r < end; ++r)
            drawRow(
                rowHeight * double(r - first + 1),
                [&](int column) { return table.text(r, column); },
                [&](int column) { return table.fill(r, column); });
        // Stops after the single head-only page of an empty table, whatever perPage is.
        if (table.rows == 0)
            break;
    }
}

} // namespace

// The scene gets a logical size of the target's dots × 96 / 300 × 1.3. A target 1000 dots wide
// thus becomes a scene 416 units wide, which render then stretches back onto the target.
void PdfReport::drawChart(QPainter& painter, QChart* chart, const QRectF& target) {
    // Laid out at a screen's size, then drawn scaled onto the page: text keeps its proportions.
    const QSizeF logical(target.width() * 96 / Resolution * 1.3,
                         target.height() * 96 / Resolution * 1.3);
    // A local scene; the chart belongs to it only for the time of the render.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    // Maps the whole scene rectangle onto target, scaling up from logical units to dots.
    scene.render(&painter, target, scene.sceneRect());
    // The scene would delete the chart with itself; the caller owns it.
    scene.removeItem(chart);
}

// Returns an empty string on success; the only error returned is when the painter cannot begin on
// the writer. content.store must point to a live store, and content.rows holds indexes of its
// attempts in print order.
QString PdfReport::write(const QString& path, const Content& content) {
    const AttemptStore& store = *content.store;
    QPdfWriter writer(path);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Résultats — Séance 2"));
    writer.setCreator(QStringLiteral("norvela-resultats"));
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("Le fichier PDF ne peut pas être écrit à cet endroit.");
    // The rectangle inside the 10 mm margins, in dots. area keeps only its size, placed at the
    // origin the painter draws from.
    const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
    const QRectF area(0, 0, page.width(), page.height());
    // The statistics cover only the rows to be printed, so the summary and the charts agree with
    // the printed table.
    const AttemptStatistics stats = AttemptStatistics::of(store, content.rows);

    // Page 1: what the report covers, and the two class charts.
    QFont title(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    QFont text(QStringLiteral("DejaVu Sans"), 10);
    painter.setFont(title);
    double y = 0;
    painter.drawText(QRectF(0, y, area.width(), mm(9)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Résultats — Séance 2"));
    // The title box is 9 mm high; the text starts 1 mm below it.
    y += mm(10);
    painter.setFont(text);
    QStringList lines;
    lines << QStringLiteral("Édité le %1.")
                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy à HH:mm")));
    lines << (content.filter.isEmpty()
                  ? QStringLiteral("Toutes les tentatives.")
                  : QStringLiteral("Tentatives retenues : %1.").arg(content.filter));
    lines << stats.summary();
    QStringList files;
    // Each open journal is named by its file name alone, without its folder.
    for (const JournalSummary& j : store.journals())
        files << QFileInfo(j.path).fileName();
    lines << QStringLiteral("Journaux : %1.").arg(files.join(QStringLiteral(", ")));
    const QRectF textBox(0, y, area.width(), mm(30));
    QRectF used;
    // used receives the rectangle the wrapped lines actually took, so the charts start just below
    // the text however many lines it needed.
    painter.drawText(textBox, Qt::TextWordWrap, lines.join(u'\n'), &used);
    y += used.height() + mm(4);
    // Two charts side by side with a 6 mm gap take the rest of the page's height.
    const double chartWidth = (area.width() - mm(6)) / 2;
    const double chartHeight = area.height() - y;
    // The unique_ptrs own the charts; drawChart only borrows them.
    std::unique_ptr<QChart> distribution(ChartBuilder::markDistribution(stats));
    drawChart(painter, distribution.get(), QRectF(0, y, chartWidth, chartHeight));
    std::unique_ptr<QChart> rates(ChartBuilder::exerciseRates(stats));
    drawChart(painter, rates.get(), QRectF(chartWidth + mm(6), y, chartWidth, chartHeight));

    // Page 2: each learner's marks, the lines for the trend, then the same in figures, since
    // paper cannot name a line under a pointer.
    writer.newPage();
    // This chart fills the whole printable area; the marks table then begins on its own page.
    std::unique_ptr<QChart> learners(ChartBuilder::learnerMarks(stats, store));
    drawChart(painter, learners.get(), area);

    // The four fixed columns take 116 mm; the list of marks takes the rest of the width.
    const double learnerFixed = mm(50 + 28 + 20 + 18);
    PaperTable marks;
    marks.widths = {mm(50), mm(28), mm(20), mm(18), area.width() - learnerFixed};
    marks.head = {QStringLiteral("Élève"), QStringLiteral("Compte"), QStringLiteral("Tentatives"),
                  QStringLiteral("Meilleure"),
                  QStringLiteral("Notes /20, tentative après tentative")};
    // One row per learner of the statistics, in their order.
    marks.rows = stats.learners.size();
    // Rebuilds the learner's best mark and list of marks for every cell asked, although each
    // column uses only part of that.
    marks.text = [&](size_t row, int column) {
        const LearnerMarks& l = stats.learners[row];
        // l.learner is an index into the store's learners.
        const LearnerIdentity& who = store.learners()[size_t(l.learner)];
        int best = l.marks.front().second;
        QStringList all;
        for (const auto& m : l.marks) {
            best = std::max(best, m.second);
            all << FrenchFormat::mark(m.second);
        }
        switch (column) {
        case 0:
            return who.name.simplified();
        case 1:
            return who.login.simplified();
        case 2:
            return QString::number(l.marks.size());
        case 3:
            return FrenchFormat::mark(best);
        default:
            return all.join(QStringLiteral("  →  "));
        }
    };
    drawTable(writer, painter, area, marks);

    // The attempts.
    PaperTable attempts;
    // The widths are pushed in FixedColumns' order and looked up by column index, so that order
    // has to follow the model's columns.
    for (const PaperColumn& c : FixedColumns)
        attempts.widths.push_back(mm(c.width));
    // A4 landscape's 277 mm printable width less the 147 fixed millimetres leaves 130 mm, split
    // evenly over ExerciseList::Count columns.
    const double exerciseWidth =
        (area.width() - std::accumulate(attempts.widths.begin(), attempts.widths.end(), 0.0)) /
        ExerciseList::Count;
    // Pads the vector up to ColumnCount entries, giving every column after the fixed ones
    // exerciseWidth.
    attempts.widths.resize(AttemptTableModel::ColumnCount, exerciseWidth);
    // Exercise cells are centred and never elided; the other cells are left-aligned and cut short
    // when too long.
    attempts.centredFrom = AttemptTableModel::FirstExerciseColumn;
    // A default-constructed model, asked only for its heads, so the heads on paper match those on
    // screen.
    const AttemptTableModel model;
    for (int column = 0; column < AttemptTableModel::ColumnCount; ++column)
        attempts.head << model.headerData(column, Qt::Horizontal).toString();
    attempts.rows = content.rows.size();
    attempts.text = [&](size_t row, int column) -> QString {
        // content.rows holds indexes of attempts in the store.
        const Attempt& a = store.attempts()[size_t(content.rows[row])];
        const LearnerIdentity& l = store.learnerOf(a);
        switch (column) {
        case AttemptTableModel::LearnerColumn:
            return l.name.simplified();
        case AttemptTableModel::LoginColumn:
            return l.login.simplified();
        case AttemptTableModel::DateColumn:
            return FrenchFormat::dateTime(a.started);
        case AttemptTableModel::DurationColumn:
            return FrenchFormat::duration(a.durationMs());
        case AttemptTableModel::MarkColumn:
            return FrenchFormat::mark(a.mark);
        case AttemptTableModel::EndingColumn:
            return FrenchFormat::ending(a.ending);
        default:
            break;
        }
        // Exercise columns map to answer indexes from 0; the first exercise column gives e = 0.
        const int e = column - AttemptTableModel::FirstExerciseColumn;
        return AttemptTableModel::answerSymbol(a.answers[e], a.isHelped(e));
    };
    // Pale green for right answers, pale red for wrong ones.
    const QColor right(0xd7, 0xf0, 0xd5), wrong(0xf8, 0xd3, 0xd0);
    attempts.fill = [&](size_t row, int column) {
        const int e = column - AttemptTableModel::FirstExerciseColumn;
        // The fixed columns come before FirstExerciseColumn, so e is negative for them and they
        // stay unfilled.
        if (e < 0)
            return QColor();
        const Attempt& a = store.attempts()[size_t(content.rows[row])];
        // Any answer other than Right or Wrong leaves the cell unfilled.
        return a.answers[e] == Answer::Right   ? right
               : a.answers[e] == Answer::Wrong ? wrong
                                               : QColor();
    };
    drawTable(writer, painter, area, attempts);
    // Ending the painter finishes writing the PDF file.
    painter.end();
    return {};
}
