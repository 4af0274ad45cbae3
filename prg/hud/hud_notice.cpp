// The HUD's notices: the five-frame and the ten-frame notice sprites
// (slots 12 and 17, whose frame picks the message; each fades in, stays
// 180 frames and fades out), the timed message panel (slot 3, a framed text
// over the top of the pitch), the single-player notice (slot 20) and the
// information text (slot 13, HUD text 1).
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// PANEL_NONE lies just past the two valid message indices, 0 and 1, so requested and current can
// hold it without naming a message. BLINK_BIT is a shift: bit 4 of the match frame flips every 16
// frames.
enum : int32_t {
    DISPLAY_FRAMES = 180,
    FADE_IN_STEPS = 8,
    FADE_OUT_STEPS = 16,
    NOTICE_FIVE_ANIM = 13,
    NOTICE_TEN_ANIM = 15,
    NOTICE_FIVE_FRAMES = 5,
    NOTICE_TEN_FRAMES = 10,
    FONT = 23,
    PANEL_STYLE = 4,
    PANEL_NONE = 2,
    PANEL_STEP = 32,
    SINGLE_ANIM = 12,
    SINGLE_SLOT_A = 23,
    SINGLE_SLOT_B = 24,
    INFO_TEXT = 1,
    BLINK_BIT = 4,
};
constexpr float kTextDepth = 2501.0f;
constexpr float kInfoX = -236.0f, kInfoY = -208.0f;
const uint32_t kPanelMessages[2] = {0xB001D, 0xB003D};
const uint32_t kInfoMessage = 0xC001D;

// ---------------------------------------------------------------- notices

struct Notice {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    // The alpha last pushed to the sprite, after alphaFactor; noticeStep compares against it to
    // notice a change.
    int32_t lastAlpha;
    // The slot's opacity, applied as value * factor / 256, so 255 with 255 gives 65025 / 256 =
    // 254.
    int32_t alphaFactor;
    int32_t logoIndex;
    int32_t built;
    // Set by noticeShow and consumed by the next noticeStep, so several shows between two steps
    // leave just the last frame.
    int32_t request;
    int32_t frame;
    HudDelay display;
    // Loaded into the display delay when a request is taken up; the Keep calls zero it and
    // noticeShow sets it again.
    int32_t displayValue;
    int32_t wanted, visible;     // the five-frame notice's own visibility
    int32_t registered;
};
Notice s_five, s_ten;

UiSprite *noticeSprite(const Notice &n) { return hudSpriteGroupSprite(n.sprites, 0); }

// The order matters: a request restarts the fade, then the delay may end it, then the tween moves,
// and the visibility is settled last from the new alpha. The five-frame notice goes through
// wanted, while the ten-frame one switches its sprite directly.
void noticeStep(Notice &n, bool five)
{
    UiSprite *sp = noticeSprite(n);
    if (n.request) {
        int32_t frames = five ? NOTICE_FIVE_FRAMES : NOTICE_TEN_FRAMES;
        // A frame out of range, such as 5 for the five-frame notice, leaves the sprite's frame and
        // the tween as they are and expires the display delay instead.
        if (n.frame < 0 || n.frame >= frames) {
            hudDelayExpire(&n.display);
        } else {
            hudSpriteGoToFrame(sp, n.frame);
            if (five)
                n.wanted = 1;
            else if (n.built && sp)
                uiSpriteSetVisible(sp, 1);
            hudDelaySet(&n.display, n.displayValue);
            hudTweenSetTarget(&n.alpha, 255);
            hudTweenSetSteps(&n.alpha, FADE_IN_STEPS);
        }
        // Cleared for a bad frame too, so each request is handled once.
        n.request = 0;
    }
    if (hudDelayStep(&n.display)) {
        hudTweenSetTarget(&n.alpha, 0);
        hudTweenSetSteps(&n.alpha, FADE_OUT_STEPS);
        hudDelayClear(&n.display);
    }
    // Computed before the tween moves so that a new alphaFactor is noticed while the tween rests:
    // at value 255, a factor going from 255 to 128 changes the result from 254 to 127 and the
    // sprite is updated.
    int32_t applied = n.alpha.value * n.alphaFactor / 256;
    if (hudTweenActive(&n.alpha) || applied != n.lastAlpha) {
        hudTweenStep(&n.alpha);
        // The step above may have moved the value, so the product is taken again before it reaches
        // the sprite.
        applied = n.alpha.value * n.alphaFactor / 256;
        if (sp)
            uiSpriteSetAlpha(sp, uint8_t(applied));
        n.lastAlpha = applied;
    }
    // This reads the value after the step. Only a request switches a notice on, so the first
    // fade-in step has to lift the value above 0; otherwise the notice is hidden here and stays so
    // until the next request.
    if (n.alpha.value == 0) {
        if (five)
            n.wanted = 0;
        else if (sp)
            uiSpriteSetVisible(sp, 0);
    }
    if (five) {
        // The HUD flags hide the sprite without touching wanted: the delay and fade run on
        // underneath, and the notice comes back if the flags clear before it has faded out.
        int32_t v = n.wanted && !hudFlagsBits34();
        if (v != n.visible && sp)
            uiSpriteSetVisible(sp, uint8_t(v));
        n.visible = v;
    }
}

void noticeBuild(Notice &n, int32_t anim)
{
    // This drops any pointers held before, so an earlier build has to be torn down first.
    std::memset(&n, 0, sizeof n);
    n.alphaFactor = 255;
    n.logoIndex = mflLogoIndex();
    n.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    n.elements = hudGroupCreate(1);
    // Built records that the sprite exists, whereas registered only lets noticeShow accept
    // requests.
    n.built = hudSpriteGroupSprite(n.sprites, 0) != nullptr;
    n.registered = 1;
}

void noticeTeardown(Notice &n)
{
    hudGroupDestroy(n.elements);
    hudSpriteGroupDestroy(n.sprites);
    // Zeroing the struct also clears registered, so later shows are ignored until the next build.
    std::memset(&n, 0, sizeof n);
}

// Only notes the request; the sprite changes in the next noticeStep. Showing again while a notice
// is up restarts its display time.
void noticeShow(Notice &n, int32_t frame)
{
    if (!n.registered)
        return;
    n.frame = frame;
    n.request = 1;
    n.displayValue = DISPLAY_FRAMES;
}

void noticeHide(Notice &n)
{
    hudDelayClear(&n.display);
    hudTweenSetTarget(&n.alpha, 0);
    hudTweenSetSteps(&n.alpha, 0);
    if (UiSprite *sp = noticeSprite(n))
        uiSpriteSetVisible(sp, 0);
    // The sprite was hidden directly, so visible is cleared with it to keep the comparison in
    // noticeStep true to the sprite.
    n.wanted = n.visible = 0;
}

void fiveStep() { noticeStep(s_five, true); }
void tenStep() { noticeStep(s_ten, false); }
void fiveDestroy() { noticeTeardown(s_five); }
void tenDestroy() { noticeTeardown(s_ten); }
void fiveShown(int32_t b)
{
    // Only 0 acts. Switching the slot back on does not bring the notice back; that takes a new
    // show request.
    if (b == 0)
        noticeHide(s_five);
}
void tenShown(int32_t b)
{
    if (b == 0)
        noticeHide(s_ten);
}
void fiveOpacity(int32_t a) { s_five.alphaFactor = a; }
void tenOpacity(int32_t a) { s_ten.alphaFactor = a; }

// ---------------------------------------------------------------- timed message panel

struct MessagePanel {
    UiText *text;
    UiWidget *root, *frame;
    // The alpha the panel climbs to while it is showing; otherwise it heads for 0.
    int32_t opacityTarget;
    int32_t alpha;
    // Message indices or PANEL_NONE. Requests write the first, and panelStep rebuilds the panel
    // when the two differ.
    int32_t requested, current;
    HudDelay display;
    int32_t showing, registered, built;
};
MessagePanel s_panel;

void panelTeardown()
{
    if (s_panel.text)
        uiTextDestroy(s_panel.text);
    uiWidgetRootDestroy(s_panel.root);
    s_panel.text = nullptr;
    // The frame was created under the root, so it is not destroyed separately; both pointers are
    // just dropped.
    s_panel.root = s_panel.frame = nullptr;
    s_panel.built = 0;
}

void panelBuild(int32_t m)
{
    float w = 512.0f;
    // This works out to x = 25 - 256 = -231, y = 72 - 224 = -152 and a width of 462, so the panel
    // reaches from -231 to 231, centred on x = 0.
    const float rect[4] = {25.0f - w / 2, 72.0f - 224.0f, w - 50.0f, 40.0f};
    s_panel.root = uiWidgetRootCreate();
    s_panel.frame = uiFrameCreate(s_panel.root);
    uiFrameSetStyle(s_panel.frame, PANEL_STYLE);
    uiWidgetSetRect(s_panel.frame, rect, nullptr);
    uiWidgetSetLayer(s_panel.frame, HUD_QUEUE);
    uiWidgetSetDepth(s_panel.frame, kTextDepth);
    const char *s = uiMsgGetText(MsgId(kPanelMessages[m]));
    // Without the font the panel is a bare frame, which is why every later use of the text tests
    // it for null.
    if (uiFontIsLoaded(FONT)) {
        static const uint8_t kOutline[8] = {255, 255, 255, 255, 0, 0, 0, 255};
        const UiTextPos pos = {rect[0], rect[1], kTextDepth};
        s_panel.text = uiTextCreateOutlined(FONT, &pos, s && *s ? s : " ", 1, kOutline);
    }
    if (UiText *t = s_panel.text) {
        uiTextSetBox(t, rect[2], rect[3]);
        uiTextSetAlignH(t, TXT_ALIGN_CENTRE);
        uiTextSetAlignV(t, TXT_VALIGN_CENTRE);
        uiTextSetLayer(t, HUD_QUEUE);
        uiTextSetVisible(t, 1);
        // Text and frame start visible but fully transparent; panelStep raises their alpha.
        uiTextSetAlpha(t, 0);
    }
    uiWidgetSetVisible(s_panel.root, 1);
    uiWidgetSetVisible(s_panel.frame, 1);
    uiFrameSetAlpha(s_panel.frame, 0);
    // The delay is set only here, so the 180 frames include the fade-in, and asking again for the
    // message already up does not restart them.
    hudDelaySet(&s_panel.display, DISPLAY_FRAMES);
    s_panel.alpha = 0;
    s_panel.built = 1;
}

void panelStep()
{
    if (s_panel.current != s_panel.requested) {
        // The old widgets have to go first, since panelBuild overwrites their pointers.
        if (s_panel.built)
            panelTeardown();
        if (s_panel.requested == 0 || s_panel.requested == 1)
            panelBuild(s_panel.requested);
        s_panel.current = s_panel.requested;
    }
    if (hudDelayStep(&s_panel.display)) {
        s_panel.showing = 0;
        hudDelayClear(&s_panel.display);
    }
    // Alpha moves 32 a frame and is clamped at the target. Towards 255 it runs 32, 64 and so on to
    // 224, then 255; back down it runs 223 to 31, then 0. Either way takes eight frames.
    int32_t target = s_panel.showing ? s_panel.opacityTarget : 0;
    if (s_panel.alpha < target)
        s_panel.alpha = s_panel.alpha + PANEL_STEP < target ? s_panel.alpha + PANEL_STEP : target;
    else if (s_panel.alpha > target)
        s_panel.alpha = s_panel.alpha - PANEL_STEP > target ? s_panel.alpha - PANEL_STEP : target;
    if (s_panel.text)
        uiTextSetAlpha(s_panel.text, uint8_t(s_panel.alpha));
    uiFrameSetAlpha(s_panel.frame, uint8_t(s_panel.alpha));
    // Gone: the request goes with it, or the panel would build again.
    if (s_panel.built && !s_panel.showing && target == 0 && s_panel.alpha == 0) {
        panelTeardown();
        s_panel.current = s_panel.requested = PANEL_NONE;
    }
}

void panelDestroy()
{
    panelTeardown();
    std::memset(&s_panel, 0, sizeof s_panel);
}

void panelShown(int32_t b)
{
    // Only starts the fade-out; panelStep tears the panel down once alpha reaches 0.
    if (b == 0)
        s_panel.showing = 0;
}

void panelOpacity(int32_t a) { s_panel.opacityTarget = a; }

// ---------------------------------------------------------------- single-player notice

struct SingleNotice {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t frame, shown;
    // What singleStep last applied. The build sets both to -1, which matches no real state, so the
    // first step always applies.
    int32_t cachedFrame, cachedShown;
    int32_t registered;
};
SingleNotice s_single;

// Element 0 takes the text of sprite slot 23 and element 1 that of slot 24, neither with a filter.
const HudTextFill kSingleTexts[2] = {{0, nullptr, SINGLE_SLOT_A}, {1, nullptr, SINGLE_SLOT_B}};

void singleStep()
{
    int32_t v = s_single.shown && !hudFlagsBits34();
    if (v == s_single.cachedShown && s_single.frame == s_single.cachedFrame)
        return;
    s_single.cachedShown = v;
    s_single.cachedFrame = s_single.frame;
    UiSprite *sp = hudSpriteGroupSprite(s_single.sprites, 0);
    hudSpriteGoToFrame(sp, s_single.frame);
    if (sp)
        uiSpriteSetVisible(sp, uint8_t(v));
    // The two texts are switched along with the sprite, one by one through their elements.
    for (int32_t k = 0; k < 2; k++)
        hudElementTextSetVisible(hudGroupElement(s_single.elements, k), v);
}

void singleDestroy()
{
    hudGroupDestroy(s_single.elements);
    hudSpriteGroupDestroy(s_single.sprites);
    std::memset(&s_single, 0, sizeof s_single);
}

void singleShown(int32_t b)
{
    if (b == 0)
        s_single.shown = 0;
}

// ---------------------------------------------------------------- information text

int32_t s_infoShown, s_infoBlink;

void infoStep()
{
    if (!s_infoBlink)
        return;
    // Bit 4 of the match frame gives 16 frames hidden, then 16 shown: frame 20 >> 4 = 1 shows the
    // text, frame 40 >> 4 = 2 hides it.
    hudTextSetVisible(INFO_TEXT, s_infoShown && ((gameSettings.matchFrame >> BLINK_BIT) & 1));
}

void infoShown(int32_t b)
{
    if (b == 0) {
        hudTextSetVisible(INFO_TEXT, 0);
        s_infoShown = s_infoBlink = 0;
    }
}

void infoDestroy()
{
    hudTextDestroy(INFO_TEXT);
    s_infoShown = s_infoBlink = 0;
}

}  // namespace

// ---------------------------------------------------------------- notices

void hudNoticeABuild()
{
    noticeBuild(s_five, NOTICE_FIVE_ANIM);
    hudRegisterSlot(HUD_SLOT_NOTICE_FIVE, fiveStep, fiveDestroy);
    hudSetSlotHandlers(HUD_SLOT_NOTICE_FIVE, fiveShown, fiveOpacity);
}

void hudNoticeBBuild()
{
    noticeBuild(s_ten, NOTICE_TEN_ANIM);
    hudRegisterSlot(HUD_SLOT_NOTICE_TEN, tenStep, tenDestroy);
    hudSetSlotHandlers(HUD_SLOT_NOTICE_TEN, tenShown, tenOpacity);
}

void hudNoticeAShow(int32_t frame) { noticeShow(s_five, frame); }
void hudNoticeBShow(int32_t frame) { noticeShow(s_ten, frame); }
void hudNoticeAHide() { noticeHide(s_five); }
void hudNoticeBHide() { noticeHide(s_ten); }

void hudNoticeAKeep()
{
    // Clearing the delay covers a notice already up, and zeroing displayValue covers a request the
    // step has not taken yet.
    hudDelayClear(&s_five.display);
    s_five.displayValue = 0;
}

void hudNoticeBKeep()
{
    hudDelayClear(&s_ten.display);
    s_ten.displayValue = 0;
}

int32_t hudSlot12SpriteAtFrame(int32_t n)
{
    UiSprite *sp = noticeSprite(s_five);
    return sp && uiSpriteGetVisible(sp) && uiSpriteGetFrame(sp) == n;
}

UiSprite *hudNoticeSprite(int32_t ten) { return noticeSprite(ten ? s_ten : s_five); }
// The tween's own value, before the slot's opacity is applied.
int32_t hudNoticeAlpha(int32_t ten) { return (ten ? s_ten : s_five).alpha.value; }

// ---------------------------------------------------------------- timed message panel

void hudMessagePanelBuild()
{
    std::memset(&s_panel, 0, sizeof s_panel);
    // The zeroes left by memset would mean message 0, so both are set to PANEL_NONE. No widget
    // exists until panelStep meets a request.
    s_panel.requested = s_panel.current = PANEL_NONE;
    s_panel.opacityTarget = 255;
    s_panel.registered = 1;
    hudRegisterSlot(HUD_SLOT_MESSAGE_PANEL, panelStep, panelDestroy);
    hudSetSlotHandlers(HUD_SLOT_MESSAGE_PANEL, panelShown, panelOpacity);
}

void hudMessagePanelRequest(int32_t m)
{
    if (!s_panel.registered)
        return;
    // Hiding leaves requested alone, so the current message stays on the panel while it fades.
    if (m > 1) {
        s_panel.showing = 0;
        return;
    }
    s_panel.requested = m;
    s_panel.showing = 1;
}

int32_t hudMessagePanelCurrent() { return s_panel.built ? s_panel.current : PANEL_NONE; }
int32_t hudMessagePanelAlpha() { return s_panel.alpha; }
UiText *hudMessagePanelText() { return s_panel.text; }

// ---------------------------------------------------------------- single-player notice

void hudSingleNoticeBuild()
{
    std::memset(&s_single, 0, sizeof s_single);
    const int32_t anim = SINGLE_ANIM;
    s_single.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_single.elements = hudGroupCreate(2);
    hudFillTexts(s_single.elements, hudSpriteGroupSprite(s_single.sprites, 0), kSingleTexts, 2);
    for (int32_t k = 0; k < 2; k++)
        hudElementTextSetVisible(hudGroupElement(s_single.elements, k), 0);
    s_single.cachedFrame = s_single.cachedShown = -1;
    s_single.registered = 1;
    hudRegisterSlot(HUD_SLOT_SINGLE_NOTICE, singleStep, singleDestroy);
    hudSetSlotHandlers(HUD_SLOT_SINGLE_NOTICE, singleShown, nullptr);
}

void hudSingleNoticeSet(int32_t shown, int32_t frame)
{
    // A network session turns any request into a hide.
    if (hudNetSessionActive())
        shown = 0;
    if (!s_single.registered)
        return;
    s_single.shown = shown != 0;
    s_single.frame = frame;
}

// Reports what the last step applied, so it trails hudSingleNoticeSet by a step; the initial -1
// counts as hidden.
int32_t hudSingleNoticeVisible() { return s_single.cachedShown == 1; }

// ---------------------------------------------------------------- information text

void hudInfoTextBuild()
{
    s_infoShown = s_infoBlink = 0;
    const char *s = uiMsgGetText(MsgId(kInfoMessage));
    if (hudTextCreate(INFO_TEXT, FONT, kInfoX, kInfoY, s && *s ? s : " "))
        hudTextSetVisible(INFO_TEXT, 0);
    if (UiText *t = hudText(INFO_TEXT))
        uiTextSetDepth(t, hudInfoTextDepth());
    hudRegisterSlot(HUD_SLOT_INFO_TEXT, infoStep, infoDestroy);
    hudSetSlotHandlers(HUD_SLOT_INFO_TEXT, infoShown, nullptr);
}

void hudInfoTextShow(int32_t b)
{
    s_infoShown = b != 0;
    // Showing or hiding ends any blink, so hudInfoTextBlink has to come after this call. Blinking
    // a text that is not shown keeps it hidden.
    s_infoBlink = 0;
    hudTextSetVisible(INFO_TEXT, s_infoShown);
}

void hudInfoTextBlink() { s_infoBlink = 1; }
