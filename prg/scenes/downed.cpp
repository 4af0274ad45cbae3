// The downed and injured player (action state 70): lying after the foul,
// his reaction (getting up toward the referee, turning away, staying down
// hurt), the switch onto the stretcher motions, the wait beside the pitch
// that depends on the injury, and the return to play or the stay out.
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

// Each update, phsTopState70 uses the player's actSub to pick one handler, and the handlers pass
// him on by rewriting actSub or, through toState, his whole state. After a foul he goes from the
// start through the wait to the reaction and the lying motions, then rises, walks and is released
// to ACT_ST_STAND when the phase allows it. phsInjuredSidelineStart is a separate entry that puts
// a carried-off player straight into the countdown beside the pitch. The handlers share the foul
// work record, the player's match record and mtPeople.foul.injuredActor. Lying has no time limit
// for a hurt player: the phase and step, or phsFouledPlayerUp, move him on.
static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static int32_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
static int32_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static uint16_t bearingTo(const PlayerObject *a, const PlayerObject *b)
{
    return uint16_t(mtAngleTo(a->posX, a->posZ, b->posX, b->posZ));
}
static void steerStep(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a->player));
}
// Writes state and sub-state together, because a sub-state number only has meaning within its own
// state.
static void toState(PlayerObject *p, uint8_t state, uint16_t sub)
{
    p->actState = state;
    p->actSub = sub;
}

// Works out the reaction from the injury record, stores it in the foul work and returns it.
// Without a record the stored value is returned as it stands. The result indexes the six-entry
// lying table in phsVictimReact, so it has to stay within 0 to 5.
int32_t phsVictimReactionKind()
{
    PhsFoulWork &w = phsFoulWork();
    const MatchPlayerRecord *r = mtPlayerRecordOf(phsFoulVictim());
    if (!r)
        return w.reactionKind;
    uint8_t type = r->injury.grade;
    if (type == 0 || type == 1) {
        if (phsFoulOutcome() == 1) {
            w.reactionKind = 1;
        } else {
            // Kind 0 is the unhurt reaction, and choosing it also clears victimDown, so this call
            // is more than a plain query.
            w.reactionKind = 0;
            w.victimDown = 0;
        }
        return w.reactionKind;
    }
    // Only grades above 1 get here. Severity 4 depends on the grade as well: grade 5 gives kind 4,
    // any other gives kind 3. An unlisted severity keeps the kind stored before.
    switch (r->injury.severity) {
    case 0:
    case 1: w.reactionKind = 1; break;
    case 2: w.reactionKind = 2; break;
    case 3: w.reactionKind = 3; break;
    case 4: w.reactionKind = type == 5 ? 4 : 3; break;
    case 5: w.reactionKind = 5; break;
    default: break;
    }
    return w.reactionKind;
}

// Whether a walk of 2560 along c stays clear of the line through the
// referee and the offender near the two of them.
static int32_t phsPathClearOfPair(const PlayerObject *p, int32_t c)
{
    const PlayerObject *r = phsFoulReferee(), *o = phsFoulOffender();
    float ax = p->posX, az = p->posZ;
    float dx = float(mtCosMul(c, 2560)), dz = float(mtSinMul(c, 2560));
    float ex = o->posX - r->posX, ez = o->posZ - r->posZ;
    float den = dx * ez - dz * ex;
    // A zero determinant means the walk runs parallel to the line through the two, or that both
    // stand on one spot. There is no single crossing then, so the way counts as clear and the
    // division below is avoided.
    if (den == 0.0f)
        return 1;
    // Solves for the point where the walking line crosses the line through the pair; t is measured
    // in walks of 2560.
    float t = ((r->posX - ax) * ez - (r->posZ - az) * ex) / den;
    float x = ax + dx * t, z = az + dz * t;
    // The crossing blocks the way only inside the box spanned by the two, widened by 384 on each
    // side. With the referee at x 1000 and the offender at x 1400, the box runs from 616 to 1784.
    float x0 = (r->posX < o->posX ? r->posX : o->posX) - 384.0f, x1 = (r->posX < o->posX ? o->posX : r->posX) + 384.0f;
    float z0 = (r->posZ < o->posZ ? r->posZ : o->posZ) - 384.0f, z1 = (r->posZ < o->posZ ? o->posZ : r->posZ) + 384.0f;
    return x >= x0 && x <= x1 && z >= z0 && z <= z1 ? 0 : 1;
}

// Keeps a heading within the range allowed near a pitch edge. One edge allows a half turn and a
// corner a quarter turn, and a heading outside that range is replaced by its middle. Away from the
// edges c is returned unchanged.
static int32_t edgeLimit(const PlayerObject *p, int32_t c)
{
    bool px = p->posX >= 12185.0f, nx = p->posX <= -12185.0f;
    bool pz = p->posZ >= 7449.0f, nz = p->posZ <= -7449.0f;
    // Corners are handled before single edges because the edge tests in sequence would not respect
    // both limits. Here 0xa000 would pass the x test and then be turned to 0x4000 by the z test,
    // which is outside the x range; the corner rule gives 0x6000.
    if (px && pz)
        return c <= 0x4000 || c >= 0x8000 ? 0x6000 : c;
    if (px && nz)
        return c <= 0x8000 || c >= 0xc000 ? 0xa000 : c;
    if (nx && pz)
        return c >= 0x4000 ? 0x2000 : c;
    if (nx && nz)
        return c <= 0xc000 ? 0xe000 : c;
    if (px && !(c > 0x4000 && c < 0xc000))
        c = 0x8000;
    if (nx && c >= 0x4000 && c <= 0xc000)
        c = 0;
    if (pz && c >= 0x8000 && c <= 0x10000)
        c = 0x4000;
    if (nz && c >= 0 && c <= 0x8000)
        c = 0xc000;
    return c;
}

// Chooses where he will walk after rising: toward his target as it stands after
// mtFoulRestartTarget, around the referee and offender if they are in the way, and finally limited
// by the pitch edges.
static void phsVictimPickHeading(PlayerObject *p)
{
    mtFoulRestartTarget(p);
    int32_t c = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    if (!phsPathClearOfPair(p, c)) {
        int32_t a = bearingTo(p, phsFoulReferee()), b = bearingTo(p, phsFoulOffender());
        int32_t lo = a < b ? a : b, hi = a < b ? b : a;
        // The detour is a quarter turn outside the bearings of the two. With bearings 0x2000 and
        // 0x3000, a heading of 0x2800 lies between them and becomes 0x7000, while 0x1000 becomes
        // 0x2000 - 0x4000.
        c = c > lo && c < hi ? hi + 0x4000 : lo - 0x4000;
        // Wraps the detour into one full turn, so that -0x2000 becomes 0xe000. edgeLimit compares
        // plain numbers and would misjudge a negative heading.
        c &= 0xffff;
    }
    p->targetFacing = uint16_t(edgeLimit(p, c));
}

static void phsVictimRiseStart(SceneActor *a)
{
    // Action 93 is used only if it fits the turn; otherwise 133 takes its place, so 133 starts in
    // at least half of the even draws.
    int32_t code = mtRandom(2) ? 93 : 133;
    if (code == 93 && !phsActionFitsTurn(a, 93))
        code = 133;
    phsVictimPickHeading(a->player);
    phsActionStart(a, code, 1, 0);
    a->player->actSub = 3;
}

// ---------------------------------------------------------------------------
// Down and reacting.

static bool ownHalf(const PlayerObject *p) { return p->side == 0 ? p->posX < 0.0f : p->posX > 0.0f; }

// Picks an action by how far he faces away from the referee, with 0x10000 as a full turn. From
// 0x6000 (135 degrees) he gets action 121 with the referee as target, up to 0x2000 (45 degrees)
// action 122, and in between he turns away. The caller sets the sub-state.
static void faceRefereeOr(SceneActor *a, int32_t d)
{
    PlayerObject *p = a->player;
    if (d >= 0x6000) {
        p->targetFacing = bearingTo(p, phsFoulReferee());
        p->heading = p->facing;
        phsActionStart(a, 121, 1, 0);
    } else if (d <= 0x2000) {
        phsActionStart(a, 122, 1, 0);
    } else {
        p->targetFacing = uint16_t(p->targetFacing + 0x8000);
        phsActionStart(a, mtRandom(2) ? 123 : 124, 1, 0);
    }
}

static void phsVictimDownStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    // With play stopped or a stop pending, only the foul phase keeps him in this scene; any other
    // phase hands him to ACT_ST_DOWN.
    if (phase() != MT_PHASE_IN_PLAY || matchState.pendingStop != 0x7fff) {
        if (phase() == MT_PHASE_FOUL)
            p->actSub = 1;
        else
            toState(p, ACT_ST_DOWN, 0);
        return;
    }
    uint16_t m = mo(p)->motionId;
    // While play runs on, he reacts to the referee only after one of these two falls, outside his
    // own half, and if neither of the last two conditions rules it out. Everyone else goes to the
    // ordinary down state.
    if ((m != MOT_ID_GET_UP_FROM_FALL && m != MOT_ID_FOULED_FALL) || ownHalf(p) || ballObject.contactKind == 4 ||
        p->outfield == 1) {
        toState(p, ACT_ST_DOWN, 0);
        return;
    }
    int32_t d = mtAngleDiff(p->facing, bearingTo(p, phsFoulReferee()));
    if (d >= 0x6000) {
        p->targetFacing = bearingTo(p, phsFoulReferee());
        p->heading = p->facing;
        p->actSub = 3;
        phsActionStart(a, 121, 1, 0);
    } else if (d <= 0x2000) {
        p->actSub = 3;
        phsActionStart(a, 122, 1, 0);
    } else {
        toState(p, ACT_ST_DOWN, 0);
    }
}

// Holds the fall until frame 79 unless the foul phase, or the phase after it beyond step 1,
// releases him earlier. Any other motion moves on to the reaction in the same update.
static void phsVictimDownWait(SceneActor *a)
{
    PlayerObject *p = a->player;
    steerStep(a);
    bool released = phase() == MT_PHASE_FOUL || (phase() == MT_PHASE_AFTER_FOUL && step() > 1);
    if (mo(p)->motionId == MOT_ID_FOULED_FALL && mo(p)->time < 79.0f && !released)
        return;
    p->actSub = 2;
}

// Chooses what an unhurt player does. Fouls in the own area always use the reaction to the
// referee; the others are drawn at random.
static void reactUnhurt(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t d = mtAngleDiff(p->facing, bearingTo(p, phsFoulReferee()));
    if (mtFoulInOwnArea()) {
        faceRefereeOr(a, d);
        return;
    }
    uint16_t flag = phsFoulOutcome();
    // (A network match would draw these from the peers' shared random
    // source; until the session serves one they come from the match's.)
    if ((flag == 3 && mtRandom(100) < 61) || (flag == 4 && mtRandom(100) < 81)) {
        faceRefereeOr(a, d);
        return;
    }
    // This draw is reached after a failed card draw too, and its case 3 again faces the referee.
    // With even draws, outcome 3 therefore ends there in 61 + 39/5 = 68.8 percent of cases.
    switch (mtRandom(5)) {
    case 0:
        motStart(mo(p), MOT_ID_RECOVER_FROM_LYING, 0.0f);
        p->speed = 0;
        break;
    case 1:
        motStart(mo(p), MOT_ID_RECOVER_MOVING, 0.0f);
        mo(p)->rate *= 0.8f;
        p->speed = 0;
        break;
    case 2:
        motStart(mo(p), MOT_ID_FOULED_FALL_LONG, 0.0f);
        p->speed = 0;
        break;
    case 3: faceRefereeOr(a, d); break;
    default:
        p->targetFacing = uint16_t(p->targetFacing + 0x8000);
        p->heading = p->facing;
        phsActionStart(a, mtRandom(2) ? 123 : 124, 1, 0);
        break;
    }
}

static void phsVictimReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    steerStep(a);
    int32_t kind = phsVictimReactionKind();
    if (kind == 0) {
        reactUnhurt(a);
    } else {
        // Indexed by reaction kind. Entry 0 is only a filler, since kind 0 has taken the branch
        // above.
        static const uint16_t lying[6] = {0, 1100, 1100, 1104, 1101, 1103};
        const uint8_t mirror = phsFoulWork().injurySide & 1;
        p->keeper.sceneLoopCount = 255;
        phsFoulMotion(p, lying[kind], 0.0f, mirror);
        // Kinds 2 and 4 hurt one side: his face takes that side's injury
        // expression (2 mirrored, else 1).  The model keeps no mark of the
        // hurt side itself, so the face is all that shows it.
        if (kind == 2 || kind == 4)
            mtMdl.expressionSet(p->id, mirror ? 2 : 1);
    }
    // Both branches continue in sub-state 5, where phsVictimLying tells them apart by the motion
    // now playing.
    p->actSub = 5;
}

static void phsVictimRise(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsFoulWork().victimDown = 0;
    // The faster rate is computed from the clip's own rate, not the current one, so repeating this
    // every update does not compound it.
    if (phase() == MT_PHASE_IN_PLAY)
        mo(p)->rate = motGetClipRate(mo(p)->motionId) * 1.5f;
    if (!phsActionStep(a))
        return;
    // He keeps the direction in which the action ended, and phsVictimWalk then walks along it. If
    // the phase already lets him play, the state set below replaces sub-state 4 at once.
    p->targetFacing = p->facing;
    p->actSub = 4;
    int32_t ph = phase();
    if ((ph >= MT_PHASE_IN_PLAY && ph <= MT_PHASE_CORNER) || ph == MT_PHASE_GOAL_KICK)
        toState(p, ACT_ST_STAND, 0);
}

static void phsVictimWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->targetFacing);
    int32_t ph = phase();
    if ((ph >= MT_PHASE_IN_PLAY && ph <= MT_PHASE_CORNER) || ph == MT_PHASE_GOAL_KICK)
        toState(p, ACT_ST_STAND, 0);
}

// ---------------------------------------------------------------------------
// Lying (sub-state 5).

// The stretcher motion for the style set in bank 5 (40, 41, 42, 43), 0
// for any other set.
static uint16_t stretcherMotion(const uint16_t ids[4])
{
    // Set 42, for example, selects ids[2], which is 1456 in the list for 1100. The result 0 makes
    // lyingChain carry on with the lying motions.
    int32_t set = phsFoulMotionSet();
    return set >= 40 && set <= 43 ? ids[set - 40] : 0;
}

static bool foulSceneOn() { return phase() == MT_PHASE_FOUL && step() > 2; }
static bool onStretcher() { return phase() == MT_PHASE_AFTER_FOUL && step() >= 2; }

// Moves one lying motion on, with the stretcher taking precedence over the hurried and the normal
// follow-on. The mirror is carried into each new motion so that he stays on the same side.
static void lyingChain(PlayerObject *p, uint16_t next, uint16_t hurried, const uint16_t stretcher[4])
{
    MotionInstance *mi = mo(p);
    uint8_t mirror = mi->mirror;
    if (onStretcher()) {
        if (uint16_t s = stretcherMotion(stretcher)) {
            // None of the stretcher motions has a number that leads back into lyingChain, so each
            // is started once and not restarted on the next update.
            phsFoulMotion(p, s, 0.0f, mirror);
            return;
        }
    }
    // Once the foul scene is under way each lying motion switches at once
    // to its hurried follow-on, the middle ones (next and hurried the same)
    // as well. A motion with a follow-on starts it at its end; one with
    // neither loops; one with only the hurried follow-on (1149) plays on
    // until the scene hurries it.
    if (hurried != 0 && foulSceneOn())
        phsFoulMotion(p, hurried, 0.0f, mirror);
    else if (next != 0) {
        if (motIsFinished(mi))
            phsFoulMotion(p, next, 0.0f, mirror);
    } else if (hurried == 0)
        motLoopCycle(mi);
}

static void phsVictimLying(SceneActor *a)
{
    PlayerObject *p = a->player;
    static const uint16_t s1100[4] = {1447, 1443, 1456, 1436};
    static const uint16_t s1101[4] = {1446, 1442, 1455, 1435};
    static const uint16_t s1104[4] = {1445, 1441, 1454, 1434};
    uint16_t m = mo(p)->motionId;
    // These motions are advanced by phsActionStep instead of steerStep. When the action ends, a
    // fresh heading is picked and action 129 takes him into the rising sub-state.
    if (m == 1142 || m == 1145 || m == 1146 || m == 1147) {
        if (phsActionStep(a)) {
            phsVictimPickHeading(p);
            phsActionStart(a, 129, 1, 0);
            p->actSub = 3;
        }
        return;
    }
    steerStep(a);
    switch (m) {
    case MOT_ID_RECOVER_MOVING:
    case MOT_ID_RECOVER_FROM_LYING:
    case MOT_ID_FOULED_FALL_LONG:
        if (motIsFinished(mo(p)))
            phsVictimRiseStart(a);
        break;
    // Left alone, 1100 runs into 1149, which waits. The foul scene past step 2 switches either one
    // to 1150, and that loops until a stretcher motion replaces it.
    case 1100: lyingChain(p, 1149, 1150, s1100); break;
    case 1149: lyingChain(p, 0, 1150, s1100); break;
    case 1150: lyingChain(p, 0, 0, s1100); break;
    case 1101: lyingChain(p, 1155, 1156, s1101); break;
    case 1155: lyingChain(p, 1156, 1156, s1101); break;
    case 1156: lyingChain(p, 0, 0, s1101); break;
    case 1104: lyingChain(p, 1151, 1152, s1104); break;
    case 1151: lyingChain(p, 1152, 1152, s1104); break;
    case 1152: lyingChain(p, 0, 0, s1104); break;
    case 1103:
    case MOT_ID_HURT_LYING: {
        // Hurrying skips straight to the loop, even from 1103. The loop has its own case below, so
        // it is not restarted on each update while the hurry lasts.
        bool hurry = foulSceneOn() || (phase() == MT_PHASE_AFTER_FOUL && step() > 1);
        if (hurry || (m == MOT_ID_HURT_LYING && motIsFinished(mo(p))))
            phsFoulMotion(p, MOT_ID_HURT_LYING_LOOP, 0.0f, mo(p)->mirror);
        else if (m == 1103 && motIsFinished(mo(p)))
            phsFoulMotion(p, MOT_ID_HURT_LYING, 0.0f, mo(p)->mirror);
        break;
    }
    case MOT_ID_HURT_LYING_LOOP: motLoopCycle(mo(p)); break;
    default: break;
    }
}

// The lying motions of sub-state 5 that only the foul scene or the
// stretcher moves on (the three chains and the hurt player's).
static bool lyingMotion(uint16_t m)
{
    static const uint16_t ids[] = {1100, 1149, 1150, 1101, 1155, 1156, 1104, 1151, 1152,
                                   1103, MOT_ID_HURT_LYING, MOT_ID_HURT_LYING_LOOP};
    for (uint16_t id : ids)
        if (m == id)
            return true;
    return false;
}

// Acts only on a player held in a lying motion. Those already recovering or playing an action get
// up through phsVictimLying, and starting the rise again would cut that short.
void phsFouledPlayerUp()
{
    PlayerObject *p = phsFoulVictim();
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    if (p->actState != ACT_ST_INJURED || p->actSub != 5 || !lyingMotion(mo(p)->motionId) || !r || !r->onPitch ||
        r->injured)
        return;
    phsVictimRiseStart(phsActorGet(p->id));
}

// ---------------------------------------------------------------------------
// Beside the pitch.

void phsInjuredSidelineStart()
{
    if (!phsFoulWork().stretcherCarry)
        return;
    mtAddedTimeAdd(5);
    PlayerObject *v = phsFoulVictim();
    motStart(mo(v), MOT_ID_INJURED_LYING, 0.0f);
    mo(v)->live = 1;
    v->bumped = 255;
    // Puts him level with his own half, which is negative x for side 0, as in ownHalf.
    v->posX = v->side == 0 ? -4488.3335f : 4488.3335f;
    v->posZ = 9625.0f;
    v->facing = 0x4000;
    // One second's worth of updates; phsSidelineWait counts it down and refills it for each second
    // of the pause.
    v->keeper.sceneLoopCount = gameSettings.frameRate;
    static const uint8_t seconds[6][3] = {{5, 10, 15}, {10, 20, 30}, {15, 30, 45},
                                          {20, 40, 60}, {25, 50, 75}, {30, 60, 90}};
    const MatchPlayerRecord *r = mtPlayerRecordOf(v);
    int32_t cls = r ? mtInjuryClass(r) : 0;
    uint8_t len = matchSetup.matchLength;
    // Rows follow the match length and columns the injury class: length 3 with class 1 gives 40
    // seconds. A length above 5 uses row 1, and a missing record or a class outside 0 to 2 uses
    // the first column.
    v->keeper.pauseSeconds = seconds[len <= 5 ? len : 1][cls >= 0 && cls <= 2 ? cls : 0];
    toState(v, ACT_ST_INJURED, 7);
}

// Runs the pause, then decides once whether he returns or stays out.
static void phsSidelineWait(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    steerStep(a);
    motLoopCycle(mi);
    if (p->keeper.pauseSeconds > 0) {
        // Restarting at frame 40 keeps him lying during the pause. The rest of the motion plays
        // only in phsSidelineReturn, which waits for its end.
        if (motIsAtFrame(mi, 40.0f))
            motStart(mi, mi->motionId, 0.0f);
        // Only updates in play count, so stoppages lengthen the wait. At a frame rate of 60, a
        // pause of 10 seconds takes 600 updates in play.
        if (phase() == MT_PHASE_IN_PLAY) {
            if (p->keeper.sceneLoopCount > 0)
                p->keeper.sceneLoopCount = uint8_t(p->keeper.sceneLoopCount - 1);
            if (p->keeper.sceneLoopCount == 0) {
                p->keeper.sceneLoopCount = gameSettings.frameRate;
                p->keeper.pauseSeconds = uint8_t(p->keeper.pauseSeconds - 1);
            }
        }
        return;
    }
    // The pause is over. Class 2 takes him off the pitch for good in his record, and any other
    // class puts him back on. Without a record he is treated as able to return.
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    bool serious = r && mtInjuryClass(r) == 2;
    if (r) {
        r->onPitch = serious ? 0 : 1;
        r->injured = 0;
    }
    p->actSub = serious ? 9 : 10;
    mtPeople.foul.injuredActor = p->id;
    mtReqChargeGauge(serious ? 2 : 1);
}

static void clearInjuredWord(const PlayerObject *p)
{
    // Clears the entry only while it still names him, so that another player's entry is left
    // alone.
    if (mtPeople.foul.injuredActor == p->id)
        mtPeople.foul.injuredActor = MT_NO_ACTOR;
}

// Final sub-state of a player who stays out: he goes on repeating the first 40 frames, and his
// injured entry is cleared when frame 40 is first reached.
static void phsSidelineOut(SceneActor *a)
{
    PlayerObject *p = a->player;
    steerStep(a);
    if (motIsAtFrame(mo(p), 40.0f)) {
        motStart(mo(p), mo(p)->motionId, 0.0f);
        clearInjuredWord(p);
    }
}

// Lets the motion run past frame 40 to its end before he becomes an ordinary standing player. His
// injured entry is held until then, and the minute of his return is recorded.
static void phsSidelineReturn(SceneActor *a)
{
    PlayerObject *p = a->player;
    steerStep(a);
    if (!motIsFinished(mo(p)))
        return;
    p->aiBehaviour = 0;
    clearInjuredWord(p);
    toState(p, ACT_ST_STAND, 0);
    if (MatchPlayerRecord *r = mtPlayerRecordOf(p))
        r->returnMinute = mtMatchMinute();
}

typedef void (*DownedSub)(SceneActor *a);

// The position in the table is the sub-state number written elsewhere, such as 3 for rising, 5 for
// lying and 7 for the sideline wait, so entries must not be reordered.
void phsTopState70(PlayerObject *player)
{
    static const DownedSub subs[11] = {
        phsVictimDownStart, phsVictimDownWait, phsVictimReact, phsVictimRise, phsVictimWalk,
        phsVictimLying, steerStep, phsSidelineWait, steerStep, phsSidelineOut,
        phsSidelineReturn,
    };
    // A sub-state beyond the table runs no handler, but the player's move step below still takes
    // place. A new sub-state set by a handler takes effect on the next call.
    if (player->actSub < 11)
        subs[player->actSub](phsActorGet(player->id));
    mtPlayerMoveStep(player);
}
