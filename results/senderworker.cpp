/*
 * Sends the journal's waiting statements to the Learning Record Store, one request at a time, from
 * the worker's own thread. sendNext opens the journal and takes up to batchSize outbox rows, or
 * the front of m_halves, and post sends them as one JSON array. answered then deletes, splits,
 * sets aside or keeps the batch according to the HTTP status. A kept batch waits on the
 * single-shot retry timer, whose delay doubles up to maxRetryMs; a success resets that delay and
 * queues the next sendNext. Counts go to the shared SenderState and out through progress, and
 * refusals of the key or certificate go out through problemFound.
 */
#include "senderworker.h"

#include "journalschema.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSslConfiguration>

#include <atomic>

namespace {

// Each worker needs its own connection name, because a QSqlDatabase connection belongs to the
// thread that made it; the atomic counter keeps names distinct across threads: statement-sender-1,
// statement-sender-2 and so on.
QString nextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("statement-sender-%1").arg(++count);
}

QUrl statementsUrl(QUrl address) {
    QString path = address.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path + QStringLiteral("statements"));
    return address;
}

// The store's own words for a refusal: its message and its warnings.
QString storeReason(const QByteArray& answer, int status) {
    // A body that is not a JSON object yields an empty object, so only the raw fallback below
    // applies to it.
    const QJsonObject json = QJsonDocument::fromJson(answer).object();
    QStringList parts;
    if (json.contains(QStringLiteral("message")))
        parts << json.value(QStringLiteral("message")).toString();
    for (const QJsonValue& warning : json.value(QStringLiteral("warnings")).toArray())
        parts << warning.toString();
    // With no message and no warnings, the first 500 bytes of the raw body stand in, so an HTML
    // error page still says something. A JSON refusal reads like "HTTP 400 : bad id ; unknown
    // verb".
    if (parts.isEmpty())
        parts << QString::fromUtf8(answer.left(500)).trimmed();
    return QStringLiteral("HTTP %1 : %2").arg(status).arg(parts.join(QStringLiteral(" ; ")));
}

// The longest reason written into an outbox row; longer texts are cut with left().
constexpr int MaxReasonLength = 2000;

QString networkReason(const QNetworkReply* reply, int timeoutMs) {
    switch (reply->error()) {
    // Cancellation and timeout both read as the request timeout, printed with 'g' and 3
    // significant digits: 15000 ms shows as 15 s and 2500 ms as 2.5 s.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("la plateforme d'apprentissage n'a pas répondu dans le délai de %1 s")
            .arg(timeoutMs / 1000.0, 0, 'g', 3);
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("la plateforme d'apprentissage est injoignable (%1)")
            .arg(reply->errorString());
    // A certificate failure is one of the two cases that answered reports once through
    // problemFound, so its text names the setting to look at.
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("le certificat de la plateforme d'apprentissage n'est pas reconnu "
                              "(%1) : voyez le réglage autorite")
            .arg(reply->errorString());
    default:
        return reply->errorString();
    }
}

} // namespace

SenderWorker::SenderWorker(SenderState& state)
    : m_state(state), m_connection(nextConnectionName()),
      // Children, so that they move to the sender's thread with it.
      m_network(new QNetworkAccessManager(this)), m_retry(new QTimer(this)),
      m_retryMs(m_state.timing.firstRetryMs) {
    // Single-shot, so each wait is started by retryLater with its own length; its timeout simply
    // tries sendNext again.
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &SenderWorker::sendNext);
    const StoreSettings& store = m_state.store;
    // Built once: key and secret joined by a colon, encoded as UTF-8, then base64 behind "Basic ".
    // With both empty, no Authorization header is sent.
    if (!store.key.isEmpty() || !store.secret.isEmpty())
        m_authorization =
            "Basic " + (store.key + QLatin1Char(':') + store.secret).toUtf8().toBase64();
    // Redirects are not followed: the key goes to the address the school named, nowhere else.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

SenderWorker::~SenderWorker() {
    // A request still in flight is aborted; the journal connection is then closed and removed
    // under this worker's own name, which leaves other workers' connections open.
    if (m_reply)
        m_reply->abort();
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// The journal's writer makes the file and its tables: the sender only opens a journal that is
// already there, so that it never creates one with the wrong permissions or schema.
bool SenderWorker::openJournal() {
    // An open connection is reused, so each sendNext after the first costs no reopening.
    if (QSqlDatabase::contains(m_connection) &&
        QSqlDatabase::database(m_connection, false).isOpen())
        return true;
    // If there is no file yet, this returns false and sendNext rests until it is called again.
    if (!QFileInfo(m_state.journalPath).isFile())
        return false;
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_state.journalPath);
    // Lets SQLite wait up to 5 s for the writer's lock instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return false;
    // A journal of another schema version is closed and refused rather than read with the wrong
    // columns. The connection stays registered, so a later call tries to open it again.
    if (JournalSchema::version(db) != JournalSchema::currentVersion()) {
        db.close();
        return false;
    }
    // FULL syncs to disk at each commit, so deletions and reasons committed here outlast a crash
    // or power loss.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
    return true;
}

// Binds the values by position, in the order of the ? marks. On failure it logs the driver's text
// and returns false; the caller decides what follows.
bool SenderWorker::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qWarning("Envoi des déclarations : le journal n'a pas pu être mis à jour (%s)",
             qPrintable(query.lastError().text()));
    return false;
}

bool SenderWorker::takeBatch(Batch& batch) {
    // The front half of a refused batch comes first. It is returned without being removed and
    // leaves the deque only once it is acknowledged or set aside, so a kept half is sent again
    // unchanged.
    if (!m_halves.empty()) {
        batch = m_halves.front();
        return true;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Oldest rows first by rowid, at most batchSize (100 by default). Only 'waiting' rows are
    // taken, so set-aside statements are never sent again.
    query.prepare(QStringLiteral("SELECT id, body FROM outbox WHERE state = 'waiting' "
                                 "ORDER BY rowid LIMIT ?"));
    query.addBindValue(m_state.timing.batchSize);
    if (!query.exec())
        return false;
    while (query.next()) {
        batch.ids << query.value(0).toString();
        batch.bodies << query.value(1).toString().toUtf8();
    }
    // False both on a failed query and on an empty outbox; sendNext treats either one as nothing
    // to send.
    return !batch.ids.isEmpty();
}

void SenderWorker::sendNext() {
    // Only one request at a time: nothing starts while a reply is in flight or a retry is pending,
    // so an outside call during a wait does not cut the backoff short.
    if (m_reply || m_retry->isActive())
        return;
    Batch batch;
    if (!openJournal() || !takeBatch(batch)) {
        count();
        m_state.resting = true;
        return;
    }
    m_state.resting = false;
    post(batch);
}

void SenderWorker::post(const Batch& batch) {
    QNetworkRequest request(statementsUrl(m_state.store.address));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Experience-API-Version", "1.0.3");
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    request.setTransferTimeout(m_state.timing.requestTimeoutMs);
    // The peer is verified, and the certificates from authorityFile are added to the default ones
    // rather than replacing them.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_state.store.authorityFile.isEmpty())
        ssl.addCaCertificates(m_state.store.authorityFile);
    request.setSslConfiguration(ssl);

    // The bodies are already JSON texts, so the array is made by joining them: bodies {a} and {b}
    // give "[{a},{b}]".
    QByteArray body = "[";
    for (int i = 0; i < batch.bodies.size(); ++i) {
        if (i)
            body += ',';
        body += batch.bodies.at(i);
    }
    body += ']';
    QNetworkReply* reply = m_network->post(request, body);
    m_reply = reply;
    // The batch is captured by value, so the answer is matched with exactly what was sent. m_reply
    // is cleared before answered runs, so a later sendNext is not blocked by it.
    connect(reply, &QNetworkReply::finished, this, [this, reply, batch] {
        reply->deleteLater();
        m_reply = nullptr;
        answered(reply, batch);
    });
}

void SenderWorker::answered(QNetworkReply* reply, const Batch& batch) {
    // Status 0 means no HTTP answer came at all, which is the network branch at the end. Redirects
    // are not followed, so a 3xx answer falls into the plain keep branch.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->isOpen() ? reply->readAll() : QByteArray();
    // Branch order matters: a refusal of several statements is split before a 409 or 400 is read
    // as being about one statement. A 400 on 100 gives halves of 50 and 50, then 25 and 25, and so
    // on, until one statement alone meets its 400 and is set aside. A lone 409 counts as
    // delivered.
    if (status >= 200 && status < 300) {
        acknowledge(batch.ids);
    } else if ((status == 400 || status == 409) && batch.ids.size() > 1) {
        // One statement at fault refuses the whole batch: find it by halves, the others go on.
        split(batch);
    } else if (status == 409) {
        // The id is already stored: this statement reached the store before.
        acknowledge(batch.ids);
    } else if (status == 400) {
        setAside(batch.ids.first(), storeReason(answer, status));
    } else if (status == 401 || status == 403) {
        keep(batch,
             QStringLiteral("la plateforme d'apprentissage refuse la clé de la séance (%1) : "
                            "vérifiez cle et secret dans les réglages")
                 .arg(storeReason(answer, status)),
             true);
        return;
    } else if (status != 0) {
        keep(batch, storeReason(answer, status), false);
        return;
    } else {
        // Only a certificate failure is reported to the user; other network errors are retried
        // without a signal.
        const bool certificate = reply->error() == QNetworkReply::SslHandshakeFailedError;
        keep(batch, networkReason(reply, m_state.timing.requestTimeoutMs), certificate);
        return;
    }
    // Reached only after a batch is delivered, split or set aside. The backoff starts again at
    // firstRetryMs, and the next batch is queued rather than called, so it runs after this slot
    // returns.
    m_retryMs = m_state.timing.firstRetryMs;
    count();
    QMetaObject::invokeMethod(this, &SenderWorker::sendNext, Qt::QueuedConnection);
}

void SenderWorker::split(const Batch& batch) {
    // With 5 ids, half is 2: the first half holds ids 0–1 and the second holds ids 2–4.
    const int half = int(batch.ids.size() / 2);
    Batch first{batch.ids.mid(0, half), batch.bodies.mid(0, half)};
    Batch second{batch.ids.mid(half), batch.bodies.mid(half)};
    // A batch taken from m_halves is its front and is replaced by its two halves. A batch fresh
    // from the outbox is not in the deque, so nothing is removed.
    if (!m_halves.empty())
        m_halves.pop_front();
    m_halves.push_front(second);
    m_halves.push_front(first);
}

void SenderWorker::acknowledge(const QStringList& ids) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Every delete is tried, because exec runs before && ok, and all deletes commit together or
    // not at all. Only after the commit are the ids counted as delivered and the front half
    // dropped.
    db.transaction();
    bool ok = true;
    for (const QString& id : ids)
        ok = exec(QStringLiteral("DELETE FROM outbox WHERE id = ?"), {id}) && ok;
    if (!ok || !db.commit()) {
        db.rollback();
        // Sent again later: the store takes a duplicate id as the same statement.
        return;
    }
    m_state.delivered += int(ids.size());
    if (!m_halves.empty())
        m_halves.pop_front();
}

void SenderWorker::setAside(const QString& id, const QString& reason) {
    qWarning("Déclaration %s mise de côté : %s", qPrintable(id), qPrintable(reason));
    // The row stays in the outbox as 'rejected', with its reason cut to MaxReasonLength. If the
    // update fails, the half stays in m_halves and is sent again.
    if (exec(QStringLiteral("UPDATE outbox SET state = 'rejected', reason = ? WHERE id = ?"),
             {reason.left(MaxReasonLength), id})) {
        ++m_state.rejected;
        if (!m_halves.empty())
            m_halves.pop_front();
    }
}

void SenderWorker::keep(const Batch& batch, const QString& reason, bool tellOnce) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The statements stay waiting and only their reason is recorded. tellOnce reasons are compared
    // by their full text, so each distinct one is logged and signalled once per worker.
    db.transaction();
    for (const QString& id : batch.ids)
        exec(QStringLiteral("UPDATE outbox SET reason = ? WHERE id = ?"),
             {reason.left(MaxReasonLength), id});
    db.commit();
    if (tellOnce && !m_told.contains(reason)) {
        m_told.insert(reason);
        qWarning("Envoi des déclarations : %s", qPrintable(reason));
        emit problemFound(reason);
    }
    count();
    retryLater();
}

void SenderWorker::retryLater() {
    m_state.resting = true;
    // A little spread, so that a class's machines do not all come back at the same instant.
    const int spread = m_retryMs / 5;
    // With m_retryMs at 2000, spread is 400 and the wait falls between 1800 and 2200 ms. The next
    // delay becomes 4000, then 8000, and so on up to maxRetryMs (300000 by default).
    const int wait = m_retryMs - spread / 2 + int(QRandomGenerator::global()->bounded(spread + 1));
    m_retry->start(wait);
    m_retryMs = std::min(m_retryMs * 2, m_state.timing.maxRetryMs);
}

void SenderWorker::count() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Nothing is counted while the journal is closed, and a negative answer leaves the shared
    // count as it was. waiting starts at -1, so readers see -1 until the first count.
    if (!db.isOpen())
        return;
    const int waiting = JournalSchema::waitingStatements(db);
    if (waiting < 0)
        return;
    m_state.waiting = waiting;
    emit progress(waiting);
}
