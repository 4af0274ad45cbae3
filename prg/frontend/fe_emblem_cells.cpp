// The shared emblem cells: one emblem set for the screens that show teams
// by their emblems (the team-select grid, the kit panel, the draw and the
// shop) and 133 textured quads in two groups.
#include "prg/frontend/fe_grid.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/team/emb_set.h"

namespace {

enum : int32_t {
    PAIR_FIRST = 131,             // cells 131 and 132: the pair group
    GROUP_KIND = 3,
    TEAM_ALIAS_FROM = 291,        // shows TEAM_ALIAS_TO's emblem
    TEAM_ALIAS_TO = 211,
    TEAM_HIDDEN_A = 205,
    TEAM_HIDDEN_B = 207,
};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};

// The emblem set is shared by both groups. A non-null entry in cells is a live quad held by the
// group that groupOf gives for its index, so the pointer and the group membership have to change
// together. The groups are made on demand by the first cell that needs them.
struct EmblemCells {
    UiEmblemSet *set;
    UiQuad *cells[FE_EMBLEM_CELLS];
    UiGroup *group;
    UiGroup *pairGroup;
};
EmblemCells s_cells;

// A hidden team's cell still gets its quad, texture and size; it is only switched invisible.
bool hiddenTeam(int32_t team) { return team == TEAM_HIDDEN_A || team == TEAM_HIDDEN_B || team == FE_GRID_EMPTY; }

bool isPair(int32_t cell) { return cell >= PAIR_FIRST; }

// Returns a reference, so create can store a newly made group through it.
UiGroup *&groupOf(int32_t cell) { return isPair(cell) ? s_cells.pairGroup : s_cells.group; }

// The quad shows the team's emblem at its own size; an emblem the set
// does not hold leaves it untextured.
void texture(UiQuad *q, int32_t kind, int32_t team, bool alias)
{
    // An empty cell looks up team 0, so the set is not asked for the empty marker. With alias on,
    // 291 looks up 211, and other teams look up themselves.
    int32_t shown = team == FE_GRID_EMPTY ? 0 : alias && team == TEAM_ALIAS_FROM ? TEAM_ALIAS_TO : team;
    const float *uv = nullptr;
    // Stays 0 by 0 if the lookup writes no size, which gives the quad no area.
    float rect[2] = {0, 0};
    UiTexRef *tex = uiEmblemGetTeamTexture(s_cells.set, kind, shown, &uv, rect);
    uiQuadSetTexture(q, tex);
    if (tex && uv)
        uiQuadSetUvNormalized(q, uv);
    uiQuadSetRect(q, 0.0f, 0.0f, rect[0], rect[1]);
    // Tests the team passed in, not the one looked up. This also overrides an earlier
    // feEmblemCellShow, so a caller that wants the cell hidden must hide it again after changing
    // its team.
    uiQuadSetVisible(q, hiddenTeam(team) ? 0 : 1);
}

void create(int32_t cell, int32_t kind, int32_t team, float x, float y, float depth, bool alias)
{
    if (cell < 0 || cell >= FE_EMBLEM_CELLS)
        return;
    // Clears the old quad first, so creating a cell twice replaces it. Otherwise the old quad
    // would stay in the group with nothing pointing to it.
    feEmblemCellRemove(cell);
    UiGroup *&g = groupOf(cell);
    if (!g) {
        g = uiGroupCreate();
        if (!g)
            return;
        g->kind = GROUP_KIND;
        // The depth counts only for the cell that makes the group; later cells join at the depth
        // already set.
        uiGroupSetDepth(g, depth);
        uiGroupSetVisible(g, 1);
    }
    UiQuad *q = uiGroupAddQuad(g);
    if (!q)
        return;
    const float pos[4] = {x, y, 0.0f, 1.0f};
    uiQuadSetPos(q, pos);
    uiQuadSetColor(q, kWhite);
    texture(q, kind, team, alias);
    s_cells.cells[cell] = q;
}

}  // namespace

void feEmblemSetCreate()
{
    // Makes repeated calls harmless, which feEmblemLoad relies on when it calls this before each
    // load.
    if (s_cells.set)
        return;
    s_cells.set = uiEmblemSetCreate(FE_EMBLEM_TEXTURES);
    uiEmblemSetUseFirstVariant(s_cells.set);
}

int32_t feEmblemSetExists() { return s_cells.set ? 1 : 0; }

void feEmblemLoad(int32_t kind, int32_t team)
{
    feEmblemSetCreate();
    uiEmblemLoadTeam(s_cells.set, kind, team);
}

void feEmblemRelease(int32_t kind, int32_t team)
{
    if (s_cells.set)
        uiEmblemReleaseTeam(s_cells.set, kind, team);
}

void feEmblemCellCreate(int32_t cell, int32_t kind, int32_t team, float x, float y, float depth)
{
    create(cell, kind, team, x, y, depth, true);
}

void feEmblemPairCellCreate(int32_t cell, int32_t kind, int32_t team, float x, float y, float depth)
{
    // Without the alias, team 291 asks for its own emblem here. The group still follows from the
    // cell number, not from which create function was called.
    create(cell, kind, team, x, y, depth, false);
}

void feEmblemCellSetTeam(int32_t cell, int32_t kind, int32_t team)
{
    if (UiQuad *q = feEmblemCell(cell))
        texture(q, kind, team, true);
}

void feEmblemCellShow(int32_t cell, int32_t on)
{
    if (UiQuad *q = feEmblemCell(cell))
        uiQuadSetVisible(q, uint8_t(on ? 1 : 0));
}

void feEmblemCellRemove(int32_t cell)
{
    UiQuad *q = feEmblemCell(cell);
    if (!q)
        return;
    uiGroupRemoveQuad(groupOf(cell), q);
    s_cells.cells[cell] = nullptr;
}

void feEmblemCellTint(int32_t cell, int32_t marked)
{
    if (UiQuad *q = feEmblemCell(cell))
        uiQuadSetColor(q, marked == 1 ? kGrey : kWhite);
}

void feEmblemCellsFree()
{
    // The quads go before the group, since removing one needs the group pointer, and this also
    // nulls their cells entries.
    for (int32_t c = 0; c < PAIR_FIRST; c++)
        feEmblemCellRemove(c);
    if (s_cells.group)
        uiGroupDestroy(s_cells.group);
    s_cells.group = nullptr;
}

void feEmblemPairFree()
{
    for (int32_t c = PAIR_FIRST; c < FE_EMBLEM_CELLS; c++)
        feEmblemCellRemove(c);
    if (s_cells.pairGroup)
        uiGroupDestroy(s_cells.pairGroup);
    s_cells.pairGroup = nullptr;
}

void feEmblemSetFree()
{
    feEmblemCellsFree();
    if (s_cells.set)
        uiEmblemSetFree(s_cells.set);
    s_cells.set = nullptr;
}

// The range test lets the callers pass an unused or out-of-range cell: they get null and do
// nothing.
UiQuad *feEmblemCell(int32_t cell) { return cell >= 0 && cell < FE_EMBLEM_CELLS ? s_cells.cells[cell] : nullptr; }
