#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// A spot in a window where assistive technologies hear what just happened: each announcement
// becomes the name of an unseen label and is sent as an alert, which screen readers speak at once.
class Announcer {
public:
    explicit Announcer(QWidget* window);
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    ~Announcer();

    void announce(const QString& text);
    // The last announcement, as assistive technologies read it from the label.
    QString lastAnnouncement() const;
    QWidget* widget() const;

private:
    QPointer<QLabel> m_label;
};
