// The language screen: the start-up page that asks for the text language
// when more than one is installed, the options pages for the text and the
// speech language, and the switch of the language archives.
#include "shell/lang_select.h"
#include "fs/loader.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

// Walks the player through a language choice as nested step machines, advanced by one
// sysLanguageScreenStep call per frame. The outer step activates the module and waits for loading,
// then runs the machine that adds the bindings, runs the start-up or options page and cleans up. A
// page opens its window, navigates until the window has closed, then switches archives and reloads
// if the language differs from the one in force. Each level keeps its own static step counter and
// puts it back to 0 when it finishes, so the screen can run again. Input gathered between calls
// lasts one frame.
SysLanguageServices g_sysLanguageServices;

enum : uint32_t {
    // Purposes 1, 2 and 3 give the titles 0x340084, 0x340085 and 0x340086.
    LANG_MSG_TITLE = 0x340084,   // + purpose - 1
    LANG_MSG_LABEL = 0x340040,   // + language
    LANG_TEX_WINDOW_FRAME = 20000,
};

static int32_t s_purpose;
// One counter per nesting level, from sysLanguageScreenStep down to sysLanguageArchiveSwitch. An
// inner counter must be back at 0 before its level is entered afresh, or that level would resume
// halfway.
static int32_t s_screenStep, s_machineStep, s_pageStep, s_switchStep;
// True only while this screen itself loaded message file 0, so that cleanup leaves a file that was
// already loaded in place.
static bool    s_loadedMsg0;
// s_cursor is an option (a row of the page), while s_inForce and s_chosen are language indices. On
// the text pages the two differ: Spanish is option 1 but language 4.
static int32_t s_cursor, s_inForce, s_chosen, s_pageKind;
// One word per controller and input mode, with bit b standing for button b.
static uint16_t s_words[LANG_CONTROLLERS][LANG_INPUT_MODES];

// ------------------------------------------------------------ options

static const int32_t s_speechOptions[5] = {LANG_ENGLISH, LANG_FRENCH, LANG_GERMAN, LANG_ITALIAN, LANG_SPANISH};
static const int32_t s_textOptions[2] = {LANG_ENGLISH, LANG_SPANISH};

// Every purpose except speech, LANG_PURPOSE_NONE included, uses the two text options.
static int32_t optionCount(int32_t purpose) { return purpose == LANG_PURPOSE_SPEECH ? 5 : 2; }

int32_t sysLanguageOptionLanguage(int32_t purpose, int32_t option)
{
    // An option outside the page's list, such as -1 from optionOfLanguage, reads as English
    // instead of indexing past the table.
    if (option < 0 || option >= optionCount(purpose))
        return LANG_ENGLISH;
    return purpose == LANG_PURPOSE_SPEECH ? s_speechOptions[option] : s_textOptions[option];
}

static int32_t optionOfLanguage(int32_t purpose, int32_t language)
{
    for (int32_t o = 0; o < optionCount(purpose); o++)
        if (sysLanguageOptionLanguage(purpose, o) == language)
            return o;
    // No row offers this language, for example French on a text page. Callers must replace -1
    // before using it as a cursor.
    return -1;
}

static bool optionInstalled(int32_t option)
{
    // Depends on both s_pageKind and s_purpose, so pageOpen sets the kind before its first call.
    return sysLanguageInstalled(s_pageKind, sysLanguageOptionLanguage(s_purpose, option)) != 0;
}

int32_t sysLanguageScreenCursor() { return s_cursor; }

// ------------------------------------------------------------ input

void sysLanguageScreenInput(int32_t controller, int32_t button, int32_t mode)
{
    // The values index s_words and shift a bit, so anything outside the arrays or above button 14
    // is dropped.
    if (controller < 0 || controller >= LANG_CONTROLLERS || button < 0 || button >= LANG_BTN_COUNT || mode < 0 ||
        mode >= LANG_INPUT_MODES)
        return;
    // Bits are added, not assigned, so several buttons reported in the same frame are all kept
    // until clearWords. Button 5 sets 0x20.
    s_words[controller][mode] |= uint16_t(1u << button);
}

// Scans a fixed priority list and returns the action of the first rule whose bit is set. With
// buttons 0 and 5 both pressed the word is 0x21, and the rule for button 5 comes first, so the
// result is LANG_ACT_DECIDE.
LangAction sysLanguageAction(const uint16_t words[LANG_INPUT_MODES])
{
    struct Rule {
        uint8_t mode, button;
        LangAction action;
    };
    // The order is the behaviour: moving a rule changes which button wins. The LANG_ACT_OTHER rows
    // matter too, since pressing button 13 or 11 hides an up or down in the same frame.
    static const Rule order[] = {
        {LANG_INPUT_PRESSED, 5, LANG_ACT_DECIDE},    {LANG_INPUT_PRESSED, 6, LANG_ACT_CANCEL},
        {LANG_INPUT_PRESSED, 13, LANG_ACT_OTHER},    {LANG_INPUT_PRESSED, 11, LANG_ACT_OTHER},
        {LANG_INPUT_PRESSED, 0, LANG_ACT_PREVIOUS},  {LANG_INPUT_REPEATED, 0, LANG_ACT_PREVIOUS},
        {LANG_INPUT_PRESSED, 1, LANG_ACT_NEXT},      {LANG_INPUT_REPEATED, 1, LANG_ACT_NEXT},
        {LANG_INPUT_PRESSED, 3, LANG_ACT_OTHER},     {LANG_INPUT_REPEATED, 3, LANG_ACT_OTHER},
        {LANG_INPUT_PRESSED, 2, LANG_ACT_OTHER},     {LANG_INPUT_REPEATED, 2, LANG_ACT_OTHER},
        {LANG_INPUT_REPEATED, 14, LANG_ACT_OTHER},   {LANG_INPUT_PRESSED, 4, LANG_ACT_OTHER},
    };
    for (const Rule &r : order)
        if (words[r.mode] & (1u << r.button))
            return r.action;
    return LANG_ACT_NONE;
}

static void clearWords()
{
    for (auto &c : s_words)
        for (auto &w : c)
            w = 0;
}

// ------------------------------------------------------------ the page

// Opens the page window with the cursor on `cursor`, moved to an installed
// language of the page's kind when it is not on one.
static void pageOpen(int32_t cursor)
{
    SysLanguageServices &s = g_sysLanguageServices;
    s_pageKind = s_purpose == LANG_PURPOSE_SPEECH ? LANG_KIND_SPEECH : LANG_KIND_TEXT;
    s_cursor = cursor;
    // Looks for the lowest installed language when the wanted row is grey. On a text page with
    // only Spanish installed, cursor 0 fails, the loop stops at language 4 and the cursor becomes
    // option 1.
    if (!optionInstalled(s_cursor)) {
        for (int32_t l = 0; l < LANG_INDEX_COUNT; l++)
            if (sysLanguageInstalled(s_pageKind, l)) {
                int32_t o = optionOfLanguage(s_purpose, l);
                s_cursor = o < 0 ? 0 : o;
                break;
            }
    }
    // Remembered so that a cancel can put the cursor back on the language that was set when the
    // page opened.
    s_inForce = sysLanguageGet(s_pageKind);
    SysLanguageWindow w{};
    w.titleMsg = LANG_MSG_TITLE + uint32_t(s_purpose >= LANG_PURPOSE_STARTUP ? s_purpose - 1 : 0);
    w.rows = optionCount(s_purpose);
    for (int32_t o = 0; o < w.rows; o++) {
        // The label follows the language, not the row: Spanish is 0x340044 both as text option 1
        // and as speech option 4.
        w.rowMsg[o] = LANG_MSG_LABEL + uint32_t(sysLanguageOptionLanguage(s_purpose, o));
        w.rowGrey[o] = optionInstalled(o) ? 0 : 1;
    }
    w.cursor = s_cursor;
    // The description is a local variable, so windowOpen has to take what it needs during the call
    // and must not keep the pointer.
    s.windowOpen(&w);
}

// Previous (-1) or next (+1) installed option, wrapping.
static void pageMove(int32_t dir)
{
    int32_t n = optionCount(s_purpose);
    // Stops before n steps, so the search never comes back to the current row. If no other option
    // is installed, the cursor stays and no sound plays.
    for (int32_t i = 1; i < n; i++) {
        // The remainder of a negative number is negative in C++, hence the added n: from row 0
        // going back with n = 5, -1 % 5 is -1, plus 5 is 4, the last row.
        int32_t o = ((s_cursor + dir * i) % n + n) % n;
        if (optionInstalled(o)) {
            s_cursor = o;
            g_sysLanguageServices.sePlay(LANG_CUE_MOVE);
            g_sysLanguageServices.windowCursor(o);
            return;
        }
    }
}

// One frame of navigation; 1 once the window is closing.  A window that
// closed by itself counts as a decision on the cursor's option.
static int32_t pageNavigate(bool cancelAllowed)
{
    SysLanguageServices &s = g_sysLanguageServices;
    if (s.windowClosed())
        return 1;
    // Only controller 0 steers the page, although words are collected for all controllers.
    switch (sysLanguageAction(s_words[0])) {
    case LANG_ACT_DECIDE:
        s.sePlay(LANG_CUE_DECIDE);
        s.windowClose();
        return 1;
    case LANG_ACT_CANCEL:
        // The start-up page passes false here, so the player can't leave it by cancelling. The
        // cancel button still outranks a move in that frame.
        if (!cancelAllowed)
            return 0;
        s.sePlay(LANG_CUE_CANCEL);
        {
            // Cancelling is done by choosing the language in force again: the page then finds the
            // choice unchanged and skips the switch.
            int32_t o = optionOfLanguage(s_purpose, s_inForce);
            s_cursor = o < 0 ? s_cursor : o;
        }
        s.windowCursor(s_cursor);
        s.windowClose();
        return 1;
    case LANG_ACT_PREVIOUS:
        pageMove(-1);
        return 0;
    case LANG_ACT_NEXT:
        pageMove(1);
        return 0;
    default:
        return 0;
    }
}

// ------------------------------------------------------------ archives

// Switches the archive of `kind` to the chosen language; 1 when done.
static int32_t sysLanguageArchiveSwitch(int32_t kind)
{
    SysLanguageServices &s = g_sysLanguageServices;
    switch (s_switchStep) {
    case 0:
        // The start-up purpose skips stopping the voice and destroying the ADX handles, and step 3
        // skips recreating them to match.
        if (s_purpose == LANG_PURPOSE_STARTUP) {
            s_switchStep = 2;
            return sysLanguageArchiveSwitch(kind);
        }
        s.voiceStop(LANG_CUE_VOICE);
        s_switchStep = 1;
        [[fallthrough]];
    case 1:
        // The handles are destroyed only once the stream reports idle, so this step may hold for
        // several frames after voiceStop.
        if (!s.streamIdle(LANG_CUE_STREAM))
            return 0;
        s.adxHandlesDestroy();
        s_switchStep = 2;
        [[fallthrough]];
    case 2:
        // The loader numbers languages from 1, so Spanish, index 4, is passed as 5.
        s.archiveLoad(0, sysLanguageArchiveNumber(s_chosen), kind);
        s_switchStep = 3;
        [[fallthrough]];
    case 3:
        if (s.archivePoll() != 1)
            return 0;
        // Reset before returning, since the start-up page calls this twice in a row, for text and
        // then for speech, and the second call must begin at step 0.
        s_switchStep = 0;
        if (s_purpose != LANG_PURPOSE_STARTUP) {
            s.adxHandlesCreate();
            s.voicePlay(LANG_CUE_VOICE);
        }
        return 1;
    default:
        s_switchStep = 0;
        return 0;
    }
}

// The window frame texture and its rectangle, as the boot loading sets them.
static void frameTextureSelect()
{
    g_sysModeServices.frameTexSet(LANG_TEX_WINDOW_FRAME);
    g_sysModeServices.uvRectSet(LANG_TEX_WINDOW_FRAME, 236, 234, 20, 22);
}

// ------------------------------------------------------------ start-up page

static int32_t sysLanguagePageText()
{
    SysLanguageServices &s = g_sysLanguageServices;
    switch (s_pageStep) {
    case 0:
        // sysLocaleUiLanguage has its own numbering, in which 3 is Spanish. The cursor then starts
        // on option 1, otherwise on option 0, and pageOpen moves it if that language isn't
        // installed.
        pageOpen(sysLocaleUiLanguage() == 3 ? optionOfLanguage(s_purpose, LANG_SPANISH) : 0);
        s_pageStep = 1;
        return 0;
    case 1:
        if (!pageNavigate(false)) {
            // Called only on frames where the window stays open.
            s.windowStill();
            return 0;
        }
        s_pageStep = 2;
        [[fallthrough]];
    case 2:
        // windowClose only asks for the closing, so the choice is read once the window reports
        // that it is closed.
        if (!s.windowClosed())
            return 0;
        s_chosen = sysLanguageOptionLanguage(s_purpose, s_cursor);
        // Picking the language already in force goes straight to step 7: no archive is switched,
        // nothing is reloaded and the speech setting stays as it was.
        if (s_chosen == sysLanguageGet(LANG_KIND_TEXT)) {
            s_pageStep = 7;
            return sysLanguagePageText();
        }
        s_pageStep = 3;
        [[fallthrough]];
    case 3:
        if (!sysLanguageArchiveSwitch(LANG_KIND_TEXT))
            return 0;
        s_pageStep = 4;
        [[fallthrough]];
    case 4:
        if (!sysLanguageArchiveSwitch(LANG_KIND_SPEECH))
            return 0;
        // The old language's files go before the setting changes: they are
        // named through the text language in force.
        s.msgUnload(0);
        s.msgUnload(1);
        s.texPackUnload();
        sysLanguageSet(LANG_KIND_TEXT, s_chosen);
        // sysLanguageSet stores the kind's default instead when speech in the chosen language
        // isn't installed, so the two settings can end up different.
        sysLanguageSet(LANG_KIND_SPEECH, s_chosen);
        // Loads come after both settings, because the message files are named through the text
        // language now in force.
        s.msgLoad(0, 1, 1);
        s.screensLoadMsg1();
        s.texPackLoad(1, 3);
        s_pageStep = 6;
        [[fallthrough]];
    case 6:
        // The texture selection, layouts and club labels wait here until the loads started in step
        // 4 have finished.
        if (!g_sysModeServices.loadAllIdle())
            return 0;
        frameTextureSelect();
        s.layoutsRebind();
        s.clubLabelsCopy();
        s_pageStep = 7;
        [[fallthrough]];
    case 7:
    default:
        // Reads the setting back rather than using s_chosen, which may differ from the speech
        // language actually stored.
        s.voiceMixSet(sysLanguageGet(LANG_KIND_SPEECH));
        s_pageStep = 0;
        return 1;
    }
}

// ------------------------------------------------------------ options pages

static int32_t sysLanguagePageOptions()
{
    SysLanguageServices &s = g_sysLanguageServices;
    int32_t kind = s_purpose == LANG_PURPOSE_SPEECH ? LANG_KIND_SPEECH : LANG_KIND_TEXT;
    switch (s_pageStep) {
    case 0: {
        int32_t o = optionOfLanguage(s_purpose, sysLanguageGet(kind));
        s.helpShow();
        // A setting that has no row on this page opens on row 0.
        pageOpen(o < 0 ? 0 : o);
        s_pageStep = 1;
        return 0;
    }
    case 1:
        if (!pageNavigate(true))
            return 0;
        s_pageStep = 2;
        [[fallthrough]];
    case 2:
        if (!s.windowClosed())
            return 0;
        s_chosen = sysLanguageOptionLanguage(s_purpose, s_cursor);
        // Also the way out after a cancel. Jumping to step 7 still hides the help that step 0
        // showed.
        if (s_chosen == sysLanguageGet(kind)) {
            s_pageStep = 7;
            return sysLanguagePageOptions();
        }
        if (s_purpose == LANG_PURPOSE_SPEECH) {
            sysLanguageSet(LANG_KIND_SPEECH, s_chosen);
            // Hands on the value read back, since sysLanguageSet may have replaced the choice with
            // the default.
            s.soundOptionSet(sysLanguageGet(LANG_KIND_SPEECH));
        }
        s_pageStep = 3;
        [[fallthrough]];
    case 3:
        if (!sysLanguageArchiveSwitch(kind))
            return 0;
        // Speech needs no text reload, so it finishes as soon as its archive is in.
        if (s_purpose == LANG_PURPOSE_SPEECH) {
            s_pageStep = 7;
            return sysLanguagePageOptions();
        }
        s.textReloadStart();
        s_pageStep = 5;
        [[fallthrough]];
    case 5:
        // Called once per frame until it returns 1. This service, not the page, must set the text
        // language.
        if (s.textReloadStep(s_chosen) != 1)
            return 0;
        s_pageStep = 7;
        [[fallthrough]];
    case 7:
    default:
        s.helpHide();
        s.voiceMixSet(sysLanguageGet(LANG_KIND_SPEECH));
        s_pageStep = 0;
        return 1;
    }
}

// ------------------------------------------------------------ the screen

static int32_t sysLanguageScreenMachine()
{
    SysLanguageServices &s = g_sysLanguageServices;
    switch (s_machineStep) {
    case 0:
        s.bindingsAdd();
        s_loadedMsg0 = false;
        // File 0 is loaded only if it is absent, and the flag makes step 3 unload it again in just
        // that case.
        if (!s.msgLoaded(0)) {
            s.msgLoad(0, -1, -1);
            s_loadedMsg0 = true;
        }
        s_machineStep = 1;
        [[fallthrough]];
    case 1:
        if (!g_sysModeServices.loadAllIdle())
            return 0;
        s_machineStep = 2;
        // Makes the page begin by opening its window.
        s_pageStep = 0;
        [[fallthrough]];
    case 2:
        if (s_purpose == LANG_PURPOSE_TEXT || s_purpose == LANG_PURPOSE_SPEECH) {
            if (sysLanguagePageOptions() != 1)
                return 0;
        } else if (sysLanguageCount(LANG_KIND_TEXT) <= 1) {
            // Nothing to ask: the installed text language, and the speech
            // language the locale prefers.
            sysLanguageSet(LANG_KIND_TEXT, sysLanguageDefault(LANG_KIND_TEXT));
            sysLanguageSet(LANG_KIND_SPEECH, sysLanguageDefault(LANG_KIND_SPEECH));
        } else if (sysLanguagePageText() != 1) {
            return 0;
        }
        s_machineStep = 3;
        [[fallthrough]];
    case 3:
    default:
        s.bindingsRemove();
        if (s_loadedMsg0)
            s.msgUnload(0);
        s_loadedMsg0 = false;
        // The purpose lasts for one run, so the options must call sysLanguageScreenSetPurpose
        // again before the next one.
        s_purpose = LANG_PURPOSE_NONE;
        s_machineStep = 0;
        return 1;
    }
}

// Steps 0 and 1 each take at least one frame, so the page can't open before the third call. The
// result is 1 on the finishing frame only, after which another call starts over.
int32_t sysLanguageScreenStep()
{
    int32_t done = 0;
    switch (s_screenStep) {
    case 0:
        // In the language mode this overrides whatever purpose was set. In other modes the purpose
        // set beforehand stands.
        if (sysModeGet(0) == SYS_MODE_LANGUAGE)
            s_purpose = LANG_PURPOSE_STARTUP;
        g_sysModeServices.moduleActivate(10);
        s_screenStep = 1;
        break;
    case 1:
        if (g_sysModeServices.loadAllIdle())
            s_screenStep = 2;
        break;
    default:
        if (sysLanguageScreenMachine() == 1) {
            g_sysModeServices.slotClear(5);
            s_screenStep = 0;
            done = 1;
        }
        break;
    }
    // Runs on every path, so input that arrives while the screen is still loading is discarded and
    // can't decide the page once it opens.
    clearWords();
    return done;
}

void sysLanguageScreenSetPurpose(int32_t purpose)
{
    // Values outside 0 to 3 become LANG_PURPOSE_NONE.
    s_purpose = purpose >= LANG_PURPOSE_NONE && purpose <= LANG_PURPOSE_SPEECH ? purpose : LANG_PURPOSE_NONE;
}
int32_t sysLanguageScreenPurpose() { return s_purpose; }

// ------------------------------------------------------------ stand-ins

static void si_windowOpen(const SysLanguageWindow *w) { sysTrace("langWindowOpen", w->cursor); }
static void si_windowCursor(int32_t o) { sysTrace("langWindowCursor", o); }
static void si_windowClose() { sysTrace("langWindowClose"); }
// Reporting closed at once makes pageNavigate end on its first call, which selects the option
// under the cursor without input.
static int32_t si_windowClosed() { return 1; }
static void si_windowStill() {}
static void si_bindingsAdd() { sysTrace("langBindingsAdd"); }
static void si_bindingsRemove() { sysTrace("langBindingsRemove"); }
static int32_t si_msgLoaded(int32_t) { return 1; }
static void si_msgLoad(int32_t f, int32_t, int32_t) { g_sysModeServices.langMsgLoad(f); }
static void si_msgUnload(int32_t f) { g_sysModeServices.langMsgUnload(f); }
static void si_texPackLoad(int32_t, int32_t) { g_sysModeServices.langTexPackLoad(0); }
static void si_texPackUnload() { sysTrace("langTexPackUnload"); }
static void si_screensLoadMsg1() { g_sysModeServices.screensLoadMsg1(); }
static void si_layoutsRebind() { sysTrace("layoutsRebind"); }
static void si_clubLabelsCopy() { sysTrace("clubLabelsCopy"); }
static void si_sePlay(uint32_t cue) { sysTrace("sePlay", cue); }
static void si_voiceStop(uint32_t cue) { sysTrace("voiceStop", cue); }
static void si_voicePlay(uint32_t cue) { sysTrace("voicePlay", cue); }
static int32_t si_streamIdle(uint32_t cue) { return g_sysModeServices.streamIdle(cue); }
static void si_adxHandlesDestroy() { sysTrace("sndAdxHandlesDestroy"); }
static void si_adxHandlesCreate() { sysTrace("sndAdxHandlesCreate"); }
static void si_voiceMixSet(int32_t l) { sysTrace("sndSetVoiceMix", l); }
static int32_t si_archiveLoad(int32_t alternate, int32_t language, int32_t kind)
{
    // Packs both values into one number: text (kind 1) with archive language 5 traces as 105.
    sysTrace("fsLanguageArchiveLoad", kind * 100 + language);
    return fsLanguageArchiveLoad(alternate, language, kind);
}
static int32_t si_archivePoll() { return fsLanguageArchivePoll(); }
static void si_helpShow() { sysTrace("langHelpShow"); }
static void si_helpHide() { sysTrace("langHelpHide"); }
static void si_textReloadStart() { sysTrace("langTextReloadStart"); }
static int32_t si_textReloadStep(int32_t language)
{
    // Does the one part of the reload that the options page relies on, storing the text language,
    // and finishes in a single step.
    sysLanguageSet(LANG_KIND_TEXT, language);
    return 1;
}
static void si_soundOptionSet(int32_t l) { sysTrace("optSoundOptionSpeech", l); }

// Replaces the whole table, so services assigned earlier are lost and must be assigned again. The
// step counters go back to 0 with it, which abandons a page that is still running.
void sysLanguageServicesReset()
{
    g_sysLanguageServices = SysLanguageServices{
        .windowOpen = si_windowOpen,
        .windowCursor = si_windowCursor,
        .windowClose = si_windowClose,
        .windowClosed = si_windowClosed,
        .windowStill = si_windowStill,
        .bindingsAdd = si_bindingsAdd,
        .bindingsRemove = si_bindingsRemove,
        .msgLoaded = si_msgLoaded,
        .msgLoad = si_msgLoad,
        .msgUnload = si_msgUnload,
        .texPackLoad = si_texPackLoad,
        .texPackUnload = si_texPackUnload,
        .screensLoadMsg1 = si_screensLoadMsg1,
        .layoutsRebind = si_layoutsRebind,
        .clubLabelsCopy = si_clubLabelsCopy,
        .sePlay = si_sePlay,
        .voiceStop = si_voiceStop,
        .voicePlay = si_voicePlay,
        .streamIdle = si_streamIdle,
        .adxHandlesDestroy = si_adxHandlesDestroy,
        .adxHandlesCreate = si_adxHandlesCreate,
        .voiceMixSet = si_voiceMixSet,
        .archiveLoad = si_archiveLoad,
        .archivePoll = si_archivePoll,
        .helpShow = si_helpShow,
        .helpHide = si_helpHide,
        .textReloadStart = si_textReloadStart,
        .textReloadStep = si_textReloadStep,
        .soundOptionSet = si_soundOptionSet,
    };
    s_purpose = LANG_PURPOSE_NONE;
    s_screenStep = s_machineStep = s_pageStep = s_switchStep = 0;
    s_loadedMsg0 = false;
    s_cursor = s_inForce = s_chosen = 0;
    s_pageKind = LANG_KIND_TEXT;
    clearWords();
}

// Fills the table during static initialisation, so no entry is null once main runs. The order
// between source files is not fixed, so real services should be assigned after start-up begins,
// not from another file's static initialiser.
static const bool s_langServicesReady = (sysLanguageServicesReset(), true);
