#include "apropos.h"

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

const MakerLine makerLineTexts[] = {
    {"Atelier NORVELA", true},       {"12, rue des Électriciens", false},
    {"69003 Lyon, France", false},   {"Tél. : 04 72 00 00 00", false},
    {"Fax : 04 72 00 00 01", false}, {"contact@norvela.example", false},
    {"www.norvela.example", false},
};

constexpr float MakerLeft = 120, MakerTop = 960, MakerStep = 240;
constexpr float TextColumn = 3195;
const VbFont labelFont{QStringLiteral("MS Sans Serif"), 9.75f, false, false};
const QColor black(0, 0, 0);

std::unique_ptr<Apropos>& slot() {
    static std::unique_ptr<Apropos> box;
    return box;
}

// Boxes closed from their own OK button or title bar, waiting for that event to be over.
std::vector<std::unique_ptr<Apropos>>& closing() {
    static std::vector<std::unique_ptr<Apropos>> boxes;
    return boxes;
}

// Everything goes with the application, before the toolkit is torn down.
void unloadAtExit() {
    closing().clear();
    slot().reset();
}

void autoSizedLabel(VbLabel& label, float left, float top) {
    label.setFont(labelFont);
    label.setTransparent(true);
    label.move(left, top, 0, 0);
    label.setAutoSize(true);
}
} // namespace

Apropos::Apropos()
    : m_form(QStringLiteral("Apropos"), VbFormStyle::FixedDialog),
      picIcon(QStringLiteral("picIcon"), &m_form), lblTitle(QStringLiteral("lblTitle"), &m_form),
      lblVersion(QStringLiteral("lblVersion"), &m_form),
      lblDescription(QStringLiteral("lblDescription"), &m_form),
      lblDisclaimer(QStringLiteral("lblDisclaimer"), &m_form),
      cmdOK(QStringLiteral("cmdOK"), &m_form) {
    m_form.setIcon(Artwork::windowIcon());
    m_form.setFont(labelFont);
    m_form.setSize(6030, 2790);
    createControls();
    m_form.setDefaultButton(&cmdOK);
    m_form.setCancelButton(&cmdOK);
    m_form.onClosedByUser = [] { unload(); };
    // A box whose window another program destroyed is gone: the logo loads a new one.
    m_form.onDestroyedOutside = [] { unload(); };
}

Apropos::~Apropos() = default;

void Apropos::createControls() {
    picIcon.setBorder(VbBorderStyle::FixedSingle, VbAppearance::Flat);
    picIcon.setBackColor(QColor(192, 192, 255));
    picIcon.move(120, 120, 2730, 720);
    picIcon.setPicture(Artwork::wordmark());
    picIcon.setAutoSize(true);

    autoSizedLabel(lblTitle, TextColumn, 240);
    lblTitle.setFont({QStringLiteral("MS Sans Serif"), 12, true, false});
    lblTitle.setForeColor(black);
    autoSizedLabel(lblVersion, TextColumn, 540);
    // The description keeps its width and grows downwards.
    autoSizedLabel(lblDescription, TextColumn, 1005);
    lblDescription.setAutoSize(false);
    lblDescription.setWidth(2655);
    lblDescription.setWordWrap(true);
    lblDescription.setAutoSize(true);
    lblDescription.setForeColor(black);
    autoSizedLabel(lblDisclaimer, TextColumn, 1905);
    lblDisclaimer.setForeColor(black);
    lblDisclaimer.setCaption(QStringLiteral("© 2026 NORVELA — C. Martin"));

    for (size_t i = 0; i < makerLines.size(); ++i) {
        auto label = std::make_unique<VbLabel>(QStringLiteral("Label%1").arg(i + 1), &m_form);
        autoSizedLabel(*label, MakerLeft, MakerTop + MakerStep * float(i));
        label->setFontBold(makerLineTexts[i].bold);
        label->setCaption(QString::fromUtf8(makerLineTexts[i].caption));
        makerLines[i] = std::move(label);
    }

    cmdOK.move(4485, 2265, 1260, 345);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setFont(labelFont);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdOK.onClick = [] { unload(); };
    // OK comes first in the focus order.
    QWidget::setTabOrder(cmdOK.widget(), picIcon.widget());
    cmdOK.widget()->setFocus();
}

void Apropos::loadStep() {
    m_form.setCaption(QStringLiteral("À propos de NORVELA"));
    lblVersion.setCaption(versionLine());
}

void Apropos::placeOnScreen() {
    // The inside of the window, not its frame, begins at 2340, 1935 twips of the lesson's
    // 1024 x 768 screen, wherever that area lies on this one.
    const ScreenMetrics& m = ScreenMetrics::current();
    m_form.placeInside(m.designAreaLeft() + 2340, m.designAreaTop() + 1935);
}

// The title has the width beside the logo column on one line: the lesson's name in short.
QString Apropos::lessonTitle() {
    return QStringLiteral("Résistance et loi d'Ohm");
}

QString Apropos::description() {
    return QStringLiteral("Ce cours d'électricité fera partie du logiciel MIRABOLT 2   (séance 2)");
}

QString Apropos::versionLine() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(LESSON_VERSION_MAJOR)
        .arg(LESSON_VERSION_MINOR)
        .arg(LESSON_VERSION_PATCH);
}

void Apropos::open() {
    std::unique_ptr<Apropos>& box = slot();
    if (!box) {
        static const bool registered = [] {
            qAddPostRoutine(unloadAtExit);
            return true;
        }();
        Q_UNUSED(registered);
        box.reset(new Apropos);
        box->placeOnScreen();
        box->loadStep();
    }
    box->lblDescription.setCaption(description());
    box->lblTitle.setCaption(lessonTitle());
    box->m_form.show();
    box->m_form.activate();
}

Apropos* Apropos::loaded() {
    return slot().get();
}

void Apropos::unload() {
    std::unique_ptr<Apropos>& box = slot();
    if (!box)
        return;
    box->m_form.hide();
    closing().push_back(std::move(box));
    QTimer::singleShot(0, QCoreApplication::instance(), [] { closing().clear(); });
}
