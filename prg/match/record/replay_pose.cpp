// Posing the actors and the ball from the replay ring (in the playback
// form) at the cursor: the place between the current frame and the next by
// the sub-step, the motions of the current frame with the cross-fade
// blended over the eighths, and the five neighbour frames from which the
// model's pose between two recorded frames is chosen.
#include "prg/match/record/replay_ring.h"

#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

namespace {

// The records of the five neighbour frames -2..+2 of one actor.  Generic and
// special motions are not blended with outer neighbours: such a frame at -1
// takes the current frame's record, at +2 the record of +1.
void neighbourRecords(uint16_t record, const ReplayRing *ring, const ReplayActorRecord *n[5])
{
    const uint16_t *near = rplCursor.near;
    for (int k = 0; k < 5; k++)
        n[k] = &ring->frame[near[k] % RPL_FRAMES].actor[record];
    if ((n[1]->motionWord & RPL_M_ID) >= RPL_FIRST_GENERIC)
        n[1] = n[2];
    if ((n[4]->motionWord & RPL_M_ID) >= RPL_FIRST_GENERIC)
        n[4] = n[3];
}

void neighboursStore(PlayerObject *p, const ReplayActorRecord *const n[5])
{
    for (int k = 0; k < 5; k++) {
        PlayerReplayBlock::Neighbour &slot = p->replay.neighbours[k];
        slot.motionId = uint16_t(n[k]->motionWord & RPL_M_ID);
        slot.mirror = n[k]->flags & RPL_F_MIRROR ? 1 : 0;
        slot.heading = n[k]->heading;
        slot.time = n[k]->time;
    }
}

MotPoseSample sampleOf(const PlayerReplayBlock::Neighbour &n) { return {n.motionId, n.mirror, n.time}; }

// Between two recorded frames (sub-step s of 1-7) the pose blends two
// recorded poses, chosen over the five neighbours: f = s / 8 toward the
// next frame, and a half step h = s / 16 where the pair spans two recorded
// frames (a repeated frame or a motion change without a cross-fade).
//   0: current and next frame by f     2: current and next by h
//   3, 5: previous and current by h + 0.5     4: next and the one after by h
// On a recorded frame itself (s 0, and so always at full speed) the
// instance's own clip is the pose.
void pairStore(PlayerObject *p, const ReplayActorRecord *const n[5], int32_t s)
{
    int instance = p->motion.index;
    if (s == 0) {
        motPosePairClear(instance);
        return;
    }
    ReplayPoseData data[5];
    ReplayPoseNode nodes[5];
    for (int k = 0; k < 5; k++) {
        data[k] = {uint16_t(n[k]->motionWord & RPL_M_ID), n[k]->time, n[k]->flags};
        nodes[k] = {&nodes[(k + 4) % 5], &nodes[(k + 1) % 5], &data[k]};
    }
    const PlayerReplayBlock::Neighbour *slot = p->replay.neighbours;
    float f = float(s) / 8.0f, h = float(s) / 16.0f;
    switch (rplInterpPairKind(&nodes[2])) {
    case 2: motPosePairSet(instance, sampleOf(slot[2]), sampleOf(slot[3]), h); break;
    case 3:
    case 5: motPosePairSet(instance, sampleOf(slot[1]), sampleOf(slot[2]), h + 0.5f); break;
    case 4: motPosePairSet(instance, sampleOf(slot[3]), sampleOf(slot[4]), h); break;
    default: motPosePairSet(instance, sampleOf(slot[2]), sampleOf(slot[3]), f); break;
    }
}

float fadeWeight(const ReplayActorRecord &c0, const ReplayActorRecord &c1, int32_t s)
{
    bool b0 = c0.flags & RPL_F_FADING, b1 = c1.flags & RPL_F_FADING;
    float w0 = float(c0.weight), w1 = float(c1.weight), fs = float(s);
    if (b0 && b1) {
        if (c1.flags & RPL_F_FADE_STARTED)
            return w1 * fs / 255.0f / 8.0f;
        return ((8.0f - fs) * w0 + fs * w1) / 255.0f / 8.0f;
    }
    if (b0)
        return (w0 * (8.0f - fs) / 255.0f + fs) / 8.0f;
    if (b1)
        return w1 * fs / 255.0f / 8.0f;
    return 1.0f;
}

void sourceFrom(MotionInstance *mi, const ReplayActorRecord &r)
{
    mi->fadeMotionId = uint16_t((r.motionWord & RPL_M_SOURCE_ID) >> RPL_M_SOURCE_SHIFT);
    mi->fadeTime = r.sourceTime;
    mi->fadeMirror = (r.motionWord & RPL_M_SOURCE_MIRROR) ? 1 : 0;
    mi->fadeFacing = r.sourceHeading;
}

void motionFrom(PlayerObject *p, const ReplayActorRecord &c0, const ReplayActorRecord &c1, int32_t s)
{
    MotionInstance *mi = p->motion.get();
    const PlayerReplayBlock::Neighbour &now = p->replay.neighbours[2];
    mi->motionId = now.motionId;
    mi->time = now.time;
    mi->mirror = now.mirror;
    mi->record = *motGetClip(now.motionId);
    mi->fadeStep = c0.fadeParam ? 1.0f / float(c0.fadeParam) : 0.0f;
    if (c0.motionWord & RPL_M_HOLD)
        mi->frameNo = MOT_FRAME_ENDED;
    sourceFrom(mi, c0);
    mi->fadeRunsClip = c1.flags & RPL_F_FADE_MODE;
    mi->fading = ((c0.flags | c1.flags) & RPL_F_FADING) ? 1 : 0;
    mi->fadeWeight = fadeWeight(c0, c1, s);
    p->facing = c0.heading;
}

void lookFrom(MotionInstance *mi, const ReplayActorRecord &r)
{
    mi->lookActor = uint8_t(r.lookState >> 3);
    mi->lookPointX = int16_t(r.lookPointX);
    mi->lookPointZ = int16_t(r.lookPointZ);
    mi->lookMode = uint8_t(r.lookState & 7);
    mi->lookAux1 = r.lookByte;
    mi->lookAux2 = 0;
}

int32_t between(int32_t a, int32_t b, int32_t s) { return ((8 - s) * a + s * b) / 8; }

// Spherical interpolation the shorter way round.
void slerp(float out[4], const float a[4], const float b[4], float t)
{
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = d < 0.0f ? -1.0f : 1.0f;
    d *= sign;
    float k0 = 1.0f - t, k1 = t;
    if (1.0f - d > 0.001f) {
        float theta = std::acos(d), sn = std::sin(theta);
        k0 = std::sin((1.0f - t) * theta) / sn;
        k1 = std::sin(t * theta) / sn;
    }
    for (int k = 0; k < 4; k++)
        out[k] = k0 * a[k] + k1 * sign * b[k];
}

}  // namespace

void rplApplyActor(PlayerObject *player, uint16_t record, const ReplayRing *ring)
{
    player->actorIndex = uint8_t(record);
    MotionInstance *mi = player->motion.get();
    motPosePairClear(player->motion.index);
    if (!mi->live || record >= MOT_ACTOR_COUNT)
        return;
    int32_t s = rplCursor.sub & 7;
    uint16_t i0 = uint16_t(matchState.replayFrame % RPL_FRAMES), i1 = uint16_t(rplCursor.near[3] % RPL_FRAMES);
    const ReplayActorRecord &c0 = ring->frame[i0].actor[record], &c1 = ring->frame[i1].actor[record];
    player->posX = float(between(c0.pos[0], c1.pos[0], s));
    player->posY = float(between(c0.pos[1], c1.pos[1], s));
    player->posZ = float(between(c0.pos[2], c1.pos[2], s));
    if (player->posX > float(RPL_ABSENT_X))
        return;
    const ReplayActorRecord *n[5];
    neighbourRecords(record, ring, n);
    neighboursStore(player, n);
    motionFrom(player, c0, c1, s);
    lookFrom(mi, c0);
    // Last: the pair holds for the instance as just posed.
    pairStore(player, n, s);
}

void rplApplyBall(const ReplayRing *ring)
{
    BallObject &b = ballObject;
    if (!b.active)
        return;
    float s = float(rplCursor.sub & 7);
    const ReplayFrame &f0 = ring->frame[matchState.replayFrame % RPL_FRAMES];
    const ReplayFrame &f1 = ring->frame[rplCursor.near[3] % RPL_FRAMES];
    b.prevPosX = float(f0.ball[0]);
    b.prevPosY = float(f0.ball[1]);
    b.prevPosZ = float(f0.ball[2]);
    b.posX = ((8.0f - s) * b.prevPosX + s * float(f1.ball[0])) * 0.125f;
    b.posY = ((8.0f - s) * b.prevPosY + s * float(f1.ball[1])) * 0.125f;
    b.posZ = ((8.0f - s) * b.prevPosZ + s * float(f1.ball[2])) * 0.125f;
    float q0[4], q1[4], q[4];
    for (int k = 0; k < 4; k++) {
        q0[k] = float(f0.ballRot[k]) / 32768.0f;
        q1[k] = float(f1.ballRot[k]) / 32768.0f;
    }
    slerp(q, q0, q1, s * 0.125f);
    ballOrientationSet(q);
    b.state = f0.ballState;
}

void rplApplyFrame(const ReplayRing *ring)
{
    for (uint16_t a = 0; a < MOT_ACTOR_COUNT; a++)
        rplApplyActor(&motPlayers[a], a, ring);
    rplApplyBall(ring);
    rplCursor.posed = 1;
}

void rplApplyFrameSwapped(const ReplayRing *ring)
{
    for (uint16_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        uint16_t record = a == 0 ? 0 : a <= MOT_SIDE0_LAST ? uint16_t(a + MOT_SIDE_PLAYERS) : uint16_t(a - MOT_SIDE_PLAYERS);
        rplApplyActor(&motPlayers[a], record, ring);
    }
    rplApplyBall(ring);
    rplCursor.posed = 1;
}
