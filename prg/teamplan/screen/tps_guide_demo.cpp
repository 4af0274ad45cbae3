// The guide's demonstration plans: the side's saved work record with a
// fixed set of instructions, settings and strategy buttons, so that every
// lesson shows the same board whatever the team; one with squad statuses
// for the line-up lesson and one with a set-piece taker.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tps_guide.h"

namespace {

enum : int32_t {
    DEMO_PRESET = 5,
    FLAGS = 9,
    POS_KICKER_ONE = 8,
    POS_KICKER_TWO = 6,
    POS_ELIGIBLE = 13,
};

// Instruction flags that are set, as {player, flag}.
const uint8_t kDemoFlags[][2] = {{3, 5}, {4, 5}, {5, 1}, {6, 4}, {6, 6}, {7, 4}, {7, 6}, {10, 1}, {10, 5}};
// Indexed by setting number. Entry 2 is later overwritten by tpGuideDemoPlan with 1, the value the
// table already holds.
const uint8_t kDemoSettings[TP_ELEVEN] = {0, 1, 1, 2, 2, 0, 1, 1, 2, 2, 2};
const uint8_t kDemoButtons[4] = {0, 1, 3, 9};

// Per line-up player 0-10 of the lesson on the squad's statuses.
struct DemoStatus {
    uint8_t statusIcon, stamina, sentOff, yellowCards, valueC, cardIcon, valueA;
};
// Rows are line-up positions, not squad numbers. tpGuideDemoPlanA turns each position into a squad
// member through the line-up before it uses the row.
const DemoStatus kDemoStatus[TP_ELEVEN] = {
    {2, 84, 0, 0, 0, 0, 5}, {1, 65, 1, 0, 0, 3, 5},   {3, 75, 0, 1, 0, 1, 3}, {0, 46, 0, 0, 0, 2, 4},
    {2, 63, 0, 2, 0, 2, 4}, {6, 45, 0, 0, 0, 1, 5},   {11, 75, 0, 0, 0, 0, 5}, {3, 100, 0, 0, 1, 1, 5},
    {12, 68, 0, 0, 0, 0, 4}, {4, 100, 0, 0, 0, 5, 5}, {10, 87, 0, 0, 0, 2, 5},
};

// The result is a squad index read straight from the line-up. It can be TP_SQUAD or more, so
// callers compare it with TP_SQUAD before indexing a per-member array.
uint8_t member(const TeamPlanWork *w, int32_t position) { return w->match.body.lineup[position]; }

}  // namespace

void tpGuideDemoPlan(const TeamPlanWork *source, TeamPlanWork *target)
{
    if (!source || !target)
        return;
    TeamPlanMatchChoices &m = target->match;
    TeamPlanBody &b = m.body;
    if (target->subsLeft == 0)
        target->subsLeft = 1;
    m.subCount = 0;
    // Only the line-up comes from the source. The rest of the board is either set below or stays
    // as the target had it.
    std::memcpy(b.lineup, source->match.body.lineup, sizeof b.lineup);
    for (int32_t i = 0; i < target->selectableCount && i < TP_SQUAD; i++) {
        uint8_t si = b.lineup[i];
        if (si < TP_SQUAD) {
            target->available[si] = 1;
            target->statusIcon[si] = 2;
        }
    }
    // The modulo keeps the index within the three strategy slots whatever activeSlot holds.
    TeamStrategySlot &s = b.slots[m.activeSlot % 3];
    std::memset(s.instr, 0, sizeof s.instr);
    for (const uint8_t *f : kDemoFlags)
        s.instr[f[0]][f[1]] = 1;
    std::memcpy(s.setting, kDemoSettings, sizeof s.setting);
    m.kicker1 = m.kicker2 = TP_NONE;
    m.kickerMode = 0;
    tpFormationPresetApply(target, &b.slots[0], DEMO_PRESET);
    s.attack = 2;
    s.keyMode = 0;
    b.slotSwitchMode = 0;
    std::memcpy(b.buttons, kDemoButtons, sizeof b.buttons);
    std::memset(s.instr[0], 0, FLAGS);
    std::memset(s.instr[2], 0, FLAGS);
    s.setting[2] = 1;
    s.markKind[2] = 1;
    b.strategy7Player = 1;
    uint8_t si = member(target, POS_ELIGIBLE);
    if (si < TP_SQUAD)
        target->eligible[si] = 1;
}

void tpGuideDemoPlanA(const TeamPlanWork *source, TeamPlanWork *target)
{
    // The common plan comes first because the loop below replaces the status icons and
    // availability it sets. It also copes with null pointers itself, so the test can follow the
    // call.
    tpGuideDemoPlan(source, target);
    if (!source || !target)
        return;
    for (int32_t p = 0; p < TP_ELEVEN; p++) {
        uint8_t si = member(target, p);
        if (si >= TP_SQUAD)
            continue;
        const DemoStatus &d = kDemoStatus[p];
        target->statusIcon[si] = d.statusIcon;
        target->staminaPercent[si] = d.stamina;
        target->sentOff[si] = d.sentOff;
        target->yellowCards[si] = d.yellowCards;
        target->memberValueC[si] = d.valueC;
        target->cardIcon[si] = d.cardIcon;
        target->memberValueA[si] = d.valueA;
        // One reason is enough to rule a player out. By the table that hits position 1 (sent off),
        // 4 (two yellow cards), 6 (icon 11), 7 (valueC set) and 9 (cardIcon 5 against valueA 5).
        // Position 2, with one yellow card and 1 against 3, keeps the availability it had.
        if (d.statusIcon == 11 || d.sentOff || d.valueC || d.yellowCards > 1 || d.cardIcon >= d.valueA)
            target->available[si] = 0;
    }
}

void tpGuideDemoPlanB(const TeamPlanWork *source, TeamPlanWork *target)
{
    tpGuideDemoPlan(source, target);
    if (!source || !target)
        return;
    // Only the first kicker is filled in; kicker2 keeps the TP_NONE that tpGuideDemoPlan gave it.
    target->match.kicker1 = member(target, POS_KICKER_ONE);
    target->match.kickerMode = 1;
}

void tpGuideDemoStored(TeamPlanRecord plans[10])
{
    if (!plans)
        return;
    // One record is built and then copied, so all ten slots start out identical. The caller's
    // array must have room for ten.
    tpPlanRecordFromDb(&plans[0], -1);
    for (int32_t i = 1; i < 10; i++)
        plans[i] = plans[0];
}
