/*
 * Builds the xAPI statements of one attempt as JSON objects. The constructor fixes the actor and
 * the registration. Each public maker picks a verb and an activity and hands them to statement,
 * which adds the shared context and the UTC timestamp; the maker then adds its own result.
 * initialized, completed and terminated take the séance itself as object, while answered and
 * helpBought take an exercise or a help as object with the séance as parent.
 */
#include "statementmaker.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Every IRI made here grows from this base: an exercise gives ".../exercices/<id>" and a help
// gives ".../aides/page-3".
const QString Base = QStringLiteral("https://norvela.example/xapi/seance2");
// Extension keys are this prefix plus a short name, such as "cout" or "note-apres".
const QString ExtensionBase = QStringLiteral("https://norvela.example/xapi/extensions/");

// The IRI and English label come in as Latin-1 literals; the French label comes in as a QString.
QJsonObject verb(const char* iri, const char* english, const QString& french) {
    return QJsonObject{{QStringLiteral("id"), QString::fromLatin1(iri)},
                       {QStringLiteral("display"),
                        QJsonObject{{QStringLiteral("en-US"), QString::fromLatin1(english)},
                                    {QStringLiteral("fr-FR"), french}}}};
}

// The definition carries the type IRI and a French name only.
QJsonObject activity(const QString& iri, const char* type, const QString& frenchName) {
    return QJsonObject{{QStringLiteral("objectType"), QStringLiteral("Activity")},
                       {QStringLiteral("id"), iri},
                       {QStringLiteral("definition"),
                        QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)},
                                    {QStringLiteral("name"),
                                     QJsonObject{{QStringLiteral("fr-FR"), frenchName}}}}}};
}

QJsonObject lesson() {
    return activity(Base, "http://adlnet.gov/expapi/activities/lesson",
                    QStringLiteral("Séance 2 : la résistance électrique et la loi d'Ohm"));
}

QString platform() {
    // LESSON_RESULTS_VERSION is pasted next to a literal, so it must be a string literal defined
    // at build time.
    return QStringLiteral("Norvela Séance 2 " LESSON_RESULTS_VERSION);
}

} // namespace

StatementMaker::StatementMaker(const Learner& learner, const QString& accountHomePage,
                               const QString& registration)
    : m_registration(registration) {
    // A class account shared by several learners: the typed name tells them apart.
    const QString account =
        learner.nameTyped ? learner.login + QLatin1Char('/') + learner.name : learner.login;
    m_actor = QJsonObject{
        {QStringLiteral("objectType"), QStringLiteral("Agent")},
        {QStringLiteral("name"), learner.name},
        {QStringLiteral("account"), QJsonObject{{QStringLiteral("homePage"), accountHomePage},
                                                {QStringLiteral("name"), account}}}};
}

QString StatementMaker::lessonIri() {
    return Base;
}

QString StatementMaker::exerciseIri(const QString& exerciseId) {
    return Base + QStringLiteral("/exercices/") + exerciseId;
}

QString StatementMaker::helpIri(int page) {
    return Base + QStringLiteral("/aides/page-") + QString::number(page);
}

QString StatementMaker::duration(qint64 milliseconds) {
    // Negative durations count as zero, and the rest is cut, not rounded, to the hundredth. 723450
    // ms is 72345 hundredths: 0 hours, 12 minutes, 3 seconds and 45 hundredths, giving
    // "PT12M3.45S". Zero hours and minutes are left out, but seconds always appear: 0 ms gives
    // "PT0S" and 1005 ms gives "PT1S".
    const qint64 hundredths = std::max<qint64>(0, milliseconds) / 10;
    const qint64 hours = hundredths / 360000;
    const qint64 minutes = hundredths / 6000 % 60;
    const qint64 seconds = hundredths / 100 % 60;
    const qint64 cents = hundredths % 100;
    QString text = QStringLiteral("PT");
    if (hours)
        text += QString::number(hours) + QLatin1Char('H');
    if (minutes)
        text += QString::number(minutes) + QLatin1Char('M');
    text += QString::number(seconds);
    // Hundredths are padded to two digits, so 5 hundredths print as ".05".
    if (cents)
        text += QStringLiteral(".%1").arg(cents, 2, 10, QLatin1Char('0'));
    return text + QLatin1Char('S');
}

QString StatementMaker::timestamp(const QDateTime& at) {
    // The time is converted to UTC first, so the text ends in Z and keeps milliseconds whatever
    // the machine's time zone.
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject StatementMaker::statement(const QString& id, const QDateTime& at,
                                      const QJsonObject& verb, const QJsonObject& object,
                                      bool inLesson) const {
    // registration ties together every statement of one attempt; the language is always fr-FR.
    QJsonObject context{{QStringLiteral("registration"), m_registration},
                        {QStringLiteral("platform"), platform()},
                        {QStringLiteral("language"), QStringLiteral("fr-FR")}};
    // The séance is the parent of what happens in it, not of itself.
    if (inLesson)
        context.insert(QStringLiteral("contextActivities"),
                       QJsonObject{{QStringLiteral("parent"), QJsonArray{lesson()}}});
    return QJsonObject{
        {QStringLiteral("id"), id},           {QStringLiteral("actor"), m_actor},
        {QStringLiteral("verb"), verb},       {QStringLiteral("object"), object},
        {QStringLiteral("context"), context}, {QStringLiteral("timestamp"), timestamp(at)}};
}

QJsonObject StatementMaker::initialized(const QString& id, const QDateTime& at) const {
    return statement(id, at,
                     verb("http://adlnet.gov/expapi/verbs/initialized", "initialized",
                          QStringLiteral("a commencé")),
                     lesson(), false);
}

QJsonObject StatementMaker::answered(const QString& id, const QDateTime& at,
                                     const RowCheck& check) const {
    QJsonObject s = statement(
        id, at,
        verb("http://adlnet.gov/expapi/verbs/answered", "answered", QStringLiteral("a répondu")),
        activity(exerciseIri(check.id), "http://adlnet.gov/expapi/activities/question",
                 check.title),
        true);
    // success and response come from the row check, the raw score from its points, and the mark
    // after the answer goes in an extension.
    s.insert(QStringLiteral("result"),
             QJsonObject{{QStringLiteral("success"), check.right},
                         {QStringLiteral("response"), check.shown},
                         {QStringLiteral("score"),
                          QJsonObject{{QStringLiteral("raw"), check.points.toDouble()}}},
                         {QStringLiteral("extensions"),
                          QJsonObject{{ExtensionBase + QStringLiteral("note-apres"),
                                       check.markAfter.toDouble()}}}});
    return s;
}

QJsonObject StatementMaker::helpBought(const QString& id, const QDateTime& at,
                                       const HelpPurchase& help) const {
    QJsonObject s = statement(
        id, at,
        verb("http://id.tincanapi.com/verb/purchased", "purchased", QStringLiteral("a acheté")),
        activity(helpIri(help.page), "http://id.tincanapi.com/activitytype/resource",
                 QStringLiteral("Aide de la page %1").arg(help.page)),
        true);
    // A help purchase has no score: its cost and the mark after it go in extensions.
    s.insert(
        QStringLiteral("result"),
        QJsonObject{{QStringLiteral("extensions"),
                     QJsonObject{{ExtensionBase + QStringLiteral("cout"), help.cost.toDouble()},
                                 {ExtensionBase + QStringLiteral("note-apres"),
                                  help.markAfter.toDouble()}}}});
    return s;
}

QJsonObject StatementMaker::completed(const QString& id, const QDateTime& at, Mark mark,
                                      qint64 milliseconds) const {
    const double raw = mark.toDouble();
    QJsonObject s = statement(
        id, at,
        verb("http://adlnet.gov/expapi/verbs/completed", "completed", QStringLiteral("a terminé")),
        lesson(), false);
    // Raw 15 gives scaled 0.75; raw -0.25 gives min -0.25 and scaled -0.0125. success compares the
    // mark with Mark::fromHundredths(1500), and completion is always true here.
    s.insert(QStringLiteral("result"),
             QJsonObject{
                 {QStringLiteral("score"), QJsonObject{{QStringLiteral("raw"), raw},
                                                       {QStringLiteral("min"), std::min(0.0, raw)},
                                                       {QStringLiteral("max"), 20},
                                                       {QStringLiteral("scaled"), raw / 20}}},
                 {QStringLiteral("success"), mark >= Mark::fromHundredths(1500)},
                 {QStringLiteral("completion"), true},
                 {QStringLiteral("duration"), duration(milliseconds)}});
    return s;
}

QJsonObject StatementMaker::terminated(const QString& id, const QDateTime& at, Mark mark,
                                       qint64 milliseconds) const {
    QJsonObject s = statement(
        id, at,
        verb("http://adlnet.gov/expapi/verbs/terminated", "terminated", QStringLiteral("a quitté")),
        lesson(), false);
    // An attempt left before its end has completion false and no score; the mark so far appears
    // only as an extension.
    s.insert(QStringLiteral("result"),
             QJsonObject{
                 {QStringLiteral("completion"), false},
                 {QStringLiteral("duration"), duration(milliseconds)},
                 {QStringLiteral("extensions"),
                  QJsonObject{{ExtensionBase + QStringLiteral("note-apres"), mark.toDouble()}}}});
    return s;
}
