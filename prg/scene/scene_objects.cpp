// Scene-object kinds, sets, switches and the effect emitters.
#include <cstring>

#include "prg/scene/scene_local.h"

namespace {

// Keeps the switches, kind masks and tuning values of the scene-object layer in one static record,
// together with three fixed pools for effects. Emitters write into a pool's next slot and
// overwrite what was there; objFrameJob then moves the turf and spray particles once per call,
// while marks stay where they were put. A kind has to be created before it can be shown, and turf
// and marks are dropped while their kind is hidden. objReset empties the record, so the enable
// switch, heap areas and frame hook have to be set after it.
struct ObjLayer {
    uint8_t  enabled;
    uint8_t  animation;
    uint8_t  effectSound;
    uint8_t  set;
    int32_t  resourceArea;
    int32_t  poolArea;
    uint16_t created;
    // Stays a subset of created: objShow masks with created, and objDestroy clears the bit in
    // both.
    uint16_t shown;
    ObjKindValues values;
    ObjParticle turf[OBJ_TURF_COUNT];
    ObjMark     marks[OBJ_MARK_COUNT];
    ObjParticle spray[OBJ_SPRAY_COUNT];
    // The slot the next emit takes in each pool, kept below that pool's count.
    uint32_t    turfNext, markNext, sprayNext;
};

ObjLayer s_obj;
void (*s_frameHook)();

constexpr float TURF_GRAVITY = 0.35f;     // PitchUnits per frame per frame, downward (+y)
constexpr uint16_t TURF_LIFE = 90;

void clearValues()
{
    std::memset(&s_obj.values, 0, sizeof s_obj.values);
    // Zero would read as a running entry 0, so the stopped state needs -1, the value objKind7Stop
    // also writes.
    s_obj.values.kind7Running = -1;
}

void clearEffects()
{
    std::memset(s_obj.turf, 0, sizeof s_obj.turf);
    std::memset(s_obj.marks, 0, sizeof s_obj.marks);
    std::memset(s_obj.spray, 0, sizeof s_obj.spray);
    // The cursors go back together with the pools, so the next emit fills slot 0 again.
    s_obj.turfNext = s_obj.markNext = s_obj.sprayNext = 0;
}

// The slots are used round-robin: a new particle replaces the oldest.
ObjParticle *takeSlot(ObjParticle *pool, uint32_t count, uint32_t *next)
{
    ObjParticle *p = &pool[*next % count];
    *next = (*next + 1) % count;
    // The wipe matters for turf, which sets no decay: a value left by the slot's last user would
    // make the clod shrink.
    std::memset(p, 0, sizeof *p);
    p->live = 1;
    return p;
}

// Position moves before gravity is added, so a particle's first step uses its emitted velocity
// unchanged. From y = -1 with velocity -0.7 it goes to -1.7, peaks near -2.05, and comes down past
// 0 on the sixth step, where it ends.
void moveParticles(ObjParticle *pool, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++) {
        ObjParticle &p = pool[i];
        if (!p.live)
            continue;
        for (int k = 0; k < 3; k++)
            p.pos[k] += p.vel[k];
        p.vel[1] += TURF_GRAVITY;
        // Decay 0 means a constant size, and the size limit below is then skipped too. With size
        // 20 and decay 0.5 the sizes run 10, 5, 2.5, 1.25, 0.625, so the fifth step ends the
        // particle if nothing did so earlier.
        if (p.decay > 0.0f)
            p.size *= p.decay;
        p.age++;
        // Down on the grass again, worn out, or too small to see.
        if (p.pos[1] >= 0.0f || p.age >= TURF_LIFE || (p.decay > 0.0f && p.size < 1.0f))
            p.live = 0;
    }
}

}  // namespace

void objReset()
{
    std::memset(&s_obj, 0, sizeof s_obj);
    // -1 means no area chosen; 0 would count as a valid area number after the memset.
    s_obj.resourceArea = -1;
    s_obj.poolArea = -1;
    clearValues();
    scnGoalNetsReset();
    scnPartsReset();
    objDestroyPlacedModels();
    // Frees the venue's copied blocks and also zeroes the parts' default flags, then resets the
    // parts once more, so the parts end with flags 0.
    objVenueRelease();
    s_frameHook = nullptr;
}

void objEnable(int32_t value) { s_obj.enabled = value != 0; }
int32_t objEnabled() { return s_obj.enabled; }
void objEnableAnimation(int32_t on) { s_obj.animation = on != 0; }
int32_t objAnimationEnabled() { return s_obj.animation; }
void objEnableEffectSound(int32_t on) { s_obj.effectSound = on != 0; }
int32_t objEffectSoundOn() { return s_obj.effectSound; }
void objSetResourceHeapArea(int32_t area) { s_obj.resourceArea = area; }
void objSetPoolHeapArea(int32_t area) { s_obj.poolArea = area; }
int32_t objResourceHeapArea() { return s_obj.resourceArea; }
int32_t objPoolHeapArea() { return s_obj.poolArea; }

// Starts with empty effect pools and fresh nets. The play and replay selectors change only the set
// number, so marks and particles carry over between those two.
void objResetMatchSet()
{
    s_obj.set = OBJ_SET_MATCH;
    clearEffects();
    scnGoalNetsReset();
}
void objSelectPlaySet() { s_obj.set = OBJ_SET_PLAY; }
void objSelectReplaySet() { s_obj.set = OBJ_SET_REPLAY; }
void objResetToDefaultSet()
{
    s_obj.set = OBJ_SET_DEFAULT;
    clearEffects();
}
uint8_t objCurrentSet() { return s_obj.set; }

void objCreate(uint16_t mask) { s_obj.created |= mask; }
// Clears the shown bits as well, so a kind created again later stays hidden until objShow is
// called for it.
void objDestroy(uint16_t mask)
{
    s_obj.created &= static_cast<uint16_t>(~mask);
    s_obj.shown &= static_cast<uint16_t>(~mask);
}
void objDestroyAll() { objDestroy(0xffff); }
void objCreateDefaultSet()
{
    // Create has to come first, because objShow drops kinds that are not created yet.
    objCreate(OBJ_DEFAULT_KINDS);
    objShow(OBJ_DEFAULT_KINDS);
}
void objCreateKinds12() { objCreate((1u << OBJ_KIND_GOALS) | (1u << OBJ_KIND_BOARDS)); }
void objDestroyKinds12() { objDestroy((1u << OBJ_KIND_GOALS) | (1u << OBJ_KIND_BOARDS)); }
// With created 0x0006, a mask of 0x0016 adds only 0x0006; bit 4 is ignored and not remembered for
// a later create.
void objShow(uint16_t mask) { s_obj.shown |= mask & s_obj.created; }
void objHide(uint16_t mask) { s_obj.shown &= static_cast<uint16_t>(~mask); }
void objShowKinds124() { objShow((1u << OBJ_KIND_GOALS) | (1u << OBJ_KIND_BOARDS) | (1u << OBJ_KIND_BANNERS)); }
uint16_t objCreatedKinds() { return s_obj.created; }
uint16_t objShownKinds() { return s_obj.shown; }
// The range test comes first: kind 16 and above answer 0 without being shifted.
int32_t objKindActive(uint8_t kind) { return kind < 16 && ((s_obj.shown >> kind) & 1); }

const ObjKindValues *objKindValues() { return &s_obj.values; }
void objSetKind7Entries(uint16_t mask) { s_obj.values.kind7Entries = mask; }
void objSetKind7Mode(int32_t entry, int32_t mode)
{
    if (entry >= 0 && entry < 16)
        s_obj.values.kind7Mode[entry] = static_cast<uint8_t>(mode);
}
void objSetKind6Value(int32_t value) { s_obj.values.kind6Value = value; }
void objKind7Start(int32_t n) { s_obj.values.kind7Running = n; }
void objKind7Stop() { s_obj.values.kind7Running = -1; }
void objKind4SetValues(int32_t a, int32_t b)
{
    s_obj.values.kind4A = a;
    s_obj.values.kind4B = b;
}
// Stays set until objReset clears the values; no setter here takes it back.
void objKind4SetFlag() { s_obj.values.kind4Flag = 1; }
void objKind12SetValue(int32_t side, int32_t value)
{
    if (side == 0 || side == 1)
        s_obj.values.kind12Value[side] = value;
}
void objSetCounterWord(int32_t value) { s_obj.values.counterWord = value; }
void objKind5Thin() { s_obj.values.kind5Thin = 1; }
void objKind5SetFlag(int32_t value) { s_obj.values.kind5Flag = value; }
void objSetFrameSlot(int32_t slot, int32_t value)
{
    if (slot >= 0 && slot < 16)
        s_obj.values.frameSlot[slot] = static_cast<uint8_t>(value);
}
void objKind15SetMode(int32_t mode) { s_obj.values.kind15Mode = mode; }
void objKind15SetEntry(int32_t entry, uint32_t value, const int16_t rect[4])
{
    if (entry < 0 || entry >= OBJ_KIND15_ENTRIES || !rect)
        return;
    s_obj.values.kind15Value[entry] = value;
    // The size is taken from the destination row, since rect is a pointer here and its sizeof
    // would be the pointer's size.
    std::memcpy(s_obj.values.kind15Rect[entry], rect, sizeof s_obj.values.kind15Rect[entry]);
}
void objKind15SetFade(int32_t fade) { s_obj.values.kind15Fade = fade; }

void objEmitTurf(const float pos[3], const float vec[3])
{
    if (!objKindActive(OBJ_KIND_TURF))
        return;
    ObjParticle *p = takeSlot(s_obj.turf, OBJ_TURF_COUNT, &s_obj.turfNext);
    for (int k = 0; k < 3; k++) {
        p->pos[k] = pos[k];
        p->vel[k] = vec[k];
    }
    // A clod starts just above the grass so the first step does not end it.
    if (p->pos[1] > -1.0f)
        p->pos[1] = -1.0f;
    p->size = 8.0f;
}

void objEmitMarks(const float pos[3], const float unitDir[3], float strength)
{
    if (!objKindActive(OBJ_KIND_MARKS))
        return;
    // Once the ring is full, the oldest mark is overwritten. Marks have no age, so they last until
    // then or until the effects are cleared.
    ObjMark &m = s_obj.marks[s_obj.markNext];
    s_obj.markNext = (s_obj.markNext + 1) % OBJ_MARK_COUNT;
    for (int k = 0; k < 3; k++) {
        m.pos[k] = pos[k];
        m.dir[k] = unitDir[k];
    }
    m.strength = strength;
    m.live = 1;
}

int32_t objKind13Emit(float strength, const float pos[3], const float dir[3], float size, int32_t value, float decay)
{
    // Written as a negated list of accepted ranges, so a NaN in a tested value is refused as well.
    // y is negative upward: the start must be at least 1 unit above the ground and the direction
    // level or upward.
    if (!(pos[1] <= -1.0f && dir[1] <= 0.0f && size >= 20.0f && size < 80.0f && decay >= 0.5f && decay < 1.0f))
        return 0;
    ObjParticle *p = takeSlot(s_obj.spray, OBJ_SPRAY_COUNT, &s_obj.sprayNext);
    for (int k = 0; k < 3; k++) {
        p->pos[k] = pos[k];
        p->vel[k] = dir[k] * strength;
    }
    p->size = size;
    p->decay = decay;
    p->value = value;
    // Spray of both emitters shares one pool; 13 cannot clash with the types 0 to 2 that
    // objKind14Emit stores.
    p->type = 13;
    return 1;
}

// Differs from objKind13Emit in that dir is already the velocity, smaller sizes pass, and a start
// too near the ground is lifted to y = -1 instead of refused.
int32_t objKind14Emit(int32_t type, int32_t value, const float pos[3], const float dir[3], float size, float decay)
{
    if (!(type >= 0 && type <= 2 && dir[1] <= 0.0f && size >= 3.0f && size < 80.0f && decay >= 0.5f && decay < 1.0f))
        return 0;
    ObjParticle *p = takeSlot(s_obj.spray, OBJ_SPRAY_COUNT, &s_obj.sprayNext);
    for (int k = 0; k < 3; k++) {
        p->pos[k] = pos[k];
        p->vel[k] = dir[k];
    }
    if (p->pos[1] > -1.0f)
        p->pos[1] = -1.0f;
    p->size = size;
    p->decay = decay;
    p->value = value;
    p->type = static_cast<uint8_t>(type);
    return 1;
}

const ObjParticle *objTurfParticles() { return s_obj.turf; }
const ObjMark *objMarks() { return s_obj.marks; }
const ObjParticle *objSprayParticles() { return s_obj.spray; }

void objSetFrameHook(void (*hook)()) { s_frameHook = hook; }

void objFrameJob()
{
    if (!s_obj.enabled)
        return;
    // Runs before the movement, so particles the hook emits already take their first step in this
    // frame. While the layer is disabled, the hook is skipped and the particles freeze in place.
    if (s_frameHook)
        s_frameHook();
    moveParticles(s_obj.turf, OBJ_TURF_COUNT);
    moveParticles(s_obj.spray, OBJ_SPRAY_COUNT);
}
