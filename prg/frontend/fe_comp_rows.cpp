// The competition settings panels' shared steps.
#include "prg/frontend/fe_comp_local.h"

#include "prg/career/career_work.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/txt_charflags.h"
#include "shell/shell_modes.h"

namespace fecomp {

namespace {

// Carries competition settings between a panel's row table, its list and the work record, and
// gives the panels their per-frame steps. Each row holds a saved value and a working one: loads
// fill the working side, saveAll copies it to the saved side, and commitOptionRows reads the saved
// side, so saveAll has to run before a commit. update draws only what g_feRedrawBits asks for, and
// run raises those bits. runPanel sequences create, opening, run and closing over a step variable
// that the caller keeps between frames.
enum : int32_t {
    USER_MARK_FIRST = 1,
    USER_MARK_LAST = 32,
    DB_TEAM_FIRST = 64,
    DB_TEAM_LAST = 201,
    SPRITE_BAR_PULSE = 3,
    SPRITE_LONG_BAR_PULSE = 11,
    RUN_CREATE = 0,
    RUN_OPENING = 1,
    RUN_RUN = 2,
    RUN_CLOSING = 3,
};
constexpr uint32_t kLockGlyphFirst = 0xee81be, kLockGlyphLast = 0xee81bf;

}  // namespace

const uint32_t kLevel[] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
const uint32_t kLevelExtra[] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
const uint32_t kLength[] = {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010};
const uint32_t kOffOn[] = {0x6c000b, 0x6c000a};
const uint32_t kBall[] = {0x200c1, 0x200c2, 0x200c3, 0x200c4, 0x200d4, 0x200c5, 0x200c6, 0x200b4};
const uint32_t kKnockout[] = {0x20086, 0x2002c, 0x6c0003};

bool inFrontEnd() { return sysModeGet(0) != SYS_MODE_CAREER; }

// The front end asks the unlock list, while the competition mode asks a byte of the work record,
// so the two modes can give different answers.
bool extraLevel() { return inFrontEnd() ? feIsUnlocked(UNLOCK_LEVEL) != 0 : carGetFlowByte33998() != 0; }

// The whole list is replaced first, so its old texts, row count and flags do not carry over. Rows
// from `rows` upwards keep the state of a new SettingList.
void resetFromTable(SettingList &l, const FeRowDefault *table, int32_t rows)
{
    l = SettingList{};
    for (int32_t i = 0; i < rows; i++) {
        SettingRow &r = l.rows[i];
        const FeRowDefault &d = table[i];
        r.value = r.working = d.value;
        r.minimum = r.workingMinimum = d.minimum;
        r.maximum = r.workingMaximum = d.maximum;
        r.locked = d.locked;
        r.wrap = d.wrap;
        r.visible = d.shown;
    }
}

// Drops unsaved edits. It also clears every lock in the range, so lockRows has to come after it;
// the wrap flags stay as they were.
void loadSaved(SettingList &l, int32_t rows)
{
    int32_t shown = 0;
    for (int32_t i = 0; i < rows; i++) {
        SettingRow &r = l.rows[i];
        r.working = r.value;
        r.workingMinimum = r.minimum;
        r.workingMaximum = r.maximum;
        r.locked = 0;
        r.visible = 1;
        shown++;
    }
    l.rowCount = float(shown);
}

void saveAll(SettingList &l, int32_t rows)
{
    for (int32_t i = 0; i < rows; i++) {
        SettingRow &r = l.rows[i];
        r.value = r.working;
        r.minimum = r.workingMinimum;
        r.maximum = r.workingMaximum;
    }
}

// Takes the working values, not the saved ones, along with the present lock, wrap and shown flags.
// A later resetFromTable puts the same state back into both sides of each row.
void writeBack(const SettingList &l, FeRowDefault *table, int32_t rows)
{
    for (int32_t i = 0; i < rows; i++) {
        const SettingRow &r = l.rows[i];
        table[i] = FeRowDefault{r.working, r.workingMinimum, r.workingMaximum, r.locked, r.wrap, r.visible};
    }
}

void lockRows(SettingList &l, const int8_t *rows, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        l.rows[rows[i]].locked = 1;
}

void clampToMaximum(SettingRow &r)
{
    if (r.working > r.workingMaximum)
        r.working = r.workingMaximum;
}

// The maximum is set before the clamp, which compares against it. With the extra level off, a
// working 5 meets a maximum of 4 and becomes 4; with it on, 5 stays.
void levelRow(SettingList &l, int32_t row)
{
    SettingRow &r = l.rows[row];
    r.workingMaximum = extraLevel() ? LEVEL_MAX_EXTRA : LEVEL_MAX;
    clampToMaximum(r);
}

void setBoth(SettingRow &r, int32_t v) { r.value = r.working = int16_t(v); }

// Only the working side changes, so the saved values still hold the old settings until saveAll.
// Switch 18, the ball and switch 13 come from the display bytes, not from the work record, and
// read 0 when there are no display options.
void loadOptionRows(SettingList &l, const OptionRows &r)
{
    l.rows[r.setup].working = carGetSetupValue();
    l.rows[r.switch8].working = int16_t(carGetOptionBit8());
    l.rows[r.switch9].working = int16_t(carGetOptionBit9());
    l.rows[r.kits].working = int16_t(carGetOptionBit12());
    l.rows[r.switch18].working = displayByte(DISPLAY_BYTE0);
    l.rows[r.ball].working = displayByte(DISPLAY_BYTE1);
    l.rows[r.switch13].working = displayByte(DISPLAY_BYTE2);
}

// Reads the saved values, so edits not yet passed through saveAll are not committed. Switch 18,
// the ball and switch 13 are each written twice, to the work record and to a display byte; the two
// copies must stay in step because loadOptionRows reads back the byte.
void commitOptionRows(const SettingList &l, const OptionRows &r)
{
    auto v = [&](int32_t n) { return int32_t(l.rows[n].value); };
    carSetSetupValue(uint8_t(v(r.setup)));
    carSetOptionBit8(uint32_t(v(r.switch8)));
    carSetOptionBit9(uint32_t(v(r.switch9)));
    carSetOptionBit12(uint32_t(v(r.kits)));
    carSetOptionBit18(uint32_t(v(r.switch18)));
    displayByteSet(DISPLAY_BYTE0, v(r.switch18));
    carSetBallKind(uint32_t(v(r.ball)));
    displayByteSet(DISPLAY_BYTE1, v(r.ball));
    carSetOptionBit13(uint32_t(v(r.switch13)));
    displayByteSet(DISPLAY_BYTE2, v(r.switch13));
}

int32_t userTeamRecords()
{
    int32_t n = 0;
    // Each comparison adds 0 or 1: first bytes of 1 and 32 count, 0 and 33 do not.
    for (const uint8_t *rec : carGetWork()->teamRecords)
        n += rec[0] >= USER_MARK_FIRST && rec[0] <= USER_MARK_LAST;
    return n;
}

bool recordHoldsDatabaseTeam(int32_t index)
{
    int32_t team = g_feSetupHooks.careerTeamOfRecord(index);
    return team >= DB_TEAM_FIRST && team <= DB_TEAM_LAST;
}

uint8_t displayByte(int32_t n)
{
    const uint8_t *d = optDisplayOptions();
    return d ? d[n] : 0;
}

void displayByteSet(int32_t n, int32_t v)
{
    if (uint8_t *d = optDisplayOptions())
        d[n] = uint8_t(v);
}

void glyphFlagsClear() { uiCharFlagsClear(-1, kLockGlyphFirst, kLockGlyphLast, 0); }
void glyphFlagsSet() { uiCharFlagsSet(-1, kLockGlyphFirst, kLockGlyphLast, 0); }

uint32_t ballHelp(int32_t value, uint32_t own) { return value == BALL_RANDOM ? uint32_t(HELP_RANDOM_BALL) : own; }

void build(SettingList &l, const uint32_t *labels)
{
    feListBuild(labels, &l);
    // The heading row's label is the list's OK text.
    if (l.texts) {
        uiwTextSetMsgFit(l.texts[FE_LIST_LABEL_TEXT], labels[0]);
        uiwTextShow(l.texts[FE_LIST_LABEL_TEXT], 1);
    }
    g_feInput.controller = 0;
    feTicker(1);
}

// `tables` must hold FE_LIST_ROWS entries and levelRowIndex must lie within them. The ticker is
// called without a null check whenever a redraw bit is set.
void update(SettingList &l, const FeListValueTable *tables, int32_t levelRowIndex, void (*ticker)())
{
    if (g_feRedrawBits & (REDRAW_LABELS | REDRAW_VALUES | REDRAW_CURSOR)) {
        ticker();
        // A cursor move alone raises bit 4, so the marks and arrows are refreshed but the value
        // texts are not written again.
        if (g_feRedrawBits & (REDRAW_LABELS | REDRAW_VALUES)) {
            FeListValueTable t[FE_LIST_ROWS];
            for (int32_t i = 0; i < FE_LIST_ROWS; i++)
                t[i] = tables[i];
            // The tables are copied because the caller's array is const. The caller's own entry
            // for the level row is ignored: the choice is made at each redraw, so it follows the
            // current extra level state.
            t[levelRowIndex] = extraLevel() ? kLevelExtra : kLevel;
            feListValueTexts(t, &l);
            // The shared list writes a number on the heading row of a cup.
            if (l.texts)
                uiwTextShow(l.texts[FE_LIST_VALUE_TEXT], 0);
        }
        feListRefreshMarks(&l);
        feListArrows(&l);
        feListFitValues(&l);
    }
    // Runs every frame, redraw or not. The bits are cleared only after it, so a request raised
    // later waits for the next update.
    feListFrameEnd(&l);
    g_feRedrawBits = 0;
}

// The answer is also kept in g_fePanelResult, because runPanel reports it only after the closing
// step, some frames later. `depends` may be null for a list without row dependencies.
int32_t run(SettingList &l, void (*depends)())
{
    switch (feListInput(&l)) {
    case FE_LIST_BACK:
        g_fePanelResult = 1;
        return 1;
    case FE_LIST_DONE:
        g_fePanelResult = 2;
        return 2;
    case FE_LIST_UP:
    case FE_LIST_DOWN:
    case FE_LIST_DECIDE_ROW:
    case FE_LIST_CANCEL_ROW:
        g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_CURSOR);
        return 0;
    case FE_LIST_LOWER:
    case FE_LIST_RAISE:
        if (depends)
            depends();
        g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_VALUES);
        return 0;
    default:
        return 0;
    }
}

void teardown(SettingList &l)
{
    feListDestroy(&l);
    feIconSlotsFree();
}

// Meant to be called again each frame until it gives 1. In the competition mode the glyph flags
// are set only on the frame the cover is complete, not while it is still coming.
int32_t coverForClose()
{
    if (inFrontEnd())
        return uiCoverScreen(PICTURE_BACK) ? 1 : 0;
    if (!g_feSetupHooks.careerCoverScreen())
        return 0;
    glyphFlagsSet();
    return 1;
}

// *step must start at 0 and belongs to this function until it returns non-zero. Each call does one
// step, so even a panel that opens and closes at once takes four calls.
int32_t runPanel(int32_t panel, int32_t *step)
{
    switch (*step) {
    case RUN_CREATE:
        fePanelCreate(panel);
        *step = RUN_OPENING;
        return 0;
    case RUN_OPENING:
        if (fePanelOpening(panel) != 0)
            *step = RUN_RUN;
        return 0;
    case RUN_RUN: {
        int32_t r = fePanelRun(panel);
        // The update also runs on the frame that ends the panel, so changes raised by its last
        // input can still be drawn.
        fePanelUpdate(panel);
        if (r == 1 || r == 2)
            *step = RUN_CLOSING;
        return 0;
    }
    default:
        // The step goes back to create before the result is returned, so the next call opens the
        // panel afresh. g_fePanelResult must keep its value until closing is done.
        if (fePanelClosing(panel) == 0)
            return 0;
        *step = RUN_CREATE;
        return g_fePanelResult;
    }
}

}  // namespace fecomp
