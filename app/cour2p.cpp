/*
 * Builds the course window from the Cour2pDesign tables, then wires control events to handlers
 * that hand most of the work to the page composer, the answer checker, the accessibility helper
 * and the keyboard helper. The constructor's order matters: controls are built and their named
 * pointers looked up before the helpers are made from the window, and events are wired before
 * Form_Load sizes the window. The first activation shows page 1. A page turn and a check both end
 * with prepareNeighbours, so the pages reachable next are rendered and read ahead. Layout is in
 * twips, converted from pixels with the state's TwipsPixelX and TwipsPixelY.
 */
#include "cour2p.h"

#include "accessibility.h"
#include "answerchecker.h"
#include "apropos.h"
#include "artwork.h"
#include "calculatrice.h"
#include "cour2pdesign.h"
#include "coursekeyboard.h"
#include "helpbutton.h"
#include "navigation.h"
#include "pagecomposer.h"
#include "reviewtable.h"
#include "screenmetrics.h"
#include "valuestepper.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QApplication>

using namespace Cour2pDesign;

namespace {
// Maps a design row's art tag to its picture. Any other tag gives an empty picture, including the
// arrow tags, which buildButtons handles itself.
VbPicture artPicture(Art art) {
    switch (art) {
    case Art::Logo:
        return Artwork::logo();
    case Art::DataCard:
        return Artwork::dataCard();
    case Art::Result119:
        return Artwork::result119();
    case Art::Result106:
        return Artwork::result106();
    case Art::VoltageDrop:
        return Artwork::voltageDrop();
    default:
        return {};
    }
}

// Applies a design row's box to a control in one move: left, top, width and height.
void place(VbControl& c, const Box& at) {
    c.move(at.left, at.top, at.width, at.height);
}

} // namespace

Cour2p::Cour2p() : m_form(QStringLiteral("Cour2p"), VbFormStyle::Borderless) {
    VbForm::setMainWindow(&m_form);
    // Page 1 renders on a worker thread while the window is built.
    ImageList1.prepare(1);
    build();
    // The helpers are made after build(), when every named control pointer has been set.
    m_composer = std::make_unique<PageComposer>(*this);
    m_checker = std::make_unique<AnswerChecker>(*this);
    m_accessibility = std::make_unique<Accessibility>(*this);
    m_keyboard = std::make_unique<CourseKeyboard>(*this);
    wireEvents();
    // Runs last, once all handlers exist; the page itself is first shown by Form_Activate.
    Form_Load();
}

Cour2p::~Cour2p() = default;

QString Cour2p::footerNotice() {
    return QStringLiteral("Pour avancer dans la séance, cliquez sur la flèche en haut à droite "
                          "de l’écran.");
}

// ---- building the designed window -----------------------------------------------------------

void Cour2p::build() {
    m_form.setCaption(QStringLiteral("Form1"));
    m_form.setBackColor(QColor(WindowBackColor));
    m_form.setIcon(Artwork::windowIcon());
    m_form.setSize(DesignWidth, DesignHeight);
    // Picture boxes are built first, so the labels, images, rows and buttons after them can be
    // placed inside them. The focus order is applied only after all focusable controls exist.
    buildPictureBoxes();
    buildLabels();
    buildImages();
    buildAnswerRows();
    buildButtons();
    applyFocusOrder();
    buildReview();

    // The named members are looked up once every control exists; each get<T> names the type that
    // control is expected to have.
    Picture1 = m_set.get<VbPictureBox>(QStringLiteral("Picture1"));
    Picture2 = m_set.get<VbPictureBox>(QStringLiteral("Picture2"));
    Picture3 = m_set.get<VbPictureBox>(QStringLiteral("Picture3"));
    Picture4 = m_set.get<VbPictureBox>(QStringLiteral("Picture4"));
    Picture5 = m_set.get<VbPictureBox>(QStringLiteral("Picture5"));
    Picture6 = m_set.get<VbPictureBox>(QStringLiteral("Picture6"));
    Picture7 = m_set.get<VbPictureBox>(QStringLiteral("Picture7"));
    B_Fermer = m_set.get<VbCommandButton>(QStringLiteral("B_Fermer"));
    B_Aide = m_set.get<VbCommandButton>(QStringLiteral("B_Aide"));
    B_Pag_P = m_set.get<VbCommandButton>(QStringLiteral("B_Pag_P"));
    B_Pag_S = m_set.get<VbCommandButton>(QStringLiteral("B_Pag_S"));
    Image1 = m_set.get<VbImage>(QStringLiteral("Image1"));
    // Label1..Label10 are filled the same way: entry i gets the label named "Label" followed by
    // numbers[i], so index 3 gives Label4.
    VbLabel** named[] = {&Label1, &Label2, &Label3, &Label4, &Label5,
                         &Label6, &Label7, &Label8, &Label9, &Label10};
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t i = 0; i < std::size(named); ++i)
        *named[i] = m_set.get<VbLabel>(QStringLiteral("Label%1").arg(numbers[i]));
}

// A null container name in a design row means the form itself. Any other name must already have
// been added to the set.
VbContainer* Cour2p::containerFor(const char* name) {
    if (!name)
        return &m_form;
    return m_set.container(QLatin1String(name));
}

void Cour2p::buildPictureBoxes() {
    // Picture boxes on the window come first so the ones inside can find them; the design keeps
    // the sizes they were saved with, AutoSize applies to pictures given later.
    for (const PictureBoxRow& r : pictureBoxes()) {
        auto* box = m_set.add(
            std::make_unique<VbPictureBox>(QLatin1String(r.name), containerFor(r.container)));
        box->setBorder(r.border, r.look);
        box->setBackColor(r.back);
        box->setPicture(artPicture(r.picture));
        place(*box, r.at);
        box->setAutoSize(false);
        box->setVisible(r.visible);
        if (r.autoSize)
            box->setAutoSizeQuietly(true);
        // Tab focus only, so a click on a picture does not take the focus away from an answer row.
        box->widget()->setFocusPolicy(Qt::TabFocus);
    }
}

void Cour2p::buildButtons() {
    for (const ButtonRow& r : buttons()) {
        auto* b = m_set.add(
            std::make_unique<VbCommandButton>(QLatin1String(r.name), containerFor(r.container)));
        place(*b, r.at);
        b->setCaption(QString::fromUtf8(r.caption));
        // Font, tooltip, icon, back colour and cursor are set only when the row gives them;
        // otherwise the button keeps its defaults.
        if (r.font.isSet())
            b->setFont(r.font);
        if (r.toolTip)
            b->setToolTip(QString::fromUtf8(r.toolTip));
        // The arrow buttons become graphical, with a 24 by 24 icon.
        if (r.icon == Art::ArrowLeft)
            b->setGraphical(Artwork::arrowLeft(), QSize(24, 24));
        else if (r.icon == Art::ArrowRight)
            b->setGraphical(Artwork::arrowRight(), QSize(24, 24));
        if (r.back.isValid())
            b->setBackColor(r.back);
        if (r.handCursor)
            b->setMousePointer(Artwork::handCursor());
        b->setVisible(r.visible);
        b->setEnabled(r.enabled);
    }
}

void Cour2p::buildLabels() {
    for (const LabelRow& r : labels()) {
        auto* l =
            m_set.add(std::make_unique<VbLabel>(QLatin1String(r.name), containerFor(r.container)));
        place(*l, r.at);
        // A label without a font in the design takes the window's font.
        l->setFont(r.font.isSet() ? r.font : VbFont::windowFont());
        if (r.fore.isValid())
            l->setForeColor(r.fore);
        // A label with no valid back colour is transparent, so whatever is under it shows through.
        l->setTransparent(!r.back.isValid());
        if (r.back.isValid())
            l->setBackColor(r.back);
        l->setAlignment(r.alignment);
        // The design keeps the size the label was saved with; AutoSize acts on later changes.
        l->setCaption(QString::fromUtf8(r.caption));
        l->setWordWrap(r.wordWrap);
        l->setAutoSizeQuietly(r.autoSize);
        l->setVisible(r.visible);
    }
}

void Cour2p::buildImages() {
    for (const ImageRow& r : images()) {
        auto* i =
            m_set.add(std::make_unique<VbImage>(QLatin1String(r.name), containerFor(r.container)));
        place(*i, r.at);
        i->setPicture(artPicture(r.picture));
        if (r.handCursor) {
            i->setMousePointer(Artwork::handCursor());
            // What a click opens, the keyboard reaches too.
            i->widget()->setFocusPolicy(Qt::TabFocus);
        }
    }
}

// Builds eight rows inside Picture1, each with a text box, a scroll bar and a check button. Row n
// reads index n - 1 of the row table and of the range table. Everything starts hidden and the
// button disabled; the pages show them.
void Cour2p::buildAnswerRows() {
    VbContainer* page = containerFor("Picture1");
    const VbFont boxFont{QStringLiteral("MS Sans Serif"), 9.75f, true, false};
    const VbFont buttonFont{QStringLiteral("MS Sans Serif"), 9.75f, false, false};
    for (int n = 1; n <= 8; ++n) {
        const AnswerRow& r = answerRows()[size_t(n - 1)];
        const ScrollRange& s = scrollRanges()[size_t(n - 1)];

        auto* t = m_set.add(std::make_unique<VbTextBox>(textBoxName(n), page));
        t->move(r.textLeft, r.textTop, TextWidth, TextHeight);
        // Hidden first: the box takes its font when a page shows it.
        t->setVisible(false);
        t->setFont(boxFont);
        t->setToolTip(QStringLiteral("Utiliser les flèches"));

        auto* v = m_set.add(std::make_unique<VbVScrollBar>(scrollBarName(n), page));
        v->move(r.barLeft, r.barTop, BarWidth, BarHeight);
        // The range and step sizes are set before the value.
        v->setMin(s.min);
        v->setMax(s.max);
        v->setSmallChange(s.smallChange);
        v->setLargeChange(s.largeChange);
        v->setValue(s.value);
        v->setVisible(false);

        auto* b = m_set.add(std::make_unique<VbCommandButton>(checkButtonName(n), page));
        b->move(r.buttonLeft, r.buttonTop, ButtonWidth, ButtonHeight);
        b->setCaption(QStringLiteral("Valider"));
        b->setFont(buttonFont);
        b->setVisible(false);
        b->setEnabled(false);
    }
}

// Also inside Picture1, hidden until shown.
void Cour2p::buildReview() {
    Bilan =
        m_set.add(std::make_unique<ReviewTable>(QStringLiteral("Bilan"), containerFor("Picture1")));
    Bilan->setVisible(false);
}

// Chains the Tab order through focusOrder()'s names in turn. A name with no control is skipped and
// its neighbours are linked to each other: names A, missing, C give A then C.
void Cour2p::applyFocusOrder() {
    QWidget* previous = nullptr;
    for (const char* name : focusOrder()) {
        VbControl* c = m_set.find(QLatin1String(name));
        if (!c)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, c->widget());
        previous = c->widget();
    }
}

void Cour2p::wireEvents() {
    m_form.onActivate = [this] { Form_Activate(); };
    // The window manager's close (Alt+F4, a task bar, the session ending) ends the lesson as the
    // close button does.
    m_form.onClosedByUser = [this] { B_Fermer_Click(); };
    // So does the window's end by another program's hand: a lesson without its window could not
    // be used nor closed.
    m_form.onDestroyedOutside = [this] { B_Fermer_Click(); };
    B_Fermer->onClick = [this] { B_Fermer_Click(); };
    B_Pag_P->onClick = [this] { B_Pag_P_Click(); };
    B_Pag_S->onClick = [this] { B_Pag_S_Click(); };
    B_Aide->onClick = [this] { B_Aide_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
    // Each lambda captures n by value, so row 3's bar calls VScroll_Change(3) and row 3's button
    // calls B_Valider_Click(3).
    for (int n = 1; n <= 8; ++n) {
        vscroll(n)->onChange = [this, n] { VScroll_Change(n); };
        valider(n)->onClick = [this, n] { B_Valider_Click(n); };
    }
}

VbTextBox* Cour2p::text(int row) const {
    return m_set.get<VbTextBox>(textBoxName(row));
}

VbVScrollBar* Cour2p::vscroll(int row) const {
    return m_set.get<VbVScrollBar>(scrollBarName(row));
}

VbCommandButton* Cour2p::valider(int row) const {
    return m_set.get<VbCommandButton>(checkButtonName(row));
}

// Rows outside 1..8 give nullptr rather than reading past answerLabelNames().
VbLabel* Cour2p::answerLabel(int row) const {
    if (row < 1 || row > 8)
        return nullptr;
    return m_set.get<VbLabel>(QLatin1String(answerLabelNames()[size_t(row - 1)]));
}

// ---- load, first display, chrome ------------------------------------------------------------

void Cour2p::Form_Load() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    // Kept in the state for later layout: MisEnPage and the footer notice both convert pixels with
    // them.
    m_state.TwipsPixelX = screen.twipsPerPixelX();
    m_state.TwipsPixelY = screen.twipsPerPixelY();
    const float w = screen.widthTwips();
    const float h = screen.heightTwips();
    m_form.setSize(w, h);
    // Centred on the screen at start-up, which puts a screen-sized window at the top-left corner.
    m_form.move((screen.widthTwips() - w) / 2, (screen.heightTwips() - h) / 2);
    // Picture1 is the screen height less 55 pixels, with a 4:3 width, centred. A screen 1080
    // pixels high at 15 twips per pixel gives (1080 - 55) × 15 = 15375 twips high and 20500 twips
    // wide.
    Picture1->setHeight(h - 55 * m_state.TwipsPixelY);
    Picture1->setWidth(Picture1->height() * 4 / 3);
    Picture1->move((w - Picture1->width()) / 2, (h - Picture1->height()) / 2);
}

void Cour2p::Form_Activate() {
    // Runs only on the first activation; every later activation returns here.
    if (m_dejaActive)
        return;
    m_dejaActive = true;
    const ScreenMetrics& screen = ScreenMetrics::current();
    // Page 1 with a fresh mark. The chrome is laid out before pageShown so the page box's
    // description reads what is on screen; the neighbours are prepared last.
    m_state.NumPage = 1;
    Picture1->setPicture(ImageList1.picture(m_state.NumPage));
    Picture1->move((screen.widthTwips() - Picture1->width()) / 2,
                   (screen.heightTwips() - Picture1->height()) / 2);

    // A fixed-size label could not show a sentence: the notice takes the width of its text.
    Label4->setCaption(footerNotice());
    Label4->setAutoSize(true);
    Label4->setAutoSizeQuietly(false);
    // Placed once AutoSize has given the label its width, since centring uses that width.
    placeFooterNotice();
    m_state.Note = Mark();
    MisEnPage();
    m_accessibility->pageShown();
    prepareNeighbours();
}

// The notice centred near the page's foot.
void Cour2p::placeFooterNotice() {
    // Centred across Picture1 and lifted 80 pixels, in twips, above Picture1's bottom edge,
    // allowing for the label's own height.
    Label4->move((Picture1->width() - Label4->width()) / 2,
                 Picture1->height() - Label4->height() - 80 * m_state.TwipsPixelY);
}

// The pages the navigation buttons lead to are rendered, and their words read, while the learner
// reads this one.
void Cour2p::prepareNeighbours() {
    // A missing neighbour becomes page 0, which accessibility's prepare ignores; the callback
    // given to keepAround asks for both neighbours' words.
    const int previous = Navigation::previous(m_state).value_or(0);
    const int next = Navigation::next(m_state).value_or(0);
    ImageList1.keepAround(m_state.NumPage, previous, next, [this, previous, next] {
        m_accessibility->prepare(next);
        m_accessibility->prepare(previous);
    });
}

void Cour2p::MisEnPage() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    const float px = m_state.TwipsPixelX;
    const float py = m_state.TwipsPixelY;
    // The close button sits 3 pixels from the top-left corner. Picture6 is flush with the right
    // edge, 3 pixels in, and as tall as the button. Picture5 starts right after the button and is
    // as wide as Image1. Label1 shows the page number.
    B_Fermer->move(3 * px, 3 * py);
    Picture6->setHeight(B_Fermer->height());
    Picture6->move(screen.widthTwips() - Picture6->width() - 3 * px, B_Fermer->top());
    Label1->setCaption(QString::number(m_state.NumPage));
    Picture5->setLeft(B_Fermer->left() + B_Fermer->width());
    Picture5->setTop(B_Fermer->top());
    Picture5->setHeight(B_Fermer->height());
    Picture5->setWidth(Image1->width());
}

void Cour2p::fitScreen() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    // Records whether the form was on screen before rescaling, so that it is shown again only in
    // that case.
    const bool shown = m_form.isShown();
    m_form.rescale();
    // Form_Load recomputes the window and Picture1 for the new screen; the chrome and the page's
    // picture are then laid out again.
    Form_Load();
    MisEnPage();
    Picture1->setPicture(ImageList1.picture(m_state.NumPage));
    Picture1->move((screen.widthTwips() - Picture1->width()) / 2,
                   (screen.heightTwips() - Picture1->height()) / 2);
    // The notice shows on page 1 until the learner leaves it.
    if (m_state.NumPage == 1)
        placeFooterNotice();
    // The calculator is refitted only if it is loaded.
    if (Calculatrice* calculator = Calculatrice::loaded())
        calculator->fitScreen();
    // Full-screen again, on the lesson's screen.
    if (shown)
        m_form.show();
}

void Cour2p::B_Fermer_Click() {
    // The close button, the window manager's close and the window's destruction from outside all
    // come here. With onQuit set, it alone decides what ending means; otherwise the application
    // exits with code 0.
    if (onQuit) {
        onQuit();
        return;
    }
    QApplication::exit(0);
}

// ---- handlers that belong to the lesson's other parts ---------------------------------------

void Cour2p::B_Pag_P_Click() {
    // When Navigation gives no page, nothing changes.
    if (const auto page = Navigation::previous(m_state)) {
        m_state.NumPage = *page;
        AfficherPage();
    }
}

void Cour2p::B_Pag_S_Click() {
    if (const auto page = Navigation::next(m_state)) {
        m_state.NumPage = *page;
        AfficherPage();
    }
}

void Cour2p::AfficherPage() {
    // The page is composed first, then the keyboard settles the focus, then accessibility reads
    // the new page, and finally the neighbours are prepared.
    m_composer->afficherPage();
    m_keyboard->pageShown();
    m_accessibility->pageShown();
    prepareNeighbours();
}

void Cour2p::VScroll_Change(int row) {
    ValueStepper::change(*this, row);
}

void Cour2p::B_Valider_Click(int row) {
    // The mark and the focus are taken before the check, because accessibility compares the mark
    // with the one before and the keyboard needs the focus the check may have moved.
    const Mark noteBefore = m_state.Note;
    QWidget* const focusBefore = m_form.widget()->focusWidget();
    m_checker->check(row);
    m_keyboard->rowChecked(row, focusBefore);
    m_accessibility->rowChecked(row, noteBefore);
    // A completed page changes where the buttons lead.
    prepareNeighbours();
}

void Cour2p::B_Aide_Click() {
    HelpButton::click(*this);
}

void Cour2p::AfficherPerformance() {
    m_checker->afficherPerformance();
}

void Cour2p::Image1_Click() {
    Apropos::open();
}
