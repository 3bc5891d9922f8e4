#pragma once

#include "calculatorengine.h"
#include "vbcommandbutton.h"
#include "vbform.h"
#include "vblabel.h"

#include <cstddef>
#include <memory>
#include <vector>

// The pocket calculator window. Like a form of its own module: at most one is loaded, showing it
// loads it first, and its operands outlive an unload. An unloaded window is kept hidden and loaded
// again next time (its load step run afresh), rather than built again key by key: the calculator
// comes and goes with every exercise page.
class CalculatorWindow {
public:
    // Loads the window if it is not loaded (running the load step), then shows it, modeless and
    // without owner.
    static CalculatorWindow* show();
    // Loads the window if it is not loaded, without showing it.
    static CalculatorWindow* load();
    // The loaded window, or nullptr.
    static CalculatorWindow* loaded();
    // The keys go to the calculator (F6 from the page); F6 there gives them back to the page.
    void takeFocus();
    // Unloads the window; Operande1 and Operande2 are kept for the next load.
    static void unload();
    // The screen changed: the loaded window at the new scale, back at its home unless the learner
    // moved it; an unloaded window kept for the next load is let go.
    static void fitScreen();

    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    VbForm& form() { return m_form; }
    CalculatorEngine& engine() { return m_engine; }
    const VbLabel& readout() const { return m_readout; }
    // The key with this caption ("7", "CE", "X", ","...), or nullptr.
    VbCommandButton* key(const QString& caption) const;

private:
    // Only show() makes one; a pending unload or the program's end destroys it.
    explicit CalculatorWindow(CalculatorEngine& engine);
    ~CalculatorWindow();
    // Loaded again after an unload: the load step from the start, as a new window would run it.
    void reload();
    // Unloaded: hidden and kept for the next load.
    void retire();
    void fitLoaded();
    // The program ends: no window is kept.
    static void destroyAll();

    void createReadout();
    void createKeys();
    void loadStep();
    void connectEngine();
    void placeOnScreen();
    void press(std::size_t index);
    bool keyPressed(int qtKey, Qt::KeyboardModifiers mods, bool autoRepeat);
    void showDivisionByZero();
    void showReadout();
    void fitReadout();

    CalculatorEngine& m_engine;
    VbForm m_form;
    VbLabel m_readout;
    std::vector<std::unique_ptr<VbCommandButton>> m_keys;
    // A key's step may open a modal box, inside which the window can be unloaded: the window then
    // goes away when the step is over.
    int m_pressing = 0;
    bool m_unloadPending = false;
};
