#pragma once

#include <functional>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

class QScreen;

// The lesson follows its screen: when the primary screen changes size, when monitors come or go,
// or when another one becomes primary, the scale is worked out again and every control takes it,
// then `fitted` lays the windows out on the lesson's screen.
//
// Qt reads the factor it scales a screen by once, at start (ScreenScaling::prepare): the part of a
// new factor Qt does not apply is drawn by the toolkit layer (ScreenScaling::drawingScale).
class ScreenFollower : public QObject {
public:
    explicit ScreenFollower(std::function<void()> fitted);

private:
    void changing();
    void refit();
    void watchPrimary();

    std::function<void()> m_fitted;
    // A change of screens comes as several signals: the lesson fits itself once they have come.
    QTimer m_settle;
    QMetaObject::Connection m_primaryGeometry;
};
