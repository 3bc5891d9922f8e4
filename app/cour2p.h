#pragma once

#include "imagelist.h"
#include "lessonstate.h"
#include "vbform.h"
#include "widgetset.h"

#include <functional>
#include <memory>

class VbPictureBox;
class VbCommandButton;
class VbLabel;
class VbImage;
class VbTextBox;
class VbVScrollBar;
class ReviewTable;
class PageComposer;
class AnswerChecker;
class Accessibility;
class CourseKeyboard;

// The course window: the full-screen page box, the chrome band at the top, the answer rows and the
// lesson state. Its handlers are named after the control and the event.
class Cour2p {
public:
    // Creates the window with its designed controls and runs the load step.
    Cour2p();
    Cour2p(const Cour2p&) = delete;
    Cour2p& operator=(const Cour2p&) = delete;
    ~Cour2p();

    VbForm& form() { return m_form; }
    LessonState& state() { return m_state; }
    const LessonState& state() const { return m_state; }

    // Controls by name ("Picture1", "B_valider3", ...), or nullptr.
    VbControl* control(const QString& name) const { return m_set.find(name); }
    const WidgetSet& controls() const { return m_set; }

    // Answer row n, 1..8: text box, scroll bar, check button, answer label.
    VbTextBox* text(int row) const;
    VbVScrollBar* vscroll(int row) const;
    VbCommandButton* valider(int row) const;
    VbLabel* answerLabel(int row) const;

    VbPictureBox* Picture1 = nullptr;
    VbPictureBox* Picture2 = nullptr;
    VbPictureBox* Picture3 = nullptr;
    VbPictureBox* Picture4 = nullptr;
    VbPictureBox* Picture5 = nullptr;
    VbPictureBox* Picture6 = nullptr;
    VbPictureBox* Picture7 = nullptr;
    VbCommandButton* B_Fermer = nullptr;
    VbCommandButton* B_Aide = nullptr;
    VbCommandButton* B_Pag_P = nullptr;
    VbCommandButton* B_Pag_S = nullptr;
    VbImage* Image1 = nullptr;
    VbLabel* Label1 = nullptr;
    VbLabel* Label2 = nullptr;
    VbLabel* Label3 = nullptr;
    VbLabel* Label4 = nullptr;
    VbLabel* Label5 = nullptr;
    VbLabel* Label6 = nullptr;
    VbLabel* Label7 = nullptr;
    VbLabel* Label8 = nullptr;
    VbLabel* Label9 = nullptr;
    VbLabel* Label10 = nullptr;
    // The review under the closing page's message; not a control of the lesson's design.
    ReviewTable* Bilan = nullptr;
    ImageList ImageList1;

    // The footer notice shown under page 1 at start-up.
    static QString footerNotice();

    // Events and procedures of the window.
    void Form_Load();
    void Form_Activate();
    void MisEnPage();
    // The screen changed: the window fills the lesson's screen at the new scale, its page and
    // chrome in place, and so does the calculator.
    void fitScreen();
    void B_Fermer_Click();
    void B_Pag_P_Click();
    void B_Pag_S_Click();
    void AfficherPage();
    void VScroll_Change(int row);
    void B_Valider_Click(int row);
    void B_Aide_Click();
    void AfficherPerformance();
    void Image1_Click();

    bool dejaActive() const { return m_dejaActive; }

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
    void applyFocusOrder();
    void prepareNeighbours();
    void placeFooterNotice();
    void wireEvents();
    VbContainer* containerFor(const char* name);

    VbForm m_form;
    WidgetSet m_set;
    LessonState m_state;
    bool m_dejaActive = false;
    std::unique_ptr<PageComposer> m_composer;
    std::unique_ptr<AnswerChecker> m_checker;
    std::unique_ptr<Accessibility> m_accessibility;
    std::unique_ptr<CourseKeyboard> m_keyboard;
};
