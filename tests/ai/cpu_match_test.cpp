// Computer-v-computer matches in the runner's fixture: every behaviour code
// the dispatcher has no handler for is gone by the player's next dispatch,
// the team AI's targets stay within its clamp, nobody freezes, the owner runs his plans, the
// nearest player chases, the team step keeps its timetable, and a seed
// plays the same twice.
#include <cmath>
#include <cstring>

#include "prg/ai/ai.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"
#include <gtest/gtest.h>

namespace {

const uint32_t kFrames = 3600;   // one minute
const uint32_t kInjectAt = 100;
const uint8_t  kInjected[4][2] = {{3, 35}, {4, 42}, {15, 54}, {18, 60}};

struct Watch {
    uint32_t badCodes = 0;       // codes without a handler seen outside the injection window
};

// What the wrapped team step and behaviour frame saw: the team AI's own
// targets outside its clamp, and team steps whose 20-frame row 0 ran when
// it should not or did not when it should.
struct StepWatch {
    uint32_t unclamped = 0;
    uint32_t timetableMisses = 0;
    uint32_t teamSteps = 0;
    void (*teamStep)() = nullptr;
    void (*dispatch)(PlayerObject *, int32_t) = nullptr;
};
StepWatch s_steps;

// The timetable is keyed to the match frame counter at each team step, and
// a tick may hold no match update (a kick-off waiting for its camera cue)
// or many (a restart placing its players ahead), so each step is checked
// on its own: the roles update runs in it exactly when the counter is a
// multiple of 20.
void wrappedTeamStep()
{
    uint32_t roles = aiCalls.op[AI_OP_TEAM_ROLES];
    s_steps.teamStep();
    s_steps.teamSteps++;
    bool row0 = gameSettings.matchFrame % 20 == 0;
    if ((aiCalls.op[AI_OP_TEAM_ROLES] - roles == 1) != row0)
        s_steps.timetableMisses++;
}

// A target the behaviour frame wrote in play stays within the off-ball
// setters' clamp (12953 from the halfway line, 8217 from the long axis).
// Three written rules go past it: a sprinting player's target is bent toward
// his heading after the clamp (the dash bit is then held), the target 44
// frames ahead along his run is kept only within 13465 and 8729, and a
// chaser meeting a high ball (the aerial contest's sub-modes 9, 10 and 12)
// takes the meeting point itself as his target, which may lie beyond a
// goal line.  The
// restart behaviours (1-4) store theirs through the restart setter, which
// has no clamp, and may still run, or end, in the first frames of play.  Action
// states keep their own wider bounds and are not the team AI's clamp.
bool aheadTarget(const PlayerObject *p)
{
    float ax = std::fmax(-13465.0f, std::fmin(13465.0f, p->posX + 44.0f * p->velX));
    float az = std::fmax(-8729.0f, std::fmin(8729.0f, p->posZ + 44.0f * p->velZ));
    return std::fabs(p->targetX - ax) <= 1.0f && std::fabs(p->targetZ - az) <= 1.0f;
}

bool meetingHighBall(const PlayerObject *p)
{
    int32_t sub = p->aiWork[5];
    return (p->aiBehaviour == 14 || p->aiBehaviour == 37) && p->aiWork[4] == 2 && (sub == 9 || sub == 10 || sub == 12);
}

void wrappedDispatch(PlayerObject *p, int32_t flag)
{
    float tx = p->targetX, tz = p->targetZ;
    bool restartBehaviour = p->aiBehaviour >= 1 && p->aiBehaviour <= 4;
    bool meeting = meetingHighBall(p);
    s_steps.dispatch(p, flag);
    bool wrote = tx != p->targetX || tz != p->targetZ;
    if (!wrote || restartBehaviour || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || (p->inputHeld & 0x2000) ||
        aheadTarget(p) || meeting || meetingHighBall(p))
        return;
    // The clamp compares truncated values: -8217.2 stays.
    if (std::fabs(std::trunc(p->targetZ)) > 8217.0f || std::fabs(std::trunc(p->targetX)) > 12953.0f)
        s_steps.unclamped++;
}

void wrapTeamAi()
{
    s_steps = StepWatch{};
    s_steps.teamStep = mtTeamAi.teamStep;
    s_steps.dispatch = mtTeamAi.behaviourDispatch;
    mtTeamAi.teamStep = wrappedTeamStep;
    mtTeamAi.behaviourDispatch = wrappedDispatch;
}

void unwrapTeamAi()
{
    mtTeamAi.teamStep = s_steps.teamStep;
    mtTeamAi.behaviourDispatch = s_steps.dispatch;
}

void observe(uint32_t frame, void *ctx)
{
    Watch *w = static_cast<Watch *>(ctx);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        uint8_t b = motPlayers[id].aiBehaviour;
        bool invalid = b == 35 || b == 42 || b == 54 || b > 55;
        bool injectedWindow = frame >= kInjectAt && frame < kInjectAt + 22;
        if (invalid && !injectedWindow)
            w->badCodes++;
    }
    if (frame + 1 == kInjectAt)
        for (const auto &inj : kInjected)
            motPlayers[inj[0]].aiBehaviour = inj[1];
}

}  // namespace

TEST(CpuMatch, TwentySeedsPlayAMinuteEach)
{
    static CpuMatchReport report, again;
    uint32_t behaviour12 = 0, chases = 0, planFrames = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        Watch w;
        aiCallsClear();
        wrapTeamAi();
        runnerCpuMatchPlay(kFrames, &report, observe, &w);
        unwrapTeamAi();
        EXPECT_EQ(w.badCodes, 0u) << "seed " << seed;
        EXPECT_EQ(s_steps.unclamped, 0u) << "seed " << seed;
        EXPECT_EQ(s_steps.timetableMisses, 0u) << "seed " << seed;
        EXPECT_GT(s_steps.teamSteps, kFrames / 2) << "seed " << seed;
        EXPECT_EQ(report.watchdogReports, 0u) << "seed " << seed;
        behaviour12 += report.behaviourFrames[12];
        chases += report.behaviourFrames[14] + report.behaviourFrames[37];
        for (int code = 0; code < 16; code++)
            planFrames += report.planFrames[code];
    }
    EXPECT_GT(behaviour12, 0u);
    EXPECT_GT(chases, 0u);
    EXPECT_GT(planFrames, 0u);

    // The last seed again: the same counts and the same state.
    ASSERT_TRUE(runnerCpuMatchStart(20, 60));
    Watch w;
    runnerCpuMatchPlay(kFrames, &again, observe, &w);
    EXPECT_EQ(again.hash, report.hash);
    EXPECT_EQ(std::memcmp(again.behaviourFrames, report.behaviourFrames, sizeof report.behaviourFrames), 0);
    EXPECT_EQ(std::memcmp(again.planFrames, report.planFrames, sizeof report.planFrames), 0);
}
