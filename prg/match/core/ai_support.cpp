// AI support operations.
#include "prg/match/core/ai_support.h"
#include "prg/match/core/match_queries.h"

#include <cmath>
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/actor.h"

// Copies the team's active strategy into its eleven player records and its live levels into
// g_teamTactics. The eleven are ids 1-11 or 12-22 depending on which team actor 1 belongs to, so
// the team number alone doesn't tell where the block starts.
void aiApplyTeamTactics(int32_t team)
{
    if (team < 0 || team > 1)
        return;
    uint8_t first = motPlayers[1].team == team ? 1 : 12;
    const TeamStrategySlot &s = mtActiveStrategy(team);
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = &motPlayers[first + i];
        std::memcpy(p->tacticSettings, s.instr[i], sizeof p->tacticSettings);
        p->tacticPosition = s.setting[i];
        p->tacticRole = s.markKind[i];
        p->ai.markMode = s.markKind[i];
        uint8_t mark = s.markTarget[i];
        // A mark target is an index 0-10 into the other eleven, with 255 for nobody. Index 3
        // becomes actor 15 for a team at ids 1-11 and actor 4 for a team at 12-22; 0 stands for no
        // mark because no player has that id.
        if (mark == 255)
            p->ai.tacticMarkId = 0;
        else
            p->ai.tacticMarkId = static_cast<uint8_t>(mark + (first == 1 ? 12 : 1));
    }
    std::memcpy(g_teamTactics[team].teamLevelLive, s.grades, sizeof s.grades);
}

// Null means a team or slot out of range, or a slot whose record holds player id 0.
static const PlayerAttrBlock *squadAttr(int32_t team, int32_t slot)
{
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS)
        return nullptr;
    uint16_t id = mtPlayerRecords[team][slot].dbPlayerId;
    return id ? dbPlayerAttrBlock(id) : nullptr;
}

int32_t aiSquadPositionFit(int32_t team, int32_t slot, int32_t formationPos)
{
    return dbPositionFit(squadAttr(team, slot), formationPos);
}

int32_t aiPlayerCanPlayClass(const PlayerObject *player, int32_t cls)
{
    return dbPlayerCanPlayClass(squadAttr(player->team, player->squadSlot), cls);
}

int32_t aiPlayerPositionFit(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    if (!rec)
        return 0;
    int32_t fit = aiSquadPositionFit(player->team, player->squadSlot, player->outfield);
    // Lowered by 4, 3, 2, 2, 1, 1 below 10, 20, 30, 40, 50, 60.
    static const int32_t kLower[6] = {4, 3, 2, 2, 1, 1};
    // The ability is unsigned and the test against 60 keeps the index within 0-5: an ability of 25
    // picks entry 2 and costs 2 points, while 60 or more costs nothing.
    uint32_t a = mtAbilityField(rec, 6, 0);
    if (a < 60)
        fit -= kLower[a / 10];
    return fit < 0 ? 0 : fit > 9 ? 9 : fit;
}

void aiPositionSenseSet(PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    int32_t a = rec ? static_cast<int32_t>(mtAbilityField(rec, 6, 0)) : 0;
    // Fit 9 passes the ability through unchanged and lower fits scale it down in whole numbers:
    // ability 80 with fit 6 gives 480 / 9 = 53. Without a record the ability is 0, and so is the
    // result.
    int32_t sense = a * aiPlayerPositionFit(player) / 9;
    player->ai.positionSense = static_cast<uint8_t>(sense > 99 ? 99 : sense);
}

uint8_t aiTendencyShift(uint8_t value, int32_t mode)
{
    uint8_t v = value;
    if (mode == 0)
        v = static_cast<uint8_t>(value + 30);
    else if (mode == 2)
        v = static_cast<uint8_t>(value - 30);
    // The shift is done in 8 bits, so going below zero wraps to a large number: 20 in mode 2
    // becomes 246 and is returned as 0. A value of 0-99 raised by 30 reaches 129 at most, so 150
    // separates wrapped values from real overshoots, which become 99.
    if (v > 150)
        return 0;
    if (v >= 100)
        return 99;
    return v;
}

void aiAllFaceBall()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        // Injured players keep their input, facing and heading; an actor without a record is still
        // turned.
        if (rec && rec->injured)
            continue;
        p->inputHeld = 0;
        uint16_t a = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->facing = a;
        p->heading = a;
    }
}

void aiSetBehaviour(PlayerObject *player, uint8_t behaviour)
{
    player->aiBehaviour = behaviour;
    // The step counter belongs to the behaviour, so a newly set one has to begin at step 0.
    player->aiStep = 0;
}

void aiBehaviourChange(PlayerObject *player, int32_t behaviour)
{
    // Setting the same behaviour again would reset its step, so repeated calls with an unchanged
    // value leave it running.
    if (player->aiBehaviour != static_cast<uint8_t>(behaviour))
        aiSetBehaviour(player, static_cast<uint8_t>(behaviour));
}

void aiSetBehaviourAll(uint8_t behaviour)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        aiSetBehaviour(&motPlayers[id], behaviour);
}

int32_t aiSkipThisFrame(const PlayerObject *player)
{
    // Spreads work over 22 frames: ids 1-22 have different remainders, so each gets its own frame.
    // Player 5 is let through on frames 5, 27, 49 and so on.
    return player->id % 22 == gameSettings.matchFrame % 22 ? 0 : 1;
}

// The defending line of the other side in the player's side-signed frame.
static bool beyondOtherDefence(const PlayerObject *p)
{
    float s = p->side ? -1.0f : 1.0f;
    return p->posX * s > matchState.defenceLineX[p->side ^ 1] * s;
}

void aiRunSpeedChoose(PlayerObject *player, float tx, float tz, int32_t frames)
{
    if (player->actState != ACT_ST_RUN_TO_TARGET)
        return;
    int32_t t = player->tiredness;
    // Tiredness lowers both speeds equally, so top stays 1536 above jog: at 50 they are 4264 and
    // 5800.
    int32_t jog = 4864 - 12 * t;
    int32_t top = 6400 - 12 * t;
    int32_t e;
    switch (player->aiRunMode) {
    case 0:
        e = 1792;
        break;
    case 1:
        e = matchState.sideDefending[player->team & 1] && beyondOtherDefence(player) ? top : jog;
        // Nearness is tested on each axis separately and against the stored target, not the tx, tz
        // passed in.
        if (std::fabs(player->posX - player->targetX) < 1024.0f && std::fabs(player->posZ - player->targetZ) < 1024.0f)
            e = 1792;
        break;
    case 5:
    case 6:
        e = top;
        break;
    default: {
        // The distance per frame in hundredths, in float: a whole-unit
        // division would round the speed down to steps of 100.
        float d = std::fabs(player->posZ - tz) + std::fabs(player->posX - tx);
        // The distance is the sum of both axes, not the straight line. A sum of 1010 over 20
        // frames gives 5050; with no frames left the whole distance counts as one frame's move.
        e = static_cast<int32_t>((frames > 0 ? d / static_cast<float>(frames) : d) * 100.0f);
        if (e < jog)
            e = jog;
        break;
    }
    }
    bool sprint = (player->inputHeld & 0x2000) != 0;
    // The held 0x2000 bit overrides whatever the run mode chose, and further down it also skips
    // the averaging.
    if (sprint)
        e = top;
    if (e > top)
        e = top;
    // The word is shared with other states' scratch (a fresh body contact
    // leaves 0x7fffffff there): a value no run speed takes is not averaged.
    // A goal chosen before he tired further (up to the fresh top speed) is
    // one, and is averaged as any other.
    int32_t prev = player->act.runSpeedGoal;
    if (prev < 0 || prev > 6400)
        prev = e;
    // Above jog the goal moves halfway to e on each call, which smooths changes: from 4864 toward
    // 6400 it goes 5632, then 6016. An e at or below jog stores jog itself at once.
    if (e > jog)
        player->act.runSpeedGoal = sprint ? top : (e + prev) / 2;
    else
        player->act.runSpeedGoal = jog;
}

// Multiplying an x by this sign makes larger values lie further from the side's own goal, so one
// comparison serves both sides.
static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static bool ballOwned() { return matchState.ballOwnerId != 0 && matchState.ballOwnerId != MT_NO_ACTOR; }

static int32_t scaledAbility(const PlayerObject *p, int word, int shift, int32_t floor)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    // A missing record gives 0, not the floor.
    return rec ? mtAbilityScale(static_cast<int32_t>(mtAbilityField(rec, word, shift)), floor) : 0;
}

int32_t aiPressTrigger(const PlayerObject *player, int32_t usePosition)
{
    float s = sideSign(player);
    float a = 0.0f;
    if (usePosition) {
        switch (mtAiSup.positionCode(player)) {
        case 1: case 2: case 8: a = 2560.0f; break;
        case 4: case 5: case 6: a = -2560.0f; break;
        default: break;
        }
    }
    // Modes 0 and 4 settle the answer here, whatever the positions. Modes 1 and 3 shift the margin
    // on top of the position's shift, so it can reach 5120 either way; other modes leave it alone.
    switch (matchState.pressMode[player->team & 1]) {
    case 0: return 0;
    case 1: a += 2560.0f; break;
    case 3: a -= 2560.0f; break;
    case 4: return 1;
    default: break;
    }
    float bx = ballObject.posX;
    if (a * s < s * bx || a + s * bx < s * player->posX)
        return 1;
    // From here on pressing needs an owned ball in the same half of the pitch's width as the
    // player; z = 0 counts with the positive half.
    if (!ballOwned() || (ballObject.posZ < 0.0f) != (player->posZ < 0.0f))
        return 0;
    const PlayerObject *owner = &motPlayers[matchState.ballOwnerId < MOT_ACTOR_COUNT ? matchState.ballOwnerId : 0];
    int32_t k = scaledAbility(player, 2, 7, 30);
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    int32_t b = rec ? (rec->abilityWords[5] >> 27) & 1 : 0;
    // The allowed angle grows with ability and by 16 for the ability bit: k = 80 with the bit set
    // gives 8 + 48 = 56, without it 40. A player without a record gets 32.
    return mtAngleDiff8(owner->facing, owner->playerAngle[player->id]) < k / 10 + (b + 2) * 16;
}

// Stops at 0, since a plain subtraction on the byte would wrap: 1 less 2 gives 0, not 255.
static void countDown(uint8_t *c, int32_t n) { *c = static_cast<uint8_t>(*c > n ? *c - n : 0); }

// Contact kinds of a ball played forward from the back (passes, clearances).
static bool backContactKind()
{
    switch (ballObject.contactKind) {
    case 10: case 11: case 13: case 14: case 15: return true;
    default: return false;
    }
}

static void attackCounts(PlayerObject *p, float s)
{
    // The opposite counter is rearmed while attacking, so defending starts again from a full 16.
    p->defencePhaseCount = 16;
    int32_t code = mtAiSup.positionCode(p);
    if (code == 4 || code == 5 || code == 6) {
        p->attackPhaseCount = 0;
        return;
    }
    if (code != 1 && code != 2 && code != 8)
        countDown(&p->attackPhaseCount, 1);
    // Codes 1, 2 and 8 lose one per update and the remaining codes two; with the ball owned,
    // ability adds one or two more. At the fastest, four per update, 16 runs out in four updates.
    countDown(&p->attackPhaseCount, 1);
    if (ballOwned()) {
        int32_t v = scaledAbility(p, 5, 0, 40);
        if (v >= 50 && v <= 79)
            countDown(&p->attackPhaseCount, 1);
        else if (v >= 80 && v <= 99)
            countDown(&p->attackPhaseCount, 2);
    }
    int32_t side = p->side;
    bool forward = false;
    for (int k = 0; k < 3; k++)
        forward = forward || mtAiSup.forwardRoleId(k) == p->id;
    if ((mtAiSup.sideAttackFlag(side) && p->posX * s > 0.0f) ||
        std::fabs(p->posX - matchState.shapeFrontX[side]) < 3072.0f || forward)
        p->attackPhaseCount = 0;
    // This must follow the zeroing above: a player just set to 0 who meets these conditions ends
    // with 1.
    if (mtAiSup.playInOwnHalf(p) && p->posX * s < matchState.shapeLineX[side] * s) {
        if (mtAiSup.sideAttackFlag(side) || (backContactKind() && p->posX * s < ballObject.posX * s))
            p->attackPhaseCount = static_cast<uint8_t>(p->attackPhaseCount + 1);
    }
}

static void defenceCounts(PlayerObject *p, float s)
{
    // Only class 0 counts down here; classes 1 and 2 just have their attack count set to a lower
    // start.
    switch (mtAiSup.positionClassOrTactic(p, 1)) {
    case 0:
        p->attackPhaseCount = 16;
        countDown(&p->defencePhaseCount, 1);
        break;
    case 1: p->attackPhaseCount = 8; break;
    case 2: p->attackPhaseCount = 6; break;
    default: break;
    }
    // When both zone tests hold, the whole countdown is skipped, including the immediate 0 for
    // codes 1, 2 and 8.
    if (!(mtAiSup.inAttackZone(p) && mtAiSup.playInAttackBand3(p))) {
        int32_t v = scaledAbility(p, 0, 11, 20);
        if (v >= 60 && v <= 99)
            countDown(&p->defencePhaseCount, 1);
        int32_t band = mtCpuAi.playDepthBand(p->id);
        if (band == 4 || band == 5)
            countDown(&p->defencePhaseCount, 2);
        else if (band >= 1 && band <= 3)
            countDown(&p->defencePhaseCount, 1);
        int32_t code = mtAiSup.positionCode(p);
        if (code == 1 || code == 2 || code == 8) {
            p->defencePhaseCount = 0;
            // Returning here also skips the increment at the end, so these codes stay at 0.
            return;
        }
        if (code != 4 && code != 5 && code != 6)
            countDown(&p->defencePhaseCount, 1);
        countDown(&p->defencePhaseCount, 1);
    }
    int32_t side = p->side;
    int32_t other = side ^ 1;
    if ((mtAiSup.sideAttackFlag(other) && mtAiSup.playInOwnHalf(p)) ||
        std::fabs(p->posX - matchState.defenceLineX[side]) < 3072.0f)
        p->defencePhaseCount = 0;
    if (mtAiSup.playInOpponentHalf(p) && p->posX * s > matchState.shapeLineX[side] * s) {
        if (mtAiSup.sideAttackFlag(other) || !backContactKind() || p->posX * s > ballObject.posX * s)
            p->defencePhaseCount = static_cast<uint8_t>(p->defencePhaseCount + 1);
    }
}

void aiPhaseCountsUpdate(PlayerObject *player)
{
    // Both counters therefore move in steps of 22 frames, not single frames.
    if (aiSkipThisFrame(player))
        return;
    float s = sideSign(player);
    if (matchState.sideDefending[player->team & 1] == 0)
        attackCounts(player, s);
    else
        defenceCounts(player, s);
}

uint8_t aiKeepApart(const PlayerObject *player, float distance, uint8_t *id)
{
    // The caller's id is kept between calls, and a new blocking player is looked for only when
    // none is held.
    if (*id == 0)
        *id = mtAiSup.blockingPlayerFind(player, distance);
    if (*id == 0 || *id >= MOT_ACTOR_COUNT)
        return *id = 0;
    float tz = motPlayers[*id].targetZ;
    float v = mtAiSup.moveTargetGet();
    float diff = v - tz;
    if (std::fabs(diff) < distance) {
        // Pushes the z target out to exactly the wanted distance from the other's target: with
        // 1000 there and a distance of 512, 1200 becomes 1512. Equal targets move to the lower
        // side.
        v = diff > 0.0f ? tz + distance : tz - distance;
        mtAiSup.moveTargetSet(v);
    }
    // The extra 256 keeps the id held after a push, which leaves the gap at the distance itself;
    // letting go there would cause a new search on the next call.
    if (std::fabs(v - tz) > distance + 256.0f)
        *id = 0;
    return *id;
}

uint8_t aiLastDefender(int32_t side)
{
    uint8_t keeper = side ? 12 : 1;
    uint8_t best = 0;
    for (int id = keeper + 1; id <= keeper + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!p->motion->live)
            continue;
        // The player nearest his own goal wins: lowest x for side 0, highest for side 1. On a tie
        // the lower id stays, and with no live outfield player the keeper's id is returned.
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
    const TeamStrategySlot &s = mtActiveStrategy(team);
    auto onPitch = [&](int i) { return mtPlayerRecords[team][sh.lineup[i] & (MT_SQUAD_SLOTS - 1)].onPitch != 0; };
    for (int i = 0; i < 11; i++) {
        // Only a slot with position code 0 whose player is off the pitch is filled, by swapping
        // with the first lineup entry that is on it. If nobody is on the pitch the lineup stays as
        // it is.
        if (s.posCode[i] != 0 || onPitch(i))
            continue;
        for (int j = 0; j < 11; j++) {
            if (!onPitch(j))
                continue;
            uint8_t slot = sh.lineup[i];
            sh.lineup[i] = sh.lineup[j];
            sh.lineup[j] = slot;
            matchState.squadModelsStale = 1;
            break;
        }
    }
}

// Truncated to a whole number and kept to its low 16 bits (a value beyond
// the 16-bit range wraps, the same on every machine; a float converted
// straight to a 16-bit integer out of its range is undefined).
static float to16(float v) { return static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(v))); }

float aiLerpTenth(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 10.0f)
        return b;
    // Only values in between are truncated; the ends return a or b untouched. From 0 to 105 at t =
    // 3 the result is 31, not 31.5.
    return to16(((10.0f - t) * a + t * b) / 10.0f);
}

float aiLerpPercent(float a, float b, float p)
{
    if (p <= 0.0f)
        return a;
    if (p >= 100.0f)
        return b;
    return to16(((100.0f - p) * a + p * b) / 100.0f);
}

float aiStepToward(float target, float value, float step)
{
    // The difference loses its fraction before the comparison, so the snap comes slightly early:
    // 5.75 away with a step of 5.5 already returns the target. This also prevents overshooting.
    if (static_cast<float>(std::abs(static_cast<int32_t>(target - value))) < step)
        return target;
    return target > value ? value + step : value - step;
}

void ballGoalLineCrossPoint(float out[3])
{
    const BallObject &b = ballObject;
    for (int k = 1; k <= 128; k++) {
        float x = (static_cast<float>(128 - k) * b.prevPosX + static_cast<float>(k) * b.posX) / 128.0f;
        // Walks the last move in 128 equal parts and takes the first point at or past 13465 on
        // either end: from x 13400 to 13528 that is k = 65. If none gets there, k = 128 yields the
        // current position, so out is filled in every case.
        if (std::abs(static_cast<int32_t>(x)) >= 13465 || k == 128) {
            out[0] = x;
            out[1] = (static_cast<float>(128 - k) * b.prevPosY + static_cast<float>(k) * b.posY) / 128.0f;
            out[2] = (static_cast<float>(128 - k) * b.prevPosZ + static_cast<float>(k) * b.posZ) / 128.0f;
            return;
        }
    }
}
