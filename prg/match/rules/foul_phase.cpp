// Phase 6, after the referee called a foul: the players gather, the
// referee's decision picks one of eight referee scenes (or none) from the
// foul kind, the offender's cautions, injuries and chances, the scene plays
// for its length, and play goes on with the injury stop, the free kick or
// the replay that leads to the penalty or the free kick.
#include <cstdint>

#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/foul.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// The goal net's reset (goal_net.h, whose ballInNet record clashes with the goal
// line's query of the same name).
void ballNetClothReset();

enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };

static MtFoulScene &F() { return mtPeople.foul; }
static int32_t fps() { return gameSettings.frameRate; }
static bool training() { return gameSettings.matchType == 5; }

static PlayerObject *actorOr1(uint8_t id) { return &motPlayers[id >= 1 && id <= 22 ? id : 1]; }
static PlayerObject *offender() { return actorOr1(matchState.kickerId); }
static PlayerObject *victim() { return actorOr1(matchState.secondActorId); }

// Motion set and length in seconds of each referee scene.
static const uint8_t kOutcomeSet[9] = {0, 40, 42, 43, 41, 41, 43, 39, 45};
static const uint8_t kOutcomeSeconds[9] = {0, 6, 7, 4, 5, 5, 3, 5, 7};

// ---------------------------------------------------------------------------
// Tests.

static int32_t ownAreaOf(const PlayerObject *off)
{
    int32_t a = mtInPenaltyArea(matchState.stoppageX, matchState.stoppageZ);
    return off->side ? -a : a;
}

int32_t mtFoulInOwnArea() { return ownAreaOf(offender()) < 0 ? 1 : 0; }

int32_t mtFoulCautionsTotal()
{
    int32_t n = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if (const MatchPlayerRecord *r = mtPlayerRecordOf(&motPlayers[id]))
            n += r->cautions;
    return n;
}

int32_t mtFoulVictimZTest() { return victim()->posZ > -2909.667f ? 1 : 0; }

int32_t mtTeamNoneInjured(const PlayerObject *player)
{
    int32_t team = player->team & 1;
    for (int32_t slot = 0; slot < 11; slot++)
        if (mtPlayerRecords[team][slot].injured)
            return 0;
    return 1;
}

static MatchPlayerRecord *injuredRecord()
{
    return &mtPlayerRecords[matchState.injuredTeam & 1][matchState.injuredSlot & (MT_SQUAD_SLOTS - 1)];
}

void mtFoulInjuryResolve()
{
    if (!matchState.injuryPending)
        return;
    PlayerObject *v = victim();
    if (v->actState != ACT_ST_INJURED) {
        mtInjuryStateRestore(v);
        matchState.injuryPending = 0;
        F().injuryKind = 0;
    }
    // A player lying in state 70 keeps his injury: the injury scene takes
    // him on (phase 16).
}

int32_t mtFoulInjuryMark()
{
    PlayerObject *v = victim();
    MatchPlayerRecord *r = mtPlayerRecordOf(v);
    switch (F().injuryKind) {
    case 1:
        if (r && mtTeamNoneInjured(v) && r->onPitch) {
            r->onPitch = 0;
            r->injured = 1;
            F().injuryCleared = 1;
            return 1;
        }
        return r && mtInjuryClass(r) == 2 ? 1 : 0;
    case 2: return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// The decision.

static void outcomeSet(uint8_t outcome) { F().outcome = outcome; }

void mtFoulOutcome()
{
    MtFoulScene &f = F();
    PlayerObject *off = offender(), *v = victim();
    const MatchPlayerRecord *offRec = mtPlayerRecordOf(off);
    uint8_t cautions = offRec ? offRec->cautions : 0;
    const MatchPlayerRecord *inj = injuredRecord();
    bool injuredSerious = mtInjuryClass(inj) == 2;
    if (mtNet.isActive() && injuredSerious && f.injuryKind != 1)
        mtNetEventRaise(14);

    int32_t n = mtFoulCautionsTotal();
    int32_t e = n < 5 ? 10 : 20;
    if (mtRuleGradeGet() > 0)
        e = n < 5 ? 30 : 40;
    int32_t g = e + 20;
    if (mtSideLevelGet(0) != 0 && mtSideLevelGet(1) != 0)
        g = e;
    if (offRec && (offRec->weightWord & 4))
        g += 30;
    bool I = (f.injuryKind != 0 && mtTeamNoneInjured(v)) || (injuredSerious && matchState.injuryPending);
    bool own = mtFoulInOwnArea() != 0;
    uint16_t vm = v->motion->motionId;
    // In a network match both machines decide alike: every draw comes from
    // the peers' shared generator, and the warning test draws 100 (at most 5)
    // in place of 10 (at most 1).
    bool net = mtNet.isActive() != 0;
    auto draw = [net](int32_t n) { return net ? int32_t(mtNetSharedDraw(0) % uint16_t(n)) : mtRandom(n); };
    bool S = (vm == MOT_ID_FOULED_FALL_LONG || vm == MOT_ID_FOULED_FALL) && !own &&
             (net ? draw(100) <= 5 : draw(10) <= 1);
    auto sendingOff = [&]() {
        int32_t d = draw(100);
        return d <= g && mtFoulVictimZTest() && !matchState.injuryPending && mtTeamNoneInjured(off) &&
               mtTeamNoneInjured(v);
    };

    switch (f.sceneKind) {
    case 1:
        if (own) {
            outcomeSet(MT_FOUL_SCENE_PENALTY);
            f.flags |= 1;
        } else if (I) {
            outcomeSet(4);
            f.flags |= 1;
        } else if (!(f.flags & 2) && S) {
            outcomeSet(7);
        } else {
            outcomeSet(MT_FOUL_SCENE_NONE);
        }
        break;
    case 2:
        outcomeSet(own ? MT_FOUL_SCENE_PENALTY : I ? 4 : 6);
        f.flags |= 1;
        break;
    case 3:
        if (cautions == 1)
            outcomeSet(I ? 5 : S ? 7 : 1);
        else if (sendingOff()) {
            outcomeSet(8);
            f.variant |= 0x80;
        } else {
            outcomeSet(2);
        }
        break;
    case 4:
        if (sendingOff()) {
            outcomeSet(8);
            f.variant |= 0x40;
        } else {
            outcomeSet(2);
        }
        break;
    default: outcomeSet(MT_FOUL_SCENE_NONE); break;
    }
    if (f.outcome == 7)
        f.variant |= uint8_t(0x08 << draw(3));
    uint8_t o = f.outcome;
    if (o == 4 || o == 5 || o == 6 || o == 7 || (o == 8 && (f.variant & 0x80)))
        f.mirror = (v->posX < 0.0f) == (v->posZ < 0.0f) ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Headings of the scene.

int32_t mtAngleKeepOnPitch(const PlayerObject *actor, int32_t a, int32_t c)
{
    bool px = actor->posX >= float(13465 - c), nx = actor->posX <= float(c - 13465);
    bool pz = actor->posZ >= float(8729 - c), nz = actor->posZ <= float(c - 8729);
    if (px && (a < 0x4001 || a > 0xbfff))
        a = 0x8000;
    if (nx && a > 0x3fff && a <= 0xc000)
        a = 0;
    if (nz && a >= 0 && a <= 0x8000)
        a = 0xc000;
    if (pz && a > 0x7fff && a <= 0x10000)
        a = 0x4000;
    if (px && pz && (a < 16385 || a > 0x7fff))
        return 0x4000;
    if (px && nz && (a < 32769 || a > 0xbfff))
        return 0xc000;
    if (nx && pz && a > 0x3fff)
        return 0x4000;
    if (nx && nz && a <= 0xc000)
        return 0xc000;
    return a;
}

// The AI's placement for the scene belongs to the off-ball AI's restart
// placement: until it takes the foul, everybody keeps his place.
void mtFoulScenePlace(PlayerObject *actor)
{
    actor->targetX = actor->posX;
    actor->targetZ = actor->posZ;
}

int32_t mtFoulSceneHeading(PlayerObject *actor)
{
    const PlayerObject *off = offender();
    const PlayerObject *ref = &motPlayers[0];
    const MatchPlayerRecord *r = mtPlayerRecordOf(actor);
    bool isOffender = actor == off;
    bool leaving = isOffender &&
                   (F().sceneKind == 4 || (F().sceneKind == 3 && r && r->cautions > 1));
    int32_t h;
    if (leaving) {
        h = mtAngleTo(actor->posX, actor->posZ, actor->posX, 8729.0f);
    } else {
        mtFoulScenePlace(actor);
        h = mtAngleTo(actor->posX, actor->posZ, actor->targetX, actor->targetZ);
    }
    // "Within 0x3000" and "within 0x2000" are the match's angle rule: the
    // difference in 256ths of a turn, rounded down, at most 48 or 32.
    int32_t toRef = mtAngleTo(actor->posX, actor->posZ, ref->posX, ref->posZ);
    if (mtAngleDiff8(h, toRef) <= 0x3000 / 256) {
        int32_t q = mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f);
        h = (uint32_t(q - h) & 0xffff) <= 0x8000 ? h - 0x4000 : h + 0x4000;
    }
    if (!isOffender) {
        int32_t o = mtAngleTo(actor->posX, actor->posZ, off->posX, off->posZ);
        if (mtAngleDiff8(h, o) <= 0x2000 / 256)
            h = (uint32_t(o - h) & 0xffff) <= 0x8000 ? h - 0x3000 : h + 0x3000;
    }
    if (actor->outfield != 0) {
        if (!leaving)
            h = mtAngleKeepOnPitch(actor, h, 2048);
        else if (h >= 0 && h <= 32768)
            h = 0xc000;
    }
    return h & 0xffff;
}

void mtFoulHideBystanders()
{
    const PlayerObject *ref = &motPlayers[0], *off = offender(), *v = victim();
    float x0, x1, z0, z1;
    if (F().outcome == MT_FOUL_SCENE_PENALTY) {
        float spot = off->posX < 0.0f ? -10649.0f : 10649.0f;
        float rx = ref->posX + (ref->posX < spot ? -1024.0f : 1024.0f);
        x0 = spot < rx ? spot : rx;
        x1 = spot < rx ? rx : spot;
        if (ref->posZ > 0.0f) {
            z0 = -1024.0f;
            z1 = ref->posZ + 1024.0f;
        } else {
            z0 = ref->posZ - 1024.0f;
            z1 = 1024.0f;
        }
    } else {
        x0 = (off->posX < ref->posX ? off->posX : ref->posX) - 1280.0f;
        x1 = (off->posX < ref->posX ? ref->posX : off->posX) + 1280.0f;
        z0 = (off->posZ < ref->posZ ? off->posZ : ref->posZ) - 1280.0f;
        z1 = (off->posZ < ref->posZ ? ref->posZ : off->posZ) + 1280.0f;
    }
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p == off || p == v || p->actSub < 12)
            continue;
        if (p->posX >= x0 && p->posX <= x1 && p->posZ >= z0 && p->posZ <= z1)
            p->motion->live = 0;
    }
}

// ---------------------------------------------------------------------------
// The steps.

static void stepSetUp()
{
    MatchState &m = matchState;
    ballNetClothReset();
    mtReqPlayerMarkers(0);
    mtSnd.seqOp(3);
    MtFoulScene &f = F();
    f = MtFoulScene{};
    f.injuredActor = MT_NO_ACTOR;   // none, not the referee's id 0
    if (m.advantagePlayed == 1) {
        f.sceneKind = m.advantageTrack.foulKind;
        m.kickerId = m.advantageTrack.offender;
        m.secondActorId = m.advantageTrack.victim;
    } else {
        f.sceneKind = m.foulKind;
    }
    mtCameraModeRequest(MT_CAM_MODE_FOUL);
    mtMatchUpdate();
    ballUpdate();
    m.stoppageFrames = 0;
    m.clockRunning = 0;
    gameSettings.restartPrompt = 0;
    aiSetBehaviourAll(2);
    f.injuryKind = m.injuryPending ? static_cast<uint8_t>(mtInjuryClass(injuredRecord())) : 0;
    f.kindIs4 = f.sceneKind == 4 ? 1 : 0;
    const PlayerObject *v = victim(), *off = offender();
    f.offenderSide = (mtAngleTo(v->posX, v->posZ, off->posX, off->posZ) >> 15) & 1;
    mtPhaseSet(MT_LEVEL_STEP, 1);
}

static void gatherActor(PlayerObject *p)
{
    if (p->id == 0 && p->actState != ACT_ST_FOUL_REFEREE) {
        p->actState = ACT_ST_FOUL_REFEREE;
        p->actSub = 10;
        return;
    }
    if (p->actState == ACT_ST_FOUL_OFFENDER || p->actState == ACT_ST_FOUL_OTHERS)
        return;
    if (actIsReadyForPhase(p) || p->actState == ACT_ST_GK_READY) {
        p->actSub = 0;
        p->actState = p->id == matchState.kickerId ? ACT_ST_FOUL_OFFENDER : ACT_ST_FOUL_OTHERS;
    }
}

static void stepGather()
{
    MtFoulScene &f = F();
    int32_t fr = fps();
    int32_t w = !f.outcome && matchState.injuryPending ? fr * 3
              : (f.flags & 2)                         ? int32_t(float(fr) * 3.5f)
                                                      : int32_t(float(fr) * 2.4f);
    mtMatchUpdate();
    ballUpdate();
    f.frames = static_cast<uint16_t>(f.frames + 1);
    matchState.stoppageFrames += 1;
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
        if (motPlayers[id].motion->live)
            gatherActor(&motPlayers[id]);
    if (f.frames < w || !mtFadeStep(1, 32))
        return;
    matchState.stoppageFrames = 0;
    mtReqHudVisible(0);
    mtFoulInjuryResolve();
    mtFoulOutcome();
    mtPhaseSet(MT_LEVEL_STEP, 2);
}

// Motion bank 5 takes the scene's set; the scene starts once it is loaded.
static void stepMotions()
{
    MtFoulScene &f = F();
    switch (f.loadStep) {
    case 0: f.loadStep = training() ? 4 : f.outcome ? 1 : 4; break;
    case 1:
        // The scene's set loads only once the file loader is idle.
        if (!mtPrePlay.loadsIdle())
            break;
        f.motionSet = f.outcome >= 1 && f.outcome <= 8 ? kOutcomeSet[f.outcome] : 40;
        if (f.outcome == 8 && (f.variant & 0x40))
            f.motionSet = 44;
        // Without a motion catalogue to load from (the headless runner's
        // idle mode) the scene plays with the motions there are.
        if (!(motIsBankLoaded(5) && motGetBankFile(5) == motGetMotionSetFile(f.motionSet))) {
            motSetBankFile(5, motGetMotionSetFile(f.motionSet));
            f.bankPending = motLoadBank(5) ? 1 : 0;
        }
        f.loadStep = 2;
        break;
    case 2:
        if (f.bankPending && !motIsBankLoaded(5))
            break;
        f.motionsReady = 1;
        if (f.outcome < 1 || f.outcome > 8)
            f.outcome = 1;
        f.loadStep = 3;
        break;
    case 3: f.loadStep = 4; break;
    default: break;
    }
    if (f.loadStep == 4)
        mtPhaseSet(MT_LEVEL_STEP, 3);
}

static void stepSceneStart()
{
    MtFoulScene &f = F();
    // A referee already beside the offender stands for the scene.
    PlayerObject *ref = &motPlayers[0];
    const PlayerObject *off = offender();
    if (mtDistSqF(ref->posX, ref->posZ, off->posX, off->posZ) <= 384.0f * 384.0f)
        motStart(ref->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
    matchState.stoppageFrames = 0;
    if (f.motionsReady && f.outcome) {
        if (training()) {
            matchState.foulKind = 1;
            f.outcome = MT_FOUL_SCENE_NONE;
            mtPhaseSet(MT_LEVEL_STEP, 6);
            return;
        }
        // The scripted foul sequences are the scene code's: they place the
        // principals and the bystanders once; the scene plays for its
        // length.
        mtMdl.ballVisibleSet(0);
        if (matchHandlers.foulSceneStart)
            matchHandlers.foulSceneStart();
        mtFoulHideBystanders();
        mtPhaseSet(MT_LEVEL_STEP, 4);
        return;
    }
    f.outcome = MT_FOUL_SCENE_NONE;
    f.sceneKind = 1;
    if (training() && mtTrainingKindIs0()) {
        matchState.addedTimeFrames = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        return;
    }
    // A shot the match camera was driving for the foul ends with the scene
    // that is not played.
    if (mtCam.matchControlFlags() != 0) {
        mtCam.matchReset();
        mtCam.setClipPlanes(50.0f, 16000.0f);
    }
    mtPhaseSet(MT_LEVEL_STEP, 6);
}

// Never in network play: each station would cut its own scene short.
static bool skipPressed()
{
    if (mtNet.isActive())
        return false;
    for (int32_t port = 0; port < MT_PAD_PORTS; port++)
        if (mtPadPressedWord(matchPadInput[port]) & SKIP_BUTTONS)
            return true;
    return false;
}

static void stepScene()
{
    MtFoulScene &f = F();
    int32_t fr = fps();
    int32_t len = int32_t(kOutcomeSeconds[f.outcome <= 8 ? f.outcome : 1]) * fr;
    int32_t sf = matchState.stoppageFrames;
    // While the substitution notice shows, the computer players' input step
    // holds the scene's frame count at 0, and the notice itself waits for the
    // fade-in: the fade-in goes on then, or neither would ever end.
    if ((fr / 10 < sf || gameSettings.lineupChanged != 0) && sf < len)
        mtFadeStep(0, 32);
    mtMatchUpdate();
    // While the match camera is busy with one of its shots the scene waits.
    if (mtCam.matchBusyFlags() != 0)
        return;
    motSeparatePlayers();
    uint8_t o = f.outcome;
    if ((f.variant & 2) || o == MT_FOUL_SCENE_PENALTY || o == 4 || o == 6 || o == 7)
        f.flags |= 1;
    if ((f.flags & 1) && skipPressed()) {
        matchState.stoppageFrames = len + 1;
        f.skipped = 1;
    }
    matchState.stoppageFrames += 1;
    if (matchState.stoppageFrames > len) {
        mtPhaseSet(MT_LEVEL_STEP, 5);
        return;
    }
    if (f.sceneKind == 1 || !(f.variant & 2))
        return;
    if (!(f.variant & 1)) {
        f.cardCount = static_cast<uint16_t>(f.cardCount + 1);
        if (f.cardCount >= fr / 2) {
            mtReqProfileFoul(offender());
            f.variant |= 1;
            f.cardCount = 0;
        }
        return;
    }
    f.cardCount = static_cast<uint16_t>(f.cardCount + 1);
    mtReqProfileDetailB();
}

static void stepSceneEnd()
{
    mtMatchUpdate();
    if (mtFadeStep(1, 32))
        mtPhaseSet(MT_LEVEL_STEP, 6);
}

static void afterScene()
{
    if (matchHandlers.foulSceneEnd)
        matchHandlers.foulSceneEnd();
    mtMdl.expressionsReset();
    mtReqHudVisible(0);
    mtReqProfilePanelHide();
    mtMdl.ballVisibleSet(1);
    PlayerObject *ref = &motPlayers[0];
    mtMdl.lodLockSet(0, 0);
    ref->actState = ACT_ST_REFEREE;
    ref->actSub = 0;
    motStart(ref->motion.get(), MOT_ID_STAND, 0.0f);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id != matchState.secondActorId || p->motion->motionId >= 1434)
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        mtMdl.lodLockSet(id, 0);
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        if (r && r->onPitch) {
            p->motion->live = 1;
            continue;
        }
        p->motion->live = r && r->injured ? 1 : 0;
        if (p->motion->live)
            motStart(p->motion.get(), MOT_ID_INJURED_LYING, 0.0f);
        mtPadSlotClear(mtPadSlotDriving(uint8_t(id)));
    }
    mtCam.setProjectionDistance(1430.0f);
}

static void stepContinue()
{
    MtFoulScene &f = F();
    bool played = f.outcome != MT_FOUL_SCENE_NONE;
    if (played)
        afterScene();
    if (matchState.injuryPending) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_AFTER_FOUL);
        return;
    }
    // An advantage not called late resumes the restart stored for it.  One
    // called late was entered from open play: resuming that would leave
    // everybody in the scene's states with the clock stopped for good, so it
    // goes on to the foul's own restart.  In live play a ball that goes out
    // during the advantage also arrives here called late (the tracker runs
    // after the restart step has set the phase), so it too gets the foul's
    // restart rather than the throw-in, corner or goal kick.
    if (matchState.advantagePlayed == 1 && !matchState.advantageCalledLate) {
        if (matchHandlers.foulResumeFollowUp)
            matchHandlers.foulResumeFollowUp();
        mtFoulPhaseResume();
        return;
    }
    bool toFreeKick = f.sceneKind == 1 || (played && f.sceneKind == 2);
    if (toFreeKick && ownAreaOf(offender()) >= 0) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        return;
    }
    offender()->motion->live = 1;
    rplKindSet(4);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
}

void mtPhaseFoul()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: stepSetUp(); break;
    case 1: stepGather(); break;
    case 2: stepMotions(); break;
    case 3: stepSceneStart(); break;
    case 4: stepScene(); break;
    case 5: stepSceneEnd(); break;
    default: stepContinue(); break;
    }
    if (matchState.foulSceneHold)
        matchState.foulSceneHold = static_cast<uint8_t>(matchState.foulSceneHold - 1);
    matchState.stoppageHold = matchState.foulSceneHold ? 1 : 0;
}
