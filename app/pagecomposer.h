/*
 * Declares the composer that, for the current page, hides the hint cards, sets the page number and
 * hands each of the page's actions to the matching apply() overload through std::visit.
 */
#pragma once

#include "lessonpage.h"

struct CourseView;
class Lesson;
class VbControl;

// Turns the course window into the lesson's page by walking that page's actions in order.
class PageComposer {
public:
    PageComposer(CourseView& view, const Lesson& lesson);
    void showPage();

private:
    void apply(const HideControls& step);
    void apply(const SetEnabled& step);
    void apply(const SetVisible& step);
    void apply(const ShowPageImage& step);
    void apply(const AnswerRowStep& step);
    void apply(const CalculatorStep& step);
    void apply(const PlaceHelpButton& step);
    void apply(const Instruction& step);
    void apply(const ClosingMessage& step);
    void apply(const ClosingReview& step);

    void applyBarSettings(int row, const BarSettings& bar);
    VbControl& named(const char* role) const;
    float px(float pixels) const;
    float py(float pixels) const;

    // Both are references, not owned: the view and the lesson must outlive the composer.
    CourseView& m_v;
    const Lesson& m_lesson;
};
