// The command list's commands that ask first or act at once, and the one
// confirmation dialog they share: quit, the league plan and the game-speed
// toggle.  The dialog is a menu window with the question and, when there
// is a no handler, two answers; a message-only dialog closes by itself
// after 15 seconds.
#pragma once

#include <cstdint>

typedef uint32_t MsgId;
struct UiMenuWindow;
struct UiTask;
struct ConfirmDialog;

typedef int32_t (*ConfirmHandler)(ConfirmDialog *dialog);
typedef void (*ConfirmEnd)(ConfirmDialog *dialog, int32_t reason);

struct ConfirmDialog {
    int32_t handles[4];          // decide, back, up, down
    ConfirmHandler yes;
    ConfirmHandler no;
    UiMenuWindow *window;
    UiTask *task;
    int16_t answer;              // 0 the first choice, 1 the second
    uint8_t messageOnly;
    uint8_t saidYes;
    ConfirmEnd end;
    int32_t controller;
    uint32_t frames;
};

ConfirmDialog *mflConfirmOpen(MsgId question, ConfirmHandler yes, ConfirmHandler no, ConfirmEnd end);
int32_t mflConfirmStep(ConfirmDialog *dialog);
void    mflConfirmClose(ConfirmDialog *dialog, int32_t keep);
void    mflConfirmDestroy(ConfirmDialog *dialog);
// The dialog's up/down: the other answer, decide rebound to it.
void    mflConfirmMove(ConfirmDialog *dialog, int32_t step);
// The open dialog (null while none).
ConfirmDialog *mflConfirmCurrent();

// The question quit asks in a menu kind (competition option bit 11 given).
MsgId mflQuitQuestion(uint8_t menuKind, int32_t optionBit11);

int32_t mflQuitOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflLeaguePlanOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflGameSpeedToggleOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);

// The training commands (mf_training_cmds.cpp): the drill's restart, its
// first choice, its second choice and the training's end after a question.
int32_t mflTrainingRestartOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrainingChoice1(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrainingChoice2Open(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrainingEndOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
