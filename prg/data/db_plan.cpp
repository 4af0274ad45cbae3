// Stored team plans: built from the database, exported from and imported
// into the match's side records.
#include <cstring>
#include <utility>

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"

// Moves team plans between the database, a storable plan body and the live state of the two match
// sides. The globals here hold that live state, indexed by side 0 or 1. Building a record starts
// from neutral values and overlays what the database has for the team. Export copies a side's
// state into a body; import mends a copy of the body first, then writes it back and refreshes the
// current positions. Line-ups and takers are squad indices, which g_matchSquadIds turns into
// player ids.
TeamSheet   g_teamSheet[2];
TeamTactics g_teamTactics[2];
TeamStyle   g_teamStyle[2];
uint16_t    g_matchSquadIds[2][32];

// The neutral plan's formation: a flat four-four-two.
static const uint8_t s_neutralRoles[11] = {0, 1, 7, 8, 9, 12, 20, 21, 24, 27, 31};
// Entry i belongs to position i + 1, as the keeper has no coordinates here. The z values mirror
// around 52, the middle of the 0-104 range: 41 and 63, 19 and 85. slotSanitize also uses these
// arrays as replacement values.
static const uint8_t s_neutralX[10] = {9, 9, 11, 11, 18, 26, 26, 34, 43, 43};
static const uint8_t s_neutralZ[10] = {41, 63, 19, 85, 52, 29, 75, 52, 38, 66};

static bool knownPlanTeam(int team)
{
    return (team >= 0 && team <= 203) || team == 209 || team == 210 || team == DB_USER_TEAM_A ||
           team == DB_USER_TEAM_B;
}

static void slotNeutral(TeamStrategySlot *s)
{
    // Instructions, grades and keyMode stay at the zero set here; only the fields with another
    // neutral value are written below.
    std::memset(s, 0, sizeof *s);
    s->defined = 1;
    s->attack = 2;
    for (int i = 0; i < 11; i++) {
        s->markKind[i] = 1;
        s->markTarget[i] = 255;
        s->setting[i] = 1;
        s->posCode[i] = s_neutralRoles[i];
    }
    std::memcpy(s->posX, s_neutralX, 10);
    std::memcpy(s->posZ, s_neutralZ, 10);
}

static void slotFromFormation(TeamStrategySlot *s, const FormationRecord *f)
{
    // Neutral values go in first, so a missing record still gives a usable slot, and fields the
    // formation does not supply, such as the marking and `attack`, are filled.
    slotNeutral(s);
    if (!f)
        return;
    s->posCode[0] = 0;
    for (int i = 0; i < 10; i++) {
        s->posCode[i + 1] = f->posCode[i];
        s->posX[i] = f->posX[i];
        s->posZ[i] = f->posZ[i];
    }
    for (int i = 0; i < 11; i++) {
        s->setting[i] = f->posFlag[i];
        // Turns two instruction numbers into flags: instrA 3 and instrB 7 set instr[i][3] and
        // instr[i][7]. A number outside 1-8 sets nothing, and index 0 stays 0.
        for (int k = 1; k < 9; k++)
            s->instr[i][k] = (k == f->instrA[i] || k == f->instrB[i]) ? 1 : 0;
    }
}

// Returns 0 only for a null record. An unknown team still yields a complete plan, with id 0xffff,
// neutral slots, and zeros for takers and captain.
int tpPlanRecordFromDb(TeamPlanRecord *rec, int team)
{
    if (!rec)
        return 0;
    std::memset(rec, 0, sizeof *rec);
    bool real = knownPlanTeam(team);
    rec->teamId = real ? uint16_t(team) : 0xffff;
    if (real) {
        const char *code = dbTeamName(team, 2);
        // The length is capped at the field size, so a code that fills the field has no
        // terminator; a shorter one is followed by the zeros set above.
        if (code)
            std::memcpy(rec->code, code, strnlen(code, sizeof rec->code));
    }
    TeamPlanBody &b = rec->body;
    for (int p = 0; p < 32; p++)
        b.lineup[p] = uint8_t(p);
    const TacticRow *tr = real ? dbTacticRow(team) : nullptr;
    const TeamLevelRow *lr = real ? dbTeamLevelRow(team) : nullptr;
    for (int s = 0; s < 3; s++) {
        if (real)
            slotFromFormation(&b.slots[s], dbFormationRecord(team, s));
        else
            slotNeutral(&b.slots[s]);
        // The database has one set of grades per team, so all three slots receive the same four
        // bytes.
        if (tr)
            std::memcpy(b.slots[s].grades, &tr->b[31], 4);
    }
    if (tr)
        std::memcpy(b.buttons, &tr->b[12], 4);
    if (lr) {
        // The level row stores the takers in another order than the set-piece kinds: kind 0 comes
        // from byte 3, kind 3 from byte 0, and kind 4 from byte 4.
        static const int from[5] = {3, 2, 1, 0, 4};
        for (int k = 0; k < 5; k++)
            b.takers[k] = lr->b[from[k]];
        b.captain = lr->b[5];
    }
    return 1;
}

// Hands out the codes within each position class again so that they rise with z. If two players of
// one class have codes 8 and 7 at z 20 and 80, the first gets 7 and the second 8. Coordinates do
// not change, and the slot keeps the same set of codes.
void dbFormationLineSort(TeamStrategySlot *slot)
{
    if (!slot)
        return;
    // Players 2-11 are slot positions 1-10: code posCode[i], across posZ[i-1].
    for (int cls = 1; cls <= 10; cls++) {
        int who[10], n = 0;
        uint8_t codes[10];
        for (int i = 1; i <= 10; i++)
            if (dbPositionClass(slot->posCode[i]) == cls && slot->posCode[i] != 0) {
                codes[n] = slot->posCode[i];
                who[n++] = i;
            }
        // Insertion sorts: codes ascending, players by z (stable on ties).
        for (int a = 1; a < n; a++)
            for (int b = a; b > 0 && codes[b - 1] > codes[b]; b--)
                std::swap(codes[b - 1], codes[b]);
        for (int a = 1; a < n; a++)
            for (int b = a; b > 0 && slot->posZ[who[b - 1] - 1] > slot->posZ[who[b] - 1]; b--)
                std::swap(who[b - 1], who[b]);
        for (int k = 0; k < n; k++)
            slot->posCode[who[k]] = codes[k];
    }
}

void dbSlotRolesByPosition(TeamStrategySlot *slot) { dbFormationLineSort(slot); }

// The current positions are a copy of the active slot, so this has to run after the slots or
// activeSlot change. currentPosXZ holds ten x values followed by ten z values.
void dbTacticsRefreshCurrent(TeamTactics *t)
{
    if (!t)
        return;
    // Reset before the value is used as an index into the three slots.
    if (t->activeSlot > 2)
        t->activeSlot = 0;
    const TeamStrategySlot &s = t->slots[t->activeSlot];
    std::memcpy(t->currentPosXZ, s.posX, 10);
    std::memcpy(t->currentPosXZ + 10, s.posZ, 10);
    std::memcpy(t->currentPosCode, s.posCode, 11);
}

int dbTeamPlanExport(int side, TeamPlanBody *out)
{
    if ((side != 0 && side != 1) || !out)
        return 0;
    const TeamSheet &sh = g_teamSheet[side];
    const TeamTactics &t = g_teamTactics[side];
    // Clearing first gives every byte not written below a fixed value of zero.
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->lineup, sh.lineup, 32);
    std::memcpy(out->playerIds, g_matchSquadIds[side], sizeof out->playerIds);
    std::memcpy(out->buttons, &t.tacticRow[12], 4);
    out->strategy7Player = t.strategy7Player;
    out->slotSwitchMode = t.slotSwitchMode;
    // The sheet keeps its takers in an order of its own; import makes the opposite conversion.
    dbTakersSheetToKinds(sh.setPieceTakers, out->takers);
    out->captain = sh.captainSlot;
    std::memcpy(out->slots, t.slots, sizeof out->slots);
    return 1;
}

// A plan body is outside input: every value the match later uses as an
// index or grid coordinate is brought into range.  Returns the count of
// values mended.
static int fixTo(uint8_t *v, bool bad, uint8_t def)
{
    if (!bad)
        return 0;
    *v = def;
    return 1;
}

static int slotSanitize(TeamStrategySlot *s)
{
    // Position 0 must have the keeper's code 0, while positions 1-10 must have 1-33, so a stray 0
    // among the outfield players is replaced too.
    int n = fixTo(&s->defined, s->defined != 1, 1) + fixTo(&s->posCode[0], s->posCode[0] != 0, 0);
    for (int i = 0; i < 10; i++) {
        // A bad coordinate takes the neutral value of the same player: posX[4] = 60 becomes 18 and
        // adds one to the count.
        n += fixTo(&s->posX[i], s->posX[i] > 48, s_neutralX[i]);
        n += fixTo(&s->posZ[i], s->posZ[i] > 104, s_neutralZ[i]);
        n += fixTo(&s->posCode[i + 1], s->posCode[i + 1] < 1 || s->posCode[i + 1] > 33, s_neutralRoles[i + 1]);
    }
    for (int i = 0; i < 11; i++) {
        for (int k = 0; k < 9; k++)
            n += fixTo(&s->instr[i][k], s->instr[i][k] > 1, 1);
        n += fixTo(&s->markKind[i], s->markKind[i] < 1 || s->markKind[i] > 3, 1);
        // Valid targets are positions 0-10 or the marker 255, which the upper limit alone would
        // reject.
        n += fixTo(&s->markTarget[i], s->markTarget[i] > 10 && s->markTarget[i] != 255, 255);
    }
    n += fixTo(&s->keyMode, s->keyMode > 2, 0);
    n += fixTo(&s->attack, s->attack > 3, 2);
    for (int g = 0; g < 4; g++)
        n += fixTo(&s->grades[g], s->grades[g] > 2, 0);
    return n;
}

int dbPlanBodySanitize(TeamPlanBody *b)
{
    if (!b)
        return 0;
    int n = 0;
    for (int s = 0; s < 3; s++)
        n += slotSanitize(&b->slots[s]);
    for (int i = 0; i < 4; i++)
        n += fixTo(&b->buttons[i], b->buttons[i] > 12, 0);
    n += fixTo(&b->strategy7Player, b->strategy7Player > 10, 0);
    n += fixTo(&b->slotSwitchMode, b->slotSwitchMode > 1, 0);
    // A repeated index cannot be mended on its own, since another one is then absent, so the whole
    // line-up returns to squad order and counts as one value.
    if (!dbLineupIsPermutation(b->lineup)) {
        for (int p = 0; p < 32; p++)
            b->lineup[p] = uint8_t(p);
        n++;
    }
    // 255 passes as "no taker", the value dbTakersRecompute leaves when nobody qualifies. The
    // captain has no such marker and falls back to index 0.
    for (int k = 0; k < 5; k++)
        n += fixTo(&b->takers[k], b->takers[k] > 31 && b->takers[k] != 255, 255);
    n += fixTo(&b->captain, b->captain > 31, 0);
    return n;
}

static void lineupRepairForSide(int side)
{
    // Zeroing leaves nobody excluded, injured, restricted or bench-only, so availability depends
    // only on whether the squad entry is an empty player.
    DbLineupRequest r = {};
    std::memcpy(r.order, g_teamSheet[side].lineup, 32);
    for (int m = 0; m < 32; m++) {
        int id = g_matchSquadIds[side][m];
        r.available[m] = !dbPlayerIsEmpty(id);
        r.block[m] = dbPlayerAttrBlock(id);
    }
    const TeamTactics &t = g_teamTactics[side];
    // Roles come from the active slot, so the side's tactics must be in place, with activeSlot in
    // range, before this runs.
    std::memcpy(r.roles, t.slots[t.activeSlot].posCode, 11);
    r.squadCount = 32;
    r.restrictedLimit = 255;
    dbLineupRepair(&r);
    std::memcpy(g_teamSheet[side].lineup, r.order, 32);
}

// Every mode brings in the tactics. Modes 1 and 2 also replace line-up, takers and captain, and
// mode 1 then fits the line-up to the side's present squad. The body's playerIds are not read.
int dbTeamPlanImport(int side, const TeamPlanBody *in, int mode)
{
    if ((side != 0 && side != 1) || !in)
        return 0;
    // Mending changes values, so it works on a copy and the caller's plan stays as it was.
    TeamPlanBody b = *in;
    dbPlanBodySanitize(&b);

    TeamSheet &sh = g_teamSheet[side];
    TeamTactics &t = g_teamTactics[side];
    std::memcpy(t.slots, b.slots, sizeof t.slots);
    std::memcpy(&t.tacticRow[12], b.buttons, 4);
    t.strategy7Player = b.strategy7Player;
    t.slotSwitchMode = b.slotSwitchMode;
    // Comes before the line-up repair, which reads the slot that activeSlot selects.
    dbTacticsRefreshCurrent(&t);
    if (mode == 1 || mode == 2) {
        std::memcpy(sh.lineup, b.lineup, 32);
        dbTakersKindsToSheet(b.takers, sh.setPieceTakers);
        sh.captainSlot = b.captain;
        if (mode == 1)
            lineupRepairForSide(side);
    }
    return 1;
}
