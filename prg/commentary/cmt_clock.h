// The commentary around the clock: the pre-match introduction over the
// line-up scene and the competition facts it works out, the remarks that
// mark the match clock, the half-time breaks, the match end with its rules
// and the highlight show's chain of remarks.  One code serves every
// language; where a language differs, its setting decides.
#pragma once

#include "prg/commentary/commentary.h"

enum : uint32_t {
    CMT_WORD_CLOCK = 0x400000ff,   // the introduction, the breaks and the end: may start while busy
    CMT_WORD_MINUTE = 32,          // a timed remark of the clock
    CMT_WORD_LATE = 0x40000090,    // a timed remark of the last minutes
};

// compType: the competition's type as the remarks read it.
enum CmtCompType : uint8_t {
    CMT_TYPE_NONE = 0,
    CMT_TYPE_LEAGUE = 2,
    CMT_TYPE_CUP = 3,
    CMT_TYPE_TIE = 4,            // two legs on aggregate, no away goals
    CMT_TYPE_TIE_AWAY = 5,       // the same with away goals
    CMT_TYPE_KNOCKOUT = 6,       // one match, no aggregate
    CMT_TYPE_OTHER = 7,
};

// leagueOutcome: what the current round of a competition decides.
enum CmtLeagueOutcome : uint8_t {
    RC_MATCHEND_LG_STAT_NONE, RC_MATCHEND_LG_STAT_VICTORY, RC_MATCHEND_LG_STAT_UP, RC_MATCHEND_LG_STAT_DOWN,
    RC_MATCHEND_LG_STAT_GLCLEAR, RC_MATCHEND_LG_STAT_REMAIN, CMT_OUTCOME_SPECIAL,
};

// ---- competition facts and the introduction -------------------------------------------
// The career's special leagues, which count as no competition.
int32_t cmtSpecialLeague(void);
int32_t cmtIsOpeningOccasion(void);
int32_t cmtGreetingGroup(void);
int32_t cmtCompetitionGroup(void);
// 0 when the competition has no round remark, else 1 or 2 with *group.
int32_t cmtRoundGroup(int32_t *group);
void    cmtOpening(void);
void    cmtVenueRemark(void);

// ---- timed remarks -------------------------------------------------------------------------
enum : int32_t { CMT_TIMED_ENTRIES = 12, CMT_TIMED_DONE_BYTES = 22 };
int32_t cmtTimedReady(void);
// The table's remark functions (1: mark the entry's slot done).
int32_t cmtTimedMinuteRemark(int32_t entry);
int32_t cmtTimedCompRemark(void);
int32_t cmtTimedKnockoutRemark(void);
int32_t cmtTimedGoallessRemark(void);
int32_t cmtTimedEndNearRemark(void);
int32_t cmtTimedAddedRemark(void);

// ---- half-time --------------------------------------------------------------------------------
void    cmtHalfTimeStart(void);
int32_t cmtHalfTimeRemarkGroup(void);
int32_t cmtGoallessHalfGroup(void);

// ---- match end ---------------------------------------------------------------------------------
void    cmtMatchEndStart(void);
// A summary rule's proposal: up to four groups, how many to say, and a
// priority (lower wins; 14 is none).
struct EndRemarkCandidate {
    int32_t group[4];
    int32_t count;
    int32_t priority;
};
enum : int32_t { CMT_END_NO_PRIORITY = 14 };
int32_t cmtEndClass(int32_t side);                // 0-5
int32_t cmtEndCompResultGroup(void);              // sets the subject side to the winner
int32_t cmtEndWinRemarks(void);
int32_t cmtEndDefeatRemarks(void);
int32_t cmtEndDrawRemarks(void);
int32_t cmtEndLeagueRunRemark(void);
int32_t cmtEndCupRoundRemark(void);
// The best of the nine summary rules.
EndRemarkCandidate cmtEndSummaryBest(void);
// The groups the win, defeat and draw rules give, in list order.
int32_t cmtEndWinRule(int32_t rule);      // 0-8
int32_t cmtEndDefeatRule(int32_t rule);   // 0-7; 1163 where the rule does not apply
int32_t cmtEndDrawRule(int32_t rule);     // 0-4
enum : int32_t { CMT_END_WIN_RULES = 9, CMT_END_DEFEAT_RULES = 8, CMT_END_DRAW_RULES = 5, CMT_END_SUMMARY_RULES = 9 };

// ---- the highlight show --------------------------------------------------------------------
int32_t cmtEndShowChooser(void);
int32_t cmtShowRemark1(void);
int32_t cmtShowRemark2(void);
int32_t cmtShowRemark3(void);

// ---- what they share ---------------------------------------------------------------------------
int32_t cmtSayClock(int32_t group);   // word CMT_WORD_CLOCK, keep 1
int32_t cmtShootoutPlayed(void);
