#pragma once

#include <QMessageBox>
#include <QPointer>

// A message box that opens beside the window it speaks for, rather than centred over it: the
// owner's controls stay in sight. It keeps to the owner's screen, is at least as wide as the owner
// (so that a title bar like the owner's shows its title whole) and has no minimise or maximise
// button. If another program destroys its window, nothing could answer it: it is cancelled.
class SideMessageBox : public QMessageBox {
public:
    SideMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRect besideOwner(const QSize& frame) const;
    void widenToOwner();

    QPointer<QWidget> m_owner;
};
