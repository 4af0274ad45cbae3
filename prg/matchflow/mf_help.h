// The command list's controls help: six pages of control explanations on
// a light panel over the paused match, fourteen lines at a time, scrolled
// with up and down, paged with the shoulder pair, opened at the page that
// fits the match's situation.  Page 0's entries follow the opener's pad
// layout (four lists), page 4's the layout variant (two lists).
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiTask;
struct UiText;
typedef uint32_t MsgId;

enum : int32_t {
    MFL_HELP_PAGES = 6,
    MFL_HELP_VISIBLE = 14,
    MFL_HELP_MAX_LINES = 512,
    MFL_HELP_BUFFER = 32 * 1024,
    MFL_HELP_HANDLERS = 6,       // decide, back, up, down, shoulder pair
    MFL_HELP_WRAP = 394,
    MFL_HELP_INDENT = 16,
    MFL_HELP_FONT = 23,
};

enum : uint8_t { MFL_HELP_TEXT = 6, MFL_HELP_HEADING = 7 };

struct HelpEntry {
    MsgId msg;
    uint8_t kind;   // MFL_HELP_HEADING or MFL_HELP_TEXT
};

struct ControlsHelp {
    int32_t first;                         // the first line shown
    int32_t page;
    int32_t lines;                         // lines of the page
    const char *line[MFL_HELP_MAX_LINES];  // into the buffer
    uint8_t kind[MFL_HELP_MAX_LINES];
    UiText *labels[MFL_HELP_VISIBLE];      // line i shows in labels[i % 14]
    UiText *title;
    UiGroup *panel;
    UiQuad *track, *thumb;
    float top, left, lineHeight;
    char *buffer;                          // MFL_HELP_BUFFER bytes
    int32_t used;
    uint8_t done;
    int32_t handles[MFL_HELP_HANDLERS];
    int32_t controller;
    UiTask *task;
};

int32_t mflControlsHelpOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
ControlsHelp *mflControlsHelp();
// The entries of a page for a list variant (page 0: 0-3; page 4: 0-3 by
// the layout variant; others ignore it), with their count.
const HelpEntry *mflHelpEntries(int32_t page, int32_t variant, int32_t *count);
// The page and line the help opens at for a match phase, the restart's
// ball-in-hands byte and the opener's team's kicker flag.
void mflHelpStart(uint8_t phase, int32_t inHands, int32_t kickerTeam, int32_t *page, int32_t *line);
// Fills the open help with a page's lines from `line` (clamped) on.
void mflHelpShowPage(int32_t page, int32_t line);
// Scrolls one line (-1 up, +1 down) when the page allows it.
void mflHelpScroll(int32_t step);
