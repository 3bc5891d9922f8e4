#include "firstframewatch.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

bool FirstFrameWatch::requested() {
    return qEnvironmentVariableIntValue("LESSON_EXIT_AFTER_FIRST_FRAME") == 1;
}

void FirstFrameWatch::install(QWidget* widget, std::function<bool()> ready) {
    if (widget && requested())
        new FirstFrameWatch(widget, std::move(ready));
}

FirstFrameWatch::FirstFrameWatch(QWidget* widget, std::function<bool()> ready)
    : QObject(widget), m_ready(std::move(ready)) {
    widget->installEventFilter(this);
}

bool FirstFrameWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && (!m_ready || m_ready())) {
        watched->removeEventFilter(this);
        // The paint event comes before the painting; the frame is drawn and flushed by the time
        // the event loop runs this. Once the window system has it, the process ends at once:
        // tearing down is no part of start-up.
        QTimer::singleShot(0, qApp, [] {
            QGuiApplication::sync();
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
