// The side that conceded, during the goal celebration: its players stop,
// turn to the ball or away, hang their heads, argue, walk back toward their
// places and keep out of the celebrating group (sub-states 130-142).  Their
// gestures are scene actions; the reaction targets keep clear of the
// celebration spot and never lead deeper into a goal.
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>
#include <cstdlib>

#include "prg/ai/team/team.h"
#include "prg/data/team_sheet.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/rules/rules.h"
#include "prg/scenes/pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static uint16_t motionOf(SceneActor *a) { return a->player->motion->motionId; }
static const PlayerObject *scorer() { return &motPlayers[phsCelebScorerId()]; }
static bool isKeeper(const PlayerObject *p) { return p->outfield == 0; }

static int32_t bearing(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
static int32_t toTarget(const PlayerObject *p) { return bearing(p, p->targetX, p->targetZ); }
static int32_t toCentre(const PlayerObject *p) { return bearing(p, 0.0f, 0.0f); }
static int32_t toHalfway(const PlayerObject *p) { return bearing(p, 0.0f, p->posZ); }
static bool standing(uint16_t m) { return m == 0 || m == 280 || m == 1161; }
static bool onPitch(const PlayerObject *p) { return std::fabs(p->posX) <= 13465.0f && std::fabs(p->posZ) <= 8729.0f; }
static uint8_t nearest(const PlayerObject *p, bool own) { return p->nearList[own ? p->side : p->side ^ 1][0]; }

static bool within(const PlayerObject *p, uint8_t id, uint32_t dist)
{
    return id != MT_NO_ACTOR && p->playerDistSq[id] < dist * dist;
}

static void startAction(SceneActor *a, int32_t code, uint8_t loops = 0) { phsActionStart(a, code, 1, loops); }

// The goal mouth: inside the goal area between the posts.
static bool inGoalMouth(const PlayerObject *p)
{
    float edge = isKeeper(p) ? 13209.0f : 12697.0f;
    return std::fabs(p->posX) > edge && std::fabs(p->posZ) <= 951.0f;
}

int32_t phsSegmentsCross(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz)
{
    if (std::fmax(ax, bx) < std::fmin(cx, dx) || std::fmax(cx, dx) < std::fmin(ax, bx) ||
        std::fmax(az, bz) < std::fmin(cz, dz) || std::fmax(cz, dz) < std::fmin(az, bz))
        return 0;
    auto cross = [](float ox, float oz, float px, float pz, float qx, float qz) {
        return (px - ox) * (qz - oz) - (pz - oz) * (qx - ox);
    };
    float d1 = cross(ax, az, bx, bz, cx, cz), d2 = cross(ax, az, bx, bz, dx, dz);
    float d3 = cross(cx, cz, dx, dz, ax, az), d4 = cross(cx, cz, dx, dz, bx, bz);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f));
}

int32_t phsCelebLoserDejected(SceneActor *a)
{
    if (mtRandom(10) == 0)
        return 0;
    const PlayerObject *p = a->player;
    int32_t own = mtTeamScore(p->team & 1, 0), other = mtTeamScore((p->team & 1) ^ 1, 0);
    int32_t behind = other - own;
    if (behind >= 3 && behind <= 5)
        return 1;
    uint8_t m = mtMatchMinute();
    bool late = (m >= 40 && m <= 45) || (m >= 75 && m <= 90) || (m >= 95 && m <= 105) || (m >= 110 && m <= 120);
    if (behind <= 0 && behind >= -2 && late)
        return 1;
    if (matchState.goldenGoalFlag)
        return mtRandom(2) == 0;
    return 0;
}

// Moves a reaction target of an outfield player away from the celebration.
static void avoidSpot(SceneActor *a, float *x, float *z)
{
    const PlayerObject *p = a->player;
    const PlayerObject *s = scorer();
    if ((p->team & 1) == (s->team & 1) || isKeeper(p))
        return;
    const CelebState &st = phsRecords.celebState;
    if (mtDistSqF(*x, *z, st.spotX, st.spotZ) < 2048.0f * 2048.0f) {
        bool both = std::fabs(st.spotZ) > 4364.5f && std::fabs(*z) > 4364.5f && (st.spotZ > 0.0f) == (*z > 0.0f);
        float sign = both ? (*z > 0.0f ? 1.0f : -1.0f) : (p->posZ >= 0.0f ? 1.0f : -1.0f);
        *z = 4364.5f * sign;
    }
    if (phsSegmentsCross(p->posX, p->posZ, *x, *z, s->posX, s->posZ, st.spotX, st.spotZ))
        *z = -*z;
    *x = std::fmax(-13465.0f, std::fmin(13465.0f, *x));
    *z = std::fmax(-8729.0f, std::fmin(8729.0f, *z));
}

void phsCelebLoserTarget(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (matchState.goldenGoalFlag) {
        p->targetX = 0.0f;
        p->targetZ = 8729.0f;
        return;
    }
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    avoidSpot(a, &p->targetX, &p->targetZ);
}

void phsCelebLoserTargetClamp(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetX = std::fmax(-12185.0f, std::fmin(12185.0f, p->targetX));
    p->targetZ = std::fmax(-7449.0f, std::fmin(7449.0f, p->targetZ));
    if (inGoalMouth(p) && mtAngleDiff8(toTarget(p), toCentre(p)) <= 64) {
        p->targetX = p->posX < 0.0f ? -11929.0f : 11929.0f;
        p->targetZ = std::fabs(p->posZ) <= 683.0f ? p->posZ : 0.0f;
    }
}

static void newTarget(SceneActor *a)
{
    phsCelebLoserTarget(a);
    phsCelebLoserTargetClamp(a);
}

// A point 1280 from the centre spot in a random direction.
static void nearCentreTarget(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t r = mtRandom(65536);
    p->targetX = float(mtCosMul(r, 1280));
    p->targetZ = float(mtSinMul(r, 1280));
    avoidSpot(a, &p->targetX, &p->targetZ);
    phsCelebLoserTargetClamp(a);
}

static void faceTarget(PlayerObject *p) { p->targetFacing = uint16_t(toTarget(p)); }

static void walkOn(SceneActor *a)
{
    motStart(mot(a), 808, 0.0f);
    a->player->moveStep = 128;
    a->player->actSub = 130;
}

static bool nobodyRuns(int32_t code) { return phsActionCount(code) == 0; }

static bool mateRuns(SceneActor *a, int32_t code)
{
    const PlayerObject *p = a->player;
    if (code > 144 || phsActionCount(code) == 0)
        return false;
    for (int32_t i = 0; i < 10; i++) {
        uint8_t id = p->nearList[p->side][i];
        if (id == MT_NO_ACTOR)
            break;
        if (p->playerDistSq[id] > 5376u * 5376u)
            break;
        if (phsActorGet(id)->work->actionCode == code)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// First reactions.

static uint8_t keeperReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == 600) {
        p->targetFacing = uint16_t(p->facing + mtRandom(16384) - 0x8000);
        startAction(a, 14);
        return 137;
    }
    if (m == 808) {
        newTarget(a);
        faceTarget(p);
        if (mtRandom(2) == 0 && mtAngleDiff8(toCentre(p), p->targetFacing) <= 64) {
            startAction(a, 98);
        } else {
            p->targetFacing = p->facing;
            startAction(a, 21);
        }
        return 137;
    }
    if (ballObject.contactKind == 9) {
        p->targetFacing = p->facing;
        startAction(a, mtRandom(3) == 0 ? 45 : 22);
        return 137;
    }
    int32_t b = toHalfway(p);
    int32_t d = mtAngleDiff(p->facing, b);
    if (d > 8192 && d <= 0x4000) {
        p->moveStep = 0;
        p->targetFacing = uint16_t(b);
        static const int32_t k[3] = {94, 95, 25};
        startAction(a, k[mtRandom(3)]);
        return 140;
    }
    if (d > 0x4000) {
        p->targetFacing = uint16_t(b);
        if (mtRandom(std::fabs(p->posX) > 9241.0f ? 2 : 1) != 0)
            startAction(a, mtAngleDiff8(p->facing, b) > 63 ? 97 : 96);
        else
            startAction(a, 39);
        return 137;
    }
    uint8_t m8 = nearest(p, true);
    if (within(p, m8, 1024) && mtAngleDiff8(p->facing, p->playerAngle[m8]) <= 64 && mtRandom(3) == 0) {
        p->moveStep = 0;
        p->targetFacing = p->playerAngle[m8];
        startAction(a, 49);
        return 140;
    }
    p->moveStep = 0;
    p->targetFacing = p->facing;
    startAction(a, 22);
    return 137;
}

static uint8_t ownGoalReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == 600 || m == 585) {
        if (inGoalMouth(p)) {
            p->targetFacing = p->facing;
            startAction(a, 134);
            return 132;
        }
        if (m != 585) {
            motChangeSynced(mot(a), 585, 0.0f);
            return 0;
        }
        if (phsCelebLoserDejected(a) && motIsAtFrame(mot(a), 0.0f)) {
            p->targetFacing = p->facing;
            startAction(a, 24, uint8_t(5 + mtRandom(10)));
            phsRecords.celebState.kind = CELEB_KIND_NONE;
            return 137;
        }
    }
    if (p->speed != 0 && !standing(motionOf(a)) && inGoalMouth(p)) {
        p->targetFacing = p->facing;
        actTurnToFace(p, p->facing);
        return 132;
    }
    p->speed = 0;
    p->targetFacing = p->facing;
    static const int32_t k[3] = {12, 23, 47};
    int32_t code = k[mtRandom(3)];
    startAction(a, code, uint8_t(10 + mtRandom(10)));
    phsRecords.celebState.kind = CELEB_KIND_NONE;
    return 137;
}

static uint8_t goldenGoalReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == 600) {
        if (inGoalMouth(p)) {
            startAction(a, 134);
            return 132;
        }
        return 131;
    }
    if (p->speed != 0 && !standing(m)) {
        actTurnToFace(p, p->ballAngle);
        return 132;
    }
    int32_t r = mtRandom(4);
    int32_t code = r == 0 ? 12 : r == 1 ? 23 : r == 2 ? 55 : 47;
    bool ok = (code == 12 || code == 47) ? nobodyRuns(code) : phsActionCount(code) < 2;
    if (code == 47 && inGoalMouth(p))
        ok = false;
    if (!ok) {
        p->moveStep = 0;
        actTurnToFace(p, p->ballAngle);
        return 135;
    }
    startAction(a, code, uint8_t(10 + mtRandom(5)));
    return 137;
}

static uint8_t refused(SceneActor *a)
{
    a->player->moveStep = 0;
    a->work->actionCode = 0;
    return 135;
}

uint8_t phsCelebLoserReactChoose(SceneActor *a)
{
    PlayerObject *p = a->player;
    a->work->actionTag = 0;
    a->work->actionCode = 0;
    actPerceptionRefresh(p, 1);
    a->work->queueSlot = 1;
    if (isKeeper(p))
        return keeperReact(a);
    if (phsRecords.celebState.kind == 25 && p->id == phsCelebScorerId())
        return ownGoalReact(a);
    if (matchState.goldenGoalFlag && mtRandom(10) > 5)
        return goldenGoalReact(a);
    uint16_t m = motionOf(a);
    int32_t toBall = bearing(p, ballObject.predX[0], ballObject.predZ[0]);
    if (mtAngleDiff8(p->facing, toBall) <= 64) {
        if (p->speed > 1792 || m == 600)
            return 131;
        if (p->speed == 0 || standing(m)) {
            p->speed = 0;
            int32_t code;
            bool ok;
            if (phsCelebLoserDejected(a)) {
                static const int32_t k[3] = {56, 48, 8};
                code = k[mtRandom(3)];
                ok = nobodyRuns(code);
            } else {
                static const int32_t k[4] = {40, 45, 39, 13};
                code = k[mtRandom(4)];
                ok = code == 40 ? nobodyRuns(40) && nobodyRuns(42) : nobodyRuns(code);
            }
            if (!ok || !phsActionFitsTurn(a, code))
                return refused(a);
            phsCelebLoserTarget(a);
            if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 512.0f * 512.0f) {
                int32_t r = mtRandom(65536);
                p->targetX += float(mtCosMul(r, 1280));
                p->targetZ += float(mtSinMul(r, 1280));
                avoidSpot(a, &p->targetX, &p->targetZ);
            }
            phsCelebLoserTargetClamp(a);
            faceTarget(p);
            startAction(a, code);
            return 137;
        }
        if (nobodyRuns(37) && nobodyRuns(38)) {
            newTarget(a);
            startAction(a, 37);
            return 137;
        }
        if (nobodyRuns(21)) {
            startAction(a, 21);
            return 137;
        }
        newTarget(a);
        faceTarget(p);
        if (mtAngleDiff8(p->facing, p->targetFacing) <= 64) {
            p->moveStep = 128;
            return 133;
        }
        if (mtRandom(2) == 0 && nobodyRuns(40) && nobodyRuns(42) && phsActionFitsTurn(a, 40)) {
            startAction(a, 40);
            return 137;
        }
        if (nobodyRuns(32) && phsActionFitsTurn(a, 32)) {
            startAction(a, 32);
            return 137;
        }
        p->heading = p->facing;
        return 133;
    }
    if (p->speed != 0 && !standing(m)) {
        p->targetFacing = p->facing;
        actTurnToFace(p, p->ballAngle);
        return 132;
    }
    MotionInstance *mi = mot(a);
    mi->mirror = uint16_t(p->ballAngle - p->facing) > 0x8000;
    mtPlayerMotionFlagSet(p->id, 0);
    motBlendTo(mi, 438, 0.0f, 6);
    return 141;
}

// ---------------------------------------------------------------------------
// Stepping aside.

static void stepAside(SceneActor *a, const PlayerObject *runner, float dist)
{
    PlayerObject *p = a->player;
    int32_t toMe = bearing(runner, p->posX, p->posZ);
    int32_t e = mtAngleDiff(toMe, runner->heading);
    int32_t s = uint16_t(toMe - runner->heading) <= 0x8000 ? 1 : -1;
    int32_t want = runner->heading + s * (0x4000 - e);
    p->targetFacing = uint16_t(mtAngleTurnToward(want, p->facing, 256));
    p->targetX = p->posX + float(mtCosMul(p->targetFacing, int32_t(dist)));
    p->targetZ = p->posZ + float(mtSinMul(p->targetFacing, int32_t(dist)));
}

static bool runsAt(const PlayerObject *runner, const PlayerObject *p)
{
    return mtAngleDiff(bearing(runner, p->posX, p->posZ), runner->heading) <= 0x2000;
}

int32_t phsCelebLoserLookCheck(SceneActor *a, int32_t mode)
{
    PlayerObject *p = a->player;
    const PlayerObject *s = scorer();
    if (p == s || (p->team & 1) == (s->team & 1))
        return 0;
    float d = float(p->playerDistSq[s->id]);
    if (mode == 1) {
        int32_t off = mtAngleDiff(p->playerAngle[s->id], p->targetFacing);
        d *= off > 0x3000 ? 3.0f : off > 0x2000 ? 2.0f : 1.0f;
    }
    if (d >= 4096.0f * 4096.0f)
        return 0;
    if (runsAt(s, p)) {
        stepAside(a, s, 2048.0f);
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
    }
    return 1;
}

int32_t phsCelebLoserTurnCheck(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p->facing != p->heading)
        return 0;
    const CelebState &st = phsRecords.celebState;
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = p->nearList[p->side ^ 1][i];
        if (id == MT_NO_ACTOR)
            continue;
        const PlayerObject *o = &motPlayers[id];
        if (p->playerDistSq[id] >= 1536u * 1536u || !runsAt(o, p))
            continue;
        stepAside(a, o, 1024.0f);
        if (phsSegmentsCross(p->posX, p->posZ, p->targetX, p->targetZ, o->posX, o->posZ, st.spotX, st.spotZ))
            p->targetZ = -p->targetZ;
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        return 1;
    }
    return 0;
}

static void faceAction(SceneActor *a, uint8_t oid)
{
    PlayerObject *p = a->player;
    const PlayerObject *o = &motPlayers[oid];
    int32_t b = p->playerAngle[oid];
    uint8_t mirror = uint16_t(b - p->facing) <= 0x8000;
    if (mtAngleDiff8(b, p->facing) > 64)
        mirror ^= 1;
    mot(a)->mirror = mirror;
    mtPlayerMotionFlagSet(p->id, 2);
    mtPlayerMotionParamSet(p->id, oid);
    bool fast = mtAngleDiff8(b, p->facing) <= 80 && o->speed - p->speed > 512;
    startAction(a, fast ? 107 : 108);
    p->actSub = 137;
}

static bool opponentClose(SceneActor *a, uint8_t *oid)
{
    *oid = nearest(a->player, false);
    return *oid != MT_NO_ACTOR && a->player->playerDistSq[*oid] < 25600u;
}

static bool turnStepCue(SceneActor *a)
{
    const PlayerObject *p = a->player;
    const MotionInstance *mi = mot(a);
    if (mi->motionId != 808)
        return false;
    bool left = uint16_t(p->facing - p->targetFacing) <= 0x8000;
    int32_t ph = (mi->mirror == 0) == left ? 4411 : 9411;
    return motIsAtPhase(mi, ph) != 0;
}

static int32_t walkStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    faceTarget(p);
    p->speed = 1023;
    uint16_t before = mi->motionId;
    float beforeTime = mi->time;
    uint8_t beforeMirror = mi->mirror;
    motStepForward(mi);
    actCycleMoveStep(p, mtAngleDiff8(p->facing, p->targetFacing) <= 32 ? p->targetFacing : p->facing);
    float d = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ);
    bool held = p->moveStep == 129 || p->moveStep == 131;
    if ((d <= 65536.0f) || d > 2048.0f * 2048.0f) {
        if (held) {
            motStart(mi, 808, beforeTime);
            mi->mirror = beforeMirror;
            p->targetFacing = p->facing;
        }
        p->moveStep = 128;
        return 1;
    }
    if (mi->motionId != before)
        motBlendSelf(mi, 10);
    return 0;
}

// ---------------------------------------------------------------------------
// Handlers.

// The scorer was flagged at the last pass (slot 0) or, for a goal from a
// touch, header or shot, at the one before (slot 1).
static bool scorerFlagged()
{
    uint8_t k = ballObject.contactKind;
    int32_t slot;
    if (k == 0)
        slot = 0;
    else if ((k >= 1 && k <= 5) || k == 8 || k == 10 || k == 11)
        slot = 1;
    else
        return false;
    return mtOffsideWasMarked(scorer(), 1, slot) != 0;
}

// A walker whose nearest opponent stands offside, near the referee and
// heading the way the referee means to face, raises his arm to him.
static bool offsideAppeal(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *ref = &motPlayers[0];
    uint8_t o = nearest(p, false);
    if (o == MT_NO_ACTOR || !mtOffsidePosition(&motPlayers[o], 0.0f) ||
        mtDistSqF(p->posX, p->posZ, ref->posX, ref->posZ) >= 2048.0f * 2048.0f ||
        mtAngleDiff8(p->targetFacing, ref->targetFacing) > 64)
        return false;
    mtPlayerMotionFlagSet(p->id, 5);
    int32_t b = bearing(p, ref->posX, ref->posZ);
    mot(a)->mirror = uint16_t(b - p->facing) <= 0x8000 ? 1 : 0;
    motStart(mot(a), 1148, 0.0f);
    p->actSub = 142;
    return true;
}

static bool isCaptain(const PlayerObject *p) { return p->squadSlot == g_teamSheet[p->team & 1].captainSlot; }

// The look gesture of a walker: a dejected captain (or a player whose
// record marks him so) hangs his head, the others look about.
static int32_t lookGesture(SceneActor *a)
{
    static const int32_t G[5] = {21, 89, 76, 125, 31};
    const PlayerObject *p = a->player;
    bool golden = matchState.goldenGoalFlag != 0;
    if (!golden && phsCelebLoserDejected(a) && (isCaptain(p) || ((mtFlow.abilityWord(p, 8) >> 4) & 1)))
        return 49;
    if (!isKeeper(p) || golden)
        return G[mtRandom(5)];
    if (mtRandom(2) == 1)
        return G[mtRandom(5)];
    return mtRandom(2) == 1 ? 49 : 26;
}

// The walk's gestures, once he faces his target: a look gesture (always
// for the featured player) or a glance back or aside.
static void walkGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    bool featured = camFeaturedActor() == p->id;
    if (mtRandom(10) == 0 || featured) {
        int32_t g = lookGesture(a);
        if ((featured || phsActionCount(g) < 2) && phsActionCueReached(a, g)) {
            p->targetFacing = p->facing;
            startAction(a, g);
            p->actSub = 137;
            return;
        }
    }
    if (mtRandom(10) != 0 || mtAngleDiff8(p->facing, p->targetFacing) > 15)
        return;
    int32_t code = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 4096.0f * 4096.0f ? 127 : 126;
    if (phsActionCueReached(a, code) && phsActionFitsTurn(a, code)) {
        p->facing = p->targetFacing;
        phsActionStart(a, code, 0, 0);
        p->actSub = 137;
    }
}

static void loserRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (inGoalMouth(p)) {
        p->targetFacing = p->facing;
        startAction(a, 134);
        p->actSub = 132;
        return;
    }
    if (scorerFlagged() && ballObject.contactKind != 9 && !mateRuns(a, 103) && phsActionFitsTurn(a, 103) &&
        (!matchState.ownGoal || mtRandom(5) == 0)) {
        startAction(a, 103);
        p->actSub = 137;
        return;
    }
    newTarget(a);
    faceTarget(p);
    int32_t code;
    bool ok;
    if (phsCelebLoserDejected(a)) {
        int32_t r = mtRandom(4);
        code = r == 0 ? 14 : r == 1 ? 4 : r == 2 ? 32 : 28;
        ok = code == 14 ? !mateRuns(a, 14) && !mateRuns(a, 16)
           : code == 4  ? !mateRuns(a, 4) && !mateRuns(a, 6)
                        : nobodyRuns(code);
    } else {
        int32_t r = mtRandom(3);
        code = r == 0 ? 50 : r == 1 ? 54 : 20;
        ok = code == 50 ? nobodyRuns(50) && nobodyRuns(52) : nobodyRuns(code);
    }
    if (ok && phsActionFitsTurn(a, code)) {
        startAction(a, code);
        p->actSub = 137;
        return;
    }
    if (motionOf(a) == 585 && !motIsFinished(mot(a))) {
        motStepForward(mot(a));
        return;
    }
    startAction(a, 134);
    p->actSub = 132;
}

static void loserApproach(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t o;
    if (opponentClose(a, &o)) {
        faceAction(a, o);
        return;
    }
    motStepForward(mot(a));
    actCycleMoveStep(p, p->facing);
    if (phsActionCueReached(a, 128)) {
        p->heading = p->facing;
        p->moveStep = 129;
        startAction(a, 128);
        p->actSub = 132;
    }
}

static void walkOff(SceneActor *a)
{
    PlayerObject *p = a->player;
    newTarget(a);
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 512.0f * 512.0f) {
        if (isKeeper(p)) {
            startAction(a, 119, uint8_t(2 + mtRandom(5)));
            return;
        }
        nearCentreTarget(a);
    }
    faceTarget(p);
    if (mtAngleDiff8(p->facing, p->targetFacing) > 63) {
        startAction(a, 129);
        p->actSub = 137;
    } else {
        walkOn(a);
    }
}

// The featured player's gesture while idle; 0 when it is refused.
static bool featuredGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    newTarget(a);
    faceTarget(p);
    int32_t r = mtRandom(3);
    int32_t code;
    uint8_t loops;
    if (r == 0) {
        if (w->actionTag == 22 || mateRuns(a, 22))
            return false;
        code = 22;
        loops = uint8_t(2 + mtRandom(5));
    } else if (r == 1) {
        if (w->actionTag == 33 || w->actionTag == 35 || mateRuns(a, 33) || mateRuns(a, 35))
            return false;
        code = 33;
        loops = uint8_t(2 + mtRandom(5));
    } else {
        if (w->actionTag == 39 || mateRuns(a, 39))
            return false;
        code = 39;
        loops = uint8_t(mtRandom(3));
    }
    startAction(a, code, loops);
    return true;
}

static void loserIdle(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    uint16_t code = w->actionCode;
    if (code == 112 || code == 119 || code == 128 || code == 134) {
        if (phsActionStep(a)) {
            p->speed = 0;
            w->actionCode = 0;
        }
        return;
    }
    if (code != 0) {
        phsActionStep(a);
        return;
    }
    uint16_t m = motionOf(a);
    if (p->speed != 0 && m != 438 && m != 640 && m != 1070 && m != 1090 && m != 1161) {
        motStepForward(mot(a));
        if (!actStopMotion(p, 0) && p->speed != 0)
            return;
        p->speed = 0;
        motBlendToFlip(mot(a), 1161, 0.0f, 6);
        return;
    }
    mot(a)->mirror = 0;
    p->speed = 0;
    if (mtPlayerTurnThisFrame(p) && phsCelebLoserTurnCheck(a) && !isKeeper(p)) {
        p->actSub = 134;
        return;
    }
    if (phsCelebLoserLookCheck(a, 1)) {
        p->actSub = 134;
        return;
    }
    if (camFeaturedActor() == p->id && mtRandom(5) == 0 && featuredGesture(a))
        return;
    if (inGoalMouth(p) && mtRandom(20) == 0) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        startAction(a, mtAngleDiff8(p->facing, p->targetFacing) <= 64 ? 127 : 129);
        p->actSub = 137;
        return;
    }
    if (phsRecords.celebState.kind == 25 && p->id == phsCelebScorerId()) {
        ownGoalReact(a);
        p->actSub = 137;
        return;
    }
    uint8_t mate = nearest(p, true);
    if (within(p, mate, 512)) {
        int32_t r = mtRandom(65536);
        p->targetX = p->posX + float(mtCosMul(r, 512));
        p->targetZ = p->posZ + float(mtSinMul(r, 512));
        avoidSpot(a, &p->targetX, &p->targetZ);
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        walkOn(a);
        return;
    }
    if (mtRandom(10) == 0 || m == 438) {
        int32_t r = mtRandom(3);
        int32_t g = r == 0 ? (w->actionTag == 22 ? 33 : 22) : r == 1 ? (w->actionTag == 39 ? 22 : 39) : 33;
        bool busy = g == 33 ? mateRuns(a, 33) || mateRuns(a, 35) : mateRuns(a, g);
        if (!busy && phsActionFitsTurn(a, g)) {
            startAction(a, g);
            return;
        }
    }
    if (onPitch(p)) {
        uint32_t wait = 15u * gameSettings.frameRate / 4u;
        if (!(mtRandom(50) == 0 && phsRecords.celebClock.frame > wait)) {
            // He waits on his standing clip: a finished one starts again
            // rather than hold its last frame.
            if (motIsFinished(mot(a)))
                motStart(mot(a), m, 0.0f);
            motStepForward(mot(a));
            phsMotionSteer(a);
            return;
        }
    }
    walkOff(a);
}

static void loserWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (mtPlayerTurnThisFrame(p) && (phsCelebLoserTurnCheck(a) || phsCelebLoserLookCheck(a, 1))) {
        p->actSub = 134;
        return;
    }
    if (inGoalMouth(p)) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        if (mtAngleDiff8(p->facing, p->targetFacing) <= 32) {
            if (a->work->queueSlot != 0) {
                motStepForward(mot(a));
                actCycleMoveStep(p, p->facing);
            } else {
                p->moveStep = 128;
                p->targetFacing = p->facing;
                p->actSub = 133;
            }
            return;
        }
        if (phsActionCueReached(a, 129)) {
            startAction(a, 129);
            p->actSub = 137;
            return;
        }
        // Turned away from his target he goes on with the walk below, whose
        // turn-step cue turns him round before he walks into the goal.
    }
    if (offsideAppeal(a))
        return;
    if (walkStep(a)) {
        p->moveStep = 128;
        p->targetFacing = p->facing;
        p->actSub = 133;
        return;
    }
    if (!onPitch(p)) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        if (turnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        } else {
            p->moveStep = 128;
            p->targetFacing = p->facing;
            p->actSub = 133;
        }
        return;
    }
    if (mtAngleDiff8(p->facing, p->targetFacing) > 31) {
        if (turnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        }
        return;
    }
    walkGesture(a);
}

// The glances and turns a walker plays on the move: the scene-action
// handler carries them on.
static bool runningGlance(uint16_t code)
{
    return code == 126 || code == 127 || code == 152 || code == 155 || code == 156;
}

static void loserTurnWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t o;
    if (opponentClose(a, &o)) {
        faceAction(a, o);
        return;
    }
    uint16_t m = motionOf(a);
    if (!phsCelebLoserTurnCheck(a) && !phsCelebLoserLookCheck(a, 0)) {
        if (standing(m)) {
            p->speed = 0;
            p->actSub = 132;
        } else if (m == 808) {
            faceTarget(p);
            p->moveStep = 128;
            p->actSub = 130;
        } else if (runningGlance(a->work->actionCode)) {
            p->actSub = 137;
        } else {
            faceTarget(p);
            motBlendToFlip(mot(a), 808, motGetCycleStart(808), 6);
            p->moveStep = 128;
            p->actSub = 130;
        }
        return;
    }
    faceTarget(p);
    // Crowded by opponents away from the scorer, he stops rather than walks
    // into them.
    uint8_t o4 = p->nearList[p->side ^ 1][3];
    bool crowded = within(p, o4, 1280) && p->playerDistSq[scorer()->id] > 2048u * 2048u;
    bool clear = (!within(p, o4, 2048) || p->playerDistSq[scorer()->id] < 2048u * 2048u) && onPitch(p);
    bool turned = mtAngleDiff8(p->facing, p->targetFacing) > 63;
    if (m == 808 || m == 813 || m == 638 || m == 639) {
        if (crowded) {
            p->speed = 0;
            motBlendTo(mot(a), 1090, 0.0f, 6);
        } else if (!onPitch(p)) {
            p->speed = 0;
            motBlendTo(mot(a), 1161, 0.0f, 6);
        } else if (m == 808 && mtAngleDiff8(p->facing, p->targetFacing) > 31 && turnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        } else {
            motStepForward(mot(a));
            actCycleMoveStep(p, p->facing);
        }
        return;
    }
    if (m == 811 || m == 812) {
        p->speed = 0;
        motStart(mot(a), 1090, 6.0f);
        return;
    }
    if (standing(m) || m == 1090) {
        if (!clear) {
            // He waits on his standing clip, as in the idle wait: a finished
            // one starts again rather than hold its last frame.
            if (motIsFinished(mot(a)))
                motStart(mot(a), m, 0.0f);
            motStepForward(mot(a));
        } else if (turned) {
            startAction(a, 129);
            p->actSub = 137;
        } else {
            p->moveStep = 128;
            motStart(mot(a), 808, 0.0f);
        }
        return;
    }
    bool acting = a->work->actionCode != 0;
    if (turned) {
        if (!acting) {
            startAction(a, 129);
            p->actSub = 137;
        } else {
            phsActionStep(a);
        }
        return;
    }
    if (!acting) {
        motBlendToFlip(mot(a), 808, motGetCycleStart(808), 6);
        p->moveStep = 128;
    } else if (phsActionStep(a)) {
        if (motionOf(a) != 808)
            motBlendToFlip(mot(a), 808, motGetCycleStart(808), 6);
        p->moveStep = 128;
    }
}

static void loserTurn(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (mtPlayerTurnThisFrame(p) && (phsCelebLoserTurnCheck(a) || phsCelebLoserLookCheck(a, 1))) {
        p->actSub = 134;
        return;
    }
    if (!inGoalMouth(p)) {
        p->speed = 0;
        a->work->actionCode = 0;
        motStart(mot(a), 1161, 0.0f);
        motBlendSelf(mot(a), 6);
        p->actSub = 132;
        return;
    }
    phsCelebLoserTargetClamp(a);
    faceTarget(p);
    if (mtAngleDiff8(p->facing, p->targetFacing) <= 64) {
        motStart(mot(a), 808, 0.0f);
        p->moveStep = 128;
        p->actSub = 130;
    } else {
        startAction(a, 129);
        p->actSub = 137;
    }
}

static void loserAction(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    if (mi->motionId == 606) {
        motStepForward(mi);
        if (motIsAtFrame(mi, 30.0f)) {
            newTarget(a);
            faceTarget(p);
            mi->mirror = 0;
            startAction(a, 129);
        }
        return;
    }
    uint8_t tag = w->actionTag;
    if (tag != 12 && tag != 23 && tag != 47 && tag != 55)
        p->keeper.sceneLoopCount = 0;
    if (tag != 107 && tag != 108)
        mtPlayerMotionFlagSet(p->id, 0);
    if (!phsActionStep(a)) {
        uint8_t o;
        if (standing(mi->motionId) && opponentClose(a, &o))
            faceAction(a, o);
        return;
    }
    if (phsCelebLoserLookCheck(a, 1)) {
        p->actSub = 134;
        return;
    }
    uint16_t m = mi->motionId;
    if (m == 808) {
        if (!inGoalMouth(p) &&
            (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 1280.0f * 1280.0f ||
             mtAngleDiff8(p->facing, p->targetFacing) > 63)) {
            p->targetFacing = p->facing;
            p->moveStep = 128;
            p->actSub = 133;
            return;
        }
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    newTarget(a);
    if (m == 640 || m == 1090 || m == 1161) {
        if (inGoalMouth(p)) {
            faceTarget(p);
            if (mtAngleDiff8(p->facing, p->targetFacing) <= 64) {
                p->heading = p->facing;
                walkOn(a);
            } else {
                startAction(a, 129);
            }
            return;
        }
        p->speed = 0;
        p->moveStep = 0;
        p->keeper.sceneLoopCount = uint8_t(2 + mtRandom(5));
        motStart(mi, 1161, mi->time);
        p->actSub = 132;
        return;
    }
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) > 256.0f * 256.0f &&
        mtAngleDiff8(p->targetFacing, p->facing) <= 64) {
        faceTarget(p);
        p->facing = p->heading = p->targetFacing;
        motBlendToFlip(mi, 808, motGetCycleStart(808), 6);
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    actTurnToFace(p, p->targetFacing);
    p->keeper.sceneLoopCount = uint8_t(5 + mtRandom(5));
    startAction(a, 119);
    p->actSub = 132;
}

static void keeperGround(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t b = toHalfway(p);
    float sx = p->side ? 256.0f : -256.0f;
    int32_t aside = bearing(p, p->posX + sx, p->posZ);
    int32_t r = mtRandom(1000) % 7;
    int32_t code = 6;
    switch (r) {
    case 0: p->targetFacing = uint16_t(b); break;
    case 1: {
        uint8_t m = nearest(p, true), o = nearest(p, false);
        bool alone = !within(p, m, 2048) && !within(p, o, 1024);
        code = alone ? 4 : 6;
        p->targetFacing = uint16_t(b);
        break;
    }
    case 2: code = 5; p->targetFacing = uint16_t(aside); break;
    case 3: code = 2; p->targetFacing = uint16_t(aside); break;
    case 5: code = 7; p->targetFacing = uint16_t(b); break;
    default: {
        bool asFour = r == 4 || uint16_t(p->facing - b) <= 0x8000 ||
                      scorer()->playerDistSq[p->id] >= 8192u * 8192u;
        if (asFour) {
            code = 3;
            p->targetFacing = uint16_t(b);
            p->keeper.sceneLoopCount = uint8_t(mtRandom(5));
        } else {
            code = 12;
        }
        break;
    }
    }
    phsTurnActionStart(a, code);
    p->actSub = 139;
}

static void loserTurnAction(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    p->keeper.sceneLoopCount = 0;
    mtPlayerMotionFlagSet(p->id, 0);
    if (w->actionCode == 6 && motIsAtFrame(mi, 118.0f)) {
        w->actionCode = w->actionTag = 0;
        p->speed = 0;
        motBlendTo(mi, 1161, 0.0f, 6);
        p->actSub = 132;
        return;
    }
    uint16_t code = w->actionCode;
    int32_t head = (code == 2 || code == 5 || code == 97) ? toHalfway(p) : 0;
    if (!phsTurnActionStep(a, uint16_t(head)))
        return;
    uint16_t m = mi->motionId;
    if (m == 808) {
        newTarget(a);
        faceTarget(p);
        p->moveStep = 128;
        p->actSub = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 176.0f * 176.0f ? 133 : 130;
        return;
    }
    if (m != 1161) {
        motBlendToFlip(mi, 808, motGetCycleStart(808), 6);
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    p->speed = 0;
    int32_t b = toHalfway(p);
    if (mtAngleDiff(p->facing, b) <= 0x4000 && mtRandom(3) == 0) {
        p->targetFacing = uint16_t(b);
        p->actSub = 140;
        p->moveStep = 0;
        static const int32_t k[3] = {94, 95, 25};
        startAction(a, k[mtRandom(3)]);
        return;
    }
    if (mtRandom(3) != 0 || mtAngleDiff(p->facing, b) > 0x2000 || ballObject.contactKind == 9 ||
        scorer()->playerDistSq[p->id] >= 8192u * 8192u) {
        p->moveStep = 0;
        p->keeper.sceneLoopCount = uint8_t(gameSettings.frameRate + mtRandom(180));
        motStart(mi, 1161, mi->time);
        p->actSub = 132;
        return;
    }
    uint8_t mate = nearest(p, true);
    if (mtRandom(2) == 0 && within(p, mate, 1024) && mtAngleDiff8(p->facing, p->playerAngle[mate]) <= 64) {
        p->targetFacing = p->playerAngle[mate];
        startAction(a, 48);
    } else {
        p->targetFacing = uint16_t(b);
        startAction(a, 96);
    }
    p->actSub = 137;
}

static void loserActionChain(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    uint16_t code = w->actionCode;
    if ((code == 49 || code == 25) && mtAngleDiff8(p->facing, p->targetFacing) > 16)
        p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, 256));
    if (!phsActionStep(a))
        return;
    uint16_t tag = w->actionTag;
    if (tag == 25 || tag == 94 || tag == 95) {
        startAction(a, 49);
        return;
    }
    if (tag == 49) {
        newTarget(a);
        faceTarget(p);
        startAction(a, 37);
        return;
    }
    motBlendToFlip(mot(a), 808, motGetCycleStart(808), 6);
    p->moveStep = 128;
    p->actSub = 130;
}

static void loserStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    if (mi->motionId == 438) {
        mtPlayerMotionFlagSet(p->id, 0);
        motReduceSpeed(p, 1024);
        if (motIsFinished(mi)) {
            p->speed = 0;
            p->actSub = 132;
        }
        return;
    }
    mtPlayerMotionFlagSet(p->id, 1);
    if (actStopMotion(p, 0)) {
        p->speed = 0;
        p->actSub = 132;
    }
}

static void loserMotionEnd(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mot(a));
    if (!motIsFinished(mot(a)))
        return;
    a->player->moveStep = 128;
    a->player->actSub = 130;
}

void phsCelebLoserHandler(SceneActor *a)
{
    switch (a->player->actSub) {
    case 130:
    case 136: loserWalk(a); break;
    case 131: loserRun(a); break;
    case 132: loserIdle(a); break;
    case 133: loserApproach(a); break;
    case 134: loserTurnWalk(a); break;
    case 135: loserTurn(a); break;
    case 137: loserAction(a); break;
    case 138: keeperGround(a); break;
    case 139: loserTurnAction(a); break;
    case 140: loserActionChain(a); break;
    case 141: loserStop(a); break;
    case 142: loserMotionEnd(a); break;
    default: break;
    }
}
