// The overlays of a network session (built only while one runs): the port
// indicators (HUD slot 25), four sprites lighting up for the network
// players' ports, and the status indicator (slot 26), a three-sprite panel
// with the local node's number, status captions and a pulsing element.
// Both are drawn from the network overlays' layout.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// Drives two overlays whose public setters only store state for their slot's step to act on. For
// the ports, hudNetPortSet raises a changed mark, and portsStep then restarts animations and runs
// the delays and fades. For the status panel, statusStep compares the stored state with the copy
// it last laid out and calls statusRelayout only on a difference, while pulse and fade run on
// their own. The build functions must come first, since they create the sprites and register the
// steps.
enum : uint32_t { NET_LAYOUT = 0x1015C };
enum : int32_t {
    INDICATORS = 4,
    PORT_SPRITES = 5,
    FRAME_SPRITE = 4,
    ALPHA_MODE = 2,
    PLAY_RUNNING = 2,
    FADE_STEPS = 32,
    STATUS_SPRITES = 3,
    STATUS_TEXTS = 7,
    PULSE_TOP = 25,
    PULSE_SCALE = 10,
    PULSE_FULL_FROM = 24,
    PULSE_FULL = 230,
};

// ---------------------------------------------------------------- port indicators

struct Indicator {
    // on is the requested state. timed marks an indicator that is running its delay, which keeps
    // later changes from restarting it.
    uint8_t on, timed;
    // Opacity in 256ths: at 255 a full alpha of 255 comes out as 255 * 255 / 256 = 254.
    int32_t alphaFactor;
    HudTween alpha;
    // The alpha last given to the sprite, kept so that a change of factor alone is noticed.
    int32_t applied;
    HudDelay display;
};

struct Ports {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    Indicator ind[INDICATORS];
    int32_t frameRate;
    int32_t built, spritesMade, changed;
};
Ports s_ports;

// Indicators 0 and 2 share one animation, 1 and 3 the other; the fifth sprite is the frame whose
// boxes place them.
const int32_t kPortAnims[PORT_SPRITES] = {2, 3, 2, 3, 4};

UiSprite *portSprite(int32_t i) { return hudSpriteGroupSprite(s_ports.sprites, i); }

void placePorts()
{
    UiSprite *frame = portSprite(FRAME_SPRITE);
    // The low two flag bits choose the frame: neither gives 0, bit 0 gives 1 even when both are
    // set, and bit 1 alone gives 2. This precedes the box reads, so that they belong to the chosen
    // frame.
    hudSpriteGoToFrame(frame, hudNetFrameFlags() & 3 ? (hudNetFrameFlags() & 1 ? 1 : 2) : 0);
    for (int32_t i = 0; i < INDICATORS; i++) {
        float r[4] = {0, 0, 0, 0};
        // Indicators 0 and 1 go to box 2, 2 and 3 to box 3. Without a frame sprite the rectangle
        // stays zero.
        if (frame)
            uiSpriteGetBoxRect(frame, r, uint16_t(i < 2 ? 2 : 3));
        if (UiSprite *sp = portSprite(i)) {
            float pos[4];
            // Reads the position first so that its last two values survive the write.
            uiSpriteGetPos(sp, pos);
            pos[0] = r[0];
            pos[1] = r[1];
            uiSpriteSetPos(sp, pos);
        }
    }
}

void indicatorAlpha(int32_t i, int32_t a)
{
    s_ports.ind[i].applied = a;
    if (UiSprite *sp = portSprite(i))
        uiSpriteSetAlpha(sp, uint8_t(a));
}

void portsStep()
{
    // One mark serves all the ports, so a change on one also restarts the animation of every other
    // indicator that is on and not timed.
    if (s_ports.changed) {
        for (int32_t i = 0; i < INDICATORS; i++) {
            Indicator &d = s_ports.ind[i];
            if (d.timed)
                continue;
            UiSprite *sp = portSprite(i);
            if (d.on) {
                placePorts();
                if (sp) {
                    uiSpriteGoToFrame(sp, 0);
                    uiSpriteSetPlayState(sp, PLAY_RUNNING);
                    uiSpriteSetVisible(sp, 1);
                }
                d.alpha.value = d.alpha.target = 255;
                indicatorAlpha(i, 255 * d.alphaFactor / 256);
                // Indicators 1 and 3 run for a set time: the delay is as many counts as the frame
                // rate read at build.
                if (i == 1 || i == 3) {
                    hudDelaySet(&d.display, s_ports.frameRate);
                    d.timed = 1;
                }
            } else {
                indicatorAlpha(i, 0);
                hudDelayClear(&d.display);
            }
        }
        s_ports.changed = 0;
    }
    for (int32_t i = 0; i < INDICATORS; i++) {
        Indicator &d = s_ports.ind[i];
        if (hudDelayStep(&d.display)) {
            hudTweenSetValue(&d.alpha, 255);
            hudTweenSetSteps(&d.alpha, FADE_STEPS);
            hudDelayClear(&d.display);
        }
        int32_t a = d.alpha.value * d.alphaFactor / 256;
        // The second test catches a new opacity while no tween runs: with factor 128 a value of
        // 255 gives 127, which differs from the 254 applied before.
        if (hudTweenActive(&d.alpha) || a != d.applied) {
            hudTweenStep(&d.alpha);
            indicatorAlpha(i, d.alpha.value * d.alphaFactor / 256);
        }
        UiSprite *sp = portSprite(i);
        // The end of the animation switches the indicator off. Clearing on and timed lets
        // hudNetPortSet start ports 1 and 3 again, and the mark makes the next step take in the
        // new state.
        if (d.on && sp && uiSpriteGetPlayState(sp) != PLAY_RUNNING) {
            uiSpriteSetVisible(sp, 0);
            d.on = d.timed = 0;
            s_ports.changed = 1;
        }
    }
}

void portsDestroy()
{
    hudGroupDestroy(s_ports.elements);
    hudSpriteGroupDestroy(s_ports.sprites);
    // Also sets built to 0, after which hudNetPortSet does nothing.
    std::memset(&s_ports, 0, sizeof s_ports);
}

void portsShown(int32_t b)
{
    // Showing leaves the work to the next step, while hiding acts at once on all five sprites.
    // Values other than 0 and 1 do nothing.
    if (b == 1) {
        s_ports.changed = 1;
    } else if (b == 0) {
        for (int32_t i = 0; i < PORT_SPRITES; i++)
            if (UiSprite *sp = portSprite(i))
                uiSpriteSetVisible(sp, 0);
    }
}

void portsOpacity(int32_t a)
{
    // Only stored here; portsStep sees the difference from the applied alpha and passes it on.
    for (Indicator &d : s_ports.ind)
        d.alphaFactor = a;
}

// ---------------------------------------------------------------- status indicator

struct Status {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t shown, flagA, flagB, freeKick, sprite0, sprite2;
    // The six state values and the visibility of the last layout, which statusStep compares with
    // the current ones.
    int32_t cached[6];
    int32_t cachedVisible;
    int32_t pulse, direction;
};
Status s_status;

const int32_t kStatusAnims[STATUS_SPRITES] = {0, 1, 5};

const char *msg(uint32_t id) { return uiMsgGetText(MsgId(id)); }
const char *statusCaption(const char *) { return msg(0xB003E); }
// Depends on the match phase, so statusRelayout reads this text afresh.
const char *phaseCaption(const char *)
{
    return msg(mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN ? 0xC0029 : 0xC001C);
}
const char *attentionCaption(const char *) { return msg(0x1F90002); }

// The local node's number in the message used as its format.
const char *nodeNumber(const char *)
{
    // One static buffer serves every call, so a returned string lasts only until the next one.
    static char buf[64];
    // The network hook may be unset; the number is then 0.
    int32_t n = mtNet.localNode ? mtNet.localNode() : 0;
    hudFormatNumber(buf, sizeof buf, msg(0x670000), n);
    return buf;
}

// The order matters: statusRelayout takes rows 2 and 4 by index and addresses the elements by the
// same numbers.
const HudTextFill kStatusTexts[STATUS_TEXTS] = {{0, nullptr, 0},          {1, statusCaption, 1},
                                                {2, phaseCaption, 2},     {3, attentionCaption, 3},
                                                {4, nodeNumber, 4},       {5, nullptr, 5},
                                                {6, nullptr, 6}};
const char *pairCaptionA(const char *) { return msg(0x670004); }
const char *pairCaptionB(const char *) { return msg(0xC000C); }
// Filled without an element group, so textVisible, which goes by group index, does not reach them.
const HudTextFill kPulseTexts[2] = {{-1, pairCaptionA, 7}, {-1, pairCaptionB, 8}};

UiSprite *statusSprite(int32_t i) { return hudSpriteGroupSprite(s_status.sprites, i); }

void textVisible(int32_t k, int32_t b) { hudElementTextSetVisible(hudGroupElement(s_status.elements, k), b); }

// The frame of sprites 0 and 2 by the team panels' options: both 0, the
// name alone 1, the bar alone 2, neither 3.
int32_t optionsFrame()
{
    int32_t n = hudTeamPanelNameOption(), b = hudTeamPanelBarOption();
    return n && b ? 0 : n ? 1 : b ? 2 : 3;
}

void statusRelayout(int32_t visible)
{
    UiSprite *s0 = statusSprite(0), *s1 = statusSprite(1), *s2 = statusSprite(2);
    // Sprite 1 is put on its frame before its box is read, as that box positions the other two
    // sprites.
    hudSpriteGoToFrame(s1, 0);
    hudSpriteGoToFrame(s0, optionsFrame());
    hudSpriteGoToFrame(s2, optionsFrame());
    float r[4] = {0, 0, 0, 0};
    // flagA chooses which of the two boxes sprites 0 and 2 are moved to.
    if (s1)
        uiSpriteGetBoxRect(s1, r, uint16_t(s_status.flagA ? 1 : 0));
    UiSprite *const moved[2] = {s0, s2};
    for (UiSprite *sp : moved)
        if (sp) {
            float pos[4];
            uiSpriteGetPos(sp, pos);
            pos[0] = r[0];
            pos[1] = r[1];
            uiSpriteSetPos(sp, pos);
        }
    // Sets all seven texts alike first; the block for the visible case below then hides those that
    // do not apply.
    for (int32_t k = 0; k < STATUS_TEXTS; k++)
        textVisible(k, visible);
    if (s0)
        uiSpriteSetVisible(s0, uint8_t(visible && s_status.sprite0));
    if (s2) {
        uiSpriteSetVisible(s2, uint8_t(visible && s_status.sprite2));
        hudSpriteGoToFrame(s2, s_status.sprite0 ? 0 : 1);
    }
    if (s1)
        uiSpriteSetVisible(s1, uint8_t(visible));
    hudSpriteGoToFrame(s0, s_status.flagB ? 0 : 1);
    if (visible) {
        // Text 1 and texts 2 to 4 exclude each other through flagB, and a free kick takes away 5
        // and 6. Text 0 shows whenever the panel does.
        textVisible(1, s_status.flagB);
        for (int32_t k = 2; k <= 4; k++)
            textVisible(k, !s_status.flagB);
        textVisible(5, !s_status.freeKick);
        textVisible(6, !s_status.freeKick);
    }
    const HudTextFill refresh[2] = {kStatusTexts[2], kStatusTexts[4]};
    hudRefreshTexts(s_status.elements, s1, refresh, 2);
    if (visible) {
        // Repeated after the refresh, so that both texts end with the visibility chosen above
        // whatever the refresh did to their elements.
        textVisible(2, !s_status.flagB);
        textVisible(4, !s_status.flagB);
    } else {
        textVisible(2, 0);
        textVisible(4, 0);
    }
}

void statusStep()
{
    int32_t visible = s_status.shown && !hudFlagsBits34();
    if (visible) {
        // The pulse climbs by one per step to 25, turns, falls to 0 and turns again, 50 steps in
        // all. Alpha is ten times the pulse, so 12 gives 120, and it is held at 230 from 24 up.
        // While the panel is hidden the pulse stands still.
        s_status.pulse += s_status.direction;
        if (s_status.pulse <= 0 || s_status.pulse >= PULSE_TOP)
            s_status.direction = -s_status.direction;
        int32_t a = s_status.pulse >= PULSE_FULL_FROM ? PULSE_FULL : s_status.pulse * PULSE_SCALE;
        if (UiSprite *sp = statusSprite(2))
            uiSpriteSetAlpha(sp, uint8_t(a));
    }
    if (hudTweenActive(&s_status.alpha)) {
        uint8_t a = uint8_t(hudTweenStep(&s_status.alpha));
        // This fade goes to the seven texts only; sprite 2 takes its alpha from the pulse.
        for (int32_t k = 0; k < STATUS_TEXTS; k++)
            hudElementTextSetAlpha(hudGroupElement(s_status.elements, k), a);
    }
    const int32_t now[6] = {s_status.shown, s_status.flagA, s_status.flagB, s_status.freeKick, s_status.sprite0,
                            s_status.sprite2};
    // Skips the relayout while nothing has changed. The phase caption and the node number are
    // therefore read again only when one of these values changes.
    if (visible == s_status.cachedVisible && std::memcmp(now, s_status.cached, sizeof now) == 0)
        return;
    statusRelayout(visible);
    std::memcpy(s_status.cached, now, sizeof now);
    s_status.cachedVisible = visible;
}

void statusDestroy()
{
    hudGroupDestroy(s_status.elements);
    hudSpriteGroupDestroy(s_status.sprites);
    std::memset(&s_status, 0, sizeof s_status);
}

void statusShown(int32_t b)
{
    // Handles hiding alone; the panel comes back through hudNetStatusSet.
    if (b == 0)
        s_status.shown = 0;
}

}  // namespace

// ---------------------------------------------------------------- port indicators

void hudNetPortsBuild()
{
    std::memset(&s_ports, 0, sizeof s_ports);
    // Read once, so a frame rate changed later does not alter the indicators' delay.
    s_ports.frameRate = gameSettings.frameRate;
    for (Indicator &d : s_ports.ind)
        hudDelayClear(&d.display);
    for (Indicator &d : s_ports.ind)
        d.alphaFactor = 255;
    s_ports.sprites = hudSpriteGroupCreate(NET_LAYOUT, kPortAnims, PORT_SPRITES);
    s_ports.elements = hudGroupCreate(2);
    for (int32_t i = 0; i < PORT_SPRITES; i++)
        if (UiSprite *sp = portSprite(i)) {
            uiSpriteSetColorMode(sp, ALPHA_MODE);
            uiSpriteSetLayer(sp, HUD_QUEUE);
            // Gives 254, the same as portsStep computes for full alpha at the starting factor of
            // 255.
            uiSpriteSetAlpha(sp, uint8_t(255 * 255 / 256));
            uiSpriteSetVisible(sp, 0);
        }
    s_ports.spritesMade = 1;
    // Needs the sprites made above, as it reads the frame's boxes.
    placePorts();
    s_ports.built = 1;
    hudRegisterSlot(HUD_SLOT_NET_PORTS, portsStep, portsDestroy);
    hudSetSlotHandlers(HUD_SLOT_NET_PORTS, portsShown, portsOpacity);
}

void hudNetPortSet(uint32_t port, int32_t on)
{
    if (!s_ports.built || port >= INDICATORS)
        return;
    Indicator &d = s_ports.ind[port];
    // While ports 1 and 3 are on, they ignore both on and off requests; they end by themselves
    // when their animation stops.
    if ((port == 1 || port == 3) && d.on)
        return;
    d.on = on != 0;
    s_ports.changed = 1;
}

int32_t hudNetPortOn(int32_t port) { return port >= 0 && port < INDICATORS ? s_ports.ind[port].on : 0; }
int32_t hudNetPortAlpha(int32_t port) { return port >= 0 && port < INDICATORS ? s_ports.ind[port].applied : 0; }
UiSprite *hudNetPortSprite(int32_t i) { return portSprite(i); }

// ---------------------------------------------------------------- status indicator

void hudNetStatusBuild()
{
    std::memset(&s_status, 0, sizeof s_status);
    s_status.sprites = hudSpriteGroupCreate(NET_LAYOUT, kStatusAnims, STATUS_SPRITES);
    s_status.elements = hudGroupCreate(STATUS_TEXTS);
    hudFillTexts(s_status.elements, statusSprite(1), kStatusTexts, STATUS_TEXTS);
    hudFillTexts(nullptr, statusSprite(2), kPulseTexts, 2);
    for (int32_t k = 0; k < STATUS_TEXTS; k++) {
        textVisible(k, 0);
        hudElementTextSetAlpha(hudGroupElement(s_status.elements, k), 0);
    }
    hudSpriteGroupSetAlpha(s_status.sprites, 255);
    hudTweenSetTarget(&s_status.alpha, 255);
    hudTweenSetSteps(&s_status.alpha, 0);
    s_status.direction = 1;
    // Matches neither 0 nor 1, so the first step does a layout whatever the state is.
    s_status.cachedVisible = -1;
    hudRegisterSlot(HUD_SLOT_NET_STATUS, statusStep, statusDestroy);
    hudSetSlotHandlers(HUD_SLOT_NET_STATUS, statusShown, nullptr);
}

void hudNetStatusSet(int32_t shown, int32_t a, int32_t b, uint32_t type)
{
    s_status.shown = shown != 0;
    s_status.flagA = a != 0;
    s_status.flagB = b != 0;
    // Type 0 shows both sprites, 1 only sprite 2, 2 only sprite 0, and any other value neither.
    s_status.sprite0 = type == 0 || type == 2;
    s_status.sprite2 = type == 0 || type == 1;
}

void hudNetStatusFreeKick(int32_t b) { s_status.freeKick = b != 0; }

// Compared with 1 because the value is -1 between the build and the first step. It tells what was
// last laid out, not what was last requested.
int32_t hudNetStatusVisible() { return s_status.cachedVisible == 1; }
UiText *hudNetStatusText(int32_t k)
{
    UiSpriteAttach *a = hudGroupElement(s_status.elements, k);
    return a ? uiSpriteAttachGetText(a) : nullptr;
}
UiSprite *hudNetStatusSprite(int32_t i) { return statusSprite(i); }
