// Routines the save states (the dive, the catching and punching saves, the
// landing and the recovery) call that other work builds: the dive's launch
// speed of the diving saves, the body-contact check of the player actions
// and the referee's judgement of a keeper collision.  Each stand-in notes
// its call in the stand-in recorder and gives the neutral answer; the work
// that builds a routine deletes its stand-in here and calls the real one.
#pragma once

#include <cstdint>

struct PlayerObject;

// gkDiveSpeed (diving saves): the launch speed of a dive that needs `need`.
int32_t gkDiveSpeed(PlayerObject *keeper, uint16_t motion, int32_t need, int32_t direction, int32_t scale);

// Player actions.
void    gkBodyContactCheck(PlayerObject *keeper);      // actBodyContactCheck
int32_t gkModeTrainingOr8();                           // actModeTrainingOr8
void    gkFoulJudge(PlayerObject *keeper, PlayerObject *other, int32_t selector, int32_t level, int32_t kind); // actFoulJudge

