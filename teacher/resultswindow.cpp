/*
 * Builds the teacher's main window around one AttemptStore that every view reads: the attempts
 * table through AttemptTableModel, the charts, the learner page and the journals table. Opening,
 * reloading, closing and erasing all change the store and then call refreshAll. refreshAll hands
 * the store again to the filter bar, the model and the learner panel, then rebuilds the journals
 * table and the summary. A filter change only resets the model's filter and refreshes the summary.
 * Exports read the model's current rows, so they follow the table's filter; errors are gathered as
 * French lines and shown together by report.
 */
#include "resultswindow.h"

#include "attemptstatistics.h"
#include "attempttablemodel.h"
#include "chartspanel.h"
#include "csvexporter.h"
#include "filterbar.h"
#include "learnereraser.h"
#include "learnerpanel.h"
#include "pdfreport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// Every child is parented to the window, which deletes them. m_lastFolder starts at the home
// folder and then follows the last journal added.
ResultsWindow::ResultsWindow(QWidget* parent)
    : QMainWindow(parent), m_model(new AttemptTableModel(this)), m_filterBar(new FilterBar(this)),
      m_tabs(new QTabWidget(this)), m_table(new QTableView(this)), m_summary(new QLabel(this)),
      m_legend(new QLabel(this)), m_charts(new ChartsPanel(this)),
      m_learnerPanel(new LearnerPanel(this)), m_journals(new QTableWidget(this)),
      m_lastFolder(QDir::homePath()) {
    setWindowTitle(QStringLiteral("Résultats — Séance 2"));
    // The panel gets the store's address before any journal is read; refreshAll gives it again
    // after each change.
    m_learnerPanel->setStore(&m_store);

    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    // Rows start sorted by date, oldest first.
    m_table->sortByColumn(AttemptTableModel::DateColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, so the learner actions always act on a single attempt.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setAccessibleName(QStringLiteral("Tentatives"));
    m_table->setAccessibleDescription(
        QStringLiteral("Entrée ou double clic : les tentatives de l'élève. Suppr : effacer ses "
                       "résultats."));
    // Row height is the font's line height plus 8 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->verticalHeader()->hide();
    QHeaderView* head = m_table->horizontalHeader();
    head->setSectionsClickable(true);
    head->setHighlightSections(false);
    // The minimum column width is the width of the text "18.8" plus 18 pixels, and the exercise
    // columns are then set to exactly this minimum.
    head->setMinimumSectionSize(m_table->fontMetrics().horizontalAdvance(QStringLiteral("18.8")) +
                                18);
    for (int c = AttemptTableModel::FirstExerciseColumn; c < AttemptTableModel::ColumnCount; ++c)
        head->resizeSection(c, head->minimumSectionSize());
    // Wide enough for the longest usual value and the head's sort arrow.
    const QFontMetrics metrics = m_table->fontMetrics();
    // Each fixed column gets its sample text's width plus three M's of padding for the sort arrow.
    const int pad = metrics.horizontalAdvance(QStringLiteral("MMM"));
    // Sample values measured in the table's font; they only size the columns at start and limit
    // nothing the columns may hold.
    const std::pair<int, const char*> widest[] = {
        {AttemptTableModel::LearnerColumn, "Maëlys Bernard-Lefèvre"},
        {AttemptTableModel::LoginColumn, "classe-4b-22"},
        {AttemptTableModel::DateColumn, "00/00/0000 00:00"},
        {AttemptTableModel::DurationColumn, "00 min 00 s"},
        {AttemptTableModel::MarkColumn, "Note /20"},
        {AttemptTableModel::EndingColumn, "fermée avant la fin"},
    };
    for (const auto& [column, text] : widest)
        head->resizeSection(column, metrics.horizontalAdvance(QString::fromUtf8(text)) + pad);
    // index.row() goes straight to attemptAt, and the learner of that attempt gets their page.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        showLearner(m_model->attemptAt(index.row()).learner);
    });

    m_legend->setText(QStringLiteral("✓ juste   ✗ faux   A : aide achetée sur la page   vide : pas "
                                     "de réponse   Note orangée : sous 15/20. Entrée ou double "
                                     "clic sur une ligne : les tentatives de l'élève."));
    m_legend->setWordWrap(true);
    m_summary->setWordWrap(true);
    auto* attemptsPage = new QWidget(this);
    auto* attemptsLayout = new QVBoxLayout(attemptsPage);
    // The table takes all the spare height, with the summary above it and the legend below it.
    attemptsLayout->addWidget(m_summary);
    attemptsLayout->addWidget(m_table, 1);
    attemptsLayout->addWidget(m_legend);

    // Five columns, filled in this order by refreshJournals: path, attempts, waiting statements,
    // rejected statements, state.
    m_journals->setColumnCount(5);
    m_journals->setHorizontalHeaderLabels({QStringLiteral("Journal"), QStringLiteral("Tentatives"),
                                           QStringLiteral("Déclarations xAPI en attente"),
                                           QStringLiteral("Rejetées"), QStringLiteral("État")});
    m_journals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_journals->verticalHeader()->hide();
    m_journals->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_journals->horizontalHeader()->setStretchLastSection(true);
    m_journals->setWordWrap(true);
    // Rows grow to the height of the wrapped state texts, which can run to several lines.
    m_journals->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_journals->setAccessibleName(QStringLiteral("Journaux ouverts"));

    // The order of the tabs matters: refreshJournals renames tab 3, which has to stay the journals
    // tab.
    m_tabs->addTab(attemptsPage, QStringLiteral("&Tentatives"));
    // On a small screen the charts keep a readable height and scroll.
    auto* chartsScroll = new QScrollArea(this);
    chartsScroll->setWidget(m_charts);
    // Lets the charts panel follow the scroll area's width.
    chartsScroll->setWidgetResizable(true);
    chartsScroll->setFrameShape(QFrame::NoFrame);
    m_tabs->addTab(chartsScroll, QStringLiteral("&Graphiques"));
    m_tabs->addTab(m_learnerPanel, QStringLiteral("&Un élève"));
    m_tabs->addTab(m_journals, QStringLiteral("&Journaux"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_filterBar);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    connect(m_filterBar, &FilterBar::changed, this, &ResultsWindow::applyFilter);
    connect(m_learnerPanel, &LearnerPanel::eraseRequested, this, &ResultsWindow::eraseLearner);
    // Choosing a learner in a chart takes the same path as activating a table row.
    connect(m_charts, &ChartsPanel::learnerChosen, this, &ResultsWindow::showLearner);
    buildMenus();
    // Shows the empty state at once: with no journal open, the summary tells how to open one.
    refreshAll();
}

void ResultsWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->addAction(QStringLiteral("&Ouvrir des journaux…"), QKeySequence::Open, this,
                    &ResultsWindow::openWithDialog);
    file->addAction(QStringLiteral("&Relire les journaux"), QKeySequence::Refresh, this,
                    &ResultsWindow::reload);
    file->addSeparator();
    file->addAction(QStringLiteral("Exporter en &CSV (tableur)…"),
                    QKeySequence(Qt::CTRL | Qt::Key_E), this, &ResultsWindow::exportCsvWithDialog);
    file->addAction(QStringLiteral("Exporter en &PDF…"), QKeySequence::Print, this,
                    &ResultsWindow::exportPdfWithDialog);
    file->addSeparator();
    // Closing empties the store without touching any file.
    file->addAction(QStringLiteral("&Fermer les journaux"), this, [this] {
        m_store.clear();
        refreshAll();
    });
    file->addAction(QStringLiteral("&Quitter"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* learner = menuBar()->addMenu(QStringLiteral("É&lève"));
    learner->addAction(QStringLiteral("&Voir ses tentatives"), QKeySequence(Qt::CTRL | Qt::Key_L),
                       this, [this] { showLearner(currentLearner()); });
    // The erase goes through eraseLearner's confirmation; a current learner of −1 does nothing.
    learner->addAction(QStringLiteral("&Effacer ses résultats…"), QKeySequence::Delete, this,
                       [this] { eraseLearner(currentLearner()); });
    learner->addSeparator();
    learner->addAction(QStringLiteral("&Chercher un élève"), QKeySequence::Find, this,
                       [this] { m_filterBar->focusLearner(); });
}

QStringList ResultsWindow::openJournals(const QStringList& paths) {
    QStringList problems;
    // The wait cursor covers the reads and the single refresh that follows the whole batch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& path : paths) {
        JournalContents contents = JournalReader::read(path);
        // Copied before contents is moved into the store.
        const QString error = contents.error;
        if (!m_store.add(std::move(contents)))
            continue; // already open: its attempts are in the table once
        // A journal read with an error is still added, so it shows in the journals table with that
        // error.
        if (!error.isEmpty())
            problems << QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), error);
        // The folder of the last journal added becomes the starting folder of the dialogs.
        m_lastFolder = QFileInfo(path).absolutePath();
    }
    refreshAll();
    QApplication::restoreOverrideCursor();
    return problems;
}

// The store is emptied and the same paths are read again, so learner indexes may change; the
// learner on show is found again by login and name.
void ResultsWindow::reload() {
    QStringList paths;
    for (const JournalSummary& j : m_store.journals())
        paths << j.path;
    const int learner = m_learnerPanel->learner();
    // Login and name joined by a newline identify the learner across the reload. With no learner
    // on show the key is empty, which no learner's key can equal, since each contains the newline.
    const QString key =
        learner >= 0 ? m_store.learners()[learner].login + u'\n' + m_store.learners()[learner].name
                     : QString();
    m_store.clear();
    const QStringList problems = openJournals(paths);
    // The learner shown keeps their page if they still have records.
    for (size_t i = 0; i < m_store.learners().size(); ++i) {
        const LearnerIdentity& l = m_store.learners()[i];
        if (l.login + u'\n' + l.name == key)
            showLearner(int(i));
    }
    // Problems met while reading are shown once, after the learner's page is restored.
    report(QStringLiteral("Journaux relus"), problems);
}

// The summary comes last because it reads the rows the model holds after setStore.
void ResultsWindow::refreshAll() {
    m_filterBar->setLogins(m_store.logins());
    m_model->setStore(&m_store, m_filterBar->filter());
    m_learnerPanel->setStore(&m_store);
    refreshJournals();
    refreshSummary();
}

// A filter change leaves the store, the journals table and the learner panel untouched.
void ResultsWindow::applyFilter() {
    m_model->setFilter(m_filterBar->filter());
    refreshSummary();
}

void ResultsWindow::refreshSummary() {
    // The statistics and the charts cover only the rows the filter keeps.
    const AttemptStatistics stats = AttemptStatistics::of(m_store, m_model->rows());
    m_charts->setStatistics(stats, m_store);
    QString text = stats.summary();
    // When 12 of 40 attempts pass the filter, the text gains " (filtre : 12 sur 40 tentatives)".
    if (m_model->rows().size() != m_store.attempts().size())
        text += QStringLiteral(" (filtre : %1 sur %2 tentatives)")
                    .arg(m_model->rows().size())
                    .arg(m_store.attempts().size());
    // With no journal open, this hint replaces the summary; the charts were still given the empty
    // statistics above.
    if (m_store.journals().empty())
        text = QStringLiteral("Aucun journal ouvert : Fichier, Ouvrir des journaux… (Ctrl+O).");
    m_summary->setText(text);
    statusBar()->showMessage(text);
}

void ResultsWindow::refreshJournals() {
    const std::vector<JournalSummary>& journals = m_store.journals();
    // One row per journal in the store's order; setRowCount drops the rows of journals no longer
    // open, and setItem replaces earlier items.
    m_journals->setRowCount(int(journals.size()));
    for (int r = 0; r < int(journals.size()); ++r) {
        const JournalSummary& j = journals[size_t(r)];
        // A read error fills the whole state cell. Otherwise the state tells how many statements
        // wait and adds the last sending error and the reasons for rejection.
        QString state = j.error;
        if (state.isEmpty()) {
            state = j.waiting ? QStringLiteral("%1 déclaration(s) attendent d'être envoyées au "
                                               "magasin d'enregistrements : elles partiront au "
                                               "prochain démarrage de la leçon sur cette machine.")
                                    .arg(j.waiting)
                              : QStringLiteral("Lu ; aucune déclaration en attente.");
            if (!j.lastError.isEmpty())
                state += QStringLiteral(" Dernière erreur d'envoi : %1").arg(j.lastError);
            if (!j.rejectReasons.isEmpty())
                state += QStringLiteral(" Rejetées par le magasin : %1")
                             .arg(j.rejectReasons.join(QStringLiteral(" ; ")));
        }
        const QString items[] = {QDir::toNativeSeparators(j.path), QString::number(j.attempts),
                                 QString::number(j.waiting), QString::number(j.rejected), state};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(items[c]);
            // Columns 1 to 3 are counts, aligned to the right.
            if (c >= 1 && c <= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A journal that failed to read shows all its cells in dark red.
            if (!j.error.isEmpty())
                item->setForeground(QColor(0x9a, 0x12, 0x12));
            m_journals->setItem(r, c, item);
        }
    }
    // Totals over all journals, for the tab's title.
    int waiting = 0, rejected = 0;
    for (const JournalSummary& j : journals) {
        waiting += j.waiting;
        rejected += j.rejected;
    }
    // With 5 statements waiting and none rejected, the tab reads "&Journaux (5 en attente, 0
    // rejetées)".
    m_tabs->setTabText(
        3, waiting || rejected
               ? QStringLiteral("&Journaux (%1 en attente, %2 rejetées)").arg(waiting).arg(rejected)
               : QStringLiteral("&Journaux"));
}

// A negative learner, which currentLearner returns when no row is current, is ignored.
void ResultsWindow::showLearner(int learner) {
    if (learner < 0)
        return;
    m_learnerPanel->showLearner(learner);
    m_tabs->setCurrentWidget(m_learnerPanel);
    // Focus goes to the panel's table, so the keyboard can move through the attempts at once.
    m_learnerPanel->table()->setFocus();
}

// On the learner tab, the learner shown there. On any other tab, the learner of the attempts
// table's current row, or −1 when there is none.
int ResultsWindow::currentLearner() const {
    if (m_tabs->currentWidget() == m_learnerPanel)
        return m_learnerPanel->learner();
    const QModelIndex index = m_table->currentIndex();
    return index.isValid() ? m_model->attemptAt(index.row()).learner : -1;
}

bool ResultsWindow::eraseLearner(int learner) {
    // Bounds are checked here because the menu action passes whatever currentLearner returns.
    if (learner < 0 || learner >= int(m_store.learners().size()))
        return false;
    // A copy, since reload later clears and refills the store.
    const LearnerIdentity l = m_store.learners()[size_t(learner)];
    int attempts = 0;
    // Counts the learner's attempts across all open journals for the warning; each bool adds 0 or
    // 1.
    for (const Attempt& a : m_store.attempts())
        attempts += a.learner == learner;
    // These paths are the ones erased from, and their number goes into the warning.
    const QStringList paths = m_store.readablePaths();
    QMessageBox ask(
        QMessageBox::Warning, QStringLiteral("Effacer les résultats d'un élève"),
        QStringLiteral("Effacer toutes les tentatives de %1 (compte %2) ?").arg(l.name, l.login),
        QMessageBox::NoButton, this);
    ask.setInformativeText(
        QStringLiteral("%1 tentative(s) et leur détail seront supprimés de %2 journal(aux), y "
                       "compris les déclarations pas encore envoyées. Cela ne peut pas être "
                       "annulé. Les copies de ces journaux sur d'autres machines ne sont pas "
                       "touchées.")
            .arg(attempts)
            .arg(paths.size()));
    QPushButton* erase = ask.addButton(QStringLiteral("&Effacer"), QMessageBox::DestructiveRole);
    QPushButton* keep = ask.addButton(QStringLiteral("&Annuler"), QMessageBox::RejectRole);
    // Cancel is both the default and the Escape button, so Enter or Escape alone never erases.
    ask.setDefaultButton(keep);
    ask.setEscapeButton(keep);
    ask.exec();
    // Anything but the Erase button, closing the box included, keeps the records.
    if (ask.clickedButton() != erase)
        return false;
    QStringList problems;
    for (const QString& path : paths) {
        // Each file is erased by login and name rather than by index, and a failing file does not
        // stop the others.
        const LearnerEraser::Result r = LearnerEraser::erase(path, l.login, l.name);
        if (!r.error.isEmpty())
            problems << QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), r.error);
    }
    // After this, reload's key is empty and matches no learner, so the erased learner's page is
    // not opened again.
    m_learnerPanel->showLearner(-1);
    reload();
    report(QStringLiteral("Effacement"), problems);
    // True only when every file was erased without error.
    return problems.isEmpty();
}

bool ResultsWindow::exportCsv(const QString& path) {
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed export
    // leaves any earlier file at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !CsvExporter::write(file, m_store, m_model->rows()) ||
        !file.commit()) {
        report(QStringLiteral("Export CSV"),
               {QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), file.errorString())});
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Exporté : %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool ResultsWindow::exportPdf(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The model's rows and the filter bar's description go into the report, so the PDF shows the
    // same attempts as the table.
    const QString error =
        PdfReport::write(path, {&m_store, m_model->rows(), m_filterBar->describe()});
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        report(QStringLiteral("Export PDF"), {error});
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Exporté : %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void ResultsWindow::openWithDialog() {
    // Several journals can be chosen at once; cancelling returns an empty list and nothing is
    // opened.
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Ouvrir des journaux"), m_lastFolder,
        QStringLiteral("Journaux de la Séance 2 (*.sqlite);;Tous les fichiers (*)"));
    if (!paths.isEmpty())
        report(QStringLiteral("Ouverture des journaux"), openJournals(paths));
}

void ResultsWindow::exportCsvWithDialog() {
    // Suggests resultats.csv in the folder of the last journal opened.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter en CSV"), m_lastFolder + QStringLiteral("/resultats.csv"),
        QStringLiteral("Tableur, CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

void ResultsWindow::exportPdfWithDialog() {
    // A school's years fill thousands of pages: the teacher is asked before, and may filter.
    const size_t rows = m_model->rows().size();
    // Above 2000 rows the teacher confirms first. The page estimate is rows / 38 + 3, so 2001 rows
    // gives 52 + 3 = 55 pages.
    if (rows > 2000) {
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Exporter en PDF"),
                        QStringLiteral("Le tableau compte %1 tentatives : le PDF aurait environ "
                                       "%2 pages. Les filtres réduisent le tableau.")
                            .arg(rows)
                            .arg(rows / 38 + 3),
                        QMessageBox::NoButton, this);
        QPushButton* go =
            ask.addButton(QStringLiteral("&Exporter quand même"), QMessageBox::AcceptRole);
        // Cancel is the default button, so Enter alone does not start the long export.
        ask.setDefaultButton(ask.addButton(QStringLiteral("&Annuler"), QMessageBox::RejectRole));
        ask.exec();
        // Escape or closing the box also cancels.
        if (ask.clickedButton() != go)
            return;
    }
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter en PDF"), m_lastFolder + QStringLiteral("/resultats.pdf"),
        QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

// Silent when there is nothing to report; otherwise all problems go in one warning, separated by
// blank lines.
void ResultsWindow::report(const QString& title, const QStringList& problems) {
    if (problems.isEmpty())
        return;
    QMessageBox::warning(this, title, problems.join(QStringLiteral("\n\n")));
}
