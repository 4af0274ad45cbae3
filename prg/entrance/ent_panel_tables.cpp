// Information panels 9 and 10: the current group of a group competition
// (standings, emblems and a cross table of results) and a league entry's
// table, ten rows a page.  Both read the competition structure; outside
// competition play they stay closed or blank.
#include <cstdio>
#include <cstring>
#include <utility>

#include "prg/data/gamedb.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/hud/hud_flow.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

enum : uint32_t { MSG_WIN = 0x36004B, MSG_LOSS = 0x36004C, MSG_DRAW = 0x6C0061, MSG_COL_A = 0x360028,
                  MSG_COL_NAME = 0x360029, MSG_COL_B = 0x36002A };
enum : int32_t {
    GROUP_ANIM = 11, GROUP_ELEMENTS = 50, GROUP_QUADS = 8,
    LEAGUE_ANIM = 12, LEAGUE_ELEMENTS = 35, LEAGUE_ROWS = 32, PAGE_ROWS = 10,
    CELL = 16, CROSS_CELLS = 12,
};
const char kBlank[] = " ";

// ------------------------------------------------------------ texts

const char *resultMessage(uint8_t code)
{
    switch (code) {
    case 1: return scnMsgText(MSG_WIN);
    case 2: return scnMsgText(MSG_LOSS);
    case 3: return scnMsgText(MSG_DRAW);
    default: return "";
    }
}

// Appends as much of s as fits in the 16-byte cell, never cutting a
// character of a multi-byte sequence in two.
void cellAppend(char out[CELL], const char *s)
{
    // The bytes already in the cell count, so repeated calls build one text. The lead byte gives a
    // character's length n: 0xE3, for example, begins one of 3 bytes.
    size_t o = std::strlen(out);
    for (const char *p = s; *p;) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // One byte stays free for the terminator. With 14 bytes used, a 3-byte character gives 17
        // >= 16 and the append ends there; a shorter character after it is not tried.
        if (o + n >= CELL)
            break;
        for (size_t k = 0; k < n && p[k]; k++)
            out[o++] = p[k];
        p += n;
    }
    out[o] = 0;
}

// ------------------------------------------------------------ panel 9

struct GroupPanel {
    InfoPanelState s;
    ScnGroupTable table;
    // Indexed by element number, so the entries of caption elements stay empty. The texts live
    // here because cellText returns pointers into this array.
    char cells[GROUP_ELEMENTS][CELL];
};
GroupPanel s_gp;
// Its address goes to both panelBegin and panelClose, and scnGroupPanelStep reports the panel
// finished while it is null.
InfoPanelState *s_gpOpen;

// The cross table's pairs (home, away), elements 38-49.
const int32_t kPairs[CROSS_CELLS][2] = {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2},
                                        {0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
// Per column: caption element, its slot; the cells follow the caption.
const int32_t kColumns[7][2] = {{3, 20}, {8, 25}, {13, 35}, {18, 30}, {23, 40}, {28, 45}, {33, 50}};

char s_title[64], s_group[64];

const char *scnCompetitionTitleText(const char *)
{
    // The structure is local to this call, so the title is copied into s_title before the pointer
    // is returned. A null or empty title becomes a blank; one longer than 63 bytes is cut.
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    std::snprintf(s_title, sizeof s_title, "%s", c.title && *c.title ? c.title : kBlank);
    return s_title;
}

const char *groupText(const char *own)
{
    std::snprintf(s_group, sizeof s_group, "%s", scnGroupNameText(own));
    return s_group;
}

// A text filter gets only a string and cannot tell which element it fills. groupBuild therefore
// sets this number just before each hudFillTexts call, and cellText reads it.
int32_t s_fillElement;
const char *cellText(const char *) { return s_gp.cells[s_fillElement]; }

void scnGroupEmblemQuad(UiQuad *q, int32_t index, int32_t box, int32_t)
{
    // The emblem page's entries 4-7 hold the group's four teams.
    const float *uv = nullptr;
    float size[2] = {0, 0};
    // Two quads share one emblem, hence index / 2: quads 4 and 5 both show the third team. Without
    // a texture the quad is left as it was and is not made visible.
    UiTexRef *tex = mflEmblemTextureQuad(MFL_EMBLEM_GROUP_FIRST + index / 2, &uv, size);
    if (!q || !tex)
        return;
    uiQuadSetTexture(q, tex);
    if (uv)
        uiQuadSetUvNormalized(q, uv);
    hudQuadFitBox(q, panelSprite(&s_gp.s, 0), box, s_gp.s.origin, nullptr);
    uiQuadSetVisible(q, 1);
}

// Fills the look from s_gp.table and the panel state, so scnGroupPanelOpen must call panelBegin
// and fetch the table first. panelBuild has to run before the cells are filled, since these go
// into p.s.elements and the sprite it is asked to build.
void groupBuild()
{
    GroupPanel &p = s_gp;
    // A panel that is not plain has its text slots one further on, so d is added to every slot
    // number below.
    int32_t d = panelPlain(&p.s) ? 0 : 1;
    HudTextFill texts[GROUP_ELEMENTS];
    int32_t n = 0;
    texts[n++] = {1, scnCompetitionTitleText, 18 + d};
    texts[n++] = {2, groupText, 19 + d};
    const int32_t anim[1] = {GROUP_ANIM};
    HudQuadCall quads[GROUP_QUADS];
    int32_t first = panelPlain(&p.s) ? 124 : 130, second = panelPlain(&p.s) ? 128 : 134;
    // Even quads take slots from first, odd ones from second. On a plain panel quad 4 gets 124 + 2
    // = 126 and quad 5 gets 128 + 2 = 130.
    for (int32_t q = 0; q < GROUP_QUADS; q++)
        quads[q] = HudQuadCall{q, scnGroupEmblemQuad, (q % 2 ? second : first) + q / 2};
    const PanelLook look = {anim, 1, GROUP_ELEMENTS, texts, n, GROUP_QUADS, quads, GROUP_QUADS, 0};
    panelBuild(&p.s, look, 0);
    // The cells, one fill each so the filter can answer per element.
    UiSprite *sp = panelSprite(&p.s, 0);
    for (int32_t c = 0; c < 7; c++) {
        const HudTextFill caption = {kColumns[c][0], nullptr, kColumns[c][1] + d};
        hudFillTexts(p.s.elements, sp, &caption, 1);
        for (int32_t t = 0; t < 4; t++) {
            // Cells follow their caption, one a team. Column 2 has caption element 13 and slot 35,
            // so team 1 is element 15 with slot 37 + d. The slots do not rise with the columns:
            // column 3 goes back to slot 30.
            s_fillElement = kColumns[c][0] + 1 + t;
            scnGroupCellText(p.table.teams[t], c, p.cells[s_fillElement], CELL);
            const HudTextFill cell = {s_fillElement, cellText, kColumns[c][1] + 1 + t + d};
            hudFillTexts(p.s.elements, sp, &cell, 1);
        }
    }
    for (int32_t k = 0; k < CROSS_CELLS; k++) {
        // Element and slot both run with k. For k = 3 the pair is (2, 1), so element 41 shows team
        // 2's result against team 1 from slot 58 + d.
        s_fillElement = 38 + k;
        scnGroupResultTextFor(p.table, kPairs[k][0], kPairs[k][1], p.cells[s_fillElement]);
        const HudTextFill cell = {s_fillElement, cellText, 55 + k + d};
        hudFillTexts(p.s.elements, sp, &cell, 1);
    }
    int32_t g = panelGroup(&p.s);
    if (g == 1) {
        // Elements 4 to 7 are the cells of column 0, the four places.
        const HudTextColor black[4] = {{4, {0, 0, 0, 255}}, {5, {0, 0, 0, 255}}, {6, {0, 0, 0, 255}},
                                       {7, {0, 0, 0, 255}}};
        hudSetTextColors(p.s.elements, black, 4);
    } else if (g == 5) {
        HudTextColor captions[7];
        for (int32_t c = 0; c < 7; c++)
            captions[c] = HudTextColor{kColumns[c][0], {255, 211, 123, 255}};
        hudSetTextColors(p.s.elements, captions, 7);
    }
}

// ------------------------------------------------------------ panel 10

struct LeaguePanel {
    InfoPanelState s;
    ScnLeagueTable table;
    int32_t first;
    char texts[LEAGUE_ELEMENTS][CELL * 2];
};
LeaguePanel s_lg;
InfoPanelState *s_lgOpen;
HudTextFill s_lgFills[LEAGUE_ELEMENTS];

const char *leagueTextOf(int32_t e)
{
    // Elements 3-12 show value A, 14-23 the team name and 25-34 value B, each for the ten rows
    // from p.first on. With p.first = 10, elements 5, 16 and 27 all belong to row 12. Any other
    // element gets an empty string.
    LeaguePanel &p = s_lg;
    char *out = p.texts[e];
    out[0] = 0;
    if (e >= 3 && e <= 12)
        scnLeagueValueText(p.table, p.first + e - 3, 0, out, CELL * 2);
    else if (e >= 25 && e <= 34)
        scnLeagueValueText(p.table, p.first + e - 25, 1, out, CELL * 2);
    else if (e >= 14 && e <= 23) {
        // The last page may reach past the table, so the row is checked against the array and the
        // count before it is read. A row without a team shows a blank.
        int32_t r = p.first + e - 14;
        const char *name = r < LEAGUE_ROWS && r < p.table.count && p.table.rows[r].teamId >= 0
                               ? dbTeamName(p.table.rows[r].teamId, 1)
                               : nullptr;
        std::snprintf(out, CELL * 2, "%s", name && *name ? name : kBlank);
    }
    return out;
}

// A filter is not told its element, so the number is built into the function: one instance for
// each element, all ending in leagueTextOf.
template <int32_t E>
const char *leagueFilter(const char *)
{
    return leagueTextOf(E);
}

const char *captionA(const char *) { return scnMsgText(MSG_COL_A); }
const char *captionName(const char *) { return scnMsgText(MSG_COL_NAME); }
const char *captionB(const char *) { return scnMsgText(MSG_COL_B); }

template <int32_t... Es>
void leagueFillsOf(int32_t d, std::integer_sequence<int32_t, Es...>)
{
    ((s_lgFills[Es] = HudTextFill{Es, leagueFilter<Es>, 67 + Es + d}), ...);
}

void leagueFills(int32_t d)
{
    // Every element first gets its own row filter and slot 67 + element + d; element 14 on a plain
    // panel has slot 81. The lines after this replace the filters of the title and caption
    // elements, so they must come second.
    leagueFillsOf(d, std::make_integer_sequence<int32_t, LEAGUE_ELEMENTS>{});
    s_lgFills[0].filter = nullptr;
    s_lgFills[1].filter = scnRoundCaptionText;
    s_lgFills[2].filter = captionA;
    s_lgFills[13].filter = captionName;
    s_lgFills[24].filter = captionB;
}

bool rowText(int32_t e) { return (e >= 3 && e <= 12) || (e >= 14 && e <= 23) || (e >= 25 && e <= 34); }

void leagueColours()
{
    int32_t g = panelGroup(&s_lg.s);
    if (g != 1 && g != 2)
        return;
    uint8_t r = g == 1 ? 184 : 255, gg = g == 1 ? 35 : 255, b = g == 1 ? 0 : 255;
    const HudTextColor c[3] = {{2, {r, gg, b, 255}}, {13, {r, gg, b, 255}}, {24, {r, gg, b, 255}}};
    hudSetTextColors(s_lg.s.elements, c, 3);
}

// Runs one step a call and returns 1 once the last page has gone. A page is filled and faded in
// (1), held (2), faded out (3) and followed by the next (4). With 23 rows p.first goes 0, 10, 20;
// then 30 is not below 23, so step 5 reaches the default case and ends the run.
int32_t scnLeagueSeq()
{
    LeaguePanel &p = s_lg;
    InfoPanelState &s = p.s;
    int32_t done = 0;
    switch (s.step) {
    case 0:
        p.first = 0;
        s.step = 1;
        [[fallthrough]];
    case 1: {
        // The filters read p.first, so the texts are refreshed only after it has been set for the
        // page.
        hudRefreshTexts(s.elements, panelSprite(&s, 0), s_lgFills, LEAGUE_ELEMENTS);
        leagueColours();
        // Row texts start at the fade's present value and follow it from there; title and captions
        // stay at 255 through every page change.
        for (int32_t e = 0; e < LEAGUE_ELEMENTS; e++)
            panelTextShow(&s, e, 1, uint8_t(rowText(e) ? s.fade.value : 255));
        panelFadeIn(&s);
        hudDelaySet(&s.delay, p.table.pageTime);
        s.step = 2;
        break;
    }
    case 2:
        // A delay that has run out ends the test, so an advance request raised on the same frame
        // is not taken here and stays for later.
        if (hudDelayStep(&s.delay) || scnPanelTakeAny()) {
            panelFadeTo(&s, 0);
            s.step = 3;
        }
        break;
    case 3:
        if (!hudTweenActive(&s.fade))
            s.step = 4;
        break;
    case 4:
        p.first += PAGE_ROWS;
        s.step = p.first < p.table.count ? 1 : 5;
        break;
    default:
        hudTweenSetValue(&s.fade, s.fade.value);
        s.fade.target = s.fade.value;
        done = 1;
        break;
    }
    // The fade moves after the switch, whatever the step. Step 3 thus sees the end of the fade on
    // a later call, when the last alpha has already been written.
    if (hudTweenActive(&s.fade)) {
        int32_t a = hudTweenStep(&s.fade);
        for (int32_t e = 0; e < LEAGUE_ELEMENTS; e++)
            if (rowText(e))
                hudElementTextSetAlpha(panelText(&s, e), uint8_t(a));
    }
    return done;
}

}  // namespace

// ------------------------------------------------------------ fetches and cells

void scnGroupFetchFrom(const ScnCareerPanels &c, ScnGroupTable *out)
{
    std::memset(out, 0, sizeof *out);
    for (int32_t i = 0; i < 4; i++)
        out->teams[i] = c.group[i];
    int32_t legs = c.hasEntry ? c.legs : 1;
    // Only legs 0 and 1 have a matrix; further legs are not shown.
    for (int32_t leg = 0; leg < legs && leg < 2; leg++)
        for (int32_t j = 0; j < 4; j++)
            for (int32_t k = 0; k < 4; k++) {
                // A team has no result against itself, so the diagonal is forced to 0. Codes
                // outside 1 to 3 become 0 as well, which resultMessage turns into an empty text.
                uint8_t code = j == k ? 0 : c.results[leg][j][k];
                out->results[leg][j][k] = code >= 1 && code <= 3 ? code : 0;
            }
    out->twoLeg = legs != 1;
}

void scnGroupCellText(const ScnGroupTeam &t, int32_t column, char *out, uint32_t size)
{
    int32_t v = 0, cap = 99;
    switch (column) {
    case 0: {
        // Place 0 to 4 is shown as it is; anything else, negative values included, is shown as 4.
        int32_t place = t.standing >= 5 || t.standing < 0 ? 4 : t.standing;
        std::snprintf(out, size, "%d", int(place));
        return;
    }
    case 1: v = t.b[0]; break;
    case 2: v = t.b[1]; break;
    case 3: v = t.b[2]; break;
    case 4: v = t.w[0]; cap = 999; break;
    case 5: v = t.w[1]; cap = 999; break;
    default: v = t.b[3]; cap = 255; break;
    }
    // Values are cut at their column's cap and have at least two digits: 7 gives "07", and 1200 in
    // column 4 or 5 gives "999".
    std::snprintf(out, size, "%02d", int(v > cap ? cap : v));
}

void scnGroupResultTextFor(const ScnGroupTable &g, int32_t home, int32_t away, char out[16])
{
    out[0] = 0;
    cellAppend(out, resultMessage(g.results[0][home][away]));
    // With two legs the texts are parted by a space, and an empty second result is filled with two
    // spaces. The cell is then never empty, so the blank below serves single-leg groups.
    if (g.twoLeg) {
        cellAppend(out, " ");
        const char *second = resultMessage(g.results[1][home][away]);
        cellAppend(out, *second ? second : "  ");
    }
    if (!out[0])
        std::snprintf(out, CELL, "%s", kBlank);
}

void scnLeagueFetchFrom(const ScnCareerPanels &c, int32_t argument, ScnLeagueTable *out)
{
    std::memset(out, 0, sizeof *out);
    // After the memset a team number would be 0, which counts as a team. Rows past the count need
    // -1 so that names and values come out blank.
    for (ScnLeagueRow &r : out->rows)
        r.teamId = -1;
    int32_t n = c.hasEntry ? c.leagueCount : 0;
    out->count = n < 0 ? 0 : n > LEAGUE_ROWS ? LEAGUE_ROWS : n;
    for (int32_t i = 0; i < out->count; i++)
        out->rows[i] = c.league[i];
    // Rounds up to whole pages and keeps at least one, so the division below has a divisor. 23
    // rows give (23 + 9) / 10 = 3 pages, and an argument of 300 holds each for 100.
    out->pages = (out->count + 9) / 10;
    if (out->pages < 1)
        out->pages = 1;
    out->pageTime = argument / out->pages;
}

void scnLeagueValueText(const ScnLeagueTable &t, int32_t row, int32_t which, char *out, uint32_t size)
{
    // The range is tested before the row is read, because the last page can ask for rows past the
    // array.
    if (row < 0 || row >= LEAGUE_ROWS || t.rows[row].teamId == -1) {
        std::snprintf(out, size, "%s", kBlank);
        return;
    }
    std::snprintf(out, size, "%d", int(which ? t.rows[row].valueB : t.rows[row].valueA));
}

// ------------------------------------------------------------ panel 9

void scnGroupPanelOpen(int32_t argument)
{
    if (mflLogoGroup() == 0)
        return;
    // The memset wipes the panel state too, so it must come before panelBegin. When the early
    // return is taken nothing is begun, and the next step reports 1 if s_gpOpen is null.
    std::memset(&s_gp, 0, sizeof s_gp);
    panelBegin(&s_gp.s, &s_gpOpen, argument);
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    scnGroupFetchFrom(c, &s_gp.table);
    groupBuild();
    panelShowAll(&s_gp.s, 1);
    panelAlphaAll(&s_gp.s, 255);
}

int32_t scnGroupPanelStep()
{
    if (!s_gpOpen)
        return 1;
    return hudDelayStep(&s_gp.s.delay) || scnPanelTakeAny();
}

void scnGroupPanelClose() { panelClose(&s_gp.s, &s_gpOpen); }

// ------------------------------------------------------------ panel 10

void scnLeaguePanelOpen(int32_t argument)
{
    int32_t g = mflLogoGroup();
    if (g == 0 || g == 6)
        return;
    std::memset(&s_lg, 0, sizeof s_lg);
    panelBegin(&s_lg.s, &s_lgOpen, argument);
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    scnLeagueFetchFrom(c, argument, &s_lg.table);
    // The fill table must be ready before panelBuild, which gets it through the look; panelPlain
    // in turn needs the state from panelBegin.
    leagueFills(panelPlain(&s_lg.s) ? 0 : 1);
    const int32_t anim[1] = {LEAGUE_ANIM};
    const PanelLook look = {anim, 1, LEAGUE_ELEMENTS, s_lgFills, LEAGUE_ELEMENTS, 0, nullptr, 0, 0};
    panelBuild(&s_lg.s, look, 0);
    hudSpriteGroupSetVisible(s_lg.s.sprites, 1);
    panelAlphaAll(&s_lg.s, 255);
}

int32_t scnLeaguePanelStep()
{
    if (!s_lgOpen)
        return 1;
    // When the pages have run out the right side is not evaluated, so a finish request stays
    // raised. Otherwise that request closes the panel in the middle of a page.
    return scnLeagueSeq() || scnPanelTakeFlag0();
}

void scnLeaguePanelClose() { panelClose(&s_lg.s, &s_lgOpen); }
