// Motion points.  The clip and skeleton data come from the motion system;
// this file only chooses the samples the match rules name.
#include "prg/match/ball/points.h"

#include "prg/match/act/act.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

// Body scale of a player: his height over the 183 cm body that the track
// offsets and the skeleton are laid out for, so a short player's foot and
// head meet the ball lower and nearer than a tall one's.  The drawn model
// grows by the same factor (its body scale, height x 0.005441, over that of
// a 183 cm body), so the contact lies where the drawn foot or head is.
static float bodyScale(const PlayerObject *player) { return static_cast<float>(actHeightCm(player)) / 183.0f; }

static void putPoint(const float p[3])
{
    matchState.contactPointX = p[0];
    matchState.contactPointY = p[1];
    matchState.contactPointZ = p[2];
}

// Clip time at which to sample the track for a half-frame: on the sample of
// step halfFrame / 2, or midway to the next sample when the half-frame is odd
// and the clip still has that sample.
static float trackTime(uint16_t motionId, int32_t halfFrame)
{
    if (halfFrame < 0)
        halfFrame = 0;
    float even = static_cast<float>(halfFrame & ~1);
    if ((halfFrame & 1) && motFrameCount(motionId) > static_cast<uint32_t>(halfFrame) + 2)
        return static_cast<float>(halfFrame);
    return even;
}

static void contactAt(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                      int32_t mirror, float out[3])
{
    MotContactSample s{};
    s.motionId = motionId;
    s.time = trackTime(motionId, halfFrame);
    s.facing = facing;
    s.mirror = mirror ? 1 : 0;
    s.rootX = player->posX;
    s.rootY = player->posY;
    s.rootZ = player->posZ;
    s.scale = bodyScale(player);
    motSampleContact(out, s);
}

void mtMotionContactPoint(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                          int32_t mirror)
{
    float p[3];
    contactAt(player, motionId, halfFrame, facing, mirror, p);
    putPoint(p);
}

void mtMotionHandPoint(const PlayerObject *player, uint16_t motionId, float time, uint16_t facing, int32_t mirror)
{
    int32_t whole = static_cast<int32_t>(time);
    int32_t tenths = static_cast<int32_t>(time * 10.0f) % 10;
    float p0[3];
    contactAt(player, motionId, whole, facing, mirror, p0);
    if (tenths != 0) {
        float p1[3];
        contactAt(player, motionId, static_cast<int32_t>(time + 1.0f), facing, mirror, p1);
        // (p1 - p0) x tenths, then x 0.1: in this order the float rounding
        // is the same on every machine as the written formula.
        float t = static_cast<float>(tenths);
        for (int i = 0; i < 3; i++)
            p0[i] = p0[i] + (p1[i] - p0[i]) * t * 0.1f;
    }
    putPoint(p0);
}

void mtMotionContactHeight(const PlayerObject *player, uint16_t motionId, int32_t halfFrame)
{
    if (halfFrame < 0)
        halfFrame = 0;
    uint8_t kind = 0;
    int16_t e1[3];
    motContactPoint(motionId, halfFrame / 2, &kind, e1);
    float h = static_cast<float>(e1[1]);
    if ((halfFrame & 1) && motFrameCount(motionId) > static_cast<uint32_t>(halfFrame) + 2) {
        int16_t e2[3];
        motContactPoint(motionId, halfFrame / 2 + 1, &kind, e2);
        h = (static_cast<float>(e1[1]) + static_cast<float>(e2[1])) * 0.5f;
    }
    matchState.contactPointY = h * bodyScale(player);
}

// During replay playback the body is placed with facing 0.
static const PlayerObject *placed(const PlayerObject *player, PlayerObject *copy)
{
    if (!mtCam.replayPlayback())
        return player;
    *copy = *player;
    copy->facing = 0;
    return copy;
}

int32_t mtPlayerBonePosition(const PlayerObject *player, int32_t bone)
{
    if (bone < 0 || bone >= MOT_SKEL_BONES)
        return 0;
    PlayerObject copy;
    float p[3];
    motRefreshPose(player);
    motBoneWorldScaled(placed(player, &copy), bone, nullptr, bodyScale(player), p);
    putPoint(p);
    return 1;
}

int32_t mtBonePointPosition(const PlayerObject *player, int32_t bone, const float point[3])
{
    if (bone < 0 || bone >= MOT_SKEL_BONES)
        return 0;
    const float local[3] = {point[0] * 160.0f, point[1] * 160.0f, point[2] * 160.0f};
    float p[3];
    motBoneWorldScaled(player, bone, local, bodyScale(player), p);
    putPoint(p);
    return 1;
}
