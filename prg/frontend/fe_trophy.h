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
    int32_t models;               // the 3D trophies are shown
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
// The competition kind of the trophy of win kind k.
int32_t feTrophyCompetitionKind(int32_t kind);
// The match set-up of the stored final of win kind k: match type, sides
// (the player's team in the user team's slot, filled from the record),
// conditions, stadium, kits, the squads' match records, the venue, the
// commentary and the ball, and the show's request.  The player's own user
// team is kept aside until the restore, which the front end runs when it
// comes back from the show.
void feHighlightShowPrepare(int32_t kind);
void feHighlightShowRestore();
// Forgets a kept club without putting it back (a fresh start).
void feHighlightReset();
// The 3D trophies: the model block and the texture pack, loaded one after
// the other (ready once both arrived whole); the instance whose draw
// callback shows the framed trophy; the trophy's camera and the model
// passes (on only for an earned trophy); the tear-down.  Free answers 0
// until loads on their way are cancelled.
void feTrophyModelsLoad();
// The loaded model block relocated and its 19 images copied out and made
// drawable, every head and image checked against the bytes; 0, with
// nothing kept, when one fails.
int32_t feTrophyModelsTake(uint8_t *block, uint32_t bytes);
// The loaded texture pack (a relocatable list of texture images) checked
// and registered; the block is kept until the free, or freed when refused.
int32_t feTrophyPackTake(uint8_t *block, uint32_t bytes);
void feTrophyPackLoad();
int32_t feTrophyImagesReady();
int32_t feTrophyModelsReady();
int32_t feTrophyModelsShow();
void feTrophyModelsView(int32_t t, int32_t earned, float angle);
void feTrophyModelsHide();
int32_t feTrophyModelsFree();
void feTrophyModelsReset();
// The trophy the drawing shows (-1 none) and a trophy's camera target height.
int32_t feTrophyModelsShown();
float feTrophyCameraTargetY(int32_t t);

const FeTrophyState &feTrophyState();
void feTrophyReset();
