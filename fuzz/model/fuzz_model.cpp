// Model images: fuzzer bytes checked as the game checks a model image from
// a file; an image the check passes then has every header accessor the
// model system reads before drawing taken, the id table searched and its
// display list walked record by record.
#include <cstddef>
#include <cstdint>

#include "gfx/r3d_local.h"

static void readImage(const uint8_t *image)
{
    gfxModelWorkSize(image);
    gfxModelSharedSize(image);
    gfxModelMorphCount(image);
    gfxModelBoundingVolume(image);
    uint32_t ids = gfxModelIdCount(image);
    for (uint32_t id = 0; id <= ids + 1 && id < 64; id++)
        gfxModelIdIndex(image, id);
    for (const uint8_t *r = gfxModelDisplayList(image); r[0] != DL_END; r += r3dRecordSize(r))
        (void)r[1];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    int32_t code = gfxModelImageCheck(data, uint32_t(size));
    if (code == 0)
        readImage(data);
    else
        (void)gfxModelCheckText(code);
    return 0;
}
