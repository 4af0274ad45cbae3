// Offside: the snapshot of the line and of the passer's team-mates taken at
// a forward pass, the marking of those who stand offside, the call at the
// pass when it goes to one of them, the later call when a marked player
// takes part, and phase 12 that follows a call up to the indirect free kick.
#include "prg/match/restart/restart_phases.h"

#include <cmath>

#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

// Judges offside at a pass and afterwards, then runs the stoppage that follows a call.
// mtOffsidePass first looks for an offside receiver and opens offsideWindow with a partly random
// length; failing that, it marks the offside team-mates in offsideMask. mtOffsideChaseTest watches
// the marked players who go for the ball and hands one to mtOffsideInvolved, which opens the
// window late. The queries at the end of the judging code read the snapshot kept in matchState, so
// their answers are as old as the last snapshot. mtPhaseOffside steps through the wait, the fade
// and the way to the free kick.
enum : uint8_t { NO_WINDOW_SIDE = 255 };
// The idle value of offsideWindow, and of pendingStop in passJudged. While either holds another
// value no new pass is judged.
enum : int32_t { NO_WINDOW = 0x7fff };

// Multiplying an x by this makes a larger value mean nearer the goal the player attacks, for both
// sides: a side 1 player at x = -9000 counts as 9000.
static float signOf(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
// Side 0 has ids 1-11 and side 1 has 12-22. Bit k of the offside masks stands for id firstOf(side)
// + k.
static int firstOf(int32_t side) { return side ? 12 : 1; }
static bool present(const PlayerObject *p) { return p->motion->live && p->actState != ACT_ST_OFF_PITCH; }

// Run from passCall alone, after the window has been opened; while it is null, calls are made
// without it.
static MtOffsideAppealFn s_appeal;

void mtOffsideAppealHookSet(MtOffsideAppealFn fn) { s_appeal = fn; }

// Keeps the two deepest opponents in one pass and returns the second's x plus 64 units towards the
// goal. For side 1 with its deepest opponents at x = -9000 and -8000 the values are 9000 and 8000,
// so the line is -8064. Two opponents at the same depth fill both places. With fewer than two
// present, second keeps its start value and the line lies near the attackers' own goal line.
float mtOffsideLine(int32_t side)
{
    float s = side ? -1.0f : 1.0f;
    float first = -13465.0f, second = -13465.0f;
    int o = firstOf(side ^ 1);
    for (int id = o; id < o + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!present(q))
            continue;
        float v = s * q->posX;
        if (v > first) {
            second = first;
            first = v;
        } else if (v > second) {
            second = v;
        }
    }
    return s * (second + 64.0f);
}

// Offside when fewer than two opponents stand level with or deeper than the
// player's x + extraX - 64: a player exactly on the line (second-last
// opponent + 64) is level, as the snapshot's depth of 0 also says.
int32_t mtOffsidePosition(const PlayerObject *p, float extraX)
{
    // extraX is added after the sign, so a positive value judges either side's player as if he
    // stood further forward. With the second-last opponent at 8000, a player at 8064 gets the
    // limit 8000 and is onside; at 8065 the limit is 8001, one opponent is left ahead, and he is
    // offside.
    float s = signOf(p);
    float limit = s * p->posX + extraX - 64.0f;
    int o = firstOf(p->side ^ 1);
    int ahead = 0;
    for (int id = o; id < o + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (present(q) && s * q->posX >= limit)
            ahead++;
    }
    return ahead < 2 ? 1 : 0;
}

int32_t mtOffsidePositionNow(const PlayerObject *p) { return mtOffsidePosition(p, 0.0f); }

// Records the line and the whole team's depths, although the return value concerns p alone. Index
// 0 is the newest snapshot and index 1 the one before, so every call pushes the history on by one.
int32_t mtOffsideSnapshot(const PlayerObject *p)
{
    MatchState &m = matchState;
    m.offsideLineX = mtOffsideLine(p->side);
    // The old values must move to index 1 before index 0 is cleared and refilled below.
    m.offsideSnapSide[1] = m.offsideSnapSide[0];
    m.offsideBeyondMask[1] = m.offsideBeyondMask[0];
    m.offsideLevelMask[1] = m.offsideLevelMask[0];
    m.offsideBeyondMask[0] = m.offsideLevelMask[0] = 0;
    m.offsideSnapSide[0] = p->side;
    int f = firstOf(p->side);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *q = &motPlayers[f + k];
        // Positive means beyond the line in the player's own attacking direction. A depth of
        // exactly 0 goes into the level mask, which reaches back to just short of 256 units behind
        // the line.
        float depth = (q->posX - m.offsideLineX) * signOf(q);
        m.offsideDepth[k] = depth;
        if (depth > 0.0f)
            m.offsideBeyondMask[0] = uint16_t(m.offsideBeyondMask[0] | (1u << k));
        else if (depth > -256.0f)
            m.offsideLevelMask[0] = uint16_t(m.offsideLevelMask[0] | (1u << k));
    }
    return mtOffsidePositionNow(p);
}

// The conditions under which a pass is judged at all.
static bool passJudged(const PlayerObject *passer)
{
    const MatchState &m = matchState;
    if (m.offsideWindow != NO_WINDOW || m.pendingStop != NO_WINDOW)
        return false;
    if (gameSettings.matchType == 5 && !mtTrainingAiSpecial())
        return false;
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (ph != MT_PHASE_IN_PLAY && ph != MT_PHASE_FREE_KICK)
        return false;
    // The passer must still be the last to have touched the ball, and it must have left within 64
    // angle units of his aim; a ball deflected elsewhere is not judged.
    if (m.lastTouchers[0] != passer->id)
        return false;
    return mtAngleDiff8(ballObject.direction, passer->aimDir) < 64;
}

// Leaves out the passer, team-mates behind him or in their own half, and the case where the
// opponents' defence line is still in the passers' half. A team-mate level with the passer stays
// in.
static bool candidate(const PlayerObject *passer, const PlayerObject *p)
{
    if (!p->motion->live || p->id == passer->id)
        return false;
    float s = signOf(passer);
    return s * matchState.defenceLineX[passer->side ^ 1] >= 0.0f && s * p->posX >= 0.0f &&
           s * p->posX >= s * passer->posX;
}

void mtOffsideMarkOnPass(const PlayerObject *passer)
{
    MatchState &m = matchState;
    if (m.offsideWindow != NO_WINDOW)
        return;
    // Old marks are dropped even when the new pass is not judged, so marks from an earlier pass
    // don't outlive it. An open window returns before this and leaves them alone.
    m.offsideSide = NO_WINDOW_SIDE;
    m.offsideMask = 0;
    if (!passJudged(passer))
        return;
    int f = firstOf(passer->side);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[f + k];
        if (!candidate(passer, p) || !mtOffsideSnapshot(p))
            continue;
        m.offsideSide = passer->side;
        m.offsideMask = uint16_t(m.offsideMask | (1u << k));
        // Kept apart because later snapshots overwrite offsideLineX; mtOffsideInvolved puts it
        // back when the call comes late.
        m.offsideLineAtPass = m.offsideLineX;
        m.offsideFrame = int32_t(gameSettings.matchFrame);
    }
}

// Used when the pass names no receiver: the player must lie within 16 angle units of the ball's
// course and within 2048 units of the target point.
static bool onPassLine(const PlayerObject *passer, const PlayerObject *p, float x, float z)
{
    int32_t bearing = mtAngleTo(passer->posX, passer->posZ, p->posX, p->posZ);
    return mtAngleDiff8(bearing, ballObject.direction) <= 16 && mtDistSqF(p->posX, p->posZ, x, z) < 2048.0f * 2048.0f;
}

// The call at the pass; false when nobody was called (the marking follows).
static bool passCall(const PlayerObject *passer, uint8_t receiver, float x, float z)
{
    MatchState &m = matchState;
    int f = firstOf(passer->side);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[f + k];
        // A named receiver is the one player tested; with 0, the first offside team-mate on the
        // pass line is taken.
        if (receiver != 0 && p->id != receiver)
            continue;
        if (!candidate(passer, p) || (receiver == 0 && !onPassLine(passer, p, x, z)))
            continue;
        if (!mtOffsideSnapshot(p))
            continue;
        // A ball that passes this goal-mouth test is not called here, and returning false lets
        // mtOffsidePass mark the players instead.
        if (mtBallToGoalMouth(74, 0, 0) != 0)
            return false;
        uint32_t r = gameSettings.frameRate;
        m.offsidePasserId = passer->id;
        m.offsidePlayerId = p->id;
        // At 60 frames per second this is 20 frames plus a draw from mtRandom(60).
        m.offsideWindow = mtRandom(int32_t(r)) + int32_t(r / 3);
        m.offsideBallState = ballObject.contactKind;
        m.offsideFrame = int32_t(gameSettings.matchFrame);
        // The call already stands from here on; the remaining tests only decide whether the appeal
        // routine runs. The direction test matters when no receiver was named.
        int32_t toHim = mtAngleTo(ballObject.posX, ballObject.posZ, p->posX, p->posZ);
        if (p->id != receiver && mtAngleDiff8(toHim, ballObject.direction) > 16)
            return true;
        if (mtOffsideMarginal(p->id))
            return true;
        if (s_appeal)
            s_appeal();
        return true;
    }
    return false;
}

void mtOffsidePass(const PlayerObject *passer, uint8_t receiver, float x, float z)
{
    if (matchState.offsideWindow == NO_WINDOW && passJudged(passer) && passCall(passer, receiver, x, z))
        return;
    mtOffsideMarkOnPass(passer);
}

// Turns a mark into a call when p takes part. An opponent's involvement, or a phase other than
// open play, wipes the marks instead.
int32_t mtOffsideInvolved(const PlayerObject *p)
{
    MatchState &m = matchState;
    if (m.offsideMask == 0 || m.offsideWindow != NO_WINDOW)
        return 0;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || p->side != m.offsideSide) {
        m.offsideSide = NO_WINDOW_SIDE;
        m.offsideMask = 0;
        return 0;
    }
    // The side is cleared before the bit is tested, so the first team-mate to take part uses up
    // the marks even when he himself is unmarked.
    m.offsideSide = NO_WINDOW_SIDE;
    int k = p->id - firstOf(p->side);
    if (k < 0 || k > 10 || !(m.offsideMask & (1u << k)))
        return 0;
    uint32_t r = gameSettings.frameRate;
    // The marking stores no passer, so both ids name the marked player. offsideFrame is left at
    // the frame of the pass.
    m.offsidePasserId = m.offsidePlayerId = p->id;
    m.offsideWindow = mtRandom(int32_t(r / 3)) + int32_t(r / 4);
    m.offsideLineX = m.offsideLineAtPass;
    m.offsideBallState = 255;
    return 1;
}

// The ball leaves the pitch within the next frame-rate frames.
static bool ballLeavesSoon()
{
    // The look-ahead is capped at the length of the prediction arrays, whatever the frame rate.
    int n = gameSettings.frameRate < BALL_PRED_FRAMES ? int(gameSettings.frameRate) : int(BALL_PRED_FRAMES);
    for (int k = 0; k < n; k++)
        if (std::fabs(ballObject.predX[k]) > 13465.0f || std::fabs(ballObject.predZ[k]) > 8729.0f)
            return true;
    return false;
}

int32_t mtOffsideChaseTest()
{
    const MatchState &m = matchState;
    if (m.offsideSide == NO_WINDOW_SIDE || m.offsideMask == 0 || m.offsideWindow != NO_WINDOW)
        return 0;
    if (ballObject.contactKind != 2 && ballObject.contactKind != 3)
        return 0;
    int side = m.offsideSide & 1;
    int f = firstOf(side);
    float line = m.defenceLineX[side ^ 1];
    for (int id = f; id < f + 11; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p->actState != ACT_ST_MEET_PASS && p->actState != ACT_ST_LOOSE_BALL)
            continue;
        float d2 = mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
        // Near means within 400 units, or within about 3000 once the ball is more than 100 units
        // further from the halfway line than the defence line is.
        bool near = (d2 <= 8999999.0f && std::fabs(line) + 100.0f < std::fabs(ballObject.posX)) || d2 < 160000.0f;
        if (!near || ballLeavesSoon())
            continue;
        // The bit is tested first because mtOffsideInvolved would use up the marks on an unmarked
        // player and hide a marked one later in the loop.
        if ((m.offsideMask & (1u << (id - f))) && mtOffsideInvolved(p))
            return 1;
    }
    return 0;
}

// A nonzero kind asks for the level mask instead of the beyond mask, and a nonzero which for the
// previous snapshot. A player of the side not snapped gets 0.
int32_t mtOffsideWasMarked(const PlayerObject *p, int32_t kind, int32_t which)
{
    int w = which ? 1 : 0;
    int k = p->id - firstOf(p->side);
    if (matchState.offsideSnapSide[w] != p->side || k < 0 || k > 10)
        return 0;
    uint16_t mask = kind ? matchState.offsideLevelMask[w] : matchState.offsideBeyondMask[w];
    return (mask >> k) & 1;
}

// The comparison is strict: a depth equal to x gives 0.
int32_t mtOffsideDeeperThan(const PlayerObject *p, float x, int32_t which)
{
    int k = p->id - firstOf(p->side);
    if (matchState.offsideSnapSide[which ? 1 : 0] != p->side || k < 0 || k > 10)
        return 0;
    return x < matchState.offsideDepth[k] ? 1 : 0;
}

int32_t mtOffsideBeyondLine(const PlayerObject *p, int32_t which) { return mtOffsideDeeperThan(p, 0.0f, which); }


// ---------------------------------------------------------------------------
// Phase 12.

static void offsideWait()
{
    mtRestartFrame();
    if (matchState.restartDelay > 0)
        matchState.restartDelay -= 1;
    if (matchState.stoppageFrames > 0)
        matchState.stoppageFrames -= 1;
    const PlayerObject *k = rpTaker();
    bool drillAllows = gameSettings.matchType != 5 || mtTrainingKindIs4();
    // Checked before the delays, so it can leave the wait early, but only while stoppageFrames is
    // still running.
    if (matchState.goalMouthLatch && matchState.stoppageFrames != 0 && drillAllows && k->actState != ACT_ST_WATCH &&
        k->actState != ACT_ST_SCENE_WALK) {
        mtSnd.seqOp(3);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_AFTER_OFFSIDE);
        return;
    }
    if (matchState.restartDelay != 0)
        return;
    matchState.stoppageHold = 0;
    if (matchState.stoppageFrames != 0)
        return;
    gameSettings.restartPrompt = 0;
    // Until the fade is done the function returns here and runs again from the top next frame,
    // which is why the countdowns stop at 0. Training kind 2 skips the fade.
    if (!mtTrainingKindIs2() && !rpFade(1))
        return;
    mtMdl.expressionsReset();
    // The taker's team becomes the attacking side for the restart.
    int team = k->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    aiSetBehaviourAll(55);
    rplKindSet(1);
    if (mtNet.isActive())
        mtNetRestartAnnounce();
    bool training = gameSettings.matchType == 5;
    // Training of any kind but 4 goes straight to the free kick, so it gets none of the added time
    // or camera clearing of offsideAfterReplay.
    mtPhaseSet(MT_LEVEL_PHASE, training && !mtTrainingKindIs4() ? MT_PHASE_FREE_KICK : MT_PHASE_REPLAY);
}

static void offsideAfterReplay()
{
    mtCam.cueBytesClear();
    mtAddedTimeAdd(5);
    mtCam.replayClear();
    matchState.pendingRestart = 4;
    matchState.stoppageFrames = 0;
    // Training kind 0, except its variant 0, continues in the corner phase instead of the free
    // kick.
    if (mtTrainingKindIs0() && !mtTrainingKind0Variant0()) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        mtReqHudFadeFinish();
        return;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
}

void mtPhaseOffside()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0:
        mtRestartBegin();
        matchState.pendingRestart = 4;
        mtRestartFrame();
        mtSnd.seqOp(4);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        return;
    case 1: offsideWait(); return;
    case 2: offsideAfterReplay(); return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// The player actions' names for the pass-time operations.

void actOffsideMarkOnPass(PlayerObject *player) { mtOffsideMarkOnPass(player); }
void actOffsideMarkTarget(PlayerObject *player, int32_t receiver, float x, float z)
{
    // A receiver of 0 means that none is named, and passCall then searches along the pass line.
    mtOffsidePass(player, uint8_t(receiver), x, z);
}
