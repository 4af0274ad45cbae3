// The first screens the player sees: the four logo screens with the data
// load behind them (mode 2), the title screen and the demonstrations of the
// attract cycle (modes 3 and 12), and the language screen's window.
//
// The shell calls these through its mode services (shell/shell_hooks.h);
// what they need from subsystems that are not there yet (sound cues and
// music, flag banks, the loading screen, the demonstrations' match and
// replay) goes through FrontHooks, whose stand-ins finish at once.
// All positions are in the 512 x 448 virtual screen, from its top-left
// corner (the UI's own origin is the screen's centre: frontScreenOrigin
// moves a group there).  Main thread only.
#pragma once

#include <cstdint>

struct UiGroup;

// ---------------------------------------------------------------------------
// Pictures (front_picture.cpp)

// A part of a picture: a texel rectangle of a registered texture placed on
// the virtual screen.
struct FrontPicturePart {
    uint32_t texture;
    float    x, y, w, h;
    uint16_t u, v, tw, th;
};
// Puts a group's origin at the virtual screen's top-left corner.
void frontScreenOrigin(UiGroup *g);
// One textured group of the parts, visible at `depth`; a part whose texture
// is not registered is left out.  Null when nothing could be made.
UiGroup *frontPictureBuild(const FrontPicturePart *parts, int32_t count, float depth);

// The text-language file ids of shared resource n (0-124) and message file
// n (0-23), by the text language's column.  Until the screen kit's own
// tables exist: resource n of 125 or more gives an id that fails to load,
// a message file number of 24 or more passes through unchanged.
uint32_t frontLangResourceId(int32_t n);
uint32_t frontLangMsgFile(int32_t n);

// ---------------------------------------------------------------------------
// Logo screens (front_logo.cpp)

enum : int32_t { FRONT_LOGO_SCREENS = 4 };

// Called once by the boot loading: loads the logo pack of the text language
// ahead, and once it is registered draws every logo picture and cover for
// one boot frame under an opaque black veil (the boot shows black), so the
// renderer has made what they need before the first logo frame.  The logo
// sequence then takes the pack over instead of loading it again.
void     sysLogoPrepare();
void     sysLogoSeqStart();
uint32_t sysLogoSeqStep();    // bit 0 once the sequence and the data load are done
void     sysLogoSeqEnd();
// Frames logo screen s stays at the running frame rate.
int32_t  sysLogoDuration(int32_t screen);
const FrontPicturePart *sysLogoScreenParts(int32_t screen, int32_t *count);
int32_t  sysLogoScreenIndex();   // the screen shown (tests)

// ---------------------------------------------------------------------------
// Title screen (front_title.cpp)

void    sysTitleStart();
int32_t sysTitleStep();       // non-zero once the pass is over
int32_t sysTitleResult();     // 1 when a player pressed a button
// The title picture of a text language (0-4): background and strip.
void    sysTitlePictureParts(int32_t textLanguage, FrontPicturePart out[2]);
UiGroup *sysTitleGroup();     // the group on screen, or null (tests)

// ---------------------------------------------------------------------------
// Attract demonstrations (front_demo.cpp)

void    sysAttractDemos();    // handler of mode 12
void    sysDemoIndexReset();
int32_t sysDemoIndex();
int32_t sysDemoCount();
// 1 when one of pad ports 0-7, in order, newly pressed start (held bit 16)
// or decide (held bit 17).
int32_t sysAnyStartPressed();
// The fixture row, playlist and music of a demonstration count.
const uint8_t *sysDemoFixtureRow(int32_t count);   // 8 bytes
int32_t  sysDemoPlaylist(int32_t count);
uint32_t sysDemoMusic(int32_t count);

// ---------------------------------------------------------------------------
// The demo banner (front_banner.cpp): row 0 over the attract
// demonstrations, row 1 for the match presentation.  One at a time.

// Its fade: mode 0 hides (toward alpha 0, then hidden), 1 shows (a hidden
// banner comes in from alpha 0 toward 255, or toward 0 while a loading
// screen is busy); the alpha moves by 16 a frame.
struct FrontBannerFade {
    int32_t mode, alpha, target;
    uint8_t visible;
};
void sysDemoBannerFadeStep(FrontBannerFade *f, bool loadingBusy);
const FrontPicturePart *sysDemoBannerParts(int32_t row);   // 4 parts
void sysDemoBannerCreate(int32_t row);
void sysDemoBannerCreateDemo();   // row 0
void sysDemoBannerCreateAlt();    // row 1
void sysDemoBannerShow(int32_t mode);
void sysDemoBannerDestroy();
// The match presentation's demo caption (the highlight show's caption
// request through the HUD): row 1 made and shown; removed.
void sysDemoCaptionCreate();
void sysDemoCaptionDestroy();
// The banner's fade, or null without a banner (tests).
const FrontBannerFade *sysDemoBannerState();
// The banner's depth, then its state pair's two depths, and the draw queues
// of the three; 0 without a banner (tests).
int32_t sysDemoBannerPlacement(float depths[3], uint8_t queues[3]);

// ---------------------------------------------------------------------------
// What the first screens need from later subsystems.

struct FrontHooks {
    // The logo and title packs (uiTexPackLoad with areas {a, b}, uiTexPackUnload).
    void    (*packLoad)(uint32_t fileId, int32_t a, int32_t b);
    void    (*packUnload)(uint32_t fileId);
    void    (*sePlay)(uint32_t cue);
    int32_t (*channel1Busy)();          // sound channel 1 is playing
    void    (*titleMusicStart)();
    void    (*titleMusicStop)();
    void    (*titleFlagBanksLoad)();    // flag banks 2 and 1, unless loaded
    // One frame of a demonstration; 1 when it is over.
    int32_t (*demoEntrance)();
    int32_t (*demoReplay)();
    int32_t (*demoMatch)();
};
extern FrontHooks g_frontHooks;
void frontHooksReset();   // the stand-ins and the screens' state (tests)

// ---------------------------------------------------------------------------
// The language screen's window on the UI (front_lang.cpp)

// Points the language screen's window, bindings and file entries
// (g_sysLanguageServices) at the UI toolkit.
void frontLanguageServicesInstall();
UiGroup *frontLanguageWindowGroup();   // null while closed (tests)

// ---------------------------------------------------------------------------
// The boot loading's and the language switch's file calls in the form of
// the shell's mode services (front_wire.cpp), for the game's wiring.

uint32_t frontBootTexPackLoad(int32_t resource);   // areas {0, 3}; returns the file id
void     frontMsgLoad(int32_t file);               // message file n of the text language, current area
void     frontMsgUnload(int32_t file);
void     frontFontLoad(int32_t font);              // areas {0, 2}
void     frontFontLock(int32_t font);
void     frontCharFlagsSet(int32_t font, uint32_t firstKey, uint32_t lastKey, uint32_t bits);
void     frontUvRectSet(uint32_t texture, int32_t x, int32_t y, int32_t w, int32_t h);
