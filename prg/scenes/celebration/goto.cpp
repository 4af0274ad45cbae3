// The go-to behaviour of the celebration: one frame that carries an actor to
// a point in a lively way.  It opens with a turn, runs with the locomotion
// motion of its movement kind, throws in action motions, reacts to an
// opponent in the way, looks round, and stops at the target with a stop
// motion.  The phase lives in SceneActorWork.goPhase (0 start turn, 1 settle,
// 2 moving, 3 turning or reacting, 4 action, 5 stopping, 6 arrived, 7 looking
// round); the handlers set it up with phsCelebBehaviourSet.
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Runs one frame of the go-to as a state machine. phsCelebGoTo first lets detour replace the
// target point, then lets lookControl set the head look, and then runs the step of the current
// phase. That step advances the clip itself and returns nonzero when its phase is over. Turns,
// reactions, actions and looks all lead back to GO_MOVE, while a stop leads on to GO_ARRIVED, the
// one phase that reports arrival. The steps share goStep, goRepeat, goActionMotion and
// goStopMotion in the actor's work record, and moveStep, heading and facing on the player, which
// must agree before the movers take over again.
enum : uint8_t {
    GO_START, GO_SETTLE, GO_MOVE, GO_TURN, GO_ACTION, GO_STOP, GO_ARRIVED, GO_LOOK,
};

// The instance belongs to the player, so callers only borrow this pointer. No caller here tests it
// for null, so an actor needs a motion before the go-to runs.
static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static uint16_t motionOf(SceneActor *a) { return a->player->motion->motionId; }

// goStep is cleared with every phase change because stepStart reads it as its own sub-state and
// would otherwise resume in the middle.
static void phaseSet(SceneActor *a, uint8_t phase)
{
    a->work->goPhase = phase;
    a->work->goStep = 0;
}

static bool inRange(uint16_t m, uint16_t lo, uint16_t hi) { return m >= lo && m <= hi; }

static bool inList(uint16_t m, const uint16_t *list, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (list[i] == m)
            return true;
    return false;
}

// These are the stops that stepStop plays as a clip. Another value of goStopMotion makes startStop
// fall back to 1, which is finished by actStopMotion.
static bool isStopMotion(uint16_t m) { return m == 1208 || m == 1256 || inRange(m, 1269, 1273); }

static bool isActionMotion(uint16_t m)
{
    static const uint16_t k[] = {1007, 1010, 1016, 1043, 1230, 1231, 1235, 1236, 1252, 1253, 1257, 1293, 1294,
                                 1302, 1325, 1331, 1336, 1337, 1346, 1348, 1350, 1351, 1355, 1362};
    return inList(m, k, int32_t(sizeof k / sizeof k[0])) || inRange(m, 1312, 1315) || inRange(m, 1357, 1360);
}

static bool isTurnRun(uint16_t m) { return inRange(m, 1118, 1121) || inRange(m, 1306, 1311); }
static bool isReaction(uint16_t m) { return m == 1317 || m == 1318 || m == 1370 || m == 1400; }
static bool isLookMotion(uint16_t m) { return m == 1316 || inRange(m, 1389, 1391); }
// Clips that stepSettle lets play out, one after another, before the actor may move.
static bool isSettle(uint16_t m)
{
    return m == 541 || inRange(m, 564, 567) || m == MOT_ID_RECOVER_FROM_LYING || m == 831 ||
        m == MOT_ID_TACKLED_FROM_SIDE;
}
// The 16-bit motion id is compared directly, so an unset motion (0) gives 0.
int32_t phsCelebIsStopTurn(uint16_t m) { return m == 1256 || m == 1257 || m == 1285; }
// The union of the clips that belong to phases of their own. GO_SETTLE uses the same groups to
// choose between action, turn and look.
int32_t phsCelebIsFreeMotion(uint16_t m)
{
    return isActionMotion(m) || isTurnRun(m) || isReaction(m) || isLookMotion(m);
}

// Values of moveStep during which the mover is busy with a step of its own. wantsRunTurn and the
// walking action start no turn while one of them is set.
int32_t phsCelebIsHeldMode(SceneActor *a)
{
    uint16_t s = a->player->moveStep;
    return (s >= 18 && s <= 26) || (s >= 129 && s <= 134) || s == 136 || s == 148;
}

// Turn band of an angle difference: below 50, below 110, from 110 degrees.
static int32_t band3(int32_t d)
{
    // Angles run 65536 to the full circle, so 50 degrees is 9102.2 and 110 degrees is 20024.9. A
    // difference of 9102 gives band 0, 9103 gives band 1 and 20025 gives band 2.
    if (float(d) < 9102.222f)
        return 0;
    return float(d) < 20024.889f ? 1 : 2;
}

static int32_t bearingTo(SceneActor *a, float x, float z) { return mtAngleTo(a->player->posX, a->player->posZ, x, z); }

// The subtraction wraps in 16 bits, so it gives the side without a test for crossing zero. Facing
// 0x0100 and angle 0xFF00 give 0x0200, hence mirrored; an equal angle gives 0 and counts as
// mirrored too.
static uint8_t mirrorToward(const PlayerObject *p, int32_t angle) { return uint16_t(p->facing - angle) <= 0x8000; }

// The draw is used directly as an index, so n must match the length of the list and may not be 0.
static uint16_t pick(const uint16_t *list, int32_t n) { return list[mtRandom(n)]; }

// ---------------------------------------------------------------------------
// Turn pickers.

static uint16_t pickFieldTurn(SceneActor *a, int32_t b)
{
    // Flag 0x40 limits bands 0 and 1 to the single clip 1225. A result of 0 means no field turn,
    // and pickStartTurn then goes on to the scorer's general list.
    bool plain = (a->work->goFlags & 0x40) != 0;
    switch (a->work->goMoveKind) {
    case 2: return b < 2 ? 1361 : 0;
    case 3: {
        static const uint16_t k[3] = {1258, 1259, 1347};
        return b == 2 ? 1223 : plain ? 1225 : pick(k, 3);
    }
    case 4:
    case 5:
    case 6: {
        static const uint16_t k[2] = {1301, 1225};
        return b == 2 ? 1223 : plain ? 1225 : pick(k, 2);
    }
    default: return 0;
    }
}

static uint16_t pickTurnActionScorer(SceneActor *a, int32_t b)
{
    // For kinds 2 and 6, flag 0x40 changes nothing; it is read in the default branch only, where
    // it narrows five wide turns to two.
    switch (a->work->goMoveKind) {
    case 1: return 0;
    case 2: {
        static const uint16_t k[5] = {1353, 1352, 1240, 1243, 1338};
        return b < 2 ? 1233 : pick(k, 5);
    }
    case 6: {
        static const uint16_t k0[2] = {1224, 1225}, k2[2] = {1222, 1223};
        return b < 2 ? pick(k0, 2) : pick(k2, 2);
    }
    default: {
        static const uint16_t k0[2] = {1233, 1224}, kf[2] = {1232, 1222}, k2[5] = {1232, 1222, 1255, 1242, 1254};
        if (b < 2)
            return pick(k0, 2);
        return (a->work->goFlags & 0x40) ? pick(kf, 2) : pick(k2, 5);
    }
    }
}

static uint16_t pickTurnAction(SceneActor *a, int32_t b)
{
    // The counterpart for everyone but the scorer. Unlike the scorer's list, a walker (kind 1)
    // gets a turn here as well, even when he already faces the target, since band 0 also yields
    // 1012.
    switch (a->work->goMoveKind) {
    case 1: {
        static const uint16_t k2[3] = {1011, 1246, 1247};
        return b < 2 ? 1012 : pick(k2, 3);
    }
    case 2: {
        static const uint16_t k0[5] = {1238, 1297, 1298, 1299, 1300}, k2[3] = {1008, 1243, 1274};
        return b == 0 ? pick(k0, 5) : b == 1 ? 1009 : pick(k2, 3);
    }
    case 6: {
        static const uint16_t k0[2] = {1224, 1225}, k2[2] = {1222, 1223};
        return b < 2 ? pick(k0, 2) : pick(k2, 2);
    }
    default: {
        static const uint16_t k0[5] = {1237, 1297, 1298, 1299, 1300}, k1[4] = {1233, 1224, 1239, 1285},
                              k2[3] = {1232, 1255, 1241};
        return b == 0 ? pick(k0, 5) : b == 1 ? pick(k1, 4) : pick(k2, 3);
    }
    }
}

static uint16_t pickTurnActionFlagged(SceneActor *a, int32_t b)
{
    // The closing 0 is a real entry: one draw in five gives no turn. Band 1 gives none at all, so
    // under flag 0x10 only nearly straight and wide starts are decorated.
    static const uint16_t k0[5] = {1297, 1298, 1299, 1300, 0};
    uint8_t k = a->work->goMoveKind;
    if (k == 2) {
        static const uint16_t k2[3] = {1274, 1240, 1243};
        return b == 0 ? pick(k0, 5) : b == 1 ? 0 : pick(k2, 3);
    }
    if (k >= 3 && k <= 5)
        return b == 0 ? pick(k0, 5) : b == 1 ? 0 : 1243;
    return 0;
}

static uint16_t pickStartTurn(SceneActor *a, int32_t diff)
{
    // Clips that are still playing are looked at first, because getting up, a tackle, 831 and 1208
    // each need a turn that continues them. Only then do speed, flags and role choose freely. The
    // result 0 sends stepStart on without a turn.
    PlayerObject *p = a->player;
    int32_t b = band3(diff);
    uint16_t m = motionOf(a);
    bool scorer = phsCelebIsScorer(a);
    if (m == MOT_ID_GET_UP_FROM_FALL)
        return b == 2 ? 1286 : 1287;
    if (inRange(m, 565, 567) || m == MOT_ID_RECOVER_FROM_LYING)
        return 0;
    if (m == MOT_ID_TACKLED_FROM_SIDE) {
        // The turn out of this clip fits one side only. targetFacing must already hold the bearing
        // to the target, which stepStart sets just before the call; when the sides differ, the
        // clip is left to finish.
        if (mot(a)->mirror != (uint16_t(p->facing - p->targetFacing) <= 0x8000))
            return 0;
        return b == 2 ? 1226 : 1228;
    }
    if (m == 831)
        return b == 2 ? 1227 : 1229;
    // The ids lie in pairs, slow then fast: a wide turn at speed 2000 gives 1209 + 1 = 1210, a
    // narrow one at speed 1000 gives 1211.
    if (m == 1208)
        return uint16_t((b == 2 ? 1209 : 1211) + (p->speed > 1664 ? 1 : 0));
    if (p->speed > 2048) {
        if (scorer) {
            // 12185 is 13465 - 1280, the same margin at which stepLookAround breaks off near the
            // end of the pitch. Field turns are drawn only inside it.
            if (std::abs(int32_t(p->posX)) < 12185) {
                uint16_t t = pickFieldTurn(a, b);
                if (t != 0)
                    return t;
            }
            return pickTurnActionScorer(a, b);
        }
        // At speed the others skip the turn in half of the draws. Flag 0x10 has no effect here, as
        // it is tested only at 2048 or below.
        return mtRandom(2) == 1 ? 0 : pickTurnAction(a, b);
    }
    if (a->work->goFlags & 0x10)
        return pickTurnActionFlagged(a, b);
    return scorer ? pickTurnActionScorer(a, b) : pickTurnAction(a, b);
}

static uint16_t turnAimAngle(SceneActor *a, uint16_t t, float x, float z)
{
    PlayerObject *p = a->player;
    // For these five clips the angle is measured from a point 1280 units ahead on the heading.
    // From the origin, heading along x, a target at (1280, 500) lies 90 degrees off that point,
    // though only about 21 degrees off the player himself.
    if (t == 1258 || t == 1259 || t == 1301 || t == 1347 || t == 1361) {
        float ax = p->posX + float(mtCosMul(p->heading, 1280));
        float az = p->posZ + float(mtSinMul(p->heading, 1280));
        return uint16_t(mtAngleTo(ax, az, x, z));
    }
    return p->targetFacing;
}

static uint16_t pickRunTurn(SceneActor *a, int32_t angle)
{
    PlayerObject *p = a->player;
    int32_t b = band3(mtAngleDiff(p->facing, angle));
    // Below 50 degrees no clip is needed, since the mover can bend the run by itself. Kinds 0 and
    // 6 also get 0 below and so never make a run turn.
    if (b == 0)
        return 0;
    switch (a->work->goMoveKind) {
    // The odd id is for a walker already moving: band 1 gives 1118 at rest and 1119 in motion,
    // band 2 gives 1120 and 1121.
    case 1: return uint16_t((b == 1 ? 1118 : 1120) + (p->speed != 0 ? 1 : 0));
    case 2: return b == 1 ? 1310 : 1311;
    case 3:
    case 4:
    case 5: {
        // The scorer's own pair is used only while neither 0x10 nor 0x40 is set, as 0x50 covers
        // both bits.
        bool first = phsCelebIsScorer(a) && !(a->work->goFlags & 0x50);
        return b == 1 ? (first ? 1306 : 1308) : (first ? 1307 : 1309);
    }
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Motion helpers.

static void resumeMoveAtPhase(SceneActor *a, int32_t phase)
{
    // Phases count 10000 to the cycle. A mirrored cycle has the same foot down half a cycle later,
    // so a change of mirror moves the entry by 5000: a follow phase of 7000 becomes 12000, which
    // wraps to 2000.
    MotionInstance *mi = mot(a);
    SceneActorWork *w = a->work;
    if (mi->mirror == w->goMirror) {
        motStartAtPhase(mi, w->goMoveMotion, phase);
    } else {
        motStartAtPhase(mi, w->goMoveMotion, (phase + 5000) % 10000);
        mi->mirror = w->goMirror;
    }
    motBlendSelf(mi, 6);
}

static void afterAction(SceneActor *a)
{
    MotionInstance *mi = mot(a);
    uint16_t m = mi->motionId;
    // These clips lead into a further clip instead of the movement cycle. The follower is stored
    // as the current action, so that GO_SETTLE, finding it playing, can hand over to GO_ACTION.
    bool running = m == 1008 || m == 1009 || m == 1011 || m == 1012 || m == 1238;
    // Draws 0 to 3 extra passes for the following clip. 1254 chains as well but keeps the count it
    // had.
    if (running)
        a->work->goRepeat = uint8_t(mtRandom(4));
    if (running || m == 1254) {
        // Read before motChainNext, which moves the instance on from this clip.
        a->work->goActionMotion = mi->record.followId;
        motChainNext(mi);
        return;
    }
    resumeMoveAtPhase(a, mi->record.followPhase);
}

static void lookControl(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The scorer cannot look at himself, so his look state is left untouched here.
    if (phsCelebIsScorer(a))
        return;
    uint8_t s = phsCelebScorerId();
    bool look;
    uint8_t at = s;
    // With flag 0x10 the scorer is watched only when he is within 112.5 degrees of the facing and
    // closer than 2048 units. Without it 3840 units are enough, at whatever angle.
    if (a->work->goFlags & 0x10) {
        look = mtAngleDiff(p->facing, p->playerAngle[s]) < 0x5000 && p->playerDistSq[s] < 4194304u;
    } else if (p->playerDistSq[s] < 14745600u) {
        look = true;
    } else {
        // With the scorer too far away, the nearest player of his own side takes his place, if
        // closer than 2048 units and not passed at a run. MT_NO_ACTOR is tested first because m
        // indexes the distance table.
        uint8_t m = p->nearList[p->side][0];
        look = m != MT_NO_ACTOR && p->playerDistSq[m] < 4194304u && p->speed <= 3328;
        at = m;
    }
    if (look) {
        mtPlayerMotionFlagSet(p->id, 2);
        mtPlayerMotionParamSet(p->id, at);
    } else {
        mtPlayerMotionFlagSet(p->id, 0);
    }
}

// ---------------------------------------------------------------------------
// Phase steps.

static void setOff(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    // Blends only when the clip is not the movement cycle already, so a cycle in progress is not
    // restarted.
    if (p->moveStep == 135 && p->speed <= 1024 && mi->motionId != w->goMoveMotion && w->goMoveMotion != 0)
        motBlendTo(mi, w->goMoveMotion, 0.0f, 4);
}

static int32_t stepStart(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    // goStep 0 chooses the turn, 1 goes on without one and 2 plays the chosen one out. The
    // fall-through lets an actor without a turn finish in the same frame.
    switch (w->goStep) {
    case 0: {
        p->targetFacing = uint16_t(bearingTo(a, x, z));
        uint16_t t = pickStartTurn(a, mtAngleDiff(p->facing, p->targetFacing));
        if (t != 0) {
            // The aim must be replaced before the mirror is taken from it, otherwise the clip
            // could turn to the other side than the angle it is steered to.
            p->targetFacing = turnAimAngle(a, t, x, z);
            mi->mirror = uint16_t(p->facing - p->targetFacing) <= 0x8000;
            motBlendToFlip(mi, t, 0.0f, 10);
            w->goStep = 2;
            return 0;
        }
        w->goStep = 1;
    }
        [[fallthrough]];
    case 1:
        // No turn fitted this clip, so it plays to its end. He then rests, and goStep 0 makes the
        // next frame choose again from the rest clip.
        if (mi->motionId == MOT_ID_TACKLED_FROM_SIDE) {
            if (motIsFinished(mi)) {
                p->speed = 0;
                motStart(mi, MOT_ID_REST, 0.0f);
                w->goStep = 0;
            }
            return 0;
        }
        p->moveStep = 0;
        return 1;
    default:
        phsMotionSteer(a);
        if (!motIsFinished(mi))
            return 0;
        afterAction(a);
        // The clip turned the body only. Heading and last direction must follow, or the cycle
        // mover would carry him off along the old line.
        p->heading = p->facing;
        p->keeper.lastMoveDir = p->heading;
        // Walkers resume in step 128 and runners in 135; setOff acts on 135 only, so it must come
        // after this line.
        p->moveStep = w->goMoveMotion == MOT_ID_WALK ? 128 : 135;
        // A standing turn action leaves him on a standing clip: the cycle
        // step would not match it, and from rest the cycle mover idles in
        // place for good, so he sets off in his movement cycle here.
        setOff(a);
        return 1;
    }
}

static int32_t stepSettle(SceneActor *a)
{
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    uint16_t m = mi->motionId;
    // Also the way out after a chain: once motChainNext has led to a clip outside the group, the
    // next frame ends the phase.
    if (!isSettle(m))
        return 1;
    // 831 and the tackle keep their speed while they play; the other settling clips hold him on
    // the spot.
    if (m != 831 && m != MOT_ID_TACKLED_FROM_SIDE)
        a->player->speed = 0;
    if (motIsFinished(mi)) {
        a->player->speed = 0;
        motChainNext(mi);
    }
    return 0;
}

static int32_t wantsRunTurn(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    // The root is cut to a whole number, so d <= 127 means closer than 128 units. So close to the
    // target the bearing swings quickly and would set off turns without need.
    uint16_t t = pickRunTurn(a, bearingTo(a, x, z));
    int32_t d = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, x, z)));
    if (d <= 127 || phsCelebIsHeldMode(a))
        return 0;
    if (inRange(t, 1118, 1121))
        return 1;
    // Running turns need the pace to match: 3482 for kinds 3 to 5, more than 2662 for kind 2.
    // Below that the mover turns him. The walking turns above have no such limit.
    if (inRange(t, 1306, 1309))
        return p->speed >= 3482;
    if (t == 1310 || t == 1311)
        return p->speed > 2662;
    return 0;
}

static void startRunTurn(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    int32_t c = bearingTo(a, x, z);
    // pickRunTurn draws no random number, so this second call gives the very clip that
    // wantsRunTurn has just approved.
    uint16_t t = pickRunTurn(a, c);
    mi->mirror = mirrorToward(p, c);
    p->targetFacing = uint16_t(c);
    motStart(mi, t, 0.0f);
    motBlendSelf(mi, 6);
}

static bool isLocoCycle(uint16_t m)
{
    return m == MOT_ID_LAST_STRIDES || m == MOT_ID_REFEREE_CYCLE || m == MOT_ID_JOG || m == MOT_ID_WALK ||
        inRange(m, 1032, 1036) || inRange(m, 1158, 1160);
}

// Steps where the cycle mover plays a turn, idle or start clip and waits for
// its end (large and medium turns, the idles, the cycle start, the stop and
// turn of 129) or for a time past its window (the back turn, 816, ends at
// time 24 beyond a window that closes near 18; the turn after it and the
// slowing clip end at their end).  Looping such a clip's window would never
// let it end: the player stays on the spot, spins on in the turn-round of
// 129 while he walks on, or in the back turn walks on away from his target,
// off the pitch.
static bool cycleMoverWaitsForEnd(uint16_t step)
{
    return step == 23 || step == 25 || step == 26 || (step >= 129 && step <= 134 && step != 130) || step == 136;
}

static void stepMove(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    // Kept so that a change of clip or mirror made further down, by the swap or by a mover, is
    // noticed at the end and blended over 4 frames.
    uint16_t before = mi->motionId;
    uint8_t mirrorBefore = mi->mirror;
    // The locomotion primitives read the point they run to from the ball's
    // scratch point: the full-speed run of movement kind 6 heads for it, and
    // without the target there he runs to whatever point a reach search
    // left (a chasing partner stands still or runs off the pitch).
    actReachPointSet(x, actReachY(), z);
    if (p->moveStep != 147) {
        motStepForward(mi);
        // Looping applies only to steps whose clip is a cycle. Step 147 is left out of this whole
        // block, clip advance included.
        if (!cycleMoverWaitsForEnd(p->moveStep))
            motLoopCycle(mi);
        if (p->moveStep == 128) {
            // Caps the remaining reaction wait of a walker at half a second, for example 30 frames
            // at a frame rate of 60.
            uint8_t half = uint8_t(gameSettings.frameRate / 2);
            if (p->keeper.reactFrames > half)
                p->keeper.reactFrames = half;
        }
    }
    // The mirror is changed only halfway through a cycle. Phase 5000 of one side matches phase 0
    // of the other, so the feet stay in step.
    if (mi->mirror != w->goMirror && isLocoCycle(mi->motionId) && motIsAtPhase(mi, 5000)) {
        motStartAtPhase(mi, mi->motionId, 0);
        mi->mirror = w->goMirror;
    }
    int32_t c = bearingTo(a, x, z);
    // Movement kind 0 (the chase code's reset) names no locomotion of its
    // own. A walker who kept his walking motion walks on: handed to the run
    // mover, the walking cycle 808 would have it restart its run start clip
    // over and over at a walking speed, never turning him to the target, so
    // that he walked on in a straight line (off the pitch).
    bool walks = w->goMoveKind == 1 || (w->goMoveKind == 0 && phsCelebMoveKindOf(w->goMoveMotion) == 1);
    if (w->goMoveKind == 6) {
        actRunToBallPoint(p, p->runSpeed, 1, 0);
    } else if (walks) {
        actCycleMoveStep(p, c);
    } else if (w->goFlags & 0x04) {
        // With flag 0x04 he runs to the target but faces his nearest team-mate; with nobody listed
        // he faces the way he runs.
        uint8_t m = p->nearList[p->side][0];
        int32_t face = m != MT_NO_ACTOR ? p->playerAngle[m] : c;
        actRunStep(p, c, face, 6400, 2048);
    } else {
        actCycleMoveTo(p, x, z, w->goMoveMotion);
    }
    if (mi->mirror != mirrorBefore || mi->motionId != before)
        motBlendSelf(mi, 4);
}

static int32_t nearForStop(SceneActor *a, int64_t d)
{
    // d is a squared distance, and each limit is a square plus one: 1208 stops from 1612 units,
    // 1256 from 1600, 1269 from 728 and the rest from 528. The longer clips need more ground to
    // run out.
    switch (a->work->goStopMotion) {
    case 1208: return d < 2598545;
    case 1256: return d < 2560001;
    case 1269: return d < 529985;
    default: return d < 278785;
    }
}

static int32_t speedReached(SceneActor *a)
{
    // Walkers count as up to speed at once. Others need four fifths, so a kind speed of 3500 is
    // reached at 2800; until then no reaction, action or look begins.
    if (a->work->goMoveKind == 1)
        return 1;
    return a->player->speed >= int32_t(4 * uint32_t(phsCelebMoveSpeedOf(a)) / 5);
}

// side picks the list of his own team, and flipping its low bit gives the other one. The entry may
// be MT_NO_ACTOR and must be tested before it is used as an index.
static uint8_t nearestOpponent(const PlayerObject *p) { return p->nearList[p->side ^ 1][0]; }

static int32_t nearOpponent(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t k = a->work->goMoveKind;
    if (k < 2 || k > 4)
        return 0;
    uint8_t o = nearestOpponent(p);
    if (o == MT_NO_ACTOR)
        return 0;
    // The reach grows with the speed of the kind: 3500 gives 700 units, compared as a square. The
    // opponent must also lie within 22.5 degrees of the facing.
    uint32_t v = phsCelebMoveSpeedOf(a) / 5u;
    return p->playerDistSq[o] < v * v && mtAngleDiff(p->facing, p->playerAngle[o]) < 0x1000;
}

static void startReaction(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    // Indexes the table without a test, so it may be called only after nearOpponent has returned 1
    // in the same frame.
    const PlayerObject *o = &motPlayers[nearestOpponent(p)];
    // Projects the opponent along his heading, so the reaction goes by where he is about to be and
    // not by where he stands.
    int32_t reach = int32_t(float(o->speed * 20) / gameSettings.speedDivisor);
    float px = o->posX + float(mtCosMul(o->heading, reach));
    float pz = o->posZ + float(mtSinMul(o->heading, reach));
    int32_t b = bearingTo(a, px, pz);
    // The difference is taken the other way round than in mirrorToward, so these clips are
    // mirrored for the opposite side.
    mi->mirror = uint16_t(b - p->facing) <= 0x8000;
    static const uint16_t k1033[2] = {1370, 1400}, kOther[2] = {1317, 1318};
    uint16_t m = a->work->goMoveMotion == MOT_ID_SUB_WALK ? pick(k1033, 2) : pick(kOther, 2);
    motStart(mi, m, 0.0f);
    motBlendSelf(mi, 6);
}

static int32_t actionPhase(uint16_t m)
{
    // The phase of the movement cycle at which each action may cut in, in ten-thousandths. 0xffff
    // is outside that range and marks a clip that actionReady never starts.
    switch (m) {
    case 1016: return 5588;
    case 1042: return 9411;
    case 1043: return 2647;
    case 1230: return 2222;
    case 1231: return 3888;
    case MOT_ID_PERIOD_END_JOG: case 1315: return 9500;
    case MOT_ID_PERIOD_END_WALK: return 4500;
    case 1257: return 4444;
    case 1275: case 1360: return 0;
    case 1293: case 1313: case 1314: return 9000;
    case 1294: return 3500;
    case 1302: case 1359: return 8333;
    case 1312: case MOT_ID_CELEB_ACTION_RUN: case 1362: return 5000;
    case 1325: return 5833;
    case 1331: case 1348: case 1355: case 1357: return 4000;
    case 1336: case 1337: case 1350: return 4166;
    case 1351: return 2000;
    case 1354: return 9166;
    case 1358: return 3000;
    default: return 0xffff;
    }
}

static uint8_t actionMirror(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = a->work->goActionMotion;
    // These clips choose their side by the centre of the pitch at (0, 0), seen from where he
    // stands and faces.
    if (m == 1293 || m == 1294 || inRange(m, 1312, 1315) || m == 1325)
        return uint16_t(p->facing - mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f)) > 0x8000;
    if (m == 1042 || m == MOT_ID_PERIOD_END_JOG || m == 1257 || m == 1302 || m == 1337 || m == 1350 || m == 1355) {
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        // Byte 104 of the record is the seventh ability word.
        return rec ? uint8_t((rec->abilityWords[6] >> 21) & 1) : 0;
    }
    // Other actions keep the side of the movement cycle, so they need no half-cycle shift while
    // that cycle runs on its wanted mirror.
    return a->work->goMirror;
}

static int32_t actionReady(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    uint8_t m = actionMirror(a);
    int32_t ph = actionPhase(a->work->goActionMotion);
    if (ph == 0xffff)
        return 0;
    // Action 1042 enters at 9411 on its own side; from a cycle running on the other side the
    // matching foot comes at 14411, which wraps to 4411.
    if (m != mi->mirror)
        ph = (ph + 5000) % 10000;
    if (!motIsAtPhase(mi, ph))
        return 0;
    // Within 3072 units of a target where he will stop, no action starts, as it could carry him
    // past the point. Without a stop motion this limit is dropped.
    if (mtDistSqF(p->posX, p->posZ, x, z) <= 9437184.0f && a->work->goStopMotion != 0)
        return 0;
    // He must face the target to within 30 degrees, so an action is not begun in a bend.
    return float(mtAngleDiff(p->facing, bearingTo(a, x, z))) < 5461.333f;
}

static int32_t repeatAtFrame(SceneActor *a, float f) { return a->work->goRepeat != 0 && motIsAtFrame(mot(a), f); }

static void setFrame(SceneActor *a, float f)
{
    mot(a)->time = f;
    // 255 is never counted down and so repeats without end. For the other values repeatAtFrame has
    // ruled out 0 first, so the byte cannot wrap.
    if (a->work->goRepeat != 255)
        a->work->goRepeat -= 1;
}

static int32_t stepAction(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    int32_t c = bearingTo(a, x, z);
    motStepForward(mi);
    // Near the target the remaining passes are dropped, so the clip runs out instead of looping
    // past the point. An endless 255 is spared.
    if (w->goRepeat != 255 && mtDistSqF(p->posX, p->posZ, x, z) <= 9437184.0f)
        w->goRepeat = 0;
    uint16_t m = mi->motionId;
    float s0 = motRecTime(mi->record.syncStart), s1 = motRecTime(mi->record.syncEnd);
    bool done = false;
    static const uint16_t kPlain[] = {1007, 1016, 1042, 1043, 1236, 1257, 1325, 1336, 1337,
                                      1348, 1350, 1351, 1354, 1355, 1357, 1359, 1360};
    static const uint16_t kRepeat[] = {1010, 1230, 1231, 1275, 1346, 1362};
    static const uint16_t kRun[] = {1235, 1293, 1294, 1312, 1313, 1314, 1315, 1358};
    if (inList(m, kPlain, int32_t(sizeof kPlain / sizeof kPlain[0]))) {
        phsMotionSteer(a);
        done = motIsFinished(mi);
    } else if (inList(m, kRepeat, int32_t(sizeof kRepeat / sizeof kRepeat[0]))) {
        phsMotionSteer(a);
        done = motIsFinished(mi);
        // Going back from the end of the sync window to its start plays only the middle again; the
        // lead-in and the ending are each seen once.
        if (!done && repeatAtFrame(a, s1))
            setFrame(a, s0);
    } else if (inList(m, kRun, int32_t(sizeof kRun / sizeof kRun[0]))) {
        // Kind 3 takes its speed and path from the clip, while the other kinds keep moving towards
        // their own speed in steps of 32.
        if (w->goMoveKind == 3)
            phsMotionSteer(a);
        else
            motApproachSpeed(p, phsCelebMoveSpeedOf(a), 32);
        done = motIsFinished(mi);
    } else if (m == MOT_ID_CELEB_TURNING_GESTURE) {
        phsMotionSteer(a);
        // The turn counts as done when the target is nearly ahead, or has crossed to the other
        // side, which means he has turned past it.
        bool turned = mtAngleDiff8(c, p->facing) < 16 || mi->mirror != (uint16_t(p->facing - c) <= 0x8000);
        // The change to the walking action is made inside the sync window only and at the same
        // clip time, so both clips are in the same stride.
        if (turned && mi->time > s0 && mi->time < s1)
            motBlendToFlip(mi, MOT_ID_CELEB_ACTION_WALK, mi->time, 10);
    } else if (m == MOT_ID_CELEB_ACTION_WALK) {
        phsMotionSteer(a);
        if (repeatAtFrame(a, s1)) {
            setFrame(a, s0);
        } else if (mtAngleDiff8(c, p->facing) > 80 && w->goRepeat != 0 && !phsCelebIsHeldMode(a) &&
                   mi->time > s0 && mi->time < s1) {
            uint8_t want = uint16_t(p->facing - c) <= 0x8000;
            float at = mi->time;
            if (want != mi->mirror) {
                // s0 and s1 are clip times already: the window is s1 - s0.
                float len = s1 - s0;
                at = len > 0.0f ? std::fmod(at + len / 2.0f, len) : at;
            }
            mi->mirror = want;
            motBlendToFlip(mi, MOT_ID_CELEB_TURNING_GESTURE, at, 10);
        } else {
            done = motIsFinished(mi);
        }
    } else if (m == 1302) {
        // lookControl has run earlier in this frame and may have set a look, so it has to be
        // switched off here, after it, on each frame of this clip.
        mtPlayerMotionFlagSet(p->id, 0);
        phsMotionSteer(a);
        done = motIsFinished(mi);
    } else if (m == 1331) {
        phsMotionSteer(a);
        if (motIsFinished(mi))
            motChainNext(mi);
    } else {
        // A motion that is not an action motion (a clip we did not start)
        // ends the action, or the behaviour would wait for ever.
        done = !isActionMotion(m);
    }
    // Only while he is really moving is he bent towards the target, in steps of 176, just under
    // one degree a frame. Heading follows so that he does not slide sideways.
    if (p->speed > 832) {
        p->facing = uint16_t(mtAngleTurnToward(c, p->facing, 176));
        p->heading = p->facing;
    }
    if (!done)
        return 0;
    // Cleared so that GO_MOVE does not start the same action again as soon as its phase comes
    // round.
    w->goActionMotion = 0;
    w->goRepeat = 0;
    resumeMoveAtPhase(a, mi->record.followPhase);
    return 1;
}

static int32_t stepTurnEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    phsMotionSteer(a);
    if (!motIsFinished(mi))
        return 0;
    // The follow phase belongs to the finished turn and is read before the movement cycle replaces
    // it.
    resumeMoveAtPhase(a, mi->record.followPhase);
    // All three go together: the cycle mover takes up its running step 135 along the direction the
    // turn ended in.
    p->heading = p->facing;
    p->keeper.lastMoveDir = p->heading;
    p->moveStep = 135;
    return 1;
}

static void startStop(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    uint16_t m = w->goStopMotion;
    if (isStopMotion(m)) {
        // 1270 ends facing the opposite way, half a circle round, so its aim is set before the
        // blend begins.
        if (m == 1270)
            p->targetFacing = uint16_t(p->facing - 0x8000);
        motBlendToFlip(mot(a), m, 0.0f, 10);
        return;
    }
    // Stored so that stepStop takes the actStopMotion path, also when flag 0x20 forced the stop
    // and goStopMotion was 0.
    w->goStopMotion = 1;
    // Only a slow walker turns while stopping. A preferred facing of 0 counts as not set and gives
    // way to the bearing of the target; everyone else keeps his present facing.
    if (w->goMoveKind == 1 && p->speed <= 1664)
        actTurnToFace(p, p->keeper.preferredFacing ? p->keeper.preferredFacing : bearingTo(a, x, z));
    else
        actTurnToFace(p, p->facing);
}

uint16_t phsCelebPickStopMotion(SceneActor *a)
{
    // Walking cycles get the plain stop 1. Runners draw with equal chance between the two clips
    // and that same plain stop.
    uint16_t m = a->work->goMoveMotion;
    if (m == MOT_ID_WALK || m == MOT_ID_SUB_WALK)
        return 1;
    static const uint16_t k[3] = {1256, 1269, 1};
    return pick(k, 3);
}

static int32_t stepStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    uint16_t m = a->work->goStopMotion;
    if (m == 1208) {
        phsMotionSteer(a);
        // 1208 may be left at frame 76, before its end, and is not chained, so it is still the
        // playing clip when he has arrived.
        return motIsAtFrame(mi, 76.0f) || motIsFinished(mi);
    }
    if (m == 1256 || inRange(m, 1269, 1273)) {
        phsMotionSteer(a);
        if (!motIsFinished(mi))
            return 0;
        motChainNext(mi);
        return 1;
    }
    // The plain stop is spread over frames by actStopMotion; the speed is cleared only once it
    // reports its end.
    if (!actStopMotion(p, 0))
        return 0;
    p->speed = 0;
    return 1;
}

static void startLookAround(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    // The scorer looks for his nearest team-mate, the others for the scorer. With nobody listed
    // the present facing is used.
    uint8_t at = phsCelebIsScorer(a) ? p->nearList[p->side][0] : phsCelebScorerId();
    int32_t ang = at != MT_NO_ACTOR ? p->playerAngle[at] : p->facing;
    mi->mirror = uint16_t(p->facing - ang) <= 0x8000;
    // Compares the side he looks to with the bearing of targetX and targetZ: less than 110 degrees
    // apart gives 1391, more gives one of three clips.
    int32_t d = mtAngleDiff(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ), ang);
    uint16_t m;
    if (float(d) < 20024.889f) {
        m = 1391;
    } else {
        static const uint16_t k[3] = {1390, 1389, 1316};
        m = pick(k, 3);
    }
    motStart(mi, m, 0.0f);
    motBlendSelf(mi, 6);
    // Three returns make four passes through the look window, because stepLookAround counts down
    // at the end of a pass and lets the last one run on.
    a->work->goRepeat = 3;
}

static int32_t stepLookAround(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    int32_t c = bearingTo(a, x, z);
    motStepForward(mi);
    phsMotionSteer(a);
    p->facing = uint16_t(mtAngleTurnToward(c, p->facing, 176));
    p->heading = p->facing;
    int32_t result = 0;
    if (motIsFinished(mi)) {
        resumeMoveAtPhase(a, mi->record.followPhase);
        // Flag 0x02 is the request for the look. If it stayed set, GO_MOVE would begin another as
        // soon as he was up to speed.
        phsCelebFlagBitSet(a, 0x02, 0);
        p->heading = p->facing;
        p->keeper.lastMoveDir = p->heading;
        p->moveStep = 135;
        w->goRepeat = 0;
        // The test keeps the counter from wrapping below 0.
        if (p->keeper.sceneLoopCount)
            p->keeper.sceneLoopCount -= 1;
        result = 1;
    } else {
        float s0 = motRecTime(mi->record.syncStart), s1 = motRecTime(mi->record.syncEnd);
        if ((w->goFlags & 0x02) && w->goRepeat != 0) {
            if (motIsAtFrame(mi, s1)) {
                w->goRepeat -= 1;
                mi->time = s0;
            }
        } else if (motIsAtFrame(mi, s0 - 1.0f)) {
            // If the look was cancelled before its window began, the clip jumps from just before
            // the window to its end, leaving out the held part.
            mi->time = s1;
        }
    }
    // Beyond 12185 along the length or 7449 across, either way from the centre, the look is cut
    // short: clearing flag and count stops the looping, and the clip runs out before he gets too
    // far.
    if (13465.0f - std::fabs(p->posX) < 1280.0f || 8729.0f - std::fabs(p->posZ) < 1280.0f) {
        phsCelebFlagBitSet(a, 0x02, 0);
        w->goRepeat = 0;
    }
    return result;
}

// ---------------------------------------------------------------------------
// The behaviour.

// The goal-mouth detour: an actor behind the goal line level with the goal
// first turns away round the post before running to a point across it.
static void detour(SceneActor *a, float *x, float *z)
{
    PlayerObject *p = a->player;
    // Flag 0x08 turns the detour off, and an actor less than 13337 units from the centre line
    // needs none.
    if ((a->work->goFlags & 0x08) || std::abs(int32_t(p->posX)) < 13337)
        return;
    int32_t zi = std::abs(int32_t(p->posZ));
    float sx = p->posX < 0.0f ? -1.0f : 1.0f;
    float dx = 13209.0f * sx, dz;
    // Up to 951 units from the middle he leaves by a point 683 out on the target's side. From
    // there to 2344 he uses 1219 on his own side, and only if the target lies further in.
    if (zi <= 951) {
        dz = *z > 0.0f ? 683.0f : -683.0f;
    } else if (zi < 2344 && ((p->posZ > 0.0f && *z < p->posZ) || (p->posZ < 0.0f && *z > p->posZ))) {
        dz = p->posZ > 0.0f ? 1219.0f : -1219.0f;
    } else {
        return;
    }
    uint16_t b1 = uint16_t(bearingTo(a, *x, *z));
    // The detour point is set 2560 units out along this bearing. That is beyond the longest stop
    // distance of 1612, so he does not stop at it in place of the real target.
    int32_t raw = bearingTo(a, dx, dz);
    uint16_t b2 = uint16_t(raw + (p->posX < 0.0f ? 0x8000 : 0));
    if ((b1 < 0x8000 && b1 < b2) || (b1 >= 0x8000 && b1 > b2)) {
        *x = p->posX + float(mtCosMul(raw, 2560));
        *z = p->posZ + float(mtSinMul(raw, 2560));
    }
}

int32_t phsCelebGoTo(SceneActor *a, float x, float z)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    // Must come first, since every step below takes its bearings and distances from the changed
    // point. It is worked out afresh each frame, so it ends by itself once he is clear.
    detour(a, &x, &z);
    lookControl(a);
    switch (w->goPhase) {
    case GO_START:
        // Flag 0x01 asks for the opening turn; GO_SETTLE then begins on the next frame, while
        // without the flag it runs in this one.
        if (w->goFlags & 0x01) {
            if (stepStart(a, x, z))
                phaseSet(a, GO_SETTLE);
            return 0;
        }
        // Without the start step a behaviour begun at rest on a walking or
        // standing clip would idle in place for good: he sets off in the
        // running cycle of his movement kind.
        if (p->speed <= 1024 && w->goMoveMotion != 0 && w->goMoveMotion != MOT_ID_WALK) {
            p->moveStep = 135;
            setOff(a);
        }
        phaseSet(a, GO_SETTLE);
        [[fallthrough]];
    case GO_SETTLE: {
        if (!stepSettle(a))
            return 0;
        // The clip still playing decides the phase. This is how a clip chained by afterAction goes
        // on as an action, and how a behaviour set again in mid-clip picks it up.
        uint16_t m = motionOf(a);
        if (isActionMotion(m)) {
            phaseSet(a, GO_ACTION);
            return 0;
        }
        if (isTurnRun(m) || isReaction(m)) {
            phaseSet(a, GO_TURN);
            return 0;
        }
        if (isLookMotion(m)) {
            phaseSet(a, GO_LOOK);
            return 0;
        }
        phaseSet(a, GO_MOVE);
    }
        [[fallthrough]];
    case GO_MOVE: {
        // A change of kind waits for this phase, so it cannot swap the cycle underneath a turn or
        // an action.
        if (w->goPendingKind != 0)
            phsCelebMoveKindSet(a, w->goPendingKind);
        if (wantsRunTurn(a, x, z)) {
            startRunTurn(a, x, z);
            phaseSet(a, GO_TURN);
        } else {
            stepMove(a, x, z);
        }
        // Measured after the move, so the stop is judged by the new position.
        int64_t d = mtDistSq(int32_t(p->posX), int32_t(p->posZ), int32_t(x), int32_t(z));
        // Flag 0x20 stops him wherever he is. Without it and with goStopMotion 0 he never stops
        // and runs on at the target.
        if ((w->goFlags & 0x20) || (w->goStopMotion != 0 && nearForStop(a, d))) {
            startStop(a, x, z);
            phaseSet(a, GO_STOP);
            return 0;
        }
        // The phase is tested again because a run turn may have begun just above. An opponent
        // comes before a waiting action, and an action before a look, with one start at most in a
        // frame.
        if (w->goPhase == GO_MOVE && speedReached(a)) {
            if (nearOpponent(a)) {
                startReaction(a);
                phaseSet(a, GO_TURN);
            } else if (w->goActionMotion != 0 && actionReady(a, x, z)) {
                MotionInstance *mi = mot(a);
                mi->mirror = actionMirror(a);
                motStart(mi, w->goActionMotion, 0.0f);
                motBlendSelf(mi, 10);
                phaseSet(a, GO_ACTION);
            } else if (w->goFlags & 0x02) {
                startLookAround(a);
                phaseSet(a, GO_LOOK);
            }
        }
        return 0;
    }
    case GO_TURN:
        if (stepTurnEnd(a))
            phaseSet(a, GO_MOVE);
        return 0;
    case GO_ACTION:
        if (stepAction(a, x, z))
            phaseSet(a, GO_MOVE);
        return 0;
    case GO_STOP:
        if (stepStop(a))
            phaseSet(a, GO_ARRIVED);
        return 0;
    case GO_ARRIVED:
        // Stays in this phase and reports arrival on every further call until the phase is set
        // anew.
        p->speed = 0;
        return 1;
    case GO_LOOK:
        if (stepLookAround(a, x, z))
            phaseSet(a, GO_MOVE);
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// The action pick of the movement kind.

uint16_t phsCelebPickAction(SceneActor *a)
{
    bool scorer = phsCelebIsScorer(a);
    bool flag = (a->work->goFlags & 0x10) != 0;
    // Only the scorer in kinds 2 and 3, and the others in kind 2, have a separate list for flag
    // 0x10. Kinds without a list return 0, which GO_MOVE reads as no action.
    switch (a->work->goMoveKind) {
    case 1: {
        static const uint16_t s[3] = {1042, 1275, 1043}, m[2] = {1016, 1275};
        return scorer ? pick(s, 3) : pick(m, 2);
    }
    case 2: {
        static const uint16_t sf[7] = {1293, 1294, 1350, 1337, 1336, 1314, 1315}, s[5] = {1354, 1350, 1337, 1336, 1325},
                              mf[5] = {1302, 1337, 1336, 1358, 1359}, m[4] = {1337, 1336, 1358, 1359};
        if (scorer)
            return flag ? pick(sf, 7) : pick(s, 5);
        return flag ? pick(mf, 5) : pick(m, 4);
    }
    case 3: {
        static const uint16_t sf[12] = {1293, 1294, 1312, 1313, 1351, 1355, 1360, 1235, 1236, 1348, 1314, 1315},
                              s[12] = {1293, 1294, 1312, 1313, 1355, 1360, 1235, 1236, 1331, 1314, 1315, 1362},
                              m[5] = {1235, 1236, 1357, 1358, 1348};
        if (scorer)
            return flag ? pick(sf, 12) : pick(s, 12);
        return pick(m, 5);
    }
    case 4: {
        static const uint16_t s[8] = {1294, 1312, 1313, 1230, 1231, 1235, 1257, 1362}, m[4] = {1235, 1230, 1231, 1257};
        return scorer ? pick(s, 8) : pick(m, 4);
    }
    default: return 0;
    }
}
