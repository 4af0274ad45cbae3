// The players during the offside scene (action state 81): the offside player
// walks off toward the corner and turns home, his nearest team-mates go to
// him and gesture, some of his nearest opponents turn to the assistant's
// flag, and everybody then walks back to his home spot and stands.  The
// walking is the celebration's go-to behaviour.
#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/stop_local.h"
#include "prg/motion/motion.h"

// Steps one player through the offside reaction each time phsTopState81 is called. The first call
// picks his role, and later ones follow that role's chain through kReact until every chain meets
// in the walk home and the stand. The numeric order of the sub-states matters twice: kReact is
// indexed by it, and phsOffsideFrame tests the offside player for 3, 10, 11 and 12 by number. His
// team-mates also read his position and sub-state, so his progress drives theirs.
enum : uint8_t {
    SUB_ASSIGN,
    SUB_OFFSIDER_START,
    SUB_OFFSIDER_WALK,
    SUB_OFFSIDER_TURN,
    SUB_MATE_START,
    SUB_MATE_JOIN,
    SUB_MATE_GESTURE,
    SUB_OPPONENT_LOOK,
    SUB_OPPONENT_TURN,
    SUB_OPPONENT_END,
    SUB_GO_HOME,
    SUB_WALK_HOME,
    SUB_STAND,
    SUB_ASSISTANT,
};
// SMALL_TURN is in angle units of 65536 to a full turn, so 20025 is about 110 degrees.
enum : int32_t { NEAREST = 4, SMALL_TURN = 20025 };

static MotionInstance *mo(SceneActor *a) { return a->player->motion.get(); }
static int32_t fps() { return gameSettings.frameRate; }
static float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

static bool inNearest(const PlayerObject *o, int32_t side, uint8_t id)
{
    for (int32_t i = 0; i < NEAREST; i++)
        if (o->nearList[side & 1][i] == id)
            return true;
    return false;
}

// The mirror that turns a gesture toward the target heading.
static uint8_t mirrorToTarget(const PlayerObject *p) { return uint16_t(p->facing - p->targetFacing) < 32769 ? 1 : 0; }

// The tests run from the narrowest role to the widest: the offside player, then the four nearest
// on his own side, then the four nearest opponents, of whom a random draw keeps about half.
// Everyone else goes straight home.
static void phsOffsideRoleAssign(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->keeper.sceneLoopCount = 0;
    p->keeper.pauseSeconds = 0;
    p->keeper.pauseFrames = 0;
    a->work->actionCode = 0;
    a->work->actionTag = 0;
    a->work->sceneByte = 0;
    const PlayerObject *o = phsOffsidePlayer();
    if (p == o)
        p->actSub = SUB_OFFSIDER_START;
    else if (p->side == o->side && inNearest(o, o->side, p->id))
        p->actSub = SUB_MATE_START;
    else if (p->side != o->side && inNearest(o, o->side ^ 1, p->id) && mtRandom(2) != 0)
        p->actSub = SUB_OPPONENT_LOOK;
    else
        p->actSub = SUB_GO_HOME;
}

static void phsOffsiderStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The x target lies between 9626 and 12185 on the side of the pitch where he stands. signOf
    // takes zero as positive, so a player on a centre line still gets a real corner.
    p->targetX = signOf(p->posX) * float(12185 - mtRandom(2560));
    p->targetZ = signOf(p->posZ) * 7449.0f;
    int32_t f = fps();
    // One and a half to just under two and a half seconds. At 60 frames a second e runs from 90 to
    // 149, and 100 is stored as 1 second and 40 frames.
    int32_t e = mtRandom(f) + f * 3 / 2;
    p->keeper.pauseSeconds = uint8_t(e / f);
    p->keeper.pauseFrames = uint8_t(e % f);
    phsCelebBehaviourSet(a, 3, 0, 0, 0, 1);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    p->actSub = SUB_OFFSIDER_WALK;
}

// Counts the walk-off delay down; 1 while it lasts.
static bool delayRuns(PlayerObject *p)
{
    PlayerKeeperBlock &k = p->keeper;
    if (k.pauseFrames == 0 && k.pauseSeconds == 0)
        return false;
    if (k.pauseFrames != 0) {
        k.pauseFrames -= 1;
    } else {
        k.pauseSeconds -= 1;
        // The borrowed second reloads to one frame less because this call already counts as one: 1
        // second at 60 frames gives exactly 60 calls that return true.
        k.pauseFrames = uint8_t(fps() - 1);
    }
    return true;
}

static void phsOffsiderWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(a);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (p->posZ < 5160.0f && delayRuns(p))
        return;
    if (mi->motionId != phsCelebMoveMotionGet(a))
        return;
    float hx, hz;
    phsCelebHomeSpot(a, &hx, &hz);
    bool same = (p->targetX < 0.0f) == (p->targetZ < 0.0f);
    uint16_t turn = same ? 1335 : 1349;
    uint8_t side = uint8_t(phsCelebSideOfPoint(a, hx, hz) ? 1 : 0);
    uint8_t mirror = same ? uint8_t(side ^ 1) : side;
    int32_t at = same ? 9500 : 3500;
    // A mirrored step cycle has the feet swapped, so the matching moment lies half a cycle away:
    // 9500 becomes 4500 and 3500 becomes 8500.
    if (mirror != mi->mirror)
        at = (at + 5000) % 10000;
    if (!motIsAtPhase(mi, at))
        return;
    mi->mirror = mirror;
    motStart(mi, turn, 0.0f);
    // The corner is given up here, so same has to be worked out from the old target before this
    // point.
    p->targetX = hx;
    p->targetZ = hz;
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, hx, hz));
    p->actSub = SUB_OFFSIDER_TURN;
}

static void phsOffsideMotionEnd(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a));
    if (!motIsFinished(mo(a)))
        return;
    motChainNext(mo(a));
    a->player->actSub = SUB_GO_HOME;
}

static void phsOffsideMateStart(SceneActor *a)
{
    const PlayerObject *o = phsOffsidePlayer();
    a->player->targetX = o->posX;
    a->player->targetZ = o->posZ;
    phsCelebBehaviourSet(a, 2, -1, 0, 0, 1);
    phsCelebGoTo(a, o->posX, o->posZ);
    a->player->actSub = SUB_MATE_JOIN;
}

static void phsOffsideMateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *o = phsOffsidePlayer();
    p->targetX = o->posX;
    p->targetZ = o->posZ;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (a->work->goActionMotion != 0) {
        if (o->actSub == SUB_OFFSIDER_TURN)
            phsCelebActionSet(a, 0);
        return;
    }
    MotionInstance *mi = mo(a);
    if (mi->motionId != phsCelebMoveMotionGet(a))
        return;
    float hx, hz;
    phsCelebHomeSpot(a, &hx, &hz);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, hx, hz));
    bool small = mtAngleDiff(p->facing, p->targetFacing) < SMALL_TURN;
    uint16_t m;
    // Two gesture chains, picked at random: 1088 goes on to 1091 or 1092, and 1039 to 1040 or
    // 1041. The higher number of each pair is for a turn home below SMALL_TURN.
    if (mtRandom(2)) {
        m = 1088;
        a->work->cueMotion = small ? 1092 : 1091;
    } else {
        m = 1039;
        a->work->cueMotion = small ? 1041 : 1040;
    }
    mi->mirror = mirrorToTarget(p);
    motBlendToFlip(mi, m, 0.0f, 6);
    p->actSub = SUB_MATE_GESTURE;
}

static void phsOffsideMateGesture(SceneActor *a)
{
    MotionInstance *mi = mo(a);
    phsMotionSteer(a);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    uint16_t cue = a->work->cueMotion;
    if (cue == 0) {
        motChainNext(mi);
        a->player->actSub = SUB_GO_HOME;
        return;
    }
    motStart(mi, cue, 0.0f);
    // 1091 and 1092 are followed by one more motion, 1098. After any other cue the zero stored
    // here sends the player home at the next finish.
    a->work->cueMotion = cue == 1091 || cue == 1092 ? 1098 : 0;
}

static void phsOffsideOpponentLook(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(a);
    float x = matchState.offsideLineX;
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, x, phsAssistantZ(x)));
    // A slow opponent stops and turns first, then plays 1099 from cueMotion; a faster one blends
    // into a look while still moving.
    if (p->speed < 4096) {
        a->work->cueMotion = 1099;
        actTurnToFace(p, p->targetFacing);
        p->actSub = SUB_OPPONENT_TURN;
        return;
    }
    static const uint16_t looks[4] = {1133, 1029, 1109, 1110};
    mi->mirror = mirrorToTarget(p);
    motBlendToFlip(mi, looks[mtRandom(4)], 0.0f, 6);
    p->actSub = SUB_OPPONENT_END;
}

static void phsOffsideOpponentTurn(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(a);
    motStepForward(mi);
    if (!actStopMotion(p, 0))
        return;
    mi->mirror = mirrorToTarget(p);
    motStart(mi, a->work->cueMotion, 0.0f);
    a->work->cueMotion = 0;
    p->actSub = SUB_OPPONENT_END;
}

static void phsOffsideGoHome(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    phsCelebBehaviourSet(a, 1, 0, 0, 1, 0);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    p->actSub = SUB_WALK_HOME;
}

static void phsOffsideWalkHome(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsCelebGoTo(a, p->targetX, p->targetZ))
        return;
    motBlendTo(mo(a), MOT_ID_STAND_STOPPAGE, 0.0f, 20);
    p->actSub = SUB_STAND;
}

static void stand(SceneActor *a) { motStepForward(mo(a)); }

typedef void (*ReactFn)(SceneActor *a);
static const ReactFn kReact[SUB_ASSISTANT] = {
    nullptr, phsOffsiderStart, phsOffsiderWalk, phsOffsideMotionEnd, phsOffsideMateStart,
    phsOffsideMateJoin, phsOffsideMateGesture, phsOffsideOpponentLook, phsOffsideOpponentTurn, phsOffsideMotionEnd,
    phsOffsideGoHome, phsOffsideWalkHome, stand,
};

void phsTopState81(PlayerObject *player)
{
    SceneActor *a = phsActorGet(player->id);
    // The role is set before the dispatch, so its first step runs in the same frame and kReact
    // needs no entry for SUB_ASSIGN.
    if (player->actSub == SUB_ASSIGN)
        phsOffsideRoleAssign(a);
    // SUB_ASSISTANT is also the size of the table, so the actor given that sub-state runs no
    // reaction and takes just the move and collision steps.
    if (player->actSub < SUB_ASSISTANT && kReact[player->actSub])
        kReact[player->actSub](a);
    mtPlayerMoveStep(player);
    actGoalFrameCollide(player);
}
