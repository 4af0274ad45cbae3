// The match's set-piece bytes after the first (the first is the taking
// side's remembered restart taker, MatchState.restartTakerMark): the
// line-up position of the second kicker and two further bytes, as the team
// plan hands them over.  A record of the snapshot and the state hash.
#pragma once

#include <cstdint>

struct MatchSetPieceBytes {
    uint8_t b[3];
};
static_assert(sizeof(MatchSetPieceBytes) == 3);

extern MatchSetPieceBytes mtSetPieceBytes;
