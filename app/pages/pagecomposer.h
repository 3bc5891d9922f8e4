/*
 * Declares the page composer. It keeps only a reference to the course window, which must outlive
 * it, and has one private apply overload for each kind of page step.
 */
#pragma once

#include "pagebranch.h"

class Cour2p;
class VbControl;

// AfficherPage: turns the course window into page NumPage by walking that page's branch.
class PageComposer {
public:
    explicit PageComposer(Cour2p& window);
    void afficherPage();

private:
    // A step type added to the page action variant needs its own overload here, or the visit in
    // afficherPage does not compile.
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
    VbControl& named(const char* name) const;
    float px(float pixels) const;
    float py(float pixels) const;

    Cour2p& m_w;
};
