#include "sidemessagebox.h"

#include "windowsystem.h"

#include <array>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

namespace {
// Between the owner's frame and the box's, in logical pixels.
constexpr int Gap = 4;

QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}
} // namespace

SideMessageBox::SideMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(icon, title, text, QMessageBox::Ok, owner), m_owner(owner) {
    winId();
    WindowSystem::current().dress(windowHandle(), WindowSystem::Role::FixedDialog);
    WindowSystem::current().watch(windowHandle(), {nullptr, [this] { reject(); }});
    widenToOwner();
}

// The box's layout sizes it when it is shown: a spacer as wide as the owner's inside is the least
// it may take.
void SideMessageBox::widenToOwner() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid || !m_owner)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = m_owner->width() - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Left of the owner at its top, else right of it, else below, else above: the first place on the
// owner's screen; when none fits, the first one brought onto the screen. The box's frame is taken
// to be like its owner's (the same window manager dresses both).
QRect SideMessageBox::besideOwner(const QSize& frame) const {
    const QRect owner = m_owner->frameGeometry();
    const QScreen* screen = m_owner->screen();
    const QRect room = screen ? screen->geometry() : owner;
    const std::array<QPoint, 4> corners{QPoint(owner.left() - Gap - frame.width(), owner.top()),
                                        QPoint(owner.right() + 1 + Gap, owner.top()),
                                        QPoint(owner.left(), owner.bottom() + 1 + Gap),
                                        QPoint(owner.left(), owner.top() - Gap - frame.height())};
    for (const QPoint& corner : corners) {
        if (room.contains(QRect(corner, frame)))
            return QRect(corner, frame);
    }
    QRect first(corners[0], frame);
    first.moveLeft(qBound(room.left(), first.left(), room.right() + 1 - frame.width()));
    first.moveTop(qBound(room.top(), first.top(), room.bottom() + 1 - frame.height()));
    return first;
}

// The message box has its size once its own show step is over, and is not mapped yet: it is put in
// place now, where the dialog would have centred it on its owner.
void SideMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (!m_owner || !m_owner->isVisible())
        return;
    const QMargins margins = frameOf(m_owner);
    const QSize frame = size().grownBy(margins);
    const QRect place = besideOwner(frame);
    // Qt places the inside of a window not mapped yet.
    move(place.topLeft() + QPoint(margins.left(), margins.top()));
}
