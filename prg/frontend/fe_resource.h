// The front end's menu resource set (fonts, flag banks, texts, texture
// pack and layouts of the text language), the scene lights that go with
// it, the main menu's screen setter and the language sub-screen with the
// two resource steps the shell's language screen calls around a text
// language change.  Main thread only.
#pragma once

#include <cstdint>

enum : uint32_t {
    FE_MSG_MENU = 17,                  // message file of the common set (the title)
    FE_MSG_FRONT = 19,                 // message file of the menus
    FE_RES_MENU_PACK = 77,             // language resource 'M'
    FE_RES_FONT_PACK = 70,             // language resource 'F'
    FE_LAYOUT_MENU_PACK = 0x101e6,
    FE_LAYOUT_LANG_PACK = 0x101e0,     // + text language 0-4
    FE_LAYOUT_HEADER = 0x10017,
    FE_MOTION_MENU_FILE = 0x101f1,     // motion bank 1 of the menus
    FE_TITLE_MSG = 0x12c0019,
    FE_LANG_TITLE_MSG = 0x90000,
};

// base + the text language for languages 0-4, the base for any other.
uint32_t feLanguageId(uint32_t base);

void feMenuResourcesLoad();
void feMenuResourcesRelease();
// What the release keeps for the match type the front end leaves with.
enum : uint32_t {
    FE_KEEP_FLAG_BANKS = 1,
    FE_KEEP_FONTS = 2,
    FE_KEEP_HEADER_LAYOUT = 4,
    FE_KEEP_MENU_TEXTS = 8,
};
uint32_t feMenuResourcesKept(uint32_t matchType);
int32_t feMenuResourcesLoaded();
void feMenuFlagBanksLoad();
void feMenuFlagBanksUnload();
void feSceneLightsReset();
void feSceneLightsRelease();
// Stores the main-menu screen; returns value with its low 16 bits replaced
// by the screen.
int32_t feMainMenuSetScreen(int32_t value, int32_t screen);

// The options' language sub-screen (the main menu's child 0 for the text
// language, 1 for the commentary's): one step per frame; 1 once it is back
// at the main menu.
int32_t feLanguageSetUp();
void feLanguageSetUpReset();   // tests
int32_t feLanguageResourcesLoad();
int32_t feLanguageResourcesRelease();

// The shell's text reload around its language screen: stops the front
// end's screen, reloads the first texts in the new language and restarts
// it (1 when done).
void feTextReloadStart();
int32_t feTextReloadStep(int32_t language);

void feResourceReset();   // tests
