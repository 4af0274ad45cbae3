// A player running straight at a goal post steps around it (motion 182 in
// the knocked state's sub-state 63) instead of running into it.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

// The post in the player's quarter of the pitch.
void postOf(const PlayerObject *p, float *x, float *z)
{
    *x = p->posX < 0.0f ? -13441.0f : 13441.0f;
    *z = p->posZ < 0.0f ? -951.0f : 951.0f;
}

// Masked to 16 bits so that a full turn is 0x10000 and sums of angles wrap.
int32_t angleToPost(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z) & 0xffff; }

// The side the player passes the post on: 1 for the side of larger angles.
int32_t passSide(const PlayerObject *p, float px, float pz)
{
    // Within 64 units of the goal line or behind it, his own z against the post's decides. Farther
    // out only the post's sign counts: z -951 gives 1, z 951 gives 0.
    if (px > 0.0f)
        return p->posX >= px - 64.0f ? (p->posZ < pz ? 1 : 0) : (pz <= 0.0f ? 1 : 0);
    return p->posX <= px + 64.0f ? (pz <= p->posZ ? 1 : 0) : (pz > 0.0f ? 1 : 0);
}

}  // namespace

int32_t actPostAvoid(PlayerObject *p)
{
    float px, pz;
    postOf(p, &px, &pz);
    int32_t toPost = angleToPost(p, px, pz);
    const MotionRecord *rec = motGetClip(MOT_ID_STEP_ROUND_POST);
    uint8_t kind = motRecKind(p->motion->record);
    // Every refusal comes before the first write to the player, so a return of 0 leaves his motion
    // and state as they were.
    if (p->speed == 0 || actIgnoresBallHit(p) || kind == 3 || kind == 4 || mtAngleDiff8(p->facing, toPost) > 16)
        return 0;
    int32_t c = passSide(p, px, pz);
    bool half = motRecHalfRate(*rec);
    int32_t L = 2 * static_cast<int32_t>(rec->keyFrame);
    int32_t n = static_cast<int32_t>(motFrameCount(MOT_ID_STEP_ROUND_POST));
    // 180 * 182 is 32760, about half a turn, shared over the clip's frames. With 60 frames and a
    // key frame of 10, R is 546, L is 20 and the facing ends 10920 off the post's direction; a
    // half-rate record halves that.
    int32_t R = n > 0 ? 180 * 182 / n : 0;
    if (half)
        R /= 2;
    int32_t Tf = (toPost + (c ? 1 : -1) * R * L) & 0xffff;
    mtMotionContactPoint(p, MOT_ID_STEP_ROUND_POST, 0, static_cast<uint16_t>(Tf), c);
    // Read straight after the call above, since these shared fields hold its result.
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    float D = mtSqrt(mtDistSqF(cx, cz, px, pz));
    float base = motGetClipRate(MOT_ID_STEP_ROUND_POST);
    int32_t N = motDistanceToFrame(p, MOT_ID_STEP_ROUND_POST, 0.0f, static_cast<float>(L), half ? base / 2.0f : base);
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_STEP_ROUND_POST, 0.0f);
    motBlendSelf(mi, 6);
    // The speed carries the contact point over distance D to the post in N frames; N of 0 or less
    // gives no speed instead of a division by zero.
    p->motionSpeed = N > 0 ? static_cast<int32_t>(D * gameSettings.speedDivisor * 256.0f / static_cast<float>(N)) : 0;
    p->heading = static_cast<uint16_t>(mtAngleTo(cx, cz, px, pz));
    p->targetFacing = static_cast<uint16_t>(Tf);
    mi->mirror = static_cast<uint8_t>(c);
    int32_t perFrame = L > 0 ? mtAngleDiff(p->facing, Tf) / L : 0;
    p->turnStep = static_cast<uint16_t>(static_cast<float>(perFrame) * (mi->rate / base));
    p->actState = ACT_ST_KNOCKED;
    p->actSub = 63;
    return 1;
}

int32_t actPostAvoidCheck(PlayerObject *p)
{
    if (matchState.ballOwnerId == p->id || mtAngleDiff8(p->facing, p->heading) > 40 ||
        p->speed <= 4864 - 12 * p->tiredness)
        return 0;
    float px, pz;
    postOf(p, &px, &pz);
    // The test point lies four velocity steps ahead, and 25600 is 160 units squared.
    float ax = p->posX + 4.0f * p->velX, az = p->posZ + 4.0f * p->velZ;
    int64_t d = mtDistSq(static_cast<int32_t>(ax), static_cast<int32_t>(az), static_cast<int32_t>(px),
                         static_cast<int32_t>(pz));
    // The limit of 12 is tighter than the 16 in actPostAvoid, so that angle test cannot refuse a
    // call made from here.
    if (d > 25600 || mtAngleDiff8(p->facing, angleToPost(p, px, pz)) >= 12)
        return 0;
    return actPostAvoid(p);
}
