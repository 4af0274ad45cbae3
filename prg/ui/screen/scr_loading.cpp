// Screen cover, black-out and the loading-screen task.
#include "prg/ui/screen/scr_loading.h"

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"
#include "shell/lang_select.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"

namespace {

// Runs the full-screen cover, a separate black-out quad and the loading task, and maps
// language-dependent resource and message numbers to file ids. The cover is a small state machine
// in g_cover, moved one fade step per call, so callers repeat uiCoverScreen or uiUncoverScreen
// until it returns 1. The loading task drives that same cover: requests only set flags and a
// picture in its work record, and uiLoadingStep acts on them on a later step. The query functions
// read the record's state through work() and treat a missing task as nothing to wait for.
const float kW = 512.0f, kH = 448.0f;

struct Cover {
    int32_t picture = UI_COVER_FADE;
    uint8_t state = UI_COVER_NONE;
    UiGroup *group = nullptr;
    UiQuad *quad = nullptr;
    int16_t alpha = 0;
};
Cover g_cover;
UiGroup *g_blackout = nullptr;
UiTask *g_loading = nullptr;

// The quad belongs to the group, so both pointers are dropped together; coverBuild takes a null
// group as the sign to build anew.
void coverRemove()
{
    uiGroupDestroy(g_cover.group);
    g_cover.group = nullptr;
    g_cover.quad = nullptr;
}

// Creates the group and quad on first use and otherwise reuses them, then sets position, texture
// and alpha again. Coordinates have their origin at the screen centre, hence the start at -256,
// -224.
void coverBuild(UiTexRef *tex)
{
    if (!g_cover.group) {
        g_cover.group = uiGroupCreate();
        g_cover.group->kind = UI_GROUP_TEXTURED;
        uiGroupSetDepth(g_cover.group, 760);
        uiGroupSetVisible(g_cover.group, 1);
        g_cover.quad = uiGroupAddQuad(g_cover.group);
    }
    const float origin[4] = {-kW / 2, -kH / 2, 0, 0};
    uiQuadSetPos(g_cover.quad, origin);
    uiQuadSetRect(g_cover.quad, 0, 0, kW, kH);
    uiQuadSetTexture(g_cover.quad, tex);
    // The 448 middle rows of a 512-row picture.
    const float uv[12] = {0, 0.0625f, 0, 1, 0.0625f, 0, 0, 0.9375f, 0, 1, 0.9375f, 0};
    // In rows this is 0.0625 * 512 = 32 to 0.9375 * 512 = 480, so the picture is shown unscaled in
    // height.
    uiQuadSetUvNormalized(g_cover.quad, uv);
    // Starts invisible; uiCoverScreen raises the alpha from 0 on its following calls.
    uiQuadSetAlpha(g_cover.quad, 0);
    uiQuadSetVisible(g_cover.quad, 1);
}

// Null while no task exists, which each caller has to handle.
UiLoadingWork *work() { return g_loading ? static_cast<UiLoadingWork *>(uiTaskGetWork(g_loading)) : nullptr; }

// Only records the wish: state itself changes at the end of uiLoadingStep, so the new state first
// runs on the next step.
void go(UiLoadingWork *w, int32_t next)
{
    w->next = next;
    w->subStep = 0;
}

// Nulls each sprite pointer and sets layoutId to -1, because this runs more than once per round:
// in states 4 and 6 and again from loadingFinish. The text hangs on sprite 2, so only its pointer
// is cleared here.
void displayDestroy(UiLoadingWork *w)
{
    for (UiSprite *&s : w->sprites) {
        uiSpriteDestroy(s);
        s = nullptr;
    }
    w->text = nullptr;
    w->layoutId = -1;
}

// Sprite i plays animation i of the loading layout. Sprite 2 also carries the text, whose bank is
// looked up from the message id in its text slot; without such a slot w->text stays null.
void displayBuild(UiLoadingWork *w)
{
    UiLayout *l = uiLayoutFind(UI_LOADING_LAYOUT);
    if (!l)
        return;   // no display art: the cover still runs
    for (int32_t i = 0; i < 3; i++) {
        UiSprite *s = uiSpriteCreate(l);
        w->sprites[i] = s;
        if (!s)
            continue;
        uiSpriteSetAnim(s, i);
        uiSpriteGoToFrame(s, 0);
        uiSpriteSetPlayState(s, i == 1 ? 2 : 0);
        uiSpriteSetDepth(s, -65535.0f);
        uiSpriteSetLayer(s, 1);
        uiSpriteSetVisible(s, 1);
    }
    w->layoutId = UI_LOADING_LAYOUT;
    UiSprite *holder = w->sprites[2];
    const auto *slot = static_cast<const UiLaySlot *>(uiSpriteFindSlot(holder, UI_FIND_TEXT_SLOT, 0));
    if (!slot)
        return;
    w->text = uiSpriteAttachMsgText(holder, uiMsgFindBankOfGroup(MsgId(slot->msg)), 0);
    UiText *t = uiSpriteAttachGetText(w->text);
    uiSpriteSetColorMode(holder, 2);
    uiTextSetLayer(t, 1);
    w->textAlpha = UI_LOADING_BLINK;
    w->blinkDir = 1;
    uiTextSetAlpha(t, uint8_t(w->textAlpha));
}

// Moves the text alpha by 8 a step between 16 and 255. Going up, 240 becomes 248 and then 255;
// going down, 31 becomes 23 and then 16. The limits are set exactly because the direction turns on
// equality with them. The start value 8 lies below the range and is seen only once per build.
void blink(UiLoadingWork *w)
{
    if (w->blinkDir > 0) {
        w->textAlpha = w->textAlpha < 247 ? int16_t(w->textAlpha + 8) : 255;
        if (w->textAlpha == 255)
            w->blinkDir = -1;
    } else {
        w->textAlpha = w->textAlpha > 24 ? int16_t(w->textAlpha - 8) : 16;
        if (w->textAlpha == 16)
            w->blinkDir = 1;
    }
    uiTextSetAlpha(uiSpriteAttachGetText(w->text), uint8_t(w->textAlpha));
}

// Settles which picture this round's cover uses. The fade is the default and stays in force when
// the wanted picture is not in memory or cannot be duplicated. An earlier copy is released first,
// since the new one takes the same id.
void choosePicture(UiLoadingWork *w)
{
    w->pictureInUse = UI_COVER_FADE;
    if (w->picture != UI_COVER_FADE && uiTexFind(uint32_t(w->picture))) {
        // The leaving screen frees its pictures: the cover keeps its own copy.
        if (UiTexRef *old = uiTexFind(UI_COVER_COPY_ID))
            uiTexRelease(old);
        if (uiTexDuplicate(uint32_t(w->picture), UI_COVER_COPY_ID))
            w->pictureInUse = UI_COVER_COPY_ID;
    }
    // Frame 1 goes with a picture cover, frame 0 with the fade to black.
    uiSpriteGoToFrame(w->sprites[0], w->pictureInUse != UI_COVER_FADE ? 1 : 0);
}

// pictureInUse doubles as the ownership mark: any value but UI_COVER_FADE means the copy exists
// and is ours to release. Resetting it keeps a second call from releasing again.
void releaseCopy(UiLoadingWork *w)
{
    if (w->pictureInUse != UI_COVER_FADE)
        uiTexRelease(uiTexFind(UI_COVER_COPY_ID));
    w->pictureInUse = UI_COVER_FADE;
}

// Sets the fields whose resting value is not zero.
int32_t loadingStart(void *p, void *, UiTask *)
{
    auto *w = static_cast<UiLoadingWork *>(p);
    w->layoutId = -1;
    w->picture = w->pictureInUse = UI_COVER_FADE;
    return 1;
}

int32_t loadingFinish(void *p)
{
    auto *w = static_cast<UiLoadingWork *>(p);
    displayDestroy(w);
    releaseCopy(w);
    return 1;
}

// Column of the language tables by text language.
const uint8_t kLangColumn[6] = {0, 1, 2, 3, 4, 0};
const uint8_t kResources[UI_LANG_RESOURCES] = {
    0,   5,   6,   7,   8,   9,   10,  11,  12,  14,  19,  20,  21,  23,  24,  25,  26,  27,  28,  29,  30,
    31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  45,  48,  50,  51,  52,  53,  54,  55,
    56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,
    77,  78,  79,  81,  82,  112, 84,  88,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102,
    104, 105, 106, 107, 108, 109, 110, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 148, 149, 150};
const uint8_t kMsgFiles[UI_LANG_MSG_FILES] = {1,  2,  3,  4,  13, 15, 16, 17,  18,  22,  44,  46,
                                              47, 49, 80, 83, 85, 87, 89, 103, 111, 113, 114, 147};

// Packs an archive file id: the archive in the upper 16 bits, the file index in the lower. Index
// 144 gives 0x30090.
uint32_t archive3(uint32_t index) { return (3u << 16) | index; }

// Languages outside 0-5 read as column 0, and so does language 5 by the table.
int32_t columnOf(int32_t language) { return language >= 0 && language < 6 ? kLangColumn[language] : 0; }

}  // namespace

// Call once per frame until it returns 1. The picture argument counts only on the call that finds
// no cover; later calls go on with the stored one. With a picture, the first call sets up and
// returns 0, the next five set alpha 63, 126, 189, 252 and 255, and the last of them returns 1.
int32_t uiCoverScreen(int32_t picture)
{
    Cover &c = g_cover;
    if (c.state == UI_COVER_NONE) {
        c.alpha = 0;
        c.picture = picture == 0 ? UI_COVER_FADE : picture;
        if (c.picture != UI_COVER_FADE) {
            UiTexRef *tex = uiTexFind(uint32_t(c.picture));
            if (!tex)
                c.picture = UI_COVER_FADE;   // a missing picture falls back to the fade
            else
                coverBuild(tex);
        }
        c.state = UI_COVER_COVERING;
        return 0;
    }
    if (c.state != UI_COVER_COVERING)
        return 1;
    int32_t covered;
    if (c.picture == UI_COVER_FADE) {
        covered = gfxFade(1, UI_COVER_STEP);
    } else {
        // Clamped before the narrowing to uint8_t: 252 + 63 = 315 would otherwise wrap round.
        c.alpha = int16_t(c.alpha + UI_COVER_STEP > 255 ? 255 : c.alpha + UI_COVER_STEP);
        uiQuadSetAlpha(c.quad, uint8_t(c.alpha));
        covered = c.alpha == 255;
    }
    if (!covered)
        return 0;
    c.state = UI_COVER_COVERED;
    return 1;
}

// Call until it returns 1. The call that finds the screen covered already takes the first step, so
// a picture goes through 192, 129, 66, 3 and 0 in five calls.
int32_t uiUncoverScreen()
{
    Cover &c = g_cover;
    if (c.state == UI_COVER_COVERED)
        c.state = UI_COVER_UNCOVERING;
    // There is no finished cover to take away here, so at most the engine fade is cleared and the
    // caller need not wait.
    if (c.state == UI_COVER_NONE || c.state == UI_COVER_COVERING) {
        if (!uiFadeIsInDone())
            uiFadeSetClear();
        return 1;
    }
    int32_t done;
    if (c.picture == UI_COVER_FADE) {
        done = gfxFade(0, UI_COVER_STEP);
    } else {
        c.alpha = int16_t(c.alpha - UI_COVER_STEP < 0 ? 0 : c.alpha - UI_COVER_STEP);
        uiQuadSetAlpha(c.quad, uint8_t(c.alpha));
        done = c.alpha == 0;
    }
    if (!done)
        return 0;
    coverRemove();
    c.state = UI_COVER_NONE;
    return 1;
}

// Drops the cover at once, without fading, and puts the state back to its start values.
void uiCoverFree()
{
    coverRemove();
    g_cover = Cover();
}

uint8_t uiCoverGetState() { return g_cover.state; }
int32_t uiCoverGetPicture() { return g_cover.picture; }
int16_t uiCoverGetAlpha() { return g_cover.alpha; }

// Independent of g_cover. Switching on twice keeps the one existing group, so a single call with 0
// always ends it.
void uiScreenBlackout(int32_t on)
{
    if (!on) {
        uiGroupDestroy(g_blackout);
        g_blackout = nullptr;
        return;
    }
    if (g_blackout)
        return;
    g_blackout = uiGroupCreate();
    uiGroupSetDepth(g_blackout, 761);
    uiGroupSetLayer(g_blackout, 3);
    uiGroupSetVisible(g_blackout, 1);
    UiQuad *q = uiGroupAddQuad(g_blackout);
    const float origin[4] = {-kW / 2, -kH / 2, 0, 0};
    uiQuadSetPos(q, origin);
    uiQuadSetRect(q, 0, 0, kW, kH);
    const uint8_t black[4] = {0, 0, 0, 255};
    uiQuadSetColor(q, black);
    uiQuadSetVisible(q, 1);
}

// The states run 0 start, 1 wait for a request, 2 build the display, 3 cover, 4 covered and
// blinking, 5 uncover, 6 clean up, then back to 1. Returns 0 while in this cycle; any other state
// sets UI_LOADING_DONE and returns 1.
int32_t uiLoadingStep(void *p)
{
    auto *w = static_cast<UiLoadingWork *>(p);
    switch (w->state) {
    case 0:
        go(w, 1);
        break;
    case 1:
        if (w->flags & UI_LOADING_START) {
            // Clears a finish request too: one left from before this round would end the display
            // as soon as state 4 is reached.
            w->flags &= ~uint32_t(UI_LOADING_START | UI_LOADING_FINISH);
            go(w, 2);
        }
        break;
    case 2:
        displayBuild(w);
        go(w, 3);
        break;
    case 3:
        // The cover takes several steps, but the picture is chosen and copied only on the first. A
        // picture set after that waits for the next round.
        if (w->subStep == 0) {
            choosePicture(w);
            w->subStep = 1;
        }
        if (uiCoverScreen(w->pictureInUse))
            go(w, 4);
        break;
    case 4:
        // If the screen was uncovered by someone else, the display ends itself as though a finish
        // had been requested.
        if (!gfxFadeIsDone() || uiCoverGetState() != UI_COVER_COVERED)
            w->flags |= UI_LOADING_FINISH;
        if (w->flags & UI_LOADING_FINISH) {
            // Start requests repeated while covered are dropped here, so they do not open another
            // round.
            w->flags &= ~uint32_t(UI_LOADING_START | UI_LOADING_FINISH);
            displayDestroy(w);
            go(w, 5);
        } else {
            blink(w);
        }
        break;
    case 5:
        if (uiUncoverScreen()) {
            // Only after the uncover has finished, because the cover quad draws with this copy
            // until then.
            releaseCopy(w);
            go(w, 6);
        }
        break;
    case 6:
        displayDestroy(w);
        go(w, 1);
        break;
    default:
        w->flags |= UI_LOADING_DONE;
        return 1;
    }
    if (w->next != w->state) {
        w->state = w->next;
        w->subStep = 0;
    }
    return 0;
}

// Returns the running task if there is one. After a failed create g_loading stays null, so a later
// call tries again.
UiTask *uiLoadingTaskStart()
{
    if (g_loading)
        return g_loading;
    g_loading = uiTaskCreate(loadingStart, uiLoadingStep, loadingFinish, sizeof(UiLoadingWork), nullptr);
    if (g_loading)
        uiTaskAdd(g_loading);
    return g_loading;
}

// The record is cleaned up before the task is destroyed, as it is reached through the task.
// Clearing g_loading makes work() return null from then on.
void uiLoadingTaskStop()
{
    if (!g_loading)
        return;
    UiLoadingWork *w = work();
    if (w)
        loadingFinish(w);
    uiTaskDestroy(g_loading);
    g_loading = nullptr;
}

UiLoadingWork *uiLoadingWork() { return work(); }

int32_t uiLoadingEnd(int32_t) { return uiLoadingEndWithPicture(0, UI_COVER_FADE); }

// Asks the task to cover the screen, and returns 1 once it is in state 4, or at once without a
// task. Callers may repeat it while waiting; each call raises the request and stores the picture
// again. The first argument is not used.
int32_t uiLoadingEndWithPicture(int32_t, int32_t picture)
{
    UiLoadingWork *w = work();
    if (!w)
        return 1;
    w->flags |= UI_LOADING_START;
    w->picture = picture == 0 ? UI_COVER_FADE : picture;
    return w->state == 4;
}

// Requests the finish, waits until the task has left states 2-5, then fades out whatever overlay
// remains. A call that still had to fade returns 0 even if that step was the last; the next call
// finds the overlay clear and returns 1. A step of 0 means 37.
int32_t uiLoadingEndNoCover(int32_t step)
{
    UiLoadingWork *w = work();
    if (w)
        w->flags |= UI_LOADING_FINISH;
    if (!uiLoadingIsIdle())
        return 0;
    if (!gfxOverlayIsClear()) {
        gfxFade(0, step == 0 ? 37 : step);
        return 0;
    }
    return 1;
}

// Gives 0 while covered, 2 while a change or overlay fade is under way, and 1 when at rest.
// Without a task it is 1 whatever the overlay shows.
int32_t uiLoadingPoll()
{
    UiLoadingWork *w = work();
    if (!w)
        return 1;
    if (w->state == 4)
        return 0;
    if (w->state == 2 || w->state == 3 || w->state == 5 || !gfxOverlayIsClear())
        return 2;
    return 1;
}

int32_t uiLoadingIsRunning() { return g_loading != nullptr; }

int32_t uiLoadingIsCovered()
{
    UiLoadingWork *w = work();
    return !w || w->state == 4;
}

// State 6 counts as idle here and as busy in uiLoadingIsBusy, since the screen is already
// uncovered but the cleanup step is still to come.
int32_t uiLoadingIsIdle()
{
    UiLoadingWork *w = work();
    return !w || w->state < 2 || w->state > 5;
}

int32_t uiLoadingIsBusy()
{
    UiLoadingWork *w = work();
    return w && w->state >= 2;
}

// Stores the picture without requesting a cover.
void uiLoadingSetPicture(int32_t picture)
{
    if (UiLoadingWork *w = work())
        w->picture = picture == 0 ? UI_COVER_FADE : picture;
}

// The text language in force: the language screen changes it after
// start-up, and the packs it loads then are those of the new language.
uint32_t uiLangResourceId(uint32_t n) { return uiLangResourceIdFor(n, sysLanguageTextIndex()); }
uint32_t uiLangMsgFile(uint32_t n) { return uiLangMsgFileFor(n, uiLanguageGet()); }

// Out-of-range n gives UI_LANG_BAD_RESOURCE. Columns above 0 swap the files of entries 118 and 119
// (143 and 144). Files 147-149 are shared between entries 122 and 123 and message file 23: column
// 0 uses 148, 149 and 147, columns 1-3 use 147, 149 and 148, column 4 uses 147, 148 and 149.
// Change both functions together to keep them distinct.
uint32_t uiLangResourceIdFor(uint32_t n, int32_t language)
{
    if (n >= UI_LANG_RESOURCES)
        return UI_LANG_BAD_RESOURCE;
    int32_t col = columnOf(language);
    uint32_t index = kResources[n];
    if (col > 0 && n == 118)
        index = 144;
    else if (col > 0 && n == 119)
        index = 143;
    else if (col > 0 && n == 122)
        index = 147;
    else if (col == 4 && n == 123)
        index = 148;
    return archive3(index);
}

// Here an out-of-range n comes back unchanged, without the archive number. Column 4 has message
// files 5-8 in rotated order: n = 5 gives 18 and n = 6 gives 15.
uint32_t uiLangMsgFileFor(uint32_t n, int32_t language)
{
    if (n >= UI_LANG_MSG_FILES)
        return n;
    int32_t col = columnOf(language);
    uint32_t index = kMsgFiles[n];
    static const uint8_t kColumn4[4] = {18, 15, 16, 17};
    if (col == 4 && n >= 5 && n <= 8)
        index = kColumn4[n - 5];
    else if (n == 23)
        index = col == 0 ? 147 : col == 4 ? 149 : 148;
    return archive3(index);
}
