// The ceremony show's props over the scene props' loader: the show type's
// trophy (one of four, by the type modulo 4) and its stand, the shots'
// prop sets, and the shots' prop animation data.  Our staging: the trophy
// waits on its stand in front of the squad while the presenters come and
// hand it over, the captain holds it up high and swings it when the squad
// celebrates, and it stands still on its stand in front of the squad in
// the closing shots.
#include "prg/game/show_props.h"

#include <cstdio>

#include "fs/loader.h"
#include "prg/camera/show.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"

namespace {

enum : uint32_t { SET_FILE_A = 38, SET_FILE_B = 39, SCENE_PROPS = 2, SHOWN_OUTFIELD = 2 };
// The sets whose motion variant the start routine adds, and the prop
// slots it adds it for.
enum : int32_t { SET_CLOSE_A = 13, SET_CLOSE_B = 14, VARIANT_FIRST = 2, VARIANT_LAST_A = 7, VARIANT_LAST_B = 6 };
enum : uint8_t { LOOP = 1, ONCE = 0 };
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
// shots' sets 13 and 14 put the trophy back on its stand, still).
const RplShowPropEntry kSetStand[] = {
    {RPL_SHOW_PROP_STAND, RPL_PROP_ATTACH, {0, FIXED_STAND}},
    {RPL_SHOW_PROP_TROPHY, RPL_PROP_ATTACH, {0, FIXED_ON_STAND}},
    {},
};
const RplShowPropEntry kSetRaised[] = {
    {RPL_SHOW_PROP_STAND, RPL_PROP_ATTACH, {0, FIXED_STAND}},
    // Held up by the captain's slot in shots 9-11, swung over and over.
    {RPL_SHOW_PROP_TROPHY, RPL_PROP_START, {PHS_SHOW_PROP_ANIM_RAISE, 1, RPL_SHOW_NO_FOLLOW, POINT_RAISED, LOOP}},
    {},
};
const RplShowPropEntry kSetClosing[] = {
    {RPL_SHOW_PROP_STAND, RPL_PROP_ATTACH, {0, FIXED_STAND}},
    {RPL_SHOW_PROP_TROPHY, RPL_PROP_START, {PHS_SHOW_PROP_ANIM_STILL, FIXED_ON_STAND, RPL_SHOW_NO_FOLLOW, 0, ONCE}},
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
// The prop animation data: the file staged ahead, the one in place, and
// the last that would not load (asked again only after another).
uint32_t s_dataStaged, s_dataCurrent, s_dataRefused;
// Slots whose animation runs: kept over the set-up's hiding, so a set that
// goes on into the next shot keeps its clock; a new set starts it again.
bool s_animRunning[RPL_SHOW_PROP_SLOTS];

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

// Places the prop at slot p by a point code and a cast code (as attach
// reads them): from the cast slot's actor below 128, else at the fixed
// point (cast code - 128), which follows the actor of cast slot `follow`
// when that names one.  False when the prop is hidden (its actor is).
bool placeBy(PhsPropSlot *p, uint8_t pointCode, uint8_t cast, uint8_t follow)
{
    bool fixed = cast >= RPL_SHOW_CAST_FIXED;
    const Point *at = pointOf(fixed ? cast - RPL_SHOW_CAST_FIXED : pointCode);
    if (!at)
        return false;
    float placement[8] = {at->x, at->y, at->z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t slot = fixed ? follow : cast;
    if (fixed && slot >= RPL_SHOW_SLOTS) {
        // A fixed point of the stage, on the other side when the show is.
        if (rplShow.mirrored)
            placement[0] = -placement[0];
        phsPropPlace(p, placement, nullptr, nullptr);
        return true;
    }
    // Shown only while the actor's model is, as the scene props' attach has
    // it: a shot's set-up that sends an actor off hides only his model.
    PlayerObject *actor = slot < RPL_SHOW_SLOTS ? rplShow.cast[slot] : nullptr;
    const ModelObject *model = actor ? mdlActorModel(actor) : nullptr;
    if (!actor || !actor->motion->shown || !model || !model->shown) {
        hide(p);
        return false;
    }
    phsPropPlace(p, placement, actor, nullptr);
    return true;
}

int32_t motionVariant(int32_t slot, int32_t set)
{
    if (slot < VARIANT_FIRST)
        return 0;
    if (set == SET_CLOSE_A && slot <= VARIANT_LAST_A)
        return rplShowMotionVariant(rplShow.type, SET_CLOSE_A);
    if (set == SET_CLOSE_B && slot <= VARIANT_LAST_B)
        return rplShowMotionVariant(rplShow.type, SET_CLOSE_B);
    return 0;
}

void dataForget()
{
    phsPropMotionsReset();
    for (bool &a : s_animRunning)
        a = false;
    s_dataStaged = s_dataCurrent = s_dataRefused = 0;
}

}  // namespace

const RplShowPropEntry *rplShowPropSet(int32_t set)
{
    switch (set) {
    case 3:
    case 5: return kSetStand;
    case 13:
    case 14: return kSetClosing;
    case 10: return kSetRaised;
    default: return set > 0 ? kSetNone : nullptr;
    }
}

uint32_t rplShowPropFile(int32_t type) { return (type & 3) < 2 ? PHS_FILE_SHOW_PROPS_A : PHS_FILE_SHOW_PROPS_B; }

int32_t rplShowTrophyMesh(int32_t type) { return descriptorOf(type).entries[RPL_SHOW_PROP_TROPHY].meshIndex; }

int32_t rplShowPropsLoad(uint8_t type)
{
    // No animation data of an earlier show (or scene) is taken for this one's.
    if (s_dataStaged || s_dataCurrent)
        dataForget();
    if (!phsPropModelsLoadStep(s_slots, &descriptorOf(type)))
        return 0;
    for (bool &a : s_animRunning)
        a = false;
    for (PhsPropSlot &p : s_slots)
        if (p.instance) {
            hide(&p);
            teamTexture(&p);
        }
    return 1;
}

void rplShowPropsFree(uint8_t type)
{
    phsPropModelsFree(s_slots, &descriptorOf(type));
    dataForget();
}

void rplShowPropsClear(uint8_t)
{
    for (PhsPropSlot &p : s_slots)
        if (p.instance)
            hide(&p);
}

void rplShowPropAttach(int32_t slot, const uint8_t *data)
{
    if (PhsPropSlot *p = slotOf(slot))
        placeBy(p, data[0], data[1], RPL_SHOW_NO_FOLLOW);
}

void rplShowPropStart(int32_t slot, const uint8_t *data, int32_t set)
{
    PhsPropSlot *p = slotOf(slot);
    if (!p)
        return;
    if (!placeBy(p, data[3], data[1], data[2]))
        return;
    // Only a started animation steps: one that found no entry (its data
    // missing or damaged) would step on the pack before, now freed.
    bool &running = s_animRunning[slot];
    if (!running)
        running = phsPropMotionAttach(p->instance, uint32_t(data[0] + motionVariant(slot, set)), nullptr) != 0;
    else
        phsPropMotionStep(p->instance, data[4]);
}

int32_t rplShowPropDataPreload(uint32_t id, int32_t commit)
{
    if (!id || id == s_dataCurrent || id == s_dataRefused)
        return 1;
    if (id != s_dataStaged) {
        if (!fsLoadAllIdle())
            return 0;
        if (!phsPropMotionsLoadFile(id, 1)) {
            if (fsLoadFreeCount() == 0)
                return 0;   // no request free: asked again next frame
            std::fprintf(stderr, "ceremony show: prop data 0x%x not asked for\n", unsigned(id));
            s_dataRefused = id;
            return 1;
        }
        s_dataStaged = id;
        return 0;
    }
    if (!fsLoadIsDone(id))
        return 0;
    if (!commit)
        return 1;
    if (!phsPropMotionsStaged()) {
        // Missing or damaged: the shot's props stand without animations
        // rather than hold the show.
        std::fprintf(stderr, "ceremony show: prop data 0x%x not loaded\n", unsigned(id));
        s_dataRefused = id;
        s_dataStaged = 0;
        return 1;
    }
    phsPropMotionsUnpack();
    s_dataCurrent = id;
    s_dataStaged = 0;
    return 1;
}

uint32_t rplShowPropDataStaged() { return s_dataStaged; }
uint32_t rplShowPropDataCurrent() { return s_dataCurrent; }

void rplShowPropsRun(uint8_t set, int32_t reset, int32_t held)
{
    const RplShowPropEntry *e = rplShowPropSet(set);
    // A new set's animations start again from their first frame.
    for (const RplShowPropEntry *r = e; reset && r && r->routine != RPL_PROP_NONE; r++)
        if (r->routine == RPL_PROP_START && r->slot < RPL_SHOW_PROP_SLOTS)
            s_animRunning[r->slot] = false;
    // The squad's atlas can move while the show runs (a model's colours
    // settled after the props loaded): the team texture follows it.
    for (PhsPropSlot &p : s_slots)
        if (p.instance)
            teamTexture(&p);
    for (; e && e->routine != RPL_PROP_NONE; e++) {
        if (held && e->slot >= RPL_SHOW_PROP_HELD_FIRST && e->slot <= RPL_SHOW_PROP_HELD_LAST)
            continue;
        if (e->routine == RPL_PROP_ATTACH)
            rplShowPropAttach(e->slot, e->data);
        else if (e->routine == RPL_PROP_START)
            rplShowPropStart(e->slot, e->data, set);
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
