// Set-piece decisions: the computer taker's choice, the pad's buttons as a
// choice, the power, aim and curl of a set-piece kick, receivers, the
// two-man partner, and the small tests the set-piece state and the AI use.
#include "prg/match/restart/setpiece.h"

#include <cmath>

#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

SetPieceContext mtSetPiece;

// ---------------------------------------------------------------------------
// Shared notation.

int32_t spSign(const PlayerObject *p) { return p->side ? -1 : 1; }
bool spValidId(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT; }
bool spComputer(const PlayerObject *p) { return p->padSlot >= MOT_NO_PAD; }
// Ability word n of the record is word n + 1 to actAbility and actAbilityWord.
int32_t spLeftFoot(const PlayerObject *p) { return int32_t((actAbilityWord(p, 7) >> 21) & 1); }
int32_t spAcc(const PlayerObject *p) { return actAbility(p, 6, 20, 50); }
int32_t spA4(const PlayerObject *p) { return actAbility(p, 5, 21, 50); }
float spGoalX(const PlayerObject *p) { return float(spSign(p)) * 13465.0f; }

float spBallGoalDistSq(const PlayerObject *p)
{
    return mtDistSqF(ballObject.posX, ballObject.posZ, spGoalX(p), 0.0f);
}

int32_t spBallGoalDist(const PlayerObject *p) { return int32_t(std::sqrt(spBallGoalDistSq(p))); }

void spBallRestAt(float x, float z)
{
    ballObject.posX = x;
    ballObject.posY = 0.0f;
    ballObject.posZ = z;
    ballObject.spin = ballObject.speed = 0;
    ballObject.curveCount = 0;
    ballObject.state = 0;
}

int32_t spIsTeamTaker(const PlayerObject *p)
{
    return p->team <= 1 && g_teamSheet[p->team].setPieceTakers[0] == p->squadSlot ? 1 : 0;
}

bool spTrainingKind0Variant1() { return mtTrainingKind0Variant1() != 0; }

static void holdDirection(PlayerObject *p, uint32_t dir)
{
    p->inputHeld = (p->inputHeld & ~uint32_t(MT_PAD_DIR_MASK)) | dir;
}

static uint32_t heldDirection(const PlayerObject *p) { return p->inputHeld & MT_PAD_DIR_MASK; }

// The signed 16-bit difference u - v taken as unsigned is below 32769.
static bool wrapsBelowHalf(int32_t u, int32_t v) { return uint16_t(u - v) < 32769u; }

// ---------------------------------------------------------------------------
// The context.

void mtSetPieceContextReset()
{
    mtSetPiece = SetPieceContext{};
    mtSetPiece.styleKick = 1;
}

void mtSetPiecePromptSet(uint8_t v)
{
    mtSetPiece.prompt = v;
    if (v == 0)
        mtSetPiece.styleKick = 1;
}

int32_t mtTwoManPromptActive() { return mtSetPiece.prompt == 1 || mtSetPiece.prompt == 2 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Computer decision.

// The last of the ten team-mates after the side's first id who is shown,
// lies within 47 x 256 of the taker's view angle and is graded above 3 as
// a pass option for the taker (the option scan just made); 255 none.
static uint8_t openMateInView(const PlayerObject *t)
{
    uint8_t found = MT_NO_ACTOR;
    int first = t->side ? 12 : 1;
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (id == t->id || !mtActorShown(q))
            continue;
        int32_t dir = mtAngleTo(t->posX, t->posZ, q->posX, q->posZ);
        if (mtAngleDiff8(dir, t->viewAngle) <= 47 && q->ai.passGrade > 3)
            found = uint8_t(id);
    }
    return found;
}

// The drill's receiver: the chosen one when he is ahead of the taker, else
// a shot from deep in the attacked half, else the first drill player of
// the other side takes the ball.
// The first of the side's chasers toward the ball along the taker's facing
// (window 48, within 4096), 255 when none.
static uint8_t firstChaserTowardBall(const PlayerObject *t)
{
    int side = t->side ? 1 : 0;
    mtTeamAi.findChasers(side, mtBallX(), mtBallZ(), t->facing, 48, 16777216u);
    return matchState.sideChasers[side][0];
}

static void trainingReceiver(PlayerObject *t)
{
    float ss = float(spSign(t));
    uint8_t r = t->match.receiverId;
    if (spValidId(r) && r != t->id) {
        const PlayerObject *q = &motPlayers[r];
        bool active = mtActorShown(q) && q->actState != ACT_ST_OFF_PITCH;
        if (active && (ss * (q->posX - t->posX) >= 2000.0f || ss * q->posX >= 8241.0f))
            return;
    }
    if (ss * t->posX > 7241.0f) {
        t->inputPressed = SP_BUTTON_SHOT;
        return;
    }
    int first = t->side ? 1 : 12;
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!mtActorShown(q) || q->actState == ACT_ST_OFF_PITCH || !mtPlayerTakesPart(q))
            continue;
        uint8_t *focus = matchState.padFocusId[t->side ? 1 : 0];
        focus[0] = focus[1] = uint8_t(id);
        t->match.receiverId = uint8_t(id);
        return;
    }
}

void mtSetPieceCpuDecide(PlayerObject *t)
{
    float d2 = spBallGoalDistSq(t);
    t->match.kickCurve = 0;
    if (gameSettings.matchType == 5 && spTrainingKind0Variant1()) {
        t->inputPressed = SP_BUTTON_PASS;
        return;
    }
    bool noPass = false;
    // The angle differences below are taken round the circle: side 0's play
    // angle 0 lies beside the angles just under it.
    int32_t goalDir = mtAngleTo(ballObject.posX, ballObject.posZ, spGoalX(t), 0.0f);
    if (matchState.setPieceFlag == 1 && t->actSub == 1) {
        if (mtAngleDiff(t->aimDir, goalDir) / 256 < 41) {
            if (mtRandom(100) < 70) {
                t->inputPressed = SP_BUTTON_TWO_MAN;
                return;
            }
        } else {
            noPass = true;
        }
    }
    int style = t->match.setPieceStyle;
    if (style == 2) {
        t->inputPressed = SP_BUTTON_SHOT;
        return;
    }
    if (style >= 3 && style <= 5 && d2 < 8192.0f * 8192.0f && std::fabs(ballObject.posZ) <= 4392.0f) {
        t->inputPressed = SP_BUTTON_SHOT;
        return;
    }
    if (d2 < 8704.0f * 8704.0f) {
        int32_t diff = mtAngleDiff(t->match.kickAim, t->aimDir) / 256;
        if (diff < 41) {
            if (spA4(t) > 79 || diff < 25 || d2 < 5888.0f * 5888.0f || mtRandom(2) != 0) {
                t->inputPressed = SP_BUTTON_SHOT;
                return;
            }
        } else if (mtRandom(16) == 0 && firstChaserTowardBall(t) != MT_NO_ACTOR) {
            t->inputPressed = SP_BUTTON_PASS;
            return;
        }
    }
    int32_t p = spAcc(t) + 100;
    if (45326556.0f < d2 && d2 < 181306224.0f)
        p /= 2;
    actPerceptionRefresh(t, 1);
    mtCpuAi.optionScan(t);
    if (mtRandom(p) <= spSetPiecePassTendency(t->team & 1) && !noPass) {
        uint8_t r = openMateInView(t);
        if (r != MT_NO_ACTOR) {
            t->match.receiverId = r;
            t->inputPressed = SP_BUTTON_PASS;
            return;
        }
    }
    t->inputPressed = SP_BUTTON_LONG;
    int side = t->side ? 1 : 0;
    mtTeamAi.nearestTwoToPoint(side, float(spSign(t)) * 10777.0f, float(mtRandomSigned(2048)), 0);
    uint8_t r = mtCpuAi.keyPlayerOfSide(t->team & 1, 6);
    if (r != 0 && !mtAiSup.inAttackZone(&motPlayers[r]))
        r = 0;
    if (r == 0)
        r = uint8_t(actOtherChaserId(t));
    t->match.receiverId = r;
    if (gameSettings.matchType == 5 && mtTrainingKindIs0())
        trainingReceiver(t);
}

// ---------------------------------------------------------------------------
// Choice from input.

int32_t mtSetPieceChoiceFromInput(PlayerObject *t)
{
    uint32_t b = t->inputPressed;
    if (b & SP_BUTTON_PASS)
        return 0;
    if (spTrainingKind0Variant1())
        return 255;
    if (b & SP_BUTTON_CHIP)
        return 1;
    if ((b & SP_BUTTON_SHOT) && ballObject.posX * float(spSign(t)) > 0.0f)
        return 2;
    if (b & SP_BUTTON_LONG)
        return 3;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK && mtTwoManPromptActive() && (b & SP_BUTTON_TWO_MAN))
        return 5;
    return 255;
}

// ---------------------------------------------------------------------------
// Power.

int32_t mtSetPieceCpuPowerFor(int32_t d, int32_t style)
{
    if (d <= 5888)
        return (d - 4608 > 0 ? d - 4608 : 0) / 192 + 204;
    if (d <= 7168)
        return (d - 5888) / 160 + 240;
    return (d - 7168) / 160 + (style == 2 ? 280 : 264);
}

// Within n x 256 of a (the stick angle tests).
static bool within(int32_t angle, int32_t a, int32_t n) { return mtAngleDiff8(angle, a) <= n; }

void mtSetPieceKickPower(PlayerObject *t)
{
    mtSetPiece.drivenKick = 0;
    int32_t acc = spAcc(t);
    int style = t->match.setPieceStyle;
    bool computer = spComputer(t);
    // Two rules in turn: forward, from far out or at a moving ball, replaces
    // the back a close taker holds.
    if (computer) {
        int32_t e = spBallGoalDist(t) + mtRandom(1024);
        if (style != 2 && e <= 5888)
            holdDirection(t, 4);
        if (e >= 7168 || ballObject.speed != 0)
            holdDirection(t, 1);
    }
    int32_t value;
    int32_t s = t->stickLevel;
    if (s != 0 && within(t->stickAngle, 49152, 31)) {
        value = (16 - s) * 16 + mtRandom((99 - acc) / 10 * 4 + 8);
    } else if (s != 0 && within(t->stickAngle, 16384, 31)) {
        value = s * 4 + 256 + mtRandom((99 - acc) / 10 * 2 + 4);
    } else {
        uint32_t dir = heldDirection(t);
        if (dir & 4) {
            value = 204;
        } else if (dir & 1) {
            value = style == 2 ? 306 : 272;
            mtSetPiece.drivenKick = 1;
        } else {
            value = 244;
        }
        value = value * (100 + mtRandomSigned((99 - acc) / 10 + 2)) / 100;
        if (t->inputHeld & SP_BUTTON_DRIVE) {
            mtSetPiece.drivenKick = 1;
            value = value * 105 / 100;
        } else if (t->inputHeld & SP_BUTTON_SOFT) {
            value = value * 100 / 105;
        }
    }
    if (computer)
        value = mtSetPieceCpuPowerFor(spBallGoalDist(t), style) + mtRandomSigned(acc / 10);
    int32_t cap = style == 2 ? 316 : 304;
    if (value > cap)
        value = cap;
    matchState.kickPowerValue = uint16_t(value);
}

// ---------------------------------------------------------------------------
// Shot aim.

static int32_t signOfZ(float z) { return z < 0.0f ? -1 : 1; }
static int32_t signOfI(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
static int32_t signOfF(float v) { return v < 0.0f ? -1 : (v > 0.0f ? 1 : 0); }

void mtSetPieceCpuShotAim(PlayerObject *t)
{
    int32_t a4 = spA4(t);
    int32_t left = spLeftFoot(t);
    int32_t f = left ? -1 : 1;
    int32_t ss = spSign(t);
    mtSetPieceKickPower(t);
    int32_t D = spBallGoalDist(t);
    const PlayerObject *keeper = &motPlayers[t->side ? 1 : 12];
    int32_t s = std::fabs(keeper->posZ) <= 256.0f ? signOfZ(t->posZ) : -signOfZ(keeper->posZ);
    if (mtRandom(6) == 0 && mtRandomPercent(int16_t(actAbility(t, 5, 0, 40))))
        s = -s;
    // The aimed z keeps the fraction of the 704.25 base: only the stored
    // word is whole.
    float z;
    bool skip5 = false;
    int style = t->match.setPieceStyle;
    if (style == 2) {
        int32_t m = a4 > 89 && mtRandom(100) < 31 ? 112 : 88;
        z = float(s * 883 - f * ss * (a4 * m / 10));
    } else {
        int32_t level = matchSetup.cpuLevel;
        float z0;
        if (level <= 1)
            z0 = float(s * 313);
        else if (level == 3)
            z0 = float(s) * (704.25f - float(mtRandom(187)));
        else if (level >= 4)
            z0 = float(s) * 704.25f;
        else
            z0 = float(s) * (704.25f - float(mtRandom(313)));
        if (level >= 3 && D <= 5120)
            z0 += float(s * 128);
        int32_t m = D >= 6912 ? (D / 256) * 4 - 36 : 72;
        if ((heldDirection(t) & 1) || (t->inputHeld & SP_BUTTON_DRIVE))
            m -= 32;
        int32_t c = f * ss * (a4 * m / 10 - 128 + ((99 - a4) / 10) * (a4 / 10 + 21));
        if (std::fabs(z0) >= 939.0f && signOfZ(t->posZ) != s) {
            int32_t toPost = mtAngleTo(0.0f, 0.0f, float(ss) * 13465.0f, float(s) * 939.0f);
            bool below = wrapsBelowHalf(toPost, t->aimDir);
            if (int32_t(below) == left) {
                int32_t grow = (a4 / 99) * 768 + 832;
                c += c < 0 ? -grow : grow;
                z = z0 + float(c);
            } else {
                z = z0 + float(c + signOfI(c) * ((a4 / 99) * 256 + 128));
                skip5 = true;
            }
        } else {
            z = z0 + float(c);
        }
    }
    // A moving ball (a two-man touch) pulls the aim in, whatever the style.
    // Nothing in the step changes its own condition: it is applied once
    // (repeating it would never end while the ball moves).
    if (!skip5 && ballObject.speed != 0 && int32_t(wrapsBelowHalf(t->ballAngle, t->facing)) != left)
        z += float((-232 * signOfF(z) - mtRandom(99 - spAcc(t))) * 2);
    int32_t aim = mtAngleTo(ballObject.posX, ballObject.posZ, float(ss) * 13465.0f, z);
    t->match.shotAim = uint16_t(aim);
    t->match.kickAim = aim;
    t->match.kickCurve = int32_t(z);
    mtSetPieceAimPoint(t);
}

// ---------------------------------------------------------------------------
// Curl and accuracy.

void mtSetPieceCurveChoice(PlayerObject *t, int32_t aim)
{
    bool mirror = t->motion->mirror != 0;
    if (spComputer(t)) {
        int style = t->match.setPieceStyle;
        int32_t a4 = spA4(t);
        int code = 0;
        if (style == 2)
            code = 1;
        else if (style >= 3 && style <= 5)
            code = 2;
        else if (style > 5)
            code = a4 > 74 || mtRandom(a4) > 34 ? 2 : 0;
        else if (actAbility(t, 11, 14, 0) >= 80 || mtRandomPercent(int16_t(a4 + 20)) || mtRandom(3) == 0)
            code = 2;
        if (code == 1)
            holdDirection(t, mirror ? 8 : 2);
        else if (code == 2)
            holdDirection(t, mirror ? 2 : 8);
    }
    uint32_t dir = heldDirection(t);
    if (dir & (2 | 8)) {
        ballObject.curveSide = (dir & 8) ? 1 : 0;
        if (t->match.setPieceStyle != 2 && int32_t(mirror) != (ballObject.curveSide ^ 1))
            ballObject.curveCount = uint16_t(160 - mtRandom(48));
        else
            mtSetPieceAccuracy(t);
        return;
    }
    actKickFlightTuning(t, aim, 0);
}

void mtSetPieceAccuracy(PlayerObject *t)
{
    int32_t a4 = spA4(t);
    int32_t b = 98;
    if (mtRandomPercent(int16_t(a4))) {
        int32_t h = actAbility(t, 6, 7, 60);
        if (spIsTeamTaker(t))
            h += 10;
        if (h > 99)
            h = 99;
        if (mtRandomPercent(int16_t(h))) {
            const MatchPlayerRecord *rec = mtPlayerRecordOf(t);
            int32_t cond = rec ? rec->condition : 2;
            b = cond <= 2 && mtRandomPercent(int16_t(30 - 6 * cond)) ? 88 : 94;
        }
    }
    int32_t amount = -10 * a4 / 99 + b - int32_t((actAbilityWord(t, 11) >> 15) & 0x3f);
    int kind = t->match.setPieceKind;
    int32_t growth;
    if (spComputer(t))
        growth = mtRandom(kind >= 3 && kind <= 5 ? amount / 10 : amount / 6);
    else
        growth = mtRandom(amount / 4);
    ballObject.curveCount = uint16_t(amount + growth);
}

// ---------------------------------------------------------------------------
// Aim point.

void mtSetPieceAimPoint(PlayerObject *t)
{
    // The run to the goal line is counted in whole steps of the aim's x
    // part (integer division), then z is held within the touchlines
    // (8729): a near vertical aim would otherwise give points millions of
    // units off the pitch.
    float bx = ballObject.posX, bz = ballObject.posZ;
    float L = bx < 0.0f ? -13465.0f : 13465.0f;
    int32_t c = mtCosMul(t->match.kickAim, 256);
    int32_t s = mtSinMul(t->match.kickAim, 256);
    float z;
    if (c == 0) {
        z = t->match.kickAim <= 32768 ? -8729.0f : 8729.0f;
    } else {
        int32_t steps = int32_t(13465.0f - std::fabs(bx)) / std::abs(c);
        z = bz + float(steps * s);
        if (z > 8729.0f)
            z = 8729.0f;
        if (z < -8729.0f)
            z = -8729.0f;
    }
    t->match.aimPointX = int32_t(L);
    t->match.aimPointZ = int32_t(z);
    t->match.shotAim = uint16_t(mtAngleTo(t->posX, t->posZ, float(t->match.aimPointX), float(t->match.aimPointZ)));
}

// ---------------------------------------------------------------------------
// Receivers and the partner.

uint8_t mtSetPieceReceiverInCone(PlayerObject *p, int32_t aim)
{
    uint8_t best = MT_NO_ACTOR;
    int64_t bestScore = 0;
    int first = p->side ? 12 : 1;
    for (int id = first; id < first + 11; id++) {
        PlayerObject *q = &motPlayers[id];
        if (id == p->id || actIsBusy(q))
            continue;
        float d2 = mtDistSqF(p->posX, p->posZ, q->posX, q->posZ);
        if (d2 > 10240.0f * 10240.0f)
            continue;
        int32_t dir = mtAngleTo(p->posX, p->posZ, q->posX, q->posZ);
        if (mtAngleDiff8(dir, p->aimDir) > 56)
            continue;
        int32_t diff = mtAngleDiff8(dir, aim);
        if (diff > 47)
            continue;
        int64_t score = int64_t(std::sqrt(d2));
        if (diff > 16)
            score *= diff;
        if (best == MT_NO_ACTOR || score <= bestScore) {
            best = uint8_t(id);
            bestScore = score;
        }
    }
    return best;
}

uint8_t mtSetPieceReceiverChoose(PlayerObject *p, int32_t firstAim, int32_t secondAim)
{
    uint8_t r = mtSetPieceReceiverInCone(p, firstAim);
    if (r == MT_NO_ACTOR)
        r = mtSetPieceReceiverInCone(p, secondAim);
    if (r != MT_NO_ACTOR)
        return r;
    mtTeamAi.nearestTwoToPoint(p->side ? 1 : 0, ballObject.posX, ballObject.posZ, 0);
    return uint8_t(actOtherChaserId(p));
}

uint8_t mtSetPiecePartnerChoose(PlayerObject *k)
{
    matchState.secondActorId = MT_NO_ACTOR;
    int first = k->side ? 12 : 1;
    uint8_t cand[11];
    int n = 0, outfield = 0;
    for (int i = 0; i < 11; i++) {
        PlayerObject *q = &motPlayers[first + i];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(q);
        if (q->id == k->id || !rec || !rec->onPitch || q->actState == ACT_ST_OFF_PITCH || !mtActorShown(q))
            continue;
        if (i + 1 == mtSetPiece.partnerMark)
            return q->id;
        cand[n++] = uint8_t(i);
        outfield += q->outfield != 0;
    }
    if (n == 0)
        return MT_NO_ACTOR;
    int bestI = -1;
    int32_t best = -1;
    for (int j = 0; j < n; j++) {
        const PlayerObject *q = &motPlayers[first + cand[j]];
        if (outfield >= 2 && q->outfield == 0)
            continue;
        int32_t a = actAbility(q, 6, 20, 50);
        if (a >= best) {
            best = a;
            bestI = cand[j];
        }
    }
    mtSetPiece.partnerMark = uint8_t(bestI + 1);
    return uint8_t(first + bestI);
}

void mtSetPieceHandOver(PlayerObject *partner)
{
    uint8_t kid = matchState.kickerId;
    if (!spValidId(kid))
        return;
    PlayerObject *k = &motPlayers[kid];
    switch (k->match.setPieceKind) {
    case 1:
        partner->act.passAim = k->act.passAim;
        partner->match.kickVariant = k->match.kickVariant;
        break;
    case 2:
        partner->match.setPieceKind = 2;
        partner->match.kickPower = k->match.kickPower;
        break;
    case 4: partner->match.kickPower = k->match.kickPower; break;
    default: break;
    }
    partner->match.kickAim = k->match.kickAim;
    partner->match.setPieceKind = k->match.setPieceKind;
    mtSetPieceAimPoint(partner);
    partner->actSub = 2;
    matchState.ballOwnerId = partner->id;
    matchState.padFocusId[partner->side ? 1 : 0][0] = partner->id;
    matchState.kickerId = partner->id;
    matchState.secondActorId = kid;
    matchState.ballHolderId = 0;
    ballTouchRecord(partner->id);
    k->actSub = 57;
}

// ---------------------------------------------------------------------------
// Aim by the pad.

void mtSetPieceAimFromStick(PlayerObject *t)
{
    if (spComputer(t) || t->stick2Level == 0)
        return;
    int32_t aim = t->match.kickAim;
    if (within(t->stick2Angle, 0, 32))
        aim -= 64;
    else if (within(t->stick2Angle, 32768, 32))
        aim += 64;
    int32_t d = int16_t(uint16_t(aim - t->targetFacing));
    if (d > 6144)
        aim = t->targetFacing + 6144;
    else if (d < -6144)
        aim = t->targetFacing - 6144;
    t->match.kickAim = aim & 0xffff;
}

void mtSetPieceAimCorrect(PlayerObject *t)
{
    t->act.passAim = uint16_t(t->match.kickAim);
    if (spComputer(t) || matchState.curDirBits == 0)
        return;
    // Measured from the side's direction of play, not from the facing.
    int32_t play = t->aimDir;
    int32_t o = mtPlayerFacingOctant(t) + (play == 0 ? 49152 : 16384);
    int32_t diff = mtAngleDiff(play, o);
    if (diff > 16384)
        return;
    if (diff > 12743)
        diff = 12743;
    if (uint16_t(o - play) <= 32768)
        t->act.passAim = uint16_t(play + diff);
    else
        t->act.passAim = uint16_t(play - diff);
}

// ---------------------------------------------------------------------------
// Small tests.

int32_t mtSetPieceInterrupted()
{
    uint8_t last = matchState.lastTouchers[0];
    uint8_t kid = matchState.kickerId;
    if (last > 22)
        return 1;
    if (spValidId(last) && spValidId(kid) && motPlayers[last].side != motPlayers[kid].side)
        return 1;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && mtTwoManPromptActive() &&
        last != matchState.secondActorId) {
        mtSetPiece.twoManReady = 0;
        return 1;
    }
    return 0;
}

// The set piece's kick was judged for offside in the restart's phase, just
// before this resumption: its marks are kept, and so is a call the kick made
// at once (the pass to a player offside, stamped with this frame), which the
// resumption's clearing of the window would otherwise drop without a flag.
// A window left from before the stoppage is still cleared.
void mtSetPieceResetPlay()
{
    uint8_t side = matchState.offsideSide;
    uint16_t mask = matchState.offsideMask;
    int32_t window = matchState.offsideWindow;
    bool calledByTheKick = window != 0x7fff && matchState.offsideFrame == int32_t(gameSettings.matchFrame);
    mtPlayersResetForRestart();
    matchState.offsideSide = side;
    matchState.offsideMask = mask;
    if (calledByTheKick)
        matchState.offsideWindow = window;
    gameSettings.restartPrompt = 1;
}

// A pass from the spot of a free kick, corner or goal kick is played on by
// the kick state (5 or 6), which resumes play at its strike.  The still ball
// can leave the spot another way first: the waiting kicker's reception takes
// it within his reach and knocks it on, or his kick motion's contact misses
// and the ball comes off his body, and he settles (state 24) without it.
// Or the kick state gives up on the ball without a strike (its wait runs
// out, or its motion ends) and hands him to the free run (1), the run to a
// target (7) or the chase of a loose ball (27), where his touch sets it
// rolling.  Or the ball coming off his body knocks him over (16) in the
// frame it rolls away, and by the time he is up it lies still again.  The
// set piece has been taken all the same; without this the
// restart would wait for ever for a strike that never comes, the ball
// rolling on in a phase that judges no goal line.
void mtSetPieceKickStateCheck()
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (ph != MT_PHASE_FREE_KICK && ph != MT_PHASE_CORNER && ph != MT_PHASE_GOAL_KICK)
        return;
    if (!spValidId(matchState.kickerId) || ballObject.speed == 0)
        return;
    uint8_t state = motPlayers[matchState.kickerId].actState;
    bool settledWithout = state == ACT_ST_SETTLE && matchState.ballOwnerId != matchState.kickerId;
    bool leftTheKick = state == ACT_ST_FREE_RUN || state == ACT_ST_RUN_TO_TARGET || state == ACT_ST_LOOSE_BALL;
    bool knocked = state == ACT_ST_KNOCKED && matchState.ballOwnerId != matchState.kickerId;
    if (!(state == ACT_ST_KICK || state == ACT_ST_LOFT || settledWithout || leftTheKick || knocked))
        return;
    mtSetPieceResetPlay();
    // A ball knocked off the spot while the players settled can resume play
    // on the play step's first frames, before its fade-in is over; only that
    // step fades in, so the fade goes on by itself, or the picture would stay
    // dark and the substitution notice, which waits for the fade-in, would
    // never end.
    if (mtFadeLevel() != 0)
        mtFadeStart(0, 256 / 16);
}

int32_t mtSetPieceNetChoice(PlayerObject *p)
{
    // A network game reads the host's pad through the network game's
    // two-man toggle, which the network layer does not offer yet: outside a
    // network game the two-man button gives 1.
    if (mtNet.isActive())
        return 0;
    return mtFreeKickInAttackingHalf(p) && (p->inputPressed & SP_BUTTON_NET_TWO_MAN) ? 1 : 0;
}

int32_t mtSetPiecePromptAllowed(PlayerObject *p)
{
    if (gameSettings.matchType == 5) {
        bool ok = mtTrainingKind0Variant0() || mtTrainingKindIs4();
        if (!ok)
            return 0;
    }
    return !spComputer(p) && mtFreeKickInAttackingHalf(p) ? 1 : 0;
}

int32_t aiSetPieceLaneBlocked(const PlayerObject *p, float x, float z)
{
    uint8_t kid = matchState.kickerId;
    const PlayerObject *k = &motPlayers[spValidId(kid) ? kid : 1];
    float r = p->side == k->side ? 384.0f : 2560.0f;
    if (mtDistSqF(x, z, ballObject.posX, ballObject.posZ) < r * r)
        return 1;
    if (mtDistSqF(x, z, k->posX, k->posZ) < 384.0f * 384.0f)
        return 2;
    // The lane from the kicker to the ball, widened by 384 each side.
    float lx = ballObject.posX - k->posX, lz = ballObject.posZ - k->posZ;
    float len2 = lx * lx + lz * lz;
    if (len2 <= 0.0f)
        return 0;
    float t = ((x - k->posX) * lx + (z - k->posZ) * lz) / len2;
    if (t < 0.0f || t > 1.0f)
        return 0;
    float px = k->posX + t * lx - x, pz = k->posZ + t * lz - z;
    return px * px + pz * pz < 384.0f * 384.0f ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Runs and touches.

void mtSetPieceShortTouch(PlayerObject *p, int32_t angle)
{
    MotionInstance *mi = p->motion.get();
    motBlendTo(mi, mtTakerMotion(17), 0.0f, 4);
    p->heading = p->facing;
    p->act.stateCount = 0;
    mi->mirror = uint8_t(spLeftFoot(p));
    p->targetFacing = uint16_t(angle);
    p->actSub = 3;
}

void mtSetPieceBoxRun(PlayerObject *t)
{
    if (spTrainingKind0Variant1() || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT)
        return;
    if (mtDistSqF(t->posX, t->posZ, spGoalX(t), 0.0f) >= 11264.0f * 11264.0f)
        return;
    bool corner = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *q = &motPlayers[id];
        if (id == t->id || !mtActorShown(q) || q->actState == ACT_ST_OFF_PITCH || q->actState == ACT_ST_WALL ||
            q->actState == ACT_ST_SET_PIECE_TAKER)
            continue;
        if (corner && matchState.sideDefending[q->team & 1] == 1)   // kept per team
            continue;
        int32_t a = actAbility(q, 6, 0, 40);
        int32_t c = mtAiSup.positionClassOrTactic(q, 0);
        float lo = float(6169 - 8 * a - 512 * c);
        float ax = std::fabs(q->posX);
        if (lo < ax && ax < 11289.0f && std::fabs(q->posZ) < 5160.0f) {
            q->actState = ACT_ST_RUN_IN;
            q->actSub = 0;
        }
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *q = &motPlayers[id];
        if (id == t->id || !mtActorShown(q) || q->actState == ACT_ST_OFF_PITCH || q->actState == ACT_ST_WALL ||
            q->actState == ACT_ST_SET_PIECE_TAKER || q->actState == ACT_ST_RUN_IN)
            continue;
        // The player the team AI pairs him with: a marker follows his
        // attacker (team role 3) into the box.
        uint8_t f = q->aiPartnerId;
        if (spValidId(f) && mtAiSup.teamRole(f) == 3 && motPlayers[f].actState == ACT_ST_RUN_IN) {
            q->actState = ACT_ST_RUN_IN;
            q->actSub = 0;
        }
    }
}

// The speed of a run-up motion is the clip's own: the taker stands still
// (speed 0) when the set piece starts, so a run-up that kept his speed
// would never close on the ball.  The placement behind the ball plays the
// run-up forward with this same rule, so the run-up ends where the
// placement measured it.  The caller moves him.
void mtSetPieceRunUpSpeed(PlayerObject *p) { motDriveActor(p); }

void mtSetPieceRunUp(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t frames = ballPredIndex(7);   // the ball 8 frames ahead
    float bx = ballObject.speed != 0 ? ballObject.predX[frames] : ballObject.posX;
    float by = ballObject.speed != 0 ? ballObject.predY[frames] : ballObject.posY;
    float bz = ballObject.speed != 0 ? ballObject.predZ[frames] : ballObject.posZ;
    p->ballAngle = uint16_t(mtAngleTo(p->posX, p->posZ, bx, bz));
    int32_t mir = mi->mirror ? -1 : 1;
    uint16_t before = mi->motionId;
    switch (motSpecialActionOf(mi->motionId)) {
    case 1: case 3: case 4: case 13: case 14: case 15: case 16: case 18: case 55:
        mtSetPieceStyleDrive(p);
        return;
    case 6:
    case 23:
    case 24: {
        motStepForward(mi);
        if (motSpecialActionOf(mi->motionId) != 6) {
            int32_t want = p->ballAngle + mir * 256;
            p->facing = uint16_t(mtAngleTurnToward(want, p->facing, 2048));
            p->heading = p->facing;
        }
        mtSetPieceRunUpSpeed(p);
        if (motIsFinished(mi))
            motChainNext(mi);
        break;
    }
    case 26:
    case 27:
    case 54:
        motStepForward(mi);
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER) {
            p->facing = p->heading = p->ballAngle;
        } else {
            p->facing = uint16_t(mtAngleTurnToward(p->ballAngle + mir * 1024, p->facing, 2048));
            p->heading = p->facing;
        }
        mtSetPieceRunUpSpeed(p);
        break;
    default: {
        motStepForward(mi);
        // The run reads the reach point: the ball's point, not one left
        // from before.
        actReachPointSet(bx, by, bz);
        int32_t speed = p->match.setPieceStyle == 6 ? 3840 : p->topSpeed - 1536;
        int32_t sprint = mtTwoManPromptActive() && !mtSetPiece.mirrorStyle ? 1 : 0;
        actRunToBallPoint(p, speed, sprint, 0);
        break;
    }
    }
    if (mi->motionId != before && !mi->fading)
        motBlendSelf(mi, 4);
}

int32_t mtRestartHookRun() { return matchHandlers.restartHook ? matchHandlers.restartHook() : 1; }

void mtSetPiecePhaseStepEnd(int32_t)
{
    if (mtRestartHookRun() != 0)
        mtPhaseSet(MT_LEVEL_STEP, 0);
}
