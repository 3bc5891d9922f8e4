#pragma once

#include "vbfont.h"
#include "vbpicturebox.h"

#include <QColor>
#include <vector>

// The course window as designed: every control with its role, its name in the original design,
// its container, place, size, state, fonts and colours. The window is built by walking these
// tables; the design's names live here only, so that every control can be traced to the design.
namespace CourseDesign {

struct Box {
    float left, top, width, height;
};

// Built-in pictures that controls carry from the start.
enum class Art { None, Logo, DataCard, Result119, Result106, VoltageDrop, ArrowLeft, ArrowRight };

struct PictureBoxRow {
    const char* role;
    const char* design;
    const char* container; // a role; nullptr: on the window
    Box at;
    bool visible;
    QColor back;
    bool autoSize;
    VbBorderStyle border;
    VbAppearance look;
    Art picture;
};

struct ButtonRow {
    const char* role;
    const char* design;
    const char* container;
    Box at;
    bool visible;
    bool enabled;
    const char* caption;
    VbFont font; // empty name: the window's font
    const char* toolTip;
    Art icon;
    bool handCursor;
    QColor back; // invalid: the default button face
};

struct LabelRow {
    const char* role;
    const char* design;
    const char* container;
    Box at;
    bool visible;
    const char* caption;
    VbFont font;
    QColor fore; // invalid: the default text colour
    QColor back; // invalid: transparent
    bool autoSize;
    bool wordWrap;
    Qt::Alignment alignment;
};

struct ImageRow {
    const char* role;
    const char* design;
    const char* container;
    Box at;
    Art picture;
    bool handCursor;
};

// Answer row n (1..8): the answer box, its stepper (a small scroll bar) and the check button.
struct AnswerRow {
    float textLeft, textTop;
    float barLeft, barTop;
    float buttonLeft, buttonTop;
};

struct ScrollRange {
    int min, max, smallChange, largeChange, value;
};

constexpr QRgb WindowBackColor = qRgb(128, 128, 255);
constexpr float TextWidth = 800, TextHeight = 360;
constexpr float BarWidth = 240, BarHeight = 360;
constexpr float ButtonWidth = 900, ButtonHeight = 360;
constexpr float DesignWidth = 11895, DesignHeight = 9555;

const std::vector<PictureBoxRow>& pictureBoxes();
const std::vector<ButtonRow>& buttons();
// Labels come before the answer rows: they are drawn under the rows' controls.
const std::vector<LabelRow>& labels();
const std::vector<ImageRow>& images();
const std::vector<AnswerRow>& answerRows();
const std::vector<ScrollRange>& scrollRanges();
// Keyboard focus order, first to last.
const std::vector<const char*>& focusOrder();

// "row3.box", "row3.stepper", "row3.check", "row3.answer".
QString rowRole(int row, const char* part);
// The original design's name of a control, and the role of a design name ("" when none).
QString designName(const QString& role);
QString roleOf(const QString& design);

} // namespace CourseDesign
