#include "lessonresults.h"

#include <QSysInfo>

namespace {

// How long the program's end waits for the store to take the last statements.
constexpr int SettleMs = 2000;

} // namespace

LessonResults::LessonResults(const ResultsSettings& settings, const Learner& learner,
                             QObject* parent)
    : QObject(parent) {
    m_journal = std::make_unique<Journal>(journalSetup(settings, learner));
    connect(m_journal.get(), &Journal::problemFound, this, &LessonResults::problemFound);
    if (settings.store.isSet()) {
        m_sender = std::make_unique<StatementSender>(settings.store, settings.journalPath);
        connect(m_journal.get(), &Journal::statementsQueued, m_sender.get(),
                &StatementSender::wake);
        // What earlier runs left goes now.
        m_sender->start();
    }
}

LessonResults::~LessonResults() {
    // The journal first: its last statements are written before the sender stops, and the
    // sender has a moment to deliver them; what it cannot goes at the next start.
    m_journal.reset();
    if (m_sender)
        m_sender->settle(SettleMs);
    m_sender.reset();
}

JournalSetup LessonResults::journalSetup(const ResultsSettings& settings, const Learner& learner) {
    JournalSetup setup;
    setup.path = settings.journalPath;
    setup.createFolder = !settings.journalPathChosen;
    setup.learner = learner;
    setup.machine = QSysInfo::machineHostName();
    setup.statements = settings.store.isSet();
    setup.accountHomePage = settings.store.accountHomePage;
    return setup;
}
