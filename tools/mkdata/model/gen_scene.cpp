// mkdata step for the venue data: stadiums, environments, lights, camera
// shots, boards and goal-net resources, built by the scene layer itself.
#include "tools/mkdata/mkdata.h"

#include "prg/scene/scene.h"

namespace {

bool genScene(MkOut &out)
{
    MkBlock block;
    block.bytes = scnVenueFileBuild();
    if (objVenueInstall(block.bytes.data(), static_cast<uint32_t>(block.bytes.size())) != SCN_OK) {
        mkError("venue data fails its own checks");
        return false;
    }
    objVenueDataRelease();
    block.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", SCN_VENUE_FILE & 0xffff, std::move(block));
    return true;
}

}  // namespace

MKDATA_STEP("scene", genScene);
