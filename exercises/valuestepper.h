#pragma once

class Cour2p;

// The change handling of the eight answer scroll bars: the bar's integer, divided by 10 or 100
// according to the row and the page, becomes the shared answer value, the row's own value and the
// row's text.
class ValueStepper {
public:
    // 10 or 100 for bar `row` (1..8) on `page`.
    static int divisor(int row, int page);
    // The stepped value of a bar setting: Value / divisor in double, kept in single precision.
    static float valueFor(int barValue, int row, int page);
    // VScrollN_Change: writes ValeurReponse, the row's value and its text box, nothing else.
    static void change(Cour2p& window, int row);
};
