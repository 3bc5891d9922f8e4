/*
 * Holds the same course window layout as tables keyed by role, each row pairing a role with the
 * control's design name and naming its container by role. One design control can carry several
 * roles, as Label2, Label4 and Label6 do, so designName maps each role to its control, while
 * roleOf maps a control back to the first role met. Both hashes are filled once, on first call, by
 * walking every table and then the eight generated rows.
 */
#include "coursedesign.h"

#include <QHash>

namespace CourseDesign {

namespace {
const VbFont windowFont{};
VbFont sans(float size, bool bold = false, bool italic = false) {
    return {QStringLiteral("MS Sans Serif"), size, bold, italic};
}
// A default-constructed QColor is invalid; rows use it where they give no colour.
const QColor none;
const QColor white(255, 255, 255);
const QColor darkRed(192, 0, 0);
// The closing review's inks (reviewtableview.cpp).
const QColor reviewInk(0x20, 0x20, 0x20);
const QColor reviewTitleInk(0x1f, 0x3f, 0x7f);
} // namespace

// clang-format off
const std::vector<PictureBoxRow>& pictureBoxes() {
    using B = VbBorderStyle;
    using L = VbAppearance;
    // Each row starts with its role, then its design name, then its container's role, which is
    // nullptr for these boxes.
    static const std::vector<PictureBoxRow> rows = {
        {"pageBox", "Picture1", nullptr, {120, 120, 4695, 6735}, true, QColor(227, 228, 234), true,
         B::FixedSingle, L::ThreeD, Art::None},
        {"markPanel", "Picture5", nullptr, {4920, 120, 3000, 450}, true, white, false, B::FixedSingle, L::Flat,
         Art::None},
        {"navigationPanel", "Picture6", nullptr, {5400, 1560, 1700, 450}, true, white, false, B::FixedSingle, L::Flat,
         Art::None},
        {"helpDataCard", "Picture2", nullptr, {5160, 4680, 4560, 1335}, false, QColor(240, 240, 240), true,
         B::FixedSingle, L::ThreeD, Art::DataCard},
        {"helpResult119", "Picture3", nullptr, {6600, 2400, 1935, 495}, false, QColor(240, 240, 240), false,
         B::FixedSingle, L::ThreeD, Art::Result119},
        {"helpResult106", "Picture4", nullptr, {4920, 720, 2055, 495}, false, QColor(240, 240, 240), false,
         B::FixedSingle, L::ThreeD, Art::Result106},
        {"resultCard", "Picture7", nullptr, {120, 6960, 9225, 2010}, false, white, true, B::None, L::Flat,
         Art::VoltageDrop},
    };
    return rows;
}

const std::vector<ButtonRow>& buttons() {
    static const std::vector<ButtonRow> rows = {
        {"closeButton", "B_Fermer", nullptr, {8640, 2640, 735, 420}, true, true, "Fermer", windowFont, nullptr,
         Art::None, false, none},
        {"helpButton", "B_Aide", nullptr, {6720, 4200, 735, 420}, false, true, "?", sans(8.25f, true), "Aide",
         Art::None, true, none},
        {"previousButton", "B_Pag_P", "navigationPanel", {0, -20, 600, 460}, true, true, "", windowFont, nullptr,
         Art::ArrowLeft, false, white},
        {"nextButton", "B_Pag_S", "navigationPanel", {1100, -20, 600, 460}, true, true, "", windowFont, nullptr,
         Art::ArrowRight, false, white},
    };
    return rows;
}

const std::vector<LabelRow>& labels() {
    const Qt::Alignment left = Qt::AlignLeft;
    // A design name may appear in several rows, each with its own start state and style; roleOf
    // keeps the first of them in this list.
    static const std::vector<LabelRow> rows = {
        {"pageNumber", "Label1", "navigationPanel", {620, -20, 420, 435}, true, "10", sans(18, true), QColor(0, 0, 0),
         white, false, false, Qt::AlignHCenter},
        {"markText", "Label9", "markPanel", {720, 50, 555, 240}, false, "label9", sans(9.75f), QColor(0, 0, 0),
         white, true, false, left},
        {"row1.answer", "Label2", "pageBox", {0, 0, 945, 360}, false, "Label2", sans(13.5f, true), darkRed, none,
         true, false, left},
        {"row2.answer", "Label3", "pageBox", {1200, 0, 945, 360}, false, "Label3", sans(13.5f, true), darkRed,
         none, true, false, left},
        {"row3.answer", "Label4", "pageBox", {120, 480, 735, 255}, false, "Label4", sans(9.75f), none, none,
         false, false, left},
        // Label4's other job: the notice under page 1 at start-up, shown from the start.
        {"footerNotice", "Label4", "pageBox", {120, 480, 735, 255}, true, "Label4", sans(9.75f), none, none,
         false, false, left},
        // Label2's other job: the closing page's message.
        // Written in the closing review's type and inks, so that the page reads as one document.
        {"closingMessage", "Label2", "pageBox", {0, 0, 945, 360}, false, "Label2", sans(13.5f),
         reviewInk, none, true, false, left},
        {"row7.answer", "Label5", "pageBox", {120, 1920, 735, 375}, false, "Label5", windowFont, none, none,
         false, false, left},
        {"row4.answer", "Label6", "pageBox", {120, 840, 960, 300}, false, "Label6", sans(12, true, true), darkRed,
         none, true, true, left},
        // Label6's other jobs: page 7's instruction and the closing page's web address.
        {"instruction", "Label6", "pageBox", {120, 840, 960, 300}, false, "Label6", sans(12, true, true), darkRed,
         none, true, true, left},
        {"webAddress", "Label6", "pageBox", {120, 840, 960, 300}, false, "Label6", sans(12, true),
         reviewTitleInk, none, true, true, left},
        {"row5.answer", "Label7", "pageBox", {120, 1200, 735, 255}, false, "Label7", sans(12), none, none, false,
         false, left},
        {"row6.answer", "Label8", "pageBox", {120, 1560, 735, 255}, false, "Label8", sans(12), none, none, false,
         false, left},
        {"row8.answer", "Label10", "pageBox", {120, 2280, 855, 255}, false, "Label10", windowFont, none, none,
         false, false, left},
    };
    return rows;
}

const std::vector<ImageRow>& images() {
    static const std::vector<ImageRow> rows = {
        {"logo", "Image1", "markPanel", {0, 0, 390, 390}, Art::Logo, true},
    };
    return rows;
}

const std::vector<AnswerRow>& answerRows() {
    static const std::vector<AnswerRow> rows = {
        {120, 2700, 975, 2715, 1320, 2760}, {120, 3195, 975, 3210, 1320, 3240},
        {120, 3720, 975, 3735, 1320, 3765}, {120, 4200, 975, 4215, 1320, 4245},
        {120, 4680, 975, 4695, 1320, 4725}, {120, 5160, 975, 5175, 1320, 5205},
        {120, 5640, 975, 5655, 1320, 5685}, {120, 6120, 975, 6135, 1320, 6165},
    };
    return rows;
}

const std::vector<ScrollRange>& scrollRanges() {
    static const std::vector<ScrollRange> rows = {
        {9940, 56, 14, 4, 168}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24},
        {900, 12, 6, 1, 24},    {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24},
    };
    return rows;
}

// Tab order by role; row controls use the roles rowRole builds, such as row2.stepper.
const std::vector<const char*>& focusOrder() {
    static const std::vector<const char*> names = {
        "pageBox",   "closeButton",   "helpDataCard",   "helpResult119",   "helpResult106",   "markPanel",
        "row1.check",  "navigationPanel",   "nextButton",    "previousButton",    "row2.box",      "row2.stepper",
        "row1.stepper",   "row1.box",      "row2.check", "helpButton",     "row3.check", "row3.stepper",
        "row3.box",      "row4.box",      "row4.stepper",   "row4.check", "row5.check", "row5.stepper",
        "row5.box",      "row6.box",      "row6.stepper",   "row6.check", "row7.check", "row7.stepper",
        "row7.box",      "row8.box",      "row8.stepper",   "row8.check", "resultCard"};
    return names;
}

// clang-format on

QString rowRole(int row, const char* part) {
    // rowRole(3, "stepper") gives "row3.stepper": the first arg fills %1 and the second fills the
    // %2 that is left.
    return QStringLiteral("row%1.%2").arg(row).arg(QLatin1String(part));
}

namespace {
// Every control of the design: its role and its name in the original design.
template <typename F> void forEachControl(F&& named) {
    // Tables are walked from picture boxes to images, then rows 1 to 8; this order decides which
    // role roleOf keeps for a shared name.
    for (const auto& r : pictureBoxes())
        named(QLatin1String(r.role), QLatin1String(r.design));
    for (const auto& r : buttons())
        named(QLatin1String(r.role), QLatin1String(r.design));
    for (const auto& r : labels())
        named(QLatin1String(r.role), QLatin1String(r.design));
    for (const auto& r : images())
        named(QLatin1String(r.role), QLatin1String(r.design));
    for (int n = 1; n <= 8; ++n) {
        // Row controls have no table entry, so their roles and design names are built here:
        // row3.check with B_valider3, but row1.check with B_Valider.
        named(rowRole(n, "box"), QStringLiteral("Text%1").arg(n));
        named(rowRole(n, "stepper"), QStringLiteral("VScroll%1").arg(n));
        named(rowRole(n, "check"),
              n == 1 ? QStringLiteral("B_Valider") : QStringLiteral("B_valider%1").arg(n));
    }
}
} // namespace

// Each role occurs once, so designName("nextButton") gives "B_Pag_S"; an unknown role gives an
// empty QString.
QString designName(const QString& role) {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        forEachControl([&h](const QString& r, const QString& d) { h.insert(r, d); });
        return h;
    }();
    return names.value(role);
}

// roleOf("Label4") gives "row3.answer", met before footerNotice; roleOf("Label6") gives
// "row4.answer", and roleOf("B_Valider") gives "row1.check".
QString roleOf(const QString& design) {
    static const QHash<QString, QString> roles = [] {
        QHash<QString, QString> h;
        // A design name of several jobs stands for its first role: the one in the design.
        forEachControl([&h](const QString& r, const QString& d) {
            if (!h.contains(d))
                h.insert(d, r);
        });
        return h;
    }();
    return roles.value(design);
}

} // namespace CourseDesign
