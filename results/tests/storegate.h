#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

// The road between the sender and the real record store, where the tests make it fail: closed
// (nothing listens), a request that never gets an answer, a connection cut before or after the
// store took the batch, a 500 in the store's place, or the key refused. For 401 and 403 the
// request reaches the store with the credentials the store's test set-up refuses, so the answer
// is the store's own.
class StoreGate : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Pass,
        Hang,
        CutBeforeStore,
        CutAfterStore,
        ServerError,
        KeyRefused,
        KeyForbidden
    };

    explicit StoreGate(const QUrl& store, QObject* parent = nullptr);
    // The gate speaks HTTPS with this certificate (before open()); the store behind stays HTTP.
    void useTls(const QSslConfiguration& tls);

    // Opens on the same port each time (a fresh one the first time).
    bool open();
    void close();
    QUrl address() const; // the store's address with the gate's port

    // Modes taken one per request; the default once they are used up.
    void script(const QList<Mode>& modes) { m_script = modes; }
    void setDefault(Mode mode) { m_default = mode; }
    int requests() const { return m_requests; }
    int requestsIn(Mode mode) const { return m_counts.value(int(mode)); }

private:
    void listenTo(QTcpServer* server);
    void arrived(QTcpSocket* client);
    void forward(QTcpSocket* client, QByteArray request, Mode mode);

    QUrl m_store;
    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    quint16 m_port = 0;
    QList<Mode> m_script;
    Mode m_default = Mode::Pass;
    int m_requests = 0;
    QHash<int, int> m_counts;
};
