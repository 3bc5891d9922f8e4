#pragma once

#include "learner.h"
#include "lessonobserver.h"

#include <QDateTime>
#include <QJsonObject>

// The xAPI 1.0.3 statements of one attempt: who, what happened, and the attempt as registration.
class StatementMaker {
public:
    StatementMaker(const Learner& learner, const QString& accountHomePage,
                   const QString& registration);

    // The séance as an activity, its exercises and its helps: the same IRIs in every version.
    static QString lessonIri();
    static QString exerciseIri(const QString& exerciseId);
    static QString helpIri(int page);
    // ISO 8601 duration to the hundredth of a second, as xAPI keeps it: "PT12M3.45S".
    static QString duration(qint64 milliseconds);
    static QString timestamp(const QDateTime& at);

    QJsonObject initialized(const QString& id, const QDateTime& at) const;
    QJsonObject answered(const QString& id, const QDateTime& at, const RowCheck& check) const;
    QJsonObject helpBought(const QString& id, const QDateTime& at, const HelpPurchase& help) const;
    // The mark may end slightly below 0 (a cost taken while it lay between 0 and 0,5): the
    // score's minimum is then the mark itself, so that min <= raw <= max holds and raw stays true.
    QJsonObject completed(const QString& id, const QDateTime& at, Mark mark,
                          qint64 milliseconds) const;
    QJsonObject terminated(const QString& id, const QDateTime& at, Mark mark,
                           qint64 milliseconds) const;

private:
    QJsonObject statement(const QString& id, const QDateTime& at, const QJsonObject& verb,
                          const QJsonObject& object, bool inLesson) const;

    QJsonObject m_actor;
    QString m_registration;
};
