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

bool turnsInModeThree(uint16_t c) { return (c >= 1446 && c <= 1449) || c == 1451 || c == 1452; }

// Modes 2 and 3 (type 5), the second row (6) and the tunnel (7).
void updateOne(uint16_t type, uint8_t mode, int32_t id)
{
    PlayerObject &p = motPlayers[id];
    const MotionInstance *mi = p.motion.get();
    uint16_t c = mi->motionId;
    bool atAim = walking(c) && motIsAtFrame(mi, REAIM_FRAME);
    if (type == 5) {
        if (variant() && p.posZ < 9753.0f && (walking(c) || (mode == 3 && turnsInModeThree(c))))
            turnTowards(id);
        if (mode == 3 && walking(c) && motIsAtFrame(mi, 0.0f) && p.posZ < (variant() ? 9113.0f : 7193.0f))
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

// A walk played to its end stops in the idle.
void chain(int32_t id)
{
    MotionInstance *mi = motPlayers[id].motion.get();
    if (walking(mi->motionId) && motIsFinished(mi)) {
        scnActorClip(id, CLIP_IDLE, motGetCycleStart(CLIP_IDLE), mi->mirror);
        motPlayers[id].speed = 0;
    }
}

}  // namespace

void scnPlaceWalkOut(uint16_t type, uint8_t p0, uint8_t p2)
{
    P().rowOffsets[0] = P().rowOffsets[1] = 0.0f;
    for (int32_t side = 0; side < 2; side++) {
        if (!sideIn(p0, side))
            continue;
        for (int32_t s = 0; s < SIDE_SLOTS; s++) {
            uint8_t id = P().slots[side * SIDE_SLOTS + s];
            if (!id)
                continue;
            PlayerObject &p = motPlayers[id];
            p.targetX = sign(side) * (type == 6 ? float(s) * 192.0f : 512.0f + float(s) * 144.0f);
            p.targetZ = type == 6 ? LINE_Z_B : LINE_Z;
            placeOne(type, p2, side, s, id);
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
        if (type != 5 || mode != MODE_BIT0)
            updateOne(type, mode, id);
        chain(id);
    }
}
