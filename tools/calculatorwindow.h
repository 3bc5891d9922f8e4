#pragma once

#include "calculatorengine.h"
#include "vbcommandbutton.h"
#include "vbform.h"
#include "vblabel.h"

#include <cstddef>
#include <memory>
#include <vector>

// The pocket calculator window. Like a form of its own module: at most one is loaded, showing it
// loads it first, and its operands outlive an unload.
class CalculatorWindow {
public:
    // Loads the window if it is not loaded (running the load step), then shows it, modeless and
    // without owner.
    static CalculatorWindow* show();
    // The loaded window, or nullptr.
    static CalculatorWindow* loaded();
    // The keys go to the calculator (F6 from the page); F6 there gives them back to the page.
    void takeFocus();
    // Destroys the window; Operande1 and Operande2 are kept for the next load.
    static void unload();

    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;

    VbForm& form() { return m_form; }
    CalculatorEngine& engine() { return m_engine; }
    const VbLabel& readout() const { return m_readout; }
    // The key with this caption ("7", "CE", "X", ","...), or nullptr.
    VbCommandButton* key(const QString& caption) const;
    // The screen changed: the window at the new scale, back at its home unless the learner moved
    // it.
    void fitScreen();

private:
    // Only show() makes one and only unload() (or a pending unload) ends it.
    explicit CalculatorWindow(CalculatorEngine& engine);
    ~CalculatorWindow();

    void createReadout();
    void createKeys();
    void loadStep();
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
