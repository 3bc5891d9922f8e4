/*
 * Keeps at most one about box alive in a function-local slot. open() builds the box on first use,
 * placing it and setting its caption and version once, then refreshes the title and description
 * and brings it forward on every call. OK, the title bar and outside destruction all lead to
 * unload(), which hides the box and parks it in a closing list that a zero-delay timer empties.
 * fitScreen() rescales the loaded box. A post routine registered on the first open clears both the
 * list and the slot when the application goes.
 */
#include "aboutbox.h"

#include "artwork.h"
#include "screenmetrics.h"
#include "version.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {
struct MakerLine {
    const char* caption; // UTF-8
    bool bold;
};

// Seven entries, one per label in makerLines: createControls indexes this table up to that array's
// size, so the two counts must stay equal.
const MakerLine makerLineTexts[] = {
    {"Atelier NORVELA", true},       {"12, rue des Électriciens", false},
    {"69003 Lyon, France", false},   {"Tél. : 04 72 00 00 00", false},
    {"Fax : 04 72 00 00 01", false}, {"contact@norvela.example", false},
    {"www.norvela.example", false},
};

// Twips within the form: maker line i has its top at MakerTop + MakerStep × i, so the last of the
// seven (i = 6) starts at 960 + 1440 = 2400.
constexpr float MakerLeft = 120, MakerTop = 960, MakerStep = 240;
// Left edge of the title, version, description and disclaimer, to the right of the logo, which
// spans 120 to 2850.
constexpr float TextColumn = 3195;
const VbFont labelFont{QStringLiteral("MS Sans Serif"), 9.75f, false, false};
const QColor black(0, 0, 0);

// The one loaded box, empty when none is; open() fills it and unload() empties it.
std::unique_ptr<AboutBox>& slot() {
    static std::unique_ptr<AboutBox> box;
    return box;
}

// Boxes closed from their own OK button or title bar, waiting for that event to be over.
std::vector<std::unique_ptr<AboutBox>>& closing() {
    static std::vector<std::unique_ptr<AboutBox>> boxes;
    return boxes;
}

// Everything goes with the application, before the toolkit is torn down.
void unloadAtExit() {
    closing().clear();
    slot().reset();
}

// Placed with no size and then set to auto size, so the label's size is left to come from its font
// and caption.
void autoSizedLabel(VbLabel& label, float left, float top) {
    label.setFont(labelFont);
    label.setTransparent(true);
    label.move(left, top, 0, 0);
    label.setAutoSize(true);
}
} // namespace

AboutBox::AboutBox()
    : m_form(QStringLiteral("AboutBox"), VbFormStyle::FixedDialog),
      logo(QStringLiteral("logo"), &m_form), titleLabel(QStringLiteral("titleLabel"), &m_form),
      versionLabel(QStringLiteral("versionLabel"), &m_form),
      descriptionLabel(QStringLiteral("descriptionLabel"), &m_form),
      disclaimerLabel(QStringLiteral("disclaimerLabel"), &m_form),
      okButton(QStringLiteral("okButton"), &m_form) {
    m_form.setIcon(Artwork::windowIcon());
    m_form.setFont(labelFont);
    m_form.setSize(6030, 2790);
    createControls();
    m_form.setDefaultButton(&okButton);
    m_form.setCancelButton(&okButton);
    // Each way out leads to unload(), which returns at once when the slot is already empty, so a
    // second call for the same box does nothing.
    m_form.onClosedByUser = [] { unload(); };
    // A box whose window another program destroyed is gone: the logo loads a new one.
    m_form.onDestroyedOutside = [] { unload(); };
}

AboutBox::~AboutBox() = default;

void AboutBox::createControls() {
    logo.setBorder(VbBorderStyle::FixedSingle, VbAppearance::Flat);
    logo.setBackColor(QColor(192, 192, 255));
    logo.move(120, 120, 2730, 720);
    logo.setPicture(Artwork::wordmark());
    logo.setAutoSize(true);

    autoSizedLabel(titleLabel, TextColumn, 240);
    titleLabel.setFont({QStringLiteral("MS Sans Serif"), 12, true, false});
    titleLabel.setForeColor(black);
    autoSizedLabel(versionLabel, TextColumn, 540);
    // The description keeps its width and grows downwards.
    autoSizedLabel(descriptionLabel, TextColumn, 1005);
    // Auto size goes off while the fixed width of 2655 twips is set, and comes back only once word
    // wrap is on.
    descriptionLabel.setAutoSize(false);
    descriptionLabel.setWidth(2655);
    descriptionLabel.setWordWrap(true);
    descriptionLabel.setAutoSize(true);
    descriptionLabel.setForeColor(black);
    autoSizedLabel(disclaimerLabel, TextColumn, 1905);
    disclaimerLabel.setForeColor(black);
    disclaimerLabel.setCaption(QStringLiteral("© 2026 NORVELA — C. Martin"));

    // Labels makerLine1 to makerLine7 (i + 1), each 240 twips below the previous one, bold as the
    // table says.
    for (size_t i = 0; i < makerLines.size(); ++i) {
        auto label = std::make_unique<VbLabel>(QStringLiteral("makerLine%1").arg(i + 1), &m_form);
        autoSizedLabel(*label, MakerLeft, MakerTop + MakerStep * float(i));
        label->setFontBold(makerLineTexts[i].bold);
        label->setCaption(QString::fromUtf8(makerLineTexts[i].caption));
        makerLines[i] = std::move(label);
    }

    okButton.move(4485, 2265, 1260, 345);
    okButton.setCaption(QStringLiteral("OK"));
    okButton.setFont(labelFont);
    okButton.setDefault(true);
    okButton.setCancel(true);
    okButton.onClick = [] { unload(); };
    // OK comes first in the focus order.
    QWidget::setTabOrder(okButton.widget(), logo.widget());
    okButton.widget()->setFocus();
}

void AboutBox::loadStep() {
    // Runs once per loaded box, whereas open() sets the title and description again on every call.
    m_form.setCaption(QStringLiteral("À propos de NORVELA"));
    versionLabel.setCaption(versionLine());
}

void AboutBox::placeOnScreen() {
    // The inside of the window, not its frame, begins at 2340, 1935 twips of the lesson's
    // 1024 x 768 screen, wherever that area lies on this one.
    const ScreenMetrics& m = ScreenMetrics::current();
    m_form.placeInside(m.designAreaLeft() + 2340, m.designAreaTop() + 1935);
}

// The title has the width beside the logo column on one line: the lesson's name in short.
QString AboutBox::lessonTitle() {
    return QStringLiteral("Résistance et loi d'Ohm");
}

QString AboutBox::description() {
    return QStringLiteral("Ce cours d'électricité fera partie du logiciel MIRABOLT 2   (séance 2)");
}

QString AboutBox::versionLine() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(LESSON_VERSION_MAJOR)
        .arg(LESSON_VERSION_MINOR)
        .arg(LESSON_VERSION_PATCH);
}

void AboutBox::open() {
    std::unique_ptr<AboutBox>& box = slot();
    if (!box) {
        // The post routine is added once per process, though the box may be loaded many times; the
        // static bool only exists to run the lambda once.
        static const bool registered = [] {
            qAddPostRoutine(unloadAtExit);
            return true;
        }();
        Q_UNUSED(registered);
        // Only a new box is placed and given its load step; a box already loaded keeps its place.
        box.reset(new AboutBox);
        box->placeOnScreen();
        box->loadStep();
    }
    box->descriptionLabel.setCaption(description());
    box->titleLabel.setCaption(lessonTitle());
    box->m_form.show();
    box->m_form.activate();
}

AboutBox* AboutBox::loaded() {
    return slot().get();
}

void AboutBox::fitScreen() {
    AboutBox* box = loaded();
    if (!box)
        return;
    box->m_form.rescale();
    if (!box->m_form.movedByUser())
        box->placeOnScreen();
}

void AboutBox::unload() {
    std::unique_ptr<AboutBox>& box = slot();
    if (!box)
        return;
    box->m_form.hide();
    // The slot empties at once, so the next open() builds a new box, while this one lives on in
    // the closing list until the zero-delay timer runs after the current event, which may be this
    // box's own click or close. Each timer clears the whole list.
    closing().push_back(std::move(box));
    QTimer::singleShot(0, QCoreApplication::instance(), [] { closing().clear(); });
}
