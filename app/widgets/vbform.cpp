#include "vbform.h"

#include "formcaption.h"
#include "screenmetrics.h"
#include "vbcommandbutton.h"
#include "windowsystem.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class FormWidget : public QWidget {
public:
    FormWidget(VbForm& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(form) {}

    // Qt forgets a native window that is no longer there (without destroying it again); showing
    // the widget makes a new one.
    void forgetNativeWindow() { destroy(true, true); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && m_form.onActivate)
            m_form.onActivate();
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!m_form.m_userCanClose) {
            e->ignore();
            return;
        }
        e->accept();
        if (m_form.onClosedByUser)
            m_form.onClosedByUser();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (m_form.handleKey(e->key(), e->modifiers(), e->isAutoRepeat()))
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        m_form.widgetMoved();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        m_form.widgetShown();
    }
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        if (m_form.m_caption)
            FormCaption::paintBorder(this);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowTitleChange && m_form.m_caption)
            m_form.m_caption->update();
        // The fixed windows have no minimise button, but some window managers add one anyway: a
        // window without a task-bar entry could not be brought back, so it comes back at once.
        if (e->type() == QEvent::WindowStateChange && isMinimized() &&
            (m_form.m_style == VbFormStyle::FixedToolWindow ||
             m_form.m_style == VbFormStyle::FixedDialog))
            QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
    }

private:
    VbForm& m_form;
};

namespace {
Qt::WindowFlags flagsFor(VbFormStyle style) {
    switch (style) {
    case VbFormStyle::Borderless:
        return Qt::Window | Qt::FramelessWindowHint;
    case VbFormStyle::FixedToolWindow:
        // It draws its own title strip: see FormCaption.
        return Qt::Tool | Qt::FramelessWindowHint;
    case VbFormStyle::FixedDialog:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowCloseButtonHint;
    case VbFormStyle::Hidden:
        return Qt::Window;
    }
    return Qt::Window;
}
} // namespace

VbForm::VbForm(QString name, VbFormStyle style)
    : m_name(std::move(name)), m_style(style), m_widget(new FormWidget(*this, flagsFor(style))),
      // A full-screen window stands where the window manager puts it.
      m_placement(style != VbFormStyle::Borderless) {
    m_widget->setObjectName(m_name);
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    m_widget->setFont(FontCatalog::qfont(m_font));
    if (style == VbFormStyle::FixedDialog || style == VbFormStyle::FixedToolWindow)
        m_widget->setAttribute(Qt::WA_X11NetWmWindowTypeUtility,
                               style == VbFormStyle::FixedToolWindow);
    if (style == VbFormStyle::FixedToolWindow) {
        m_caption = new FormCaption(m_widget);
        m_caption->onTaken = [this] { m_placement.release(); };
        m_inside = new QWidget(m_widget);
        m_inside->setObjectName(QStringLiteral("inside"));
        m_inside->move(FormCaption::insideOffset());
    }
}

namespace {
VbForm* mainWindow = nullptr;
bool screenIsChanging = false;
} // namespace

VbForm::~VbForm() {
    if (mainWindow == this)
        mainWindow = nullptr;
    delete m_widget.data();
}

void VbForm::setMainWindow(VbForm* form) {
    mainWindow = form;
}

VbForm* VbForm::main() {
    return mainWindow;
}

QWidget* VbForm::widget() const {
    return m_widget;
}

QWidget* VbForm::clientWidget() const {
    return m_inside ? m_inside.data() : m_widget.data();
}

QPoint VbForm::insideOffset() const {
    return m_caption ? FormCaption::insideOffset() : QPoint();
}

void VbForm::setLeft(float v) {
    m_movedByUser = false;
    m_left = v;
    applyPosition();
}

void VbForm::setTop(float v) {
    m_movedByUser = false;
    m_top = v;
    applyPosition();
}

void VbForm::move(float left, float top) {
    m_movedByUser = false;
    m_left = left;
    m_top = top;
    m_placeInside = false;
    applyPosition();
}

void VbForm::placeInside(float left, float top) {
    m_movedByUser = false;
    m_left = left;
    m_top = top;
    m_placeInside = true;
    applyPosition();
}

void VbForm::setSize(float width, float height) {
    m_width = width;
    m_height = height;
    const ScreenMetrics& m = ScreenMetrics::current();
    const QSize px(m.toPixelsX(width), m.toPixelsY(height));
    if (m_style == VbFormStyle::Borderless) {
        m_widget->resize(px);
        return;
    }
    if (!m_caption) {
        m_widget->setFixedSize(px);
        return;
    }
    m_widget->setFixedSize(px + FormCaption::chromeSize());
    m_inside->resize(px);
    m_caption->layoutInWindow();
}

// A window's move places its frame, once Qt knows it; setting its geometry places its inside.
void VbForm::applyPosition() {
    const QPoint at = wantedPosition();
    if (m_placeInside)
        m_widget->setGeometry(QRect(at - insideOffset(), m_widget->size()));
    else
        m_widget->move(at);
    m_placement.request(at, m_placeInside ? WindowPlacement::Anchor::Inside
                                          : WindowPlacement::Anchor::Frame);
}

QPoint VbForm::wantedPosition() const {
    const ScreenMetrics& m = ScreenMetrics::current();
    return m.origin() + QPoint(m.toPixelsX(m_left), m.toPixelsY(m_top));
}

// Where the window stands, read as Left and Top are: its inside or its frame.
QPoint VbForm::standsAt() const {
    return m_placeInside ? m_widget->geometry().topLeft() + insideOffset()
                         : m_widget->frameGeometry().topLeft();
}

void VbForm::widgetMoved() {
    if (screenIsChanging)
        return;
    if (m_placement.moved())
        return;
    // Keep the twips as set unless the window really stands somewhere else now: the user or the
    // window manager moved it.
    const ScreenMetrics& m = ScreenMetrics::current();
    const QPoint at = standsAt() - m.origin();
    if (at.x() != m.toPixelsX(m_left)) {
        m_left = m.toTwipsX(at.x());
        m_movedByUser = true;
    }
    if (at.y() != m.toPixelsY(m_top)) {
        m_top = m.toTwipsY(at.y());
        m_movedByUser = true;
    }
}

void VbForm::screenChanging() {
    screenIsChanging = true;
}

void VbForm::screenSettled() {
    screenIsChanging = false;
}

void VbForm::rescale() {
    m_widget->setFont(FontCatalog::qfont(m_font));
    if (m_widget->isFullScreen())
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowFullScreen);
    // A framed window is shown again: the margins of the frame Qt knows were measured at the
    // ratio of a screen that may have gone, and a new frame is measured afresh.
    const bool reframe = m_style != VbFormStyle::Borderless && m_widget->isVisible();
    if (reframe)
        m_widget->hide();
    if (m_style != VbFormStyle::Borderless)
        setSize(m_width, m_height);
    applyPosition();
    if (reframe)
        show();
}

// The window manager is told what the fixed windows are before they are first mapped.
void VbForm::dress() {
    if (m_style != VbFormStyle::FixedToolWindow && m_style != VbFormStyle::FixedDialog)
        return;
    m_widget->winId();
    WindowSystem::current().dress(m_widget->windowHandle(), m_style == VbFormStyle::FixedToolWindow
                                                                ? WindowSystem::Role::FixedTool
                                                                : WindowSystem::Role::FixedDialog);
}

void VbForm::widgetShown() {
    m_placement.shown(m_widget->windowHandle(), [this] { nativeWindowDestroyedOutside(); });
}

QString VbForm::caption() const {
    return m_widget->windowTitle();
}

void VbForm::setCaption(const QString& text) {
    m_widget->setWindowTitle(text);
}

void VbForm::setBackColor(const QColor& color) {
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Window, color);
    m_widget->setPalette(pal);
    m_widget->setAutoFillBackground(true);
}

void VbForm::setIcon(const QIcon& icon) {
    m_widget->setWindowIcon(icon);
}

void VbForm::setFont(const VbFont& font) {
    m_font = font;
    m_widget->setFont(FontCatalog::qfont(font));
}

void VbForm::show() {
    if (m_style == VbFormStyle::Hidden)
        return;
    // The window system reads the link when the window is mapped, so it is made before.
    if (alwaysOnTop() && mainWindow && mainWindow != this) {
        mainWindow->m_widget->winId();
        m_widget->winId();
        m_widget->windowHandle()->setTransientParent(mainWindow->m_widget->windowHandle());
    }
    if (!m_widget->isVisible())
        dress();
    if (m_style == VbFormStyle::Borderless && coversItsScreen())
        m_widget->showFullScreen();
    else
        m_widget->show();
}

void VbForm::nativeWindowDestroyedOutside() {
    if (onDestroyedOutside) {
        onDestroyedOutside();
        return;
    }
    const bool shown = m_widget->isVisible();
    // Qt takes the native windows of the window's own boxes with it, and an open box would come
    // back at the desktop's corner: it is cancelled instead.
    for (QDialog* box : m_widget->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (box->isVisible())
            box->reject();
    }
    m_widget->hide();
    m_widget->forgetNativeWindow();
    if (shown) {
        applyPosition();
        show();
    }
}

// A borderless window as large as the screen it stands on is shown full-screen, so that a window
// manager puts it over its panels and on that screen alone. Its size, rounded from twips, may
// pass the screen's by a pixel.
bool VbForm::coversItsScreen() const {
    const QScreen* screen = m_widget->screen();
    return screen && m_widget->pos() == screen->geometry().topLeft() &&
           m_widget->geometry().contains(screen->geometry());
}

void VbForm::hide() {
    m_widget->hide();
}

bool VbForm::isShown() const {
    return m_widget->isVisible();
}

void VbForm::activate() {
    if (m_widget->isVisible()) {
        m_widget->raise();
        m_widget->activateWindow();
    }
}

void VbForm::setAlwaysOnTop(bool on) {
    const bool shown = m_widget->isVisible();
    m_widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        m_widget->show();
}

bool VbForm::alwaysOnTop() const {
    return m_widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool VbForm::handleKey(int key, Qt::KeyboardModifiers mods, bool autoRepeat) {
    if (onKey && onKey(key, mods, autoRepeat))
        return true;
    VbCommandButton* target = nullptr;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_default)
        target = m_default;
    else if (key == Qt::Key_Escape && m_cancel)
        target = m_cancel;
    if (!target || !target->canBeClicked())
        return false;
    if (!autoRepeat)
        target->click();
    return true;
}
