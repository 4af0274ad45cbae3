// What the team plan reads of subsystems not in the tree yet, each with
// its neutral answer (listed in prg/game/match_standins.cpp).
#include "prg/teamplan/tp_pending.h"

// The game settings' user port: the match flow keeps none yet.
int32_t tpUserPortPending() { return 0; }

// Bit 0 of the game settings' view-flip byte: the match flow keeps none yet.
int32_t tpViewFlipPending() { return 0; }

// Bit 7 of the career work record's competition flags.
int32_t tpCompetitionFlag7Pending() { return 0; }

// The career's values of a squad member that the panels show (A, B, C
// and E): 0 until the career keeps them.
void tpMemberCareerValuesPending(uint8_t out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = 0;
}

// The match's cached name picture of a squad member: the match flow keeps
// no cache yet, so the work record bakes its own.
void *tpNamePicturePending(int32_t, int32_t) { return nullptr; }
