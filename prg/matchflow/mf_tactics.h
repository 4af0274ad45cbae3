// Team tactics from the team database: each side's strategy slots, its
// set-piece takers and leading player, its tactic row with the key players
// and its style, filled at every match set-up; and the getters over the
// team tables that the team plan and the career read as well.
//
// Teams 209, 210, 289 and 290 (and ids the database does not know) read
// the default rows; slot 1 of teams 128, 108, 76, 43 and 63 reads the
// team's alternative formation.  Without a bound database the getters
// answer 0 and the fill leaves what it cannot read.
#pragma once

#include <cstdint>

struct FormationRecord;

// The side's (0/1) TeamTactics, the team bytes of its TeamSheet (takers,
// leading player, line-up order 0-31) and its TeamStyle from team `team`;
// the side's eleven players start with their tactic bytes reset.
void mflTeamTacticsFromDb(int32_t side, int32_t team);
// The team's 16-byte style row into the side's TeamStyle.
void mflTeamStyleSet(int32_t side, int32_t team);

// The 63-byte formation record of a strategy slot; null without a database.
const FormationRecord *mflFormationRecord(int32_t slot, int32_t team);
// Position 0-10 of a strategy slot: its position code (0 for the keeper),
// its grid place along (2 for the keeper) and across (52) the pitch, its
// position flag; 0 for a position outside 0-10.
uint8_t mflPosCode(int32_t team, int32_t slot, int32_t position);
uint8_t mflPosX(int32_t team, int32_t slot, int32_t position);
uint8_t mflPosZ(int32_t team, int32_t slot, int32_t position);
uint8_t mflFormationPlayerSetting(int32_t team, int32_t position, int32_t slot);
// 1 when code (1-8) is one of the position's two instructions.
int32_t mflHasInstruction(int32_t team, int32_t position, int32_t code, int32_t slot);
// Bytes 0-5 of the team-level row (the takers and the leading player).
uint8_t mflTeamSixValue0(int32_t team);
uint8_t mflTeamSixValue1(int32_t team);
uint8_t mflTeamSixValue2(int32_t team);
uint8_t mflTeamSixValue3(int32_t team);
uint8_t mflTeamSixValue4(int32_t team);
uint8_t mflTeamSixValue5(int32_t team);
// Byte 12 + i of the team's tactic row (0 past its end), and its bytes
// 31-34 (the strategy grades).
uint8_t mflTeamTacticValue(int32_t team, int32_t i);
uint8_t mflTeamTacticValue31(int32_t team);
uint8_t mflTeamTacticValue32(int32_t team);
uint8_t mflTeamTacticValue33(int32_t team);
uint8_t mflTeamTacticValue34(int32_t team);
