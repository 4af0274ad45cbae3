// The venue in the scene: its objects built from the loaded sets (which
// are freed once the objects hold their content), its textures, the
// camera's culling hook and its per-frame crowd hook, and the menus'
// lighter form; its end, its reload for new teams and the refresh after.
#include <cstring>

#include "core/heap.h"
#include "prg/camera/cam_view.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/vn_local.h"

namespace {

enum : uint16_t {
    MENU_KINDS = (1u << OBJ_KIND_PITCH) | (1u << OBJ_KIND_FLAGS),    // 65
    MENU_WEATHER_KIND = 1u << 5,                                     // with it 97
};

uint8_t s_started;

// A block whose area has gone (a layout left before the start) is not read.
bool live(const void *p)
{
    int32_t area = memAreaOfPointer(p);
    return p && (area == MEM_AREA_NONE || memAreaExists(area));
}

// The loaded sets and decorations into the scene objects, then freed.
void buildObjects()
{
    ObjVenueSources src{};
    for (int32_t n = 0; n < VN_SETS; n++)
        if (live(venueRes.set[n])) {
            src.sets[n] = venueRes.set[n];
            src.setBytes[n] = venueRes.setBytes[n];
        }
    for (int32_t k = 0; k < VN_STANDS; k++)
        if (live(venueRes.stand[k])) {
            src.decor[k] = venueRes.stand[k];
            src.decorBytes[k] = venueRes.standBytes[k];
        }
    objVenueBuild(&src);
    objVenueTexturesAdd();
    // The objects hold their own copies now: the load area may go.
    for (int32_t n = 0; n < VN_SETS; n++) {
        vnFree(venueRes.set[n]);
        venueRes.set[n] = nullptr;
    }
    for (int32_t k = 0; k < VN_STANDS; k++) {
        vnFree(venueRes.stand[k]);
        venueRes.stand[k] = nullptr;
    }
    vnFree(venueRes.partFlags);
    venueRes.partFlags = nullptr;
}

void startCommon()
{
    buildObjects();
    vnBannerHooksInstall(1);
    s_started = 1;
}

}  // namespace

void scnVenueStart()
{
    startCommon();
    camSetPreUpdateHook(scnVenueCullForCamera);
    scnVenueCrowdInit();
    objSetFrameHook(scnVenueFrameHook);
    objCreateDefaultSet();
    objEnableAnimation(1);
    objEnableEffectSound(1);
}

void scnVenueStartMenu()
{
    startCommon();
    uint16_t kinds = objVenueEffectOn() ? uint16_t(MENU_KINDS | MENU_WEATHER_KIND) : uint16_t(MENU_KINDS);
    objCreate(kinds);
    objShow(kinds);
    objEnableAnimation(1);
    objEnableEffectSound(0);
}

void scnVenueEnd()
{
    objEnable(0);
    objEnableAnimation(0);
    objEnableEffectSound(0);
    camSetPreUpdateHook(nullptr);
    objSetFrameHook(nullptr);
    vnBannerHooksInstall(0);
    objVenueTexturesRelease();
    objVenueRelease();
    objDestroyAll();
    scnVenueResLoadAbort();
    s_started = 0;
}

void scnVenueEndMenu() { scnVenueEnd(); }

void scnVenueReload()
{
    objDestroyAll();
    objVenueTexturesRelease();
    const uint8_t *none[3] = {};
    const uint32_t zero[3] = {};
    objVenueSetDecorations(none, zero);
    for (int32_t k = 0; k < VN_STANDS; k++) {
        vnFree(venueRes.stand[k]);
        venueRes.stand[k] = nullptr;
    }
    vnBannersCreate();
    vnAsk(VN_ASK_COLOURS, 1);
    vnAsk(8, 1);
    uint32_t entry;
    if (vnStandFile(venueSetup.standCode[0], &entry) != vnStandFile(venueSetup.standCode[1], &entry))
        vnAsk(9, 1);
    vnAsk(10, 1);
}

void scnVenueRefreshObjects()
{
    const uint8_t *decor[3] = {venueRes.stand[0], venueRes.stand[1], venueRes.stand[2]};
    objVenueSetDecorations(decor, venueRes.standBytes);
    for (int32_t k = 0; k < VN_STANDS; k++) {
        vnFree(venueRes.stand[k]);
        venueRes.stand[k] = nullptr;
    }
    objVenueTexturesAdd();
    objVenueApplyKitColours();
    objCreateDefaultSet();
}

int32_t scnVenueStarted() { return s_started; }
