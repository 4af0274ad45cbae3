// The skinned test model (six boxes on six bones) as a loose file of the
// data set, checked with the renderer's own image check.
#include "tools/mkdata/model/gen_testmodel.h"
#include "tools/mkdata/mkdata.h"

#include "gfx/r3d.h"

#include <cstdio>

static bool mkTestModel(MkOut &out)
{
    std::vector<uint8_t> img = testmodel::image();
    int32_t check = gfxModelImageCheck(img.data(), (uint32_t)img.size());
    if (check) {
        fprintf(stderr, "mkdata: test model: %s\n", gfxModelCheckText(check));
        return false;
    }
    return mkWriteFile(out, "dat/test_model.mdl", img);
}

MKDATA_STEP("testmodel", mkTestModel);
