/*
 * Holds the lesson's 22 pages as one fixed table of LessonPage entries. Each entry lists the steps
 * that compose its page: hiding controls, showing the page image, placing answer rows, the
 * calculator and the help button. Exercise pages add further fields. Pages reached by going back
 * hide what the page after them showed, so an entry depends on the controls its neighbours leave
 * on screen. page() maps a 1-based number to its entry, divisor() reads a page's tenths rows, and
 * hintCards() returns the help cards' names.
 */
#include "pagetable.h"

#include <algorithm>
#include <array>

namespace {

using Order = BarSettings::Order;
using Place = CalculatorStep::Place;
// Shorthand for std::nullopt, written in the bar settings of pages 10 and 11 to leave that
// optional value absent.
constexpr std::nullopt_t none = std::nullopt;

// clang-format off
const ControlList kAllRowsAndLabels = {
    "row1.check", "row2.check", "row3.check", "row4.check",
    "row5.check", "row6.check", "row7.check", "row8.check",
    "row1.box", "row2.box", "row3.box", "row4.box", "row5.box", "row6.box", "row7.box", "row8.box",
    "row1.stepper", "row2.stepper", "row3.stepper", "row4.stepper",
    "row5.stepper", "row6.stepper", "row7.stepper", "row8.stepper",
    "row1.answer", "row2.answer", "row3.answer", "row7.answer",
    "row4.answer", "row5.answer", "row6.answer", "row8.answer",
};
// The two rows of pages 6, 10 and 11 with their answers.
const ControlList kFirstTwoRows = {
    "row1.check", "row2.check", "row1.box", "row2.box", "row1.stepper", "row2.stepper",
    "row1.answer", "row2.answer",
};
// Row one and the result card that page 19 shows and places; page 20 hides them all.
const ControlList kRowOneAfterPage19 = {
    "row1.check", "row1.box", "row1.stepper", "row1.answer", "resultCard"};
// The closing page's three controls; page 21 hides them when the learner goes back from page 22.
const ControlList kClosing = {"closingMessage", "webAddress", "review"};
// Hidden only by page 22, as it composes the closing page.
const ControlList kBeforeClosing = {"row1.check", "row2.answer"};
// Hidden by pages 1, 2 and 11.
const ControlList kFooterNotice = {"footerNotice"};
// Page 7 shows an instruction; pages 5, 6 and 8 hide it.
const ControlList kInstruction = {"instruction"};
// Hidden by page 17 on the way back from page 18.
const ControlList kResultCard = {"resultCard"};
// The same names that pages 10 and 11 place as cards; hintCards() returns this list.
const ControlList kHintCards = {"helpDataCard", "helpResult119", "helpResult106"};
// clang-format on

const char* const kClosingMessage =
    "Et voilà, vous venez de terminer cette séance. Si votre performance est supérieure à 15/20 "
    "vous pouvez passer à la suivante. Si ce n’est pas le cas, il vous serait profitable de "
    "reprendre cette séance depuis son début.";
// Handed to ClosingMessage on page 22 along with kClosingMessage.
const char* const kWebAddress = "www.norvela.example";

// Listed with kNoNext on every exercise page (6, 10, 11, 15, 18 and 19).
const SetEnabled kNoPrevious{"previousButton", false};
// Disables the next button, in the same way kNoPrevious disables the previous one.
const SetEnabled kNoNext{"nextButton", false};

using Forward = PassOver::Forward;
// Page 15's tenths rows: all eight of its answer rows take divisor 10.
const std::vector<int> kAllTenths = {1, 2, 3, 4, 5, 6, 7, 8};

// clang-format off
const std::array<LessonPage, PageTable::PageCount> kPages = {{
    // 1: back from page 2; the start-up notice goes.
    {{HideControls{&kFooterNotice}, ShowPageImage{}}},
    // 2
    {{ShowPageImage{}, HideControls{&kFooterNotice}}},
    // 3, 4
    {{ShowPageImage{}}},
    {{ShowPageImage{}}},
    // 5: back from page 6.
    {{HideControls{&kFirstTwoRows}, HideControls{&kInstruction}, ShowPageImage{}}},
    // 6: two answers; the bars keep their ranges.
    {{kNoPrevious, kNoNext, HideControls{&kInstruction}, ShowPageImage{},
      AnswerRowStep{1, 800, 213, {}},
      AnswerRowStep{2, 0, 360, {}},
      CalculatorStep{Place::AsItIs}},
     {}, {Exercise6_1, Exercise6_2}, {Forward::WhenDone, 1}},
    // 7
    {{HideControls{&kFirstTwoRows}, ShowPageImage{},
      Instruction{100, 660, 170, "Copiez le contenu de ce tableau."}}},
    // 8
    {{HideControls{&kInstruction}, ShowPageImage{}}},
    // 9: back from page 10.
    {{HideControls{&kFirstTwoRows}, ShowPageImage{}}},
    // 10: two answers, the calculator moved from where it is, the help button shown.
    {{ShowPageImage{},
      AnswerRowStep{1, 190, 305, {2, 164, 9000, none}},
      AnswerRowStep{2, 520, 285, {7, 161, 350, 0}},
      CalculatorStep{Place::FromWhereItIs, -180, -65},
      PlaceHelpButton{}, SetVisible{"helpButton", true}, SetEnabled{"helpButton", true},
      kNoPrevious, kNoNext},
     {}, {Exercise10_1, Exercise10_2}, {Forward::WhenDoneAndNext, 1},
     {{"helpDataCard", 5, 370}}},
    // 11: two answers; the help button, shown by page 10, is enabled.
    {{HideControls{&kFirstTwoRows}, HideControls{&kFooterNotice}, ShowPageImage{},
      AnswerRowStep{1, 753, 383, {4, 264, 8800, none}},
      AnswerRowStep{2, 0, 261, {6, 156, 7776, 12}},
      CalculatorStep{Place::FromPageBox, 600, 151},
      PlaceHelpButton{}, SetEnabled{"helpButton", true},
      kNoPrevious, kNoNext},
     {}, {Exercise11_1, Exercise11_2}, {Forward::WhenDone, 2},
     {{"helpResult106", 225, 345, true}, {"helpResult119", 225, 575}}},
    // 12
    {{HideControls{&kFirstTwoRows}, ShowPageImage{}}},
    // 13
    {{ShowPageImage{}}},
    // 14: back from page 15.
    {{HideControls{&kAllRowsAndLabels}, ShowPageImage{}}},
    // 15: eight answers, in tenths.
    {{ShowPageImage{},
      AnswerRowStep{1, 83, 171, {5, 260, 860, 10}},
      AnswerRowStep{2, 0, 41, {5, 160, 800, 10}},
      AnswerRowStep{3, 0, 40, {5, 15, 700, 10}},
      AnswerRowStep{4, 0, 39, {5, 160, 700, 15}},
      AnswerRowStep{5, 0, 40, {4, 28, 600, 12}},
      AnswerRowStep{6, 0, 39, {4, 12, 600, 4}},
      AnswerRowStep{7, 0, 41, {4, 32, 600, 8}},
      AnswerRowStep{8, 0, 40, {5, 170, 700, 15}},
      CalculatorStep{Place::FromPageBox, 580, 90},
      kNoPrevious, kNoNext},
     kAllTenths, {Exercise15_1, Exercise15_2}, {Forward::WhenDone, 1}},
    // 16
    {{HideControls{&kAllRowsAndLabels}, ShowPageImage{}}},
    // 17
    {{HideControls{&kAllRowsAndLabels}, HideControls{&kResultCard}, ShowPageImage{}}},
    // 18: seven answers; rows 4, 5 and 7 start outside the ranges page 15 leaves them.
    {{ShowPageImage{},
      AnswerRowStep{1, 103, 278, {5, 532, 2002, 132}},
      AnswerRowStep{2, 0, 44, {5, 193, 908, 98}},
      AnswerRowStep{3, 0, 44, {5, 104, 999, 94}},
      AnswerRowStep{4, 0, 46, {15, 990, 2715, 45, Order::RangeFirst}},
      AnswerRowStep{5, 0, 45, {6, 879, 2220, 205, Order::RangeFirst}},
      AnswerRowStep{6, 0, 45, {3, 12, 603, 3}},
      AnswerRowStep{7, 0, 48, {5, 950, 1305, 10, Order::RangeFirst}},
      CalculatorStep{Place::FromPageBox, 580, 60},
      kNoPrevious, kNoNext},
     {5}, {Exercise18_1, Exercise18_2}, {Forward::WhenDoneAndNext, 1}},
    // 19: one answer.
    {{HideControls{&kAllRowsAndLabels}, ShowPageImage{},
      AnswerRowStep{1, 760, 527, {13, 403, 2379, 195}},
      CalculatorStep{Place::FromPageBox, 441, 520},
      kNoPrevious, kNoNext},
     {1}, {Exercise19_1}, {Forward::Never, 2}, {},
     CardPlacement{"resultCard", 101, 569}},
    // 20: clears what page 19 and its check showed.
    {{HideControls{&kRowOneAfterPage19}, ShowPageImage{}}},
    // 21: back from the closing page, which also takes its review away.
    {{HideControls{&kClosing}, ShowPageImage{}}},
    // 22: the closing page, and the review of the lesson under it.
    {{HideControls{&kBeforeClosing},
      ClosingMessage{550, 140, 40, kClosingMessage, kWebAddress},
      ClosingReview{24, 20}}},
}};
// clang-format on

} // namespace

// Page numbers are 1-based; anything outside 1..22, such as 0 or 23, gives nullptr.
const LessonPage* PageTable::page(int number) {
    if (number < 1 || number > PageCount)
        return nullptr;
    // Page 1 is kPages[0] and page 22 is kPages[21]. The range check above keeps number - 1
    // non-negative before the size_t cast.
    return &kPages[size_t(number - 1)];
}

// The list has static storage, so the returned reference stays valid for the whole program.
const ControlList& PageTable::hintCards() {
    return kHintCards;
}

// Returns 10 when the row is listed in the page's tenthsRows and 100 otherwise. An unknown page
// also gives 100. For example, divisor(15, 3) is 10, divisor(18, 5) is 10, divisor(18, 4) is 100,
// and divisor(6, 1) is 100 because page 6's list is empty.
int PageTable::divisor(int number, int row) {
    const LessonPage* data = page(number);
    if (!data)
        return 100;
    const auto& tenths = data->tenthsRows;
    // A linear search over at most eight entries.
    return std::find(tenths.begin(), tenths.end(), row) != tenths.end() ? 10 : 100;
}
