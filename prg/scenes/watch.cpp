// Action state 71: a player who stops playing and watches (a missed chance
// as the ball goes out, a throw-in, an offside, the corner taker's scene).
// The dispatcher runs the sub-state's handler between the per-frame checks
// (the boards, the close-up camera, the goal posts); this file holds the
// dispatcher, the generic watching sub-states and the shared routines.
#include <cmath>

#include "prg/match/services/svc_camera.h"
#include "prg/ai/team/nearest.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/actor.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/scenes/stop_local.h"
#include "prg/scenes/stop_pending.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Either bit alone is enough: phsWatchCloseUpCheck tests the pressed buttons against this mask for
// a non-zero result.
enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static int32_t fps() { return gameSettings.frameRate; }
static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
static bool training() { return gameSettings.matchType == 5; }
static bool inPlay() { return phase() == MT_PHASE_IN_PLAY; }
static bool closeUpRuns() { return mtCam.matchControlFlags() != 0; }
// Angles fill 16 bits, 65536 to the full turn, so the cast wraps any bearing into range.
static uint16_t centreBearing(const PlayerObject *p) { return uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f)); }
// n must be the list's real length and above 0, since it is the divisor. Each call takes one
// random draw.
static int32_t pick(const uint8_t *list, int32_t n) { return list[mtRandom(1000) % n]; }

// A level score counts as not ahead, so the late-game reactions treat a draw like a deficit.
static int32_t teamAhead(const PlayerObject *p)
{
    int32_t t = p->team & 1;
    return mtTeamScore(t, 0) > mtTeamScore(t ^ 1, 0) ? 1 : 0;
}

// Returns 1 only when one of the two lying motions was running and getting up has been set off;
// otherwise the player is left untouched and 0 tells the caller so.
int32_t phsLyingGetUp(PlayerObject *p)
{
    switch (mo(p)->motionId) {
    case MOT_ID_GET_UP_FROM_FALL:
        p->actState = ACT_ST_DOWN;
        p->actSub = 64;
        return 1;
    case MOT_ID_FOULED_FALL: actGetUp(p); return 1;
    default: return 0;
    }
}

// Only state fields change here. phsTopState71 notices that the state is no longer ACT_ST_WATCH
// and skips the rest of its per-frame work.
void phsWatchLeave(PlayerObject *p)
{
    p->actState = ACT_ST_SCENE_WALK;
    p->actSub = 0;
}

static void start(SceneActor *a, int32_t code, uint16_t sub)
{
    // The sub-state is written after the action has started, so the caller's value is the one that
    // stands.
    phsActionStart(a, code, 1, 0);
    a->player->actSub = sub;
}

// ---------------------------------------------------------------------------
// Shared routines.

int32_t phsLateMinutes()
{
    // Both ends of each window count: minute 40 and 45 are late, 46 is not, and 91 to 94 fall
    // between two windows.
    int32_t m = mtMatchMinute();
    return (m >= 40 && m <= 45) || (m >= 75 && m <= 90) || (m >= 95 && m <= 105) || (m >= 110 && m <= 120);
}

// Turns targetFacing back toward the pitch when the player is near an edge and faces it; otherwise
// leaves it alone. From the tests, 0 is +x, 16384 is -z, 32768 is -x and 49152 is +z. At x 12000,
// z 7300 and facing 50000 both px and pz hold, so he gets 24576, the diagonal between -x and -z.
// With facing 40000 only pz holds and he gets 16384.
void phsHeadingAwayFromEdges(PlayerObject *p)
{
    // Toward +x or -x is strictly within a quarter turn of that direction.
    uint16_t h = p->facing;
    bool px = p->posX >= 11929.0f && (h < 16384 || h > 49152);
    bool nx = p->posX <= -11929.0f && h > 16384 && h < 49152;
    bool pz = p->posZ >= 7193.0f && (h & 0x8000) != 0;
    bool nz = p->posZ <= -7193.0f && h <= 32768;
    // The corner cases must come before the single edges, or a player in a corner would be turned
    // away from one edge and along the other.
    if (px && pz)
        p->targetFacing = 24576;
    else if (px && nz)
        p->targetFacing = 40960;
    else if (nx && pz)
        p->targetFacing = 8192;
    else if (nx && nz)
        p->targetFacing = 57344;
    else if (px)
        p->targetFacing = 32768;
    else if (nx)
        p->targetFacing = 0;
    else if (pz)
        p->targetFacing = 16384;
    else if (nz)
        p->targetFacing = 49152;
}

// The watchers counted for a caller: his own side's outfield players (2-11
// for ids 1-11, 13-22 for 12-22), or everybody (1-22) for 0.
static void watcherRange(int32_t who, int32_t *from, int32_t *to)
{
    if (who == 0) {
        *from = 1;
        *to = 22;
    } else if (who <= 11) {
        *from = 2;
        *to = 11;
    } else {
        *from = 13;
        *to = 22;
    }
}

// The state test matters as much as the tag: a work record can still hold the tag of a player who
// no longer watches, and he must not be counted.
int32_t phsCountWatchersByTag(int32_t tag, int32_t who)
{
    int32_t from, to, n = 0;
    watcherRange(who, &from, &to);
    for (int32_t id = from; id <= to; id++)
        if (motPlayers[id].actState == ACT_ST_WATCH && phsRecords.work[id].actionTag == tag)
            n++;
    return n;
}

int32_t phsCountWatchersBySub(int32_t sub, int32_t who)
{
    int32_t from, to, n = 0;
    watcherRange(who, &from, &to);
    for (int32_t id = from; id <= to; id++)
        if (motPlayers[id].actState == ACT_ST_WATCH && motPlayers[id].actSub == sub)
            n++;
    return n;
}

// The callers pass sizeof as the length, which is right only while the lists hold one-byte
// elements.
static bool inList(int32_t v, const uint8_t *list, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (list[i] == v)
            return true;
    return false;
}

// Tells whether this watcher's gesture is worth a close-up. The chance is in tenths. With draw
// set, a random number decides; without it, any non-zero chance gives 1 and no random number is
// used.
int32_t phsCloseUpEligible(SceneActor *a, int32_t draw)
{
    const PlayerObject *p = a->player;
    if (mtNet.isActive() || a->work->actionCode == 0)
        return 0;
    int32_t tag = a->work->actionTag, chance = 0;
    // The first matching branch settles it. A player who matches here with a tag in neither list
    // keeps chance 0, even if the phase is offside or a throw-in.
    if (ballObject.contactKind == 7 && (p->id == matchState.lastTouchers[0] || motIsKeeperId(p->id))) {
        static const uint8_t six[] = {4,  6,  14, 16, 21, 31, 33, 35, 40, 42, 50,
                                      52, 54, 58, 60, 76, 78, 89, 90, 96, 106};
        static const uint8_t eight[] = {12, 18, 19, 24, 55};
        if (inList(tag, six, sizeof six))
            chance = 6;
        else if (inList(tag, eight, sizeof eight))
            chance = 8;
    } else if (phase() == MT_PHASE_OFFSIDE && p->id == matchState.kickerId) {
        static const uint8_t eight[] = {1, 2, 4, 6, 14, 16, 33, 35, 50, 52, 54, 58, 60, 85, 90, 103, 106};
        if (inList(tag, eight, sizeof eight))
            chance = 8;
    } else if (phase() == MT_PHASE_THROW_IN) {
        if (tag == 28 || tag == 85 || tag == 106)
            chance = 8;
        else if (tag == 109)
            chance = 4;
    }
    if (!draw)
        return chance != 0 ? 1 : 0;
    // The draw is taken even when the chance is 0, where it cannot succeed.
    return mtRandom(10) < chance ? 1 : 0;
}

// Puts the match camera on the watcher, stops the clock and sets the length of the stoppage. Ids
// from 23 up and players without a live motion are turned away before anything is changed.
void phsCloseUpStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p->id >= 23 || !p->motion->live)
        return;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        mtMdl.lodLockSet(id, 0);
    static const uint8_t right[8] = {0, 3, 6, 7, 10, 12, 13, 18}, left[8] = {0, 4, 6, 5, 14, 16, 17, 18};
    // The half of the pitch he stands in selects the preset list; x exactly 0 uses the left one.
    uint8_t preset = p->posX > 0.0f ? right[mtRandom(8)] : left[mtRandom(8)];
    int32_t f = fps();
    // Two and a half seconds of frames: a frame rate of 30 gives 75.
    matchState.stoppageFrames = f * 5 / 2;
    matchState.clockRunning = 0;
    mtCameraModeRequest(MT_CAM_MODE_MATCH);
    mtCam.matchPresetStart(preset);
    mtCam.matchFocusSet(p->id);
    switch (mtRandom(3)) {
    case 0:
        mtCam.matchRangeSet(float(800 + mtRandom(1000)));
        mtCam.depthModeSet(3);
        break;
    case 1:
        mtCam.matchRangeSet(float(2000 + mtRandom(1000)));
        mtCam.depthModeSet(3);
        break;
    default:
        mtCam.matchRangeSet(float(600 + mtRandom(500)));
        mtCam.depthModeSet(4);
        break;
    }
    mtCam.matchLagSet(0.2f);
    mtCam.matchControlByteSet(3);
    mtCam.matchLimitBitsClear(4);
    mtReqHudVisible(0);
    mtReqPlayerMarkers(0);
    // Starts the count anew, so a further close-up has to build up the full waiting time in
    // phsWatchCloseUpCheck.
    phsRecords.stop.closeUpFrames = 0;
    uint8_t ph = phase();
    if (p->outfield != 0 && ph != MT_PHASE_OFFSIDE && ph != MT_PHASE_THROW_IN)
        mtReqProfileFoul(p);
}

// ---------------------------------------------------------------------------
// Per-frame checks.

void phsWatchLookAtThrower(SceneActor *a)
{
    // Acts only in sub-state 13 with tag 48. Every other player of his side, the goalkeeper
    // included, who stands closer than 2048 is given this player's id as motion parameter.
    // Distances are compared squared, which avoids the root.
    const PlayerObject *p = a->player;
    if (p->actSub != 13 || a->work->actionTag != 48)
        return;
    int32_t first = p->side ? 12 : 1;
    for (int32_t id = first; id < first + 11; id++) {
        if (id == p->id || mtDistSqF(p->posX, p->posZ, motPlayers[id].posX, motPlayers[id].posZ) >= 2048.0f * 2048.0f)
            continue;
        mtPlayerMotionFlagSet(id, 2);
        mtPlayerMotionParamSet(id, p->id);
    }
}

// Works at two distances. A fast runner who faces roughly where he is heading starts a turn toward
// the centre at 512; at 256 any watcher not already in sub-state 15 is stopped.
void phsWatchBoardsCheck(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t sub = p->actSub;
    // Sub-states 14 and 15 are already dealing with the boards, and 1 is left to play its action;
    // restarting the turn here each frame would keep it from ending.
    if (sub != 1 && sub != 14 && sub != 15 && p->speed > 2047 && mtAngleDiff8(p->facing, p->heading) <= 32 &&
        actBoardsAhead(p, 512)) {
        p->targetFacing = centreBearing(p);
        start(a, 92, 14);
    }
    // The nearer boards stop him whatever sub-state he is in now: one who
    // has just turned away from them (14) stops in the same frame.
    sub = p->actSub;
    // Sub-state 15 is exempt because he has already been stopped and needs to go on side-stepping
    // round to his target facing.
    if (sub == 15 || !actBoardsAhead(p, 256))
        return;
    p->speed = 0;
    // The speed is gone by now, but a running turn (14) or an action tagged 99 is allowed to play
    // on rather than being cut to a stand.
    if (sub == 14 || a->work->actionTag == 99)
        return;
    p->moveStep = 0;
    // Clearing the code also makes phsCloseUpEligible return 0, so the close-up check that follows
    // in the same frame neither counts nor starts for him.
    a->work->actionCode = 0;
    motBlendTo(mo(p), MOT_ID_STAND, 0.0f, 6);
    // Facing the centre spot is his target heading; the side step of
    // sub-state 15 turns him to it.
    p->targetFacing = centreBearing(p);
    p->actSub = 15;
}

// Lets eligible watchers build up a shared frame count, starts the close-up when it hits its mark,
// and lets the player in focus be skipped. phsTopState71 calls it after the boards check, which
// may have just ended his action.
void phsWatchCloseUpCheck(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The corner-taker scene runs its own camera.
    if (phase() == MT_PHASE_CORNER_SCENE)
        return;
    bool running = closeUpRuns();
    int32_t f = fps();
    // The eligibility draw comes first, so it is taken in every frame of a
    // watcher with an action running, a close-up running or not.
    if (phsCloseUpEligible(a, 1) && phsRecords.stop.closeUpFrames == f + f / 3 && !running &&
        matchState.stoppageFrames != 0 && !matchState.keeperHoldsBall && !training()) {
        phsCloseUpStart(a);
    } else if (!running && phsCloseUpEligible(a, 0)) {
        // The count belongs to the stoppage and not to one player, so several eligible watchers
        // each add to it in the same frame.
        phsRecords.stop.closeUpFrames = uint8_t(phsRecords.stop.closeUpFrames + 1);
    }
    // The camera is asked again instead of using the earlier answer, because phsCloseUpStart may
    // have changed it just above. The focus test leaves the skip to a single watcher.
    if (closeUpRuns() && mtCam.matchFocusGet() == p->id) {
        phsSkipMaskScorer();
        if (phsSkipPressed() & SKIP_BUTTONS)
            matchState.stoppageFrames = 1;
    }
}

// Keeps the player out of the goal frame. It has to follow the frame's movement, because it
// corrects the position that movement produced.
void phsWatchPostPush(PlayerObject *p)
{
    float ax = std::fabs(p->posX), az = std::fabs(p->posZ);
    // Using absolute values lets one test serve both goals and both posts: this one covers a strip
    // 96 wide on either side of the post line.
    if (ax > 13465.0f && std::fabs(az - 951.0f) < 96.0f)
        actStopAtGoalFrame(p);
    if (ax > 13849.0f && az < 951.0f)
        actStopAtGoalFrame(p);
    // The signs of the position select the one post of four that can be near. A z of 0 counts as
    // the positive side, which is harmless at 951 from either post.
    float px = p->posX < 0.0f ? -13441.0f : 13441.0f;
    float pz = p->posZ < 0.0f ? -951.0f : 951.0f;
    float dx = p->posX - px, dz = p->posZ - pz;
    float d = std::sqrt(dx * dx + dz * dz);
    if (d >= 136.0f)
        return;
    // Exactly on the post point: out along the goal line, away from the goal.
    if (d == 0.0f) {
        dx = 0.0f;
        dz = pz < 0.0f ? -1.0f : 1.0f;
        d = 1.0f;
    }
    // Scales the offset to a length of 136 while keeping its direction. A player 34 straight out
    // from the post has his offset multiplied by 4 and ends 136 away.
    p->posX = px + dx * (136.0f / d);
    p->posZ = pz + dz * (136.0f / d);
}

// ---------------------------------------------------------------------------
// Sub-states.

void phsWatchStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!training()) {
        // Sub-state 17 brings him to rest and then returns to 0. By then his speed is 0, so this
        // test fails and the choice below is reached.
        if (mo(p)->motionId == MOT_ID_STAND_STOPPAGE && p->speed != 0) {
            actTurnToFace(p, p->facing);
            p->actSub = 17;
            return;
        }
        if (matchState.keeperHoldsBall) {
            if (!phsMissReaction(a))
                phsWatchLeave(p);
            return;
        }
        int32_t started = 0;
        switch (phase()) {
        case MT_PHASE_THROW_IN: started = phsDeadBallThrowIn(a); break;
        case MT_PHASE_CORNER: started = phsDeadBallCorner(a); break;
        case MT_PHASE_GOAL_KICK: started = phsDeadBallGoalKick(a); break;
        case MT_PHASE_OFFSIDE: started = phsOffsideReactStart(a); break;
        default: break;
        }
        // A started scene has set up its own state; going on would overwrite it with the boards
        // turn or the scene walk.
        if (started)
            return;
        if (actBoardsAhead(p, 768)) {
            p->targetFacing = centreBearing(p);
            start(a, 92, 14);
            return;
        }
    }
    phsWatchLeave(p);
    // The new state runs at once, so the player does not lose a frame between the two states.
    if (MtActionStateFn fn = mtActionStateGet(ACT_ST_SCENE_WALK))
        fn(p);
}

// The reaction code R of a missed chance and its fall-back B.
static void missCodes(SceneActor *a, int32_t mood, int32_t *r, int32_t *b)
{
    // Mood 2 is a player getting up from the ground, 1 a fast runner, 0 the rest. The caller uses
    // the fall-back without testing it, so each branch must supply one.
    PlayerObject *p = a->player;
    bool late = phsLateMinutes() != 0, ahead = teamAhead(p) != 0;
    static const uint8_t tense[5] = {14, 4, 32, 55, 24}, eager[7] = {50, 54, 20, 28, 112, 90, 137},
                         calm[9] = {58, 40, 44, 39, 33, 22, 129, 8, 13}, lost[3] = {47, 55, 12},
                         sulk[3] = {56, 29, 18}, look[6] = {44, 58, 22, 39, 40, 129}, twoOf[2] = {54, 20};
    if (mood == 2) {
        // Turns him 20480, about 112 degrees, to one side or the other depending on the mirrored
        // motion. From facing 0 a mirrored motion gives 45056; an unmirrored one subtracts 45056
        // in total, which wraps to 20480.
        p->targetFacing = uint16_t(p->facing - 20480 - (mo(p)->mirror ? 0 : 24576));
        *r = *b = 57;
        return;
    }
    if (phase() == MT_PHASE_CORNER || phase() == MT_PHASE_GOAL_KICK) {
        if (mood == 1) {
            if (late && !ahead) {
                *r = pick(tense, 5);
                *b = 14;
            } else {
                *r = pick(eager, 7);
                // Code 28 is swapped for 50 in these phases, which makes 50 twice as likely as the
                // other codes of the list.
                if (*r == 28)
                    *r = 50;
                *b = 50;
            }
            return;
        }
        // Mood 0 reacts on the spot, so any remaining speed is dropped before a code is chosen.
        p->speed = 0;
        // One draw fills both results, so a code that does not fit the turn still ends up being
        // played.
        if (late && mtRandom(2) == 0 && gameSettings.currentPeriod != 0 && !ahead) {
            *r = *b = pick(lost, 3);
        } else if (late && !ahead) {
            *r = pick(sulk, 3);
            *b = 29;
        } else {
            *r = pick(calm, 9);
            *b = 58;
        }
        return;
    }
    if (mood == 1) {
        *r = pick(twoOf, 2);
        *b = 50;
        return;
    }
    p->speed = 0;
    *r = pick(look, 6);
    if (late && mtRandom(5) == 0)
        *r = 56;
    *b = 58;
}

static void mateLeaves(PlayerObject *u)
{
    u->moveStep = 0;
    phsWatchLeave(u);
}

// The slow team-mate's code: 1 (or 2 for the fast one) when he is free of
// opponents, farther up and wider than the player and not offside; else a
// gesture from the list, unless another watcher of his side runs it.
static int32_t mateFreeCode(const PlayerObject *p, const PlayerObject *u, float free, int32_t code)
{
    // Entry 0 of the list for the other side is taken as the nearest opponent. An id out of range
    // yields the largest distance, so a mate with no opponent listed counts as free.
    uint8_t o = u->nearList[u->side ^ 1][0];
    uint32_t d = o < MOT_ACTOR_COUNT ? u->playerDistSq[o] : 0xffffffffu;
    bool clear = float(d) > free * free;
    // The mate must be nearer a goal line than the player and nearer the middle of the pitch
    // across it. With the player at x 9000, z 3000, a mate at x 11000, z 1000 qualifies if he is
    // also onside.
    if (clear && std::fabs(p->posX) < std::fabs(u->posX) && std::fabs(u->posZ) < std::fabs(p->posZ) &&
        mtOffsideBeyondLine(u, 0) == 0)
        return code;
    return 0;
}

// Gives one team-mate near the ball a reaction to go with the player's. His speed decides the kind
// of gesture, and he either joins the watch state or is sent to the scene walk.
static void mateReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    aiNearestTwoToPoint(p->side, ballObject.posX, ballObject.posZ, 0);
    const uint8_t *pair = matchState.sideChasers[p->side & 1];
    // The player may himself be one of the two; then the other is taken. An id outside 1 to 22
    // ends the routine before it is used as an index.
    uint8_t uid = pair[0] != p->id ? pair[0] : pair[1];
    if (uid < 1 || uid > 22 || uid == p->id)
        return;
    PlayerObject *u = &motPlayers[uid];
    SceneActor *ua = phsActorGet(uid);
    // A mate who is moving askew, has the ball well off his front, or is already in a scene keeps
    // what he is doing.
    if (!actIsReadyForPhase(u) || mtAngleDiff8(u->facing, u->heading) >= 16 ||
        mtAngleDiff8(u->facing, u->ballAngle) >= 64 || u->actState == ACT_ST_WATCH ||
        (u->actState == ACT_ST_SCENE_WALK && (u->actSub == 9 || u->actSub == 10)))
        return;
    float s = p->side ? -1.0f : 1.0f;
    // The target lies 4096 back along x: toward -x for side 0, toward +x for the other.
    u->targetX = u->posX - 4096.0f * s;
    u->targetZ = u->posZ;
    static const uint8_t still[7] = {58, 40, 44, 39, 33, 22, 129}, walk[3] = {37, 128, 131},
                         run[5] = {50, 54, 20, 28, 112};
    uint16_t toPlayer = uint16_t(mtAngleTo(u->posX, u->posZ, p->posX, p->posZ));
    int32_t code = 0;
    bool checkOthers = false;
    if (u->speed < 513) {
        // Below 513 he is treated as standing, so the leftover creep is removed before a standing
        // gesture.
        u->speed = 0;
        code = mateFreeCode(p, u, 511.0f, 1);
        if (!code) {
            code = pick(still, 7);
            checkOthers = true;
        }
    } else if (u->speed <= 2048) {
        // Walking codes skip the check for duplicates, so two mates may show the same one.
        code = pick(walk, 3);
    } else if (mtRandom(100) > 49) {
        code = mateFreeCode(p, u, 1280.0f, 2);
        if (!code) {
            u->targetFacing = toPlayer;
            float gx = ballObject.posX < 0.0f ? -13465.0f : 13465.0f;
            // Measured from the ball to the middle of the goal on the ball's half. Only then, and
            // in one case of three, are codes 48 and 85 tried.
            bool nearGoal = mtDistSqF(ballObject.posX, ballObject.posZ, gx, 0.0f) < 1792.0f * 1792.0f;
            bool cond = nearGoal && mtRandom(3) == 0;
            if (cond && phsActionFitsTurn(ua, 48))
                code = 48;
            else if (cond && phsActionFitsTurn(ua, 85))
                code = 85;
            else {
                mateLeaves(u);
                return;
            }
        }
    } else {
        code = pick(run, 5);
        if (code == 28)
            u->targetFacing = toPlayer;
        checkOthers = true;
    }
    if (code == 1 || code == 2) {
        // Codes 1 and 2 are aimed at the player, so the facing must be set before the fit test,
        // which depends on the turn.
        u->targetFacing = toPlayer;
        if (!phsActionFitsTurn(ua, code)) {
            mateLeaves(u);
            return;
        }
    }
    // The mate is not yet in the watch state, so he cannot count himself; anything above 0 means
    // another outfield watcher of his side has this code.
    if (checkOthers && phsCountWatchersByTag(code, uid) > 0) {
        mateLeaves(u);
        return;
    }
    phsActionStart(ua, code, 1, 0);
    u->actState = ACT_ST_WATCH;
    u->actSub = 1;
}

// Starts the player's reaction to a missed chance and perhaps a mate's. A result of 0 means
// nothing was started, and phsWatchStart then sends him to the scene walk.
int32_t phsMissReaction(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (training())
        return 0;
    bool ahead = teamAhead(p) != 0;
    // When the period has run out and his side leads there is nothing to regret: he only gets up
    // if he is lying.
    if (matchState.periodFramesLeft == 0 && ahead)
        return phsLyingGetUp(p);
    uint16_t m = mo(p)->motionId;
    float s = p->side ? -1.0f : 1.0f;
    p->targetX = p->posX - 4096.0f * s;
    p->targetZ = p->posZ;
    // This default must be set before missCodes, which replaces it for a player getting up.
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    int32_t mood = 0;
    // Lying is tested first, so a fallen player never gets a running reaction, whatever speed he
    // has left.
    if (m == MOT_ID_GET_UP_FROM_FALL || m == MOT_ID_FOULED_FALL)
        mood = 2;
    else if (ballObject.contactKind == 4 && p->speed > 2047 && mtAngleDiff8(p->facing, p->heading) <= 16)
        mood = 1;
    int32_t r, b;
    missCodes(a, mood, &r, &b);
    // The fit depends on the turn to targetFacing, so it can be tested only after missCodes has
    // had its say.
    if (!phsActionFitsTurn(a, r))
        r = b;
    phsActionStart(a, r, 1, 0);
    if (r == 33 && mtRandom(3) == 0)
        phsActionStart(a, 33, 1, 240);
    p->actState = ACT_ST_WATCH;
    p->actSub = 1;
    // In play the mates have to carry on, and a side that leads late in a period does not mourn
    // the chance, so only the player himself reacts.
    if (inPlay() || (phsLateMinutes() && ahead))
        return 1;
    mateReact(a);
    return 1;
}

// A code drawn from a list that the actor's running action accepts; 0 when
// the draw is not accepted.
static int32_t acceptedFrom(SceneActor *a, const uint8_t *list, int32_t n)
{
    // One draw, no second try. 0 can stand for refusal because none of the lists passed in
    // contains it.
    int32_t code = pick(list, n);
    return phsActionAccepts(a, code) ? code : 0;
}

// The new code is stored as tag only; the action does not start yet. Sub-state 9 walks him on and
// starts it once phsWatchStroll finds its cue reached.
static void strollOn(SceneActor *a, int32_t code)
{
    a->work->actionTag = uint8_t(code);
    a->player->moveStep = 128;
    a->player->actSub = 9;
}

// Serves sub-states 1 and 6: plays the action to its end, then looks for a follow-up. The tests
// run from the special cases to the general ones, and the first that accepts a code wins.
void phsWatchActionEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    static const uint8_t l1[3] = {39, 45, 33}, l2[6] = {21, 89, 76, 78, 125, 49},
                         l3[7] = {21, 89, 76, 77, 78, 125, 31}, l4[11] = {94, 95, 21, 46, 26, 89, 76, 78, 31, 125, 77};
    // A watcher can arrive without an action, since stopping at the boards clears the code; 58
    // then gives the step below something to run.
    if (w->actionCode == 0)
        phsActionStart(a, 58, 1, 0);
    // Once play is on the repeats left are dropped every frame: the running
    // action ends at its next pass and the watcher goes back to play.
    if (inPlay())
        p->keeper.sceneLoopCount = 0;
    if (!phsActionStep(a))
        return;
    int32_t tag = w->actionTag, code;
    uint8_t appeal = phsRecords.stop.appealTarget;
    // The list is drawn from only when all the tests before it hold, so the assignment inside the
    // condition costs no random number otherwise.
    if (tag == 104 && phase() != MT_PHASE_FOUL && appeal >= 1 && appeal <= 22 &&
        motPlayers[appeal].side == p->side && (code = acceptedFrom(a, l1, 3)) != 0) {
        phsActionStart(a, code, 1, 0);
        if (code == 33 && mtRandom(3) == 0)
            phsActionStart(a, 33, 1, 240);
        return;
    }
    if (ballObject.contactKind == 7 && p->id == matchState.lastTouchers[0] && (code = acceptedFrom(a, l3, 7)) != 0) {
        strollOn(a, code);
        return;
    }
    if (p->actSub == 6) {
        code = pick(l4, 11);
        // Code 77 is kept for the player recorded as kicker; the others show 125 instead.
        if (code == 77 && p->id != matchState.kickerId)
            code = 125;
        if (phsActionAccepts(a, code)) {
            strollOn(a, code);
            return;
        }
    }
    bool outside = !inPlay();
    // While a close-up runs the change is certain; otherwise it is a one-in-five draw, made only
    // in a stoppage that is not a throw-in.
    if (tag == 96 && ((outside && phase() != MT_PHASE_THROW_IN && mtRandom(5) == 0) || closeUpRuns())) {
        phsRestartTarget(p);
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        phsActionStart(a, 129, 1, 0);
        return;
    }
    code = pick(l2, 6);
    // Code 49 needs contact kind 7. Without it 21 takes its place and has two chances in six.
    if (code == 49 && ballObject.contactKind != 7)
        code = 21;
    if (phsActionAccepts(a, code)) {
        strollOn(a, code);
        return;
    }
    if (tag == 106) {
        motApproachSpeed(p, 3328, 32);
        p->heading = p->facing;
        mo(p)->rate = motTimeStep * 0.5f;
        p->actSub = 10;
        return;
    }
    // With play on he goes straight back to running instead of through the scene walk.
    if (!outside) {
        MotionInstance *mi = mo(p);
        if (mi->motionId != MOT_ID_WALK)
            motBlendTo(mi, MOT_ID_WALK, 0.0f, 4);
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 28;
        return;
    }
    if (tag == 20) {
        p->heading = p->facing;
        p->targetFacing = p->facing;
        mo(p)->rate = motTimeStep * 0.5f;
        // One second of frames, which phsWatchCount counts down for tag 20 before it lets him go.
        p->keeper.sceneLoopCount = uint8_t(fps());
        p->actSub = 10;
        return;
    }
    phsWatchLeave(p);
}

// Keeps the player running until sceneLoopCount reaches 0, then starts the action whose code has
// been waiting in the tag.
void phsWatchRunOut(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    motLoopCycle(mi);
    if (p->keeper.sceneLoopCount != 0)
        p->keeper.sceneLoopCount -= 1;
    // While facing and heading differ widely he moves under a speed limit that falls with
    // tiredness: at 50 it is 4352 - 600 = 3752.
    if (mtAngleDiff8(p->facing, p->heading) > 32)
        motMovePlayerLimited(p, p->heading, p->facing, 4352 - 12 * p->tiredness, 1024);
    else
        actCycleMoveStepSpecial(p, p->facing, MOT_ID_REFEREE_CYCLE);
    if (p->keeper.sceneLoopCount != 0)
        return;
    int32_t tag = a->work->actionTag;
    if (tag == 142) {
        // The wrapped difference tells the shorter way round. Facing 60000 with target 2000 gives
        // 7536, so he turns the positive way, by 4096 only, to 64096.
        int32_t side = uint16_t(p->targetFacing - p->facing) < 0x8000 ? 1 : -1;
        p->targetFacing = uint16_t(p->facing + 4096 * side);
    }
    // A code that does not fit the turn is replaced according to speed: 58 up to 2048, 112 above.
    int32_t code = phsActionFitsTurn(a, tag) ? tag : (p->speed <= 2048 ? 58 : 112);
    phsActionStart(a, code, 1, 0);
    if (tag == 141)
        p->keeper.sceneLoopCount = uint8_t(mtRandom(2));
    p->actSub = 1;
}

// Walks the player on between two gestures of a close-up. The gesture chosen by strollOn waits in
// the tag until the walk reaches its cue.
void phsWatchStroll(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    // The stroll exists only for the camera, so it ends as soon as play resumes or the close-up is
    // over.
    if (inPlay() || !closeUpRuns()) {
        phsWatchLeave(p);
        return;
    }
    if (phase() == MT_PHASE_CORNER)
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    uint16_t before = mi->motionId;
    actCycleMoveStep(p, p->targetFacing);
    int32_t tag = a->work->actionTag;
    if (p->moveStep == 24 && phase() != MT_PHASE_CORNER)
        p->speed = 0;
    // The motion may have been switched by the step above; blending from the old pose hides the
    // jump.
    if (mi->motionId != before)
        motBlendSelf(mi, 8);
    if ((phase() == MT_PHASE_OFFSIDE || phase() == MT_PHASE_GOAL_KICK) && mi->motionId == MOT_ID_WALK &&
        motIsFinished(mi)) {
        motStart(mi, MOT_ID_SPECIAL_IDLE_A, 0.0f);
        p->actSub = 16;
        return;
    }
    // Comes after the step, so a correction of the facing takes effect in the next frame.
    phsHeadingAwayFromEdges(p);
    if (!phsActionCueReached(a, tag))
        return;
    phsActionStart(a, tag, 1, tag == 77 || tag == 125 ? 255 : 0);
    p->actSub = 1;
}

// Sub-state 10 holds the player in his current motion: for tag 20 until the counter runs out, for
// the others as long as a close-up runs outside play.
void phsWatchCount(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    int32_t tag = a->work->actionTag;
    motStepForward(mi);
    // Tag 106 had its speed and heading set when it entered this sub-state, so no cycle step is
    // made for it.
    if (tag != 106)
        actCycleMoveStepSpecial(p, p->facing, mi->motionId);
    motLoopCycle(mi);
    if (tag == 20) {
        if (p->keeper.sceneLoopCount != 0) {
            p->keeper.sceneLoopCount -= 1;
            if (!inPlay())
                phsHeadingAwayFromEdges(p);
            return;
        }
        phsWatchLeave(p);
        return;
    }
    if (!inPlay() && closeUpRuns()) {
        phsHeadingAwayFromEdges(p);
        return;
    }
    phsWatchLeave(p);
}

// Steps him round with movement and facing both aimed at targetFacing. It serves sub-state 11 and
// is also the first half of phsWatchOffPitch.
void phsWatchSideStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    uint16_t before = mi->motionId;
    actCycleMoveStepFacing(p, p->targetFacing, p->targetFacing);
    // At step 24 he stands still; returning here also leaves targetFacing as it is instead of
    // steering him off the edge again.
    if (p->moveStep == 24) {
        p->speed = 0;
        return;
    }
    if (mi->motionId != before)
        motBlendSelf(mi, 8);
    phsHeadingAwayFromEdges(p);
}

void phsWatchStandUp(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t toHalfway = p->posX < 0.0f ? 0 : 32768;
    // The order counts: the step to a stand is attempted only once the motion is idle, and the
    // facing is judged only when that step reports success. Halfway lies toward facing 0 for a
    // negative x and toward 32768 otherwise.
    if (actSceneMotionIsIdle(p) && actSceneStepToStand(p) && mtAngleDiff8(p->facing, toHalfway) < 64) {
        start(a, 96, 13);
        return;
    }
    motStepForward(mo(p));
}

// Sub-state 13 plays whatever motion is running to its end, with or without a turn to
// targetFacing, and then leaves. In the two standing motions it just waits.
void phsWatchTurnEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    int32_t ended = 0;
    switch (mi->motionId) {
    case MOT_ID_STAND:
    case MOT_ID_STAND_STOPPAGE: motStepForward(mi); return;
    case 1022:
    case 1143: ended = phsTurnActionStep(a, p->targetFacing); break;
    case 1026:
    case 1124:
    case 1136: ended = phsActionStep(a); break;
    case 1077:
        if (!phsTurnActionStep(a, p->targetFacing))
            return;
        // One time in three another action follows; the sub-state stays 13, so that action is
        // finished here as well.
        if (mtRandom(3) == 0) {
            phsActionStart(a, 96, 1, 0);
            return;
        }
        phsWatchLeave(p);
        return;
    default: ended = phsActionStep(a); break;
    }
    if (ended)
        phsWatchLeave(p);
}

// Both coordinates must be inside before he leaves: at x 13000, z 8800 he keeps stepping. The
// position tested is the one from before this frame's movement.
void phsWatchOffPitch(SceneActor *a)
{
    phsWatchSideStep(a);
    PlayerObject *p = a->player;
    if (std::fabs(p->posX) < 13465.0f && std::fabs(p->posZ) < 8729.0f)
        phsWatchLeave(p);
}

// Phase one lets the idle motion started by phsWatchStroll finish while steering; then the walk
// takes over, and later frames go through the first branch.
void phsWatchJog(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    if (mi->motionId != MOT_ID_SPECIAL_IDLE_A) {
        actCycleMoveStepSpecial(p, p->facing, MOT_ID_SUB_WALK);
        return;
    }
    phsMotionSteer(a);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    motStart(mi, MOT_ID_SUB_WALK, 46.0f);
    p->moveStep = 135;
}

void phsWatchStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    if (!actStopMotion(p, 0))
        return;
    // Heading is brought in line with facing so that the next start does not drift in the old
    // direction. Sub-state 0 then chooses again.
    p->speed = 0;
    p->heading = p->facing;
    p->actSub = 0;
}

// ---------------------------------------------------------------------------
// The dispatcher.

static void offPitchTurn(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    // The turn from the boards ends at a standstill; sub-state 15 then takes him back inside the
    // pitch.
    p->speed = 0;
    p->moveStep = 0;
    p->actSub = 15;
}

typedef void (*WatchFn)(SceneActor *a);
// actSub is the index, so the order of the entries is fixed by the numbers written throughout this
// state. A new entry also needs the array size and the limit in phsTopState71 raised.
static const WatchFn kWatch[19] = {
    phsWatchStart,          phsWatchActionEnd,      phsOffsideAppealRun, phsOffsideAppealStop,
    phsOffsideAppealGesture, phsOffsideAppealRunGesture, phsWatchActionEnd, phsOffsideReact,
    phsWatchRunOut,         phsWatchStroll,         phsWatchCount,       phsWatchSideStep,
    phsWatchStandUp,        phsWatchTurnEnd,        offPitchTurn,        phsWatchOffPitch,
    phsWatchJog,            phsWatchStop,           phsCornerTakerCarry,
};

// Runs one frame of a watcher. The handler comes first because it may end the state; the boards
// may then take his speed away before he is moved, and the posts correct the place he was moved
// to.
void phsTopState71(PlayerObject *player)
{
    SceneActor *a = phsActorGet(player->id);
    player->bumped = 3;
    // A goalkeeper with the ball in his hands lets it go (a thrower holds
    // it the same way and keeps it).
    bool keeper = motIsKeeperId(player->id);
    // The ball is released at half his speed in the direction he faces. The keeper test is what
    // separates him from a thrower.
    if (keeper && player->id == matchState.ballHolderId && ballObject.state == BALL_HANDS)
        ballKickSpin(player, player->facing, player->speed / 2, 0);
    phsWatchLookAtThrower(a);
    // A number past the table has no handler, but the checks and the movement below still run for
    // it.
    if (player->actSub < 19)
        kWatch[player->actSub](a);
    // A handler that changed the state has handed the player over, so neither checks nor movement
    // are applied to him here.
    if (player->actState != ACT_ST_WATCH)
        return;
    phsWatchBoardsCheck(a);
    phsWatchCloseUpCheck(a);
    mtPlayerMoveStep(player);
    phsWatchPostPush(player);
}
