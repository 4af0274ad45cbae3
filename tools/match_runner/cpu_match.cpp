#include "tools/match_runner/cpu_match.h"

#include <cstdio>
#include <cstring>

#include "prg/camera/cam_director.h"
#include "prg/ai/ai.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/nearest.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/people/squad.h"
#include "prg/data/db_records.h"
#include "prg/match_db/db_bridge.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/record/hash.h"
#include "prg/match/rules/rules.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/event_counts.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_runner/script.h"

// Side 0's centre forward takes the kick-off.
static const uint8_t kKickoffTaker = 10;

bool runnerCpuMatchStart(uint32_t seed, int fps, uint8_t level)
{
    RunnerSetup setup;
    setup.seed = seed;
    setup.fps = fps;
    setup.fixture.cpuLevel = level;
    setup.motions = 1;
    setup.director = 1;
    if (!runnerSetup(setup))
        return false;
    // The computer match skips the session set-up scene, whose clearing of
    // the last match's wall and people records a match of a batch needs
    // as much: otherwise the same seed hashes differently after another.
    mtLastMatchRecordsClear();
    runnerActorsShow();
    runnerPhaseStandIn(1);
    // The teams' active strategies: formation positions and the formation
    // codes the shape reads.
    dbApplyTeamPlanToActors();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        p->outfield = mtActiveStrategy(p->team & 1).posCode[(id - 1) % 11];
        aiPositionSenseSet(p);
        aiStandKickoffPlace(id, &p->posX, &p->posZ);
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        p->cpuCapable = 1;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->aiBehaviour = 0;
    }
    PlayerObject *taker = &motPlayers[kKickoffTaker];
    taker->posX = -200.0f;
    taker->posZ = 0.0f;
    runnerBallAtRest(0.0f, -28.0f, 0.0f);
    matchState.ballOwnerId = kKickoffTaker;
    matchState.sideDefending[taker->team & 1] = 0;
    matchState.sideDefending[(taker->team & 1) ^ 1] = 1;
    // No pass is being watched for offside: a window left at 0 would call
    // the first frame offside and hold the match in that phase.
    matchState.offsideWindow = 0x7fff;
    // No foul is waiting to be called (0 would be a stop at once).
    matchState.pendingStop = 0x7fff;
    // Nor did a period start: without time on the clock the whistle would
    // end the period at once.  The computer match gets ten minutes.
    if (matchState.periodFramesLeft == 0)
        matchState.periodFramesLeft = 600u * (gameSettings.frameRate ? gameSettings.frameRate : 60u);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    // The match set-up's chaser update: both sides have their pair from the
    // first frame.
    aiChaserUpdate(2);
    aiChaserUpdate(13);
    return true;
}

// The runner's watch on the computer holders' kicks (runner-side only, not
// match state): a kick ends his possession with the ball struck by him; it
// resolves at the next possession or when play stops.  It follows the
// crosses and long balls the holders' plans asked for; shots and passes are
// the match's own counts (event_counts.h).
struct KickWatch {
    uint8_t prevOwner;
    int32_t prevPlan;
    uint32_t prevInput;
    uint32_t hold;       // frames the owner kept his plan and input word
    uint8_t kicker;      // 0 none pending
    uint8_t ask;         // the owner asked for 1 a cross, 2 a long ball
    uint8_t kickAsk;     // what the pending kick was asked as
};

// A holder's plan that ends with the cross or long-ball button pressed
// asked for that kick.
static void kickAskStep(KickWatch &w, const PlayerObject *p, CpuMatchReport *report)
{
    if (p->id != w.prevOwner)
        w.ask = 0;
    if (p->id != w.prevOwner || p->aiWork[0] != 0 || !(p->inputPressed & 0x10))
        return;
    int side = p->side ? 1 : 0;
    if (w.prevPlan == 3) {
        report->crossesAsked[side] += 1;
        w.ask = 1;
    } else if (w.prevPlan == 14) {
        report->longBallsAsked[side] += 1;
        w.ask = 2;
    }
}

static void kickAskResolve(const KickWatch &w, const PlayerObject *k, uint8_t owner, CpuMatchReport *report)
{
    int side = k->side ? 1 : 0;
    if (w.kickAsk == 1)
        report->crosses[side] += 1;
    if (w.kickAsk != 2)
        return;
    report->longBalls[side] += 1;
    if (owner >= 1 && owner <= 22) {
        if ((motPlayers[owner].team & 1) == (k->team & 1))
            report->longBallsToMate[side] += 1;
        else
            report->longBallsToOpponent[side] += 1;
    }
}

static void kickWatchStep(KickWatch &w, CpuMatchReport *report)
{
    uint8_t owner = matchState.ballOwnerId;
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    if (w.kicker && (owner != 0 || !inPlay)) {
        if (owner != w.kicker)
            kickAskResolve(w, &motPlayers[w.kicker], owner, report);
        w.kicker = 0;
    }
    uint8_t prev = w.prevOwner;
    if (owner >= 1 && owner <= 22 && motPlayers[owner].aiBehaviour == 12) {
        const PlayerObject *p = &motPlayers[owner];
        kickAskStep(w, p, report);
        bool same = owner == prev && p->aiWork[0] == w.prevPlan && p->inputHeld == w.prevInput;
        w.hold = same ? w.hold + 1 : 0;
        if (w.hold > report->longestHolderHold)
            report->longestHolderHold = w.hold;
        w.prevPlan = p->aiWork[0];
        w.prevInput = p->inputHeld;
    } else {
        w.hold = 0;
    }
    if (prev >= 1 && prev <= 22 && owner == 0 && inPlay && motPlayers[prev].cpuCapable &&
        matchState.lastTouchers[0] == prev && ballObject.speed > 0) {
        w.kicker = prev;
        w.kickAsk = w.ask;
        w.ask = 0;
    }
    w.prevOwner = owner;
}

void runnerCpuMatchCounts(const CpuMatchReport &r, char *out, int size)
{
    int n = std::snprintf(out, size,
                          "goals %u-%u passes %u/%u %u/%u shots %u/%u %u/%u crosses %u/%u %u/%u long balls %u-%u/%u "
                          "%u-%u/%u holder hold %u plans",
                          r.goals[0], r.goals[1], r.passesCompleted[0], r.passesTried[0], r.passesCompleted[1],
                          r.passesTried[1], r.shotsOnTarget[0], r.shots[0], r.shotsOnTarget[1], r.shots[1],
                          r.crosses[0], r.crossesAsked[0], r.crosses[1], r.crossesAsked[1], r.longBallsToMate[0],
                          r.longBallsToOpponent[0], r.longBallsAsked[0], r.longBallsToMate[1], r.longBallsToOpponent[1],
                          r.longBallsAsked[1], r.longestHolderHold);
    for (int side = 0; side < 2 && n > 0 && n < size; side++) {
        uint32_t total = 0;
        for (uint32_t f : r.sidePlanFrames[side])
            total += f;
        if (side)
            n += std::snprintf(out + n, size - n, " |");
        for (int code = 0; code < 16 && n > 0 && n < size; code++)
            if (r.sidePlanFrames[side][code])
                n += std::snprintf(out + n, size - n, " %d:%u%%", code,
                                   static_cast<unsigned>(100ull * r.sidePlanFrames[side][code] / total));
    }
}

void runnerCpuMatchPlay(uint32_t frames, CpuMatchReport *report, CpuMatchObserver observer, void *ctx)
{
    std::memset(report, 0, sizeof *report);
    KickWatch watch{};
    watch.prevOwner = matchState.ballOwnerId;
    uint8_t last[3];
    std::memcpy(last, mtPhaseStateGet(), 3);
    uint32_t run = 0;
    for (uint32_t frame = 1; frame <= frames; frame++) {
        mtMatchTick();
        camPlayFrame();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            report->behaviourFrames[motPlayers[id].aiBehaviour] += 1;
        uint8_t owner = matchState.ballOwnerId;
        if (owner >= 1 && owner <= 22 && motPlayers[owner].aiBehaviour == 12) {
            int32_t code = motPlayers[owner].aiWork[0];
            report->planFrames[code & 0xff] += 1;
            if (code >= 0 && code < 16)
                report->sidePlanFrames[motPlayers[owner].side ? 1 : 0][code] += 1;
        }
        kickWatchStep(watch, report);
        report->watchdogReports += static_cast<uint32_t>(motWatchdogStep(600));
        const uint8_t *now = mtPhaseStateGet();
        run = std::memcmp(now, last, 3) == 0 ? run + 1 : 1;
        std::memcpy(last, now, 3);
        if (run > report->longestPhaseRun) {
            report->longestPhaseRun = run;
            std::memcpy(report->longestPhase, now, 3);
        }
        report->frames = frame;
        if (observer)
            observer(frame, ctx);
    }
    report->hash = mtStateHash();
    // The stretch has no half time: each side plays for its own team.
    EventCounts counts = runnerEventCounts();
    for (int side = 0; side < 2; side++) {
        report->goals[side] = static_cast<uint32_t>(mtTeamScore(side, 0));
        report->shots[side] = static_cast<uint32_t>(counts.shots[side]);
        report->shotsOnTarget[side] = static_cast<uint32_t>(counts.onTarget[side]);
        report->passesTried[side] = static_cast<uint32_t>(counts.passes[side]);
        report->passesCompleted[side] = static_cast<uint32_t>(counts.passesCompleted[side]);
    }
}
