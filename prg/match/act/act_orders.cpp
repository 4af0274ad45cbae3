// Team levels and small services of the player actions for the team AI:
// the level buttons of the controllers step a team's level (0-4,
// MatchState.pressMode); the clamped AI target, the second-stick and option
// requests of a steered player, and four helpers of the team AI (deep
// cover, chase value, training absences, near pair).  The team orders are
// the strategy keys of the computer manager (prg/ai/manager).
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/act/act_orders.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"

namespace {

enum : int32_t { LEVEL_TOP = 4 };

// The port holds the block bit 0x8000 and raw button b was newly pressed.
bool shiftPressed(int32_t port, int32_t b)
{
    const MatchPadInput &rec = matchPadInput[port];
    return (rec.held & 0x8000) && (mtPadPressedWord(rec) & (1u << b));
}

// Steps the team's level by the port's buttons: 20 down, else 19 up; 1 when
// one fired (also at the level's bound).
bool levelStep(int32_t team, int32_t port)
{
    uint8_t &level = matchState.pressMode[team];
    if (shiftPressed(port, 20)) {
        if (level != 0)
            level--;
    } else if (shiftPressed(port, 19)) {
        if (level != LEVEL_TOP)
            level++;
    } else {
        return false;
    }
    matchState.teamLevelChanged[team] = 1;
    return true;
}

int32_t tI(float v) { return static_cast<int32_t>(v); }
float clampF(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

}  // namespace

void aiTeamLevelButtons()
{
    if (matchState.levelLocked)
        return;
    bool padSteered[2] = {false, false};
    for (int32_t team = 0; team < 2; team++) {
        int32_t port = matchState.teamPadPort[team] - 1;
        if (port < 0 || port > 7)
            continue;
        padSteered[team] = true;
        levelStep(team, port);
    }
    for (int32_t j = 0; j < MT_PAD_SLOTS; j++) {
        const PadSlot &s = mtPadSlots[j];
        if (s.port > 7 || s.team > 1 || padSteered[s.team])
            continue;
        if (levelStep(s.team, s.port))
            matchState.padLevelChanged[j] = 1;
    }
}

void actSetTargetClamped(PlayerObject *player, float x, float z)
{
    player->targetX = clampF(x, 13449.0f);
    player->targetZ = clampF(z, 8713.0f);
}

int32_t actSecondStickHeld(PlayerObject *player)
{
    return (player->inputHeld & ACT_IN_MOD_A) && actSecondStickRequest(player, 1) != 0 ? 1 : 0;
}

int32_t actPadOptionRequest(PlayerObject *player)
{
    const PadMatchOptions *o = actPadOptions(player);
    if (o->option[2] == 0)
        return 0;
    if (o->option[4])
        return player->stickLevel != 0 ? 1 : 0;
    return (player->inputHeld & 0x4000000) ? 1 : 0;
}

int32_t aiDeepCoverCheck(PlayerObject *player)
{
    if ((static_cast<int32_t>(gameSettings.matchFrame) / 2) % 30 != 0)
        return 0;
    int32_t side = player->side ? 1 : 0;
    const PlayerObject *c = actPlayerById(matchState.padFocusId[side][1]);
    int32_t gx = side ? 13465 : -13465;
    int32_t d = static_cast<int32_t>(mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), gx, 0));
    int32_t e = static_cast<int32_t>(player->ownGoalDistSq);
    int32_t f = static_cast<int32_t>(c->ownGoalDistSq);
    if (d < e && f < d) {
        int32_t B = mtCpuAi.playDepthBand(255);
        return B == 4 || B == 5 || (B == 3 && matchState.playMode != 0) ? 1 : 0;
    }
    if (matchSetup.cpuLevel <= 1)
        return mtCpuAi.playDepthBand(255) == 5 && static_cast<uint32_t>(player->ballDist) > 256u && f < e &&
                       static_cast<uint32_t>(d) < static_cast<uint32_t>(e)
                   ? 1
                   : 0;
    return 0;
}

uint32_t aiChaseValueScale(uint16_t d, uint32_t value, PlayerObject *player)
{
    if (d < 32)
        return matchState.halveChase ? value >> 1 : value;
    if (d < 64)
        return value * 6 / 5;
    if (d < 80)
        return value * 7 / 5;
    if (value <= 512)
        return value * 9 / 5;
    value += 1024;
    if (mtCpuAi.sideFlag(player->side ? 0 : 1) == 0 && matchState.playMode != 5)
        return value * 9 / 5;
    int32_t z = tI(ballObject.posZ);
    value += (z < 0 ? -z : z) > 5160 ? 2048 : 1536;
    value += 3072;
    return value * 9 / 5;
}

int32_t aiTrainingSkipAbsent(PlayerObject *player, uint8_t n, uint8_t includeSelf)
{
    if (gameSettings.matchType != 5)
        return 0;
    int32_t first = player->side ? 12 : 1;
    int32_t count = 0;
    for (int32_t id = includeSelf ? player->id : player->id + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q->actState == ACT_ST_OFF_PITCH || !q->motion->live)
            count++;
    }
    return count <= n ? 1 : 0;
}

namespace {
bool validNear(uint8_t id)
{
    return motPlayers[id].motion->live && mtMdl.stateGet(id) == 2;
}
}  // namespace

void aiValidateNearPair(int32_t side)
{
    uint8_t *pair = matchState.sideChasers[side & 1];
    if (pair[1] >= 1 && pair[1] <= 22 && !validNear(pair[1]))
        pair[1] = 255;
    if (pair[0] >= 1 && pair[0] <= 22 && !validNear(pair[0]))
        pair[0] = pair[1];
}

// The team AI's name for the level buttons.
void mtTacticButtonsRead() { aiTeamLevelButtons(); }
