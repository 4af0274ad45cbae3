// The players' reactions when the ball goes dead for a throw-in, a corner or
// a goal kick: each one decides once, as he enters the watching state, to
// walk or jog to his place for the restart, appeal to the referee, gesture,
// or (a goalkeeper) react in his own way.
#include <cmath>
#include <initializer_list>

#include "prg/ai/restart/restart.h"
#include "prg/ai/team/nearest.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/scenes/stop_local.h"
#include "prg/scenes/stop_pending.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids.h"
#include "prg/motion/motion_ids_move.h"


// Picks one reaction for a player when play stops. The throw-in, corner and goal-kick entries try
// their special cases first, such as fetching the ball, an opponent's retreat or the keeper's own
// reactions, and then fall back on phsDeadBallReact. A result of 1 means the player was given
// something to do; 0 means no reaction was chosen. A reaction either starts at once through react
// or is stored by walkOn for a delayed start. Target, facing and the nearest-player lists are
// shared state, so each rule sets them just before it uses them.
static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
static bool training() { return gameSettings.matchType == 5; }
// The remainder favours early entries very slightly: with three entries the first has 334 chances
// in 1000 and the others 333 each.
static int32_t pick(const uint8_t *list, int32_t n) { return list[mtRandom(1000) % n]; }
static PlayerObject *lastToucher() { return &motPlayers[mtPlayerIdOr1(matchState.lastTouchers[0])]; }
static bool isKeeper(const PlayerObject *p) { return motIsKeeperId(p->id); }
// Callers use this to keep a gesture from being given out while another watcher already has its
// code.
static int32_t free0(int32_t code) { return phsCountWatchersByTag(code, 0) == 0; }
// With other as 1 the team's low bit is flipped, which gives the opponents' score.
static int32_t goals(const PlayerObject *p, int32_t other) { return mtTeamScore((p->team & 1) ^ other, 0); }
static bool leads(const PlayerObject *p) { return goals(p, 0) > goals(p, 1); }
static bool trails(const PlayerObject *p) { return goals(p, 0) < goals(p, 1); }
static float distTo(const PlayerObject *a, float x, float z) { return std::sqrt(mtDistSqF(a->posX, a->posZ, x, z)); }
static uint16_t bearing(const PlayerObject *p, float x, float z) { return uint16_t(mtAngleTo(p->posX, p->posZ, x, z)); }
static uint16_t centre(const PlayerObject *p) { return bearing(p, 0.0f, 0.0f); }
static bool kindIs(std::initializer_list<int32_t> kinds)
{
    for (int32_t k : kinds)
        if (ballObject.contactKind == k)
            return true;
    return false;
}

void phsRestartTarget(PlayerObject *p)
{
    SceneActor *a = phsActorGet(p->id);
    switch (phase()) {
    case MT_PHASE_CORNER:
        aiSetPieceTarget(p);
        // Only corner targets are clamped: a target x of 15000 becomes 14489. Throw-in and home
        // targets are used as they come.
        p->targetX = std::fmax(-14489.0f, std::fmin(14489.0f, p->targetX));
        p->targetZ = std::fmax(-9753.0f, std::fmin(9753.0f, p->targetZ));
        break;
    case MT_PHASE_THROW_IN: aiThrowInTarget(p); break;
    default: phsCelebHomeSpot(a, &p->targetX, &p->targetZ); break;
    }
}

static void faceTarget(PlayerObject *p) { p->targetFacing = bearing(p, p->targetX, p->targetZ); }

// Walk on with code c: the walking sub-state after a short delay.
static int32_t walkOn(SceneActor *a, int32_t c)
{
    PlayerObject *p = a->player;
    // A random count of 1 to 30 keeps players who decide in the same frame from all setting off
    // together.
    p->keeper.sceneLoopCount = uint8_t(1 + mtRandom(30));
    a->work->actionTag = uint8_t(c);
    p->actState = ACT_ST_WATCH;
    p->actSub = 8;
    return 1;
}

static int32_t react(SceneActor *a, int32_t c, uint16_t sub)
{
    phsActionStart(a, c, 1, 0);
    a->player->actState = ACT_ST_WATCH;
    a->player->actSub = sub;
    return 1;
}

// A running player switches to the jog 597 at the phase of his run.
static void jog(PlayerObject *p)
{
    MotionInstance *mi = mo(p);
    // A player already jogging or in his last strides keeps his motion, so calling this again does
    // not restart it.
    if (mi->motionId != MOT_ID_JOG && mi->motionId != MOT_ID_LAST_STRIDES)
        motStartAtPhase(mi, MOT_ID_REFEREE_CYCLE, motGetPhase(mi));
}

// The dead-ball reactions count a player as resting in the standing,
// braking and turning-on-the-spot motions, not in the scene actions' resting
// list: the walk 808 is a resting motion there but has its own keeper
// reaction here. No frame ranges are known for 280, 292, 640 and 1161, so
// the whole motion counts.
int32_t phsIsResting(const PlayerObject *p)
{
    uint8_t k = phsLastPlayKind();
    // After these plays nobody counts as resting, which closes both of phsKeeperReact's standing
    // branches; its catch, save and walk branches stay open.
    if (k == 8 || k == 15 || ballObject.contactKind == 9)
        return 0;
    switch (p->motion->motionId) {
    case MOT_ID_REST:
    case MOT_ID_GOAL_STAND_RUN:
    case MOT_ID_KEEPER_STAND:
    case MOT_ID_STAND:
    case MOT_ID_BRAKE_NO_JOG_OUT:
    case 795:
    case MOT_ID_STEP_BACK:
    case 292:
    case MOT_ID_SCENE_REST:
    case MOT_ID_STAND_STOPPAGE:
        return 1;
    default:
        return 0;
    }
}

int32_t phsTeamMateRetreat(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *l = lastToucher();
    // Despite the name, this takes outfield players of the side that did not touch the ball last,
    // within 4096 of the toucher and only after contact kinds 4 and 9.
    if (isKeeper(p) || p->side == l->side || !kindIs({4, 9}) || distTo(p, l->posX, l->posZ) > 4096.0f)
        return 0;
    // Target and facing stay changed even when the speed rule below returns 0.
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    faceTarget(p);
    int32_t code = 0;
    // From speed 2048 up he gets 20, 112 or nothing. Slower players always get a code, with 129 as
    // the last resort.
    if (free0(20) && p->speed >= 2048 && phsActionFitsTurn(a, 20))
        code = 20;
    else if (free0(112) && free0(114) && p->speed >= 2048)
        code = 112;
    else if (p->speed >= 2048)
        return 0;
    else if (free0(58) && free0(60))
        code = 58;
    else if (free0(49) && !kindIs({4, 9}) && phsLastPlayKind() != 8)
        code = 49;
    else
        code = 129;
    return react(a, code, 1);
}

int32_t phsKeeperReact(int32_t mode, SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *l = lastToucher();
    if (!isKeeper(p) || training())
        return 0;
    // Mode 1, used for corners, picks the keeper on the last toucher's side; mode 0, used for goal
    // kicks, picks the one on the other side.
    int32_t keeperSide = mode ? l->side : l->side ^ 1;
    if (p->side != keeperSide)
        return 0;
    // Both searches refill sideChasers around the keeper himself. The entries are copied out at
    // once because other reactions refill the lists around the ball.
    aiNearestTwoToPoint(p->side, p->posX, p->posZ, 0);
    aiNearestTwoToPoint(p->side ^ 1, p->posX, p->posZ, 0);
    uint8_t mate = matchState.sideChasers[p->side & 1][0], opp = matchState.sideChasers[(p->side ^ 1) & 1][0];
    float goalX = p->side ? 13465.0f : -13465.0f;
    uint16_t toLine = bearing(p, goalX, p->posZ);
    if (mtRandom(2) == 0) {
        // An id of MOT_ACTOR_COUNT or more means nobody was found, so it is tested before it
        // indexes playerDistSq. An opponent with no mate to compare counts as pressing.
        bool pressed =
            opp < MOT_ACTOR_COUNT && (mate >= MOT_ACTOR_COUNT || p->playerDistSq[opp] < p->playerDistSq[mate]);
        // 13337 is 128 short of the goal line at 13465, so a keeper on or almost on his line gets
        // none of these reactions.
        if (std::fabs(p->posX) <= 13337.0f && pressed) {
            // Holding a caught ball: he reacts once he has settled to stand.
            if (actKeeperCatchTest(p)) {
                p->actState = ACT_ST_WATCH;
                p->actSub = 12;
                return 1;
            }
            // On the ground at the end of a save: he turns across the pitch.
            if (p->posY == 0.0f && actKeeperStandTest(p)) {
                p->targetFacing = bearing(p, p->posX, 0.0f);
                // Contact kind 9 wins even when the keeper himself touched the ball last.
                int32_t n = ballObject.contactKind == 9 ? 9 : (p == l ? 8 : (mtRandom(2) ? 12 : 4));
                phsTurnActionStart(a, n);
                p->actState = ACT_ST_WATCH;
                p->actSub = 13;
                return 1;
            }
            if (phsIsResting(p) && mtAngleDiff8(p->facing, toLine) <= 16)
                return react(a, 96, 13);
            if (mo(p)->motionId == MOT_ID_WALK)
                return react(a, 98, 13);
        }
    }
    // Draws 0 to 20 go on, 21 chances in 100. Keepers who lost the first toss and those whom no
    // rule above fitted both arrive here.
    if (mtRandom(100) >= 21)
        return 0;
    bool nearGoal = distTo(p, goalX, 0.0f) <= 1024.0f && mtAngleDiff8(p->facing, bearing(p, goalX, 0.0f)) <= 64;
    if (!phsIsResting(p) || !nearGoal)
        return 0;
    if (opp < MOT_ACTOR_COUNT && mtRandom(2)) {
        p->targetFacing = bearing(p, motPlayers[opp].posX, motPlayers[opp].posZ);
        return react(a, 48, 13);
    }
    p->targetFacing = toLine;
    return react(a, mtRandom(2) ? 97 : 96, 13);
}

// Step 4's appeal or gesture of a running player near the last toucher.
static int32_t nearToucher(SceneActor *a, const PlayerObject *l, float dl)
{
    PlayerObject *p = a->player;
    bool sameSide = p->side == l->side, isL = p == l, ownHalf = actInOwnHalf(p) != 0;
    // If one of these four codes is in use, a player this near falls through to the 2048 band
    // below. Once inside, he always gets a reaction.
    if (dl <= 768.0f && !training() && free0(104) && free0(85) && free0(106) && free0(103)) {
        p->targetFacing = centre(p);
        uint8_t o = p->nearList[(p->side ^ 1) & 1][0];
        bool oppNear = o < MOT_ACTOR_COUNT && p->playerDistSq[o] <= 512u * 512u;
        // The distance is compared squared, and 55 * 256 is 14080, about 77 degrees away from the
        // pitch centre.
        if (oppNear && !isL && mtAngleDiff(p->facing, p->targetFacing) > 55 * 256 && mtRandom(2) &&
            !kindIs({4, 9, 2})) {
            phsRecords.stop.appealTarget = l->id;
            return react(a, mtRandom(2) ? 102 : 103, 1);
        }
        // No appeal was made, so he faces his restart target again before the turn tests.
        faceTarget(p);
        // A level score passes both this rule and the next. At 2-0 up only the next one is open,
        // at 0-2 down only this one.
        if (sameSide && !isL && mtRandom(2) && !leads(p) && phsActionFitsTurn(a, 99))
            return react(a, 99, 1);
        if (sameSide && !isL && !ownHalf && free0(104) && !trails(p)) {
            int32_t code = mtRandom(10) < 5 ? 106 : 85;
            if (phsActionFitsTurn(a, code))
                return react(a, code, 1);
        }
        jog(p);
        return walkOn(a, 112);
    }
    if (dl <= 2048.0f) {
        if (sameSide) {
            static const uint8_t up[6] = {20, 50, 54, 28, 112, 141}, back[5] = {20, 50, 112, 141, 109};
            int32_t code = ownHalf ? pick(back, 5) : pick(up, 6);
            if (code == 28) {
                // The team-mate nearest the ball does not get 28; he takes 112 instead.
                aiNearestTwoToPoint(p->side, ballObject.posX, ballObject.posZ, 0);
                if (matchState.sideChasers[p->side & 1][0] == p->id)
                    code = 112;
            }
            if (phsActionFitsTurn(a, code) && free0(code))
                return walkOn(a, code);
            if (free0(50) && free0(52) && !training()) {
                // Within 0x1000, or 22.5 degrees, he is aimed exactly at the centre; otherwise his
                // facing target is left alone.
                if (mtAngleDiff(p->facing, centre(p)) <= 0x1000)
                    p->targetFacing = centre(p);
                return walkOn(a, 50);
            }
            return 0;
        }
        if (phsActionFitsTurn(a, 20) && free0(20))
            return walkOn(a, 20);
        // A 0 from here is not final: phsDeadBallReact goes on to its later rules.
        return 0;
    }
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    aiNearestTwoToPoint(0, bx, bz, 0);
    aiNearestTwoToPoint(1, bx, bz, 0);
    const uint8_t(*c)[2] = matchState.sideChasers;
    bool lNearBall = c[0][0] == l->id || c[0][1] == l->id || c[1][0] == l->id || c[1][1] == l->id;
    // He is within 768 of the ball but over 2048 from the toucher, so the toucher is at least 1280
    // from the ball and still among the two nearest of his side.
    if (!kindIs({4, 9, 7, 2}) && !isL && lNearBall && distTo(p, bx, bz) <= 768.0f && !training()) {
        static const uint8_t appeals[4] = {104, 102, 103, 142};
        int32_t code = pick(appeals, 4);
        p->targetFacing = centre(p);
        phsRecords.stop.appealTarget = l->id;
        if (phsActionFitsTurn(a, code) && free0(code))
            return walkOn(a, code);
        if (free0(141))
            return walkOn(a, 141);
        return 0;
    }
    if (!ownHalf && phsActionFitsTurn(a, 20) && free0(20))
        return walkOn(a, 20);
    // In the run he is in: only the walk-on near the toucher jogs first.
    return walkOn(a, 112);
}

int32_t phsDeadBallReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    uint16_t m = mi->motionId;
    // These motions are left to play on without a reaction.
    if (m == MOT_ID_RUN_OUT_CRUISE || m == MOT_ID_STOP || m == MOT_ID_SETTLE_JOG_BACK)
        return 0;
    if (phsLyingGetUp(p))
        return 1;
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    uint16_t toBall = bearing(p, bx, bz);
    // Keepers go on from here only at throw-ins. 0x4000 is a quarter turn, so anyone with the ball
    // further round than 90 degrees does not react.
    if ((isKeeper(p) && phase() != MT_PHASE_THROW_IN) || mtAngleDiff(p->facing, toBall) > 0x4000)
        return 0;
    // Draws 0 to 30 skip the gestures: 31 in 100 just set off for their place, and a standing
    // player among them does nothing.
    if (mtRandom(100) < 31) {
        phsRestartTarget(p);
        faceTarget(p);
        if (p->speed <= 2048) {
            if (p->speed == 0)
                return 0;
            return walkOn(a, 128);
        }
        jog(p);
        return walkOn(a, 112);
    }
    const PlayerObject *l = lastToucher();
    float dl = distTo(p, l->posX, l->posZ);
    bool straight = mtAngleDiff8(p->heading, p->facing) <= 17;
    bool facesBall = mtAngleDiff8(p->facing, toBall) <= 65;
    if (!isKeeper(p) && p->speed > 2048 && straight && facesBall) {
        // Set first because nearToucher turns him towards this target.
        phsRestartTarget(p);
        if (nearToucher(a, l, dl))
            return 1;
    }
    // A moving runner at any speed, a fast one too when the rules near the
    // toucher gave him nothing.
    if (!isKeeper(p) && p->speed > 0 && straight && facesBall) {
        phsRestartTarget(p);
        // Searched again because nearToucher may have returned without filling the lists, or may
        // not have run at all.
        aiNearestTwoToPoint(0, bx, bz, 0);
        aiNearestTwoToPoint(1, bx, bz, 0);
        const uint8_t(*c)[2] = matchState.sideChasers;
        bool lNearBall = c[0][0] == l->id || c[0][1] == l->id || c[1][0] == l->id || c[1][1] == l->id;
        if (dl < 6400.0f && dl > 2048.0f && !kindIs({4, 9, 7, 2}) && p != l && lNearBall &&
            distTo(p, bx, bz) <= 768.0f && !training() && phsActionFitsTurn(a, 144) && free0(144))
            return walkOn(a, 144);
        if (!actInOwnHalf(p) && !training() && free0(37)) {
            motBlendTo(mi, MOT_ID_WALK, motRecTime(mi->record.syncStart), 6);
            return walkOn(a, 37);
        }
    }
    // Anyone else: the target is set, his heading is left to the walk.
    phsRestartTarget(p);
    // From here on there is always a reaction. The standing codes are not checked for being in
    // use, so several players may share one.
    if (p->speed == 0) {
        static const uint8_t still[3] = {33, 58, 129};
        return react(a, pick(still, 3), 1);
    }
    // Exactly 2048 counts as slow here, while phsTeamMateRetreat counts it as fast.
    if (p->speed <= 2048)
        return walkOn(a, 128);
    jog(p);
    return walkOn(a, 112);
}

int32_t phsDeadBallThrowIn(SceneActor *a) { return phsDeadBallReact(a); }

int32_t phsDeadBallCorner(SceneActor *a) { return phsKeeperReact(1, a) ? 1 : phsDeadBallReact(a); }

int32_t phsDeadBallGoalKick(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p == lastToucher() && kindIs({9, 4})) {
        // If the fetch cannot start, the last toucher gets no other reaction.
        if (!phsBallFetchStart(a))
            return 0;
        // With kind 7 in place, players who decide later no longer match the 4 and 9 tests, so
        // they neither fetch nor enter phsTeamMateRetreat.
        ballObject.contactKind = 7;
        return 1;
    }
    if (phsTeamMateRetreat(a) || phsKeeperReact(0, a))
        return 1;
    return phsDeadBallReact(a);
}
