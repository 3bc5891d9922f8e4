#include "journal.h"

#include "journalwriter.h"

#include <QDateTime>
#include <QUuid>

namespace {

// Time allowed at the lesson's close for what is queued to reach the file.
constexpr int CloseWaitMs = 3000;

QString newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Pages shown are kept in the journal only; a close after the closing page adds nothing.
bool makesStatement(const JournalEvent& event) {
    return event.kind != JournalEvent::Kind::Page &&
           !(event.kind == JournalEvent::Kind::Closed && event.finished);
}

} // namespace

Journal::Journal(const JournalSetup& setup, QObject* parent)
    : QObject(parent), m_path(setup.path), m_statements(setup.statements) {
    m_writer = std::make_unique<JournalWriter>(
        setup,
        [this](const QString& sentence) {
            {
                std::lock_guard<std::mutex> lock(m_problemMutex);
                m_problem = sentence;
            }
            // Told from the journal's own thread's event loop: a file that fails at once is
            // told after the program's start-up has connected to the signal, not before.
            QMetaObject::invokeMethod(
                this, [this, sentence] { emit problemFound(sentence); }, Qt::QueuedConnection);
        },
        [this] { emit statementsQueued(); });
}

Journal::~Journal() {
    // Written to the end before the signals' sender goes away.
    m_writer.reset();
}

QString Journal::problem() const {
    std::lock_guard<std::mutex> lock(m_problemMutex);
    return m_problem;
}

bool Journal::waitUntilWritten(int timeoutMs) {
    return m_writer->drain(timeoutMs);
}

void Journal::post(JournalEvent&& event) {
    if (m_attempt.isEmpty())
        return;
    event.attempt = m_attempt;
    event.at = QDateTime::currentMSecsSinceEpoch();
    if (m_statements && makesStatement(event))
        event.statementId = newUuid();
    m_writer->post(std::move(event));
}

void Journal::lessonStarted() {
    m_attempt = newUuid();
    JournalEvent event;
    event.kind = JournalEvent::Kind::Started;
    post(std::move(event));
}

void Journal::pageShown(int page) {
    JournalEvent event;
    event.kind = JournalEvent::Kind::Page;
    event.page = page;
    post(std::move(event));
}

void Journal::rowChecked(const RowCheck& check) {
    JournalEvent event;
    event.kind = JournalEvent::Kind::Check;
    event.check = check;
    post(std::move(event));
}

void Journal::helpBought(const HelpPurchase& help) {
    JournalEvent event;
    event.kind = JournalEvent::Kind::Help;
    event.help = help;
    post(std::move(event));
}

void Journal::lessonFinished(Mark mark) {
    JournalEvent event;
    event.kind = JournalEvent::Kind::Finished;
    event.mark = mark;
    post(std::move(event));
}

void Journal::lessonClosed(bool finished) {
    JournalEvent event;
    event.kind = JournalEvent::Kind::Closed;
    event.finished = finished;
    post(std::move(event));
    // The process ends soon after: what is queued goes to the file first.
    waitUntilWritten(CloseWaitMs);
}
