/*
 * A local proxy that the tests place between the sender and the record store. arrived() buffers
 * each connection's bytes in the socket's "request" property until complete() sees a whole
 * request. It then takes the next scripted mode, or the default, counts it, and either stays
 * silent, aborts, answers a 500 itself, or rewrites the request and hands it to forward().
 * forward() opens a fresh connection to the store and relays the store's answer once the store
 * closes that connection, which the added Connection: close header makes happen after one answer.
 */
#include "storegate.h"

#include <QSslServer>
#include <QTcpSocket>

namespace {

// A whole HTTP request: its headers and the body their Content-Length announces.
bool complete(const QByteArray& data) {
    const int end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Without a Content-Length header the body counts as empty, so the headers alone complete the
    // request. Example: headers ending at offset 100 with Content-Length: 20 need 100 + 4 + 20 =
    // 124 bytes.
    qsizetype length = 0;
    for (const QByteArray& line : data.left(end).split('\n')) {
        const QByteArray l = line.trimmed();
        // Header names are matched without regard to case. 15 is the length of "content-length:".
        if (l.toLower().startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    }
    return data.size() >= end + 4 + length;
}

// Each request on a connection of its own, so that a cut connection holds one request only.
QByteArray withHeader(const QByteArray& message, const QByteArray& name, const QByteArray& value) {
    const int end = message.indexOf("\r\n\r\n");
    QList<QByteArray> lines = message.left(end).split('\n');
    // Lines are split on '\n' and trimmed, which drops each '\r'. The first line, the request or
    // status line, is kept, and every line is written back with CRLF.
    QByteArray out = lines.takeFirst().trimmed() + "\r\n";
    // Every header of that name is dropped, so the result holds at most one. An empty value
    // therefore only removes the header.
    for (const QByteArray& line : lines)
        if (!line.trimmed().toLower().startsWith(name.toLower() + ':'))
            out += line.trimmed() + "\r\n";
    if (!value.isEmpty())
        out += name + ": " + value + "\r\n";
    return out + "\r\n" + message.mid(end + 4);
}

void answerAndClose(QTcpSocket* client, const QByteArray& answer) {
    client->write(answer);
    // Disconnects only once every byte has gone out, because bytesWritten may fire several times
    // for one write.
    QObject::connect(client, &QTcpSocket::bytesWritten, client, [client] {
        if (client->bytesToWrite() == 0)
            client->disconnectFromHost();
    });
}

} // namespace

StoreGate::StoreGate(const QUrl& store, QObject* parent) : QObject(parent), m_store(store) {
    listenTo(new QTcpServer);
}

void StoreGate::listenTo(QTcpServer* server) {
    m_server.reset(server);
    connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { arrived(client); });
            // What arrived with the end of the handshake.
            if (client->bytesAvailable())
                arrived(client);
        }
    });
}

void StoreGate::useTls(const QSslConfiguration& tls) {
    auto* server = new QSslServer;
    server->setSslConfiguration(tls);
    listenTo(server);
    m_tls = true;
}

bool StoreGate::open() {
    // m_port is 0 the first time, which lets the system pick a port. The chosen port is then kept,
    // so a gate reopened after close() is found at the same address.
    if (!m_server->listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void StoreGate::close() {
    // Nothing listens any more, as when the store's machine is down.
    m_server->close();
}

QUrl StoreGate::address() const {
    QUrl url = m_store;
    url.setPort(m_port);
    if (m_tls)
        url.setScheme(QStringLiteral("https"));
    return url;
}

void StoreGate::arrived(QTcpSocket* client) {
    QByteArray request = client->property("request").toByteArray() + client->readAll();
    client->setProperty("request", request);
    if (!complete(request))
        return;
    // Cleared so that a later request on the same connection starts from nothing.
    client->setProperty("request", QByteArray());
    const Mode mode = m_script.isEmpty() ? m_default : m_script.takeFirst();
    ++m_requests;
    ++m_counts[int(mode)];
    switch (mode) {
    case Mode::Hang:
        return;
    case Mode::CutBeforeStore:
        client->abort();
        return;
    case Mode::ServerError: {
        const QByteArray body = R"({"message":"Erreur interne du serveur"})";
        answerAndClose(
            client, "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
                    "Content-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return;
    }
    case Mode::KeyRefused:
        // The store's test set-up refuses this one credential as an unknown client.
        request = withHeader(request, "Authorization", "Basic missing_token");
        break;
    case Mode::KeyForbidden:
        // ...and this one as a client without the right to write statements.
        request = withHeader(request, "Authorization", "invalid_scope_client");
        break;
    case Mode::Pass:
    case Mode::CutAfterStore:
        break;
    }
    // Connection: close makes the store end its connection after one answer, and that close is
    // what forward() waits for before relaying the answer.
    forward(client, withHeader(request, "Connection", "close"), mode);
}

void StoreGate::forward(QTcpSocket* client, QByteArray request, Mode mode) {
    auto* upstream = new QTcpSocket(this);
    // The client socket deletes itself when it disconnects, so it is reached only through this
    // guard.
    QPointer<QTcpSocket> to(client);
    auto* answer = new QByteArray;
    connect(upstream, &QTcpSocket::connected, upstream,
            [upstream, request] { upstream->write(request); });
    connect(upstream, &QTcpSocket::readyRead, upstream,
            [upstream, answer] { *answer += upstream->readAll(); });
    connect(upstream, &QTcpSocket::disconnected, this, [upstream, answer, to, mode] {
        *answer += upstream->readAll();
        upstream->deleteLater();
        if (to) {
            // The store has taken the batch; the sender never hears so.
            if (mode == Mode::CutAfterStore)
                to->abort();
            else
                answerAndClose(to, withHeader(*answer, "Connection", "close"));
        }
        delete answer;
    });
    connect(upstream, &QTcpSocket::errorOccurred, upstream,
            [upstream, to](QAbstractSocket::SocketError e) {
                // A normal close by the store is left to the disconnected handler. Any other error
                // cuts the client off.
                if (e != QAbstractSocket::RemoteHostClosedError) {
                    if (to)
                        to->abort();
                    upstream->deleteLater();
                }
            });
    upstream->connectToHost(m_store.host(), quint16(m_store.port()));
}
