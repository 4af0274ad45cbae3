// The four logo screens of mode 2, shown while the attract data loads, with
// a full-screen cover that each screen comes out of.
#include "prg/frontend/front.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "shell/lang_select.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

enum : uint32_t { PAD_DECIDE = 1u << 17 };
enum { LOGO_RESOURCE = 91, LOGO_FADE_STEP = 4, COVER_STEP = 4 };
// Names the logo pictures among held frames (the title's are named by its
// texture number).
enum : uint32_t { LOGO_HOLD_TAG = 0x4c4f474f };

static const FrontPicturePart s_logo0[] = {
    {20151, 0, 0, 512, 448, 0, 0, 16, 16},
    {20151, 0, 180, 512, 88, 0, 0, 512, 88},
};
static const FrontPicturePart s_logo1[] = {
    {20151, 0, 0, 512, 448, 0, 0, 16, 16},
    {20151, 0, 150, 512, 148, 0, 88, 512, 148},
};
static const FrontPicturePart s_logo2[] = {
    {20150, 0, 0, 512, 448, 16, 16, 16, 16},
    {20150, 252, 137, 256, 256, 0, 0, 256, 256},
    {20149, 58, 116, 256, 256, 0, 0, 256, 256},
};
static const FrontPicturePart s_logo3[] = {
    {20150, 0, 0, 512, 448, 16, 16, 16, 16},
    {20152, 0, 180, 255, 87, 1, 0, 255, 87},
    {20152, 255, 180, 255, 87, 1, 88, 255, 87},
};

struct LogoScreen {
    int32_t time;       // frames at 60 Hz
    bool    skippable;
    const FrontPicturePart *parts;
    int32_t count;
};
static const LogoScreen s_screens[FRONT_LOGO_SCREENS] = {
    {180, false, s_logo0, 2},
    {180, true, s_logo1, 2},
    {180, false, s_logo2, 3},
    {180, false, s_logo3, 3},
};

// The cover over the whole screen: its alpha moves by `step` toward the
// target each frame.
struct LogoCover {
    UiGroup *group;
    int32_t  alpha, target, step;
};

struct LogoSeq {
    LogoCover cover;
    UiGroup  *logo;
    int32_t   frames;
    int32_t   screen;
    int32_t   step;
};

static uint32_t s_pack;
static uint32_t s_builds;   // logo pictures built: each is a new held picture
static int32_t  s_seqStep;
static bool     s_recordLive;
static LogoSeq  s_seq;

const FrontPicturePart *sysLogoScreenParts(int32_t screen, int32_t *count)
{
    const LogoScreen &s = s_screens[screen >= 0 && screen < FRONT_LOGO_SCREENS ? screen : 0];
    *count = s.count;
    return s.parts;
}

int32_t sysLogoDuration(int32_t screen)
{
    int32_t t = s_screens[screen >= 0 && screen < FRONT_LOGO_SCREENS ? screen : 0].time;
    int32_t rate = int32_t(sysFramesPerSecond());
    return rate == 60 ? t : t * rate / 60;
}

int32_t sysLogoScreenIndex() { return s_seq.screen; }

// ------------------------------------------------------------ cover

static void coverSetColour(int32_t grey)
{
    uint8_t c[4] = {uint8_t(grey), uint8_t(grey), uint8_t(grey), uint8_t(s_seq.cover.alpha)};
    uiGroupSetColor(s_seq.cover.group, c);
}

static void coverCreate()
{
    LogoCover &c = s_seq.cover;
    c.group = uiGroupCreate();
    c.alpha = 0;
    c.target = 0;
    c.step = COVER_STEP;
    if (!c.group)
        return;
    frontScreenOrigin(c.group);
    UiQuad *q = uiGroupAddQuad(c.group);
    if (q) {
        uiQuadSetRect(q, 0, 0, 512, 448);
        uiQuadSetVisible(q, 1);
    }
    // In front of the logo pictures (smaller depth draws later).
    uiGroupSetDepth(c.group, 10.0f);
    uiGroupSetVisible(c.group, 1);
    coverSetColour(0);
}

static void coverStep()
{
    LogoCover &c = s_seq.cover;
    if (c.alpha < c.target)
        c.alpha = c.alpha + c.step > c.target ? c.target : c.alpha + c.step;
    else if (c.alpha > c.target)
        c.alpha = c.alpha - c.step < c.target ? c.target : c.alpha - c.step;
    c.alpha = c.alpha < 0 ? 0 : c.alpha > 255 ? 255 : c.alpha;
    if (c.group) {
        uiGroupSetAlpha(c.group, uint8_t(c.alpha));
        // A cover gone clear changes no pixel; blending it over the whole
        // frame would cost the software renderer a pass for nothing.
        uiGroupSetVisible(c.group, c.alpha > 0 ? 1 : 0);
    }
}

// ------------------------------------------------------------ screens

// Once the cover has gone clear the logo stands still until its time is up:
// the frame target keeps the picture and the window keeps showing it, so
// the next frame draws and presents nothing new.
// Asked one frame ahead, so only when the next frame's step cannot change
// the picture: a screen that a press may end is drawn whole, as is the last
// frame before the cover comes back.
static void holdWhileStill(const LogoScreen &s)
{
    const LogoSeq &q = s_seq;
    if (s.skippable || q.cover.alpha != 0 || q.cover.target != 0 || q.frames + 1 >= sysLogoDuration(q.screen))
        return;
    gfxFrameStillNext(uint64_t(LOGO_HOLD_TAG) << 32 | s_builds);
}

static int32_t sysLogoScreensStep()
{
    LogoSeq &q = s_seq;
    switch (q.step) {
    case 0:
        coverSetColour(0);
        q.cover.target = 255;
        q.cover.alpha = 255;
        q.step = 1;
        [[fallthrough]];
    case 1: {
        if (q.cover.alpha != q.cover.target)
            return 0;
        uiGroupDestroy(q.logo);
        const LogoScreen &s = s_screens[q.screen];
        q.logo = frontPictureBuild(s.parts, s.count, 1000.0f);
        s_builds++;
        q.frames = 0;
        q.cover.target = 0;
        q.step = 2;
        return 0;
    }
    case 2: {
        const LogoScreen &s = s_screens[q.screen];
        if (s.skippable && (padGetPressed(0) & PAD_DECIDE))
            q.frames = sysLogoDuration(q.screen);
        else
            q.frames++;
        if (q.frames < sysLogoDuration(q.screen)) {
            holdWhileStill(s);
            return 0;
        }
        q.screen++;
        if (q.screen < FRONT_LOGO_SCREENS) {
            // The next screen comes out of white.
            coverSetColour(255);
            q.cover.target = 255;
            q.step = 1;
            return 0;
        }
        uiFadeRun(1, LOGO_FADE_STEP);
        q.step = 3;
        return 0;
    }
    case 3:
        if (!uiFadeIsIdle())
            return 0;
        uiGroupDestroy(q.logo);
        q.logo = nullptr;
        q.step = 4;
        [[fallthrough]];
    default:
        return 1;
    }
}

// ------------------------------------------------------------ preparation

// The first logo frame used to decode the pack and make the software
// renderer build the programs of its draws (together about 10 ms of the
// game thread, enough to drop a present).  The boot starts the pack's load
// instead, and once the pack is registered a task draws, for one boot
// frame, every logo picture under both covers (black and white, see-through)
// and an opaque black veil over all of it: the draws meet the renderer in
// the states the logo frames give them, and the boot frame still shows
// black.  The next frame removes them.
enum { WARM_PICTURES = FRONT_LOGO_SCREENS, WARM_GROUPS = WARM_PICTURES + 4 };

struct LogoWarm {
    UiGroup *groups[WARM_GROUPS];
};

static uint32_t s_prefetchPack;       // loaded by the boot, 0 when none
static int32_t  s_prefetchLanguage;   // the text language it was read in
static bool     s_prefetchReady;      // registered: the sequence takes it over

static UiGroup *warmQuad(uint8_t grey, uint8_t alpha, float depth)
{
    UiGroup *g = uiGroupCreate();
    if (!g)
        return nullptr;
    frontScreenOrigin(g);
    if (UiQuad *q = uiGroupAddQuad(g)) {
        uiQuadSetRect(q, 0, 0, 512, 448);
        uiQuadSetVisible(q, 1);
    }
    const uint8_t c[4] = {grey, grey, grey, alpha};
    uiGroupSetColor(g, c);
    uiGroupSetDepth(g, depth);
    uiGroupSetVisible(g, 1);
    return g;
}

// Nearer groups draw later.  The first logo frame's picture and the covers
// (see-through black and white, opaque white) go first, as in the logo
// frames: the renderer holds back the depth writes of rectangles drawn over
// a fresh clear, which changes what it builds for them, and the last
// screen's parts end that.  Each later picture's parts share a depth, as
// in its own frames.
static void warmBuild(LogoWarm &w)
{
    int32_t n = 0;
    w.groups[n++] = frontPictureBuild(s_screens[0].parts, s_screens[0].count, 1000.0f);
    w.groups[n++] = warmQuad(0, 128, 10.0f);
    w.groups[n++] = warmQuad(255, 128, 9.75f);
    w.groups[n++] = warmQuad(255, 255, 9.5f);
    for (int32_t s = 1; s < WARM_PICTURES; s++)
        w.groups[n++] = frontPictureBuild(s_screens[s].parts, s_screens[s].count, 9.0f - float(s));
    w.groups[n++] = warmQuad(0, 255, 1.0f);
}

// The task's start stage: waits for the pack, then puts the groups up for
// this frame.  The boot waits for the pack's load; should it have failed,
// the logo sequence loads the pack itself.
static int32_t warmStart(void *work, void *, UiTask *)
{
    bool boot = sysModeGet(0) == SYS_MODE_BOOT;
    if (!uiTexPackFind(s_prefetchPack))
        return boot ? 0 : 1;
    s_prefetchReady = true;
    if (boot)
        warmBuild(*static_cast<LogoWarm *>(work));
    return 1;
}

// Its run stage, the next frame: the groups go.
static int32_t warmEnd(void *work)
{
    for (UiGroup *&g : static_cast<LogoWarm *>(work)->groups) {
        uiGroupDestroy(g);
        g = nullptr;
    }
    return 1;
}

void sysLogoPrepare()
{
    if (s_prefetchPack)
        return;
    s_prefetchPack = frontLangResourceId(LOGO_RESOURCE);
    s_prefetchLanguage = sysLanguageTextIndex();
    s_prefetchReady = false;
    g_frontHooks.packLoad(s_prefetchPack, 1, 1);
    if (UiTask *t = uiTaskCreate(warmStart, warmEnd, nullptr, sizeof(LogoWarm), nullptr))
        uiTaskAdd(t);
}

// Screens and data load both run every frame until both are done.
static bool s_screensDone, s_dataDone;

static int32_t sysLogoAndDataStep()
{
    if (!s_screensDone)
        s_screensDone = sysLogoScreensStep() != 0;
    coverStep();
    if (!s_dataDone)
        s_dataDone = sysAttractDataLoad() != 0;
    return s_screensDone && s_dataDone;
}

// ------------------------------------------------------------ sequence

void sysLogoSeqStart()
{
    s_pack = frontLangResourceId(LOGO_RESOURCE);
    sysAnyButtonLatchEnable(1);
}

uint32_t sysLogoSeqStep()
{
    switch (s_seqStep) {
    case 0: {
        if (!sysDemoModuleLoad())
            return 0;
        // The pack the boot loaded is this one unless the language screen
        // changed the text language since.  The pack's file id is the same
        // in every language (each language's text archive holds its own
        // pack under it), so the language is what tells them apart.
        if (!s_prefetchReady || s_prefetchLanguage != sysLanguageTextIndex()) {
            if (s_prefetchPack)
                g_frontHooks.packUnload(s_prefetchPack);
            g_frontHooks.packLoad(s_pack, 1, 1);
        }
        s_prefetchPack = 0;
        s_prefetchReady = false;
        s_seqStep = 1;
        return 0;
    }
    case 1:
        if (!g_sysModeServices.loadAllIdle())
            return 0;
        s_seqStep = 2;
        [[fallthrough]];
    case 2:
        s_seq = LogoSeq{};
        s_recordLive = true;
        s_screensDone = s_dataDone = false;
        coverCreate();
        s_seqStep = 3;
        [[fallthrough]];
    case 3:
        if (!sysLogoAndDataStep())
            return 0;
        g_frontHooks.packUnload(s_pack);
        uiGroupDestroy(s_seq.cover.group);
        uiGroupDestroy(s_seq.logo);
        s_seq.cover.group = s_seq.logo = nullptr;
        s_recordLive = false;
        s_seqStep = 0;
        return 1;
    default:
        s_seqStep = 0;
        return 1;
    }
}

void sysLogoSeqEnd() { sysAnyButtonLatchEnable(0); }

// Forgets the sequence (tests): groups are destroyed with the UI's reset.
void frontLogoReset()
{
    if (s_recordLive) {
        uiGroupDestroy(s_seq.cover.group);
        uiGroupDestroy(s_seq.logo);
    }
    s_seq = LogoSeq{};
    s_recordLive = false;
    s_seqStep = 0;
    s_pack = 0;
    s_screensDone = s_dataDone = false;
    s_prefetchPack = 0;
    s_prefetchLanguage = 0;
    s_prefetchReady = false;
}
