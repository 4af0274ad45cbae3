// The remaining restart phases and their dead-ball action states: the
// corner (phase 4, state 47), the goal kick (phase 9, state 45), the penalty
// kick (phase 24, state 49), the offside phase (12) with the offside rules,
// and the training ball placement (phase 13).
#pragma once

#include <cstdint>

struct PlayerObject;

// Corner.
void    mtPhaseCorner();
void    actState47CornerTaker(PlayerObject *player);
int32_t mtCornerSceneChance(PlayerObject *taker);
void    mtCornerScenePrepare();
void    mtCornerRunnerPlace();

// Goal kick.
void    mtPhaseGoalKick();
void    actState45GoalKeeperKick(PlayerObject *player);
int32_t mtGoalAreaOccupied();
void    mtGoalKickSetUp();
// The put-down style of a goal kick from the draw r (0-9): 0 ground, 1 and
// 2 the two put-downs from the hands; a wet pitch turns 2 into 1.
uint8_t mtGoalKickStyleFor(int32_t r, int32_t wet);
// The ball's z before the second put-down from the hands: 40 toward the
// long axis when the keeper's footedness matches the side of the ball
// against his direction of play (aim), else 32 away from it.
float   mtGoalKickPutDownZ(float z, uint16_t aim, int32_t leftFoot);

// Penalty kick.
void    mtPhasePenaltyKick();
void    actState49PenaltyWait(PlayerObject *player);
void    mtTakerStyleFromRecord(PlayerObject *player);
// The motion a waiting player starts at a penalty: 0 at the penalty end
// (his x times the keeper's side sign at most -7961), else the idle 540.
uint16_t mtPenaltyWaitMotion(const PlayerObject *player, int32_t keeperSign);
// The special action type of the keeper's stance for a draw of 5.
uint16_t mtPenaltyKeeperStance(int32_t draw);

// Training drills (drill.cpp; the corner spot in corner.cpp).
void    mtDrillCornerSpot();      // variants 3 and 4: the stoppage point at the corner flag
void    mtDrillResetCheck();      // variants 1-4: forget the remembered taker and partner
int32_t mtSideCountShown(int32_t side);      // shown and on the pitch
int32_t mtSideCountLine1(int32_t side);      // ... of them in line 1
int32_t mtSideCountOutfield(int32_t side);   // ... of the ten outfield players
int32_t mtSideCountTakingPart(int32_t side); // shown and taking part in the drill

// Offside.
float   mtOffsideLine(int32_t side);
int32_t mtOffsidePosition(const PlayerObject *player, float extraX);
int32_t mtOffsidePositionNow(const PlayerObject *player);
int32_t mtOffsideSnapshot(const PlayerObject *player);
void    mtOffsideMarkOnPass(const PlayerObject *passer);
void    mtOffsidePass(const PlayerObject *passer, uint8_t receiver, float x, float z);
int32_t mtOffsideInvolved(const PlayerObject *player);
int32_t mtOffsideChaseTest();
int32_t mtOffsideWasMarked(const PlayerObject *player, int32_t kind, int32_t which);
int32_t mtOffsideDeeperThan(const PlayerObject *player, float x, int32_t which);
int32_t mtOffsideBeyondLine(const PlayerObject *player, int32_t which);
void    mtPhaseOffside();

// The defenders' offside appeal, called once when the offside window
// opens; the match phases install it at every match set-up (none: no
// appeal).
typedef void (*MtOffsideAppealFn)();
void mtOffsideAppealHookSet(MtOffsideAppealFn fn);

// Installs the action states 45, 47 and 49.
void mtRestartPhaseStatesInstall();

// Operations of other subsystems the phases call; restart_phases_pending.cpp
// stands in until they are built.
uint8_t aiNearPostRunnerId();                      // AiScratch near-post slot, 0 none
void    aiNearPostRequestSet(uint8_t v);           // AiScratch near-post request byte
uint8_t aiDrillPartnerChoose(PlayerObject *taker); // team AI: the training partner choice
void    mtHighlightTrigger(int32_t kind);          // highlight recording
void    gkPenaltyReact(PlayerObject *keeper);      // goalkeeper: his reaction to a penalty
