// Help bar: slots, maps, row fitting and the fade-in task.
#include "prg/ui/screen/help_bar.h"

#include <cstring>

#include "prg/ui/core/col_colour.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "shell/shell_frame.h"

namespace {

// Turns pairs of button code and text into icon quads and text objects over a band, and fades them
// in. A set call looks up slots through uiHelpBarSlotOf, clears those that lost their item and
// lets placeItem rebuild the changed ones. uiHelpBarStep, run as a UI task, then raises their
// alpha and makes or removes the band quad to follow bandOn. State sits in the single g, whose
// groups come from uiHelpBarInit, so that call goes first. uiHelpBarSet resets depth, layer,
// scheme and map override: choose the override before it, the other three after it.
struct SlotPlace {
    float iconX, iconY, textX, textY, textW;
};
// [frame-rate mode][slot], relative to the band origin.
const SlotPlace kPlaces[2][UI_HELP_SLOTS] = {
    {{16, 8, 34, 8, 64}, {100, 8, 118, 8, 65}, {185, 8, 203, 8, 60}, {265, 8, 283, 8, 57}, {340, 8, 370, 8, 60},
     {430, 8, 460, 8, 50}},
    {{16, 2, 34, 2, 149}, {185, 2, 203, 2, 135}, {340, 2, 370, 2, 140}, {16, 19, 34, 19, 149},
     {185, 19, 203, 19, 135}, {340, 19, 370, 19, 140}}};

// The position of a code here is its column in kMaps: 11 stands at index 6, so it goes to slot 0
// in the first map and slot 3 in the second. Several codes share a slot (7, 9 and 15 all have slot
// 4 in the first map), and the one placed last takes it.
const int32_t kCodes[10] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
const int8_t kMaps[3][10] = {{2, 3, 4, 5, 4, 5, 0, 1, 5, 4},    // 60 fps
                             {0, 1, 2, 5, 2, 5, 3, 4, 2, 5},    // 50 fps
                             {2, 3, 4, 5, 4, 5, 0, 4, 5, 4}};   // 60 fps override
struct IconCell {
    int32_t code;
    int16_t u, v, w, h;
};
// Texture cells in texels. The order differs from kCodes, so a cell is found by its code and not
// by the kCodes index.
const IconCell kIcons[10] = {{5, 230, 62, 15, 15},  {6, 214, 62, 15, 15},  {11, 182, 62, 15, 15},
                             {12, 198, 62, 15, 15}, {7, 222, 80, 22, 15},  {8, 222, 112, 22, 15},
                             {9, 222, 96, 22, 15},  {10, 222, 128, 22, 15}, {13, 29, 112, 28, 15},
                             {15, 0, 112, 28, 15}};
const float kBandX = -256, kBandY = 184, kBandW = 512, kBandH = 48;

struct HelpBar {
    UiQuad *band;
    int32_t bandOn;
    UiHelpSlot slots[UI_HELP_SLOTS];
    UiGroup *background;
    UiGroup *icons;
    uint32_t mode;               // 0 = 60 fps, 1 = 50
    UiTask *task;
    UiRenderState *renderState;
    int32_t override;
    int32_t scheme, defaultScheme;
    float depth;
    uint8_t layer;
};
HelpBar g;

// The override counts only in mode 0; mode 1 has a single map.
int32_t mapIndex(int32_t mode, int32_t override) { return mode == 1 ? 1 : override ? 2 : 0; }

// An unknown code would get cell 0, but placeItem asks only after uiHelpBarSlotOf has accepted the
// code, and each code in kCodes has a cell.
int32_t iconOf(int32_t code)
{
    for (int32_t i = 0; i < 10; i++)
        if (kIcons[i].code == code)
            return i;
    return 0;
}

void schemeColours(uint8_t band[4], uint8_t text[4])
{
    band[0] = band[1] = band[2] = 0;
    band[3] = g.scheme == 2 ? 160 : 204;
    uiGetColor(0, text);
}

// Frees what the slot owns and marks it empty. The quad belongs to g.icons, so slots must be
// cleared while that group still exists.
void clearSlot(UiHelpSlot &s)
{
    uiTextDestroy(s.textObject);
    if (s.iconQuad && g.icons)
        uiGroupRemoveQuad(g.icons, s.iconQuad);
    std::memset(&s, 0, sizeof(s));
    // Zero is a real slot number, so the memset alone would not mark the slot as empty.
    s.slot = UI_HELP_EMPTY;
}

// Makes the task and render state on first use, and again after uiHelpBarDestroy has dropped them.
void ensureTask()
{
    if (!g.task) {
        g.task = uiTaskCreate(nullptr, uiHelpBarStep, nullptr, 0, nullptr);
        uiTaskAdd(g.task);
    }
    if (!g.renderState) {
        g.renderState = uiRenderStateCreate();
        uiRenderStateInitClamp97(g.renderState, g.depth + 1);
    }
}

const SlotPlace &place(int32_t s) { return kPlaces[g.mode == 1 ? 1 : 0][s]; }

float textX(int32_t s)
{
    float x = place(s).textX;
    if (s == 4 && g.override && g.mode == 0)
        x -= 12;   // the override map puts a wider text in slot 4
    return x;
}

// Each used slot's box runs over the free slots after it in its row.
void fitRows()
{
    // A row is a run of slot indices, and a box never grows past its end into the next row.
    int32_t rowLen = g.mode == 1 ? 3 : 6;
    for (int32_t row = 0; row < UI_HELP_SLOTS; row += rowLen)
        for (int32_t i = row; i < row + rowLen; i++) {
            UiHelpSlot &s = g.slots[i];
            if (!s.textObject)
                continue;
            int32_t last = i;
            while (last + 1 < row + rowLen && !g.slots[last + 1].textObject)
                last++;
            s.boxX = textX(i);
            // With slots 0 and 2 used and 1 free in mode 0, slot 0 runs from 34 to 118 + 65 = 183
            // and gets width 149. Free slots before the first used one go to nobody.
            s.boxW = place(last).textX + place(last).textW - s.boxX;
            uiTextSetBox(s.textObject, s.boxW, 0.0f);
        }
}

// Builds the icon and text for one code, starting invisible. A code without a slot, or a null or
// empty text, returns before the slot is touched, so the old content stays until clearSlot is
// called for it.
void placeItem(int32_t code, const char *text)
{
    int32_t s = uiHelpBarSlotOf(code);
    if (s < 0 || !text || !*text)
        return;
    UiHelpSlot &slot = g.slots[s];
    if (slot.slot == s && slot.button == code && slot.text && std::strcmp(slot.text, text) == 0)
        return;   // unchanged: keeps its fade
    clearSlot(slot);
    slot.slot = s;
    slot.button = code;
    const IconCell &cell = kIcons[iconOf(code)];
    slot.icon = iconOf(code);
    slot.iconGroup = g.icons;
    slot.iconQuad = uiGroupAddQuad(g.icons);
    const float origin[4] = {kBandX, kBandY, 0, 0};
    uiQuadSetPos(slot.iconQuad, origin);
    uiQuadSetRect(slot.iconQuad, place(s).iconX, place(s).iconY, cell.w, cell.h);
    uiQuadSetTexture(slot.iconQuad, uiTexFind(20000));
    uiQuadSetUvRect(slot.iconQuad, cell.u, cell.v, cell.w, cell.h);
    uiQuadSetVisible(slot.iconQuad, 1);
    // Texts of 128 characters or more are not kept (callers never pass one).
    if (std::strlen(text) < UI_HELP_TEXT_MAX) {
        // The copy lets the caller's string go away afterwards. slot.text points into the slot
        // itself, so a slot cannot be moved by plain assignment without setting that pointer
        // again.
        std::strcpy(slot.copy, text);
        slot.text = slot.copy;
    }
    int32_t lang = uiLanguageGet();
    int32_t font = lang == 5 || lang == 6 ? 23 : 27;
    // Slot places are relative to the band, so the band origin is added here; the icon gets the
    // same origin through uiQuadSetPos.
    UiTextPos pos = {kBandX + textX(s), kBandY + place(s).textY, g.depth - 1};
    slot.textObject = uiTextCreate(font, &pos, slot.text ? slot.text : "");
    if (font == 23) {
        const float spacing[2] = {-1.5f, 0.0f};
        uiTextSetSpacing(slot.textObject, spacing);
    }
    uiTextSetAlignH(slot.textObject, TXT_ALIGN_FIT);
    uint8_t band[4], colour[4];
    schemeColours(band, colour);
    uiTextSetColor(slot.textObject, colour);
    uiTextSetLayer(slot.textObject, g.layer);
    // The object is made visible at alpha 0, and uiHelpBarStep does the rest of the fade.
    slot.targetAlpha = 255;
    slot.alpha = 0;
    slot.flags |= 1;
    uiTextSetAlpha(slot.textObject, 0);
    uiQuadSetAlpha(slot.iconQuad, 0);
    uiTextSetVisible(slot.textObject, 1);
    // A newly used slot ends the box of its left neighbour, so the rows are fitted again.
    fitRows();
}

}  // namespace

int32_t uiHelpBarSlotOf(int32_t button)
{
    // The map is chosen at each call, so the answer for a code can change once the override is set
    // or reset.
    const int8_t *map = kMaps[mapIndex(int32_t(g.mode), g.override)];
    for (int32_t i = 0; i < 10; i++)
        if (kCodes[i] == button)
            return map[i];
    return -1;
}

const UiHelpSlot *uiHelpBarGetSlot(int32_t n) { return n >= 0 && n < UI_HELP_SLOTS ? &g.slots[n] : nullptr; }
UiQuad *uiHelpBarBand() { return g.band; }

// Replaces the whole content: slots without a usable item are cleared first, then the items are
// placed. A null list clears all six slots.
int32_t uiHelpBarSet(const UiHelpItem *items, int32_t count)
{
    ensureTask();
    // Only a request; the quad itself is made in uiHelpBarStep.
    if (!g.band)
        g.bandOn = 1;
    uiHelpBarSetDepth(UI_HELP_DEPTH);
    uiHelpBarSetLayer(0);
    for (int32_t s = 0; s < UI_HELP_SLOTS; s++) {
        bool used = false;
        for (int32_t i = 0; items && i < count; i++)
            if (uiHelpBarSlotOf(items[i].button) == s && items[i].text && *items[i].text)
                used = true;
        if (!used)
            clearSlot(g.slots[s]);
    }
    for (int32_t i = 0; items && i < count; i++)
        placeItem(items[i].button, items[i].text);
    // placeItem skips unchanged items, yet their boxes may have to grow over slots just cleared.
    // This must come before the override is reset, because textX reads it.
    fitRows();
    g.scheme = g.defaultScheme;
    g.override = 0;
    return 0;
}

int32_t uiHelpBarSetIds(const UiHelpItemId *items, int32_t count)
{
    // 64 is the size of the array below. A refused call changes nothing, unlike uiHelpBarSet with
    // an empty list, which clears the bar.
    if (!items || count <= 0 || count > 64)
        return 0;
    UiHelpItem texts[64];
    for (int32_t i = 0; i < count; i++)
        texts[i] = {items[i].button, items[i].msgId < 0 ? nullptr : uiMsgGetText(MsgId(items[i].msgId))};
    uiHelpBarSet(texts, count);
    return 0;
}

// Changes one slot and leaves the others. A negative id gives a null text, which placeItem
// ignores, so it does not clear the slot; uiHelpBarHideButton does that.
void uiHelpBarSetOne(int32_t button, int32_t msgId)
{
    ensureTask();
    placeItem(button, msgId < 0 ? nullptr : uiMsgGetText(MsgId(msgId)));
    g.override = 0;
}

int32_t uiHelpBarSetSix(const char *t11, const char *t12, const char *t5, const char *t6, const char *t15,
                        const char *t13)
{
    const UiHelpItem items[6] = {{11, t11}, {12, t12}, {5, t5}, {6, t6}, {15, t15}, {13, t13}};
    uiHelpBarSet(items, 6);
    return 1;
}

// The codes keep their usual slots; what differs is the order. Under the override map 12 and 15
// share slot 4, so 12 wins here and 15 wins in uiHelpBarSetSix when both have text.
int32_t uiHelpBarSetSixAlt(const char *t11, const char *t15, const char *t5, const char *t6, const char *t12,
                           const char *t13)
{
    const UiHelpItem items[6] = {{11, t11}, {15, t15}, {5, t5}, {6, t6}, {12, t12}, {13, t13}};
    uiHelpBarSet(items, 6);
    return 1;
}

int32_t uiHelpBarSetSixIds(int32_t id11, int32_t id12, int32_t id5, int32_t id6, int32_t id15, int32_t id13)
{
    const UiHelpItemId items[6] = {{11, id11}, {12, id12}, {5, id5}, {6, id6}, {15, id15}, {13, id13}};
    uiHelpBarSetIds(items, 6);   // negative ids: no text, so their slots clear; the band stays
    return 1;
}

void uiHelpBarHideButton(int32_t button)
{
    int32_t s = uiHelpBarSlotOf(button);
    if (s >= 0)
        clearSlot(g.slots[s]);
}

// Empties the slots but leaves bandOn alone, so a band that is on stays.
void uiHelpBarHide()
{
    ensureTask();
    for (UiHelpSlot &s : g.slots)
        clearSlot(s);
    g.override = 0;
}

// Drops the slots, band, task and render state but keeps both groups, so a later uiHelpBarSet can
// build the bar again without uiHelpBarInit.
void uiHelpBarDestroy()
{
    for (UiHelpSlot &s : g.slots)
        clearSlot(s);
    g.bandOn = 0;
    if (g.band)
        uiGroupRemoveQuad(g.background, g.band);
    g.band = nullptr;
    if (g.task) {
        uiTaskUnlink(g.task);
        uiTaskDestroy(g.task);
    }
    g.task = nullptr;
    uiRenderStateDestroy(g.renderState);
    g.renderState = nullptr;
    g.override = 0;
}

// This also zeroes the mode and both group pointers, which only uiHelpBarInit sets.
void uiHelpBarForget() { g = HelpBar{}; }

uint32_t uiHelpBarUseRegionMap()
{
    g.override = 1;
    return g.mode;
}

// Keeps fixed distances around z: render state z + 1, band z, icons and texts z - 1. For 725 that
// is 726, 725 and 724. The stored depth serves texts and a render state made later.
void uiHelpBarSetDepth(float z)
{
    g.depth = z;
    uiGroupSetDepth(g.background, z);
    uiGroupSetDepth(g.icons, z - 1);
    for (UiHelpSlot &s : g.slots)
        uiTextSetDepth(s.textObject, z - 1);
    uiRenderStateSetDepth(g.renderState, z + 1);
}

void uiHelpBarSetDefaultDepth() { uiHelpBarSetDepth(UI_HELP_DEPTH); }

void uiHelpBarSetLayer(uint8_t q)
{
    if (q > 3)
        return;
    g.layer = q;
    uiGroupSetLayer(g.background, q);
    uiGroupSetLayer(g.icons, q);
    uiRenderStateSetLayer(g.renderState, q);
    for (UiHelpSlot &s : g.slots)
        uiTextSetLayer(s.textObject, q);
}

void uiHelpBarResetLayer() { uiHelpBarSetLayer(0); }
void uiHelpBarShowBackground() { g.bandOn = 1; }
void uiHelpBarHideBackground() { g.bandOn = 0; }

// Scheme 2 gives the band alpha 160 in place of 204. If there is no band yet, uiHelpBarStep reads
// the scheme when it makes one.
void uiHelpBarDarken()
{
    g.scheme = 2;
    if (g.band) {
        uint8_t band[4], text[4];
        schemeColours(band, text);
        uiQuadSetColor(g.band, band);
    }
}

// Overwrites g without freeing anything, so a second call needs uiHelpBarShutdown before it.
void uiHelpBarInit()
{
    std::memset(&g, 0, sizeof(g));
    for (UiHelpSlot &s : g.slots)
        s.slot = UI_HELP_EMPTY;
    g.mode = sysGetFrameRateMode() == 1 ? 1 : 0;
    g.depth = UI_HELP_DEPTH;
    g.background = uiGroupCreate();
    g.background->kind = 0;
    uiGroupSetDepth(g.background, UI_HELP_DEPTH);
    uiGroupSetVisible(g.background, 1);
    g.icons = uiGroupCreate();
    g.icons->kind = UI_GROUP_TEXTURED;
    uiGroupSetDepth(g.icons, UI_HELP_DEPTH - 1);
    uiGroupSetVisible(g.icons, 1);
}

void uiHelpBarShutdown()
{
    // Goes first because it removes quads from the two groups destroyed next.
    uiHelpBarDestroy();
    uiGroupDestroy(g.background);
    uiGroupDestroy(g.icons);
    g.background = g.icons = nullptr;
}

int32_t uiHelpBarStep(void *)
{
    if (g.bandOn && !g.band && g.background) {
        g.band = uiGroupAddQuad(g.background);
        const float origin[4] = {kBandX, kBandY, 0, 0};
        uiQuadSetPos(g.band, origin);
        uiQuadSetRect(g.band, 0, 0, kBandW, kBandH);
        uint8_t band[4], text[4];
        schemeColours(band, text);
        uiQuadSetColor(g.band, band);
        uiQuadSetVisible(g.band, 1);
    } else if (!g.bandOn && g.band) {
        uiGroupRemoveQuad(g.background, g.band);
        g.band = nullptr;
    }
    for (UiHelpSlot &s : g.slots) {
        if (!s.textObject || s.alpha >= s.targetAlpha)
            continue;
        // The clamp ends the fade exactly on the target: 64, 128, 192, then 255 rather than 256,
        // which would wrap to 0 in the uint8_t.
        s.alpha = s.alpha + UI_HELP_FADE_STEP > s.targetAlpha ? s.targetAlpha : s.alpha + UI_HELP_FADE_STEP;
        uiTextSetAlpha(s.textObject, uint8_t(s.alpha));
        uiQuadSetAlpha(s.iconQuad, uint8_t(s.alpha));
    }
    return 0;
}
