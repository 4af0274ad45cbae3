// The replay recorder: one ReplayFrame a frame while the recorder is armed,
// after the players and the ball have moved.  The frame before the new one
// is turned into its difference from the new one, so the newest frame is
// the only absolute one (the recording form).
#include "prg/match/record/replay_ring.h"

#include <cmath>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"
#include "prg/match/record/highlight.h"
#include "prg/motion/motion.h"

namespace {

constexpr int32_t kStyleBank = 5;

int16_t truncated(float v) { return int16_t(int32_t(std::trunc(v))); }
int16_t difference16(float carried, float now) { return int16_t(int32_t(std::trunc((carried - now) * 16.0f))); }

// A cross-fade that began since the last recorded frame.
bool fadeStarted(const MotionInstance *mi, const MotionInstance &before)
{
    return mi->fading && (!before.fading || mi->fadeWeight < before.fadeWeight || mi->fadeMotionId != before.fadeMotionId);
}

uint8_t fadeLength(const MotionInstance *mi)
{
    if (!mi->fading || !(mi->fadeStep > 0.0f))
        return 0;
    float n = std::round(1.0f / mi->fadeStep);
    return uint8_t(n > 255.0f ? 255.0f : n);
}

// The carried copy leaves out what the drawing's look-at writes into the
// instance (its fade and angles): the carry is match state and must not
// depend on whether the match is drawn.
void carry(MotionInstance &kept, const MotionInstance *mi)
{
    kept = *mi;
    kept.lookWeight = 0;
    kept.lookKind = 0;
    kept.lookPendingKind = 0;
    kept.lookYaw = kept.lookPitch = kept.eyeAngle = kept.eyeValue = 0.0f;
}

// prevRecorded: the frame before holds a recording (a cleared frame's actor
// words are not tagged, only its ball).
void recordActor(int32_t a, ReplayActorRecord &rec, ReplayActorRecord &prev, bool prevRecorded)
{
    PlayerObject *p = &motPlayers[a];
    MotionInstance *mi = p->motion.get();
    MotionInstance &carried = rplCarry.motion[a];
    if (!mi->live) {
        rec.pos[0] = RPL_EMPTY_TAG;
        rec.pos[2] = RPL_ABSENT_Z;
        rec.motionWord = (rec.motionWord & ~RPL_M_ID) | RPL_EMPTY_MOTION;
        carry(carried, mi);
        return;
    }
    rec.flags = uint8_t((mi->fadeRunsClip & RPL_F_FADE_MODE) | (mi->mirror ? RPL_F_MIRROR : 0) |
                        (mi->fading ? RPL_F_FADING : 0) | (fadeStarted(mi, carried) ? RPL_F_FADE_STARTED : 0));
    rec.weight = mi->fading ? uint8_t(mi->fadeWeight * 255.0f) : 1;
    rec.time = mi->time;
    rec.heading = p->facing;
    float now[3] = {p->posX, p->posY, p->posZ};
    for (int k = 0; k < 3; k++)
        rec.pos[k] = truncated(now[k]);
    float *kept = rplCarry.actorPos[a];
    if (prevRecorded && prev.pos[0] != RPL_EMPTY_TAG)
        for (int k = 0; k < 3; k++)
            prev.pos[k] = difference16(kept[k], now[k]);
    for (int k = 0; k < 3; k++)
        kept[k] = now[k];
    rec.fadeParam = fadeLength(mi);
    bool hold = mi->frameNo == MOT_FRAME_ENDED;
    rec.motionWord = (mi->motionId & RPL_M_ID) | (mi->fadeMirror ? uint32_t(RPL_M_SOURCE_MIRROR) : 0u) |
                     (hold ? uint32_t(RPL_M_HOLD) : 0u) |
                     ((uint32_t(mi->fadeMotionId) << RPL_M_SOURCE_SHIFT) & RPL_M_SOURCE_ID);
    rec.sourceTime = mi->fadeTime;
    rec.sourceHeading = mi->fadeFacing;
    rec.lookState = uint8_t((mi->lookMode & 7) | (mi->lookActor << 3));
    rec.lookByte = mi->lookAux1;
    rec.lookPointX = uint16_t(mi->lookPointX);
    rec.lookPointZ = uint16_t(mi->lookPointZ);
    // The display bytes: the actor's shown byte; our model objects keep no
    // further per-frame display state.
    rec.display0 = mi->shown;
    rec.display1 = 0;
    rec.display2 = 0;
    carry(carried, mi);
}

void recordBall(ReplayFrame &f, ReplayFrame &prev)
{
    const BallObject &b = ballObject;
    f.specialPack = matchState.takerMotionSet;
    int style = motFindMotionSet(motGetBankFile(kStyleBank));
    f.styleSet = uint16_t(style == MOT_SET_NONE ? 0xffff : style);
    float now[3] = {b.posX, b.posY, b.posZ};
    for (int k = 0; k < 3; k++)
        f.ball[k] = truncated(now[k]);
    if (prev.ball[0] != RPL_EMPTY_TAG)
        for (int k = 0; k < 3; k++)
            prev.ball[k] = difference16(rplCarry.ballPos[k], now[k]);
    for (int k = 0; k < 3; k++)
        rplCarry.ballPos[k] = now[k];
    f.ballState = b.state;
    for (int k = 0; k < 4; k++)
        f.ballRot[k] = int16_t(int32_t(ballOrientation[k] * 32768.0f));
}

void carryMatch(uint8_t net)
{
    const BallObject &b = ballObject;
    ReplayCarry &c = rplCarry;
    c.netByte = net;
    c.matchFrame = gameSettings.matchFrame;
    c.phase = mtPhaseGet(MT_LEVEL_PHASE);
    c.step = mtPhaseGet(MT_LEVEL_STEP);
    c.ballSpeed = b.speed;
    c.ballDirection = b.direction;
    c.ballPrevDirection = b.prevDirection;
    c.ballStateByte = b.state;
    c.ballValues[0] = truncated(b.posX);
    c.ballValues[1] = truncated(b.posY);
    c.ballValues[2] = truncated(b.posZ);
    c.ballValues[3] = truncated(b.vertSpeed);
}

}  // namespace

void rplRecordFrame()
{
    mtHighlightTrigger(0);
    ReplayRing *r = rplRing();
    uint16_t i = uint16_t(matchState.replayFrame % RPL_FRAMES), p = rplPrev(i);
    rplCursor.lastRecorded = i;
    r->recorded = 1;
    ReplayFrame &f = r->frame[i], &prev = r->frame[p];
    bool prevRecorded = rplFrameRecorded(prev);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        recordActor(a, f.actor[a], prev.actor[a], prevRecorded);
    recordBall(f, prev);
    f.netByte = ballNetPackedState();
    carryMatch(f.netByte);
    matchState.replayFrame = rplNext(i);
    // The scene tick stores the snapshot ring's frame only when nothing is
    // recorded; a recorded frame is stored here, so the ring counts (and
    // feeds its recorded input to) every frame of play.
    mtSnapshotRingStoreFrame();
}
