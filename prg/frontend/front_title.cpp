// The title screen pass of the attract cycle: the title picture with its
// blinking "press start" strip, left after 900 frames or at a press.
#include "prg/frontend/front.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/ui_system.h"
#include "gfx/gfx.h"
#include "shell/lang_select.h"
#include "input/pad.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

// Runs one showing of the title as two nested step machines that are polled once a frame and
// return 1 when finished. sysTitleStart must come first, since it rewinds the outer machine and
// picks the pack; sysTitleStep then loads that pack, hands each frame to sysTitleScreenStep, and
// unloads the pack once the picture is gone. The inner machine keeps its state in s_title, and its
// pressed flag becomes the value sysTitleResult gives: 1 after a press, 0 after the time-out.
enum : uint32_t { TITLE_TEXTURE = 20239, TITLE_CUE_PRESS = 0x8c008000, PAD_DIRECTIONS = 0xf };
enum { TITLE_RESOURCE = 92, TITLE_TIMEOUT = 900, STRIP_STEP = 4 };

// Press-start strip rows (u, v) by text language.
static const uint16_t s_stripUv[5][2] = {{0, 449}, {0, 470}, {0, 491}, {256, 449}, {256, 470}};

struct TitleScreen {
    int32_t  step;
    UiGroup *group;
    bool     pressed;
    int32_t  alpha, target;
    int32_t  frames;
    int32_t  strip[4];   // the strip's screen rectangle, corners inclusive
};

// Kept from sysTitleStart on, so the unload names the same pack as the load even if the text
// language changes in between.
static uint32_t    s_pack;
static int32_t     s_step;
static int32_t     s_result;
// True while s_title belongs to a running pass; sysTitleGroup and frontTitleReset touch its group
// only then.
static bool        s_recordLive;
static TitleScreen s_title;
static uint32_t    s_builds;   // pictures built: a new one is a new held picture

void sysTitlePictureParts(int32_t textLanguage, FrontPicturePart out[2])
{
    // A language outside 0 to 4 falls back to row 0; language 3, for example, takes its strip from
    // (256, 449).
    int32_t l = textLanguage >= 0 && textLanguage < 5 ? textLanguage : 0;
    out[0] = FrontPicturePart{TITLE_TEXTURE, 0, 0, 512, 448, 0, 0, 512, 448};
    out[1] = FrontPicturePart{TITLE_TEXTURE, 128, 360, 256, 21, s_stripUv[l][0], s_stripUv[l][1], 256, 21};
}

UiGroup *sysTitleGroup() { return s_recordLive ? s_title.group : nullptr; }

static void stripAlpha(int32_t alpha)
{
    // The strip is quad 1 because it is the second part; both parts share one texture, so a
    // missing texture skips both and never shifts the index.
    UiQuad *q = s_title.group ? uiGroupGetQuad(s_title.group, 1) : nullptr;
    if (q)
        uiQuadSetAlpha(q, uint8_t(alpha));
}

static void stripVisible(bool on)
{
    UiQuad *q = s_title.group ? uiGroupGetQuad(s_title.group, 1) : nullptr;
    if (q)
        uiQuadSetVisible(q, on ? 1 : 0);
}

static int32_t sysTitleScreenStep()
{
    TitleScreen &t = s_title;
    switch (t.step) {
    case 0:
        uiFadeRun(1, 255);
        t.step = 1;
        return 0;
    case 1: {
        // The picture waits for the fade and for channel 1 to fall quiet, as the title music
        // starts in this same step.
        if (!uiFadeIsIdle() || g_frontHooks.channel1Busy())
            return 0;
        FrontPicturePart parts[2];
        sysTitlePictureParts(sysLanguageTextIndex(), parts);
        t.group = frontPictureBuild(parts, 2, 1000.0f);
        s_builds++;
        t.strip[0] = int32_t(parts[1].x);
        t.strip[1] = int32_t(parts[1].y);
        // Inclusive corners, hence the minus one: 128 + 256 - 1 = 383 across and 360 + 21 - 1 =
        // 380 down.
        t.strip[2] = int32_t(parts[1].x + parts[1].w) - 1;
        t.strip[3] = int32_t(parts[1].y + parts[1].h) - 1;
        t.alpha = 0;
        t.target = 255;
        stripAlpha(0);
        t.frames = 0;
        gfxFade(0, 8);
        g_frontHooks.titleMusicStart();
        t.step = 2;
        return 0;
    }
    case 2:
        if (t.alpha < t.target)
            t.alpha = t.alpha + STRIP_STEP >= t.target ? t.target : t.alpha + STRIP_STEP;
        else if (t.alpha > t.target)
            t.alpha = t.alpha - STRIP_STEP <= t.target ? t.target : t.alpha - STRIP_STEP;
        // Turning round at each end makes the blink: 64 frames up to 255, where the last step is
        // clamped, and 64 back to 0.
        if (t.alpha == t.target)
            t.target = t.target == 0 ? 255 : 0;
        stripAlpha(t.alpha);
        // Only port 0 counts, and directions alone don't leave the title. Being tested before the
        // time-out, a press on the last frame still wins.
        if (padGetPressed(0) & ~uint32_t(PAD_DIRECTIONS)) {
            g_frontHooks.sePlay(TITLE_CUE_PRESS);
            stripAlpha(255);
            // A fade-in still under way ends at once.
            gfxFade(0, 128);
            t.pressed = true;
        } else if (++t.frames <= TITLE_TIMEOUT) {
            // The next frame runs this step again, which changes the strip
            // alone (its fade, a press, the time-out): the frame target
            // keeps the rest of the picture.
            gfxFrameHoldNext(uint64_t(TITLE_TEXTURE) << 32 | s_builds, t.strip[0], t.strip[1], t.strip[2], t.strip[3]);
            return 0;
        } else {
            stripVisible(false);
        }
        t.step = 3;
        return 0;
    case 3:
        g_frontHooks.titleMusicStop();
        t.step = 4;
        [[fallthrough]];
    case 4:
        if (t.pressed) {
            t.frames++;
            // Bit 1 of the counter flips every two frames, so the strip flashes quickly while the
            // screen fades.
            stripAlpha(t.frames & 2 ? 255 : 64);
        }
        if (!uiFadeRun(1, 32))
            return 0;
        // The group goes only after the fade has finished, and before sysTitleStep unloads the
        // texture pack it draws from.
        uiGroupDestroy(t.group);
        t.group = nullptr;
        if (t.pressed)
            g_sysModeServices.loadingEnd(0);
        t.step = 5;
        [[fallthrough]];
    case 5:
        return g_frontHooks.channel1Busy() ? 0 : 1;
    default:
        return 1;
    }
}

void sysTitleStart()
{
    s_step = 0;
    s_result = 0;
    s_pack = frontLangResourceId(TITLE_RESOURCE);
}

int32_t sysTitleStep()
{
    switch (s_step) {
    case 0: {
        uiFadeRun(1, 128);
        if (!sysDemoModuleLoad())
            return 0;
        g_frontHooks.packLoad(s_pack, 1, 1);
        s_step = 1;
        return 0;
    }
    case 1:
        if (!g_sysModeServices.loadAllIdle())
            return 0;
        s_title = TitleScreen{};
        s_recordLive = true;
        g_frontHooks.titleFlagBanksLoad();
        s_step = 2;
        return 0;
    case 2:
        if (!sysTitleScreenStep())
            return 0;
        s_step = 3;
        [[fallthrough]];
    case 3:
        if (!g_sysModeServices.loadAllIdle())
            return 0;
        s_result = s_title.pressed ? 1 : 0;
        s_recordLive = false;
        g_frontHooks.packUnload(s_pack);
        s_step = 4;
        // Step 4 falls to the default case, so further calls return 1 without unloading the pack
        // again.
        return 1;
    default:
        return 1;
    }
}

int32_t sysTitleResult() { return s_result; }

// s_builds is left alone, so a picture built after a reset still gets a new held-frame name.
void frontTitleReset()
{
    if (s_recordLive)
        uiGroupDestroy(s_title.group);
    s_title = TitleScreen{};
    s_recordLive = false;
    s_step = 0;
    s_result = 0;
    s_pack = 0;
}
