// The commentary of open play, the kick-offs and the goals: the in-play
// phase with its touch tracking, match-phase watcher, chooser and rotating
// checks; the pass classification; the kick-off phases; the goal phases
// and the selectors of what a goal is called.  One code serves every
// language: where a language differs, its row of a table or its setting
// decides.
#pragma once

#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/commentary.h"

// ---- words of the requests -------------------------------------------------------
enum : uint32_t {
    CMT_WORD_PLAIN = 112,             // the ordinary priority
    CMT_WORD_BUSY_OK = 0x40000070,    // may start while the voice is busy
    CMT_WORD_KICKOFF = 0x40000080,
    CMT_WORD_GOAL = 0x400000A0,
};

// ---- the in-play phase -------------------------------------------------------------
enum : int32_t { CMT_ROTATING_CHECKS = 6 };

// The language's table of the rotating checks and the rule lists of the
// in-play remarks: a breakaway rule writes one group, an after-pass or a
// cross rule writes the remark pair and its hit byte; each returns 1 when
// it chose.
typedef int32_t (*CmtBreakawayRule)(int32_t *group);
typedef int32_t (*CmtPairRule)(int32_t *pair, uint8_t *hit);
struct CmtIpTable {
    CmtFn            checks[CMT_ROTATING_CHECKS];
    CmtBreakawayRule breakaway[3];
    CmtPairRule      afterPass[5];
    CmtPairRule      cross[3];
};
const CmtIpTable *cmtIpTableOf(int32_t language);   // settings 0-5

int32_t cmtIpTouchTrack(CommentaryContext *c);
int32_t cmtIpBallZone(void);
int32_t cmtIpPhaseWatch(void);
int32_t cmtIpPhaseWatchStart(void);
int32_t cmtIpChooser(void);
CmtFn   cmtIpKickFollowUp(CmtFn fn);
int32_t cmtIpHalfwayCheck(void);
int32_t cmtIpTimerCheck(void);
int32_t cmtIpInjuryCheck(void);
int32_t cmtIpBoxTackleCheck(void);
int32_t cmtKeeperBusy(int32_t player);
// The end of a set piece: the histories cleared, the phase watcher back,
// the in-play chooser, INPLAY and an empty watcher list.
void    cmtReturnToPlay(void);

// ---- the pass classification --------------------------------------------------------
enum CmtPassKind : int32_t {
    RC_PASS_KIND_NEAR, RC_PASS_KIND_SHORT, RC_PASS_KIND_MIDDLE, RC_PASS_KIND_LONG, RC_PASS_KIND_THROUGH,
    RC_PASS_KIND_12RETRUN, RC_PASS_KIND_CENTERING, RC_PASS_KIND_EARLYCROSS, RC_PASS_KIND_CLEAR,
    RC_PASS_KIND_GOALKICK, RC_PASS_KIND_CK, RC_PASS_KIND_FK,
};
int32_t cmtPassWatch(void);
int32_t cmtIsThroughPass(int32_t passer);
int32_t cmtLaneOf(float z);

// ---- the kick-offs --------------------------------------------------------------------
int32_t cmtKoOpening(void);
int32_t cmtKoCompGroup(void);
int32_t cmtKoWaitVoice(void);
int32_t cmtKoPeriodRemarks(void);
int32_t cmtKoFormationRemark(void);
int32_t cmtKoagMinuteRules(void);
int32_t cmtKoagLeadRemark(void);
int32_t cmtKoagSubstituteGoal(void);

// ---- the goals --------------------------------------------------------------------------
void    cmtGoalStart(void);
int32_t cmtGoalFirstRemark(void);
int32_t cmtGoalDetails(void);
int32_t cmtGoalReplayWait(void);
int32_t cmtGoalEndWatch(void);
void    cmtGoalClose(void);
// The selectors: the chain proposes a group; the situation, the details
// and the after-replay remark say their own choices.
int32_t cmtGoalChainSay(void);
void    cmtGoalSituationRemark(void);
void    cmtGoalMinuteRemark(void);
void    cmtGoalScoreRemark(void);
void    cmtGoalKindRemark(void);
void    cmtGoalScorerStats(void);
void    cmtGoalCrowdRemark(void);
void    cmtGoalSituation(void);
void    cmtGoalTieRemark(void);
void    cmtGoalAfterReplay(void);

// ---- shared by the families ---------------------------------------------------------------
int32_t cmtSayGoal(int32_t group);     // word CMT_WORD_GOAL, keep 1
int32_t cmtLanguageIsFirst(void);      // language 0, or setting 5, which repeats it
int32_t cmtActorOr1(int32_t id);       // an id outside 0-22 reads actor 1

// ---- the open-play remarks -------------------------------------------------------------
// Pending remark functions: each runs once per rotation of the pending
// list and removes itself when it is done (the run tracker stays until the
// chooser or a stoppage removes it).
int32_t cmtPassRuleRunner(void);
int32_t cmtThroughWatch(void);
int32_t cmtThroughFollow(void);
int32_t cmtOneTwoWatch(void);
int32_t cmtOneTwoFollow(void);
int32_t cmtShotWatch(void);
int32_t cmtKeeperWatch(void);
int32_t cmtKeeperBallWatch(void);
int32_t cmtRunTracker(void);
int32_t cmtCrossRunner(void);
int32_t cmtCrossFollow(void);
int32_t cmtCrossReset(void);
int32_t cmtEarlyCrossWatch(void);
int32_t cmtCornerRunner(void);
int32_t cmtIpAfterPassRules(void);
int32_t cmtIpDeferredSay(void);
int32_t cmtIpTurnoverRemark(void);
int32_t cmtIpBlockRemark(void);
int32_t cmtIpPossessionRemark(void);
int32_t cmtIpGoalFrameRemark(void);
int32_t cmtIpChallengeStart(void);
int32_t cmtIpChallengeFollow(void);
int32_t cmtIpBreakawayRemark(void);
// Rotating check 1.
int32_t cmtChaserRemark(void);

// The pass rules, in list order: (pair, keep) -> 1 when the rule applies,
// having written the pair (and the keep byte); rule 10 also serves the
// early cross.
int32_t cmtRuleLongBallFromDeep(int32_t *pair, uint8_t *keep);
int32_t cmtRuleOpening(int32_t *pair, uint8_t *keep);
int32_t cmtRulePassingMove(int32_t *pair, uint8_t *keep);
int32_t cmtRuleSideGroup(int32_t *pair, uint8_t *keep);
int32_t cmtRuleQuietPlay(int32_t *pair, uint8_t *keep);
int32_t cmtRuleBackToKeeper(int32_t *pair, uint8_t *keep);
int32_t cmtRuleLayOff(int32_t *pair, uint8_t *keep);
int32_t cmtRuleOnward(int32_t *pair, uint8_t *keep);
int32_t cmtRuleDirection(int32_t *pair, uint8_t *keep);
int32_t cmtRuleHeadedOn(int32_t *pair, uint8_t *keep);
int32_t cmtRuleWingPlay(int32_t *pair, uint8_t *keep);

// The rules of the language tables (CmtIpTable): breakaway, after-pass
// and cross rules.
int32_t cmtIpRuleRegain(int32_t *group);
int32_t cmtIpRuleDoubleTeam(int32_t *group);
int32_t cmtIpRuleAny(int32_t *group);
int32_t cmtIpRulePressure(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleShortPass(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleAfterCross(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleOwnBox(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleClearance(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleLosingSide(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleLateDraw(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleCrossVariant(int32_t *pair, uint8_t *hit);
int32_t cmtIpRuleCrossVariantSide(int32_t *pair, uint8_t *hit);
// Half the time the pair is {group}; otherwise the third cross rule's.
int32_t cmtIpVariantPick(int32_t *pair, uint8_t *hit, int32_t group);

// What the remarks share and the goal remarks read.
int32_t cmtShotInBox(float x, float z);
int32_t cmtShotGate(int32_t side);
int32_t cmtBallSameWay(void);
int32_t cmtAttackKind(int32_t player);      // 0-10
int32_t cmtKeeperMotionListed(int32_t motion);
int32_t cmtIpStrikeGroup(int32_t state, int32_t sub);
int32_t cmtIpPlayerRemark(int32_t actor);
int32_t cmtIpGoalFramePart(void);
int32_t cmtIpDefenderForward(int32_t actor, int32_t group);
int32_t cmtRunNotLast(int32_t group);
int32_t cmtFindWingMateAhead(int32_t player, int32_t *slot);
int32_t cmtFindCentreMateAhead(int32_t player, int32_t *slot);
void    cmtChaserSubject(int32_t player, int32_t group);

// ---- the stoppages' starts the in-play watcher calls, and rotating check 2 -----------------
int32_t cmtIpSubstitutionCheck(void);
void    cmtTouchlineStart(void);
void    cmtFoulSubjectSet(void);
// The HUD's test of its five-frame notice at a frame (the injury notices),
// installed by the game: the HUD is not below the commentary.
void    cmtInjuryOverlaySet(int32_t (*atFrame)(int32_t));
// What the commentary reads of subsystems not built yet: the replay-running
// byte and the match's one-second event countdown.
int32_t cmtReplayRunning(void);
int32_t cmtEventCountdown(void);
