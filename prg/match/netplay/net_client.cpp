// The network client's view of the match: the appliers of the host's
// states and the per-frame extrapolation between them.  Actors keep moving
// with the last received movement and are pulled towards the received
// places by a share of the remaining error each frame; the ball runs its own
// physics and is pulled towards the received ball the same way.
//
// Every actor id, motion id, state and count taken from a message is checked
// before use: an entry out of range is dropped and counted.
#include <cmath>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

// Turns the host's messages into targets and remaining errors, then works those errors off frame
// by frame. The appliers check the field count, write netMatch, the players, motions and ball, and
// return how many entries they dropped. mtNetExtrapolationHead is the per-frame side: it moves the
// actors for a limited number of frames after a state, then tracks the ball. Both sides meet in
// netMatch, where stateAge, reset by the state appliers, says how old the actor data is. Rates,
// movements and time tolerances are divided by the pace factor, so it must not be zero.
static float paceFactor() { return mtBallSvc.netPaceFactor(); }

// An actor id from a message: 0-22, or 255 for none.
static bool actorIdOk(int32_t id) { return (id >= 0 && id < MOT_ACTOR_COUNT) || id == MT_NO_ACTOR; }

static bool byteOk(int32_t v) { return v >= 0 && v <= 255; }

// Stores an actor id field when it is in range; counts it otherwise.
static void takeId(uint8_t *dst, int32_t v, int32_t *dropped)
{
    // The test is made on the full integer, before narrowing: 256 cut to a byte would become 0 and
    // pass as a real actor.
    if (actorIdOk(v))
        *dst = uint8_t(v);
    else
        ++*dropped;
}

// ---------------------------------------------------------------------------
// Actors.

enum : uint16_t { NET_MOTION_KEEP = 1434 };

// Here d is positive when the local clip is behind the host's. Small differences are left alone,
// since each correction is a visible jump that has to be blended over.
void mtNetActorMotionTimeSync(int32_t actor, float t)
{
    NetClientActor &c = netMatch.actors[actor];
    MotionInstance *mi = &motInstances[actor];
    float pace = paceFactor();
    float d = t - mi->time;
    // The same time twice means the host's clip is standing still, so the local one is pinned to
    // it. The state lasts until the next actor block sets motionState again.
    if (t == c.lastTime)
        c.motionState = 2;
    if (c.motionState == 2) {
        mi->time = t;
        return;
    }
    if (c.motionState == 1) {
        if (std::fabs(d) > 4.0f / pace) {
            mi->time = t;
            motBlendSelf(mi, 4);
        }
        return;
    }
    uint8_t cls = mi->record.kindFlags;
    // These classes may run ahead more freely: at pace 1 they jump forward when more than 5.5
    // behind, but back only when more than 11 ahead twice without a good reading between. The
    // count is not cleared by the backward jump, so a further late reading corrects at once.
    if (cls < 6 || cls == 22 || cls == 23) {
        float g = 5.5f / pace;
        if (d > g) {
            c.lateCount = 0;
            mi->time = t;
            motBlendSelf(mi, 4);
        } else if (d < -2.0f * g) {
            c.lateCount++;
            if (c.lateCount >= 2) {
                mi->time = t;
                motBlendSelf(mi, 6);
            }
        } else {
            c.lateCount = 0;
        }
        return;
    }
    if (std::fabs(d) > 4.0f / pace) {
        mi->time = t;
        // A clip that is far ahead, by more than 8 at pace 1, gets the longer blend.
        motBlendSelf(mi, d < -8.0f / pace ? 6 : 4);
    }
}

// The actor block: 23 entries of z, dz, x, dx, y, dy x 2, time, facing,
// motion word, rate x 16.
static int32_t applyActorBlock(const int32_t *b)
{
    int32_t dropped = 0;
    // When mtFadeScreenClear returns 0 the actors are put straight on the received places instead
    // of being drawn towards them.
    bool snap = mtFadeScreenClear() == 0;
    float pace = paceFactor();
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        NetClientActor &c = netMatch.actors[a];
        PlayerObject &p = motPlayers[a];
        MotionInstance *mi = &motInstances[a];
        // Field k of actor a lies at 23 * k + a, so the last group, the rate, starts at 207. The
        // callers have checked the message length before this reads.
        c.targetZ = netFloat(b[a]);
        c.moveZ = netFloat(b[23 + a]);
        c.targetX = netFloat(b[46 + a]);
        c.moveX = netFloat(b[69 + a]);
        c.targetY = netFloat(b[92 + a]);
        // The vertical movement arrives as a signed byte in half units, so -5 means -2.5. A height
        // of exactly 0 cancels it.
        c.moveY = c.targetY == 0.0f ? 0.0f : float(int8_t(b[115 + a])) / 2.0f;
        c.facing = uint16_t(b[161 + a]);
        // The cast to signed 16 bits gives the short way round: from 0xFF00 to 0x0100 is +512, not
        // -65024.
        c.facingErr = int16_t(uint16_t(c.facing - p.facing));
        if (snap) {
            p.posX = c.targetX;
            p.posY = c.targetY;
            p.posZ = c.targetZ;
            p.velX = c.moveX;
            p.velY = c.moveY;
            p.velZ = c.moveZ;
            // The facing error taken above stays: the turn still runs.
            p.facing = c.facing;
        }
        // Measured after a possible snap, so a snapped actor has no error left to work off.
        c.errX = c.targetX - p.posX;
        c.errY = c.targetY - p.posY;
        c.errZ = c.targetZ - p.posZ;
        float sq = c.errX * c.errX + c.errY * c.errY + c.errZ * c.errZ;
        // Compared as squares to avoid a root: under 28 units 18 percent is taken per frame, under
        // 56 it is 22.8, and beyond that 30.
        c.pull = sq < 784.0f ? 18.0f : sq < 3136.0f ? 22.8f : 30.0f;

        // Sixteenths in a signed byte: 24 gives 1.5 at pace 1. The sign only marks backward play,
        // kept as motionState 1, while the instance gets the size. This also ends a hold from the
        // previous block.
        float rate = float(int8_t(b[207 + a])) * 0.0625f / pace;
        c.motionState = rate < 0.0f ? 1 : 0;
        mi->rate = std::fabs(rate);
        uint32_t word = uint32_t(b[184 + a]);
        uint16_t id = uint16_t(word & 0x7FFF);
        float t = netFloat(b[138 + a]);
        // Only the motion is refused here; place, facing and rate have already been taken. A
        // negative word turns into a huge unsigned one and fails too. The top bit of a good word
        // is the mirror.
        if (word > 0xFFFF || id >= MOT_ID_COUNT) {
            dropped++;
            continue;
        }
        mi->mirror = (word >> 15) & 1;
        // The keep id updates the mirror but leaves the clip, its time and lastTime alone.
        if (id == NET_MOTION_KEEP)
            continue;
        if (id == mi->motionId) {
            // The record is refreshed first because the time sync reads its class from there.
            if (const MotionRecord *r = motGetClip(id))
                mi->record = *r;
            mtNetActorMotionTimeSync(a, t);
        } else {
            motStart(mi, id, t);
            motBlendSelf(mi, 6);
        }
        // Stored last, since the sync above compares the new time with the previous one.
        c.lastTime = t;
    }
    return dropped;
}

// Moves a value towards its target by a share p (percent) of the error.
static float pullStep(float p, float err)
{
    // Tiny shares do nothing and nearly full ones close the gap completely, with no remainder left
    // over.
    if (p < 0.05f)
        return 0.0f;
    if (p > 99.5f)
        return err;
    return p * err * 0.01f;
}

// The error shrinks by its share each frame, so at 18 percent 100 goes to 82 and then to about 67.
// Height gets double the share because, unlike x and z, it is not carried on by the received
// movement.
static void actorSmooth(int a)
{
    NetClientActor &c = netMatch.actors[a];
    PlayerObject &p = motPlayers[a];
    float sx = pullStep(c.pull, c.errX);
    float sy = pullStep(2.0f * c.pull, c.errY);
    float sz = pullStep(c.pull, c.errZ);
    p.posX += sx;
    p.posY += sy;
    p.posZ += sz;
    c.errX -= sx;
    c.errY -= sy;
    c.errZ -= sz;
    float pace = paceFactor();
    p.posX += c.moveX / pace;
    p.posZ += c.moveZ / pace;
}

static void actorMotionStep(int a)
{
    const NetClientActor &c = netMatch.actors[a];
    MotionInstance *mi = &motInstances[a];
    if (const MotionRecord *r = motGetClip(mi->motionId))
        mi->record = *r;
    uint8_t cls = mi->record.kindFlags;
    // The locomotion test matches the one in mtNetActorMotionTimeSync; keep the two in step. Such
    // motions go forward even when the host reported a backward rate.
    bool loco = cls < 6 || cls == 22 || cls == 23;
    bool twoWay = (cls >= 6 && cls <= 9) || cls == 28 || cls == 29 || cls == 32 || cls == 33;
    if (cls == 42 || cls == 43) {
        if (c.motionState == 2)
            mi->rate = 0.0f;
        if (mi->record.flags & 1) {
            motStepForward(mi);
            return;
        }
        twoWay = true;
    }
    if (loco) {
        if (c.motionState == 2)
            mi->rate = 0.0f;
        motStepForward(mi);
        return;
    }
    // A held clip is stopped by a rate of 0, which stays until a new rate is written. Two-way
    // classes are exempt and keep running.
    if (!twoWay && c.motionState == 2)
        mi->rate = 0.0f;
    if (c.motionState == 1)
        motStepBackward(mi);
    else
        motStepForward(mi);
}

static void actorFacingStep(int a)
{
    NetClientActor &c = netMatch.actors[a];
    // A quarter of the error per frame at pace 1. The fraction is cut off, so an error smaller
    // than 4 no longer turns the player.
    int32_t b = int32_t(float(c.facingErr) * 0.25f / paceFactor());
    c.facingErr = int16_t(c.facingErr - b / 2);
    motPlayers[a].facing = uint16_t(motPlayers[a].facing + b);
}

// Uses up part of the stored errors on each call, so it belongs in the frame step once and not in
// the message appliers.
void mtNetActorsExtrapolate()
{
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        actorSmooth(a);
        actorMotionStep(a);
        actorFacingStep(a);
    }
}

// ---------------------------------------------------------------------------
// The ball.

int32_t mtNetApplyBallBlock(const int32_t *b, uint32_t)
{
    NetClientBall &n = netMatch.ball;
    BallObject &ball = ballObject;
    n.senderFrame = uint32_t(b[0]);
    // State 255 means that the block carries no ball: apart from the sender's frame, nothing is
    // taken and ballArrived is not set.
    if (b[11] == 255)
        return 0;
    int32_t dropped = 0;
    n.targetX = netFloat(b[1]);
    n.targetY = netFloat(b[2]);
    n.targetZ = netFloat(b[3]);
    // Ball state 4 also places the ball directly, whatever the fade is doing.
    if (mtFadeScreenClear() == 0 || b[11] == 4) {
        ball.posX = n.targetX;
        ball.posY = n.targetY;
        ball.posZ = n.targetZ;
    }
    n.speed = b[6];
    // Must be taken before ball.speed is overwritten; mtNetBallTrack reads the jump in speed from
    // it.
    n.speedDiff = b[6] - ball.speed;
    ball.speed = b[6];
    ball.vertSpeed = netFloat(b[4]);
    ball.curveCount = uint16_t(b[8]);
    ball.curveSide = uint8_t(b[12]);
    ball.touchLock = uint8_t(b[13]);
    ball.handFrames = uint8_t(b[14]);
    ball.contactSkip = uint8_t(b[15]);
    ball.spin = b[5];
    ball.kindCountdown = uint16_t(b[10]);
    if (byteOk(b[11]))
        ball.state = uint8_t(b[11]);
    else
        dropped++;
    ball.direction = uint16_t(b[7]);
    ball.contactKind = uint16_t(b[9]);
    takeId(&matchState.ballHolderId, b[16], &dropped);
    n.errX = n.targetX - ball.posX;
    n.errY = n.targetY - ball.posY;
    n.errZ = n.targetZ - ball.posZ;
    float sq = n.errX * n.errX + n.errY * n.errY + n.errZ * n.errZ;
    // The limits are 56 and 112 units. The shares are smaller than the actors', as the ball's own
    // physics carries it between states.
    n.pull = sq < 3136.0f ? 9.0f : sq < 12544.0f ? 12.0f : 19.2f;
    netMatch.sync.ballArrived = 1;
    return dropped;
}

void mtNetBallTrack()
{
    if (netMatch.sync.netPaused)
        return;
    NetClientBall &n = netMatch.ball;
    BallObject &ball = ballObject;
    std::memcpy(n.prevVel, n.vel, sizeof n.vel);
    // Taken before the pull moves the ball, so this frame's correction does not show up as
    // velocity.
    n.vel[0] = (ball.posX - ball.prevPosX) * 0.1f;
    n.vel[1] = (ball.posY - ball.prevPosY) * 0.1f;
    n.vel[2] = (ball.posZ - ball.prevPosZ) * 0.1f;
    n.contactClass = 0;
    // A speed jump of more than 8000 is class 2 and is cleared here, so one state reports it once.
    // Class 1 is a change of direction above 22.5 degrees at a speed over 8192.
    if (n.speedDiff > 8000 || n.speedDiff < -8000) {
        n.speedDiff = 0;
        n.contactClass = 2;
    } else if (mtAngleDiff(ball.direction, ball.prevDirection) > 4096 && n.speed > 8192) {
        n.contactClass = 1;
    }
    float sx = pullStep(n.pull, n.errX);
    float sy = pullStep(n.pull, n.errY);
    float sz = pullStep(n.pull, n.errZ);
    ball.posX += sx;
    ball.posY += sy;
    ball.posZ += sz;
    n.errX -= sx;
    n.errY -= sy;
    n.errZ -= sz;
    // Runs after the pull, so the physics starts from the corrected place.
    ballUpdate();
    uint8_t owner = matchState.ballOwnerId;
    // The range test also keeps the none value, 255, from indexing the actor tables.
    if (owner != 0 && owner < MOT_ACTOR_COUNT && ball.spin == 0 &&
        (motInstances[owner].motionId == 93 || motPlayers[owner].actSub == 4)) {
        float dx = ball.predX[0] - ball.prevPosX;
        float dz = ball.predZ[0] - ball.prevPosZ;
        int32_t dist = int32_t(std::sqrt(dx * dx + dz * dz));
        ballModelSpin(ball.model, 0, ball.direction, dist * 256);
    }
}

void mtNetExtrapolationHead()
{
    if (netMatch.sync.netPaused)
        return;
    NetClientBall &n = netMatch.ball;
    // Counting from 0 to 12, the actors are carried on for 13 calls after a state and then stop
    // until another arrives. The ball goes on regardless.
    if (n.stateAge <= 12) {
        n.stateAge++;
        mtNetActorsExtrapolate();
        n.stateFresh = 0;
    }
    mtNetBallTrack();
}

// ---------------------------------------------------------------------------
// Messages.

static bool fieldsOk(const NetMsg *msg, int32_t atHost)
{
    // The appliers index the fields without further length checks, so this has to come before any
    // read of them.
    return msg->count == mtNetMsgFieldCount(msg->type, atHost);
}

static void cameraCues(int32_t shot, int32_t cue, int32_t *dropped)
{
    // The two cues are taken together or not at all. 0 means no cue, and a camera cue of 3 is not
    // passed on.
    if (!byteOk(shot) || !byteOk(cue)) {
        ++*dropped;
        return;
    }
    if (shot != 0)
        mtCam.shotCueSet(uint8_t(shot));
    if (cue != 0 && cue != 3)
        mtBallSvc.cameraCueSet(uint8_t(cue));
}

static int32_t countDrops(int32_t dropped)
{
    // Adds to the running total and hands the same number back, so an applier can end with this
    // call.
    netMatch.sync.droppedEntries += uint32_t(dropped);
    return dropped;
}

// A message of the wrong length changes no match state and counts as one drop. Otherwise bad
// entries are skipped singly and the rest still applies.
int32_t mtNetApplyFrameState(const NetMsg *msg)
{
    if (!fieldsOk(msg, 0))
        return countDrops(1);
    const int32_t *f = msg->f;
    int32_t dropped = 0;
    netMatch.sync.statesApplied++;
    netMatch.ball.stateFresh = 1;
    dropped += applyActorBlock(f + 12 + NET_BALL_FIELDS);
    matchState.landingPubX = int16_t(f[1]);
    matchState.landingPubZ = int16_t(f[2]);
    matchState.landingX = int16_t(f[3]);
    matchState.landingZ = int16_t(f[4]);
    matchState.restartAimX = int16_t(f[5]);
    matchState.restartAimZ = int16_t(f[6]);
    takeId(&matchState.ballOwnerId, f[7], &dropped);
    takeId(&matchState.lastTouchers[0], f[8], &dropped);
    takeId(&matchState.ballHolderId, f[9], &dropped);
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_KICKOFF)
        cameraCues(f[10], f[11], &dropped);
    netMatch.ball.stateAge = 0;
    // The ball block carries a holder id of its own and comes later, so when it is valid it
    // replaces the one taken from f[9].
    dropped += mtNetApplyBallBlock(f + 12, uint32_t(f[0]));
    return countDrops(dropped);
}

// The angle from the ball to the centre of the goal that the taker's side
// attacks.
static uint16_t goalAngleFor(const PlayerObject &k)
{
    float gx = k.side == 0 ? 13465.0f : -13465.0f;
    return uint16_t(mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f));
}

int32_t mtNetApplyFrameStateFocus(const NetMsg *msg)
{
    if (!fieldsOk(msg, 0))
        return countDrops(1);
    const int32_t *f = msg->f;
    int32_t dropped = 0;
    netMatch.sync.statesApplied++;
    netMatch.ball.stateFresh = 1;
    // The kicker's fields are taken as a group: with no valid kicker, or either state value out of
    // range, none of them is written and one drop is counted.
    if (matchState.kickerId < MOT_ACTOR_COUNT && byteOk(f[0]) && f[1] >= 0 && f[1] <= 0xFFFF) {
        PlayerObject &k = motPlayers[matchState.kickerId];
        k.actState = uint8_t(f[0]);
        k.actSub = uint16_t(f[1]);
        k.targetFacing = uint16_t(f[4]);
        k.match.setPieceKind = f[6];
        if (mtFadeScreenClear() == 0) {
            uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
            // For free kicks and goal kicks the aim is worked out locally from the ball's place
            // before this message's ball block is applied; other phases use the sent angle.
            int32_t aim = (ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_GOAL_KICK) ? goalAngleFor(k) : (f[3] & 0xFFFF);
            k.match.kickAim = aim;
            ballObject.direction = uint16_t(aim);
        }
    } else {
        dropped++;
    }
    takeId(&matchState.ballHolderId, f[7], &dropped);
    // Can only set the hold; a 0 here does not release it.
    if (f[10] != 0)
        matchState.stoppageHold = 1;
    // During a free kick the cues are ignored until eventFlag11 is set.
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_FREE_KICK || netMatch.sync.eventFlag11)
        cameraCues(f[8], f[9], &dropped);
    dropped += mtNetApplyBallBlock(f + 12, uint32_t(f[2]));
    dropped += applyActorBlock(f + 12 + NET_BALL_FIELDS);
    netMatch.ball.stateAge = 0;
    return countDrops(dropped);
}

// A state byte for an actor: the sub-state only when the state is the same.
static void takeActorState(PlayerObject &p, int32_t state, int32_t sub, int32_t *dropped)
{
    if (!byteOk(state) || !byteOk(sub)) {
        ++*dropped;
        return;
    }
    // Compared before the state is overwritten. A new state begins at sub-state 0, and the sent
    // sub-state is taken only from a later message with the same state.
    bool same = p.actState == state;
    p.actState = uint8_t(state);
    p.actSub = same ? uint16_t(sub) : 0;
}

int32_t mtNetApplyPkState(const NetMsg *msg)
{
    if (!fieldsOk(msg, 0))
        return countDrops(1);
    const int32_t *f = msg->f;
    int32_t dropped = 0;
    netMatch.sync.genState[1] = uint16_t(f[0]);
    if (byteOk(f[8]))
        netMatch.sync.peerStep = uint8_t(f[8]);
    else
        dropped++;
    if (matchState.kickerId < MOT_ACTOR_COUNT)
        takeActorState(motPlayers[matchState.kickerId], f[3], f[4], &dropped);
    if (matchState.secondActorId < MOT_ACTOR_COUNT)
        takeActorState(motPlayers[matchState.secondActorId], f[5], f[6], &dropped);
    // Bit 0 is copied both ways, while bit 2 can only raise the hold.
    matchState.keeperHoldsBall = (f[12] & 1) ? 1 : 0;
    if (f[12] & 4)
        matchState.stoppageHold = 1;
    takeId(&matchState.lastTouchers[0], f[13], &dropped);
    matchStats.team[0].word[5] = int16_t(f[9] & 0xFF);
    matchStats.team[1].word[5] = int16_t(f[10] & 0xFF);
    dropped += mtNetApplyBallBlock(f + 14, uint32_t(f[1]));
    dropped += applyActorBlock(f + 14 + NET_BALL_FIELDS);
    uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
    if (step == 5)
        matchStats.hdr.shootoutState = uint8_t(f[11]);
    // The sent count is in sixtieths of a second: 120 at a frame rate of 50 becomes 100. It is
    // taken only in step 7.
    if (step == 7)
        matchState.stoppageFrames = f[2] * int32_t(gameSettings.frameRate) / 60;
    netMatch.ball.stateAge = 0;
    netMatch.ball.stateFresh = 1;
    return countDrops(dropped);
}

int32_t mtNetApplyPkStateHost(const NetMsg *msg)
{
    if (!fieldsOk(msg, 1) || !byteOk(msg->f[3]))
        return countDrops(1);
    netMatch.sync.peerStep = uint8_t(msg->f[3]);
    // The count is used only when both ends are in step 6; otherwise just the peer's step is
    // noted.
    if (msg->f[3] == 6 && mtPhaseGet(MT_LEVEL_STEP) == 6)
        matchState.stoppageFrames = msg->f[1] * int32_t(gameSettings.frameRate) / 60;
    return 0;
}

int32_t mtNetApplyStamina(const NetMsg *msg)
{
    if (!fieldsOk(msg, 0))
        return countDrops(1);
    // Any other first field means there is nothing to take, which is not counted as a drop. The
    // values start at f[2], one team's slots after the other's.
    if (msg->f[0] != 1)
        return 0;
    for (int t = 0; t < 2; t++)
        for (int s = 0; s < MT_SQUAD_SLOTS; s++)
            mtPlayerRecords[t][s].stamina = uint32_t(msg->f[2 + t * MT_SQUAD_SLOTS + s]);
    return 0;
}

int32_t mtNetActorMotionApply(int32_t actor, int32_t motionId, float time, int32_t restart)
{
    if (actor < 0 || actor >= MOT_ACTOR_COUNT || motionId < 0 || motionId >= MOT_ID_COUNT)
        return countDrops(1);
    MotionInstance *mi = &motInstances[actor];
    uint16_t id = uint16_t(motionId);
    // A restart begins the motion anew even if it is already playing and adds no blend here.
    // Without it, the same motion is only synchronised and a different one is blended in.
    if (restart)
        motStartAtTime(mi, id, time);
    else if (id == mi->motionId)
        mtNetActorMotionTimeSync(actor, time);
    else {
        motStart(mi, id, time);
        motBlendSelf(mi, 6);
    }
    return 0;
}

// Clears targets, movements and errors, so nothing is pulled or carried on until a new state
// comes. stateAge is left alone, so the actor steps may still run.
void mtNetSmoothingReset()
{
    NetClientBall &n = netMatch.ball;
    n.targetX = n.targetY = n.targetZ = 0.0f;
    n.errX = n.errY = n.errZ = 0.0f;
    n.speed = n.speedDiff = 0;
    // The reset leaves the pull share and the late count as they are.
    for (NetClientActor &c : netMatch.actors) {
        c.targetX = c.targetY = c.targetZ = 0.0f;
        c.moveX = c.moveY = c.moveZ = 0.0f;
        c.errX = c.errY = c.errZ = 0.0f;
        c.lastTime = 0.0f;
        c.motionState = 0;
        c.facingErr = 0;
        c.facing = 0;
    }
}
