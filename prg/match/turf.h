// The turf emitter: each match frame it compares the ball and the actors
// with where they were and starts the pitch effects of the scene objects,
// clods of turf on a dry pitch, splashes on a wet one.  Presentation only:
// it draws from the general random channel, and the previous positions it
// keeps in MatchState are left out of the state hash.
#pragma once

void turfEmitFrame();
void turfPrevPositionsReset();
void turfPrevActorsStore();
void mtAdvantageTrackClear();
