// The bench line beside the pitch, and action state 255: a player who does
// not take part walks to his place at the bench line and waits there.
#include <cmath>

#include "prg/match/core/actors.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/core/preplay.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"


// Works out each player's place on the bench line and walks him there while he takes no part. The
// venue's record is fetched anew on each call, so nothing is cached here; training kind 1 uses
// fixed coordinates instead. The off-pitch state steers by these positions every frame and hands
// the player to the stand state once he takes part.
static ObjBenchRecord benchRecord()
{
    ObjBenchRecord b;
    objVenueBenchPos(&b);
    return b;
}

float mtBenchLineX(const PlayerObject *player)
{
    int side = player->side ? 1 : 0;
    float x = mtTrainingKindIs1() ? 1280.0f : benchRecord().x[side];
    int32_t first = side ? 12 : 1;
    // Places are 200 units apart, running towards negative x for side 0 and positive x for side 1:
    // id 3 stands at x - 400, id 14 at x + 400.
    return x + float((player->id - first) * 200 * (side ? 1 : -1));
}

float mtBenchLineZ(const PlayerObject *player)
{
    return mtTrainingKindIs1() ? 9497.0f : benchRecord().z[player->side ? 1 : 0];
}

int32_t mtBenchFlag() { return mtTrainingKindIs1() ? 0 : benchRecord().hasBench; }

// The venue's own bench line: unlike the bench places, this test has no
// line of its own in training kind 1.
int32_t mtBeyondBenchLine(int32_t side, float z)
{
    // Strict test with a margin of 10: for a line at z 9000, 8989 gives 1 and 8990 gives 0.
    return benchRecord().z[side ? 1 : 0] - 10.0f > z ? 1 : 0;
}

int32_t mtTrainingBenchCheck(const PlayerObject *) { return 1; }

static void actStateOffPitch(PlayerObject *p)
{
    if (mtTrainingKindIs0() && gameSettings.trainingVariant == 1 && p->id != 12)
        return;
    p->ballTouchState = 3;   // body contact only: he plays no ball
    float tx = mtBenchLineX(p), tz = mtBenchLineZ(p);
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, tx, tz));
    MotionInstance *mi = p->motion.get();
    // Within 32 units he counts as arrived, so he need not hit the exact spot.
    if (d >= 32.0f) {
        motStepForward(mi);
        p->facing = uint16_t(p->ballAngle);
        uint16_t dir = uint16_t(mtAngleTo(p->posX, p->posZ, tx, tz));
        int32_t dist = int32_t(d);
        // Close in, the speed comes from the remaining distance, so he slows as he nears his
        // place; further out he moves at his run speed.
        if (d < 256.0f)
            actRunStep(p, dir, p->facing, int32_t(d * gameSettings.speedDivisor), dist);
        else
            motMovePlayer(p, dir, p->facing, p->runSpeed, dist);
    } else {
        uint16_t idle = mtBenchFlag() ? MOT_ID_BENCH_IDLE : MOT_ID_STAND;
        // Started only on a change; otherwise the idle would go back to time 0 every frame.
        if (mi->motionId != idle)
            motStart(mi, idle, 0.0f);
        motReduceSpeed(p, 1024);
        motStepForward(mi);
    }
    // Tested after the walk, so this frame's movement is still carried out below.
    if (mtPlayerTakesPart(p)) {
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
    }
    mtPlayerMoveStep(p);
}

void mtRestartStatesInstall()
{
    mtActionStateSet(ACT_ST_THROW_IN, actStateThrowIn);
    mtActionStateSet(ACT_ST_OFF_PITCH, actStateOffPitch);
    mtActionStateSet(ACT_ST_REFEREE, actState224Referee);
    mtActionStateSet(ACT_ST_GOAL_KICK, actState45GoalKeeperKick);
    mtActionStateSet(ACT_ST_CORNER_TAKER, actState47CornerTaker);
    mtActionStateSet(ACT_ST_PENALTY_WAIT, actState49PenaltyWait);
}
