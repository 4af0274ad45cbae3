// Team tactics from the team database (see mf_tactics.h).
#include "prg/matchflow/mf_tactics.h"

#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/motion/actor.h"

namespace {

// Copies one team's database rows into a side's running tactics, team sheet and style.
// mflTeamTacticsFromDb drives it: the strategy slots go through slotFill, then come the takers,
// the tactic row, the grades and the line-up, and last the players' tactic bytes. The byte getters
// read the database on each call and answer 0 for a missing row or an index out of range, apart
// from the keeper's fixed grid place. The fill can therefore use them unchecked.
enum : int32_t {
    POSITIONS = 11,
    OUTFIELD = 10,
    INSTRUCTIONS = 9,
    SLOTS = 3,
    KEEPER_X = 2,          // the keeper's grid place: on his line, in the middle
    KEEPER_Z = 52,
    FIRST_SLOT_ATTACK = 2,
    MARK_NONE = 1,         // no man-marking, no target
    MARK_TARGET_NONE = 255,
    TACTIC_ROW_BYTES = 36,
    TACTIC_BUTTONS = 12,
    LEVEL_BYTES = 6,
};

bool validSide(int32_t side) { return side == 0 || side == 1; }

uint8_t levelByte(int32_t team, int32_t n)
{
    const TeamLevelRow *r = dbTeamLevelRow(team);
    return r && n >= 0 && n < LEVEL_BYTES ? r->b[n] : 0;
}

uint8_t tacticByte(int32_t team, int32_t n)
{
    const TacticRow *r = dbTacticRow(team);
    return r && n >= 0 && n < TACTIC_ROW_BYTES ? r->b[n] : 0;
}

// Grid places are stored for positions 1-10, while codes, instructions, settings and marks are
// stored for 0-10. Position 5 therefore has its place in posX[4] but its code in posCode[5].
void slotFill(TeamStrategySlot &slot, const FormationRecord &f, int32_t team, int32_t s)
{
    slot.defined = 1;
    std::memcpy(slot.posX, f.posX, OUTFIELD);
    std::memcpy(slot.posZ, f.posZ, OUTFIELD);
    for (int32_t p = 0; p < POSITIONS; p++) {
        slot.posCode[p] = mflPosCode(team, s, p);
        // The record's two instruction codes per position become one flag per code. With instrA 3
        // and instrB 7, entries 3 and 7 are 1 and the rest 0.
        for (int32_t c = 0; c < INSTRUCTIONS; c++)
            slot.instr[p][c] = uint8_t(mflHasInstruction(team, p, c, s));
        slot.setting[p] = mflFormationPlayerSetting(team, p, s);
        slot.markKind[p] = MARK_NONE;
        slot.markTarget[p] = MARK_TARGET_NONE;
    }
}

}  // namespace

const FormationRecord *mflFormationRecord(int32_t slot, int32_t team) { return dbFormationRecord(team, slot); }

uint8_t mflPosCode(int32_t team, int32_t slot, int32_t position)
{
    const FormationRecord *f = mflFormationRecord(slot, team);
    return f && position >= 1 && position <= OUTFIELD ? f->posCode[position - 1] : 0;
}

uint8_t mflPosX(int32_t team, int32_t slot, int32_t position)
{
    if (position == 0)
        return KEEPER_X;
    const FormationRecord *f = mflFormationRecord(slot, team);
    return f && position >= 1 && position <= OUTFIELD ? f->posX[position - 1] : 0;
}

uint8_t mflPosZ(int32_t team, int32_t slot, int32_t position)
{
    if (position == 0)
        return KEEPER_Z;
    const FormationRecord *f = mflFormationRecord(slot, team);
    return f && position >= 1 && position <= OUTFIELD ? f->posZ[position - 1] : 0;
}

uint8_t mflFormationPlayerSetting(int32_t team, int32_t position, int32_t slot)
{
    const FormationRecord *f = mflFormationRecord(slot, team);
    return f && position >= 0 && position < POSITIONS ? f->posFlag[position] : 0;
}

int32_t mflHasInstruction(int32_t team, int32_t position, int32_t code, int32_t slot)
{
    const FormationRecord *f = mflFormationRecord(slot, team);
    // Code 0 is turned away before the compare, since an instrA or instrB byte of 0 would
    // otherwise match it.
    if (!f || code == 0 || position < 0 || position >= POSITIONS)
        return 0;
    return code == f->instrA[position] || code == f->instrB[position] ? 1 : 0;
}

uint8_t mflTeamSixValue0(int32_t team) { return levelByte(team, 0); }
uint8_t mflTeamSixValue1(int32_t team) { return levelByte(team, 1); }
uint8_t mflTeamSixValue2(int32_t team) { return levelByte(team, 2); }
uint8_t mflTeamSixValue3(int32_t team) { return levelByte(team, 3); }
uint8_t mflTeamSixValue4(int32_t team) { return levelByte(team, 4); }
uint8_t mflTeamSixValue5(int32_t team) { return levelByte(team, 5); }

// Index 0 reads byte 12, 23 reads byte 35, the row's last, and 24 onwards gives 0. Negative values
// stop here because -1 would still be a valid byte number, 11, for tacticByte.
uint8_t mflTeamTacticValue(int32_t team, int32_t i) { return i < 0 ? 0 : tacticByte(team, TACTIC_BUTTONS + i); }
uint8_t mflTeamTacticValue31(int32_t team) { return tacticByte(team, 31); }
uint8_t mflTeamTacticValue32(int32_t team) { return tacticByte(team, 32); }
uint8_t mflTeamTacticValue33(int32_t team) { return tacticByte(team, 33); }
uint8_t mflTeamTacticValue34(int32_t team) { return tacticByte(team, 34); }

// Without a style row the side keeps the style it had.
void mflTeamStyleSet(int32_t side, int32_t team)
{
    const TeamStyleRow *r = dbTeamStyleRow(team);
    if (validSide(side) && r)
        std::memcpy(g_teamStyle[side].v, r->v, sizeof r->v);
}

void mflTeamTacticsFromDb(int32_t side, int32_t team)
{
    if (!validSide(side))
        return;
    mflTeamStyleSet(side, team);
    TeamTactics &t = g_teamTactics[side];
    TeamSheet &sheet = g_teamSheet[side];
    t.teamIdLow = uint8_t(team);
    t.activeSlot = 0;
    t.slots[0].attack = FIRST_SLOT_ATTACK;
    for (int32_t s = 0; s < SLOTS; s++)
        if (const FormationRecord *f = mflFormationRecord(s, team))
            slotFill(t.slots[s], *f, team, s);

    // The sheet orders the takers differently from the database row: its entries 0-4 come from row
    // bytes 3, 2, 4, 1 and 0.
    const uint8_t takers[5] = {mflTeamSixValue3(team), mflTeamSixValue2(team), mflTeamSixValue4(team),
                               mflTeamSixValue1(team), mflTeamSixValue0(team)};
    std::memcpy(sheet.setPieceTakers, takers, sizeof takers);
    sheet.captainSlot = mflTeamSixValue5(team);

    dbTacticRowForMatch(team, t.tacticRow);
    dbTacticsRefreshCurrent(&t);
    const uint8_t grades[4] = {mflTeamTacticValue31(team), mflTeamTacticValue32(team), mflTeamTacticValue33(team),
                               mflTeamTacticValue34(team)};
    // The grades go to the active slot alone, so activeSlot has to be set before this point.
    std::memcpy(t.slots[t.activeSlot].grades, grades, sizeof grades);

    // Line-up position p starts as squad entry p, which drops any order left from an earlier
    // match.
    for (int32_t p = 0; p < DB_SQUAD_MAX; p++)
        sheet.lineup[p] = uint8_t(p);
    // The side's eleven (actors 1-11 or 12-22) start the match with their
    // tactic bytes reset.
    for (int32_t i = 0; i < POSITIONS; i++) {
        PlayerObject &pl = motPlayers[1 + POSITIONS * side + i];
        pl.replay.tacticByte = 0;
        pl.replay.tacticByteNext = 1;
    }
}
