// The venue objects' textures and the state of their meshes before each
// draw: which part tests show (the venue parts and elements the culling
// left shown, the static nets), and the textures of the banner object,
// the crowd sections and the stand decorations.
#include "prg/model/mdl_venue.h"

#include <vector>

#include "gfx/tex.h"
#include "prg/model/mdl_local.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_work.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"

namespace {

std::vector<const Texture *> s_registered;
uint32_t s_refused;
MdlVenueHook s_bannerMade, s_bannerFrame;

void add(const ObjVenueTexture *t)
{
    if (!t)
        return;
    const Texture *image = reinterpret_cast<const Texture *>(t->image);
    if (gfxTexImageCheck(image, t->bytes) != TEX_CHECK_OK || image->number != t->number) {
        s_refused++;
        return;
    }
    TexAdd(image);
    s_registered.push_back(image);
}

bool partShown(uint32_t test)
{
    const ObjVenuePart *p = objVenuePart(int32_t(test / VSET_PART_ELEMENTS));
    return p && p->shown && ((p->elements >> (test % VSET_PART_ELEMENTS)) & 1);
}

}  // namespace

void objVenueTexturesAdd()
{
    objVenueTexturesRelease();
    uint32_t count = 0;
    const ObjVenueTexture *list = objVenueTextures(&count);
    for (uint32_t i = 0; i < count; i++)
        add(&list[i]);
    for (int32_t i = 0; i < 3; i++)
        add(objVenueDecoration(i));
}

void objVenueTexturesRelease()
{
    for (const Texture *t : s_registered)
        gfxTexRelease(t);
    s_registered.clear();
}

uint32_t mdlVenueTexturesRegistered() { return uint32_t(s_registered.size()); }
uint32_t mdlVenueTexturesRefused() { return s_refused; }

void mdlVenueBannerHooksSet(MdlVenueHook made, MdlVenueHook frame)
{
    s_bannerMade = made;
    s_bannerFrame = frame;
}

void mdlVenuePrepare(MdlWork *w, const ObjVenueMesh &m, bool fresh)
{
    std::vector<uint8_t> &parts = w->partVisible;
    if (m.role == VSET_ROLE_PITCH) {
        // A goal whose simulated cloth is drawn hides its static net.
        for (int g = 0; g < 2; g++) {
            uint32_t part = g ? MDL_VENUE_PART_GOAL_NET1 : MDL_VENUE_PART_GOAL_NET0;
            if (part < parts.size())
                parts[part] = objGoalNetCloth(g)->drawCloth && objGoalNetCloth(g)->clothSet ? 0 : 255;
        }
        return;
    }
    for (uint32_t t = 0; t < parts.size() && t < VSET_PART_TESTS; t++)
        parts[t] = partShown(t) ? 255 : 0;
    switch (m.role) {
    case VSET_ROLE_BANNER:
        if (fresh && s_bannerMade)
            s_bannerMade(w);
        if (s_bannerFrame)
            s_bannerFrame(w);
        break;
    case VSET_ROLE_CROWD: {
        uint8_t frame = m.index < OBJ_CROWD_SECTIONS ? objKindValues()->frameSlot[m.index] : 0;
        mdlWorkSetTexture(w, VSET_TEXID_CROWD, VSET_TEX_CROWD_FIRST + (frame < VSET_CROWD_FRAMES ? frame : 0));
        break;
    }
    case VSET_ROLE_DECOR:
        mdlWorkSetTexture(w, VSET_TEXID_DECOR, VSET_TEX_DECOR_FIRST + m.index);
        break;
    default:
        break;
    }
}
