// The team lists (HUD slot 5): per screen side two columns of names, the
// players coming on and going off in the team's waiting changes, opened on
// request; and the change panel (slot 6): up to two entries of two players
// each, opened during a substitution.  While either is up the panels under
// it stay hidden (the settle countdown).
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/core/ui_xform.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// Runs two overlays on one pattern: the public show and hide calls only set flags, and the slot's
// step later builds or tears down the sprites to match. The team lists are filled from the match
// records by hudTeamListsRebuild, the change panel by its caller through hudChangePanelSet; both
// ignore new data while shown, so the data must go in before the show call. The builders turn the
// row counts into a sprite frame and write names and numbers into attached quads. The shown and
// opacity handlers likewise change only flags or a tween, which the next step applies.
enum : uint32_t { FLAG_PENDING = 1u << 0, FLAG_SHOWN = 1u << 1, FLAG_CHANGED = 1u << 2, FLAG_VISIBLE = 1u << 3 };
enum : int32_t {
    SIDES = 2,
    ROWS = 7,
    LIST_QUADS = 15,
    QUAD_TEAM = 14,
    NO_SLOT = 255,
    SUB_ENTRIES = 7,
    COLOUR_LIGHT = 0,
    COLOUR_DARK = 1,
    CHANGE_QUADS = 12,
    CHANGE_ENTRIES = 2,
    CHANGE_ANIM = 10,
    CHANGE_ANCHOR = 73,
    CHANGE_TEXT_A = 16,
    CHANGE_TEXT_B = 17,
    TEAM_KIND = 1,
};

// Only the first count entries of slots are valid; a rebuild resets the count and leaves old bytes
// behind it.
struct List {
    int32_t count;
    uint8_t slots[ROWS];
};

// FLAG_SHOWN is the wanted state and built the actual one. They differ until the step has run, and
// also after it when both lists are empty.
struct TeamList {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    uint32_t flags;
    List a, b;
    int32_t built;
};
TeamList s_lists[SIDES];

const int32_t kListAnim[SIDES] = {8, 9};
const int32_t kListAnchor[SIDES] = {41, 56};
// The box after the two runs of seven name boxes: anchor plus QUAD_TEAM, so 41 + 14 = 55 and 56 +
// 14 = 70.
const int32_t kListTeamBox[SIDES] = {55, 70};

// The exclusive or swaps the pair when the low bit of endsSwapped is set: side 0 gives team 1 and
// side 1 gives team 0.
int32_t teamOfSide(int32_t s) { return s ^ (gameSettings.endsSwapped & 1); }

void colour(UiQuad *q, int32_t c)
{
    uint8_t rgba[4];
    uiGetColor(c, rgba);
    if (q)
        uiQuadSetColor(q, rgba);
}

void nameRow(UiQuad *q, const UiSprite *sp, int32_t team, int32_t slot, int32_t box, int32_t anchor, int32_t c)
{
    if (!q)
        return;
    hudQuadFitLabel(q, mflNameLabel(team, slot), sp, box, anchor, 1);
    colour(q, c);
}

void numberRow(UiQuad *q, const UiSprite *sp, int32_t team, int32_t slot, int32_t box, int32_t anchor, int32_t c)
{
    if (!q)
        return;
    hudQuadFitLabel(q, mflNumberLabel(team, slot), sp, box, anchor, 1);
    colour(q, c);
}

// ---------------------------------------------------------------- team lists

UiSprite *listSprite(const TeamList &l) { return hudSpriteGroupSprite(l.sprites, 0); }
UiSpriteAttach *listGroup(const TeamList &l) { return hudGroupElement(l.elements, 0); }

// Clears the handles together with built, so that a later step neither uses a destroyed group nor
// takes the list for standing.
void listTeardown(TeamList &l)
{
    hudGroupDestroy(l.elements);
    hudSpriteGroupDestroy(l.sprites);
    l.elements = nullptr;
    l.sprites = nullptr;
    l.built = 0;
}

void listBuild(TeamList &l, int32_t s)
{
    int32_t rows = l.a.count > l.b.count ? l.a.count : l.b.count;
    // With both lists empty nothing is made and built stays 0. The step has already used up the
    // request, so it takes another show call to try again.
    if (rows <= 0)
        return;
    l.sprites = hudSpriteGroupCreate(hudLayoutId(), &kListAnim[s], 1);
    l.elements = hudGroupCreate(1);
    UiSprite *sp = listSprite(l);
    // The frame follows the longer column: three players on and one off gives frame 2.
    hudSpriteGoToFrame(sp, rows - 1);
    hudGroupSetElement(l.elements, 0, hudAttachQuadGroup(sp, kListAnchor[s], LIST_QUADS));
    int32_t team = teamOfSide(s);
    int32_t anchor = kListAnchor[s];
    for (int32_t r = 0; r < ROWS; r++) {
        // Quads 0 to 6 belong to list a and 7 to 13 to list b, with the boxes in step: row 2 of
        // side 0 uses box 43 for a and box 50 for b. Rows past a list's count get no label.
        UiQuad *qa = hudAttachedQuad(listGroup(l), r), *qb = hudAttachedQuad(listGroup(l), ROWS + r);
        if (r < l.a.count)
            nameRow(qa, sp, team, l.a.slots[r], anchor + r, anchor, COLOUR_DARK);
        if (r < l.b.count)
            nameRow(qb, sp, team, l.b.slots[r], anchor + ROWS + r, anchor, COLOUR_LIGHT);
    }
    hudQuadSetTeamTexture(hudAttachedQuad(listGroup(l), QUAD_TEAM), team, TEAM_KIND, sp, kListTeamBox[s], anchor);
    hudOverlaySetVisible(l.sprites, l.elements, (l.flags & FLAG_VISIBLE) != 0);
    hudSpriteGroupSetAlpha(l.sprites, 255);
    l.built = 1;
}

void listStep(int32_t s)
{
    TeamList &l = s_lists[s];
    // The request is dropped before the wanted state is compared with the built one, so it is
    // tried once. A hide and a show between two steps leave both states equal, and the standing
    // sprites keep their old names.
    if (l.flags & FLAG_PENDING) {
        l.flags &= ~FLAG_PENDING;
        if ((l.flags & FLAG_SHOWN) && !l.built)
            listBuild(l, s);
        else if (!(l.flags & FLAG_SHOWN) && l.built)
            listTeardown(l);
    }
    if ((l.flags & FLAG_CHANGED) && l.built)
        hudOverlaySetVisible(l.sprites, l.elements, (l.flags & FLAG_VISIBLE) != 0);
    // Dropped even when nothing is built, because listBuild reads FLAG_VISIBLE for itself.
    l.flags &= ~FLAG_CHANGED;
    if (l.built)
        hudSettleStart();
    if (hudTweenActive(&l.alpha))
        hudOverlaySetAlpha(l.sprites, l.elements, uint8_t(hudTweenStep(&l.alpha)));
}

void listsStep()
{
    for (int32_t s = 0; s < SIDES; s++)
        listStep(s);
}

void listsDestroy()
{
    for (TeamList &l : s_lists) {
        // Must come before the memset, which wipes the handles that the teardown needs.
        listTeardown(l);
        std::memset(&l, 0, sizeof l);
    }
}

void listsShown(int32_t b)
{
    // Changes FLAG_VISIBLE and not FLAG_SHOWN: a list hidden this way stays built, and its step
    // goes on restarting the settle countdown.
    for (TeamList &l : s_lists)
        l.flags = (b ? l.flags | FLAG_VISIBLE : l.flags & ~FLAG_VISIBLE) | FLAG_CHANGED;
}

void listsOpacity(int32_t a)
{
    for (TeamList &l : s_lists) {
        hudTweenSetTarget(&l.alpha, a);
        hudTweenSetSteps(&l.alpha, 0);
    }
}

// Searches the whole range from..to, entries before the one being listed as well as those after
// it.
bool goesOff(const TeamSheet &sh, int32_t from, int32_t to, uint8_t slot)
{
    for (int32_t k = from; k < to; k++)
        if (sh.subs[k].off == slot)
            return true;
    return false;
}

// ---------------------------------------------------------------- change panel

struct ChangePanel {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    uint32_t flags;
    int32_t count;
    uint32_t entries[CHANGE_ENTRIES][3];   // team, the slot of list 0, the slot of list 1
    int32_t built;
};
ChangePanel s_change;

const HudTextFill kChangeTexts[2] = {{1, nullptr, CHANGE_TEXT_A}, {2, nullptr, CHANGE_TEXT_B}};
// Boxes per entry row: list 0 name, list 1 name, list 0 number, list 1
// number, the team texture.
const int32_t kChangeBoxes[CHANGE_ENTRIES][5] = {{73, 77, 71, 75, 79}, {74, 78, 72, 76, 80}};

UiSprite *changeSprite() { return hudSpriteGroupSprite(s_change.sprites, 0); }
UiSpriteAttach *changeGroup() { return hudGroupElement(s_change.elements, 0); }

void changeVisible(uint8_t v) { hudOverlaySetVisible(s_change.sprites, s_change.elements, v); }

void changeTeardown()
{
    hudGroupDestroy(s_change.elements);
    hudSpriteGroupDestroy(s_change.sprites);
    s_change.elements = nullptr;
    s_change.sprites = nullptr;
    s_change.built = 0;
}

void changeBuild()
{
    // As with the lists, an empty panel uses up the show request without building anything.
    if (s_change.count <= 0)
        return;
    const int32_t anim = CHANGE_ANIM;
    s_change.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    // Element 0 takes the quads; 1 and 2 are left for the two texts of kChangeTexts.
    s_change.elements = hudGroupCreate(3);
    UiSprite *sp = changeSprite();
    // One entry gives frame 0 and two give frame 1. The clamp in hudChangePanelSet keeps the count
    // within kChangeBoxes too.
    hudSpriteGoToFrame(sp, s_change.count - 1);
    hudGroupSetElement(s_change.elements, 0, hudAttachQuadGroup(sp, CHANGE_ANCHOR, CHANGE_QUADS));
    hudFillTexts(s_change.elements, sp, kChangeTexts, 2);
    for (int32_t e = 0; e < s_change.count; e++) {
        int32_t team = int32_t(s_change.entries[e][0] & 1);
        int32_t in = int32_t(s_change.entries[e][1]), out = int32_t(s_change.entries[e][2]);
        const int32_t *box = kChangeBoxes[e];
        // Quads are ordered by kind and then by entry: names 0 to 3, numbers 4 to 7, team textures
        // 8 and 9. Entry 1 therefore uses quads 1, 3, 5, 7 and 9.
        nameRow(hudAttachedQuad(changeGroup(), e), sp, team, in, box[0], CHANGE_ANCHOR, COLOUR_DARK);
        nameRow(hudAttachedQuad(changeGroup(), 2 + e), sp, team, out, box[1], CHANGE_ANCHOR, COLOUR_LIGHT);
        numberRow(hudAttachedQuad(changeGroup(), 4 + e), sp, team, in, box[2], CHANGE_ANCHOR, COLOUR_DARK);
        numberRow(hudAttachedQuad(changeGroup(), 6 + e), sp, team, out, box[3], CHANGE_ANCHOR, COLOUR_LIGHT);
        hudQuadSetTeamTexture(hudAttachedQuad(changeGroup(), 8 + e), team, TEAM_KIND, sp, box[4], CHANGE_ANCHOR);
    }
    changeVisible(uint8_t((s_change.flags & FLAG_VISIBLE) != 0));
    hudSpriteGroupSetAlpha(s_change.sprites, 255);
    s_change.built = 1;
}

void changeStep()
{
    if (s_change.flags & FLAG_PENDING) {
        s_change.flags &= ~FLAG_PENDING;
        if ((s_change.flags & FLAG_SHOWN) && !s_change.built)
            changeBuild();
        else if (!(s_change.flags & FLAG_SHOWN) && s_change.built)
            changeTeardown();
    }
    if ((s_change.flags & FLAG_CHANGED) && s_change.built)
        changeVisible(uint8_t((s_change.flags & FLAG_VISIBLE) != 0));
    s_change.flags &= ~FLAG_CHANGED;
    if (s_change.built) {
        hudSettleStart();
        // The depth is asked for anew on each step instead of being fixed at build.
        if (UiSprite *sp = changeSprite())
            uiSpriteSetDepth(sp, hudSpriteDepth());
    }
    if (hudTweenActive(&s_change.alpha))
        hudOverlaySetAlpha(s_change.sprites, s_change.elements, uint8_t(hudTweenStep(&s_change.alpha)));
}

void changeDestroy()
{
    changeTeardown();
    std::memset(&s_change, 0, sizeof s_change);
}

void changeShown(int32_t b)
{
    s_change.flags = (b ? s_change.flags | FLAG_VISIBLE : s_change.flags & ~FLAG_VISIBLE) | FLAG_CHANGED;
}

void changeOpacity(int32_t a)
{
    hudTweenSetTarget(&s_change.alpha, a);
    hudTweenSetSteps(&s_change.alpha, 0);
}

}  // namespace

// ---------------------------------------------------------------- team lists

void hudTeamListsBuild()
{
    // Forgets the sprite and element handles without destroying them, so no list may be standing
    // when this is called.
    std::memset(s_lists, 0, sizeof s_lists);
    for (TeamList &l : s_lists)
        l.alpha.value = l.alpha.target = 255;
    hudRegisterSlot(HUD_SLOT_TEAM_LISTS, listsStep, listsDestroy);
    hudSetSlotHandlers(HUD_SLOT_TEAM_LISTS, listsShown, listsOpacity);
}

// The waiting changes of the team: list A who comes on (and does not go
// off again in a later change), list B who goes off.
void hudTeamListsRebuild()
{
    for (int32_t s = 0; s < SIDES; s++) {
        TeamList &l = s_lists[s];
        // A list on show keeps its data, so that counts and built rows agree; hide it first to
        // take in new changes.
        if (l.flags & FLAG_SHOWN)
            continue;
        int32_t team = teamOfSide(s);
        const TeamSheet &sh = g_teamSheet[team];
        // The window of waiting entries: with subsNext 1, subsMade 1 and subsPending 2 it covers
        // entries 1 and 2. The cap keeps it inside the seven entries read from the sheet.
        int32_t from = matchState.subsNext[team];
        int32_t to = matchState.subsMade[team] + matchState.subsPending[team];
        if (to > SUB_ENTRIES)
            to = SUB_ENTRIES;
        l.a.count = l.b.count = 0;
        for (int32_t k = from; k < to; k++) {
            const TeamSubEntry &e = sh.subs[k];
            // If 12 comes on for 5 and 14 then comes on for 12, list a gets only 14 while list b
            // gets 5 and 12.
            if (e.on != NO_SLOT && !goesOff(sh, from, to, e.on) && l.a.count < ROWS)
                l.a.slots[l.a.count++] = e.on;
            if (e.off != NO_SLOT && l.b.count < ROWS)
                l.b.slots[l.b.count++] = e.off;
        }
    }
}

void hudTeamListsShow()
{
    for (TeamList &l : s_lists)
        l.flags |= FLAG_PENDING | FLAG_SHOWN | FLAG_CHANGED | FLAG_VISIBLE;
}

void hudTeamListsHide()
{
    // The sprites stand until the next step sees the request; FLAG_VISIBLE is left as it was.
    for (TeamList &l : s_lists)
        l.flags = (l.flags | FLAG_PENDING) & ~FLAG_SHOWN;
}

int32_t hudTeamListBuilt(int32_t side) { return s_lists[side & 1].built; }
int32_t hudTeamListCount(int32_t side, int32_t list) { return list ? s_lists[side & 1].b.count : s_lists[side & 1].a.count; }

// ---------------------------------------------------------------- change panel

void hudChangePanelBuild()
{
    std::memset(&s_change, 0, sizeof s_change);
    s_change.alpha.value = s_change.alpha.target = 255;
    hudRegisterSlot(HUD_SLOT_CHANGE_PANEL, changeStep, changeDestroy);
    hudSetSlotHandlers(HUD_SLOT_CHANGE_PANEL, changeShown, changeOpacity);
}

void hudChangePanelSet(int32_t n, const uint32_t (*entries)[3])
{
    if (s_change.flags & FLAG_SHOWN)
        return;
    // A negative count becomes 0 and anything above two becomes 2. With a null entries pointer the
    // count still changes and the rows keep their former contents.
    n = n < 0 ? 0 : n > CHANGE_ENTRIES ? CHANGE_ENTRIES : n;
    s_change.count = n;
    for (int32_t e = 0; entries && e < n; e++)
        std::memcpy(s_change.entries[e], entries[e], sizeof s_change.entries[e]);
}

void hudChangePanelShow() { s_change.flags |= FLAG_PENDING | FLAG_SHOWN | FLAG_CHANGED | FLAG_VISIBLE; }
void hudChangePanelHide() { s_change.flags = (s_change.flags | FLAG_PENDING) & ~FLAG_SHOWN; }
// Turns 1 only after a step has handled the show call, and stays 0 for a count of 0.
int32_t hudChangePanelBuilt() { return s_change.built; }
