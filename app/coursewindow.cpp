/*
 * Builds the course window from the design tables, then gives the filled CourseView to the page
 * composer, the accessibility helper and the keyboard helper. The order of construction matters:
 * build() creates every control in the widget set, fillView() copies typed pointers out of it, and
 * wireEvents() attaches handlers that forward clicks and changes to the Lesson. Each learner
 * action goes to the lesson first. Only when the lesson accepts it does the window redraw through
 * the composer and the answer, mark and help displays, tell the keyboard and accessibility
 * helpers, and render the neighbouring pages. The first activation starts the lesson and shows its
 * page, and fitScreen() lays everything out again at a new scale.
 */
#include "coursewindow.h"

#include "aboutbox.h"
#include "accessibility.h"
#include "answerdisplay.h"
#include "artwork.h"
#include "calculatorwindow.h"
#include "coursedesign.h"
#include "coursekeyboard.h"
#include "helpdisplay.h"
#include "lesson.h"
#include "markdisplay.h"
#include "pagecomposer.h"
#include "reviewtable.h"
#include "screenmetrics.h"
#include "soundplayer.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QApplication>

using namespace CourseDesign;

namespace {
// Maps a design Art value to its picture. Any other value, including the two arrows that
// buildButtons handles itself, gives an empty picture.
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

void place(VbControl& c, const Box& at) {
    c.move(at.left, at.top, at.width, at.height);
}

template <typename T> T* role(const WidgetSet& set, const char* name) {
    return set.get<T>(QLatin1String(name));
}

} // namespace

// The helpers are created only after build() has filled m_view, because each of them is given that
// view. wireEvents() needs the view's button and row pointers. sizeToScreen() runs last, reading
// the current screen's metrics.
CourseWindow::CourseWindow(Lesson& lesson)
    : m_lesson(lesson), m_form(QStringLiteral("CourseWindow"), VbFormStyle::Borderless) {
    VbForm::setMainWindow(&m_form);
    // Page 1 renders on a worker thread while the window is built.
    m_pages.prepare(1);
    build();
    m_composer = std::make_unique<PageComposer>(m_view, m_lesson);
    m_accessibility = std::make_unique<Accessibility>(m_view, m_lesson);
    m_keyboard = std::make_unique<CourseKeyboard>(m_view);
    wireEvents();
    sizeToScreen();
}

CourseWindow::~CourseWindow() = default;

QString CourseWindow::footerNoticeText() {
    return QStringLiteral("Pour avancer dans la séance, cliquez sur la flèche en haut à droite "
                          "de l’écran.");
}

QString CourseWindow::title() {
    return QStringLiteral("Séance 2 — La résistance électrique et la loi d’Ohm");
}

// Tries the name as a role first; only on a miss is it translated through roleOf and looked up a
// second time.
VbControl* CourseWindow::control(const QString& name) const {
    if (VbControl* c = m_set.find(name))
        return c;
    return m_set.find(roleOf(name));
}

// ---- building the designed window -----------------------------------------------------------

void CourseWindow::build() {
    // The order is required. Picture boxes must exist before the controls placed inside them,
    // because containerFor looks containers up in the set. The focus order links controls that
    // already exist, and fillView runs last so that every role it fetches has been added.
    m_form.setCaption(title());
    m_form.setBackColor(QColor(WindowBackColor));
    m_form.setIcon(Artwork::windowIcon());
    m_form.setSize(DesignWidth, DesignHeight);
    buildPictureBoxes();
    buildLabels();
    buildImages();
    buildAnswerRows();
    buildButtons();
    applyFocusOrder();
    buildReview();
    fillView();
}

// Copies a typed pointer for each role into the view, so presentation code reaches controls
// without name lookups; row controls are fetched by rowRole names such as row2.check.
void CourseWindow::fillView() {
    CourseView& v = m_view;
    v.form = &m_form;
    v.set = &m_set;
    v.pages = &m_pages;
    v.pageBox = role<VbPictureBox>(m_set, "pageBox");
    v.markPanel = role<VbPictureBox>(m_set, "markPanel");
    v.navigationPanel = role<VbPictureBox>(m_set, "navigationPanel");
    v.resultCard = role<VbPictureBox>(m_set, "resultCard");
    v.helpDataCard = role<VbPictureBox>(m_set, "helpDataCard");
    v.helpResult119 = role<VbPictureBox>(m_set, "helpResult119");
    v.helpResult106 = role<VbPictureBox>(m_set, "helpResult106");
    v.closeButton = role<VbCommandButton>(m_set, "closeButton");
    v.helpButton = role<VbCommandButton>(m_set, "helpButton");
    v.previousButton = role<VbCommandButton>(m_set, "previousButton");
    v.nextButton = role<VbCommandButton>(m_set, "nextButton");
    v.logo = role<VbImage>(m_set, "logo");
    v.pageNumber = role<VbLabel>(m_set, "pageNumber");
    v.markText = role<VbLabel>(m_set, "markText");
    v.footerNotice = role<VbLabel>(m_set, "footerNotice");
    v.instruction = role<VbLabel>(m_set, "instruction");
    v.closingMessage = role<VbLabel>(m_set, "closingMessage");
    v.webAddress = role<VbLabel>(m_set, "webAddress");
    v.review = role<ReviewTable>(m_set, "review");
    for (int n = 1; n <= CourseView::RowCount; ++n) {
        AnswerRowControls& row = v.rows[size_t(n - 1)];
        row.box = m_set.get<VbTextBox>(rowRole(n, "box"));
        row.stepper = m_set.get<VbVScrollBar>(rowRole(n, "stepper"));
        row.check = m_set.get<VbCommandButton>(rowRole(n, "check"));
        row.answer = m_set.get<VbLabel>(rowRole(n, "answer"));
    }
}

// A null container name puts the control directly on the form; otherwise the named picture box,
// which must already be in the set, holds it.
VbContainer* CourseWindow::containerFor(const char* role) {
    if (!role)
        return &m_form;
    return m_set.container(QLatin1String(role));
}
void CourseWindow::buildPictureBoxes() {
    // Picture boxes on the window come first so the ones inside can find them; the design keeps
    // the sizes they were saved with, AutoSize applies to pictures given later.
    for (const PictureBoxRow& r : pictureBoxes()) {
        auto* box = m_set.add(
            std::make_unique<VbPictureBox>(QLatin1String(r.role), containerFor(r.container)));
        box->setBorder(r.border, r.look);
        box->setBackColor(r.back);
        box->setPicture(artPicture(r.picture));
        place(*box, r.at);
        // AutoSize is cleared after placing. When the design asks for it, it is set back only
        // through the quiet setter, so the placed size stays as designed.
        box->setAutoSize(false);
        box->setVisible(r.visible);
        if (r.autoSize)
            box->setAutoSizeQuietly(true);
        // Qt::TabFocus makes the box reachable by Tab but not by a click, so clicking a picture
        // does not take the focus from an answer row.
        box->widget()->setFocusPolicy(Qt::TabFocus);
    }
}

void CourseWindow::buildButtons() {
    for (const ButtonRow& r : buttons()) {
        auto* b = m_set.add(
            std::make_unique<VbCommandButton>(QLatin1String(r.role), containerFor(r.container)));
        place(*b, r.at);
        b->setCaption(QString::fromUtf8(r.caption));
        if (r.font.isSet())
            b->setFont(r.font);
        if (r.toolTip)
            b->setToolTip(QString::fromUtf8(r.toolTip));
        // Only the two arrow values give a graphical button with a 24-by-24 icon; every other
        // button keeps its text caption.
        if (r.icon == Art::ArrowLeft)
            b->setGraphical(Artwork::arrowLeft(), QSize(24, 24));
        else if (r.icon == Art::ArrowRight)
            b->setGraphical(Artwork::arrowRight(), QSize(24, 24));
        // An invalid colour in the design leaves the button's default back colour.
        if (r.back.isValid())
            b->setBackColor(r.back);
        if (r.handCursor)
            b->setMousePointer(Artwork::handCursor());
        b->setVisible(r.visible);
        b->setEnabled(r.enabled);
    }
}

void CourseWindow::buildLabels() {
    for (const LabelRow& r : labels()) {
        auto* l =
            m_set.add(std::make_unique<VbLabel>(QLatin1String(r.role), containerFor(r.container)));
        place(*l, r.at);
        // Labels without a design font take the window font.
        l->setFont(r.font.isSet() ? r.font : VbFont::windowFont());
        if (r.fore.isValid())
            l->setForeColor(r.fore);
        // A label whose design gives no valid back colour is made transparent, so the page behind
        // it shows through.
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

void CourseWindow::buildImages() {
    for (const ImageRow& r : images()) {
        auto* i =
            m_set.add(std::make_unique<VbImage>(QLatin1String(r.role), containerFor(r.container)));
        place(*i, r.at);
        i->setPicture(artPicture(r.picture));
        if (r.handCursor) {
            i->setMousePointer(Artwork::handCursor());
            // What a click opens, the keyboard reaches too.
            i->widget()->setFocusPolicy(Qt::TabFocus);
        }
    }
}

// For each of the eight rows, creates a text box, a scroll bar and a check button inside the page
// box, each hidden until a page shows it.
void CourseWindow::buildAnswerRows() {
    VbContainer* page = containerFor("pageBox");
    const VbFont boxFont{QStringLiteral("MS Sans Serif"), 9.75f, true, false};
    const VbFont buttonFont{QStringLiteral("MS Sans Serif"), 9.75f, false, false};
    for (int n = 1; n <= 8; ++n) {
        const AnswerRow& r = answerRows()[size_t(n - 1)];
        const ScrollRange& s = scrollRanges()[size_t(n - 1)];

        auto* t = m_set.add(std::make_unique<VbTextBox>(rowRole(n, "box"), page));
        t->move(r.textLeft, r.textTop, TextWidth, TextHeight);
        // Hidden first: the box takes its font when a page shows it.
        t->setVisible(false);
        t->setFont(boxFont);
        t->setToolTip(QStringLiteral("Utiliser les flèches"));

        auto* v = m_set.add(std::make_unique<VbVScrollBar>(rowRole(n, "stepper"), page));
        v->move(r.barLeft, r.barTop, BarWidth, BarHeight);
        // The range and step sizes are set before the starting value, so the value is applied
        // against the row's own limits.
        v->setMin(s.min);
        v->setMax(s.max);
        v->setSmallChange(s.smallChange);
        v->setLargeChange(s.largeChange);
        v->setValue(s.value);
        v->setVisible(false);

        auto* b = m_set.add(std::make_unique<VbCommandButton>(rowRole(n, "check"), page));
        b->move(r.buttonLeft, r.buttonTop, ButtonWidth, ButtonHeight);
        b->setCaption(QStringLiteral("Valider"));
        b->setFont(buttonFont);
        b->setVisible(false);
        // Check buttons start disabled; checkClicked disables a row's button again once it has
        // been checked.
        b->setEnabled(false);
    }
}

void CourseWindow::buildReview() {
    // Not a control of the original design: the review of the closing page.
    auto* review =
        m_set.add(std::make_unique<ReviewTable>(QStringLiteral("review"), containerFor("pageBox")));
    review->setVisible(false);
}

// Chains the Tab order pairwise through the names in focusOrder(). A name with no control is
// skipped, and the chain carries on from the last control found, so a gap does not break it.
void CourseWindow::applyFocusOrder() {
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

void CourseWindow::wireEvents() {
    m_form.onActivate = [this] { activate(); };
    // The window manager's close (Alt+F4, a task bar, the session ending) ends the lesson as the
    // close button does.
    m_form.onClosedByUser = [this] { closeClicked(); };
    // So does the window's end by another program's hand: a lesson without its window could not
    // be used nor closed.
    m_form.onDestroyedOutside = [this] { closeClicked(); };
    m_view.closeButton->onClick = [this] { closeClicked(); };
    m_view.previousButton->onClick = [this] { previousClicked(); };
    m_view.nextButton->onClick = [this] { nextClicked(); };
    m_view.helpButton->onClick = [this] { helpClicked(); };
    m_view.logo->onClick = [this] { logoClicked(); };
    // Each lambda captures its own row number n by value, so the handler knows which row it
    // serves.
    for (int n = 1; n <= CourseView::RowCount; ++n) {
        m_view.row(n).stepper->onChange = [this, n] { stepperChanged(n); };
        m_view.row(n).check->onClick = [this, n] { checkClicked(n); };
    }
}

// ---- load, first display, chrome ------------------------------------------------------------

void CourseWindow::sizeToScreen() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    // The twips-per-pixel ratios are stored first so that every later px() and py() call uses this
    // screen's scale.
    m_view.twipsPerPixelX = screen.twipsPerPixelX();
    m_view.twipsPerPixelY = screen.twipsPerPixelY();
    const float w = screen.widthTwips();
    const float h = screen.heightTwips();
    m_form.setSize(w, h);
    // Centred on the screen, which puts a screen-sized window at the top-left corner.
    m_form.move((screen.widthTwips() - w) / 2, (screen.heightTwips() - h) / 2);
    VbPictureBox& page = *m_view.pageBox;
    // The page box is the screen height less 55 pixels, with a width of four thirds of that. On a
    // screen 1024 pixels high at 15 twips per pixel: 15360 − 825 = 14535 twips high, and 14535 × 4
    // / 3 = 19380 wide.
    page.setHeight(h - m_view.py(55));
    page.setWidth(page.height() * 4 / 3);
    // Centred inside the window, which has just been given the screen's size.
    page.move((w - page.width()) / 2, (h - page.height()) / 2);
}

void CourseWindow::activate() {
    // The flag is set before the lesson starts, so any activation arriving during start returns at
    // once.
    if (m_activated)
        return;
    m_activated = true;
    m_lesson.start();
    const ScreenMetrics& screen = ScreenMetrics::current();
    VbPictureBox& page = *m_view.pageBox;
    // The picture for the lesson's current page is read only after start(), then the box is
    // centred on the screen again.
    page.setPicture(m_pages.picture(m_lesson.page()));
    page.move((screen.widthTwips() - page.width()) / 2, (screen.heightTwips() - page.height()) / 2);

    // A fixed-size label could not show a sentence: the notice takes the width of its text.
    VbLabel& notice = *m_view.footerNotice;
    notice.setCaption(footerNoticeText());
    notice.setAutoSize(true);
    notice.setAutoSizeQuietly(false);
    placeFooterNotice();
    layOutChrome();
    // Accessibility is told of the first page before neighbours are prepared, the same order that
    // showPage follows.
    m_accessibility->pageShown();
    prepareNeighbours();
}

// The notice centred near the page's foot.
void CourseWindow::placeFooterNotice() {
    const VbPictureBox& page = *m_view.pageBox;
    VbLabel& notice = *m_view.footerNotice;
    // Centred across the page's width, with the notice's bottom 80 pixels, converted through py,
    // above the page's height.
    notice.move((page.width() - notice.width()) / 2,
                page.height() - notice.height() - m_view.py(80));
}

void CourseWindow::fitScreen() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    // Whether the window is shown is read before rescaling, so it is shown again only if it was on
    // screen before.
    const bool shown = m_form.isShown();
    m_form.rescale();
    sizeToScreen();
    // layOutChrome resets the mark panel to the logo's width. That is why the mark, when visible,
    // is drawn again straight after it.
    layOutChrome();
    // The panel laid out anew is as wide as the logo: the mark, once shown, widens it again.
    if (m_view.markText->visible())
        showMark();
    VbPictureBox& page = *m_view.pageBox;
    // The picture is set again because sizeToScreen has just changed the page box's size.
    page.setPicture(m_pages.picture(m_lesson.page()));
    page.move((screen.widthTwips() - page.width()) / 2, (screen.heightTwips() - page.height()) / 2);
    // The notice shows on page 1 until the learner leaves it.
    if (m_lesson.page() == 1)
        placeFooterNotice();
    CalculatorWindow::fitScreen();
    AboutBox::fitScreen();
    // Full-screen again, on the lesson's screen.
    if (shown)
        m_form.show();
}

// The pages the arrows lead to are rendered, and their words read, while the learner reads this
// one.
void CourseWindow::prepareNeighbours() {
    // A direction with no neighbouring page passes 0.
    const int previous = m_lesson.previousPage().value_or(0);
    const int next = m_lesson.nextPage().value_or(0);
    // The lambda captures the two neighbour numbers by value, as they were when this call was
    // made. It prepares the accessibility text of the next page, then of the previous one.
    m_pages.keepAround(m_lesson.page(), previous, next, [this, previous, next] {
        m_accessibility->prepare(next);
        m_accessibility->prepare(previous);
    });
}

void CourseWindow::layOutChrome() {
    const ScreenMetrics& screen = ScreenMetrics::current();
    CourseView& v = m_view;
    // The close button sits 3 pixels from the top-left corner, and the other chrome takes its top
    // and height from it.
    v.closeButton->move(v.px(3), v.py(3));
    v.navigationPanel->setHeight(v.closeButton->height());
    // Right-aligned 3 pixels inside the screen's right edge.
    v.navigationPanel->move(screen.widthTwips() - v.navigationPanel->width() - v.px(3),
                            v.closeButton->top());
    v.pageNumber->setCaption(QString::number(m_lesson.page()));
    // The mark panel starts where the close button ends. Its width is reset to the logo's, and
    // MarkDisplay widens it again when a mark is shown.
    v.markPanel->setLeft(v.closeButton->left() + v.closeButton->width());
    v.markPanel->setTop(v.closeButton->top());
    v.markPanel->setHeight(v.closeButton->height());
    v.markPanel->setWidth(v.logo->width());
}

void CourseWindow::closeClicked() {
    // The lesson is closed on both paths. An installed onQuit replaces the exit; without one, the
    // application's event loop ends with status 0.
    m_lesson.close();
    if (onQuit) {
        onQuit();
        return;
    }
    QApplication::exit(0);
}

// ---- what the learner does ---------------------------------------------------------------

void CourseWindow::previousClicked() {
    // When the lesson declines the move, nothing is redrawn.
    if (m_lesson.previous())
        showPage();
}

void CourseWindow::nextClicked() {
    if (m_lesson.next())
        showPage();
}

void CourseWindow::showPage() {
    // The composer runs first, so the keyboard helper sees the new page's enabled arrows and rows.
    // Accessibility follows, then the neighbours the arrows now lead to.
    m_composer->showPage();
    m_keyboard->pageShown();
    m_accessibility->pageShown();
    prepareNeighbours();
}

void CourseWindow::stepperChanged(int row) {
    const AnswerRowControls& controls = m_view.row(row);
    // A checked row keeps the value it was checked with.
    if (const auto text = m_lesson.step(row, controls.stepper->value()))
        controls.box->setText(*text);
}

void CourseWindow::checkClicked(int row) {
    // The mark and the focused widget are captured before the check, so the accessibility and
    // keyboard helpers can compare against the state before it.
    const Mark markBefore = m_lesson.mark();
    QWidget* const focusBefore = m_form.widget()->focusWidget();
    const AnswerRowControls& controls = m_view.row(row);
    // Without a result, the answer, sound and stepper steps are skipped. The mark is still redrawn
    // and the check button is still disabled.
    if (const auto result = m_lesson.check(row)) {
        AnswerDisplay::showAnswer(m_view, *result->exercise);
        SoundPlayer::play(result->right ? Sound::Right : Sound::Wrong);
        // One attempt: the row's stepper stops with its check.
        controls.stepper->setEnabled(false);
        if (result->pageDone) {
            // On a completed page, the help button follows whatever helpOffered now reports.
            AnswerDisplay::pageCompleted(m_view, m_lesson.currentPage());
            m_view.helpButton->setEnabled(m_lesson.helpOffered());
        }
    }
    showMark();
    controls.check->setEnabled(false);
    // The keyboard is told after the button is disabled, so it can move the focus off a control
    // that no longer accepts it.
    m_keyboard->rowChecked(row, focusBefore);
    m_accessibility->rowChecked(row, markBefore);
    // A completed page changes where the arrows lead.
    prepareNeighbours();
}

void CourseWindow::helpClicked() {
    // The mark is redrawn and cards are shown only when buyHelp grants help. The button is
    // disabled after any click.
    if (const auto help = m_lesson.buyHelp()) {
        showMark();
        HelpDisplay::showCards(m_view, *help->cards);
    }
    m_view.helpButton->setEnabled(false);
}

void CourseWindow::showMark() {
    // Draws the lesson's current mark through MarkDisplay.
    MarkDisplay::show(m_view, m_lesson.mark());
}

void CourseWindow::logoClicked() {
    // The logo's click, also reachable by Tab, opens the about box.
    AboutBox::open();
}
