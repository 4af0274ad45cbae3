// The ceremony's faces.  A face is a picture of the face file drawn into
// the wearer's atlas (prg/model/mdl_faces.h): the database's face number
// picks one of its 21, the presenters and the special players have their
// own after them.
#include "prg/game/show_faces.h"

#include <cstring>
#include <vector>

#include "prg/camera/show.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/model/mdl_faces.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

enum : int32_t { SQUAD = 22, PRESENTER_0 = 20, ATLAS_BYTES = MDL_KIT_SIZE * MDL_KIT_SIZE * 4 };

ModelObject *modelOf(int32_t n) { return mdlActorModel(&motPlayers[n]); }

void wear(ModelObject *m, uint8_t face)
{
    mdlSetFace(m, face);
    mdlAcquireTextures(m);
}

bool sameKit(const MdlKitColours &a, const MdlKitColours &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int32_t special(uint32_t mask)
{
    MdlKitColours first{};
    bool made = false;
    for (int32_t n = 1; n <= SQUAD; n++) {
        ModelObject *m = modelOf(n);
        if (!(mask & (1u << n)) || !m)
            continue;
        wear(m, uint8_t(MDL_FACE_SPECIAL));
        MdlKitColours c;
        mdlKitColoursOf(m, &c);
        if (!made) {
            std::vector<uint8_t> img(ATLAS_BYTES);
            mdlKitAtlas(c, img.data());
            mdlAtlasFree(GAME_SHOW_SPECIAL_TEXTURE);   // a show that never reached its release
            if (!mdlAtlasMake(GAME_SHOW_SPECIAL_TEXTURE, img.data()))
                return 0;
            first = c;
            made = true;
        }
        // A special player in another kit (a keeper beside an outfield
        // player) keeps his own atlas, which carries the special face too.
        if (sameKit(c, first))
            mdlSetOwnAtlas(m, GAME_SHOW_SPECIAL_TEXTURE);
    }
    return 1;
}

}  // namespace

void rplShowFaces(int32_t count)
{
    if (rplShowSettings.kind == RPL_SHOW_KIND_CAREER)
        return;
    for (int32_t n = 1; n <= count && n <= SQUAD; n++) {
        ModelObject *m = modelOf(n);
        const PlayerAttrBlock *b = dbPlayerAttrBlock(motPlayers[n].dbPlayerId);
        if (m && b)
            wear(m, uint8_t(dbFieldGet(b, DB_F_FACE) % MDL_FACES_DATABASE));
    }
}

int32_t gameShowFaceResource(int32_t resource, uint32_t specialMask)
{
    if (!mdlFacesLoaded())
        return 0;
    switch (resource) {
    case GAME_SHOW_FACES_PRESENTER_0:
    case GAME_SHOW_FACES_PRESENTER_1: {
        int32_t k = resource - GAME_SHOW_FACES_PRESENTER_0;
        ModelObject *m = modelOf(PRESENTER_0 + k);
        if (m)
            wear(m, uint8_t(MDL_FACE_PRESENTER_0 + uint32_t(k)));
        return m ? 1 : 0;
    }
    case GAME_SHOW_FACES_SPECIAL: return special(specialMask);
    default: return 0;
    }
}

void gameShowFacesRelease(uint32_t specialMask)
{
    if (specialMask)
        mdlAtlasFree(GAME_SHOW_SPECIAL_TEXTURE);
    for (int32_t n = 1; n <= SQUAD; n++)
        if (ModelObject *m = modelOf(n)) {
            if (specialMask & (1u << n))
                mdlSetOwnAtlas(m, 0);
            mdlSetFace(m, MDL_NO_FACE);
        }
}
