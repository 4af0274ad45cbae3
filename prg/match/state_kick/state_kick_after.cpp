// After the kick of states 5 and 6 (one frame after the strike): when the
// ball passes the kick's target, the receiver the kick is aimed at given the
// controller and sent to meet it (state 11) or after the ball (state 27),
// the best-placed team-mates (and for a cross the best-placed opponent) sent
// after it, the offside marking of the pass, and the opposing controller
// told to switch players.
#include "prg/match/restart/restart_phases.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

float passX() { return static_cast<float>(matchState.passTargetX); }
float passZ() { return static_cast<float>(matchState.passTargetZ); }
int32_t sideOf(const PlayerObject *p) { return p->side & 1; }

void markPassTo(PlayerObject *kicker, const PlayerObject *to)
{
    mtOffsidePass(kicker, to ? to->id : static_cast<uint8_t>(MT_NO_ACTOR), passX(), passZ());
}

// Sends p after the ball: state 27 with the given sub-state.
void chase(PlayerObject *p, int32_t sub) { enter(p, ACT_ST_LOOSE_BALL, sub); }

// p takes the chase as his side's nearest player, marked why.
void chaseAsNearest(PlayerObject *p, uint8_t marker)
{
    matchState.padFocusId[sideOf(p)][0] = p->id;
    kick::receiver(p) = marker;
    chase(p, 0);
}

// A free team-mate who is not the receiver goes after the ball too.
void secondChaser(PlayerObject *c, const PlayerObject *r)
{
    if (c && c != r && !actIsBusy(c) && mtTeamAi.behaviourBusy(c) == 0)
        chase(c, 64);
}

PlayerObject *byId(int32_t id) { return id == MT_NO_ACTOR ? nullptr : &motPlayers[id % MOT_ACTOR_COUNT]; }

// The other player of the kicker's side pair nearest to (x, z).
PlayerObject *otherNear(PlayerObject *kicker, float x, float z, int32_t withKeeper)
{
    mtTeamAi.nearestTwoToPoint(sideOf(kicker), x, z, withKeeper);
    return byId(actOtherChaserId(kicker));
}

void toMeet(PlayerObject *r, int32_t sub, int32_t mode)
{
    mtPadSwitchPlayer(r, 1);
    enter(r, ACT_ST_MEET_PASS, sub);
    kick::receiveMode(r) = mode;
}

// Which side of the ball's line (x, z) lies on.
bool leftOfBallLine(float x, float z)
{
    float dx = static_cast<float>(mtCosMul(ballObject.direction, 4096));
    float dz = static_cast<float>(mtSinMul(ballObject.direction, 4096));
    return dx * (z - ballObject.posZ) - dz * (x - ballObject.posX) > 0.0f;
}

// A team-mate busy with his AI behaviour is left alone when the ball's line
// misses him, keeps to his target's side and the target is far.
bool leftAlone(PlayerObject *kicker, PlayerObject *p)
{
    if (mtTeamAi.behaviourBusy(p) == 0)
        return false;
    uint16_t bd = ballObject.direction;
    int32_t a1 = angleTo(kicker, p->posX, p->posZ);
    int32_t a2 = angleTo(kicker, p->posX + 16.0f * p->velX, p->posZ + 16.0f * p->velZ);
    if (d8(bd, a1) <= 12 || d8(bd, a2) <= 12)
        return false;
    if (leftOfBallLine(p->posX, p->posZ) != leftOfBallLine(p->targetX, p->targetZ))
        return false;
    return distSqTo(p, p->targetX, p->targetZ) > 512u * 512u;
}

void sendTeamChasers(PlayerObject *kicker)
{
    int32_t s = kick::strength(kicker);
    mtTeamAi.findChasers(sideOf(kicker), ballObject.posX, ballObject.posZ, ballObject.direction, 24,
                  static_cast<uint32_t>(s) * static_cast<uint32_t>(s));
    uint8_t pair[2] = {matchState.sideChasers[sideOf(kicker)][0], matchState.sideChasers[sideOf(kicker)][1]};
    for (uint8_t id : pair) {
        PlayerObject *p = byId(id);
        if (!p || p == kicker || p->actState == ACT_ST_LOOSE_BALL || actIsBusy(p) || leftAlone(kicker, p))
            continue;
        kick::step(p) = 0;
        chase(p, 64);
    }
}

// Kinds 3 and 12 end the assignment after their own chasers.
void throughBall(PlayerObject *kicker)
{
    float x = passX() - static_cast<float>(mtCosMul(ballObject.direction, 1024));
    float z = passZ() - static_cast<float>(mtSinMul(ballObject.direction, 1024));
    PlayerObject *c = otherNear(kicker, x, z, 0);
    if (c && actKickReceiverFree(c)) {
        mtPadSwitchPlayer(c, 1);
        chaseAsNearest(c, 32);
    }
    actSendChasers(kicker, 0, 1, passX(), passZ());
    markPassTo(kicker, c);
}

void crossChasers(PlayerObject *kicker, PlayerObject *r)
{
    if (r && actKickReceiverFree(r)) {
        mtPadSwitchPlayer(r, 1);
        chaseAsNearest(r, 1);
    }
    int32_t other = sideOf(kicker) ^ 1;
    mtTeamAi.nearestTwoToPoint(other, passX(), passZ(), 0);
    PlayerObject *o = byId(matchState.sideChasers[other][0]);
    if (o && !actIgnoresBallHit(o)) {
        mtPadSwitchPlayer(o, 1);
        chaseAsNearest(o, 1);
    }
    matchState.padFocusId[other][1] = matchState.sideChasers[other][1];
}

// Returns the player to receive (for the offside marking).
PlayerObject *assignByKind(PlayerObject *kicker, PlayerObject *r)
{
    uint8_t k = kick::kind(kicker);
    switch (k) {
    case 1: {
        PlayerObject *c = otherNear(kicker, passX(), passZ(), 0);
        PlayerObject *to = c;
        if (c && distSqTo(c, passX(), passZ()) > 1280u * 1280u &&
            d8(angleTo(c, passX(), passZ()), kicker->aimDir) > 32) {
            to = r;
            secondChaser(c, r);
        }
        if (to && actKickReceiverFree(to)) {
            int32_t a = angleTo(to, passX(), passZ());
            bool plain = d8(a, to->aimDir) > 47 && d8(a, angleTo(kicker, to->posX, to->posZ)) <= 16;
            toMeet(to, plain ? 0 : 16, 0);
        }
        return to;
    }
    case 2: case 7: case 9: case 10:
        if (actKickReceiverFree(r)) {
            toMeet(r, 0, k == 9 ? 3 : (k == 10 ? 4 : 2));
            kick::receiver(r) = kicker->id;
        }
        kick::kind(kicker) = 2;
        return r;
    case 4:
        if (actKickReceiverFree(r)) {
            mtPadSwitchPlayer(r, 1);
            enter(r, ACT_ST_MEET_PASS, 16);
        }
        secondChaser(otherNear(kicker, passX(), passZ(), 0), r);
        return r;
    case 5:
        crossChasers(kicker, r);
        return r;
    case 6: {
        actKickSimulateFlight(ballObject.direction, ballObject.direction, ballObject.speed, matchState.passTargetX,
                              matchState.passTargetZ, ballObject.vertSpeed, 0, 0);
        matchState.passTargetX = tI(ballObject.scratch.posX);
        matchState.passTargetZ = tI(ballObject.scratch.posZ);
        PlayerObject *c = otherNear(kicker, passX(), passZ(), 1);
        if (c && !actIgnoresBallHit(c)) {
            matchState.padFocusId[sideOf(c)][1] = c->id;
            kick::receiver(c) = 2;
            chase(c, 0);
        }
        return nullptr;
    }
    default:
        if (actKickReceiverFree(r))
            toMeet(r, 0, kick::lead(kicker) != 0 ? 1 : 0);
        if (kick::runOn(kicker) == 1 || k == 11)
            kick::kind(kicker) = 2;
        return r;
    }
}

}  // namespace

void actKickPassFrames()
{
    float bx = ballObject.posX, bz = ballObject.posZ;
    float limit = mtDistSqF(bx, bz, passX(), passZ());
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i += 2) {
        if (mtDistSqF(bx, bz, ballObject.predX[i], ballObject.predZ[i]) > limit) {
            ballObject.kindCountdown = static_cast<uint16_t>(i);
            return;
        }
    }
    ballObject.kindCountdown = BALL_PRED_FRAMES;
}

int32_t actKickReceiverFree(PlayerObject *player)
{
    switch (player->actState) {
    case ACT_ST_SHOOT:
    case ACT_ST_KICK:
    case ACT_ST_LOFT:
    case ACT_ST_PASS:
    case ACT_ST_CROSS:
    case ACT_ST_SETTLE:
    case ACT_ST_THROW_IN: return 1;
    case ACT_ST_KNOCKED:
        mtPadSwitchPlayer(player, 1);
        return 0;
    default:
        return actIsBusy(player) ? 0 : 1;
    }
}

void actKickAssignReceivers(PlayerObject *kicker)
{
    if (matchState.lastTouchers[0] != kicker->id || matchState.touchCount > 7 || ballObject.contactKind > 2)
        return;
    actKickPassFrames();
    uint8_t rid = kick::receiver(kicker);
    uint8_t k = kick::kind(kicker);
    if (kick::none(rid)) {
        mtOffsideMarkOnPass(kicker);
    } else if (k == 3 || k == 12) {
        PlayerObject *r = byId(rid);
        if (k == 3) {
            throughBall(kicker);
        } else {
            if (actKickReceiverFree(r)) {
                mtPadSwitchPlayer(r, 1);
                chaseAsNearest(r, 255);
            }
            actSendChasers(kicker, 0, 1, passX(), passZ());
            markPassTo(kicker, r);
        }
        return;
    } else {
        PlayerObject *to = assignByKind(kicker, byId(rid));
        if (k == 6)
            mtOffsideMarkOnPass(kicker);
        else
            markPassTo(kicker, to);
        sendTeamChasers(kicker);
    }
    kick::receiver(kicker) = 255;
    if (k != 5 && (d8(ballObject.direction, kicker->aimDir) <= 80 || matchState.landingPubX != BALL_NO_LANDING))
        mtPadSwitchPlayer(&motPlayers[mtOtherTeamFirstId(kicker->id)], 0);
}

int32_t actRunOnAfterKick(PlayerObject *player)
{
    // Only a fast runner keeps going: one who played the ball himself or
    // runs near his top pace, one time in three, if his balance holds.
    if (player->speed <= tired(player, 4864))
        return 0;
    if (matchState.lastTouchers[0] != player->id && player->speed <= tired(player, 6400))
        return 0;
    if (mtRandom(3) != 0)
        return 0;
    return mtRandomPercent(static_cast<int16_t>(player->bodyStrength)) ? 1 : 0;
}
