/*
 * Sets up result keeping for one lesson run. The settings are loaded and their messages logged,
 * the learner comes from the account or a typed name, and the results object's observer is
 * registered on the lesson. Problems the results report appear as a box over the window, while
 * problems of the sender only go to the log.
 */
#include "resultslink.h"

#include "learnernamedialog.h"
#include "lesson.h"
#include "lessonresults.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
void tellOnce(QWidget* window, const QString& sentence) {
    QPointer<QWidget> over(window);
    // After the window is on screen, and without holding the lesson: the learner reads it and
    // goes on.
    QTimer::singleShot(0, window, [over, sentence] {
        // QPointer becomes null if the window was deleted before the loop ran this; then no box is
        // shown.
        if (!over)
            return;
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Résultats"), sentence,
                                    QMessageBox::Ok, over);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAccessibleName(QStringLiteral("Résultats non conservés"));
        box->open();
    });
}
} // namespace

ResultsLink::ResultsLink(Lesson& lesson, QWidget* window) : m_lesson(lesson) {
    const ResultsSettings settings = ResultsSettings::load();
    for (const QString& message : settings.messages)
        qWarning("%s", qPrintable(message));
    Learner learner = Learner::fromAccount();
    if (settings.askName)
        learner = learner.withTypedName(LearnerNameDialog::ask(window));
    m_results = std::make_unique<LessonResults>(settings, learner);
    QObject::connect(m_results.get(), &LessonResults::problemFound, window,
                     [window](const QString& sentence) { tellOnce(window, sentence); });
    if (StatementSender* sender = m_results->sender())
        QObject::connect(sender, &StatementSender::problemFound,
                         [](const QString& why) { qWarning("%s", qPrintable(why)); });
    m_lesson.addObserver(&m_results->observer());
}

// Runs before m_results is destroyed, so the lesson never keeps a pointer to a freed observer.
ResultsLink::~ResultsLink() {
    m_lesson.removeObserver(&m_results->observer());
}
