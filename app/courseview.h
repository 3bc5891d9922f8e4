#pragma once

#include <array>
#include <QString>

class ImageList;
class ReviewTable;
class VbCommandButton;
class VbControl;
class VbForm;
class VbImage;
class VbLabel;
class VbPictureBox;
class VbTextBox;
class VbVScrollBar;
class WidgetSet;

// Answer row n: the box that shows the answer, the stepper that sets it, the check button and the
// label that shows the expected answer once checked.
struct AnswerRowControls {
    VbTextBox* box = nullptr;
    VbVScrollBar* stepper = nullptr;
    VbCommandButton* check = nullptr;
    VbLabel* answer = nullptr;
};

// What the course window's presentation code may touch: its controls by role, the page images
// and the window's unit. The window fills it once; nothing here calls back into the window.
struct CourseView {
    static constexpr int RowCount = 8;

    VbForm* form = nullptr;
    const WidgetSet* set = nullptr;
    ImageList* pages = nullptr;

    VbPictureBox* pageBox = nullptr;
    VbPictureBox* markPanel = nullptr;
    VbPictureBox* navigationPanel = nullptr;
    VbPictureBox* resultCard = nullptr;
    // The cards the help lays over pages 10 and 11.
    VbPictureBox* helpDataCard = nullptr;
    VbPictureBox* helpResult119 = nullptr;
    VbPictureBox* helpResult106 = nullptr;
    VbCommandButton* closeButton = nullptr;
    VbCommandButton* helpButton = nullptr;
    VbCommandButton* previousButton = nullptr;
    VbCommandButton* nextButton = nullptr;
    VbImage* logo = nullptr;
    VbLabel* pageNumber = nullptr;
    VbLabel* markText = nullptr;
    VbLabel* footerNotice = nullptr;
    VbLabel* instruction = nullptr;
    VbLabel* closingMessage = nullptr;
    VbLabel* webAddress = nullptr;
    ReviewTable* review = nullptr;
    std::array<AnswerRowControls, RowCount> rows{};

    // Twips per screen pixel, read at load.
    float twipsPerPixelX = 15.0f;
    float twipsPerPixelY = 15.0f;

    // Row 1..8.
    const AnswerRowControls& row(int n) const { return rows[size_t(n - 1)]; }
    // The control of a role ("row2.check", "resultCard"), or nullptr.
    VbControl* control(const QString& role) const;
    // A constant in pixels as twips, horizontally and vertically.
    float px(float pixels) const { return pixels * twipsPerPixelX; }
    float py(float pixels) const { return pixels * twipsPerPixelY; }
};
