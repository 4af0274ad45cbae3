// Feints and tricks of a computer holder, played as a human would: the
// stick and buttons moved over a few frames.  A call with no trick running
// stores the kind and starts the side's trickFrames counter; the dispatcher
// then calls every frame with the stored kind and counts down.  A trick
// writes only the input word, the plan word, the stick angle and deflection
// and a feint request for the dribbling state.  Also here: the decision
// whether a dribbling holder starts a trick now.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"

namespace {

bool feintSkipped(const PlayerObject *p) { return p->actState == ACT_ST_SHOOT || p->actState == ACT_ST_TRICK; }
void direction(PlayerObject *p, int32_t a) { aiInputSetDirection(p, a & 0xffff, 0); }
void stick(PlayerObject *p, int32_t a, uint8_t level)
{
    p->stickAngle = static_cast<uint16_t>(a);
    p->stickLevel = level;
}
void planWord(PlayerObject *p, int32_t w)
{
    cpuPlanFlagsW(p) = w;
    p->inputHeld = static_cast<uint32_t>(w);
}
void planWordOr(PlayerObject *p, int32_t w)
{
    cpuPlanFlagsW(p) |= w;
    p->inputHeld = static_cast<uint32_t>(cpuPlanFlagsW(p));
}

// +0x4000 toward the side he stands on (the centre stripe counts +).
int32_t sideOffset(const PlayerObject *p)
{
    if (aiAbsTrunc(p->posZ) <= 5160)
        return 0x4000;
    return (aiSide(p) == 0 && p->posZ >= 0.0f) || (aiSide(p) == 1 && p->posZ < 0.0f) ? 0x4000 : -0x4000;
}

int32_t kind2Start(const PlayerObject *p)
{
    if (aiAbsTrunc(p->posZ) > 7449)
        return (p->posX > 0.0f && p->posZ < 0.0f) || (p->posX <= 0.0f && p->posZ >= 0.0f) ? 20 : 10;
    int32_t chance = static_cast<int32_t>((actAbilityWord(p, 7) >> 26) & 7);
    if (mtRandomPercent(static_cast<int16_t>(chance)))
        return mtRandom(2) != 0 ? 10 : 20;
    return aiF(p, 6, 21) ? 10 : 20;
}

bool turnAndGoBlocked(const PlayerObject *p)
{
    return (p->actState == ACT_ST_DRIBBLE && (p->actSub == 0x70 || p->actSub == 0x74)) ||
           (p->actState == ACT_ST_FREE_RUN && p->actSub == 20);
}

// Kind 9, the turn-and-go; false when it must not start.
bool turnAndGo(PlayerObject *p, uint8_t &frames)
{
    if (frames == 0 && turnAndGoBlocked(p))
        return false;
    if (p->speed < 4096) {
        direction(p, p->facing);
        return true;
    }
    int32_t d = (p->facing + sideOffset(p)) & 0xffff;
    if (aiAbsTrunc(p->posX) > 12185 && mtAngleDiff8(p->aimDir, d) < 48)
        d += 0x8000;
    direction(p, d);
    planWordOr(p, 0x4000);
    if ((p->actState == ACT_ST_DRIBBLE && (p->actSub == 0x70 || p->actSub == 0x74) &&
         (aiAbsTrunc(p->posX) > 12057 || aiAbsTrunc(p->posZ) > 7193)) ||
        (p->actState == ACT_ST_FREE_RUN && p->actSub == 20)) {
        aiScratch.trickKind[aiSide(p)] = 10;
        aiInputSetDirection(p, AI_NO_DIR, 0);
        frames = 60;
    }
    return true;
}

void kind3(PlayerObject *p)
{
    if (!feintSkipped(p)) {
        if (matchState.ballOwnerId == p->id && p->ballDistSq < 0x40000u) {
            p->inputPressed = 0x40;
            p->ai.feintCode = 3;
        }
        return;
    }
    if (p->ai.feintCode != 3)
        return;
    if (mtAngleDiff8(p->facing, p->attackGoalAngle) < 48 && cpuPlayDepthBand(p->id) == 5)
        direction(p, p->facing + (aiF(p, 6, 21) ? 0x2000 : -0x2000));
    else
        direction(p, p->attackGoalAngle);
}

}  // namespace

void cpuTrickRun(PlayerObject *p, int32_t kind)
{
    int32_t side = aiSide(p);
    aiScratch.trickKind[side] = static_cast<uint8_t>(kind);
    uint8_t &frames = aiScratch.trickFrames[side];
    int32_t f = frames;
    int32_t start = 0;
    switch (kind) {
    case 1:
        if (!feintSkipped(p))
            p->ai.actionParam = mtRandom(2) != 0 ? 2 : 8;
        start = 5;
        break;
    case 2:
        direction(p, p->facing);
        if (!feintSkipped(p)) {
            if (f == 7 || f == 9)
                stick(p, p->facing + 0x4000, 1);
            else if (f == 17 || f == 19)
                stick(p, p->facing - 0x4000, 1);
            else if (f == 10)
                frames = 1;
        }
        if (frames == 0)
            start = kind2Start(p);
        break;
    case 3:
        kind3(p);
        start = 5;
        break;
    case 4:
        if (!feintSkipped(p))
            p->ai.actionParam = 4;
        start = 5;
        break;
    case 5:
        if (p->speed >= 4096 && p->actState != ACT_ST_DASH) {
            direction(p, p->facing + sideOffset(p));
            planWordOr(p, 0x4000);
        } else {
            direction(p, p->facing);
        }
        start = 20;
        break;
    case 6:
        aiInputSetDirection(p, (p->facing + (aiSign(p) * p->posZ >= 0.0f ? 0x4000 : -0x4000)) & 0xffff, 1);
        break;
    case 7:
        if (f != 0 && p->speed == 0) {
            frames = 0;
            break;
        }
        if (matchState.ballOwnerId != 0 && (f / 10) % 2 == 1)
            planWord(p, 0x2000);
        start = 200;
        break;
    case 8: {
        if (frames == 0)
            frames = 5;
        direction(p, p->facing);
        static const int32_t turn[6] = {0, 0x8000, 0x6000, 0x4000, 0x2000, 0};
        if (frames >= 1 && frames <= 5)
            stick(p, p->facing + turn[frames], 4);
        break;
    }
    case 9:
        if (!turnAndGo(p, frames))
            return;
        start = 60;
        break;
    case 10:
        if ((p->actState == ACT_ST_FREE_RUN && p->actSub != 20) || cpuOpponentWithin(p, 1024))
            frames = 0;
        else
            direction(p, p->facing + 0x8000);
        break;
    case 11:
        if (p->speed < 2048)
            direction(p, p->facing);
        else
            planWord(p, 0x4000);
        start = 20;
        break;
    case 12:
        planWord(p, 0x3000);
        start = 10;
        break;
    case 13:
        direction(p, mtAngleTurnToward(p->ownGoalAngle, p->attackGoalAngle, 0x2800));
        p->inputHeld = static_cast<uint32_t>(cpuPlanFlagsW(p));
        start = 10;
        break;
    default: return;
    }
    if (frames == 0 && start != 0)
        frames = static_cast<uint8_t>(start);
}

int32_t cpuTurnBackTest(const PlayerObject *p)
{
    return p->actState == ACT_ST_FREE_RUN && aiSign(p) * p->posX >= -12057.0f && aiAbsTrunc(p->posZ) <= 7705 &&
           matchState.ballOwnerId != 0 && mtAngleDiff8(p->facing, p->attackGoalAngle) >= 48 && p->speed > 2048;
}

// ---------------------------------------------------------------------------
// The feint decision.

namespace {

struct Feint {
    PlayerObject *p;
    int32_t sk;
};

bool draw(int32_t n) { return mtRandom(n) == 0; }
bool tries(const Feint &f, int32_t o) { return draw(o * ((120 - f.sk) / 10)); }
bool oppIn(const PlayerObject *p, int32_t dir, int32_t w, uint32_t d2) { return !cpuLane(p, dir, w, d2); }
int32_t start(PlayerObject *p, int32_t kind)
{
    cpuTrickRun(p, kind);
    return 1;
}

bool keeperFeint(const Feint &f)
{
    PlayerObject *p = f.p;
    if (cpuPlayDepthBand(p->id) != 5 || cpuOpponentWithin(p, 1280))
        return false;
    const PlayerObject *k = &motPlayers[cpuFirstOfOther(p)];
    uint32_t d = p->playerDistSq[k->id];
    return aiAbsTrunc(p->posZ) < 939 && mtAngleDiff8(p->facing, p->aimDir) < 8 && d > 2876416u && d < 3326976u &&
           mtAngleDiff8(k->heading, p->aimDir) > 96 && mtAngleDiff8(p->attackGoalAngle, p->playerAngle[k->id]) < 8;
}

int32_t odds(const Feint &f)
{
    PlayerObject *p = f.p;
    int32_t o = (99 - f.sk) / 3;
    if (mtRandom(100) < cpuKeyPlayerWeight(p, 2))
        o /= 3;
    if (aiF(p, 3, 31))
        o /= 3;
    return o < 2 ? 2 : o;
}

int32_t band2Factor(int32_t sk)
{
    if (sk >= 96)
        return 3;
    if (sk >= 91)
        return 5;
    if (sk >= 81)
        return 10;
    if (sk >= 71)
        return 20;
    if (sk >= 51)
        return 200 - sk;
    return 255;
}

// Rule 9, in the second attacking band near the middle.
int32_t centralTricks(const Feint &f, int32_t o)
{
    PlayerObject *p = f.p;
    bool t = tries(f, o);
    if (f.sk > 50 && t)
        return start(p, 1);
    t = tries(f, o);
    bool noTrick3 = !oppIn(p, p->facing, 24, 0x240000) ||
                    (mtAngleDiff8(p->aimDir, p->facing) > 15 && mtAngleDiff8(cpuBallGoalAngle(p), p->facing) > 31) ||
                    f.sk < 51 || !t;
    if (!noTrick3)
        return start(p, 3);
    t = tries(f, o);
    if (f.sk > 50 && t)
        return start(p, 2);
    if (matchState.ballOwnerId != 0 && p->actState != ACT_ST_STRIKE) {
        bool d = draw((120 - f.sk) * o);
        if (f.sk > 60 && p->facing == p->aimDir && !cpuOpponentWithin(p, 1024) && d)
            return start(p, 7);
    }
    return 0;
}

int32_t lastChance(const Feint &f, int32_t o)
{
    PlayerObject *p = f.p;
    if (!(cpuPlayInAttackBand1(p) && aiAbsTrunc(p->posZ) < 6681 && aiAbsTrunc(p->posX) < 11417 && f.sk > 40 &&
          mtAngleDiff8(p->facing, p->aimDir) < 32))
        return 0;
    int32_t draw50 = mtRandomPercent(static_cast<int16_t>(f.sk - 50));
    if (cpuCountPlayersInCone(p, p->aimDir, 32, 0x900000, 1) == 1 && draw50)
        o /= 2;
    if (!actSkillCheck(p))
        o = 30;
    bool d = draw((120 - f.sk) * o);
    if (!oppIn(p, p->aimDir, 24, 0x310000) || cpuOpponentWithin(p, 768) || !d) {
        // The list's own draw is made before its conditions are looked at.
        bool again = draw((120 - f.sk) * o);
        if (!cpuPlayInAttackBand3(p) || aiAbsTrunc(p->posZ) >= 4136 || aiScratch.holderFacingAway[aiSide(p)] ||
            !cpuOpponentWithin(p, 1024) || mtAngleDiff8(p->facing, p->attackGoalAngle) < 33 ||
            !oppIn(p, p->facing, 24, 0x190000) || !again)
            return 0;
    }
    return start(p, 8);
}

}  // namespace

int32_t cpuFeintTry(PlayerObject *p)
{
    Feint f{p, aiS(p, 1, 21, 40)};
    int32_t side = aiSide(p);
    uint8_t level = aiScratch.planLevel;
    if (level == 0 || (level == 1 && mtRandom(10) != 0))
        return 0;
    if (!((p->actState == ACT_ST_FREE_RUN && p->actSub == 16) || (p->actState == ACT_ST_DASH && p->actSub == 3)))
        return 0;
    if (matchState.ballOwnerId == 0 || mtAngleDiff8(p->aimDir, p->facing) > 32 || p->bumped)
        return 0;
    if (keeperFeint(f))
        return start(p, 3);
    if (cpuSides.holderUnpressed[side] || cpuOpponentPressure(p, p->aimDir, 48, 0x240000) == 1)
        return 0;
    int32_t o = odds(f);
    if (cpuPlayDepthBand(p->id) == 4 && mtAngleDiff8(p->facing, p->aimDir) < 16 &&
        oppIn(p, p->aimDir, 32, 0x240000)) {
        int32_t c = (side == 0 && p->posZ >= 0.0f) || (side == 1 && p->posZ < 0.0f) ? 0x4000 : -0x4000;
        if (!oppIn(p, p->aimDir + c, 32, 0x240000)) {
            bool t = tries(f, o);
            if (f.sk > 60 && t)
                return start(p, 3);
            t = tries(f, o);
            if (f.sk > 60 && t)
                return start(p, 2);
        }
    }
    if (cpuPlayInAttackBand1(p) && !cpuOpponentWithin(p, 1280)) {
        bool t = tries(f, o);
        if (f.sk > 60 && t)
            return start(p, 2);
    }
    if (cpuPlayInAttackBand2(p)) {
        bool d = draw((10 - f.sk / 10) * band2Factor(f.sk));
        if (!cpuOpponentWithin(p, 1024) && d)
            return start(p, 2);
    }
    if (cpuPlayInOpponentHalf(p) && aiAbsTrunc(p->posZ) < 5160 && oppIn(p, p->aimDir, 24, 0x190000) &&
        mtAngleDiff8(p->facing, p->aimDir) < 16) {
        bool d = draw(2 * o * ((120 - 20 * aiF(p, 3, 31) - f.sk) / 10));
        if (p->speed > 4096 && d)
            return start(p, 5);
        if (draw(3 * o * ((120 - f.sk) / 10)))
            return start(p, 6);
    }
    if (cpuPlayInAttackBand2(p) && aiAbsTrunc(p->posZ) < 5160) {
        int32_t r = centralTricks(f, o);
        if (r)
            return r;
    }
    return lastChance(f, o);
}
