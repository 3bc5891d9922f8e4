/*
 * Drives a shown course window click by click and counts the paints of the page box's client
 * widget through an event filter, so a click that turns the page is timed until that widget has
 * painted the new page. Each click is followed by read(), which drains background work and posted
 * events, so the next timing starts from a settled window.
 */
#include "lessonwalk.h"

#include "background.h"
#include "coursewindow.h"
#include "lesson.h"
#include "vbcommandbutton.h"
#include "vbpicturebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

LessonWalk::LessonWalk(CourseWindow& window) : m_w(window) {
    m_w.onQuit = [] {};
    m_w.view().pageBox->clientWidget()->installEventFilter(this);
}

bool LessonWalk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++m_pagePaints;
    return QObject::eventFilter(watched, event);
}

void LessonWalk::start() {
    m_w.form().show();
    m_w.activate();
    read();
}

int LessonWalk::page() const {
    return m_w.lesson().page();
}

void LessonWalk::read() {
    // Twice: work finished ahead of need may post what the second pass runs.
    for (int i = 0; i < 2; ++i) {
        Background::waitForAll();
        // processEvents does not run deferred deletions, so objects scheduled with deleteLater are
        // deleted here explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

qint64 LessonWalk::clickAndPaint(VbCommandButton& button) {
    const int pageBefore = page();
    const int paintsBefore = m_pagePaints;
    QElapsedTimer timer;
    timer.start();
    button.click();
    QCoreApplication::processEvents();
    // A new page is out once the page box has been painted.
    for (int pass = 0; page() != pageBefore && m_pagePaints == paintsBefore && pass < 10; ++pass)
        QCoreApplication::processEvents();
    const qint64 elapsed = timer.nsecsElapsed();
    // A page change with no paint after ten extra passes stops the run; a click that keeps the
    // page, such as a check, is timed over one pass only.
    if (page() != pageBefore && m_pagePaints == paintsBefore)
        qFatal("page %d was not painted after the click", page());
    read();
    return elapsed;
}

std::vector<qint64> LessonWalk::checkRows() {
    std::vector<qint64> times;
    for (int row = 1; row <= 8; ++row) {
        VbCommandButton* button = m_w.view().row(row).check;
        if (button->canBeClicked())
            times.push_back(clickAndPaint(*button));
    }
    return times;
}

qint64 LessonWalk::next() {
    return m_w.view().nextButton->canBeClicked() ? clickAndPaint(*m_w.view().nextButton) : -1;
}

qint64 LessonWalk::previous() {
    return m_w.view().previousButton->canBeClicked() ? clickAndPaint(*m_w.view().previousButton)
                                                     : -1;
}
