/*
 * Sets up a match from a seed, runs its loop until it ends, stalls or reaches the frame cap, and
 * boils it down to one row of counts plus a state hash. Every frame ticks the engine, reads back
 * its scene, phase and step, and compares them with the last frame's, because restarts, stalls and
 * freezes are found from changes or from their absence. The engine state is global to the process,
 * so a process plays one match at a time and a batch wanting several at once forks children that
 * send their rows back through pipes. The batch run then prints each row and tests whether the two
 * sides' totals agree.
 */
#include "tools/match_runner/match_table.h"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "prg/camera/cam_director.h"
#include "prg/match/record/hash.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/record/ratings.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/record/stats.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/highlight.h"
#include "prg/motion/motion.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/event_counts.h"
#include "tools/match_runner/match_check.h"
#include "tools/match_runner/runner_setup.h"
#include "prg/matchflow/mf_break.h"
#include "tools/match_runner/commentary_log.h"

// Indexed together with kMatchTableKindPhases and with the second index of the row's restarts, so
// a new kind must take the same place in all three.
const char *const kMatchTableKindNames[MT_TABLE_KINDS] = {"free kick", "throw-in", "corner", "goal kick",
                                                          "penalty",   "offside",  "kick-off"};
// The last entry, 255, is a filler: kick-offs are not counted on entering a phase but derived from
// the goals once the match is over.
const uint8_t kMatchTableKindPhases[MT_TABLE_KINDS] = {MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER,
                                                       MT_PHASE_GOAL_KICK, MT_PHASE_PENALTY,  MT_PHASE_OFFSIDE,
                                                       255};

// Gives the kind's index, or -1 for a phase the table does not count, which callers must test
// before indexing with it.
static int kindOfPhase(uint8_t phase)
{
    for (int k = 0; k < MT_TABLE_KINDS; k++)
        if (kMatchTableKindPhases[k] == phase)
            return k;
    return -1;
}

// The step at which the taker of each restart stands ready. 255 means that the phase has no such
// step, so countReady passes over offsides and kick-offs.
uint8_t runnerRestartReadyStep(uint8_t phase)
{
    switch (phase) {
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER: return 9;
    case MT_PHASE_GOAL_KICK: return 2;
    case MT_PHASE_PENALTY: return 6;
    case MT_PHASE_FREE_KICK: return 1;
    default: return 255;
    }
}

// An id outside 1 to 22, such as the referee's 0 or the 255 used for no owner, falls back to
// player 1, so the lookup stays within the players. The mask keeps the result usable as an index
// of two.
static int teamOf(uint8_t id) { return motPlayers[id >= 1 && id <= 22 ? id : 1].team & 1; }

// The restart is counted when its phase is entered, for the team of the
// player who takes it (the flagged player's team at an offside).
static void countEntry(MatchTableRow *row, uint8_t phase)
{
    // Fouls have their own counter and are charged to the offender's team; the free kick or
    // penalty that follows is a separate entry, credited to the other actor's team.
    if (phase == MT_PHASE_FOUL) {
        row->fouls[teamOf(matchState.foulOffenderId)] += 1;
        return;
    }
    int k = kindOfPhase(phase);
    if (k < 0)
        return;
    uint8_t who = matchState.kickerId;
    if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_PENALTY)
        who = matchState.secondActorId;   // the fouled player's team (the flagged player's other side at offside)
    int team = teamOf(who);
    if (phase == MT_PHASE_FREE_KICK && matchState.pendingRestart == 4)
        return;   // the free kick after an offside is counted as the offside
    row->restarts[team][k] += 1;
}

// A shorthand for runnerTableMatchRun: whatever is not passed here keeps the default of
// MatchTableRun.
bool runnerTableMatch(uint32_t seed, int fps, uint32_t frames, uint32_t stallFrames, MatchTableRow *row)
{
    MatchTableRun run;
    run.fps = fps;
    run.frames = frames;
    run.stallFrames = stallFrames;
    return runnerTableMatchRun(run, seed, row);
}

// Tells a keeper's save from his other touches, such as picking up a loose ball or throwing it
// out, by the action he is in at the touch.
static bool inSaveState(const PlayerObject *k)
{
    static const uint8_t states[7] = {ACT_ST_GK_CATCH, ACT_ST_GK_REACTION_SAVE, ACT_ST_GK_DIVE_TO_LINE,
                                      ACT_ST_GK_JUMP,  ACT_ST_GK_PUNCH,         ACT_ST_GK_SIDE_LEAP,
                                      ACT_ST_GK_PUNCH_HIGH};
    for (uint8_t s : states)
        if (k->actState == s)
            return true;
    return false;
}

// The freeze watch of one match: per actor the frames in one state and
// sub-state with a finished clip, the frames of the current non-play step,
// the frames of play with ball and owner unchanged.
struct FreezeWatch {
    // Index 0 is the referee and 1 to 22 the players, so MOT_ACTOR_COUNT must not grow past 23
    // without these arrays.
    uint32_t actorKey[23] = {};
    uint32_t actorFrames[23] = {};
    uint32_t stepFrames = 0;
    uint32_t ballFrames = 0;
    float    ballX = 0.0f, ballZ = 0.0f;
    uint8_t  owner = 255;
    uint8_t  toucher = 255;
    uint8_t  keeperState[2] = {0, 0};

    // Must run once per displayed frame, after the tick, since the limits are in displayed frames:
    // 10 seconds for an actor, 60 for a step and 15 for the ball. Each limit is tested with
    // equality, so one long freeze counts once however long it lasts.
    void frame(MatchTableRow *row, const uint8_t *now, bool stepChanged, int fps, uint32_t displayed)
    {
        bool play = now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_IN_PLAY;
        // A replay and the highlights hold every actor as he was: those
        // frames do not count toward a frozen actor.
        bool held = now[0] == MT_SCENE_MATCH && (now[1] == MT_PHASE_REPLAY || now[1] == MT_PHASE_HIGHLIGHTS);
        // The referee too while he takes part.
        for (int id = matchState.actor0Active ? 0 : 1; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject *p = &motPlayers[id];
            // State and sub-state packed into one number, so that a change of either restarts the
            // count: state 3 with sub-state 2 gives 0x00030002.
            uint32_t key = (uint32_t(p->actState) << 16) | p->actSub;
            if (held || !p->motion->live || !motIsFinished(p->motion.get()) || key != actorKey[id]) {
                actorKey[id] = key;
                actorFrames[id] = 0;
            } else if (++actorFrames[id] == uint32_t(10 * fps)) {
                // Only the first frozen actor of the match is described; later ones just raise the
                // count.
                if (row->frozenActor++ == 0) {
                    row->frozenWhat[0] = uint16_t(id);
                    row->frozenWhat[1] = p->actState;
                    row->frozenWhat[2] = p->actSub;
                    row->frozenWhat[3] = p->motion->motionId;
                }
            }
        }
        // Any change of scene, phase or step restarts the count, and open play holds it at 0,
        // because there one step may rightly last for minutes. At 60 fps the limit falls on frame
        // 3600.
        stepFrames = stepChanged || play ? 0 : stepFrames + 1;
        if (stepFrames == uint32_t(60 * fps))
            row->frozenStep += 1;
        // Outside play the reference is renewed every frame, so a ball lying still before a
        // restart brings nothing into the count when play resumes. Height is not compared: a ball
        // that only moves up and down counts as unmoved.
        if (!play || ballObject.posX != ballX || ballObject.posZ != ballZ || matchState.ballOwnerId != owner) {
            ballX = ballObject.posX;
            ballZ = ballObject.posZ;
            owner = matchState.ballOwnerId;
            ballFrames = 0;
        } else if (++ballFrames == uint32_t(15 * fps)) {
            if (row->frozenBall++ == 0) {
                row->frozenBallFrame = displayed;
                row->frozenBallOwner = owner;
            }
        }
        // A loose ball counts for neither side, so the two counts need not add up to the frames of
        // play.
        if (play && owner >= 1 && owner <= 22)
            row->possession[teamOf(owner)] += 1;
        uint8_t t = matchState.lastTouchers[0];
        // A save needs the latest toucher to have just become a keeper, ids 1 and 12, while he is
        // in a save action. Several touches by the same keeper with nobody in between count once.
        if (t != toucher && (t == 1 || t == 12) && inSaveState(&motPlayers[t]))
            row->saves[teamOf(t)] += 1;
        toucher = t;
        for (int k = 0; k < 2; k++) {
            const PlayerObject *keeper = &motPlayers[k ? 12 : 1];
            // Counted on the frame the throw begins; keeperState holds last frame's action, so a
            // throw lasting many frames adds one.
            if (keeper->actState == ACT_ST_GK_THROW && keeperState[k] != ACT_ST_GK_THROW)
                row->keeperThrows[teamOf(keeper->id)] += 1;
            keeperState[k] = keeper->actState;
        }
    }
};

// The referee's own action state, which his placement at a restart puts
// him in (and which he keeps while he walks to his place).

// A restart whose taker has come to stand ready: counted, and whether the
// referee takes part in it.
static void countReady(MatchTableRow *row, const uint8_t *now, const uint8_t *last)
{
    uint8_t ready = runnerRestartReadyStep(now[1]);
    // The caller comes here only when scene, phase or step changed. The last clause therefore
    // matters when the scene alone changed, and keeps a taker who was already standing ready from
    // being counted again.
    if (now[0] != MT_SCENE_MATCH || ready == 255 || now[2] != ready || (last[1] == now[1] && last[2] == ready))
        return;
    // This is the base against which refereePlaced is printed, so it rises even when the referee
    // takes no part.
    row->restartsReady += 1;
    const PlayerObject *ref = &motPlayers[0];
    if (matchState.actor0Active && ref->motion->live && ref->actState == ACT_ST_REFEREE)
        row->refereePlaced += 1;
}

static void commentaryTallyTake(MatchTableRow *row)
{
    // Needs the row's goals already filled in, since the goals left without commentary are worked
    // out from them.
    RunnerCommentaryTally t = runnerCommentaryMatchTally();
    int32_t goals = row->goals[0] + row->goals[1];
    row->commentary = 1;
    row->cmtRequests = t.requests;
    row->cmtSaid = t.said;
    row->cmtClips = t.clips;
    // Held at 0 when the commentary followed more goals than the final score shows. With a 2-1
    // result and two goals followed, one is left unfollowed.
    row->cmtGoalsUnfollowed = goals > t.goalsFollowed ? goals - t.goalsFollowed : 0;
    row->cmtMissed = t.missed;
    for (int32_t i = 0; i < RUNNER_CMT_FAMILIES; i++)
        row->cmtOpenPlay[i] = t.openPlay[i];
    row->cmtPendingKept = t.pendingKept;
    row->cmtIntro = t.intro;
    row->cmtBreaks = t.breaks;
    row->cmtBreaksUnspoken = t.breaks > t.breaksSpoken ? t.breaks - t.breaksSpoken : 0;
    row->cmtTimed = t.timed;
    row->cmtEnded = t.ends > 0 ? 1 : 0;
}

// The whistle rule that ends a period with the ball at rest in the net.
static constexpr uint8_t kRule10BallInNet = 10;

// Returns false only when the set-up fails. A stalled or capped match still returns true and is
// marked in the row, so callers must look there. The row is cleared first, and nothing in it
// carries over from an earlier match.
bool runnerTableMatchRun(const MatchTableRun &run, uint32_t seed, MatchTableRow *row)
{
    *row = MatchTableRow{};
    row->seed = seed;
    RunnerSetup setup;
    setup.seed = seed;
    setup.fps = run.fps;
    setup.motions = 1;
    // The same team on both sides makes any lasting difference between their totals come from the
    // engine and not from the squads.
    setup.fixture.team[1] = setup.fixture.team[0];
    setup.fixture.matchLength = run.matchLength;
    setup.fixture.extraTimeOn = run.extraTime;
    setup.fixture.goalRuleExtraTime = run.goalRule;
    setup.fixture.matchType = run.matchType;
    setup.fixture.presentation = run.presentation;
    setup.fixture.shootoutOn = run.shootout;
    setup.fixture.cpuLevel = run.level;
    setup.fixture.refereeOn = run.refereeOn;
    setup.fixture.injuriesOn = run.injuriesOn;
    setup.director = 1;
    if (!runnerSetup(setup))
        return false;
    // Runs after the set-up, which would otherwise overwrite its changes, and before the first
    // tick. In a batch of several processes it runs in the child, so ordinary variables it sets do
    // not reach the caller.
    if (run.afterSetUp)
        run.afterSetUp();
    if (run.commentary >= 0)
        runnerCommentaryMatchStart();
    mtStandPuppetsActing(run.act ? 1 : 0);
    // Values chosen to differ from the first real state, so the first frame counts as a change and
    // an opening phase is handled like any later one.
    uint8_t last[3] = {255, 255, 255};
    uint32_t same = 0;
    // Zero frames asked for means the default cap of 400000 displayed frames, about 111 minutes at
    // 60 fps.
    uint32_t limit = run.frames ? run.frames : 400000;
    static FreezeWatch watch;
    // The watch is static and outlives the match, so it must be reset here or the last match's
    // counts would run on into this one.
    watch = FreezeWatch{};
    // The highlight store as last seen: a filled slot that changed is a clip
    // taken (a displacement moves the later clips down, counted once).
    static HighlightInfo seenInfo[HL_SLOTS];
    static uint8_t seenBuffer[HL_SLOTS];
    // Taken after the set-up, so clips already in the store do not count as new. Copying whole
    // bytes also makes any padding compare equal later.
    std::memcpy(seenInfo, mtHighlights.info, sizeof seenInfo);
    std::memcpy(seenBuffer, mtHighlights.slotBuffer, sizeof seenBuffer);
    bool ended = false;
    for (uint32_t frame = 1; frame <= limit; frame++) {
        // Read before the tick, so that the difference below is how far the match clock's frame
        // count moved during this displayed frame.
        uint32_t tickBefore = gameSettings.matchFrame;
        mtMatchTick();
        camPlayFrame();
        standinHudPoll();
        const uint8_t *now = mtPhaseStateGet();
        row->frames = frame;
        if (run.commentary >= 0 && now[0] == MT_SCENE_MATCH)
            runnerCommentaryMatchFrame(now[1]);
        // The bound guards the two per-phase arrays. phaseFrames counts displayed frames while
        // restartFrames counts match frames, and the two part whenever a displayed frame does not
        // advance the match by exactly one.
        if (now[0] == MT_SCENE_MATCH && now[1] < 27) {
            row->phaseFrames[now[1]] += 1;
            row->restartFrames[now[1]] += gameSettings.matchFrame - tickBefore;
        }
        bool changed = std::memcmp(now, last, 3) != 0;
        watch.frame(row, now, changed, run.fps, frame);
        bool newClip = false;
        for (int i = 0; i < HL_SLOTS; i++)
            newClip = newClip || (mtHighlightClipExists(i) &&
                                  (seenBuffer[i] != mtHighlights.slotBuffer[i] ||
                                   std::memcmp(&seenInfo[i], &mtHighlights.info[i], sizeof seenInfo[i]) != 0));
        row->highlightsTaken += newClip ? 1 : 0;
        std::memcpy(seenInfo, mtHighlights.info, sizeof seenInfo);
        std::memcpy(seenBuffer, mtHighlights.slotBuffer, sizeof seenBuffer);
        if (now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_SHOOTOUT)
            row->shootout = 1;
        if (changed) {
            // A restart counts once, when it begins (not when it resumes
            // after its replay or an injury stop).
            if (now[0] == MT_SCENE_MATCH && now[2] == 0 && (now[1] != last[1] || last[0] != MT_SCENE_MATCH))
                countEntry(row, now[1]);
            countReady(row, now, last);
            // Must come after countEntry and countReady, which both need the previous state to
            // tell an entry from a continuation.
            std::memcpy(last, now, 3);
            same = 0;
        } else if (++same > run.stallFrames && !(now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_IN_PLAY)) {
            // The same state held for more than stallFrames frames ends the match as a stall. Open
            // play is exempt, since it keeps one state for long stretches; the ball watch covers
            // it instead.
            row->stalled = 1;
            std::memcpy(row->stallPhase, now, 3);
            break;
        }
        // A match phase without a handler cannot move on, so it is reported as a stall at once
        // instead of after the full wait.
        if (now[0] == MT_SCENE_MATCH && !mtPhaseHandlerGet(now[1])) {
            row->stalled = 1;
            std::memcpy(row->stallPhase, now, 3);
            break;
        }
        if (gameSettings.matchEnded && mtPeriodEndWhistleRule() == kRule10BallInNet)
            row->rule10Whistles += 1;
        // The end flag alone does not stop the loop: while mflBreakWithoutMenu holds, the match is
        // ticked on past the break.
        if (gameSettings.matchEnded && !mflBreakWithoutMenu()) {
            // The result screen's ratings, as a single run computes them.
            mtRatingsCompute();
            ended = true;
            break;
        }
    }
    // Taken wherever the loop stopped, so a stalled or capped match has a hash to compare as well.
    row->hash = mtStateHash();
    // Capped means that the frame limit ran out with neither an end nor a stall. The batch still
    // adds such a match to its totals, unlike a stalled one.
    row->capped = !ended && !row->stalled ? 1 : 0;
    EventCounts counts = runnerEventCounts();
    for (int t = 0; t < 2; t++) {
        const int16_t *w = mtTeamStatRecord(t)->word;
        row->goals[t] = mtTeamScore(t, 0);
        row->shots[t] = counts.shots[t];
        row->onTarget[t] = counts.onTarget[t];
        row->passes[t] = counts.passes[t];
        row->passesCompleted[t] = counts.passesCompleted[t];
        row->cards[t] = w[13] + w[14];
        row->cautions[t] = w[13];
        row->sendingsOff[t] = w[14];
        row->shootoutGoals[t] = w[5];
        row->subs[t] = matchState.subsMade[t];
        // Counted from the players' records as they stand at the end, not from events during play.
        for (const MatchPlayerRecord &rec : mtPlayerRecords[t])
            row->injuries[t] += mtInjuryClass(&rec) != 0 ? 1 : 0;
    }
    // Each goal gives the conceding side a kick-off: a 2-1 result gives side 0 one and side 1 two.
    // Kick-offs that open a period are not included, and the goals must be filled in first.
    for (int t = 0; t < 2; t++)
        row->restarts[t][MT_TABLE_KINDS - 1] = row->goals[t ^ 1];
    if (run.commentary >= 0)
        commentaryTallyTake(row);
    for (int i = 0; i < HL_SLOTS; i++)
        if (mtHighlightClipExists(i)) {
            row->highlightsStored += 1;
            // The remainder keeps the type inside the seven counters.
            row->highlightsByType[mtHighlights.info[i].recordType % 7] += 1;
        }
    return true;
}

// Per quantity: each team's total, and whether they agree: the per-match
// differences' sum lies within three standard deviations of 0.
struct Agreement {
    double sum[2] = {0, 0};
    double d = 0, dd = 0;
    // Call once per match: agrees takes the number of these calls as its n.
    void add(int32_t a, int32_t b)
    {
        sum[0] += a;
        sum[1] += b;
        d += a - b;
        dd += double(a - b) * double(a - b);
    }
    bool agrees(uint32_t n) const
    {
        if (n < 2)
            return true;
        // Differences of 1, -1, 2 and 0 give d = 2 and dd = 6, so the mean is 0.5, the variance (6
        // - 1) / 3 = 1.67 and the limit 3 * sqrt(6.67) = 7.7: the sides agree. Three matches each
        // one apart have no spread, so a sum of 3 does not.
        double mean = d / n;
        double var = (dd - n * mean * mean) / (n - 1);
        return std::fabs(d) <= 3.0 * std::sqrt(var * n) + 1e-9;
    }
};

int32_t runnerPossessionPct(const MatchTableRow &r, int t)
{
    uint32_t all = r.possession[0] + r.possession[1];
    // Rounded to the nearest whole, halves upward, so the two sides can add up to 101: 1 and 7
    // frames give 13 and 88. With no possession at all each side gets 50. The 64-bit product
    // cannot overflow on long matches.
    return all ? int32_t((100ull * r.possession[t] + all / 2) / all) : 50;
}

static void rowPrint(FILE *out, uint32_t k, const MatchTableRow &r)
{
    // A stalled match has only partial counts, so just the place where it stopped is printed.
    if (r.stalled) {
        std::fprintf(out, "match %u seed %u: stall at frame %u (scene %u phase %u step %u)\n", k, r.seed, r.frames,
                     r.stallPhase[0], r.stallPhase[1], r.stallPhase[2]);
        return;
    }
    std::fprintf(out, "match %u seed %u: %d-%d fouls %d %d cards %d %d", k, r.seed, r.goals[0], r.goals[1], r.fouls[0],
                 r.fouls[1], r.cards[0], r.cards[1]);
    for (int i = 0; i < MT_TABLE_KINDS; i++)
        std::fprintf(out, ", %s %d %d", kMatchTableKindNames[i], r.restarts[0][i], r.restarts[1][i]);
    std::fprintf(out,
                 ", shots %d %d, cautions %d %d, sendings-off %d %d, injuries %d %d, substitutions %d %d, frames %u",
                 r.shots[0], r.shots[1], r.cautions[0], r.cautions[1], r.sendingsOff[0], r.sendingsOff[1],
                 r.injuries[0], r.injuries[1], r.subs[0], r.subs[1], r.frames);
    std::fprintf(out, ", on target %d %d, passes %d/%d %d/%d", r.onTarget[0], r.onTarget[1], r.passesCompleted[0],
                 r.passes[0], r.passesCompleted[1], r.passes[1]);
    std::fprintf(out, ", saves %d %d, possession %d %d", r.saves[0], r.saves[1], runnerPossessionPct(r, 0),
                 runnerPossessionPct(r, 1));
    std::fprintf(out, ", highlights %d of %d", r.highlightsStored, r.highlightsTaken);
    std::fprintf(out, ", keeper throws %d %d, referee placed %d of %d", r.keeperThrows[0], r.keeperThrows[1],
                 r.refereePlaced, r.restartsReady);
    if (r.rule10Whistles)
        std::fprintf(out, ", rule-10 whistles %d", r.rule10Whistles);
    if (r.shootout)
        std::fprintf(out, ", shoot-out %d-%d", r.shootoutGoals[0], r.shootoutGoals[1]);
    if (r.commentary) {
        std::fprintf(out, ", commentary said %d of %d (clips %d), goals unfollowed %d, play missed %d", r.cmtSaid,
                     r.cmtRequests, r.cmtClips, r.cmtGoalsUnfollowed, r.cmtMissed);
        std::fprintf(out, ", open play passes %d runs %d shots %d keepers %d crosses %d, pending kept %d",
                     r.cmtOpenPlay[0], r.cmtOpenPlay[1], r.cmtOpenPlay[2], r.cmtOpenPlay[3], r.cmtOpenPlay[4],
                     r.cmtPendingKept);
        std::fprintf(out, ", introduction %d, breaks %d (unspoken %d), timed %d, end %s", r.cmtIntro, r.cmtBreaks,
                     r.cmtBreaksUnspoken, r.cmtTimed, r.cmtEnded ? "spoken" : "unreached");
    }
    // Frozen or capped matches alone get this part. With a frozen step or a cap but no frozen
    // actor, the details in brackets are zeros.
    if (r.frozenActor || r.frozenStep || r.frozenBall || r.capped)
        std::fprintf(out, ", frozen actor %u (first %u in %u.%u motion %u) step %u ball %u cap %u", r.frozenActor,
                     r.frozenWhat[0], r.frozenWhat[1], r.frozenWhat[2], r.frozenWhat[3], r.frozenStep, r.frozenBall,
                     r.capped);
    if (r.frozenBall)
        std::fprintf(out, " (ball first at frame %u, owner %u)", r.frozenBallFrame, r.frozenBallOwner);
    std::fprintf(out, ", hash %016" PRIx64 "\n", r.hash);
}

int runnerMatchTable(FILE *out, uint32_t seed, uint32_t n, int fps, uint32_t frames, uint32_t stallFrames)
{
    MatchTableRun run;
    run.seed = seed;
    run.n = n;
    run.fps = fps;
    run.frames = frames;
    run.stallFrames = stallFrames;
    return runnerMatchTableRun(out, run);
}

// What a batch process sends back for each match it played.
struct BatchRecord {
    // Crosses the pipe as raw bytes between a process and its own fork, so the row must remain
    // plain data: a pointer or a container in it would mean nothing to the parent.
    uint32_t      k;
    uint32_t      ok;   // 0 when the match's set-up failed
    MatchTableRow row;
};

// Never returns: the child leaves through _exit, so it neither runs on into the parent's code nor
// flushes stdio buffers copied from the parent.
static void batchProcessPlay(const MatchTableRun &run, uint32_t first, uint32_t step, int fd)
{
    // With 4 jobs and 10 matches, process 1 plays matches 1, 5 and 9. A failed set-up is sent with
    // ok at 0 and the remaining matches are still played.
    for (uint32_t k = first; k < run.n; k += step) {
        static BatchRecord rec;
        std::memset(&rec, 0, sizeof rec);
        rec.k = k;
        rec.ok = runnerTableMatchRun(run, run.seed + k, &rec.row) ? 1 : 0;
        const char *p = reinterpret_cast<const char *>(&rec);
        size_t left = sizeof rec;
        while (left) {
            // A pipe may accept only part of a record, so the rest is sent in further rounds.
            ssize_t w = write(fd, p, left);
            if (w <= 0)
                _exit(1);
            p += w;
            left -= size_t(w);
        }
    }
    _exit(0);
}

// Plays the batch in run.jobs processes side by side: process j plays the
// matches k = j, j + jobs, ... and sends each row back through its pipe.
// Every match is set up afresh from its seed, so the rows are those one
// process would play.  False when a process could not start, died, or a
// match's set-up failed.
static bool batchPlayInProcesses(const MatchTableRun &run, std::vector<MatchTableRow> *rows)
{
    // No more processes than matches; an empty batch starts none and succeeds.
    uint32_t jobs = run.jobs < run.n ? run.jobs : run.n;
    std::vector<pollfd> fds;
    std::vector<pid_t> pids;
    std::vector<std::vector<char>> bufs(jobs);
    std::vector<uint8_t> got(run.n, 0);
    rows->assign(run.n, MatchTableRow{});
    std::fflush(nullptr);   // nothing buffered is written twice by the children
    bool ok = true;
    for (uint32_t j = 0; j < jobs; j++) {
        int fd[2];
        if (pipe(fd) != 0) {
            ok = false;
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            batchProcessPlay(run, j, jobs, fd[1]);
        }
        // The parent must give up its write end, or the read end would never report the end of the
        // data. Doing so before the next fork also keeps later children from inheriting it.
        close(fd[1]);
        // Starting stops at the first failure, but the children already running are still read out
        // and waited for below.
        if (pid < 0) {
            close(fd[0]);
            ok = false;
            break;
        }
        pids.push_back(pid);
        fds.push_back(pollfd{fd[0], POLLIN, 0});
    }
    size_t live = fds.size();
    while (live) {
        if (poll(fds.data(), fds.size(), -1) < 0)
            break;
        for (size_t j = 0; j < fds.size(); j++) {
            // A finished pipe has its descriptor set to -1, which poll ignores. A hang-up is read
            // like data, because bytes may still be waiting; only a read that returns nothing
            // closes the pipe.
            if (fds[j].fd < 0 || !(fds[j].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char chunk[4096];
            ssize_t r = read(fds[j].fd, chunk, sizeof chunk);
            if (r <= 0) {
                close(fds[j].fd);
                fds[j].fd = -1;
                live--;
                continue;
            }
            std::vector<char> &b = bufs[j];
            // A read can end in the middle of a record or hold several, so bytes gather per child
            // until whole records can be cut off the front.
            b.insert(b.end(), chunk, chunk + r);
            while (b.size() >= sizeof(BatchRecord)) {
                BatchRecord rec;
                std::memcpy(&rec, b.data(), sizeof rec);
                b.erase(b.begin(), b.begin() + sizeof rec);
                // The match number is checked before it is used as an index. A refused record
                // leaves its got flag at 0.
                if (rec.k >= run.n || !rec.ok) {
                    ok = false;
                    continue;
                }
                (*rows)[rec.k] = rec.row;
                got[rec.k] = 1;
            }
        }
    }
    // Waiting comes after the pipes are drained: a child blocked on a full pipe could not exit.
    for (pid_t pid : pids) {
        int st = 0;
        if (waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
            ok = false;
    }
    // Catches a match whose row did not arrive, whatever the exit status of its process.
    for (uint8_t g : got)
        ok = ok && g;
    return ok;
}

// Returns 0 when all went well, 1 when a match could not be set up or a process failed, 3 when any
// match stalled and 4 when the check failed, which takes precedence over a stall.
int runnerMatchTableRun(FILE *out, const MatchTableRun &run)
{
    uint32_t seed = run.seed, n = run.n;
    std::fprintf(out, "match_runner matches %u from seed %u fps %d, one team on both sides, ", n, seed, run.fps);
    if (run.act)
        std::fprintf(out, "acting puppets\n");
    else
        std::fprintf(out, "computer level %u\n", run.level);
    std::fprintf(out, "fixture: length %u extra time %u shoot-out %u goal rule %u match type %u\n", run.matchLength,
                 run.extraTime, run.shootout, run.goalRule, run.matchType);
    std::vector<MatchTableRow> rows;
    rows.reserve(n);
    // These indices must keep the order of the names table below; the restart kinds follow from
    // KINDS on.
    const int GOALS = 0, FOULS = 1, CARDS = 2, SHOTS = 3, CAUTIONS = 4, SENDINGS_OFF = 5, INJURIES = 6, SUBS = 7,
              KINDS = 8;
    Agreement agree[KINDS + MT_TABLE_KINDS];
    uint32_t stalls = 0, played = 0;
    uint64_t totalFrames = 0;
    int32_t taken = 0, stored = 0, byType[7] = {};
    std::vector<MatchTableRow> batchRows;
    // With several jobs the whole batch is played before the first row is printed, and the loop
    // below then prints in match order, just as a single process does.
    if (run.jobs > 1 && !batchPlayInProcesses(run, &batchRows))
        return 1;
    for (uint32_t k = 0; k < n; k++) {
        static MatchTableRow r;
        if (run.jobs > 1)
            r = batchRows[k];
        else if (!runnerTableMatchRun(run, seed + k, &r))
            return 1;
        rowPrint(out, k, r);
        // Stalled rows are kept too, so the batch line and the check see them, while the sums
        // below leave them out.
        rows.push_back(r);
        if (r.stalled) {
            stalls++;
            continue;
        }
        played++;
        totalFrames += r.frames;
        taken += r.highlightsTaken;
        stored += r.highlightsStored;
        for (int t = 0; t < 7; t++)
            byType[t] += r.highlightsByType[t];
        agree[GOALS].add(r.goals[0], r.goals[1]);
        agree[FOULS].add(r.fouls[0], r.fouls[1]);
        agree[CARDS].add(r.cards[0], r.cards[1]);
        agree[SHOTS].add(r.shots[0], r.shots[1]);
        agree[CAUTIONS].add(r.cautions[0], r.cautions[1]);
        agree[SENDINGS_OFF].add(r.sendingsOff[0], r.sendingsOff[1]);
        agree[INJURIES].add(r.injuries[0], r.injuries[1]);
        agree[SUBS].add(r.subs[0], r.subs[1]);
        for (int i = 0; i < MT_TABLE_KINDS; i++)
            agree[KINDS + i].add(r.restarts[0][i], r.restarts[1][i]);
    }
    static const char *const names[KINDS] = {"goals",        "fouls",    "cards",    "shots",
                                             "cautions",     "sendings-off", "injuries", "substitutions"};
    std::fprintf(out, "totals over %u matches (%u stalled), frames %llu:\n", played, stalls,
                 static_cast<unsigned long long>(totalFrames));
    for (int i = 0; i < KINDS + MT_TABLE_KINDS; i++) {
        const char *name = i < KINDS ? names[i] : kMatchTableKindNames[i - KINDS];
        // Uses the matches played, not n, because stalled ones added nothing to the sums.
        std::fprintf(out, "  %-13s side 0 %6.0f side 1 %6.0f %s\n", name, agree[i].sum[0], agree[i].sum[1],
                     agree[i].agrees(played) ? "agree" : "DIFFER (beyond 3 sd)");
    }
    std::fprintf(out, "highlights: %d taken, %d stored at the end (%.2f a match), stored by type", taken, stored,
                 played ? double(stored) / played : 0.0);
    for (int t = 0; t < 7; t++)
        std::fprintf(out, " %d:%d", t, byType[t]);
    std::fprintf(out, "\n");
    runnerBatchTotalsPrint(out, rows.data(), uint32_t(rows.size()), run.fps);
    std::fprintf(out, "note: one team plays on both sides, so each side's totals estimate the same thing; "
                      "\"agree\" means the sides differ by at most three standard deviations of the per-match "
                      "difference\n");
    MatchCheckSetting setting;
    setting.level = run.level;
    setting.fps = run.fps;
    if (run.check && !runnerMatchCheck(out, rows.data(), uint32_t(rows.size()), setting))
        return 4;
    return stalls ? 3 : 0;
}
