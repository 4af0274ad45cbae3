// The stadium tour: every stadium once per cycle in a random order, each in
// 3D for two minutes under a random venue shot, with its name, opening year
// and capacity.  The player skips ahead, goes back one or leaves.
#include "prg/frontend/fe_extras.h"

#include <cstdio>
#include <cstring>

#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/data/fixture.h"
#include "prg/frontend/fe_extras_local.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/present/camera.h"
#include "prg/model/mdl_draw.h"
#include "prg/scene/scene.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/msg_format.h"
#include "prg/venue/venue.h"
#include "core/random.h"
#include "shell/shell_frame.h"

namespace {

// Runs the stadium tour as a step machine over s_tour, called once per frame through
// feStadiumTour. The first steps draw an order, build the text panel and load a venue; then the
// picture fades in and touring counts frames. When the time is up or the player skips, advance
// picks the next position, and the steps end the old venue and load the new one. Leaving tears the
// venue down, reloads the front end's common set and hands the extras screen its input step.
// matchSetup.stadium carries the current stadium between choosing, captions and loading.
enum : int32_t {
    SPRITES = 3,
    TEXTS = 3,
    SPRITE_PANEL = 1,
    TEXT_NAME = 0,
    TEXT_OPENED = 1,
    TEXT_CAPACITY = 2,
    PLAY_STOPPED = 0,
    STEP_START = 0,
    STEP_BUILD = 1,
    STEP_LOAD = 2,
    STEP_START_VENUE = 3,
    STEP_FADE_IN = 5,
    STEP_TOURING = 6,
    STEP_NEXT_VENUE = 7,
    STEP_END = 8,
    STEP_RELOAD = 9,
    STEP_BACK = 10,
    OLD_GROUND = 28,
    OBJECTS_ON = 2,
    ACT_NEXT = 1,
    ACT_LEAVE = 2,
    ACT_BACK = 256,
    ACT_NEXT_ALT = 512,
    TEXT_SIZE = 96,
    MSG_OPENED = 0x12c0050,
    MSG_OPENED_YEAR = 0x12c0051,
    MSG_CAPACITY = 0x12c0052,
    MSG_CAPACITY_VALUE = 0x12c0053,
};
constexpr float kPanelDepth = 10.0f;
constexpr float kFadeStep = 0.1f;

// The stadiums' capacities (0: not shown) and opening years, by stadium id.
constexpr int32_t kCapacity[FE_TOUR_STADIUMS] = {
    48200, 61500, 32750, 27400, 55100, 40300, 18900, 72000, 36600, 29800,
    44450, 52300, 23100, 66800, 39000, 31250, 58700, 21600, 45900, 34100,
    50500, 26300, 63400, 41800, 19750, 37200, 54000, 12000, 0};
constexpr int32_t kOpened[FE_TOUR_STADIUMS] = {
    1923, 1957, 1910, 1932, 1968, 1925, 1901, 1994, 1949, 1914,
    1936, 1972, 1907, 1998, 1953, 1929, 1981, 1898, 1962, 1938,
    1975, 1919, 2001, 1946, 1892, 1959, 1987, 1888, 1885};

// The sprites are owned here, while the texts belong to the panel sprite and are freed with it. A
// zeroed record is the idle tour, as STEP_START is 0.
struct TourScreen {
    FeTourState s;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
};
TourScreen s_tour;

FeTourState &st() { return s_tour.s; }

void spritesFree()
{
    for (UiSprite *&sp : s_tour.sprites)
        sp = uiwSpriteFree(sp);   // with their texts
    // The text pointers dangle once their sprite is freed, so they are cleared and not freed
    // again.
    std::memset(s_tour.texts, 0, sizeof s_tour.texts);
}

void buildPanel()
{
    // Frees an earlier panel first, so building twice does not lose its sprites. A missing layout
    // then leaves the texts null.
    spritesFree();
    UiLayout *layout = uiwLayoutFind(FE_TOUR_LAYOUT);
    if (!layout)
        return;
    for (int32_t k = 0; k < 2; k++)
        s_tour.sprites[k] = uiwSpriteNew(layout, k, 0, PLAY_STOPPED, 0, 1);
    uiSpriteSetDepth(s_tour.sprites[SPRITE_PANEL], kPanelDepth);
    for (int32_t t = 0; t < TEXTS; t++)
        s_tour.texts[t] = uiSpriteAttachText(s_tour.sprites[SPRITE_PANEL], t, "");
}

// The set-up and load of the stadium MatchSetup names.
void venueLoad()
{
    feStadiumInfo();
    scnVenueSetupMenu();
    scnVenueResetLoader();
    scnVenueLoad();
    mtCameraModeSet(MT_CAM_MODE_INTRO_VENUE);
    // Touring time starts anew for each venue; frames spent loading and fading are not counted,
    // since only touring adds to it.
    st().frames = 0;
}

void advance()
{
    FeTourState &s = st();
    s.position = feTourNextPosition(s.order, s.position, feIsUnlocked(FE_UNLOCK_TOUR_OLD_GROUND));
    matchSetup.stadium = uint8_t(s.order[s.position]);
    matchSetup.timeOfDay = uint8_t(sysRandomBelow(2));
    // One draw out of eleven gives weather 1, the others 0.
    matchSetup.weather = sysRandomBelow(11) == 10 ? 1 : 0;
    feStadiumInfo();
    camMatchResetRandom();
    // The overlay goes to full before the old venue is ended, and STEP_FADE_IN takes it down when
    // the new one runs.
    s.fade = 1.0f;
    gfxSetScreenOverlay(s.fade);
    s.step = STEP_NEXT_VENUE;
}

void touring()
{
    FeTourState &s = st();
    int32_t limit = feTourFrameLimit();
    // Both the timeout and a skip pass through here. Next sets frames to limit - 1, so the
    // following call counts up to the limit and advances.
    if (++s.frames >= limit) {
        advance();
    } else {
        switch (g_feInput.action[g_feInput.controller % FE_CONTROLLERS]) {
        case ACT_NEXT:
        case ACT_NEXT_ALT: s.frames = limit - 1; break;
        case ACT_BACK:
            // Leaves the position one short of its target because advance adds one: from 5 it
            // becomes 3, and the next call moves to 4.
            s.position = feTourBackPosition(s.position);
            s.frames = limit - 1;
            break;
        case ACT_LEAVE: s.step = STEP_END; break;
        default: break;
        }
    }
    camUpdate();
}

}  // namespace

// Draws ids until each has a place; a repeated id is thrown away without moving n, so the result
// holds every stadium exactly once.
void feTourOrderBuild(int32_t order[FE_TOUR_STADIUMS])
{
    bool placed[FE_TOUR_STADIUMS] = {};
    for (int32_t n = 0; n < FE_TOUR_STADIUMS;) {
        int32_t id = sysRandomBelow(FE_TOUR_STADIUMS);
        if (placed[id])
            continue;
        placed[id] = true;
        order[n++] = id;
    }
}

int32_t feTourNextPosition(const int32_t order[FE_TOUR_STADIUMS], int32_t position, int32_t oldGroundOpen)
{
    int32_t p = position + 1 >= FE_TOUR_STADIUMS ? 0 : position + 1;
    // One extra step is enough, since the old ground stands in the order once. If it is at the
    // last place, position 27 goes on to 0.
    if (!oldGroundOpen && order[p] == OLD_GROUND)
        p = p + 1 >= FE_TOUR_STADIUMS ? 0 : p + 1;
    return p;
}

// Gives the position before the wanted one, for feTourNextPosition to step on from. From 1 this is
// -1, which leads to 0; from 0 it is the last but one, which leads to the last. The result may
// therefore not be used as an index itself.
int32_t feTourBackPosition(int32_t position) { return position == 0 ? FE_TOUR_STADIUMS - 2 : position - 2; }

// Counted in frames, so the limit follows the frame rate: 120 seconds at 60 frames per second
// would be 7200.
int32_t feTourFrameLimit() { return FE_TOUR_SECONDS * int32_t(sysFramesPerSecond()); }

// An id out of range gives 0, the same value as a stadium whose capacity is not shown.
int32_t feStadiumCapacity(int32_t stadium)
{
    return stadium >= 0 && stadium < FE_TOUR_STADIUMS ? kCapacity[stadium] : 0;
}

int32_t feStadiumOpened(int32_t stadium) { return stadium >= 0 && stadium < FE_TOUR_STADIUMS ? kOpened[stadium] : 0; }

// Writes the opening line in every case and answers 1 if there is a capacity line too. Stadium 0
// gives 1923 and 48200; stadium 28 gives 1885, an empty capacity and 0. Both buffers must hold
// size bytes, and longer text is cut.
int32_t feStadiumInfoText(int32_t stadium, char *opened, char *capacity, uint32_t size)
{
    char value[TEXT_SIZE];
    const char *caption = uiMsgGetText(MSG_OPENED);
    int32_t year = feStadiumOpened(stadium);
    uiMsgFormat(value, sizeof value, uiMsgGetText(MSG_OPENED_YEAR), &year, 1);
    std::snprintf(opened, size, "%s %s", caption ? caption : "", value);
    int32_t seats = feStadiumCapacity(stadium);
    capacity[0] = 0;
    if (seats == 0)
        return 0;
    caption = uiMsgGetText(MSG_CAPACITY);
    uiMsgFormat(value, sizeof value, uiMsgGetText(MSG_CAPACITY_VALUE), &seats, 1);
    std::snprintf(capacity, size, "%s %s", caption ? caption : "", value);
    return 1;
}

// Reads matchSetup.stadium, so that must be set before the call. advance calls it ahead of the
// load, and venueLoad once more.
void feStadiumInfo()
{
    int32_t id = matchSetup.stadium;
    const char *name = feStadiumName(id);
    uiwTextSet(s_tour.texts[TEXT_NAME], name ? name : "");
    char opened[TEXT_SIZE * 2], capacity[TEXT_SIZE * 2];
    int32_t shown = feStadiumInfoText(id, opened, capacity, sizeof opened);
    uiwTextSet(s_tour.texts[TEXT_OPENED], opened);
    uiwTextSet(s_tour.texts[TEXT_CAPACITY], capacity);
    uiwTextShow(s_tour.texts[TEXT_CAPACITY], uint8_t(shown));
}

void feStadiumTour(int32_t *screenStep)
{
    FeTourState &s = st();
    switch (s.step) {
    case STEP_START:
        // The front end's common set stays: the panel is drawn with its
        // fonts and frame texture, and the list comes back on its texts.
        // Only its header goes, for the stadium's sake.
        uiScreenHeaderDestroy();
        uiLayoutLoadCur(FE_TOUR_LAYOUT, nullptr);
        feBindMenuButtons();
        feTourOrderBuild(s.order);
        s.position = 0;
        matchSetup.stadium = uint8_t(s.order[0]);
        s.fade = 1.0f;
        s.step = STEP_BUILD;
        return;
    case STEP_BUILD:
        // buildPanel looks the layout up, so its load has to be finished first.
        if (!fsLoadAllIdle())
            return;
        buildPanel();
        mdlReleaseLights();
        mdlApplyDefaultLights();
        venueLoad();
        s.step = STEP_START_VENUE;
        return;
    case STEP_LOAD:
        venueLoad();
        s.step = STEP_START_VENUE;
        return;
    case STEP_START_VENUE:
        // Waits for the venue's own loader as well as the file loads before the scene starts.
        if (scnVenueLoadPending() || !fsLoadAllIdle())
            return;
        scnVenueStartMenu();
        objEnable(OBJECTS_ON);
        camUpdate();
        s.step = STEP_FADE_IN;
        return;
    case STEP_FADE_IN:
        camUpdate();
        if (!uiLoadingEndNoCover(0))
            return;
        // From 1.0 in steps of 0.1, so the fade takes about ten calls; the floor at 0 keeps
        // rounding from pushing it below.
        s.fade = s.fade - kFadeStep > 0.0f ? s.fade - kFadeStep : 0.0f;
        gfxSetScreenOverlay(s.fade);
        if (s.fade <= 0.0f)
            s.step = STEP_TOURING;
        return;
    case STEP_TOURING: touring(); return;
    case STEP_NEXT_VENUE:
        scnVenueEndMenu();
        s.step = STEP_LOAD;
        return;
    case STEP_END:
        // The venue is torn down only after uiLoadingEnd has reported done; until then this step
        // repeats.
        if (!uiLoadingEnd(0))
            return;
        gfxSetScreenOverlay(0.0f);
        spritesFree();
        scnVenueEndMenu();
        mtCameraModeSet(MT_CAM_MODE_NONE);
        uiLayoutUnload(FE_TOUR_LAYOUT);
        s.step = STEP_RELOAD;
        return;
    case STEP_RELOAD:
        if (!feCommonLoad())
            return;
        feExtrasCreate();
        feExtrasUpdate();
        s.step = STEP_BACK;
        return;
    default:
        if (!fsLoadAllIdle() || !uiLoadingEndNoCover(0))
            return;
        *screenStep = FE_EXTRAS_STEP_INPUT;
        // Also puts the step back to STEP_START, so the next visit draws a new order.
        feTourReset();
        return;
    }
}

const FeTourState &feTourState() { return s_tour.s; }

void feTourReset()
{
    // Must come before the memset, which would wipe the only pointers to the sprites.
    spritesFree();
    std::memset(&s_tour, 0, sizeof s_tour);
}
