// The in-match HUD: one UI task that lives for a match.  It owns five quad
// groups, 72 numbered quads, three texts, its textures and a render state,
// and a table of 28 overlay slots into which the overlays register their
// callbacks.  Each frame it lets the request poller turn the match's
// request words into overlay calls, steps the HUD alpha, then runs every
// registered overlay.  Nothing of it works in top-level mode 12 (the boot
// screens): building, showing, fading and the step return at once there.
//
// HUD screen coordinates: the 512 x 448 virtual screen, (0, 0) at its
// centre, x to the right, y downward.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiText;
struct UiTexRef;

enum : int32_t {
    HUD_SLOT_COUNT = 28,
    HUD_QUAD_COUNT = 72,
    HUD_TEXT_COUNT = 3,
    HUD_GROUP_COUNT = 5,
    HUD_TEXTURE_COUNT = 3,
    HUD_QUEUE = 3,
    HUD_FONT = 23,
    HUD_ALPHA_STEP = 32,
    HUD_FADE_STEPS = 62,
    HUD_SETTLE_FRAMES = 2,
    HUD_SLOT_SCORE_CLOCK = 24,
};

// Flag bits of the HUD.
enum : uint32_t {
    HUD_FLAG_BUILT = 1u << 0,
    HUD_FLAG_SHOWN = 1u << 2,
    HUD_SETTLE_SHIFT = 3,
    HUD_SETTLE_MASK = 3u << HUD_SETTLE_SHIFT,
};

// HUD option bits (GameSettings: bits 0-7 of the first byte, bit 0 of the
// second byte as bit 8).
enum : int32_t {
    HUD_OPT_RADAR = 0,
    HUD_OPT_TEAM_NAMES = 2,
    HUD_OPT_CLOCK = 3,
    HUD_OPT_SCORE = 4,
    HUD_OPT_TEAM_BARS = 8,
};

typedef void (*HudFn)();
typedef void (*HudValueFn)(int32_t value);

// ------------------------------------------------------------ lifecycle
// Builds the HUD (a built one is torn down first), with the alpha at 0, and
// lists its task.
void hudReset();
void hudDestroy();
// The overlays' builders, in their order (called by the build).
void hudInit();
// The HUD task's run: the poller, the alpha step, the overlay pass.
void hudStep();
int32_t hudIsBuilt();

// ------------------------------------------------------------ slots
void hudRegisterSlot(int32_t n, HudFn update, HudFn destroy);
void hudSetSlotHandlers(int32_t n, HudValueFn shown, HudValueFn opacity);
void hudUnregisterSlot(int32_t n);

// ------------------------------------------------------------ show, hide, alpha
// Sets the shown bit to b & 1, tells every slot, returns the previous bit.
int32_t hudSetShown(int32_t b);
int32_t hudShown();
// 1 shows (the alpha rises 32 a frame), any other value hides at once.
void hudShowAll(int32_t b);
int32_t hudAlpha();
int32_t hudAlphaTarget();
void hudFadeInNow(int32_t b);
// One frame of the fade-out the match asks for: 0 while it runs, 1 once
// the HUD is hidden (and on every later call until hudFadeOutFinish).
int32_t hudFadeOutStep();
void hudFadeOutFinish();
// The settle countdown: the overlays that cover the corner panels start it
// every frame they are up; the panels under them stay hidden while it runs.
void hudSettleStart();
int32_t hudFlagsBits34();
void hudApplyOptionFlags();
void hudRefreshOverlays();
void hudRefreshAll();
void hudRestoreShown();
// HUD option bit n of GameSettings (0-8).
int32_t hudOptionBit(int32_t n);

// ------------------------------------------------------------ quads, texts, groups
UiQuad *hudQuadCreate(int32_t n, float x, float y, float w, float h, UiGroup *group, UiTexRef *texture);
UiQuad *hudQuadCreateUv(int32_t n, float x, float y, float w, float h, UiGroup *group, UiTexRef *texture,
                        const int16_t uv[4]);
UiQuad *hudColorQuadCreate(int32_t n, float x, float y, float w, float h, const uint8_t rgba[4]);
void hudQuadDestroy(int32_t n);
void hudColorQuadDestroy(int32_t n);
UiQuad *hudQuad(int32_t n);
void hudQuadSetVisible(int32_t n, int32_t b);
void hudQuadSetPosition(int32_t n, const float pos[4]);
void hudQuadGetPosition(int32_t n, float out[4]);
void hudQuadSetXY(int32_t n, float x, float y);
void hudQuadSetRect(int32_t n, float x, float y, float w, float h);
void hudQuadSetUvRect(int32_t n, int16_t u, int16_t v, int16_t w, int16_t h);
void hudQuadSetColor(int32_t n, const uint8_t rgba[4]);
void hudQuadSetAlpha(int32_t n, uint8_t a);
uint8_t hudQuadGetAlpha(int32_t n);
void hudQuadSetTextureAt(int32_t n, UiTexRef *texture);

UiText *hudTextCreate(int32_t n, int32_t font, float x, float y, const char *s);
UiText *hudTextCreateAt(int32_t n, float x, float y, const char *s);
void hudTextSet(int32_t n, const char *s);
void hudTextDestroy(int32_t n);
void hudTextsDestroy();
void hudTextSetVisible(int32_t n, int32_t b);
void hudTextSetPos(int32_t n, float x, float y);
float hudTextWidth(int32_t n);
UiText *hudText(int32_t n);

UiGroup *hudQuadList();
UiGroup *hudDotGroup();
UiGroup *hudSpareGroup();
UiTexRef *hudTexture(int32_t n);

void hudBracketOn();
int32_t hudBracketOff();
void hudBracketSet(int32_t b);

// ------------------------------------------------------------ the match's words
// The request poller: every request word of the match in its order, once a
// frame from hudStep.
void hudPollRequests();
// The title's demo caption, which the highlight show's caption request
// creates and removes: the front end's, given by the game (null: none).
typedef void (*HudDemoCaptionFn)();
void hudDemoCaptionSet(HudDemoCaptionFn create, HudDemoCaptionFn destroy);

// ------------------------------------------------------------ score and clock (slot 24)
void hudScoreClockBuild();
void hudScoreClockOptionA(int32_t b);   // the score half
void hudScoreClockOptionB(int32_t b);   // the clock half
void hudScoreClockInvalidate();

// ------------------------------------------------------------ services
// 1 while a network session runs; 1 during the penalty shoot-out (the
// shoot-out period).
int32_t hudNetSessionActive();
int32_t hudShootoutActive();

// The debug match launcher's first state, once a frame: the modules it
// needs made resident and the head-part table loaded.  1 on the frame it
// is done.  The commentary's module activation comes from the game
// (null: the step waits).
int32_t hudLoadStep();
void hudLoadStepCommentarySet(int32_t (*activate)());

// ------------------------------------------------------------ where the HUD reads its content
// The HUD layout the match flow's resource set loaded (0 when none).
void hudLayoutIdSet(uint32_t id);
uint32_t hudLayoutId();
