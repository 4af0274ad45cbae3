// Position arithmetic, fits, line-ups, takers, abilities for the day and
// pair values.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

// Line of a formation position code: 0 none/keeper, 1 defence (1-9),
// 2 midfield (10-26), 3 attack (27 and above).
int dbPositionLine(int code);
// Line of a position class: 0 for 0, 1 for 1-4, 2 for 5-8, 3 for 9 and above.
int dbPositionLineFine(int cls);
// Class 0-10 of a position code (codes 34 and above: 0).
int dbPositionClass(int code);
// Badge class 0-13 of a position code, in the low byte.
int dbPositionClassAlt(int code);

// How well a player suits a class (0-9): 9 registered, 6 playable in the
// same line, 4 playable in another line, 0 not playable.  Class 0 (keeper)
// gives only 9 or 0.
int dbPositionClassFit(const PlayerAttrBlock *b, int cls);
// The same for a formation position code.
int dbPositionFit(const PlayerAttrBlock *b, int code);
// Finer: fit x 10 + mean wide ability / 10.
int dbPlayerPositionFit(const PlayerAttrBlock *b, int code);
// Mean of the 26 wide abilities (0 for null).
int dbMeanAbility(const PlayerAttrBlock *b);

// Pair value of two players 0-100: 0 for the same id or an empty one.
int dbPlayerPairValue(int a, int b);

// Abilities for the day, on the twelve match ability words: every wide
// 7-bit field scaled by condition 0-4 (-12% .. +12%), by the injury class,
// raised by 3 with home support, clamped to 1-99.
void dbAbilityDerive(uint32_t cur[12], const uint32_t base[12], int condition, int injuryClass,
                     int grade2Flag, int localSideFlag, int ruleGradeFlag);
// The same on an attribute block, without injury.
void dbAbilityForCondition(PlayerAttrBlock *b, int condition);

// A line-up to build or mend: 32 squad members by squad index.
struct DbLineupRequest {
    uint8_t                order[32];       // in/out: position -> squad index
    uint8_t                available[32];   // 1 when the member can play
    uint8_t                excluded[32];
    uint8_t                injured[32];
    uint8_t                restricted[32];  // counts against restrictedLimit
    uint8_t                benchOnly[32];   // 1 when the member may not start
    const PlayerAttrBlock *block[32];
    uint8_t                roles[11];       // position codes of positions 0-10
    uint8_t                squadCount;      // members 0..squadCount-1 exist
    uint8_t                restrictedLimit; // most restricted starters; 255 no limit
};

// Fills `order` from scratch: the eleven roles by best fit, then the bench
// by ability; always a permutation of 0-31.
void dbLineupAuto(DbLineupRequest *r, int flags);
// Keeps starters who can still play, refills the others; always leaves a
// permutation of 0-31 (a broken order is rebuilt).
void dbLineupRepair(DbLineupRequest *r);

// The five set-piece takers and the captain of a line-up (squad indices).
struct DbTakerRequest {
    uint8_t                order[32];
    uint8_t                plays[32];      // 1 when the member is available
    const PlayerAttrBlock *block[32];
    uint8_t                takers[5];      // in/out
    uint8_t                captain;        // out
};
void dbTakersRecompute(DbTakerRequest *r);
int  dbBestPlayerPick(const DbTakerRequest *r);

// 1 when order[] holds each of 0-31 once.
int dbLineupIsPermutation(const uint8_t order[32]);

// What the restart-taker choice needs of one side at a stoppage; the
// match fills it from its records (player i is actor first id + i).
struct DbRestartView {
    uint8_t present[11];   // on the pitch
    uint8_t injured[11];
    int32_t x[11], z[11];  // pitch units
    uint8_t takerPos[5];   // position 0-10 of the designated taker of set-piece kind 0-4, 255 none
    uint8_t restartKind;   // 0 free kick, 1 throw-in, 2 corner, 3 penalty, 5 goal kick, 6 kick-off
    int32_t spotX, spotZ;  // the stoppage point
    int32_t attackSign;    // +1 when the side attacks toward +x
    uint8_t storedIndex;   // in/out: the side's remembered taker, 255 none
};

// The taker of the current restart as a position 0-10 (the remembered one
// while he can play; else by restart kind, designated takers first, then
// the outfield player nearest the point; a point in the own penalty area
// gives the keeper).  Remembers the choice.
int dbRestartTakerPick(DbRestartView *v);
