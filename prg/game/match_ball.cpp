// The match ball's model and texture for the match's model services.
#include "prg/game/match_ball.h"

#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/match/ball/ball.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"

namespace {

// Draw lists of the ball and its shadow, and their instances' slot counts
// (no skeleton, mesh or morph: one texture slot; the ball has two material
// slots, its own and the shared material of the match image table).
enum : int32_t { BALL_LIST = 1, SHADOW_LIST = 0, BALL_MATERIALS = 2, SHADOW_MATERIALS = 0 };
// The second-table texture modes of the gloss image (ball detail on).
enum : uint32_t { GLOSS_MODE_A = 129, GLOSS_MODE_B = 128 };

struct BallLook {
    void *block;           // the ball kind's texture block (first file)
    void *image;           // the registered copy (second file), texture 140
    ModelInstance *ball, *shadow;
};
BallLook s_look;

void imageRelease()
{
    if (!s_look.image)
        return;
    gfxTexRelease(static_cast<const Texture *>(s_look.image));
    memFree(s_look.image);
    s_look.image = nullptr;
}

void blockLoaded(LoadCallbackRecord *rec)
{
    memFree(s_look.block);
    s_look.block = rec->result.get();
}

// A damaged image is dropped unregistered: the ball then draws untextured.
void imageLoaded(LoadCallbackRecord *rec)
{
    const Texture *t = reinterpret_cast<const Texture *>(rec->result.get());
    if (!t)
        return;
    if (gfxTexImageCheck(t, rec->resultSize) != 0) {
        memFree(rec->result.get());
        return;
    }
    imageRelease();
    s_look.image = rec->result.get();
    TexAdd(t);
}

}  // namespace

void gameBallTextureLoad(uint32_t blockFile, uint32_t imageFile)
{
    fsLoad(blockFile, blockLoaded, nullptr, 0);
    fsLoad(imageFile, imageLoaded, nullptr, 0);
}

void gameBallTextureRelease()
{
    imageRelease();
    memFree(s_look.block);
    s_look.block = nullptr;
}

void gameBallModelCreate()
{
    if (s_look.ball)
        return;
    s_look.ball = mdlCreateInstance(0, 0, 0, 1, BALL_MATERIALS);
    if (!s_look.ball)
        return;
    // The instance's two flag bytes: the first always on, the second on
    // only without the ball detail; the texture slot's first word marks it
    // in use.
    s_look.ball->flags[0] = 1;
    s_look.ball->flags[1] = mdlMatchImageTable.ballDetail == 0 ? 1 : 0;
    mdlSetTextureImage(s_look.ball, 0, s_look.image);
    s_look.ball->textureWord[0] = 1;
    mdlSetMaterialImage(s_look.ball, 0, s_look.image);
    mdlSetMaterialImage(s_look.ball, 1, mdlMatchImageTable.entry[0]);
    if (mdlMatchImageTable.ballDetail == 1) {
        mdlSetMaterialImageB(s_look.ball, 0, mdlMatchImageTable.entry[8]);
        mdlSetImageTexture2(s_look.ball, GLOSS_MODE_A, GLOSS_MODE_B);
    }
    mdlAddToDrawList(s_look.ball, BALL_LIST);
    s_look.ball->drawEnable = 1;
    if (s_look.shadow)
        mdlDestroyInstance(s_look.shadow);
    s_look.shadow = mdlCreateInstance(0, 0, 0, 1, SHADOW_MATERIALS);
    if (s_look.shadow) {
        mdlSetTextureImage(s_look.shadow, 0, mdlMatchImageTable.entry[1]);
        s_look.shadow->textureWord[0] = 1;
        mdlAddToDrawList(s_look.shadow, SHADOW_LIST);
        s_look.shadow->drawEnable = 1;
    }
    mdlSetBallInstances(s_look.ball, s_look.shadow);
    mdlDrawSetBallTextures(MDL_TEXID_BALL, MDL_TEXID_SHADOW);
}

void gameBallModelFree()
{
    for (ModelInstance **in : {&s_look.ball, &s_look.shadow}) {
        if (!*in)
            continue;
        mdlRemoveFromDrawList(*in);
        mdlDestroyInstance(*in);
        *in = nullptr;
    }
    mdlSetBallInstances(nullptr, nullptr);
}

void gameBallModelJob()
{
    const float pitch[3] = {ballObject.posX, ballObject.posY, ballObject.posZ};
    mdlSetInstancePosition(s_look.ball, pitch);
    mdlBallModelJob();
}
