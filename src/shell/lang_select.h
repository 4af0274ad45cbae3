// Languages: the speech language of the commentary (kind 0) and the text
// language of every screen (kind 1), which of them are installed (registry
// values), the locale's default, and the language screen that asks for the
// text language at the first start and changes either language from the
// options.
//
// The screen's window, sounds and reloads are reached through the
// SysLanguageServices table below; its entries start as stand-ins that
// finish at once (the window closes as soon as it opens, on the cursor's
// option), and the game assigns the real ones at start-up.  Main thread only.
#pragma once

#include <cstdint>

struct FsLanguageSource;

enum : int32_t {
    LANG_KIND_SPEECH = 0,
    LANG_KIND_TEXT = 1,
    LANG_ENGLISH = 0,
    LANG_FRENCH = 1,
    LANG_GERMAN = 2,
    LANG_ITALIAN = 3,
    LANG_SPANISH = 4,
    LANG_INDEX_COUNT = 9,     // indices 0-8 are counted; only 0-4 can be installed
    LANG_NONE_INSTALLED = 9,  // the default of a kind with nothing installed
};

// Language screen purposes.
enum : int32_t {
    LANG_PURPOSE_NONE = 0,
    LANG_PURPOSE_STARTUP = 1,
    LANG_PURPOSE_TEXT = 2,     // text language from the options
    LANG_PURPOSE_SPEECH = 3,   // speech language from the options
};

// Binding buttons of the page's input words, and the modes of the words.
enum : int32_t {
    LANG_BTN_UP = 0,
    LANG_BTN_DOWN = 1,
    LANG_BTN_DECIDE = 5,
    LANG_BTN_CANCEL = 6,
    LANG_BTN_COUNT = 15,
    LANG_INPUT_PRESSED = 0,
    LANG_INPUT_REPEATED = 1,
    LANG_INPUT_MODES = 4,
    LANG_CONTROLLERS = 8,
};

// The page's action of one controller for one frame.
enum LangAction : int32_t {
    LANG_ACT_NONE = 0,
    LANG_ACT_DECIDE,
    LANG_ACT_CANCEL,
    LANG_ACT_PREVIOUS,
    LANG_ACT_NEXT,
    LANG_ACT_OTHER,   // a button the page does not use, which hides the later ones
};

// Sound cues of the page and of the archive switch.
enum : uint32_t {
    LANG_CUE_MOVE = 0x8c008002,
    LANG_CUE_DECIDE = 0x8c008000,
    LANG_CUE_CANCEL = 0x8c008001,
    LANG_CUE_VOICE = 0x9a040404,
    LANG_CUE_STREAM = 0x9a04052c,
};

// ---------------------------------------------------------------------------
// Settings (lang_select.cpp)

void    sysLanguageSet(int32_t kind, int32_t index);
int32_t sysLanguageGet(int32_t kind);
int32_t sysLanguageInstalled(int32_t kind, int32_t index);
int32_t sysLanguageCount(int32_t kind);
int32_t sysLanguageDefault(int32_t kind);
int32_t sysLanguageArchiveNumber(int32_t index);
int32_t sysLocaleUiLanguage();
// The text language as an index into tables of text languages 0-4: never
// out of their range, whatever the setting holds.
int32_t sysLanguageTextIndex();
// Start-up: refuses to start ("The game is not properly installed.") when
// no text language is installed; otherwise returns 1.
int32_t sysLanguageInstallCheck();
// What the archive loader asks about installed and current languages.
const FsLanguageSource *sysLanguageFsSource();
void sysLanguageReset();   // both settings back to 0 (tests)

// ---------------------------------------------------------------------------
// Language screen (lang_screen.cpp)

struct SysLanguageWindow {
    uint32_t titleMsg;          // 0x340084 + purpose - 1
    int32_t  rows;              // 2 or 5
    uint32_t rowMsg[5];         // 0x340040 + language
    uint8_t  rowGrey[5];        // drawn grey (red, green, blue 127), not reachable
    int32_t  cursor;
};

struct SysLanguageServices {
    // the page window (a menu window)
    void (*windowOpen)(const SysLanguageWindow *w);
    void (*windowCursor)(int32_t option);
    void (*windowClose)();
    int32_t (*windowClosed)();                // 1 once closed
    // the window stays as it is until the next frame, which may move its
    // cursor or close it and changes nothing else on the screen
    void (*windowStill)();
    // the page's input bindings; their handler calls sysLanguageScreenInput
    void (*bindingsAdd)();
    void (*bindingsRemove)();
    // message file n of the text language and the language texture pack
    int32_t (*msgLoaded)(int32_t file);
    void (*msgLoad)(int32_t file, int32_t areaA, int32_t areaB);
    void (*msgUnload)(int32_t file);
    void (*texPackLoad)(int32_t areaA, int32_t areaB);
    void (*texPackUnload)();
    void (*screensLoadMsg1)();
    void (*layoutsRebind)();
    void (*clubLabelsCopy)();
    // sound
    void (*sePlay)(uint32_t cue);
    void (*voiceStop)(uint32_t cue);
    void (*voicePlay)(uint32_t cue);
    int32_t (*streamIdle)(uint32_t cue);
    void (*adxHandlesDestroy)();
    void (*adxHandlesCreate)();
    void (*voiceMixSet)(int32_t speechLanguage);
    // archives
    int32_t (*archiveLoad)(int32_t alternate, int32_t language, int32_t kind);
    int32_t (*archivePoll)();
    // the options page's surroundings
    void (*helpShow)();
    void (*helpHide)();
    // Purpose 2, once the archive has switched: stop the front end's screen,
    // the help bar and the kit, unload message files 0-2 and the language
    // pack, empty heap area 3; then, step by step, set the text language
    // (sysLanguageSet kind 1), reload and restart everything (1 when done).
    void (*textReloadStart)();
    int32_t (*textReloadStep)(int32_t language);
    void (*soundOptionSet)(int32_t speechLanguage);   // byte 5 of the sound options
};
extern SysLanguageServices g_sysLanguageServices;
void sysLanguageServicesReset();   // the stand-ins, and the screen's state

void    sysLanguageScreenSetPurpose(int32_t purpose);
int32_t sysLanguageScreenPurpose();
// One frame of the screen; 1 when it is finished.
int32_t sysLanguageScreenStep();
// The page's binding handler: button b (0-14) of controller c (0-7) in mode
// m (0-3) this frame.  Out-of-range values are ignored.
void    sysLanguageScreenInput(int32_t controller, int32_t button, int32_t mode);
// The first action in the page's order among a controller's four words.
LangAction sysLanguageAction(const uint16_t words[LANG_INPUT_MODES]);
// The screen's cursor option and the option's language (tests, drawing).
int32_t sysLanguageScreenCursor();
int32_t sysLanguageOptionLanguage(int32_t purpose, int32_t option);
