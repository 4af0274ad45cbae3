// The human side's own line-up changes during a stoppage: the rules that
// say whether two rows of a side's squad list may be swapped (two starters
// or two substitutes change positions) or paired (a starter goes off for a
// substitute, queued for the next stoppage, or the same pair again cancels
// it), carried out on the team sheet; and the quick-substitution screen of
// the command list that drives them, and the set-piece takers screen.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

enum : int32_t {
    MFL_SUB_REFUSED = 0,
    MFL_SUB_SWAP = 1,
    MFL_SUB_QUEUE = 2,
    MFL_SUB_CANCEL = 3,
    MFL_SUB_STARTERS = 11,
    MFL_SUB_ENTRIES = 7,      // the team sheet's substitution list
    MFL_SUB_BASE_ALLOWANCE = 3,
};

// What choosing rows a and b (line-up positions, any order) of a side's
// list would do: refused, swap, queue or cancel.
int32_t mflSubCheck(int32_t a, int32_t b, int32_t side);
// Carries out the check's answer; 1 done, 0 refused.
int32_t mflSubApply(int32_t a, int32_t b, int32_t side);
// Applies and, when done, sends the side's line-up to the network peer.
int32_t mflSubTry(int32_t side, int32_t a, int32_t b);
// A side's line-up to the network peer after the squad screens changed it:
// packed by the team plan and sent by the session, which sit above the
// match flow (the game's wiring sets the sender; null sends nothing).  The
// send is not waited for.
extern int32_t (*mflNetLineupSender)(int32_t side);
void mflNetLineupSend(int32_t side);
// 1 when the check allows the pair.
int32_t mflSubAllowed(int32_t side, int32_t first, int32_t row);
// The side's allowance: the match's extra substitutions plus three.
int32_t mflSubAllowance();

// The quick-substitution screen (command-list row handler) and whether the
// command list offers it now.
int32_t mflQuickSubOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflQuickSubAvailable();

enum : int32_t {
    MFL_QUICKSUB_ROWS = 23,
    MFL_QUICKSUB_MARKERS = 16,
    MFL_QUICKSUB_SPRITES = 18,      // the panel, 16 markers, the cursor
    MFL_QUICKSUB_SLOTS = 63,        // 23 numbers, 23 status boxes, the counter, 16 marker boxes
    MFL_QUICKSUB_HANDLERS = 8,
};

struct QuickSubScreen {
    int32_t cursor;
    int32_t cursorMarker;       // the marker on the cursor row
    int32_t cycle;              // rows the cursor cycles over
    int32_t rows;
    int32_t side;
    int32_t first;              // the first chosen row, -1 none
    int32_t stage;              // 0 the first row, 1 the second
    int32_t mode;               // 0 badges, 1 stamina bars
    int32_t controller;
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_QUICKSUB_SPRITES];
    MenuTextSlot slots[MFL_QUICKSUB_SLOTS];
    UiGroup *groups[2];         // names and badges; bars and frames
    UiQuad *name[MFL_QUICKSUB_ROWS];
    UiQuad *badge[MFL_QUICKSUB_ROWS];
    UiQuad *bar[MFL_QUICKSUB_ROWS];
    UiQuad *frame[MFL_QUICKSUB_ROWS];
    int32_t handles[MFL_QUICKSUB_HANDLERS];
    int32_t done;
    uint32_t frames;            // the pulse's clock (the match's stands still in a pause)
    UiTask *task;
};

// The open screen (null while none).
QuickSubScreen *mflQuickSub();

// ------------------------------------------------------------ set-piece takers

// Makes line-up position p of the side taking the restart its taker (which
// 0) or the two-man second player (which 1): the restart's selection and,
// for the taker of a free kick, corner or penalty, the side's standing
// taker of that kind.  1 done, 0 refused (p not 0-10 or not present).
int32_t mflSetPieceAssign(int32_t position, int32_t which);
// Assigns and, when done, sends the taking side's line-up to the peer.
void    mflSetPieceAssignAndSend(int32_t which, int32_t position);
// The takers screen (command-list row handler) and whether the opener's
// side may open it now.
int32_t mflSetPieceOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflSetPieceAvailable();

enum : int32_t {
    MFL_SETPIECE_SPRITES = 7,       // panel, highlight, choice mark, four taker marks
    MFL_SETPIECE_SLOTS = 35,        // numbers, status boxes, headings, values, foot, highlight
};

struct SetPieceScreen {
    int32_t cursor;
    int32_t side;
    int32_t twoPlayer;
    int32_t moving;             // 0 none, 1 the taker's marker, 2 the second's
    int32_t stage;              // 0 choosing a marker, 1 the new position
    int32_t first;
    int32_t closeCounter;
    int32_t throwIn;
    int32_t controller;
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_SETPIECE_SPRITES];
    MenuTextSlot slots[MFL_SETPIECE_SLOTS];
    UiGroup *group;
    int32_t handles[4];
    UiTask *task;
};

SetPieceScreen *mflSetPiece();
