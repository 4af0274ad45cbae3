// The restart a side's kicker takes, and the kickers a work record reads
// from and writes back to the match's set-piece bytes.
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/motion/actor.h"
#include "tests/teamplan/tp_fixture.h"

namespace {

// A player of team 0 playing on side 0 (attacking +x).
uint8_t kickerOfTeam0()
{
    for (uint8_t id = 1; id < 23; id++)
        if (motPlayers[id].team == 0)
            return id;
    return 255;
}

void restartAt(uint8_t phase, uint8_t sub)
{
    mtPhaseSet(MT_LEVEL_PHASE, phase);
    matchState.pendingRestart = sub;
}

TEST_F(TeamPlanTest, RestartKindByPhaseDistanceAndCornerSide)
{
    uint8_t kicker = kickerOfTeam0();
    ASSERT_NE(kicker, 255);
    struct Case {
        uint8_t phase, sub, kickerSide;
        float   ballX, stoppageZ;
        int     side, want;
    };
    const float g = 13465.0f;
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, 0, 0, g - 8191.0f, 0, 0, 3},      // just under 8192 squared
        {MT_PHASE_FREE_KICK, 0, 0, g - 8192.0f, 0, 0, 2},      // 0x4000000 is not below it
        {MT_PHASE_FREE_KICK, 0, 0, g - 10239.0f, 0, 0, 2},
        {MT_PHASE_FREE_KICK, 0, 0, g - 10240.0f, 0, 0, 255},   // 0x6400000
        {MT_PHASE_FREE_KICK, 0, 1, -g + 100.0f, 0, 0, 3},      // attacking -x
        {MT_PHASE_FREE_KICK, 0, 1, g - 100.0f, 0, 0, 255},     // near his own goal
        {MT_PHASE_FREE_KICK, 3, 0, 0.0f, 0, 0, 4},             // the penalty sub-kind
        {MT_PHASE_CORNER, 2, 0, 0.0f, 100.0f, 0, 1},
        {MT_PHASE_CORNER, 2, 0, 0.0f, -100.0f, 0, 0},
        {MT_PHASE_CORNER, 2, 0, 0.0f, 0.0f, 0, 0},
        {MT_PHASE_CORNER, 2, 1, 0.0f, -100.0f, 0, 1},
        {MT_PHASE_CORNER, 2, 0, 0.0f, 100.0f, 1, 255},         // the other side's kicker
        {MT_PHASE_IN_PLAY, 0, 0, g, 0, 0, 255},
    };
    for (const Case &c : cases) {
        matchState.kickerId = kicker;
        motPlayers[kicker].side = c.kickerSide;
        restartAt(c.phase, c.sub);
        ballObject.posX = c.ballX;
        ballObject.posZ = 0.0f;
        matchState.stoppageZ = c.stoppageZ;
        EXPECT_EQ(tpRestartKind(c.side, 0), c.want) << int(c.phase) << " x " << c.ballX << " z " << c.stoppageZ;
    }
}

TEST_F(TeamPlanTest, TrainingSessionOffersNoRestartKindInTheFirstDrillVariant)
{
    uint8_t kicker = kickerOfTeam0();
    ASSERT_NE(kicker, 255);
    const GameSettings saved = gameSettings;
    matchState.kickerId = kicker;
    motPlayers[kicker].side = 0;
    restartAt(MT_PHASE_FREE_KICK, 0);
    ballObject.posX = 13465.0f - 100.0f;
    ballObject.posZ = 0.0f;
    struct Case {
        uint32_t matchType, variant, sessionKind;
        int      want;
    };
    const Case cases[] = {
        {5, 1, 3, 255},   // a training session while the first variant runs
        {5, 0, 3, 3},     // the variant before it
        {5, 2, 3, 3},
        {5, 1, 0, 3},     // the match kind ignores the drill
        {0, 1, 3, 3},     // no training: the variant byte means nothing
    };
    for (const Case &c : cases) {
        gameSettings.matchType = c.matchType;
        gameSettings.trainingKind = 0;
        gameSettings.trainingVariant = c.variant;
        EXPECT_EQ(tpRestartKind(0, c.sessionKind), c.want) << c.matchType << "/" << c.variant << "/" << c.sessionKind;
    }
    gameSettings = saved;
}

TEST_F(TeamPlanTest, SideTakesTheRestartOfItsKickerInTheThreeKickedPhases)
{
    struct Case {
        uint8_t phase, sub;
        int     want;
    };
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, 0, 1}, {MT_PHASE_FREE_KICK, 3, 0}, {MT_PHASE_CORNER, 2, 1},
        {MT_PHASE_CORNER, 0, 0},    {MT_PHASE_PENALTY, 3, 1},   {MT_PHASE_IN_PLAY, 0, 0},
    };
    matchState.kickerId = kickerOfTeam0();
    for (const Case &c : cases) {
        restartAt(c.phase, c.sub);
        EXPECT_EQ(tpSideTakesRestart(0), c.want) << int(c.phase) << "/" << int(c.sub);
        EXPECT_EQ(tpSideTakesRestart(1), 0);
    }
    // No kicker is read as actor 1.
    matchState.kickerId = 255;
    restartAt(MT_PHASE_CORNER, 2);
    EXPECT_EQ(tpSideTakesRestart(motPlayers[1].team), 1);
}

TEST_F(TeamPlanTest, MatchPartKickersComeFromAndGoBackToTheSetPieceBytes)
{
    matchState.kickerId = kickerOfTeam0();
    restartAt(MT_PHASE_CORNER, 2);
    const uint8_t *order = g_teamSheet[0].lineup;
    struct Case {
        uint8_t mark;    // the remembered taker as position + 1
        uint8_t want;    // squad index read as kicker
    };
    const Case cases[] = {{4, order[3]}, {0, order[0]}, {11, order[10]}, {13, order[0]}};
    static TeamPlanWork w;
    for (const Case &c : cases) {
        matchState.restartTakerMark[0] = c.mark;
        tpWorkBuild(0, &w, 0, 0);
        EXPECT_EQ(w.match.kicker1, c.want) << int(c.mark);
        EXPECT_EQ(w.match.kickerMode, 1);
        EXPECT_EQ(w.match.kicker2, 255);
    }
    // The training kind reads the kicker too; the other kinds do not.
    matchState.restartTakerMark[0] = 4;
    for (uint32_t kind : {3u, 1u, 2u}) {
        tpWorkBuild(0, &w, 0, kind);
        EXPECT_EQ(w.match.kicker1, kind == 3 ? order[3] : 255) << kind;
    }
    // Not a restart of this side: no kicker.
    tpWorkBuild(1, &w, 0, 0);
    EXPECT_EQ(w.match.kicker1, 255);
    EXPECT_EQ(w.match.restartKind, 255);

    // Written back: the kicker's line-up position, only from the eleven.
    tpWorkBuild(0, &w, 0, 0);
    w.match.kicker1 = order[7];
    tpWorkApplyToMatch(0, &w, 0);
    EXPECT_EQ(matchState.restartTakerMark[0], 8);
    w.match.kicker1 = order[15];
    tpWorkApplyToMatch(0, &w, 0);
    EXPECT_EQ(matchState.restartTakerMark[0], 8);
    mtSetPieceBytes.b[0] = 6;
    w.match.kicker1 = order[2];
    w.match.kicker2 = order[4];
    tpWorkApplyToMatch(0, &w, 0);
    EXPECT_EQ(mtSetPieceBytes.b[0], 4);
    w.match.kicker2 = order[15];
    tpWorkApplyToMatch(0, &w, 0);
    EXPECT_EQ(matchState.restartTakerMark[0], 3);
    EXPECT_EQ(mtSetPieceBytes.b[0], 4);
    TeamSquadPlan plan;
    w.match.kicker1 = order[7];
    w.match.kicker2 = order[15];
    tpWorkToSquadPlan(&w, &plan);
    EXPECT_EQ(plan.kicker1, 7);
    EXPECT_EQ(plan.kicker2, 255);
    EXPECT_EQ(plan.setPiece2 | plan.setPiece3, 0);
    EXPECT_EQ(std::memcmp(&plan.body, &w.match.body, sizeof plan.body), 0);
}

}  // namespace
