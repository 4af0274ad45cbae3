// The injury stoppage (phase 15): the screen fades, the injured player is
// shown beyond the touchline in an injury motion while the referee stands
// and the others face the centre spot; four seconds after the fade-in (or
// at a skip button) the screen fades again and the restart that was pending
// when play stopped resumes.
#include "prg/ai/restart/restart.h"
#include "prg/match/core/actors.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/people/squad.h"
#include "prg/motion/motion.h"

enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };
enum : uint8_t { INJURY_SET = 38, NO_ACTOR = 255 };

// The injured actor the restart's injury check left, 255 when none.
static uint8_t injured()
{
    uint16_t id = mtPeople.foul.injuredActor;
    return id >= 1 && id <= 22 ? uint8_t(id) : uint8_t(NO_ACTOR);
}

static void next(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }

static void phsInjuryBegin()
{
    phsRecords.scene.stepFrames = 0;
    phsFoulWork().injuryBankStep = 0;
    if (injured() == NO_ACTOR) {
        next(4);
        return;
    }
    mtReqHudVisible(0);
    mtReqPlayerMarkers(0);
    next(1);
}

static void phsInjuryLoadMotions()
{
    if (!phsFoulWork().injuryBankStep) {
        motSetBankFile(5, motGetMotionSetFile(INJURY_SET));
        phsFoulWork().injuryBankStep = 1;
        // Without a motion catalogue to load from (the headless runner's
        // idle mode) the scene plays with the motions there are.
        if (!motLoadBank(5))
            next(2);
        return;
    }
    if (motIsBankLoaded(5))
        next(2);
}

static void phsInjuryPlace()
{
    PlayerObject *p = &motPlayers[injured()];
    if (MatchPlayerRecord *r = mtPlayerRecordOf(p)) {
        r->onPitch = 1;
        r->injured = 0;
        r->returnMinute = mtMatchMinute();
    }
    motStart(p->motion.get(), mtRandom(2) ? 1435 : 1434, 0.0f);
    p->posZ = 8857.0f;
    p->facing = 16384;
    p->heading = 16384;
    p->aiBehaviour = 0;
    p->actState = ACT_ST_INJURED;
    p->actSub = 8;

    PlayerObject *ref = &motPlayers[0];
    ref->actState = ACT_ST_REFEREE;
    ref->actSub = 0;
    motStart(ref->motion.get(), MOT_ID_STAND, 0.0f);

    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *o = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(o);
        if (o == p || !r || !r->onPitch || r->injured)
            continue;
        o->facing = uint16_t(mtAngleTo(o->posX, o->posZ, 0.0f, 0.0f));
        o->actState = ACT_ST_SCENE_WALK;
        o->actSub = 0;
    }
    mtCameraModeRequest(MT_CAM_MODE_INJURY);
    next(3);
}

static void phsInjuryShow()
{
    mtMatchUpdate();
    if (!mtFadeStep(0, 16))
        return;
    int32_t len = 4 * int32_t(gameSettings.frameRate);
    phsSkipMaskScorer();
    if (phsSkipPressed() & SKIP_BUTTONS)
        phsRecords.scene.stepFrames = len;
    phsRecords.scene.stepFrames += 1;
    if (phsRecords.scene.stepFrames >= len)
        next(4);
}

// Every actor on the pitch (or kept shown) is active and shown again; the
// injured player walks back to his place.
static void actorsRestore(uint8_t hurt)
{
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        bool present = id == 0 || (r && r->onPitch);
        bool on = present || (r && r->injured);
        p->motion->live = on ? 1 : 0;
        p->motion->shown = on ? 1 : 0;
        if (present && id == hurt) {
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->actSub = 0;
        }
    }
}

static void phsInjuryResume()
{
    if (!mtFadeStep(1, 16))
        return;
    actorsRestore(injured());
    mtPeople.foul.injuredActor = NO_ACTOR;
    // The restart that was pending, at the step past its own set-up.
    struct Resume {
        uint8_t phase, step;
    };
    static const Resume kResume[7] = {
        {MT_PHASE_FREE_KICK, 5}, {MT_PHASE_THROW_IN, 3}, {MT_PHASE_CORNER, 3}, {MT_PHASE_PENALTY, 2},
        {MT_PHASE_OFFSIDE, 3},   {MT_PHASE_GOAL_KICK, 5}, {MT_PHASE_KICKOFF, 2},
    };
    uint8_t k = matchState.pendingRestart;
    // Offside (4) resumes as its own free kick; the restart code leaves no
    // other value, and an unknown one resumes as a throw-in.
    Resume r = k < 7 ? kResume[k] : Resume{MT_PHASE_THROW_IN, 3};
    if (k == 3)
        aiPenaltyPlaceAll();
    mtPhaseSet(MT_LEVEL_PHASE, r.phase);
    mtPhaseSet(MT_LEVEL_STEP, r.step);
}

void phsPhaseInjury()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: phsInjuryBegin(); break;
    case 1: phsInjuryLoadMotions(); break;
    case 2: phsInjuryPlace(); break;
    case 3: phsInjuryShow(); break;
    case 4: phsInjuryResume(); break;
    default: break;
    }
}
