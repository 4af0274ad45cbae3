// Computer-v-computer matches watched for the defending side: once the ball
// has stayed in one half for 10 s, every 20th frame each forward of the side
// in possession has at most one marker (two for no longer than a marker's
// hold), every marker's point lies between
// his man and his own goal (within the clamp at the ball's end), and a line
// defender (43, 44) of the team that marks man to man never stands in the
// other half nor leaves the width of the pitch.  The task slots name at most
// one player each, always of the side out of possession.  TL_DEFEND_SEEDS
// and TL_DEFEND_MINUTES widen the run (the full check is 20 seeds); the
// figures are printed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "prg/ai/ai.h"
#include "prg/ai/ai_scratch.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"
#include <gtest/gtest.h>

namespace {

struct DefendWatch {
    int32_t  half = 0;
    uint32_t halfFrames = 0;
    uint32_t samples = 0;
    uint32_t markers = 0;
    uint32_t doubleMarked = 0;
    uint32_t notGoalSide = 0;
    uint32_t lineSamples = 0;
    uint32_t lineOutside = 0;
    uint32_t slotFaults = 0;
    uint32_t slotsFilled = 0;
    uint32_t seed = 0;
    int      dFirstBefore = 0;   // the defending side after the frame before
    uint8_t  doubleRun[23] = {};   // consecutive samples with two markers on him
    float    lastTargetX[23] = {};
    bool     heldWhereStood[23] = {};   // his last new target was the spot he stood on
    uint8_t  prevSlot[4] = {};
};

float sideSign(int id) { return motPlayers[id].side ? -1.0f : 1.0f; }

// The defending side's first outfield id: the team out of possession.
int defendingFirst()
{
    int team = matchState.sideDefending[0] ? 0 : 1;
    return motPlayers[2].team == team ? 2 : 13;
}

void checkMarkers(DefendWatch *w, int dFirst)
{
    int aFirst = dFirst == 2 ? 13 : 2;
    for (int f = aFirst; f < aFirst + 10; f++) {
        if (motPlayers[f].outfield < 27)
            continue;
        int n = 0;
        for (int d = dFirst; d < dFirst + 10; d++)
            n += motPlayers[d].aiBehaviour == 39 && motPlayers[d].aiWork[2] == f && motPlayers[d].aiPartnerId == f;
        // The reinforcement (row 10) reads who marks whom from row 15, and
        // that refresh counts only markers already in behaviour 39: a man
        // the zonal pass (row 5) gave a marker who has not had his turn yet
        // may get a second one.  The zonal pass lets both keep him while
        // each is still placed to mark him, and a marker re-examines his
        // job (the duplicate check) only when his hold of four turns has
        // run out; so two markers may share a man for up to four turns of
        // the later one (88 frames), not longer.
        w->doubleRun[f] = n > 1 ? w->doubleRun[f] + 1 : 0;
        w->doubleMarked += w->doubleRun[f] == 6;
        if (n > 1 && std::getenv("TL_DEFEND_PROBE"))
            for (int d = dFirst; d < dFirst + 10; d++)
                if (motPlayers[d].aiBehaviour == 39 && motPlayers[d].aiWork[2] == f)
                    std::printf("  frame %u forward %d: marker %d f %u kind %u partner %u step %u mode %u\n",
                                gameSettings.matchFrame, f, d, motPlayers[d].outfield, motPlayers[d].ai.markAssignKind,
                                motPlayers[d].aiPartnerId, motPlayers[d].aiStep, motPlayers[d].ai.markMode);
    }
    float bx = std::fabs(ballObject.posX);
    float clamp = bx > 12057.0f ? (bx + 12057.0f) / 2.0f : 12057.0f;
    for (int d = dFirst; d < dFirst + 10; d++) {
        const PlayerObject *p = &motPlayers[d];
        int t = p->aiWork[2];
        if (p->aiBehaviour != 39 || p->aiStep != 1 || t < 1 || t > 22)
            continue;
        w->markers++;
        float s = sideSign(d);
        // Goal-side: not ahead of his man's point (the cover lean may hold
        // him on the cover line a little beyond, and he holds the back line
        // while his man stands beyond it), and inside the clamp unless a poor
        // sense of position keeps him where he stands (his target then stays
        // that spot until he is next evaluated) or his sprint bends
        // the target onto his heading.
        bool stands = p->targetX == p->posX || w->heldWhereStood[d];
        bool sprints = (p->inputHeld & 0x2000) != 0;
        bool manBeyondLine = s * motPlayers[t].posX < s * matchState.defenceLineX[p->side & 1];
        bool ahead = s * p->targetX > s * motPlayers[t].posX + 2048.0f && !manBeyondLine;
        if (ahead || (std::fabs(p->targetX) > clamp + 1.0f && !stands && !sprints)) {
            w->notGoalSide++;
            if (std::getenv("TL_DEFEND_PROBE"))
                std::printf("  frame %u marker %d man %d target %.0f man at %.0f ball %.0f cover %d\n",
                            gameSettings.matchFrame, d, t, p->targetX, motPlayers[t].posX, ballObject.posX,
                            aiScratch.coverLineX[p->side ? 1 : 0]);
        }
    }
}

void checkLine(DefendWatch *w, int dFirst)
{
    for (int d = dFirst; d < dFirst + 10; d++) {
        const PlayerObject *p = &motPlayers[d];
        // The entry turn's target is the behaviour choice's, not the line's.
        if ((p->aiBehaviour != 43 && p->aiBehaviour != 44) || p->aiStep == 0)
            continue;
        w->lineSamples++;
        // The line (43) stays in its own half; the step-up (44) stands 1024
        // ahead of the cover line, so at most 1024 beyond halfway.
        float limit = p->aiBehaviour == 43 ? 0.0f : 1024.0f;
        if (sideSign(d) * p->targetX > limit + 1.0f || std::fabs(p->targetZ) > 8729.0f) {
            w->lineOutside++;
            if (std::getenv("TL_DEFEND_PROBE"))
                std::printf("  frame %u line %d b %u step %u target %.0f %.0f pos %.0f %.0f cover %d\n",
                            gameSettings.matchFrame, d, p->aiBehaviour, p->aiStep, p->targetX, p->targetZ, p->posX,
                            p->posZ, aiScratch.coverLineX[p->side ? 1 : 0]);
        }
    }
}

// A slot is filled only with a player of the side out of possession as the
// team step saw it: possession may change later in the same frame, and the
// holder then keeps the slot until his end test gives it up.
void checkSlots(DefendWatch *w, int dFirst)
{
    const AiScratch &a = aiScratch;
    const uint8_t slots[4] = {a.roleSlot53, a.roleSlot48, a.roleSlot51, a.roleSlot52};
    for (int k = 0; k < 4; k++) {
        uint8_t id = slots[k];
        if (id != 0 && id != w->prevSlot[k]) {
            w->slotsFilled++;
            w->slotFaults += id < dFirst || id >= dFirst + 10;
        }
        w->prevSlot[k] = id;
    }
}

// The computer match's holder does not carry the ball yet: the script moves
// him and the ball through the defending side's half for the next frame.
void scriptBall(uint32_t frame, uint32_t seed)
{
    PlayerObject *h =
        &motPlayers[matchState.ballOwnerId >= 1 && matchState.ballOwnerId <= 22 ? matchState.ballOwnerId : 10];
    float t = static_cast<float>(frame), k = static_cast<float>(seed);
    float s = h->side ? -1.0f : 1.0f;   // toward the goal the holder attacks
    float x = s * (5500.0f + 4000.0f * std::sin(t / 290.0f + k));
    float z = 5200.0f * std::sin(t / 170.0f + 2.0f * k);
    h->posX = x - 120.0f * s;
    h->posZ = z;
    ballObject.posX = x;
    ballObject.posZ = z;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = x;
        ballObject.predZ[i] = z;
    }
}

void observeDefence(uint32_t frame, void *ctx)
{
    DefendWatch *w = static_cast<DefendWatch *>(ctx);
    scriptBall(frame, w->seed);
    // A marker held where he stands keeps that spot as his target until his
    // next evaluation, even when a motion carries him off it meanwhile.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (p->targetX != w->lastTargetX[id])
            w->heldWhereStood[id] = p->targetX == p->posX;
        w->lastTargetX[id] = p->targetX;
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY) {
        w->halfFrames = 0;
        w->dFirstBefore = 0;
        return;
    }
    int half = ballObject.posX < 0.0f ? -1 : 1;
    w->halfFrames = half == w->half ? w->halfFrames + 1 : 0;
    w->half = half;
    int dFirst = defendingFirst();
    checkSlots(w, w->dFirstBefore ? w->dFirstBefore : dFirst);
    w->dFirstBefore = dFirst;
    checkLine(w, dFirst);
    if (w->halfFrames < 600)
        std::memset(w->doubleRun, 0, sizeof w->doubleRun);
    if (w->halfFrames < 600 || gameSettings.matchFrame % 20 != 0)
        return;
    w->samples++;
    checkMarkers(w, dFirst);
}

uint32_t envOr(const char *name, uint32_t fallback)
{
    const char *v = std::getenv(name);
    return v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

}  // namespace

TEST(DefendMatch, MarkersGoalSideAndTheLineHolds)
{
    uint32_t seeds = envOr("TL_DEFEND_SEEDS", 4), minutes = envOr("TL_DEFEND_MINUTES", 2);
    uint32_t from = envOr("TL_DEFEND_FIRST", 1);
    static CpuMatchReport report;
    uint32_t lineSamples = 0, markers = 0;
    for (uint32_t seed = from; seed < from + seeds; seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        // Every other seed the second team marks man to man by tactics
        // (the key-player mode of its active strategy), so its back line
        // plays the zonal line.
        TeamTactics &t = g_teamTactics[1];
        t.slots[t.activeSlot].keyMode = seed % 2 ? 0 : 2;
        DefendWatch w;
        w.seed = seed;
        runnerCpuMatchPlay(minutes * 3600, &report, observeDefence, &w);
        std::printf("seed %u: samples %u, markers %u, double-marked %u, not goal-side %u, line samples %u, "
                    "line outside %u, slots filled %u\n",
                    seed, w.samples, w.markers, w.doubleMarked, w.notGoalSide, w.lineSamples, w.lineOutside,
                    w.slotsFilled);
        EXPECT_EQ(w.doubleMarked, 0u) << "seed " << seed;
        EXPECT_EQ(w.notGoalSide, 0u) << "seed " << seed;
        EXPECT_EQ(w.lineOutside, 0u) << "seed " << seed;
        EXPECT_EQ(w.slotFaults, 0u) << "seed " << seed;
        if (std::getenv("TL_DEFEND_PROBE")) {
            for (int b = 0; b < 56; b++)
                if (report.behaviourFrames[b])
                    std::printf("  behaviour %d: %u\n", b, report.behaviourFrames[b]);
            std::printf("  ball %.0f %.0f owner %u defending %u %u tticks %u\n", ballObject.posX, ballObject.posZ,
                        matchState.ballOwnerId, matchState.sideDefending[0], matchState.sideDefending[1],
                        aiScratch.tacticsTicks);
        }
        lineSamples += w.lineSamples;
        markers += w.markers;
    }
    EXPECT_GT(markers, 0u);
    EXPECT_GT(lineSamples, 0u);
}

TEST(DefendMatch, PositionSenseComesFromTheFitForHisPlace)
{
    ASSERT_TRUE(runnerCpuMatchStart(1, 60));
    // Set up from the squads: min(99, positional ability x fit / 9).
    int32_t sensed = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        int32_t a = static_cast<int32_t>(mtAbilityField(mtPlayerRecordOf(p), 6, 0));
        int32_t v = a * aiPlayerPositionFit(p) / 9;
        EXPECT_EQ(p->ai.positionSense, v > 99 ? 99 : v) << id;
        sensed += p->ai.positionSense != 0;
    }
    EXPECT_GT(sensed, 0);
    // The fit for his place, lowered by 4, 3, 2, 2, 1, 1 below a positional
    // ability of 10, 20, 30, 40, 50, 60, never below 0.
    PlayerObject *p = &motPlayers[5];
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    int32_t base = aiSquadPositionFit(p->team, p->squadSlot, p->outfield);
    ASSERT_GT(base, 0);
    const struct {
        uint32_t ability;
        int32_t  lower;
    } rows[] = {{9, 4}, {10, 3}, {29, 2}, {39, 2}, {40, 1}, {59, 1}, {60, 0}, {99, 0}};
    uint32_t keep = rec->abilityWords[6];
    for (auto r : rows) {
        rec->abilityWords[6] = (keep & ~0x7fu) | r.ability;
        int32_t want = base - r.lower;
        EXPECT_EQ(aiPlayerPositionFit(p), want < 0 ? 0 : want) << r.ability;
    }
    rec->abilityWords[6] = keep;
}
