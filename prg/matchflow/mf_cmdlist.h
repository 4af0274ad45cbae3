// The match command list: the vertical list of up to 18 commands that a
// pause opens over the running match.  Its rows depend on the menu kind
// (mf_pause.h) and on the game-speed unlock; the opener's controller
// drives it, decide runs the row's command, back or the pause button
// again resumes.  The pause flow opens it and runs it until it closes;
// closing applies what was changed during a restart.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

struct UiTask;

enum : int32_t {
    MFL_CMD_ROWS = 18,
    MFL_CMD_ELEMENTS = 60,
    MFL_CMD_SPRITES = 20,       // the panel, 18 row sprites, the cursor
    MFL_CMD_SLOT_TITLE = 18,
    MFL_CMD_SLOT_CONTROLLER = 19,
    MFL_CMD_SLOT_NETWORK = 20,
    MFL_CMD_SLOT_BACKGROUND = 21,
    MFL_CMD_SLOTS = 22,
    MFL_CMD_HEAP_AREA = 11,
};

struct MflCmdRow {
    MflMenuHandler handler;
    MsgId caption;
};

struct CommandList {
    int32_t decideHandle;
    int32_t listHandles[4];      // map positions 0-3 (decide is bound apart)
    int32_t openHandle;          // the pause button: resume
    int32_t cursor;
    const MflCmdRow *rows;
    int32_t length;
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_CMD_SPRITES];
    MenuTextSlot slots[MFL_CMD_ELEMENTS];
    uint32_t savedTrainingValue;
    MsgId captions[MFL_CMD_ROWS];
    uint8_t disabled[MFL_CMD_ROWS];
    int32_t result;              // 1 once resume ran
    UiTask *task;
    int32_t netOpenCounter;
    uint8_t kind;
    float widest;
};

// The rows of a menu kind with or without the game-speed unlock.
const MflCmdRow *mflCmdListRows(uint8_t kind, int32_t unlocked, int32_t *count);
// 1 when the game-speed command is unlocked (offline with unlock 7).
int32_t mflCmdListUnlocked();

int32_t mflCmdListOpen();
int32_t mflCmdListStep();
void    mflCmdListClose(int32_t keep);
int32_t mflCmdListResume(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflCmdListFind(MsgId caption);
void    mflCmdListSetActive(int32_t on);
void    mflCmdListShow(int32_t on);
void    mflCmdListSubMenuEnded();
void    mflCmdListApplyChanges();
void    mflCmdListSaveSelection();
// The list's bindings renewed for the present opener (resumed, unbound,
// bound again, suspended), after a screen changed the controllers.
void    mflCmdListRebind();
// 1 while heap area 11 holds a block (a sub-menu has not freed yet).
int32_t mflCmdListHeapBusy();
// Cursor moves (up -1, down +1) and the redraw after them.
void    mflCmdListMove(int32_t step);
void    mflCmdListRefresh();
// The open list (null while none).
CommandList *mflCmdList();

// The set-piece taker selection: the taker's line-up slot (255 default)
// and the second player's, with the copy saved when the list opened.
extern uint8_t mflSetPieceSelection[2];
extern uint8_t mflSetPieceSelectionSaved[2];
// The side taking the restart being prepared may change its takers.
int32_t mflSetPieceCanChange(int32_t side);
// The side taking the restart: the side of the actor named by the kicker
// byte (255 reads as actor 1), across the ends of the period.
int32_t mflSetPieceTakingSide();
// The one sub-menu record of the in-match menus (null while none).
extern void *mflSubMenu;
