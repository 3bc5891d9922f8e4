#include "announcer.h"

#include <QAccessible>
#include <QLabel>

Announcer::Announcer(QWidget* window) : m_label(new QLabel(window)) {
    m_label->setObjectName(QStringLiteral("Annonce"));
    // Shown but without size: the label is in the window's accessible tree and nothing is drawn.
    m_label->setGeometry(0, 0, 0, 0);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setFocusPolicy(Qt::NoFocus);
}

Announcer::~Announcer() {
    delete m_label.data();
}

void Announcer::announce(const QString& text) {
    if (!m_label)
        return;
    // Setting the name sends NameChanged when it differs; the alert is sent every time, so the
    // same words said twice are heard twice.
    m_label->setAccessibleName(text);
    QAccessibleEvent alert(m_label.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString Announcer::lastAnnouncement() const {
    return m_label ? m_label->accessibleName() : QString();
}

QWidget* Announcer::widget() const {
    return m_label;
}
