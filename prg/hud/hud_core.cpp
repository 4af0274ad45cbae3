// The HUD core: its record, the build and the teardown, the overlay slots,
// the shown bit, the alpha with its rise and the stepped fade-out, the
// settle countdown, the option refresh and the per-frame step.
#include "prg/hud/hud.h"

#include <cstring>

#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_local.h"
#include "prg/hud/hud_kickers.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/hud_replay_panel.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"
#include "shell/shell_modes.h"

// Keeps the one shared HUD record and runs the HUD as a per-frame task. hudReset tears down an
// existing HUD, clears the record, builds the groups, render states and overlays, then adds a task
// that calls hudStep. hudStep polls requests, moves the alpha one step towards its target and runs
// the updates of the registered overlays. Overlays join through hudRegisterSlot, which needs the
// list hudInit creates, and may add handlers for the shown bit and the opacity. A gradual fade
// only moves the target and leaves the alpha to hudStep, while an immediate change writes both.
HudState hudState;

namespace {

enum : int32_t { BOOT_MODE = 12, FADE_DONE = HUD_FADE_STEPS + 1, FADE_STEP = 4, SHOOTOUT_PERIOD = 4 };
constexpr float kPairDepthA = 65536.0f, kPairDepthB = 0.0f;
constexpr float kStateDepth = 2517.0f, kBracketEnd = 1233.0f;
// Ahead of every HUD item (their depths lie within the far clip, at most
// 65535): the head of the HUD's queue.
constexpr float kOverSceneDepth = 65536.0f;
constexpr uint32_t kTextureIds[HUD_TEXTURE_COUNT] = {20115, 20116, 20115};
const char kGlyphText[] = "0123456789stndex.:-LOSSTIME";

struct GroupDesc {
    float depth;
    int32_t kind;
};
// 0 the numbered quads, 1 the radar's dots, 2 the colour quads, 3 spare
// kind 3, 4 the spare group.
const GroupDesc kGroups[HUD_GROUP_COUNT] = {{2501.0f, 1}, {2502.0f, 1}, {2500.0f, 0}, {2501.0f, 3}, {2501.0f, 1}};

// The fade-out's step counter: 0 idle, 1-62 running, 63 done.
int16_t s_fadeCount;
UiStatePair *s_pair;
// The HUD's items stand between 2500 units and half the far clip into the
// scene (the radar's groups, the plates, flashes and panels at the sprites'
// depth), so any of the pitch nearer the camera would hide them (the radar
// under a low camera): from the head of its queue the HUD draws over the
// scene.  Each flush starts from the screen defaults again, so the other
// queues keep their depth test.
UiRenderState *s_overScene;

int32_t taskRun(void *)
{
    hudStep();
    return 0;
}

void slotsOpacity(int32_t a)
{
    // A slot counts as registered only while its node belongs to a list, so handlers left in a
    // slot outside the list are not called.
    for (HudSlot &s : hudState.slots)
        if (s.node.list && s.opacity)
            s.opacity(a);
}

// Every overlay's own opacity stays full; only the shoot-out score panel
// follows the HUD alpha.
void alphaChanged()
{
    slotsOpacity(255);
    hudShootoutPanelAlpha(hudState.alpha);
}

void build()
{
    // The pair and the over-scene state live outside hudState, so the memset in hudReset does not
    // clear them; each is released here before its replacement is made.
    uiStatePairFree(s_pair);
    s_pair = uiStatePairCreate(kPairDepthA, kPairDepthB);
    uiStatePairSetLayer(s_pair, HUD_QUEUE);
    uiRenderStateDestroy(hudState.renderState);
    hudState.renderState = uiRenderStateCreate();
    if (hudState.renderState) {
        uiRenderStateInitClamp97(hudState.renderState, kStateDepth);
        uiRenderStateSetLayer(hudState.renderState, HUD_QUEUE);
        hudState.renderState->active = 1;
    }
    uiRenderStateDestroy(s_overScene);
    s_overScene = uiRenderStateCreate();
    if (s_overScene) {
        uiRenderStateSetTest(s_overScene, UI_RS_DEFAULT_TEST & ~uint64_t(UI_RS_TEST_DEPTH));
        uiRenderStateSetDepth(s_overScene, kOverSceneDepth);
        uiRenderStateSetLayer(s_overScene, HUD_QUEUE);
    }
    for (int32_t i = 0; i < HUD_GROUP_COUNT; i++) {
        UiGroup *g = uiGroupCreate();
        if (g) {
            uiGroupSetDepth(g, kGroups[i].depth);
            g->kind = kGroups[i].kind;
            uiGroupSetLayer(g, HUD_QUEUE);
        }
        hudState.groups[i] = g;
    }
    for (int32_t i = 0; i < HUD_TEXTURE_COUNT; i++)
        hudState.textures[i] = uiTexFind(kTextureIds[i]);
    if (hudTextCreateAt(0, 0.0f, 0.0f, kGlyphText))
        hudTextSetVisible(0, 0);
    // hudInit starts with full alpha, so an opacity handler installed while the overlays are built
    // first receives 255. hudReset brings the alpha down to 0 only afterwards.
    hudState.alpha = hudState.alphaTarget = 255;
    hudState.alphaStep = HUD_ALPHA_STEP;
    hudInit();
    // The shown bit is set directly and not through hudSetShown, so no slot's shown handler is
    // called for it.
    hudState.flags |= HUD_FLAG_BUILT | HUD_FLAG_SHOWN;
}

// The countdown shares the flags word with the built and shown bits. n is shifted in without
// masking, so it must fit the field or it would spill into neighbouring bits; the callers here
// pass HUD_SETTLE_FRAMES or one less than the current count.
void settleSet(uint32_t n) { hudState.flags = (hudState.flags & ~HUD_SETTLE_MASK) | (n << HUD_SETTLE_SHIFT); }
uint32_t settle() { return (hudState.flags & HUD_SETTLE_MASK) >> HUD_SETTLE_SHIFT; }

void slotsUpdate()
{
    if (!hudState.taskList)
        return;
    for (UiListNode *n = hudState.taskList->first; n;) {
        UiListNode *next = n->next;   // an overlay may unregister itself
        auto *s = static_cast<HudSlot *>(n->owner);
        if (s->update)
            s->update();
        n = next;
    }
    hudTrace("hudShootoutPanelStep");
    hudShootoutPanelStep();
    hudTrace("mflShootOutPanelStep");
    mflShootOutPanelStep();
    // Counted down after the overlays have run. An overlay that calls hudSettleStart in every
    // update therefore leaves the count at HUD_SETTLE_FRAMES - 1 each frame, and it runs out only
    // once that overlay stops.
    if (settle())
        settleSet(settle() - 1);
}

}  // namespace

int32_t hudBootMode() { return sysModeGet(0) == BOOT_MODE; }

// The service's function pointer may be unset, which counts as no session; any non-zero answer
// becomes 1.
int32_t hudNetSessionActive() { return mtNet.isActive && mtNet.isActive() ? 1 : 0; }
int32_t hudShootoutActive() { return gameSettings.currentPeriod == SHOOTOUT_PERIOD; }

int32_t hudIsBuilt() { return (hudState.flags & HUD_FLAG_BUILT) != 0; }

// A second build without a teardown would list a second HUD task (the
// poller and the alpha would run twice a frame): a built HUD goes first.
void hudReset()
{
    if (hudBootMode())
        return;
    if (hudIsBuilt() || hudState.task)
        hudDestroy();
    std::memset(&hudState, 0, sizeof hudState);
    build();
    // The new HUD starts transparent although its shown bit is set. With the target also 0,
    // hudStep leaves it there until a call such as hudShowAll(1) raises the target.
    hudState.alphaTarget = 0;
    hudState.alpha = 0;
    slotsOpacity(255);
    hudShootoutPanelAlpha(0);
    hudState.task = uiTaskCreate(nullptr, taskRun, nullptr, 0, nullptr);
    uiTaskAdd(hudState.task);
}

void hudInit()
{
    if (hudBootMode())
        return;
    // The list must exist before the builders run, because hudRegisterSlot does nothing without
    // it.
    hudState.taskList = uiListCreate();
    hudOpeningBannerBuild();
    hudTwoNumbersBuild();
    hudTeamListsBuild();
    hudChangePanelBuild();
    hudProfilePlateBuild();
    hudScoreClockBuild();
    hudNoticeFadersCreate();
    hudInfoTextBuild();
    mflDistanceInit();
    mflDistanceReset();
    hudMarkersBuild();
    hudRadarBuild();
    mflGaugeInit();
    mflGaugeRefresh();
    hudStatusIconsBuild();
    hudTeamPanelsBuild();
    hudPlayerPanelBuild();
    hudPlayerBannerBuild();
    hudRadarApplyOptions();
    hudMessagePanelBuild();
    hudNoticeABuild();
    hudNoticeBBuild();
    if (!hudNetSessionActive())
        hudSingleNoticeBuild();
    hudScoreFlashClearSnapshot();
    if (hudNetSessionActive()) {
        hudNetPortsBuild();
        hudNetStatusBuild();
    }
    hudShootoutPanelBuild();
    mflShootOutPanelInit();
    // A panel of an earlier HUD lived in a heap that is gone: forget it.
    std::memset(&mflReplayPanel, 0, sizeof mflReplayPanel);
}

void hudDestroy()
{
    // Each overlay's destroy runs while the list still exists, because it may call
    // hudUnregisterSlot and unlink its own node. The second loop removes the nodes that are still
    // linked, and only then is the list freed. The null taskList afterwards makes hudRegisterSlot
    // ignore its calls.
    if (hudState.taskList) {
        for (UiListNode *n = hudState.taskList->first; n;) {
            UiListNode *next = n->next;
            auto *s = static_cast<HudSlot *>(n->owner);
            if (s->destroy)
                s->destroy();
            n = next;
        }
        while (hudState.taskList->first)
            uiListRemove(hudState.taskList->first);
        uiListFree(hudState.taskList);
        hudState.taskList = nullptr;
    }
    hudTextsDestroy();
    hudNoticeFadersFree();
    hudShootoutPanelFree();
    mflShootOutPanelDestroy();
    mflReplayPanelDestroy();
    hudState.flags &= ~HUD_FLAG_SHOWN;
    for (int32_t i = 0; i < HUD_GROUP_COUNT; i++) {
        uiGroupDestroy(hudState.groups[i]);
        hudState.groups[i] = nullptr;
    }
    std::memset(hudState.quads, 0, sizeof hudState.quads);
    uiRenderStateDestroy(hudState.renderState);
    hudState.renderState = nullptr;
    uiRenderStateDestroy(s_overScene);
    s_overScene = nullptr;
    uiStatePairFree(s_pair);
    s_pair = nullptr;
    hudState.flags &= ~(HUD_FLAG_BUILT | HUD_FLAG_SHOWN);
    if (hudState.task)
        uiTaskDestroy(hudState.task);
    hudState.task = nullptr;
    // Unlinking a node leaves the slot's handlers in place, so the slot records are cleared as
    // well.
    std::memset(hudState.slots, 0, sizeof hudState.slots);
}

void hudStep()
{
    if (!hudIsBuilt() || hudBootMode())
        return;
    // Requests are polled before the alpha moves, so a target changed by one takes effect in the
    // same frame.
    hudPollRequests();
    int16_t before = hudState.alpha;
    if (hudState.alpha < hudState.alphaTarget) {
        // The step is clamped at the target so that the alpha can't overshoot and swing around it.
        // With a step of 16, an alpha of 250 and a target of 255, the sum 266 becomes 255.
        int32_t a = hudState.alpha + hudState.alphaStep;
        hudState.alpha = int16_t(a < hudState.alphaTarget ? a : hudState.alphaTarget);
    } else if (hudState.alpha > hudState.alphaTarget) {
        int32_t a = hudState.alpha - hudState.alphaStep;
        hudState.alpha = int16_t(a > hudState.alphaTarget ? a : hudState.alphaTarget);
    }
    if (hudState.alpha != before)
        alphaChanged();
    slotsUpdate();
}

// ---------------------------------------------------------------- slots

void hudRegisterSlot(int32_t n, HudFn update, HudFn destroy)
{
    if (!hudState.taskList || n < 0 || n >= HUD_SLOT_COUNT)
        return;
    HudSlot &s = hudState.slots[n];
    // Registering a slot again unlinks its node first, since one node can't stand in the list
    // twice, and moves it to the back, which is also the update order. The former destroy handler
    // is not called.
    if (s.node.list)
        uiListRemove(&s.node);
    uiListNodeInit(&s.node, &s);
    uiListPushBack(hudState.taskList, &s.node);
    s.update = update;
    s.destroy = destroy;
    // Both optional handlers are cleared here, so hudSetSlotHandlers has to come after the
    // registration.
    s.shown = nullptr;
    s.opacity = nullptr;
}

void hudSetSlotHandlers(int32_t n, HudValueFn shown, HudValueFn opacity)
{
    if (!hudState.taskList || n < 0 || n >= HUD_SLOT_COUNT)
        return;
    HudSlot &s = hudState.slots[n];
    s.shown = shown;
    s.opacity = opacity;
    // Each handler is called at once with the present state, so a late overlay matches the HUD
    // without waiting for the next change. A handler must therefore be ready to run inside this
    // call.
    if (shown)
        shown(hudShown());
    if (opacity)
        opacity(hudState.alpha);
}

// Unlinks the slot and clears its record without calling its destroy handler, so a destroy handler
// can itself call this without recursion. A slot that is not registered is simply cleared.
void hudUnregisterSlot(int32_t n)
{
    if (n < 0 || n >= HUD_SLOT_COUNT)
        return;
    HudSlot &s = hudState.slots[n];
    if (s.node.list)
        uiListRemove(&s.node);
    std::memset(&s, 0, sizeof s);
}

// ---------------------------------------------------------------- show, hide, alpha

int32_t hudShown() { return (hudState.flags & HUD_FLAG_SHOWN) ? 1 : 0; }

int32_t hudSetShown(int32_t b)
{
    // The former state is read before the bit changes, so that a caller can restore it. Only bit 0
    // of b counts: 3 shows and 2 hides.
    int32_t before = hudShown();
    hudState.flags = (b & 1) ? hudState.flags | HUD_FLAG_SHOWN : hudState.flags & ~HUD_FLAG_SHOWN;
    // Walks the fixed slot array and not the list, so a shown handler may unregister its own slot
    // during the loop.
    for (HudSlot &s : hudState.slots)
        if (s.node.list && s.shown)
            s.shown(b & 1);
    return before;
}

void hudShowAll(int32_t b)
{
    if (hudBootMode())
        return;
    // Only the value 1 shows; every other value hides. In a shoot-out the alpha jumps to full and
    // the markers and the profile plate are switched on, without the hudSetShown call of the
    // normal case. Otherwise only the target is raised and hudStep brings the alpha up over the
    // following frames.
    if (b == 1 && hudShootoutActive()) {
        hudFadeInNow(1);
        hudSetMarkersShown(1);
        hudProfilePlateSetShown(1);
    } else if (b == 1) {
        hudSetShown(1);
        hudState.alphaTarget = 255;
    } else {
        hudSetShown(0);
        // Hiding is immediate: the alpha is set along with its target, so there is no fade.
        hudState.alphaTarget = 0;
        hudState.alpha = 0;
        slotsOpacity(255);
        hudShootoutPanelAlpha(0);
    }
}

int32_t hudAlpha() { return hudState.alpha; }
int32_t hudAlphaTarget() { return hudState.alphaTarget; }

void hudFadeInNow(int32_t b)
{
    int16_t a = b ? 255 : 0;
    hudState.alphaTarget = hudState.alpha = a;
    slotsOpacity(255);
    // hudStep calls alphaChanged only for changes it makes itself, so after a direct write the
    // shoot-out panel has to be told here.
    hudShootoutPanelAlpha(a);
}

int32_t hudFadeOutStep()
{
    if (hudBootMode())
        return 0;
    // Each call lowers the target by 4, giving 255, 251, 247 and so on, and hudStep moves the
    // alpha after it. Once the steps are used up, the next call hides the HUD, except in a net
    // session, and marks the fade as done. From then on the target is back at 255 and the result
    // is 1 until hudFadeOutFinish resets the counter.
    if (s_fadeCount < HUD_FADE_STEPS) {
        hudState.alphaTarget = int16_t(255 - FADE_STEP * s_fadeCount);
        s_fadeCount++;
        return 0;
    }
    if (s_fadeCount == HUD_FADE_STEPS) {
        if (!hudNetSessionActive())
            hudSetShown(0);
        s_fadeCount = FADE_DONE;
    }
    hudState.alphaTarget = 255;
    return 1;
}

void hudFadeOutFinish()
{
    // This test also keeps the loop below finite, because hudFadeOutStep returns 0 without
    // counting in boot mode.
    if (hudBootMode())
        return;
    // Runs the remaining steps of a started fade in one go, which ends with the HUD hidden outside
    // a net session. An idle or completed fade only has its counter reset.
    if (s_fadeCount >= 1 && s_fadeCount <= HUD_FADE_STEPS)
        while (!hudFadeOutStep()) {
        }
    s_fadeCount = 0;
}

void hudSettleStart() { settleSet(HUD_SETTLE_FRAMES); }
// Tells whether the settle countdown is still running.
int32_t hudFlagsBits34() { return settle() != 0; }

int32_t hudOptionBit(int32_t n)
{
    if (n < 0 || n > 8)
        return 0;
    // Options 0 to 7 are the bits of the first byte used here, and option 8 is bit 0 of the
    // second.
    return n < 8 ? (gameSettings.hudOptionBits[0] >> n) & 1 : gameSettings.hudOptionBits[1] & 1;
}

void hudApplyOptionFlags()
{
    // A shoot-out leaves the team panels and the score clock as they are, but a fade in progress
    // is finished in either case.
    if (!hudShootoutActive()) {
        hudTrace("hudTeamPanelOptions", hudOptionBit(HUD_OPT_TEAM_NAMES), hudOptionBit(HUD_OPT_TEAM_BARS));
        hudTeamPanelsSetNameOption(hudOptionBit(HUD_OPT_TEAM_NAMES));
        hudTeamPanelsSetBarOption(hudOptionBit(HUD_OPT_TEAM_BARS));
        hudScoreClockOptionB(hudOptionBit(HUD_OPT_CLOCK));
        hudScoreClockOptionA(hudOptionBit(HUD_OPT_SCORE));
    }
    hudFadeOutFinish();
}

void hudRefreshOverlays()
{
    if (!hudIsBuilt() || hudBootMode())
        return;
    hudTrace("hudRadarRefresh");
    hudRadarApplyOptions();
    hudTrace("hudSideGaugesRefresh");
    mflGaugeRefresh();
}

void hudRefreshAll()
{
    hudTrace("hudTeamPanelVariantOff");
    hudTeamPanelsVariantOff();
    hudRefreshOverlays();
    hudApplyOptionFlags();
}

void hudRestoreShown()
{
    // The order matters: hudApplyOptionFlags may finish a running fade and so hide the HUD, and
    // hudShowAll then brings it back.
    hudRefreshOverlays();
    hudApplyOptionFlags();
    if (!hudBootMode())
        hudShowAll(1);
}

// ---------------------------------------------------------------- the bracket

void hudBracketOn()
{
    // Replaces the depths the pair was built with, 65536 and 0, by the narrower range from 2517 to
    // 1233.
    if (s_pair)
        uiStatePairSetDepths(s_pair, kStateDepth, kBracketEnd);
}

int32_t hudBracketOff() { return s_pair ? uiStatePairOff(s_pair) : 0; }

void hudBracketSet(int32_t b)
{
    if (!s_pair)
        return;
    // Only the value 1 switches the pair on; any other value switches it off.
    if (b == 1)
        uiStatePairOn(s_pair);
    else
        uiStatePairOff(s_pair);
}

// ---------------------------------------------------------------- content

static uint32_t s_layoutId;
// The score flash reads this id when it creates its sprite group, so it has to be set before the
// board opens.
void hudLayoutIdSet(uint32_t id) { s_layoutId = id; }
uint32_t hudLayoutId() { return s_layoutId; }

// ---------------------------------------------------------------- the debug launcher's load step

namespace {
enum : int32_t { MODULE_MATCH = 17, MODULE_SCENE = 3 };
int32_t s_loadStep;
int32_t (*s_commentaryActivate)();
}  // namespace

void hudLoadStepCommentarySet(int32_t (*activate)()) { s_commentaryActivate = activate; }

// Meant to be called repeatedly until it returns 1. The step is kept between calls, and the final
// step resets it to 0 so that the sequence can run again.
int32_t hudLoadStep()
{
    switch (s_loadStep) {
    case 0: {
        // Both asked every frame until both are resident.
        int32_t match = sysModuleActivate(MODULE_MATCH);
        // Without a commentary function the result is 0 and the sequence stays at this step, so
        // hudLoadStepCommentarySet must have supplied one.
        int32_t commentary = s_commentaryActivate ? s_commentaryActivate() : 0;
        if (match && commentary)
            s_loadStep = 1;
        return 0;
    }
    case 1:
        // The head part table is loaded only after the loader has gone idle.
        if (!fsLoadAllIdle())
            return 0;
        hudHeadPartTableLoad();
        s_loadStep = 2;
        return 0;
    case 2:
        // The activation is asked again on each call and its result is not used; the idle loader
        // decides when the step is over.
        sysModuleActivate(MODULE_SCENE);
        if (!fsLoadAllIdle())
            return 0;
        s_loadStep = 0;
        return 1;
    default:
        s_loadStep = 0;
        return 0;
    }
}
