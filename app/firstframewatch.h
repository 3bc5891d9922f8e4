#pragma once

#include <functional>
#include <QObject>

class QWidget;

// Start-up is timed from outside, as a whole process: with LESSON_EXIT_AFTER_FIRST_FRAME=1 in the
// environment the program quits as soon as a chosen widget has been painted in the state that
// counts, without tearing anything down. Without the variable nothing is installed.
class FirstFrameWatch : public QObject {
public:
    static bool requested();
    // Quits the application right after the first paint of `widget` for which `ready` holds.
    static void install(QWidget* widget, std::function<bool()> ready = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrameWatch(QWidget* widget, std::function<bool()> ready);

    std::function<bool()> m_ready;
};
