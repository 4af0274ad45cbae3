// The ceremony show's props over the scene props' loader: the show type's
// trophy (one of four, by the type modulo 4) and its stand, and the shots'
// prop sets.  Our staging: the trophy waits on its stand in front of the
// squad while the presenters come and hand it over, the captain holds it
// up high when the squad celebrates, and it is back on its stand in front
// of the squad in the closing shots.
#include "prg/game/show_props.h"

#include "prg/camera/show.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"

namespace {

enum : uint32_t { SET_FILE_A = 38, SET_FILE_B = 39, SCENE_PROPS = 2, SHOWN_OUTFIELD = 2 };
enum : int32_t { POINT_FEET = 0, POINT_RAISED, POINT_STAND_TOP, COMMON_POINTS };
constexpr int32_t POINT_STAND = RPL_SHOW_POINT_TYPE_FIRST, POINT_ON_STAND = POINT_STAND + 1, TYPE_POINTS = 2;
constexpr uint8_t FIXED_STAND = RPL_SHOW_CAST_FIXED + POINT_STAND, FIXED_ON_STAND = RPL_SHOW_CAST_FIXED + POINT_ON_STAND;
constexpr float RISE = 1.5f;

// The points, model units (y negative up; the cameras stand on the low-z
// side, so a negative z is in front of the squad): from a followed actor's
// position, or from the pitch's centre for a fixed point.
struct Point {
    float x, y, z;
};
const Point kCommonPoints[COMMON_POINTS] = {
    {0.0f, 0.0f, 0.0f},        // at the feet
    {0.0f, -98.0f, -4.0f},     // held up over the head
    {0.0f, -40.0f, 0.0f},      // on the stand's top, from the stand
};
// Where the stand is for a show type: our staging has it in the same
// place, between the presenters in front of the squad, for every type.
const Point kTypePoints[TYPE_POINTS] = {
    {0.0f, 0.0f, -34.0f},      // the stand
    {0.0f, -40.0f, -34.0f},    // the trophy on it
};

// The sets the shots name (shots 0 and 14 name none; sets 2 and 4, the
// presenters' and the squad's first shots, show no prop; the closing
// shots' sets 13 and 14 put the trophy back on its stand).
const RplShowPropEntry kSetStand[] = {
    {RPL_SHOW_PROP_STAND, RPL_PROP_ATTACH, {0, FIXED_STAND}},
    {RPL_SHOW_PROP_TROPHY, RPL_PROP_ATTACH, {0, FIXED_ON_STAND}},
    {},
};
const RplShowPropEntry kSetRaised[] = {
    {RPL_SHOW_PROP_STAND, RPL_PROP_ATTACH, {0, FIXED_STAND}},
    {RPL_SHOW_PROP_TROPHY, RPL_PROP_ATTACH, {POINT_RAISED, 1}},   // the captain's slot in shots 9-11
    {},
};
const RplShowPropEntry kSetNone[] = {{}};

// Descriptors by the type modulo 4: the trophy (mesh 0 or 1 of its file)
// and the stand.
const PhsPropEntry kEntries[4][SCENE_PROPS] = {
    {{0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}, {PHS_SHOW_PROP_STAND, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}},
    {{1, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}, {PHS_SHOW_PROP_STAND, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}},
    {{0, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}, {PHS_SHOW_PROP_STAND, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}},
    {{1, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}, {PHS_SHOW_PROP_STAND, 0, {}, PHS_PROP_SKINNED, {}, {1.0f, 1.0f, 1.0f}, {}}},
};
const PhsPropDescriptor kDescriptors[4] = {
    {SET_FILE_A, kEntries[0], SCENE_PROPS},
    {SET_FILE_A, kEntries[1], SCENE_PROPS},
    {SET_FILE_B, kEntries[2], SCENE_PROPS},
    {SET_FILE_B, kEntries[3], SCENE_PROPS},
};

PhsPropSlot s_slots[RPL_SHOW_PROP_SLOTS];

const PhsPropDescriptor &descriptorOf(int32_t type) { return kDescriptors[type & 3]; }

PhsPropSlot *slotOf(int32_t slot)
{
    return slot >= 0 && slot < RPL_SHOW_PROP_SLOTS && s_slots[slot].instance ? &s_slots[slot] : nullptr;
}

const Point *pointOf(int32_t code)
{
    if (code < COMMON_POINTS)
        return &kCommonPoints[code];
    if (code >= RPL_SHOW_POINT_TYPE_FIRST && code < RPL_SHOW_POINT_TYPE_FIRST + TYPE_POINTS)
        return &kTypePoints[code - RPL_SHOW_POINT_TYPE_FIRST];
    return nullptr;
}

void hide(PhsPropSlot *p)
{
    p->useCount = 0;
    p->instance->drawEnable = 0;
}

// The shown team's texture on the props in place of team texture 36038:
// the kit atlas of PlayerObject 2, an outfield player of the shown squad
// in every show (0 while it has none).
void teamTexture(PhsPropSlot *p)
{
    const ModelObject *m = mdlActorModel(&motPlayers[SHOWN_OUTFIELD]);
    p->instance->texReplaceId = MDL_TEXID_SHOW_TEAM;
    p->instance->texReplaceNumber = m ? mdlKitTexture(m) : 0;
}

}  // namespace

const RplShowPropEntry *rplShowPropSet(int32_t set)
{
    switch (set) {
    case 3:
    case 5:
    case 13:
    case 14: return kSetStand;
    case 10: return kSetRaised;
    default: return set > 0 ? kSetNone : nullptr;
    }
}

uint32_t rplShowPropFile(int32_t type) { return (type & 3) < 2 ? PHS_FILE_SHOW_PROPS_A : PHS_FILE_SHOW_PROPS_B; }

int32_t rplShowTrophyMesh(int32_t type) { return descriptorOf(type).entries[RPL_SHOW_PROP_TROPHY].meshIndex; }

int32_t rplShowPropsLoad(uint8_t type)
{
    if (!phsPropModelsLoadStep(s_slots, &descriptorOf(type)))
        return 0;
    for (PhsPropSlot &p : s_slots)
        if (p.instance) {
            hide(&p);
            teamTexture(&p);
        }
    return 1;
}

void rplShowPropsFree(uint8_t type) { phsPropModelsFree(s_slots, &descriptorOf(type)); }

void rplShowPropsClear(uint8_t)
{
    for (PhsPropSlot &p : s_slots)
        if (p.instance)
            hide(&p);
}

void rplShowPropAttach(int32_t slot, const uint8_t *data)
{
    PhsPropSlot *p = slotOf(slot);
    if (!p)
        return;
    uint8_t cast = data[1];
    const Point *at = pointOf(cast < RPL_SHOW_CAST_FIXED ? data[0] : cast - RPL_SHOW_CAST_FIXED);
    if (!at)
        return;
    float placement[8] = {at->x, at->y, at->z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (cast >= RPL_SHOW_CAST_FIXED) {
        // A fixed point of the stage, on the other side when the show is.
        if (rplShow.mirrored)
            placement[0] = -placement[0];
        phsPropPlace(p, placement, nullptr, nullptr);
        return;
    }
    PlayerObject *actor = cast < RPL_SHOW_SLOTS ? rplShow.cast[cast] : nullptr;
    if (!actor || !actor->motion->shown) {
        hide(p);
        return;
    }
    phsPropPlace(p, placement, actor, nullptr);
}

void rplShowPropsRun(uint8_t set, int32_t reset, int32_t held)
{
    // Our props have no animations of their own: a reset has nothing to
    // start again.
    (void)reset;
    // The squad's atlas can move while the show runs (a model's colours
    // settled after the props loaded): the team texture follows it.
    for (PhsPropSlot &p : s_slots)
        if (p.instance)
            teamTexture(&p);
    const RplShowPropEntry *e = rplShowPropSet(set);
    for (; e && e->routine != RPL_PROP_NONE; e++) {
        if (held && e->slot >= RPL_SHOW_PROP_HELD_FIRST && e->slot <= RPL_SHOW_PROP_HELD_LAST)
            continue;
        if (e->routine == RPL_PROP_ATTACH)
            rplShowPropAttach(e->slot, e->data);
        if (e->slot == RPL_SHOW_PROP_RISING)
            if (PhsPropSlot *p = slotOf(e->slot))
                p->instance->matrix.m[3][1] -= RISE;
    }
}

ModelInstance *rplShowPropInstance(int32_t slot)
{
    PhsPropSlot *p = slotOf(slot);
    return p ? p->instance : nullptr;
}
