// The front end's question window: a menu window with a text and two
// answers (or a message alone), driven by the menu input tables of one
// controller.  The main menu's quit question and network refusals and the
// pre-match menu's questions use it.  One at a time; main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_QUESTION_OPEN = 0,
    FE_QUESTION_SECOND = 1,   // the second answer, or cancel; a message's close
    FE_QUESTION_FIRST = 2,
    // Which presses move the cursor.
    FE_QUESTION_LEFT_RIGHT = 0,
    FE_QUESTION_UP_DOWN = 1,
};

// Opens the window: `first` and `second` 0 for a message alone; `cursor`
// 0 on the first answer, 1 on the second.
void feQuestionOpen(uint32_t text, uint32_t first, uint32_t second, int32_t cursor, float depth);
// The text shown changes (the answers go): a message that stays.
void feQuestionSetText(uint32_t text);
int32_t feQuestionIsOpen();
int32_t feQuestionCursor();
// One frame of input from controller `controller`: FE_QUESTION_OPEN while
// open, else the answer (the window is then destroyed).  A message alone
// answers FE_QUESTION_SECOND on decide or cancel.
int32_t feQuestionStep(int32_t controller, int32_t axis);
// The answer as the input gives it, leaving the window open.
int32_t feQuestionInput(int32_t controller, int32_t axis);
void feQuestionClose();
