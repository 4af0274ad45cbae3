// The formation-preset screen: the formation list in the centre column;
// each entry the cursor reaches is tried on a copy of the work record and
// shown on the board.  For strategy slot 0 deciding applies the preset;
// for slots 1 and 2 it is only remembered, and the board keeps it as an
// overlay of the slot's formation.
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t { SCREEN_FORMATION_MENU = 5, MODE_MARKERS = 0, MODE_PREVIEW = 8 };

// The side's work record with the entry tried on its active slot.
TeamPlanWork s_trial[2];

const TeamPlanWork *trial(TeamPlan *p, int32_t entry)
{
    TeamPlanWork &t = s_trial[p->side & 1];
    t = p->work;
    tpFormationPresetApply(&p->work, &t.match.body.slots[t.match.activeSlot % 3], entry);
    return &t;
}

void preview(TeamPlan *p, int32_t entry)
{
    const TeamPlanWork *t = trial(p, entry);
    if (p->work.match.activeSlot == 0) {
        tpFieldLoadTeam(&p->board, t);
        tpListLoad(&p->list, t);
        return;
    }
    if (entry == TP_FORM_UNCHANGED) {
        tpFieldSetMode(&p->board, MODE_MARKERS);
        return;
    }
    tpFieldSetPreview(&p->board, &t->match.body.slots[t->match.activeSlot % 3]);
    tpFieldSetMode(&p->board, MODE_PREVIEW);
}

void leave(TeamPlan *p)
{
    tpFormListDestroy(&p->formList);
    if (p->work.match.activeSlot == 0) {
        tpPanelsReload(p);
    } else {
        preview(p, p->presetChoice == TP_NONE ? int32_t(TP_FORM_UNCHANGED) : p->presetChoice);
    }
    tpMenuLevelReturn(p, SCREEN_FORMATION_MENU, 0);
}

}  // namespace

int32_t tpScreenPreset(TeamPlan *p)
{
    if (p->step == 0) {
        int16_t at[2];
        tpCentrePlace(p, at);
        int32_t entry = p->work.match.activeSlot == 0 || p->presetChoice == TP_NONE ? int32_t(TP_FORM_UNCHANGED)
                                                                                     : p->presetChoice;
        tpFormListCreate(&p->formList, at[0], at[1], p->side, TP_DEPTH);
        tpFormListSet(&p->formList, entry);
        preview(p, entry);
        p->step = 1;
        return 0;
    }
    int32_t r = tpFormListInput(&p->formList, p->port);
    int32_t entry = p->formList.current;
    if (r == TP_RES_MOVED) {
        preview(p, entry);
    } else if (r == TP_RES_DECIDE) {
        if (p->work.match.activeSlot == 0) {
            tpFormationPresetApply(&p->work, &p->work.match.body.slots[0], entry);
            tpOpponentViewUpdate(p);
        } else {
            p->presetChoice = entry == TP_FORM_UNCHANGED ? uint8_t(TP_NONE) : uint8_t(entry);
        }
        leave(p);
    } else if (r == TP_RES_BACK) {
        leave(p);
    }
    return 0;
}
