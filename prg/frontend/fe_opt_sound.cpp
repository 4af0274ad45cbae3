// The sound options screen: output mode, commentary frequency, player
// names and the three volumes of the option data's sound block.  Volumes
// and the output mode are heard while the player turns them; the closing
// puts back what the option bytes hold, so a cancel undoes the preview.
#include "prg/frontend/fe_options.h"

#include <cstring>

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    ROWS = FE_SOUND_ROWS,
    SPRITES = 5,
    TEXTS = 13,
    VALUE_SLOT = 6,                  // + row: the value texts 7-12
    LAYOUT_FRONT_END = 0x100101e0,   // member 16 of the language pack
    LAYOUT_OTHER = 0x101d4,
    BACKGROUND_KIND = 4,
    ANIM_BODY = 0,
    ANIM_BACK = 1,
    ANIM_BAR = 2,
    ANIM_MARK = 3,
    ANIM_STRIP = 4,
    FRAME_ALL_ROWS = 0,
    FRAME_NO_OUTPUT = 1,
    BOX_LEFT = 10,                   // + row: the arrows' places
    BOX_RIGHT = 20,
    ROW_OK = 0,
    ROW_OUTPUT = 1,
    ROW_COMMENTARY = 2,
    ROW_NAMES = 3,
    ROW_VOICE = 4,
    ROW_STREAM_A = 5,
    ROW_STREAM_B = 6,
    LEVEL_MAX = 15,
    REDRAW_VALUES = 2,               // redraw bit 1
    HELP_HIDE_AFTER = FE_HELP_DESTROY,
    COLOUR_MODE_PULSE = 1,
    PLAY_STOPPED = 0,
    PICTURE_MENU = 20169,
    PICTURE_MATCH = 20199,
    PICTURE_OTHER = 1,
    TITLE = 0x60001,
    STEP_CREATE = 0,
    STEP_OPEN = 1,
    STEP_RUN = 2,
    STEP_CLOSE = 3,
    NO_NETWORK_PORT = 255,
};
constexpr CueCode kOutputCommand[2] = {0x82000004, 0x82000003};
constexpr uint32_t kOutputText[2] = {0x60004, 0x60005};
constexpr uint32_t kCommentaryText[4] = {0x12c003a, 0x12c0033, 0x12c0034, 0x12c0035};
constexpr uint32_t kNamesText[3] = {0x60026, 0x60025, 0x6c000b};
constexpr uint32_t kCommentaryHelp[4] = {0xcd000a, 0xcd0004, 0xcd0003, 0xcd0002};
constexpr uint32_t kRowHelp[ROWS] = {0xc80026, 0xcd0006, 0, 0xcd000c, 0xcd0007, 0xcd0008, 0xcd0009};
constexpr uint32_t kRowLabel[ROWS] = {0x6c0019, 0x60002, 0x60003, 0x60006, 0x60009, 0x6000a, 0x6000b};
constexpr uint32_t kLevelZeroText = 0x60023, kLevelOneText = 0x60014;
// The option byte of rows 1-6.
constexpr int32_t kRowByte[ROWS] = {-1,        FE_SOUND_OUTPUT,   FE_SOUND_COMMENTARY, FE_SOUND_NAMES,
                                    FE_SOUND_VOICE, FE_SOUND_STREAM_A, FE_SOUND_STREAM_B};
// Rows 2, 4, 5 and 6 stop at their ends; 1 and 3 wrap.
constexpr int16_t kRowMax[ROWS] = {0, 1, 3, 2, LEVEL_MAX, LEVEL_MAX, LEVEL_MAX};
constexpr uint8_t kRowWraps[ROWS] = {0, 1, 0, 1, 0, 0, 0};

struct SoundScreen {
    FeSoundState s;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    uint32_t redraw;
    // In the network game the screen reads the network player's controller;
    // the one it took over goes back at the closing.
    uint8_t controllerTaken;
    uint8_t savedController;
};
SoundScreen s_snd;

FeSoundState &st() { return s_snd.s; }

bool inMode(int32_t m) { return sysModeGet(0) == m; }
bool frontEnd() { return inMode(SYS_MODE_SELECT); }
bool frontEndOrMatch() { return frontEnd() || inMode(SYS_MODE_PRE_MATCH); }
bool networkGame() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

void controllerTake()
{
    if (!networkGame())
        return;
    int32_t port = g_feSetupHooks.networkPlayerPort ? g_feSetupHooks.networkPlayerPort() : NO_NETWORK_PORT;
    s_snd.savedController = g_feInput.controller;
    s_snd.controllerTaken = 1;
    // Without a network player's port the screen keeps the one it has.
    if (port >= 0 && port < FE_CONTROLLERS)
        g_feInput.controller = uint8_t(port);
}

void controllerGiveBack()
{
    if (s_snd.controllerTaken)
        g_feInput.controller = s_snd.savedController;
    s_snd.controllerTaken = 0;
}

uint8_t optionByte(int32_t b)
{
    const uint8_t *o = optSoundOptions();
    return o ? o[b] : 0;
}

void feSoundOptionsLoad()
{
    std::memset(st().rows, 0, sizeof st().rows);
    for (int32_t r = ROW_OUTPUT; r < ROWS; r++) {
        FeValueRow &row = st().rows[r];
        int32_t v = optionByte(kRowByte[r]);
        if (r == ROW_NAMES)
            v = feSoundNamesRowValue(v);
        row.maximum = kRowMax[r];
        row.committed = row.working = int16_t(v < 0 ? 0 : v > row.maximum ? row.maximum : v);
        row.wrap = kRowWraps[r];
    }
}

// Bytes 0-4 from rows 1, 2, 4, 5 and 6 and byte 6 from row 3; a change
// marks the option data for the save.
void feSoundOptionsStore()
{
    uint8_t *o = optSoundOptions();
    if (!o)
        return;
    bool changed = false;
    for (int32_t r = ROW_OUTPUT; r < ROWS; r++) {
        int32_t v = st().rows[r].working;
        uint8_t b = uint8_t(r == ROW_NAMES ? feSoundNamesRowValue(v) : v);
        changed = changed || o[kRowByte[r]] != b;
        o[kRowByte[r]] = b;
    }
    if (changed)
        savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
}

// What the option bytes hold, applied to the sound layer.
void applyStored()
{
    sndPlay(kOutputCommand[optionByte(FE_SOUND_OUTPUT) ? 1 : 0]);
    sndSetVoiceVolume(optionByte(FE_SOUND_VOICE));
    sndSetStreamVolumeA(optionByte(FE_SOUND_STREAM_A));
    sndSetStreamVolumeB(optionByte(FE_SOUND_STREAM_B));
}

void feSoundOptionsTicker()
{
    int32_t r = st().cursor;
    feTicker(int32_t(r == ROW_COMMENTARY ? kCommentaryHelp[st().rows[r].working & 3] : kRowHelp[r]));
}

uint32_t valueText(int32_t r, int32_t v)
{
    switch (r) {
    case ROW_OUTPUT: return kOutputText[v & 1];
    case ROW_COMMENTARY: return kCommentaryText[v & 3];
    case ROW_NAMES: return kNamesText[v < 0 || v > 2 ? 0 : v];
    default: return feSoundLevelMsg(v);
    }
}

void feSoundOptionsTexts()
{
    for (int32_t r = ROW_OUTPUT; r < ROWS; r++)
        if (UiSpriteAttach *t = s_snd.texts[VALUE_SLOT + r])
            uiwTextSetMsgFit(t, valueText(r, st().rows[r].working));
}

void feSoundOptionsArrows()
{
    int32_t r = st().cursor;
    const FeValueRow &row = st().rows[r];
    bool left = r != ROW_OK, right = r != ROW_OK;
    if (!row.wrap) {
        left = left && row.working > row.minimum;
        right = right && row.working < row.maximum;
    }
    UiSprite *body = s_snd.sprites[ANIM_BODY];
    if (body && r != ROW_OK) {
        feIconSlotPlaceAtBox(0, body, BOX_LEFT + r);
        feIconSlotPlaceAtBox(1, body, BOX_RIGHT + r);
    }
    feIconSlotShow(0, left ? 1 : 0);
    feIconSlotShow(1, right ? 1 : 0);
}

void feSoundOptionsCursor()
{
    int32_t r = st().cursor;
    int32_t place = st().hideOutput && r > ROW_OUTPUT ? r - 1 : r;
    uiwSetFrame(s_snd.sprites[ANIM_BAR], place);
    uiwSetFrame(s_snd.sprites[ANIM_MARK], place);
}

void feSoundOptionsCreate()
{
    std::memset(&s_snd, 0, sizeof s_snd);
    feSoundOptionsLoad();
    uint32_t id = frontEnd() ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER);
    if (!frontEndOrMatch())
        feBackgroundSet(BACKGROUND_KIND);
    if (UiLayout *layout = uiwLayoutFind(id)) {
        for (int32_t k = 0; k < SPRITES; k++)
            s_snd.sprites[k] = uiwSpriteNew(layout, k, 0, PLAY_STOPPED, 0, 1);
        uiwSpriteColorMode(s_snd.sprites[ANIM_BAR], COLOUR_MODE_PULSE);
        for (int32_t t = 0; t < TEXTS; t++)
            s_snd.texts[t] = uiSpriteAttachText(s_snd.sprites[ANIM_BODY], t, "");
        for (int32_t r = 0; r < ROWS; r++)
            uiwTextSetMsgFit(s_snd.texts[r], kRowLabel[r]);
    }
    feIconSlotCreate(0, 0);
    feIconSlotCreate(1, 1);
    if (!frontEndOrMatch()) {
        uiwSetFrame(s_snd.sprites[ANIM_BODY], FRAME_NO_OUTPUT);
        uiwSetFrame(s_snd.sprites[ANIM_BACK], FRAME_NO_OUTPUT);
        uiwSetFrame(s_snd.sprites[ANIM_STRIP], FRAME_NO_OUTPUT);
        uiwTextShow(s_snd.texts[ROW_OUTPUT], 0);
        uiwTextShow(s_snd.texts[VALUE_SLOT + ROW_OUTPUT], 0);
        st().hideOutput = 1;
        st().rows[ROW_OUTPUT].skip = 1;
    }
    feSetHelpBarKind(FE_HELP_MENU);
    controllerTake();
    feSetHeaderForMode(TITLE);
    feSoundOptionsCursor();
    feSoundOptionsTexts();
    feSoundOptionsTicker();
    feTicker(1);
}

void feSoundOptionsUpdate()
{
    if (s_snd.redraw & REDRAW_VALUES)
        feSoundOptionsTexts();
    s_snd.redraw = 0;
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(s_snd.sprites[ANIM_BAR], pulse);
    feSoundOptionsArrows();
}

// A left or right press on rows 1-6 after the row's value was stepped.
void valueStepped(int32_t before)
{
    int32_t r = st().cursor;
    int32_t v = st().rows[r].working;
    if (r == ROW_VOICE)
        sndSetVoiceVolume(v);
    else if (r == ROW_STREAM_A)
        sndSetStreamVolumeA(v);
    else if (r == ROW_STREAM_B)
        sndSetStreamVolumeB(v);
    else if (r == ROW_OUTPUT && v != before)
        sndPlay(kOutputCommand[v & 1]);
    if (v != before)
        sndPlay(SD_SELECT_02);
    feSoundOptionsTicker();
    s_snd.redraw |= REDRAW_VALUES;
}

int32_t feSoundOptionsRun()
{
    int32_t cur = st().cursor;
    int32_t before = st().rows[cur].working;
    switch (feValueListInput(&cur, ROW_OK, ROWS - 1, st().rows, ROWS)) {
    case 1:
    case 2:
        if (st().cursor == ROW_OK)
            return g_feInput.action[g_feInput.controller % FE_CONTROLLERS] == FE_ACT_DECIDE ? 2 : 1;
        st().cursor = ROW_OK;
        feSoundOptionsCursor();
        feSoundOptionsTicker();
        return 0;
    case 3:
    case 4:
        st().cursor = cur;
        feSoundOptionsCursor();
        feSoundOptionsTicker();
        return 0;
    case 5:
    case 6:
        if (cur != ROW_OK)
            valueStepped(before);
        return 0;
    default: return 0;
    }
}

int32_t coverPicture()
{
    if (frontEnd())
        return PICTURE_MENU;
    return inMode(SYS_MODE_PRE_MATCH) ? PICTURE_MATCH : PICTURE_OTHER;
}

void objectsFree()
{
    for (UiSprite *&s : s_snd.sprites)
        s = uiwSpriteFree(s);   // with their texts
    std::memset(s_snd.texts, 0, sizeof s_snd.texts);
}

// One step a frame; 1 once closed.
int32_t feSoundOptionsClosing()
{
    int32_t &step = st().closeStep;
    switch (step) {
    case 0:
        if (st().result == 2)
            feSoundOptionsStore();
        step = 1;
        return 0;
    case 1:
        // The screen opens no message window of its own, so none is left
        // to destroy; the preview is undone by what the bytes now hold.
        applyStored();
        step = 2;
        return 0;
    case 2:
        if (frontEnd() && !feOptionSaveStep(g_feInput.controller))
            return 0;
        feTicker(0);
        step = 3;
        return 0;
    default:
        if (!uiCoverScreen(coverPicture()))
            return 0;
        if (!frontEndOrMatch())
            feBackgroundRelease();
        if (!frontEnd())
            uiScreenHeaderDestroy();
        objectsFree();
        if (!frontEnd())
            feSetHelpBarKind(HELP_HIDE_AFTER);
        feIconSlotsFree();
        controllerGiveBack();
        step = 0;
        return 1;
    }
}

}  // namespace

int32_t feSoundNamesRowValue(int32_t byte)
{
    // The row lists names, numbers, none; the byte holds names, none, numbers.
    static const int32_t kMap[3] = {0, 2, 1};
    return byte >= 0 && byte <= 2 ? kMap[byte] : 0;
}

uint32_t feSoundLevelMsg(int32_t level)
{
    if (level <= 0)
        return kLevelZeroText;
    return kLevelOneText + uint32_t((level > LEVEL_MAX ? LEVEL_MAX : level) - 1);
}

int32_t feSoundOptionsScreen()
{
    switch (st().step) {
    case STEP_CREATE:
        feSoundOptionsCreate();
        st().step = STEP_OPEN;
        return 0;
    case STEP_OPEN:
        feSoundOptionsUpdate();
        if (uiUncoverScreen())
            st().step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        feSoundOptionsUpdate();
        int32_t r = feSoundOptionsRun();
        if (r == 1 || r == 2) {
            st().result = r;
            g_fePanelResult = int8_t(r);
            st().step = STEP_CLOSE;
        }
        return 0;
    }
    default:
        if (!feSoundOptionsClosing())
            return 0;
        st().step = STEP_CREATE;
        if (frontEnd()) {
            feMainMenuReset();
            return 0;
        }
        return 1;
    }
}

const FeSoundState &feSoundState() { return s_snd.s; }

void feSoundOptionsReset()
{
    objectsFree();
    std::memset(&s_snd, 0, sizeof s_snd);
}
