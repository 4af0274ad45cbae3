// Phase 10: the end of a period.  Step 0 asks the rules what follows, step 1
// lets the players walk off one by one while the result is shown, fades out,
// refreshes the injured players' availability and hands over to the
// highlights (phase 14); step 2 is the match flow's hand-over that ends the
// match scene.
#include "prg/match/rules/period_end.h"

#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/core/actors.h"
#include "prg/match/act/act.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/foul.h"
#include "prg/match/rules/rules.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Brings a finished period to its close, frame by frame, with its progress kept in this record.
// Step 0 stores what follows the period; step 1 classifies the result, sends the players off and
// fades out; step 2 calls the registered start and poll routines and then sets matchEnded. Steps 1
// and 2 share periodEndSubStep, so each must leave it at 0 for the next. The classification reads
// afterPeriodCode and clears the flags, so it has to come after step 0 and before the walk-off. A
// shoot-out that has just ended skips the walk-off.
PeriodEndRecord mtPeriodEnd;

// The match flow's routines: not simulation data, so they live apart from
// the record the snapshot copies.
static MtPeriodEndStartFn s_onStart;
// Returning 0 keeps step 2 waiting; a null routine counts as finished.
static MtPeriodEndPollFn  s_onPoll;
static MtSubsSceneFn      s_onSubsScene;
static void (*s_sceneSetUp)();
static void (*s_scenePrepare)();

void mtPeriodEndSceneHookSet(void (*setUp)(), void (*prepare)())
{
    s_sceneSetUp = setUp;
    s_scenePrepare = prepare;
}

// Replaces all three routines at once, so a null argument removes the one installed before.
void mtPeriodEndCallbacksSet(MtPeriodEndStartFn start, MtPeriodEndPollFn poll, MtSubsSceneFn subsScene)
{
    s_onStart = start;
    s_onPoll = poll;
    s_onSubsScene = subsScene;
}

void mtSubsSceneRoutineCall(int32_t when)
{
    if (s_onSubsScene)
        s_onSubsScene(when);
}

// gameSettings.frameRate must be set before this runs, since the wait limit is derived from it:
// 540 frames at 60 per second. The value 2 stands for no side.
void mtPeriodEndReset()
{
    mtPeriodEnd = PeriodEndRecord{};
    mtPeriodEnd.periodEndSide = 2;
    mtPeriodEnd.periodEndWinner = 2;
    mtPeriodEnd.presentationByte = 255;
    mtPeriodEnd.periodEndWaitLimit = uint16_t(9 * gameSettings.frameRate);
}

// A fixed port of 0-7 wins; otherwise the first pad slot with such a port on this side is taken.
// 255 means no controller, and is also the answer for a side other than 0 or 1.
uint8_t mtSidePadPort(int32_t side)
{
    if (side < 0 || side > 1)
        return 255;
    // A fixed byte above 7 names no port: as 255, the pad slots decide.
    if (gameSettings.sideController[side] <= 7)
        return gameSettings.sideController[side];
    for (const PadSlot &s : mtPadSlots)
        if (s.port <= 7 && s.team == side)
            return s.port;
    return 255;
}

// The answer is the side plus one, so that 0 can mean none: side 1 with its bit set in
// periodEndHumanSides gives 2.
int32_t mtPeriodEndHumanSide()
{
    const PeriodEndRecord &r = mtPeriodEnd;
    if (r.periodEndKind != 3 || r.periodEndSide > 1)
        return 0;
    return (r.periodEndHumanSides >> r.periodEndSide) & 1 ? r.periodEndSide + 1 : 0;
}

void mtPeriodEndClassify()
{
    PeriodEndRecord &r = mtPeriodEnd;
    int16_t so0 = mtTeamStatWord5(0), so1 = mtTeamStatWord5(1);
    // These are working copies for the target tests; the changes below don't touch the stored
    // score.
    int16_t a = mtTeamScore(0, 0), b = mtTeamScore(1, 0);
    // A shoot-out's winner counts one goal more.
    if (so0 != so1) {
        // The winner's goals are set from the loser's, so 1-1 with a shoot-out of 4-3 is judged as
        // 2-1.
        if (so0 > so1)
            a = int16_t(b + 1);
        else
            b = int16_t(a + 1);
    }
    r.periodEndFlags = 0;
    r.counters[0] = r.counters[1] = 0;
    for (uint8_t &v : r.presentation)
        v = 0;
    r.periodEndHumanSides = uint8_t((mtSidePadPort(0) != 255 ? 1 : 0) | (mtSidePadPort(1) != 255 ? 2 : 0));
    r.presentationByte = 255;
    r.periodEndWinner = phsMatchWinner();
    r.periodEndSide = 2;
    // Codes above 3 mean that play goes on, so no target is tested and the golden goal flag is not
    // passed on.
    if (r.afterPeriodCode > 3) {
        r.periodEndKind = 0;
        return;
    }
    if (matchState.resultForced) {
        r.periodEndKind = 2;
        // A forced result is judged as 1-0 when side 0 is the winner and as 0-1 otherwise,
        // whatever was scored.
        bool side0 = r.periodEndWinner == 0;
        a = side0 ? 1 : 0;
        b = side0 ? 0 : 1;
    } else {
        r.periodEndKind = 1;
    }
    struct Target {
        int32_t (*met)(int32_t, int32_t, int16_t, int16_t);
        int32_t index;
        uint8_t kind;
    };
    // The order is the priority: the first target met decides the kind, with side 0 tried before
    // side 1, and it replaces the kind 1 or 2 set above.
    static const Target targets[3] = {{mtTargetWinMet, 0, 3}, {mtTargetWinMet, 5, 4}, {mtTargetLoseMet, 6, 5}};
    bool found = false;
    for (const Target &t : targets) {
        for (int side = 0; side < 2 && !found; side++) {
            // Goals for and against are swapped for side 1, so each target is tested from that
            // side's own view.
            int16_t gf = side ? b : a, ga = side ? a : b;
            if (t.met(side, t.index, gf, ga)) {
                r.periodEndKind = t.kind;
                r.periodEndSide = uint8_t(side);
                found = true;
            }
        }
        if (found)
            break;
    }
    if (matchState.goldenGoalFlag)
        r.periodEndFlags |= 0x10;
}

static void netNotice()
{
    if (!mtNet.isActive())
        return;
    mtNetEventRaise(5);
    mtNetInputModeRequest(netMatch.sync.inputMode == 2 ? 6 : 2);
    // The peers see the period ending until the hand-over clears it.
    netMatch.sync.syncFlags |= 0x10;
}

static void step0()
{
    for (int id = 0; id < MOT_ACTOR_COUNT; id++)
        mtMdl.lodLockSet(id, 0);
    mtPeriodEnd.afterPeriodCode = phsAfterPeriod();
    matchState.stoppageFrames = 0;
    mtPeriodEnd.periodEndSubStep = 0;
    // The step moves on before the shoot-out return below, so both ways reach step 1 on the next
    // frame.
    mtPhaseNext(MT_LEVEL_STEP);
    netNotice();
    if (mtShootout.endReady)
        return;
    mtReqPlayerMarkers(0);
    gameSettings.restartPrompt = 0;
    mtSnd.seqOp(6);
    ballUpdate();
    mtDelayedHook3();
    mtMdl.enable(1);
    aiSetBehaviourAll(55);
}

// Frames before a player walks off: longer for a player at rest (and in
// network play, where both machines must agree on the draw's range).
static uint8_t walkOffDelay(const PlayerObject *p)
{
    int32_t r = gameSettings.frameRate;
    // The sum has to fit a byte. At 60 frames per second it is a draw from a range of 168 plus 42,
    // and for a moving player a range of 108 plus 30.
    if (mtNet.isActive() || p->speed < 2049)
        return uint8_t(mtRandom(int32_t(float(r) * 2.8f)) + int32_t(float(r) * 0.7f));
    return uint8_t(mtRandom(int32_t(float(r) * 1.8f)) + int32_t(float(r) * 0.5f));
}

static void subStep0()
{
    mtPeriodEndClassify();
    if (s_sceneSetUp)
        s_sceneSetUp();
    if (mtShootout.endReady) {
        // Goes from 0 straight to sub-step 2, the fade, so no delays are drawn and nobody walks
        // off.
        mtPeriodEnd.periodEndSubStep += 2;
        return;
    }
    if (s_scenePrepare)
        s_scenePrepare();
    // Actor 0 is left out here and in the walk-off loop.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        mtPeriodEnd.walkOffDelay[id] = walkOffDelay(&motPlayers[id]);
    mtReqHudVisible(0);
    mtPeriodEnd.periodEndSubStep = 1;
}

static void walkOffEnter(PlayerObject *p)
{
    aiSetBehaviour(p, 55);
    p->actState = ACT_ST_PERIOD_END;
    p->actSub = 0;
}

// A keeper holding the ball lets it drop as he turns to walk off.
static void dropHeldBall(PlayerObject *p)
{
    if (matchState.ballHolderId != p->id)
        return;
    ballKickSpin(p, p->facing, p->speed + 1024, 0);
}

// Boards close ahead send a player off at once. Otherwise his delay runs out first, and then he
// waits until he is ready or until more than four seconds have passed, so a player who never
// becomes ready can't stay behind.
static void walkOffStep()
{
    int32_t r = gameSettings.frameRate;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p->actState == ACT_ST_PERIOD_END)
            continue;
        uint8_t &delay = mtPeriodEnd.walkOffDelay[id];
        if (actBoardsAhead(p, 1024)) {
            delay = 0;
            walkOffEnter(p);
        } else if (delay != 0) {
            delay -= 1;
        } else if (actIsReadyForPhase(p) || matchState.stoppageFrames > r * 4) {
            walkOffEnter(p);
        }
        // Players already walking are skipped at the top of the loop, so this runs just once for a
        // player, on the frame he turns away.
        if (p->actState == ACT_ST_PERIOD_END)
            dropHeldBall(p);
    }
}

static void resultRequests()
{
    if (matchState.resultForced)
        return;
    int32_t r = gameSettings.frameRate;
    // Equality is enough because subStep1 raises stoppageFrames by exactly one before each call:
    // at 60 frames per second the summary comes at 180 and the scores at 480.
    if (mtPeriodEnd.afterPeriodCode <= 3 && matchState.stoppageFrames == r * 3)
        mtReqResultSummary();
    if (matchState.stoppageFrames == r * 8)
        mtReqResultScores();
}

static void subStep1()
{
    PeriodEndRecord &pe = mtPeriodEnd;
    int32_t r = gameSettings.frameRate;
    matchState.stoppageFrames += 1;
    // A forced result or a golden goal brings the period-end camera at once instead of after r +
    // 62 frames, 122 at 60 per second.
    bool decidedEarly = matchState.resultForced || (pe.periodEndFlags & 0x10);
    if (!matchState.walkOffSkip && (matchState.stoppageFrames > r + 62 || decidedEarly))
        mtCameraModeRequest(MT_CAM_MODE_PERIOD_END);
    if (motIsBankLoaded(5))
        pe.periodEndFlags |= 0x08;
    if (!matchState.walkOffSkip)
        walkOffStep();
    if (!mtShootout.endReady && decidedEarly && matchState.stoppageFrames <= 8)
        mtFadeStep(0, 32);
    mtMatchUpdate();
    ballUpdate();
    resultRequests();
    // The wait limit ends the scene by itself; a skip request counts only after three seconds.
    if (mtShootout.endReady || matchState.stoppageFrames > int32_t(pe.periodEndWaitLimit) ||
        (matchState.stoppageFrames > r * 3 && mtPrePlay.skipRequested()))
        pe.periodEndSubStep = 2;
}

static void subStep2()
{
    mtMatchUpdate();
    // The match keeps updating while the fade runs, and everything below happens once, on the
    // frame it completes. After a shoot-out the fade step is four times as large.
    if (!mtFadeStep(1, mtShootout.endReady ? 64 : 16))
        return;
    mtReqResultScores();
    mtMdl.expressionsReset();
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        motStart(motPlayers[id].motion.get(), MOT_ID_STAND, 0.0f);
        // A group motion cut short by the end leaves no one exempt from the
        // player separation.
        if (motPlayers[id].bumped == 255)
            motPlayers[id].bumped = 0;
    }
    for (int team = 0; team < 2; team++)
        for (MatchPlayerRecord &rec : mtPlayerRecords[team]) {
            if (rec.injured != 1)
                continue;
            // The injury class is read before the mark is cleared, and clearing it keeps the next
            // period end from judging the same injury again.
            rec.onPitch = mtInjuryClass(&rec) <= 1 ? 1 : 0;
            rec.injured = 0;
        }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->shown = 0;
    // Cleared only now because the fade above reads it on every frame to choose its step.
    mtShootout.endReady = 0;
    if (mtPeriodEnd.afterPeriodCode < 7)
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
    mtPeriodEnd.periodEndSubStep = 0;
}

static void step1()
{
    switch (mtPeriodEnd.periodEndSubStep) {
    case 0:
        subStep0();
        break;
    case 1: subStep1(); break;
    default: subStep2(); break;
    }
}

static void step2()
{
    PeriodEndRecord &pe = mtPeriodEnd;
    switch (pe.periodEndSubStep) {
    case 0:
        pe.periodEndKind = 3;
        // With kind 3 and just this side's bit set, mtPeriodEndHumanSide now names the side
        // whether or not it has a controller. With no side the bits are 0.
        pe.periodEndHumanSides = uint8_t(pe.periodEndSide <= 1 ? 1 << pe.periodEndSide : 0);
        if (s_onStart)
            s_onStart(pe.presentationByte, pe.periodEndSide);
        pe.periodEndSubStep = 1;
        break;
    case 1:
        if (s_onPoll && s_onPoll() == 0)
            break;
        pe.periodEndSubStep = 2;
        break;
    default:
        pe.periodEndSubStep = 0;
        // From the next frame mtPhasePeriodEnd returns at its first test, so this sub-step isn't
        // run twice.
        gameSettings.matchEnded = 1;
        if (mtNet.isActive())
            netMatch.sync.syncFlags &= uint8_t(~0x10);
        break;
    }
}

void mtPhasePeriodEnd()
{
    // A hold freezes the whole phase, including the delays and the frame count, and it resumes
    // where it stopped.
    if (gameSettings.matchEnded == 1 || gameSettings.matchHold)
        return;
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: step0(); break;
    case 1: step1(); break;
    case 2: step2(); break;
    default: break;
    }
    matchState.stoppageHold = 0;
}
