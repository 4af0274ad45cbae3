// Mode stack, dispatcher and the shell's own modes: boot loading, language
// screen, game-data preparation with the logo screens, and the attract cycle.
#include "shell/shell_modes.h"

#include <cstdio>

#include "core/fatal.h"
#include "core/random.h"
#include "shell/shell_hooks.h"

SysFrameState g_sysFrameState;

// Modes 0-15, then the debug menu's slot.
enum : int32_t { SYS_MODE_SLOTS = SYS_MODE_COUNT + 1 };
static SysModeHandler s_handlers[SYS_MODE_SLOTS];

// The table slot of a mode, -1 for a mode without one.
static int32_t modeSlot(int32_t mode)
{
    if (mode >= 0 && mode < SYS_MODE_COUNT)
        return mode;
    return mode == SYS_MODE_DEBUG_MENU ? SYS_MODE_COUNT : -1;
}

#ifdef NDEBUG
static const bool s_debugBuild = false;
#else
static const bool s_debugBuild = true;
#endif

// Clamps a level to 0-2: callers never pass another, and the stack must not
// be written outside itself if one does.
static int32_t levelIndex(int32_t level) { return level < 0 ? 0 : level > 2 ? 2 : level; }

void sysModeSet(int32_t level, int32_t state)
{
    level = levelIndex(level);
    ModeStack &m = g_sysFrameState.modes;
    m.level[level] = ModeLevel{state, 0};
    for (int32_t l = level + 1; l < 3; l++)
        m.level[l] = ModeLevel{0, 0};
}

void sysModeNext(int32_t level)
{
    level = levelIndex(level);
    sysModeSet(level, int32_t(uint32_t(g_sysFrameState.modes.level[level].state) + 1u));
}

int32_t sysModeGet(int32_t level) { return g_sysFrameState.modes.level[levelIndex(level)].state; }
int32_t sysModeCounter(int32_t level) { return g_sysFrameState.modes.level[levelIndex(level)].counter; }

void sysModeStackClear() { sysModeSet(0, 0); }

void sysModeHandlerSet(int32_t mode, SysModeHandler handler)
{
    if (int32_t slot = modeSlot(mode); slot >= 0)
        s_handlers[slot] = handler;
}

SysModeHandler sysModeHandlerGet(int32_t mode)
{
    int32_t slot = modeSlot(mode);
    return slot >= 0 ? s_handlers[slot] : nullptr;
}

void sysModeHandlersReset()
{
    for (auto &h : s_handlers)
        h = nullptr;
    s_handlers[SYS_MODE_BOOT] = sysModeBoot;
    s_handlers[SYS_MODE_LANGUAGE] = sysModeLanguage;
    s_handlers[SYS_MODE_TITLE] = sysModeTitle;
    s_handlers[SYS_MODE_ATTRACT] = sysModeAttract;
    s_handlers[SYS_MODE_ATTRACT_DEMOS] = sysAttractDemosStandin;
}

static const bool s_handlersReady = (sysModeHandlersReset(), true);

// A mode nobody handles would leave a blank screen for ever: a debug build
// stops with a fatal error, a release build goes back to mode select (and
// stops when that is missing too).
static void sysModeUnhandled(int32_t mode)
{
    if (s_debugBuild || mode == SYS_MODE_SELECT || !s_handlers[SYS_MODE_SELECT]) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "mode %d", int(mode));
        sysFatalError(0, detail);
    }
    sysModeSet(0, SYS_MODE_SELECT);
}

void sysModeDispatch()
{
    int32_t mode = g_sysFrameState.modes.level[0].state;
    SysModeHandler h = sysModeHandlerGet(mode);
    if (h)
        h();
    else
        sysModeUnhandled(mode);
    // Counters wrap instead of overflowing (a signed overflow after ~414 days).
    for (ModeLevel &l : g_sysFrameState.modes.level)
        l.counter = int32_t(uint32_t(l.counter) + 1u);
}

// ------------------------------------------------------------ boot (0)

// The font glyph key of a code point: its UTF-8 bytes as one big-endian number.
static uint32_t glyphKey(uint32_t cp)
{
    if (cp < 0x80)
        return cp;
    if (cp < 0x800)
        return ((0xC0 | (cp >> 6)) << 8) | (0x80 | (cp & 0x3F));
    return ((0xE0 | (cp >> 12)) << 16) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) | (0x80 | (cp & 0x3F));
}

// Private-use characters the fonts draw as pictures in their own colours.
static const uint32_t s_iconRanges[6][2] = {
    {0xE000, 0xE016}, {0xE018, 0xE02F}, {0xE07B, 0xE07F},
    {0xE080, 0xE084}, {0xE089, 0xE08E}, {0xE090, 0xE0A9},
};

enum : uint32_t { UI_TEX_WINDOW_FRAME = 20000 };
static uint32_t s_bootPackLoad;

int32_t sysBootLoadStep()
{
    SysModeServices &m = g_sysModeServices;
    switch (sysModeGet(1)) {
    case 0:
        sysModeNext(1);
        return 0;
    case 1:
        m.moduleActivate(10);
        sysModeNext(1);
        [[fallthrough]];
    case 2:
        m.bootBankStart();
        sysModeNext(1);
        [[fallthrough]];
    case 3:
        s_bootPackLoad = m.langTexPackLoad(0);
        m.langMsgLoad(0);
        m.fontLoad(25);
        m.fontLoad(23);
        // The logo screens' pack is decoded while the boot waits for its
        // loads (state 5), not in the first logo frame.
        m.logoPrepare();
        sysModeNext(1);
        [[fallthrough]];
    case 4:
        if (!m.loadIsDone(s_bootPackLoad))
            return 0;
        m.frameTexSet(UI_TEX_WINDOW_FRAME);
        sysModeNext(1);
        [[fallthrough]];
    case 5:
        if (!m.loadAllIdle())
            return 0;
        m.fontLock(23);
        m.fontLock(25);
        for (const auto &r : s_iconRanges)
            m.charFlagsSet(-1, glyphKey(r[0]), glyphKey(r[1]), 1);
        m.screensFontAliases();
        m.uvRectSet(UI_TEX_WINDOW_FRAME, 236, 234, 20, 22);
        sysModeNext(1);
        [[fallthrough]];
    case 6:
        if (m.bootBankStep() != 0)
            return 0;
        m.bootBankFree();
        return 1;
    default:
        return 1;
    }
}

void sysModeBoot()
{
    if (sysBootLoadStep())
        sysModeSet(0, SYS_MODE_LANGUAGE);
}

// -------------------------------------------------------- language (1)

void sysModeLanguage()
{
    if (g_sysModeServices.languageScreenStep() == 1)
        sysModeSet(0, SYS_MODE_TITLE);
}

// ------------------------------------------------ data and logos (2)

// Shared with the attract data load, which never runs at the same time.
static int32_t s_prepareStep;

int32_t sysGameDataPrepare()
{
    SysModeServices &m = g_sysModeServices;
    switch (s_prepareStep) {
    case 0:
        s_prepareStep = 1;
        return 0;
    case 1:
        m.slotClear(6);
        m.moduleActivate(21);
        s_prepareStep = 2;
        [[fallthrough]];
    case 2:
        m.screensLoadMsg1();
        s_prepareStep = 3;
        [[fallthrough]];
    case 3:
        if (!m.loadAllIdle())
            return 0;
        m.matchStateReset();
        s_prepareStep = 4;
        [[fallthrough]];
    case 4:
        if (!m.editDataCheckStep())
            return 0;
        m.langMsgUnload(0);
        s_prepareStep = 0;
        return 1;
    default:
        s_prepareStep = 0;
        return 1;
    }
}

// Seeds the game's random channels from the boot's frame count, so each
// start of the game plays its demonstrations differently.
enum : uint32_t { SYS_RANDOM_SEED_FACTOR = 5699680u };

int32_t sysAttractDataLoad()
{
    SysModeServices &m = g_sysModeServices;
    switch (s_prepareStep) {
    case 0:
        m.attractDataStart();
        s_prepareStep = 1;
        return 0;
    case 1:
        if (!m.loadAllIdle() || m.attractBanksStep() != 0)
            return 0;
        s_prepareStep = 2;
        [[fallthrough]];
    case 2:
        m.screensStart();
        sysRandomSeedAll(SYS_RANDOM_SEED_FACTOR * uint32_t(g_sysFrameState.modes.level[0].counter));
        s_prepareStep = 0;
        return 1;
    default:
        s_prepareStep = 0;
        return 1;
    }
}

void sysModeTitle()
{
    SysModeServices &m = g_sysModeServices;
    switch (sysModeGet(1)) {
    case 0:
        if (sysGameDataPrepare())
            sysModeNext(1);
        return;
    case 1:
        if (m.optFileStartupCheck() == 1)
            sysModeNext(1);
        return;
    case 2:
        m.logoSeqStart();
        sysModeSet(1, 3);
        [[fallthrough]];
    case 3:
        if (m.logoSeqStep() & 1) {
            sysModeSet(1, 4);
            m.logoSeqEnd();
            sysModeSet(0, SYS_MODE_ATTRACT);
        }
        return;
    case 4:
        m.logoSeqEnd();
        sysModeSet(0, SYS_MODE_ATTRACT);
        return;
    default:
        sysModeSet(0, SYS_MODE_ATTRACT);
        return;
    }
}

// ------------------------------------------------------ attract (3)

enum : uint32_t { SND_CUE_OPENING_STREAM = 0x9a04052c };
enum { DEMO_MODULE = 9 };

static int32_t s_attractStep;
static bool s_demoModuleRequested;
static int32_t s_titleStartMode = SYS_MODE_SELECT;

void sysTitleStartModeSet(int32_t mode) { s_titleStartMode = mode; }
int32_t sysTitleStartMode() { return s_titleStartMode; }

int32_t sysAttractStepCounter() { return s_attractStep; }

int32_t sysDemoModuleLoad()
{
    if (!s_demoModuleRequested) {
        g_sysModeServices.moduleActivate(DEMO_MODULE);
        s_demoModuleRequested = true;
        return 0;
    }
    return g_sysModeServices.loadAllIdle() ? 1 : 0;
}

void sysDemoModuleRelease()
{
    g_sysModeServices.moduleSlotDeactivate(DEMO_MODULE);
    s_demoModuleRequested = false;
}

void sysModeAttract()
{
    SysModeServices &m = g_sysModeServices;
    switch (sysModeGet(1)) {
    case 0: {
        int32_t n = s_attractStep;
        s_attractStep = int32_t(uint32_t(s_attractStep) + 1u);
        switch (uint32_t(n) % 12) {
        case 0:
            m.demoIndexReset();
            sysModeNext(1);
            break;
        case 2:
        case 4:
        case 8:
        case 10:
            sysDemoModuleRelease();
            sysModeSet(0, SYS_MODE_ATTRACT_DEMOS);
            break;
        default:
            sysModeNext(1);
            break;
        }
        return;
    }
    case 1:
        if (!sysDemoModuleLoad())
            return;
        sysModeNext(1);
        [[fallthrough]];
    case 2: {
        uint32_t pass = (uint32_t(s_attractStep) - 1u) % 12;
        if (pass == 0 || pass == 6) {
            if (!m.streamIdle(SND_CUE_OPENING_STREAM))
                return;
            m.movieSetup();
            m.moviePlay();
            sysModeSet(0, SYS_MODE_ATTRACT);
            return;
        }
        m.titleStart();
        sysModeNext(1);
        [[fallthrough]];
    }
    case 3:
        if (m.titleStep())
            sysModeNext(1);
        return;
    case 4:
        if (m.titleResult() == 1) {
            s_attractStep = 0;
            sysDemoModuleRelease();
            m.loadingEnd(0);
            sysModeSet(0, s_titleStartMode);
        } else {
            sysModeSet(0, SYS_MODE_ATTRACT);
        }
        return;
    default:
        sysModeSet(0, SYS_MODE_ATTRACT);
        return;
    }
}

// The demonstrations are not there yet: hand straight back to the cycle.
void sysAttractDemosStandin()
{
    sysTrace("sysAttractDemos");
    sysModeSet(0, SYS_MODE_ATTRACT);
}

void sysModesReset()
{
    s_bootPackLoad = 0;
    s_prepareStep = 0;
    s_attractStep = 0;
    s_demoModuleRequested = false;
    s_titleStartMode = SYS_MODE_SELECT;
}
