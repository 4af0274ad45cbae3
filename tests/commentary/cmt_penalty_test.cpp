// The penalties: the shoot-out's taker and outcome remarks, the match end
// once decided; the penalty kick of play and its abandonment.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"

#include <cstring>

namespace {

using Said = std::vector<int32_t>;

class CmtShootout : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        std::memset(&mtShootout, 0, sizeof mtShootout);
        // 255 stands for a kick with no outcome yet. The zero left by memset would read as a miss,
        // since outcome() passes 0 for a kick that was not scored.
        mtShootout.result = 255;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 4);
        cmtStateSet(0, CMT_PH_PK_MATCH);
        frames(3);   // the opening, the set-up, no announcement
    }
    static void goals(int32_t g0, int32_t g1)
    {
        // Word 5 holds the goals of the shoot-out, apart from the goals of play that scoreSet()
        // writes to word 0.
        matchStats.team[0].word[5] = int16_t(g0);
        matchStats.team[1].word[5] = int16_t(g1);
    }
    // Kick i comes up: the taker's remark is said.
    static Said kick(uint8_t i)
    {
        mtShootout.kickIndex = i;
        // Even kicks belong to side 0, with player 9 shooting at goalkeeper 12, and odd kicks to
        // side 1, with player 20 against goalkeeper 1. Kick 7 is therefore side 1's fourth.
        mtShootout.takerId = (i & 1) ? 20 : 9;
        mtShootout.keeperId = (i & 1) ? 1 : 12;
        clearRequests();
        frames(1);
        return said();
    }
    // The kick's outcome and the remark on the result class.
    static Said outcome(uint8_t result, uint8_t lastToucher)
    {
        mtShootout.result = result;
        // The last toucher tells a save from a miss when result is 0: the goalkeeper's id means he
        // saved it, the taker's own id that nobody touched the ball after him.
        matchState.lastTouchers[0] = lastToucher;
        clearRequests();
        frames(2);
        return said();
    }
};

TEST_F(CmtShootout, TheOpeningWaitsForTheLoadingScreen)
{
    const struct {
        int32_t poll;
        bool    opens;
    } rows[] = {{2, false}, {0, false}, {1, true}};
    for (const auto &r : rows) {
        g_cmt.loadingPoll = r.poll;
        cmtStateSet(0, CMT_PH_PK_MATCH);
        clearRequests();
        frames(1);
        EXPECT_EQ(wasSaid(610), r.opens) << r.poll;
        EXPECT_EQ(cmtStateGet(1), r.opens ? 1 : 0) << r.poll;
    }
}

TEST_F(CmtShootout, TheFirstKickGetsTheFirstTakerRemarkOnly)
{
    EXPECT_EQ(kick(0), Said{614});
    // State 3 says the taker's remark and 4 waits for the outcome, which is why later tests set
    // one or the other to start in mid-kick.
    EXPECT_EQ(cmtStateGet(1), 4);
}

// Kick 9 is side 1's fifth, and side 0 has already used its five. At 3-3 a goal makes it 3-4 with
// no answer left, so 615 comes before the kick; once it is in, 622 is said and the commentary goes
// to the match end.
TEST_F(CmtShootout, AWinningKickIsCalledBeforeAndAfter)
{
    goals(3, 3);
    EXPECT_EQ(kick(9), Said{615});
    goals(3, 4);
    Said s = outcome(1, 20);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], 622);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

TEST_F(CmtShootout, ASaveAfterTheSidesEarlierSaveSaysSo)
{
    // Class 3 is a save, so side 0 has a saved kick behind it before this one. The new result goes
    // in at index 0 and pushes the old one to index 1, and both read 3 afterwards.
    ctx().pkResults[0][0] = 3;
    kick(2);
    Said s = outcome(0, 12);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], 637);
    EXPECT_EQ(ctx().pkResults[0][0], 3);
    EXPECT_EQ(ctx().pkResults[0][1], 3);
    // The next kick set up: back to the announcement.
    mtShootout.result = 255;
    frames(1);
    EXPECT_EQ(cmtStateGet(1), 2);
}

// The first three rows turn on the goal difference. The others stand at 1-1, where the score gives
// no remark, so the taker decides. Player 12 gets 620 although he is not on side 0: what counts is
// being a goalkeeper, not the side.
TEST_F(CmtShootout, TheTakerRemarkInOrder)
{
    // Side 0 takes kick 2 with player 9 unless a row says otherwise.
    const struct {
        const char *what;
        int32_t     g0, g1;
        uint8_t     taker;
        bool        flag;
        int32_t     group;
    } rows[] = {
        {"one up", 2, 1, 9, false, 617},
        {"two down", 0, 2, 9, false, 618},
        {"one down", 0, 1, 9, false, 1163},
        {"the goalkeeper takes it", 1, 1, 1, false, 620},
        {"the other side's goalkeeper", 1, 1, 12, false, 620},
        {"the flagged specialist", 1, 1, 9, true, 621},
    };
    for (const auto &r : rows) {
        goals(r.g0, r.g1);
        uint8_t id = r.taker;
        MatchPlayerRecord &rec = mtPlayerRecords[motPlayers[id].team][motPlayers[id].squadSlot];
        rec.abilityWords[MT_ABILITY_WORDS - 1] = r.flag ? 1u << 29 : 0u;
        mtShootout.kickIndex = 2;
        mtShootout.takerId = id;
        mtShootout.keeperId = 12;
        clearRequests();
        cmtStateSet(1, 3);
        frames(1);
        const std::vector<CmtRequest> &q = requests();
        ASSERT_FALSE(q.empty()) << r.what;
        EXPECT_EQ(q.back().group, r.group) << r.what;
        rec.abilityWords[MT_ABILITY_WORDS - 1] = 0;
    }
    // (616, the shoot-out decided before the kick, cannot come first: a
    // decided shoot-out is decided by the kick's goal too, so 615 wins.)
}

TEST_F(CmtShootout, TheScoredRemarks)
{
    // The first remark of the scored list: the early kicks, then the
    // situation by the kick's kind (the kind byte: 2 -> 2, 4 -> 4, 6 -> 5).
    const struct {
        const char *what;
        uint8_t     kick, situation, kind;
        int32_t     g0;
        int32_t     group;
    } rows[] = {
        {"the first kick", 0, 0, 0, 0, 623},
        {"the second kick after a goal", 1, 0, 0, 1, 624},
        {"the second kick after a miss", 1, 0, 0, 0, 629},
        {"situation 1, a kind-4 kick", 3, 1, 4, 1, 633},
        {"situation 4, another kind", 3, 4, 0, 1, 632},
        {"situation 2", 3, 2, 0, 1, 627},
        {"situation 3, kind 2", 3, 3, 2, 1, 631},
        {"situation 3, another kind", 3, 3, 12, 1, 630},
        {"situation 5, kind 5", 3, 5, 6, 1, 628},
        {"situation 5, another kind", 3, 5, 8, 1, 626},
        {"situation 6", 3, 6, 0, 1, 636},
    };
    for (const auto &r : rows) {
        // Side 1 stays at one goal, so for kick 1 only side 0's count changes: 1 means the first
        // kick went in and gives 624, 0 means it did not and gives 629.
        goals(r.g0, 1);
        mtShootout.kickIndex = r.kick;
        mtShootout.takerId = (r.kick & 1) ? 20 : 9;
        mtShootout.keeperId = (r.kick & 1) ? 1 : 12;
        mtShootout.sceneByte2 = r.situation;
        mtShootout.keeperByte = r.kind;
        mtShootout.result = 255;
        cmtStateSet(1, 4);
        Said s = outcome(1, mtShootout.takerId);
        ASSERT_FALSE(s.empty()) << r.what;
        EXPECT_EQ(s[0], r.group) << r.what;
    }
    // The situation's mark, read once the situation's remark is refused:
    // situation 2 with a kind-0 kick (raw 8) is marked, and the result
    // class 1 then says 654; with a kind-1 kick it is not.
    cmtGroupRecord(627)->available = 0;
    const struct {
        uint8_t kind;
        // Raw 8 is kind 0 and raw 0 is kind 1. With 627 refused, the first says 634 and then the
        // marked remark 654, the second 636 and then 658, which an unmarked 2-1 gets.
        Said    groups;
    } marks[] = {{8, {634, 654}}, {0, {636, 658}}};
    for (const auto &m : marks) {
        goals(2, 1);
        mtShootout.kickIndex = 3;
        mtShootout.sceneByte2 = 2;
        mtShootout.keeperByte = m.kind;
        mtShootout.result = 255;
        cmtStateSet(1, 4);
        EXPECT_EQ(outcome(1, 20), m.groups) << int(m.kind);
    }
}

TEST_F(CmtShootout, TheMissAndTheResultClassRemarks)
{
    // The kick's height once it hits the frame, kept while it is pending.
    const struct {
        const char *what;
        uint8_t     kick, situation, kind, lastToucher;
        float       y, z;
        int32_t     g0, g1;
        Said        groups;
    } rows[] = {
        {"the first kick wide", 0, 0, 0, 9, 0.0f, 0.0f, 0, 0, {641, 663, 664}},
        {"the second after a miss", 1, 0, 0, 20, 0.0f, 0.0f, 0, 0, {641, 663, 664}},
        {"situation 1", 3, 1, 0, 20, 0.0f, 0.0f, 1, 1, {643, 665}},
        {"off the bar", 3, 2, 0, 20, -600.0f, 2000.0f, 1, 1, {649, 666}},
        {"off a post", 3, 2, 0, 20, -100.0f, 2000.0f, 1, 1, {647, 666}},
        {"situation 5 wide", 3, 5, 0, 20, 0.0f, 0.0f, 1, 1, {646, 662, 664}},
        {"a kind-2 kick saved", 3, 0, 2, 1, 0.0f, 0.0f, 1, 1, {639, 660}},
        {"a kind-4 kick saved", 3, 0, 4, 1, 0.0f, 0.0f, 1, 1, {0, 659}},
    };
    for (const auto &r : rows) {
        goals(r.g0, r.g1);
        // The side's last kick is put down as class 1 for each row. Otherwise a save in the row
        // before would still be there, and the remark on a second save could take the place of the
        // expected one.
        ctx().pkResults[r.kick & 1][0] = 1;
        mtShootout.kickIndex = r.kick;
        mtShootout.takerId = (r.kick & 1) ? 20 : 9;
        mtShootout.keeperId = (r.kick & 1) ? 1 : 12;
        mtShootout.sceneByte2 = r.situation;
        mtShootout.keeperByte = r.kind;
        cmtStateSet(1, 3);
        mtShootout.result = 255;
        frames(1);   // the taker
        ctx().eventByte2 = 0;
        // Only the rows with a height touch the frame. Both have z 2000, so the height alone parts
        // them: y -600 gives the bar's 649 and y -100 the post's 647.
        ballObject.contactKind = r.y != 0.0f ? 13 : 0;
        ballObject.posY = r.y;
        ballObject.posZ = r.z;
        frames(1);   // pending: the height kept
        // The contact is gone before the outcome arrives, so the bar or post remark can only come
        // from the height kept in the pending frame.
        ballObject.contactKind = 0;
        Said s = outcome(0, r.lastToucher);
        if (r.groups[0] == 0) {   // 638 or 639, drawn
            ASSERT_EQ(s.size(), 2u) << r.what;
            EXPECT_TRUE(s[0] == 638 || s[0] == 639) << r.what;
            EXPECT_EQ(s[1], r.groups[1]) << r.what;
        } else {
            EXPECT_EQ(s, r.groups) << r.what;
        }
    }
}

// The goals already count the kick just scored. 1-1 after kick 3 gives 657 and 3-3 after kick 5
// gives 656, but 2-2 after kick 5 falls to 658, and so does a lead of one, while a lead of two
// gets 655.
TEST_F(CmtShootout, TheResultClassRemarksAfterAGoal)
{
    const struct {
        const char *what;
        uint8_t     kick;
        int32_t     g0, g1;
        int32_t     group;
    } rows[] = {
        {"one each", 3, 1, 1, 657},
        {"three each, side 1 kicking", 5, 3, 3, 656},
        {"two each, side 1 kicking", 5, 2, 2, 658},
        {"two ahead", 4, 3, 1, 655},
        {"one ahead", 4, 2, 1, 658},
    };
    for (const auto &r : rows) {
        goals(r.g0, r.g1);
        mtShootout.kickIndex = r.kick;
        mtShootout.takerId = (r.kick & 1) ? 20 : 9;
        mtShootout.sceneByte2 = 6;   // no situation remark, no mark
        mtShootout.result = 255;
        cmtStateSet(1, 4);
        Said s = outcome(1, mtShootout.takerId);
        ASSERT_EQ(s.size(), 2u) << r.what;
        EXPECT_EQ(s[1], r.group) << r.what;
    }
    // The tenth kick: about the keeper when he saved it.
    goals(4, 4);
    mtShootout.kickIndex = 9;
    mtShootout.takerId = 20;
    mtShootout.keeperId = 1;
    mtShootout.result = 255;
    cmtStateSet(1, 4);
    outcome(0, 1);
    EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[1].squadSlot);
}

TEST_F(CmtShootout, TheFirstTakerIsSideZerosFirstInItsOrder)
{
    TeamSheet &t = g_teamSheet[0];
    std::memset(t.shootOutOrder, 0, sizeof t.shootOutOrder);
    // The order holds places in the line-up, not squad slots, so the player is found in two steps:
    // the first entry is 4, and lineup[4] is 17. The subject is slot 17 even though takerId was
    // left at 0.
    t.shootOutOrder[0] = 4;
    t.lineup[4] = 17;
    mtShootout.kickIndex = 0;
    cmtStateSet(1, 3);
    frames(1);
    EXPECT_EQ(ctx().subjectSide, 0);
    EXPECT_EQ(ctx().subjectPlayerSlot, 17);
}

TEST_F(CmtShootout, AMissedChanceToWinItAndTheWaitForTheKick)
{
    // The kicks wait for the shoot-out's step 4.
    cmtStateSet(1, 1);
    mtPhaseSet(MT_LEVEL_STEP, 3);
    frames(2);
    EXPECT_EQ(cmtStateGet(1), 1);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    frames(1);
    EXPECT_EQ(cmtStateGet(1), 2);
    // Side 1's fourth kick would win it at 2-4; it goes wide.
    goals(2, 3);
    cmtStateSet(1, 3);
    // At 2-4 side 0 could still reach only 3 with its one kick left, so a goal would settle it and
    // 615 is said beforehand. The miss then brings 661.
    EXPECT_EQ(kick(7), Said{615});
    Said s = outcome(0, 20);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], 661);
}

// An unlike pair shows the shift: class 1 stood first, the kick that the taker touched last is
// entered as 2 in front of it, and the 1 moves to index 1.
TEST_F(CmtShootout, AMissWithoutTheKeeperIsClassTwo)
{
    ctx().pkResults[1][0] = 1;
    kick(3);
    outcome(0, 20);
    EXPECT_EQ(ctx().pkResults[1][0], 2);
    EXPECT_EQ(ctx().pkResults[1][1], 1);
}

class CmtPenaltyKick : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        cmtStateSet(0, CMT_PH_PK);
        frames(1);
    }
};

TEST_F(CmtPenaltyKick, AnAbandonmentEndsTheMatchCommentary)
{
    matchState.resultForced = 1;
    frames(1);
    EXPECT_EQ(said(), Said{958});
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

TEST_F(CmtPenaltyKick, AGoalSaysWhatItMeansThenPlayResumes)
{
    const struct {
        int32_t lead, group;
    } rows[] = {{1, 607}, {-1, 604}};
    for (const auto &r : rows) {
        cmtWatchClear();
        cmtStateSet(0, CMT_PH_PK);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        frames(1);
        ctx().lead[0] = r.lead;
        // Player 9 is in team 0, so lead[0] is the lead that counts for him.
        matchState.kickerId = 9;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
        clearRequests();
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.lead;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_PK);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    }
}

TEST_F(CmtPenaltyKick, WhatThePenaltyGoalMeans)
{
    // The lead from before the kick (a penalty goal never enters it).
    const struct {
        const char *what;
        int32_t     lead, goals0, equaliser, compType, language;
        int32_t     group;   // 1163: nothing said
    } rows[] = {
        {"one down", -1, 0, 255, 0, 0, 604},
        {"one down in a tie's second leg", -1, 0, 255, 5, 0, 1163},
        {"level, the equaliser", 0, 1, 0, 0, 0, 605},
        {"level without a goal", 0, 0, 255, 0, 0, 606},
        {"level with goals", 0, 1, 255, 0, 0, 1163},
        {"ahead", 1, 1, 255, 0, 0, 607},
        {"ahead in a tie's second leg", 1, 1, 255, 5, 0, 1163},
        {"ahead in a tie's second leg, language 3", 1, 1, 255, 5, 3, 607},
        {"two down", -2, 0, 255, 0, 0, 1163},
    };
    for (const auto &r : rows) {
        ctx().language = uint8_t(r.language);
        cmtFlagSet(0, 0);
        cmtPhrasesResetAll();
        cmtWatchClear();
        cmtStateSet(0, CMT_PH_PK);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        frames(1);
        // The goals tell the two level rows without an equaliser apart: with lead 0, a count of 0
        // for side 0 gives 606 and a count of 1 gives nothing.
        scoreSet(r.goals0, 0);
        ctx().lead[0] = int8_t(r.lead);
        ctx().equaliserSide = uint8_t(r.equaliser);
        ctx().compType = uint8_t(r.compType);
        matchState.kickerId = 9;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
        clearRequests();
        frames(2);
        ASSERT_FALSE(requests().empty()) << r.what;
        EXPECT_EQ(requests().back().group, r.group) << r.what;
        EXPECT_EQ(ctx().subjectSide, 0) << r.what;
        // Play resumes with the kick-off's shot... or the phase.
        ballObject.contactKind = 9;
        matchState.lastTouchers[0] = 3;
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY) << r.what;
        // Both are put back, since a leftover contact could let the next row's first frame leave
        // the penalty for open play before its goal.
        ballObject.contactKind = 0;
        matchState.lastTouchers[0] = 255;
    }
}

TEST_F(CmtPenaltyKick, AMissedKickGoesBackToPlaySilently)
{
    // The match goes from the penalty to open play with no goal phase between, and that alone
    // marks the kick as not scored.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(2);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
}

}  // namespace
