// mkdata step for the model content: the player image (players, keepers
// and the referee share its rig and mesh; their kits are textures), the
// ball and its shadow, and the seven match balls' textures (the pitch and
// the stadium are the venue's sets, gen_venue.cpp).
#include "tools/mkdata/mkdata.h"

#include <string>
#include <utility>

#include "prg/model/mdl_image.h"
#include "prg/model/mdl_mesh.h"
#include "prg/matchflow/mf_ball_files.h"
#include "tools/mkdata/art/teximage_write.h"

namespace {

void addImage(MkOut &out, uint32_t fileId, std::vector<uint8_t> bytes)
{
    MkBlock block;
    block.bytes = std::move(bytes);
    block.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", fileId & 0xffff, std::move(block));
}

// Panel colours of the seven match balls.
const uint8_t kBallPanels[MFL_BALL_KINDS][3] = {
    {20, 20, 24}, {200, 30, 30}, {30, 60, 180}, {230, 180, 20}, {30, 140, 60}, {120, 40, 150}, {240, 110, 20},
};

bool genModel(MkOut &out)
{
    addImage(out, MDL_FILE_PLAYER, mdlPlayerImage());
    addImage(out, MDL_FILE_BALL, mdlBallImage());
    addImage(out, MDL_FILE_SHADOW, mdlShadowImage());
    // Ball kind k: the first file of its pair holds the ball's texture
    // block, the second the same image for the registry (texture 140).
    for (uint32_t k = 0; k < MFL_BALL_KINDS; k++) {
        std::vector<uint8_t> rgba(32 * 32 * 4), image;
        mdlBallTexture(kBallPanels[k], rgba.data());
        std::string why;
        if (!mkTexImageFromRgba(MDL_TEXID_BALL, 4, 32, 32, rgba.data(), &image, &why)) {
            mkError("ball texture %u: %s", k, why.c_str());
            return false;
        }
        addImage(out, mflBallFiles[k][0], image);
        addImage(out, mflBallFiles[k][1], std::move(image));
    }
    return true;
}

}  // namespace

MKDATA_STEP("model", genModel);
