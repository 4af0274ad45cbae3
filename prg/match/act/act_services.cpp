// The player actions' answers to the match engine's calls (see
// act_services.h).  The set-piece taker keeps his kick in the match block of
// the player (receiver, power, the run speed he hands over); the strikes read
// the action block, so each wrapper carries those values across before it
// asks the strike.
#include "prg/match/act/act_services.h"

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/actor.h"

// No action of the player claims a ball that strikes his body: a hard ball
// rising off him is knocked on whatever he was doing.
int32_t actClaimsBall(const PlayerObject *) { return 0; }

// Nobody stretches for a ball beyond his reach: the reception gives a player
// who does not own the ball nothing beyond 288 units.
int32_t actCanStretch(const PlayerObject *) { return 0; }

// The fall of a player knocked down by a hard ball: the fall entries of a
// tackle chosen by the angle, with the ball in the hitter's place (from in
// front he falls backward, from the side sideways, mirrored toward the ball,
// from behind forward).
void actBallFall(PlayerObject *p)
{
    int32_t d = mtAngleDiff8(mtAngleTo(ballObject.posX, ballObject.posZ, p->posX, p->posZ), p->facing);
    if (d >= 112) {
        actTackledFromFront(p);
    } else if (d >= 48 && d <= 80) {
        int32_t toBall = bdy::angleTo(p, ballObject.posX, ballObject.posZ);
        p->motion->mirror = static_cast<uint8_t>(bdy::side(toBall, p->facing));
        actTackledFromSide(p);
    } else {
        actTackledFromBehind(p);
    }
}

// The set-piece shot: the taker's charge is the power gauge, the run speed he
// hands over (in aimPointX) is the run-up speed the strike reads, and a kick
// from the spot is the plain shot (no placed or driven style left over from
// an earlier shot).
void actShotKick(PlayerObject *p, int32_t strength, int32_t direction, int32_t liftSpread)
{
    p->act.power = p->match.kickPower;
    p->act.shotStartSpeed = p->match.aimPointX;
    p->act.shotStyle = 0;
    actShotStrike(p, strength, direction, liftSpread);
}

// The receiver of a computer taker's lofted ball and its target point.  The
// chooser weighs candidates by the run-up speed: his speed now, the one he
// hands over a moment later (not a speed left by an earlier action).
uint8_t actCrossReceiverChoose(PlayerObject *p)
{
    p->act.shotStartSpeed = static_cast<int32_t>(p->speed);
    uint8_t r = actChooseCrossTarget(p);
    p->act.passReceiver = r;
    return r;
}

// The computer taker's lofted ball to the receiver he chose: the run speed
// he hands over (in aimPointX) is the run-up speed, his facing is the facing
// the strike compares the kick with, and the turn between the kick and his
// approach to the ball is measured as the cross state measures it.
void actCrossKick(PlayerObject *p)
{
    p->act.passReceiver = p->match.receiverId;
    p->act.shotStartSpeed = p->match.aimPointX;
    p->act.word7 = p->facing;
    int32_t kick = mtAngleTo(ballObject.predX[0], ballObject.predZ[0], p->act.passTargetX, p->act.passTargetZ);
    int32_t approach = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    p->act.word2 = mtAngleDiff(kick, approach);
    actCrossStrike(p);
}

// The computer taker's pass receiver: the receiver and the power of the set
// piece become the pass's, and the pass choice finds its kind and target.
uint8_t actPassReceiverChoose(PlayerObject *p, int32_t direction)
{
    p->act.passReceiver = p->match.receiverId;
    p->act.power = p->match.kickPower;
    return actPassChooseReceiver(p, direction);
}

// A pad taker's pass carries the error its kick already drew from his
// ability (the pass kick's own spread); nothing is added after the kick.
void actKickErrorDraw(PlayerObject *) {}

// No reaction to an opponent's kick: the settling player jogs on.
int32_t actKickBlockReaction(PlayerObject *, int32_t) { return 0; }
