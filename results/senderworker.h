#pragma once

#include "senderstate.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>

#include <deque>

class QNetworkReply;

// The sender's half that lives on its thread: the journal connection, the network and the timer.
class SenderWorker : public QObject {
    Q_OBJECT
public:
    explicit SenderWorker(SenderState& state);
    ~SenderWorker() override;

    void sendNext();

signals:
    void problemFound(const QString& why);
    void progress(int waiting);

private:
    struct Batch {
        QStringList ids;
        QList<QByteArray> bodies;
    };

    bool openJournal();
    bool takeBatch(Batch& batch);
    void post(const Batch& batch);
    void answered(QNetworkReply* reply, const Batch& batch);
    void split(const Batch& batch);
    void acknowledge(const QStringList& ids);
    void setAside(const QString& id, const QString& reason);
    void keep(const Batch& batch, const QString& reason, bool tellOnce);
    void retryLater();
    void count();
    bool exec(const QString& sql, const QVariantList& values);

    SenderState& m_state;
    QString m_connection;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_retry;
    int m_retryMs;
    // Batches the store refused as a whole, cut in halves until the statement at fault is alone.
    std::deque<Batch> m_halves;
    QSet<QString> m_told;
    QByteArray m_authorization;
};
