#include "calculatorwindow.h"

#include "artwork.h"
#include "screenmetrics.h"
#include "sidemessagebox.h"

#include <array>
#include <iterator>
#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace {

enum class Action { Digit, Operator, Cancel, CancelEntry, Percent, Decimal };

// One key: its control (array name and index), caption, place in twips, spoken name and the
// keyboard keys that click it. The table is in keyboard focus order.
struct KeyRow {
    const char* name;
    int index; // within the control array, -1 for a key of its own
    Action action;
    const char* caption;
    float left, top, width, height;
    const char* spoken; // UTF-8
    std::array<int, 3> qtKeys;
};

constexpr float K = 400; // every key is square, but the zero key

// Below this a long number in the readout is clipped rather than made illegible.
constexpr qreal kSmallestReadoutPoints = 6.0;

// clang-format off
const KeyRow kKeys[] = {
    {"Number", 0, Action::Digit, "0", 100, 2120, 950, K, "zéro", {Qt::Key_0}},
    {"Number", 1, Action::Digit, "1", 100, 1610, K, K, "un", {Qt::Key_1}},
    {"Number", 2, Action::Digit, "2", 650, 1610, K, K, "deux", {Qt::Key_2}},
    {"Number", 3, Action::Digit, "3", 1200, 1610, K, K, "trois", {Qt::Key_3}},
    {"Number", 4, Action::Digit, "4", 100, 1100, K, K, "quatre", {Qt::Key_4}},
    {"Number", 5, Action::Digit, "5", 650, 1100, K, K, "cinq", {Qt::Key_5}},
    {"Number", 6, Action::Digit, "6", 1200, 1100, K, K, "six", {Qt::Key_6}},
    {"Number", 7, Action::Digit, "7", 100, 590, K, K, "sept", {Qt::Key_7}},
    {"Number", 8, Action::Digit, "8", 650, 590, K, K, "huit", {Qt::Key_8}},
    {"Number", 9, Action::Digit, "9", 1200, 590, K, K, "neuf", {Qt::Key_9}},
    {"Cancel", -1, Action::Cancel, "C", 1850, 590, K, K, "effacer", {Qt::Key_Escape}},
    {"CancelEntry", -1, Action::CancelEntry, "CE", 2370, 590, K, K, "effacer l'entrée",
     {Qt::Key_Delete}},
    {"Operator", 1, Action::Operator, "+", 1850, 1100, K, K, "plus", {Qt::Key_Plus}},
    {"Operator", 3, Action::Operator, "-", 2370, 1100, K, K, "moins", {Qt::Key_Minus}},
    {"Operator", 2, Action::Operator, "X", 1850, 1610, K, K, "multiplié par",
     {Qt::Key_Asterisk, Qt::Key_X, Qt::Key_multiply}},
    {"Operator", 0, Action::Operator, "/", 2370, 1610, K, K, "divisé par",
     {Qt::Key_Slash, Qt::Key_division}},
    {"Operator", 4, Action::Operator, "=", 1850, 2120, K, K, "égal",
     {Qt::Key_Equal, Qt::Key_Return, Qt::Key_Enter}},
    {"Percent", -1, Action::Percent, "%", 2370, 2120, K, K, "pour cent", {Qt::Key_Percent}},
    {"Decimal", -1, Action::Decimal, ",", 1200, 2120, K, K, "virgule",
     {Qt::Key_Comma, Qt::Key_Period}},
};
// clang-format on

constexpr std::size_t kKeyCount = std::size(kKeys);

QString controlName(const KeyRow& row) {
    const QString name = QString::fromLatin1(row.name);
    return row.index < 0 ? name : name + QString::number(row.index);
}

bool clicksKey(const KeyRow& row, int qtKey) {
    for (const int k : row.qtKeys) {
        if (k != 0 && k == qtKey)
            return true;
    }
    return false;
}

// The operands live here, outside any window, so that they outlive an unload.
CalculatorEngine& moduleEngine() {
    static CalculatorEngine engine;
    return engine;
}

CalculatorWindow* g_loaded = nullptr;
// An unloaded window, hidden, for the next load.
CalculatorWindow* g_spare = nullptr;

} // namespace

CalculatorWindow* CalculatorWindow::show() {
    CalculatorWindow* c = load();
    c->m_form.show();
    return c;
}

CalculatorWindow* CalculatorWindow::load() {
    if (!g_loaded && g_spare) {
        g_loaded = std::exchange(g_spare, nullptr);
        g_loaded->reload();
    }
    if (!g_loaded) {
        // The windows go with the application object.
        static const bool registered = (qAddPostRoutine(&CalculatorWindow::destroyAll), true);
        Q_UNUSED(registered);
        g_loaded = new CalculatorWindow(moduleEngine());
    }
    return g_loaded;
}

CalculatorWindow* CalculatorWindow::loaded() {
    return g_loaded;
}

void CalculatorWindow::takeFocus() {
    m_form.activate();
    m_form.widget()->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::unload() {
    CalculatorWindow* c = g_loaded;
    g_loaded = nullptr;
    if (!c)
        return;
    if (c->m_pressing > 0) {
        c->m_form.hide();
        c->m_unloadPending = true;
        return;
    }
    c->retire();
}

void CalculatorWindow::destroyAll() {
    unload();
    delete std::exchange(g_spare, nullptr);
}

void CalculatorWindow::fitScreen() {
    if (g_loaded)
        g_loaded->fitLoaded();
    delete std::exchange(g_spare, nullptr);
}

void CalculatorWindow::retire() {
    m_form.hide();
    m_engine.onDivisionByZero = nullptr;
    m_engine.onWindowLoadStep = nullptr;
    delete std::exchange(g_spare, this);
}

void CalculatorWindow::reload() {
    // A new window has no key with the focus yet.
    if (QWidget* focused = m_form.widget()->focusWidget())
        focused->clearFocus();
    connectEngine();
    loadStep();
}

CalculatorWindow::CalculatorWindow(CalculatorEngine& engine)
    : m_engine(engine), m_form(QStringLiteral("CalculatorWindow"), VbFormStyle::FixedToolWindow),
      m_readout(QStringLiteral("Readout"), &m_form) {
    m_form.setCaption(QStringLiteral(" Calculatrice"));
    m_form.widget()->setAccessibleDescription(
        QStringLiteral("Chiffres et opérations au clavier ; F6 : revenir à la page."));
    m_form.setBackColor(QColor(186, 145, 122));
    m_form.setSize(2865, 2610);
    m_form.setFont(VbFont{QStringLiteral("System"), 9.75f, true, false});
    m_form.setIcon(Artwork::calculatorIcon());
    createReadout();
    createKeys();
    m_form.onKey = [this](int key, Qt::KeyboardModifiers mods, bool autoRepeat) {
        return keyPressed(key, mods, autoRepeat);
    };
    connectEngine();
    loadStep();
}

void CalculatorWindow::connectEngine() {
    m_engine.onDivisionByZero = [this] { showDivisionByZero(); };
    m_engine.onWindowLoadStep = [this] { placeOnScreen(); };
}

CalculatorWindow::~CalculatorWindow() {
    // A window loaded meanwhile has put its own hooks in place.
    if (!g_loaded) {
        m_engine.onDivisionByZero = nullptr;
        m_engine.onWindowLoadStep = nullptr;
    }
}

VbCommandButton* CalculatorWindow::key(const QString& caption) const {
    for (const auto& k : m_keys) {
        if (k->caption() == caption)
            return k.get();
    }
    return nullptr;
}

void CalculatorWindow::createReadout() {
    m_readout.move(120, 100, 2620, 375);
    m_readout.setFont(VbFont{QStringLiteral("MS Sans Serif"), 12.0f, true, false});
    m_readout.setForeColor(QColor(255, 255, 0));
    m_readout.setBackColor(QColor(64, 64, 64));
    m_readout.setAlignment(Qt::AlignRight);
    m_readout.setCaption(QStringLiteral("0,"));
    m_readout.widget()->setAccessibleName(QStringLiteral("Affichage"));
    m_readout.widget()->setAccessibleDescription(m_readout.caption());
}

void CalculatorWindow::createKeys() {
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const KeyRow& row = kKeys[i];
        auto key = std::make_unique<VbCommandButton>(controlName(row), &m_form);
        key->move(row.left, row.top, row.width, row.height);
        key->setCaption(QString::fromLatin1(row.caption));
        // The keys have no font of their own: they show the window's.
        key->setFont(m_form.font());
        key->widget()->setAccessibleName(QString::fromUtf8(row.spoken));
        key->onClick = [this, i] { press(i); };
        if (previous)
            QWidget::setTabOrder(previous, key->widget());
        previous = key->widget();
        m_keys.push_back(std::move(key));
    }
}

// The load step: the window's part (on top, no closing, its place), then the state's.
void CalculatorWindow::loadStep() {
    placeOnScreen();
    m_engine.load();
    showReadout();
}

void CalculatorWindow::placeOnScreen() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    const float twipsPerPixelX = screen.twipsPerPixelX();
    const float twipsPerPixelY = screen.twipsPerPixelY();
    // Setting the flag again would make Qt recreate the native window.
    if (!m_form.alwaysOnTop())
        m_form.setAlwaysOnTop(true);
    m_form.setUserCanClose(false);
    // 750, 320 pixels of the lesson's 1024 x 768 screen, wherever that area lies on this one.
    m_form.move(screen.designAreaLeft() + 750 * twipsPerPixelX,
                screen.designAreaTop() + 320 * twipsPerPixelY);
}

void CalculatorWindow::fitLoaded() {
    m_form.rescale();
    if (!m_form.movedByUser())
        placeOnScreen();
    fitReadout();
}

void CalculatorWindow::press(std::size_t index) {
    const KeyRow& row = kKeys[index];
    ++m_pressing;
    switch (row.action) {
    case Action::Digit:
        m_engine.digit(row.index);
        break;
    case Action::Operator:
        m_engine.op(QLatin1Char(row.caption[0]));
        break;
    case Action::Cancel:
        m_engine.cancel();
        break;
    case Action::CancelEntry:
        m_engine.cancelEntry();
        break;
    case Action::Percent:
        m_engine.percent();
        break;
    case Action::Decimal:
        m_engine.comma();
        break;
    }
    --m_pressing;
    if (m_unloadPending && m_pressing == 0) {
        delete this;
        return;
    }
    showReadout();
}

bool CalculatorWindow::keyPressed(int qtKey, Qt::KeyboardModifiers mods, bool autoRepeat) {
    // Shortcuts with these belong to the system and the window manager.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // F6 goes back to the page: window managers' Alt+Tab passes over tool windows, so a learner
    // without a mouse needs a key of the lesson's own, both ways.
    if (qtKey == Qt::Key_F6) {
        if (VbForm* page = VbForm::main(); page && !autoRepeat)
            page->activate();
        return true;
    }
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (!clicksKey(kKeys[i], qtKey))
            continue;
        // Holding a key down would repeat divisions by zero and their boxes.
        if (!autoRepeat)
            m_keys[i]->click();
        return true;
    }
    return false;
}

void CalculatorWindow::showDivisionByZero() {
    // Beside the calculator, whose keys stay in sight.
    SideMessageBox box(QMessageBox::Warning, QStringLiteral("Calculatrice"),
                       QStringLiteral("Division par zéro."), m_form.widget());
    box.exec();
}

void CalculatorWindow::showReadout() {
    const QString& text = m_engine.readout();
    if (m_readout.caption() == text)
        return;
    m_readout.setCaption(text);
    fitReadout();
    // The label's accessible name stays "Affichage": a label has no value of its own for assistive
    // technologies, so its description carries the number.
    m_readout.widget()->setAccessibleDescription(text);
    QAccessibleValueChangeEvent event(m_readout.widget(), text);
    QAccessible::updateAccessibility(&event);
}

// Long results ("-1,52415787501905E+16") do not fit the readout in its 12 pt: they are drawn
// smaller rather than losing their sign or first digits to the left edge. A number still too long
// at the smallest legible size shows its sign and first digits from the left edge and ends in an
// ellipsis; the readout's caption, and what a screen reader says, keep every digit.
void CalculatorWindow::fitReadout() {
    QLabel* label = m_readout.label();
    QFont font = FontCatalog::qfont(m_readout.font());
    const qreal smallest = kSmallestReadoutPoints * ScreenMetrics::current().drawingScale();
    const int room = label->contentsRect().width();
    const QString& text = m_readout.caption();
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    const QFontMetrics metrics(font);
    const bool fits = metrics.horizontalAdvance(text) <= room;
    label->setAlignment((fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setText(fits ? text : metrics.elidedText(text, Qt::ElideRight, room));
}
