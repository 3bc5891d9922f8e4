#pragma once

#include <memory>

class LessonResults;
class Lesson;
class QWidget;

// The lesson's results for this run: the settings read, the learner known (asked for by name
// where the settings say a class shares one account), the journal and the record store's sender
// listening to the lesson. A journal that cannot be used says why once, over the lesson, which
// goes on.
class ResultsLink {
public:
    // Before page 1: the name is asked here, when it is asked.
    ResultsLink(Lesson& lesson, QWidget* window);
    ResultsLink(const ResultsLink&) = delete;
    ResultsLink& operator=(const ResultsLink&) = delete;
    ~ResultsLink();

private:
    Lesson& m_lesson;
    std::unique_ptr<LessonResults> m_results;
};
