// The ceremony's first presenter in textures of its own: the two
// presenters share one way of dressing (the suit over a white shirt that
// the model layer draws for every presenter), and presenter 0, the one who
// hands the trophy over, wears a jacket with lapels and glasses instead.
// Both textures are atlases laid out as every player's, so the model
// draws them as it draws a kit.  Also the special look of the database's
// players 310 and 2794 when they are in the shown squad.
#include "prg/game/show_presenters.h"

#include <cstring>
#include <vector>

#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

enum : int32_t { PRESENTER_0 = 20, SQUAD = 22, ATLAS_BYTES = MDL_KIT_SIZE * MDL_KIT_SIZE * 4 };
enum : uint16_t { SPECIAL_PLAYER_A = 310, SPECIAL_PLAYER_B = 2794 };
enum : uint8_t { SPECIAL_KIT_INDEX = 75 };
uint32_t s_specialMask;
const uint8_t kWhite[3] = {240, 240, 236}, kRims[3] = {20, 18, 22}, kTie[3] = {120, 20, 28};

void fill(uint8_t *img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t c[3])
{
    for (int32_t y = y0; y < y1; y++)
        for (int32_t x = x0; x < x1; x++)
            std::memcpy(img + (y * int32_t(MDL_KIT_SIZE) + x) * 4, c, 3);
}

void copyRegion(uint8_t *to, const uint8_t *from, uint8_t part)
{
    int32_t r[4];
    mdlKitRegion(part, r);
    for (int32_t y = r[1]; y < r[3]; y++) {
        size_t at = size_t(y * int32_t(MDL_KIT_SIZE) + r[0]) * 4;
        std::memcpy(to + at, from + at, size_t(r[2] - r[0]) * 4);
    }
}

// The head: the look's skin and hair, the face with a pair of glasses
// (a rim round each eye and a bridge between them).
void head(const MdlKitColours &c, uint8_t *img)
{
    mdlKitAtlas(c, img);
    int32_t f[4];
    mdlKitRegion(MDL_PART_FACE, f);
    const int32_t top = f[1] + 4, bottom = f[1] + 8;
    for (int32_t x0 : {f[0] + 3, f[2] - 7}) {
        fill(img, x0, top, x0 + 4, top + 1, kRims);
        fill(img, x0, bottom - 1, x0 + 4, bottom, kRims);
        fill(img, x0, top, x0 + 1, bottom, kRims);
        fill(img, x0 + 3, top, x0 + 4, bottom, kRims);
    }
    fill(img, f[0] + 7, top + 1, f[2] - 7, top + 2, kRims);
}

// The suit: the jacket in the suit's colour without the kit's band, open
// in a V over a white shirt with a tie down its middle; the head's regions
// from the head texture.
void suit(const MdlKitColours &c, const uint8_t *headImg, uint8_t *img)
{
    MdlKitColours plain = c;
    std::memcpy(plain.trim, plain.shirt, 3);
    mdlKitAtlas(plain, img);
    int32_t s[4];
    mdlKitRegion(MDL_PART_SHIRT, s);
    const int32_t mid = (s[0] + s[2]) / 2, rows = s[3] - s[1];
    for (int32_t y = s[1]; y < s[3]; y++) {
        int32_t half = (rows - (y - s[1])) / 5;
        fill(img, mid - half, y, mid + half, y + 1, kWhite);
        if (half > 0)
            fill(img, mid - 1, y, mid + 1, y + 1, kTie);
    }
    for (uint8_t part : {uint8_t(MDL_PART_SKIN), uint8_t(MDL_PART_HAIR), uint8_t(MDL_PART_FACE)})
        copyRegion(img, headImg, part);
}

}  // namespace

int32_t gameShowPresenterTextures(int32_t on)
{
    ModelObject *m = mdlActorModel(&motPlayers[PRESENTER_0]);
    if (!on) {
        mdlAtlasFree(GAME_SHOW_PRESENTER_HEAD);
        mdlAtlasFree(GAME_SHOW_PRESENTER_SUIT);
        if (m)
            mdlSetOwnAtlas(m, 0);
        return 1;
    }
    if (!m)
        return 0;
    gameShowPresenterTextures(0);   // a show that never reached its release
    MdlKitColours c;
    mdlKitColoursOf(m, &c);
    std::vector<uint8_t> headImg(ATLAS_BYTES), suitImg(ATLAS_BYTES);
    head(c, headImg.data());
    suit(c, headImg.data(), suitImg.data());
    if (!mdlAtlasMake(GAME_SHOW_PRESENTER_HEAD, headImg.data()) || !mdlAtlasMake(GAME_SHOW_PRESENTER_SUIT, suitImg.data())) {
        gameShowPresenterTextures(0);
        return 0;
    }
    mdlSetOwnAtlas(m, GAME_SHOW_PRESENTER_SUIT);
    return 1;
}

uint32_t gameShowSpecialLooks(int32_t count)
{
    s_specialMask = 0;
    for (int32_t n = 1; n <= SQUAD; n++) {
        ModelObject *m = mdlActorModel(&motPlayers[n]);
        if (!m)
            continue;
        uint16_t id = motPlayers[n].dbPlayerId;
        if (n <= count && (id == SPECIAL_PLAYER_A || id == SPECIAL_PLAYER_B)) {
            m->lookFlags[0] = 0;
            m->appearance.kitIndex = SPECIAL_KIT_INDEX;
            s_specialMask |= 1u << n;
        }
        m->lookFlags[1] = 0;
    }
    return s_specialMask;
}

uint32_t gameShowSpecialMask() { return s_specialMask; }

void gameShowSpecialClear() { s_specialMask = 0; }
