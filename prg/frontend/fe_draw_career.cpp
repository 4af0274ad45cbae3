// The draw and the competition work record: the settings the draw starts
// from, the confirmed draw written into the team records in slot order
// with each team's controller number, and a continued competition's draw
// read back from them.
#include "prg/frontend/fe_draw.h"

#include <cstring>

#include "prg/career/career_work.h"
#include "prg/data/gamedb.h"
#include "prg/frontend/fe_comp_settings.h"
#include "prg/frontend/fe_mode.h"
#include "prg/match/core/records.h"

namespace {

enum : int32_t {
    // Cup settings rows the draw reads.
    CUP_CATEGORY = 3,
    CUP_CLUBS = 4,
    CUP_LAYOUT = 5,
    CUP_ENTRANTS = 7,
    CUP_CONTROLLERS = 8,
    // League settings rows.
    LEAGUE_CATEGORY = 3,
    LEAGUE_CLUBS = 7,
    LEAGUE_ENTRANTS = 8,
    LEAGUE_CONTROLLERS = 9,
    SUB_ITEM_CONTINUED = 2,
    // The structure's slot table and the team record's fields.
    SLOT_TABLE = 113,
    SLOTS = 113,
    SLOT_NONE = 255,
    REC_CONTROLLER = 0,
    REC_TRANSFER_VALUE = 24,
    REC_TEAM_ID = 28,
    REC_LINEUP = 30,
    REC_ORDER = 41,
    REC_ENTRIES = 74,
    REC_PLAN = 1354,
    ENTRY_BYTES = 40,
    ENTRY_NUMBER = 2,
    ENTRY_STATUS = 8,
    STATUS_CONTRACT = 2,
    POSITIONS = 32,
    LINEUP = 11,
};

uint8_t *record(int32_t i)
{
    return i >= 0 && i < CAR_TEAM_RECORDS ? carGetWork()->teamRecords[i] : nullptr;
}

void putU16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

// The structure's slot table reset for n entrants: slot s names team
// index s below n, every other slot none (a count past the table changes
// nothing).
void identitySlots(int32_t n)
{
    if (n > SLOTS - 1)
        return;
    uint8_t *slots = carGetStructureBytes() + SLOT_TABLE;
    std::memset(slots, SLOT_NONE, SLOTS);
    for (int32_t s = 0; s < n; s++)
        slots[s] = uint8_t(s);
}

}  // namespace

// Team record i for team t: its id, the order and line-up in squad order,
// every squad entry from the database squad under contract, the team's
// plan with its id in front.
void feCareerInitTeamRecord(int32_t t, int32_t i)
{
    uint8_t *r = record(i);
    if (!r)
        return;
    putU16(r + REC_TEAM_ID, uint16_t(t));
    for (int32_t p = 0; p < POSITIONS; p++) {
        r[REC_ORDER + p] = uint8_t(p);
        if (p < LINEUP)
            r[REC_LINEUP + p] = uint8_t(p);
        uint8_t *e = r + REC_ENTRIES + ENTRY_BYTES * p;
        putU16(e, uint16_t(dbSquadPlayerId(t, p, 0)));
        e[ENTRY_NUMBER] = uint8_t(dbSquadNumberChecked(t, p, 0));
        e[ENTRY_STATUS] = STATUS_CONTRACT;
    }
    if (const TeamPlanRecord *plan = dbTeamPlanRecord(t)) {
        std::memcpy(r + REC_PLAN, plan, sizeof *plan);
        putU16(r + REC_PLAN, uint16_t(t));
    }
    int32_t zero = 0;
    std::memcpy(r + REC_TRANSFER_VALUE, &zero, sizeof zero);
}

int32_t feCareerTeamOfRecord(int32_t i)
{
    const uint8_t *r = record(i);
    uint16_t t = FE_DRAW_SLOT_UNUSED;
    if (r)
        std::memcpy(&t, r + REC_TEAM_ID, sizeof t);
    return t;
}

namespace {

// The slots in the order the team records take them: brackets and groups
// of 10 group by group; groups of 4 slot by slot across groups 0-3, then
// across groups 4-7.
template <typename F>
void inCommitOrder(F fn)
{
    if (g_feDraw.layout != FE_DRAW_GROUPS_4) {
        for (int32_t g = 0; g < feDrawGroupCount(); g++)
            for (int32_t i = 0; i < feDrawGroupSize(); i++)
                fn(*feDrawSlotAt(g, i));
        return;
    }
    for (int32_t half = 0; half < 2; half++)
        for (int32_t i = 0; i < 4; i++)
            for (int32_t g = 4 * half; g < 4 * half + 4; g++)
                fn(*feDrawSlotAt(g, i));
}

}  // namespace

FeDrawSettings feDrawSettingsNow()
{
    FeDrawSettings s{};
    if (gameSettings.matchType == FE_DRAW_GAME_CUP) {
        s = FeDrawSettings{FE_DRAW_GAME_CUP, feCupSetting(CUP_LAYOUT), feCupSetting(CUP_CATEGORY),
                           feCupSetting(CUP_CLUBS),  feCupSetting(CUP_ENTRANTS), feCupSetting(CUP_CONTROLLERS)};
    } else {
        s = FeDrawSettings{FE_DRAW_GAME_LEAGUE,          FE_DRAW_GROUPS_10,
                           feLeagueSetting(LEAGUE_CATEGORY), feLeagueSetting(LEAGUE_CLUBS),
                           feLeagueSetting(LEAGUE_ENTRANTS), feLeagueSetting(LEAGUE_CONTROLLERS)};
    }
    return s;
}

void feDrawInit() { feDrawInitFrom(feDrawSettingsNow(), g_feMainMenu.subItem == SUB_ITEM_CONTINUED); }

void feDrawCommit()
{
    if (g_feDraw.layout != FE_DRAW_BRACKETS)
        identitySlots(g_feDraw.entrants);
    int32_t i = 0;
    inCommitOrder([&](const FeDrawSlot &slot) {
        if (slot.team == FE_DRAW_SLOT_EMPTY || slot.team == FE_DRAW_SLOT_UNUSED)
            return;
        feCareerInitTeamRecord(slot.team, i);
        if (uint8_t *r = record(i))
            r[REC_CONTROLLER] = uint8_t(slot.controller);
        i++;
    });
}

void feDrawLoadFromCareer()
{
    FeDrawState &s = g_feDraw;
    if (s.layout == FE_DRAW_GROUPS_4)
        identitySlots(s.entrants);
    int32_t i = 0;
    inCommitOrder([&](FeDrawSlot &slot) {
        if (slot.team == FE_DRAW_SLOT_UNUSED)
            return;
        const uint8_t *r = record(i);
        slot.team = uint16_t(feCareerTeamOfRecord(i));
        slot.controller = r && r[REC_CONTROLLER] <= s.controllers ? r[REC_CONTROLLER] : 0;
        // Every placed team is marked, whatever grid page shows it, so the
        // random fill never draws a team twice.
        if (slot.team < FE_DRAW_TEAMS)
            s.used[slot.team] = 1;
        i++;
    });
    for (int32_t g = 0; g < feDrawGroupCount(); g++)
        for (int32_t k = 0; k < feDrawGroupSize(); k++) {
            FeDrawSlot &slot = *feDrawSlotAt(g, k);
            int32_t n = feDrawNextController();
            if (slot.team != FE_DRAW_SLOT_UNUSED && !slot.controller && n != FE_DRAW_NO_CONTROLLER)
                slot.controller = uint32_t(n + 1);
        }
    s.placed = s.entrants;
    s.pending = FE_DRAW_PENDING_NONE;
    s.done = FE_DRAW_COMPLETE;
    s.nextController = uint8_t(feDrawNextController());
}
