/*
 * Merges journals into one set of attempts. Each journal is recorded once by canonical path, and
 * its learners are mapped to shared indexes keyed by login and name. Each attempt is appended
 * under its UUID, or replaces the copy already held when fuller says it holds more. m_byUuid and
 * m_byLearner hold indexes into m_attempts and m_learners, which is why clear empties all five
 * together.
 */
#include "attemptstore.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path stands in
    // and can still be compared.
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Of two copies of one attempt, whether `candidate` says more than `kept`.
bool fuller(const Attempt& candidate, const Attempt& kept) {
    // Preference goes in this order: more events, then a closed copy over an open one, then the
    // later end.
    if (candidate.events != kept.events)
        return candidate.events > kept.events;
    if ((candidate.ending == Ending::Open) != (kept.ending == Ending::Open))
        return kept.ending == Ending::Open;
    return candidate.ended > kept.ended;
}

} // namespace

bool AttemptStore::add(JournalContents contents) {
    const QString path = canonical(contents.path);
    const bool known =
        std::any_of(m_journals.begin(), m_journals.end(),
                    [&](const JournalSummary& j) { return canonical(j.path) == path; });
    if (known)
        return false;
    const int journal = int(m_journals.size());
    m_journals.push_back({contents.path, contents.error, int(contents.attempts.size()),
                          contents.waiting, contents.rejected, contents.lastError,
                          contents.rejectReasons});
    // A journal numbers its own learners, so those numbers are turned into store indexes before
    // the attempts use them.
    std::vector<int> learnerMap(contents.learners.size());
    for (size_t i = 0; i < contents.learners.size(); ++i)
        learnerMap[i] = learnerIndex(contents.learners[i]);

    m_attempts.reserve(m_attempts.size() + contents.attempts.size());
    m_byUuid.reserve(qsizetype(m_attempts.size() + contents.attempts.size()));
    for (Attempt& a : contents.attempts) {
        a.learner = learnerMap[a.learner];
        a.journal = journal;
        const auto it = m_byUuid.constFind(a.uuid);
        if (it == m_byUuid.constEnd()) {
            m_byUuid.insert(a.uuid, int(m_attempts.size()));
            m_attempts.push_back(std::move(a));
        } else if (fuller(a, m_attempts[*it])) {
            // The replacing copy keeps the journal the attempt was first read from, as
            // Attempt::journal is meant to record.
            a.journal = m_attempts[*it].journal;
            m_attempts[*it] = std::move(a);
        }
    }
    return true;
}

void AttemptStore::clear() {
    m_attempts.clear();
    m_learners.clear();
    m_journals.clear();
    m_byUuid.clear();
    m_byLearner.clear();
}

QStringList AttemptStore::logins() const {
    QSet<QString> seen;
    for (const LearnerIdentity& l : m_learners)
        seen.insert(l.login);
    // The set drops repeated logins, since several learners of one class account share a login.
    QStringList list(seen.begin(), seen.end());
    list.sort(Qt::CaseInsensitive);
    return list;
}

QStringList AttemptStore::readablePaths() const {
    QStringList paths;
    for (const JournalSummary& j : m_journals) {
        if (j.error.isEmpty())
            paths << j.path;
    }
    return paths;
}

QString AttemptStore::fold(const QString& text) {
    // NFKD splits a letter such as "É" into "E" plus a combining accent, and that accent, a
    // non-spacing mark, is then dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

int AttemptStore::learnerIndex(const LearnerIdentity& learner) {
    // The newline separates the two parts, so that login "ab" with name "c" and login "a" with
    // name "bc" give different keys.
    const QString key = learner.login + QChar(u'\n') + learner.name;
    const auto it = m_byLearner.constFind(key);
    if (it != m_byLearner.constEnd())
        return *it;
    const int index = int(m_learners.size());
    m_byLearner.insert(key, index);
    m_learners.push_back({learner.login, learner.name, fold(learner.name + u' ' + learner.login)});
    return index;
}
