// What every off-ball behaviour shares: the handler table, the role slots
// that one player of a team holds per behaviour, the nearest team-mate for
// the lateral spacing, and the end of a behaviour with its follow-up.
#include "prg/ai/ai_local.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/match.h"

AiBehaviourFn aiBehaviourTable[AI_BEHAVIOURS] = {aiBehaviourEnd};

// The cells of a behaviour's role slot: none, one, or several (per side for
// 15 and 16, where only the player's side's cell is his).
static int32_t roleCells(uint8_t behaviour, int32_t side, uint8_t **cells)
{
    AiScratch &s = aiScratch;
    switch (behaviour) {
    case 9: cells[0] = &s.supportRunner1; return 1;
    case 10: cells[0] = &s.supportRunner2; return 1;
    case 11: cells[0] = &s.supportRunner3; return 1;
    case 13: cells[0] = &s.roleSlot13; return 1;
    case 15: cells[0] = &s.roleSlot15[side]; return 1;
    case 16: cells[0] = &s.roleSlot16[side]; return 1;
    case 17:
        for (int i = 0; i < 4; i++)
            cells[i] = &s.roleSlot17[i];
        return 4;
    case 19: cells[0] = &s.roleSlot19; return 1;
    case 20: cells[0] = &s.roleSlot20; return 1;
    case 21: cells[0] = &s.roleSlot21; return 1;
    case 22: cells[0] = &s.roleSlot22; return 1;
    case 23: cells[0] = &s.roleSlot23; return 1;
    case 28: cells[0] = &s.roleSlot28; return 1;
    case 29:
        cells[0] = &s.roleSlot29[0];
        cells[1] = &s.roleSlot29[1];
        return 2;
    case 30: cells[0] = &s.roleSlot30; return 1;
    case 31: cells[0] = &s.roleSlot31; return 1;
    case 45: cells[0] = &s.roleSlot45; return 1;
    case 47: cells[0] = &s.roleSlot47; return 1;
    case 48: cells[0] = &s.roleSlot48; return 1;
    case 50: cells[0] = &s.roleSlot50; return 1;
    case 51: cells[0] = &s.roleSlot51; return 1;
    case 52: cells[0] = &s.roleSlot52; return 1;
    case 53: cells[0] = &s.roleSlot53; return 1;
    default: return 0;
    }
}

uint8_t aiNearestMateWithin(const PlayerObject *player, int32_t limit)
{
    int32_t a = aiAbsTrunc(player->posZ);
    if (a >= 2344)
        limit += (a - 2344) / 4;
    uint8_t m = player->nearList[aiSide(player)][0];
    if (m >= MOT_ACTOR_COUNT)
        return 0;
    uint32_t l = static_cast<uint32_t>(limit);
    return player->playerDistSq[m] < l * l ? m : 0;
}

// The attacking runs that give up when the ball is lost.
static bool givesUpOnLoss(uint8_t b)
{
    return b == 13 || b == 18 || b == 21 || b == 22 || b == 23 || b == 30 || b == 33;
}

void aiBehaviourEnd(PlayerObject *player)
{
    uint8_t ending = player->aiBehaviour;
    uint8_t *cells[4];
    int32_t n = roleCells(ending, aiSide(player), cells);
    for (int32_t i = 0; i < n; i++)
        if (*cells[i] == player->id)
            *cells[i] = 0;
    for (int32_t &w : player->aiWork)
        w = 0;
    player->ai.aiOffsetX = 0.0f;
    player->ai.aiOffsetZ = 0.0f;

    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_FREE_KICK: aiSetBehaviour(player, 2); return;
    case MT_PHASE_THROW_IN: aiSetBehaviour(player, 3); return;
    case MT_PHASE_CORNER: aiSetBehaviour(player, 1); return;
    default: break;
    }
    if (aiOutOfPossession(player) == 0) {
        if (aiUrgeDefend(player)) {
            aiSetBehaviour(player, 36);
            aiDefendingPlace(player, 1);
        } else {
            aiSetBehaviour(player, 8);
            player->aiWork[0] = 4;
        }
        return;
    }
    if (aiUrgeAttack(player)) {
        aiSetBehaviour(player, 8);
        player->aiWork[0] = 4;
        aiAttackingPlace(player, 1);
    } else if (givesUpOnLoss(ending)) {
        aiBehaviourChange(player, 46);
        player->aiWork[1] = 2;
    } else {
        aiSetBehaviour(player, 36);
    }
}
