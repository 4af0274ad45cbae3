// The motion-variant tables of the celebration style sets, the celebration's
// records with the formation presets of every kind, the geometry helpers that
// place actors relative to each other, and the go-to fields of the actors.
#include "prg/scenes/phases.h"

#include <cmath>
#include <cstring>

#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

#include "prg/scenes/variant_tables.inc"

// Maps generic motion ids to the variants of the style set in bank 5, and keeps the celebration
// records in phsRecords that the scene's handlers share. phsCelebFormationSet reads the kind from
// celebState, copies that kind's preset slots into celebPath, then derives turns, ranges and the
// mood, so the kind must be set before it runs. The geometry helpers turn an actor's position,
// facing and mirror flag into pitch points and sides. The last group reads the go-to fields of an
// actor's work record and converts between movement kind, motion id and speed.
enum : uint32_t { STYLE_NONE = 129 };

uint32_t phsCelebStyleLoaded()
{
    int32_t style = motFindMotionSet(motGetBankFile(5));
    // A negative index and one of 129 or more both become STYLE_NONE, so callers have a single
    // value to test for "no style".
    return style >= 0 && style < int32_t(STYLE_NONE) ? uint32_t(style) : STYLE_NONE;
}

uint16_t phsMotionVariantOfStyle(uint32_t style, uint16_t genericId)
{
    // Generic ids start at 1434, and 0xffff means there is no variant. The style check also keeps
    // the index into kVariantRows below 129.
    if (style >= STYLE_NONE || genericId < 1434)
        return 0xffff;
    // Style 7 has no variants of its own in use: it reads the row of style 6.
    if (style == 7)
        style = 6;
    const VariantRow &row = kVariantRows[style];
    // The id becomes an index into the style's run of kVariantData: 1440 gives i = 6, the seventh
    // entry from row.first, or 0xffff if the row holds six or fewer.
    uint32_t i = genericId - 1434u;
    return i < row.count ? kVariantData[row.first + i] : 0xffff;
}

uint16_t phsMotionVariant(uint16_t genericId) { return phsMotionVariantOfStyle(phsCelebStyleLoaded(), genericId); }

// The "no variant" value 0xffff is above 374 too, so a missing variant gives speed 0 without a
// test of its own.
int32_t phsVariantSpeed(uint16_t variant) { return variant > 374 ? 0 : kVariantSpeed[variant]; }

int32_t phsMotionVariantSpeed(uint16_t genericId) { return phsVariantSpeed(phsMotionVariant(genericId)); }

// ---------------------------------------------------------------------------
// Records.

void phsCelebWorkClear() { phsRecords.celebPath = CelebPath{}; }
void phsCelebWork2Clear() { phsRecords.celebWork2 = CelebWork2{}; }
// The flag bits live in celebClock beside the frame counter, so clearing the flags also resets the
// celebration's clock.
void phsCelebFlagsClear() { phsRecords.celebClock = CelebClock{}; }
// Kind, group, camera hint, main actor and style index go together here, so a kind chosen before
// this call is lost.
void phsCelebStateClear() { phsRecords.celebState = CelebState{}; }

void phsCelebCamHintSet(uint8_t v) { phsRecords.celebState.camHint = v; }
uint8_t phsCelebCamHintGet() { return phsRecords.celebState.camHint; }
void phsCelebGroupSet(uint8_t v) { phsRecords.celebState.group = v; }
uint8_t phsCelebGroupGet() { return phsRecords.celebState.group; }

// With STYLE_NONE there is no style bank to wait for, so the answer is ready at once; otherwise
// bank 5 must be loaded.
int32_t phsCelebStyleReady() { return phsRecords.celebState.styleIndex == STYLE_NONE || motIsBankLoaded(5); }

void phsCelebFlagSet(uint8_t bit, int32_t on)
{
    // The mask keeps the shift inside the 32-bit word, so bit 35 addresses the same flag as bit 3.
    // phsCelebFlagTest wraps in the same way.
    uint32_t m = 1u << (bit & 31);
    if (on)
        phsRecords.celebClock.flags |= m;
    else
        phsRecords.celebClock.flags &= ~m;
}

int32_t phsCelebFlagTest(uint8_t bit) { return (phsRecords.celebClock.flags >> (bit & 31)) & 1; }

// One formation slot of a preset: offsets in units of 100 PitchUnits.
struct SlotPreset {
    int8_t   slot;     // -1 ends a kind's list
    float    offsetX, offsetZ;
    // A 16-bit angle where 65536 is a full circle: 32768 is half a turn and 60984 is 25 degrees
    // short of a full one.
    uint16_t angle;
    uint16_t phase;
    float    join, lead;
};

struct KindPreset {
    uint8_t kind;
    int16_t group;     // -1 leaves group and count
    int16_t count;
    // Must end with a slot of -1, because the copy loop has no other length to go by.
    const SlotPreset *slots;
};

// Kinds 0 and 4 both point to this list: a change to slots 0-2 moves both formations, one to slots
// 3-5 only that of kind 0.
static const SlotPreset kSlots0[] = {{0, 2.931f, -2.744f, 60984, 400, 0, 14},
                                     {1, 3.702f, -1.323f, 59164, 5833, 0, 12},
                                     {2, 4.366f, 8.39f, 40960, 7916, 0, 26},
                                     {3, 1.2719f, -2.3653f, 0, 417, 0, 10},
                                     {4, -6.0f, 14.3f, 25486, 417, 0, 32},
                                     {5, 2.532f, 15.467f, 32768, 8333, 0, 40},
                                     {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots1[] = {{0, -4.384f, 1.246f, 9102, 0, 0, 20}, {1, -4.981f, 1.357f, 9102, 0, 0, 20},
                                     {2, 1.124f, 8.786f, 36408, 0, 0, 32}, {-1, 0, 0, 0, 0, 0, 0}};
// Fills all eight slots, so nothing from an earlier formation survives in the path when this kind
// is set.
static const SlotPreset kSlots2[] = {{0, -4.832f, -0.191f, 6371, 0, 88, 64}, {1, -0.343f, 0.668f, 0, 0, 0, 52},
                                     {2, -6.043f, 6.87f, 14563, 0, 0, 26},   {3, 1.912f, 2.918f, 60984, 0, 0, 26},
                                     {4, -3.153f, 3.43f, 6371, 0, 0, 30},    {5, -5.56f, 7.204f, 14563, 0, 0, 30},
                                     {6, 0.56f, 2.905f, 63715, 0, 0, 30},    {7, -4.265f, 3.159f, 6371, 0, 0, 34},
                                     {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots3[] = {{0, -0.257f, 3.705f, 32768, 8529, 0, 14}, {1, 2.71f, 3.853f, 40960, 0, 48, 24},
                                     {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots5[] = {{0, 2.466f, -1.233f, 60984, 0, 0, 20}, {1, 5.34f, 2.614f, 51882, 0, 0, 22},
                                     {2, 0.0f, 8.29f, 32768, 0, 0, 14}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots6[] = {{0, 4.184f, -5.372f, 58254, 0, 0, 24}, {1, -4.6f, -5.764f, 7281, 0, 0, 14},
                                     {2, 0.184f, 7.452f, 32768, 0, 0, 20}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots7[] = {{0, 2.745f, -4.951f, 57344, 0, 0, 12}, {1, -5.329f, -4.607f, 7281, 0, 0, 18},
                                     {2, 0.084f, 5.027f, 32768, 0, 0, 18}, {-1, 0, 0, 0, 0, 0, 0}};
// Same values as slot 3 of kSlots0, here as slot 0. The two slots of kSlots9 repeat slots 4 and 5
// of that list in the same way.
static const SlotPreset kSlots8[] = {{0, 1.2719f, -2.3653f, 0, 417, 0, 10}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots9[] = {{0, -6.0f, 14.3f, 25486, 417, 0, 32}, {1, 2.532f, 15.467f, 32768, 8333, 0, 40},
                                     {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots10[] = {{0, 2.226f, 1.68f, 0, 0, 100, 16}, {1, -2.22f, 3.579f, 0, 0, 180, 22},
                                      {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots11[] = {{0, -2.368f, 5.438f, 0, 0, 114, 26}, {1, 1.751f, 5.61f, 0, 0, 138, 34},
                                      {2, -1.11f, 5.136f, 0, 0, 188, 44}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots12[] = {{0, -1.229f, 5.801f, 0, 8888, 80, 44}, {1, 0.934f, 3.952f, 0, 0, 140, 42},
                                      {2, -0.591f, 3.996f, 0, 0, 176, 58}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots13[] = {{0, 3.066f, -2.76f, 0, 8888, 172, 40}, {1, 2.944f, -1.346f, 0, 0, 252, 44},
                                      {2, 3.211f, -2.476f, 0, 0, 396, 36}, {-1, 0, 0, 0, 0, 0, 0}};
// Slot 0 has zero offsets, so phsCelebFormationSet does not count it as used and derives no turn
// or range for it, yet its lead of 70 is still copied.
static const SlotPreset kSlots14[] = {{0, 0, 0, 0, 0, 0, 70}, {1, -0.171f, 3.883f, 32768, 0, 0, 30},
                                      {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots43[] = {{0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots57[] = {{0, -2.939f, -4.781f, 5461, 0, 0, 36}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots65[] = {{0, 1.864f, 12.377f, 64076, 0, 186, 44}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots66[] = {{0, 0.064f, 5.512f, 0, 0, 0, 40}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots71[] = {{0, 3.9f, -5.182f, 58254, 0, 0, 38}, {1, 6.624f, 0.117f, 49152, 0, 0, 32},
                                      {2, 3.302f, 7.849f, 38229, 0, 0, 56}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots72[] = {{0, 0, 0, 0, 0, 0, 8}, {1, 1.663f, 10.306f, 32768, 0, 0, 32},
                                      {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots81[] = {{0, -4.1f, 1.18f, 3640, 0, 0, 40}, {-1, 0, 0, 0, 0, 0, 0}};
static const SlotPreset kSlots83[] = {{0, 0.538f, -17.064f, 32768, 0, 0, 180}, {-1, 0, 0, 0, 0, 0, 0}};
// For a kind that sets group and count but places nobody: the first entry already ends the list.
static const SlotPreset kSlotsNone[] = {{-1, 0, 0, 0, 0, 0, 0}};

// Each kind appears once. phsCelebFormationSet searches the table twice, the first time keeping
// the last match and the second time stopping at the first, so a repeated kind would make the two
// disagree.
static const KindPreset kPresets[] = {
    {0, 1, 1, kSlots0},   {1, 1, 1, kSlots1},   {2, 8, 8, kSlots2},   {3, 7, 2, kSlots3},
    {4, 1, 1, kSlots0},   {5, 1, 1, kSlots5},   {6, 1, 1, kSlots6},   {7, -1, -1, kSlots7},
    {8, 1, 1, kSlots8},   {9, 5, 1, kSlots9},   {10, 6, 2, kSlots10}, {11, 6, 3, kSlots11},
    {12, 6, 3, kSlots12}, {13, 6, 3, kSlots13}, {14, 0, 1, kSlots14}, {43, 0, 1, kSlots43},
    {56, 0, 10, kSlotsNone}, {57, 0, 1, kSlots57}, {65, 0, 1, kSlots65}, {66, 0, 1, kSlots66},
    {71, 0, 1, kSlots71}, {72, 0, 3, kSlots72}, {81, 0, 1, kSlots81}, {83, 0, 0, kSlots83},
};

// Kind 4 takes slots 0-2 of kind 0 only.
static int32_t slotLimit(uint8_t kind) { return kind == 4 ? 3 : 8; }

// The celebration mood from the score after the goal.
static uint8_t moodRating()
{
    // An own goal gets 9, outside the 1 to 5 that the score can give.
    if (matchState.ownGoal)
        return 9;
    // An id outside the actor table falls back to actor 1, which keeps the index valid.
    const PlayerObject &s = motPlayers[matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 1];
    int32_t own = matchStats.team[s.team & 1].word[0];
    int32_t other = matchStats.team[(s.team & 1) ^ 1].word[0];
    // Three or more goals behind even after scoring, such as 1-4, gives the lowest mood with no
    // random draw.
    if (own - other < -2)
        return 1;
    // A goal that levels or gives a one-goal lead (2-2, 2-1) rates 3 to 5; other scores, such as
    // 4-1 or 1-2, rate 2 to 4.
    int32_t base = (own == other || own - other == 1) ? 3 : 2;
    return uint8_t(base + mtRandom(3));
}

void phsCelebFormationSet()
{
    CelebState &st = phsRecords.celebState;
    CelebPath &path = phsRecords.celebPath;
    // The kicker is the default main actor; the preset loop below may replace him.
    st.mainActor = matchState.kickerId;
    const KindPreset *preset = nullptr;
    for (const KindPreset &k : kPresets)
        if (k.kind == st.kind)
            preset = &k;
    // A kind without a preset has group 0 and keeps the count.
    if (!preset)
        st.group = 0;
    for (const KindPreset &k : kPresets) {
        if (k.kind != st.kind)
            continue;
        // Kind 7 has -1 for both. Skipping them keeps the earlier group and count, and stops -1
        // from turning into a huge unsigned count.
        if (k.group >= 0) {
            st.group = uint8_t(k.group);
            path.count = uint32_t(k.count);
        }
        // The loop stops at the end mark or at the first slot over the limit, which for kind 4 is
        // slot 3. Slots the list does not name keep what celebPath held before, and the count
        // below includes them.
        for (const SlotPreset *s = k.slots; s->slot >= 0 && s->slot < slotLimit(k.kind); s++) {
            path.slotOffsetX[s->slot] = s->offsetX;
            path.slotOffsetZ[s->slot] = s->offsetZ;
            path.slotAngle[s->slot] = s->angle;
            path.slotPhase[s->slot] = s->phase;
            path.slotJoinFrame[s->slot] = s->join;
            path.slotLeadFrames[s->slot] = s->lead;
        }
        if (k.kind == PHS_CELEB_KIND_FETCH_BALL)
            st.mainActor = 0;
        break;
    }
    path.usedSlots = 8;
    for (int32_t i = 0; i < 8; i++) {
        // Offsets of exactly 0, 0 mark an unused slot. Its turn and range are left as they were,
        // so readers must not rely on them.
        if (path.slotOffsetX[i] == 0.0f && path.slotOffsetZ[i] == 0.0f) {
            path.usedSlots -= 1;
            continue;
        }
        // The axes are swapped, with offsetZ first and -offsetX second, so a slot straight out
        // along offsetZ is measured along the first axis of the angle.
        path.slotTurn[i] = uint16_t(mtAngleTo(0.0f, 0.0f, 100.0f * path.slotOffsetZ[i], -100.0f * path.slotOffsetX[i]));
        int64_t d2 = mtDistSq(0, 0, int32_t(100.0f * path.slotOffsetX[i]), int32_t(100.0f * path.slotOffsetZ[i]));
        // Slot 4 of kind 0 (-6.0, 14.3) becomes (-600, 1430), a squared distance of 2404900 and a
        // range of 1550 after the fraction is cut.
        path.slotRange[i] = int32_t(std::sqrt(double(d2)));
    }
    path.mood = moodRating();
}

// ---------------------------------------------------------------------------
// Geometry.

void phsCelebHomeSpot(SceneActor *actor, float *x, float *z)
{
    const PlayerObject *p = actor->player;
    float sign = p->side ? -1.0f : 1.0f;
    // Keepers get a fixed spot near their own end, x = -12185 for side 0 and +12185 for the other,
    // instead of a shape point.
    if (motIsKeeperId(p->id)) {
        *x = -12185.0f * sign;
        *z = 0.0f;
        return;
    }
    // The shape point is used as it comes for side 0. Negating both coordinates turns it half a
    // circle about the centre for the other side.
    cpuRestartShapePoint(p->id, x, z);
    *x *= sign;
    *z *= sign;
}

int32_t phsCelebSideOfPoint(SceneActor *actor, float x, float z)
{
    const PlayerObject *p = actor->player;
    // The cast wraps the difference into one circle, so the test holds across zero: facing 0x1000
    // and bearing 0xF000 differ by 0x2000 and give 1. A point dead ahead or exactly behind gives 1
    // too.
    return uint16_t(p->facing - mtAngleTo(p->posX, p->posZ, x, z)) <= 0x8000;
}

int32_t phsCelebSideOfHome(SceneActor *actor)
{
    float x, z;
    phsCelebHomeSpot(actor, &x, &z);
    return phsCelebSideOfPoint(actor, x, z);
}

void phsCelebOffsetPoint(float baseX, float baseZ, uint16_t angle, int32_t mirror, float a, float b, float c,
                         float out[2])
{
    int32_t d = angle + 0x4000;
    // The factor 10000 keeps four decimals through the integer trigonometry, and the two 0.01
    // factors below take it out again. With a = 1.5 and c = 100 the offset is 150 units long.
    int32_t A = int32_t(a * 10000.0f);
    // Only a changes sign, so a mirrored motion gets the point reflected across the b axis.
    if (mirror)
        A = -A;
    int32_t B = int32_t(b * 10000.0f);
    out[0] = baseX + float(mtCosMul(d, A) + mtSinMul(-d, B)) * (c * 0.01f) * 0.01f;
    out[1] = baseZ + float(mtCosMul(d, B) - mtSinMul(-d, A)) * (c * 0.01f) * 0.01f;
}

void phsCelebOffsetFromActor(SceneActor *actor, float a, float b, float c, float out[2])
{
    const PlayerObject *p = actor->player;
    // Uses the facing rather than the heading, and the mirror flag of the running motion, so the
    // point follows the pose as it is shown.
    phsCelebOffsetPoint(p->posX, p->posZ, p->facing, p->motion->mirror, a, b, c, out);
}

// ---------------------------------------------------------------------------
// Go-to fields.

uint32_t phsCelebFlagsGet(SceneActor *actor) { return actor->work->goFlags; }
uint16_t phsCelebMoveMotionGet(SceneActor *actor) { return actor->work->goMoveMotion; }
uint8_t phsCelebMoveKindGet(SceneActor *actor) { return actor->work->goMoveKind; }
uint8_t phsCelebPhaseGet(SceneActor *actor) { return actor->work->goPhase; }
int32_t phsCelebIsSpecialMove(SceneActor *actor) { return actor->work->goMoveMotion == MOT_ID_SUB_WALK; }
void phsCelebMirrorStore(SceneActor *actor, uint8_t v) { actor->work->goMirror = v; }

uint16_t phsCelebPickMoveMotion(SceneActor *actor)
{
    // Flag 0x40 pins kinds 3 and 4 to one fixed motion, with no draw.
    bool plain = (actor->work->goFlags & 0x40) != 0;
    switch (actor->work->goMoveKind) {
    case 1: mtRandom(1); return MOT_ID_WALK;
    case 2: mtRandom(1); return MOT_ID_SUB_WALK;
    case 3:
        if (plain)
            return MOT_ID_SUB_WALK_LONG;
        // The scorer chooses between two motions of kind 3, while his team-mates draw from 1034,
        // 1035 and 1036.
        if (actor->player->id == matchState.kickerId)
            return mtRandom(2) == 0 ? MOT_ID_SUB_WALK_LONG : 1036;
        return uint16_t(1034 + mtRandom(3));
    case 4: {
        if (plain)
            return 1032;
        static const uint16_t runs[3] = {1032, 1159, 1160};
        return runs[mtRandom(3)];
    }
    case 5: mtRandom(1); return 1158;
    case 6: mtRandom(1); return MOT_ID_LAST_STRIDES;
    // An unknown kind keeps the motion already stored, just as phsCelebMoveSpeedOf keeps the
    // current speed.
    default: return actor->work->goMoveMotion;
    }
}

// The reverse of phsCelebPickMoveMotion: a motion added there needs its id here, or it is taken
// for kind 1, the answer for every unknown id.
uint8_t phsCelebMoveKindOf(uint16_t m)
{
    if (m == MOT_ID_WALK) return 1;
    if (m == MOT_ID_SUB_WALK) return 2;
    if (m >= 1034 && m <= 1036) return 3;
    if (m == 1032 || m == 1159 || m == 1160) return 4;
    if (m == 1158) return 5;
    if (m == MOT_ID_LAST_STRIDES) return 6;
    return 1;
}

uint16_t phsCelebMoveSpeedOf(SceneActor *actor)
{
    static const uint16_t speeds[6] = {0, 1664, 3328, 4352, 6400, 7424};
    uint8_t k = actor->work->goMoveKind;
    if (k >= 1 && k <= 5)
        return speeds[k];
    // Kind 6 has no fixed speed and runs at the player's own run speed.
    if (k == 6)
        return uint16_t(actor->player->runSpeed);
    return uint16_t(actor->player->speed);
}
