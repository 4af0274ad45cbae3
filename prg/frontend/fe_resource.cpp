// The menus' resource set, the scene lights and the main menu's screen.
#include "prg/frontend/fe_resource.h"

#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/model/mdl_draw.h"
#include "prg/motion/motion.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "core/heap.h"
#include "shell/lang_select.h"

namespace {

// The menu set is loaded and released as a whole behind the flag s_loaded, so repeated calls of
// either do nothing. Loading first remakes the two memory areas and then fills them; release
// unloads what the next match type does not need and destroys the menu area. A second pair of
// functions reloads just the language-dependent part and leaves the flag and the areas alone.
enum : int32_t {
    AREA_FLAGS = 5,              // the flag banks' second area, re-made closed
    AREA_MENU = 11,              // the menu pack's area, re-made closed
    MOTION_BANK_SCENE = 5,       // freed instead when area 11 is absent
    LANGUAGES_INDEXED = 5,       // text languages 0-4 have files of their own
    LIGHT_SET_MENU = 0,
};

// The -1 ends the list; the load and unload loops stop at the first negative entry, so it must
// stay last.
const int32_t kFonts[] = {10, 11, 12, 15, 16, 21, 22, -1};
const int32_t kFlagBanks[] = {1, 2, -1};

int32_t s_loaded;

const UiAreaPair kMenuAreas = {AREA_FLAGS, AREA_MENU};   // the 'F' pack
// The same two areas as kMenuAreas in the opposite order; the two are not interchangeable.
const int32_t kLangPackAreas[2] = {AREA_MENU, AREA_FLAGS};

void fontsLoad()
{
    for (const int32_t *f = kFonts; *f >= 0; f++)
        uiFontLoadCur(*f);
}

void fontsUnload()
{
    for (const int32_t *f = kFonts; *f >= 0; f++)
        uiFontUnload(*f);
}

void menuAreasRemake()
{
    // Runs before any loading, because destroying an area after the packs are in it would take
    // their memory away.
    memAreaDestroy(AREA_FLAGS);
    memAreaCreateClosed(AREA_FLAGS);
    if (memAreaExists(AREA_MENU))
        memAreaDestroy(AREA_MENU);
    else
        motFreeBank(MOTION_BANK_SCENE);
    memAreaCreateClosed(AREA_MENU);
}

}  // namespace

uint32_t feLanguageId(uint32_t base)
{
    int32_t language = sysLanguageGet(LANG_KIND_TEXT);
    // Text language 2 turns 0x101e0 into 0x101e2, while language 5 or a negative one leaves
    // 0x101e0.
    return language >= 0 && language < LANGUAGES_INDEXED ? base + uint32_t(language) : base;
}

void feMenuFlagBanksLoad()
{
    const UiAreaPair areas = {AREA_MENU, AREA_FLAGS};
    for (const int32_t *b = kFlagBanks; *b >= 0; b++)
        uiFlagBankLoad(*b, &areas);
}

void feMenuFlagBanksUnload()
{
    for (const int32_t *b = kFlagBanks; *b >= 0; b++)
        uiFlagBankUnload(*b);
}

void feMenuResourcesLoad()
{
    // There is no use count: two loads are undone by one release.
    if (s_loaded)
        return;
    menuAreasRemake();
    feMenuFlagBanksLoad();
    fontsLoad();
    uiMsgLoadCur(frontLangMsgFile(FE_MSG_MENU));
    uiTexPackLoad(frontLangResourceId(FE_RES_FONT_PACK), &kMenuAreas);
    uiLayoutPackLoad(feLanguageId(FE_LAYOUT_LANG_PACK), kLangPackAreas);
    uiLayoutLoadCur(FE_LAYOUT_HEADER, nullptr);
    s_loaded = 1;
}

// What stays depends on where the front end goes: edit mode (12) keeps the
// flag banks and the header's layout, the options (6) the menu texts; the
// fonts stay for the modes that show them again at once.
uint32_t feMenuResourcesKept(uint32_t type)
{
    // Edit mode keeps flag banks, fonts and header layout (1 + 2 + 4 = 7), the options keep only
    // the menu texts (8), and type 0 keeps only the flag banks (1).
    uint32_t keep = 0;
    if (type == 0 || type == FE_MATCH_TYPE_EDIT)
        keep |= FE_KEEP_FLAG_BANKS;
    if (type != 0 && type != FE_MATCH_TYPE_TRAINING && type != FE_MATCH_TYPE_OPTIONS && type != FE_MATCH_TYPE_SHOOTOUT)
        keep |= FE_KEEP_FONTS;
    if (type == FE_MATCH_TYPE_EDIT)
        keep |= FE_KEEP_HEADER_LAYOUT;
    if (type == FE_MATCH_TYPE_OPTIONS)
        keep |= FE_KEEP_MENU_TEXTS;
    return keep;
}

void feMenuResourcesRelease()
{
    if (!s_loaded)
        return;
    // Reads the match type at this moment, so the type being left for must already be set when the
    // release is called.
    uint32_t keep = feMenuResourcesKept(gameSettings.matchType);
    if (!(keep & FE_KEEP_FLAG_BANKS))
        feMenuFlagBanksUnload();
    if (!(keep & FE_KEEP_FONTS))
        fontsUnload();
    if (!(keep & FE_KEEP_HEADER_LAYOUT))
        uiLayoutUnload(FE_LAYOUT_HEADER);
    if (!(keep & FE_KEEP_MENU_TEXTS))
        uiMsgUnload(frontLangMsgFile(FE_MSG_MENU));
    uiTexPackUnload(frontLangResourceId(FE_RES_FONT_PACK));
    // The id is worked out again from the current text language, so the release has to come before
    // a language change; afterwards it would name a different pack from the one loaded.
    uiLayoutPackUnload(feLanguageId(FE_LAYOUT_LANG_PACK));
    // Comes after the unloads that may still refer to this area. The flags area is left standing
    // until the next load remakes it.
    memAreaDestroy(AREA_MENU);
    s_loaded = 0;
}

int32_t feMenuResourcesLoaded() { return s_loaded; }

void feSceneLightsReset()
{
    feSetupByteSet(FE_SETUP_VENUE_COND1, 0);
    feSetupByteSet(FE_SETUP_VENUE_COND2, 0);
    g_feModeHooks.lightSetApply(LIGHT_SET_MENU);
}

void feSceneLightsRelease() { mdlReleaseLights(); }

int32_t feMainMenuSetScreen(int32_t value, int32_t screen)
{
    g_feMainMenu.screen = screen;
    // Only the low half is replaced: value 0x00050003 with screen 7 returns 0x00050007. The stored
    // screen keeps its full width.
    return int32_t((uint32_t(value) & 0xffff0000u) | (uint32_t(screen) & 0xffffu));
}

int32_t feLanguageResourcesLoad()
{
    // Relies on the areas made by feMenuResourcesLoad, since it creates none itself. Fonts, flag
    // banks and the header layout are not reloaded here.
    uiTexPackLoad(frontLangResourceId(FE_RES_FONT_PACK), &kMenuAreas);
    uiMsgLoadCur(frontLangMsgFile(FE_MSG_MENU));
    uiMsgLoadCur(frontLangMsgFile(FE_MSG_FRONT));
    uiLayoutPackLoad(feLanguageId(FE_LAYOUT_LANG_PACK), kLangPackAreas);
    return 1;
}

int32_t feLanguageResourcesRelease()
{
    // Call while the old language is still set, because the pack id below comes from it;
    // feLanguageResourcesLoad then follows with the new language in place.
    feBackgroundRelease();
    uiMsgUnload(frontLangMsgFile(FE_MSG_MENU));
    uiMsgUnload(frontLangMsgFile(FE_MSG_FRONT));
    uiTexPackUnload(frontLangResourceId(FE_RES_FONT_PACK));
    uiScreenHeaderDestroy();
    feSetHelpBarKind(FE_HELP_DESTROY);
    uiLayoutPackUnload(feLanguageId(FE_LAYOUT_LANG_PACK));
    uiCoverFree();
    return 1;
}

// Clears the flag without unloading anything, so the next feMenuResourcesLoad runs in full.
void feResourceReset() { s_loaded = 0; }
