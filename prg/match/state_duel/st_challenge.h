// The challenge state (12): a defender's challenge for the ball against one
// opponent (pressing run, tackles, body checks, jockeying and the recoveries
// after them), its starters (the challenge chooser and the ball-play choice of
// a player meeting the ball), the contact step that runs inside the tackles,
// the foul check and the ball take-over when the foot reaches the ball.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"

// ---------------------------------------------------------------------------
// The state-12 views of the action block's scratch.

// 1 while a contact of this challenge is still pending.
inline int32_t &chPending(PlayerObject *p) { return p->act.word2; }
// Speed cap of the pressing run and the shadowing runs.
inline int32_t &chSpeedCap(PlayerObject *p) { return p->act.word3; }
// 1 once a contact with the opponent's body was judged clean.
inline int32_t &chClean(PlayerObject *p) { return p->act.word4; }
// Frames for which the pressing run keeps its old steering aim.
inline int32_t &chHoldAim(PlayerObject *p) { return p->act.word5; }
// 1 when a standing tackle was planned late (the opponent runs clear).
inline int32_t &chLate(PlayerObject *p) { return p->act.word6; }
// The challenge variant (0 normal, 2 side or slide, 5 and 255 special).
inline int32_t &chVariant(PlayerObject *p) { return p->act.kickKind; }
// A sub-state's own frame counter.
inline uint8_t &chSubTimer(PlayerObject *p) { return p->act.scratchByteD; }

// ---------------------------------------------------------------------------
// The handler and its entries.

void    actStateChallenge(PlayerObject *player);
// The turn-around hook while he plays motion 195; with enter set he goes to
// state 12 sub-state 1 at once.  1 when started.
int32_t actTryTurnChallenge(PlayerObject *player, int32_t enter);
// The challenge chooser: 1 when a challenge (state 12) was started.
int32_t actTryChallenge(PlayerObject *player);
// The defensive choice of a player meeting the ball (declared in act_kick.h
// too): non-zero when an action was started.
int32_t actBallPlayChoice(PlayerObject *player, int32_t moveDir);
// The pressing run beside the ball (12, 8); 1 when entered.
int32_t actEnterPressRun(PlayerObject *player, PlayerObject *other, int32_t ballAngle, int32_t dist);
// Closing a receiver down (12, 160 or 144); the point aimed at is in the
// ball's scratch point.
void    actEnterJockey(PlayerObject *player, PlayerObject *other, int32_t ballAngle, int32_t oppAtk, int32_t dOA,
                       int32_t aim);
// A stretching contact at the ball 6, 8 or 10 frames ahead; 1 when started.
int32_t actTryPokeContact(PlayerObject *player, int32_t foot, int32_t a, int32_t b, int32_t force);
// Enters the first-time state's stretching poke (10, 7) once the poke's
// contact motion is started: its starting facing and kick direction are
// his facing, its speed his speed, its other fields cleared.
void    actEnterPokeStretch(PlayerObject *player);

// ---------------------------------------------------------------------------
// Contacts, fouls and the ball won.

void    actChallengeContactStep(PlayerObject *player, int32_t kind);
int32_t actChallengeFoulCheck(PlayerObject *player, PlayerObject *opponent, uint32_t distSq, int32_t always);
// 1 when the challenger runs into the opponent's back (the trip from behind of the
// standing tackle); the one-argument actChallengeFromBehind is the chaser
// catching a ball player, another routine.
int32_t actChallengerRunsIntoBack(PlayerObject *player, PlayerObject *opponent);
int32_t actChallengeBallFree(PlayerObject *player, PlayerObject *opponent);
void    actChallengeWinBall(PlayerObject *player, PlayerObject *opponent, int32_t useMotionDir);
int32_t actDribbleSubStateExposed(const PlayerObject *player);
// The follow-through turn after a standing tackle or a diving block; 1 when
// it switched him to sub-state 198.
int32_t actChallengeFollowTurn(PlayerObject *player);
// The pressing and tackle sub-states (state_challenge_tackle.cpp); 1 when the
// frame ends without the common tail.
int32_t actChallengeTackleSub(PlayerObject *player);
// The state after a finished tackle or run-through motion.
void    actChallengeLeave(PlayerObject *player);
// After a ball deflected off his body: the goal-bound check, which charges
// him when the ball is about to enter the goal he attacks in a set-piece
// situation (state_challenge.cpp).
void    actDeflectionGoalCheck(PlayerObject *player);
// A tackle on the other foot played to its end (the side tackle and the
// run-through on the other foot): contact kind 2, the loose ball when the
// motion allows it, the follow-on motion and the state after; 1 when the
// frame ends here.
int32_t actChallengeFootRunOut(PlayerObject *player);

// ---------------------------------------------------------------------------
// Routines of other layers not built yet (stand-ins in stand_play.cpp).

// The balance test after a strike or body block: 1 when it changed his state.
int32_t actStrikeBalanceCheck(PlayerObject *player);
