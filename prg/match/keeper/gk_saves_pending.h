// Routines the save states (the dive, the catching and punching saves, the
// landing and the recovery) call that other work builds: the body-contact
// check of the player actions
// and the referee's judgement of a keeper collision.  Each stand-in notes
// its call in the stand-in recorder and gives the neutral answer; the work
// that builds a routine deletes its stand-in here and calls the real one.
#pragma once

#include <cstdint>

struct PlayerObject;

// Player actions.
void    gkBodyContactCheck(PlayerObject *keeper);      // actBodyContactCheck
int32_t gkModeTrainingOr8();                           // actModeTrainingOr8
void    gkFoulJudge(PlayerObject *keeper, PlayerObject *other, int32_t selector, int32_t level, int32_t kind); // actFoulJudge

