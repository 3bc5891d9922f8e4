/*
 * Holds the course window's layout as static tables under the original form's names: picture
 * boxes, buttons, labels and the logo image, each naming its container or nullptr. Further tables
 * give eight answer rows, eight scroll ranges, the labels that go with the answer rows, and the
 * focus order. Each table is built on its first call and kept until the program ends, so the
 * references returned stay valid. The name functions build a row's text box, scroll bar and check
 * button names from its number.
 */
#include "cour2pdesign.h"

namespace Cour2pDesign {

namespace {
// A default VbFont stands for the window's own font; sans builds the MS Sans Serif fonts the rows
// name.
const VbFont windowFont{};
VbFont sans(float size, bool bold = false, bool italic = false) {
    return {QStringLiteral("MS Sans Serif"), size, bold, italic};
}
// A default-constructed QColor is invalid; rows use it where they give no colour.
const QColor none;
const QColor white(255, 255, 255);
const QColor darkRed(192, 0, 0);
} // namespace

// clang-format off
const std::vector<PictureBoxRow>& pictureBoxes() {
    using B = VbBorderStyle;
    using L = VbAppearance;
    static const std::vector<PictureBoxRow> rows = {
        {"Picture1", nullptr, {120, 120, 4695, 6735}, true, QColor(227, 228, 234), true,
         B::FixedSingle, L::ThreeD, Art::None},
        {"Picture5", nullptr, {4920, 120, 3000, 450}, true, white, false, B::FixedSingle, L::Flat,
         Art::None},
        {"Picture6", nullptr, {5400, 1560, 1700, 450}, true, white, false, B::FixedSingle, L::Flat,
         Art::None},
        {"Picture2", nullptr, {5160, 4680, 4560, 1335}, false, QColor(240, 240, 240), true,
         B::FixedSingle, L::ThreeD, Art::DataCard},
        {"Picture3", nullptr, {6600, 2400, 1935, 495}, false, QColor(240, 240, 240), false,
         B::FixedSingle, L::ThreeD, Art::Result119},
        {"Picture4", nullptr, {4920, 720, 2055, 495}, false, QColor(240, 240, 240), false,
         B::FixedSingle, L::ThreeD, Art::Result106},
        {"Picture7", nullptr, {120, 6960, 9225, 2010}, false, white, true, B::None, L::Flat,
         Art::VoltageDrop},
    };
    return rows;
}

const std::vector<ButtonRow>& buttons() {
    static const std::vector<ButtonRow> rows = {
        {"B_Fermer", nullptr, {8640, 2640, 735, 420}, true, true, "Fermer", windowFont, nullptr,
         Art::None, false, none},
        {"B_Aide", nullptr, {6720, 4200, 735, 420}, false, true, "?", sans(8.25f, true), "Aide",
         Art::None, true, none},
        {"B_Pag_P", "Picture6", {0, -20, 600, 460}, true, true, "", windowFont, nullptr,
         Art::ArrowLeft, false, white},
        {"B_Pag_S", "Picture6", {1100, -20, 600, 460}, true, true, "", windowFont, nullptr,
         Art::ArrowRight, false, white},
    };
    return rows;
}

const std::vector<LabelRow>& labels() {
    // left is read only while the static table is built, on the first call.
    const Qt::Alignment left = Qt::AlignLeft;
    static const std::vector<LabelRow> rows = {
        {"Label1", "Picture6", {620, -20, 420, 435}, true, "10", sans(18, true), QColor(0, 0, 0),
         white, false, false, Qt::AlignHCenter},
        {"Label9", "Picture5", {720, 50, 555, 240}, false, "label9", sans(9.75f), QColor(0, 0, 0),
         white, true, false, left},
        {"Label2", "Picture1", {0, 0, 945, 360}, false, "Label2", sans(13.5f, true), darkRed, none,
         true, false, left},
        {"Label3", "Picture1", {1200, 0, 945, 360}, false, "Label3", sans(13.5f, true), darkRed,
         none, true, false, left},
        {"Label4", "Picture1", {120, 480, 735, 255}, true, "Label4", sans(9.75f), none, none, false,
         false, left},
        {"Label5", "Picture1", {120, 1920, 735, 375}, false, "Label5", windowFont, none, none,
         false, false, left},
        {"Label6", "Picture1", {120, 840, 960, 300}, false, "Label6", sans(12, true, true), darkRed,
         none, true, true, left},
        {"Label7", "Picture1", {120, 1200, 735, 255}, false, "Label7", sans(12), none, none, false,
         false, left},
        {"Label8", "Picture1", {120, 1560, 735, 255}, false, "Label8", sans(12), none, none, false,
         false, left},
        {"Label10", "Picture1", {120, 2280, 855, 255}, false, "Label10", windowFont, none, none,
         false, false, left},
    };
    return rows;
}

const std::vector<ImageRow>& images() {
    static const std::vector<ImageRow> rows = {
        {"Image1", "Picture5", {0, 0, 390, 390}, Art::Logo, true},
    };
    return rows;
}

// Eight entries, row 1 first, one for each text box, scroll bar and check button triple.
const std::vector<AnswerRow>& answerRows() {
    static const std::vector<AnswerRow> rows = {
        {120, 2700, 975, 2715, 1320, 2760}, {120, 3195, 975, 3210, 1320, 3240},
        {120, 3720, 975, 3735, 1320, 3765}, {120, 4200, 975, 4215, 1320, 4245},
        {120, 4680, 975, 4695, 1320, 4725}, {120, 5160, 975, 5175, 1320, 5205},
        {120, 5640, 975, 5655, 1320, 5685}, {120, 6120, 975, 6135, 1320, 6165},
    };
    return rows;
}

// Row 1's range differs from the seven other rows, which all share one.
const std::vector<ScrollRange>& scrollRanges() {
    static const std::vector<ScrollRange> rows = {
        {9940, 56, 14, 4, 168}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24},
        {900, 12, 6, 1, 24},    {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24}, {900, 12, 6, 1, 24},
    };
    return rows;
}

// Entry n - 1 is row n's answer label, so the order does not follow the labels' numbers: row 4's
// label is Label6 and row 7's is Label5.
const std::vector<const char*>& answerLabelNames() {
    static const std::vector<const char*> names = {"Label2", "Label3", "Label4", "Label6",
                                                   "Label7", "Label8", "Label5", "Label10"};
    return names;
}

// Tab order of the controls by design name, from Picture1 to Picture7.
const std::vector<const char*>& focusOrder() {
    static const std::vector<const char*> names = {
        "Picture1",   "B_Fermer",   "Picture2",   "Picture3",   "Picture4",   "Picture5",
        "B_Valider",  "Picture6",   "B_Pag_S",    "B_Pag_P",    "Text2",      "VScroll2",
        "VScroll1",   "Text1",      "B_valider2", "B_Aide",     "B_valider3", "VScroll3",
        "Text3",      "Text4",      "VScroll4",   "B_valider4", "B_valider5", "VScroll5",
        "Text5",      "Text6",      "VScroll6",   "B_valider6", "B_valider7", "VScroll7",
        "Text7",      "Text8",      "VScroll8",   "B_valider8", "Picture7"};
    return names;
}

// clang-format on

QString textBoxName(int row) {
    // textBoxName(2) gives "Text2" and scrollBarName(2) gives "VScroll2"; the row number is not
    // range-checked.
    return QStringLiteral("Text%1").arg(row);
}

QString scrollBarName(int row) {
    return QStringLiteral("VScroll%1").arg(row);
}

// Row 1's button keeps the capital V: checkButtonName(1) gives "B_Valider" and checkButtonName(3)
// gives "B_valider3".
QString checkButtonName(int row) {
    return row == 1 ? QStringLiteral("B_Valider") : QStringLiteral("B_valider%1").arg(row);
}

} // namespace Cour2pDesign
