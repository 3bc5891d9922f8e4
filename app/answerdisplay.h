#pragma once

struct CourseView;
struct Exercise;
struct LessonPage;

// What a checked answer shows: the expected answer beside its row, and once the page is complete,
// the arrows back and the page's result card.
class AnswerDisplay {
public:
    static void showAnswer(CourseView& view, const Exercise& exercise);
    static void pageCompleted(CourseView& view, const LessonPage& page);
};
