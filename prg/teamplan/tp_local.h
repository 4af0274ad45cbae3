// What the team plan's files share among themselves.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

inline bool tpValidSide(int32_t side) { return side == 0 || side == 1; }
inline bool tpIsUserTeam(int32_t team) { return team == DB_USER_TEAM_A || team == DB_USER_TEAM_B; }

// A user team's plan is stored under the id whose rows are the database's
// default ones.
constexpr uint16_t TP_USER_PLAN_TEAM = 209;
// Status icons of a squad member: conditions 0-4 (5-9 the second set),
// the two injury classes, the two unavailability marks.
enum : uint8_t {
    TP_ICON_SECOND_SET = 5,
    TP_ICON_INJURY_LIGHT = 10,
    TP_ICON_INJURY_SERIOUS = 11,
    TP_ICON_OUT_OF_ACTION = 12,
    TP_ICON_UNAVAILABLE = 13,
};

// The three-letter code of a team (display kind 2) into a stored plan.
void tpRecordCodeSet(TeamPlanRecord *rec, int32_t team);

// The marking kinds and targets of three strategy slots: a stored plan
// never overrides the marking the match (or the work record) already has.
struct TpMarking {
    uint8_t kind[3][11];
    uint8_t target[3][11];
};
void tpMarkingKeep(const TeamStrategySlot slots[3], TpMarking *m);
void tpMarkingRestore(TeamStrategySlot slots[3], const TpMarking *m);
// Kind 1 (none) and no target for all eleven in all three slots.
void tpMarkingNeutral(TeamStrategySlot slots[3]);

// The match side's substitution records from the first not yet carried
// out: read into entries (the rest 255, 255), or written from them with
// the side's pending count (the rest up to the seventh 255, 255).
void tpSubsRead(int32_t side, uint8_t subs[7][2]);
void tpSubsWrite(int32_t side, const uint8_t subs[7][2], uint8_t count);

// The match's four set-piece bytes of a side: the first is the side's
// remembered restart taker (a line-up position, 255 none).
void tpSetPieceBytesRead(int32_t side, uint8_t out[4]);
void tpSetPieceBytesWrite(int32_t side, const uint8_t in[4]);

// The line-up position 0-10 holding a squad index, 255 when he is not
// among the first eleven.
uint8_t tpElevenPosition(const uint8_t lineup[32], uint8_t squadIndex);
