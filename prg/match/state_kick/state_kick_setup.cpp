// The kick set-up of states 5 and 6: once the ball comes within reach, the
// team-mate the kick is meant for, the target and the lead in front of him,
// the kick's direction and strength steered around opponents near the lane,
// and the kick motion whose contact frame the ball can meet.  Starting the
// motion moves the player into its kick sub-state; when no motion fits this
// frame nothing starts and the set-up runs again the next frame.
#include <cmath>

#include "prg/match/services/ball_svc.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

int32_t sgn(const PlayerObject *p) { return p->side ? -1 : 1; }
float depth(const PlayerObject *p, float x) { return static_cast<float>(sgn(p)) * x; }
int32_t passSkill(const PlayerObject *p) { return actAbility(p, 3, 7, 30); }
PlayerObject *byId(uint8_t id) { return kick::none(id) ? nullptr : &motPlayers[id % MOT_ACTOR_COUNT]; }
bool human(const PlayerObject *p) { return p->cpuCapable == 0; }
bool strongFootSide(const PlayerObject *p, int32_t foot)
{
    return static_cast<uint32_t>(foot) == ((actAbilityWord(p, 7) >> 21) & 1u);
}
int32_t isqrt(uint32_t v) { return tI(mtSqrt(static_cast<float>(v))); }

// Sends a team-mate who is too close after the ball, unless he is the
// keeper or busy.
void tooClose(PlayerObject *kicker, PlayerObject *m)
{
    if (m->id != mtOwnTeamFirstId(kicker->id) && !actIsBusy(m) && mtTeamAi.behaviourBusy(m) == 0)
        enter(m, ACT_ST_LOOSE_BALL, 64);
}

// ---------------------------------------------------------------------------
// The kick motion.

struct Kick {
    PlayerObject *p;
    int32_t D;        // steered direction
    int32_t B;        // body direction at the contact
    int32_t T;        // turn 0-0x8000
    int32_t F;        // kicking side
    int32_t S;        // strength
    int32_t V;        // contact speed limit
    float   R;        // motion rate
    bool    standing = false;   // a standing kick: the ball owner's start cues the camera
};

int32_t subOf(uint16_t m)
{
    switch (m) {
    case 215: case 218: case 219: case 226: case 229: return 17;
    case 216: case 220: return 33;
    case 222: case 223: case 224: return 19;
    case 225: case 230: case 232: case 235: case 237: case 238: case 241: return 16;
    case 263: return 56;
    case 737: return 89;
    case 499: case 766: return 91;
    case 221: case 217: case 233: case 969: return 49;
    case 236: case 239: case 240: return 48;
    case 180: case 181: case 477: case 971: case 974: return 82;
    default: return -1;
    }
}

// Plans motion m from start offset a toward dir and starts it; the planner
// refusing starts nothing.
bool tryMotion(Kick &k, uint16_t m, int32_t foot, int32_t a, float contact, int32_t dir)
{
    PlayerObject *p = k.p;
    int32_t sub = subOf(m);
    if (sub < 0) {
        m = 234;
        sub = 16;
    }
    int32_t n = actMotionFrames(contact - static_cast<float>(a), k.R);
    uint16_t aim = static_cast<uint16_t>(dir);
    if (!actPlanContactMotion(p, m, foot, a, n, aim, k.V, k.R))
        return false;
    MotionInstance *mi = p->motion.get();
    motStart(mi, m, static_cast<float>(a));
    mi->mirror = static_cast<uint8_t>(foot ? 1 : 0);
    mi->rate = actFramesToContactPer(p, n);
    actAimContactAtBall(p, aim, 0, n, 0);
    motBlendSelf(mi, sub == 48 || sub == 49 ? 6 : 4);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, n > 0 ? n : 1));
    p->targetFacing = aim;
    kick::runDir(p) = aim;
    p->actSub = static_cast<uint16_t>(sub);
    if (sub == 91)
        kick::step(p) = 3;
    if (k.standing && owns(p))
        mtBallSvc.cameraCueSet(16);
    return true;
}

bool fits(Kick &k, uint16_t m, int32_t foot, int32_t a, float contact, int32_t dir)
{
    int32_t n = actMotionFrames(contact - static_cast<float>(a), k.R);
    return actRunningContactFits(k.p, m, a, static_cast<uint16_t>(dir), foot, n, k.R) != 0;
}

int32_t sideTurn(const Kick &k, int32_t dir, int32_t by) { return (dir + (k.F ? by : -by)) & 0xffff; }
bool highAt(const PlayerObject *p, int32_t frame, int32_t h)
{
    return ballObject.predY[ballPredIndex(frame)] < mark(p, h);
}

// The high-ball choice of the standing kicks.
bool highBallKick(Kick &k)
{
    PlayerObject *p = k.p;
    int32_t strong = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);
    auto choice = [&]() {
        if (k.T < 0x1000)
            return tryMotion(k, fits(k, 230, k.F, 0, 10, k.D) ? 230 : 241, k.F, 0, 10, k.D);
        if (tryMotion(k, 232, k.T > 0x11ff ? k.F : k.F, 0, 10, k.D) || tryMotion(k, 225, strong, 0, 10, k.D))
            return true;
        return tryMotion(k, 241, k.F, 0, 10, k.D);
    };
    if (matchState.ballOwnerId != 0 || k.T > 0x3000 || k.S > 0x7ff || p->speed > tired(p, 6400))
        return choice();
    // The volley 766, or 499 for a ball more than 32 below 766's contact.
    int32_t clamped = turn(k.B, k.D, 0x1800);
    int32_t n = actMotionFrames(10.0f, k.R);
    mtMotionContactHeight(p, 766, 0);
    uint16_t m = ballObject.predY[ballPredIndex(n)] > matchState.contactPointY + 32.0f ? 499 : 766;
    if (tryMotion(k, m, k.F, 0, 10, clamped) || tryMotion(k, 737, k.F, 0, 10, k.D) ||
        tryMotion(k, 263, k.F, 0, 16, k.D))
        return true;
    return choice();
}

bool standingKicks(Kick &k)
{
    PlayerObject *p = k.p;
    k.standing = true;
    for (int32_t a = 6; a >= 0; a -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(10 - a), k.R);
        if (highAt(p, n, 96))
            return highBallKick(k);
        uint16_t m;
        int32_t dir = k.D, foot = k.F;
        if (k.T > 0x1000) {
            m = k.S < 0x1001 ? 220 : 216;
            dir = sideTurn(k, k.D, 0x2000);
            if ((p->speed < tired(p, 4096) || d8(p->facing, p->heading) > 32) && !fits(k, m, foot, a, 10, dir)) {
                m = k.S > 0xfff ? 238 : 235;
                dir = k.D;
            }
        } else {
            m = k.S < 0x1401 ? 219 : 226;
            if (!fits(k, m, foot, a, 10, dir)) {
                foot = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);
                m = foot == k.F ? (k.S <= 0xcff ? 234 : 238) : 237;
            } else if (!strongFootSide(p, k.F) && k.T > 0x800 && a <= 6) {
                m = k.S < 0x1000 ? 224 : 223;
                dir = sideTurn(k, k.D, k.S < 0x1000 ? 0x2000 : 0x0c00);
            }
        }
        if (tryMotion(k, m, foot, a, 10, dir))
            return true;
        int32_t strong = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);
        int32_t toward = turn(k.D, k.B, 0x1000);
        if (tryMotion(k, 218, strong, a, 10, sideTurn(k, toward, 0x2000)) ||
            tryMotion(k, 218, strong ^ 1, a, 10, sideTurn(k, toward, 0x2000)))
            return true;
    }
    return false;
}

bool wideTurnKicks(Kick &k)
{
    PlayerObject *p = k.p;
    for (int32_t a = 10; a >= 0; a -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(16 - a), k.R);
        bool low = !highAt(p, n, 64);
        uint16_t m =
            low ? (k.S < 0x1000 ? 221 : 217)
                : static_cast<uint16_t>(actCloserHeightMotion(p, ballObject.predY[ballPredIndex(n)], 233, 969));
        if (!fits(k, m, k.F, a, 16, k.D))
            m = low ? (k.S > 0xdff ? 236 : 239) : 240;
        if (tryMotion(k, m, k.F, a, 16, k.D))
            return true;
    }
    return actStartFirstTouch(p, k.D, k.T) != 0;
}

// The contact starters in their full form: the kick aim D, the body
// direction B as the ball line, the kicking side F, the contact speed limit
// V and the kick's length S squared as the range.
int64_t rangeSq(const Kick &k) { return static_cast<int64_t>(k.S) * k.S; }
bool turningKick(Kick &k) { return actTryHighContactB(k.p, k.D, k.B, k.F, k.V, rangeSq(k), 0) != 0; }
bool lowKick(Kick &k) { return actTryLowContact(k.p, k.D, k.B, k.F, k.V, rangeSq(k)) != 0; }

// How the back-kick row ended: a motion started, the row stopped the set-up
// (a ball above h96 no turning kick could take), or nothing fitted, when the
// set-up goes on to the rows below.
enum BackKick { BACK_STARTED, BACK_STOPPED, BACK_NONE };

BackKick backKicks(Kick &k)
{
    PlayerObject *p = k.p;
    for (int32_t a = 0; a <= 6; a += 2) {
        int32_t n = actMotionFrames(static_cast<float>(10 - a), k.R);
        if (a == 0 && (ballObject.predY[0] < mark(p, 96) || highAt(p, n, 64) || ballObject.vertSpeed > 4512.0f)) {
            if (turningKick(k)) {
                p->actSub = 80;
                return BACK_STARTED;
            }
            if (ballObject.predY[0] < mark(p, 96))
                return BACK_STOPPED;
        }
        uint16_t m = k.S > 0x7ff ? 181 : 180;
        bool f = fits(k, m, k.F, a, 10, k.D);
        int32_t dir = k.D;
        if (f && k.T > 0x7000) {
        } else if (fits(k, 477, k.F, a, 10, k.D) && k.T <= 0x7000) {
            m = 477;
        } else if (k.T > 0x7000) {
            m = 974;
        } else {
            m = 971;
            dir = sideTurn(k, k.D, 0x6800);
        }
        if (tryMotion(k, m, k.F, a, 10, dir))
            return BACK_STARTED;
    }
    return BACK_NONE;
}

void chooseMotion(Kick &k)
{
    PlayerObject *p = k.p;
    uint8_t kind = kick::kind(p);
    int32_t T = k.T;
    // The rows are tried in order, each for its own range of T, until one
    // starts a motion (or the back-kick row stops the set-up for a ball
    // above h96): a turn of 0x5000 or more that neither row takes goes on
    // to the wide-turn kicks (or, kind 3, the angled run contact).
    if (T > 0x6bff || (T > 0x57ff && matchState.ballOwnerId == 0)) {
        if (backKicks(k) != BACK_NONE)
            return;
    }
    if (T >= 0x5000 && T <= 0x6bff && turningKick(k)) {
        p->actSub = 80;
        return;
    }
    if (T < 0x5000 && actTryBlockContact(p, k.F, k.D, k.B, k.V)) {
        p->actSub = 90;
        return;
    }
    if (T >= 0x2000 && T <= 0x3200 && lowKick(k)) {
        p->actSub = 66;
        return;
    }
    if (kind == 3) {
        if (T < 0x1300 && k.S < 5120) {
            if (actStartRunContact(p, k.D, k.F, k.V))
                p->actSub = 64;
        } else if (T < 0x1300) {
            if (lowKick(k))
                p->actSub = 66;
            else if (actStartRunContactTurn(p, k.D, k.D, k.T, k.V))
                p->actSub = 65;
        } else {
            int32_t r = actStartRunContactAngled(p, k.D, k.D, k.T, k.F, k.V, k.S);
            if (r == 1)
                p->actSub = 88;
            else if (r == 2)
                p->actSub = 66;
        }
        return;
    }
    if (T < 0x2c00) {
        if (d8(ballObject.direction, p->facing) <= 64 && k.S > 0x1a00 && !highAt(p, 15, 96)) {
            if (actStartRunContactTurn(p, k.D, k.D, k.T, k.V)) {
                p->actSub = 65;
                return;
            }
            if (d8(ballObject.direction, p->facing) <= 32)
                return;
        }
        if (lowKick(k)) {
            p->actSub = 66;
            return;
        }
        standingKicks(k);
        return;
    }
    wideTurnKicks(k);
}

// ---------------------------------------------------------------------------
// Direction and strength.

// The cross of a player without a receiver: a point 6144 toward the centre,
// between the penalty depth and the side's attack reference.
void crossTarget(PlayerObject *p, int32_t *D, int32_t *S)
{
    int32_t s = sgn(p);
    int32_t x = tI(p->posX), z = tI(p->posZ);
    kick::kind(p) = 5;
    int32_t tz = z <= 0 ? z + 6144 : z - 6144;
    int32_t tx = x - (mtRandom(256) + 128) * s;
    int32_t lo = 10649 + mtRandom(512);
    if (s * tx < lo)
        tx = s * lo;
    int32_t hi = s * (mtRandom(512) + 1536) + actForwardLine(p);
    if (s * tx > s * hi)
        tx = hi;
    if (s * tx < 9241)
        tx = s * 9241;
    int32_t a = mtAngleTo(p->posX, p->posZ, static_cast<float>(tx), static_cast<float>(tz));
    *D = mtAngleTurnToward(a, p->aimDir, 0x5000) & 0xffff;
    int32_t dist = isqrt(static_cast<uint32_t>(mtDistSq(x, z, tx, tz)));
    *S = std::abs(z) < 2344 && dist > 0x1200 ? 0x1200 : dist;
    kick::targetX(p) = tx;
    kick::targetZ(p) = tz;
}

// 1 when the set-up waits (the human's kick on a ball of contact kind 15).
bool directionAndStrength(PlayerObject *p, int32_t *D, int32_t *S)
{
    uint8_t rid = kick::receiver(p);
    int32_t s = sgn(p);
    if (kick::none(rid)) {
        if (kick::kind(p) == 8) {
            *D = kick::aim(p) & 0xffff;
            *S = kick::strength(p);
        } else if (!human(p) || (depth(p, p->posX) > 9241.0f && d8(p->act.passAim, p->aimDir) <= 64)) {
            crossTarget(p, D, S);
        } else {
            if (ballObject.contactKind == 15) {
                if (kick::timer(p) > 8)
                    kick::timer(p) = 8;
                return true;
            }
            *D = kick::aim(p) & 0xffff;
            float gx = static_cast<float>(-13465 * s);
            if (depth(p, p->posX) < -9241.0f && std::fabs(p->posZ) < 5160.0f &&
                d8(*D, angleTo(p, gx, 0.0f)) <= 32)
                *D = angleTo(p, gx, p->posZ < 0.0f ? -2048.0f : 2048.0f);
            *S = 0x1000;
        }
        return false;
    }
    float tx = static_cast<float>(kick::targetX(p)), tz = static_cast<float>(kick::targetZ(p));
    *D = owns(p) ? mtAngleTo(ballObject.predX[3], ballObject.predZ[3], tx, tz) : angleTo(p, tx, tz);
    *S = isqrt(static_cast<uint32_t>(mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(tx), tI(tz))));
    if (human(p) && (kick::kind(p) == 5 || kick::kind(p) == 6))
        kick::kind(p) = static_cast<uint8_t>(p->actState == ACT_ST_KICK ? 0 : (((p->inputHeld >> 11) & 2) | 1));
    return false;
}

// A lofted pass to a partner facing the kicker may send him running onto it.
void throughRunTrigger(PlayerObject *p, PlayerObject *r)
{
    uint8_t kind = kick::kind(p);
    if (!r || (kind != 1 && kind != 3) || !owns(p))
        return;
    if (!mtRandomPercent(static_cast<int16_t>(actTeammatePairValue(p, r) - 59)))
        return;
    if (d8(angleTo(r, p->posX, p->posZ), r->facing) > 64 || r->actState == ACT_ST_INJURED)
        return;
    matchState.passTargetX = kick::targetX(p);
    matchState.passTargetZ = kick::targetZ(p);
    enter(r, ACT_ST_KICK, 144);
    kick::timer(r) = 80;
}

}  // namespace

int32_t actContactFacing(PlayerObject *player, int32_t, int32_t frames)
{
    // A runner meets the ball along his run; a slower player turns to where
    // the ball will be.
    if (player->speed > tired(player, 4096))
        return player->heading;
    if (player->ballDistSq < 64u * 64u)
        return player->ballAngle;
    return angleToPred(player, frames);
}

void actKickSetup(PlayerObject *p)
{
    if (kick::kind(p) != 8 && kick::none(kick::receiver(p)))
        kick::receiver(p) = static_cast<uint8_t>(actKickChooseReceiver(p));
    actKickLeadTarget(p);
    int32_t D = 0, S = 0;
    if (directionAndStrength(p, &D, &S))
        return;
    kick::strength(p) = S;
    if (kick::kind(p) == 3 && d8(D, p->facing) >= 96)
        kick::kind(p) = 1;
    kick::aim(p) = D;
    int32_t Dp = D;
    switch (kick::kind(p)) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 9: case 10:
        Dp = actKickSteerLane(p, D, S * 9 / 10, 0) & 0xffff;
        break;
    default:
        break;
    }
    kick::aimError(p) = d8(Dp, D);
    Kick k{p, Dp, 0, 0, 0, S, actContactRunSpeed(p), actContactRate(p)};
    k.B = actContactFacing(p, Dp, 10) & 0xffff;
    kick::turnError(p) = d8(k.B, Dp);
    k.T = d16(k.B, Dp);
    k.F = static_cast<uint16_t>(k.B - Dp) <= 0x8000 ? 1 : 0;
    throughRunTrigger(p, byId(kick::receiver(p)));
    // The kick sub-states turn the body by the per-frame turn of the start;
    // a start that sets none (the straight run kicks) leaves no turn behind
    // from an earlier motion.
    p->turnStep = 0;
    chooseMotion(k);
}

// ---------------------------------------------------------------------------
// The receiver.

int32_t actKickChooseReceiver(PlayerObject *p)
{
    int32_t A;
    if (human(p)) {
        if (kick::kind(p) == 8)
            return 255;
        A = mtPlayerFacing(p);
    } else {
        uint8_t rid = kick::receiver(p);
        if (kick::none(rid))
            return 255;
        if (p->id != 1 && p->id != 12) {
            rid = actPassChooseReceiver(p, p->facing);
            kick::receiver(p) = rid;
        }
        PlayerObject *r = byId(rid);
        if (!r)
            return 255;
        A = angleTo(p, r->posX, r->posZ);
    }
    A &= 0xffff;
    p->act.passAim = static_cast<uint16_t>(A);
    kick::aim(p) = A;
    int32_t s = sgn(p);
    float bx = ballObject.predX[3], bz = ballObject.predZ[3];   // the ball 4 frames on
    bool lofted = kick::kind(p) == 1 || kick::kind(p) == 3;
    int32_t cone = depth(p, p->posX) > 9241.0f && d8(A, p->aimDir) <= 32 ? 48 : 60;
    bool scoreByAngle = human(p) && kick::kind(p) != 2 && kick::touches(p) >= gameSettings.frameRate / 4;
    int32_t bestId = 255;
    int64_t best = 0;
    int32_t first = mtOwnTeamFirstId(p->id);
    for (int32_t id = first; id < first + 11; id++) {
        PlayerObject *m = &motPlayers[id];
        if (m == p || !m->motion->live)
            continue;
        float px = m->posX + 16.0f * m->velX, pz = m->posZ + 16.0f * m->velZ;
        if (human(p) && lofted && depth(p, m->posX) > depth(p, p->posX) && m->motion->shown)
            px += static_cast<float>(mtCosMul(p->aimDir, 512));
        int32_t a = mtAngleTo(bx, bz, px, pz);
        int32_t d = d8(A, a);
        uint32_t q = static_cast<uint32_t>(mtDistSq(tI(bx), tI(bz), tI(px), tI(pz)));
        if (q < 512u * 512u) {
            tooClose(p, m);
            continue;
        }
        if (q > 10240u * 10240u || d > cone)
            continue;
        if (q < 768u * 768u ||
            (kick::kind(p) != 1 && m->actState != ACT_ST_THROW_IN && d8(a, p->aimDir) >= 80 && q < 1024u * 1024u)) {
            tooClose(p, m);
            continue;
        }
        int64_t score = scoreByAngle ? static_cast<int64_t>(d) * 384 - isqrt(q) + 10240
                                     : static_cast<int64_t>(d) * 128 + isqrt(q);
        if (bestId == 255 || score <= best) {
            best = score;
            bestId = id;
        }
    }
    (void)s;
    if (bestId != 255)
        return bestId;
    if (!human(p)) {
        mtTeamAi.findChasers(p->side & 1, p->posX, p->posZ, p->facing, 48, 4096u * 4096u);
        int32_t o = actOtherChaserId(p);
        if (o != p->id) {
            kick::kind(p) = 0;
            return o;
        }
    }
    kick::aim(p) = A;
    return 255;
}

// ---------------------------------------------------------------------------
// Lead and target.

namespace {

// The space of a led point: the nearest opponent's distance in 1/33 units.
int32_t spaceAt(PlayerObject *r, float x, float z)
{
    return isqrt(actNearestOpponentDistSqAt(r, x, z)) * 256 / 8448;
}

void groundLead(PlayerObject *p, PlayerObject *r)
{
    int32_t s = sgn(p);
    float tx = r->posX + 16.0f * r->velX, tz = r->posZ + 16.0f * r->velZ;
    kick::targetX(p) = tI(tx);
    kick::targetZ(p) = tI(tz);
    uint32_t far = 4096u * 4096u;
    if ((distSqTo(p, tx, tz) > far && actNearestOpponentDistSqAt(r, tx, tz) < far) ||
        d8(angleTo(p, tx, tz), p->facing) > 0x67)
        return;
    if (ballObject.predY[0] < mark(p, 96) && distSqTo(p, tx, tz) < 0xa00u * 0xa00u && std::fabs(tz) > 8217.0f)
        kick::targetZ(p) = actMaxInt(-8665, actMinInt(8665, kick::targetZ(p)));
    if (r->actState == ACT_ST_THROW_IN) {
        kick::targetZ(p) = actMaxInt(-8601, actMinInt(8601, kick::targetZ(p)));
        return;
    }
    int32_t limit = tired(p, 6400);
    for (int32_t step = 1; step <= 3; step++) {
        float x = static_cast<float>(kick::targetX(p) + s * 256 * step);
        if (std::fabs(x) > 11417.0f)
            break;
        int32_t room = isqrt(actNearestOpponentDistSqAt(r, x, static_cast<float>(kick::targetZ(p)))) * 256 / 8448;
        if (room <= step * 65536 / (limit > 0 ? limit : 1) + 24)
            break;
        kick::lead(p) = step;
    }
    if (mtTrainingKindIs1() && (mtTrainingSituationGet() == 1 || mtTrainingSituationGet() == 2))
        kick::lead(p) = 0;
    kick::targetX(p) += s * 256 * kick::lead(p);
}

// The search for the lofted lead along G: the leads the search settles on,
// the space score it saw last, the sideways shift and whether it fell back
// to the aim.
struct LeadSearch {
    int32_t G, L0, maxL;
    int32_t lead, lastScore, lateral;
    bool fellBack;
};

// Leads L0, L0 + 512, ... along G, scored by the space at the led point.
void searchLoftedLead(PlayerObject *p, PlayerObject *r, int32_t ps, LeadSearch &ls)
{
    int32_t &G = ls.G, L0 = ls.L0, maxL = ls.maxL;
    int32_t &lead = ls.lead, &lastScore = ls.lastScore, &lateral = ls.lateral;
    bool &fellBack = ls.fellBack;
    bool training = mtTrainingKindGet() != 5;
    uint32_t lesson = mtTrainingSituationGet();
    bool searches = !training || (mtTrainingKindIs1() && (lesson == 5 || lesson == 6));
    int32_t other = (p->side & 1) ^ 1;
    int32_t steps = 0;
    // An accepted lead; with the pass skill's chance a wide point moves
    // 0xc0 toward the centre.
    auto accept = [&](int32_t L, float z) {
        lead = L;
        if (std::fabs(z) > 4136.0f && mtRandomPercent(static_cast<int16_t>(ps)))
            lateral += z > 0.0f ? -0xc0 : 0xc0;
    };
    for (int32_t L = L0; L <= maxL; L += 512, steps++) {
        float x = r->posX + static_cast<float>(mtCosMul(G, L)), z = r->posZ + static_cast<float>(mtSinMul(G, L));
        bool wide = std::fabs(z) >= 3112.0f;
        if ((wide && depth(p, x) > 11417.0f) || (!wide && depth(p, x) > 9497.0f)) {
            lead = wide ? lead : 512;
            break;
        }
        if (!searches)
            break;
        int32_t score = spaceAt(r, x, z);
        PlayerObject *chaser = byId(matchState.sideChasers[other][0]);
        int32_t toPoint = mtAngleTo(r->posX, r->posZ, x, z);
        if (d8(toPoint, p->aimDir) > 31 && chaser && d8(angleTo(r, chaser->posX, chaser->posZ), toPoint) <= 32)
            score -= 32;
        lastScore = score;
        if (steps < 3) {
            if (score > (std::fabs(z) > 5160.0f ? 24 : 12) && actNearestOpponentDistSqAt(r, x, z) >= 2048u * 2048u) {
                accept(L, z);
                break;
            }
            if (!fellBack && G != p->aimDir) {
                G = p->aimDir;
                fellBack = true;
            }
        }
        if (score < steps - (99 - ps) / 10 + 10) {
            float az = std::fabs(z);
            if (az >= 1832.0f && az <= 7705.0f) {
                // Near a touchline: the lead's sideways part toward the line is
                // held to the lateral allowance.
                int32_t outward = (r->posZ < 0.0f ? -1 : 1) * mtSinMul(G, lead);
                int32_t e = actKickLateralLimit(p, G);
                if (outward > e)
                    lateral = (r->posZ < 0.0f ? 1 : -1) * (outward - e);
                kick::flags(p) |= 2;
                if (fellBack)
                    kick::flags(p) |= 4;
            }
            break;
        }
        accept(L, z);
        if (score < 7 && G != p->aimDir)
            break;
    }
}

// The error of the lead by pass skill, larger when the receiver is off the
// passer's facing.
int32_t loftedLeadError(PlayerObject *p, int32_t ps, int32_t dR, int32_t toR)
{
    int32_t e = (99 - ps) / 10;
    bool off = d8(toR, p->facing) >= 80 || (kick::flags(p) & 1);
    int32_t err = 0;
    if (e <= 1)
        err = off ? mtRandom(dR / 4) : 0;
    else if (e <= 3) {
        err = 64 + mtRandom(32);
        err += off ? mtRandom(dR / 3) : 0;
    } else {
        err = 64 + mtRandom((99 - ps) * 4);
        err += off ? mtRandom(dR / 2) : 0;
    }
    return err;
}

void loftedLead(PlayerObject *p, PlayerObject *r, int32_t pair)
{
    int32_t s = sgn(p);
    uint8_t kind = kick::kind(p);
    int32_t ps = passSkill(p);
    int32_t dR = isqrt(distSqTo(p, r->posX, r->posZ));
    int32_t toR = angleTo(p, r->posX, r->posZ);
    int32_t L0, maxL = pair < 60 ? 0x1400 : 0x2000;
    int32_t zr = std::abs(tI(r->posZ));
    if (kind == 3) {
        L0 = actMaxInt(dR / 6 + 0x300 + 8 * d8((p->aimDir + 0x8000) & 0xffff, toR), 0x600);
        maxL = actMinInt(maxL, zr / 2);
    } else {
        L0 = mtRandom((198 - pair - ps) * 2) + 0x200 + dR / 8;
        maxL = actMinInt(maxL, zr * 2 / 3);
    }
    int32_t G;
    bool running = r->actState == ACT_ST_KICK && kick::runOn(r) == 1;
    if (running) {
        G = kick::runDir(r);
        L0 = maxL = 0x200;
    } else if (depth(r, r->posX) <= 0x1500) {
        G = p->aimDir;
    } else {
        G = angleTo(r, static_cast<float>(13337 * s), 0.0f);
    }
    LeadSearch ls{G, L0, maxL, L0, 99, 0, false};
    searchLoftedLead(p, r, ps, ls);
    G = ls.G;
    int32_t lastScore = ls.lastScore, lateral = ls.lateral;
    kick::lead(p) = actMaxInt(ls.lead, L0);
    int32_t err = loftedLeadError(p, ps, dR, toR);
    if (!running)
        kick::lead(p) += err;
    if (lastScore < -4 && d8(G, p->aimDir) <= 32) {
        PlayerObject *o = actNearestOpponentTo(r, r->posX, r->posZ);
        if (o) {
            int32_t ao = angleTo(r, o->posX, o->posZ);
            int32_t keep = actMinInt(L0 * 7 / 10 + 0x400, 0x0c00);
            G = mtAngleKeepAway(G, ao, keep) & 0xffff;
        }
    }
    kick::targetX(p) = tI(r->posX) + mtCosMul(G, kick::lead(p));
    kick::targetZ(p) = tI(r->posZ) + lateral + mtSinMul(G, kick::lead(p));
    if (kind == 3 && !(kick::flags(p) & 2) && std::abs(kick::targetZ(p)) > 5657 &&
        std::abs(kick::targetZ(p)) > std::abs(tI(p->posZ)) && mtRandomPercent(static_cast<int16_t>(ps - 20)))
        kick::targetZ(p) += kick::targetZ(p) > 0 ? -0x400 : 0x400;
}

}  // namespace

void actKickLeadTarget(PlayerObject *p)
{
    PlayerObject *r = byId(kick::receiver(p));
    if (!r)
        return;
    kick::flags(p) &= static_cast<uint8_t>(~2u);
    kick::lead(p) = 0;
    int32_t pair = actTeammatePairValue(p, r) + 1;
    switch (kick::kind(p)) {
    case 0:
        groundLead(p, r);
        break;
    case 1: case 3: case 4:
        loftedLead(p, r, pair);
        break;
    default:
        kick::targetX(p) = tI(r->posX);
        kick::targetZ(p) = tI(r->posZ);
        break;
    }
}

int32_t actKickLateralLimit(PlayerObject *p, int32_t direction)
{
    int32_t diff = actMinInt(d8(direction, 0x4000), d8(direction, 0xc000));
    int32_t e = ((diff * 0xa00) >> 6) + 0x200;
    int32_t c = actAbility(p, 6, 0, 40);
    if (c >= 61)
        e = ((40 - (c - 60)) * e + (c - 60) * 0x600) / (c - 60);
    return e;
}

// ---------------------------------------------------------------------------
// The lane.

int32_t actLaneOpponents(int32_t side, float x, float z, int32_t direction, int32_t coneLimit, uint32_t rangeSq)
{
    uint8_t *pair = matchState.sideChasers[side & 1];
    int32_t first = side == (motPlayers[1].side & 1) ? 1 : 12;
    int32_t nearId = 255, angId = 255, ang2Id = 255;
    uint32_t nearD = 0;
    int32_t ang = 0, ang2 = 0;
    for (int32_t id = first; id < first + 11; id++) {
        PlayerObject *o = &motPlayers[id];
        if (!o->motion->live || o->id == matchState.ballOwnerId)
            continue;
        uint32_t d2 = static_cast<uint32_t>(mtDistSq(tI(x), tI(z), tI(o->posX), tI(o->posZ)));
        if (d2 >= rangeSq)
            continue;
        int32_t a = d8(mtAngleTo(x, z, o->posX + 8.0f * o->velX, o->posZ + 8.0f * o->velZ), direction);
        bool counts = d2 < 1280u * 1280u ? a <= 48 : (a <= coneLimit && (d2 < 3072u * 3072u || a <= 13));
        if (!counts)
            continue;
        if (nearId == 255 || d2 < nearD) {
            nearId = id;
            nearD = d2;
        }
        if (angId == 255 || a < ang) {
            ang2Id = angId;
            ang2 = ang;
            angId = id;
            ang = a;
        } else if (ang2Id == 255 || a < ang2) {
            ang2Id = id;
            ang2 = a;
        }
    }
    pair[0] = static_cast<uint8_t>(nearId);
    pair[1] = static_cast<uint8_t>(ang2Id != 255 && ang2Id != nearId ? ang2Id : angId);
    if (pair[1] == pair[0])
        pair[1] = 255;
    return nearId;
}

namespace {

// The angle from the ball to an opponent advanced by (distance >> 7) frames
// of his velocity, and those frames.
int32_t laneAngle(const PlayerObject *o, int32_t *steps)
{
    uint32_t dist = static_cast<uint32_t>(isqrt(distSqTo(o, ballObject.posX, ballObject.posZ)));
    *steps = static_cast<int32_t>(dist >> 7);
    float ox = o->posX + static_cast<float>(*steps) * o->velX, oz = o->posZ + static_cast<float>(*steps) * o->velZ;
    return mtAngleTo(ballObject.posX, ballObject.posZ, ox, oz);
}

// 0x0300 when b lies on the positive side of a, else 0xfd00 (as a signed step).
int32_t stepSide(int32_t a, int32_t b) { return static_cast<int16_t>(a - b) >= 0 ? 0x0300 : -0x0300; }

}  // namespace

int32_t actKickSteerLane(PlayerObject *p, int32_t D, int32_t range, int32_t mode)
{
    D &= 0xffff;
    if (ballObject.predY[9] < mark(p, 144) && d8(D, p->facing) >= 80)
        return D;
    uint8_t kind = kick::kind(p);
    PlayerObject *r = byId(kick::receiver(p));
    int32_t range2 = !r ? 0x200 : (kind == 3 ? 0x400 : range);
    int32_t other = (p->side & 1) ^ 1;
    actLaneOpponents(other, p->posX, p->posZ, D, 16, static_cast<uint32_t>(range2) * static_cast<uint32_t>(range2));
    uint8_t found[2] = {matchState.sideChasers[other][0], matchState.sideChasers[other][1]};
    if (found[0] == 255)
        return D;
    bool two = found[1] != 255;
    int32_t aimD = p->act.passAim;
    int32_t ps = passSkill(p);
    int32_t b = 0;
    if (human(p) && !(kick::flags(p) & 1) && kick::turnError(p) < 64 && (!two || kind == 1))
        b = 4;
    else if (two)
        b = 2;
    int32_t N = 14 - (99 - ps) / 16;

    // The step: a human's aligned aim steps away from it; otherwise the
    // steps alternate, or go to the side away from the nearest opponent.
    bool checkedKind = kind == 1 || kind == 3 || kind == 4 || kind == 7 || kind == 9 || kind == 10;
    bool alignedAim = human(p) && (!checkedKind || d8(p->aimDir, aimD) <= 32);
    int32_t step = 0;
    bool alternate = false;
    if (alignedAim && !(d8(D, aimD) <= 12 || (r && d8(angleTo(p, r->posX, r->posZ), aimD) <= 12))) {
        step = stepSide(D, aimD);
    } else {
        int32_t offAxis = actMinInt(d8(D, 0), d8(D, 0x8000));
        if (offAxis > 48 && offAxis < 80) {
            b /= 2;
            N /= 2;
            if ((kind == 1 || kind == 4) && r && std::fabs(r->posZ) > std::fabs(p->posZ) &&
                depth(p, r->posX) > 9241.0f)
                b = -8;
        }
        if ((kind == 1 || kind == 4) && mtRandomPercent(static_cast<int16_t>(ps)) && d8(D, p->aimDir) <= 16) {
            int32_t steps = 0;
            step = -stepSide(laneAngle(byId(found[0]), &steps), D);
        } else {
            step = 0x0300;
            alternate = true;
        }
    }
    if ((kick::flags(p) & 4) && r && std::fabs(r->posZ) > 5160.0f) {
        int32_t toCentre = (r->posZ > 0.0f) == (mtCosMul(D, 256) >= 0) ? -1 : 1;
        step = toCentre * 0x0300;
        alternate = false;
    }

    for (int32_t round = 0, k = 1; round < N; round++) {
        bool moved = false;
        for (int i = 0; i < 2; i++) {
            PlayerObject *o = byId(found[i]);
            if (!o)
                break;
            int32_t steps = 0;
            int32_t ao = laneAngle(o, &steps);
            static const int32_t kFixed[] = {0, 0, 0, 16, 12, 10};
            int32_t m = steps <= 1 ? mtRandom(9) : steps == 2 ? mtRandom(9) + 4 : steps <= 5 ? kFixed[steps] : 8;
            if (o->outfield == 0)
                m += 4;
            if (d8(ao, D) < m + b) {
                D = (D + step * (alternate ? k : 1)) & 0xffff;
                moved = true;
                if (mode == 1 || i == 1)
                    break;
            }
        }
        if (!moved || !two)
            break;
        if (alternate) {
            step = -step;
            k++;
        }
    }

    // Two opponents left on one side of the lane but either side of an
    // aligned aim: the lane between them, when that is nearer the aim.
    PlayerObject *o1 = byId(found[0]), *o2 = byId(found[1]);
    if (alignedAim && o1 && o2) {
        int32_t s1 = 0, s2 = 0;
        int32_t a1 = laneAngle(o1, &s1), a2 = laneAngle(o2, &s2);
        if (stepSide(a1, D) == stepSide(a2, D) && stepSide(a1, aimD) != stepSide(a2, aimD)) {
            int32_t bis = (a1 + static_cast<int16_t>(a2 - a1) / 2) & 0xffff;
            if (d16(bis, aimD) < d16(D, aimD))
                D = bis;
        }
    }
    matchState.sideChasers[other][0] = found[0];
    matchState.sideChasers[other][1] = found[1];
    return D;
}

// The name the player actions call the lane search by.
int32_t actLaneBlockers(int32_t side, float x, float z, int32_t dir, int32_t maxAngle, uint32_t maxDistSq)
{
    return actLaneOpponents(side, x, z, dir, maxAngle, maxDistSq);
}
