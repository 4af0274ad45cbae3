// Information page 7: the other fixtures of the match day with their
// scores as far as the running match has gone, each team with its emblem
// (see mf_info.h).
#include <cstdio>

#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// Builds a page of one box sprite with seven elements per fixture row, fills the rows from a round
// record and hides those left over. All state sits in one ResultsPage inside the shared info
// record, made by the open call and freed by the close call. Scores, and whether they show, come
// from mflRoundResultShown and mflRoundResultScore, called in that order because the first
// supplies the period. Descriptor order, the E_ constants and element() must agree, since cells
// are found by position alone.
enum : int32_t {
    ROWS = MFL_ROUND_FIXTURES,
    ROW_ELEMENTS = 7,
    ELEMENTS = 1 + ROW_ELEMENTS * ROWS,
    SLOT_HOME = 10,     // + fixture row: the slot and box ids of the layout
    SLOT_AWAY = 20,
    SLOT_HOME_SCORE = 30,
    SLOT_AWAY_SCORE = 40,
    SLOT_LABEL = 50,
    FRAME_FIRST = 5,    // frame n - 5 for n fixtures
    HEADING_ARROWS = 5,
    HEADING_PLAIN = 4,
    // Strictly more than this many fixtures take the arrow heading: 8 is still plain, 9 is not.
    ARROWS_OVER = 8,
    EMBLEM_CACHE = 18,
    EMBLEM_TAG = 1,
    EMBLEM_FORM = 1,
    TEAM_NAME_KIND = 2,
    PAL_LEADS = 7,
    NO_TEAM = 0xffff,
};
constexpr MsgId HEADING = 0xa00ac, FINAL = 0x6c001d, FIRST_HALF = 0xa0012, NOT_SHOWN = 0xa0030;

// Per row: home and away name, home and away score, label, two emblems.
enum : int32_t { E_HOME, E_AWAY, E_HOME_SCORE, E_AWAY_SCORE, E_LABEL, E_HOME_EMBLEM, E_AWAY_EMBLEM };

// base holds pointers to store and slots of this same record, so an open page must not be copied
// or moved.
struct ResultsPage {
    MflInfoBase base;
    UiSprite *store[1];
    MenuTextSlot slots[ELEMENTS];
    UiEmblemSet *emblems;
};

ResultsPage *page() { return static_cast<ResultsPage *>(mflInfoRecord()); }

const MenuElementDesc *descriptors()
{
    static MenuElementDesc d[ELEMENTS];
    int32_t n = 0;
    d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_BOX, 0};
    // The order within a row must be that of E_HOME to E_AWAY_EMBLEM: the label of row 2 is slot 7
    // * 2 + 4 = 18 and has layout id 50 + 2 = 52.
    for (int16_t i = 0; i < ROWS; i++) {
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_TEXT, int16_t(SLOT_HOME + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_TEXT, int16_t(SLOT_AWAY + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_TEXT, int16_t(SLOT_HOME_SCORE + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_TEXT, int16_t(SLOT_AWAY_SCORE + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_TEXT, int16_t(SLOT_LABEL + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_QUAD_TEXTURED, int16_t(SLOT_HOME + i)};
        d[n++] = {MFL_ANIM_INFO_RESULTS, MFL_EL_QUAD_TEXTURED, int16_t(SLOT_AWAY + i)};
    }
    return d;
}

// The slots are written in descriptor order; the box writes none.
MenuTextSlot *element(ResultsPage *p, int32_t row, int32_t e) { return &p->slots[ROW_ELEMENTS * row + e]; }

const char *msgText(MsgId id)
{
    const char *s = uiMsgGetText(id);
    return s ? s : "";
}

// Each slot is switched off both as a text and as a quad, so the loop need not know which of the
// two it holds.
void rowHide(ResultsPage *p, int32_t row)
{
    for (int32_t e = 0; e < ROW_ELEMENTS; e++) {
        mflMenuTextShow(element(p, row, e), 0);
        uiQuadSetVisible(element(p, row, e)->quad, 0);
    }
}

// row is the place on the page, i the index in the record; they differ once an empty entry has
// been skipped. r must not be null and entry i must be in use.
void rowFill(ResultsPage *p, int32_t row, const MflRoundResults *r, int32_t i)
{
    // Adding side to E_HOME, E_HOME_SCORE or E_HOME_EMBLEM works because each away constant
    // directly follows its home one.
    for (int32_t side = 0; side < 2; side++) {
        mflMenuTextSet(element(p, row, E_HOME + side), dbTeamName(r->teams[i][side], TEAM_NAME_KIND));
        mflMenuTextSetColor(element(p, row, E_HOME + side), MFL_PAL_DARK);
        int32_t team = r->teams[i][side];
        uiEmblemLoadTeam(p->emblems, EMBLEM_FORM, team);
        mflInfoEmblemQuad(element(p, row, E_HOME_EMBLEM + side)->quad, p->emblems, EMBLEM_FORM, team);
    }
    int32_t period = 0;
    char label[MFL_FORMAT_MAX];
    if (!mflRoundResultShown(r, i, &period)) {
        mflMenuTextSet(element(p, row, E_HOME_SCORE), " ");
        mflMenuTextSet(element(p, row, E_AWAY_SCORE), " ");
        mflFormatStr(label, sizeof label, "(%s)", msgText(NOT_SHOWN));
        MenuTextSlot *s = element(p, row, E_LABEL);
        mflMenuTextSet(s, label);
        // A longer translation is squeezed into the slot, not cut.
        UiText *t = uiSpriteAttachGetText(s->attach);
        // The alignment is read from the layout's own label slot of this row, hence SLOT_LABEL +
        // row.
        uiTextAlignOrFit(t, uiSpriteGetSlotAlign(mflMenuSprite(&p->base.sprites, 0), SLOT_LABEL + row));
        return;
    }
    int32_t goals[2];
    mflRoundResultScore(r, i, period, goals);
    bool first = period == 0;
    mflMenuTextSetMsg(element(p, row, E_LABEL), first ? FIRST_HALF : FINAL);
    for (int32_t side = 0; side < 2; side++) {
        mflMenuTextSetNumber(element(p, row, E_HOME_SCORE + side), goals[side]);
        // Only a strict lead outside period 0 counts: 2-1 colours the home name and score, 1-1
        // leaves both sides dark.
        bool leads = !first && goals[side] > goals[1 - side];
        int32_t colour = leads ? int32_t(PAL_LEADS) : int32_t(MFL_PAL_DARK);
        mflMenuTextSetColor(element(p, row, E_HOME + side), colour);
        mflMenuTextSetColor(element(p, row, E_HOME_SCORE + side), colour);
    }
}

}  // namespace

void mflInfoEmblemQuad(UiQuad *quad, UiEmblemSet *set, int32_t form, int32_t team)
{
    if (!quad || !set)
        return;
    const float *uv = nullptr;
    // The size stays 0 by 0 unless the texture call writes one, and it is applied even when there
    // is no texture.
    float size[2] = {0, 0};
    UiTexRef *tex = uiEmblemGetTeamTexture(set, form, team, &uv, size);
    uiQuadSetTexture(quad, tex);
    if (tex && uv)
        uiQuadSetUvNormalized(quad, uv);
    mflMenuQuadSetSize(quad, size[0], size[1]);
}

// With no fixtures to list the page still opens, with a null record and each row hidden.
void mflInfoResultsOpen() { mflInfoResultsOpenWith(mflRoundResultCount() > 0 ? carRoundResults() : nullptr); }

void mflInfoResultsOpenWith(const MflRoundResults *r)
{
    auto *p = static_cast<ResultsPage *>(mflInfoRecordAlloc(sizeof(ResultsPage)));
    if (!p)
        return;
    int32_t n = 0;
    for (int32_t i = 0; r && i < ROWS; i++)
        n += r->teams[i][0] != NO_TEAM ? 1 : 0;
    p->base.sprites = MenuSpriteList{0, 1, p->store};
    p->base.slots = p->slots;
    p->base.slotCount = mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, descriptors(),
                                             ELEMENTS);
    mflPauseHeading(n > ARROWS_OVER ? HEADING_ARROWS : HEADING_PLAIN, HEADING);
    // Five fixtures give frame 0 and nine give frame 4; fewer than five would go negative and are
    // held at 0.
    int32_t frame = n - FRAME_FIRST;
    uiSpriteGoToFrame(mflMenuSprite(&p->base.sprites, 0), int16_t(frame < 0 ? 0 : frame));
    // The set has to exist before the rows are filled, as rowFill loads each team's emblem into
    // it.
    p->emblems = uiEmblemSetCreate(EMBLEM_CACHE);
    uiEmblemSetSetTag(p->emblems, EMBLEM_TAG);
    int32_t row = 0;
    // row advances only for entries in use, so gaps in the record leave no gap on the page; the
    // loop below hides from where this one stopped.
    for (int32_t i = 0; r && i < ROWS; i++)
        if (r->teams[i][0] != NO_TEAM)
            rowFill(p, row++, r, i);
    for (; row < ROWS; row++)
        rowHide(p, row);
    mflInfoHelpBack();
}

void mflInfoResultsClose(int32_t)
{
    if (ResultsPage *p = page()) {
        // Sprites and emblem set are reached through the record, so both must go before the record
        // is freed.
        mflMenuSpritesDestroy(&p->base.sprites);
        uiEmblemSetFree(p->emblems);
    }
    mflInfoRecordFree();
}

const char *mflInfoResultsText(int32_t row, int32_t e)
{
    ResultsPage *p = page();
    return p && row >= 0 && row < ROWS && e >= 0 && e < ROW_ELEMENTS ? mflMenuTextGet(element(p, row, e)) : "";
}
