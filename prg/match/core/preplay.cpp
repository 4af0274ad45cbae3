// The scenes before play, the period clock and the players' stamina.
#include "prg/match/core/preplay.h"
#include "prg/match/present/look_at.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/people/looks.h"
#include "prg/match/present/trail.h"
#include "prg/match/present/turf.h"
#include "prg/match/core/match_queries.h"

#include "prg/data/team_sheet.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/goal_presentation.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/foul.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/wall.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

enum : uint8_t {
    TAKER_BANK = 4,
    KICKOFF_MOTION_SET = 59,
    NET_EVENT_LOADED = 1,   // the local node's event flag raised once loaded
};

// A fade over `frames` frames: 256 / frames levels per call.
static int32_t fadeOver(int32_t direction, int32_t frames) { return mtFadeStep(direction, 256 / frames); }

// Match types whose calling mode sets the stamina itself.
static bool keepsStamina()
{
    uint32_t t = gameSettings.matchType;
    return t == 1 || t == 2 || t == 4;
}

void mtSetPeriod(uint8_t period)
{
    gameSettings.currentPeriod = period;
    gameSettings.endsSwapped = period & 1;
}

// ---------------------------------------------------------------------------
// Scene 0: intro.  Its step is the phase byte.

void mtSceneIntro()
{
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case 0:
        for (int id = 0; id < MOT_ACTOR_COUNT; id++)
            motStart(motPlayers[id].motion.get(), MOT_ID_REST, 0.0f);
        mtMdl.enable(1);
        matchState.ballHolderId = 2;
        if (gameSettings.matchType == 7) {
            matchState.sceneStep = 0;
            ballResetToCentre();
        }
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_SETUP);
        break;
    case 1:
        mtMatchUpdate();
        if (fadeOver(0, 32))
            mtPhaseNext(MT_LEVEL_PHASE);
        break;
    case 2:
        mtMatchUpdate();
        mtCameraModeRequest(MT_CAM_MODE_INTRO_VENUE);
        if (mtPrePlay.skipRequested())
            mtPhaseNext(MT_LEVEL_PHASE);
        break;
    default:
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_SETUP);
        break;
    }
}

// ---------------------------------------------------------------------------
// Scene 1: once-per-match set-up.

// No foul or substitution scene, notice, model swap or saved injury of the
// last match is pending in this one.  Neither is the last match's wall,
// replay kind, restart placement or shoot-out: they are hashed, and a match
// must hash the same whether or not another was played before it.  The
// shoot-out keeps only its entry mode, which the caller sets before the
// set-up.
void mtLastMatchRecordsClear()
{
    mtPeople = MtPeopleRecords{};
    mtPeople.foul.injuredActor = MT_NO_ACTOR;   // 0 would be the referee
    mtModelSwapQueueReset();
    mtWall = WallState{};
    rplKindState = ReplayKindState{};
    mtRestartPlaced = 0;
    uint8_t entry = mtShootout.entryMode;
    mtShootout = ShootoutState{};
    mtShootout.entryMode = entry;
}

void mtSceneSessionSetup()
{
    if (!fadeOver(1, 16))
        return;
    mtPrePlay.aiMatchReset(matchSetup.fastPlay);
    mtPrePlay.venueLightPreset();

    gameSettings.restartPrompt = 0;
    matchState.walkOffSkip = 0;
    matchState.resultForced = 0;
    // Nobody was nearest the ball when it last left the field: that is
    // recorded only when it goes out in this match.
    matchState.outNearestId = MT_NO_ACTOR;
    mtPrePlay.subjectIdSet(MT_NO_ACTOR);

    gameSettings.lineupChanged = 0;
    mtLastMatchRecordsClear();
    for (int team = 0; team < 2; team++) {
        // The queue empty: the last match's substitutions stay in its
        // entries (only the pending range is read), and the sheet is hashed.
        mtSubsQueueReset(team);
        g_teamSheet[team].starterCount = 11;
        if (gameSettings.matchType != 5) {
            for (MatchPlayerRecord &r : mtPlayerRecords[team]) {
                r.cautions = 0;
                r.sentOff = 0;
            }
        }
        mtPrePlay.teamPlanSave(team);
    }
    for (TeamSheet &sh : g_teamSheet)
        for (int i = 0; i < 11; i++)
            sh.lineupWork[i] = sh.lineup[i];

    mtSetPeriod(gameSettings.matchType == 10 ? matchState.savedPeriod : 0);

    mtPlayerMatchBytesReset();
    mtConditionMarksReset();
    mtHighlightsClear();
    mtPeriodEndReset();
    mtPitchConditionSetup();
    mtPrePlay.sceneObjectsReset();
    mtLineupChangesApply();
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_PERIOD);
}

// ---------------------------------------------------------------------------
// Scene 2: period start.

// In every period after the first the two sides change ends: player i of
// side 0 and player i + 11 of side 1 exchange their AI data and their
// marked opponent, the id moved to the other side's numbering.
static uint8_t markedAcross(uint8_t id)
{
    if (id >= 12 && id <= 22)
        return static_cast<uint8_t>(id - 11);
    if (id >= 1 && id <= 11)
        return static_cast<uint8_t>(id + 11);
    return id;
}

static void sidesExchange()
{
    for (int id = 1; id <= MOT_SIDE0_LAST; id++) {
        PlayerObject *a = &motPlayers[id];
        PlayerObject *b = &motPlayers[id + 11];
        uint8_t ma = markedAcross(a->ai.tacticMarkId);
        a->ai.tacticMarkId = markedAcross(b->ai.tacticMarkId);
        b->ai.tacticMarkId = ma;
        mtPrePlay.aiPlayerExchange(id);
    }
}

void mtScenePeriodStart()
{
    matchState.clockRunning = 0;
    mtPeriodStart();
    matchState.addedTimeFrames = static_cast<int16_t>(2 * gameSettings.frameRate);
    if (gameSettings.currentPeriod == 0 && !keepsStamina())
        mtStaminaInitAll();
    matchState.clockStopped = 0;
    mtReqScoreClockB();
    // The second half starts with the computer managers' substitutions;
    // their others come with the restarts.
    if (gameSettings.currentPeriod == 1 && gameSettings.matchType != 10)
        mtPrePlay.aiSubstitutionsRun();
    if (gameSettings.currentPeriod != 0)
        sidesExchange();
    matchState.addedTimeShown = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
}

// ---------------------------------------------------------------------------
// Scene 3: loading.  Its step is the phase byte.

static void loadFinish()
{
    mtKickoffPlaceAll();
    ballResetToCentre();
    mtMdl.enable(1);
    matchState.squadModelsStale = 0;
    mtPrePlay.aiSetPiecePositions(2);
    mtPrePlay.aiSetPiecePositions(13);
    mtAdvantageTrackClear();
    turfPrevPositionsReset();
    // The presentation: model kinds and looks, the ball's model, heads that
    // turn and the ball trail (model and drawing calls only).
    mtPlayerModelKindsDefault();
    mtAllPlayersLookApply();
    ballTextureLoad();
    ballModelCreate();
    mtLookAtEnable(1);
    trailStart(1);
    mtPrePlay.sceneObjectsShow(1);
    mtReqHudVisible(0);
    matchState.keeperHoldsBall = 0;
    matchState.kickOrigin = MT_NO_ACTOR;
    switch (gameSettings.matchType) {
    case 7:
        // A shoot-out-only match enters from the set-up unless its caller
        // asked for the mode that leaves the scene as it is.
        if (mtShootout.entryMode != 2)
            mtShootout.entryMode = 1;
        matchState.sceneStep = 0;
        mtSetPeriod(4);
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        break;
    case 10:
        mtGoalPresentation.matchRunning = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        break;
    default:
        mtCameraModeRequest(MT_CAM_MODE_OPENING_ZOOM);
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
        mtRefereePlace();
        break;
    }
    mtMdl.enable(1);
    mtPrePlay.sceneObjectsShow(1);
    mtPadSlotsSetup();
    mtPadSwitchPlayer(&motPlayers[0], 3);
    mtReqHudShowApply();
    // The peers learn that this station has loaded and set up its sides.
    if (mtNet.isActive())
        mtNetEventRaise(NET_EVENT_LOADED);
}

void mtSceneLoad()
{
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case 0:
        if (!fadeOver(1, 16))
            return;
        matchState.pendingRestart = 6;
        mtMdl.enable(0);
        if (!mtPrePlay.bankHoldsSet(TAKER_BANK, KICKOFF_MOTION_SET)) {
            mtPrePlay.bankLoad(TAKER_BANK, KICKOFF_MOTION_SET);
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
            return;
        }
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        return;
    case 1:
        if (!mtPrePlay.bankLoaded(TAKER_BANK))
            return;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        [[fallthrough]];
    case 2:
        if (!mtPrePlay.loadsIdle())
            return;
        if (gameSettings.matchType == 5)
            matchState.ballHolderId = 11;
        mtMatchPlayersInit();
        mtPlayerMarksReset();
        mtPrePlay.modelsBuildStart();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
        return;
    case 3:
        if (mtPrePlay.modelsBuilt())
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        return;
    default:
        loadFinish();
        return;
    }
}

// ---------------------------------------------------------------------------
// Period clock.

static bool goalsLevel() { return mtTeamScore(0, 0) == mtTeamScore(1, 0); }

void mtPeriodClockStep()
{
    if (matchState.periodFramesLeft > 0) {
        uint32_t m = mtFramesPerGameMinute();
        if (m < 1)
            m = 1;
        matchState.periodFramesLeft -= 1;
        bool silver = matchSetup.goalRuleExtraTime == 2;
        if (!matchState.addedTimeShown && matchState.periodFramesLeft < m &&
            (gameSettings.currentPeriod != 2 || (!goalsLevel() && silver)) &&
            mtRandom(static_cast<int32_t>(matchState.periodFramesLeft)) == 0) {
            mtAddedTimeAdjust();
            // Only the announcement is capped at nine game minutes; the
            // stoppages after it still add to the time played.
            if (matchState.addedTimeFrames > static_cast<int32_t>(9 * m))
                matchState.addedTimeFrames = static_cast<int16_t>(9 * m);
            mtReqAddedTime(static_cast<uint32_t>(matchState.addedTimeFrames) / m);
            matchState.addedTimeShown = 1;
        }
        if (matchState.periodFramesLeft == 0) {
            if (gameSettings.currentPeriod == 2 && (goalsLevel() || !silver)) {
                matchState.clockRunning = 0;
                matchState.whistleWait = 0;
            } else {
                matchState.clockStopped = 1;
            }
        }
    }
    if (matchState.periodFramesLeft == 0) {
        matchState.addedTimeFrames = static_cast<int16_t>(matchState.addedTimeFrames - 1);
        if (matchState.addedTimeFrames <= 0) {
            matchState.addedTimeFrames = 0;
            matchState.clockRunning = 0;
            matchState.whistleWait = 0;
            matchState.overtimeFrames = 0;
        }
    }
}

void mtAddedTimeAdjust()
{
    const uint8_t *ref = mtLookRecords[0].part2;
    if (matchSetup.refereeBiasOn) {
        int32_t fav = matchState.refereeBias > 0 ? 0 : 1;
        int32_t r = mtRandom(100 - ref[MT_LOOK_LENIENCY]);
        float added = static_cast<float>(matchState.addedTimeFrames);
        float delta = ((static_cast<float>(matchState.refereeBias) + 50.0f) * 0.01010101f - 0.5f) *
                      static_cast<float>(r) * 0.01f * added;
        int32_t d = static_cast<int32_t>(delta);
        int32_t t = matchState.addedTimeFrames + (mtTieGoalDifference(fav) <= 0 ? d : -d);
        matchState.addedTimeFrames = static_cast<int16_t>(t <= 0 ? 1 : t);
    }
    int32_t r = mtRandom(ref[MT_LOOK_SPREAD]);
    float s = mtRandom(2) == 0 ? 1.0f : -1.0f;
    float scaled = (s * static_cast<float>(r) * 0.01010101f + 1.0f) * static_cast<float>(matchState.addedTimeFrames);
    matchState.addedTimeFrames = static_cast<int16_t>(static_cast<int32_t>(scaled));
}

// ---------------------------------------------------------------------------
// Stamina.

void mtStaminaInitAll()
{
    int64_t L = matchSetup.matchLength + 1;
    for (auto &team : mtPlayerRecords) {
        for (MatchPlayerRecord &rec : team) {
            int64_t s = mtAbilityField(&rec, MT_ABILITY_A, 25);
            int64_t c = rec.condition;
            int64_t tail = s < 70 ? 14700 : 3 * s * s + 200 * (s - 70);
            int64_t base = 120 * (mtAbilityScale(static_cast<int32_t>(s), 50) + 3 * (2 - c)) + 200 * s + tail;
            int64_t stamina = base * L * 100;
            if (mtGameSpeedGet() == 1)
                stamina = stamina * 5 / 6;
            rec.staminaMax = static_cast<int32_t>(stamina);
            rec.stamina = static_cast<uint32_t>(stamina);
            rec.staminaStart = static_cast<int32_t>(stamina);
            rec.staminaClock = static_cast<uint32_t>(gameSettings.frameRate) * 1000;
        }
    }
}

void mtStaminaInitIfNeeded()
{
    if (!keepsStamina())
        mtStaminaInitAll();
}

void mtStaminaRestoreAll()
{
    for (auto &team : mtPlayerRecords)
        for (MatchPlayerRecord &rec : team)
            rec.stamina = static_cast<uint32_t>(rec.staminaMax);
}

void mtPitchConditionSetup()
{
    ballPitchWetLatch();
    ballObject.rollDivisor = ((objVenueFloat14() - 100.0f) * 0.02f + 1.0f) * gameSettings.rollDivisorBase;
    for (float &v : matchState.turfPrevBall)
        v = 0.0f;
    for (auto &actor : matchState.turfPrevActors)
        for (float &v : actor)
            v = 0.0f;
}

void mtSubsQueueReset(int32_t team)
{
    team &= 1;
    matchState.subsPending[team] = 0;
    matchState.subsMade[team] = 0;
    matchState.subsNext[team] = 0;
    for (TeamSubEntry &e : g_teamSheet[team].subs)
        e = TeamSubEntry{255, 255, 255, 255};
}
