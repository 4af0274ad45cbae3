// The root tracks of the celebration motions: where a motion's root lies
// relative to the actor, one sample of three signed 16-bit values per two
// motion frames, in the sample format of the contact tracks.  A full track
// gives sample s for frames 2s and 2s + 1 and holds its last sample past its
// end; a single sample holds for the whole motion.  Generic ids are looked
// up under the style set in motion bank slot 5, the others by id.
//
// The samples are those of our own clips: the named ones are the clips'
// measured offsets; the clips of the other listed motions keep their root
// where the contact tracks' default sample puts it.
#include "prg/scenes/phases.h"

#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

enum : uint16_t {
    POOL_DEFAULT = 0,
    POOL_SET65_1434 = 1,      // 4 samples
    POOL_SET66_1434 = 5,
    POOL_1248 = 6,
    POOL_SET120_1435 = 7,     // 35 samples and the end sample
    STYLE_ANY = 255,          // a non-generic motion, by id
};

const int16_t kPool[][3] = {
    {0, -32, -152},
    {15, -298, -513}, {12, -298, -474}, {10, -298, -434}, {7, -298, -394},
    {125, -314, -478},
    {-15, -445, -121},
    {0, -298, -152}, {0, -298, -164}, {0, -298, -176}, {0, -298, -188}, {-1, -298, -200}, {-1, -298, -212},
    {-1, -298, -224}, {-1, -298, -236}, {-2, -298, -248}, {-2, -298, -260}, {-2, -298, -272}, {-2, -298, -284},
    {-3, -298, -296}, {-3, -298, -308}, {-3, -298, -320}, {-3, -298, -332}, {-4, -298, -344}, {-4, -298, -356},
    {-4, -298, -368}, {-4, -298, -380}, {-5, -298, -392}, {-5, -298, -404}, {-5, -298, -416}, {-5, -298, -428},
    {-6, -298, -440}, {-6, -298, -452}, {-6, -298, -464}, {-6, -298, -476}, {-7, -298, -488}, {-7, -298, -500},
    {-7, -298, -512}, {-7, -298, -524}, {-8, -298, -536}, {-8, -298, -548}, {-8, -298, -560}, {-9, -298, -572},
};

// Motions first..last of a style (STYLE_ANY: by id) have a track: full
// tracks of `count` samples from `pool`, single samples at `pool`.
struct RootEntry {
    uint8_t  style;
    uint16_t first, last;
    uint8_t  full;
    uint16_t pool;
    uint16_t count;
};

#define FULL(style, id) {style, id, id, 1, POOL_DEFAULT, 1}
#define ONE(style, a, b) {style, a, b, 0, POOL_DEFAULT, 1}

const RootEntry kEntries[] = {
    {65, 1434, 1434, 1, POOL_SET65_1434, 4}, FULL(65, 1439), FULL(65, 1444), FULL(65, 1445), FULL(65, 1454),
    FULL(65, 1459),
    {66, 1434, 1434, 0, POOL_SET66_1434, 1}, ONE(66, 1435, 1439),
    ONE(67, 1434, 1436),
    ONE(69, 1435, 1436),
    FULL(72, 1434), ONE(72, 1435, 1437),
    FULL(73, 1434), ONE(73, 1435, 1437),
    ONE(75, 1434, 1434),
    ONE(79, 1434, 1435),
    ONE(99, 1435, 1436),
    FULL(112, 1434), ONE(112, 1435, 1436),
    ONE(114, 1434, 1435),
    FULL(115, 1434), ONE(115, 1435, 1442),
    FULL(117, 1434), ONE(117, 1436, 1438),
    ONE(119, 1434, 1439),
    FULL(120, 1434), {120, 1435, 1435, 1, POOL_SET120_1435, 36}, ONE(120, 1436, 1436),
    FULL(122, 1456), FULL(122, 1457),
    ONE(123, 1434, 1451),
    ONE(124, 1434, 1439),
    FULL(125, 1436), FULL(125, 1437), FULL(125, 1440), FULL(125, 1443), ONE(125, 1441, 1442), ONE(125, 1444, 1447),
    FULL(126, 1436), FULL(126, 1437), FULL(126, 1440), FULL(126, 1443), FULL(126, 1446), ONE(126, 1441, 1442),
    ONE(126, 1444, 1445), ONE(126, 1447, 1448),
    FULL(127, 1436), FULL(127, 1437), FULL(127, 1440), FULL(127, 1443), ONE(127, 1441, 1442), ONE(127, 1444, 1447),
    ONE(128, 1436, 1437), ONE(128, 1440, 1443),
    FULL(STYLE_ANY, 1326), FULL(STYLE_ANY, 1373), FULL(STYLE_ANY, 1374), FULL(STYLE_ANY, 1384),
    {STYLE_ANY, 1248, 1248, 0, POOL_1248, 1}, ONE(STYLE_ANY, 1249, 1251), ONE(STYLE_ANY, 1260, 1267),
    ONE(STYLE_ANY, 1276, 1281), ONE(STYLE_ANY, 1329, 1330), ONE(STYLE_ANY, 1366, 1369), ONE(STYLE_ANY, 1375, 1376),
    ONE(STYLE_ANY, 1392, 1392),
};

#undef FULL
#undef ONE

}  // namespace

void phsCelebRootTrack(uint16_t motionId, int32_t s, uint8_t *trackKind, int16_t out[3])
{
    *trackKind = motRecTrackKind(*motGetClip(motionId));
    uint32_t style = STYLE_ANY;
    if (motionId >= 1434 && motionId <= 1481)
        style = phsCelebStyleLoaded();
    const int16_t *sample = kPool[POOL_DEFAULT];
    for (const RootEntry &e : kEntries) {
        if (e.style != style || motionId < e.first || motionId > e.last)
            continue;
        int32_t i = 0;
        if (e.full)
            i = s < 0 ? 0 : (s < e.count ? s : e.count - 1);
        sample = kPool[e.pool + i];
        break;
    }
    out[0] = sample[0];
    out[1] = sample[1];
    out[2] = sample[2];
}
