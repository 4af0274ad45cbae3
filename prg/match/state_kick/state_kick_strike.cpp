// The kick strike of states 5 and 6, at the kick motion's contact frame:
// the set-up's target and strength become the ball's direction, speed, lift
// and spin, with errors drawn from the kicker's abilities, his footedness,
// the turn he still had to make and the pressure on him; then the ball is
// kicked and the possession and event bookkeeping updated.
#include <cmath>

#include "prg/match/ball/kick.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

PlayerObject *byId(uint8_t id) { return kick::none(id) ? nullptr : &motPlayers[id % MOT_ACTOR_COUNT]; }
int32_t isqrt(int64_t v) { return tI(mtSqrt(static_cast<float>(v))); }
bool strongFoot(const PlayerObject *p)
{
    return (p->motion->mirror ? 1u : 0u) == ((actAbilityWord(p, 7) >> 21) & 1u);
}

// The kicker's abilities and the draws shared by the error terms.
struct Strike {
    PlayerObject *k;
    PlayerObject *r;
    int32_t p, kp, g, pair;
    bool strong, pressured, firstTime, pairFailed;
};

int32_t directionError(const Strike &s, bool lofted)
{
    PlayerObject *k = s.k;
    int32_t E = (99 - s.p) * 10 + 4 * kick::turnError(k);
    if (!s.strong && lofted) {
        int32_t f = 0x400 - mtRandom(5 * s.p) / 0x800;
        E += f - mtRandom(10 * s.p);
    } else if (!s.strong) {
        E += actAbilityExtra(k, mtRandom(5 * s.p));
    }
    if (s.pressured)
        E += 0x500 - mtRandom(3 * s.g);
    if (s.pairFailed)
        E += 0x4de - 10 * s.p;
    uint16_t m = mid(k);
    if (m >= 674 && m <= 676)
        E = E * 32 / 16;
    return mtRandomSigned(E < 0 ? 0 : E);
}

// The distance the speed is solved for, with the speed error.
int32_t errDistance(const Strike &s, int32_t d)
{
    int32_t N = kick::turnError(s.k) / 2;
    if (s.pressured)
        N += 200 - mtRandom(2 * s.g);
    if (!s.strong)
        N += actAbilityExtra(s.k, 100);
    if (s.pairFailed)
        N += 100 - mtRandom((99 - s.p) / 2);
    int32_t e = mtRandom(N);
    bool up = s.strong && !s.pressured && mtRandom(3) == 0;
    if (!up)
        e = -e;
    return static_cast<int32_t>(static_cast<int64_t>(d) * (1000 + e) / 1000);
}

// Steered toward the aim, within 0x1800 of it, with the drawn error.
int32_t aimedDirection(const Strike &s, int32_t dist, bool lofted)
{
    PlayerObject *k = s.k;
    int32_t aim = kick::aim(k) & 0xffff;
    int32_t dir = turn(aim, actKickSteerLane(k, aim, dist, 0), 0x1800);
    kick::aimError(k) = actMaxInt(kick::aimError(k), d8(dir, aim));
    return actClampKickDirection(k, (dir + directionError(s, lofted)) & 0xffff) & 0xffff;
}

int32_t spinTerm(const Strike &s)
{
    if (kick::kind(s.k) != 3)
        return 0x100 - mtRandom(0x200);
    int32_t w = s.strong && s.k->speed > tired(s.k, 4096) ? -(0x1000 + mtRandom(0x600)) : -(0xc00 + mtRandom(0x400));
    if (s.strong && mtRandomPercent(static_cast<int16_t>(s.p - 20)))
        w -= 0x400 + mtRandom(0x400);
    return w;
}

int32_t throughLift(const Strike &s, int32_t L, int32_t d)
{
    int32_t a = actAbility(s.k, 3, 21, 40), b = actAbility(s.k, 4, 0, 50);
    L += mtRandom(8) + 16;
    L += mtRandom((99 - s.p) / 5);
    int32_t div = (a + 1536 + 2 * b) * 2 - mtRandom(2 * s.p);
    L += d / (div > 0 ? div : 1);
    return actMaxInt(32, actMinInt(80, L));
}


// Speed, lift and direction of a pass to a receiver; *used is the distance
// the speed was solved for (with the speed error).
void passKick(const Strike &s, bool lofted, int32_t *V, int32_t *L, int32_t *D, int32_t spin, int32_t *used)
{
    PlayerObject *k = s.k, *r = s.r;
    float tx, tz;
    int32_t kind = kick::kind(k);
    bool ground = kind == 2 || kind == 7 || kind == 9 || kind == 10;
    if (ground) {
        int32_t d0 = isqrt(mtDistSqF(ballObject.predX[0], ballObject.predZ[0], r->posX, r->posZ));
        float ahead = static_cast<float>(d0 >> 7);
        tx = r->posX + ahead * r->velX;
        tz = r->posZ + ahead * r->velZ;
        kick::lead(k) = 0;
        kick::aim(k) = mtAngleTo(ballObject.predX[0], ballObject.predZ[0], tx, tz);
    } else {
        tx = static_cast<float>(kick::targetX(k));
        tz = static_cast<float>(kick::targetZ(k));
    }
    // A lofted kick is measured from the ball, a ground kick from its next
    // point.
    float bx = lofted ? ballObject.posX : ballObject.predX[0];
    float bz = lofted ? ballObject.posZ : ballObject.predZ[0];
    int32_t dist = isqrt(mtDistSqF(bx, bz, tx, tz));
    *D = aimedDirection(s, dist, lofted);
    int32_t ed = errDistance(s, dist);
    *used = ed;
    int32_t sw = actKickSwerve(k);
    int32_t recvSpeed = mtRandomPercent(static_cast<int16_t>(s.pair))
                            ? r->topSpeed - 0xc0
                            : r->topSpeed - 0x100 + mtRandom(32 * kick::aimError(k) + 12 * (99 - s.p));
    if (lofted) {
        *L = actKickLiftForDistance(k, ed, 0x180);
        *L = kind == 3 ? throughLift(s, *L, ed) : actMinInt(*L, 24);
        *V = actKickLoftedSpeed(k, r, *D, spin, actKickSpeedCap(k, *D, 0x7400), 0x1800, recvSpeed, 0x2000, ed, 0,
                                *L);
        return;
    }
    bool oppNear = actNearestOpponentDistSqAt(r, r->posX, r->posZ) < 1536u * 1536u;
    int32_t v;
    if (kick::lead(k) != 0 || (kick::flags(k) & 1)) {
        v = ed * 160 / 144 + sw / 2 + (oppNear ? 0x1c00 : 0x1800);
    } else {
        v = 0x1a00 + (ed > 0x400 ? (ed - 0x400) / 2 : 0) + sw;
        if (oppNear)
            v += 5 * s.kp + 0x400;
    }
    v -= 0x80 * kick::aimError(k);
    int32_t less = 0;
    if (r->actState == ACT_ST_THROW_IN || actKickAlongTouchline(ballObject.direction, ballObject.posZ))
        less = 0x1800;
    v -= less;
    *L = actKickLiftForDistance(k, ed, 0x180);
    int32_t cap = actKickSpeedCap(k, *D, sw + 0x7000 - 0x80 * kick::aimError(k) - less);
    *V = actKickLoftedSpeed(k, r, *D, spin, cap, 0x1000, recvSpeed, actMinInt(v, cap), ed, 0, *L);
}

// The other player of the kicker's side near the kick's end point receives.
void endPointReceiver(PlayerObject *k, int32_t D, int32_t d, bool cross)
{
    float ex = cross ? static_cast<float>(kick::targetX(k)) : ballObject.posX + static_cast<float>(mtCosMul(D, d));
    float ez = cross ? static_cast<float>(kick::targetZ(k)) : ballObject.posZ + static_cast<float>(mtSinMul(D, d));
    if (cross)
        mtTeamAi.nearestTwoToPoint(k->side & 1, ex, ez, 0);
    else
        mtTeamAi.findChasers(k->side & 1, ex, ez, D, 24, static_cast<uint32_t>(d) * static_cast<uint32_t>(d));
    int32_t o = actOtherChaserId(k);
    kick::receiver(k) = o == k->id ? 255 : static_cast<uint8_t>(o);
    matchState.passTargetX = tI(ex);
    matchState.passTargetZ = tI(ez);
}

}  // namespace

int32_t actKickPressured(PlayerObject *k)
{
    PlayerObject *keeper = &motPlayers[mtOtherTeamFirstId(k->id)];
    if (actDistSqToOpposingKeeper(k) < 512u * 512u &&
        d8(angleTo(k, keeper->posX, keeper->posZ), actAngleToAttackedGoal(k)) <= 48)
        return 1;
    // Body contact (the separation marks both players of any touching pair,
    // team-mates too) is pressure however far the nearest opponent's feet are.
    if (k->bumped != 0)
        return 1;
    PlayerObject *o = actNearestOpponentTo(k, k->posX, k->posZ);
    if (!o)
        return 0;
    uint8_t st = o->actState;
    if (st != ACT_ST_CHALLENGE && st != ACT_ST_SLIDE && st != ACT_ST_WALL && st != ACT_ST_SLIDE_AT_CHASER &&
        st != ACT_ST_SLIDE_REACH)
        return 0;
    uint32_t d2 = distSqTo(k, o->posX, o->posZ);
    bool close = d2 < 256u * 256u || (d2 < 384u * 384u && d8(angleTo(k, o->posX, o->posZ), k->facing) <= 80);
    if (!close)
        return 0;
    return mtRandomPercent(static_cast<int16_t>(actAbility(o, 1, 18, 50))) ? 0 : 1;
}

int32_t actKickSpeedCap(PlayerObject *k, int32_t direction, int32_t speed)
{
    int32_t off112 = d8(direction, ballObject.direction) >= 112 ? 1 : 0;
    int32_t head = actAbility(k, 5, 14, 40);
    switch (mid(k)) {
    case 242: return actMinInt(speed * 8 / 10, 0x3000);
    case 210: return 0x9000;
    case 212: case 247: return 0x4800;
    case 216: case 236: return 0x7000;
    case 230: case 232: case 263: return 0x5000;
    case 674: case 675: case 676: return 10 * head + 0x4400 + off112 * 0x1000;
    case 499: case 737: case 766: return actMaxInt(ballObject.speed - 0x1000, 0x3000);
    default: return speed;
    }
}

namespace {

// The per-motion cap of the kicked speed; some motions also lower the touch
// counter or slow the motion (to 0.8 of the clip's base rate: the kick
// motion was started at the rate that met the ball, not at its base).
int32_t motionCap(PlayerObject *k, int32_t V, int32_t D, bool cross, bool strong)
{
    int16_t &tc = matchState.touchCount;
    int32_t off112 = d8(D, ballObject.direction) >= 112 ? 0x0c00 : 0;
    int32_t head = actAbility(k, 5, 14, 40);
    auto cap = [&](int32_t c) { return actMinInt(V, c); };
    switch (mid(k)) {
    case 180: tc = static_cast<int16_t>(tc - 4); return cap(0x4000);
    case 181: tc = static_cast<int16_t>(tc - 4); return cap(0x4ccc);
    case 210: return cap(0x9000);
    case 212: case 247: return cap(0x4800);
    case 216: case 223: case 226: case 227: return cap(0x8000);
    case 217: return cap(cross ? 0x7800 : 0x6800);
    case 218: case 225: case 234: case 235: case 237: case 241: return cap(cross ? 0x7000 : 0x6000);
    case 230: case 232: case 263: case 969: case 970: return cap(0x5000);
    case 233: case 239: case 240: return cap(cross ? 0x6000 : 0x4a00);
    case 236: return cap(0x7000);
    case 242: return actMinInt(V * 8 / 10, 0x3000);
    case 576: tc = static_cast<int16_t>(tc - 2); return cap(strong || cross ? 0x6000 : 0x4a00);
    case 674: case 675: return cap(10 * head + 0x5800 + off112);
    case 676: case 863: return cap(0x5c00);
    case 971:
        tc = static_cast<int16_t>(tc - 4);
        if (V > 0x3000)
            return actMaxInt(0x3000, actMinInt(V, ballObject.speed * 8 / 10));
        k->motion->rate = 0.8f * motGetClipRate(971);
        return V;
    case 974:
        tc = static_cast<int16_t>(tc - 4);
        if (V < 0x3000)
            k->motion->rate = 0.8f * motGetClipRate(974);
        return actMaxInt(0x2800, actMinInt(V, 0x5000));
    default: return cap(0x7400);
    }
}

}  // namespace

void actKickStrike(PlayerObject *k)
{
    uint8_t kind = kick::kind(k), asked = kind;
    PlayerObject *r = byId(kick::receiver(k));
    if (!r && kind != 5 && kind != 8)
        kick::kind(k) = kind = 6;
    Strike s{k, r, actAbility(k, 3, 7, 30), actAbility(k, 3, 14, 50), actAbility(k, 1, 18, 50),
             r ? actTeammatePairValue(k, r) + 1 : 0, strongFoot(k), actKickPressured(k) != 0,
             (kick::flags(k) & 1) != 0, false};
    s.pairFailed = s.firstTime && !mtRandomPercent(static_cast<int16_t>(s.pair - 50));
    int32_t W = spinTerm(s);
    int32_t D = kick::aim(k) & 0xffff, V = 0x4000, L = 0, used = 0;
    switch (kind) {
    case 5: {
        int32_t td = isqrt(mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), kick::targetX(k), kick::targetZ(k)));
        int32_t d = actMaxInt(actMinInt(td, kick::strength(k)), 0x800);
        D = actClampKickDirection(k, D) & 0xffff;
        // The arrival speed asked grows with the cross ability (the cross
        // state's own ability value).
        int32_t crossAbility = actAbility(k, 3, 21, 40);
        V = actMinInt(actKickSpeedForDistance(k, d, mtRandom(0x2000) + 0x3800 + 2 * crossAbility, 0), 0x7400);
        L = actKickLiftForDistance(k, d, 0x1e0);
        used = d;
        break;
    }
    case 6: case 8: {
        int32_t d = kind == 8 ? kick::strength(k) : 0x1000;
        if (kind == 6)
            D = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? actKickSteerLane(k, D, 0x1000, 0)
                                                                : ballObject.direction;
        D = actClampKickDirection(k, D & 0xffff) & 0xffff;
        if (kind == 8) {
            V = actMinInt(actKickSpeedForDistance(k, d, (kick::turnError(k) + 0x1c0) * 16 + d, 0), 0x7800);
            kick::lead(k) = d8(kick::aim(k), k->aimDir) > 32 ? 0 : 0x200;
        } else {
            V = 0x4000;
        }
        L = actKickLiftForDistance(k, d, 0x180);
        if (asked == 3)
            L = throughLift(s, L, d);
        used = d;
        break;
    }
    default: {
        bool lofted = kind == 1 || kind == 3 || kind == 4;
        passKick(s, lofted, &V, &L, &D, W, &used);
        break;
    }
    }
    matchState.touchCount = static_cast<int16_t>(-2 - (s.firstTime ? mtRandom(3) : 0));
    V = motionCap(k, V, D, kind == 5, s.strong);
    if (V < 0x1800) {
        V = 0x1800;
        L = 0;
    }
    ballObject.curveSide = static_cast<uint16_t>(D - k->facing) <= 0x8000 ? 1 : 0;
    ballObject.curveCount = static_cast<uint16_t>(88 + mtRandom(40));
    int32_t K = actCurlOffset(D, 2 * L);
    ballObject.spin = W;
    ballObject.posY = ballObject.predY[0];
    ballKick(k, K, V, L, 0);
    actMarkKick();
    ballObject.state = BALL_TOUCHED;
    if (kind == 3 || kind == 12) {
        ballContactKindSet(2);
        ballLandingPointPublish();
    } else if (kind == 5) {
        ballContactKindSet(0);
        ballObject.kindCountdown = 1;
    } else {
        ballContactKindSet(1);
    }
    matchState.bounceCount = 0;
    mtEffectCue(3);
    kick::step(k) = 3;
    ballObject.touchLock = 8;
    if (kind == 5 || kind == 6 || kind == 8)
        endPointReceiver(k, D, used, kind == 5);
    kick::strength(k) = used;
    if (kind == 1)
        matchState.kickOrigin = 9;
    else if (kind == 3)
        matchState.kickOrigin = 16;
    // A set piece played on through this state (the pass from the spot of
    // a free kick, corner or goal kick) has now been taken: play resumes,
    // the restart's offside snapshot kept.  Only once the restart has been
    // laid out: a kick still running when the ball went out, struck during
    // the restart's delay or walk, takes nothing, or play would resume
    // before the restart's set-up had run (and released the statistics'
    // hold on the restart).
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    bool setPiece = ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK;
    if (setPiece && mtRestartState.restartTaken)
        mtSetPieceResetPlay();
}

// Within 32/256 of +z or beyond 96/256 of it: along the z axis either way.
int32_t actKickAlongTouchline(int32_t dir, float z)
{
    int32_t off = d8(dir, 0xc000);
    return (off <= 32 || off > 96) && std::fabs(z) > 7961.0f ? 1 : 0;
}
