// The celebration's prop sets (a kit-coloured object held in the hands, and
// one that stands at the corner side of the pitch) over the scene prop
// machinery, and the scene file table of our content.
#include "prg/scenes/props/props.h"

#include "prg/scenes/props/prop_files.h"

namespace {

// Scene file index -> content file id; 0 where our content has no file.
const uint32_t kSceneFiles[PHS_SCENE_FILES] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, PHS_FILE_KIT_FIRST, PHS_FILE_KIT_FIRST + 1, PHS_FILE_KIT_FIRST + 2, PHS_FILE_KIT_FIRST + 3, 0, 0, 0, 0, 0,
    0, 0, PHS_FILE_SHOOTOUT_PROPS, PHS_FILE_SHOOTOUT_MOTIONS, PHS_FILE_STRETCHER_PROPS, PHS_FILE_STRETCHER_MOTIONS,
    PHS_FILE_CELEB_PROPS, PHS_FILE_CELEB_MOTIONS, PHS_FILE_SHOW_PROPS_A, PHS_FILE_SHOW_PROPS_B,
    PHS_FILE_CROWD_FIRST, PHS_FILE_CROWD_FIRST + 1, PHS_FILE_CROWD_FIRST + 2, PHS_FILE_CROWD_FIRST + 3,
    PHS_FILE_CROWD_FIRST + 4, PHS_FILE_CROWD_FIRST + 5, PHS_FILE_CROWD_FIRST + 6, PHS_FILE_CROWD_FIRST + 7,
    PHS_FILE_CROWD_FIRST + 8, PHS_FILE_CROWD_FIRST + 9, PHS_FILE_CROWD_FIRST + 10, PHS_FILE_CROWD_FIRST + 11,
    PHS_FILE_CROWD_FIRST + 12, PHS_FILE_CROWD_FIRST + 13, PHS_FILE_CROWD_FIRST + 14, PHS_FILE_CROWD_FIRST + 15,
};

enum : uint32_t { CELEB_PROP_FILE = 36, CELEB_MOTION_FILE = 37 };

const PhsPropEntry kCelebEntries[3] = {
    {2, 1, {}, PHS_PROP_SPRITE | PHS_PROP_MATERIAL, {}, {1.0f, 1.0f, 1.0f}, {}},
    {1, 1, {}, PHS_PROP_SPRITE | PHS_PROP_MATERIAL, {}, {1.0f, 1.0f, 1.0f}, {}},
    {0, 1, {}, 0, {}, {1.0f, 1.0f, 1.0f}, {}},
};

const PhsPropDescriptor kCelebSets[3] = {
    {CELEB_PROP_FILE, &kCelebEntries[0], 1},
    {CELEB_PROP_FILE, &kCelebEntries[1], 1},
    {CELEB_PROP_FILE, &kCelebEntries[2], 1},
};

PhsPropSlot s_celebSlots[1];

}  // namespace

const uint32_t *phsSceneFileTable(uint32_t *count)
{
    *count = PHS_SCENE_FILES;
    return kSceneFiles;
}

const PhsPropDescriptor *phsCelebPropDescriptor(uint32_t set) { return set < 3 ? &kCelebSets[set] : nullptr; }

PhsPropSlot *phsCelebPropSlots() { return s_celebSlots; }

int32_t phsCelebPropLoad(uint32_t set)
{
    phsPropSetLoad(kCelebSets[set < 3 ? set : 0].fileIndex);
    return phsPropMotionsLoad(CELEB_MOTION_FILE, 0);
}

void phsCelebPropFree(uint32_t set)
{
    if (set < 3)
        phsPropModelsFree(s_celebSlots, &kCelebSets[set]);
}
