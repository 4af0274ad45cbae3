// The plan-source panel: 17 items in four sections (the plan being edited,
// ten stored-plan slots in two rows of five, the team's own plan, five
// actions), a pulsing cursor frame, a mark on the first choice of a copy,
// a caption naming the cursor item and a dimming cover for dialogs.
#include "prg/teamplan/screen/tps_plansource.h"

#include <cstdio>
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t {
    PANEL_W = 152,
    PANEL_H = 234,
    CELL_W = 22,
    CELL_H = 15,
    CELL_STEP_X = 27,
    SLOT_ROW_STEP = 34,
    ROW = 5,                       // items in a row of the slots and actions
    SECTIONS = 4,
    SECTION_SLOTS = 1,
    SECTION_OWN = 2,
    SECTION_ACTIONS = 3,
    TITLE_W = 146,
    TITLE_H = 16,
    CAPTION_W = 144,
    NAME_X = 38,
    EMPTY_TEXT = 4,
    // Text numbers run on: 0 to 3 are the section titles, 4 the empty slot, and 5 to 9 the five
    // actions.
    FIRST_ACTION_TEXT = 5,
    GLIDE_STEP = 16,
    EMBLEM_Z = 1,
    GROUP_COLOURED = 2,
    GROUP_TEXTURED_COLOURED = 3,
};
constexpr uint32_t DIRECTIONS = TP_BTN_UP | TP_BTN_RIGHT | TP_BTN_DOWN | TP_BTN_LEFT;
// Presses are masked with this and compared with ==, so two of these buttons pressed together
// match no case.
constexpr uint32_t BUTTONS = TP_BTN_DECIDE | TP_BTN_BACK | TP_BTN_THIRD;

const uint8_t kOuter[4] = {48, 48, 48, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kBody[4] = {102, 102, 102, 255};
const uint8_t kSection[4] = {154, 154, 154, 255};
const uint8_t kSectionLit[2][4] = {{94, 125, 161, 255}, {188, 100, 102, 255}};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kUnlit[4] = {128, 128, 128, 255};
const uint8_t kDim[4] = {0, 0, 0, 128};
// Each title is 16 high and ends where its section begins: 3 + 16 = 19, 44 + 16 = 60, and so on.
// Change these together with kSectionY.
const float kTitleY[SECTIONS] = {3, 44, 134, 175};
const float kSectionY[SECTIONS] = {19, 60, 150, 191};
const float kSectionH[SECTIONS] = {25, 74, 25, 40};

// The cell of an item (cells 22 x 15).
void cellOf(int32_t item, float out[2])
{
    if (item < TP_PLAN_SLOTS) {
        out[0] = float(11 + CELL_STEP_X * (item % ROW));
        out[1] = float(78 + SLOT_ROW_STEP * (item / ROW));
    } else if (item == TP_PLAN_ITEM_WORK || item == TP_PLAN_ITEM_OWN) {
        out[0] = 11;
        out[1] = item == TP_PLAN_ITEM_WORK ? 24.0f : 155.0f;
    } else {
        out[0] = float(11 + CELL_STEP_X * (item - TP_PLAN_ITEM_ACTION));
        out[1] = 196;
    }
}

// The one-item sections also count as five wide. That lets the cursor keep its column while
// passing through them, so index may be 0 to 4 there too.
int32_t sectionSize(int32_t section) { return section == SECTION_SLOTS ? int32_t(TP_PLAN_SLOTS) : int32_t(ROW); }
// The quad, not the marked field, tells whether a first choice is pending; marked keeps its item
// after the mark is cleared.
bool isMarked(const PlanSourcePanel *p) { return p->markQuad != nullptr; }
// Checks the upper bound only, so the caller passes an item that is not negative.
bool slotUsed(const PlanSourcePanel *p, int32_t slot) { return slot < TP_PLAN_SLOTS && p->slotTeam[slot] != -1; }

const char *teamName(const PlanSourcePanel *p)
{
    // The test is on teamId, but the name is looked up by nameSource, which can be another number.
    if (p->teamId == -1)
        return "";
    const char *name = dbTeamName(uint16_t(p->nameSource), 2);
    return name ? name : "";
}

void captionDraw(PlanSourcePanel *p)
{
    if (!p->captionPanel)
        return;
    // A panel keeps its quads: the caption gets a fresh one each time.
    uiWidgetDestroyChildren(p->captionPanel);
    // The old text is freed after the widgets that showed it are gone, and before its pointer is
    // overwritten.
    if (p->caption)
        uiBakedTextFree(p->caption);
    UiWidget *panel = tpPanelIn(p->captionPanel, GROUP_TEXTURED_COLOURED, p->depth);
    const char *text = "";
    if (p->section == 0 || p->section == SECTION_OWN)
        text = teamName(p);
    else if (p->section == SECTION_SLOTS)
        text = p->slotName[p->index % TP_PLAN_SLOTS];
    else
        text = tpMsgPlanSelectText(FIRST_ACTION_TEXT + p->index % ROW);
    p->caption = tpTextBake(TP_FONT_SMALL, CAPTION_W, TITLE_H, text ? text : "", -1);
    const float r[4] = {4, 0, CAPTION_W, TITLE_H};
    p->captionQuad = tpDrawBakedText(panel, p->caption, r, 1, 1, nullptr);
    if (p->captionQuad)
        uiQuadSetColor(p->captionQuad, kBlack);
}

// Lights the cursor's section in one of two colours chosen by the panel's side and puts the others
// back to grey.
void sectionsColour(PlanSourcePanel *p)
{
    for (int32_t s = 0; s < SECTIONS; s++)
        if (p->sectionFrames[s])
            uiQuadSetColor(p->sectionFrames[s], s == p->section ? kSectionLit[p->side & 1] : kSection);
}

void pulse(PlanSourcePanel *p);

// The item's frame becomes the cursor frame, in its colour at once; the
// mark keeps its own.
void cursorPlace(PlanSourcePanel *p)
{
    // The old frame is hidden before the pointer moves on, unless it is the mark, which must stay
    // visible while the cursor goes looking for a destination.
    if (p->cursorFrame && p->cursorFrame != p->markQuad)
        uiQuadSetVisible(p->cursorFrame, 0);
    int32_t item = tpPlanSelectCurrentItem(p);
    p->cursorFrame = item < TP_PLAN_ITEMS ? p->itemFrames[item] : nullptr;
    if (p->cursorFrame)
        uiQuadSetVisible(p->cursorFrame, 1);
    // Sets the colour right away, so the frame does not show the one it had when last used.
    pulse(p);
    sectionsColour(p);
    captionDraw(p);
}

void pulse(PlanSourcePanel *p)
{
    // When the cursor stands on the marked item both pointers name one quad, and the mark's colour
    // is the one written. The cursor changes its colour, the mark its opacity.
    if (p->cursorFrame && p->cursorFrame != p->markQuad) {
        const uint8_t c[4] = {uint8_t(tpPulse(64, 32, 2)), uint8_t(tpPulse(255, 127, 8)), uint8_t(tpPulse(64, 32, 2)),
                              255};
        uiQuadSetColor(p->cursorFrame, c);
    }
    if (p->markQuad) {
        const uint8_t c[4] = {255, 255, 255, uint8_t(tpPulse(0, 255, 8))};
        uiQuadSetColor(p->markQuad, c);
    }
}

// The emblem quad of a slot shows the team's emblem, or nothing.
void slotEmblem(PlanSourcePanel *p, int32_t slot)
{
    UiQuad *q = p->slotQuads[slot];
    if (!q)
        return;
    int32_t team = p->slotTeam[slot];
    UiTexRef *tex = nullptr;
    const float *uv = nullptr;
    if (team != -1) {
        float size[2] = {0, 0};
        uiEmblemSetSetTag(p->emblems, EMBLEM_Z);
        uiEmblemLoadTeam(p->emblems, EMBLEM_Z, team);
        tex = uiEmblemGetTeamTexture(p->emblems, EMBLEM_Z, team, &uv, size);
    }
    // An empty slot, or a team without a texture, clears the texture and hides the quad, so no
    // plain white cell shows.
    uiQuadSetTexture(q, tex);
    if (uv)
        uiQuadSetUvNormalized(q, uv);
    uiQuadSetVisible(q, uint8_t(tex ? 1 : 0));
}

void frames(PlanSourcePanel *p, UiWidget *box, float depth)
{
    UiWidget *panel = tpPanelIn(box, GROUP_COLOURED, depth);
    // Each rectangle covers the middle of the one before, leaving a 2 wide outer border and a 1
    // wide black line around the body.
    tpQuad(panel, 0, 0, PANEL_W, PANEL_H, kOuter);
    tpQuad(panel, 2, 2, PANEL_W - 4, PANEL_H - 4, kBlack);
    tpQuad(panel, 3, 3, PANEL_W - 6, PANEL_H - 6, kBody);
    for (int32_t s = 0; s < SECTIONS; s++)
        p->sectionFrames[s] = tpQuad(panel, 3, kSectionY[s], TITLE_W, kSectionH[s], kSection);
    for (int32_t item = 0; item < TP_PLAN_ITEMS; item++) {
        float c[2];
        cellOf(item, c);
        // The frame reaches 2 beyond the cell on every side and is added before the black cell,
        // which covers its middle and leaves a rim. It stays hidden until the cursor or mark needs
        // it.
        p->itemFrames[item] = tpQuad(panel, c[0] - 2, c[1] - 2, CELL_W + 4, CELL_H + 4, kWhite);
        uiQuadSetVisible(p->itemFrames[item], 0);
        tpQuad(panel, c[0], c[1], CELL_W, CELL_H, kBlack);
    }
}

void titles(PlanSourcePanel *p, UiWidget *box, float depth)
{
    UiWidget *panel = tpPanelIn(box, GROUP_TEXTURED_COLOURED, depth);
    for (int32_t s = 0; s < SECTIONS; s++) {
        p->titles[s] = tpTextBake(TP_FONT_SMALL, TITLE_W, TITLE_H, tpMsgPlanSelectText(s), -1);
        const float r[4] = {3, kTitleY[s], TITLE_W, TITLE_H};
        p->titleQuads[s] = tpDrawBakedText(panel, p->titles[s], r, 1, 1, nullptr);
        // The quads start out black; this call needs titleQuads[s] to be set already.
        tpPlanSelectSetSectionLit(p, s, 1);
    }
    for (int32_t slot = 0; slot < TP_PLAN_SLOTS; slot++) {
        float c[2];
        cellOf(slot, c);
        char number[8];
        // Slots count from 0 but are numbered 1 to 10, each number in a strip ending 1 above its
        // cell.
        std::snprintf(number, sizeof number, "%d", (slot + 1) % 100);
        const float r[4] = {c[0], c[1] - float(TITLE_H + 1), CELL_W, TITLE_H};
        tpLabelAt(box, TP_FONT_SMALL, r, number, 1, 1, kBlack);
    }
}

void items(PlanSourcePanel *p, UiWidget *box, float depth)
{
    p->emblemPanel = tpPanelIn(box, GROUP_TEXTURED_COLOURED, depth);
    for (int32_t slot = 0; slot < TP_PLAN_SLOTS; slot++) {
        float c[2];
        cellOf(slot, c);
        p->slotQuads[slot] = tpQuad(p->emblemPanel, c[0], c[1], CELL_W, CELL_H, kWhite);
        uiQuadSetVisible(p->slotQuads[slot], 0);
        // With -1 the slot counts as empty, so the first tpPlanSelectSetSlotTeam has no emblem to
        // release.
        p->slotTeam[slot] = -1;
        std::snprintf(p->slotName[slot], TP_PLAN_NAME_BYTES, "%s", tpMsgPlanSelectText(EMPTY_TEXT));
    }
    static const int32_t kTeamItems[2] = {TP_PLAN_ITEM_WORK, TP_PLAN_ITEM_OWN};
    // The edited plan and the own plan belong to the same team, so both rows show the same emblem
    // and name; without a team they stay blank.
    for (int32_t item : kTeamItems) {
        if (p->teamId == -1)
            continue;
        float c[2];
        cellOf(item, c);
        UiQuad *q = tpDrawTeamEmblem(p->emblemPanel, c, p->emblems, p->teamId);
        // Forces the emblem into the cell, whatever size it was drawn at.
        if (q)
            uiQuadSetRect(q, c[0], c[1], CELL_W, CELL_H);
        const float r[4] = {NAME_X, c[1], PANEL_W, TITLE_H};
        tpLabelAt(box, TP_FONT_SMALL, r, teamName(p), 0, 1, kBlack);
    }
    UiTexRef *sheet = uiTexFind(TP_TEX_SHEET);
    for (int32_t n = 0; n < TP_PLAN_ACTIONS; n++) {
        float c[2];
        cellOf(TP_PLAN_ITEM_ACTION + n, c);
        UiQuad *q = tpQuad(p->emblemPanel, c[0], c[1], CELL_W, CELL_H, kWhite);
        uiQuadSetTexture(q, sheet);
        // The pictures are 22 wide but lie 24 apart on the sheet, so u runs 376, 400, 424, 448,
        // 472.
        uiQuadSetUvRect(q, int16_t(376 + 24 * n), 182, CELL_W, CELL_H);
        p->actionQuads[n] = q;
        p->actions[n] = 1;
    }
}

}  // namespace

void tpPlanSelectCreate(PlanSourcePanel *p, const int16_t pos[2], int32_t side, float depth, const TeamPlanWork *w)
{
    if (!p || !pos)
        return;
    // Frees what an earlier create left, so the struct must be zeroed or already used as a panel.
    // It resets all fields and therefore comes first.
    tpPlanSelectDestroy(p);
    // Position and target start equal, so the panel takes input at once instead of sliding in.
    p->x = p->targetX = pos[0];
    p->y = p->targetY = pos[1];
    p->side = uint8_t(side & 1);
    p->marked = TP_NONE;
    // Stored signed, so a team number of 0xFFFF becomes -1, the value tested for no team.
    p->teamId = int16_t(w ? w->teamId : uint16_t(TP_NEUTRAL_TEAM));
    p->nameSource = int16_t(w ? w->nameSource : uint16_t(TP_NEUTRAL_TEAM));
    p->emblems = uiEmblemSetCreate(12);
    p->section = SECTION_SLOTS;
    p->index = 0;
    UiWidget *box = tpRootBox(&p->root, p->x, p->y, PANEL_W, PANEL_H, depth);
    if (!box)
        return;
    frames(p, box, depth);
    items(p, box, depth);
    titles(p, box, depth);
    // Must precede cursorPlace, as captionDraw takes the depth from the panel while the three
    // calls above get it as an argument.
    p->depth = depth;
    p->captionPanel = tpBoxAt(box, 0, 213, PANEL_W, 18, depth);
    // Needs the frames, the slot names and the caption box, all made above.
    cursorPlace(p);
    p->dimPanel = tpPanelIn(box, GROUP_COLOURED, depth);
    p->dimQuad = tpQuad(p->dimPanel, 0, 0, PANEL_W, PANEL_H, kDim);
    uiWidgetSetVisible(p->dimPanel, 0);
}

void tpPlanSelectSetSlotTeam(PlanSourcePanel *p, int32_t slot, int32_t team, const char *name)
{
    // A slot that already holds this team is left as it is, its name included, so repeated calls
    // cost nothing.
    if (!p || !p->root || slot < 0 || slot >= TP_PLAN_SLOTS || !name || p->slotTeam[slot] == team)
        return;
    // Releases the old team's emblem while its number is still known; slotEmblem then loads the
    // new one, keeping load and release in pairs.
    if (p->slotTeam[slot] != -1)
        uiEmblemReleaseTeam(p->emblems, EMBLEM_Z, p->slotTeam[slot]);
    p->slotTeam[slot] = int16_t(team);
    const char *shown = team == -1 ? tpMsgPlanSelectText(EMPTY_TEXT) : name;
    // Names are cut to 15 characters and a terminator. They show as the caption, which is redrawn
    // below if the cursor is on this slot.
    std::snprintf(p->slotName[slot], TP_PLAN_NAME_BYTES, "%s", shown ? shown : "");
    slotEmblem(p, slot);
    if (p->section == SECTION_SLOTS && p->index == slot)
        captionDraw(p);
}

void tpPlanSelectSetLit(PlanSourcePanel *p, int32_t action, int32_t available)
{
    if (!p || action < 0 || action >= TP_PLAN_ACTIONS)
        return;
    // The same value both colours the picture and decides in tpPlanSelectInput whether the action
    // can be chosen.
    p->actions[action] = uint8_t(available ? 1 : 0);
    if (p->actionQuads[action])
        uiQuadSetColor(p->actionQuads[action], available ? kWhite : kUnlit);
}

// Turns section and index into one item number: section 3 with index 2 is item 14. In the one-item
// sections the index is ignored, as it holds just the remembered column.
int32_t tpPlanSelectCurrentItem(const PlanSourcePanel *p)
{
    switch (p ? int32_t(p->section) : int32_t(TP_NONE)) {
    case 0: return TP_PLAN_ITEM_WORK;
    case SECTION_SLOTS: return p->index;
    case SECTION_OWN: return TP_PLAN_ITEM_OWN;
    case SECTION_ACTIONS: return TP_PLAN_ITEM_ACTION + p->index;
    default: return TP_NONE;
    }
}

void tpPlanSelectClearMark(PlanSourcePanel *p)
{
    if (!p || !p->markQuad)
        return;
    // If the cursor is on the marked item the quad stays visible and becomes the plain cursor
    // frame again, recoloured by the next pulse.
    if (p->markQuad != p->cursorFrame)
        uiQuadSetVisible(p->markQuad, 0);
    // The marked item stays readable: it is the source of the copy just chosen.
    p->markQuad = nullptr;
    if (p->cursorFrame)
        uiQuadSetVisible(p->cursorFrame, 1);
}

void tpPlanSelectSetTarget(PlanSourcePanel *p, const int16_t pos[2])
{
    if (!p || !pos)
        return;
    // Only notes the goal; tpPlanSelectSlide does the moving.
    p->targetX = pos[0];
    p->targetY = pos[1];
}

void tpPlanSelectSlide(PlanSourcePanel *p)
{
    if (!p || !p->root)
        return;
    if (p->x != p->targetX || p->y != p->targetY) {
        // Both axes advance separately by the same step, so a panel with unequal distances
        // finishes one axis first.
        p->x = int16_t(tpApproach(p->x, p->targetX, GLIDE_STEP));
        p->y = int16_t(tpApproach(p->y, p->targetY, GLIDE_STEP));
        tpRootMove(p->root, p->x, p->y);
    }
    // Runs at rest too, as the cursor and mark change colour through these calls.
    pulse(p);
}

void tpPlanSelectSetSectionLit(PlanSourcePanel *p, int32_t section, int32_t lit)
{
    if (p && section >= 0 && section < SECTIONS && p->titleQuads[section])
        uiQuadSetColor(p->titleQuads[section], lit ? kBlack : kUnlit);
}

void tpPlanSelectSetDimmed(PlanSourcePanel *p, int32_t on)
{
    if (p && p->dimPanel)
        uiWidgetSetVisible(p->dimPanel, uint8_t(on ? 1 : 0));
}

int32_t tpPlanSelectMove(PlanSourcePanel *p, int32_t d)
{
    bool vertical = d == -ROW || d == ROW;
    // One-item sections have nothing beside the item, so sideways moves are refused and the
    // remembered column is kept.
    if (!vertical && (p->section == 0 || p->section == SECTION_OWN))
        return TP_RES_NONE;
    // With a mark pending the wrap covers sections 0 to 2, which keeps the cursor off the actions.
    // It cannot be there already, because deciding on an action sets no mark.
    int32_t sections = isMarked(p) ? SECTIONS - 1 : SECTIONS;
    int32_t section = p->section, index = p->index;
    if (vertical) {
        int32_t a = index + d;
        if (a < 0) {
            // Going up, the new section's size is needed, so section changes first: from the own
            // plan with index 2, a is -3 and the cursor lands on slot 7.
            section = (section + sections - 1) % sections;
            index = a + sectionSize(section);
        } else if (a >= sectionSize(section)) {
            // Going down, the old section's size is needed, so index is worked out before section
            // changes: slot 7 gives 12, then index 2 in the own-plan section.
            index = a - sectionSize(section);
            section = (section + 1) % sections;
        } else {
            index = a;
        }
    } else {
        int32_t row = index / ROW * ROW;
        // Sideways moves wrap within the row: right from slot 9 gives 5 + (4 + 1 + 5) % 5 = 5.
        // Adding ROW keeps the left operand from going negative when d is -1.
        index = row + (index % ROW + d + ROW) % ROW;
    }
    p->section = uint8_t(section);
    p->index = uint8_t(index);
    cursorPlace(p);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

int32_t tpPlanSelectInput(PlanSourcePanel *p, int32_t port)
{
    if (!p || !p->root)
        return TP_RES_NONE;
    tpPlanSelectSlide(p);
    // Presses made while the panel still slides are dropped, not stored.
    if (p->x != p->targetX || p->y != p->targetY)
        return TP_RES_NONE;
    uint32_t buttons = tpInputPressed(port) & BUTTONS;
    int32_t item = tpPlanSelectCurrentItem(p);
    // Taken before the mark can be cleared below, because the result depends on whether this press
    // was the second choice.
    bool marked = isMarked(p);
    if (buttons == TP_BTN_DECIDE) {
        bool take = false;
        if (marked) {
            // A copy can go to the edited plan or to a slot, empty ones included, but not to the
            // own plan or back onto its source.
            take = p->section <= SECTION_SLOTS && item != p->marked;
            if (take)
                tpPlanSelectClearMark(p);
        } else if (p->section == SECTION_SLOTS) {
            // An empty slot has no plan to copy, so it cannot be the first choice.
            take = slotUsed(p, item);
        } else if (p->section == SECTION_ACTIONS) {
            take = p->actions[p->index % ROW] != 0;
        } else {
            take = true;
        }
        if (!take) {
            tpCue(TP_CUE_REFUSE);
            return TP_RES_REFUSED;
        }
        tpCue(TP_CUE_DECIDE);
        // For a copy, marked still holds the source and the cursor item is the destination, so the
        // caller can read both after this result.
        if (marked || p->section == SECTION_ACTIONS)
            return TP_RES_DECIDE;
        // The first choice of a copy: remembered and shown as the mark.
        p->marked = uint8_t(item);
        p->markQuad = p->itemFrames[item];
        return TP_RES_NONE;
    }
    if (buttons == TP_BTN_BACK) {
        // Back works in two stages: the first press drops a pending mark and returns nothing, and
        // the next leaves the panel.
        tpPlanSelectClearMark(p);
        tpCue(TP_CUE_CANCEL);
        return marked ? TP_RES_NONE : TP_RES_BACK;
    }
    // With a mark pending this button is passed over and the directions are still read.
    if (buttons == TP_BTN_THIRD && !marked) {
        bool used = p->section == SECTION_SLOTS && slotUsed(p, item);
        tpCue(used ? TP_CUE_DECIDE : TP_CUE_REFUSE);
        return used ? TP_RES_THIRD : TP_RES_REFUSED;
    }
    uint32_t r = tpInputRepeat(port) & DIRECTIONS;
    // The masked value must equal one direction exactly, so diagonals give 0 and do not move the
    // cursor.
    int32_t d = r == TP_BTN_UP ? -ROW : r == TP_BTN_DOWN ? ROW : r == TP_BTN_LEFT ? -1 : r == TP_BTN_RIGHT ? 1 : 0;
    return d ? tpPlanSelectMove(p, d) : TP_RES_NONE;
}

void tpPlanSelectDestroy(PlanSourcePanel *p)
{
    if (!p)
        return;
    // The widgets go first, then the emblem set and the baked texts they showed. Resetting the
    // struct at the end makes a second destroy find nothing to free.
    tpRootDestroy(&p->root);
    if (p->emblems)
        uiEmblemSetFree(p->emblems);
    for (UiBakedText *t : p->titles)
        if (t)
            uiBakedTextFree(t);
    if (p->caption)
        uiBakedTextFree(p->caption);
    *p = PlanSourcePanel{};
}
