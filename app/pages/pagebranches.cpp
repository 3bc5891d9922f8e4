#include "pagebranches.h"

#include <array>

namespace {

using Order = BarSettings::Order;
using Place = CalculatorStep::Place;
constexpr std::nullopt_t none = std::nullopt;

// clang-format off
const ControlList kAllRowsAndLabels = {
    "B_Valider", "B_valider2", "B_valider3", "B_valider4",
    "B_valider5", "B_valider6", "B_valider7", "B_valider8",
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
    "VScroll1", "VScroll2", "VScroll3", "VScroll4", "VScroll5", "VScroll6", "VScroll7", "VScroll8",
    "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label10",
};
// The two rows of pages 6, 10 and 11 with their first two answer labels.
const ControlList kFirstTwoRows = {
    "B_Valider", "B_valider2", "Text1", "Text2", "VScroll1", "VScroll2", "Label2", "Label3",
};
const ControlList kRowOneAfterPage19 = {"B_Valider", "Text1", "VScroll1", "Label2", "Picture7"};
const ControlList kClosingLabels = {"Label2", "Label6", "Bilan"};
const ControlList kBeforeClosing = {"B_Valider", "Label3"};
const ControlList kLabel4 = {"Label4"};
const ControlList kLabel6 = {"Label6"};
const ControlList kPicture7 = {"Picture7"};
// clang-format on

const char* const kClosingMessage =
    "Et voilà, vous venez de terminer cette séance. Si votre performance est supérieure à 15/20 "
    "vous pouvez passer à la suivante. Si ce n'est pas le cas, il vous serait profitable de "
    "reprendre cette séance depuis son début.";
const char* const kWebAddress = "www.norvela.example";

const SetEnabled kNoPrevious{"B_Pag_P", false};
const SetEnabled kNoNext{"B_Pag_S", false};

// clang-format off
const std::array<PageBranch, PageBranches::PageCount> kPages = {{
    // 1: back from page 2; the start-up notice goes.
    {{HideControls{&kLabel4}, ShowPageImage{}}},
    // 2
    {{ShowPageImage{}, HideControls{&kLabel4}}},
    // 3, 4
    {{ShowPageImage{}}},
    {{ShowPageImage{}}},
    // 5: back from page 6.
    {{HideControls{&kFirstTwoRows}, HideControls{&kLabel6}, ShowPageImage{}}},
    // 6: two answers; the bars keep their ranges.
    {{kNoPrevious, kNoNext, HideControls{&kLabel6}, ShowPageImage{},
      AnswerRowStep{1, 800, 213, {}},
      AnswerRowStep{2, 0, 360, {}},
      CalculatorStep{Place::AsItIs}}},
    // 7
    {{HideControls{&kFirstTwoRows}, ShowPageImage{},
      Instruction{"Label6", 100, 660, 170, "Copiez le contenu de ce tableau."}}},
    // 8
    {{HideControls{&kLabel6}, ShowPageImage{}}},
    // 9: back from page 10.
    {{HideControls{&kFirstTwoRows}, ShowPageImage{}}},
    // 10: two answers, the calculator moved from where it is, the help button shown.
    {{ShowPageImage{},
      AnswerRowStep{1, 190, 305, {2, 164, 9000, none}},
      AnswerRowStep{2, 520, 285, {7, 161, 350, 0}},
      CalculatorStep{Place::FromWhereItIs, -180, -65},
      PlaceHelpButton{}, SetVisible{"B_Aide", true},
      kNoPrevious, kNoNext}},
    // 11: two answers; the help button, shown by page 10, is enabled.
    {{HideControls{&kFirstTwoRows}, HideControls{&kLabel4}, ShowPageImage{},
      AnswerRowStep{1, 753, 383, {4, 264, 8800, none}},
      AnswerRowStep{2, 0, 261, {6, 156, 7776, 12}},
      CalculatorStep{Place::FromPicture1, 600, 151},
      PlaceHelpButton{}, SetEnabled{"B_Aide", true},
      kNoPrevious, kNoNext}},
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
      CalculatorStep{Place::FromPicture1, 580, 90},
      kNoPrevious, kNoNext}},
    // 16
    {{HideControls{&kAllRowsAndLabels}, ShowPageImage{}}},
    // 17
    {{HideControls{&kAllRowsAndLabels}, HideControls{&kPicture7}, ShowPageImage{}}},
    // 18: seven answers; rows 4, 5 and 7 start outside the ranges page 15 leaves them.
    {{ShowPageImage{},
      AnswerRowStep{1, 103, 278, {5, 532, 2002, 132}},
      AnswerRowStep{2, 0, 44, {5, 193, 908, 98}},
      AnswerRowStep{3, 0, 44, {5, 104, 999, 94}},
      AnswerRowStep{4, 0, 46, {15, 990, 2715, 45, Order::RangeFirst}},
      AnswerRowStep{5, 0, 45, {6, 879, 2220, 205, Order::RangeFirst}},
      AnswerRowStep{6, 0, 45, {3, 12, 603, 3}},
      AnswerRowStep{7, 0, 48, {5, 950, 1305, 10, Order::RangeFirst}},
      CalculatorStep{Place::FromPicture1, 580, 60},
      kNoPrevious, kNoNext}},
    // 19: one answer.
    {{HideControls{&kAllRowsAndLabels}, ShowPageImage{},
      AnswerRowStep{1, 760, 527, {13, 403, 2379, 195}},
      CalculatorStep{Place::FromPicture1, 441, 520},
      kNoPrevious, kNoNext}},
    // 20: clears what page 19 and its check showed.
    {{HideControls{&kRowOneAfterPage19}, ShowPageImage{}}},
    // 21: back from the closing page, which also takes its review away.
    {{HideControls{&kClosingLabels}, ShowPageImage{}}},
    // 22: the closing page, and the review of the lesson under it.
    {{HideControls{&kBeforeClosing},
      ClosingMessage{550, 140, 40, kClosingMessage, kWebAddress},
      ClosingReview{24, 20}}},
}};
// clang-format on

} // namespace

const PageBranch* PageBranches::forPage(int page) {
    if (page < 1 || page > PageCount)
        return nullptr;
    return &kPages[size_t(page - 1)];
}

const ControlList& PageBranches::allRowsAndLabels() {
    return kAllRowsAndLabels;
}

const char* PageBranches::closingMessage() {
    return kClosingMessage;
}

const char* PageBranches::webAddress() {
    return kWebAddress;
}
