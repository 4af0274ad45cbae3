// AI support operations.
#include "prg/match/ai_support.h"

#include <cmath>
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/records.h"
#include "prg/match/squad.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"

// Falls back to slot 0 when the stored slot number is above 2, so the reference stays inside the
// three strategy slots.
static const TeamStrategySlot &activeStrategy(int team)
{
    const TeamTactics &t = g_teamTactics[team];
    return t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
}

void aiApplyTeamTactics(int32_t team)
{
    if (team < 0 || team > 1)
        return;
    // Which block of ids a team holds, 1-11 or 12-22, is read from actor 1 rather than assumed
    // from the team number.
    uint8_t first = motPlayers[1].team == team ? 1 : 12;
    const TeamStrategySlot &s = activeStrategy(team);
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = &motPlayers[first + i];
        std::memcpy(p->tacticSettings, s.instr[i], sizeof p->tacticSettings);
        p->tacticPosition = s.setting[i];
        p->tacticRole = s.markKind[i];
        // The stored target is an index from 0 into the opposing eleven, and 255 means no marking.
        // For the team at ids 1-11, target 3 becomes actor 15; for the other team it becomes actor
        // 4.
        uint8_t mark = s.markTarget[i];
        if (mark == 255)
            p->markTargetId = 0;
        else
            p->markTargetId = static_cast<uint8_t>(mark + (first == 1 ? 12 : 1));
    }
    std::memcpy(g_teamTactics[team].teamLevelLive, s.grades, sizeof s.grades);
}

uint8_t aiTendencyShift(uint8_t value, int32_t mode)
{
    uint8_t v = value;
    if (mode == 0)
        v = static_cast<uint8_t>(value + 30);
    else if (mode == 2)
        v = static_cast<uint8_t>(value - 30);
    // Subtracting 30 from a small value wraps in eight bits: 10 becomes 236 and ends here as 0.
    // Values from 100 to 150 are capped at 99 below.
    if (v > 150)
        return 0;
    if (v >= 100)
        return 99;
    return v;
}

void aiAllFaceBall()
{
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (rec && rec->injured)
            continue;
        // Clearing the held input also drops the 0x2000 bit that aiRunSpeedChoose takes as a
        // sprint.
        p->inputHeld = 0;
        uint16_t a = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->facing = a;
        p->heading = a;
    }
}

void aiSetBehaviour(PlayerObject *player, uint8_t behaviour)
{
    player->aiBehaviour = behaviour;
    player->aiStep = 0;
}

// Asking for the behaviour already running leaves aiStep alone, so repeated calls do not restart
// it; aiSetBehaviour always does.
void aiBehaviourChange(PlayerObject *player, int32_t behaviour)
{
    if (player->aiBehaviour != static_cast<uint8_t>(behaviour))
        aiSetBehaviour(player, static_cast<uint8_t>(behaviour));
}

void aiSetBehaviourAll(uint8_t behaviour)
{
    for (int id = 1; id <= 22; id++)
        aiSetBehaviour(&motPlayers[id], behaviour);
}

int32_t aiSkipThisFrame(const PlayerObject *player)
{
    // Ids 1-22 have distinct remainders, so each player gets 0 on one frame in 22 and the work is
    // spread out.
    return player->id % 22 == gameSettings.matchFrame % 22 ? 0 : 1;
}

// The defending line of the other side in the player's side-signed frame.
static bool beyondOtherDefence(const PlayerObject *p)
{
    // Side 1 has both x values negated so one comparison serves both: -9000 against a line at
    // -8000 becomes 9000 > 8000.
    float s = p->side ? -1.0f : 1.0f;
    return p->posX * s > matchState.defenceLineX[p->side ^ 1] * s;
}

void aiRunSpeedChoose(PlayerObject *player, float tx, float tz, int32_t frames)
{
    if (player->actState != 7)
        return;
    int32_t t = player->tiredness;
    int32_t jog = 4864 - 12 * t;
    int32_t top = 6400 - 12 * t;
    int32_t e;
    switch (player->aiRunMode) {
    case 0:
        e = 1792;
        break;
    case 1:
        e = matchState.sideDefending[player->team & 1] && beyondOtherDefence(player) ? top : jog;
        // Nearness is measured to the player's stored target, not to tx and tz, and overrides the
        // faster choice above.
        if (std::fabs(player->posX - player->targetX) < 1024.0f && std::fabs(player->posZ - player->targetZ) < 1024.0f)
            e = 1792;
        break;
    case 5:
    case 6:
        e = top;
        break;
    default: {
        int32_t d = static_cast<int32_t>(std::fabs(player->posZ - tz) + std::fabs(player->posX - tx));
        // Speed needed to arrive in time: 1000 units in 20 frames gives 50 * 100 = 5000. Zero or
        // negative frames skip the division.
        e = (frames > 0 ? d / frames : d) * 100;
        if (e < jog)
            e = jog;
        break;
    }
    }
    bool sprint = (player->inputHeld & 0x2000) != 0;
    if (sprint)
        e = top;
    if (e > top)
        e = top;
    // Above a jog the goal moves halfway to the wanted speed per call, so it rises gradually:
    // wanted 5000 from 4864 gives 4932. A sprint jumps straight to top, and anything slower, such
    // as 1792, becomes the jog.
    if (e > jog)
        player->act.runSpeedGoal = sprint ? top : (e + player->act.runSpeedGoal) / 2;
    else
        player->act.runSpeedGoal = jog;
}

uint8_t aiLastDefender(int32_t side)
{
    uint8_t keeper = side ? 12 : 1;
    uint8_t best = 0;
    for (int id = keeper + 1; id <= keeper + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!p->motion->live)
            continue;
        // Side 0 takes the smallest x and side 1 the largest; on a tie the lower id stays. With no
        // live outfielder the keeper's id is returned.
        if (best == 0 || (side ? p->posX > motPlayers[best].posX : p->posX < motPlayers[best].posX))
            best = static_cast<uint8_t>(id);
    }
    return best ? best : keeper;
}

uint8_t aiPlayerAtPosition(const PlayerObject *player, uint8_t code)
{
    uint8_t first = player->side ? 12 : 1;
    for (int k = 0; k < 11; k++)
        if (motPlayers[first + k].outfield == code)
            return static_cast<uint8_t>(first + k);
    return 0;
}

void aiKeeperSlotFill(int32_t team)
{
    if (team < 0 || team > 1)
        return;
    TeamSheet &sh = g_teamSheet[team];
    const TeamStrategySlot &s = activeStrategy(team);
    auto onPitch = [&](int i) { return mtPlayerRecords[team][sh.lineup[i] & (MT_SQUAD_SLOTS - 1)].onPitch != 0; };
    for (int i = 0; i < 11; i++) {
        // Only a slot with position code 0 whose player is off the pitch needs filling.
        if (s.posCode[i] != 0 || onPitch(i))
            continue;
        for (int j = 0; j < 11; j++) {
            if (!onPitch(j))
                continue;
            // Swapping rather than overwriting keeps every squad entry in the lineup exactly once.
            // The first on-pitch entry is used, and if there is none the lineup is unchanged.
            uint8_t slot = sh.lineup[i];
            sh.lineup[i] = sh.lineup[j];
            sh.lineup[j] = slot;
            matchState.squadModelsStale = 1;
            break;
        }
    }
}

float aiLerpTenth(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 10.0f)
        return b;
    // Between the ends the result is cut to a whole number and must fit 16 bits: 0 to 10 at t 2.5
    // gives 2. The end values return uncut.
    return static_cast<float>(static_cast<int16_t>(((10.0f - t) * a + t * b) / 10.0f));
}

float aiLerpPercent(float a, float b, float p)
{
    if (p <= 0.0f)
        return a;
    if (p >= 100.0f)
        return b;
    return static_cast<float>(static_cast<int16_t>(((100.0f - p) * a + p * b) / 100.0f));
}

float aiStepToward(float target, float value, float step)
{
    // The gap is truncated before the test, so a gap of 5.9 with step 5.5 counts as 5 and snaps to
    // the target.
    if (static_cast<float>(std::abs(static_cast<int32_t>(target - value))) < step)
        return target;
    return target > value ? value + step : value - step;
}

void ballGoalLineCrossPoint(float out[3])
{
    const BallObject &b = ballObject;
    for (int k = 1; k <= 128; k++) {
        float x = (static_cast<float>(128 - k) * b.prevPosX + static_cast<float>(k) * b.posX) / 128.0f;
        // Takes the first of 128 even slices at or past the line: from x 13401 to 13529 that is k
        // = 64, at 13465. If none reaches it, the last slice yields the current position, so out
        // is always filled.
        if (std::abs(static_cast<int32_t>(x)) >= 13465 || k == 128) {
            out[0] = x;
            out[1] = (static_cast<float>(128 - k) * b.prevPosY + static_cast<float>(k) * b.posY) / 128.0f;
            out[2] = (static_cast<float>(128 - k) * b.prevPosZ + static_cast<float>(k) * b.posZ) / 128.0f;
            return;
        }
    }
}
