// The user profiles screen: the eight profile names of the option data,
// one renamed at a time with edit mode's text entry, which offers the
// profile's default name; the option file is saved on leaving when a name
// changed.
#include "prg/frontend/fe_options.h"

#include <cstring>

#include "fs/loader.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/edit/edt_text.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SPRITES = 6,
    LAYOUT_FRONT_END = 0x110101e0,   // member 17 of the language pack
    LAYOUT_TEXT_ENTRY = 0x1011f,
    SPRITE_LIST = 0,
    SPRITE_BAR = 1,
    SPRITE_PULSE = 2,
    COLOUR_MODE_PULSE = 1,
    PLAY_STOPPED = 0,
    TEXT_ENTRY_KIND = 8,
    TEXT_ENTRY_PORT = 0,
    REDRAW_CURSOR = 1,
    REDRAW_NAMES = 2,
    PICTURE_MENU = 20169,
    TITLE = 0x310000,
    TICKER = 0xce0004,
    DEFAULT_NAME_MSG = 0x1000d,
    INPUT_LIST = 0,
    INPUT_LOAD = 1,
    INPUT_WAIT = 2,
    INPUT_ENTRY = 3,
    SEQ_CREATE = 0,
    SEQ_OPEN = 1,
    SEQ_RUN = 2,
    SEQ_CLOSE = 3,
};

struct ProfilesScreen {
    FeProfilesState s;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[FE_PROFILES];
    char defaultName[FE_PROFILE_DEFAULT_BYTES + 2];
    char before[FE_PROFILE_NAME];
    uint8_t *profile;                // the one being renamed
    int32_t layoutLoaded;            // the text entry's layout was loaded here
    uint32_t redraw;
};
ProfilesScreen s_prof;

FeProfilesState &st() { return s_prof.s; }

char *nameOf(uint8_t *profile) { return reinterpret_cast<char *>(profile + FE_PROFILE_NAME_AT); }

void feProfilesCreate()
{
    if (UiLayout *layout = uiwLayoutFind(feLanguageId(LAYOUT_FRONT_END))) {
        for (int32_t k = 0; k < SPRITES; k++) {
            bool stopped = k == SPRITE_BAR || k == SPRITE_PULSE;
            s_prof.sprites[k] = uiwSpriteNew(layout, k, 0, uint8_t(stopped ? int32_t(PLAY_STOPPED) : int32_t(UI_SPRITE_PLAYING)), 0, 1);
        }
        uiwSpriteColorMode(s_prof.sprites[SPRITE_PULSE], COLOUR_MODE_PULSE);
        for (int32_t t = 0; t < FE_PROFILES; t++)
            s_prof.texts[t] = uiSpriteAttachText(s_prof.sprites[SPRITE_LIST], t, "");
    }
    feSetHeaderForMode(TITLE);
    feTicker(TICKER);
    feSetHelpBarKind(FE_HELP_MENU);
    feIconSlotCreateAtBox(0, 0, s_prof.sprites[SPRITE_LIST], 0);
    s_prof.redraw = REDRAW_CURSOR | REDRAW_NAMES;
}

// The bar and its edge on the cursor's profile, the arrow at its box.
void feProfilesCursor()
{
    int32_t c = st().cursor;
    uiwSetFrame(s_prof.sprites[SPRITE_BAR], c);
    uiwSetFrame(s_prof.sprites[SPRITE_PULSE], c);
    if (s_prof.sprites[SPRITE_LIST])
        feIconSlotPlaceAtBox(0, s_prof.sprites[SPRITE_LIST], c);
}

void feProfilesRedraw()
{
    if (s_prof.redraw & REDRAW_CURSOR)
        feProfilesCursor();
    if (s_prof.redraw & REDRAW_NAMES)
        for (int32_t k = 0; k < FE_PROFILES; k++)
            if (uint8_t *p = optUserProfile(k))
                uiwTextSet(s_prof.texts[k], nameOf(p));
    s_prof.redraw = 0;
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(s_prof.sprites[SPRITE_PULSE], pulse);
}

int32_t listInput()
{
    FeProfilesState &s = st();
    int32_t c = g_feInput.controller % FE_CONTROLLERS;
    int32_t move = g_feInput.listMove[c], act = g_feInput.action[c];
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        s.cursor = (s.cursor + (move == FE_MOVE_UP ? FE_PROFILES - 1 : 1)) % FE_PROFILES;
        sndPlay(SD_SELECT_01);
        s_prof.redraw |= REDRAW_CURSOR;
        return 0;
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return 1;
    }
    if (act != FE_ACT_DECIDE || !(s_prof.profile = optUserProfile(s.cursor)))
        return 0;
    feProfileDefaultName(s.cursor, s_prof.defaultName);
    std::memcpy(s_prof.before, nameOf(s_prof.profile), sizeof s_prof.before);
    feSetHelpBarKind(FE_HELP_HIDE);
    sndPlay(SD_DECIDE);
    s.inputStep = INPUT_LOAD;
    return 0;
}

void entryEnded()
{
    char *name = nameOf(s_prof.profile);
    name[FE_PROFILE_NAME - 1] = 0;
    if (std::memcmp(name, s_prof.before, sizeof s_prof.before) != 0)
        savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
    s_prof.profile = nullptr;
    s_prof.redraw |= REDRAW_NAMES;
    feSetHelpBarKind(FE_HELP_MENU);
    st().inputStep = INPUT_LIST;
}

int32_t feProfilesInput()
{
    FeProfilesState &s = st();
    switch (s.inputStep) {
    case INPUT_LIST: return listInput();
    case INPUT_LOAD:
        // Loaded once for the screen's visit, however many names change.
        if (!uiLayoutFind(LAYOUT_TEXT_ENTRY) && uiLayoutLoadCur(LAYOUT_TEXT_ENTRY, nullptr))
            s_prof.layoutLoaded = 1;
        s.inputStep = INPUT_WAIT;
        return 0;
    case INPUT_WAIT:
        if (fsLoadAllIdle())
            s.inputStep = INPUT_ENTRY;
        return 0;
    default: {
        int32_t r = g_feTextInput(TEXT_ENTRY_KIND, TEXT_ENTRY_PORT, nameOf(s_prof.profile), s_prof.defaultName);
        if (r == 1 || r == 2)
            entryEnded();
        return 0;
    }
    }
}

void objectsFree()
{
    for (UiSprite *&s : s_prof.sprites)
        s = uiwSpriteFree(s);   // with their texts
    std::memset(s_prof.texts, 0, sizeof s_prof.texts);
}

// One step a frame; 1 once closed.
int32_t feProfilesClosing()
{
    FeProfilesState &s = st();
    if (s.closeStep == 0) {
        feTicker(0);
        if (!feOptionSaveStep(0))
            return 0;
        s.closeStep = 1;
        return 0;
    }
    if (!uiCoverScreen(PICTURE_MENU))
        return 0;
    objectsFree();
    feIconSlotsFree();
    if (s_prof.layoutLoaded)
        uiLayoutUnload(LAYOUT_TEXT_ENTRY);
    s_prof.layoutLoaded = 0;
    feTicker(1);
    s.closeStep = 0;
    return 1;
}

}  // namespace

int32_t (*g_feTextInput)(int32_t, int32_t, char *, const char *) = edtTextInput;

int32_t feUtf8CutLength(const char *text, int32_t limit)
{
    int32_t len = int32_t(std::strlen(text));
    if (len <= limit)
        return len;
    // Cut before the character the limit falls in.
    len = limit;
    while (len > 0 && (uint8_t(text[len]) & 0xc0) == 0x80)
        len--;
    return len;
}

void feProfileDefaultName(int32_t n, char out[FE_PROFILE_DEFAULT_BYTES + 2])
{
    std::memset(out, 0, FE_PROFILE_DEFAULT_BYTES + 2);
    const char *text = uiMsgGetText(DEFAULT_NAME_MSG + uint32_t(n));
    if (!text)
        return;
    std::memcpy(out, text, size_t(feUtf8CutLength(text, FE_PROFILE_DEFAULT_BYTES)));
}

int32_t feProfilesScreen()
{
    FeProfilesState &s = st();
    switch (s.seqStep) {
    case SEQ_CREATE:
        feProfilesCreate();
        feProfilesRedraw();
        s.seqStep = SEQ_OPEN;
        return 0;
    case SEQ_OPEN:
        feProfilesRedraw();
        if (uiUncoverScreen())
            s.seqStep = SEQ_RUN;
        return 0;
    case SEQ_RUN:
        feProfilesRedraw();
        if (feProfilesInput() == 1)
            s.seqStep = SEQ_CLOSE;
        return 0;
    default:
        if (!feProfilesClosing())
            return 0;
        s.seqStep = SEQ_CREATE;
        feMainMenuReset();
        return 1;
    }
}

const FeProfilesState &feProfilesState() { return s_prof.s; }

void feProfilesReset()
{
    objectsFree();
    std::memset(&s_prof, 0, sizeof s_prof);
}
