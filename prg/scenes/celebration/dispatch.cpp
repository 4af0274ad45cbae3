// The goal celebration's top state 51: the frame that runs around each
// player's sub-state handler (geometry, pre-step, handler, movement, goal
// frame), the celebration spot of every kind, the keeper's landing test and
// the goal-frame guard of the side that conceded.
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/celebration/celeb_follow.h"
#include "prg/scenes/celebration/perform.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/ai/onball/onball.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Runs one frame of a celebrating player. phsCelebrationState refreshes his geometry, lets a
// pre-step picked by sub-state write the run target, derives the arrival time from it, calls the
// handler of the sub-state and then moves him, with the goal-frame collision last because it
// corrects the finished move. The actors meet in phsRecords.celebState, which holds the kind, the
// spot and the hold count. phsCelebSpotSet turns kind into the spot, so the kind must be set
// first. The zone helpers reduce a position to bands that other code can compare cheaply.
static PlayerObject *scorerPlayer()
{
    return &motPlayers[matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 0];
}

// ---------------------------------------------------------------------------
// The celebration spot.

static bool inKinds(uint8_t kind, const uint8_t *list)
{
    // The list carries no length, so each one must end in 255. A kind of 255 can therefore match
    // nothing.
    for (; *list != 255; list++)
        if (*list == kind)
            return true;
    return false;
}

// The sign of by decides, and zero counts as positive: 6169 with by at -300 gives -6169, with by
// at 0 it stays 6169.
static float mirrored(float v, float by) { return by < 0.0f ? -v : v; }

// The first branch that takes the kind wins, so a kind listed twice follows the earlier one. A
// coordinate that a branch leaves alone stays 0, and a kind without a branch ends at (0, 0). Some
// branches draw random numbers, so calling this again for the same kind can move the spot.
void phsCelebSpotSet()
{
    static const uint8_t kCentre[] = {0, 3, 7, 9, 25, 255};
    static const uint8_t kWide[] = {2, 4, 6, 10, 12, 255};
    static const uint8_t kNearCorner[] = {26, 42, 44, 47, 49, 50, 51, 57, 59, 61,
                                          62, 63, 67, 69, 73, 75, 77, 78, 79, 255};
    static const uint8_t kFlag[] = {16, 17, 18, 23, 27, 28, 29, 30, 31, 33, 36, 37, 38, 39, 40, 41, 43, 46, 48, 58,
                                    60, 64, 68, 74, 76, 80, 255};
    static const uint8_t kSideLine[] = {19, 20, 21, 22, 45, 52, 53, 255};
    CelebState &st = phsRecords.celebState;
    const PlayerObject *s = scorerPlayer();
    float X = s->posX, Z = s->posZ;
    float sx = 0.0f, sz = 0.0f;
    uint8_t k = st.kind;
    cpuDirOrderSet(255);
    // Kinds above 83 share the centre spot: 512 from the halfway line in the scorer's own half,
    // with z 0.
    if (k > 83 || inKinds(k, kCentre)) {
        sx = X < 0.0f ? -512.0f : 512.0f;
    } else if (k == 1 || k == 5) {
        sx = X;
        // Deep in a half the spot goes to the far touchline, elsewhere to the near one. With Z at
        // 2000, X 11000 gives z -8729 and X 5000 gives z 8729.
        if (std::fabs(X) > 10649.0f)
            sz = Z > 0.0f ? -8729.0f : 8729.0f;
        else
            sz = Z >= 0.0f ? 8729.0f : -8729.0f;
    } else if (inKinds(k, kWide)) {
        sx = X;
        // The draw moves the spot in steps of 128: a draw of 3 gives 6169 + 384 = 6553, on the
        // scorer's side of the pitch.
        sz = mirrored(6169.0f + 128.0f * float(mtRandom(5)), Z);
    } else if (k == 8) {
        // The signs are crossed on purpose of the branch: a scorer at positive X runs to -8192, in
        // the other half.
        sx = X >= 0.0f ? -8192.0f : 8192.0f;
    } else if (k == 11 || k == 13) {
        sx = X;
        sz = mirrored(6937.0f + 128.0f * float(mtRandom(3)), Z);
    } else if (k == 14) {
        sx = mirrored(13465.0f, X);
        sz = mirrored(8729.0f, Z);
    } else if (k == 15 || k == 35) {
        sx = mirrored(6732.5f, X);
        sz = mirrored(8729.0f, Z);
    } else if (inKinds(k, kSideLine)) {
        sx = s->side ? -12185.0f : 12185.0f;
        sz = mirrored(7449.0f, Z);
    } else if (k == 24 || k == 54) {
        float hx, hz;
        phsCelebHomeSpot(phsActorGet(s->id), &hx, &hz);
        int32_t b = mtAngleTo(X, Z, hx, hz);
        // The spot lies a fixed 3840 along the bearing to his home spot, however far away home is.
        sx = X + float(mtCosMul(b, 3840));
        sz = Z + float(mtSinMul(b, 3840));
    } else if (inKinds(k, kNearCorner) || k == 32 || k == 70) {
        // Away from the goal line the z is drawn from 2344 upward; from 10649 on it is fixed at
        // 7449 and x moves in a little, from 12953 to 12697.
        bool near = std::fabs(X) < 10649.0f;
        sx = mirrored(near ? 12953.0f : 12697.0f, X);
        sz = mirrored(near ? 2344.0f + float(mtRandom(3584)) : 7449.0f, Z);
        if (k == 32 || k == 70) {
            // Kinds 32 and 70 are mirror images in z, steered by one ability bit. With the bit
            // clear and X positive, kind 32 flips to the other side of the pitch and kind 70 does
            // not. At X 0 neither flips.
            bool bit = (mtFlow.abilityWord(s, 7) >> 21) & 1;
            bool flip = k == 32 ? ((!bit && X > 0.0f) || (bit && X < 0.0f)) : ((bit && X > 0.0f) || (!bit && X < 0.0f));
            if (flip)
                sz = -sz;
        }
    } else if (inKinds(k, kFlag)) {
        sx = mirrored(12953.0f - float(mtRandom(2048)), X);
        sz = Z < 0.0f ? -7449.0f : 7449.0f;
    } else if (k == 34) {
        sx = mirrored(12185.0f, X);
        sz = mirrored(6937.0f, Z);
    } else if (k == 55 || k == 71) {
        sx = X + float(mtCosMul(s->facing, 1280));
        sz = Z + float(mtSinMul(s->facing, 1280));
    } else if (k == 56) {
        sx = s->side ? -12185.0f : 12185.0f;
        sz = Z < 0.0f ? -7449.0f : 7449.0f;
    } else if (k == 65 || k == 81) {
        sx = mirrored(12953.0f, X);
        sz = Z > 0.0f ? -7449.0f : 7449.0f;
    } else if (k == 66) {
        // The spot is 1536 nearer the halfway line than he is: X 10000 gives 8464 and X -10000
        // gives -8464.
        sx = mirrored(std::fabs(X) - 1536.0f, X);
        bool foot = phsCelebPreferredFoot(phsActorGet(s->id));
        // The side follows his preferred foot and his half together, not his Z. At X 0 neither
        // condition holds and z is 7449.
        sz = ((!foot && X > 0.0f) || (foot && X < 0.0f)) ? -7449.0f : 7449.0f;
    } else if (k == PHS_CELEB_KIND_FETCH_BALL) {
        sx = ballObject.posX;
        sz = ballObject.posZ;
    } else if (k == 82) {
        sx = mirrored(15129.0f, X);
        // The spot keeps clear of the middle: |Z| 1000 is raised to 2344, while |Z| 3000 gives
        // 3256.
        sz = mirrored(std::fabs(Z) < 2344.0f ? 2344.0f : std::fabs(Z) + 256.0f, Z);
    } else if (k == 83) {
        sx = mirrored(10098.75f, X);
        sz = mirrored(8985.0f, Z);
    }
    st.spotX = sx;
    st.spotZ = sz;
}

// ---------------------------------------------------------------------------
// Hold frames, zones.

static void holdBy(uint16_t motionId, bool add)
{
    // A rate of 0 would divide by zero, so the hold count is left as it was, also when it was
    // meant to be replaced.
    float rate = motGetClipRate(motionId);
    if (rate == 0.0f)
        return;
    // The clip length is converted to game frames by its rate and truncated: 61 clip frames at
    // rate 2 hold for 30.
    int32_t n = int32_t(float(motFrameCount(motionId)) / rate);
    phsRecords.celebState.holdFrames = add ? phsRecords.celebState.holdFrames + n : n;
}

void phsCelebHoldSet(uint16_t motionId) { holdBy(motionId, false); }
void phsCelebHoldAdd(uint16_t motionId) { holdBy(motionId, true); }

// Stops at 0 and also brings a negative count back to 0, so readers can treat 0 as run out.
void phsCelebHoldTick()
{
    int32_t &h = phsRecords.celebState.holdFrames;
    h = h > 1 ? h - 1 : 0;
}

// Each limit passed adds its own bit, so the bits pile up as he moves outward. |x| 11000 sets 0x06
// and |z| 3000 sets 0x30, together 0x36. Positions are truncated first, so 2344.9 does not yet
// pass 2344.
uint8_t phsCelebZoneCode(SceneActor *actor)
{
    int32_t x = std::abs(int32_t(actor->player->posX));
    int32_t z = std::abs(int32_t(actor->player->posZ));
    uint8_t c = 0;
    c |= x > 12057 ? 0x01 : 0;
    c |= x > 10649 ? 0x02 : 0;
    c |= x > 9241 ? 0x04 : 0;
    c |= z > 5160 ? 0x08 : 0;
    c |= z > 2344 ? 0x10 : 0;
    c |= z > 963 ? 0x20 : 0;
    c |= z > 6184 ? 0x40 : 0;
    return c;
}

// The z band (0-4) of a zone code, -1 for a code that does not occur.
int32_t phsCelebZoneZBand(uint8_t c)
{
    // Growing z adds 0x20, 0x10, 0x08 and 0x40 in that order, so of all the patterns in this mask
    // just these five can come from a position.
    switch (c & 0x78) {
    case 0x00: return 0;
    case 0x20: return 1;
    case 0x30: return 2;
    case 0x38: return 3;
    case 0x78: return 4;
    default: return -1;
    }
}

// The x band (0-3) of a zone code, -1 for a code that does not occur.
int32_t phsCelebZoneXBand(uint8_t c)
{
    // Growing x adds 0x04, 0x02 and 0x01 in that order, which gives the patterns 0, 4, 6 and 7.
    switch (c & 0x07) {
    case 0: return 0;
    case 4: return 1;
    case 6: return 2;
    case 7: return 3;
    default: return -1;
    }
}

uint8_t phsCelebZoneClass(SceneActor *actor)
{
    // The x band is used here merely to reject a bad code; the class itself comes from z.
    uint8_t c = phsCelebZoneCode(actor);
    if (phsCelebZoneXBand(c) < 0)
        return 255;
    switch (phsCelebZoneZBand(c)) {
    case 0:
    case 1: return 0;
    // Band 2 is split again at 3368, finer than the zone code can tell: |Z| 3000 is class 0 and
    // |Z| 4000 is class 4.
    case 2: return std::fabs(actor->player->posZ) > 3368.0f ? 4 : 0;
    case 3: return 2;
    case 4: return 1;
    default: return 255;
    }
}

uint8_t phsCelebZoneClassDepth(SceneActor *actor)
{
    // The z class sits in the low bits and the two outer x bands add a flag. |x| 11000 with |z|
    // 5500 is z band 3 and x band 2, hence 2 | 0x10 = 0x12. x bands 0 and 1 add nothing.
    uint8_t c = phsCelebZoneCode(actor);
    int32_t zb = phsCelebZoneZBand(c), xb = phsCelebZoneXBand(c);
    if (zb < 0 || xb < 0)
        return 255;
    uint8_t v = zb <= 2 ? 0 : zb == 3 ? 2 : 1;
    if (xb == 2)
        v |= 0x10;
    if (xb == 3)
        v |= 0x08;
    return v;
}

void phsCelebScorerGeometryUpdate(SceneActor *actor)
{
    SceneActorWork *w = actor->work;
    const PlayerObject *p = actor->player;
    SceneActor *sa = phsActorGet(matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 0);
    const PlayerObject *s = sa->player;
    w->zoneCode = phsCelebZoneCode(actor);
    int32_t r;
    // The reference direction depends on how far the scorer has got: his facing once his phase is
    // above 0, the facing he is turning to in phase 0, and the bearing to the spot while he is not
    // yet in the celebration state.
    if (s->actState == ACT_ST_CELEBRATION)
        r = phsCelebPhaseGet(sa) != 0 ? s->facing : s->targetFacing;
    else
        r = mtAngleTo(s->posX, s->posZ, phsRecords.celebState.spotX, phsRecords.celebState.spotZ);
    w->distToScorer = uint32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, s->posX, s->posZ)));
    // The angle between the line from this actor to the scorer and the scorer's direction: 0 puts
    // the actor straight behind him, 0x8000 straight in front.
    w->scorerBearingOff = uint16_t(mtAngleDiff(mtAngleTo(p->posX, p->posZ, s->posX, s->posZ), r));
}

// ---------------------------------------------------------------------------
// The keeper's landing test.

static bool landingMotion(uint16_t m)
{
    static const uint16_t single[] = {354, 412, 413, 453, 454, 455, 493, 541, 542, 544, 545, 558, 572, 884, 905, 906};
    if ((m >= 341 && m <= 351) || (m >= 444 && m <= 447) || (m >= 908 && m <= 913))
        return true;
    for (uint16_t s : single)
        if (s == m)
            return true;
    // Motions 52 and 53 count as a landing in the shootout alone.
    return (m == 52 || m == 53) && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT;
}

int32_t phsCelebKeeperLanded(PlayerObject *player)
{
    // Answers 1 just at one point of a landing clip, five frames before its end, and not while he
    // is off the ground. A caller has to ask each frame or it misses that point.
    if (player->posY != 0.0f)
        return 0;
    const MotionInstance *mi = player->motion.get();
    if (!landingMotion(mi->motionId))
        return 0;
    if (!motIsAtFrame(mi, float(int32_t(motFrameCount(mi->motionId)) - 5)))
        return 0;
    // The test also brakes him: a speed above 1536 drops to 1280, while 1536 and below stays as it
    // is.
    if (player->speed > 1536)
        player->speed = 1280;
    return 1;
}

// ---------------------------------------------------------------------------
// The goal-frame guard of the side that conceded.

int32_t phsCelebPostBump(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    // One frame's velocity is taken back out of the position whatever the function then returns;
    // callers rely on the result just to learn whether the stop stance began.
    p->posX -= p->velX;
    p->posZ -= p->velZ;
    if (p->motion->motionId == MOT_ID_STOP_READY || actor->work->queueSlot == 0)
        return 0;
    // Clearing the slot makes the stop a one-time event, because a zero slot returns early above.
    actor->work->queueSlot = 0;
    p->speed = 0;
    motStart(p->motion.get(), MOT_ID_STOP_READY, 0.0f);
    motBlendSelf(p->motion.get(), 8);
    p->actSub = 137;
    return 1;
}

// Turns the move heading 4096 toward the pitch.
static void turnToPitch(PlayerObject *p)
{
    // Heading 0 points to positive x. A full turn is 65536, so 4096 is a sixteenth of it and a
    // player facing the goal line needs eight calls to face the pitch.
    int32_t toward = p->posX > 0.0f ? 0x8000 : 0;
    p->heading = uint16_t(mtAngleTurnToward(toward, p->heading, 4096));
}

static bool movingToLine(const PlayerObject *p)
{
    int32_t goalDir = p->posX > 0.0f ? 0 : 0x8000;
    return mtAngleDiff8(p->heading, goalDir) <= 96;
}

static void stepBack(PlayerObject *p) { p->posX += p->posX > 0.0f ? -32.0f : 32.0f; }

void phsCelebGoalFrameGuard(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    float ax = std::fabs(p->posX);
    // Short of 13081 from the centre line the goal frame is out of reach, and the bone loop is
    // skipped.
    if (ax < 13081.0f || actPostAvoidCheck(p))
        return;
    // L and M hold the point that reaches deepest, starting with the body itself, so a hand or
    // foot can hit the post before he does.
    float L = ax, M = p->posZ;
    static const int32_t bones[] = {16, 0, 1, 14, 13, 5, 4};
    for (int32_t b : bones) {
        if ((b == 14 || b == 13) && (p->actState == ACT_ST_FIRST_TIME || p->actState == ACT_ST_KEEPER_FIRST_TIME))
            continue;
        if (!mtPlayerBonePosition(p, b))
            continue;
        // mtPlayerBonePosition leaves its result in matchState's contact point, so whatever stood
        // there before this loop is overwritten.
        float bx = std::fabs(matchState.contactPointX), bz = matchState.contactPointZ;
        // A bone replaces the body just when it is deeper and within 40 of a post, whose centres
        // are at z 951 and -951.
        if (bx > L && std::fabs(std::fabs(bz) - 951.0f) < 40.0f) {
            L = bx;
            M = bz;
        }
    }
    if (L > 13449.0f) {
        if (std::fabs(M - 951.0f) < 40.0f) {
            if (L >= 13497.0f) {
                if (M > 951.0f && p->velZ < 0.0f) {
                    // The limb is moved to 41 from the post's centre on the side it came from. At
                    // M 960 he shifts by 32, which brings the limb to 992; from inside, M 940
                    // shifts him by -30, to 910.
                    p->posZ += 992.0f - M;
                    if (phsCelebPostBump(actor)) {
                        // He faces away from the post, along positive z on this side of it and
                        // along negative z in the other case.
                        p->facing = p->targetFacing = 0x4000;
                        p->posZ -= 32.0f;
                    }
                } else if (M <= 951.0f && p->velZ > 0.0f) {
                    p->posZ -= M - 910.0f;
                    if (phsCelebPostBump(actor)) {
                        p->facing = p->targetFacing = 0xC000;
                        p->posZ += 32.0f;
                    }
                }
            } else {
                // In front of this post he is slowed; heading for the line he
                // steps back and turns toward the pitch, or, in a keeper's
                // dive, is reversed at 512 instead of turned.
                p->speed = p->speed * 6 / 10;
                if (movingToLine(p) && !actPostAvoid(p)) {
                    stepBack(p);
                    if (actFrameCollideAllowed(p)) {
                        turnToPitch(p);
                    } else {
                        p->speed = 512;
                        p->heading = uint16_t(p->heading - 0x8000);
                    }
                }
            }
        } else if (std::fabs(M + 951.0f) < 40.0f) {
            if (L >= 13497.0f) {
                if (M > -951.0f && p->velZ < 0.0f) {
                    // The same limits mirrored for the post at -951: M -940 moves him by 30 to
                    // -910, and M -960 moves him by -32 to -992.
                    p->posZ -= M + 910.0f;
                    if (phsCelebPostBump(actor)) {
                        p->facing = p->targetFacing = 0x4000;
                        p->posZ += 32.0f;
                    }
                } else if (M <= -951.0f && p->velZ > 0.0f) {
                    p->posZ -= M + 992.0f;
                    if (phsCelebPostBump(actor)) {
                        p->facing = p->targetFacing = 0xC000;
                        p->posZ -= 32.0f;
                    }
                }
                uint8_t owner = matchState.ballOwnerId;
                // The owner id is used as an array index, so anything outside 1 to 22 moves
                // nobody.
                if (owner >= 1 && owner <= 22) {
                    PlayerObject *o = &motPlayers[owner];
                    o->posX += o->posX > 0.0f ? -8.0f : 8.0f;
                }
            } else if (movingToLine(p)) {
                stepBack(p);
                if (actFrameCollideAllowed(p))
                    turnToPitch(p);
            }
        }
    }
    actor->work->actionTag = 0;
    int32_t outward = p->posX > 0.0f ? 0 : 0x8000;
    // Between the posts and deep behind the line he is held back as long as he still heads
    // outward; once turned toward the pitch he can leave.
    if (std::fabs(p->posZ) < 951.0f && std::fabs(p->posX) > 13824.0f && mtAngleDiff8(p->heading, outward) < 96)
        phsCelebPostBump(actor);
}

// ---------------------------------------------------------------------------
// The frame of a celebrating actor.

static bool inCodes(int32_t sub, std::initializer_list<int32_t> codes)
{
    for (int32_t c : codes)
        if (c == sub)
            return true;
    return false;
}

static void celebNothing(SceneActor *) {}

static void poseScorerPlay(SceneActor *actor)
{
    phsCelebHoldRelease(actor);
    phsCelebScorerMotionEnd(actor);
}

// Sub-states that have no handler at all: the actor only runs the frame.
static bool noHandler(int32_t sub)
{
    static const int16_t none[] = {0, 14, 74, 78, 79, 105, 106, 107, 108, 109, 110, 127, 204, 211, 219};
    for (int16_t n : none)
        if (n == sub)
            return true;
    return sub < 0 || sub > 224;
}

static bool queuePlayCode(int32_t sub)
{
    static const int16_t codes[] = {42, 44, 50, 52, 54, 60, 62, 64, 89, 91, 93, 218, 71, 75, 77};
    for (int16_t c : codes)
        if (c == sub)
            return true;
    return false;
}

PhsCelebHandler phsCelebHandlerGet(int32_t sub)
{
    // Sub-state 72 gets an empty handler instead of null, so its frames do not count as frames
    // without a handler.
    if (sub == 72)
        return celebNothing;
    if (noHandler(sub))
        return nullptr;
    // The order of these lookups matters: the first that knows the code wins, and a code claimed
    // here does not reach the switch below. A new code must be checked against all of them.
    if (sub >= 130 && sub <= 142)
        return phsCelebLoserHandler;
    if (queuePlayCode(sub))
        return phsCelebPlayOutMate;
    if (PhsCelebHandler h = phsCelebQueueHandler(sub))
        return h;
    if (PhsCelebHandler h = phsCelebGroupHandler(sub))
        return h;
    if (PhsCelebHandler h = phsCelebSoloHandler(sub))
        return h;
    if (PhsCelebHandler h = phsCelebSoloKindsHandler(sub))
        return h;
    if (PhsCelebHandler h = phsCelebPartnerHandler(sub))
        return h;
    switch (sub) {
    case 1:
    case 2: return phsCelebRunOff;
    case 3: return phsCelebRunOffTurn;
    case 4: return phsCelebRunOffStop;
    case 5: return phsCelebGatherWait;
    case 7:
    case 8:
    case 9:
    case 10: return phsCelebChase;
    case 11: return phsCelebRunOut;
    case 12: return phsCelebIdle;
    case 13: return phsCelebIdleGesture;
    case 15: return phsCelebKind6Start;
    case 16: return phsCelebKind6ScorerRun;
    case 18: return phsCelebKind6MateJoin;
    case 20: return phsCelebGatherWaitLoop;
    case 21: return phsCelebKind5Start;
    case 22: return phsCelebKind5ScorerRun;
    case 24: return phsCelebKind5MateJoin;
    case 26: return phsCelebKind1Start;
    case 27: return phsCelebKind1ScorerRun;
    case 28: return phsCelebKind1ScorerPose;
    case 29: return phsCelebKind1MateJoin;
    case 30: return phsCelebKind1MateRun;
    case 33: return phsCelebKind4Start;
    case 34: return phsCelebKind4ScorerRun;
    case 35:
    case 102: return phsCelebScorerPoseEnd2;
    case 36: return phsCelebKind4MateJoin;
    case 37: return phsCelebKind4MatePlay;
    case 95: return phsCelebKind8Start;
    case 96: return phsCelebKind8ScorerRun;
    case 97: return phsCelebScorerPoseEnd;
    case 98: return phsCelebKind8MateJoin;
    case 99:
    case 221: return phsCelebMatePoseEnd;
    case 100: return phsCelebKind9Start;
    case 101: return phsCelebKind9ScorerRun;
    case 103: return phsCelebKind9MateJoin;
    case 126: return phsCelebKind35Start;
    case 128: return phsCelebToNearestStart;
    case 129: return phsCelebToNearestRun;
    case 205: return phsCelebAfterRun;
    case 206: return phsCelebKind0TurnHome;
    case 207: return phsCelebKind0Pause;
    case 208: return phsCelebKind0Restart;
    case 209: return phsCelebScorerWalkTrigger;
    case 210: return phsCelebKind0MateWalk;
    case 212: return phsCelebKind3Start;
    case 213: return phsCelebKind3ScorerWait;
    case 214: return phsCelebKind3Pose;
    case 215: return phsCelebKind3Partner1Run;
    case 216: return phsCelebKind3Partner1Pose;
    case 217: return phsCelebKind3Partner2Run;
    case 220: return phsCelebKind3PoseEnd;
    case 222: return phsCelebKind3ScorerSettle;
    case 223: return phsCelebKind3ScorerWalk;
    case 224: return phsCelebScorerNextPart;
    case 6:
    case 31: return phsCelebScorerMotionEnd;
    case 17: return poseScorerPlay;
    case 19:
    case 104: return phsCelebPoseMatePlay;
    case 23: return phsCelebKind5ScorerPlay;
    case 25: return phsCelebKind5MatePlay;
    case 32: return phsCelebKind1MatePlay;
    case 125: return phsCelebPerformEnd;
    case 143: return phsCelebWithdraw;
    case 144: return phsCelebWithdrawTurn;
    case 145: return phsCelebReturnStart;
    case 146: return phsCelebReturnRun;
    default: return nullptr;
    }
}

// The pre-steps set the AI target (and sometimes the sub-state) before the
// handler runs.

static void entryStep(SceneActor *actor) { phsCelebEnter(actor); }

static void aheadStep(SceneActor *actor)
{
    // The target runs 16 frames ahead of him and is renewed each frame, so he keeps his line and
    // does not arrive: a velocity of 50 puts it 800 away.
    PlayerObject *p = actor->player;
    p->targetX = p->posX + 16.0f * p->velX;
    p->targetZ = p->posZ + 16.0f * p->velZ;
}

// The number of slots in use serves as the slot number, so all waiting mates aim at the same next
// slot until one of them takes it.
static void slotStep(SceneActor *actor) { phsCelebSlotTarget(actor, phsRecords.celebPath.usedSlots); }
static void sideSlotStep(SceneActor *actor) { phsCelebSideSlotTarget(actor, phsRecords.celebPath.usedSlots); }

typedef void (*PreStepFn)(SceneActor *actor);

static PreStepFn preStepOf(int32_t sub)
{
    // Sub-state 0 exists for its pre-step alone, which assigns the real start.
    if (sub == 0)
        return entryStep;
    if (sub == 1 || sub == 2)
        return aheadStep;
    if (inCodes(sub, {7, 8, 9, 10, 12}))
        return phsCelebChaseStep;
    if (inCodes(sub, {15, 21, 26, 33, 95, 100}))
        return phsCelebSteerToSpot;
    if (inCodes(sub, {16, 22, 27, 34, 96, 101, 39, 46, 47, 56, 57, 66, 67, 85, 86}))
        return phsCelebScorerSteer;
    if (inCodes(sub, {18, 45, 55, 65, 94}))
        return slotStep;
    if (inCodes(sub, {24, 29, 36, 98, 103, 210}))
        return sideSlotStep;
    if (inCodes(sub, {41, 43, 49, 51, 53, 59, 61, 63, 88, 90, 92}))
        return phsCelebSlotTargetRun;
    if (sub == 70 || sub == 73)
        return phsCelebSlotTargetFixed;
    if (sub == 76)
        return phsCelebSlotTargetNear;
    if (sub == 145 || sub == 146)
        return phsCelebHomeTargetAvoid;
    if (inCodes(sub, {207, 208, 209, 224}))
        return phsCelebHomeTarget;
    if (inCodes(sub, {212, 213, 222, 223}))
        return phsCelebHomeFacing;
    if (sub == 215)
        return phsCelebPartnerTarget1;
    if (sub == 217)
        return phsCelebPartnerTarget2;
    // Without a pre-step the target written earlier stays in force.
    return nullptr;
}

// Frames an actor spent in a sub-state without a handler: he only stands
// under the movement step there, so a count above 0 means a routine sent him
// to a code no routine serves.
static uint32_t s_noHandlerFrames;

uint32_t phsCelebNoHandlerFrames() { return s_noHandlerFrames; }
void phsCelebNoHandlerFramesClear() { s_noHandlerFrames = 0; }

void phsCelebPreStep(SceneActor *actor)
{
    if (PreStepFn f = preStepOf(actor->player->actSub))
        f(actor);
}

void phsCelebrationState(PlayerObject *player)
{
    SceneActor *actor = phsActorGet(player->id);
    SceneActorWork *w = actor->work;
    // In a net match the generator is set to the shared seed for each player, so his draws do not
    // depend on how many draws came before him.
    if (mtNet.isActive())
        mtRandomSeedSet(mtNet.sharedSeed());
    phsCelebScorerGeometryUpdate(actor);
    phsCelebSlotFitUpdate(actor);
    actPerceptionRefresh(player, 1);
    bool isScorer = player->id == matchState.kickerId;
    // The hold count is shared by all actors; counting it in the scorer's frame alone makes it
    // fall by one a frame, not by one per player.
    if (isScorer)
        phsCelebHoldTick();
    phsCelebPreStep(actor);
    float d = std::sqrt(mtDistSqF(player->posX, player->posZ, player->targetX, player->targetZ));
    // Uses the target the pre-step has just written, so it must follow it. A distance of 3200 with
    // a divisor of 60 gives 30 frames.
    w->etaFrames = int32_t(float(uint32_t(d)) * gameSettings.speedDivisor / 6400.0f);
    if (!isScorer && w->queueSlot != 0 && w->queueSlot != 255 && phsRecords.celebState.group == 6)
        phsCelebPaceMatch(actor);
    // The sub-state is read again here because the pre-step may have changed it, which lets a new
    // start run its handler in the same frame. If it is still 0, no handler runs and nothing is
    // counted.
    if (player->actSub != 0) {
        if (PhsCelebHandler h = phsCelebHandlerGet(player->actSub))
            h(actor);
        else
            s_noHandlerFrames += 1;
    }
    // Stored after the handler and before the move, so it keeps the heading the handler settled
    // on.
    w->lastMoveDir = player->heading;
    mtPlayerMoveStep(player);
    uint8_t scorerTeam = scorerPlayer()->team & 1;
    // An own goal inverts the team test. With the scorer in team 0 and an own goal, a team 0
    // player gives false != true, so he is treated as conceding.
    bool conceded = ((player->team & 1) != scorerTeam) != (matchState.ownGoal != 0);
    if (conceded)
        phsCelebGoalFrameGuard(actor);
    else
        actGoalFrameCollide(player);
}
