// The goal phases: a goal from the ball in the net to the kick-off after
// it (the first shout, the details once the voice is free, the remark when
// the replay starts, the bookkeeping later goals read), an own goal and a
// goal disallowed for offside.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/sound/sound.h"

#include <cmath>

namespace {

enum : int32_t {
    // Takes two flags, 9 and 10, one for each team.
    FLAG_FIRST_SCORER = 9,        // + the team: all its goals by its first scorer
    VOICE_LONG = 24000,           // speech left that a goal cuts short
    SITUATION_BEHIND = 0,
    SITUATION_LEVEL_OR_AHEAD = 1,
    SITUATION_TIE_LEVEL = 2,
    SITUATION_GOLDEN = 3,
    SITUATION_SILVER_LEAD = 5,
    SITUATION_TURNAROUND = 6,
    CAMERA_OFFSIDE_REPLAY = 21,
    OWN_GOAL_RUN_TWICE = 2,
    COMP_KIND_OWN_GOAL = 15,
    GOLDEN = 1,
    SILVER = 2,
    STAT_GOALS = 0,
    STAT_RANGE = 10,
};
constexpr float GOAL_MOUTH_MIDDLE_Z = 642.0f;

CommentaryContext &ctx() { return *cmtGetContext(); }

bool knockoutTie(void) { return ctx().compType == 4 || ctx().compType == 5; }

const PlayerObject &scorer(void) { return motPlayers[cmtActorOr1(ctx().goalScorer)]; }

// The side the goal counts for: the scorer's, or the other after an own goal.
int32_t scoringSide(void) { return (scorer().team & 1) ^ (ctx().goalOwn ? 1 : 0); }

// Gives 2 for the middle, 0 for positive z and 1 for the rest, as mirrored for the player's side.
// With side 1 and the ball at z 700, z becomes -700 and the result is 1. It reads the live ball,
// so it must run while the ball is still where it went in.
int32_t goalMouthOf(const PlayerObject &p)
{
    float s = p.side == 0 ? 1.0f : -1.0f, z = s * ballObject.posZ;
    return std::fabs(z) < GOAL_MOUTH_MIDDLE_Z ? 2 : z > 0.0f ? 0 : 1;
}

void situationAtStart(CommentaryContext &c, int32_t side)
{
    // Extra time goes by its goal rule alone. The silver case compares scores that already include
    // this goal, so a difference means that the goal left one side in front.
    if (cmtPeriod() >= 2) {
        switch (matchSetup.goalRuleExtraTime) {
        case 0: c.goalSituation = SITUATION_BEHIND; break;
        case GOLDEN: c.goalSituation = SITUATION_GOLDEN; break;
        case SILVER:
            c.goalSituation = cmtScore(0) != cmtScore(1) ? SITUATION_SILVER_LEAD : SITUATION_BEHIND;
            break;
        default: break;
        }
    } else if (c.equaliserSide == side) {
        // This side also scored the last equaliser, so the new goal turns the match around, which
        // takes precedence over the plain lead.
        c.goalSituation = SITUATION_TURNAROUND;
        c.turnaroundCount[side] += 1;
        c.turnaroundSide = uint8_t(side);
    } else {
        // lead is still the one before this goal: zero or more means that the side was level or
        // ahead when it scored.
        c.goalSituation = c.lead[side] >= 0 ? SITUATION_LEVEL_OR_AHEAD : SITUATION_BEHIND;
    }
}

void levelAtStart(CommentaryContext &c)
{
    // The two leads move in opposite directions, so they are equal only when the match is level
    // after this goal.
    if (c.lead[0] != c.lead[1])
        return;
    if (knockoutTie()) {
        // Level on the day but perhaps not in the tie: the side ahead overall gets 2 and the other
        // 1. Only a level tie gives 0 for both and replaces the situation chosen before.
        switch (cmtResultFor(0)) {
        case 0: c.tieState[0] = 2, c.tieState[1] = 1; break;
        case 1: c.tieState[0] = 1, c.tieState[1] = 2; break;
        default:
            c.tieState[0] = c.tieState[1] = 0;
            c.goalSituation = SITUATION_TIE_LEVEL;
            c.turnaroundSide = CMT_NONE;
            c.levelCount += 1;
            break;
        }
    } else {
        c.tieState[0] = c.tieState[1] = 0;
        c.levelCount += 1;
        c.turnaroundSide = CMT_NONE;
    }
}

// A goal that ends the match: the close, then the match end.
void toMatchEnd(CommentaryContext &c)
{
    c.goalStep = nullptr;
    // The close reads the scorer and the leads of this goal, so it runs before the match end takes
    // over.
    cmtGoalClose();
    cmtStateSet(0, CMT_PH_MATCH_END);
    cmtMatchEndStart();
}

void cutLongSpeech(void)
{
    if (cmtVoiceBusyFor(VOICE_LONG))
        cmtVoiceFlush();
}

}  // namespace

int32_t cmtSayGoal(int32_t group) { return cmtSay(group, CMT_WORD_GOAL, 1); }

void cmtGoalStart(void)
{
    CommentaryContext &c = ctx();
    // Scorer and own-goal mark are stored first because scorer and scoringSide read them from the
    // context.
    c.goalScorer = uint8_t(cmtActorOr1(matchState.kickerId));
    c.goalOwn = matchState.ownGoal ? 1 : 0;
    const PlayerObject &p = scorer();
    // team is the side the scorer plays for, side the one that gets the goal; they differ only for
    // an own goal.
    int32_t team = p.team & 1, side = scoringSide(), other = side ^ 1;
    // An own goal adds to the run of the scorer's team, and an ordinary goal by either side ends
    // both runs.
    if (c.goalOwn)
        c.ownGoalRun[team] += 1;
    else
        c.ownGoalRun[0] = c.ownGoalRun[1] = 0;
    c.goalMouth = goalMouthOf(p);
    // Must come before the leads change, since it judges the state the goal was scored in.
    // levelAtStart must come after, since it looks at the result of the goal.
    situationAtStart(c, side);
    c.lead[side] += 1;
    c.lead[other] -= 1;
    levelAtStart(c);
    c.lastGoal[side] = 1;
    c.lastGoal[other] = 2;
    c.scorerGoals = c.goalOwn ? 0 : mtStatQueryPair(team, p.squadSlot, STAT_GOALS, STAT_RANGE, 1);
    // The score already counts this goal, so 1 means the side's first.
    if (cmtScore(side) == 1) {
        c.firstScorer[team] = p.squadSlot;
        cmtFlagSet(FLAG_FIRST_SCORER + team, 1);
    } else if (c.firstScorer[side] != p.squadSlot) {
        cmtFlagSet(FLAG_FIRST_SCORER + team, 0);
    }
    if (!c.goalOwn)
        c.shotCount[team] = 0;
    c.goalStep = c.goalOwn ? cmtPhaseOwnGoal : cmtGoalFirstRemark;
    c.goalEndWatch = cmtGoalEndWatch;
    // Cleared so that the end watch answers to the end of this goal's replay and not of an earlier
    // one.
    sndSessionReplayEndSet(0);
    c.scorerSlot = p.squadSlot;
    cmtSetSubjectSide(team);
    cmtSetSubjectPlayer(team, p.squadSlot);
}

int32_t cmtPhaseGoal(void)
{
    CommentaryContext &c = ctx();
    // Each step names its successor, or null when no words are left; the end watch goes on running
    // beside it until the replay is over.
    if (c.goalStep)
        c.goalStep();
    if (c.goalEndWatch)
        c.goalEndWatch();
    return 0;
}

int32_t cmtGoalFirstRemark(void)
{
    CommentaryContext &c = ctx();
    cutLongSpeech();
    cmtGoalChainSay();
    cmtGoalSituationRemark();
    // A goal that decides the match skips the details and the replay remark.
    if (matchState.goldenGoalFlag)
        toMatchEnd(c);
    else
        c.goalStep = cmtGoalDetails;
    return 0;
}

int32_t cmtGoalDetails(void)
{
    // The details wait for silence, then all seven functions are called in turn without regard to
    // what the earlier ones said.
    if (cmtVoiceBusy())
        return 0;
    cmtGoalMinuteRemark();
    cmtGoalScoreRemark();
    cmtGoalKindRemark();
    cmtGoalScorerStats();
    cmtGoalCrowdRemark();
    cmtGoalSituation();
    cmtGoalTieRemark();
    ctx().goalStep = cmtGoalReplayWait;
    return 0;
}

int32_t cmtGoalReplayWait(void)
{
    if (!cmtReplayRunning())
        return 0;
    cmtSayGoal(872);
    cmtGoalAfterReplay();
    ctx().goalStep = nullptr;
    return 0;
}

int32_t cmtGoalEndWatch(void)
{
    // The replay's end cuts whatever is still to be said of the goal.
    if (!sndSessionReplayEndGet())
        return 0;
    cmtVoiceFlush();
    cmtGoalClose();
    cmtStateSet(0, CMT_PH_KICKOFF_GOAL);
    return 0;
}

void cmtGoalClose(void)
{
    CommentaryContext &c = ctx();
    int32_t side = scoringSide();
    c.lastGoalSide = uint8_t(side);
    // An own goal leaves -1, so no player is remembered as its scorer.
    c.scorerKey = c.goalOwn ? -1 : int32_t(scorer().dbPlayerId);
    c.goalMinute[side] = uint8_t(cmtMinute());
    c.goalTime[side] = c.playFrame;
    if (knockoutTie()) {
        int32_t lead = c.lead[c.subjectSide & 1];
        if (lead == 0) {
            // A goal that levels the match is an equaliser unless the side was already marked 2,
            // ahead in the tie, by levelAtStart.
            if (c.tieState[side] <= 1)
                c.equaliserSide = uint8_t(side);
            else if (c.tieState[side] == 2)
                c.equaliserSide = CMT_NONE;
        } else if (lead == -1) {
            // Ahead in the tie: the tie rules of the match winner say so.
            c.equaliserSide = cmtResultFor(side) == 0 ? uint8_t(side) : uint8_t(CMT_NONE);
        }
    } else {
        // At 0-1 a goal makes the lead 0 and stores the side. If it scores again, situationAtStart
        // finds it there and calls a turnaround, then this line clears it because the lead is 1.
        c.equaliserSide = c.lead[side] == 0 ? uint8_t(side) : uint8_t(CMT_NONE);
    }
    sndMatchGoalCueHook();
}

int32_t cmtPhaseOwnGoal(void)
{
    CommentaryContext &c = ctx();
    cutLongSpeech();
    // Under the golden rule an own goal in extra time ends the match at once, without the remarks
    // below.
    if (cmtPeriod() >= 2 && matchSetup.goalRuleExtraTime == GOLDEN) {
        toMatchEnd(c);
        return 0;
    }
    // Only a run of exactly two gets 893; a third own goal falls back to the other two choices.
    int32_t first = c.ownGoalRun[c.subjectSide & 1] == OWN_GOAL_RUN_TWICE ? 893
                    : c.compKind == COMP_KIND_OWN_GOAL                   ? 894
                                                                         : 895;
    cmtSayGoal(first);
    cmtSayGoal(896);
    cmtSayGoal(897);
    c.goalStep = nullptr;
    return 0;
}

int32_t cmtPhaseOffsideGoal(void)
{
    CommentaryContext &c = ctx();
    if (c.step == 0) {
        cutLongSpeech();
        // Reads the kicker directly, since this phase does not use the scorer that cmtGoalStart
        // stores.
        const PlayerObject &p = motPlayers[cmtActorOr1(matchState.kickerId)];
        cmtSetSubjectPlayer(p.team & 1, p.squadSlot);
        cmtGoalChainSay();
        cmtGoalSituationRemark();
        cmtStateSet(1, 1);
        return 0;
    }
    // The verdict waits for the offside replay camera; until then each call returns without a
    // word.
    if (mtCameraModeGet() != CAMERA_OFFSIDE_REPLAY)
        return 0;
    for (int32_t g : {889, 891, 892, 539})
        cmtSayGoal(g);
    // Play restarts with a free kick, so none of the goal's bookkeeping is done here.
    cmtStateSet(0, CMT_PH_FREE_KICK);
    return 0;
}
