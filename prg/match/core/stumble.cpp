// Action state 18: a player thrown off balance stumbles forward, sideways
// or around, may push on the ball he was carrying, and recovers into state
// 1 or 24, or falls (state 16).
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/core_states.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

namespace {


// A carrier's push of the ball in his stumble.
void pushBall(PlayerObject *p)
{
    // Height grows negative upward, so a ball 56 or more up is left alone. Angles run 65536 to the
    // turn and csWithin counts in steps of 256, so 32 allows 45 degrees between facing and
    // heading.
    if (csPredY(0) <= -56.0f || matchState.ballOwnerId != p->id || !csWithin(p->facing, p->heading, 32))
        return;
    if (csBallDistSq(p) >= 128.0f * 128.0f && matchState.ballHolderId != p->id)
        return;
    mtRandomPercent(int16_t(p->getUpSkill - 20));
    ballKickSpin(p, p->facing, p->speed * 12 / 10 + mtRandom(2048) + 1024, 0);
}

void stumbleEntry(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // A stumble motion that is already playing is carried on, not restarted: he goes straight to
    // step 1, and neither the choice by angle nor the ball push below runs.
    if (mi->motionId == MOT_ID_STUMBLING || mi->motionId == 467) {
        motStepForward(mi);
        motApproachMotionSpeed(p, 6400, 16);
        p->actSub = 1;
        return;
    }
    int32_t d = mtAngleDiff(p->facing, p->heading) / 256;
    // The index is the reverse of his own side's, so this is the other side's first focus player;
    // the forward stumble turns him away from that opponent.
    uint8_t focus = matchState.padFocusId[p->side ? 0 : 1][0];
    const PlayerObject *o = actPlayerById(focus);
    int32_t a = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ);
    if (d < 41) {
        p->targetFacing = uint16_t(a + 32768);
        p->heading = uint16_t(mtAngleTurnToward(a + 32768, p->facing, 4096));
        // Read before motStart gives the instance another motion, after which the old id could no
        // longer be tested.
        bool flip = mi->motionId == MOT_ID_FLICK_KICK;
        motStart(mi, MOT_ID_STUMBLE_FORWARD, 1.0f);
        if (flip)
            mi->mirror ^= 1;
        p->actSub = 1;
    } else if (d < 97) {
        motStart(mi, MOT_ID_STUMBLE_SIDE, 1.0f);
        // The unsigned difference wraps: facing 8000 and heading 60000 give 13536, which mirrors,
        // while the two swapped give 52000, which does not.
        mi->mirror = uint16_t(p->facing - p->heading) <= 32768 ? 1 : 0;
        p->speed = actMaxInt(p->speed, 3072);
        p->actSub = 2;
    } else {
        motStart(mi, MOT_ID_STUMBLE_AROUND, 1.0f);
        p->speed = actMaxInt(p->speed, 1024);
        p->actSub = 3;
    }
    // The push comes before the csTired floor on speed, so the kick is worked out from the pace he
    // had without that lift.
    pushBall(p);
    p->speed = actMaxInt(p->speed, csTired(p, 4352));
    p->motionSpeed = p->speed;
}

// The recovery when the stumble motion ends.
void recover(PlayerObject *p, bool mayFall)
{
    MotionInstance *mi = p->motion.get();
    motChainNextBlend(mi);
    p->actSub = 0;
    if (p->actPending != ACT_NO_STATE) {
        actResumePendingState(p);
        return;
    }
    // Only the forward stumble passes mayFall. A skill of 60 asks for 80 percent to stay up, and a
    // pending state has already been resumed above, so it cannot be lost to a fall.
    if (mayFall && !mtRandomPercent(int16_t(p->getUpSkill + 20))) {
        csEnter(p, ACT_ST_KNOCKED, 0);
        return;
    }
    bool free = matchState.lastTouchers[0] == p->id || matchState.ballOwnerId == 0;
    if (!free) {
        csEnter(p, ACT_ST_SETTLE, 0);
        return;
    }
    if (mayFall && ballObject.contactKind == 11)
        csEnter(p, ACT_ST_FREE_RUN, 0);
    else
        csEnter(p, csWithin(p->facing, p->ballAngle, 56) ? ACT_ST_FREE_RUN : ACT_ST_SETTLE, 0);
}

}  // namespace

void actStateStumble(PlayerObject *p)
{
    actStaminaAdd(p, -400);
    // Set afresh on each call, so the 255 that motion 467 puts here does not outlast its window of
    // clip time.
    p->ballTouchState = 3;
    MotionInstance *mi = p->motion.get();
    switch (p->actSub) {
    case 0: stumbleEntry(p); break;
    case 1:
        motStepForward(mi);
        motApplyMotionSpeed(p);
        if (mi->motionId == 467 && csClipTime(p) > 10.0f && csClipTime(p) <= 27.0f)
            p->ballTouchState = 255;
        mtActions.ballReaction(p, 22);
        if (motIsFinished(mi))
            recover(p, true);
        break;
    case 2:
    case 3:
        motStepForward(mi);
        motApplyMotionSpeed(p);
        mtActions.ballReaction(p, 22);
        if (motIsFinished(mi))
            recover(p, false);
        break;
    default: break;
    }
    actChargePower(p);
    p->act.steerDir = p->heading;
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    if (mtPlayerIsHumanOrNearest(p)) {
        actChaseAtHeadHeight(p);
        actChaseCoordinate(p);
    }
}
