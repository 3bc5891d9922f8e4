#pragma once

#include <optional>
#include <variant>
#include <vector>

// What one page of the lesson does when it is composed: a list of settings applied in order.
// Pixel constants are turned into twips by the composer (TwipsPixelX horizontally, TwipsPixelY
// vertically); positions named after a control are read back from it at the moment of the setting.

// Controls by name, in the order their Visible is set to False.
using ControlList = std::vector<const char*>;

struct HideControls {
    const ControlList* controls;
};

struct SetEnabled {
    const char* control;
    bool on;
};

struct SetVisible {
    const char* control;
    bool on;
};

// Step S: the page image into Picture1, then Picture1 centred on the screen.
struct ShowPageImage {};

// A scroll bar's settings, each only where the page gives it. The value normally comes right after
// SmallChange; where the bar's previous range would not hold the start value, the range comes
// first.
struct BarSettings {
    enum class Order { ValueFirst, RangeFirst };
    std::optional<int> smallChange;
    std::optional<int> value;
    std::optional<int> min;
    std::optional<int> max;
    Order order = Order::ValueFirst;
};

// Step R for answer row `row`. Row 1 goes to (left, top) px inside Picture1; a later row goes to
// Text1.Left + left px and to the Top of the row above's text box + top px.
struct AnswerRowStep {
    int row;
    float left;
    float top;
    BarSettings bar;
};

// The calculator shown, then placed: where its load step put it (or where it is), moved by
// (dx, dy) px from where it is, or (dx, dy) px from Picture1's top-left corner.
struct CalculatorStep {
    enum class Place { AsItIs, FromWhereItIs, FromPicture1 };
    Place place;
    float dx = 0;
    float dy = 0;
};

// The help button beside the logo strip, in the chrome band.
struct PlaceHelpButton {};

// A label of Picture1 turned into an italic instruction to the learner.
struct Instruction {
    const char* label;
    float left;  // px
    float top;   // px
    float width; // px
    const char* caption;
};

// The closing page: no page image, a word-wrapped message and the web address under it, both
// centred across Picture1.
struct ClosingMessage {
    float messageWidth; // px
    float messageTop;   // px
    float gap;          // px between the message and the address
    const char* message;
    const char* address;
};

// Under the address, the review of the learner's answers, help and mark, across the page.
struct ClosingReview {
    float gap;    // px below the address
    float margin; // px left, right and below, inside the page
};

using PageAction =
    std::variant<HideControls, SetEnabled, SetVisible, ShowPageImage, AnswerRowStep, CalculatorStep,
                 PlaceHelpButton, Instruction, ClosingMessage, ClosingReview>;

struct PageBranch {
    std::vector<PageAction> actions;
};
