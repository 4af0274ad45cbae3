// Kicks, the touch record and the player-contact pass.
#include "prg/match/ball/kick.h"

#include <cstdlib>

#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

static bool isPlayerId(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT; }

void ballContactKindSet(int32_t kind)
{
    BallObject &b = ballObject;
    if (static_cast<uint16_t>(kind) != b.contactKind) {
        for (int i = BALL_HISTORY - 1; i > 0; i--) {
            b.contactKindHistory[i] = b.contactKindHistory[i - 1];
            b.contactFramesHistory[i] = b.contactFramesHistory[i - 1];
        }
        b.contactKindHistory[0] = b.contactKind;
        b.contactFramesHistory[0] = b.contactFrames;
        b.contactKind = static_cast<uint16_t>(kind);
        b.contactFrames = 0;
    }
    mtStatsChangeFlagSet();
}

void ballContactHistoryClear()
{
    for (uint16_t &k : ballObject.contactKindHistory)
        k = 255;
}

void ballTouchRecord(uint8_t id)
{
    for (int i = 9; i > 0; i--) {
        matchState.lastTouchers[i] = matchState.lastTouchers[i - 1];
        matchState.touchFrames[i] = matchState.touchFrames[i - 1];
    }
    matchState.lastTouchers[0] = id;
    matchState.touchFrames[0] = 0;
    matchState.setPieceFlagCopy = 0;
}

void ballTouchHistoryClear()
{
    for (uint8_t &id : matchState.lastTouchers)
        id = MT_NO_ACTOR;
}

void ballTouchRepeatSave()
{
    matchState.touchRepeatSaved = matchState.touchRepeat;
    matchState.touchRepeat = 0;
}

void ballLandingPointPublish()
{
    matchState.landingPubX = matchState.landingX;
    matchState.landingPubZ = matchState.landingZ;
    mtBallSvc.cameraCueTimerSet(14);
    mtBallSvc.cameraCueSet(1);
}

void ballKick(PlayerObject *player, int32_t direction, int32_t speed, int32_t lift, int32_t recordKind)
{
    BallObject &b = ballObject;
    bool actor0 = player->id == 0;
    if (!actor0 && recordKind != 0)
        ballContactKindSet(0);
    b.direction = static_cast<uint16_t>(direction);
    b.vertSpeed = static_cast<float>(lift * -188);
    int team = player->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    if (!actor0 && player->id != matchState.lastTouchers[0]) {
        ballTouchRecord(player->id);
        matchState.touchRepeat = 0;
    }
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = 0;
    matchState.landingPubX = BALL_NO_LANDING;
    b.speed = speed;
    b.handFrames = 0;
    b.contactSkip = 0;
    mtBallSvc.cameraCueSet(0);

    if (speed == 0 && lift == 0 && b.posY > -36.0f) {
        b.state = BALL_REST;
    } else if (b.vertSpeed == 0.0f && b.posY >= -36.0f) {
        b.state = BALL_ROLL;
        matchState.landingX = BALL_NO_LANDING;
    } else {
        b.state = BALL_FLIGHT;
        ballPredictUntil(0, 1);
        matchState.landingX = static_cast<int16_t>(static_cast<int32_t>(b.scratch.posX));
        matchState.landingZ = static_cast<int16_t>(static_cast<int32_t>(b.scratch.posZ));
    }
}

void ballKickSpin(PlayerObject *player, int32_t direction, int32_t signedSpeed, int32_t lift)
{
    ballObject.spin = signedSpeed / 4;
    ballObject.curveCount = 0;
    ballKick(player, direction, std::abs(signedSpeed), lift, 1);
}

int32_t ballMotionIsAerial(const PlayerObject *player)
{
    uint8_t kind = motRecKind(player->motion->record);
    return kind >= MOT_KIND_HEADER && kind <= MOT_KIND_DIVE;
}

int32_t ballMotionIsTrap(const PlayerObject *player)
{
    uint16_t m = player->motion->motionId;
    return m == 492 || m == 689 || m == MOT_ID_TRAP || (m >= 695 && m <= 708) || m == 731;
}

int32_t ballPlayerLevel(const PlayerObject *player, int32_t k)
{
    int32_t height = 148 + (mtBallSvc.playerHeightCode(player) & 63);
    return -(k * height / 183);
}

// ---------------------------------------------------------------------------
// The contact pass.

static BallReceiveFn   s_receive = ballReceive;
static BallBodyBlockFn s_bodyBlock = ballBodyBlock;

void ballContactRoutinesSet(BallReceiveFn receive, BallBodyBlockFn bodyBlock)
{
    s_receive = receive ? receive : ballReceive;
    s_bodyBlock = bodyBlock ? bodyBlock : ballBodyBlock;
}

// A quiet contact pass (the match runner's idle mode) still lets a dead
// ball's taker strike it: a restart played through the kick state would
// otherwise never return to play.
int32_t ballContactTakesAllowed(const PlayerObject *player)
{
    if (s_receive == ballReceive)
        return 1;
    return mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY && player->id == matchState.kickerId;
}

// The ball is below the player's knee (a larger y than his level 64).
static bool belowKnee(const PlayerObject *p, float y) { return y > static_cast<float>(ballPlayerLevel(p, 64)); }

static int32_t ballDistSqTo(const PlayerObject *p)
{
    int64_t d = mtDistSq(static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ),
                         static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ));
    return d > 0x7fffffff ? 0x7fffffff : static_cast<int32_t>(d);
}

// What the player's ball-touch mode tries; 1 when he took the ball.
static int32_t tryByTouchMode(PlayerObject *p)
{
    bool fast = ballObject.speed > 24576;
    switch (p->ballTouchState) {
    case 1: case 2:
        if (fast && s_bodyBlock(p))
            return 1;
        return s_receive(p, 5184);
    case 3: case 8: case 255:
        return s_bodyBlock(p);
    case 4:
        if (ballDistSqTo(p) > 9216 && belowKnee(p, ballObject.posY) &&
            mtAngleDiff8(ballObject.direction, p->facing) < 64)
            return 0;
        return s_receive(p, 4096);
    case 5:
        return s_receive(p, 3136);
    case 6:
        if (fast && s_bodyBlock(p))
            return 1;
        return s_receive(p, 7744);
    case 7:
        if (fast && s_bodyBlock(p))
            return 1;
        return s_receive(p, 9216);
    default:
        return 0;
    }
}

// A free kick's, corner's or goal kick's ball lies dead on its spot, owned
// by the taker, until he plays it.  A defender whose run had ended on the
// spot while the others took their places knocked it away before the kick,
// and the corner was given again with no play between.
static bool deadBallOnSpot(uint8_t phase, uint8_t owner)
{
    bool setPiece = phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL_KICK;
    return setPiece && owner != 0 && owner == matchState.kickerId && ballObject.speed == 0 &&
           ballObject.vertSpeed == 0.0f;
}

// Whether the contact pass offers the ball to the player at all.
static bool offered(const PlayerObject *p, uint8_t owner)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (!mtActorShown(p) || p->id == matchState.ballHolderId)
        return false;
    if (p->id != owner && deadBallOnSpot(phase, owner))
        return false;
    if (phase == MT_PHASE_IN_PLAY && mtBallSvc.actorOutOfPlay(p))
        return false;
    const uint8_t *focus = matchState.padFocusId[p->side ? 1 : 0];
    bool exempt = p->id == focus[0] || p->id == focus[1] || motIsKeeperId(p->id);
    if (!exempt && !mtActions.isSecondNearBall(p))
        return false;
    if (owner) {
        if (p->id == owner)
            return ballObject.touchLock == 0;
        const PlayerObject *o = &motPlayers[owner];
        bool loose;
        if (ballObject.contactKind == 5 && p->actState != ACT_ST_RUN_TO_TARGET)
            loose = ballDistSqTo(o) > 147456;
        else
            loose = belowKnee(p, ballObject.predY[0]);
        if (loose)
            return mtPlayerIsHumanOrNearest(p) != 0;
        return (p->side & 1) != (o->side & 1);
    }
    if (p->id == matchState.ballRefPlayerId && ballObject.touchLock != 0 && p->ballTouchState != 3)
        return false;
    return true;
}

void ballPlayerContacts()
{
    if (matchState.keeperHoldsBall)
        return;
    // Nor while the thrower holds the ball for his throw: a player walking
    // to his place beside him would knock it from his hands, and the
    // throw-in would then wait for a throw that never comes.
    uint8_t h = matchState.ballHolderId;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN && isPlayerId(h) && ballObject.state == BALL_HANDS &&
        motPlayers[h].actState == ACT_ST_THROW_IN)
        return;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        // Owner 255 counts as none, as 0 does.
        uint8_t owner = isPlayerId(matchState.ballOwnerId) ? matchState.ballOwnerId : 0;
        if (!offered(p, owner))
            continue;
        uint16_t motion = p->motion->motionId;
        int32_t took;
        if (p->id != matchState.lastTouchers[0] && motion != MOT_ID_CONTACT_PASS_FREE &&
            motion != MOT_ID_CONTACT_PASS && owner == 0 && static_cast<int16_t>(matchState.contactCorrection) <= 4)
            took = s_bodyBlock(p);
        else
            took = tryByTouchMode(p);
        if (took)
            return;
    }
}
