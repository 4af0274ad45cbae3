// State 17: a player on the ground.  He lies for a short random time, then,
// with the ball in play, gets up with a motion chosen by how far he must
// turn to face the ball and how far away his reach point is, and returns to
// play; with play stopped he recovers slowly and walks to his place.
#include "prg/match/present/look.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

// The scorer of a goal starts his celebration instead of lying down.  The
// celebration has begun once he is in its state (51).
bool scorerCelebrates(PlayerObject *p, uint8_t wasState)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_GOAL || wasState == ACT_ST_CELEBRATION || matchState.kickerId != p->id)
        return false;
    stb::start(p, 564, 0.0f, 0);
    stb::enter(p, ACT_ST_CELEBRATION, 0);
    return true;
}

// Back to play: standing in open play, else to his place.
void backToPlay(PlayerObject *p)
{
    motChainNext(p->motion.get());
    stb::enter(p, !inPlay() || matchState.keeperHoldsBall ? ACT_ST_RUN_TO_TARGET : ACT_ST_STAND, 0);
}

void stepThen(PlayerObject *p, bool apply, bool turn, bool reduce)
{
    motStepForward(p->motion.get());
    if (turn)
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
    if (apply)
        motApplyMotionSpeed(p);
    if (reduce)
        motReduceSpeed(p, 1024);
}

}  // namespace

void actEnterStateDown(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (mi->motionId != MOT_ID_FOULED_FALL)
        stb::start(p, 801, 0.0f, 4);
    p->waitFrames = static_cast<uint8_t>(2 * (3 + mtRandom(7)));
    uint8_t was = p->actState;
    stb::enter(p, ACT_ST_DOWN, 10);
    scorerCelebrates(p, was);
    p->posY = 0.0f;
}

// The same as putting him down: the lying wait (6 to 18 frames) is drawn
// again and he stays in the lying motion; once it has run, the lying
// sub-state gets him up by the phase (the slow recovery 569 while play is
// stopped).
void actGetUp(PlayerObject *p) { actEnterStateDown(p); }

void actDownChooseGetUp(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t B = angleP(p, 37);
    int32_t c = d16(p->facing, B);
    p->targetFacing = static_cast<uint16_t>(B);
    int32_t frames = static_cast<int32_t>(motFrameCount(mi->motionId)) - 2;
    if (frames > 0)
        p->turnStep = static_cast<uint16_t>(c / frames);
    uint32_t reachSq = stb::distSqTo(p, ballObject.scratch.posX, ballObject.scratch.posZ);
    bool near = reachSq >= 256u * 256u && reachSq <= 1792u * 1792u;
    int32_t cls = c >= 20480 ? 0 : c < 9216 ? 2 : 1;
    uint8_t mirror = static_cast<uint16_t>(B - p->facing) > 0x8000 ? 1 : 0;
    static const uint16_t kMotion[2][3] = {{566, 567, MOT_ID_GET_UP_SLOW}, {866, 867, MOT_ID_GET_UP_FROM_FALL}};
    static const uint8_t kSub[2][3] = {{4, 3, 2}, {9, 7, 6}};
    uint16_t m = kMotion[near ? 1 : 0][cls];
    if (!scorerCelebrates(p, p->actState)) {
        stb::start(p, m, 0.0f, 0);
        mi->mirror = cls == 2 ? 0 : mirror;
        stb::enter(p, ACT_ST_DOWN, kSub[near ? 1 : 0][cls]);
    }
    p->speed = 0;
    p->posY = 0.0f;
    p->heading = p->facing;
}

// Lying: the wait, then the getting-up motion, or the slow recovery while
// the ball may not be played.
static void downLying(PlayerObject *p)
{
    motStepForward(p->motion.get());
    p->speed = p->speed * 92 / 100;
    if (p->waitFrames != 0) {
        p->waitFrames--;
        return;
    }
    if (mtKeeper.ballPlayable(p)) {
        actDownChooseGetUp(p);
    } else {
        stb::start(p, 569, 0.0f, 0);
        p->actSub = 5;
    }
}

void actStateDown(PlayerObject *p)
{
    actStaminaAdd(p, -300);
    MotionInstance *mi = p->motion.get();
    switch (p->actSub) {
    case 0: actEnterStateDown(p); break;
    case 10: downLying(p); break;
    case 2:
    case 5:
        motStepForward(mi);
        p->speed = p->speed * 92 / 100;
        if (motIsFinished(mi))
            backToPlay(p);
        break;
    case 3:
    case 4:
        stepThen(p, false, true, true);
        if (motIsFinished(mi))
            backToPlay(p);
        break;
    case 6:
    case 64:
    case 65:
        stepThen(p, true, false, false);
        if (motIsFinished(mi))
            backToPlay(p);
        break;
    case 7:
    case 9:
        stepThen(p, true, true, false);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            stb::enter(p, ACT_ST_FREE_RUN, 0);
        }
        break;
    case 35:
        stepThen(p, true, false, false);
        if (inPlay() && actGoForLooseBallLate(p))
            return;
        if (motIsFinished(mi))
            backToPlay(p);
        break;
    case 36:
        stepThen(p, true, false, false);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            stb::enter(p, p->outfield != 0 || !inPlay() ? ACT_ST_STAND : ACT_ST_GK_READY, 0);
        }
        break;
    default: break;
    }
    p->ballTouchState = inPlay() ? 0 : 3;
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    if (mtPlayerIsHumanOrNearest(p)) {
        actChaseAtHeadHeight(p);
        actChaseCoordinate(p);
    }
}
