// Model textures: the player atlases (kit, skin, hair and face in one
// 64 x 64 image per colour set), registered by number and shared.
#pragma once

#include <cstdint>

#include "prg/model/mdl_mesh.h"
#include "prg/model/model.h"

enum : uint32_t { MDL_KIT_TEXTURE_FIRST = 36200 };   // numbers 36200-36247

// Where kit colours come from: the front end's kit records (the game sets
// it); without it, and for a model whose side has no kit record yet, the
// model layer's own colours for team 0, team 1, keepers and the referee.
void mdlSetKitSource(void (*fn)(const ModelObject *, MdlKitColours *));
void mdlKitColoursDefault(const ModelObject *m, MdlKitColours *out);
void mdlKitColoursOf(const ModelObject *m, MdlKitColours *out);

// Each returns the texture number of the model's atlas (0 when none could
// be made); a model whose colours changed moves to the new atlas.
uint32_t mdlAcquireKitTexture(ModelObject *m);
uint32_t mdlAcquireFaceTexture(ModelObject *m);
uint32_t mdlAcquireHeadTexture(ModelObject *m);
uint32_t mdlAcquireTeamTexture(ModelObject *m);
uint32_t mdlAcquireTextures(ModelObject *m);
void     mdlAcquireAllKitTextures();
void     mdlAcquireAllFaceTextures();
void     mdlAcquireAllHeadTextures();
void     mdlAcquireAllTeamTextures();
// The texture a model is drawn with: its own atlas when one is set
// (mdlSetOwnAtlas), else its kit atlas.
uint32_t mdlKitTexture(const ModelObject *m);
// A model drawn with a registered atlas of its own instead of its kit
// atlas (0: back to the kit atlas).
void     mdlSetOwnAtlas(ModelObject *m, uint32_t number);
// A 64 x 64 atlas image of the caller's pixels (RGBA, alpha ignored)
// registered as texture `number`; false when it could not be made or the
// number is taken.  mdlAtlasFree releases it.
bool     mdlAtlasMake(uint32_t number, const uint8_t *rgba);
void     mdlAtlasFree(uint32_t number);
void     mdlReleaseModelTextures(ModelObject *m);
void     mdlReleaseKitAndFaceTextures();
void     mdlResetKitCache();
void     mdlCheckKitTextures();
uint32_t mdlKitTexturesInUse();

// The match image table: entry 0 the ball's second material image, 1 the
// ball's shadow, 8 the ball's gloss image, and the ball-detail switch.
// Our content has a shadow (texture 141, a soft dark disc) and neither a
// second material nor a gloss image, so the switch stays 0.
struct MdlMatchImageTable {
    const void *entry[9];
    uint8_t     ballDetail;
};
extern MdlMatchImageTable mdlMatchImageTable;
// Makes and registers the table's images; mdlMatchImagesRelease undoes it.
void mdlMatchImagesBuild();
void mdlMatchImagesRelease();

struct LoadCallbackRecord;
// Load completions.  mdlStorePointerOnLoad: the caller data holds the
// address of a pointer, which receives the loaded block.
// mdlFaceTextureLoaded: the loaded block is a texture image; it is checked
// against its size and registered (the loader's owner keeps the block and
// releases the texture with it).  A damaged image is not registered.
void mdlStorePointerOnLoad(LoadCallbackRecord *rec);
void mdlFaceTextureLoaded(LoadCallbackRecord *rec);

// The refresh of a model's kind: its atlas follows the kit its kind wears
// (keeper, outfield, referee).  mdlPrepare builds and refreshes.
void mdlRefreshKind(ModelObject *m);
void mdlRefreshAllKinds();
void mdlPrepare(ModelObject *m);
