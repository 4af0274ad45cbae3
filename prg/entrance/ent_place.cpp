// Where each entrance cut puts the players, and how they move on while it
// plays.  Positions are PitchUnits (x along the pitch, z across; the teams
// line up at z = 4364.5), headings Angle16.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "core/random.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/kickoff.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

enum : int32_t { SIDE_SLOTS = 11, WEIGHTS_END = 100 };
// The standing motion stands for the idle 1161, which in our content
// begins on the ground.
enum : uint16_t { CLIP_STANDING = 540, CLIP_WALK = 808, CLIP_RUN = 1033, CLIP_WALK_STOP = 1117, CLIP_RUN_STOP = 1163 };
constexpr float LINE_Z = 4364.5f;
const float kLodTable[5] = {0.056f, 0.235f, 1.0f, 1.333f, 1.98f};

// The placement state in entWork lasts from call to call: what a place function stores here, such
// as walker states or the featured player, is what the matching update reads on later frames.
EntrancePlace &P() { return entWork.place; }

// True when the squad record behind the actor is filled. Team and slot are range-checked first
// because both index mtPlayerRecords.
bool present(int32_t id)
{
    const PlayerObject &p = motPlayers[id];
    return p.team < 2 && p.squadSlot < MT_SQUAD_SLOTS && mtPlayerRecords[p.team][p.squadSlot].present;
}

// Makes an actor visible. lod has an effect only when locked is set; otherwise it is ignored. An
// actor without a model still gets his shown mark, which updateKickOff and updateStadium go by.
void show(int32_t id, int32_t lod, bool locked)
{
    PlayerObject &p = motPlayers[id];
    p.motion->shown = 1;
    p.motion->live = 1;
    if (ModelObject *m = mdlActorModel(&p)) {
        mdlSetLodTable(m, kLodTable, 5);
        mdlLockLod(m, locked ? 1 : 0);
        if (locked)
            mdlSetLod(m, lod);
        mdlSetVisible(m, 1);
    }
}

// Stands an actor still on the ground. His walk target becomes the same spot, which is how
// updateLineUp can later bring him back to his place.
void put(int32_t id, float x, float z, uint16_t heading)
{
    PlayerObject &p = motPlayers[id];
    p.posX = x, p.posY = 0.0f, p.posZ = z;
    p.speed = 0;
    p.heading = p.facing = p.targetFacing = heading;
    p.targetX = x, p.targetZ = z;
}

// Starts the clip first and sets mirror and rate after it. A caller that wants another rate must
// change it after this call, as placePhoto does.
void clip(int32_t id, uint16_t clipId, float frame, uint8_t mirror)
{
    MotionInstance *mi = motPlayers[id].motion.get();
    motStart(mi, clipId, frame);
    mi->mirror = mirror;
    scnMotionRate(id);
}

// Side 0 has slots 0-10 and side 1 slots 11-21. An entry of 0 means the slot is empty, so callers
// test the id before they use it.
int32_t firstSlot(int32_t side) { return side * SIDE_SLOTS; }
uint8_t slotActor(int32_t slot) { return P().slots[slot]; }
float sign(int32_t side) { return side == 0 ? -1.0f : 1.0f; }

// Sides 0/1 named by a parameter byte: 1 home, 2 away, 3 both.
bool sideIn(uint8_t p0, int32_t side) { return p0 == 3 || p0 == side + 1; }

// Counts the present players of each side and hides the models of the others. Integer division
// gives the side: ids 1-11 yield 0 and 12-22 yield 1. It runs after the place functions, so an
// absent player whom one of them showed is hidden again.
void recount()
{
    P().placed[0] = P().placed[1] = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if (present(id))
            P().placed[id / 12]++;
        else if (ModelObject *m = mdlActorModel(&motPlayers[id]))
            mdlSetVisible(m, 0), motPlayers[id].motion->shown = 0;
}

// Kick-off places (types 2 and 12): every present player of the sides
// walks (or runs) to his formation place from the near touchline, from the
// place he stands, or starts there, by the side's walker start state.
enum : uint8_t { WALKING = 0, RUNNING = 3, IDLE = 6 };
// These are squares, to be compared with distSq() without taking a root: 128, 4096, 8192, 256 and
// 768 units in the order given.
enum : int32_t { NEAR_SQ = 0x4000, WALK_SQ = 1 << 24, RUN_FAR_SQ = 1 << 26, STOP_SQ = 65536, RUN_STOP_SQ = 589824 };

// Later tests overwrite earlier ones, so their order is the priority: with the huddle flag and
// kind 4 together, home gets 0 and away 1. In kickOffStart 0 starts a player at the touchline, 1
// at his formation place, 2 from where he stands at a gait set by the distance, and 3 from where
// he stands at a run.
uint8_t startState(int32_t side)
{
    uint8_t s[2] = {0, 0};
    if (entWork.flags & ENT_F_AWAY_HUDDLE)
        s[0] = 1, s[1] = 2;
    if (entWork.kind == 4)
        s[0] = 0, s[1] = 1;
    if (entWork.kind == 5) {
        bool quick = (entWork.flags & ENT_F_SKIP_CUT) || P().featured;
        s[0] = s[1] = quick ? 1 : 3;
    }
    if (entWork.kind == 1 || entWork.kind == 8)
        s[0] = s[1] = 1;
    return s[side];
}

float distSq(const PlayerObject &p)
{
    float dx = p.targetX - p.posX, dz = p.targetZ - p.posZ;
    return dx * dx + dz * dz;
}

void kickOffStart(int32_t id, uint8_t state)
{
    static const int16_t offsets[SIDE_SLOTS][2] = {
        {-512, -32},  {-2048, -256}, {2048, 128},  {-2560, 384}, {1536, -96}, {1024, 64},
        {-768, -512}, {1920, -896},  {-1408, 256}, {-1024, 768}, {256, -128},
    };
    PlayerObject &p = motPlayers[id];
    int32_t side = id / 12;
    uint8_t mirror = uint8_t(side);
    // Away counts the offsets from the other end: id 22 takes entry 0 and id 12 entry 10. Home id
    // 1 takes entry 0 and starts at x = -4096 - 512 = -4608, z = 8704 - 32 = 8672.
    if (state == 0) {
        int32_t slot = side == 0 ? id - 1 : 22 - id;
        p.posX = (side == 0 ? -4096.0f : 4096.0f) + offsets[slot][0];
        p.posZ = 8704.0f + offsets[slot][1];
    }
    else if (state == 1)
        p.posX = p.targetX, p.posZ = p.targetZ;
    p.posY = 0.0f;
    p.speed = 0;
    // A player already at his place faces the centre spot, the others face their target. The
    // heading is measured from the position, so that must be final by now.
    uint16_t heading = uint16_t(state == 1 ? scnWalkHeading(id, 0.0f, 0.0f) : scnWalkHeading(id, p.targetX, p.targetZ));
    p.heading = p.facing = p.targetFacing = heading;
    // Players who set off from where they stand are mirrored when their way crosses x = 0,
    // whichever side they belong to.
    if (state > 1)
        mirror = (p.posX < 0.0f) != (p.targetX < 0.0f) ? 1 : 0;
    // The distance picks the gait. State 1 was just put on its target, so d is 0 and it ends in
    // the idles; state 3 runs however short the way. At 5000 units d is 25,000,000, above WALK_SQ
    // (16,777,216) and below RUN_FAR_SQ, so the player runs with kind 2.
    float d = distSq(p);
    int32_t slotIndex = id - 1;
    EntrancePlace &w = P();
    if (state == 3 || d >= float(WALK_SQ)) {
        uint16_t frame = sysRandomBelow(32);
        w.walkerState[slotIndex] = RUNNING;
        w.walkerKind[slotIndex] = uint8_t(state == 3 || d >= float(RUN_FAR_SQ) ? 3 : 2);
        w.walkerValue[slotIndex] = int16_t(frame);
        clip(id, CLIP_RUN, float(frame), mirror);
    } else if (d >= float(NEAR_SQ)) {
        w.walkerState[slotIndex] = WALKING;
        w.walkerKind[slotIndex] = 1;
        w.walkerValue[slotIndex] = int16_t(16 + sysRandomBelow(35));
        clip(id, CLIP_WALK, 0.0f, mirror);
    } else if (state == 1) {
        // Those who start at their places shift on their feet.
        static const int32_t weights[] = {5, 5, 0, 45, 0, 45};
        static const int32_t clips[] = {1434, 1435, 1436, 1437, 1438, 1439, 0};
        w.walkerState[slotIndex] = IDLE;
        w.walkerKind[slotIndex] = 0;
        // Draws 0-4 give 1434, 5-9 give 1435, 10-54 give 1437 and 55-99 give 1439; the two clips
        // with weight 0 do not come up.
        uint16_t c = uint16_t(scnPickWeighted(weights, clips));
        clip(id, c, float(16 + sysRandomBelow(40)), mirror);
    } else {
        w.walkerState[slotIndex] = IDLE;
        w.walkerKind[slotIndex] = 0;
        clip(id, CLIP_STANDING, 0.0f, mirror);
    }
}

// The kicking-off side's first two present players, counted from squad
// slot 11 down, take the kick-off spots; the others keep their formation
// places.
void kickOffSpots()
{
    static const float spots[2][2] = {{-70.22f, 64.0f}, {0.0f, -311.75f}};
    // The ball holder's id tells who kicks off: 12 and above is away. An absent player uses up no
    // spot. If away 22 is absent, 21 gets (70.22, -64) and 20 gets (0, 311.75), the home spots
    // turned about the centre.
    int32_t side = matchState.ballHolderId >= 12 ? 1 : 0;
    int32_t first = side == 0 ? 11 : 22, taken = 0;
    for (int32_t id = first; id > first - SIDE_SLOTS && taken < 2; id--) {
        if (!present(id))
            continue;
        float flip = side == 0 ? 1.0f : -1.0f;
        motPlayers[id].targetX = flip * spots[taken][0];
        motPlayers[id].targetZ = flip * spots[taken][1];
        taken++;
    }
}

// The match's own kick-off placement gives every player's target;
// everybody is put back where he stood first.
void kickOffTargets()
{
    float saved[MOT_ACTOR_COUNT][2];
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        saved[a][0] = motPlayers[a].posX, saved[a][1] = motPlayers[a].posZ;
    mtKickoffPlaceAll();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject &p = motPlayers[id];
        p.targetX = p.posX, p.targetZ = p.posZ;
    }
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].posX = saved[a][0], motPlayers[a].posZ = saved[a][1];
    // Comes last, since the copy of positions into targets would write over its two spots.
    kickOffSpots();
}

void placeKickOff(uint8_t p0)
{
    // Targets must be set before kickOffStart, which takes start place, heading and gait from
    // them. They are set for both sides even when p0 names only one.
    kickOffTargets();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        int32_t side = id / 12;
        if (!sideIn(p0, side) || !present(id))
            continue;
        kickOffStart(id, startState(side));
        show(id, 0, false);
    }
}

// A walker arrived: he turns to face the centre spot.  A turn of more than
// 4096 plays a turning stop (the sharper one above 0x4000), mirrored by the
// turn's direction; a smaller one the straight stop.
enum : int32_t { TURN_STOP = 4096, TURN_SHARP = 0x4000 };
enum : uint16_t { CLIP_WALK_TURN = 1119, CLIP_WALK_TURN_SHARP = 1121, CLIP_RUN_TURN = 1041, CLIP_RUN_TURN_SHARP = 1040 };

void kickOffArrive(int32_t id, bool running)
{
    PlayerObject &p = motPlayers[id];
    uint16_t centre = uint16_t(scnWalkHeading(id, 0.0f, 0.0f));
    // The signed 16-bit cast takes the short way round. From heading 65000 to a centre direction
    // of 500 the difference is -64500, which becomes 1036: a small turn, not nearly a full circle.
    // It has to be measured before the heading is overwritten below.
    int16_t turn = int16_t(uint16_t(centre - p.heading));
    // Held in 32 bits because an exact half turn, -32768, has no positive 16-bit counterpart.
    int32_t size = turn < 0 ? -int32_t(turn) : int32_t(turn);
    p.speed = 0;
    p.heading = p.facing = p.targetFacing = centre;
    MotionInstance *mi = p.motion.get();
    if (size > TURN_STOP) {
        uint16_t c = running ? (size > TURN_SHARP ? CLIP_RUN_TURN_SHARP : CLIP_RUN_TURN)
                             : (size > TURN_SHARP ? CLIP_WALK_TURN_SHARP : CLIP_WALK_TURN);
        motBlendTo(mi, c, 0.0f, 8);
        scnMotionRate(id);
        mi->mirror = turn < 0 ? 1 : 0;
        // The state tells updateKickOff which stop is playing: 1 and 4 are the turns after a walk
        // or a run, 2 and 5 the straight stops.
        P().walkerState[id - 1] = running ? 4 : 1;
        return;
    }
    motBlendTo(mi, running ? CLIP_RUN_STOP : CLIP_WALK_STOP, 0.0f, 8);
    scnMotionRate(id);
    P().walkerState[id - 1] = running ? 5 : 2;
}

void updateKickOff(uint8_t p0)
{
    int32_t k = (entWork.flags & ENT_F_HALF_RATE) ? 2 : 1;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject &p = motPlayers[id];
        if (!sideIn(p0, id / 12) || !p.motion->shown)
            continue;
        scnWalkAvoid(id);
        uint8_t &state = P().walkerState[id - 1];
        float d = distSq(p);
        // Only players on their way steer. Once a stop has begun, the heading that kickOffArrive
        // set must stay.
        if (state == WALKING || state == RUNNING)
            p.heading = p.facing = uint16_t(mtAngleTurnToward(scnWalkHeading(id, p.targetX, p.targetZ), p.heading, 1024) & 0xffff);
        // state refers to the very byte that kickOffArrive writes, but the case is already chosen,
        // so a stop begun here is first looked at on the next update.
        switch (state) {
        case WALKING:
            if (d <= float(STOP_SQ))
                kickOffArrive(id, false);
            break;
        case RUNNING: {
            // With tiredness 0 the speed grows by 6400 / 32 = 200 an update up to 3328; tiredness
            // 100 lowers the gain to 162. Under ENT_F_HALF_RATE k doubles both gain and top, which
            // gives 400 and 6656.
            int32_t grow = k * (6400 - 12 * int32_t(p.tiredness)) / 32;
            int32_t top = k * 3328;
            p.speed = p.speed + grow > top ? top : p.speed + grow;
            // A runner begins his stop 768 units from the target, a walker at 256. kickOffArrive
            // puts the speed back to 0, so the gain just added is dropped.
            if (d <= float(RUN_STOP_SQ))
                kickOffArrive(id, true);
            break;
        }
        case 1: case 4:
            // The turning stops blend into the idle, the straight ones start it.
            if (motIsFinished(p.motion.get())) {
                motBlendTo(p.motion.get(), CLIP_STANDING, 0.0f, 8);
                scnMotionRate(id);
                state = IDLE;
            }
            break;
        case 2: case 5:
            if (motIsFinished(p.motion.get())) {
                clip(id, CLIP_STANDING, 0.0f, p.motion->mirror);
                state = IDLE;
            }
            break;
        default: break;
        }
    }
}

// The line-up's clips by parameter byte 2: row slot r plays entry r plus
// the call's draw mod 3 (our idles; 1434 and 1435, the clips the row's
// update steers, are kept for the player standing apart).
const uint16_t kLineUpClips[6][SIDE_SLOTS + 2] = {
    {1436, 1437, 1438, 1439, 1440, 1441, 1442, 1443, 1444, 1445, 1446, 1447, 1436},
    {1440, 1436, 1441, 1437, 1442, 1438, 1443, 1439, 1444, 1440, 1445, 1441, 1446},
    {1437, 1439, 1441, 1443, 1445, 1447, 1436, 1438, 1440, 1442, 1444, 1446, 1437},
    {1446, 1445, 1444, 1443, 1442, 1441, 1440, 1439, 1438, 1437, 1436, 1447, 1446},
    {1438, 1441, 1444, 1447, 1437, 1440, 1443, 1446, 1436, 1439, 1442, 1445, 1438},
    {1439, 1436, 1443, 1440, 1447, 1444, 1437, 1441, 1445, 1438, 1442, 1446, 1439},
};

// The line-up's player of row slot 10 stands apart: so far nearer the
// centre line and further in z, turned, with his own clip, mirrored on one
// side.  Parameters 1 and 4 keep him in the row.
struct ApartSpot {
    float    nearer, further;
    uint16_t heading[2];
    uint16_t clip;
    int32_t  mirroredSide;
};
const ApartSpot *apartSpot(uint8_t p2)
{
    static const ApartSpot spots[] = {
        {272.0f, 400.0f, {26030, 6738}, 1435, 0},   // parameters 0 and 5
        {352.0f, 480.0f, {25213, 7554}, 1434, 1},   // parameter 3
        {384.0f, 528.0f, {24574, 8194}, 1434, 0},   // parameter 2
    };
    switch (p2) {
    case 0: case 5: return &spots[0];
    case 3: return &spots[1];
    case 2: return &spots[2];
    default: return nullptr;
    }
}

// The line-up (type 9): the side in a row, right-aligned to 11 slots.
void placeLineUp(uint8_t p0, uint8_t p2)
{
    enum : int32_t { APART_SLOT = SIDE_SLOTS - 1, DRAWS = 3 };
    // A p2 of 6 or more uses the first row of clips, while apartSpot returns null for it, so
    // nobody stands apart.
    const uint16_t *table = kLineUpClips[p2 < 6 ? p2 : 0];
    const ApartSpot *apart = apartSpot(p2);
    // One draw serves the whole call, so both sides share the offset d % 3. That is why the rows
    // have 13 entries: row slot 10 plus offset 2 reads entry 12, the last.
    uint16_t d = sysRandomBelow(1000);
    for (int32_t side = 0; side < 2; side++) {
        if (!sideIn(p0, side))
            continue;
        int32_t n = 0;
        for (int32_t s = 0; s < SIDE_SLOTS; s++)
            n += slotActor(firstSlot(side) + s) != 0;
        for (int32_t s = 0; s < SIDE_SLOTS; s++) {
            uint8_t id = slotActor(firstSlot(side) + s);
            if (!id)
                continue;
            // Shifts a short side to the outer end of the row. With nine players in slots 0-8,
            // slot 0 gives (0 - 9 + 11) % 11 = 2 and slot 8 gives 10, so the two places nearest
            // the centre stay empty. A full side keeps r = s.
            int32_t r = (s - n + SIDE_SLOTS) % SIDE_SLOTS;
            float step = entWork.kind == 1 ? 176.0f : 256.0f;
            float x = sign(side) * (entWork.kind == 1 ? r * step : 512.0f + r * step);
            // Drawn for the player apart as well, though he does not use it, so the draws that
            // follow do not depend on p2.
            uint8_t coin = uint8_t(sysRandomBelow(2));
            // With a step of 256, row slot 10 lies 512 + 2560 = 3072 from the centre line. For p2
            // = 0 he stands at 3072 - 272 = 2800 and z = 4364.5 + 400 = 4764.5; the side's sign
            // makes both teams' players move inwards.
            if (r == APART_SLOT && apart) {
                put(id, x - sign(side) * apart->nearer, LINE_Z + apart->further, apart->heading[side]);
                clip(id, apart->clip, 0.0f, side == apart->mirroredSide ? 1 : 0);
            } else {
                put(id, x, LINE_Z, 0xc000);
                clip(id, table[r + d % DRAWS], 0.0f, coin);
            }
            show(id, 0, true);
        }
        // updateLineUp must begin each line-up from zero. A sum left at its limit would keep the
        // clip from starting again.
        P().rowAdvance[side] = 0.0f;
    }
}

// The line-up's update by parameter byte 2: 0 holds 1435 between frames
// 140 and 259, 5 jumps it from 140-259 to 260; with 2 and 3 a 1434 player
// adds his frame to his side's row advance until it reaches 170 or 60, and
// then starts the clip again on his walk target.
void updateLineUp(uint8_t p0, uint8_t p2)
{
    enum : uint16_t { CLIP_HELD = 1435, CLIP_ADVANCE = 1434 };
    for (int32_t side = 0; side < 2; side++) {
        if (!sideIn(p0, side))
            continue;
        for (int32_t s = 0; s < SIDE_SLOTS; s++) {
            uint8_t id = slotActor(firstSlot(side) + s);
            if (!id)
                continue;
            PlayerObject &p = motPlayers[id];
            MotionInstance *mi = p.motion.get();
            if (p2 == 0 && mi->motionId == CLIP_HELD && mi->time > 259.0f) {
                clip(id, CLIP_HELD, 140.0f, mi->mirror);
            } else if (p2 == 5 && mi->motionId == CLIP_HELD && mi->time > 139.0f && mi->time < 260.0f) {
                clip(id, CLIP_HELD, 260.0f, mi->mirror);
            } else if ((p2 == 2 || p2 == 3) && mi->motionId == CLIP_ADVANCE) {
                float limit = p2 == 2 ? 170.0f : 60.0f;
                float &advance = P().rowAdvance[side];
                // Past the limit this branch does nothing more until placeLineUp clears the sum,
                // so the restart happens once in a line-up.
                if (advance >= limit)
                    continue;
                // Adds the clip's position, not the time passed, so the sum grows faster and
                // faster. If the updates fall on frames 1, 2, 3 and so on, the limit of 170 is
                // passed at frame 18 (171) and the limit of 60 at frame 11 (66).
                advance += mi->time;
                if (advance >= limit) {
                    clip(id, CLIP_ADVANCE, 0.0f, mi->mirror);
                    // put() left his row spot in the target, so he begins the clip again from
                    // there, wherever it had carried him.
                    p.posX = p.targetX, p.posZ = p.targetZ;
                }
            }
        }
    }
}

// The posed rows' clips by row slot, with the mirror flag, for variants
// 0 and 1 (odd variants take the second): styles 2 and 3 stand in set
// poses from the lively row's idles.
struct RowPose {
    uint16_t clip;
    uint8_t mirror;
};
static const RowPose kRowPoses[2][2][SIDE_SLOTS] = {
    {   // style 2: narrow
        {{1434, 0}, {1436, 1}, {1437, 0}, {1439, 1}, {1444, 0}, {1438, 1}, {1434, 1}, {1437, 1}, {1436, 0}, {1439, 0}, {1444, 1}},
        {{1456, 0}, {1434, 1}, {1458, 0}, {1437, 1}, {1439, 0}, {1435, 1}, {1458, 1}, {1434, 0}, {1457, 1}, {1436, 0}, {1459, 1}},
    },
    {   // style 3: wide
        {{1435, 1}, {1438, 0}, {1434, 1}, {1444, 0}, {1437, 1}, {1436, 0}, {1439, 1}, {1434, 0}, {1438, 1}, {1435, 0}, {1437, 0}},
        {{1457, 1}, {1439, 0}, {1456, 1}, {1434, 0}, {1459, 1}, {1437, 0}, {1435, 0}, {1458, 1}, {1436, 1}, {1439, 1}, {1456, 0}},
    },
};

// The drawn rows' weights by variant (variant mod 4).  The plain row's set
// stands, shifts and now and then shuffles (1446-1449); the lively row's
// set (style 6) has its idles, gestures and long idles.  Every row keeps
// at least two clips in play so the redraw can always differ.
static const int32_t kRowClips[] = {1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441,
                                    1442, 1443, 1444, 1445, 1446, 1447, 1448, 1449, 0};
// Entry i is the weight of kRowClips[i]. Each row adds up to 100, because scnPickWeighted draws
// 0-99 and returns 0 for a draw beyond the sum; a weight that is lowered must be made up for by
// another.
static const int32_t kRowWeights[4][16] = {
    {12, 12, 10, 10, 8, 8, 6, 6, 6, 6, 4, 4, 2, 2, 2, 2},
    {20, 20, 15, 15, 10, 10, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0},
    {6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 6, 6, 3, 3, 3, 3},
    {0, 0, 25, 25, 0, 0, 15, 15, 0, 0, 10, 10, 0, 0, 0, 0},
};
// The closing 0 ends the search in scnPickWeighted. A clip added before it needs a weight in all
// four rows of kLivelyWeights, which add up to 100 as well.
static const int32_t kLivelyClips[] = {1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441,
                                       1442, 1443, 1444, 1456, 1457, 1458, 1459, 0};
static const int32_t kLivelyWeights[4][15] = {
    {10, 10, 8, 8, 8, 8, 6, 6, 6, 5, 5, 5, 5, 5, 5},
    {15, 15, 10, 10, 10, 10, 0, 0, 0, 5, 5, 5, 5, 5, 5},
    {5, 5, 5, 5, 5, 5, 12, 12, 12, 4, 5, 5, 5, 5, 10},
    {0, 0, 20, 20, 10, 10, 0, 0, 0, 0, 10, 10, 10, 10, 0},
};

// A weighted draw for the row that never repeats the previous player's clip.
static uint16_t rowDraw(int32_t style, int32_t variant, uint16_t previous)
{
    enum : int32_t { STYLE_LIVELY = 6 };
    const int32_t *clips = style == STYLE_LIVELY ? kLivelyClips : kRowClips;
    const int32_t *weights = style == STYLE_LIVELY ? kLivelyWeights[variant & 3] : kRowWeights[variant & 3];
    // The loop can end because every weight row leaves at least two clips in play. The first
    // player comes with previous = 0, which equals no clip, so his first draw stands.
    uint16_t c;
    do
        c = uint16_t(scnPickWeighted(weights, clips));
    while (c == previous);
    return c;
}

// The team row (type 8): the side's eleven in one row, spaced and turned
// by the team's row style.
void placeTeamRow(uint8_t p0)
{
    static const uint16_t clubClips[2][SIDE_SLOTS] = {
        {1456, 1438, 1459, 1436, 1439, 1457, 1458, 1438, 1459, 1456, 1439},
        {1439, 1458, 1438, 1456, 1459, 1436, 1458, 1439, 1457, 1438, 1439},
    };
    enum : int32_t { STYLE_NARROW = 2, STYLE_WIDE = 3, STYLE_CLUB = 7, FLAG_TURNED = 1, CLUB_VARIANT = 6 };
    int32_t side = p0 == 2 ? 1 : 0;
    uint32_t team = matchSetup.teamId[side];
    uint16_t word = scnTeamWord(team);
    bool club = team >= ENT_NATIONAL_TEAMS;
    // The team word holds the style in bits 12-15, the variant in bits 8-11 and the flag in bits
    // 0-1: 0x3201 means style 3, variant 2, flag 1. Clubs do not use it and get fixed values.
    int32_t style = club ? STYLE_CLUB : (word >> 12) & 0xf, flag = club ? 0 : word & 3;
    int32_t variant = club ? CLUB_VARIANT : (word >> 8) & 0xf;
    float spacing = style == STYLE_NARROW ? 144.0f : style == STYLE_WIDE ? 192.0f : style == STYLE_CLUB ? 208.0f : 176.0f;
    // The wide row, and a turned row with the 176 spacing, stand exactly in line. All other rows
    // are shifted by 0 to 7 units a player.
    bool jitters = style != STYLE_WIDE && !(flag == FLAG_TURNED && spacing == 176.0f);
    bool posed = style == STYLE_NARROW || style == STYLE_WIDE;
    uint16_t heading = 0xc000;
    if (flag == FLAG_TURNED)
        heading = side == 1 ? 57330 : 40950;
    // Set after the flag's heading, so a wide row keeps this one even when the flag asks for a
    // turned row.
    if (style == STYLE_WIDE)
        heading = 50232;
    uint16_t previous = 0;
    for (int32_t s = 0; s < SIDE_SLOTS; s++) {
        uint8_t id = slotActor(firstSlot(side) + s);
        if (!id)
            continue;
        float jitter = jitters ? float(sysRandomBelow(8)) : 0.0f;
        float z = LINE_Z;
        if (jitters)
            z += sysRandomBelow(2) ? jitter : -jitter;
        // The x shift always goes outwards, the z shift either way. A home player in slot 2 with
        // spacing 176, jitter 5 and a coin of 0 stands at x = -(512 + 352 + 5) = -869 and z =
        // 4359.5.
        put(id, sign(side) * (512.0f + s * spacing + jitter), z, heading);
        // Away reads the tables from the far end: slot 0, nearest the centre, takes entry 10.
        // Along the x axis the entries then run in the same direction for both sides.
        int32_t rowSlot = side == 1 ? 10 - s : s;
        uint16_t c;
        uint8_t mirror = 0;
        if (posed) {
            const RowPose &pose = kRowPoses[style == STYLE_WIDE][variant & 1][rowSlot];
            c = pose.clip, mirror = pose.mirror;
        } else if (style == STYLE_CLUB) {
            c = clubClips[side][rowSlot];
        } else {
            c = rowDraw(style, variant, previous);
        }
        previous = c;
        float frame = 0.0f;
        // A posed row starts together at frame 0. In the other rows each player starts somewhere
        // in the first half of his clip, so neighbours are out of step. A clip under two frames
        // has half = 0 and starts at 0, as the modulo needs a divisor.
        if (!posed) {
            uint32_t half = motFrameCount(c) / 2;
            uint16_t draw = sysRandomBelow(1000);
            frame = half ? float(draw % half) : 0.0f;
        }
        clip(id, c, frame, mirror);
        show(id, 0, true);
    }
}

// The huddle (type 11): the side in a ring round x = -/+1280, z = 2304.
void placeHuddle(uint8_t p0)
{
    struct Ring {
        int16_t clip, angle;
        float dx, dz;
    };
    static const Ring ringA[SIDE_SLOTS] = {
        {1434, 0, 0.0f, -2.7f},      {1435, -20, 1.54f, -2.4f},  {1436, -55, 2.62f, -1.5f},
        {1437, -96, 2.54f, 0.28f},   {1438, -120, 2.35f, 1.43f}, {1439, -160, 1.17f, 2.6f},
        {1440, -192, -0.46f, 2.62f}, {1441, -224, -1.64f, 1.76f}, {1442, -255, -2.73f, 0.58f},
        {1443, -297, -2.46f, -0.98f}, {1444, -320, -1.61f, -1.94f},
    };
    static const Ring ringB[SIDE_SLOTS] = {
        {1445, -5, 0.212f, -2.623f},   {1446, -37, 1.366f, -2.018f},  {1447, -75, 3.598f, -0.547f},
        {1448, -97, 3.844f, 1.063f},   {1449, -134, 3.425f, 3.206f},  {1450, -174, 0.185f, 2.491f},
        {1451, -212, -1.5f, 2.29f},    {1452, -245, -1.981f, 0.925f}, {1453, -275, -3.37f, -0.368f},
        {1454, -300, -2.64f, -1.646f}, {1455, -335, -1.012f, -2.1f},
    };
    int32_t side = p0 == 2 ? 1 : 0;
    uint32_t team = matchSetup.teamId[side];
    const Ring *ring = team == 51 || team == 53 || team == 54 ? ringA : ringB;
    float cx = side == 0 ? -1280.0f : 1280.0f;
    for (int32_t s = 0; s < SIDE_SLOTS; s++) {
        uint8_t id = slotActor(firstSlot(side) + s);
        if (!id)
            continue;
        const Ring &e = ring[s];
        int32_t deg = e.angle - 90;
        // % keeps the sign of a negative number, so 360 is added and the remainder taken again.
        // Angle -335 gives -425, then -65, then 295, and 295 * 182 = 53690; 182 is about 65536 /
        // 360, and the largest product, 359 * 182 = 65338, still fits 16 bits.
        deg = ((deg % 360) + 360) % 360;
        put(id, cx + e.dx * 100.0f, 2304.0f + e.dz * 100.0f, uint16_t(deg * 182));
        clip(id, uint16_t(e.clip), 0.0f, 0);
        show(id, 1, true);
    }
}

// The team photo (type 10): the side round x = -/+1280.
void placePhoto(uint8_t p0)
{
    // As in the team row, the huddle and the key player, a p0 other than 2 means the home side; 3
    // does not place both here.
    int32_t side = p0 == 2 ? 1 : 0;
    int32_t first = firstSlot(side);
    for (int32_t s = 0; s < SIDE_SLOTS; s++) {
        uint8_t id = slotActor(first + s);
        // Brings the side's first player, id 1 or 12, to slot 4 unless his model is marked as
        // captain; without a model he is moved too. The swap stays in P().slots, so the loop below
        // and all later readers of the slots see the new order.
        if ((id == 1 || id == 12) && s != 4) {
            ModelObject *m = mdlActorModel(&motPlayers[id]);
            if (!(m && m->captain))
                std::swap(P().slots[first + s], P().slots[first + 4]);
            break;
        }
    }
    // Style 65656 stands each pose clip at its own offset from the centre
    // (metres, dx turned for mirrored players); the other styles' clips
    // carry the pose from one spot per row, slowed to a third.
    static const float offsets[SIDE_SLOTS][2] = {
        {1.502f, -1.764f}, {2.97f, -1.764f},  {-1.504f, -1.764f}, {-2.941f, -1.764f},
        {0.0f, -1.764f},   {3.915f, -0.339f}, {1.986f, 0.186f},   {0.446f, 0.107f},
        {-1.304f, -0.312f}, {-2.755f, -0.616f}, {-4.061f, 0.0f},
    };
    enum : uint32_t { STYLE_PHOTO_INVERTS = 65654, STYLE_PHOTO_PLACED = 65656 };
    constexpr float POSE_RATE = 0.34f;
    uint32_t style = entWork.activeStyle;
    float x = sign(side) * 1280.0f;
    for (int32_t s = 0; s < SIDE_SLOTS; s++) {
        uint8_t id = slotActor(first + s);
        if (!id)
            continue;
        uint16_t c = uint16_t(1434 + s);
        uint8_t mirror = uint8_t(side);
        if (style == STYLE_PHOTO_INVERTS && s > 8)
            mirror ^= 1;
        if (style == STYLE_PHOTO_PLACED) {
            // c - 1434 is the slot again. An away player is mirrored, so slot 0 goes to x = 1280 -
            // 150.2 = 1129.8 and z = 2176 - 176.4 = 1999.6.
            const float *o = offsets[c - 1434];
            float dx = mirror ? -o[0] : o[0];
            put(id, x + dx * 100.0f, o[1] * 100.0f + 2176.0f, 0xc000);
            clip(id, c, 0.0f, mirror);
        } else {
            put(id, x, s < 5 ? 2176.0f : 2432.0f, 0xc000);
            clip(id, c, 0.0f, mirror);
            // Has to follow clip(), which starts the motion and calls scnMotionRate; the factor
            // scales the rate that leaves behind.
            motPlayers[id].motion->rate *= POSE_RATE;
        }
        show(id, 1, true);
    }
}

// The stadium's warm-up pairs: the first partner's drill decides the
// second's clip, place and start.
float bodyScale(int32_t id)
{
    const ModelObject *m = mdlActorModel(&motPlayers[id]);
    return m ? m->bodyScale : 1.0f;
}

// A random start frame in the first half of the clip, or 0 for a clip under two frames, where
// there is nothing to divide by.
float drawBelowHalf(uint16_t c)
{
    uint16_t draw = sysRandomBelow(1000);
    uint32_t half = motFrameCount(c) / 2;
    return half ? float(draw % half) : 0.0f;
}

void stadiumPair(int32_t a, int32_t b, bool both, bool wide, int32_t *prevFirst, int32_t *prevSecond)
{
    static const int32_t firstClips[] = {1438, 1439, 1442, 1443, 1444, 1445, 1434, 1435, 1436, 1437, 1440, 1441, 0};
    static const int32_t weightsOne[] = {11, 11, 9, 9, 8, 8, 11, 11, 0, 0, 11, 11};
    static const int32_t weightsBoth[] = {12, 12, 8, 8, 8, 8, 11, 11, 0, 0, 11, 11};
    static const int32_t weightsTwins[] = {10, 10, 7, 7, 6, 6, 4, 4, 19, 19, 4, 4};
    static const int32_t secondClips[] = {1438, 1439, 1442, 1443, 1444, 1445, 0};
    static const int32_t weightsSecond[] = {20, 20, 15, 15, 15, 15};
    const int32_t *w = both ? weightsBoth : weightsOne;
    // Two partners of nearly equal body scale get the one weight row in which 1436 and 1437 can be
    // drawn, at 19 in 100 each. Those clips also scale the partner's distance by the pair's mean
    // body scale below.
    if (both && !wide && b && std::fabs(bodyScale(a) - bodyScale(b)) < 0.01f)
        w = weightsTwins;
    // Neither partner repeats the draw of the pair before, and the second also differs from the
    // first. stadiumPairs carries both memories along and starts them at 0, which equals no clip.
    int32_t first;
    do
        first = scnPickWeighted(w, firstClips);
    while (first == *prevFirst);
    *prevFirst = first;
    int32_t second = 0;
    if (b) {
        do
            second = scnPickWeighted(weightsSecond, secondClips);
        while (second == *prevSecond || second == first);
        *prevSecond = second;
    }
    float start = drawBelowHalf(uint16_t(first));
    float startB = start + 80.0f;
    uint8_t mirror = 0;
    float dx = 0.0f, dz = 0.0f;
    bool placed = false;
    float m = b ? (bodyScale(a) + bodyScale(b)) / 2.0f : 1.0f;
    // The clip's rate over the time step; a step of 0 or less counts as 1 to keep the division
    // valid.
    float k = motGetClipRate(uint16_t(first)) / (motTimeStep > 0.0f ? motTimeStep : 1.0f);
    // The listed clips belong together in twos and replace the partner's drawn clip. If the
    // higher-numbered one comes first, the pair is mirrored and dz changes sign. Start frames stay
    // with the clip, not the player: 1437 is always 30 ahead of 1436 and 1441 always 80 ahead of
    // 1440.
    switch (first) {
    case 1434: second = 1435, startB = start, dx = 256.0f, dz = 40.0f, placed = !wide; break;
    case 1435: second = 1434, startB = start, mirror = 1, dx = 256.0f, dz = -40.0f, placed = !wide; break;
    case 1436: second = 1437, start = k, startB = k + 30.0f, dx = 276.0f * m, dz = 36.0f * m, placed = true; break;
    case 1437:
        second = 1436, mirror = 1, start = k + 30.0f, startB = k, dx = 276.0f * m, dz = -36.0f * m, placed = true;
        break;
    case 1440: second = 1441, dx = 304.0f, dz = 60.0f, placed = true; break;
    case 1441: second = 1440, mirror = 1, std::swap(start, startB), dx = 304.0f, dz = -60.0f, placed = true; break;
    default:
        if (b)
            startB = drawBelowHalf(uint16_t(second));
        break;
    }
    // Clip 1444 has its own rule: mirrored for the first partner, plain for the second.
    // updateStadium keeps to the same rule when it accepts a 1444.
    clip(a, uint16_t(first), start, first == 1444 ? 1 : mirror);
    if (!b)
        return;
    // The partner leaves the spot placeStadium gave him and is set by offset from the first. With
    // clip 1434 and the first at (100, 900), he goes to (356, 940).
    if (placed) {
        const PlayerObject &pa = motPlayers[a];
        put(b, pa.posX + dx, pa.posZ + dz, 16380);
    }
    clip(b, uint16_t(second), startB, second == 1444 ? 0 : mirror);
}

// Pairs: with one side slot k goes with k + 6; with both, home slot k with
// away slot k.
void stadiumPairs(bool both, bool wide, int32_t perSide, int32_t side)
{
    int32_t prevFirst = 0, prevSecond = 0;
    int32_t pairs = both ? perSide : 6;
    for (int32_t k = 0; k < pairs; k++) {
        int32_t sa = both ? k : firstSlot(side) + k;
        int32_t sb = both ? SIDE_SLOTS + k : firstSlot(side) + k + 6;
        uint8_t a = slotActor(sa);
        // With one side, k = 5 would need slot 11, which is past the side's own slots. The test
        // stops that read, and the sixth player drills alone with b = 0.
        uint8_t b = (both || k + 6 < SIDE_SLOTS) ? slotActor(sb) : 0;
        // Without a first partner the pair is skipped, and a second one keeps the clip 1438 that
        // placeStadium started.
        if (!a)
            continue;
        stadiumPair(a, b, both, wide, &prevFirst, &prevSecond);
    }
}

// Every shown player whose drill has finished blends into his next one.
void updateStadium(uint8_t p0)
{
    static const int32_t clips[] = {1438, 1439, 1442, 1443, 1444, 1445, 0};
    static const int32_t weights[] = {20, 20, 15, 15, 15, 15};
    static const int32_t redraw[] = {20, 20, 20, 20, 0, 16};
    bool both = p0 == 3;
    for (int32_t s = 0; s < 2 * SIDE_SLOTS; s++) {
        uint8_t id = slotActor(s);
        if (!id || !motPlayers[id].motion->shown || !motIsFinished(motPlayers[id].motion.get()))
            continue;
        MotionInstance *mi = motPlayers[id].motion.get();
        int32_t next;
        if (mi->motionId == 1436)
            next = 1438;
        else if (mi->motionId == 1437)
            next = 1439;
        else {
            next = scnPickWeighted(weights, clips);
            // First partners are slots 0-10 with both sides and the side's slots 0-5 with one. A
            // 1444 is kept for a mirrored first partner or a plain second one; otherwise the clip
            // is drawn again with weight 0 for 1444.
            bool firstHalf = both ? s < SIDE_SLOTS : s % SIDE_SLOTS < 6;
            if (next == 1444 && !(mi->mirror ? firstHalf : !firstHalf))
                next = scnPickWeighted(redraw, clips);
        }
        // A draw outside every band (the redraw's weights sum to 96) is
        // kept: the player blends into motion 0 and stands.
        motBlendToFlip(mi, uint16_t(next), 0.0f, 8);
        scnMotionRate(id);
    }
}

// The stadium (type 1): the players warming up in pairs.
void placeStadium(uint8_t p0)
{
    static const float blockX[2] = {-1.909f, 1.833f};
    static const float columnZ[SIDE_SLOTS] = {8.874f, 11.434f, 13.994f, 16.554f, 19.114f, 21.674f,
                                              24.234f, 26.794f, 29.354f, 31.914f, 34.986f};
    bool both = p0 == 3;
    bool wide = P().propSet == 2;
    int32_t perSide = both ? (wide ? 7 : 5) : SIDE_SLOTS;
    for (int32_t side = 0; side < 2; side++) {
        if (!sideIn(p0, side))
            continue;
        for (int32_t s = 0; s < perSide; s++) {
            uint8_t id = slotActor(firstSlot(side) + s);
            if (!id)
                continue;
            // Puts partners in the same column. With one side, slots 2 and 8 both get column 2, in
            // blocks 0 and 1, which matches stadiumPairs joining k and k + 6. With both sides the
            // block is the side.
            int32_t block = both ? side : s / 6, column = both ? s : s % 6;
            float spread = wide ? 160.0f : 100.0f;
            float x = wide ? 30.0f - float(sysRandomBelow(60)) + blockX[block] * spread
                           : 20.0f - float(sysRandomBelow(40)) + blockX[block] * spread;
            // 20 minus a draw of 0-39 scatters a player by -19 to 20 units. Column 3 lies at
            // 1655.4, so z falls between 1636.4 and 1675.4; with one side alone up to 30 more is
            // added either way.
            float z = 20.0f - float(sysRandomBelow(40)) + columnZ[column] * 100.0f;
            if (!both) {
                x += 30.0f - float(sysRandomBelow(60));
                z += 30.0f - float(sysRandomBelow(60));
            }
            put(id, x, z, 16380);
            clip(id, 1438, 0.0f, 0);
            show(id, 0, false);
        }
    }
    // Runs after everyone is placed, because a partner's spot is worked out from the first
    // player's position, and because it replaces the clip 1438 started above.
    stadiumPairs(both, wide, perSide, both ? 0 : (p0 == 2 ? 1 : 0));
}

// The key player (type 14): the featured player of the side alone.
void placeKeyPlayer(uint8_t p0)
{
    scnActorsMotionReset(3);
    int32_t side = p0 == 2 ? 1 : 0;
    P().featured = 0;
    // The class has two bits, so with wanted at 3 only class 3 qualifies, and taking over cls
    // leaves wanted at 3. Such a player is chosen on a draw of 70-99 or so, and a later choice in
    // the same pass replaces an earlier one. The second pass runs only if the first chose nobody.
    int32_t wanted = 3;
    for (int32_t pass = 0; pass < 2 && !P().featured; pass++)
        for (int32_t s = 0; s < SIDE_SLOTS; s++) {
            uint8_t id = slotActor(firstSlot(side) + s);
            if (!id)
                continue;
            const PlayerObject &p = motPlayers[id];
            int32_t cls = int32_t(mtPlayerRecords[p.team][p.squadSlot].weightWord & 3);
            uint16_t draw = sysRandomBelow(100);
            if ((cls >= wanted && draw >= 70) || (pass == 1 && cls == wanted && draw > 70)) {
                P().featured = id;
                wanted = cls;
            }
        }
    // The draws can leave nobody chosen. Then no player is put or shown here, and updateKeyPlayer
    // returns at once.
    if (!P().featured)
        return;
    uint8_t id = P().featured;
    put(id, side == 0 ? -4488.33f : 4488.33f, LINE_Z, 0xc000);
    // An even coin decides between 1442-1445, which updateKeyPlayer restarts, and 1434-1440, which
    // it leaves alone.
    uint16_t motion = sysRandomBelow(2) ? uint16_t(1442 + sysRandomBelow(4)) : uint16_t(1434 + sysRandomBelow(7));
    clip(id, motion, 0.0f, 0);
    show(id, 0, false);
}

// The key player's gestures 1442-1445 start again at their own frames
// when they reach their restart frames.
void updateKeyPlayer()
{
    enum : uint16_t { FIRST_RESTARTED = 1442, LAST_RESTARTED = 1445 };
    static const float kRestarts[4][2] = {{30.0f, 196.0f}, {20.0f, 310.0f}, {30.0f, 172.0f}, {28.0f, 228.0f}};
    uint8_t id = P().featured;
    if (!id)
        return;
    MotionInstance *mi = motPlayers[id].motion.get();
    // Guards the table index below: only clips 1442 to 1445 have a row of restart frames.
    if (mi->motionId < FIRST_RESTARTED || mi->motionId > LAST_RESTARTED)
        return;
    const float *r = kRestarts[mi->motionId - FIRST_RESTARTED];
    if (motIsAtFrame(mi, r[1]))
        clip(id, mi->motionId, r[0], mi->mirror);
}

}  // namespace

// These four hand the local helpers to the rest of the entrance code unchanged. scnActorShow
// leaves the level of detail unlocked; scnActorShowLod can lock it.
void scnActorPut(int32_t id, float x, float z, uint16_t heading) { put(id, x, z, heading); }
void scnActorShow(int32_t id) { show(id, 0, false); }
void scnActorShowLod(int32_t id, int32_t lod, bool locked) { show(id, lod, locked); }
void scnActorClip(int32_t id, uint16_t clipId, float frame, uint8_t mirror) { clip(id, clipId, frame, mirror); }

void scnKickOffTargetsShow(int32_t side)
{
    // Targets are set for both sides, but only the named side is shown: ids 1-11 for side 0 and
    // 12-22 for side 1. Positions, clips and walker states stay as they were, since kickOffStart
    // is not run.
    kickOffTargets();
    for (int32_t id = side * 11 + 1; id <= side * 11 + SIDE_SLOTS; id++)
        if (present(id))
            show(id, 0, false);
}

int32_t scnPickWeighted(const int32_t *weights, const int32_t *values)
{
    // The draw is 0 to 99 and is compared with the running sum. With weights 20, 20, 15, 15, 15,
    // 15 a draw of 47 passes 20 and 40 and stops at 55, the third value. values must end in 0, and
    // weights that sum to less than 100 can give 0 back.
    int32_t draw = int32_t(sysRandomBelow(1000) % 100);
    int32_t band = 0;
    for (int32_t i = 0; values[i]; i++) {
        band += weights[i];
        if (draw < band)
            return values[i];
        if (weights[i] >= WEIGHTS_END)
            break;
    }
    return 0;
}

int32_t scnWalkHeading(int32_t actor, float x, float z)
{
    const PlayerObject &p = motPlayers[actor];
    return mtAngleTo(p.posX, p.posZ, x, z) & 0xffff;
}

void scnPlaceClear()
{
    // Clears the walkers' arrays and the per-side counters only. slots, placed, featured and
    // propSet keep their values, and place functions still read some of them.
    EntrancePlace &p = P();
    std::memset(p.walkerState, 0, sizeof p.walkerState);
    std::memset(p.walkerKind, 0, sizeof p.walkerKind);
    std::memset(p.walkerValue, 0, sizeof p.walkerValue);
    std::memset(p.walkerClip, 0, sizeof p.walkerClip);
    std::memset(p.walkerFlag, 0, sizeof p.walkerFlag);
    p.rowAdvance[0] = p.rowAdvance[1] = 0.0f;
    p.gestures[0] = p.gestures[1] = 0;
}

void scnPlaceActors(uint16_t type, uint8_t p0, uint8_t p2)
{
    // The kick-off types read p0 = 0 as both sides, while the line-up and the stadium would place
    // nobody for it. A type without a case moves no one, but the count after the switch is still
    // made.
    switch (type) {
    case 1: placeStadium(p0); break;
    case 2: case 12: placeKickOff(p0 ? p0 : 3); break;
    case 5: case 6: case 7: scnPlaceWalkOut(type, p0, p2); break;
    case 8: placeTeamRow(p0); break;
    case 9: placeLineUp(p0, p2); break;
    case 10: placePhoto(p0); break;
    case 11: placeHuddle(p0); break;
    case 14: placeKeyPlayer(p0); break;
    default: break;
    }
    recount();
}

void scnPlaceUpdate(uint16_t type, uint8_t p0, uint8_t p2)
{
    if (type >= 5 && type <= 7)
        scnUpdateWalkOut(type, p0, p2);
    if (type == 1)
        updateStadium(p0);
    // 0 is widened to 3 just as in scnPlaceActors; without that, sideIn would reject every player
    // who was placed. Types 8, 10 and 11 have no update here, so their clips simply play on.
    if (type == 2 || type == 12)
        updateKickOff(p0 ? p0 : 3);
    if (type == 9)
        updateLineUp(p0, p2);
    if (type == 14)
        updateKeyPlayer();
}
