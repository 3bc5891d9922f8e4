#pragma once

#include <QPointer>
#include <QWidget>

// A dark outline around the control that has the keyboard focus. It lies on the window, above
// everything, so a neighbour or a clipping container cannot hide it; it takes no clicks and no
// focus, and it follows the control when the control or one of its containers moves.
class FocusRing : public QWidget {
public:
    static constexpr int Thickness = 2;

    explicit FocusRing(QWidget* window);
    ~FocusRing() override;

    // Rings `target`, a control inside the window; nullptr takes the ring away.
    void follow(QWidget* target);
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* target, bool on);
    void place();

    QPointer<QWidget> m_target;
};
