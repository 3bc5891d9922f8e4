#pragma once

#include "exerciseid.h"

#include <optional>
#include <variant>
#include <vector>

// One page of the lesson as data: what composing it does, in order, and the rules that make it an
// exercise page (its rows' steps, when it counts as done, where navigation passes over it, its
// help). Pixel constants are turned into the window's units by the window; positions named after
// a control are read back from it at the moment of the setting. Controls are named by role:
// "row1.box", "row1.stepper", "row1.check", "row1.answer", "footerNotice", "resultCard", ...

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

// The page image into the page box, then the box centred on the screen.
struct ShowPageImage {};

// A stepper's settings, each only where the page gives it. The value normally comes right after
// SmallChange; where the stepper's previous range would not hold the start value, the range comes
// first.
struct BarSettings {
    enum class Order { ValueFirst, RangeFirst };
    std::optional<int> smallChange;
    std::optional<int> value;
    std::optional<int> min;
    std::optional<int> max;
    Order order = Order::ValueFirst;
};

// Lays out answer row `row`. Row 1 goes to (left, top) px inside the page box; a later row goes to
// row 1's box left + left px and to the top of the row above's box + top px.
struct AnswerRowStep {
    int row;
    float left;
    float top;
    BarSettings bar;
};

// The calculator shown, then placed: where its load step put it (or where it is), moved by
// (dx, dy) px from where it is, or (dx, dy) px from the page box's top-left corner.
struct CalculatorStep {
    enum class Place { AsItIs, FromWhereItIs, FromPageBox };
    Place place;
    float dx = 0;
    float dy = 0;
};

// The help button beside the mark panel, in the chrome band.
struct PlaceHelpButton {};

// The page's instruction to the learner, in italics.
struct Instruction {
    float left;  // px
    float top;   // px
    float width; // px
    const char* caption;
};

// The closing page: no page image, a word-wrapped message and the web address under it, both
// centred across the page box.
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

// A picture laid over the page, (left, top) px from the page box's top-left corner.
struct CardPlacement {
    const char* control;
    float left;
    float top;
    bool fitToPicture = false; // the box takes its picture's size first
};

// Where the arrows lead once the page is done.
struct PassOver {
    enum class Forward {
        Never,          // the page is shown even when done
        WhenDone,       // passed over when done
        WhenDoneAndNext // passed over when done, and the page after it too when that one is done
    };
    Forward forward = Forward::Never;
    // Going back to a done page lands this many pages before it (0: it is shown).
    int back = 0;
};

struct LessonPage {
    std::vector<PageAction> actions{};
    // Stepped answers in tenths on these rows; in hundredths on the others.
    std::vector<int> tenthsRows{};
    // Navigation counts the page as done once these are checked.
    std::vector<ExerciseId> doneWhen{};
    PassOver passOver{};
    // What the help shows, for its cost; no help on a page without cards.
    std::vector<CardPlacement> hints{};
    // Shown once every answer of the page has been checked.
    std::optional<CardPlacement> resultCard{};
};
