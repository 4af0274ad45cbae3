// Phase 1, the ball in play: the play camera, controller switching, the
// match update and the ball, the computer's tactics, then the referee: the
// end-of-period whistle once the period's time is up, the advantage and the
// offside call.  Leaving the phase is done by the code that detects the
// event (goal line, whistle, foul, offside).
#pragma once

#include <cstdint>

void    mtPhaseInPlay();
// 1 when the period must end now.  Decides in phase 1 and, for throw-ins
// and goal kicks, in phases 3 and 9; 0 in every other phase.
int32_t mtPeriodEndWhistle();
// The rule (1-15) that decided the last mtPeriodEndWhistle call, for the
// runner's report; 0 before any call.
uint8_t mtPeriodEndWhistleRule();

// The offside call: runs down the window opened by a pass to an offside
// team-mate and calls the offside (phase 12) when it runs out, or earlier
// when the ball is about to cross a goal line.
void    mtOffsideCheck();
// 1 when the flagged player stood less than 100 units beyond the line.
int32_t mtOffsideMarginal(uint8_t player);
// +1 or -1 (the sign of x) inside a penalty area (|z| < 5160, |x| > 9241),
// else 0.
int32_t mtInPenaltyArea(float x, float z);
// A foul whose spot lies in the penalty area the fouled player attacks
// (the offender's own): it leads to a penalty.
int32_t mtFoulInOffenderArea();

// Operations of later parts of the match that phase 1 calls; until each is
// built, play_pending.cpp stands in (nothing happens).
void mtDrillClock();                // training: the drill clock
void mtDrillSendOff();              // training: non-participants leave
void mtNetReadyReset();             // the peers' ready flags
