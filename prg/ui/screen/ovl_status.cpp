// Overlay status panel: counter and two alert lines over layout 66027.
#include "prg/ui/screen/ovl_status.h"

#include <cstring>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/msg_format.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "shell/shell_frame.h"

namespace {

// Runs a small HUD panel as a UI task: a counter from 0 to 999 and two text lines that can blink.
// Starting requests the message file and layout; once loading is idle, the task builds two
// records, held in g, from boxes of the layout. The setters write wanted values and dirty flags
// into those records, and the next update turns them into sprite and text calls. Stopping clears
// the running flag, after which the update reports finished and the unload step frees the records
// before the layout.
const int32_t kPresets[12] = {60, 30, 60, 60, 60, 60, 30, 30, 10, 10, 40, 10};
const uint8_t kOutline[12] = {255, 255, 255, 255, 0, 0, 0, 200, 0, 0, 0, 0};
const uint8_t kWhite[4] = {255, 255, 255, 255};

// started stays set from a successful start until unload, while running drops at a stop request,
// so a restart is refused until the old task has unloaded. ready is set only when both records
// exist, which is why the setters test it alone before dereferencing them.
struct Status {
    int32_t ready, started, running;
    UiTask *task;
    UiLayout *layout;
    UiStatusCounter *counter;
    UiStatusLines *lines;
};
Status g;

void boxPoint(UiSprite *s, int32_t box, float pos[2], float *depth)
{
    // The zeros stand if the lookup writes nothing, giving the point (0, 0).
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(s, r, uint16_t(box));
    pos[0] = r[0];
    pos[1] = r[1];
    *depth = uiSpriteGetBoxDepth(s, uint16_t(box));
}

void build()
{
    g.layout = uiLayoutFind(UI_STATUS_LAYOUT);
    if (!g.layout)
        return;
    UiSprite *tmp = uiSpriteCreateManual(g.layout);
    if (!tmp)
        return;
    uiSpriteSetAnim(tmp, 5);
    g.counter = static_cast<UiStatusCounter *>(memCalloc(1, sizeof(UiStatusCounter)));
    g.lines = static_cast<UiStatusLines *>(memCalloc(1, sizeof(UiStatusLines)));
    if (g.counter) {
        UiStatusCounter &c = *g.counter;
        c.state = 1;
        c.layout = g.layout;
        for (int32_t i = 0; i < 8; i++)
            boxPoint(tmp, 6 + i, c.presetPos[i], &c.presetDepth[i]);
        c.x = c.presetPos[0][0];
        c.y = c.presetPos[0][1];
        c.depth = c.presetDepth[0];
    }
    if (g.lines) {
        UiStatusLines &l = *g.lines;
        l.state = 1;
        l.layout = g.layout;
        for (int32_t k = 0; k < 2; k++) {
            for (int32_t i = 0; i < 3; i++)
                boxPoint(tmp, 3 * k + i, l.presetPos[k][i], &l.presetDepth[k][i]);
            l.x[k] = l.presetPos[k][0][0];
            l.y[k] = l.presetPos[k][0][1];
            l.depth[k] = l.presetDepth[k][0];
            std::strcpy(l.line[k], " ");
            l.outlineStyle[k] = 2;
            std::memcpy(l.outlineColours[k], kOutline, 12);
        }
    }
    uiSpriteDestroy(tmp);
}

void freeAll()
{
    if (g.counter) {
        uiSpriteDestroy(g.counter->sprite);
        memFree(g.counter);
    }
    if (g.lines) {
        for (UiSprite *s : g.lines->sprite)
            uiSpriteDestroy(s);
        memFree(g.lines);
    }
    g.counter = nullptr;
    g.lines = nullptr;
}

UiSprite *newShown(int32_t anim)
{
    UiSprite *s = uiSpriteCreate(g.layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteSetPlayState(s, 2);
    uiSpriteSetDirection(s, 0);
    uiSpriteSetVisible(s, 1);
    return s;
}

// Reads the position first because only three of its four components are replaced; the fourth
// keeps its value.
void place(UiSprite *s, float x, float y, float z)
{
    float pos[4];
    uiSpriteGetPos(s, pos);
    pos[0] = x;
    pos[1] = y;
    pos[2] = z;
    uiSpriteSetPos(s, pos);
}

// Brings the counter in line with its record in three steps: existence, text, placement. The
// sprite exists only while the counter is wanted; a hidden counter keeps its value and position in
// the record and gets a new sprite on the next show.
void counterUpdate(UiStatusCounter &c)
{
    if (c.wantVisible != c.isVisible) {
        if (!c.wantVisible) {
            uiSpriteDestroy(c.sprite);
            c.sprite = nullptr;
            // The attachment was made on this sprite, so its pointer is dropped together with it.
            c.text = nullptr;
        } else if (!c.sprite) {
            c.sprite = newShown(2);
            c.text = uiSpriteAttachText(c.sprite, 2, "0");
            // The new text reads "0", so shownValue must say 0 too: a stored value of 250 then
            // differs and is formatted below in this same update.
            c.shownValue = 0;
            c.dirty = 1;
        }
        uiSpriteSetVisible(c.sprite, c.wantVisible);
        c.isVisible = c.wantVisible;
    }
    if (c.sprite && c.value != c.shownValue) {
        // The format is a message text: only numeric conversions are used.
        char buf[64];
        const int32_t v = c.value;
        uiMsgFormat(buf, sizeof buf, uiMsgGetText(UI_STATUS_COUNT_FORMAT), &v, 1);
        uiTextSetString(uiSpriteAttachGetText(c.text), buf);
        c.shownValue = c.value;
    }
    if (c.sprite && c.dirty) {
        place(c.sprite, c.x, c.y, c.depth);
        uiSpriteSetLayer(c.sprite, c.layer);
        uiTextSetLayer(uiSpriteAttachGetText(c.text), c.layer);
        c.dirty = 0;
    }
}

// Both lines share one blink counter, so simultaneous alerts switch in step.
void linesUpdate(UiStatusLines &l)
{
    int32_t f = sysGetFrameRateMode() == 1 ? 50 : 60;
    // At 60 frames half is 30 and period 60: blink runs 0-59, with an alert line's text on for
    // 0-29 and its caption for 30-59. Mode 1 gives 25 and 50.
    int32_t half = f * 500 / 1000;
    int32_t period = 2 * half;
    l.blink = period != 0 ? (l.blink + 1) % period : 0;
    for (int32_t k = 0; k < 2; k++) {
        if (l.wantVisible[k] != l.isVisible[k]) {
            if (!l.wantVisible[k]) {
                uiSpriteDestroy(l.sprite[k]);
                l.sprite[k] = nullptr;
                l.text[k] = l.caption[k] = nullptr;
            } else if (!l.sprite[k]) {
                l.sprite[k] = newShown(k);
                l.text[k] = uiSpriteAttachText(l.sprite[k], k, l.line[k]);
                const char *cap = uiMsgGetText(UI_STATUS_CAPTION);
                l.caption[k] = uiSpriteAttachText(l.sprite[k], k, cap ? cap : " ");
                uiTextSetColor(uiSpriteAttachGetText(l.caption[k]), kWhite);
                // The new sprite does not have the record's position, layer or outline yet; the
                // flag makes the last block of this loop apply them in the same update.
                l.dirty[k] = 1;
            }
            uiSpriteSetVisible(l.sprite[k], l.wantVisible[k]);
            l.isVisible[k] = l.wantVisible[k];
        }
        UiText *text = uiSpriteAttachGetText(l.text[k]), *cap = uiSpriteAttachGetText(l.caption[k]);
        if (l.sprite[k] && text && cap) {
            uint8_t showText = l.wantVisible[k], showCap = 0;
            if (l.alert[k]) {
                uiSpriteGoToFrame(l.sprite[k], 1);
                bool textPhase = l.blink < half;
                showText = textPhase ? l.wantVisible[k] : 0;
                showCap = textPhase ? 0 : 1;
            } else {
                uiSpriteGoToFrame(l.sprite[k], 0);
            }
            if (uiTextGetVisible(text) != showText)
                uiTextSetVisible(text, showText);
            if (uiTextGetVisible(cap) != showCap)
                uiTextSetVisible(cap, showCap);
        }
        if (l.sprite[k] && l.dirty[k]) {
            uiTextSetString(text, l.line[k]);
            place(l.sprite[k], l.x[k], l.y[k], l.depth[k]);
            uiSpriteSetLayer(l.sprite[k], l.layer[k]);
            uiTextSetLayer(text, l.layer[k]);
            uiTextSetLayer(cap, l.layer[k]);
            uiTextSetOutline(cap, l.outlineStyle[k], l.outlineColours[k]);
            l.dirty[k] = 0;
        }
    }
}

// Null and empty strings become a single space. Longer text is cut to 32 bytes: strncpy writes no
// terminator when the source has 32 or more, so index 32 is zeroed by hand. A 40-byte string keeps
// bytes 0-31.
int32_t setLine(int32_t k, const char *s)
{
    if (!g.ready)
        return 0;
    UiStatusLines &l = *g.lines;
    if (!s || !*s)
        s = " ";
    std::strncpy(l.line[k], s, 32);
    l.line[k][32] = 0;
    l.dirty[k] = 1;
    return 1;
}

}  // namespace

// Files are requested only after the task exists, so a failed creation leaves no load behind.
int32_t uiStatusStart()
{
    if (g.started || g.task || g.running)
        return 0;
    g.task = uiTaskCreate(uiStatusOnLoaded, uiStatusUpdate, uiStatusUnload, 0, nullptr);
    if (!g.task) {
        freeAll();
        return 0;
    }
    uiTaskAdd(g.task);
    g.started = g.running = 1;
    uiMsgLoadCur(uiLangMsgFile(UI_STATUS_MSG_FILE));
    uiLayoutLoadCur(UI_STATUS_LAYOUT, nullptr);
    return 1;
}

// Only a request: records and files stay until the next update returns finished and the task
// unloads. A stop during loading takes effect after the build, as the waiting step does not look
// at running.
int32_t uiStatusStop()
{
    if (g.started)
        g.running = 0;
    return 1;
}

int32_t uiStatusOnLoaded(void *, void *, UiTask *)
{
    // Waits for the whole loader to be idle, so other pending loads delay the panel too.
    if (!fsLoadAllIdle())
        return 0;
    build();
    if (g.counter && g.lines)
        g.ready = 1;
    else
        g.running = 0;   // the panel stops: the run step reports finished
    return 1;
}

int32_t uiStatusUpdate(void *)
{
    // This test must come before the dereferences: after a failed build a record may be null, and
    // running is then 0.
    if (!g.running)
        return 1;
    counterUpdate(*g.counter);
    linesUpdate(*g.lines);
    return 0;
}

int32_t uiStatusUnload(void *)
{
    // Sprites are destroyed before the layout they were created from is unloaded.
    freeAll();
    g.started = g.ready = 0;
    g.task = nullptr;
    uiLayoutUnload(UI_STATUS_LAYOUT);
    uiMsgUnload(uiLangMsgFile(UI_STATUS_MSG_FILE));
    return 1;
}

int32_t uiStatusIsReady() { return g.ready; }

// Clamps to 0-999: -5 is stored as 0 and 1200 as 999. No dirty flag is needed because the update
// compares value with shownValue.
int32_t uiStatusSetCount(int32_t n)
{
    if (!g.ready)
        return 0;
    g.counter->value = n < 0 ? 0 : n > 999 ? 999 : n;
    return 1;
}

int32_t uiStatusShowCount(int32_t show)
{
    if (!g.ready)
        return 0;
    g.counter->wantVisible = show ? 1 : 0;
    g.counter->dirty = 1;
    return 1;
}

// Reports the actual sprite, so it lags a show or hide request until the next update.
uint8_t uiStatusCountVisible() { return g.counter && g.counter->sprite ? uiSpriteGetVisible(g.counter->sprite) : 0; }

// Replaces x and y but keeps the current depth; uiStatusSetCountSlot replaces all three.
int32_t uiStatusSetCountPos(const float pos[2])
{
    if (!g.ready || !pos)
        return 0;
    g.counter->x = pos[0];
    g.counter->y = pos[1];
    g.counter->dirty = 1;
    return 1;
}

int32_t uiStatusSetCountSlot(int32_t n)
{
    if (!g.ready || n < 0 || n > 7)
        return 0;
    UiStatusCounter &c = *g.counter;
    c.x = c.presetPos[n][0];
    c.y = c.presetPos[n][1];
    c.depth = c.presetDepth[n];
    c.dirty = 1;
    return 1;
}

int32_t uiStatusSetCountLayer(uint8_t layer)
{
    if (!g.ready)
        return 0;
    g.counter->layer = layer;
    g.counter->dirty = 1;
    return 1;
}

static int32_t showLine(int32_t k, int32_t show)
{
    if (!g.ready)
        return 0;
    g.lines->wantVisible[k] = show ? 1 : 0;
    g.lines->dirty[k] = 1;
    return 1;
}

// Needs no dirty flag, since linesUpdate reads alert on every update.
static int32_t lineAlert(int32_t k, int32_t on)
{
    if (!g.ready)
        return 0;
    g.lines->alert[k] = on ? 1 : 0;
    return 1;
}

static int32_t lineSlot(int32_t k, int32_t n)
{
    if (!g.ready || n < 0 || n > 2)
        return 0;
    UiStatusLines &l = *g.lines;
    l.x[k] = l.presetPos[k][n][0];
    l.y[k] = l.presetPos[k][n][1];
    l.depth[k] = l.presetDepth[k][n];
    l.dirty[k] = 1;
    return 1;
}

// The depth holds until a later lineSlot call overwrites it with the slot's own.
static int32_t lineDepth(int32_t k, float z)
{
    if (!g.ready)
        return 0;
    g.lines->depth[k] = z;
    g.lines->dirty[k] = 1;
    return 1;
}

static int32_t lineLayer(int32_t k, uint8_t layer)
{
    if (!g.ready)
        return 0;
    g.lines->layer[k] = layer;
    g.lines->dirty[k] = 1;
    return 1;
}

int32_t uiStatusShowLine0(int32_t show) { return showLine(0, show); }
int32_t uiStatusShowLine1(int32_t show) { return showLine(1, show); }
int32_t uiStatusSetLine0(const char *s) { return setLine(0, s); }
int32_t uiStatusSetLine1(const char *s) { return setLine(1, s); }
int32_t uiStatusSetLine0Alert(int32_t on) { return lineAlert(0, on); }
int32_t uiStatusSetLine1Alert(int32_t on) { return lineAlert(1, on); }
int32_t uiStatusSetLine0Slot(int32_t n) { return lineSlot(0, n); }
int32_t uiStatusSetLine1Slot(int32_t n) { return lineSlot(1, n); }
int32_t uiStatusSetLine0Depth(float z) { return lineDepth(0, z); }
int32_t uiStatusSetLine1Depth(float z) { return lineDepth(1, z); }
int32_t uiStatusSetLine0Layer(uint8_t layer) { return lineLayer(0, layer); }
int32_t uiStatusSetLine1Layer(uint8_t layer) { return lineLayer(1, layer); }
int32_t uiStatusCountPreset(int32_t n) { return n >= 0 && n < 12 ? kPresets[n] : 0; }
const UiStatusCounter *uiStatusCounter() { return g.counter; }
const UiStatusLines *uiStatusLines() { return g.lines; }

int32_t uiStatusWaitSeconds(int32_t n)
{
    static const int16_t kSeconds[12] = {60, 30, 60, 60, 60, 60, 30, 30, 10, 10, 40, 10};
    return n >= 0 && n < 12 ? kSeconds[n] : 0;
}
