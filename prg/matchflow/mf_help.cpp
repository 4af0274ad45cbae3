// The command list's controls help (see mf_help.h).
#include "prg/matchflow/mf_help.h"

#include <cstring>

#include "core/heap.h"
#include "prg/data/option_data.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_help_pages.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

namespace {

// The text area's rectangle, line height and frame, in screen units.
constexpr float LEFT = -200.0f, TOP = -130.0f, WIDTH = 430.0f, LINE_HEIGHT = 16.0f, TITLE_GAP = 24.0f, FRAME = 10.0f,
                TRACK_W = 6.0f, VISIBLE = float(MFL_HELP_VISIBLE);
enum : int32_t {
    DRAW_QUEUE = 3,
    PAL_HEADING = 7,
    PAL_TEXT = 6,
    PAGE_FREE_KICK_LINE_PAGE = 4,
    // A display line, counted after wrapping, not an entry index; mflHelpShowPage clamps it to the
    // page's last scroll position.
    LINE_THROW_IN = 25,
    CONFIG_LAYOUT_BYTE = 11,    // the controller configuration's layout byte
    CONFIG_ALT_FLAG_BYTE = 16,  // and its alternative-layout flag
};
constexpr MsgId ENTRY_FREE_KICKS = 0x38001d;
// In front of the command list (its sprites stand at depth 0; nearer is lower).
constexpr float DEPTH = -400.0f;
const uint8_t kPaper[4] = {236, 232, 218, 240}, kEdge[4] = {134, 19, 19, 255}, kTrack[4] = {180, 172, 156, 255},
              kThumb[4] = {134, 19, 19, 255};

ControlsHelp *s_help;

// Dereferences without a test, so it may be used only between the assignment in
// mflControlsHelpOpen and the end of finish.
ControlsHelp &help() { return *s_help; }

// The list variant of the opener's controller configuration.
int32_t variant(int32_t controller)
{
    const uint8_t *c = optPadConfig(controller);
    if (!c)
        return 0;
    // The flag picks the pair and the layout byte the member: byte 2 gives list 0, or 2 with the
    // flag; byte 3 gives list 3, or 1 with the flag. No configuration counts as list 0.
    if (c[CONFIG_ALT_FLAG_BYTE])
        return c[CONFIG_LAYOUT_BYTE] < 3 ? 2 : 1;
    return c[CONFIG_LAYOUT_BYTE] > 2 ? 3 : 0;
}

// Returns null when the font is not loaded, so the panel can stand without text. Null or empty
// strings become a single space.
UiText *label(float x, float y, const char *s, int32_t palette)
{
    if (!uiFontIsLoaded(MFL_HELP_FONT))
        return nullptr;
    // Ten units nearer than the panel, which puts the text in front of the quads.
    const UiTextPos pos = {x, y, DEPTH - 10.0f};
    UiText *t = uiTextCreate(MFL_HELP_FONT, &pos, s && *s ? s : " ");
    if (t) {
        uiTextSetLayer(t, DRAW_QUEUE);
        uiTextSetColor(t, mflMenuPalette[palette]);
    }
    return t;
}

UiQuad *quad(float x, float y, float w, float h, const uint8_t colour[4])
{
    UiQuad *q = help().panel ? uiGroupAddQuad(help().panel) : nullptr;
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetColor(q, colour);
    uiQuadSetVisible(q, 1);
    return q;
}

void buildPanel()
{
    ControlsHelp &h = help();
    h.left = LEFT;
    h.top = TOP;
    h.lineHeight = LINE_HEIGHT;
    h.panel = uiGroupCreate();
    if (!h.panel)
        return;
    uiGroupSetDepth(h.panel, DEPTH);
    uiGroupSetLayer(h.panel, DRAW_QUEUE);
    uiGroupSetVisible(h.panel, 1);
    // The outer box, frame and title included: x = -200 - 10 = -210, y = -130 - 24 - 10 = -164, w
    // = 430 + 20 = 450. The edge quad is 2 units larger on each side, which leaves a border round
    // the paper.
    float x = h.left - FRAME, y = h.top - TITLE_GAP - FRAME, w = WIDTH + 2 * FRAME,
          hh = TITLE_GAP + VISIBLE * LINE_HEIGHT + 2 * FRAME;
    quad(x - 2, y - 2, w + 4, hh + 4, kEdge);
    quad(x, y, w, hh, kPaper);
    quad(h.left, h.top - 4, WIDTH, 2, kEdge);
    h.track = quad(h.left + WIDTH - TRACK_W, h.top, TRACK_W, VISIBLE * LINE_HEIGHT, kTrack);
    h.thumb = quad(h.left + WIDTH - TRACK_W, h.top, TRACK_W, VISIBLE * LINE_HEIGHT, kThumb);
}

// Appends a line of n bytes to the buffer; false once it is full.
bool addLine(const char *s, size_t n, uint8_t kind)
{
    ControlsHelp &h = help();
    // The extra byte is the terminator. A line that does not fit is refused whole, with nothing
    // written.
    if (h.lines >= MFL_HELP_MAX_LINES || h.used + int32_t(n) + 1 > MFL_HELP_BUFFER)
        return false;
    char *at = h.buffer + h.used;
    std::memcpy(at, s, n);
    at[n] = 0;
    h.used += int32_t(n) + 1;
    // Points into the shared buffer, which the next fillLines writes over from the start, so the
    // labels must be placed again after each fill.
    h.line[h.lines] = at;
    h.kind[h.lines] = kind;
    h.lines++;
    return true;
}

// Turns the page's entries into display lines, the unit that scrolling counts in. A heading stays
// one line, a text becomes one line per wrapped piece. Once addLine refuses, the rest of the page
// is dropped.
void fillLines(int32_t page)
{
    ControlsHelp &h = help();
    h.lines = 0;
    h.used = 0;
    int32_t count = 0;
    const HelpEntry *e = mflHelpEntries(page, variant(h.controller), &count);
    for (int32_t i = 0; i < count; i++) {
        const char *s = uiMsgGetText(e[i].msg);
        if (!s)
            s = "";
        if (e[i].kind == MFL_HELP_HEADING) {
            if (!addLine(s, std::strlen(s), MFL_HELP_HEADING))
                return;
            continue;
        }
        // Without the font nothing can be measured, so the text is taken as one line, cut at 511
        // bytes by the piece buffer.
        int32_t n = uiFontIsLoaded(MFL_HELP_FONT) ? uiStrCountLines(s, MFL_HELP_FONT, MFL_HELP_WRAP) : 1;
        char piece[512];
        for (int32_t k = 0; k < n; k++) {
            piece[0] = 0;
            if (uiFontIsLoaded(MFL_HELP_FONT))
                uiStrGetLine(s, piece, sizeof piece, MFL_HELP_FONT, k, MFL_HELP_WRAP);
            else
                std::strncat(piece, s, sizeof piece - 1);
            if (!addLine(piece, std::strlen(piece), MFL_HELP_TEXT))
                return;
        }
    }
}

// The highest first line that still fills the window: 30 lines with 14 visible give 16, and a page
// that fits gives 0.
int32_t lastFirst() { return help().lines > MFL_HELP_VISIBLE ? help().lines - MFL_HELP_VISIBLE : 0; }

void placeLabel(int32_t line)
{
    ControlsHelp &h = help();
    // The slot is the remainder, so the consecutive lines of one window fall into different slots.
    UiText *&t = h.labels[line % MFL_HELP_VISIBLE];
    if (t) {
        uiTextDestroy(t);
        t = nullptr;
    }
    if (line < 0 || line >= h.lines)
        return;
    bool heading = h.kind[line] == MFL_HELP_HEADING;
    float x = h.left + (heading ? 0.0f : float(MFL_HELP_INDENT));
    float y = h.top + float(line - h.first) * h.lineHeight;
    t = label(x, y, h.line[line], heading ? PAL_HEADING : PAL_TEXT);
}

void placeAll()
{
    ControlsHelp &h = help();
    for (UiText *&t : h.labels) {
        uiTextDestroy(t);
        t = nullptr;
    }
    for (int32_t i = 0; i < MFL_HELP_VISIBLE; i++)
        placeLabel(h.first + i);
    // The scroll bar: size 14 / lines, position first / (lines - 14).
    float full = VISIBLE * LINE_HEIGHT;
    // Guards both divisions below. Example with 28 lines and first at 7: size 0.5, pos 0.5 and
    // full 224 give a thumb 112 long, 56 below the track's top. The factor 1 - size makes the
    // thumb end at the track's bottom at the last position.
    bool scrolls = h.lines > MFL_HELP_VISIBLE;
    float size = scrolls ? float(MFL_HELP_VISIBLE) / float(h.lines) : 1.0f;
    float pos = scrolls ? float(h.first) / float(h.lines - MFL_HELP_VISIBLE) : 0.0f;
    if (h.thumb)
        uiQuadSetRect(h.thumb, h.left + WIDTH - TRACK_W, h.top + pos * full * (1.0f - size), TRACK_W, full * size);
}

void setTitle(int32_t page)
{
    ControlsHelp &h = help();
    uiTextDestroy(h.title);
    h.title = label(h.left, h.top - TITLE_GAP, uiMsgGetText(mflHelpTitle(page)), PAL_HEADING);
}

// Frees nothing itself: it marks the help done, step reports that to the task, and finish does the
// clean-up. The calling binding's handle is set to -1 so that the unbind in finish does not meet
// it again.
int32_t close(int32_t id, CueCode cue)
{
    ControlsHelp &h = help();
    mflMenuUnbindTable(h.handles, MFL_HELP_HANDLERS, id);
    for (int32_t &x : h.handles)
        x = x == id ? -1 : x;
    h.done = 1;
    sndPlay(cue);
    return UI_BIND_UNBIND_STOP;
}

int32_t onDecide(int32_t, int32_t, int32_t, int32_t id) { return close(id, SD_DECIDE); }
int32_t onBack(int32_t, int32_t, int32_t, int32_t id) { return close(id, SD_CANCEL); }

int32_t onUp(int32_t, int32_t, int32_t, int32_t)
{
    mflHelpScroll(-1);
    return UI_BIND_CONSUME;
}
int32_t onDown(int32_t, int32_t, int32_t, int32_t)
{
    mflHelpScroll(1);
    return UI_BIND_CONSUME;
}

int32_t turnPage(int32_t d)
{
    sndPlay(SD_SELECT_02);
    // Adding MFL_HELP_PAGES keeps the remainder from going negative: from page 0, -1 gives the
    // last page. A turned page starts at its first line.
    mflHelpShowPage((help().page + d + MFL_HELP_PAGES) % MFL_HELP_PAGES, 0);
    return UI_BIND_CONSUME;
}
int32_t onPageDown(int32_t, int32_t, int32_t, int32_t) { return turnPage(-1); }
int32_t onPageUp(int32_t, int32_t, int32_t, int32_t) { return turnPage(1); }

int32_t step(void *) { return s_help ? s_help->done : 1; }

void finish(void *)
{
    ControlsHelp *h = s_help;
    if (!h)
        return;
    mflMenuUnbindTable(h->handles, MFL_HELP_HANDLERS, -1);
    for (UiText *t : h->labels)
        uiTextDestroy(t);
    uiTextDestroy(h->title);
    uiGroupDestroy(h->panel);
    memFree(h->buffer);
    // Cleared only while it still points at this help, so another sub-menu's entry is left alone.
    // Both globals are null before the command list is told that the sub-menu ended.
    if (mflSubMenu == h)
        mflSubMenu = nullptr;
    memFree(h);
    s_help = nullptr;
    // Pairs with the suspend in mflControlsHelpOpen, as the 0 for the command list below pairs
    // with the 1 given there.
    uiBindingsResume();
    mflCmdListSubMenuEnded();
    mflCmdListSetActive(0);
}

// The opener's team: the side of the human slot its controller drives.
int32_t openerTeam(int32_t controller)
{
    int32_t side = mflControllerSide(controller);
    // Anything other than 1 becomes 0, so the result can index sideDefending.
    return side == 1 ? 1 : 0;
}

}  // namespace

ControlsHelp *mflControlsHelp() { return s_help; }

// Chooses where the help opens. A line of -1 leaves the search to mflHelpShowPage, since the place
// depends on the list variant and the wrapping. In phases without a case of their own, inHands or
// a nonzero kickerTeam picks page 1, else page 0.
void mflHelpStart(uint8_t phase, int32_t inHands, int32_t kickerTeam, int32_t *page, int32_t *line)
{
    *line = 0;
    switch (phase) {
    case 0: case 2: case 6: case 9: case 12: case 16: case 18: case 19:
        *page = PAGE_FREE_KICK_LINE_PAGE;
        *line = -1;   // where the free kicks' entry starts
        return;
    case 3: case 24:
        *page = PAGE_FREE_KICK_LINE_PAGE;
        *line = LINE_THROW_IN;
        return;
    case 4:
        *page = PAGE_FREE_KICK_LINE_PAGE;
        return;
    default:
        *page = inHands || kickerTeam ? 1 : 0;
        return;
    }
}

void mflHelpShowPage(int32_t page, int32_t line)
{
    if (!s_help)
        return;
    ControlsHelp &h = help();
    h.page = page;
    // Comes first because lastFirst, used for the clamp below, reads the new line count.
    fillLines(page);
    if (line < 0) {
        // The line the free kicks' entry starts at.
        line = 0;
        int32_t count = 0;
        const HelpEntry *e = mflHelpEntries(page, variant(h.controller), &count);
        // Counts lines as fillLines does, so at is the display line of entry i: a heading and a
        // text of three lines put the next entry at 4. If the free kicks' entry is not in the
        // list, line stays 0.
        for (int32_t i = 0, at = 0; i < count; i++) {
            if (e[i].msg == ENTRY_FREE_KICKS) {
                line = at;
                break;
            }
            const char *s = uiMsgGetText(e[i].msg);
            at += e[i].kind == MFL_HELP_HEADING || !uiFontIsLoaded(MFL_HELP_FONT) || !s
                      ? 1
                      : uiStrCountLines(s, MFL_HELP_FONT, MFL_HELP_WRAP);
        }
    }
    h.first = line < 0 ? 0 : (line > lastFirst() ? lastFirst() : line);
    setTitle(page);
    placeAll();
}

void mflHelpScroll(int32_t step)
{
    if (!s_help)
        return;
    ControlsHelp &h = help();
    int32_t next = h.first + step;
    // A step past either end is refused whole and without a sound, not shortened.
    if (next < 0 || next > lastFirst() || step == 0)
        return;
    sndPlay(SD_SELECT_01);
    h.first = next;
    placeAll();
}

int32_t mflControlsHelpOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    if (s_help || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *h = static_cast<ControlsHelp *>(memCalloc(1, sizeof(ControlsHelp)));
    char *buffer = h ? static_cast<char *>(memCalloc(1, MFL_HELP_BUFFER)) : nullptr;
    // Both allocations are checked before any shared state changes, so a failure leaves the
    // command list as it was.
    if (!buffer) {
        memFree(h);
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    // Set before buildPanel and mflHelpShowPage, which reach the help through this pointer.
    s_help = h;
    mflSubMenu = h;
    h->buffer = buffer;
    h->controller = controller;
    sndPlay(SD_DECIDE);
    uiBindingsSuspend();
    mflCmdListSetActive(1);
    buildPanel();
    int32_t page = 0, line = 0;
    int32_t side = openerTeam(controller);
    // The opener's sideDefending value goes in as kickerTeam, so in the default phases a defending
    // side opens on page 1.
    mflHelpStart(mtPhaseGet(MT_LEVEL_PHASE), matchState.keeperHoldsBall, matchState.sideDefending[side], &page,
                 &line);
    mflHelpShowPage(page, line);
    h->task = mflMenuStepTaskCreate(step, finish, nullptr);
    for (int32_t &x : h->handles)
        x = -1;
    static const MflMenuHandler kHandlers[MFL_HELP_HANDLERS] = {onDecide, onBack,     onUp,
                                                                onDown,   onPageDown, onPageUp};
    // Map positions 0-3, then the shoulder pair at 6 and 7.
    mflMenuBindTable(controller, h->handles, kHandlers, 4);
    static const MflMenuHandler kShoulders[2] = {onPageDown, onPageUp};
    int32_t shoulder[MFL_BTN_SHOULDER_R + 1];
    for (int32_t &x : shoulder)
        x = -1;
    // Indexed by map position; 0-3 are null because the call above has bound them already.
    const MflMenuHandler all[MFL_BTN_SHOULDER_R + 1] = {nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, kShoulders[0], kShoulders[1]};
    mflMenuBindTable(controller, shoulder, all, MFL_BTN_SHOULDER_R + 1);
    // Copied into the help's own table because shoulder is a local, and close and finish unbind
    // only what handles holds.
    h->handles[4] = shoulder[MFL_BTN_SHOULDER_L];
    h->handles[5] = shoulder[MFL_BTN_SHOULDER_R];
    return UI_BIND_CONSUME;
}
