// Panel 10 on screen: the setting list's sprites and texts for ten rows,
// the stadium picture, the ticker help, and the host's own address line
// that slides in from the right before the list takes input.
#include <cstdio>

#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/net/net_lan.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "gfx/gfx.h"
#include "plat/net_sock.h"

namespace {

// Feeds the panel runner through the table g_feNetSettingsPanelOps, which netSettingsScreen starts
// with feRunPanel. Creation builds the list, the picture and the address line, and raises the
// redraw bits that panelUpdate later tests and clears. Each run frame first moves the address line
// and hands over to netSettingsInput once the slide is done. The picture lives for one visit,
// while the address line outlasts a close unless the result was NET_SETTINGS_BACK or
// netSettingsReset is called, so a return visit has no slide to wait for.
enum : int32_t {
    TITLE = 0x3890013,
    MSG_CONFIRM_ROW = 0x6c0019,
    MSG_RANDOM_STADIUM = 0x200b4,
    MSG_ADDRESS_LABEL = 0x389001e,
    HELP_PRESET_LIST = 2,
    HELP_PRESET_LEFT = 1,
    PICTURE_BACK = 20169,
    SPRITE_BAR_PULSE = 3,
    ANIM_PICTURE = 4,            // the list layout's stadium picture sprite
    BOX_PICTURE = 28,
    SLIDE_FRAMES = 10,
    ADDRESS_TEXT = 96,
};
constexpr float kPictureDepth = 500.0f;
constexpr float kAddressDepth = 90.0f;
constexpr float kAddressRise = 88.0f;
constexpr float kAddressInset = 16.0f;
// This is 1 / SLIDE_FRAMES squared, so the slide starts at fraction 0; change the two together or
// the line jumps on its first frame.
constexpr float kSlideEase = 0.01f;
const uint8_t kBlack[4] = {0, 0, 0, 255};

// One label per list row, in row order; row 0 is the confirm row, which panelCreate also sets
// again by itself.
const uint32_t kLabels[FE_LIST_ROWS] = {
    MSG_CONFIRM_ROW, 0x2000a, 0x200ab, 0x200ad, 0x20018, 0x20022, 0x20057, 0x20054, 0x20007, 0x20017,
};
const uint32_t kOffOn[] = {0x6c000b, 0x6c000a};
const uint32_t kLength[] = {0x2000b, 0x2000c, 0x2000d};
const uint32_t kExtraTime[] = {0x6c000b, 0x6c000a, 0x200af, 0x200ae};
const uint32_t kCondition[] = {0x20087, 0x20088, 0x20089, 0x2008a, 0x2008b, 0x2008c};
const uint32_t kVenue1[] = {0x20000, 0x20001, 0x6c003a};
const uint32_t kVenue3[] = {0x20003, 0x20004, 0x6c003a};
const uint32_t kVenue2[] = {0x20008, 0x20009, 0x6c003a};
// Row 5's stadium has no table: its name comes from the option data.
const FeListValueTable kValues[FE_LIST_ROWS] = {
    nullptr, kLength, kExtraTime, kOffOn, kCondition, nullptr, kVenue1, kVenue3, kVenue2, kOffOn,
};

struct Picture {
    UiGroup *group;
    UiQuad *quad;
    UiSprite *sprite;
};
Picture s_picture;

// The exists flag is kept apart from the text pointer, so a line whose text could not be made
// still counts as made and still runs its slide. Without that, done would never be set and
// panelRun would never reach the input.
struct AddressLine {
    UiText *text;
    int32_t exists;              // made by this host flow's first visit
    int32_t counter;             // 0-11
    int32_t done;
    float x;
};
AddressLine s_address;

SettingList &list() { return *netSettingsList(); }

// Null until the list's texts are built, so callers hand a possible null on to the text helpers.
UiSpriteAttach *slot(int32_t n) { return list().texts ? list().texts[n] : nullptr; }

float halfWidth() { return float(gfxVirtualWidth()) / 2; }
// Positions are measured from the screen centre, so half the width is the right edge and the line
// starts 16 beyond it.
float addressStartX() { return halfWidth() + kAddressInset; }
float addressY() { return float(gfxVirtualHeight()) / 2 - kAddressRise; }

// A group that could not be made leaves the sprite unmade too; pictureUpdate takes the null group
// as the sign that there is nothing to draw.
void pictureCreate()
{
    s_picture.group = uiGroupCreate();
    if (!s_picture.group)
        return;
    s_picture.group->kind = UI_GROUP_TEXTURED;
    uiGroupSetDepth(s_picture.group, kPictureDepth);
    s_picture.quad = uiGroupAddQuad(s_picture.group);
    s_picture.sprite = uiwSpriteNew(uiwLayoutFind(feListLayout()), ANIM_PICTURE, 0, 0, 0, 0);
    uiGroupSetVisible(s_picture.group, 0);
}

void pictureDestroy()
{
    if (s_picture.group)
        uiGroupDestroy(s_picture.group);
    s_picture.sprite = uiwSpriteFree(s_picture.sprite);
    // Clearing the pointers lets a later call, from a close or from netSettingsReset, find no
    // group to destroy twice.
    s_picture = Picture{};
}

// Shown on the stadium row with the picture of its entry, hidden elsewhere.
void pictureUpdate()
{
    if (!s_picture.group)
        return;
    int32_t entry = list().rows[NET_SETTINGS_ROW_STADIUM].working;
    // The range test comes before entry indexes g_feStadiums; an entry outside the table hides the
    // picture, just as leaving the stadium row does.
    if (list().cursor != NET_SETTINGS_ROW_STADIUM || entry < 0 || entry >= FE_STADIUM_ENTRIES) {
        uiGroupSetVisible(s_picture.group, 0);
        uiwShow(s_picture.sprite, 0);
        return;
    }
    uiwSetFrame(s_picture.sprite, NET_SETTINGS_ROW_STADIUM);
    uiwShow(s_picture.sprite, 1);
    float box[4] = {0, 0, 0, 0};
    // The sprite's own box gives the quad its rectangle, so the picture follows the layout and not
    // a position fixed here.
    uiwBoxRect(s_picture.sprite, box, BOX_PICTURE);
    uiQuadSetTexture(s_picture.quad, uiTexFind(g_feStadiums[entry].texture));
    uiQuadSetRect(s_picture.quad, box[0], box[1], box[2], box[3]);
    uiQuadSetVisible(s_picture.quad, 1);
    uiGroupSetVisible(s_picture.group, 1);
}

// Fills the row that kValues leaves null, so panelUpdate calls it straight after feListValueTexts.
// An entry without a name shows the random-stadium message instead.
void stadiumText()
{
    UiSpriteAttach *t = slot(int32_t(FE_LIST_VALUE_TEXT) + NET_SETTINGS_ROW_STADIUM);
    const char *name = feStadiumName(feStadiumOfEntry(list().rows[NET_SETTINGS_ROW_STADIUM].working));
    if (name)
        uiwTextSet(t, name);
    else
        uiwTextSetMsgFit(t, MSG_RANDOM_STADIUM);
    uiwTextShow(t, 1);
}

void tickerHelp()
{
    int32_t row = list().cursor;
    if (row < 0 || row >= NET_SETTINGS_ROWS)
        return;
    // A help message of 0 leaves the ticker as it was.
    if (uint32_t msg = netSettingsHelp(row, list().rows[row].working))
        feTicker(int32_t(msg));
}

int32_t panelCreate(int32_t)
{
    // The setting list has to be set up first, since the builder and the slots below work on it.
    netSettingsInit();
    SettingList &l = list();
    feListBuild(kLabels, &l);
    // The shared builder may make a match-settings picture of its own.
    feListPreview(l.sprites, &l, 0, FE_PREVIEW_DESTROY, 0);
    pictureCreate();
    uiwTextSetMsgFit(slot(FE_LIST_LABEL_TEXT), MSG_CONFIRM_ROW);
    uiwTextShow(slot(FE_LIST_LABEL_TEXT), 1);
    feSetHeaderForMode(TITLE);
    feSetHelpBarKind(HELP_PRESET_LIST);
    // panelUpdate redraws just what its bits ask for, so the value and cursor bits go up before
    // the first update to get texts, marks and picture drawn.
    g_feRedrawBits = feAddBits(g_feRedrawBits, 1);
    g_feRedrawBits = feAddBits(g_feRedrawBits, FE_REDRAW_NET_VALUES);
    g_feRedrawBits = feAddBits(g_feRedrawBits, FE_REDRAW_NET_CURSOR);
    feTicker(1);
    fePanelUpdate(FE_PANEL_NET_SETTINGS);
    netDiscoveryLockInit();
    // Does nothing when the line is still there from an earlier visit, which keeps its finished
    // slide.
    netOwnAddressTextCreate();
    return 0;
}

int32_t panelUpdate(int32_t)
{
    SettingList &l = list();
    // Help depends on both the row and its value, so either bit refreshes it, along with the
    // arrows and the picture. The fitting comes last because it works on texts that may just have
    // been replaced.
    if (g_feRedrawBits & (FE_REDRAW_NET_VALUES | FE_REDRAW_NET_CURSOR)) {
        tickerHelp();
        if (g_feRedrawBits & FE_REDRAW_NET_VALUES) {
            feListValueTexts(kValues, &l);
            stadiumText();
        }
        if (g_feRedrawBits & FE_REDRAW_NET_CURSOR)
            feListRefreshMarks(&l);
        feListArrows(&l);
        pictureUpdate();
        feListFitValues(&l);
    }
    if (l.sprites) {
        uint8_t pulse[4];
        // The bar pulses on each update, so this stays outside the redraw test.
        uiGetPulseColor(pulse);
        uiwSpriteColor(l.sprites[SPRITE_BAR_PULSE], pulse);
    }
    feListArrowsBlink();
    // Clears all bits, including ones not tested here; a bit raised after this waits for the next
    // update.
    g_feRedrawBits = 0;
    return 0;
}

// The runner takes 2 as open (1 would skip the run).
int32_t panelOpening(int32_t) { return uiUncoverScreen() ? 2 : 0; }

int32_t panelRun(int32_t)
{
    // The slide is called even after it has finished, which keeps the line placed by the current
    // screen size. On the frame that sets done, input is already taken.
    netOwnAddressTextSlide();
    if (!s_address.done)
        return NET_SETTINGS_RUNNING;
    return netSettingsInput();
}

int32_t panelClose(int32_t)
{
    // Nothing is released until the cover is complete, so the list does not vanish in view; the
    // runner calls again while this returns 0.
    if (!uiCoverScreen(PICTURE_BACK))
        return 0;
    if (g_fePanelResult == NET_SETTINGS_BACK)
        netOwnAddressTextDestroy();
    pictureDestroy();
    feListDestroy(&list());
    feSetHelpBarKind(HELP_PRESET_LEFT);
    return 1;
}

}  // namespace

// The order is create, update, opening, close, run: close stands before run, and since the entries
// are positional a swap would go unnoticed by the types.
const FePanelOps g_feNetSettingsPanelOps = {panelCreate, panelUpdate, panelOpening, panelClose, panelRun};

int32_t netSettingsScreen() { return feRunPanel(FE_PANEL_NET_SETTINGS); }

void netOwnAddressTextCreate()
{
    if (s_address.exists)
        return;
    // Sixteen bytes hold the longest dotted address, 15 characters, and its terminator.
    char dotted[16];
    platIpText(netLocalAddress(), dotted, int32_t(sizeof dotted));   // 0.0.0.0 when there is none
    const char *label = uiMsgGetText(MSG_ADDRESS_LABEL);
    char line[ADDRESS_TEXT];
    // A label too long for the buffer is cut by snprintf, and a missing one leaves just the colon
    // and the address.
    std::snprintf(line, sizeof line, "%s: %s", label ? label : "", dotted);
    UiTextPos pos{addressStartX(), addressY(), kAddressDepth};
    // Wiping the record first puts counter and done back to 0, so a new line slides from the
    // start.
    s_address = AddressLine{};
    s_address.exists = 1;
    s_address.x = pos.x;
    s_address.text = uiTextCreate(UI_FONT_WKM, &pos, line);
    if (s_address.text) {
        uiTextSetColor(s_address.text, kBlack);
        uiTextSetVisible(s_address.text, 1);
    }
}

// With counter n the line stands at a fraction 1 - (n - 10)^2 / 100 of its
// way: it slows towards the end and rests from n = 10.
void netOwnAddressTextSlide()
{
    int32_t n = s_address.counter;
    float f = n < SLIDE_FRAMES ? 1.0f - float((n - SLIDE_FRAMES) * (n - SLIDE_FRAMES)) * kSlideEase : 1.0f;
    float w = float(gfxVirtualWidth());
    // With a width of 640 the line starts at 336. At n = 5 the fraction is 0.75 and x is 336 - 624
    // * 0.75 = -132; at rest it is -288, which is 32 inside the left edge.
    s_address.x = addressStartX() + (kAddressInset - w) * f;
    if (s_address.text) {
        uiTextSetPos(s_address.text, s_address.x, addressY());
        uiTextSetColor(s_address.text, kBlack);
    }
    // The counter stops at 11: the call with n = 10 places the line at rest, then counts to 11 and
    // sets done, so a slide takes eleven calls.
    if (s_address.counter <= SLIDE_FRAMES)
        s_address.counter++;
    if (s_address.counter > SLIDE_FRAMES)
        s_address.done = 1;
}

int32_t netOwnAddressSlideDone() { return s_address.done; }
float netOwnAddressX() { return s_address.x; }

void netOwnAddressTextDestroy()
{
    if (s_address.text)
        uiTextDestroy(s_address.text);
    s_address = AddressLine{};
}

void netSettingsReset()
{
    netOwnAddressTextDestroy();
    pictureDestroy();
    netSettingsRecordReset();
}
