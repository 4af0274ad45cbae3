// Stand-in for the match phases' top states (46, 50, 51, 70-74, 81, 225):
// while a slot is empty its player stands still.
#include "prg/match/stand_states.h"
#include "prg/motion/actor.h"

void mtStandTopState(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_PHASES, "phsTopState", player);
    player->speed = 0;
}
