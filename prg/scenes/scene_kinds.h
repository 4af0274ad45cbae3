// The goal celebration's kinds that have a name of their own.
//
// A celebration kind (CelebState.kind, 0-83) selects a whole celebration
// script with its motion style set and its prop.  Most kinds are one scorer's
// performance, told apart only by their script, and keep their number; the
// kinds below are the ones the scene itself reaches for by what they do.
#pragma once

#include <cstdint>

enum : uint8_t {
    PHS_CELEB_KIND_WALK_BACK   = 0,    // follow-up: the scorer walks back, team-mates walk with him
    PHS_CELEB_KIND_PAIR_POSE   = 3,    // follow-up: up to two partners come to the scorer for a pair pose
    PHS_CELEB_KIND_OWN_GOAL    = 25,   // every own goal
    PHS_CELEB_KIND_FETCH_BALL  = 72,   // one behind late on: the scorer fetches the ball and carries it
    PHS_CELEB_KIND_NONE        = 84,   // no celebration (also: no personal celebration)
};
