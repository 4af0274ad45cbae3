// Script commands that set up a shot.
#include "tools/match_standin/script_goal.h"

#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

// Turns the integers of a script line into direct writes on the players, the ball and the match
// state. Each handler checks its ranges before its first write, so a refused line leaves
// everything as it was. Handlers read their required arguments without testing the count, so a
// caller must apply the table's minArgs and maxArgs first.
static bool actorId(int32_t id, int32_t first) { return id >= first && id < MOT_ACTOR_COUNT; }

// The pitch and its surroundings: nothing is placed outside the boards.
static bool onGround(int32_t x, int32_t z) { return x >= -14500 && x <= 14500 && z >= -10000 && z <= 10000; }

static int32_t cmdPlace(const int32_t *a, int32_t n)
{
    if (!actorId(a[0], 0) || !onGround(a[1], a[2]))
        return 0;
    PlayerObject *p = &motPlayers[a[0]];
    p->posX = static_cast<float>(a[1]);
    p->posY = 0.0f;
    p->posZ = static_cast<float>(a[2]);
    // The target moves with him and the speed is zeroed, so no run towards an earlier target is
    // left over.
    p->targetX = p->posX;
    p->targetZ = p->posZ;
    p->speed = 0;
    // The cast wraps modulo 65536: a FACING of -16384 is stored as 49152.
    p->facing = static_cast<uint16_t>(n > 3 ? a[3] : p->aimDir);
    p->heading = p->facing;
    return 1;
}

static int32_t cmdBall(const int32_t *a, int32_t)
{
    if (!onGround(a[0], a[2]) || a[1] > 0 || a[1] < -4000)
        return 0;
    BallObject &b = ballObject;
    b.posX = b.prevPosX = static_cast<float>(a[0]);
    // Height is negative upward. Y 0 becomes -28 and the ball rests; Y -500 is kept and the state
    // is flight, with no speed yet.
    b.posY = b.prevPosY = a[1] == 0 ? -28.0f : static_cast<float>(a[1]);
    b.posZ = b.prevPosZ = static_cast<float>(a[2]);
    b.speed = 0;
    b.spin = 0;
    b.vertSpeed = 0.0f;
    b.curveCount = 0;
    b.state = a[1] == 0 ? BALL_REST : BALL_FLIGHT;
    b.beyondLine = 0;
    matchState.ballHolderId = 0;
    ballPredictPath(BALL_PRED_FRAMES);
    return 1;
}

static int32_t cmdOwner(const int32_t *a, int32_t)
{
    // Actor 0 can be placed but cannot own the ball; here 0 clears the owner.
    if (a[0] != 0 && !actorId(a[0], 1))
        return 0;
    matchState.ballOwnerId = static_cast<uint8_t>(a[0]);
    return 1;
}

static int32_t cmdKick(const int32_t *a, int32_t n)
{
    if (!actorId(a[0], 1) || a[1] < 0 || a[1] > 0xffff || a[2] < 0 || a[2] > 65535 || a[3] < -64 || a[3] > 64)
        return 0;
    ballKick(&motPlayers[a[0]], a[1], a[2], a[3], 1);
    // Written after the kick, so the script's value is the one that stands.
    if (n > 4)
        ballObject.spin = a[4];
    return 1;
}

const StandinScriptCommand standinGoalCommands[] = {
    {"place", 3, 4, cmdPlace},
    {"ball", 3, 3, cmdBall},
    {"owner", 1, 1, cmdOwner},
    {"kick", 4, 5, cmdKick},
};
const size_t standinGoalCommandCount = sizeof standinGoalCommands / sizeof standinGoalCommands[0];

const StandinScriptCommand *standinGoalCommandFind(const char *name)
{
    for (const StandinScriptCommand &c : standinGoalCommands)
        if (!std::strcmp(c.name, name))
            return &c;
    return nullptr;
}
