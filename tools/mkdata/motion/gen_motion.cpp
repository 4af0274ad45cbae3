// mkdata step for the motion data: the fixed banks, the motion sets (special
// packs and style sets) and the entrance style sets, as entries of the common
// data archive.
#include "tools/mkdata/mkdata.h"

#include <string>
#include <utility>

#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

bool genMotion(MkOut &out)
{
    std::vector<MotContentFile> files;
    std::string err;
    if (!motBuildContent(&files, &err)) {
        mkError("%s", err.c_str());
        return false;
    }
    for (MotContentFile &f : files) {
        MkBlock block;
        block.bytes = std::move(f.bytes);
        block.pack = MK_PACK_ZLIB;
        mkAddEntry(out, "0_TEXT.AFS", f.fileId & 0xffff, std::move(block));
    }
    return true;
}

}  // namespace

MKDATA_STEP("motion", genMotion);
