// Phase 3, the throw-in: the players walk to their places behind the faded
// screen, the thrower is given the ball in his hands at the spot, and the
// shared restart-play step runs until the thrower (action state 44) throws
// and play resumes in phase 1.  The thrower's action state is in
// throwin_state.cpp.
#include "prg/match/restart/throwin.h"
#include "prg/match/restart/throwin_local.h"

#include <cmath>

#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/standin/net_pending.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/people/people.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

ThrowInState mtThrowIn;
uint8_t mtThrowInThrowerGet() { return mtThrowIn.throwerId; }

uint8_t mtThrowInReceiverId()
{
    uint8_t t = mtThrowIn.throwerId;
    return validId(t) ? motPlayers[t].act.passReceiver : uint8_t(MT_NO_ACTOR);
}

// ---------------------------------------------------------------------------
// Aim.

static int32_t limitAround(int32_t s, int32_t a, float limit)
{
    if (float(mtAngleDiff(a, s)) < limit)
        return a;
    uint16_t d = uint16_t(a - s);
    float r = d <= 0x8000 ? float(s) + limit : float(s) - limit;
    return int32_t(r) & 0xffff;
}

int32_t mtThrowInAimLimit(const PlayerObject *player, int32_t angle)
{
    return limitAround(across(player), angle, AIM_LIMIT);
}

void mtThrowInAimDrift(PlayerObject *player)
{
    uint32_t bits = matchState.curDirBits;
    int c;
    if (bits & 8)
        c = matchState.stoppageZ > 0.0f ? 0 : 1;
    else if (bits & 2)
        c = matchState.stoppageZ > 0.0f ? 1 : 0;
    else
        return;
    int prev = (mtThrowIn.throwFlags >> 3) & 1;
    mtThrowIn.throwFlags = uint8_t((mtThrowIn.throwFlags & ~8u) | (c << 3));
    if (c == prev) {
        if (mtThrowIn.driftCount < 8)
            mtThrowIn.driftCount += 1;
    } else {
        mtThrowIn.driftCount = 0;
    }
    int32_t turn = (mtThrowIn.driftCount + 4) * 32;
    player->facing = uint16_t(player->facing + (c == 0 ? turn : -turn));
    int32_t s = across(player);
    if (float(mtAngleDiff(player->facing, s)) >= AIM_LIMIT)
        player->facing = uint16_t(int32_t(c == 0 ? float(s) + AIM_LIMIT : float(s) - AIM_LIMIT));
}

// The thrower's receiver: the on-ball AI's pass-receiver search of the
// given pass kind within tolerance (an Angle16 difference) of dir.
enum : int32_t { RECEIVER_KIND_THROW = 240, RECEIVER_KIND_EARLY = 2 };
constexpr int32_t CPU_RECEIVER_TOLERANCE = 13312;
constexpr int32_t PAD_RECEIVER_TOLERANCE = 6144;

static uint8_t receiverSearch(PlayerObject *p, int32_t dir, int32_t kind, int32_t tolerance)
{
    return mtCpuAi.findReceiver(p, dir & 0xffff, kind, tolerance);
}

static float attackedSpotX(const PlayerObject *p) { return sideSign(p) * 10649.0f; }

// A long throw (kinds 2 and 6) is taken with a run-up unless the boards
// stand within 640 beyond the thrower, straight out toward his touchline;
// every other throw from the hold.
int32_t mtThrowInMotion(const PlayerObject *player)
{
    int32_t kind = player->act.kickKind;
    if (kind != 2 && kind != 6)
        return SPECIAL_HOLD;
    const float from[3] = {player->posX, player->posY, player->posZ};
    const float outward[3] = {0.0f, 0.0f, player->posZ < 0.0f ? -640.0f : 640.0f};
    float contact[3], normal[3];
    return mtBallSvc.boardsHitTest(from, outward, contact, normal) != 0 ? SPECIAL_BOARDS_THROW : SPECIAL_RUN_THROW;
}

// 1 when angle a lies within half a turn counter-clockwise of `from`.
static int32_t halfOf(int32_t a, int32_t from) { return uint16_t(a - from) <= 0x8000 ? 1 : 0; }

// The computer thrower turns toward his receiver through the same drift
// that turns a pad thrower: no turn once he lies within 12 degrees of the
// facing, else a turn toward his side, held as the up or down direction
// that gives that turn on this touchline.
enum : uint8_t { TURN_POSITIVE = 0, TURN_NEGATIVE = 1, TURN_NONE = 255 };
enum : uint32_t { DIR_UP = 8, DIR_DOWN = 2 };
constexpr int32_t CPU_TURN_WINDOW = 2184;   // 12 degrees

static void cpuTurnTowardReceiver(PlayerObject *p, uint8_t recv)
{
    uint8_t turn = TURN_NONE;
    if (recv != MT_NO_ACTOR) {
        int32_t a = mtAngleTo(p->posX, p->posZ, motPlayers[recv].posX, motPlayers[recv].posZ);
        if (mtAngleDiff(a, p->facing) > CPU_TURN_WINDOW)
            turn = halfOf(a, p->facing) ? TURN_POSITIVE : TURN_NEGATIVE;
    }
    stepCountOf(p) = turn;
    uint32_t bits = 0;
    if (turn != TURN_NONE)
        bits = (turn == TURN_POSITIVE) == (matchState.stoppageZ > 0.0f) ? DIR_UP : DIR_DOWN;
    p->inputHeld = (p->inputHeld & ~uint32_t(MT_PAD_DIR_MASK)) | bits;
}

void mtThrowInCpuAim(PlayerObject *p)
{
    uint32_t r = gameSettings.frameRate;
    // During the first second only a well-placed team-mate is looked for.
    int32_t kind = uint32_t(matchState.stoppageFrames) < r ? RECEIVER_KIND_EARLY : RECEIVER_KIND_THROW;
    uint8_t recv = receiverSearch(p, p->facing, kind, CPU_RECEIVER_TOLERANCE);
    receiverOf(p) = recv;
    cpuTurnTowardReceiver(p, recv);
    matchState.contactCorrection = uint16_t(matchState.contactCorrection + 1);
    if (static_cast<int16_t>(matchState.contactCorrection) <= 22)
        return;
    uint32_t frames = uint32_t(matchState.stoppageFrames);
    if (frames < 3 * r) {
        if (recv == MT_NO_ACTOR || frames < r / 2)
            return;
        if (motPlayers[recv].speed >= 4864 - 12 * p->tiredness)
            return;
    }
    // Deep in the attacked third a specialist throws long two times in
    // three, toward the attacked penalty spot.
    if (sideSign(p) * ballObject.posX >= 9241.0f && longThrower(p) && mtRandom(3) < 2) {
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, attackedSpotX(p), 0.0f));
        p->inputHeld = p->inputPressed = BUTTON_LONG;
        return;
    }
    uint32_t buttons = BUTTON_SHORT;
    int32_t aim = p->facing;
    if (recv != MT_NO_ACTOR)
        aim = mtThrowInAimLimit(p, mtAngleTo(p->posX, p->posZ, motPlayers[recv].posX, motPlayers[recv].posZ));
    p->targetFacing = uint16_t(aim);
    uint32_t word = buttons | mtAngleToDirBits(aim);
    p->inputHeld = word;
    p->inputPressed = word;
}

// The pad thrower's receiver: along his facing with no direction held;
// along the held direction, limited, when it points into the pitch; else
// nobody.
static uint8_t padReceiver(PlayerObject *p, int32_t acrossDir)
{
    if ((matchState.curDirBits & MT_PAD_DIR_MASK) == 0)
        return receiverSearch(p, p->facing, RECEIVER_KIND_THROW, PAD_RECEIVER_TOLERANCE);
    int32_t dir = mtPlayerFacingOctant(p);
    if (mtAngleDiff8(dir, acrossDir) >= 72)
        return MT_NO_ACTOR;
    return receiverSearch(p, mtThrowInAimLimit(p, dir), RECEIVER_KIND_THROW, PAD_RECEIVER_TOLERANCE);
}

// The throw of kind 4 leads a receiver who runs on his own run (or stands)
// and does not run at the thrower: the ball goes down the line ahead of
// him.  False when he does neither.
static bool leadAlongLine(const PlayerObject *p, const PlayerObject *r, int32_t acrossDir, int32_t runDir,
                          float *aimX)
{
    bool runs = r->speed != 0;
    if (runs && mtAngleDiff8(r->heading, runDir) > 16)
        return false;
    if (mtAngleDiff8(r->heading, mtAngleTo(r->posX, r->posZ, p->posX, p->posZ)) <= 16)
        return false;
    int32_t outward = acrossDir + 0x8000;
    int32_t dir = halfOf(runs ? r->heading : r->aimDir, outward);
    float sz = p->posZ < 0.0f ? -1.0f : 1.0f;
    float sign = (dir == 1 ? 1.0f : -1.0f) * sz;
    int32_t lead = 1024;
    if (runs) {
        float len = float(motFrameCount(mtTakerMotion(SPECIAL_HOLD)));
        lead = int32_t(2.0f * len * std::fabs(r->velX)) + 1024;
        // Measured against the way the lead goes along x: measured against
        // dir alone, the fast runner's extra lead would come only on one
        // touchline, dir being taken relative to the outward direction.
        int32_t a = mtAngleDiff8(r->heading, sign > 0.0f ? 0 : 0x8000);
        if (r->speed >= 4864 - 12 * p->tiredness && a <= 48) {
            lead += r->speed / 16 + (64 - a) * 16;
            int32_t side = halfOf(mtAngleTo(p->posX, p->posZ, r->posX, r->posZ), acrossDir);
            if (mtAngleDiff8(p->aimDir, p->heading) <= 48 && side != dir)
                lead += 768;
        }
        if (mtAngleDiff8(p->heading, acrossDir) <= 48)
            lead -= 512;
    }
    *aimX = r->posX + sign * float(lead);
    return true;
}

// The pad thrower's aim for a decided kind: the receiver the held direction
// picks, the aim at him (ahead of his run), held within 70 degrees of
// straight across.
int32_t mtThrowInPadAim(PlayerObject *p, uint8_t kind)
{
    matchState.curDirBits = mtPadBitsToView(p->inputHeld & MT_PAD_DIR_MASK);
    int32_t acrossDir = across(p);
    uint8_t recv = padReceiver(p, acrossDir);
    receiverOf(p) = recv;
    if (kind == 5 || kind == 6 || recv == MT_NO_ACTOR)
        return p->facing;
    const PlayerObject *r = &motPlayers[recv];
    int32_t runDir = mtAngleTo(r->posX, r->posZ, r->targetX, r->targetZ);
    float aimX = r->posX, aimZ = r->posZ;
    if (kind != 4 || !leadAlongLine(p, r, acrossDir, runDir, &aimX)) {
        if (r->speed != 0) {
            float len = float(motFrameCount(mtTakerMotion(SPECIAL_HOLD)));
            int32_t d = int32_t(2.0f * float(r->speed) / gameSettings.speedDivisor * len);
            aimX += float(mtCosMul(runDir, d));
            aimZ += float(mtSinMul(runDir, d));
        }
    }
    matchState.restartAimX = int32_t(aimX);
    matchState.restartAimZ = int32_t(aimZ);
    int32_t aim = mtAngleTo(p->posX, p->posZ, aimX, aimZ);
    return limitAround(acrossDir, aim, PAD_AIM_LIMIT);
}

// A computer-run receiver of a pad thrower runs on the thrower's input words:
// the thrower's dash button hurries him, and his run is steered by his AI
// behaviour unless no direction is held.
void mtThrowInReceiverInputCopy()
{
    uint8_t t = mtThrowIn.throwerId;
    if (!validId(t))
        return;
    const PlayerObject *thrower = &motPlayers[t];
    uint8_t r = receiverOf(&motPlayers[t]);
    if (!validId(r))
        return;
    PlayerObject *q = &motPlayers[r];
    q->inputHeld = thrower->inputHeld;
    q->inputPressed = thrower->inputPressed;
    q->inputKept = thrower->inputKept;
}

void mtThrowInReceiverTarget()
{
    uint8_t t = mtThrowIn.throwerId;
    if (!validId(t))
        return;
    PlayerObject *thrower = &motPlayers[t];
    uint8_t r = receiverOf(thrower);
    if (!validId(r))
        return;
    PlayerObject *q = &motPlayers[r];
    bool computer = thrower->padSlot >= MOT_NO_PAD;
    bool receiverPad = q->padSlot < MOT_NO_PAD;
    if (thrower->actState == STATE_THROWER && thrower->actSub >= SUB_THROWING && kindOf(thrower) == 0) {
        q->targetX = q->posX + q->velX / 4.0f;
        q->targetZ = q->posZ + q->velZ / 4.0f;
    } else if (computer) {
        q->targetX = thrower->posX + float(mtCosMul(thrower->facing, 1792));
        q->targetZ = thrower->posZ + float(mtSinMul(thrower->facing, 1792));
    } else if (!receiverPad) {
        mtThrowInReceiverInputCopy();
        if ((q->inputHeld & MT_PAD_DIR_MASK) == 0) {
            q->targetX = q->posX + q->velX;
            q->targetZ = q->posZ + q->velZ;
        }
        return;
    }
    if (!computer && !receiverPad)
        return;
    if (int32_t(q->targetX) >= 13337 || int32_t(q->targetX) <= -13337) {
        q->targetX = (q->targetX < 0.0f ? -1.0f : 1.0f) * 13337.0f;
        q->targetZ = (q->targetZ < 0.0f ? -1.0f : 1.0f) * 6937.0f;
    }
}

// ---------------------------------------------------------------------------
// Set-up of the thrower.

// Whether a team-mate's formation code keeps him from the throw on this
// flank: codes of one flank are skipped when the ball went out on the other
// (s x zb > 0 or < 0), the central and back codes are not tested.
static bool wrongFlank(uint8_t code, float s, float zb)
{
    switch (code) {
    case 8: case 10: case 11: case 15: case 16: case 20: case 22: case 23:
        return s * zb > 0.0f;
    case 9: case 13: case 14: case 18: case 19: case 21: case 25: case 26:
        return s * zb < 0.0f;
    default:
        return false;
    }
}

// The cost of a team-mate for the throw: his distance from the focus
// player, midfielders and forwards of the flank codes 10-14 and 22-26 paying
// a third more and 2048 on top.
static int32_t throwerCost(const PlayerObject *focus, uint8_t id)
{
    int32_t d = int32_t(mtSqrt(float(focus->playerDistSq[id])));
    uint8_t code = motPlayers[id].outfield;
    if ((code >= 10 && code <= 14) || (code >= 22 && code <= 26))
        return d * 4 / 3 + 2048;
    return d;
}

// The thrower is the cheapest suitable team-mate of the focus player of the
// throwing side, from the focus player's own list of visible team-mates
// (himself not among them): no keeper, no code above 26, a back (code below
// 8) only when the side may play in its own half, which is asked only of
// the top computer level.  Equal costs go to the lower id, the list's order
// when it is built.  Nobody suitable: the side's focus player throws.
// The partner (secondActorId, whose place the wait for the thrower checks)
// is the side's focus player nearer the thrower who is not the thrower.
void mtThrowInTakerChoose(uint8_t focusId)
{
    const PlayerObject *p = &motPlayers[mtPlayerIdOr1(focusId)];
    int side = p->side ? 1 : 0;
    float s = sideSign(p);
    float zb = ballObject.posZ;
    bool ownHalfAsked = false, ownHalf = false;
    uint8_t best = MT_NO_ACTOR;
    int32_t bestCost = 0;
    for (uint8_t id : p->nearList[side]) {
        if (!validId(id) || id == p->id)
            continue;
        const PlayerObject *q = &motPlayers[id];
        uint8_t code = q->outfield;
        if (!mtActorShown(q) || code == 0 || code > 26 || wrongFlank(code, s, zb))
            continue;
        if (code < 8) {
            if (!ownHalfAsked) {
                ownHalf = mtTeamAi.aiLevel() >= 5 && mtAiSup.playInOwnHalf(p) != 0;
                ownHalfAsked = true;
            }
            if (!ownHalf)
                continue;
        }
        int32_t cost = throwerCost(p, id);
        if (best == MT_NO_ACTOR || cost < bestCost || (cost == bestCost && id < best)) {
            best = id;
            bestCost = cost;
        }
    }
    const uint8_t *focus = matchState.padFocusId[side];
    uint8_t thrower = best != MT_NO_ACTOR ? best : focus[0];
    matchState.kickerId = matchState.lastHandler = thrower;
    uint8_t partner = MT_NO_ACTOR;
    float partnerD = 0.0f;
    const PlayerObject *t = &motPlayers[mtPlayerIdOr1(thrower)];
    for (int k = 0; k < 2; k++) {
        uint8_t id = focus[k];
        if (!validId(id) || id == thrower)
            continue;
        float d = mtDistSqF(t->posX, t->posZ, motPlayers[id].posX, motPlayers[id].posZ);
        if (partner == MT_NO_ACTOR || d < partnerD) {
            partner = id;
            partnerD = d;
        }
    }
    matchState.secondActorId = partner;
}

void mtThrowInChasersSet(const PlayerObject *player, float x, float z)
{
    for (int side = 0; side < 2; side++)
        mtTeamAi.nearestTwoToPoint(side, x, z, 0);
    int own = player->side ? 1 : 0;
    matchState.padFocusId[own][0] = matchState.sideChasers[own][0];
    matchState.padFocusId[own][1] = matchState.sideChasers[own][1];
    matchState.padFocusId[own ^ 1][0] = matchState.sideChasers[own ^ 1][0];
}

int32_t mtThrowInTakerSetUp(PlayerObject *p, float x, float z)
{
    if (!mtTakerMotionsLoaded())
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, mtTakerMotion(SPECIAL_HOLD), 0.0f);
    motEndBlend(mi);
    mtFlow.actorCullClear(p);
    stepCountOf(p) = uint8_t(mtRandom(3));
    moveModeOf(p) = 0;
    p->posX = x;
    p->posY = 0.0f;
    p->posZ = z;
    p->waitFrames = uint8_t(gameSettings.frameRate / 3);
    p->speed = 0;
    p->actState = STATE_THROWER;
    p->actSub = SUB_HOLD;
    // The ball in his hands: the hold clip's contact point where it starts,
    // for the facing he still has (his new facing is chosen below).
    mtMotionContactPoint(p, mi->motionId, 0, p->facing, mi->mirror);
    ballObject.posX = matchState.contactPointX;
    ballObject.posY = matchState.contactPointY;
    ballObject.posZ = matchState.contactPointZ;
    ballObject.speed = 0;
    ballObject.handFrames = 16;
    ballObject.state = 3;
    matchState.ballOwnerId = matchState.ballHolderId = p->id;
    matchState.lastHandler = p->id;
    mtThrowInChasersSet(p, x, z);
    receiverOf(p) = MT_NO_ACTOR;
    uint8_t focus = matchState.padFocusId[p->side ? 1 : 0][0];
    int32_t face = validId(focus) && focus != p->id
                       ? mtAngleTo(x, z, motPlayers[focus].posX, motPlayers[focus].posZ)
                       : mtAngleTo(x, z, attackedSpotX(p), 0.0f);
    p->facing = uint16_t(mtThrowInAimLimit(p, face));
    ballTouchHistoryClear();
    ballTouchRecord(p->id);
    mtThrowIn.throwFlags &= uint8_t(~3u);
    mtThrowIn.driftCount = 0;
    mtThrowIn.throwerId = p->id;
    return 1;
}

int32_t mtThrowInSpotCrowded()
{
    float sx = 0, sz = 0;
    mtThrowInSpot(&sx, &sz);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || !mtActorShown(p) || p->actState == STATE_OFF_PITCH)
            continue;
        if (mtDistSqF(p->posX, p->posZ, sx, sz) <= 1280.0f * 1280.0f || p->posZ >= 8857.0f || p->posZ <= -8857.0f)
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Steps.

static void setUp()
{
    matchState.goalMouthLatch = 0;
    matchState.pendingRestart = 1;
    mtRestartBegin();
    matchState.nearMiss = 0;
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    matchState.sideDefending[t->team & 1] = 0;
    matchState.sideDefending[(t->team & 1) ^ 1] = 1;
    mtTeamAi.throwInPlaceAll();
    mtThrowIn.throwFlags |= 8;
    aiSetBehaviourAll(3);
    mtTeamAi.setPieceRecruit();
    mtRestartFrame();
    mtSnd.seqOp(2);
    setStep(1);
}

static void waitStep()
{
    mtRestartFrame();
    if (matchState.restartDelay > 0)
        matchState.restartDelay -= 1;
    if (matchState.stoppageFrames > 0)
        matchState.stoppageFrames -= 1;
    if (matchState.restartDelay == 0)
        matchState.stoppageHold = 0;
    if (matchState.restartDelay != 0 || matchState.stoppageFrames != 0)
        return;
    gameSettings.restartPrompt = 0;
    if (!mtTrainingKindIs2() && !fade16(1))
        return;
    // A shot the match camera was playing of its own ends with the stop.
    if (mtCam.matchControlFlags() != 0) {
        mtCam.matchReset();
        mtCam.cueBytesClear();
        mtCam.setClipPlanes(50.0f, 16000.0f);
    }
    // A set-piece drill may take over here with its ball placement.
    if (mtTrainingKindIs0() && matchHandlers.trainingPlaceEnter && matchHandlers.trainingPlaceEnter())
        return;
    setStep(2);
}

static void injuryStep()
{
    mtRestartFrame();
    if (!mtInjuryStoppageCheck()) {
        setStep(3);
        return;
    }
    if (fade16(1))
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_INJURY);
}

static void subsStep()
{
    mtRestartFrame();
    switch (mtRestartSubsStep()) {
    case MT_RESTART_SUBS_NONE: setStep(4); break;
    case MT_RESTART_SUBS_DONE: setStep(6); break;
    default: break;
    }
}

static void takerMotionStep()
{
    mtRestartFrame();
    if (mtRestartState.restartTaken == 0 && mtSpecialMotionActive(nullptr))
        return;
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    uint32_t file = mtRestartTakerMotionSet(t);
    if (file)
        mtTakerMotionsLoad(file);
    matchState.contactCorrection = 0;
    setStep(5);
}

// True when the thrower stands ready at the spot and his partner does not
// block the throw.
static bool everyoneStill()
{
    int32_t sum = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (mtActorShown(&motPlayers[id]))
            sum += motPlayers[id].speed;
    return sum == 0;
}

// The throw waits while an opponent stands in the lane from the partner to
// the thrower: a narrow cone over the whole way, wider ones close to the
// partner.
static bool partnerLaneBlocked(const PlayerObject *partner, const PlayerObject *t)
{
    int32_t dir = mtAngleTo(partner->posX, partner->posZ, t->posX, t->posZ);
    uint32_t dist =
        uint32_t(mtDistSq(int32_t(partner->posX), int32_t(partner->posZ), int32_t(t->posX), int32_t(t->posZ)));
    return mtCpuAi.countInCone(partner, dir, 16, dist, 1) != 0 ||
           mtCpuAi.countInCone(partner, dir, 32, 1536u * 1536u, 1) != 0 ||
           mtCpuAi.countInCone(partner, dir, 48, 768u * 768u, 1) != 0;
}

static bool throwerReady()
{
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    if (t->actState != STATE_STAND || t->actSub != SUB_READY || mtThrowInSpotCrowded())
        return false;
    if (!validId(matchState.secondActorId))
        return true;
    const PlayerObject *partner = &motPlayers[matchState.secondActorId];
    return partner->actSub != STATE_STAND && (everyoneStill() || !partnerLaneBlocked(partner, t));
}

void mtThrowInWaitTaker()
{
    bool loaded = mtTakerMotionsLoaded() != 0;
    mtPadInputClear();
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    if (t->actState == STATE_THROWER) {
        if (!loaded)
            return;
        mtRestartSkipWalk();
        setStep(8);
        return;
    }
    if (loaded && mtRestartWaitOver()) {
        setStep(8);
        return;
    }
    for (uint32_t i = 0;;) {
        mtRestartFrame();
        // A network client's players do not place themselves: his throw-in
        // goes on when the host's thrower takes the ball (above).
        if (!netClient() && throwerReady()) {
            mtRestartFramesPerStepSet(1);
            if (loaded)
                setStep(8);
        }
        mtRestartWaitCount();
        i++;
        if (i >= mtRestartFramesPerStep() || step() != 5)
            break;
        gameSettings.matchFrame += 1;
    }
}

static void afterCutStep()
{
    if (!fade16(1))
        return;
    // The substitution scene leaves the new players' models to be built.
    if (mtSquadModelsPoll())
        return;
    mtMdl.enable(1);
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    mtThrowInChasersSet(t, t->posX, t->posZ);
    mtTeamAi.throwInPlaceAll();
    mtPlaceNewSubstitutes();
    mtRestartPlacedSetAll(2);
    mtRestartFramesPerStepSet(255);
    mtRestartWaitReset();
    setStep(4);
}

void mtThrowInStart()
{
    matchState.clockRunning = 0;
    mtCam.replayClear();
    mtStatsHoldRestartSet(0);
    uint8_t tid = validId(matchState.kickerId) ? matchState.kickerId : 1;
    PlayerObject *t = &motPlayers[tid];
    matchState.sideDefending[t->team & 1] = 0;
    matchState.sideDefending[(t->team & 1) ^ 1] = 1;
    matchState.landingX = matchState.landingPubX = 0x7fff;
    mtRefereePlace();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == tid || !mtTrainingKindIs0() || mtPlayerTakesPart(p))
            continue;
        p->posX = mtBenchLineX(p);
        p->posZ = mtBenchLineZ(p);
        p->facing = 0x4000;
        if (mtBenchFlag())
            motStart(p->motion.get(), MOT_ID_BENCH_IDLE, 0.0f);
        p->actState = STATE_OFF_PITCH;
        p->actSub = 0;
    }
    float sx = 0, sz = 0;
    mtThrowInSpot(&sx, &sz);
    ballObject.posX = sx;
    ballObject.posZ = sz;
    mtThrowInTakerSetUp(t, sx, sz);
    if (mtRestartState.restartTaken == 0) {
        mtPadSwitchPlayer(t, 6);
        mtPadSetPieceSave();
    } else {
        mtPadSetPieceRestore();
    }
    mtRestartState.restartTaken = 1;
    uint8_t r = receiverOf(t);
    ballObject.direction = uint16_t(validId(r) ? mtAngleTo(t->posX, t->posZ, motPlayers[r].posX, motPlayers[r].posZ)
                                               : mtAngleTo(t->posX, t->posZ, attackedSpotX(t), 0.0f));
    t->inputHeld = t->inputPressed = 0;
    mtRestartCamera();
    mtReqHudFadeFinish();
    matchState.stoppageFrames = 0;
    setStep(9);
    // The thrower's team-mates settle into their support runs before the
    // throw is shown; he cannot throw meanwhile, the prompt being down.
    mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES);
    mtRestartReleasePadPlayers();
}

void mtRestartPlayStep()
{
    if (fade16(0))
        gameSettings.restartPrompt = 1;
    mtPadSwitchAuto();
    mtMatchUpdate();
    ballUpdate();
    mtSetPieceKickStateCheck();
    const PlayerObject *t = &motPlayers[validId(matchState.kickerId) ? matchState.kickerId : 1];
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    bool begun;
    if (ph == MT_PHASE_THROW_IN)
        begun = t->actState == STATE_THROWER && t->actSub >= SUB_THROWING;
    else
        begun = t->actState == ACT_ST_KICK ||
                ((t->actState == ACT_ST_GOAL_KICK || t->actState == ACT_ST_PENALTY_KICK) && t->actSub > 1) ||
                (t->actState == ACT_ST_SET_PIECE_TAKER && t->actSub >= 2);
    if (begun)
        gameSettings.restartPrompt = 0;
    mtRestartTeamAiCalls();
}

void mtPhaseThrowIn()
{
    switch (step()) {
    case 0: setUp(); return;
    case 1: waitStep(); return;
    case 2: injuryStep(); return;
    case 3: subsStep(); return;
    case 4: takerMotionStep(); return;
    case 5: mtThrowInWaitTaker(); return;
    case 6:
    case 7: afterCutStep(); return;
    case 8: mtThrowInStart(); return;
    case 9: mtRestartPlayStep(); return;
    default:
        setStep(0);
        setUp();
        return;
    }
}
