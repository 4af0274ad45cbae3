// The rules of the locomotion and speed services, kept together so that
// they can be tuned or replaced in one place.
//
//  speed approach   given formulas (see motApproachSpeed)
//  speed bands      stand < 128 <= walk < 2304 <= jog < 4864 <= run < 7168 <= sprint
//  step clips       side step when the facing is 48-80/256 of a turn off the
//                   direction, back step beyond 80/256
//  rate             base rate x clamp(speed / clip base speed, 0.6, 1.4)
//  heading turn     at most max(2048, 8192 - speed x 5/8) per frame
//  facing turn      at most 4096 per frame
//  slowing in       wanted speed <= 32 x distance below 200, 0 below 16
//  stop or turn     heading off by more than 96/256 at a speed above 3072: stop clip 56
//  committed clips  a clip with recoverAt set takes the frame until 2 x recoverAt
//  motion speed     the player's speed is the motion speed (motApplyMotionSpeed);
//                   a speed-driven clip's planned speed is its speed at a full
//                   displacement step (byte 255), spread along its own travel;
//                   a contact clip whose start set its run speed keeps it
#include "prg/motion/locomotion.h"

#include <cmath>

#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

MotMatchEnv motEnv;

namespace {

MotRunStepFastFn g_runStepFast;
MotSpeedDrivenFn g_speedDriven;
MotSpeedDrivenFn g_startSpeedKept;

bool speedDriven(uint16_t id) { return g_speedDriven && g_speedDriven(id) != 0; }
bool startSpeedKept(uint16_t id) { return g_startSpeedKept && g_startSpeedKept(id) != 0; }

constexpr int32_t kStandBelow  = 128;
constexpr int32_t kWalkBelow   = 2304;
constexpr int32_t kJogBelow    = 4864;
constexpr int32_t kRunBelow    = 7168;
constexpr int32_t kFacingTurn  = 4096;
constexpr int32_t kTurnInPlace = 7168;

bool inList(uint16_t id, const uint16_t *list, int n)
{
    for (int i = 0; i < n; i++)
        if (list[i] == id)
            return true;
    return false;
}

const uint16_t kTurnOnSpot[] = {3, 27, 28, 29, 183, 184, 193, 199, 200, 201, 202, 203, 205};
const uint16_t kTurnTowardAngle[] = {23, 27, 28, 29, 184, 208, 281};
const uint16_t kTurnTowardMirror[] = {183, 193, 199, 200, 201, 202, 203, 205};
// Walking clips that move at their own pace: the turns 638 and 639, the
// walking cycle 808, the turn round 811, the walker's turn 812 and the
// walking turn 813.  The other walking clips keep the motion speed their
// state set: the back walk 816 and the turn 818 after it (1664 at every
// start of 816), and 819, which a walker in play holds at 3072.
const uint16_t kWalkPaced[] = {638, 639, 808, 811, 812, 813};
// The falls to the ground of a tackled player, from the front (831) and from
// the side (832): he goes down at the speed he fell with, faded by the clip's
// own speed bytes, which die out as his body reaches the ground.  Kept at the
// speed he fell with, a runner brought down slid on along the ground for the
// whole fall, some 2000 units.
const uint16_t kFallPaced[] = {831, 832};

uint16_t clipForSpeed(int32_t speed, int32_t offAngle)
{
    if (speed < kStandBelow)
        return MOT_LOCO_STAND;
    int32_t a = offAngle < 0 ? -offAngle : offAngle;
    if (a > 80 * 256)
        return MOT_LOCO_BACK;
    if (a >= 48 * 256)
        return MOT_LOCO_SIDE;
    if (speed < kWalkBelow)
        return MOT_LOCO_WALK;
    if (speed < kJogBelow)
        return MOT_LOCO_JOG;
    if (speed < kRunBelow)
        return MOT_LOCO_RUN;
    return MOT_LOCO_SPRINT;
}

bool isLocomotionKind(uint8_t kind) { return kind <= 4 || kind == MOT_KIND_STEP; }

// Speed of the current clip at its current two-frame step: a base speed (the
// clip's own, or the speed a fall started with) scaled by the displacement
// speed byte and by how fast the clip plays.
int32_t clipDrivenSpeed(const MotionInstance *mi, int32_t base)
{
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(mi->motionId, &count);
    float byte = 255.0f;
    if (d && count) {
        uint32_t s = uint32_t(mi->time > 0.0f ? mi->time / 2.0f : 0.0f);
        if (s >= count)
            s = count - 1;
        byte = float(d[2 * s + 1]);
    }
    float baseRate = motGetClipRate(mi->motionId);
    float rateScale = baseRate > 0.0f ? mi->rate / baseRate : 1.0f;
    return int32_t(float(base) * byte / 255.0f * rateScale);
}

}  // namespace

int16_t motAngleDiff(uint16_t to, uint16_t from) { return int16_t(uint16_t(to - from)); }

uint16_t motTurnAngle(uint16_t from, uint16_t to, int32_t maxStep)
{
    int32_t d = motAngleDiff(to, from);
    if (d > maxStep)
        d = maxStep;
    if (d < -maxStep)
        d = -maxStep;
    return uint16_t(from + d);
}

int32_t motFullSpeed(const PlayerObject *p) { return 6400 - 12 * int32_t(p->tiredness); }

// ---------------------------------------------------------------------------
// Speed approach.

// Rate term b: 5/6 at the slower game speed, doubled in some ball situations.
// Below the target the speed rises by (6400 - 12t)/b, never past it.  Above
// it, it falls by target/b (b x 11/10 on a wet pitch, x 6/10 in motion 283),
// never below the target.  A fall by target/b alone never reaches a target of
// 0, so the fall is at least the plain form's (6400 - 12t)/(1.5 b).
int32_t motApproachSpeed(PlayerObject *p, int32_t target, int32_t rate)
{
    int32_t b = rate > 0 ? rate : 1;
    if (motEnv.gameSpeed == 1)
        b = b * 5 / 6;
    if (b < 1)
        b = 1;
    int32_t step;
    if (p->speed > target) {
        int32_t bd = b;
        if (motEnv.wetPitch)
            bd = bd * 11 / 10;
        if (p->motion->motionId == MOT_ID_GOAL_STAND_RUN)
            bd = bd * 6 / 10;
        if (bd < 1)
            bd = 1;
        step = target / bd;
        int32_t least = motFullSpeed(p) * 2 / (3 * bd);
        if (step < least)
            step = least;
        if (step < 1)
            step = 1;
        p->speed = p->speed - step < target ? target : p->speed - step;
    } else {
        if (motEnv.ballDoubling)
            b *= 2;
        step = motFullSpeed(p) / b;
        if (step < 1)
            step = 1;
        p->speed = p->speed + step > target ? target : p->speed + step;
    }
    return step;
}

int32_t motApproachSpeedPlain(PlayerObject *p, int32_t target, int32_t rate)
{
    int32_t b = rate > 0 ? rate : 1;
    int32_t up = motFullSpeed(p) / b;
    int32_t down = motFullSpeed(p) * 2 / (3 * b);
    if (up < 1)
        up = 1;
    if (down < 1)
        down = 1;
    if (p->speed < target)
        p->speed = p->speed + up > target ? target : p->speed + up;
    else if (p->speed > target)
        p->speed = p->speed - down < target ? target : p->speed - down;
    return p->speed < target ? up : down;
}

int32_t motApproachSpeedDivided(PlayerObject *p, int32_t target, int32_t rate)
{
    int32_t b = rate > 0 ? rate : 1;
    int32_t step = target / b;
    if (step < 1)
        step = 1;
    if (p->speed < target)
        p->speed = p->speed + step > target ? target : p->speed + step;
    else if (p->speed > target)
        p->speed = p->speed - step < target ? target : p->speed - step;
    return step;
}

int32_t motApproachMotionSpeed(PlayerObject *p, int32_t target, int32_t rate)
{
    int32_t b = rate > 0 ? rate : 1;
    int32_t up = target / b;
    int32_t down = motFullSpeed(p) * 2 / (3 * b);
    if (up < 1)
        up = 1;
    if (down < 1)
        down = 1;
    if (p->motionSpeed < target)
        p->motionSpeed = p->motionSpeed + up > target ? target : p->motionSpeed + up;
    else if (p->motionSpeed > target)
        p->motionSpeed = p->motionSpeed - down < target ? target : p->motionSpeed - down;
    return p->motionSpeed < target ? up : down;
}

void motSetMotionSpeed(PlayerObject *p, int32_t value, int32_t cap) { p->motionSpeed = value < cap ? value : cap; }

void motReduceSpeed(PlayerObject *p, int32_t amount)
{
    p->speed -= amount;
    if (p->speed < 0)
        p->speed = 0;
}

void motReduceSpeedAndFace(PlayerObject *p, int32_t amount)
{
    motReduceSpeed(p, amount);
    if (p->speed == 0)
        p->heading = p->facing;
}

// ---------------------------------------------------------------------------
// Locomotion step.

void motMovePlayer(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist)
{
    MotionInstance *mi = p->motion.get();
    int32_t full = motFullSpeed(p);
    if (cap > full)
        cap = full;
    int32_t want = cap;
    if (dist < 200 && want > dist * 32)
        want = dist * 32;
    if (dist < 16)
        want = 0;
    if (want < 0)
        want = 0;
    motApproachSpeed(p, want, 8);

    int32_t headTurn = 8192 - p->speed * 5 / 8;
    if (headTurn < 2048)
        headTurn = 2048;
    if (p->speed > 0 || want > 0)
        p->heading = motTurnAngle(p->heading, dir, headTurn);
    p->facing = motTurnAngle(p->facing, face, kFacingTurn);
    p->wantedDir = dir;

    uint16_t clip = clipForSpeed(p->speed, motAngleDiff(p->facing, dir));
    if (mi->motionId != clip) {
        if (clip == MOT_LOCO_STAND)
            motBlendTo(mi, clip, 0.0f, 4);
        else
            motChangeSynced(mi, clip, 0.0f);
    }
    if (clip != MOT_LOCO_STAND) {
        // Running clips may be authored with a tail after their cycle: keep
        // them inside their sync window while the player runs.
        motLoopCycle(mi);
        float base = motGetClipRate(clip);
        int32_t clipSpeed = mi->record.baseSpeed;
        float k = clipSpeed > 0 ? float(p->speed) / float(clipSpeed) : 1.0f;
        k = k < 0.6f ? 0.6f : (k > 1.4f ? 1.4f : k);
        if (base > 0.0f)
            mi->rate = base * k;
    }
    p->motionSpeed = p->speed;
}

void motMovePlayerLimited(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist)
{
    uint16_t limited = motTurnAngle(p->facing, face, kFacingTurn);
    if (g_runStepFast && p->motion->motionId == MOT_LOCO_RUN && p->speed > motFullSpeed(p) - 512) {
        g_runStepFast(p, dir, limited, cap, dist);
        return;
    }
    motMovePlayer(p, dir, limited, cap, dist);
}

void motSetRunStepFast(MotRunStepFastFn fn) { g_runStepFast = fn; }

void motSetSpeedDriven(MotSpeedDrivenFn fn) { g_speedDriven = fn; }

void motSetStartSpeedKept(MotSpeedDrivenFn fn) { g_startSpeedKept = fn; }

int32_t motSpeedDriven(uint16_t id) { return speedDriven(id) ? 1 : 0; }

// A committed clip (recoverAt set) takes the frame until its committed stretch
// has played; locomotion clips never do.
int motHandleTransition(PlayerObject *p, uint16_t, int32_t)
{
    const MotionInstance *mi = p->motion.get();
    if (isLocomotionKind(motRecKind(mi->record)) || mi->record.recoverAt == 0)
        return 0;
    if (mi->frameNo == MOT_FRAME_ENDED)
        return 0;
    return mi->time < motRecTime(mi->record.recoverAt) ? 1 : 0;
}

// The motion drives the player at the motion speed the action state set:
// the speed the turn or stop was entered with, or the speed it wants.  (A
// motion speed taken from the clip alone would ignore the speed the player
// entered the motion with, and nothing would move him at it.)
//
// The walking clips are the exception: the walking cycle and the turns the
// cycle movers play from it move at their own pace, whatever the player's
// last run left in motionSpeed (a run's 4864 where a walk is near 1800
// would carry a walker through a turn at running pace, off the pitch).
//
// A speed-driven clip carries a planned motion speed instead: the distance
// to cover x speed divisor x 256 over the clip's own travel to its contact
// (as motDistanceToFrame counts it, the byte + 1 of the step each game frame
// plays).  The planned value is the speed at a full step, so this frame's
// speed is the planned value x (byte + 1) / 256 of the step playing now:
// summed over the frames up to the contact, the player covers exactly the
// planned distance, and a clip whose steps are full keeps the pace he ran
// in with.
void motApplyMotionSpeed(PlayerObject *p)
{
    const MotionInstance *mi = p->motion.get();
    if (!speedDriven(mi->motionId)) {
        if (inList(mi->motionId, kWalkPaced, int(sizeof kWalkPaced / sizeof kWalkPaced[0]))) {
            p->motionSpeed = clipDrivenSpeed(mi, mi->record.baseSpeed);
        } else if (inList(mi->motionId, kFallPaced, int(sizeof kFallPaced / sizeof kFallPaced[0]))) {
            p->speed = clipDrivenSpeed(mi, p->motionSpeed);
            return;
        }
        p->speed = p->motionSpeed;
        return;
    }
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(mi->motionId, &count);
    int32_t step = 256;   // no displacement data: the travel estimate's 256 a frame
    if (d && count) {
        uint32_t s = uint32_t(mi->time > 0.0f ? mi->time / 2.0f : 0.0f);
        if (s >= count)
            s = count - 1;
        step = int32_t(d[2 * s + 1]) + 1;
    }
    p->speed = int32_t(int64_t(p->motionSpeed) * step / 256);
}

// Clips above 434 carry displacement data: the speed byte sets the speed and
// the direction byte (signed, 1/256 of a turn, mirrored) turns the heading
// away from the facing.  A speed-driven clip runs on the heading its contact
// plan set (from the contact point to the ball), which the action code
// corrects as the ball moves: the clip's own direction would carry the
// contact point off the ball.
void motApplyClipSpeed(PlayerObject *p)
{
    const MotionInstance *mi = p->motion.get();
    motApplyMotionSpeed(p);
    if (mi->motionId <= 434 || speedDriven(mi->motionId))
        return;
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(mi->motionId, &count);
    if (!d || !count)
        return;
    uint32_t s = uint32_t(mi->time > 0.0f ? mi->time / 2.0f : 0.0f);
    if (s >= count)
        s = count - 1;
    int32_t dirOff = int8_t(d[2 * s]) * 256;
    if (mi->mirror)
        dirOff = -dirOff;
    p->heading = uint16_t(p->facing + dirOff);
}

void motDriveActor(PlayerObject *p)
{
    // The clip drives the actor: a speed-driven clip at the motion speed
    // planned for it, spread along its own travel; a contact clip whose
    // start set the run speed at the speed it set (the clip's own pace would
    // carry a kicker who stood by the ball far past it); any other at the
    // clip's own speed at this frame.
    const MotionInstance *mi = p->motion.get();
    bool planned = speedDriven(mi->motionId);
    if (!planned && !startSpeedKept(mi->motionId))
        p->motionSpeed = clipDrivenSpeed(mi, mi->record.baseSpeed);
    if (isLocomotionKind(motRecKind(mi->record)))
        motApplyMotionSpeed(p);
    else
        motApplyClipSpeed(p);
    if (!planned)
        p->speed = p->motionSpeed;
}

// ---------------------------------------------------------------------------
// Turns.

int motStopOrTurn(PlayerObject *p, uint16_t heading, uint16_t, int32_t)
{
    int32_t off = motAngleDiff(heading, p->heading);
    if (off < 0)
        off = -off;
    if (off <= 96 * 256 || p->speed <= 3072)
        return 0;
    motBlendTo(p->motion.get(), MOT_LOCO_STOP, 0.0f, 4);
    return 1;
}

void motStartTurnMotion(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (mi->motionId != 186)
        return;
    int32_t side = motAngleDiff(p->ballAngle, p->facing);
    uint16_t id = side >= 0 ? 185 : 187;
    motBlendTo(mi, id, 0.0f, 4);
    float n = float(motFrameCount(id));
    int32_t step = n > 0.0f ? int32_t(float(side) / n) : side;
    p->turnStep = uint16_t(step);
    p->facing = uint16_t(p->facing + step);
}

int motTurnForMotion(PlayerObject *p, uint16_t id, uint16_t angle)
{
    int32_t limit = id == MOT_ID_STEP_AWAY ? 16384 : (id == MOT_ID_GOAL_STAND_RUN ? 8192 : kFacingTurn);
    uint16_t before = p->facing;
    p->facing = motTurnAngle(p->facing, angle, limit);
    return p->facing != before;
}

int motTurnInPlace(PlayerObject *p)
{
    const MotionInstance *mi = p->motion.get();
    if (inList(mi->motionId, kTurnOnSpot, int(sizeof kTurnOnSpot / sizeof kTurnOnSpot[0]))) {
        p->facing = uint16_t(p->facing + (mi->mirror ? -kTurnInPlace : kTurnInPlace));
        return 1;
    }
    // Any other motion: no turn (the callers start their own turn motion
    // next and set its step themselves).
    return 0;
}

int motTurnToward(PlayerObject *p, uint16_t angle)
{
    const MotionInstance *mi = p->motion.get();
    uint16_t before = p->facing;
    if (inList(mi->motionId, kTurnTowardAngle, int(sizeof kTurnTowardAngle / sizeof kTurnTowardAngle[0]))) {
        p->facing = motTurnAngle(p->facing, angle, kTurnInPlace);
    } else if (inList(mi->motionId, kTurnTowardMirror, int(sizeof kTurnTowardMirror / sizeof kTurnTowardMirror[0]))) {
        // Turns only in the clip's own sense (left when mirrored), never past the angle.
        int32_t d = motAngleDiff(angle, p->facing);
        int32_t sense = mi->mirror ? -1 : 1;
        if (d * sense > 0) {
            int32_t step = d * sense > kTurnInPlace ? kTurnInPlace : d * sense;
            p->facing = uint16_t(p->facing + sense * step);
        }
    }
    return p->facing != before;
}

// ---------------------------------------------------------------------------
// Body contact.

// The contact mark counts down one a frame, so a player counts as pressed
// for the three frames after the last touch.  It runs once a frame, apart
// from the separation, which a frame may run more than once.  255 is not a
// count: it keeps a scripted actor out of the separation.
void motContactCountdown()
{
    for (int i = 1; i < MOT_ACTOR_COUNT; i++) {
        PlayerObject *p = &motPlayers[i];
        if (p->motion->live && p->bumped != 0 && p->bumped != 255)
            p->bumped--;
    }
}

void motSeparatePlayers()
{
    constexpr float kReach = 136.0f;
    // Who takes part does not change during the pass (a push marks 3, never
    // 255), so the takers are listed once and their positions worked on in
    // a small local table, pair by pair in the same order as over the actors.
    int32_t ids[MOT_ACTOR_COUNT];
    float xs[MOT_ACTOR_COUNT], zs[MOT_ACTOR_COUNT];
    int32_t n = 0;
    for (int i = 1; i < MOT_ACTOR_COUNT; i++) {
        const PlayerObject *p = &motPlayers[i];
        if (!p->motion->live || p->bumped == 255)
            continue;
        ids[n] = i;
        xs[n] = p->posX;
        zs[n] = p->posZ;
        n++;
    }
    for (int32_t i = 0; i < n; i++) {
        for (int32_t j = i + 1; j < n; j++) {
            float dx = xs[j] - xs[i], dz = zs[j] - zs[i];
            float d2 = dx * dx + dz * dz;
            if (d2 >= kReach * kReach)
                continue;
            float d = std::sqrt(d2);
            float ux = 1.0f, uz = 0.0f;   // players on one spot move apart along x
            if (d > 1e-3f) {
                ux = dx / d;
                uz = dz / d;
            }
            float push = (kReach - d) * 0.5f;
            xs[i] -= ux * push;
            zs[i] -= uz * push;
            xs[j] += ux * push;
            zs[j] += uz * push;
            motPlayers[ids[i]].bumped = 3;
            motPlayers[ids[j]].bumped = 3;
        }
    }
    for (int32_t i = 0; i < n; i++) {
        motPlayers[ids[i]].posX = xs[i];
        motPlayers[ids[i]].posZ = zs[i];
    }
}
