// The trophy room's logic, apart for the tests: the cabinet's shelves, the
// trophies' win kinds and the highlight show a stored win asks for.
#pragma once

#include <cstdint>

#include "prg/frontend/fe_extras_screens.h"

enum : int32_t {
    FE_TROPHY_EMPTY = 0,
    FE_TROPHY_EARNED = 2,         // the slot's frame; + 1 while selected
};

struct FeTrophyState {
    int32_t step;
    int32_t cursor;               // the trophy 0-18
    int32_t hasTrophies;          // the trophy word is not 0
    int32_t slotState[FE_TROPHIES];
    float angle;                  // the cabinet's turn, degrees
    int32_t highlight;            // decide asked for the highlight show
};

// What the highlight show of a stored final is told: the competition, the
// player's side and the show option of the stored match word.
struct FeHighlightRequest {
    int32_t competitionKind;
    int32_t playerSide;
    int32_t showOption;
};
extern FeHighlightRequest g_feHighlightRequest;

// The trophy an up or down press goes to: the shelves 0-2 and 6-8, and
// 3-5 and 16-18, face each other; 9-15 have no other shelf.
int32_t feTrophyShelfMove(int32_t t);
int32_t feTrophyWinKind(int32_t t);
// One frame of the room's choosing step.
void feTrophyChoose();
// The panel: the title, and the winner and date of a stored win; first
// draws the cursor without clearing the previous slot.
void feTrophyInfoDraw(int32_t first);
// The match set-up of the stored final of win kind k: match type, sides
// (the player's team in the user team's slot), conditions, stadium, kits and
// ball, and the show's request.
void feHighlightShowPrepare(int32_t kind);
const FeTrophyState &feTrophyState();
void feTrophyReset();
