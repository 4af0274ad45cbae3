// The stadium cuts' props: the warm-up's crowd figures (sets 0-3, one
// resource each) and the crowd displays (sets 4-27, two sets a resource:
// the even set takes the resource's first placement list, the odd set its
// second).  A resource is a scene prop file whose data block lists two
// placement lists, each a count and that many 32-byte placements.
#include "prg/entrance/ent_local.h"

#include <cstring>

#include "prg/model/model.h"
#include "prg/scene/scene.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"

namespace {

enum : uint8_t {
    PROPS_CROWD_SETS = 4,        // sets 0-3
    PROPS_FIRST_DISPLAY = 4,
    PROPS_LAST_DISPLAY = 27,
    PROPS_NONE = 28,
    PROPS_SECOND_TABLE_LO = 6,   // sets 6 and 7 dress their figures from the second table
    PROPS_SECOND_TABLE_HI = 7,
};
// A display's figures are model instances: a share of the model layer's 32.
enum : uint32_t { PLACED_MAX = 16, PLACEMENT_BYTES = 32, TABLE_PAIRS = 4 };

// The figures are made a little over a third of their model's size.
constexpr float FIGURE_SCALE = 0.390625f;

}  // namespace

// A set's resource: scene file 40-43 for the crowd-figure sets, 44-55 for
// the displays.
uint32_t scnPropsResource(uint8_t set)
{
    if (set < PROPS_CROWD_SETS)
        return uint32_t(PHS_CROWD_SCENE_FILE_FIRST) + set;
    return uint32_t(PHS_CROWD_SCENE_FILE_FIRST) + uint32_t(PROPS_CROWD_SETS) + (set - PROPS_FIRST_DISPLAY) / 2u;
}

namespace {

// The figures' texture pairs {shirt, scarf}, by position from the end of
// a placement list; the wet display (sets 6-7) wears the second table.
const uint16_t kFigureTextures[2][TABLE_PAIRS][2] = {
    {{36340, 36341}, {36342, 36343}, {36344, 36345}, {36346, 36347}},
    {{36346, 36341}, {36344, 36343}, {36342, 36345}, {36340, 36347}},
};

// One prop model a resource: the crowd figure.
const PhsPropEntry kFigure = {0, 1, {}, 0, {}, {1.0f, 1.0f, 1.0f}, {}};

struct PropsWork {
    PhsPropSlot      slot[1];
    PhsPropDescriptor descriptor;
    const void      *placement[2];
    PhsPropSlot      placedSlot[PLACED_MAX];
    EntPlacedFigure  placed[PLACED_MAX];
    int32_t          placedCount;
};
PropsWork s_props;

bool displaySet(uint8_t set) { return set >= PROPS_FIRST_DISPLAY && set <= PROPS_LAST_DISPLAY; }

// Placement list i (0 or 1) of the loaded resource: its count word, then
// the placements.  Null when the resource has none or it does not fit in
// the data block.
const uint8_t *placementList(uint32_t i, uint32_t *count)
{
    const uint8_t *d = static_cast<const uint8_t *>(phsPropSetTable2());
    uint32_t bytes = phsPropSetTable2Bytes(), lists = 0, listAddr = 0;
    *count = 0;
    if (!d || bytes < 8)
        return nullptr;
    std::memcpy(&lists, d, 4);
    std::memcpy(&listAddr, d + 4, 4);
    if (i >= lists)
        return nullptr;
    const uint8_t *table = reinterpret_cast<const uint8_t *>(uintptr_t(listAddr));
    if (table < d + 8 || size_t(table - d) + 4 * (size_t(i) + 1) > bytes)
        return nullptr;
    uint32_t addr = 0;
    std::memcpy(&addr, table + 4 * i, 4);
    const uint8_t *list = reinterpret_cast<const uint8_t *>(uintptr_t(addr));
    if (list < d || size_t(list - d) + 4 > bytes)
        return nullptr;
    uint32_t n = 0;
    std::memcpy(&n, list, 4);
    size_t room = (bytes - size_t(list - d) - 4) / PLACEMENT_BYTES;
    if (n > room)
        return nullptr;
    *count = n;
    return list;
}

// The display's figures: one placed model a placement, scaled, with its
// texture pair counted from the end of the list.
void placedCreate(uint8_t set)
{
    uint32_t n = 0;
    const uint8_t *list = placementList(set & 1u, &n);
    if (!list)
        return;
    if (n > PLACED_MAX)
        n = PLACED_MAX;
    int32_t table = set >= PROPS_SECOND_TABLE_LO && set <= PROPS_SECOND_TABLE_HI ? 1 : 0;
    for (uint32_t k = 0; k < n; k++) {
        PhsPropSlot &slot = s_props.placedSlot[k];
        const float *at = reinterpret_cast<const float *>(list + 4 + k * PLACEMENT_BYTES);
        phsPropCreate(&slot, kFigure.meshIndex, kFigure.skeletonKind, kFigure.flags, kFigure.scale);
        if (!slot.instance)
            break;
        phsPropPlace(&slot, at, nullptr, nullptr);
        for (int32_t r = 0; r < 3; r++)
            for (int32_t c = 0; c < 3; c++)
                slot.instance->matrix.m[r][c] *= FIGURE_SCALE;
        uint32_t fromEnd = n - 1 - k;
        EntPlacedFigure &f = s_props.placed[k];
        f.instance = slot.instance;
        f.placement = at;
        f.texture[0] = kFigureTextures[table][fromEnd % TABLE_PAIRS][0];
        f.texture[1] = kFigureTextures[table][fromEnd % TABLE_PAIRS][1];
        s_props.placedCount = int32_t(k + 1);
    }
    objCreatePlacedModels(s_props.placedCount, list, s_props.placed);
}

void placedFree()
{
    for (int32_t k = 0; k < s_props.placedCount; k++) {
        PhsPropSlot &slot = s_props.placedSlot[k];
        if (!slot.instance)
            continue;
        mdlRemoveFromDrawList(slot.instance);
        mdlDestroyInstance(slot.instance);
        slot = PhsPropSlot{};
        s_props.placed[k] = EntPlacedFigure{};
    }
    s_props.placedCount = 0;
    objDestroyPlacedModels();
}

}  // namespace

void scnPropsPlace(uint8_t set)
{
    uint32_t n = 0;
    s_props.placement[0] = s_props.placement[1] = nullptr;
    if (set < PROPS_CROWD_SETS) {
        s_props.placement[0] = placementList(0, &n);
        s_props.placement[1] = placementList(1, &n);
    } else if (set == 24 || set == 25) {
        s_props.placement[0] = placementList(1, &n);
    } else if (displaySet(set) && set >= 8) {
        s_props.placement[0] = placementList(0, &n);
    }
}

bool scnPropsLoadStep(uint8_t set)
{
    if (set >= PROPS_NONE)
        return true;
    s_props.descriptor = PhsPropDescriptor{scnPropsResource(set), &kFigure, 1};
    if (!phsPropModelsLoadStep(s_props.slot, &s_props.descriptor))
        return false;
    if (displaySet(set))
        placedCreate(set);
    return true;
}

void scnPropsFree(uint8_t set)
{
    if (displaySet(set))
        placedFree();
    s_props.placement[0] = s_props.placement[1] = nullptr;
    if (set < PROPS_NONE) {
        s_props.descriptor = PhsPropDescriptor{scnPropsResource(set), &kFigure, 1};
        phsPropModelsFree(s_props.slot, &s_props.descriptor);
    }
}

const void *scnPropsPlacement(int32_t slot) { return slot == 0 || slot == 1 ? s_props.placement[slot] : nullptr; }
int32_t scnPropsPlacedCount() { return s_props.placedCount; }
const EntPlacedFigure *scnPropsPlaced(int32_t i)
{
    return i >= 0 && i < s_props.placedCount ? &s_props.placed[i] : nullptr;
}
