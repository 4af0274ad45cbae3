// The language screen's page on the UI toolkit: a panel with the title and
// one row per language (installed ones white, the others grey), a cursor
// bar, and the page's input bindings.
#include "prg/frontend/front.h"
#include "prg/frontend/fe_services.h"

#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"
#include "shell/lang_select.h"
#include "shell/shell_hooks.h"

// Names the language window among held frames.
enum : uint32_t { LANG_HOLD_TAG = 0x4c414e47 };
enum { LANG_FONT = 23, LANG_BINDINGS = LANG_CONTROLLERS * LANG_BTN_COUNT * LANG_INPUT_MODES };
static const float ROW_H = 28.0f, PANEL_W = 256.0f;

struct LangPage {
    UiGroup *panel;
    float    h;          // the panel's height, border left out
    UiText  *title;
    UiText  *rows[5];
    int32_t  count;
    float    x, y;
    bool     open;
};
static LangPage s_page;
static uint32_t s_opens;   // windows opened: each is a new held picture
static int32_t  s_bindings[LANG_BINDINGS];
static int32_t  s_bindingCount;

static const uint8_t kWhite[4] = {255, 255, 255, 255};
static const uint8_t kGrey[4] = {127, 127, 127, 255};

static UiText *pageText(uint32_t msg, float x, float y, const uint8_t *colour)
{
    const char *s = uiMsgGetText(msg);
    UiTextPos pos{x - 256.0f, y - 224.0f, 90.0f};   // text positions are from the centre
    UiText *t = uiTextCreate(LANG_FONT, &pos, s ? s : "");
    if (t) {
        uiTextSetBox(t, PANEL_W - 32, ROW_H);
        uiTextSetAlignH(t, TXT_ALIGN_CENTRE);
        uiTextSetAlignV(t, TXT_VALIGN_CENTRE);
        uiTextSetColor(t, colour);
        uiTextSetVisible(t, 1);
    }
    return t;
}

static void cursorPlace(int32_t option)
{
    UiQuad *bar = s_page.panel ? uiGroupGetQuad(s_page.panel, 2) : nullptr;
    if (bar)
        uiQuadSetRect(bar, s_page.x + 12, s_page.y + 44 + float(option) * ROW_H, PANEL_W - 24, ROW_H);
}

static void pageClose()
{
    uiGroupDestroy(s_page.panel);
    uiTextDestroy(s_page.title);
    for (int32_t i = 0; i < s_page.count; i++)
        uiTextDestroy(s_page.rows[i]);
    s_page = LangPage{};
}

static void pageOpen(const SysLanguageWindow *w)
{
    pageClose();
    LangPage &p = s_page;
    p.count = w->rows < 0 ? 0 : w->rows > 5 ? 5 : w->rows;
    float h = 56.0f + float(p.count) * ROW_H;
    p.h = h;
    s_opens++;
    p.x = (512.0f - PANEL_W) / 2.0f;
    p.y = (448.0f - h) / 2.0f;
    // Border, body and cursor bar.
    p.panel = uiGroupCreate();
    if (p.panel) {
        frontScreenOrigin(p.panel);
        static const uint8_t border[4] = {200, 210, 230, 255}, body[4] = {20, 30, 64, 235},
                             bar[4] = {70, 110, 190, 255};
        const struct {
            float x, y, w, h;
            const uint8_t *c;
        } quads[3] = {{p.x - 2, p.y - 2, PANEL_W + 4, h + 4, border},
                      {p.x, p.y, PANEL_W, h, body},
                      {p.x + 12, p.y + 44, PANEL_W - 24, ROW_H, bar}};
        for (const auto &qd : quads) {
            UiQuad *q = uiGroupAddQuad(p.panel);
            if (!q)
                break;
            uiQuadSetRect(q, qd.x, qd.y, qd.w, qd.h);
            uiQuadSetColor(q, qd.c);
            uiQuadSetVisible(q, 1);
        }
        // Later quads of a group draw over earlier ones.
        uiGroupSetDepth(p.panel, 100.0f);
        uiGroupSetVisible(p.panel, 1);
    }
    p.title = pageText(w->titleMsg, p.x + 16, p.y + 8, kWhite);
    for (int32_t i = 0; i < p.count; i++)
        p.rows[i] = pageText(w->rowMsg[i], p.x + 16, p.y + 44 + float(i) * ROW_H, w->rowGrey[i] ? kGrey : kWhite);
    cursorPlace(w->cursor);
    p.open = true;
}

// While the start-up page waits for a choice only the window can change
// (its cursor, or the window going): the frame target keeps the rest of
// the screen and the next frame redraws the window's rectangle alone.
static void windowStill()
{
    const LangPage &p = s_page;
    if (!p.open)
        return;
    gfxFrameHoldNext(uint64_t(LANG_HOLD_TAG) << 32 | s_opens, int32_t(p.x) - 2, int32_t(p.y) - 2,
                     int32_t(p.x + PANEL_W) + 2, int32_t(p.y + p.h) + 2);
}

UiGroup *frontLanguageWindowGroup() { return s_page.open ? s_page.panel : nullptr; }

static int32_t pageClosed() { return s_page.open ? 0 : 1; }

// ------------------------------------------------------------ bindings

static int32_t bindingHandler(int32_t controller, int32_t button, int32_t mode, int32_t)
{
    sysLanguageScreenInput(controller, button, mode);
    return UI_BIND_PASS;
}

static void bindingsAdd()
{
    uiBindingsSuspend();
    s_bindingCount = 0;
    for (int32_t c = 0; c < LANG_CONTROLLERS; c++)
        for (int32_t m = 0; m < LANG_INPUT_MODES; m++)
            for (int32_t b = 0; b < LANG_BTN_COUNT; b++) {
                int32_t id = uiBindButton(c, b, m, bindingHandler);
                if (id > 0 && s_bindingCount < LANG_BINDINGS)
                    s_bindings[s_bindingCount++] = id;
            }
}

static void bindingsRemove()
{
    for (int32_t i = 0; i < s_bindingCount; i++)
        uiUnbind(s_bindings[i]);
    s_bindingCount = 0;
    uiBindingsResume();
}

// ------------------------------------------------------------ files

static int32_t msgLoaded(int32_t file) { return uiMsgFindBank(frontLangMsgFile(file)) ? 1 : 0; }

static void msgLoad(int32_t file, int32_t a, int32_t b)
{
    if (a < 0) {
        uiMsgLoadCur(frontLangMsgFile(file));
        return;
    }
    MsgLoadAreas areas{a, b};
    uiMsgLoad(frontLangMsgFile(file), &areas);
}

static void msgUnload(int32_t file) { uiMsgUnload(frontLangMsgFile(file)); }

static void texPackLoad(int32_t a, int32_t b)
{
    const UiAreaPair areas{a, b};
    uiTexPackLoad(frontLangResourceId(0), &areas);
}

static void texPackUnload() { uiTexPackUnload(frontLangResourceId(0)); }

// The options page shows decide and back; both go through the front end's
// presets so the preset it remembers stays the one on screen.
static void helpShow() { feSetHelpBarKind(FE_HELP_MENU); }
static void helpHide() { feSetHelpBarKind(FE_HELP_HIDE); }

void frontLanguageServicesInstall()
{
    SysLanguageServices &s = g_sysLanguageServices;
    s.windowOpen = pageOpen;
    s.windowCursor = cursorPlace;
    s.windowClose = pageClose;
    s.windowClosed = pageClosed;
    s.windowStill = windowStill;
    s.bindingsAdd = bindingsAdd;
    s.bindingsRemove = bindingsRemove;
    s.msgLoaded = msgLoaded;
    s.msgLoad = msgLoad;
    s.msgUnload = msgUnload;
    s.texPackLoad = texPackLoad;
    s.texPackUnload = texPackUnload;
    s.helpShow = helpShow;
    s.helpHide = helpHide;
    s.sePlay = g_frontHooks.sePlay;
}
