// Screen kit start-up, resource sets and icons.
#include "prg/ui/screen/scr_start.h"

#include "prg/ui/core/col_colour.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/screen/tick_ticker.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Loads, checks and unloads mixed resources as sets, and starts and stops the kit's shared
// services and layouts. Each set operation walks the entries and switches on their kind. A tracker
// spreads this over time: its first poll starts the loading, later polls wait until the entries
// are ready. uiScreensStart looks up layouts that the main set brings in, so that set has to be in
// memory first, and icons can be created only once the icon layout has been found.
const UiResourceEntry kFirstSet[] = {{UI_RES_MSGFILE, 1, 3, {}}};
const UiResourceEntry kMainSet[] = {{UI_RES_MSGFILE, 2, 3, {}},
                                    {UI_RES_LAYOUT, UI_LAYOUT_CORNERS, 2, {}},
                                    {UI_RES_LAYOUT, UI_LAYOUT_ICONS, 2, {}},
                                    {UI_RES_LAYOUT, UI_LAYOUT_TICKER, 2, {}},
                                    {UI_RES_LAYOUT, UI_LOADING_LAYOUT, 2, {}},
                                    {UI_RES_LAYOUT, UI_LAYOUT_LIST_MENU, 2, {}}};

// Cached lookups. Releasing them destroys the layout's sprites and forgets the pointer; unloading
// the layout itself is left to the resource set.
UiLayout *g_iconLayout = nullptr;
UiLayout *g_cornerLayout = nullptr;

// Returns the loader's own result, or 0 for an unknown kind. Texture packs and message files go
// through the language tables, so loading, checking and unloading mean the same file only under
// the same text language.
int32_t loadOne(const UiResourceEntry &e)
{
    switch (e.kind) {
    case UI_RES_FONT: {
        // A font already in memory counts as success and is not loaded twice.
        if (uiFontIsLoaded(e.id))
            return 1;
        FontLoadAreas a = {0, e.area};
        return uiFontLoad(e.id, &a);
    }
    case UI_RES_TEXPACK: {
        UiAreaPair a = {0, e.area};
        return uiTexPackLoad(uiLangResourceId(uint32_t(e.id)), &a);
    }
    case UI_RES_FLAGBANK: {
        UiAreaPair a = {0, e.area};
        return uiFlagBankLoad(e.id, &a) ? 1 : 0;
    }
    case UI_RES_MSGFILE: {
        MsgLoadAreas a = {0, e.area};
        return uiMsgLoad(uiLangMsgFile(uint32_t(e.id)), &a);
    }
    case UI_RES_LAYOUT: {
        const int32_t a[2] = {0, e.area};
        return uiLayoutLoad(uint32_t(e.id), a, nullptr);
    }
    default:
        return 0;
    }
}

// An unknown kind counts as ready, so it cannot hold up its set.
int32_t readyOne(const UiResourceEntry &e)
{
    switch (e.kind) {
    case UI_RES_FONT: return uiFontIsLoaded(e.id) ? 1 : 0;
    // Waits for the whole loader to be idle, so unrelated loads also delay a set with a pack.
    case UI_RES_TEXPACK: return fsLoadAllIdle() ? 1 : 0;   // packs have no per-file query
    case UI_RES_FLAGBANK: return uiFlagBankIsLoaded(e.id) ? 1 : 0;
    case UI_RES_MSGFILE: return uiMsgFindBank(uiLangMsgFile(uint32_t(e.id))) ? 1 : 0;
    case UI_RES_LAYOUT: return uiLayoutFind(uint32_t(e.id)) ? 1 : 0;
    default: return 1;
    }
}

void unloadOne(const UiResourceEntry &e)
{
    switch (e.kind) {
    case UI_RES_FONT: uiFontUnload(e.id); break;
    case UI_RES_TEXPACK: uiTexPackUnload(uiLangResourceId(uint32_t(e.id))); break;
    case UI_RES_FLAGBANK: uiFlagBankUnload(e.id); break;
    case UI_RES_MSGFILE: uiMsgUnload(uiLangMsgFile(uint32_t(e.id))); break;
    case UI_RES_LAYOUT: uiLayoutUnload(uint32_t(e.id)); break;
    default: break;
    }
}

}  // namespace

// The result is that of the last entry alone, and 0 for a null or empty set. Use uiResSetReady to
// learn about the whole set.
int32_t uiResSetLoadNow(const UiResourceEntry *set, int32_t count)
{
    int32_t r = 0;
    for (int32_t i = 0; set && i < count; i++)
        r = loadOne(set[i]);
    return r;
}

// Stops at the first entry that is not ready; a null or empty set is ready.
int32_t uiResSetReady(const UiResourceEntry *set, int32_t count)
{
    for (int32_t i = 0; set && i < count; i++) {
        int32_t r = readyOne(set[i]);
        if (r != 1)
            return r;
    }
    return 1;
}

void uiResSetUnloadNow(const UiResourceEntry *set, int32_t count)
{
    for (int32_t i = 0; set && i < count; i++)
        unloadOne(set[i]);
}

// Keeps the pointer to the set, not a copy, so the entries must outlive the tracker. The zeroed
// memory makes state 0, not started.
UiResSetTracker *uiResSetTrack(const UiResourceEntry *set, int32_t count)
{
    auto *t = static_cast<UiResSetTracker *>(memCalloc(1, sizeof(UiResSetTracker)));
    if (!t)
        return nullptr;
    t->set = set;
    t->count = count;
    return t;
}

// Poll until it returns 1. The first poll loads and returns 0 even if everything was in memory
// already. The poll that returns 1 also frees the tracker, so the pointer must not be used
// afterwards, not even for uiResSetTrackFree.
int32_t uiResSetPoll(UiResSetTracker *t)
{
    if (!t)
        return 1;
    if (t->state == 0) {
        uiResSetLoadNow(t->set, t->count);
        t->state = 1;
        return 0;
    }
    if (uiResSetReady(t->set, t->count) != 1)
        return 0;
    t->state = 2;
    memFree(t);
    return 1;
}

// For a tracker given up before uiResSetPoll returned 1: unloads the set and frees the tracker.
void uiResSetTrackFree(UiResSetTracker *t)
{
    if (!t)
        return;
    uiResSetUnloadNow(t->set, t->count);
    memFree(t);
}

void uiScreensFontAliases() { uiFontInstallDefaultAliases(); }

const UiResourceEntry *uiScreensFirstSet(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof(kFirstSet) / sizeof(kFirstSet[0]));
    return kFirstSet;
}

const UiResourceEntry *uiScreensMainSet(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof(kMainSet) / sizeof(kMainSet[0]));
    return kMainSet;
}

int32_t uiScreensLoadMsg1() { return uiResSetLoadNow(kFirstSet, 1); }
int32_t uiScreensLoadSet() { return uiResSetLoadNow(kMainSet, int32_t(sizeof(kMainSet) / sizeof(kMainSet[0]))); }

// A layout not yet in memory leaves its pointer null, and a later call looks again.
void uiScreensStart()
{
    uiLoadingTaskStart();
    uiTickerInit();
    uiHueCycleStart();
    uiIconLayoutFind();
    if (!g_cornerLayout)
        g_cornerLayout = uiLayoutFind(UI_LAYOUT_CORNERS);
}

// Stops the three services in the reverse of their start order, then lets go of the layouts.
void uiScreensStop()
{
    uiHueCycleStop();
    uiTickerShutdown();
    uiLoadingTaskStop();
    uiIconLayoutRelease();
    if (g_cornerLayout)
        uiLayoutDestroySprites(g_cornerLayout);
    g_cornerLayout = nullptr;
}

UiLayout *uiIconLayoutFind()
{
    if (!g_iconLayout)
        g_iconLayout = uiLayoutFind(UI_LAYOUT_ICONS);
    return g_iconLayout;
}

void uiIconLayoutRelease()
{
    if (g_iconLayout)
        uiLayoutDestroySprites(g_iconLayout);
    g_iconLayout = nullptr;
}

UiLayout *uiCornerLayout() { return g_cornerLayout; }

// Kinds 1-3 select the animation of that number and any other kind, such as 5, selects 0. Does not
// look the layout up itself: it returns null until uiIconLayoutFind has succeeded.
UiSprite *uiIconCreate(int32_t kind)
{
    if (!g_iconLayout)
        return nullptr;
    UiSprite *s = uiSpriteCreate(g_iconLayout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, kind >= 1 && kind <= 3 ? kind : 0);
    uiSpriteGoToFrame(s, 0);
    uiSpriteSetPlayState(s, 2);
    uiSpriteSetDepth(s, 0.0f);
    uiSpriteSetVisible(s, 1);
    return s;
}

UiSprite *uiIconCreateAt(int32_t kind, const float point[2])
{
    UiSprite *s = uiIconCreate(kind);
    if (s && point) {
        float pos[4];
        // Reads the position first so that only x and y change.
        uiSpriteGetPos(s, pos);
        pos[0] = point[0];
        pos[1] = point[1];
        uiSpriteSetPos(s, pos);
    }
    return s;
}

// The box is checked before the sprite is created, so a failure leaves nothing to destroy. The
// icon takes the first two values of the box rectangle as its position, and the depth of the box.
UiSprite *uiIconCreateAtBox(int32_t kind, const UiSprite *sprite, uint16_t n)
{
    float r[4];
    if (!g_iconLayout || !sprite || !uiSpriteGetBoxRect(sprite, r, n))
        return nullptr;
    UiSprite *s = uiIconCreate(kind);
    if (!s)
        return nullptr;
    float pos[4];
    uiSpriteGetPos(s, pos);
    pos[0] = r[0];
    pos[1] = r[1];
    uiSpriteSetPos(s, pos);
    uiSpriteSetDepth(s, uiSpriteGetBoxDepth(sprite, n));
    return s;
}
