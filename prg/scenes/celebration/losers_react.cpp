// The side that conceded, during the goal celebration: the first reaction
// of each player once the goal is in (keeper, own goal, golden goal and the
// outfield reactions) and the steps aside from a celebrating runner.
#include "prg/scenes/celebration/losers_local.h"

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
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// First reactions.

static uint8_t keeperReact(SceneActor *a)
{
    // Tried in order: fast or jogging, walking, contactKind 9, then by how far he faces away from
    // the halfway line, then a team-mate close by. The branches return 137 or 140, and those
    // giving 140 clear moveStep first.
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == MOT_ID_JOG) {
        // The draw turns him between a half turn and just over a quarter turn, on one side only.
        // From facing 0, a draw of 0 gives 32768 and a draw of 16383 gives 49151; the cast wraps
        // the sum into the 16-bit circle.
        p->targetFacing = uint16_t(p->facing + mtRandom(16384) - 0x8000);
        startAction(a, 14);
        return 137;
    }
    if (m == MOT_ID_WALK) {
        phsCelebLoserNewTarget(a);
        faceTarget(p);
        // The bearing to the centre is compared with the new targetFacing, so faceTarget must run
        // first. If the test fails, targetFacing goes back to his facing and he does not turn
        // toward that target.
        if (mtRandom(2) == 0 && mtAngleDiff8(toCentre(p), p->targetFacing) < 64) {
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
    // Angles are 65536 to the circle: over an eighth of a turn up to a quarter is handled here,
    // more than a quarter below, and an eighth or less falls through to the team-mate test.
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
        // mtRandom(n) yields 0 to n - 1, so with |posX| at 9241 or less the draw from one value is
        // 0 and action 39 is certain; farther out it is an even chance.
        if (mtRandom(std::fabs(p->posX) > 9241.0f ? 2 : 1) != 0)
            startAction(a, mtAngleDiff8(p->facing, b) > 63 ? 97 : 96);
        else
            startAction(a, 39);
        return 137;
    }
    uint8_t m8 = nearest(p, true);
    // within must stay first: it rejects MT_NO_ACTOR before that id can index playerAngle.
    if (within(p, m8, 1024) && mtAngleDiff8(p->facing, p->playerAngle[m8]) < 64 && mtRandom(3) == 0) {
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

// Chosen for the player whose own goal it was. A result of 0 means that only the motion was
// changed and no action was begun.
uint8_t phsCelebLoserOwnGoalReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == MOT_ID_JOG || m == MOT_ID_RUN_CYCLE) {
        if (inGoalMouth(p)) {
            p->targetFacing = p->facing;
            startAction(a, 134);
            return 132;
        }
        if (m != MOT_ID_RUN_CYCLE) {
            // The run cycle has to be in place before the tests below, which read a frame and a
            // phase of that cycle.
            motChangeSynced(mot(a), MOT_ID_RUN_CYCLE, 0.0f);
            return 0;
        }
        bool dejected = phsCelebLoserDejected(a) != 0;
        if (dejected && motIsAtFrame(mot(a), 0.0f)) {
            p->targetFacing = p->facing;
            startAction(a, 24, uint8_t(5 + mtRandom(10)));
            // phsCelebLoserReactChoose comes here only while the kind is own goal, so clearing it
            // with the action keeps a later choice from starting this reaction over. The returns
            // of 132 and 0 leave the kind set.
            phsRecords.celebState.kind = PHS_CELEB_KIND_NONE;
            return 137;
        }
        // One who takes it well gestures half-way through his stride: phase
        // 5000 of the run cycle, where the dejected one starts at frame 0.
        if (!dejected && motIsAtPhase(mot(a), 5000)) {
            startAction(a, 55, uint8_t(5 + mtRandom(10)));
            phsRecords.celebState.kind = PHS_CELEB_KIND_NONE;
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
    uint8_t loops = uint8_t(10 + mtRandom(10));
    static const int32_t k[3] = {12, 23, 47};
    startAction(a, k[mtRandom(3)], loops);
    phsRecords.celebState.kind = PHS_CELEB_KIND_NONE;
    return 137;
}

// Moving players are settled first, by run-on, turn or action 134; the random gesture is left to
// one who stands.
static uint8_t goldenGoalReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (p->speed > 1792 || m == MOT_ID_JOG) {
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
    // Actions 12 and 47 are taken only if nobody runs them, while 23 and 55 allow one other
    // player, so the side does not gesture in unison. A refused draw is not repeated: he turns to
    // the ball instead.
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

// The way out when a drawn action cannot be used: no action code and no move step remain, and the
// result is the 135 that goldenGoalReact also gives for a refused draw.
static uint8_t refused(SceneActor *a)
{
    a->player->moveStep = 0;
    a->work->actionCode = 0;
    return 135;
}

// Picks one reaction and returns the sub-state code that goes with it. The order matters: keeper,
// own-goal scorer and golden goal come before the general split by whether the ball lies within a
// quarter turn of his facing.
uint8_t phsCelebLoserReactChoose(SceneActor *a)
{
    PlayerObject *p = a->player;
    a->work->actionTag = 0;
    a->work->actionCode = 0;
    actPerceptionRefresh(p, 1);
    a->work->queueSlot = 1;
    if (isKeeper(p))
        return keeperReact(a);
    if (phsRecords.celebState.kind == PHS_CELEB_KIND_OWN_GOAL && p->id == phsCelebScorerId())
        return phsCelebLoserOwnGoalReact(a);
    // Draws 6 to 9 pass, four in ten. The draw is made only with the flag set; the others go on to
    // the general reactions.
    if (matchState.goldenGoalFlag && mtRandom(10) > 5)
        return goldenGoalReact(a);
    uint16_t m = motionOf(a);
    int32_t toBall = bearing(p, ballObject.predX[0], ballObject.predZ[0]);
    if (mtAngleDiff8(p->facing, toBall) < 64) {
        if (p->speed > 1792 || m == MOT_ID_JOG)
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
                // Action 40 is also held back while anyone runs 42, the same pairing the walking
                // branch tests below.
                ok = code == 40 ? nobodyRuns(40) && nobodyRuns(42) : nobodyRuns(code);
            }
            if (!ok || !phsActionFitsTurn(a, code))
                return refused(a);
            phsCelebLoserTarget(a);
            // A target closer than 512 gives no useful direction. The push is 1280 long, so even
            // straight back across him it leaves the target more than 768 away, before the avoid
            // and clamp steps move it again.
            if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 512.0f * 512.0f) {
                int32_t r = mtRandom(65536);
                p->targetX += float(mtCosMul(r, 1280));
                p->targetZ += float(mtSinMul(r, 1280));
                phsCelebLoserAvoidSpot(a, &p->targetX, &p->targetZ);
            }
            phsCelebLoserTargetClamp(a);
            // The facing is taken after the clamp, so that it points at the target he is really
            // given.
            faceTarget(p);
            startAction(a, code);
            return 137;
        }
        // He is moving, but not fast: the choices are tried in turn, each only if no one else has
        // it, and the last resort is to walk on (133).
        if (nobodyRuns(37) && nobodyRuns(38)) {
            phsCelebLoserNewTarget(a);
            startAction(a, 37);
            return 137;
        }
        if (nobodyRuns(21)) {
            startAction(a, 21);
            return 137;
        }
        phsCelebLoserNewTarget(a);
        faceTarget(p);
        // A new target within a quarter turn ahead can be walked to directly; one farther round
        // needs a turning action first.
        if (mtAngleDiff8(p->facing, p->targetFacing) < 64) {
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
    // Mirrored when the ball lies on the negative side of his facing. With facing 1000 and
    // ballAngle 60000 the wrapped difference is 59000, above 0x8000, so the mirror is set.
    mi->mirror = uint16_t(p->ballAngle - p->facing) > 0x8000;
    mtPlayerMotionFlagSet(p->id, 0);
    motBlendTo(mi, MOT_ID_GK_TURN_TO_FAST_BALL, 0.0f, 6);
    return 141;
}

// ---------------------------------------------------------------------------
// Stepping aside.

static void stepAside(SceneActor *a, const PlayerObject *runner, float dist)
{
    PlayerObject *p = a->player;
    // Both callers have checked runsAt, so e is at most 0x2000 and the wanted direction lies
    // 0x2000 to 0x4000 off the runner's heading, on the side where the player already is. Heading
    // 0 and bearing 0x1000 give 0x3000; bearing -0x1000 gives -0x3000.
    int32_t toMe = bearing(runner, p->posX, p->posZ);
    int32_t e = mtAngleDiff(toMe, runner->heading);
    int32_t s = uint16_t(toMe - runner->heading) <= 0x8000 ? 1 : -1;
    int32_t want = runner->heading + s * (0x4000 - e);
    p->targetFacing = uint16_t(mtAngleTurnToward(want, p->facing, 256));
    p->targetX = p->posX + float(mtCosMul(p->targetFacing, int32_t(dist)));
    p->targetZ = p->posZ + float(mtSinMul(p->targetFacing, int32_t(dist)));
}

// True when the player lies within an eighth of a turn of the runner's heading. Speed and distance
// are not looked at, so the callers test the distance themselves.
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
        // The factor scales a squared distance, so the reach of 4096 shrinks by its root: about
        // 2896 at factor 2 and 2365 at factor 3.
        d *= off > 0x3000 ? 3.0f : off > 0x2000 ? 2.0f : 1.0f;
    }
    if (d >= 4096.0f * 4096.0f)
        return 0;
    if (runsAt(s, p)) {
        stepAside(a, s, 2048.0f);
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
    }
    // Being close is enough for 1; the target changes only if the scorer is also heading this way.
    return 1;
}

int32_t phsCelebLoserTurnCheck(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Skipped while he moves in another direction than he faces.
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
        // stepAside set a facing for its own target; after the clamp it may no longer fit, so it
        // is taken anew.
        faceTarget(p);
        return 1;
    }
    return 0;
}

void phsCelebLoserFaceAction(SceneActor *a, uint8_t oid)
{
    PlayerObject *p = a->player;
    const PlayerObject *o = &motPlayers[oid];
    int32_t b = p->playerAngle[oid];
    // The mirror follows the opponent's side and flips once he is more than a quarter turn round.
    // From facing 0, a bearing of 0x2000 gives 1 and 0x6000 gives 0.
    uint8_t mirror = uint16_t(b - p->facing) <= 0x8000;
    if (mtAngleDiff8(b, p->facing) > 64)
        mirror ^= 1;
    mot(a)->mirror = mirror;
    mtPlayerMotionFlagSet(p->id, 2);
    mtPlayerMotionParamSet(p->id, oid);
    bool fast = mtAngleDiff8(b, p->facing) < 80 && o->speed - p->speed > 512;
    startAction(a, fast ? 107 : 108);
    // The choosers return 137 after startAction; this one returns nothing, so it stores the
    // sub-state itself.
    p->actSub = 137;
}

// Close means under 160, compared squared. The id is written even when the result is false and can
// then be MT_NO_ACTOR, so read it only on true.
bool phsCelebLoserOpponentClose(SceneActor *a, uint8_t *oid)
{
    *oid = nearest(a->player, false);
    return *oid != MT_NO_ACTOR && a->player->playerDistSq[*oid] < 25600u;
}

bool phsCelebLoserTurnStepCue(SceneActor *a)
{
    const PlayerObject *p = a->player;
    const MotionInstance *mi = mot(a);
    if (mi->motionId != MOT_ID_WALK)
        return false;
    bool left = uint16_t(p->facing - p->targetFacing) <= 0x8000;
    // The two cues lie 5000 apart, half of the 10000-part cycle. Unmirrored and left gives 4411;
    // changing either one gives 9411, changing both 4411 again.
    int32_t ph = (mi->mirror == 0) == left ? 4411 : 9411;
    return motIsAtPhase(mi, ph) != 0;
}

// Returns 1 when the walk is over: the target is within 256, or more than 2048 away. Otherwise 0,
// and the next step goes on.
int32_t phsCelebLoserWalkStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    faceTarget(p);
    p->speed = 1023;
    // Saved before motStepForward, which may change the motion: the ending needs the old time and
    // mirror to resume the walk, and the last test needs the old id to see whether a blend is due.
    uint16_t before = mi->motionId;
    float beforeTime = mi->time;
    uint8_t beforeMirror = mi->mirror;
    motStepForward(mi);
    actCycleMoveStep(p, mtAngleDiff8(p->facing, p->targetFacing) < 32 ? p->targetFacing : p->facing);
    float d = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ);
    bool held = p->moveStep == 129 || p->moveStep == 131;
    if ((d <= 65536.0f) || d > 2048.0f * 2048.0f) {
        if (held) {
            motStart(mi, MOT_ID_WALK, beforeTime);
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
