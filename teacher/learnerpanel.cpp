/*
 * Shows one learner's attempts: a sortable table fed by AttemptTableModel over a shared
 * AttemptStore, a title summarised by AttemptStatistics, and a marks chart from ChartBuilder. A
 * button asks the owner to erase that learner. setStore resets the panel to no learner.
 * showLearner refilters the model and rebuilds the title, chart and button state. The panel only
 * emits eraseRequested and changes no data itself.
 */
#include "learnerpanel.h"

#include "attemptstatistics.h"
#include "chartbuilder.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

LearnerPanel::LearnerPanel(QWidget* parent)
    : QWidget(parent), m_title(new QLabel(this)), m_model(new AttemptTableModel(this)),
      m_table(new QTableView(this)), m_chart(new QChartView(this)),
      m_eraseButton(new QPushButton(QStringLiteral("Effacer les résultats de cet élève…"), this)) {
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_title->setFont(big);
    m_title->setText(QStringLiteral("Choisissez un élève dans le tableau des tentatives (double "
                                    "clic ou Entrée)."));
    m_title->setWordWrap(true);
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(AttemptTableModel::DateColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAccessibleName(QStringLiteral("Tentatives de l'élève"));
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setAccessibleName(QStringLiteral("Notes de l'élève au fil du temps"));
    m_chart->setMinimumHeight(160);
    m_table->setMinimumHeight(100);
    m_eraseButton->setEnabled(false);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_chart);
    splitter->setChildrenCollapsible(false);
    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_eraseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    // The lambda reads m_learner at click time, so the signal carries whoever is shown then; the
    // button stays disabled while nobody is.
    connect(m_eraseButton, &QPushButton::clicked, this, [this] { emit eraseRequested(m_learner); });
}

void LearnerPanel::setStore(const AttemptStore* store) {
    m_store = store;
    m_learner = -1;
    AttemptFilter nobody;
    // No learner index reaches the int maximum, so this filter matches no attempt and the table
    // starts empty.
    nobody.learner = std::numeric_limits<int>::max();
    m_model->setStore(store, nobody);
    showLearner(-1);
}

void LearnerPanel::showLearner(int learner) {
    m_learner = learner;
    AttemptFilter filter;
    // A negative learner maps to the same match-nothing filter.
    filter.learner = learner < 0 ? std::numeric_limits<int>::max() : learner;
    m_model->setFilter(filter);
    m_eraseButton->setEnabled(learner >= 0);
    // setChart releases the previous chart without deleting it, so the old one is fetched first
    // and deleted once it has been replaced.
    QChart* old = m_chart->chart();
    if (learner < 0 || !m_store) {
        m_title->setText(QStringLiteral("Choisissez un élève dans le tableau des tentatives "
                                        "(double clic ou Entrée)."));
        m_chart->setChart(new QChart);
        delete old;
        return;
    }
    // learner must be a valid index into the store's learners; nothing here checks its range.
    const LearnerIdentity& l = m_store->learners()[learner];
    // The statistics come from the model's filtered rows, which belong to this one learner.
    const AttemptStatistics stats = AttemptStatistics::of(*m_store, m_model->rows());
    m_title->setText(QStringLiteral("%1 (compte %2) — %3").arg(l.name, l.login, stats.summary()));
    // When the statistics hold no learner, an empty chart is shown instead of a plot.
    m_chart->setChart(stats.learners.empty()
                          ? new QChart
                          : ChartBuilder::oneLearner(stats.learners.front(), l.name));
    delete old;
}
