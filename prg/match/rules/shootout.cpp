// Phase 8: the penalty shoot-out.  The steps set the shoot-out up, load its
// motions, show the order panel, then for every kick choose the taker from
// the side's kick order, place taker, keeper and ball, judge the kick and
// apply the published rule (five kicks each, then sudden death), and at the
// end hand over to the period end (phase 10).  The taker's and keeper's own
// moves during the kick are their action states'; the scenes around the
// kick are the shoot-out scenes' (top states 73 and 74).
#include "prg/match/rules/shootout.h"

#include <cmath>

#include "prg/data/team_sheet.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalframe.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/rules/rules.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/act/act.h"
#include "prg/match/present/look.h"
#include "prg/match/netplay/net_sync.h"
#include <algorithm>
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/present/turf.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

ShootoutState mtShootout;

static MtShootoutSceneHooks s_sceneHooks;

void mtShootoutSceneHooksSet(const MtShootoutSceneHooks &hooks) { s_sceneHooks = hooks; }

static void sceneAfterKick()
{
    if (s_sceneHooks.afterKick)
        s_sceneHooks.afterKick();
}

// The kicker may leave the spot once his kick has a result.
int32_t phsShootoutTakerExit(PlayerObject *, int32_t) { return mtShootout.result != 255 ? 1 : 0; }

int32_t phsShootoutKickerReact(PlayerObject *taker)
{
    return s_sceneHooks.kickerReact ? s_sceneHooks.kickerReact(taker) : 0;
}

void phsShootoutWalkTarget(PlayerObject *taker)
{
    if (s_sceneHooks.walkTarget)
        s_sceneHooks.walkTarget(taker);
}

// The shoot-out scenes' motion bank and set, and the camera modes.
enum : int32_t { SO_BANK = 5, SO_MOTION_SET = 122, SO_KEEPER_SUB = 16 };

static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static void    stepSet(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static int32_t fr() { return gameSettings.frameRate; }
static PlayerObject *actor(uint8_t id) { return &motPlayers[id >= 1 && id <= 22 ? id : 1]; }

// The statistics count the goals (team word 5) by the side that kicked.
static uint8_t sideGoals(int32_t side) { return uint8_t(mtTeamStatWord5(side)); }

uint8_t mtShootoutResult() { return mtShootout.result; }
uint8_t mtShootoutEndReady() { return mtShootout.endReady; }
uint8_t mtShootoutKickIndex() { return mtShootout.kickIndex; }

void mtShootoutEntryModeSet(uint8_t mode) { mtShootout.entryMode = mode; }

int32_t mtShootoutDecided(uint8_t goalsFirst, uint8_t goalsSecond)
{
    int32_t k = mtShootout.kickIndex;
    int32_t a = goalsFirst, b = goalsSecond;
    int32_t d = a > b ? a - b : b - a;
    if (mtShootout.suddenDeath)
        return (k & 1) && a != b;
    if (k <= 4)
        return 0;
    if (k == 5)
        return d >= 3;
    if (k == 6)
        return b - a >= 2 || d >= 3;
    if (k == 7)
        return d >= 2;
    if (k == 8)
        return b > a || d >= 2;
    return (k & 1) && a != b;
}

// The taker's walk back asks with the goals as they stand.
int32_t mtShootoutDecided() { return mtShootoutDecided(sideGoals(0), sideGoals(1)); }

// The eleven line-up positions of a side whose players are on the pitch.
static int32_t playersOnPitch(int32_t side)
{
    int32_t n = 0;
    for (int pos = 0; pos < 11; pos++) {
        const PlayerObject *p = &motPlayers[(side ? 12 : 1) + pos];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (rec && rec->onPitch)
            n++;
    }
    return n;
}

uint8_t mtShootoutTakerFind(int32_t side)
{
    ShootoutState &s = mtShootout;
    int32_t n = s.takersPerRound ? s.takersPerRound : 1;
    int32_t i = s.nextTaker[side] % n;
    const TeamSheet &sheet = g_teamSheet[motPlayers[side ? 12 : 1].team & 1];
    for (int tries = 0; tries < n; tries++) {
        uint8_t pos = sheet.shootOutOrder[i];
        uint8_t id = uint8_t((side ? 12 : 1) + (pos < 11 ? pos : 0));
        if (mtActorShown(&motPlayers[id])) {
            s.nextTaker[side] = uint8_t(i + 1);
            return id;
        }
        i = (i + 1) % n;
    }
    s.nextTaker[side] = uint8_t(i + 1);
    return 0;
}

static void logKick()
{
    ShootoutState &s = mtShootout;
    if (s.kickLogCount >= 64)
        return;
    uint8_t *e = s.kickLog[s.kickLogCount++];
    e[0] = uint8_t(s.kickIndex & 1);
    e[1] = s.takerId;
    e[2] = s.result;
}

// ---------------------------------------------------------------------------
// Steps 0-2.

static void setUp()
{
    ShootoutState &s = mtShootout;
    matchState.pendingRestart = 7;
    matchState.stoppageFrames = 0;
    matchState.pendingStop = 0x7fff;
    uint8_t entry = s.entryMode;
    s = ShootoutState{};
    s.entryMode = entry;
    s.result = 255;
    s.takersPerRound = 11;
    s.takerId = s.keeperId = 255;
    int32_t n = std::min(playersOnPitch(0), playersOnPitch(1));
    if (n < 11)
        s.takersPerRound = uint8_t(n < 1 ? 1 : n);
    // Every kick of both sides is taken from the one spot at -x, at the
    // goal there.
    matchState.oneGoalShootout = 1;
    s.keeperSign = 1;
    if (mtRandom(3) > 0)
        s.keeperSign = -1;
    if (mtRandom(2) == 1)
        s.keeperSign = 1;
    mtShootoutPlacePlayers();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].actState = ACT_ST_SHOOTOUT_WALK_UP;
        motPlayers[id].actSub = 0;
        aiSetBehaviour(&motPlayers[id], 55);
    }
    mtPadSlotsSetup();
    if (mtNet.isActive())
        mtNetInputModeRequest(netMatch.sync.inputMode == 2 ? 6 : 2);
    stepSet(1);
}

static void load()
{
    ShootoutState &s = mtShootout;
    switch (s.loadStep) {
    case 0:
        mtPrePlay.bankLoad(SO_BANK, SO_MOTION_SET);
        s.loadStep = 1;
        break;
    case 1:
        if (mtPrePlay.bankLoaded(SO_BANK))
            s.loadStep = 2;
        break;
    case 2:
        // The scene's props (the drinking bottles) are prepared.
        if (mtMdl.shootoutPropsLoad())
            s.loadStep = 3;
        break;
    case 3:
        matchState.clockRunning = 0;
        gameSettings.restartPrompt = 0;
        mtPrePlay.sceneObjectsShow(1);
        mtMdl.enable(1);
        mtPlayersSetupFromTeamSheets();
        s.loadStep = 4;
        break;
    case 4:
        mtMdl.enable(1);
        s.loadStep = 5;
        break;
    default:
        mtMatchUpdate();
        if (s.entryMode == 1 && matchState.stoppageFrames == 0) {
            // Entered from the set-up: the walk-up is played through at once.
            int32_t frames = fr() * 30;
            for (int32_t f = 0; f < frames; f++) {
                for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                    mtActionStateDispatch(&motPlayers[id]);
                matchState.stoppageFrames += 1;
            }
        }
        if (!mtFadeStep(0, mtNet.isActive() ? 20 : 16))
            return;
        s.loadStep = 0;
        stepSet(2);
        break;
    }
}

static void intro()
{
    ShootoutState &s = mtShootout;
    switch (s.setUpStep) {
    case 0:
        mtReqShootoutSetup(1);
        s.setUpStep = 1;
        break;
    case 1:
        if (mtFadeInDone() && !mtShootoutSetupBusy())
            s.setUpStep = 2;
        break;
    case 2:
        if (mtFadeStep(1, 16))
            s.setUpStep = 3;
        break;
    default:
        mtReqShootoutSetup(0);
        mtPlayersSetupFromTeamSheets();
        gameSettings.restartPrompt = 1;
        matchState.stoppageFrames = 0;
        mtReqHudShowApply();
        mtMdl.expressionsReset();
        s.setUpStep = 0;
        stepSet(3);
        break;
    }
}

// ---------------------------------------------------------------------------
// Step 3: the next kick.

static void keeperSet(PlayerObject *k, uint16_t motion, float x)
{
    motStart(k->motion.get(), motion, 0.0f);
    mtPlayerMotionFlagSet(k->id, 0);
    mtMdl.lodLockSet(k->id, 1);
    k->actState = ACT_ST_PENALTY_KICK;
    k->actSub = SO_KEEPER_SUB;
    k->posX = x;
    k->posY = 0.0f;
    k->posZ = 0.0f;
    k->facing = 0;
    k->speed = 0;
}

static void takerChoose()
{
    ShootoutState &s = mtShootout;
    s.endReady = 0;
    mtShootoutGoalNetReset();
    mtReqShootoutPanel(1);
    mtReqShootoutEnd();
    if (s.kickIndex % 10 == 0)
        mtReqShootoutRefresh();
    mtShootoutPlacePlayers();
    int32_t side = s.kickIndex & 1;
    uint8_t id = mtShootoutTakerFind(side);
    s.takerId = id;
    if (id == 0) {
        // Nobody of the rotation is on the pitch: the kick counts as missed
        // (the kick step logs it when it concludes).
        s.result = 0;
        s.kickStep = 0;
        stepSet(6);
        matchState.stoppageFrames = 0;
        return;
    }
    PlayerObject *t = &motPlayers[id];
    t->motion->live = 1;
    t->motion->shown = 1;
    matchState.kickerId = id;
    mtMdl.lodLockSet(id, 1);
    mtTakerStyleFromRecord(t);
    t->actState = ACT_ST_PENALTY_KICK;
    t->actSub = 0;
    aiSetBehaviour(t, 5);
    mtReqProfileShoot(t);
    s.kickStep = 2;
}

static void kickSetUp()
{
    ShootoutState &s = mtShootout;
    PlayerObject *t = actor(s.takerId);
    mtMdl.enable(1);
    mtSetPiecePromptSet(0);
    mtSetPieceTakerPlace(t, 0x8000);
    t->motion->mirror = uint8_t(spLeftFoot(t));
    t->act.kickKind = 0;
    s.flightFrames = 0;
    // A keeper who takes a kick may still carry the side of the goal he
    // kept: he turns and aims by his team's side, his team-mate's.
    if (motIsKeeperId(t->id))
        t->side = motPlayers[t->id + 1].side;
    int32_t side = s.kickIndex & 1;
    uint8_t own = uint8_t(side ? sideGoals(1) : sideGoals(0));
    uint8_t other = uint8_t(side ? sideGoals(0) : sideGoals(1));
    // Whether a goal now decides: the rule takes the first-kicking side's
    // goals first, so the taker's count with this goal goes in his side's
    // place (as his own first, it would judge side 1's kicks as side 0's).
    bool deciding = side == 0 ? mtShootoutDecided(uint8_t(own + 1), other) : mtShootoutDecided(other, uint8_t(own + 1));
    // The low two bits of ability word 7 (G), which the reader counts as 8.
    bool bold = (actAbilityWord(t, 8) & 3) == 3;
    s.dramaFlag = 0;
    if ((bold || deciding) && mtRandom(100) > 65 && t->match.setPieceStyle == 0)
        s.dramaFlag = 1;
    PlayerObject *k = &motPlayers[(s.kickIndex & 1) == 0 ? 12 : 1];
    // Both peers of a network game draw the stance from the shared
    // generator, and neither plays the taker-and-keeper scene.
    bool net = mtNet.isActive() != 0;
    int32_t draw = net ? int32_t(mtNetSharedDraw(0) % 5) : mtRandom(5);
    if (net)
        s.dramaFlag = 0;
    static const uint16_t stance[5] = {50, 47, 49, 48, 50};
    keeperSet(k, motSpecialMotionFor(stance[draw]), -13305.0f);
    matchState.secondActorId = k->id;
    s.keeperId = k->id;
    matchState.stoppageFrames = 0;
    ballObject.speed = 0;
    s.result = 255;
    matchState.lastTouchers[0] = MT_NO_ACTOR;
    mtCameraModeRequest(MT_CAM_MODE_SHOOTOUT);
    turfPrevPositionsReset();
    mtReqPlayerMarkers(1);
    ballContactKindSet(0);
    mtPadSwitchPlayer(k, 6);
    motPlayers[0].motion->live = 0;
    s.kickStep = 0;
    if (s.dramaFlag == 1) {
        s.sceneDone = 0;
        t->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
        t->actSub = 0;
        k->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
        k->actSub = 0;
        gameSettings.restartPrompt = 0;
        stepSet(4);
    } else {
        stepSet(5);
    }
}

static void prepareKick()
{
    ShootoutState &s = mtShootout;
    switch (s.kickStep) {
    case 0:
        mtMdl.enable(1);
        // The slots were set up with the shoot-out; between kicks the fixed
        // slots only find their players again.
        mtPadSlotsRefreshAll();
        mtCameraModeRequest(MT_CAM_MODE_SHOOTOUT);
        s.kickStep = 1;
        break;
    case 1: takerChoose(); break;
    case 2: {
        uint32_t file = mtRestartTakerMotionSet(actor(s.takerId));
        if (file) {
            mtTakerMotionsLoad(file);
            mtMdl.enable(0);
            s.kickStep = 3;
        } else {
            s.kickStep = 4;
        }
        break;
    }
    case 3:
        if (mtTakerMotionsLoaded())
            kickSetUp();
        break;
    default: kickSetUp(); break;
    }
}

// Step 4: after the taker-and-keeper scene.
static void sceneReturn()
{
    ShootoutState &s = mtShootout;
    mtMatchUpdate();
    if (!s.sceneDone || !mtFadeStep(1, 16))
        return;
    mtShootoutBallPlace();
    PlayerObject *t = actor(s.takerId);
    mtSetPieceTakerPlace(t, 0x8000);
    mtReqProfileShoot(t);
    t->actState = ACT_ST_PENALTY_KICK;
    t->actSub = 0;
    keeperSet(actor(s.keeperId), motSpecialMotionFor(47), -13401.0f);
    mtCam.setClipPlanes(50.0f, 16000.0f);
    mtReqShootoutPanel(1);
    mtReqPlayerMarkers(1);
    s.kickStep = 0;
    s.dramaFlag = 255;
    gameSettings.restartPrompt = 1;
    stepSet(5);
}

// ---------------------------------------------------------------------------
// Steps 5-7.

// A shot of the match camera runs: the focus mark its reset leaves is none
// (the spot view between kicks runs no update that would clear it).
static bool cameraShotRuns() { return (mtCam.matchControlFlags() & ~MT_CAM_FOCUS_MARK) != 0; }

static void kickUpdates()
{
    if (!mtNet.isActive() || mtNet.isHost()) {
        mtMatchUpdate();
        ballUpdate();
    }
    ballBoardsCollide();
}

static void runUp()
{
    ShootoutState &s = mtShootout;
    switch (s.kickStep) {
    case 0:
        mtReqPlayerMarkers(1);
        s.kickStep = 1;
        break;
    case 1:
        // The taker is prompted once the camera's shot of the last kick
        // has ended.
        if (cameraShotRuns())
            break;
        gameSettings.restartPrompt = 1;
        s.kickStep = 2;
        break;
    case 2:
        kickUpdates();
        if (mtFadeStep(0, 16)) {
            mtSnd.seqOp(5);
            s.kickStep = 3;
        }
        break;
    default:
        kickUpdates();
        if (!mtNet.isActive() && s.result == 255)
            mtShootoutJudge();
        break;
    }
}

static bool decidedNow() { return mtShootoutDecided(sideGoals(0), sideGoals(1)) != 0; }

void mtShootoutPressureMarksUpdate()
{
    ShootoutState &s = mtShootout;
    if (s.kickIndex >= 10 || s.suddenDeath) {
        s.pressureMark[0] = s.pressureMark[1] = 0;
        return;
    }
    if (s.kickIndex == 0 || (s.kickIndex & 1))
        return;
    uint8_t g0 = sideGoals(0), g1 = sideGoals(1);
    if (g0 > g1 && s.pressureMark[0] != 2) {
        s.pressureMark[1] = 1;
        s.pressureMark[0] = 0;
    } else if (g1 > g0 && s.pressureMark[1] != 2) {
        s.pressureMark[0] = 1;
        s.pressureMark[1] = 0;
    } else if (g0 == g1) {
        for (uint8_t &m : s.pressureMark)
            m = m == 1 ? 2 : 0;
    }
}

static void conclude()
{
    ShootoutState &s = mtShootout;
    if (s.result == 255) {
        s.result = 0;
        mtReqShootoutSide(0);
    }
    if (decidedNow()) {
        mtSnd.seqOp(6);
        stepSet(7);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = &motPlayers[id];
            if (id == s.takerId || id == s.keeperId)
                continue;
            p->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
            p->actSub = 0;
        }
        gameSettings.restartPrompt = 0;
        matchState.stoppageFrames = 0;
        phsAfterPeriod();
        aiSetBehaviourAll(55);
        return;
    }
    if (s.kickStep == 0) {
        gameSettings.restartPrompt = 0;
        matchState.sceneStep += 1;
        // The shoot-out scene moves kickStep on once its taker has left;
        // until it exists the next frame goes on at once.
        s.kickStep = 1;
        return;
    }
    if (!mtFadeStep(1, 16))
        return;
    s.kickStep = 0;
    if (s.kickIndex == 255)
        s.suddenDeath = 1;
    s.kickIndex += 1;
    mtMdl.lodLockSet(s.takerId, 0);
    mtMdl.lodLockSet(s.keeperId, 0);
    mtShootoutPressureMarksUpdate();
    s.kickStep = 1;
    s.nextKickFlag = 1;
    stepSet(3);
}

static void kick()
{
    ShootoutState &s = mtShootout;
    if (s.kickStep == 0 && !cameraShotRuns())
        gameSettings.restartPrompt = 1;
    if (!mtNet.isActive() || mtNet.isHost()) {
        mtMatchUpdate();
        ballUpdate();
    }
    ballBoardsCollide();
    if (s.result == 255)
        mtShootoutJudge();
    else if (std::fabs(ballObject.posX) <= 12697.0f)
        ballGoalFrameCollide();
    sceneAfterKick();
    // A busy camera shot holds the count and the conclusion.
    if (mtCam.matchBusyFlags() != 0)
        return;
    matchState.stoppageFrames += 1;
    bool known = s.result != 255 && matchState.stoppageFrames > fr() * 3;
    bool over = decidedNow() && matchState.stoppageFrames >= (fr() / 6) * 3;
    if (!known && !over)
        return;
    if (s.loggedKick != uint16_t(s.kickIndex + 1 + (s.suddenDeath ? 256 : 0))) {
        s.loggedKick = uint16_t(s.kickIndex + 1 + (s.suddenDeath ? 256 : 0));
        // A kick without an outcome is no goal, reported as the judge would.
        if (s.result == 255) {
            s.result = 0;
            mtReqShootoutSide(0);
        }
        logKick();
    }
    conclude();
}

static void end()
{
    ShootoutState &s = mtShootout;
    matchState.stoppageFrames += 1;
    sceneAfterKick();
    if (mtCam.matchBusyFlags() != 0)
        return;
    if (!mtNet.isActive() || mtNet.isHost()) {
        mtMatchUpdate();
        ballUpdate();
    }
    if (!s.endReady || !mtFadeStep(1, 16))
        return;
    s.result = 255;
    mtReqProfilePanelHide();
    mtReqShootoutPanel(0);
    mtReqShootoutRefresh();
    s.entryMode = 0;
    matchState.stoppageFrames = 0;
    mtMdl.expressionsReset();
    mtMdl.shootoutPropsFree();
    gameSettings.matchOption = 2;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
}

int32_t mtShootoutAbort()
{
    ShootoutState &s = mtShootout;
    s.result = 255;
    s.entryMode = 0;
    mtReqProfilePanelHide();
    mtReqShootoutPanel(0);
    mtReqShootoutRefresh();
    mtMdl.expressionsReset();
    mtMdl.shootoutPropsFree();
    matchState.stoppageFrames = 0;
    gameSettings.matchOption = 2;
    return 1;
}

void mtPhaseShootout()
{
    static const MtPhaseFn steps[8] = {setUp, load, intro, prepareKick, sceneReturn, runUp, kick, end};
    uint8_t st = step();
    if (st > 7) {
        if (mtNet.isActive())
            stepSet(0);
        return;
    }
    steps[st]();
}
