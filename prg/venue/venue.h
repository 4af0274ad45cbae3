// The venue: the stadium round the pitch.  Its environment record for the
// match or a menu, the set-up values its scene objects read (kit colours,
// supporter and crowd levels, stand decorations, the venue flag), the
// loading of its resource sets (all at once or one step a frame), the two
// team banners recoloured from the kit colours, its start in the scene and
// its end, the culling of its parts for each camera, and its crowd.
//
// The resource sets are files of our own format (prg/scene/venue_sets.h):
// the venue loads and relocates them, the scene-object layer builds its
// objects from them, the model layer draws those.
#pragma once

#include <cstdint>

// ------------------------------------------------------------------ set-up

struct VenueSetup {
    uint8_t  stadium;
    uint8_t  setA, setB;          // 0 and 3 for matches, 0 and 0 for menus
    uint8_t  kitColour[2];        // two 4-bit colour indices per team
    uint8_t  weather, timeOfDay, season;
    uint8_t  supporterLevel[2];   // 0-3
    uint8_t  crowdLevel[2];       // 0-6
    uint8_t  objectState;
    uint8_t  venueFlag;
    uint32_t standCode[2];        // table << 24 | file << 16 | entry
    uint32_t venueCode;
};
static_assert(sizeof(VenueSetup) == 28);
extern VenueSetup venueSetup;

// A stand decoration code from its three parts.
constexpr uint32_t scnStandCode(uint32_t table, uint32_t file, uint32_t entry)
{
    return table << 24 | file << 16 | entry;
}

// The common environment file (file 70147): loads it once and waits until
// the loader took the request; its arrival keeps the block.
void    scnVenueLoadCommon();
int32_t scnVenueCommonLoaded();
// Stores the four values and makes entry stadium x 4 + (timeOfDay ? 2 : 0)
// + (weather ? 1 : 0) of the environment file the current environment (a
// stadium past the file reads stadium 0's entry).  This is the record's
// selection (its name would clash with the record's own).
void    scnVenueEnvSelect(int32_t stadium, int32_t weather, int32_t timeOfDay, int32_t season);

void    scnVenueSetLevels(int32_t level1, int32_t level2);
void    scnVenueGetLevels(int32_t *level1, int32_t *level2);
// code1, code2 the teams' stand codes; a venue code of VN_KEEP_CODE (-1)
// keeps the present one.
enum : uint32_t { VN_KEEP_CODE = 0xffffffffu };
void    scnVenueSetTeamData(uint32_t code1, uint32_t code2, uint32_t venueCode);
void    scnVenueGetTeamData(uint32_t *code1, uint32_t *code2, uint32_t *venueCode);
void    scnVenueSetFlag(int32_t flag);
int32_t scnVenueGetFlag();
void    scnVenueSetSetIndices(int32_t a, int32_t b);
void    scnVenueSetSupporters(int32_t home, int32_t away);
void    scnVenueSetKitColours(int32_t home, int32_t away);

void scnVenueSetupMatch();
void scnVenueSetupCompetition();
void scnVenueSetupMenu();
void scnVenueSetupTeams();
void scnVenueSetupEdit();
// The set-up the game mode asks for (matches, competitions, training's
// first variant, edit mode; nothing for the others).
void scnVenueApplySettings();

// The pre-match scene's tests the match flow reads: a network session
// runs; the quick start (game option byte 15, and no network session).
int32_t scnIsNetMatch();
int32_t scnQuickStartEnabled();

// ----------------------------------------------------------------- loading

enum : int32_t {
    VN_SLOTS = 11,
    VN_LOAD_STEP_DONE = 10,
    VN_BANNER_TEXTURE = 16998,    // home; away is the next
    VN_BANNER_COPY = 28990,       // scnVenueCopyTextures' targets
};

void    scnVenueResetLoader();
void    scnVenueSetLoadHeapArea(int32_t area);   // 0 (the current area), 10 or 11
int32_t scnVenueLoadHeapArea();
// Everything at once: the requests queued, each set handled as it arrives.
void    scnVenueLoad();
// One step a call; 1 when every request is queued (steps 10 and later).
int32_t scnVenueResLoadStep();
// After the steps: the kept blocks turned into the sets.
void    scnVenueResLoadFinish();
// Step 0, every loaded block freed, the banners released.
void    scnVenueResLoadAbort();
// Asks again for what the loader refused (every request queue was in use);
// 1 while something is still to be asked.  The loads' waits run it.
int32_t scnVenueLoadPending();
// 1 once the stadium's set is in.
int32_t scnVenueStadiumReady();
// Banner i into texture 28990 + i (both must exist).
void    scnVenueCopyTextures(int32_t i);

// The loader's state, for the tests and the pre-match scene's release.
struct VenueLoadInfo {
    int32_t  step;
    uint32_t table[VN_SLOTS];     // the set table's file ids
    uint32_t slotsLoaded;         // bit n: slot n's block arrived (or its sets are made)
    uint32_t setsMade;            // sets handled so far
    uint32_t standLoads;          // stand files asked for
    uint32_t refused;             // sets or files that failed their checks
    uint8_t  bannerImage[2];      // base image 0-5 of each banner
    uint8_t  bannerColours[2][3]; // colour list indices of palette entries 0-2
};
VenueLoadInfo scnVenueLoadInfo();
// Blocks the venue holds now (loaded, relocated, unpacked, decorations).
uint32_t scnVenueBlocksHeld();
// The three colours of a kit colour value (both nibbles 15: 0, 0, 0) and
// the group of base images it uses (0 images 0-2, 1 images 3-5).
int32_t scnVenueBannerColours(int32_t kitColour, uint8_t out[3]);

// -------------------------------------------------------------- the scene

void scnVenueStart();
void scnVenueEnd();
void scnVenueStartMenu();
void scnVenueEndMenu();
void scnVenueReload();
void scnVenueRefreshObjects();
int32_t scnVenueStarted();

// ----------------------------------------------------------------- culling

// The view set-up's pre-update hook: shows every part, then hides what
// the camera mode, kind, preset and view say.
void scnVenueCullForCamera();
void scnVenueHideBySides(uint32_t bits);
void scnVenueHideExtras();
void scnVenueFlagStands();
void scnVenueCullEnd();
void scnVenueCullPreset();
void scnVenueCullByKind();
void scnVenueCullNear();
void scnVenueCullSides();
void scnVenueCullDirection();
void scnVenueCullAll();
void scnVenueCullOneEnd();
void scnVenueCullReplay();
void scnVenueHideMasked();
void scnVenueCullSetPiece();

// ------------------------------------------------------------------- crowd

struct CrowdSection {
    uint8_t  type;        // animation type playing, 0-13
    uint8_t  requested;
    uint8_t  countdown;   // frames left of the present step
    uint8_t  step;
    uint8_t  repeats;
    uint8_t  frame;       // 255: the sequence's end
    uint8_t  mode;        // 0-2
    uint8_t  counter;     // frames stepped
    uint32_t word;        // cleared when a type starts
};
static_assert(sizeof(CrowdSection) == 12);
enum : int32_t { VN_CROWD_SECTIONS = 6, VN_CROWD_TYPES = 14 };
extern CrowdSection crowdSections[VN_CROWD_SECTIONS];

void scnVenueCrowdInit();
void scnVenueCrowdReset();
void scnVenueCrowdRequest(int32_t section, int32_t type);
void scnVenueCrowdStart(int32_t section, int32_t type);
void scnVenueCrowdStep(int32_t section);
void scnVenueCrowdUpdate();
// The requested type of a crowd level (0-6).
int32_t scnVenueCrowdTypeOfLevel(int32_t level);
// Frames step n of a type lasts (its duration x 1.2, truncated); 0 past
// its end.
int32_t scnVenueCrowdStepFrames(int32_t type, int32_t step);
void scnVenueFrameHook();
