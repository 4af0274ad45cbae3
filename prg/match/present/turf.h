// The turf emitter: each match frame it compares the ball and the actors
// with where they were and starts the pitch effects of the scene objects,
// clods of turf on a dry pitch, splashes on a wet one.  Presentation only:
// it draws from the general random channel, and the previous positions it
// keeps in MatchState are left out of the state hash.
#pragma once

#include <cstdint>

void turfEmitFrame();
// Effects started since start-up (turf and splashes): a count for the runner.
uint32_t turfEmitCount();
// Non-zero: the emitter does nothing (the runner's check that the match is
// the same without it).
extern uint8_t turfOff;
void turfPrevPositionsReset();
// The splash strength of a ball at b that was at bp last frame (0 when it
// did not land this frame; below 0.3 no splash), and its vector v.
float turfLandingStrength(const float b[3], const float bp[3], float v[3]);
void turfPrevActorsStore();
void mtAdvantageTrackClear();
