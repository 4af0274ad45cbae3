// The offside: the call (its own form after a through ball), the remark
// while the replay comes and, once the replay reaches the pass, a close
// call when the player was only just beyond the line; then the free kick,
// or the disallowed goal when the ball ends in the net meanwhile.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"

#include <cstdlib>

namespace {

enum : int32_t {
    THROUGH_FIRST = 2,           // passNote after a through ball
    THROUGH_LAST = 7,
    FLAG_NO_FOUL_YET = 11,
    NEAR_PASS_FRAMES = 5,
};
constexpr float CLOSE_STEPS = 4.0f;   // beyond the line by less than 4 x 256

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_OVERLAP, 1); }

// The replay ring's index of the offside pass: the match keeps the pass's
// frame, and the ring records one frame a match frame up to the whistle,
// which is when the call runs first.
uint16_t passIndexNow(void)
{
    int32_t back = int32_t(gameSettings.matchFrame) - matchState.offsideFrame;
    int32_t i = (int32_t(matchState.replayFrame) - back) % RPL_FRAMES;
    return uint16_t(i < 0 ? i + RPL_FRAMES : i);
}

int32_t ringDistance(int32_t a, int32_t b)
{
    int32_t d = std::abs(a - b) % RPL_FRAMES;
    return d < RPL_FRAMES - d ? d : RPL_FRAMES - d;
}

int32_t offsideCall(void)
{
    CommentaryContext &c = ctx();
    if (c.subStep == 0) {
        c.offsidePassIndex = passIndexNow();
        cmtStateSet(2, 1);
    }
    const PlayerObject &k = motPlayers[cmtActorOr1(matchState.kickerId)];
    bool drillAllows = gameSettings.matchType != CMT_MODE_TRAINING || mtTrainingKindIs4() == 1;
    if (matchState.goalMouthLatch && matchState.stoppageFrames != 0 && drillAllows &&
        k.actState != ACT_ST_WATCH && k.actState != ACT_ST_SCENE_WALK) {
        cmtStateSet(0, CMT_PH_OFFSIDE_GOAL);
        return 0;
    }
    if (matchState.stoppageFrames != 0)
        return 0;
    say(c.passNote >= THROUGH_FIRST && c.passNote <= THROUGH_LAST ? 416 : 415);
    cmtFlagSet(FLAG_NO_FOUL_YET, 0);
    cmtStateSet(1, 1);
    return 0;
}

int32_t offsideRemark(void)
{
    if (!(gameSettings.matchType == CMT_MODE_TRAINING && cmtVoiceBusy()))
        say(498);
    cmtStateSet(2, 1);
    return 0;
}

int32_t offsideReplayWait(void)
{
    if (rplKindGet() != 0)
        cmtStateSet(2, 2);
    return 0;
}

int32_t offsideCloseCall(void)
{
    if (rplKindGet() == 0)
        return 1;
    if (ringDistance(matchState.replayFrame, ctx().offsidePassIndex) >= NEAR_PASS_FRAMES)
        return 0;
    const PlayerObject &p = motPlayers[cmtActorOr1(matchState.offsidePlayerId)];
    // The side's sign is its attack direction: beyond the line is positive.
    float s = p.aimDir == 0 ? 1.0f : -1.0f;
    if (s * (p.posX - matchState.offsideLineX) / 256.0f < CLOSE_STEPS)
        say(cmtRandom(2) != 0 ? 417 : 418);
    return 1;
}

int32_t always(void) { return 1; }

const CmtFn s_replaySteps[] = {offsideRemark, offsideReplayWait, offsideCloseCall, always};

int32_t offsideReplay(void)
{
    uint8_t sub = ctx().subStep;
    return sub < 4 && s_replaySteps[sub]() ? 1 : 0;
}

}  // namespace

int32_t cmtPhaseOffside(void)
{
    CommentaryContext &c = ctx();
    int32_t r = c.step == 0 ? offsideCall() : offsideReplay();
    if (cmtStateGet(0) != CMT_PH_OFFSIDE)
        return 0;
    if (r != 0 || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        cmtStateSet(0, CMT_PH_FREE_KICK);
    }
    return 0;
}
