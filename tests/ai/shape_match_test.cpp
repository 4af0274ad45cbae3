// Computer-v-computer matches watched for the team shape and the chasers:
// after each chaser update in play the side has one first chaser and a
// different second, players reaching the behaviour choice while a keeper
// holds the ball go to behaviour 7, and the outfield players stand nearer
// their own places in the shape than their team-mates'.  TL_SHAPE_SEEDS and TL_SHAPE_MINUTES widen the run (the
// full check is 20 seeds of 5 minutes); the figures are printed.
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "prg/ai/ai.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"
#include <gtest/gtest.h>

namespace {

struct ShapeWatch {
    uint64_t playFrames = 0;
    uint32_t badChasers = 0;
    uint32_t heldNot7 = 0;
    double   homeDistSum = 0.0;
    double   otherHomeDistSum = 0.0;   // from a team-mate's place instead
    uint64_t homeSamples = 0;
    uint32_t possessionChanges = 0;
    uint8_t  lastDefending = 255;
    uint8_t  heldSeen = 0;           // the held flag the next frame's choice reads
    uint8_t  actSeen[MOT_ACTOR_COUNT] = {};   // each player's action state as the next frame's turn reads it
};

// The chaser pair is checked right after the team step's chaser update of
// the side it handles (side 0 on odd match frames, side 1 on even ones):
// between two updates the action layer's chase coordination may name one
// player in both entries for a frame (its hand-over reads that case).
void (*s_teamStep)();
ShapeWatch *s_watch;

void checkedTeamStep()
{
    s_teamStep();
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    int side = gameSettings.matchFrame & 1 ? 0 : 1;
    uint8_t a = matchState.padFocusId[side][0], b = matchState.padFocusId[side][1];
    uint8_t lo = side ? 12 : 1;
    if (!(a >= lo && a < lo + 11 && b >= lo && b < lo + 11 && a != b))
        s_watch->badChasers++;
}

void observeShape(uint32_t, void *ctx)
{
    ShapeWatch *w = static_cast<ShapeWatch *>(ctx);
    uint8_t heldSeen = w->heldSeen;
    w->heldSeen = matchState.keeperHoldsBall;
    // The players' turns run before their action states' frames, so a turn
    // reads the state of the frame before: a player who got up into state 7
    // in this frame did not reach the choice in it.
    uint8_t actSeen[MOT_ACTOR_COUNT];
    std::memcpy(actSeen, w->actSeen, sizeof actSeen);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        w->actSeen[id] = motPlayers[id].actState;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    w->playFrames++;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        // A player who ran his turn tail in state 7 reached the choice.  The
        // ball step sets the held flag after the players' frame, so the
        // choice reads the flag of the frame before: on the frame a keeper
        // takes the ball nobody has seen it yet, and the flag may clear for
        // one ball step while he holds (the hand point of the motion his
        // catch chains into lies below his knee as his control step marks
        // the ball at his feet), which ends behaviour 7 for a player whose
        // fourth turn falls there.
        if (heldSeen && actSeen[id] == ACT_ST_RUN_TO_TARGET && p->actState == ACT_ST_RUN_TO_TARGET &&
            static_cast<uint32_t>(id) % 22 == gameSettings.matchFrame % 22 && p->aiBehaviour != 7 &&
            p->aiBehaviour >= 8 && p->aiBehaviour <= 35)
            w->heldNot7++;
        // The keepers and the two chasers of each side play the ball, not
        // a place.
        int32_t side = id >= 12 ? 1 : 0;
        if (motIsKeeperId(id) || id == matchState.padFocusId[side][0] || id == matchState.padFocusId[side][1])
            continue;
        w->homeDistSum += std::sqrt(static_cast<double>((p->posX - p->ai.homeX) * (p->posX - p->ai.homeX) +
                                                        (p->posZ - p->ai.homeZ) * (p->posZ - p->ai.homeZ)));
        // The next outfield team-mate's place (id 11 takes id 2's).
        int other = id == 11 ? 2 : id == 22 ? 13 : id + 1;
        const PlayerObject *q = &motPlayers[other];
        w->otherHomeDistSum += std::sqrt(static_cast<double>((p->posX - q->ai.homeX) * (p->posX - q->ai.homeX) +
                                                             (p->posZ - q->ai.homeZ) * (p->posZ - q->ai.homeZ)));
        w->homeSamples++;
    }
    uint8_t d = matchState.sideDefending[0];
    if (w->lastDefending != 255 && d != w->lastDefending)
        w->possessionChanges++;
    w->lastDefending = d;
}

uint32_t envOr(const char *name, uint32_t fallback)
{
    const char *v = std::getenv(name);
    return v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

}  // namespace

TEST(ShapeMatch, ChasersAndPlacesHoldInPlay)
{
    uint32_t seeds = envOr("TL_SHAPE_SEEDS", 3), minutes = envOr("TL_SHAPE_MINUTES", 1);
    static CpuMatchReport report;
    for (uint32_t seed = 1; seed <= seeds; seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        ShapeWatch w;
        s_watch = &w;
        s_teamStep = mtTeamAi.teamStep;
        mtTeamAi.teamStep = checkedTeamStep;
        runnerCpuMatchPlay(minutes * 3600, &report, observeShape, &w);
        mtTeamAi.teamStep = s_teamStep;
        double mean = w.homeSamples ? w.homeDistSum / static_cast<double>(w.homeSamples) : 0.0;
        double other = w.homeSamples ? w.otherHomeDistSum / static_cast<double>(w.homeSamples) : 0.0;
        std::printf("seed %u: play frames %llu, chaser faults %u, held not in 7 %u, mean distance from home %.0f "
                    "(from a team-mate's %.0f), possession changes %u\n",
                    seed, static_cast<unsigned long long>(w.playFrames), w.badChasers, w.heldNot7, mean, other,
                    w.possessionChanges);
        EXPECT_GT(w.playFrames, 0u) << "seed " << seed;
        EXPECT_EQ(w.badChasers, 0u) << "seed " << seed;
        EXPECT_EQ(w.heldNot7, 0u) << "seed " << seed;
        // A place moves with the ball and with possession (it is refreshed on
        // the player's turn) and players run to it at their pace, so in real
        // play they trail it by a couple of thousand units; nothing bounds
        // that trail.  What holds them to the shape is that each stands
        // nearer his own place than a team-mate's: about half as far (2650-
        // 3050 against 5850-6100 over these seeds), where a team ignoring its
        // places would stand as far from either.  The bar is two thirds, so
        // that a change in the random sequence does not decide the verdict.
        EXPECT_LT(mean, other * 2.0 / 3.0) << "seed " << seed;
    }
}
