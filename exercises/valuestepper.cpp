#include "valuestepper.h"

#include "cour2p.h"
#include "numbertext.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

int ValueStepper::divisor(int row, int page) {
    // Tenths: every row of page 15, row 1 on page 19 and row 5 on page 18; hundredths elsewhere.
    const bool tenths = page == 15 || (row == 1 && page == 19) || (row == 5 && page == 18);
    return tenths ? 10 : 100;
}

float ValueStepper::valueFor(int barValue, int row, int page) {
    return float(double(barValue) / double(divisor(row, page)));
}

void ValueStepper::change(Cour2p& window, int row) {
    LessonState& state = window.state();
    state.ValeurReponse = valueFor(window.vscroll(row)->value(), row, state.NumPage);
    // The row keeps its own value too: its check compares what its box shows.
    state.setValeurLigne(row, state.ValeurReponse);
    window.text(row)->setText(
        NumberText::format(double(state.ValeurReponse), NumberText::SingleDigits));
}
