// The set-up's notice of a waiting injury, shared by the free-kick and the
// penalty tests: a serious injury (class 2) or a player marked injured is
// announced, 1 when marked, else 2; the injury record's grade 2 (no days)
// is not its class.
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/flags.h"

struct InjuryNoticeCase {
    MtInjuryRecord injury;
    uint8_t        injured;
    uint32_t       mode;   // the charge gauge posted; 0: nothing
};

inline const InjuryNoticeCase kInjuryNoticeCases[] = {
    {{5, 5, 5}, 0, 2},   // 180 days x 1.8
    {{0, 0, 3}, 0, 0},   // 1 day: light
    {{0, 0, 3}, 1, 1},
    {{0, 5, 2}, 0, 0},   // grade 2: no days
    {{0, 0, 0}, 1, 1},
};

// Puts case `c` on squad slot `slot` of `team` as the injury waiting to be
// announced, with no gauge posted yet; returns the record.
inline MatchPlayerRecord &injuryNoticeWait(const InjuryNoticeCase &c, uint8_t team, uint8_t slot)
{
    MatchPlayerRecord &r = mtPlayerRecords[team][slot];
    r.injury = c.injury;
    r.injured = c.injured;
    matchState.injuryPending = 1;
    matchState.injuredTeam = team;
    matchState.injuredSlot = slot;
    matchFlags.chargeMode = 0;
    return r;
}
