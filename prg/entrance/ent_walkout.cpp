// The walk-out rows (cut types 5, 6 and 7): each side's players come out
// of the tunnel and walk to their places on a line.  With the lighting
// variant they start in a row at the tunnel's mouth; without it they queue
// on the entry line.  Parameter byte 2 holds the walk-out mode (bits 0-1)
// and each side's livelier bit (bit 2 side 0, bit 3 side 1).
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include <cmath>

#include "core/random.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

enum : int32_t { SIDE_SLOTS = 11, MODE_BIT0 = 1, MODE_BIT1 = 2, EXTRA_BITS = 0xc };
enum : uint16_t {
    CLIP_GESTURE_A = 1434, CLIP_GESTURE_B = 1435, CLIP_WALK_A = 1436, CLIP_WALK_B = 1437, CLIP_WALK_C = 1438,
    CLIP_IDLE = 1446, CLIP_WALK_D = 1459, HEADING_OUT = 0x4000, HEADING_ENTRY = 5504,
};
constexpr float LINE_Z = 4364.5f, LINE_Z_B = 2182.25f;
constexpr float REAIM_FRAME = 60.0f;
// The entry line's angle from the entry points.
constexpr double ENTRY_ANGLE = 2.0984;

EntrancePlace &P() { return entWork.place; }
bool variant() { return (entWork.flags & ENT_F_LIGHTING) != 0; }
bool sideIn(uint8_t p0, int32_t side) { return p0 == 3 || p0 == side + 1; }
float sign(int32_t side) { return side == 0 ? -1.0f : 1.0f; }
bool extraBit(uint8_t p2, int32_t side) { return (p2 & (side == 0 ? 4 : 8)) != 0; }

bool walking(uint16_t clip)
{
    return clip == CLIP_WALK_A || clip == CLIP_WALK_B || clip == CLIP_WALK_C || clip == CLIP_WALK_D;
}

// The row at the tunnel's mouth: across it by a spread round the base x,
// one behind the other by the row step and a draw.
void rowStart(uint16_t type, uint8_t p2, int32_t side, float *x, float *z)
{
    int32_t spread = 16, step = 2176;
    float baseX = 0.0f, baseZ = 7065.0f;
    if (type == 5) {
        uint8_t set = P().propSet;
        spread = 24, baseX = set >= 8 && set <= 27 ? 208.0f : 144.0f, baseZ = 8729.0f, step = 704;
        if (p2 & MODE_BIT1) {
            step = (p2 & EXTRA_BITS) ? 768 : 512;
            baseZ += 256.0f;
        }
    } else if (type == 6) {
        spread = 64, baseX = 272.0f, step = 1024, baseZ = 6681.0f;
    }
    *x = sign(side) * (baseX + float(sysRandomBelow(uint16_t(spread))) - float(spread / 2));
    *z = baseZ + P().rowOffsets[side];
    P().rowOffsets[side] += float(step + sysRandomBelow(48));
}

// The queue on the entry line, `slot` places behind its first gap.
void queueStart(uint16_t type, uint8_t p2, int32_t side, int32_t slot, float *x, float *z)
{
    float ex = side == 0 ? -8768.0f : -8512.0f, ez = side == 0 ? 5600.0f : 5824.0f;
    float gap = 1280.0f, spacing = 704.0f;
    if (p2 & MODE_BIT1)
        spacing = extraBit(p2, side) ? 832.0f : 720.0f;
    if (type == 7)
        ex = -8640.0f, ez = 5712.0f, gap = 4608.0f, spacing = 2176.0f;
    float d = gap + float(slot) * spacing;
    float r = float(sysRandomBelow(96));
    *x = ex - d * float(std::sin(ENTRY_ANGLE)) - r;
    *z = ez - d * float(std::cos(ENTRY_ANGLE)) + r;
}

uint16_t firstClip(uint16_t type, uint8_t p2)
{
    static const uint16_t walks[4] = {CLIP_WALK_A, CLIP_WALK_B, CLIP_WALK_C, CLIP_WALK_D};
    if (type == 5 && (p2 & 3) == MODE_BIT0)
        return sysRandomBelow(2) ? CLIP_GESTURE_B : CLIP_GESTURE_A;
    uint16_t r = sysRandomBelow(1000);
    if (type != 5)
        return walks[r % 4];
    r %= 10;
    return r < 4 ? CLIP_WALK_A : r < 8 ? CLIP_WALK_B : r == 8 ? CLIP_WALK_C : CLIP_WALK_D;
}

void placeOne(uint16_t type, uint8_t p2, int32_t side, int32_t slot, uint8_t id)
{
    PlayerObject &p = motPlayers[id];
    float x, z;
    uint16_t heading = HEADING_OUT;
    if (variant())
        rowStart(type, p2, side, &x, &z);
    else {
        queueStart(type, p2, side, slot, &x, &z);
        heading = HEADING_ENTRY;
    }
    float tx = p.targetX, tz = p.targetZ;
    scnActorPut(id, x, z, heading);
    p.targetX = tx, p.targetZ = tz;
    uint8_t mirror = uint8_t(type == 5 ? sysRandomBelow(1000) & 1 : sysRandomBelow(2));
    float frame = float(sysRandomBelow(20));
    uint16_t clip = firstClip(type, p2);
    if (type == 7 && slot == 0)
        clip = CLIP_IDLE;
    if (type == 7 && slot == 1)
        frame = REAIM_FRAME;
    scnActorClip(id, clip, frame, mirror);
    scnActorShowLod(id, 1, type != 5);
    P().walkerFlag[id] = 0;
}

// Re-aims the walker at his place on the line.
void aim(int32_t id)
{
    PlayerObject &p = motPlayers[id];
    p.facing = p.heading = p.targetFacing = uint16_t(scnWalkHeading(id, p.targetX, p.targetZ));
}

void turnTowards(int32_t id)
{
    PlayerObject &p = motPlayers[id];
    p.targetFacing = uint16_t(scnWalkHeading(id, p.targetX, p.targetZ));
    scnWalkTurn(id);
}

// The clip's frame f this frame: passed by the step, or the frame a clip
// was started (or looped back) at, seen on its first step.
bool atFrame(const MotionInstance *mi, float f)
{
    return motIsAtFrame(mi, f) || (mi->frameNo == 1 && mi->prevTime == f);
}

bool turnsInModeThree(uint16_t c) { return (c >= 1446 && c <= 1449) || c == 1451 || c == 1452; }

// Modes 2 and 3 (type 5), the second row (6) and the tunnel (7).
void updateOne(uint16_t type, uint8_t mode, int32_t id)
{
    PlayerObject &p = motPlayers[id];
    const MotionInstance *mi = p.motion.get();
    uint16_t c = mi->motionId;
    bool atAim = walking(c) && atFrame(mi, REAIM_FRAME);
    if (type == 5) {
        if (variant() && p.posZ < 9753.0f && (walking(c) || (mode == 3 && turnsInModeThree(c))))
            turnTowards(id);
        if (mode == 3 && walking(c) && atFrame(mi, 0.0f) && p.posZ < (variant() ? 9113.0f : 7193.0f))
            P().walkerFlag[id] = 1;
        if (atAim)
            P().walkerFlag[id] = 1, aim(id);
        return;
    }
    if (type == 6) {
        if (variant() && p.posZ < 9753.0f && (p.facing < 15360 || p.facing >= 17409))
            turnTowards(id);
        if (atAim)
            aim(id);
        return;
    }
    if (variant() && p.posZ < 8729.0f)
        turnTowards(id);
    if (atAim)
        P().walkerFlag[id] = 1, aim(id);
}

int16_t &queued(int32_t id) { return P().walkerClip[id - 1]; }

bool playedByAnother(int32_t id, uint16_t clip)
{
    for (int32_t s = 0; s < 2 * SIDE_SLOTS; s++) {
        uint8_t o = P().slots[s];
        if (o && o != id && motPlayers[o].motion->shown && motPlayers[o].motion->motionId == clip)
            return true;
    }
    return false;
}

// The phase of the waiting clip at which a queued clip takes over.
int32_t gesturePhase(uint16_t clip)
{
    switch (clip) {
    case 1439: case 1442: return 5000;
    case 1440: return 937;
    default: return 10000;
    }
}

int32_t idlePhase(uint16_t clip)
{
    switch (clip) {
    case 1447: return 8181;
    case 1448: case 1449: case 1454: return 5000;
    case 1451: case 1452: return 7727;
    case 1453: return 454;
    case 1455: return 6363;
    default: return 9545;
    }
}

void switchTo(int32_t id, uint16_t clip)
{
    MotionInstance *mi = motPlayers[id].motion.get();
    scnActorClip(id, clip, 0.0f, mi->mirror);
    queued(id) = 0;
}

// The walk-out's chain: a waiting walker takes his queued clip at its phase,
// and every clip played out goes back to the walk or the idle it came from.
void chain(int32_t id)
{
    MotionInstance *mi = motPlayers[id].motion.get();
    uint16_t c = mi->motionId, q = uint16_t(queued(id));
    if (c == CLIP_GESTURE_A && q >= 1439 && q <= 1445 && motIsAtPhase(mi, gesturePhase(q))) {
        switchTo(id, q);
        return;
    }
    if (c == CLIP_IDLE && q > CLIP_IDLE && motIsAtPhase(mi, idlePhase(q)) && !playedByAnother(id, q)) {
        switchTo(id, q);
        return;
    }
    if (!motIsFinished(mi))
        return;
    if (walking(c))
        scnActorClip(id, CLIP_IDLE, motGetCycleStart(CLIP_IDLE), mi->mirror);
    else if ((c >= 1439 && c <= 1445 && c != 1442))
        switchTo(id, CLIP_GESTURE_A);
    else if (c == 1447 || (c >= 1453 && c <= 1458))
        switchTo(id, CLIP_IDLE);
}

// Mode 1: the walkers in 1434 queue their gestures while they are still
// far out; each side's 1441 twice, 1443 once (unmirrored walkers only) and
// 1445 once (the quieter table's 1445 once for both sides).
void queueGesture(uint8_t p2, int32_t side, int32_t id)
{
    static const int32_t clips[] = {1434, 1439, 1440, 1441, 1443, 1444, 1445, 0};
    static const int32_t quiet[] = {30, 0, 0, 20, 20, 0, 15};
    static const int32_t lively[] = {20, 20, 15, 15, 0, 0, 15};
    enum : uint32_t { G_1441_A = 1, G_1441_B = 2, G_1443 = 4, G_1445 = 16 };
    bool extra = extraBit(p2, side);
    uint16_t c = uint16_t(scnPickWeighted(extra ? lively : quiet, clips));
    uint32_t &g = P().gestures[side];
    uint32_t &g1445 = extra ? g : P().gestures[0];
    bool ok = true;
    if (c == 1441) {
        ok = (g & G_1441_B) == 0;
        if (ok)
            g |= (g & G_1441_A) ? G_1441_B : G_1441_A;
    } else if (c == 1443) {
        ok = !(g & G_1443) && !motPlayers[id].motion->mirror;
        if (ok)
            g |= G_1443;
    } else if (c == 1445) {
        ok = !(g1445 & G_1445);
        if (ok)
            g1445 |= G_1445;
    }
    queued(id) = int16_t(ok && c ? c : uint16_t(CLIP_GESTURE_A));
}

void updateModeOne(uint8_t p2, int32_t side, int32_t id)
{
    const PlayerObject &p = motPlayers[id];
    const MotionInstance *mi = p.motion.get();
    if (mi->motionId == CLIP_GESTURE_A && atFrame(mi, 0.0f) && p.posZ > (variant() ? 11801.0f : 7193.0f))
        queueGesture(p2, side, id);
    if (mi->motionId == 1442 && atFrame(mi, 30.0f) && sysRandomBelow(2))
        switchTo(id, CLIP_GESTURE_A);
}

// The idle's queue draws of mode 2 and the second row, and the tunnel's.
void queueFromIdle(uint16_t type, uint8_t p2, int32_t side, int32_t id)
{
    static const int32_t clips[] = {1446, 1447, 1449, 1451, 1453, 1454, 1455, 1456, 1457, 1458, 0};
    static const int32_t calm[] = {50, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const int32_t calmB[] = {70, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const int32_t lively[] = {8, 0, 0, 0, 8, 8, 8, 8, 8, 8};
    static const int32_t livelyB[] = {23, 0, 0, 0, 7, 7, 7, 7, 7, 7};
    const PlayerObject &p = motPlayers[id];
    const MotionInstance *mi = p.motion.get();
    if (mi->motionId == 1448 && atFrame(mi, 42.0f)) {
        queued(id) = int16_t(sysRandomBelow(2) ? uint16_t(1448) : uint16_t(CLIP_IDLE));
        if (queued(id) == CLIP_IDLE)
            switchTo(id, CLIP_IDLE);
        return;
    }
    if (mi->motionId != CLIP_IDLE || !atFrame(mi, 0.0f))
        return;
    bool extra = extraBit(p2, side);
    if (type == 7) {
        if (!(p.posZ < (variant() ? 9753.0f : 7705.0f)))
            return;
        uint16_t r = uint16_t(sysRandomBelow(1000) % 18);
        uint16_t c;
        if (extra)
            c = r == 0 ? 1446 : r <= 5 ? 1449 : r <= 9 ? 1447 : r <= 13 ? 1451 : 1452;
        else
            c = r >= 12 ? 1448 : 1446;
        queued(id) = int16_t(c);
        return;
    }
    const int32_t *w = type == 6 ? (extra ? (side == 0 ? lively : livelyB) : calmB) : (extra ? lively : calm);
    queued(id) = int16_t(scnPickWeighted(w, clips));
}

}  // namespace

void scnPlaceWalkOut(uint16_t type, uint8_t p0, uint8_t p2)
{
    P().rowOffsets[0] = P().rowOffsets[1] = 0.0f;
    P().gestures[0] = P().gestures[1] = 0;
    for (int32_t side = 0; side < 2; side++) {
        if (!sideIn(p0, side))
            continue;
        // With the side's extra bit the second walk-out starts from the
        // kick-off targets; the row targets below then take their place.
        if (type == 6 && extraBit(p2, side))
            scnKickOffTargetsShow(side);
        for (int32_t s = 0; s < SIDE_SLOTS; s++) {
            uint8_t id = P().slots[side * SIDE_SLOTS + s];
            if (!id)
                continue;
            PlayerObject &p = motPlayers[id];
            p.targetX = sign(side) * (type == 6 ? float(s) * 192.0f : 512.0f + float(s) * 144.0f);
            p.targetZ = type == 6 ? LINE_Z_B : LINE_Z;
            placeOne(type, p2, side, s, id);
            queued(id) = 0;
        }
    }
}

void scnUpdateWalkOut(uint16_t type, uint8_t p0, uint8_t p2)
{
    uint8_t mode = p2 & 3;
    for (int32_t s = 0; s < 2 * SIDE_SLOTS; s++) {
        uint8_t id = P().slots[s];
        if (!id || !sideIn(p0, s / SIDE_SLOTS) || !motPlayers[id].motion->shown)
            continue;
        scnWalkAvoid(id);
        int32_t side = s / SIDE_SLOTS;
        if (type == 5 && mode == MODE_BIT0)
            updateModeOne(p2, side, id);
        else {
            updateOne(type, mode, id);
            queueFromIdle(type, p2, side, id);
        }
        chain(id);
    }
}
