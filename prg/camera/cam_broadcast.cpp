// The broadcast camera of kinds 6 and 7: the eye stands at a fixed camera
// position of the stadium and only the target follows the play.  Kind 6
// keeps the main stand; kind 7 cuts to the low corner cameras, the low
// halfway camera and a long lens on the main stand by where the ball is.
#include <cmath>

#include "prg/camera/cam_match.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

// Shared by the play cameras and cleared as a whole by camPlayReset; the code here works on its
// broadcast part through bc().
CamPlayState camPlay;

namespace {

// The values are row numbers in camPresetTable, read by eyeAt, so they cannot be renumbered
// freely.
enum : uint8_t { SHOT_MAIN = 0, SHOT_LONG = 2, SHOT_CORNER_LEFT = 5, SHOT_HALFWAY = 6, SHOT_CORNER_RIGHT = 7 };
enum : uint8_t { ST_MAIN = 0, ST_CORNER = 1, ST_HALFWAY = 2, ST_LONG = 3 };

constexpr float kProjection = 1960.0f;
constexpr float kLongProjection = 6050.0f;
constexpr float kNear = 50.0f, kLongNear = 512.0f, kFar = 16000.0f;
constexpr float kMaxSmoothing = 60.0f;
constexpr float kTargetY = -196.0f;
// Where the ball sends kind 7 to another shot.
constexpr float kCornerX = 9241.0f;
constexpr float kFarZ = 4904.0f;
constexpr float kHalfwayX = 3072.0f;
// Counted in frames of play: a cut for a ball at far +z needs more than 60, the long lens at far
// -z more than 100.
constexpr int32_t kPlayNear = 60, kPlayFar = 100;
constexpr uint8_t kShotHold = 90;
// The corner of the pitch the wide aims drop back from.
constexpr float kFlagX = 8729.0f, kFlagZ = 4648.0f;
constexpr float kWideAimX = 7193.0f;
constexpr float kAimXMargin = 1280.0f;
constexpr int16_t kOffsetStep = 24;
// The owner framing.
constexpr float kOwnerNear = 384.0f, kOwnerFar = 1152.0f, kOwnerWeight = 76.8f, kOwnerDrop = 640.0f;
constexpr uint8_t kBallState5 = 5;
constexpr int32_t kNoLanding = 0x7fff;

CamBroadcastState &bc() { return camPlay.broadcast; }

// The absolute values fold all four corners into one. A ball 300 and 400 short of a corner on the
// two axes gives 500.
float flagDistance()
{
    float dx = kFlagX - std::fabs(ballObject.posX), dz = kFlagZ - std::fabs(ballObject.posZ);
    return std::sqrt(dx * dx + dz * dz);
}

// pair holds the eye in its first three values and the target in the last three; only the eye is
// set here.
void eyeAt(float pair[6], uint8_t shot)
{
    const int16_t *e = camPresetTable[shot];
    pair[0] = e[0];
    pair[1] = e[1];
    pair[2] = e[2];
}

// Leaves the counter and the projection alone: the main state clears the counter on its next pass,
// and the long shot restores the projection itself.
void toMainStand()
{
    bc().state = ST_MAIN;
    bc().shot = SHOT_MAIN;
}

// Kind 7's cuts; returns true when the target z is to stay this frame.
bool shotMachine(float pair[6], const CamKindRow &r, int32_t plays)
{
    float x = ballObject.posX, z = ballObject.posZ, ax = std::fabs(x);
    // The counter is cleared in the main state and advanced by camBroadcastFollow, so a new shot
    // lasts at least 91 frames before this turns true, even if the ball leaves its area at once.
    bool hold = bc().counter > kShotHold;
    switch (bc().state) {
    case ST_MAIN:
        bc().shot = SHOT_MAIN;
        bc().counter = 0;
        // Between |x| 3072 and 9241 no cut is made, and the main shot goes on.
        if (z > kFarZ && plays > kPlayNear) {
            if (x > kCornerX) {
                bc().shot = SHOT_CORNER_RIGHT;
                bc().state = ST_CORNER;
            } else if (x < -kCornerX) {
                bc().shot = SHOT_CORNER_LEFT;
                bc().state = ST_CORNER;
            } else if (x > -kHalfwayX && x < kHalfwayX) {
                bc().shot = SHOT_HALFWAY;
                bc().state = ST_HALFWAY;
            }
        } else if (z < -kFarZ && plays > kPlayFar) {
            bc().shot = SHOT_LONG;
            // camBroadcastFollow has already set the normal projection this frame, so the long one
            // must replace it at once. The clip planes were also chosen earlier and follow on the
            // next frame.
            camSetProjectionDistance(kLongProjection);
            bc().state = ST_LONG;
            return true;
        }
        return false;
    case ST_CORNER:
        if ((ax < kCornerX || z < kFarZ) && hold)
            toMainStand();
        return false;
    case ST_HALFWAY:
        if ((ax >= kHalfwayX || z <= kFarZ) && hold)
            toMainStand();
        return false;
    case ST_LONG:
        camSetProjectionDistance(kLongProjection);
        // plays is forced to 0 when the ball has no owner, so losing the owner can also end the
        // long shot, once the hold is over.
        if ((plays < kPlayFar || z >= -kFarZ) && hold) {
            toMainStand();
            // freeFollow does not jump the target when cutting back to the main shot, so z is set
            // here. A ball below aimZMin leaves the old z in place.
            if (!(r.aimZMin > z))
                pair[5] = z > r.aimZMax ? r.aimZMax : z;
            camSetProjectionDistance(kProjection);
        }
        return false;
    default: return false;
    }
}

// A restart taker comes first, then the ball's owner, then the ball itself. The limits are applied
// last, whichever was chosen.
void freeAim(const CamKindRow &r, bool smooth, float *x, float *z)
{
    float offset = float(camState.sideOffset);
    uint8_t owner = matchState.ballOwnerId;
    *x = ballObject.posX + offset;
    *z = ballObject.posZ;
    if (camTakerRestartMoment()) {
        camTakerSpot(x, z);
    } else if (owner != 0 && owner < MOT_ACTOR_COUNT && camState.countdown == 0) {
        const PlayerObject &o = motPlayers[owner];
        float dx = ballObject.posX - o.posX, dz = ballObject.posZ - o.posZ, d = std::sqrt(dx * dx + dz * dz);
        if (d < kOwnerNear) {
            *x = o.posX + offset;
            *z = o.posZ;
        } else {
            // The weight runs from 10 at a distance of 384, all owner, to 0 at 1152, all ball. At
            // 768 it is 5, an even mix, so the aim does not jump at either end.
            float w = d > kOwnerFar ? 0.0f : (kOwnerFar - d) / kOwnerWeight;
            if (smooth) {
                *x = (w * o.posX + (10.0f - w) * ballObject.posX) / 10.0f + offset;
                *z = (w * o.posZ + (10.0f - w) * ballObject.posZ) / 10.0f;
            }
            // This writes to the match state, not only to the camera: the owner is cleared for
            // every later reader. Raising the smoothing to 60 makes the aim drift to the ball
            // instead of jumping.
            if (d > kOwnerDrop && ballObject.state == kBallState5) {
                camState.smoothing = kMaxSmoothing;
                matchState.ballOwnerId = 0;
            }
        }
    }
    float lim = bc().state != ST_MAIN ? r.aimXLimit + kAimXMargin : float(r.aimXLimit);
    *x = camClamp(*x, -lim, lim);
    if (*z > r.aimZMax)
        *z = r.aimZMax;
    // Near the goal lines the lower limit drops by 0.3 of the distance to the corner. With the
    // ball at x = 9241, z = -4648 that distance is 512, so the limit falls by 153.6.
    if (bc().state == ST_MAIN && *z < r.aimZMin)
        *z = std::fabs(ballObject.posX) < kCornerX ? float(r.aimZMin) : r.aimZMin - 0.3f * flagDistance();
}

void freeFollow(float pair[6], const CamKindRow &r, bool smooth, int32_t plays)
{
    // Kind 6 never enters the shot machine, so its shot stays whatever was last set.
    bool keepZ = camState.kind == 7 && shotMachine(pair, r, plays);
    eyeAt(pair, bc().shot);
    // A cut to any shot but the main one puts the target straight on the ball; easing across from
    // the old target would show as a sweep.
    if (bc().shot != bc().lastShot && bc().shot != 0) {
        pair[3] = ballObject.posX;
        pair[4] = kTargetY;
        pair[5] = ballObject.posZ;
    }
    bc().lastShot = bc().shot;
    // The offset shrinks by 24 a frame without crossing zero: 50, 26, 2, 0. It stands still during
    // a pause and is dropped at once outside the main state.
    if (!gameSettings.paused) {
        int32_t o = camState.sideOffset;
        if (bc().state != ST_MAIN)
            o = 0;
        else
            o = o > 0 ? (o - kOffsetStep < 0 ? 0 : o - kOffsetStep) : (o + kOffsetStep > 0 ? 0 : o + kOffsetStep);
        camState.sideOffset = int16_t(o);
    }
    float ax, az;
    freeAim(r, smooth, &ax, &az);
    // Smoothing falls by one a frame to this floor, so a follow that was slowed speeds up
    // gradually. A value already below the floor is not raised.
    float lowest = camState.countdown != 0 ? 16.0f : 10.0f;
    if (camState.smoothing > lowest)
        camState.smoothing = camState.smoothing - 1.0f < lowest ? lowest : camState.smoothing - 1.0f;
    // Taken after the jump on a cut, so a held z is the ball's z at the cut and not that of the
    // previous shot.
    float s = camState.smoothing, oldZ = pair[5];
    if (!smooth) {
        pair[3] = ax;
        pair[4] = r.targetY;
        pair[5] = az;
    } else if (bc().state != ST_MAIN) {
        pair[3] = (ax + 2.0f * pair[3]) / 3.0f;
        pair[4] = (s * pair[4] + r.targetY) / (s + 1.0f);
        pair[5] = (s * pair[5] + az) / (s + 1.0f);
    } else {
        // A larger k slows z only. At smoothing 10, z covers 1/31 of the gap each frame, but 1/191
        // while the ball is deep in a -z corner.
        float k = std::fabs(ballObject.posX) > kWideAimX && ballObject.posZ < -kFlagZ ? 180.0f : 20.0f;
        pair[3] = (s * pair[3] + ax) / (s + 1.0f);
        pair[4] = (s * pair[4] + r.targetY) / (s + 1.0f);
        pair[5] = (az + pair[5] * (s + k)) / (s + 1.0f + k);
    }
    if (keepZ)
        pair[5] = oldZ;
}

// Follows a ball in flight by aiming between it and its landing point. Once no landing is
// published it only switches the variant to free, and the target stays as it is for that call.
void flightFollow(float pair[6], const CamKindRow &r, bool smooth)
{
    bc().shot = SHOT_MAIN;
    if (bc().state == ST_LONG)
        camSetProjectionDistance(kLongProjection);
    if (camState.countdown != 0) {
        camState.distance = 0;
        return;
    }
    if (matchState.landingPubX == kNoLanding) {
        camState.variant = CAM_VARIANT_FREE;
        return;
    }
    // Seven parts ball to three parts landing point: ball at 1000 and landing at 5000 give 2200
    // with no offset. In z the two count equally.
    float ax = ((float(camState.sideOffset) + ballObject.posX) * 7.0f + 3.0f * float(matchState.landingX)) / 10.0f;
    float az = (float(matchState.landingZ) + ballObject.posZ) / 2.0f;
    ax = camClamp(ax, -r.aimXLimit, r.aimXLimit);
    if (az > r.aimZMax)
        az = r.aimZMax;
    if (bc().state == ST_MAIN && az < r.aimZMin)
        az = r.aimZMin;
    ax = float(int32_t(ax));
    az = float(int32_t(az));
    // With smoothing off, x and y jump to the aim, but z still moves only 1/11 of the way.
    float s = smooth ? 15.0f : 0.0f;
    camState.smoothing = s;
    pair[3] = (s * pair[3] + ax) / (s + 1.0f);
    pair[4] = (s * pair[4] + r.targetY) / (s + 1.0f);
    pair[5] = ((s + 10.0f) * pair[5] + az) / (s + 11.0f);
    // Another shot keeps its eye until its counter passes 60, sooner than the hold in shotMachine.
    // Projection and clip planes are then reset together, since the long shot changes both.
    if (bc().state != ST_MAIN) {
        if (bc().counter <= kPlayNear)
            return;
        camSetProjectionDistance(kProjection);
        bc().state = ST_MAIN;
        camSetClipPlanes(kNear, kFar);
    }
    eyeAt(pair, SHOT_MAIN);
}

void replaceFollow(float pair[6], const CamKindRow &r, bool smooth)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    // Kick-offs and throw-ins place the target directly; other phases ease it by a sixth of the
    // gap each call when smoothing is on.
    bool restartPhase = phase == MT_PHASE_KICKOFF || phase == MT_PHASE_THROW_IN;
    float x = ballObject.posX, z = ballObject.posZ;
    if (!restartPhase) {
        camState.sideOffset = 0;
        if (phase == MT_PHASE_GOAL_KICK && step == 2)
            camTakerSpot(&x, &z);
    } else {
        camSetProjectionDistance(kProjection);
        if (phase == MT_PHASE_THROW_IN && step == 9)
            camTakerSpot(&x, &z);
    }
    x = camClamp(x, -r.aimXLimit, r.aimXLimit);
    // Past |x| 8729 the lower limit gives way by half the distance to the corner, more than the
    // 0.3 used in free play.
    if (z > r.aimZMax)
        z = r.aimZMax;
    else if (z < r.aimZMin)
        z = std::fabs(ballObject.posX) > kFlagX ? r.aimZMin - 0.5f * flagDistance() : float(r.aimZMin);
    eyeAt(pair, SHOT_MAIN);
    if (!restartPhase && smooth) {
        pair[3] = (5.0f * pair[3] + x) / 6.0f;
        pair[4] = (5.0f * pair[4] + r.targetY) / 6.0f;
        pair[5] = (5.0f * pair[5] + z) / 6.0f;
    } else {
        pair[3] = x;
        pair[4] = r.targetY;
        pair[5] = z;
    }
    camState.distance = 0;
}

}  // namespace

// lastActor must be set after the clearing, which leaves it at 0.
void camPlayReset()
{
    camPlay = CamPlayState{};
    camPlay.player.lastActor = 255;
    camStop = CamStopState{};
}

// Projection and clip planes are set before the variant runs, because the follow functions
// override them for the long shot.
void camBroadcastFollow(float pair[6], int32_t smooth)
{
    const CamKindRow &r = *camKindRow(camState.kind);
    int32_t plays = int32_t(uint16_t(matchStats.hdr.inPlayFrames));
    if (camState.variant == CAM_VARIANT_FREE && (matchState.ballOwnerId == 0 || matchState.ballOwnerId >= MOT_ACTOR_COUNT))
        plays = 0;
    camState.viewAngle = CAM_SIDE_ANGLE;
    camSetProjectionDistance(kProjection);
    if (camState.kind == 6)
        bc().state = ST_MAIN;
    // Advanced before the follow functions read it, so they see the current frame included.
    if (bc().state != ST_MAIN)
        bc().counter = uint8_t(bc().counter + 1);
    camSetClipPlanes(bc().state == ST_LONG ? kLongNear : kNear, kFar);
    if (camState.smoothing > kMaxSmoothing)
        camState.smoothing = kMaxSmoothing;
    switch (camState.variant) {
    case CAM_VARIANT_FREE: freeFollow(pair, r, smooth != 0, plays); break;
    case CAM_VARIANT_FLIGHT: flightFollow(pair, r, smooth != 0); break;
    case CAM_VARIANT_REPLACE: replaceFollow(pair, r, smooth != 0); break;
    default: break;
    }
}

// The state is main even when another shot is passed. Kind 7 returns to the main shot on its next
// free pass, while kind 6 keeps the given shot there.
void camBroadcastReset(int32_t shot)
{
    if (camState.kind != 6 && camState.kind != 7)
        return;
    bc().counter = 0;
    bc().state = ST_MAIN;
    bc().shot = uint8_t(shot);
}

uint8_t camBroadcastShot() { return bc().shot; }

// Unlike camBroadcastReset, this acts for every camera kind. lastShot is left as it was.
void camBroadcastClear()
{
    bc().counter = 0;
    bc().state = ST_MAIN;
    bc().shot = SHOT_MAIN;
}
