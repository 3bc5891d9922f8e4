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

namespace {

constexpr int Resolution = 300;

double mm(double millimetres) {
    return millimetres * Resolution / 25.4;
}

// The table's columns on paper: width in millimetres; the exercises share what is left.
struct PaperColumn {
    int column;
    double width;
};
const PaperColumn FixedColumns[] = {
    {AttemptTableModel::LearnerColumn, 42}, {AttemptTableModel::LoginColumn, 22},
    {AttemptTableModel::DateColumn, 25},    {AttemptTableModel::DurationColumn, 18},
    {AttemptTableModel::MarkColumn, 13},    {AttemptTableModel::EndingColumn, 27},
};

} // namespace

void PdfReport::drawChart(QPainter& painter, QChart* chart, const QRectF& target) {
    // Laid out at a screen's size, then drawn scaled onto the page: text keeps its proportions.
    const QSizeF logical(target.width() * 96 / Resolution * 1.6,
                         target.height() * 96 / Resolution * 1.6);
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    scene.render(&painter, target, scene.sceneRect());
    // The scene would delete the chart with itself; the caller owns it.
    scene.removeItem(chart);
}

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
    const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
    const QRectF area(0, 0, page.width(), page.height());
    const AttemptStatistics stats = AttemptStatistics::of(store, content.rows);

    // Page 1: what the report covers, and the two class charts.
    QFont title(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    QFont text(QStringLiteral("DejaVu Sans"), 10);
    painter.setFont(title);
    double y = 0;
    painter.drawText(QRectF(0, y, area.width(), mm(9)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Résultats — Séance 2"));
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
    for (const JournalSummary& j : store.journals())
        files << QFileInfo(j.path).fileName();
    lines << QStringLiteral("Journaux : %1.").arg(files.join(QStringLiteral(", ")));
    const QRectF textBox(0, y, area.width(), mm(30));
    QRectF used;
    painter.drawText(textBox, Qt::TextWordWrap, lines.join(u'\n'), &used);
    y += used.height() + mm(4);
    const double chartWidth = (area.width() - mm(6)) / 2;
    const double chartHeight = area.height() - y;
    std::unique_ptr<QChart> distribution(ChartBuilder::markDistribution(stats));
    drawChart(painter, distribution.get(), QRectF(0, y, chartWidth, chartHeight));
    std::unique_ptr<QChart> rates(ChartBuilder::exerciseRates(stats));
    drawChart(painter, rates.get(), QRectF(chartWidth + mm(6), y, chartWidth, chartHeight));

    // Page 2: each learner's marks.
    writer.newPage();
    std::unique_ptr<QChart> learners(ChartBuilder::learnerMarks(stats, store));
    drawChart(painter, learners.get(), area);

    // The table.
    QFont cell(QStringLiteral("Liberation Sans"), 7.5);
    QFont head(QStringLiteral("Liberation Sans"), 7.5, QFont::Bold);
    const double rowHeight = mm(4.6);
    double fixedWidth = 0;
    for (const PaperColumn& c : FixedColumns)
        fixedWidth += mm(c.width);
    const double exerciseWidth = (area.width() - fixedWidth) / ExerciseList::Count;
    const AttemptTableModel model;
    auto cellText = [&](const Attempt& a, int column) {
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
        const int e = column - AttemptTableModel::FirstExerciseColumn;
        return AttemptTableModel::answerSymbol(a.answers[e], a.isHelped(e));
    };
    auto drawRow = [&](double top, const std::function<QString(int)>& textOf,
                       const std::function<QColor(int)>& fillOf) {
        double x = 0;
        for (int column = 0; column < AttemptTableModel::ColumnCount; ++column) {
            const double w = column < AttemptTableModel::FirstExerciseColumn
                                 ? mm(FixedColumns[column].width)
                                 : exerciseWidth;
            const QRectF box(x, top, w, rowHeight);
            const QColor fill = fillOf(column);
            if (fill.isValid())
                painter.fillRect(box, fill);
            painter.setPen(QColor(0xb0, 0xb0, 0xb0));
            painter.drawRect(box);
            painter.setPen(Qt::black);
            const bool centred = column >= AttemptTableModel::FirstExerciseColumn;
            // An exercise's few characters are centred on the whole cell; longer texts are cut
            // short with an ellipsis rather than run into the next column.
            if (centred)
                painter.drawText(box, Qt::AlignCenter, textOf(column));
            else
                painter.drawText(box.adjusted(mm(0.6), 0, -mm(0.6), 0),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 painter.fontMetrics().elidedText(textOf(column), Qt::ElideRight,
                                                                  int(w - mm(1.2))));
            x += w;
        }
    };
    const QColor headFill(0xe4, 0xe8, 0xee), right(0xd7, 0xf0, 0xd5), wrong(0xf8, 0xd3, 0xd0);
    const int rowsPerPage = int((area.height() - rowHeight) / rowHeight);
    for (size_t first = 0; first < content.rows.size() || first == 0;
         first += size_t(rowsPerPage)) {
        writer.newPage();
        painter.setFont(head);
        drawRow(
            0, [&](int column) { return model.headerData(column, Qt::Horizontal).toString(); },
            [&](int) { return headFill; });
        painter.setFont(cell);
        const size_t end = std::min(content.rows.size(), first + size_t(rowsPerPage));
        for (size_t r = first; r < end; ++r) {
            const Attempt& a = store.attempts()[content.rows[r]];
            drawRow(
                rowHeight * double(r - first + 1), [&](int column) { return cellText(a, column); },
                [&](int column) {
                    const int e = column - AttemptTableModel::FirstExerciseColumn;
                    if (e < 0)
                        return QColor();
                    return a.answers[e] == Answer::Right   ? right
                           : a.answers[e] == Answer::Wrong ? wrong
                                                           : QColor();
                });
        }
        if (content.rows.empty())
            break;
    }
    painter.end();
    return {};
}
