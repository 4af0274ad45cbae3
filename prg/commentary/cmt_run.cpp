// The ball carrier's run: a pending remark that follows the carrier by the
// commentary's step (state level 1), measures each straight segment of his
// run and, once it is long enough or reaches the final third, runs the
// sub-step list of its case (level 2) to choose a remark, says it and waits
// for the voice.  Beside it the chaser remark, a rotating check of play.
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_run_local.h"

#include "prg/match/act/act.h"
#include "prg/match/core/match.h"
#include "prg/match/core/geometry.h"
#include "prg/sound/sound.h"

#include <cmath>

namespace {

// Each call of cmtRunTracker runs one step from a table and then measures how far the runner
// stands from his segment's start. The steps form a loop: start waits for a carrier heading
// forward, follow watches the segment and picks a case, the case's sub-step list chooses a group,
// and say and wait lead back to a new segment. Steps pass work on through the shared context,
// mainly runCase, runGroup and runKeep, and a step that returns without setting the state runs
// again on the next call. cmtChaserRemark stands apart and counts the calls on which an opponent
// is close to the carrier.
enum : int32_t {
    G = CMT_GROUP_NONE,
    LANE_NONE = 3,
    RUN_WAIT = 180,
    TOUCH_THROW = 6,
    POSSESSION_DRIBBLING = 2,
    CHASER_CHECKS = 13,
    CHASER_MINUTES = 15,
    GROUP_CHASER = 331,
    CROWD_RUN_IN_BEHIND = 37,
};
constexpr float DEEP_START_X = -8473.0f;
constexpr float SEGMENT_SQ = 6553600.0f;   // 2560 squared
constexpr float FINAL_THIRD_X = 7961.0f;
constexpr float WIDE_Z = 5672.0f;
constexpr float CHASER_NEAR_SQ = 212336.625f;
constexpr float CHASER_MIDFIELD_X = 6681.0f;
constexpr uint32_t CHASER_CLIPS[] = {140529, 140530, 140531};

CommentaryContext &ctx() { return cmtCtx(); }

int32_t runStart(void);
int32_t runFollow(void);
int32_t runSegment(void);
int32_t runToSay(void);
int32_t runSay(void);
int32_t runWait(void);
int32_t runCentral(void);
int32_t runWide(void);
int32_t runChecks(void);
int32_t runStraight(void);
int32_t runSideways(void);

// Indexed by the CMT_RUN_ values of cmt_run_local.h, so both must keep the same order and a new
// step needs an entry in each.
const CmtFn s_steps[CMT_RUN_STEPS] = {runStart, runFollow, runSegment, runCentral, runWide, runToSay,
                                      runChecks, runStraight, runSideways, runSay, runWait};

const CmtFn s_central[] = {cmtRunPastKeeper, cmtRunInBehind};
const CmtFn s_wide[] = {cmtRunCrossRecent, cmtRunSkilful, cmtRunScoreSituation, cmtRunWing, cmtRunBoxCount};
const CmtFn s_checks[] = {cmtRunTackleThreat, cmtRunMotionCheck};
const CmtFn s_straight[] = {cmtRunPastKeeper, cmtRunInBehind, cmtRunLaneSwitch, cmtRunChoose};
const CmtFn s_sideways[] = {cmtRunPastKeeper, cmtRunInBehind, cmtRunSideways};

// The sub-step of the list that runs now; a list run past its end (no
// handler decides so) starts a new segment.
template <size_t N> int32_t runList(const CmtFn (&list)[N])
{
    // cmtStateSet on level 1 clears level 2, so a list begins at its first handler; a handler
    // moves on by raising level 2 with cmtStateNext.
    size_t i = size_t(cmtStateGet(2));
    if (i >= N) {
        cmtStateSet(1, CMT_RUN_SEGMENT);
        return 0;
    }
    return list[i]();
}

int32_t runCentral(void) { return runList(s_central); }
int32_t runWide(void) { return runList(s_wide); }
int32_t runChecks(void) { return runList(s_checks); }
int32_t runStraight(void) { return runList(s_straight); }
int32_t runSideways(void) { return runList(s_sideways); }

int32_t runStart(void)
{
    CommentaryContext &c = ctx();
    if (matchState.ballOwnerId == 0)
        return 0;
    const PlayerObject &o = cmtActor(matchState.ballOwnerId);
    int32_t band = cmtRunBand(o);
    if (band == CMT_BAND_BACK)
        return 0;
    // cmtShotWatch multiplies shot positions by this sign, so that they read the same whichever
    // way the side attacks.
    c.attackSign = cmtDirFlagOf(o) == 0 ? 1 : -1;
    c.runBand = band;
    c.runFromX = cmtMirX(o);
    c.runFromZ = cmtMirZ(o);
    c.runGroup = c.runLastGroup = G;
    c.runKeep = 1;
    c.laneArmed = c.breakArmed = 1;
    c.chaserFrames = c.runFrames = 0;
    c.runWait = RUN_WAIT;
    c.runnerId = o.id;
    c.runDistSq = 0.0f;
    // Too deep: the state stays at start, so the next call writes the fields above afresh and
    // runFrames begins again from zero.
    if (c.runFromX < DEEP_START_X)
        return 0;
    cmtSubjectIs(o);
    // The lane history carries over from the run before only if the last two owners were of one
    // side and the earlier touch was not a throw. LANE_NONE matches no lane in cmtRunLaneSwitch.
    if (c.ownerSideHistory[1] != c.ownerSideHistory[0] || c.touchKindHistory[1] == TOUCH_THROW) {
        c.runLanePrev = c.runLanePrev2 = LANE_NONE;
    } else {
        c.runLanePrev2 = c.runLanePrev;
        c.runLanePrev = c.runLane;
    }
    c.runLane = uint8_t(cmtLaneOf(c.runFromZ));
    cmtStateSet(1, CMT_RUN_FOLLOW);
    return 0;
}

int32_t runFollow(void)
{
    CommentaryContext &c = ctx();
    if (matchState.touchRepeat < POSSESSION_DRIBBLING)
        return 0;
    const PlayerObject &o = cmtActor(matchState.ballOwnerId);
    int32_t band = cmtRunBand(o);
    // A turn into another band ends the straight segment, and runSegment measures afresh from
    // where he is then.
    if (band != c.runBand) {
        cmtStateSet(1, CMT_RUN_SEGMENT);
        return 0;
    }
    float x = cmtMirX(o), z = cmtMirZ(o);
    // Waits until he is 2560 units from the segment's start or in the final third. From (1000, 0)
    // to (3600, 0) is 6760000, above 6553600, so band 0 gives the straight case.
    if (mtDistSqF(c.runFromX, c.runFromZ, x, z) < SEGMENT_SQ && x < FINAL_THIRD_X)
        return 0;
    if (x > FINAL_THIRD_X)
        c.runCase = std::fabs(z) > WIDE_Z ? CMT_RUN_WIDE : CMT_RUN_CENTRAL;
    else
        c.runCase = band == 0 ? CMT_RUN_STRAIGHT : CMT_RUN_SIDEWAYS;
    cmtStateSet(1, c.runCase);
    return 0;
}

int32_t runSegment(void)
{
    CommentaryContext &c = ctx();
    if (matchState.ballOwnerId == 0)
        return 0;
    const PlayerObject &o = cmtActor(matchState.ballOwnerId);
    int32_t band = cmtRunBand(o);
    if (band == CMT_BAND_BACK)
        return 0;
    c.runBand = band;
    c.runFromX = cmtMirX(o);
    c.runFromZ = cmtMirZ(o);
    c.runKeep = 1;
    c.runGroup = G;
    int32_t lane = cmtLaneOf(c.runFromZ);
    // The history moves only when the lane changes. Going through lanes 0, 1, 2 leaves lane 2 with
    // runLanePrev2 at 0, a difference of 2, which arms the lane-switch remark again.
    if (lane != c.runLane) {
        c.runLanePrev2 = c.runLanePrev;
        c.runLanePrev = c.runLane;
        c.runLane = uint8_t(lane);
        if (std::abs(lane - int32_t(c.runLanePrev2)) == 2)
            c.laneArmed = 1;
    }
    cmtStateSet(1, CMT_RUN_FOLLOW);
    return 0;
}

int32_t runToSay(void)
{
    cmtStateSet(1, CMT_RUN_SAY);
    return 0;
}

int32_t runSay(void)
{
    CommentaryContext &c = ctx();
    // The bookkeeping is done only when cmtSay returns 1; otherwise the remark is dropped, and the
    // step still goes on to the wait. laneArmed is armed again by runStart or runSegment,
    // breakArmed by runStart.
    if (!matchState.keeperHoldsBall && cmtSay(c.runGroup, CMT_WORD_PLAIN, c.runKeep) == 1) {
        c.runLastGroup = c.runGroup;
        if (c.runGroup == 305 || c.runGroup == 306)
            c.laneArmed = 0;
        if (c.runGroup == 339)
            c.breakArmed = 0;
        if (c.runGroup == 340)
            sndCrowdLoopPlay(CROWD_RUN_IN_BEHIND);
    }
    cmtStateSet(1, CMT_RUN_WAIT);
    return 0;
}

int32_t runWait(void)
{
    CommentaryContext &c = ctx();
    if (cmtVoiceBusy())
        return 0;
    if (c.runCase == CMT_RUN_WIDE) {
        // After a wide case runWait has to run down too, by pendingCount a call: 180 with a count
        // of 3 lasts 60 calls. runSegment does not refill it, so a later wide remark of the same
        // run goes on as soon as the voice stops.
        c.runWait -= int32_t(c.pendingCount);
        if (c.runWait > 0)
            return 0;
    }
    cmtStateSet(1, CMT_RUN_SEGMENT);
    return 0;
}

}  // namespace

int32_t cmtRunBand(const PlayerObject &p)
{
    // The angle has 16 bits, with 0x2000 an eighth of a turn. Band 0 lies less than that to either
    // side, band 2 runs from 0x2000 to 0x4fff, band 1 from 0xb000 to 0xe000, and the rest is
    // backward: 0x3000 gives 2, 0xc000 gives 1, 0x8000 gives CMT_BAND_BACK.
    uint16_t a = cmtAttackAngle(p, p.heading);
    if (a < 0x2000 || a > 0xe000)
        return 0;
    if (a <= 0x4fff)
        return 2;
    if (a >= 0xb000)
        return 1;
    return CMT_BAND_BACK;
}

int32_t cmtRunTracker(void)
{
    CommentaryContext &c = ctx();
    int32_t step = cmtStateGet(1);
    s_steps[step >= 0 && step < CMT_RUN_STEPS ? step : CMT_RUN_START]();
    // cmtAttackKind reads this count. The distance is taken after the step, so it starts from a
    // segment start that the step may just have moved.
    c.runFrames += 1;
    const PlayerObject &r = cmtActor(c.runnerId);
    c.runDistSq = mtDistSqF(c.runFromX, c.runFromZ, cmtMirX(r), cmtMirZ(r));
    return 0;
}

int32_t cmtChaserRemark(void)
{
    CommentaryContext &c = ctx();
    if (matchState.ballOwnerId == 0) {
        c.chaserFrames = 0;
        return 0;
    }
    const PlayerObject &o = cmtActor(matchState.ballOwnerId);
    // A call that fails this test leaves the count alone, so the 13 close calls need not follow
    // one another; a ball without an owner clears it.
    if (float(actDistSqToOpponentChaser(&o)) < CHASER_NEAR_SQ && std::fabs(o.posX) < CHASER_MIDFIELD_X &&
        cmtMinute() < CHASER_MINUTES) {
        c.chaserFrames += 1;
        if (c.chaserFrames == CHASER_CHECKS) {
            cmtChaserSubject(o.id, GROUP_CHASER);
            // The result is not looked at: the count starts over even if nothing was said.
            cmtSay(GROUP_CHASER, CMT_WORD_PLAIN, 1);
            c.chaserFrames = 0;
        }
    }
    return 0;
}

// When the group's first clip is one of CHASER_CLIPS, the subject is the focused player of the
// other side (the flag ^ 1 swaps 0 and 1); for other clips it is the given player.
void cmtChaserSubject(int32_t player, int32_t group)
{
    uint32_t clip = cdClip(cmtPhraseFirstClip(group));
    const PlayerObject &p = cmtActor(player);
    for (uint32_t named : CHASER_CLIPS) {
        if (clip == named) {
            cmtSubjectIs(cmtActor(matchState.padFocusId[cmtDirFlagOf(p) ^ 1][0]));
            return;
        }
    }
    cmtSubjectIs(p);
}
