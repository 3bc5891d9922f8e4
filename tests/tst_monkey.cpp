// Random learners: seeded sequences of whatever the mouse can do in the lesson, and of what the
// window system does to its windows (close requests, a moved calculator, a resized screen, a window
// destroyed by another program), with the lesson's invariants checked after every action; among
// them, that the program is either ending or shows a usable course window. A failure names its seed
// and action and shows the last actions; LESSON_MONKEY_SEED=<seed> LESSON_MONKEY_ACTIONS=<n>
// replays it (LESSON_MONKEY_SEED=random draws a new seed, LESSON_MONKEY_ACTIONS alone runs longer).
#include "aboutbox.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "mark.h"
#include "pagetable.h"
#include "soundwindow.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <deque>
#include <memory>
#include <QApplication>
#include <QMessageBox>
#include <qpa/qwindowsysteminterface.h>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

namespace {

constexpr int DefaultActions = 20000;
const quint32 DefaultSeeds[] = {1u, 20240611u, 31337u, 987654321u};
constexpr int TrailLength = 12;

// The calculator's keys, with the ones that lead to a division by zero more than once.
const char* const CalculatorKeys[] = {"0",  "1", "2", "3", "4", "5", "6", "7", "8", "9", "C",
                                      "CE", "+", "-", "X", "/", "=", "%", ",", "/", "0", "="};

// Answers the division-by-zero box with OK as soon as it opens: the key that raised it waits in
// the box's own event loop meanwhile, as it would for a learner.
// Every third box is closed through the window system (its title bar, Alt+F4) instead.
class BoxCloser : public QObject {
public:
    BoxCloser() { qApp->installEventFilter(this); }
    ~BoxCloser() override { qApp->removeEventFilter(this); }
    int opened = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box)
            return false;
        ++opened;
        const bool closeRequest = opened % 3 == 0;
        QMetaObject::invokeMethod(
            box,
            [box, closeRequest] {
                if (closeRequest)
                    closeThroughTheWindowSystem(box);
                else
                    box->button(QMessageBox::Ok)->click();
            },
            Qt::QueuedConnection);
        return false;
    }

public:
    // What the window system sends when the user closes a window from its frame or with Alt+F4.
    static void closeThroughTheWindowSystem(QWidget* window) {
        if (window && window->windowHandle())
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                window->windowHandle());
    }
};

bool isExercisePage(int page) {
    return ExerciseTable::find(page, 1) != nullptr;
}

int requestsSoFar() {
    return SoundWindow::loaded() ? SoundWindow::loaded()->requestCount() : 0;
}

enum class Kind {
    Button,
    Check,
    Mouse,
    Step,
    Trough,
    Drag,
    ToAnswer,
    Key,
    Logo,
    AboutOk,
    Activate,
    CloseWindow,
    MoveCalculator,
    ResizeScreen,
    DestroyWindow
};

struct Weighted {
    Kind kind;
    int weight;
};

const Weighted Actions[] = {
    {Kind::Button, 20},
    {Kind::Check, 6},
    {Kind::Mouse, 6},
    {Kind::Step, 22},
    {Kind::Trough, 8},
    {Kind::Drag, 8},
    {Kind::ToAnswer, 5},
    {Kind::Key, 14},
    {Kind::Logo, 2},
    {Kind::AboutOk, 2},
    {Kind::Activate, 3},
    // What the window system does, less often than the learner.
    {Kind::CloseWindow, 2},
    {Kind::MoveCalculator, 2},
    {Kind::ResizeScreen, 1},
    {Kind::DestroyWindow, 1},
};

class Monkey {
public:
    explicit Monkey(quint32 seed) : m_rng(seed) {}
    ~Monkey() { endSession(); }

    // A new run of the program: a fresh course window on page 1, nothing else open.
    void startSession() {
        endSession();
        // The calculator's operands outlive its window; a cleared calculator makes a seed replay
        // the same whatever ran before it.
        CalculatorWindow::show()->key(QStringLiteral("C"))->click();
        CalculatorWindow::unload();
        m_lesson = std::make_unique<Lesson>();
        m_w = std::make_unique<CourseWindow>(*m_lesson);
        // The close button would end the test program: what it does is noted, and the session ends
        // as the program would.
        m_w->onQuit = [this] { m_ending = true; };
        m_ending = false;
        m_w->form().show();
        m_w->form().widget()->setUpdatesEnabled(false);
        m_w->activate();
        m_requestsAtStart = requestsSoFar();
        m_knowsTheAnswers = pick(4) == 0;
        m_sessionLeft = m_knowsTheAnswers ? 1500 + pick(1500) : 100 + pick(1500);
        m_before = m_w->lesson().state();
    }

    bool sessionOver() const { return m_sessionLeft <= 0 || m_ending; }

    // Runs one action and returns what it was.
    QString act() {
        --m_sessionLeft;
        m_before = m_w->lesson().state();
        m_kind = pickKind();
        QString done = run(m_kind);
        // What the action posted is handled before the learner's next move.
        QCoreApplication::processEvents();
        return done.isEmpty() ? QStringLiteral("(nothing to do for this action)") : done;
    }

    // Empty when every invariant holds after the last action.
    QString violation() const {
        // The program is either ending (as its close button ends it: every window goes with the
        // process) or shows a course window the learner can use.
        if (m_ending)
            return {};
        const QWidget* course = m_w->form().widget();
        if (!course || !course->isVisible() || course->isMinimized())
            return QStringLiteral("the course window is gone and the program goes on");
        if (QApplication::activeModalWidget() != nullptr)
            return QStringLiteral("a modal window is left open");
        if (CalculatorWindow::loaded()) {
            VbForm& calc = CalculatorWindow::loaded()->form();
            const ScreenMetrics& m = ScreenMetrics::current();
            const QPoint frame = calc.widget()->frameGeometry().topLeft();
            if (frame != QPoint(m.toPixelsX(calc.left()), m.toPixelsY(calc.top())))
                return QStringLiteral("the calculator stands at (%1, %2), its Left and Top say "
                                      "(%3, %4) twips")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(double(calc.left()))
                    .arg(double(calc.top()));
        }
        const LessonState& s = m_w->lesson().state();
        const LessonState& b = m_before;
        if (s.page < 1 || s.page > 22)
            return QStringLiteral("the page is %1").arg(s.page);
        if (s.mark < Mark::of(-0.5) || s.mark > Mark::of(20))
            return QStringLiteral("the mark is %1").arg(s.mark.text());
        for (int f = 0; f < ExerciseCount; ++f) {
            if (b.checked[size_t(f)] && !s.checked[size_t(f)])
                return QStringLiteral("flag %1 went back to false").arg(f);
            if (!b.checked[size_t(f)] && s.checked[size_t(f)] && !flagBelongsTo(f, b.page))
                return QStringLiteral("flag %1 set on page %2").arg(f).arg(b.page);
        }
        if (s.page != b.page && m_kind != Kind::Button && m_kind != Kind::Mouse)
            return QStringLiteral("page changed from %1 to %2 without a navigation click")
                .arg(b.page)
                .arg(s.page);
        if (s.mark != b.mark && m_kind != Kind::Button && m_kind != Kind::Check &&
            m_kind != Kind::Mouse)
            return QStringLiteral("the mark changed without a click on a button");

        const bool open = isExercisePage(s.page) && !ExerciseTable::pageComplete(s.page, s);
        if (m_w->view().previousButton->enabled() == open ||
            m_w->view().nextButton->enabled() == open)
            return QStringLiteral(
                       "page %1 (exercise open: %2) with the previous arrow %3, the next arrow %4")
                .arg(s.page)
                .arg(open)
                .arg(m_w->view().previousButton->enabled() ? "enabled" : "disabled")
                .arg(m_w->view().nextButton->enabled() ? "enabled" : "disabled");
        if ((CalculatorWindow::loaded() != nullptr) != open)
            return QStringLiteral("page %1 (exercise open: %2) with the calculator %3")
                .arg(s.page)
                .arg(open)
                .arg(CalculatorWindow::loaded() ? "loaded" : "not loaded");
        if (CalculatorWindow::loaded() && !CalculatorWindow::loaded()->form().isShown())
            return QStringLiteral("the calculator is loaded but not shown");
        if (m_w->view().pageNumber->caption() != QString::number(s.page))
            return QStringLiteral("the page number shows \"%1\" on page %2")
                .arg(m_w->view().pageNumber->caption())
                .arg(s.page);
        if (m_w->view().markText->visible() &&
            m_w->view().markText->caption() != Mark::performance(s.mark))
            return QStringLiteral("the mark shows \"%1\" for a mark of %2")
                .arg(m_w->view().markText->caption(), s.mark.text());

        // Each exercise is checked once: one sound per flag.
        int flags = 0;
        for (const bool f : s.checked)
            flags += f ? 1 : 0;
        if (requestsSoFar() - m_requestsAtStart != flags)
            return QStringLiteral("%1 sounds for %2 checked exercises")
                .arg(requestsSoFar() - m_requestsAtStart)
                .arg(flags);
        for (int row = 1; row <= 8; ++row) {
            const Exercise* e = ExerciseTable::find(s.page, row);
            if (e && s.isChecked(e->id) && m_w->view().row(row).check->enabled())
                return QStringLiteral("row %1 of page %2 can be checked again")
                    .arg(row)
                    .arg(s.page);
        }
        return {};
    }

    QString where() const {
        return QStringLiteral("page %1, mark %2")
            .arg(m_w->lesson().page())
            .arg(m_w->lesson().mark().text());
    }

private:
    static bool flagBelongsTo(int flag, int page) {
        for (const Exercise& e : ExerciseTable::exercises()) {
            if (e.id == flag)
                return e.page == page;
        }
        return false;
    }

    int pick(int n) { return int(m_rng.bounded(quint32(n))); }

    // Whether the learner can do this kind of thing now.
    bool possible(Kind kind) const {
        switch (kind) {
        case Kind::Step:
        case Kind::Trough:
        case Kind::Drag:
        case Kind::ToAnswer:
            return !visibleRows().empty();
        case Kind::Key:
            return CalculatorWindow::loaded() != nullptr;
        case Kind::Check:
            return !clickableButtons(true).empty();
        case Kind::AboutOk:
            return AboutBox::loaded() != nullptr;
        case Kind::MoveCalculator:
            return CalculatorWindow::loaded() != nullptr;
        default:
            return true;
        }
    }

    Kind pickKind() {
        int total = 0;
        for (const Weighted& a : Actions)
            total += possible(a.kind) ? a.weight : 0;
        int r = pick(total);
        for (const Weighted& a : Actions) {
            if (!possible(a.kind))
                continue;
            if (r < a.weight)
                return a.kind;
            r -= a.weight;
        }
        return Kind::Button;
    }

    // The chrome's buttons, or the check buttons, that can be clicked now.
    std::vector<VbCommandButton*> clickableButtons(bool checks) const {
        std::vector<VbCommandButton*> all;
        if (checks) {
            for (int row = 1; row <= 8; ++row)
                all.push_back(m_w->view().row(row).check);
        } else {
            all = {m_w->view().previousButton, m_w->view().nextButton, m_w->view().closeButton};
            // Help costs a tenth; who knows the answers does without.
            if (!m_knowsTheAnswers)
                all.push_back(m_w->view().helpButton);
        }
        std::vector<VbCommandButton*> out;
        for (VbCommandButton* b : all) {
            if (b->canBeClicked())
                out.push_back(b);
        }
        return out;
    }

    std::vector<int> visibleRows() const {
        std::vector<int> rows;
        for (int row = 1; row <= 8; ++row) {
            if (m_w->view().row(row).stepper->widget()->isVisible())
                rows.push_back(row);
        }
        return rows;
    }

    // A visible row, or 0.
    int pickRow() {
        const std::vector<int> rows = visibleRows();
        return rows.empty() ? 0 : rows[size_t(pick(int(rows.size())))];
    }

    QString run(Kind kind) {
        switch (kind) {
        case Kind::Button:
            return clickButton(false);
        case Kind::Check:
            return clickButton(true);
        case Kind::Mouse:
            return mouseClick();
        case Kind::Step:
            return step();
        case Kind::Trough:
            return trough();
        case Kind::Drag:
            return drag();
        case Kind::ToAnswer:
            return dragToAnswer(pickRow());
        case Kind::Key:
            return calculatorKey();
        case Kind::Logo:
            m_w->view().logo->click();
            return QStringLiteral("click Image1");
        case Kind::AboutOk:
            if (!AboutBox::loaded())
                return {};
            AboutBox::loaded()->okButton.click();
            return QStringLiteral("click the about box's OK");
        case Kind::Activate:
            return activate();
        case Kind::CloseWindow:
            return closeWindow();
        case Kind::MoveCalculator:
            return moveCalculator();
        case Kind::ResizeScreen:
            return resizeScreen();
        case Kind::DestroyWindow:
            return destroyWindow();
        }
        return {};
    }

    // One of the program's windows now on screen, with its name.
    std::pair<QWidget*, QString> someWindow() {
        std::vector<std::pair<QWidget*, QString>> shown = {
            {m_w->form().widget(), QStringLiteral("course window")}};
        if (CalculatorWindow::loaded())
            shown.push_back(
                {CalculatorWindow::loaded()->form().widget(), QStringLiteral("calculator")});
        if (AboutBox::loaded())
            shown.push_back({AboutBox::loaded()->form().widget(), QStringLiteral("about box")});
        // The course window's close ends the session: asked for less often.
        const size_t i = shown.size() > 1 && pick(4) != 0 ? 1 + size_t(pick(int(shown.size()) - 1))
                                                          : size_t(pick(int(shown.size())));
        return shown[i];
    }

    QString closeWindow() {
        const auto [window, name] = someWindow();
        BoxCloser::closeThroughTheWindowSystem(window);
        return QStringLiteral("the window system closes the %1").arg(name);
    }

    // The user drags the calculator by its title bar, or the window manager puts it elsewhere.
    QString moveCalculator() {
        CalculatorWindow* c = CalculatorWindow::loaded();
        if (!c)
            return {};
        const QPoint to(pick(1024) - 100, pick(768) - 50);
        c->form().widget()->move(to);
        return QStringLiteral("the calculator moved to (%1, %2)").arg(to.x()).arg(to.y());
    }

    QString resizeScreen() {
        static const QSize sizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = sizes[pick(int(std::size(sizes)))];
        const QRect r(QPoint(0, 0), size);
        QWindowSystemInterface::handleScreenGeometryChange(screen, r, r);
        QCoreApplication::processEvents();
        return QStringLiteral("the screen becomes %1 x %2").arg(size.width()).arg(size.height());
    }

    // Another program destroys one of the windows' native windows: Qt is told nothing, the
    // lesson hears of it from the window system and answers as it does under X11.
    QString destroyWindow() {
        const auto [window, name] = someWindow();
        VbForm* form = nullptr;
        if (window == m_w->form().widget())
            form = &m_w->form();
        else if (CalculatorWindow::loaded() &&
                 window == CalculatorWindow::loaded()->form().widget())
            form = &CalculatorWindow::loaded()->form();
        else if (AboutBox::loaded() && window == AboutBox::loaded()->form().widget())
            form = &AboutBox::loaded()->form();
        if (!form)
            return {};
        form->nativeWindowDestroyedOutside();
        return QStringLiteral("another program destroys the %1's window").arg(name);
    }

    QString clickButton(bool check) {
        const std::vector<VbCommandButton*> buttons = clickableButtons(check);
        if (buttons.empty())
            return {};
        VbCommandButton* b = buttons[size_t(pick(int(buttons.size())))];
        if (m_knowsTheAnswers && !check && m_w->view().nextButton->canBeClicked() && pick(3) != 0)
            b = m_w->view().nextButton;
        QString done;
        for (int row = 1; check && m_knowsTheAnswers && row <= 8; ++row) {
            if (m_w->view().row(row).check == b)
                done = dragToAnswer(row) + QStringLiteral(", ");
        }
        b->click();
        return done + QStringLiteral("click %1").arg(b->name());
    }

    // A real press and release through the window system, on a control the learner sees: whatever
    // lies on top there gets it.
    QString mouseClick() {
        std::vector<VbControl*> targets = {m_w->view().logo};
        for (const bool checks : {false, true}) {
            // The learner who knows the answers checks them only after stepping to them.
            if (checks && m_knowsTheAnswers)
                continue;
            for (VbCommandButton* b : clickableButtons(checks))
                targets.push_back(b);
        }
        for (const int row : visibleRows()) {
            targets.push_back(m_w->view().row(row).stepper);
            targets.push_back(m_w->view().row(row).box);
        }
        VbControl* c = targets[size_t(pick(int(targets.size())))];
        QWidget* window = m_w->form().widget();
        const QRect r = c->widget()->rect();
        const QPoint inside(pick(qMax(1, r.width())), pick(qMax(1, r.height())));
        const QPoint at = c->widget()->mapTo(window, inside);
        const bool twice = pick(4) == 0;
        if (twice)
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        return QStringLiteral("mouse %1 on %2 at (%3, %4)")
            .arg(twice ? "double click" : "click", c->name())
            .arg(at.x())
            .arg(at.y());
    }

    QString step() {
        const int row = pickRow();
        if (!row)
            return {};
        const int times = 1 + pick(3);
        const bool up = pick(2) == 0;
        for (int i = 0; i < times; ++i)
            up ? m_w->view().row(row).stepper->stepUp() : m_w->view().row(row).stepper->stepDown();
        return QStringLiteral("VScroll%1 %2 x%3").arg(row).arg(up ? "up" : "down").arg(times);
    }

    QString trough() {
        const int row = pickRow();
        if (!row)
            return {};
        static const QAbstractSlider::SliderAction actions[] = {
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        const int a = pick(int(std::size(actions)));
        m_w->view().row(row).stepper->scrollBar()->triggerAction(actions[a]);
        return QStringLiteral("VScroll%1 action %2").arg(row).arg(int(actions[a]));
    }

    // Thumb dragged through a few positions and let go.
    void dragTo(int row, const std::vector<int>& positions) {
        QScrollBar* bar = m_w->view().row(row).stepper->scrollBar();
        bar->setSliderDown(true);
        for (const int p : positions)
            bar->setSliderPosition(p);
        bar->setSliderDown(false);
    }

    QString drag() {
        const int row = pickRow();
        if (!row)
            return {};
        const int length = m_w->view().row(row).stepper->scrollBar()->maximum();
        std::vector<int> positions(size_t(1 + pick(3)));
        for (int& p : positions)
            p = pick(length + 1);
        dragTo(row, positions);
        return QStringLiteral("row %1's stepper dragged to %2").arg(row).arg(positions.back());
    }

    // The drag a learner who found the answer makes: the bar to the expected value.
    QString dragToAnswer(int row) {
        const Exercise* e = row ? ExerciseTable::find(m_w->lesson().page(), row) : nullptr;
        if (!e || !m_w->view().row(row).stepper->widget()->isVisible())
            return {};
        const VbVScrollBar& v = *m_w->view().row(row).stepper;
        const int value = qRound(double(e->expected) * PageTable::divisor(e->page, row));
        const int position = std::abs(value - v.min());
        // Letting go where the thumb already is changes nothing, and the answer value stays the
        // one another row gave it.
        if (v.value() == value)
            dragTo(row, {position == 0 ? 1 : 0});
        dragTo(row, {position});
        return QStringLiteral("VScroll%1 dragged to the answer's value %2").arg(row).arg(value);
    }

    QString calculatorKey() {
        CalculatorWindow* calc = CalculatorWindow::loaded();
        if (!calc)
            return {};
        const QString caption =
            QString::fromLatin1(CalculatorKeys[pick(int(std::size(CalculatorKeys)))]);
        // Now and then the learner divides by zero on purpose.
        const QString keys = pick(8) == 0 ? caption + QStringLiteral(" / 0 =") : caption;
        for (const QString& k : keys.split(QLatin1Char(' '))) {
            if (CalculatorWindow* c = CalculatorWindow::loaded())
                c->key(k)->click();
        }
        return QStringLiteral("calculator keys %1").arg(keys);
    }

    QString activate() {
        QWidget* target = m_w->form().widget();
        QString name = QStringLiteral("course window");
        if (pick(3) == 0 && CalculatorWindow::loaded()) {
            target = CalculatorWindow::loaded()->form().widget();
            name = QStringLiteral("calculator");
        }
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(target, &event);
        return QStringLiteral("activate the %1").arg(name);
    }

    void endSession() {
        m_w.reset();
        m_lesson.reset();
        CalculatorWindow::unload();
        AboutBox::unload();
    }

    QRandomGenerator m_rng;
    std::unique_ptr<Lesson> m_lesson;
    std::unique_ptr<CourseWindow> m_w;
    // The close button, or what does as it does, has ended this run of the program.
    bool m_ending = false;
    LessonState m_before;
    Kind m_kind = Kind::Button;
    int m_requestsAtStart = 0;
    int m_sessionLeft = 0;
    // A learner who mostly goes forward and steps every row to its answer before checking it: the
    // mark reaches its top.
    bool m_knowsTheAnswers = false;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    static inline QtMessageHandler s_testHandler = nullptr;

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        // What the platform says each time the about box is raised or a sound plays on a machine
        // without a sound card: thousands of those would use up the test's message allowance and
        // hide the seed report.
        s_testHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(QLatin1String("This plugin does not support")) &&
                    message != QLatin1String("No audio device detected"))
                    s_testHandler(type, context, message);
            });
    }

    void cleanupTestCase() { qInstallMessageHandler(s_testHandler); }

    void randomLearner_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("actions");
        bool ok = false;
        const int total = qEnvironmentVariableIntValue("LESSON_MONKEY_ACTIONS", &ok);
        const int actions = ok && total > 0 ? total : DefaultActions;
        const QString seed = qEnvironmentVariable("LESSON_MONKEY_SEED");
        if (seed == QLatin1String("random")) {
            const quint32 drawn = QRandomGenerator::system()->generate();
            QTest::addRow("seed %u", drawn) << drawn << actions;
        } else if (!seed.isEmpty()) {
            QTest::addRow("seed %s", qPrintable(seed)) << seed.toUInt() << actions;
        } else {
            const int each = actions / int(std::size(DefaultSeeds));
            for (const quint32 s : DefaultSeeds)
                QTest::addRow("seed %u", s) << s << each;
        }
    }

    void randomLearner() {
        QFETCH(quint32, seed);
        QFETCH(int, actions);
        BoxCloser boxes;
        Monkey monkey(seed);
        std::deque<QString> trail;
        monkey.startSession();
        for (int i = 0; i < actions; ++i) {
            if (monkey.sessionOver()) {
                monkey.startSession();
                trail.push_back(QStringLiteral("%1: (a new run of the program)").arg(i));
            }
            trail.push_back(QStringLiteral("%1: %2").arg(i).arg(monkey.act()));
            if (trail.size() > TrailLength)
                trail.pop_front();
            const QString broken = monkey.violation();
            if (!broken.isEmpty()) {
                QStringList last(trail.begin(), trail.end());
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3 (%4)\nlast actions:\n  %5\n"
                                                "replay: LESSON_MONKEY_SEED=%1 "
                                                "LESSON_MONKEY_ACTIONS=%6")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(broken, monkey.where(), last.join("\n  "))
                                     .arg(i + 1)));
            }
        }
        qInfo("seed %u: %d actions, %d division-by-zero boxes", seed, actions, boxes.opened);
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
