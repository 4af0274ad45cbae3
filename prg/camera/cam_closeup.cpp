// The close-up camera of modes 12 and 13: replays and presentations close to
// the replay cursor's focus actor, framed by camera variant from his bones,
// along the offside line, from a fixed view behind him, or in an orbit.
#include "prg/camera/cam_closeup.h"

#include <cmath>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
// Distance that variant0 writes into camState.distance once a hand or foot is too near the eye.
constexpr float kLimbNear = 752.0f;
constexpr float kFootLow = -128.0f;   // the focus height is at least 128 above the ground
constexpr int32_t kBoneRoot = 1, kBoneFootA = 6, kBoneFootB = 7, kBoneHead = 16, kBoneHandA = 17, kBoneHandB = 18;

// What a variant frames. The height grows more negative upwards, so a larger y is nearer the
// ground.
struct Focus {
    const PlayerObject *actor;   // null: the ball is framed
    float x, y, z;
};

// The modulo keeps any other id inside motPlayers, and 255 falls back to player 1.
const PlayerObject &focusPlayer()
{
    uint8_t id = rplCursor.focus;
    return motPlayers[id == 255 ? 1 : id % MOT_ACTOR_COUNT];
}

// Adds the bone's offset to the player's position. On failure out is left untouched, which boneY
// relies on: it fills the array with the position first, so a bone that can't be found yields
// posY.
bool boneAt(const PlayerObject &p, int32_t bone, float out[3])
{
    float r[3];
    if (!camBoneOffset(&p, bone, r))
        return false;
    out[0] = p.posX + r[0];
    out[1] = p.posY + r[1];
    out[2] = p.posZ + r[2];
    return true;
}

float boneY(const PlayerObject &p, int32_t bone)
{
    float b[3] = {p.posX, p.posY, p.posZ};
    boneAt(p, bone, b);
    return b[1];
}

// Takes the lower of the two feet, which is the larger y, then caps it. Feet at -40 and -300 give
// -40, held to -128; feet at -200 and -300 give -200. An actor that isn't live hands the framing
// to the ball.
Focus focusOf()
{
    const PlayerObject &p = focusPlayer();
    if (!p.motion->live)
        return Focus{nullptr, std::trunc(ballObject.posX), std::trunc(ballObject.posY), std::trunc(ballObject.posZ)};
    float a = boneY(p, kBoneFootA), b = boneY(p, kBoneFootB);
    float y = a > b ? a : b;
    if (y > kFootLow)
        y = kFootLow;
    return Focus{&p, p.posX, y, p.posZ};
}

bool atClipEnd()
{
    uint16_t i = matchState.replayFrame;
    return i == rplCursor.clipStart || i == rplCursor.clipEnd;
}

// Blends the new height with the target height the camera still holds, so it has to run before
// place() overwrites that target. From -300 towards -400 a normal frame gives -310, the first or
// last frame of the clip -320. Phase 0 takes the new height at once.
float eased(float now)
{
    float old = camGetTargetY();
    if (mtPhaseGet(MT_LEVEL_STEP) == 0)
        return now;
    return atClipEnd() ? (4.0f * old + now) / 5.0f : (9.0f * old + now) / 10.0f;
}

// Unit vector on the ground from the focus to the eye. viewAngle counts 65536 to a turn and a
// quarter turn is added, so angle 0 puts the eye on the +x side.
void direction(float *dx, float *dz)
{
    float b = float(int32_t(camState.viewAngle) + 0x4000) * kTwoPi / 65536.0f;
    *dx = std::sin(b);
    *dz = std::cos(b);
}

// Eye and target must both be set before the box call, because camEyeInsideBox reads them back
// from the camera.
void place(const float eye[3], const float target[3], bool box, float projection)
{
    camSetEye(eye[0], eye[1], eye[2]);
    camSetTarget(target[0], target[1], target[2]);
    if (box)
        camEyeInsideBox(1);
    camSetProjectionDistance(projection);
}

// A hand or a foot of the actor that comes close to the eye pulls it in.
bool limbNearEye(const PlayerObject &p, const float eye[3], float targetY)
{
    const int32_t pairs[2][2] = {{kBoneFootA, kBoneFootB}, {kBoneHandA, kBoneHandB}};
    for (const auto &pair : pairs) {
        float a[3], b[3];
        if (!boneAt(p, pair[0], a) || !boneAt(p, pair[1], b))
            continue;
        // Only the limb of the pair nearer to the eye on the ground is tested. The 300 limit is
        // flat distance, while the 500 limit compares heights with the target rather than the eye.
        float da = std::hypot(a[0] - eye[0], a[2] - eye[2]), db = std::hypot(b[0] - eye[0], b[2] - eye[2]);
        const float *c = da <= db ? a : b;
        float flat = da <= db ? da : db;
        if (std::fabs(c[1] - targetY) <= 500.0f && flat <= 300.0f)
            return true;
    }
    return false;
}

void variant0(const Focus &f, float dx, float dz)
{
    float d = float(camState.distance), h;
    if (f.actor) {
        float old = camGetTargetY();
        h = boneY(*f.actor, kBoneHead);
        // A target left below the ground is lifted to 0 before eased() reads it, otherwise the
        // blend would start from under the pitch.
        if (old > 0.0f)
            camSetTarget(camGetTargetX(), 0.0f, camGetTargetZ());
    } else {
        h = f.y;
    }
    float target[3] = {f.x, eased(h), f.z};
    // The ball is viewed from 640 further out, but the eye's height still follows d alone.
    float far = f.actor ? d : d + 640.0f;
    float eye[3] = {f.x + far * dx, h - d / 10.0f, f.z + far * dz};
    if (f.actor && limbNearEye(*f.actor, eye, target[1])) {
        // The new distance is stored, not just used here, so later calls start from it too. The
        // eye is then rebuilt from 752, which puts it 75.2 above h.
        camState.distance = int16_t(kLimbNear);
        d = kLimbNear;
        eye[0] = f.x + d * dx;
        eye[1] = h - d / 10.0f;
        eye[2] = f.z + d * dz;
    }
    place(eye, target, true, 1210.0f);
}

void variant1(const Focus &f, float dx, float dz)
{
    float d = float(camState.distance);
    float h = f.actor ? boneY(*f.actor, kBoneRoot) - 10.0f : f.y - 64.0f;
    if (h > -128.0f)
        h = -128.0f;
    float old = camGetTargetY();
    // Height follows the focus directly during the clip and is blended only on its first and last
    // frame, unlike eased().
    float y = mtPhaseGet(MT_LEVEL_STEP) == 0 ? h : atClipEnd() ? (4.0f * old + h) / 5.0f : h;
    float target[3] = {f.x, y, f.z};
    // The eye is level with h at distance 640 and rises by 1 for each 20 beyond it: at 1640 it is
    // 50 higher.
    float eye[3] = {f.x + d * dx, h + (640.0f - d) * 0.05f, f.z + d * dz};
    place(eye, target, true, 1237.5f);
}

void variant2(const Focus &f, float dx, float dz)
{
    float d = float(camState.distance);
    float h = f.actor ? boneY(*f.actor, kBoneRoot) : ballObject.posY - 80.0f;
    float target[3] = {f.x, eased(h), f.z};
    // The eye height is fixed, so only the target moves up and down with the focus.
    float eye[3] = {f.x + d * dx, -106.18f, f.z + d * dz};
    place(eye, target, true, 637.5f);
}

// The player's own eye level from his body height, inside limits that
// narrow as the camera backs off.
void variant3(const Focus &f, float dx, float dz)
{
    float d = float(camState.distance);
    int32_t k = 0;
    if (f.actor)
        if (const MatchPlayerRecord *r = mtPlayerRecordOf(f.actor))
            k = int32_t(r->heightCode >> 26);
    // Integer division drops the fraction: code 0 gives -313 and code 30 gives -377, so a larger
    // code raises the view. Without an actor or a record the code stays 0.
    int32_t u = k * -388 - 57424;
    float h = float(u / 183);
    // Scale of the limits below: at distance 1000 it is about 1.968, which holds x within about
    // 15211.
    float t = 2.0f - d * 0.00003175813f;
    float fx = f.x, fz = f.z;
    fx = fx < -7728.0f * t ? -7728.0f * t : (fx > 7728.0f * t ? 7728.0f * t : fx);
    fz = fz < -3819.0f * t ? -3819.0f * t : (fz > 3819.0f * t ? 3819.0f * t : fz);
    float a = f.actor ? 1152.0f : 640.0f;
    // The ground offset is fixed, so camState.distance lifts the eye here instead of moving it
    // back.
    float eye[3] = {fx + a * dx, h - d, fz + a * dz};
    float target[3] = {fx, h, fz};
    place(eye, target, false, 1430.0f);
}

void variant5()
{
    float x0 = matchState.offsideLineX;
    float z0 = camOffsideTakerZ();
    float target[3] = {x0, 0.0f, z0};
    // With the taker at z above 0 the eye stands far out at one end, chosen by his side. Otherwise
    // eye and target share the line's x, so the view runs along it.
    if (camOffsideSideTest()) {
        const PlayerObject &taker = motPlayers[matchState.offsidePlayerId % MOT_ACTOR_COUNT];
        float s = taker.side == 0 ? 1.0f : -1.0f;
        float eye[3] = {s * 21145.0f, -6656.0f, 8729.0f};
        place(eye, target, false, 1237.5f);
        return;
    }
    target[2] = 4096.0f;
    float eye[3] = {x0, -2816.0f, 16640.0f};
    place(eye, target, false, 1237.5f);
}

void variant6()
{
    const PlayerObject &p = focusPlayer();
    float target[3] = {p.posX, -320.0f, p.posZ};
    float eye[3] = {p.posX, -2048.0f, p.posZ - 5632.0f};
    // Places the view once and hands over to variant 7, so the next call only follows the player
    // and the eye stays where it was put.
    camState.variant = 7;
    place(eye, target, false, 1430.0f);
}

void variant7()
{
    const PlayerObject &p = focusPlayer();
    // Moves the target a tenth of the way to the player in x and z: from 1000 towards 2000 it goes
    // to 1100. Eye, target height and projection are left alone.
    camSetTarget((9.0f * camGetTargetX() + p.posX) / 10.0f, camGetTargetY(), (9.0f * camGetTargetZ() + p.posZ) / 10.0f);
}

void variant10(const Focus &f, float dx, float dz)
{
    float d = float(camState.distance);
    // Read before place() changes the target, since the final target below needs the same old
    // height.
    float old = camGetTargetY();
    float target[3] = {f.x, (2.0f * f.y / 3.0f + 9.0f * old) / 10.0f, f.z};
    float eye[3] = {f.x + d * dx, -(d / 6.0f) - 64.0f, f.z + d * dz};
    place(eye, target, true, 1237.5f);
    float bx = std::trunc(ballObject.posX), by = std::trunc(ballObject.posY), bz = std::trunc(ballObject.posZ);
    // The eye was boxed against the focus; the view is then turned to the ball without moving the
    // eye. The height settles at two thirds of the ball's: a ball held at -300 ends at -200.
    camSetTarget(bx, (2.0f * by / 3.0f + 9.0f * old) / 10.0f, bz);
}

}  // namespace

// The clip planes are set for every variant, including those that place nothing and so keep the
// previous eye and target.
void camCloseUp(uint8_t)
{
    camSetClipPlanes(50.0f, 16000.0f);
    Focus f = focusOf();
    float dx, dz;
    direction(&dx, &dz);
    switch (camState.variant) {
    case 0: variant0(f, dx, dz); break;
    case 1: variant1(f, dx, dz); break;
    case 2: variant2(f, dx, dz); break;
    case 3: variant3(f, dx, dz); break;
    case 5: variant5(); break;
    case 6: variant6(); break;
    case 7: variant7(); break;
    case 10: variant10(f, dx, dz); break;
    default: break;   // 4, 8, 9 and above 10 place nothing here
    }
}

void camEyeInsideBox(int32_t tight)
{
    float eye[3], t[3];
    camGetEye(eye);
    camGetTarget(t);
    float hx = tight ? 13965.0f : 15257.0f, hz = tight ? 8857.0f : 10521.0f;
    if (eye[1] < -4000.0f) {
        // An eye at y -14000 is 10000 over the threshold and takes about 3724 off both half sizes.
        float s = (-eye[1] - 4000.0f) * 0.37236363f;
        hx = hx - s > 0.0f ? hx - s : 0.0f;
        hz = hz - s > 0.0f ? hz - s : 0.0f;
    }
    const float lim[2] = {hx - 256.0f, hz - 256.0f};
    for (int i = 0; i < 2; i++) {
        int k = i == 0 ? 0 : 2;
        float held = t[k] > lim[i] ? lim[i] : (t[k] < -lim[i] ? -lim[i] : t[k]);
        // The eye shifts by the same amount as the target, which keeps the viewing direction and
        // range.
        eye[k] += held - t[k];
        t[k] = held;
    }
    // Still outside: slide the eye in along the line from the target.
    float tx = 1.0f, tz = 1.0f, ex = eye[0] - t[0], ez = eye[2] - t[2];
    if (std::fabs(eye[0]) > hx && ex != 0.0f)
        tx = ((eye[0] > 0.0f ? hx : -hx) - t[0]) / ex;
    if (std::fabs(eye[2]) > hz && ez != 0.0f)
        tz = ((eye[2] > 0.0f ? hz : -hz) - t[2]) / ez;
    // Each factor is the share of the target-to-eye line that fits before a wall, and the smaller
    // one satisfies both. Target x 13000, eye x 15000 and wall 13965 give 0.4825. Height is scaled
    // as well, so the eye stays on its line of sight.
    float s = tx < tz ? tx : tz;
    if (s < 1.0f) {
        eye[0] = t[0] + s * ex;
        eye[1] = t[1] + s * (eye[1] - t[1]);
        eye[2] = t[2] + s * ez;
    }
    camSetEye(eye[0], eye[1], eye[2]);
    camSetTarget(t[0], t[1], t[2]);
}

uint16_t camOffsideFrameIndex()
{
    int64_t back = int64_t(rplCarry.matchFrame) - int64_t(matchState.offsideFrame);
    // A moment no longer within the ring, or one ahead of the carried frame, falls back to the
    // last recorded frame.
    if (back < 0 || back >= RPL_FRAMES)
        back = 0;
    // RPL_FRAMES is added before the modulo so that stepping back past index 0 wraps: last index
    // 10 and 30 frames back give RPL_FRAMES - 20.
    return uint16_t((int32_t(rplCursor.lastRecorded) - int32_t(back) + RPL_FRAMES) % RPL_FRAMES);
}

float camOffsideTakerZ()
{
    uint8_t id = matchState.offsidePlayerId % MOT_ACTOR_COUNT;
    const ReplayActorRecord &r = rplRing()->frame[camOffsideFrameIndex()].actor[id];
    // An empty record has no usable position, so the player's present z stands in for it.
    return r.pos[0] == RPL_EMPTY_TAG ? motPlayers[id].posZ : float(r.pos[2]);
}

int32_t camOffsideSideTest() { return camOffsideTakerZ() > 0.0f ? 1 : 0; }
