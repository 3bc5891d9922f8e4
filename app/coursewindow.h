#pragma once

#include "courseview.h"
#include "imagelist.h"
#include "vbform.h"
#include "widgetset.h"

#include <functional>
#include <memory>

class Lesson;
class PageComposer;
class Accessibility;
class CourseKeyboard;

// The course window: the full-screen page box, the chrome band at the top and the answer rows. It
// passes what the learner does to the lesson and applies what the lesson answers.
class CourseWindow {
public:
    // Creates the window with its designed controls and sizes it to the screen.
    explicit CourseWindow(Lesson& lesson);
    CourseWindow(const CourseWindow&) = delete;
    CourseWindow& operator=(const CourseWindow&) = delete;
    ~CourseWindow();

    VbForm& form() { return m_form; }
    Lesson& lesson() { return m_lesson; }
    const Lesson& lesson() const { return m_lesson; }
    CourseView& view() { return m_view; }
    const CourseView& view() const { return m_view; }

    // A control by role ("pageBox", "row2.check") or by its name in the original design
    // (looked up in the design table), or nullptr.
    VbControl* control(const QString& name) const;
    const WidgetSet& controls() const { return m_set; }

    // The notice shown under page 1 at start-up.
    static QString footerNoticeText();
    // The window's title, as task bars and screen readers show it.
    static QString title();

    // The screen changed: the window fills the lesson's screen at the new scale, its page and
    // chrome in place, and so does the calculator.
    void fitScreen();

    // The first activation shows page 1; later ones do nothing.
    void activate();
    bool activated() const { return m_activated; }

    // What the learner does.
    void closeClicked();
    void previousClicked();
    void nextClicked();
    void stepperChanged(int row);
    void checkClicked(int row);
    void helpClicked();
    void logoClicked();

    // Names and announcements for screen readers; the keys beyond the mouse.
    Accessibility& accessibility() { return *m_accessibility; }
    CourseKeyboard& keyboard() { return *m_keyboard; }

    // What ending the program means; by default it quits the application.
    std::function<void()> onQuit;

private:
    void build();
    void buildPictureBoxes();
    void buildButtons();
    void buildLabels();
    void buildImages();
    void buildAnswerRows();
    void buildReview();
    void fillView();
    void applyFocusOrder();
    void wireEvents();
    void sizeToScreen();
    void layOutChrome();
    void placeFooterNotice();
    void showPage();
    void showMark();
    void prepareNeighbours();
    VbContainer* containerFor(const char* role);

    Lesson& m_lesson;
    VbForm m_form;
    WidgetSet m_set;
    ImageList m_pages;
    CourseView m_view;
    bool m_activated = false;
    std::unique_ptr<PageComposer> m_composer;
    std::unique_ptr<Accessibility> m_accessibility;
    std::unique_ptr<CourseKeyboard> m_keyboard;
};
