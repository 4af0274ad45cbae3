// The foul scene's set-up, called once by the foul phase when the scene
// starts: the referee, the offender and the fouled player on fixed marks by
// scene kind, then every other player on his way to the restart and the
// kind's bystanders brought in.  The placement helpers of all foul and
// injury scenes live here too.
#include <cmath>

#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

// An id outside 1 to 22 falls back to player 1, so callers get a valid player even when no kicker
// or second actor is set, and never index 0, which is the referee.
static PlayerObject *actorOr1(uint8_t id) { return &motPlayers[id >= 1 && id <= 22 ? id : 1]; }
PlayerObject *phsFoulOffender() { return actorOr1(matchState.kickerId); }
PlayerObject *phsFoulVictim() { return actorOr1(matchState.secondActorId); }
PlayerObject *phsFoulReferee() { return &motPlayers[0]; }

// Gives 255 both when bank 5 is not loaded and when no motion set is found for it, so callers have
// one value to test for.
int32_t phsFoulMotionSet()
{
    if (!motIsBankLoaded(5))
        return 255;
    int32_t s = motFindMotionSet(motGetBankFile(5));
    return s == MOT_SET_NONE ? 255 : s;
}

// Both results are worked out in locals before out is written, so in and out may be the same
// array; phsFoulOffsetAt calls it that way. A positive quarter turn takes (0, 0, 1) to (1, 0, 0).
void phsMatRotateY(float out[3], const float in[3], float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    float x = in[0] * c + in[2] * s;
    float z = -in[0] * s + in[2] * c;
    out[0] = x;
    out[1] = in[1];
    out[2] = z;
}

// Turns the offset (a, b) by a heading and adds it to a point. Headings have 65536 units to the
// circle, and 49152 is the one at which the offset is added unturned. With h = 0 the difference
// wraps to 16384, which is 90 degrees, so the offset becomes (b, -a).
void phsFoulOffsetAt(float x, float z, uint16_t h, float a, float b, float out[2])
{
    int32_t t = int16_t(uint16_t(h - 49152));
    // The int16 cast above keeps the turn between -180 and 179 degrees. One degree is about 182
    // units and the division drops the rest, so a heading up to 182 units from 49152 gives 0 and
    // skips the rotation.
    int32_t degrees = t * 360 / 65536;   // whole degrees, toward zero
    float v[3] = {a, 0.0f, b};
    if (degrees != 0)
        phsMatRotateY(v, v, float(degrees) * 0.017453292f);
    out[0] = x + v[0];
    out[1] = z + v[2];
}

void phsFoulOffsetFrom(const PlayerObject *r, float a, float b, float out[2])
{
    phsFoulOffsetAt(r->posX, r->posZ, r->facing, a, b, out);
}

// Sets the mark as the target and puts the player where he would have been n frames earlier, going
// back along his heading at his speed. Heading, speed and the motion's rate are read here, so they
// must be set before the call.
void phsFoulPlaceBack(PlayerObject *p, float x, float z, int32_t n)
{
    p->targetX = x;
    p->targetZ = z;
    float vx = float(mtCosMul(p->heading, p->speed)) / gameSettings.speedDivisor;
    float vz = float(mtSinMul(p->heading, p->speed)) / gameSettings.speedDivisor;
    float r = p->motion->rate;
    // The step count is twice n over the motion's rate: n = 30 at rate 2 gives 30 steps. A rate of
    // zero or less gives no steps, which avoids the division and leaves the player on the mark
    // itself.
    float k = r > 0.0f ? float(2 * n) / r : 0.0f;
    p->posX = x - vx * k;
    p->posZ = z - vz * k;
}

// Shows the actor and takes him out of the player separation: bumped = 255 is the value
// phsSeparationRestore looks for later. It also clears the mirror, so a mirrored motion has to be
// started after this call, not before it.
void phsFoulJoin(PlayerObject *p)
{
    p->motion->shown = 1;
    p->motion->live = 1;
    p->bumped = 255;
    p->motion->mirror = 0;
}

// Undoes the 255 marks that the scene left in bumped. Index 0, the referee, is not visited, and
// other bumped values stay as they are. An injured player keeps his mark, whether his state says
// so or his record has him injured and off the pitch; a player without a record is reset.
void phsSeparationRestore()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        if (p->bumped != 255 || p->actState == ACT_ST_INJURED || (r && !r->onPitch && r->injured))
            continue;
        p->bumped = 0;
    }
}

void phsFoulMotion(PlayerObject *p, uint16_t id, float frame, uint8_t mirror)
{
    motStart(p->motion.get(), id, frame);
    p->motion->mirror = mirror;
}

// Changes to the walking cycle at the phase the present motion has reached, so the legs carry on
// without a jump. The mirror is saved and put back around the start so that the side of the step
// is kept too.
void phsFoulWalkOn(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    uint8_t mirror = mi->mirror;
    motStartAtPhase(mi, MOT_ID_WALK, motGetPhase(mi));
    mi->mirror = mirror;
    p->moveStep = 128;
}

// Tells whether the other actor has reached frame f of the given motion; any other motion gives 0.
// At exactly f the ids decide: with f = 30 and both at 30.0, actor 3 watching actor 7 gets 1,
// while 7 watching 3 gets 0 until the time has passed 30.
int32_t phsFoulReached(const PlayerObject *self, const PlayerObject *other, uint16_t motion, float f)
{
    const MotionInstance *o = other->motion.get();
    if (o->motionId != motion)
        return 0;
    return self->id < other->id ? o->time >= f : o->time > f;
}

// The draw is used directly as the index, so n must be the length of the list and at least 1.
int32_t phsFoulPick(const uint8_t *list, int32_t n) { return list[mtRandom(n)]; }

void phsFoulRefereeFaceCentre(PlayerObject *ref)
{
    int32_t a = mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f);
    // When the centre lies less than a quarter turn (16384) from his facing, the angle is replaced
    // by one 20480 units, or 112.5 degrees, further on, so that he still has a wide turn to make.
    if (mtAngleDiff(a, ref->facing) < 16384)
        a = ref->facing + 20480;
    ref->targetFacing = uint16_t(mtAngleDiff(a, ref->facing));
}

// ---------------------------------------------------------------------------
// The principals.

static float distOf(const PlayerObject *a, float x, float z) { return mtSqrt(mtDistSqF(a->posX, a->posZ, x, z)); }

// The angle from (x, z) toward the referee, or toward the centre spot when
// the point is nearer the centre than he is on either axis.
static uint16_t towardReferee(float x, float z)
{
    const PlayerObject *ref = phsFoulReferee();
    // One axis is enough. With the referee at (3000, 500), the point (2000, 900) is nearer the
    // centre in x, so the angle goes to the centre although the point is farther out in z.
    if (std::fabs(x) < std::fabs(ref->posX) || std::fabs(z) < std::fabs(ref->posZ))
        return uint16_t(mtAngleTo(x, z, 0.0f, 0.0f));
    return uint16_t(mtAngleTo(x, z, ref->posX, ref->posZ));
}

// Limits each axis on its own. phsFoulPlacePrincipals applies it just to the man the others are
// set out from, before any offset is taken, so the marks around him can still lie beyond these
// limits.
static void clampSpot(PlayerObject *p)
{
    if (p->posX > 12569.0f)
        p->posX = 12569.0f;
    if (p->posX < -12569.0f)
        p->posX = -12569.0f;
    if (p->posZ > 7449.0f)
        p->posZ = 7449.0f;
    if (p->posZ < -7449.0f)
        p->posZ = -7449.0f;
}

static void toState(PlayerObject *p, uint8_t state, uint16_t sub)
{
    p->actState = state;
    p->actSub = sub;
}

// Sets the facing to turn to, not the present one. mirrorFromTurn and the quarter-turn tests
// compare the two, so they have to come after this call.
static void faceRule(PlayerObject *p) { p->targetFacing = uint16_t(mtFoulFaceHeading(p)); }

// Asks what the referee is playing at the moment. offenderKind12 and placeRefereeMotion both use
// it, and get the same answer because the referee's motion is not changed between them.
static bool refereeStands()
{
    uint16_t m = phsFoulReferee()->motion->motionId;
    return m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE;
}

// Draws one of three actions, but 13 and 129 are used only if they fit the turn the player has to
// make. Otherwise he gets 58 with one of four random variants, so 58 comes up more often than one
// time in three.
static void actionOrStay(PlayerObject *f)
{
    static const uint8_t codes[3] = {58, 13, 129};
    SceneActor *a = phsActorGet(f->id);
    int32_t code = phsFoulPick(codes, 3);
    if (code != 58 && phsActionFitsTurn(a, code))
        phsActionStart(a, code, 1, 0);
    else
        phsActionStart(a, 58, 1, uint8_t(mtRandom(4)));
}

static void actionFrom3(PlayerObject *f)
{
    static const uint8_t codes[3] = {39, 22, 33};
    phsActionStart(phsActorGet(f->id), phsFoulPick(codes, 3), 1, 0);
}

// The 16-bit difference wraps, so 0 to 32768 gives 1 and the rest gives 0. Facing 20000 with
// target 10000 gives 10000 and so 1; the reverse gives 55536 and so 0. A turn of zero counts as
// mirrored.
static uint8_t mirrorFromTurn(const PlayerObject *f) { return uint16_t(f->facing - f->targetFacing) < 32769 ? 1 : 0; }

// Kinds 1 and 2: the offender's reaction; returns D.
static float offenderKind12(PlayerObject *f, uint8_t kind)
{
    // D is the distance from the offender at which placeReferee will stand the referee, before the
    // referee's own motion adds to it. The reactions 128, 1443 and 1449 return a larger one.
    float d = 384.0f;
    // With a standing referee the offender's facing is left as it is. placeReferee puts the
    // referee on the line of that facing, so the two still end up face to face.
    if (kind == 1 && refereeStands()) {
        faceRule(f);
        actionOrStay(f);
        toState(f, ACT_ST_FOUL_OFFENDER, 5);
        return d;
    }
    f->facing = towardReferee(f->posX, f->posZ);
    if (kind == 1) {
        // Five equal chances: 4 plays action 128 and leaves targetFacing alone, 0 and 1 play an
        // action after faceRule, and both 2 and 3 go on to the turning motions below.
        int32_t r = mtRandom(5);
        if (r == 4) {
            f->keeper.sceneLoopCount = 0;
            phsActionStart(phsActorGet(f->id), 128, 1, 0);
            toState(f, ACT_ST_FOUL_OFFENDER, 6);
            return 716.0f;
        }
        faceRule(f);
        if (r == 0) {
            actionOrStay(f);
            toState(f, ACT_ST_FOUL_OFFENDER, 5);
            return d;
        }
        if (r == 1) {
            actionFrom3(f);
            toState(f, ACT_ST_FOUL_OFFENDER, 5);
            return d;
        }
        uint8_t mirror = mirrorFromTurn(f);
        // Under a quarter turn he plays action 33 instead, so 1443 and 1444 are kept for wide
        // turns. The mirror is taken first but used only by those two.
        if (mtAngleDiff(f->targetFacing, f->facing) < 16384) {
            phsActionStart(phsActorGet(f->id), 33, 1, 0);
            toState(f, ACT_ST_FOUL_OFFENDER, 5);
            return d;
        }
        // 1443 is also named in clearRefereePath, which moves the offender's point 464 units
        // forward for it, as it does for 1449 in kind 2. A change of motion here has to be made
        // there as well.
        uint16_t m = mtRandom(2) ? 1443 : 1444;
        phsFoulMotion(f, m, 0.0f, mirror);
        toState(f, ACT_ST_FOUL_OFFENDER, 8);
        return m == 1443 ? 827.0f : d;
    }
    faceRule(f);
    uint8_t mirror = mirrorFromTurn(f);
    uint16_t m;
    // A small turn always draws from 1449 and 1446, and then the second draw is not made. For a
    // wide turn, 61 to 99 out of 100 picks the same pair, so the three other motions get about 61
    // percent.
    if (mtAngleDiff(f->targetFacing, f->facing) < 16384 || mtRandom(100) > 60) {
        m = mtRandom(2) ? 1449 : 1446;
    } else {
        static const uint16_t other[3] = {1445, 1447, 1448};
        m = other[mtRandom(3)];
    }
    phsFoulMotion(f, m, 0.0f, mirror);
    toState(f, ACT_ST_FOUL_OFFENDER, 8);
    return m == 1449 ? 848.0f : d;
}

// The fouled player keeps his place and facing, and the offender is set out from him. Flag 0x08 is
// tested first and wins over 0x10. In that case both start on their spots; in the other two the
// offender walks in from 50 or 28 frames back. Both men end in the offender's state, so
// phsFoulPlaceBystanders leaves them alone.
static void offenderKind7(PlayerObject *f, PlayerObject *v)
{
    uint8_t flags = phsFoulFlags(), mir = phsFoulMirror();
    float mark[2];
    if (flags & 0x08) {
        phsFoulMotion(v, 1441, 0.0f, mir);
        v->bumped = 255;
        phsFoulMotion(f, 1442, 0.0f, 0);
        f->facing = v->facing;
        phsFoulOffsetFrom(v, mir ? -95.4f : 95.4f, -613.5f, mark);
        f->posX = mark[0];
        f->posZ = mark[1];
    } else if (flags & 0x10) {
        phsFoulMotion(v, 1443, 0.0f, 0);
        phsFoulMotion(f, MOT_ID_WALK, 36.0f, 0);
        // A quarter turn from the fouled player's facing, plus when mirrored and minus when not.
        f->facing = uint16_t(v->facing + 16384 - (mir ? 0 : 32768));
        f->heading = f->facing;
        f->speed = 1664;
        phsFoulOffsetFrom(v, mir ? -541.0f : 541.0f, -223.8f, mark);
        phsFoulPlaceBack(f, mark[0], mark[1], 50);
    } else {
        phsFoulMotion(v, 1445, 0.0f, 0);
        phsFoulMotion(f, MOT_ID_WALK, 78.0f, 0);
        // The two values add up to 65536, so they are the same turn of about 142 degrees to either
        // side.
        f->facing = uint16_t(v->facing + (mir ? 39692 : 25844));
        f->heading = f->facing;
        f->speed = 1664;
        phsFoulOffsetFrom(v, mir ? 407.0f : -407.0f, 342.3f, mark);
        phsFoulPlaceBack(f, mark[0], mark[1], 28);
    }
    toState(v, ACT_ST_FOUL_OFFENDER, 11);
    toState(f, ACT_ST_FOUL_OFFENDER, 11);
}

// Here the offender is the fixed man: his facing is a set direction on the pitch, and the fouled
// player is put on a mark in front of or beside it, facing the opposite way. The flag swaps which
// of them plays 1434 and which 1435. Taking 32768 off wraps within 16 bits, so 27300 gives 60068.
static void offenderKind8(PlayerObject *f, PlayerObject *v)
{
    uint8_t mir = phsFoulMirror();
    float mark[2];
    if (phsFoulFlags() & 0x40) {
        phsFoulMotion(f, 1434, 0.0f, 0);
        f->facing = 27300;
        phsFoulMotion(v, 1435, 0.0f, 0);
        v->facing = uint16_t(f->facing - 32768);
        phsFoulOffsetFrom(f, -11.0f, 576.3f, mark);
    } else {
        phsFoulMotion(f, 1435, 0.0f, mir);
        f->facing = mir ? 27664 : 5096;
        phsFoulMotion(v, 1434, 0.0f, 0);
        v->facing = uint16_t(f->facing - 32768);
        phsFoulOffsetFrom(f, mir ? 9.0f : -9.0f, 719.9f, mark);
    }
    v->posX = mark[0];
    v->posZ = mark[1];
    toState(f, ACT_ST_FOUL_OFFENDER, 12);
    toState(v, ACT_ST_FOUL_OFFENDER, 12);
}

// The offender (and in kinds 4, 5, 7 and 8 the fouled player); returns D.
static float placeOffender(PlayerObject *f, PlayerObject *v, uint8_t kind)
{
    uint8_t mir = phsFoulMirror();
    float mark[2];
    switch (kind) {
    case 1:
    case 2: return offenderKind12(f, kind);
    case MT_FOUL_SCENE_PENALTY:
        faceRule(f);
        actionFrom3(f);
        toState(f, ACT_ST_FOUL_OFFENDER, 5);
        break;
    case 4: {
        // The angle is taken from the fouled player's spot, since the offender has not been moved
        // to his own yet. The offset below needs this facing, so it comes first.
        f->facing = towardReferee(v->posX, v->posZ);
        phsFoulMotion(f, 1438, 0.0f, mir);
        f->bumped = 255;
        phsFoulOffsetAt(v->posX, v->posZ, f->facing, mir ? -158.1f : 158.1f, -458.5f, mark);
        f->posX = mark[0];
        f->posZ = mark[1];
        // The fouled player is turned 45 degrees from the offender's facing, or 135 when mirrored,
        // and 22.5 degrees more for pose code 5.
        uint16_t h = uint16_t(f->facing + (mir ? 24576 : 8192) + (phsFoulWork().poseCode == 5 ? 4096 : 0));
        v->facing = h;
        v->heading = h;
        toState(f, ACT_ST_FOUL_OFFENDER, 9);
        break;
    }
    case 5:
        f->facing = towardReferee(v->posX, v->posZ);
        phsFoulMotion(f, 1435, 0.0f, mir);
        f->bumped = 255;
        // The offender stands 752 units behind the fouled player along his own facing, so he looks
        // straight at him.
        f->posX = v->posX - float(mtCosMul(f->facing, 752));
        f->posZ = v->posZ - float(mtSinMul(f->facing, 752));
        v->facing = uint16_t(f->facing + 16384);
        v->motion->mirror = 1;
        toState(f, ACT_ST_FOUL_OFFENDER, 9);
        break;
    case 6:
        phsFoulMotion(f, 1437, 0.0f, mir);
        f->facing = towardReferee(f->posX, f->posZ);
        f->bumped = 255;
        toState(f, ACT_ST_FOUL_OFFENDER, 10);
        break;
    case 7: offenderKind7(f, v); break;
    case 8: offenderKind8(f, v); break;
    default: break;
    }
    return 384.0f;
}

// A walker of the scene: the walking cycle from a frame, his heading, the
// walking speed, and put n frames back from his mark.
static void walker(PlayerObject *p, float frame, uint8_t mirror, uint16_t heading, float mx, float mz, int32_t n)
{
    // The motion, heading and speed are all set before phsFoulPlaceBack, which works out the
    // starting point from them.
    phsFoulMotion(p, MOT_ID_WALK, frame, mirror);
    p->facing = heading;
    p->heading = heading;
    p->speed = 1664;
    phsFoulPlaceBack(p, mx, mz, n);
}

// Starts the referee's motion and returns D with that motion's distance added. In kinds 4, 5, 6
// and 8 it also sets his place from the offender, so the offender must be in place by now. In
// kinds 1, 2 and the penalty the returned D is used by placeReferee instead, and in kind 7 too
// unless the outcome is 1.
static float placeRefereeMotion(PlayerObject *ref, const PlayerObject *f, const PlayerObject *v, uint8_t kind,
                                float d)
{
    uint8_t mir = phsFoulMirror();
    float mark[2];
    uint16_t sub = 0;
    switch (kind) {
    case MT_FOUL_SCENE_PENALTY:
        phsFoulMotion(ref, 1439, 0.0f, 0);
        d += 1024.0f;
        sub = 6;
        break;
    case 4:
        phsFoulOffsetFrom(f, mir ? -440.2f : 480.2f, mir ? -124.3f : -134.3f, mark);
        walker(ref, 74.0f, mir, uint16_t(f->facing + (mir ? 9100 : 56436)), mark[0], mark[1], 30);
        sub = 7;
        break;
    case 5: {
        bool fm = f->motion->mirror != 0;
        phsFoulMotion(ref, 1434, 0.0f, 0);
        ref->facing = uint16_t(f->facing + (fm ? 35506 : 30030));
        ref->heading = ref->facing;
        phsFoulOffsetFrom(f, fm ? 122.5f : -122.5f, 955.0f, mark);
        uint16_t vm = v->motion->motionId;
        // How far short of the mark he starts: 512 units when the fouled player is in one of these
        // three motions, 384 otherwise. The mark itself stays his target.
        int32_t back = vm == 1103 || vm == MOT_ID_HURT_LYING || vm == MOT_ID_HURT_LYING_LOOP ? 512 : 384;
        ref->targetX = mark[0];
        ref->targetZ = mark[1];
        ref->posX = mark[0] - float(mtCosMul(ref->heading, back));
        ref->posZ = mark[1] - float(mtSinMul(ref->heading, back));
        sub = 7;
        break;
    }
    case 6:
        phsFoulOffsetFrom(f, mir ? 20.0f : -20.0f, 780.9f, mark);
        walker(ref, 70.0f, mir, uint16_t(f->facing - 32768), mark[0], mark[1], 14);
        sub = 8;
        break;
    case 8:
        if (phsFoulFlags() & 0x40) {
            phsFoulOffsetFrom(f, -329.0f, 218.8f, mark);
            walker(ref, 62.0f, 0, uint16_t(f->facing + 16384), mark[0], mark[1], 30);
        } else {
            phsFoulOffsetFrom(f, mir ? -617.3f : 617.3f, 368.1f, mark);
            walker(ref, 92.0f, mir, uint16_t(f->facing + 16384 - (mir ? 0 : 32768)), mark[0], mark[1], 70);
        }
        sub = 9;
        break;
    default:   // kinds 1, 2 and 7
        // With outcome 1 he just walks, and D is returned as it came in.
        if (phsFoulOutcome() == 1) {
            phsFoulMotion(ref, MOT_ID_WALK, 0.0f, 0);
            ref->targetFacing = uint16_t(mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f));
            phsActorGet(0)->work->actionTag = 0;
            sub = 4;
            break;
        }
        const MatchPlayerRecord *rec = mtPlayerRecordOf(f);
        // The order of the tests matters: two cautions on the offender's record come before the
        // question whether the referee stands. Without a record the later tests decide.
        if (rec && rec->cautions >= 2) {
            phsFoulMotion(ref, 1437, 0.0f, 0);
            d += 1861.0f;
        } else if (refereeStands()) {
            phsFoulMotion(ref, 1434, 0.0f, 0);
        } else if (mtDistSqF(ref->posX, ref->posZ, f->posX, f->posZ) > 2280100.0f) {
            phsFoulMotion(ref, 1435, 0.0f, 0);
            d += 1510.0f;
        } else {
            phsFoulMotion(ref, 1436, 0.0f, 0);
            d += 404.0f;
        }
        break;
    }
    toState(ref, ACT_ST_FOUL_REFEREE, sub);
    return d;
}

static void placeReferee(PlayerObject *ref, const PlayerObject *f, const PlayerObject *v, uint8_t kind, float d)
{
    // The referee goes on the line of the offender's facing, D units out, and looks back at him.
    if (kind == 1 || kind == 2) {
        ref->posX = f->posX + float(mtCosMul(f->facing, int32_t(d)));
        ref->posZ = f->posZ + float(mtSinMul(f->facing, int32_t(d)));
        ref->facing = uint16_t(f->facing + 32768);
    } else if (kind == 7 && phsFoulOutcome() != 1) {
        // In kind 7 he is set out from whichever of the two is nearer the centre spot, the fouled
        // player on a tie, and stands D units from him toward the centre, facing back.
        bool fromVictim = mtDistSqF(f->posX, f->posZ, 0.0f, 0.0f) >= mtDistSqF(v->posX, v->posZ, 0.0f, 0.0f);
        const PlayerObject *b = fromVictim ? v : f;
        int32_t a = mtAngleTo(b->posX, b->posZ, 0.0f, 0.0f);
        ref->posX = b->posX + float(mtCosMul(a, int32_t(d)));
        ref->posZ = b->posZ + float(mtSinMul(a, int32_t(d)));
        ref->facing = uint16_t(mtAngleTo(ref->posX, ref->posZ, b->posX, b->posZ));
        // When he would look almost the same way as the offender, within about 34 degrees, he is
        // moved 384 units closer.
        if (!fromVictim && mtAngleDiff(ref->facing, f->facing) < 6144) {
            ref->posX += float(mtCosMul(ref->facing, 384));
            ref->posZ += float(mtSinMul(ref->facing, 384));
        }
    } else if (kind == MT_FOUL_SCENE_PENALTY) {
        // The spot lies 10394 to 10649 units out in x and 2048 to 2303 in z, with the signs of the
        // offender's position, and the referee stands D back from it toward the halfway line. For
        // an offender at (11000, -300) and draws of 49 and 52 the spot is (10600, -2100); with D =
        // 1408 he stands near x = 9192.
        float r1 = float(mtRandom(256)), r2 = float(mtRandom(256));
        float px = (10649.0f - r1) * (f->posX < 0.0f ? -1.0f : 1.0f);
        float pz = (2048.0f + r2) * (f->posZ < 0.0f ? -1.0f : 1.0f);
        int32_t a = f->posX > 0.0f ? 32768 : 0;
        ref->posX = px + float(mtCosMul(a, int32_t(d)));
        ref->posZ = pz + float(mtSinMul(a, int32_t(d)));
        ref->facing = f->posX > 0.0f ? 0 : 32768;
        ref->motion->mirror = (f->posX < 0.0f) == (f->posZ < 0.0f) ? 1 : 0;
    }
    if (kind == 1 || kind == 2 || kind == 7) {
        ref->heading = ref->facing;
        int32_t a = mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f);
        // The facing he turns to later is the centre, unless that is less than a quarter turn
        // away. At facing 10000 with the centre at 15000 the turn is only 5000, so 30480 is used.
        ref->targetFacing = uint16_t(mtAngleDiff(a, ref->facing) < 16384 ? ref->facing + 20480 : a);
        ref->motion->mirror = 0;
    }
}

// Moves a player straight away from the mark by half of what he lacks to the range, so he ends
// nearer the edge but still inside. At 1000 units with a range of 1792 he moves 396, to 1396.
static void pushFrom(PlayerObject *p, float mx, float mz, float range)
{
    float d = distOf(p, mx, mz);
    if (d >= range)
        return;
    int32_t a = mtAngleTo(mx, mz, p->posX, p->posZ);
    int32_t by = int32_t((range - d) / 2.0f);
    p->posX += float(mtCosMul(a, by));
    p->posZ += float(mtSinMul(a, by));
}

// Kinds 1 and 2: the referee's walk is run ahead to its end E; a fouled
// player standing in the way between the offender and E steps aside.
static void clearRefereePath(PlayerObject *ref, const PlayerObject *f, PlayerObject *v, uint8_t kind)
{
    SceneActor *ra = phsActorGet(0);
    float e[2];
    uint16_t endHeading;
    uint16_t m = ref->motion->motionId;
    phsMotionGhostRun(ra, e, &endHeading, 0);
    // The motion's id was read before the ghost run and is started again from frame 0 here, so the
    // scene plays it from the beginning whatever the run left in the instance.
    motStart(ref->motion.get(), m, 0.0f);
    // The end of the walk is kept as the referee's target. In kinds 1 and 2 the bystanders' marks
    // are measured from it, which is why this has to be done before they are placed.
    ref->targetX = e[0];
    ref->targetZ = e[1];
    float fx = f->posX, fz = f->posZ;
    uint16_t fm = f->motion->motionId;
    if ((kind == 1 && fm == 1443) || (kind == 2 && fm == 1449)) {
        fx += float(mtCosMul(f->facing, 464));
        fz += float(mtSinMul(f->facing, 464));
    }
    // The test is a circle of 1280 units around the midpoint between the offender's point and E; a
    // fouled player outside it stays where he is.
    float mx = (e[0] + fx) / 2.0f, mz = (e[1] + fz) / 2.0f;
    float d = distOf(v, mx, mz);
    if (d >= 1280.0f)
        return;
    int32_t toE = mtAngleTo(f->posX, f->posZ, e[0], e[1]);
    int32_t toV = mtAngleTo(f->posX, f->posZ, v->posX, v->posZ);
    // Seen from the offender, a fouled player more than 67.5 degrees off the line to E is only
    // pushed outward. Nearer the line he is set anew, 640 units from the midpoint.
    if (mtAngleDiff(toE, toV) > 12287) {
        pushFrom(v, mx, mz, 1280.0f);
        return;
    }
    // The signed 16-bit difference keeps him on the side he is already on, across the wrap too:
    // toE = 60000 and toV = 1000 give 6536, so he goes to the positive side.
    int32_t side = int16_t(uint16_t(toV - toE)) >= 0 ? 12288 : -12288;
    int32_t a = toE + side + mtRandomSigned(4096);
    v->posX = mx + float(mtCosMul(a, 640));
    v->posZ = mz + float(mtSinMul(a, 640));
}

// The order is fixed: the offender first, then the referee's motion, which reads the offender's
// place, facing and mirror, then the referee's place, which needs the finished D. The step that
// clears the way comes last because it moves people relative to him.
void phsFoulPlacePrincipals()
{
    PlayerObject *ref = phsFoulReferee(), *f = phsFoulOffender(), *v = phsFoulVictim();
    uint8_t kind = phsFoulKind();
    mtMdl.lodLockSet(0, 1);
    ref->motion->live = 1;
    ref->motion->shown = 1;
    ref->motion->mirror = 0;
    // In kinds 4, 5 and 7 the fouled player is the man the others are set out from, in the rest
    // the offender.
    clampSpot(kind == 4 || kind == 5 || kind == 7 ? v : f);
    // The offender and the fouled player are placed, not joined: they keep
    // their models, mirrors and the player separation, except where a
    // scripted contact motion below takes one of them out of it.
    float d = placeOffender(f, v, kind);
    d = placeRefereeMotion(ref, f, v, kind, d);
    placeReferee(ref, f, v, kind, d);
    if (kind == 1 || kind == 2) {
        clearRefereePath(ref, f, v, kind);
    } else if (kind == MT_FOUL_SCENE_PENALTY) {
        // Both players are moved off the midpoint between the referee and the point at x = 10649,
        // z = 0 on the offender's side of the pitch.
        float sx = f->posX > 0.0f ? 10649.0f : -10649.0f;
        float mx = (sx + ref->posX) / 2.0f, mz = ref->posZ / 2.0f;
        pushFrom(f, mx, mz, 1792.0f);
        pushFrom(v, mx, mz, 1792.0f);
    }
    mtMdl.lodLockSet(f->id, 1);
}

// ---------------------------------------------------------------------------
// The bystanders.

int32_t phsFoulMateMayJoin(int32_t type)
{
    const PlayerObject *f = phsFoulOffender(), *ref = phsFoulReferee();
    // These limits are 1152 and 768 units inside those of clampSpot, so no team-mate joins when
    // the offender is close to the edge.
    if (std::fabs(f->posX) >= 11417.0f || std::fabs(f->posZ) >= 6681.0f)
        return 0;
    switch (type) {
    case 0: {
        uint16_t m = f->motion->motionId;
        // After one of these motions a draw decides, with 69 chances in 100. Otherwise the
        // offender's coming facing must be within a quarter turn of ref->facing - 22386, the
        // heading bystandersKind1 gives the team-mate.
        if (m == 1061 || m == 1070 || m == 1080 || m == 1443 || m == 1444)
            return mtRandom(100) > 30 ? 1 : 0;
        return mtAngleDiff(f->targetFacing, ref->facing - 22386) < 16384 ? 1 : 0;
    }
    case 1: return 1;
    default:
        if (f->posX >= 0.0f)
            return 1;
        return mtAngleDiff(f->targetFacing, ref->facing) < 8192 ? 1 : 0;
    }
}

// Entry k of the offender's list for a side (own 0, other 1); where the
// opponent there is the fouled player, the next entry.  The fouled player
// standing nearer leaves the entry as it is: the third-nearest opponent is
// entry 2 whoever is first.  255 when none.
static uint8_t nearOf(int32_t other, int32_t k)
{
    const PlayerObject *f = phsFoulOffender();
    // The exclusive-or picks the list: side 0 finds his own team in list 0 and side 1 in list 1,
    // and other = 1 swaps them.
    const uint8_t *list = f->nearList[(f->side ^ other) & 1];
    if (k >= 11)
        return 255;
    // When the fouled player is entry 0, asking for 0 and for 1 gives the same opponent. At the
    // last entry there is nobody to move on to, so the answer is 255.
    if (other && list[k] == matchState.secondActorId)
        return k + 1 < 11 ? list[k + 1] : 255;
    return list[k];
}

static int32_t refMotionIndex()
{
    uint16_t m = phsFoulReferee()->motion->motionId;
    // Turns the motions 1434 to 1437 into 0 to 3 for the tables of start frames and distances. A
    // walking referee gives -1, and then no team-mate joins in kinds 1 and 2.
    return m >= 1434 && m <= 1437 ? m - 1434 : -1;
}

// A bystander who joins with a cue: motion, mirror, heading, speed, cue
// motion, mark, start frame and frames back; state 72 / sub.
static void bystander(PlayerObject *p, uint16_t motion, uint8_t mirror, uint16_t heading, int32_t speed,
                      uint16_t cue, const float mark[2], float frame, int32_t back, uint16_t sub)
{
    // Joining comes first because it clears the mirror that the next call sets. Heading and speed
    // have to be in place before phsFoulPlaceBack reads them.
    phsFoulJoin(p);
    phsFoulMotion(p, motion, frame, mirror);
    p->facing = heading;
    p->heading = heading;
    p->speed = speed;
    phsActorGet(p->id)->work->cueMotion = cue;
    phsFoulPlaceBack(p, mark[0], mark[1], back);
    toState(p, ACT_ST_FOUL_OTHERS, sub);
}

static bool within(const PlayerObject *a, const PlayerObject *b, float r)
{
    return mtDistSqF(a->posX, a->posZ, b->posX, b->posZ) <= r * r;
}

static void bystandersKind1(PlayerObject *ref, const PlayerObject *f)
{
    uint8_t t = nearOf(0, 0);
    if (t == 255 || !within(&motPlayers[t], f, 3328.0f) || !phsFoulMateMayJoin(0))
        return;
    static const int16_t from[3] = {46, 68, 92}, back[3] = {44, 67, 55};
    // The tables hold three entries, so motion 1437, index 3, brings nobody in here. Motion 1435
    // gives index 1: the walk starts at frame 68, 67 frames back from the mark.
    int32_t k = refMotionIndex();
    if (k < 0 || k > 2)
        return;
    float mark[2];
    phsFoulOffsetAt(ref->targetX, ref->targetZ, ref->facing, 448.3f, 448.8f, mark);
    bystander(&motPlayers[t], MOT_ID_WALK, 0, uint16_t(ref->facing - 22386), 1664, 0, mark, from[k], back[k], 7);
    phsFoulWork().joined |= 1;
}

static void bystandersKind2(PlayerObject *ref, const PlayerObject *f, const PlayerObject *v)
{
    uint8_t t = nearOf(0, 0);
    int32_t k = refMotionIndex();
    // The near team-mate's choice is drawn whatever the referee plays; only
    // his motions 1434-1437 give the walks.
    int32_t r = t != 255 && within(&motPlayers[t], f, 3328.0f) ? mtRandom(3) : -1;
    if (r >= 0 && k >= 0) {
        static const int16_t back[4] = {44, 67, 55, 79};
        float mark[2];
        if (r == 0 && phsFoulMateMayJoin(1)) {
            static const int16_t from[4] = {56, 68, 92, 44};
            phsFoulOffsetAt(ref->targetX, ref->targetZ, ref->facing, 461.2f, -397.9f, mark);
            bystander(&motPlayers[t], MOT_ID_WALK, 0, uint16_t(ref->facing - 7462), 1664, 0, mark, from[k], back[k], 7);
            phsFoulWork().joined |= 1;
        } else if (r == 1 && phsFoulMateMayJoin(2)) {
            static const int16_t from[4] = {8, 26, 18, 2};
            phsFoulOffsetAt(ref->targetX, ref->targetZ, ref->facing, 563.8f, 799.2f, mark);
            bystander(&motPlayers[t], MOT_ID_RUN_CYCLE, 0, uint16_t(ref->facing - 27300), 4352, 1452, mark, from[k],
                      24 + back[k], 7);
            phsFoulWork().joined |= 2;
        } else if (r == 2 && phsFoulMateMayJoin(2)) {
            static const int16_t from[4] = {22, 8, 0, 16}, from2[4] = {8, 26, 18, 2};
            phsFoulOffsetAt(ref->targetX, ref->targetZ, ref->facing, 583.0f, 605.8f, mark);
            bystander(&motPlayers[t], MOT_ID_RUN_CYCLE, 0, uint16_t(ref->facing - 24206), 4352, 1451, mark, from[k],
                      24 + back[k], 7);
            phsFoulWork().joined |= 2;
            // Only this choice brings a second team-mate, and he is taken without a distance test.
            uint8_t t2 = nearOf(0, 1);
            if (t2 != 255) {
                phsFoulOffsetAt(ref->targetX, ref->targetZ, ref->facing, 932.8f, 610.6f, mark);
                bystander(&motPlayers[t2], MOT_ID_RUN_CYCLE, 0, uint16_t(ref->facing - 23660), 4352, 1452, mark,
                          from2[k], 24 + back[k], 7);
            }
        }
    }
    uint8_t o = nearOf(1, 0);
    if (o == 255 || !within(&motPlayers[o], v, 3328.0f))
        return;
    PlayerObject *op = &motPlayers[o];
    uint16_t h = towardReferee(v->posX, v->posZ);
    // The opponent's point is 384 units to the side of the fouled player, a quarter turn from his
    // direction to the referee.
    float x = v->posX + float(mtCosMul(h + 16384, 384)), z = v->posZ + float(mtSinMul(h + 16384, 384));
    // If the offender is within 320 units of that point there is no room for the opponent, so he
    // is hidden instead of placed.
    if (mtDistSqF(x, z, f->posX, f->posZ) < 320.0f * 320.0f) {
        op->motion->shown = 0;
        op->motion->live = 0;
        return;
    }
    phsFoulJoin(op);
    op->facing = uint16_t(mtAngleTo(x, z, ref->posX, ref->posZ));
    op->heading = op->facing;
    // He starts 384 units short of the point, on the line along which he faces the referee.
    op->posX = x - float(mtCosMul(op->facing, 384));
    op->posZ = z - float(mtSinMul(op->facing, 384));
    phsFoulMotion(op, 1453, 0.0f, 0);
    toState(op, ACT_ST_FOUL_OTHERS, 7);
}

static void bystandersKind3(PlayerObject *ref, PlayerObject *f)
{
    // The mirror comes from the referee, for whom placeReferee chose it by the corner of the
    // pitch. It flips the sideways offsets and the turns of all three runners.
    uint8_t mir = ref->motion->mirror;
    float mark[2];
    phsFoulOffsetFrom(ref, mir ? -819.3f : 819.3f, 800.0f, mark);
    // The offender himself is one of the runners: this replaces the motion, place and state that
    // the earlier placement gave him.
    bystander(f, MOT_ID_RUN_CYCLE, mir, uint16_t(ref->facing + (mir ? 16380 : -16380)), 4352, 1440, mark, 16.0f, 22,
              11);
    uint8_t t = 255;
    for (int32_t k = 0; k < 11; k++) {
        uint8_t id = nearOf(0, k);
        if (id == 255)
            break;
        // The nearest team-mate whose outfield value is not zero is taken; the others are passed
        // over, and 255 ends the search.
        if (motPlayers[id].outfield != 0) {
            t = id;
            break;
        }
    }
    if (t != 255) {
        phsFoulOffsetFrom(ref, mir ? 816.2f : -816.2f, 954.0f, mark);
        bystander(&motPlayers[t], MOT_ID_RUN_CYCLE, mir, uint16_t(ref->facing + (mir ? -16380 : 16380)), 4352, 1441,
                  mark, 10.0f, 36, 11);
    }
    // Players 1 to 11 and 12 to 22 form two blocks, and this takes the first of the offender's
    // block: offender 15 gives 12, offender 7 gives 1.
    PlayerObject *gk = &motPlayers[f->id > 11 ? 12 : 1];
    phsFoulOffsetFrom(ref, mir ? 706.5f : -706.5f, 1452.8f, mark);
    bystander(gk, MOT_ID_RUN_CYCLE, mir, uint16_t(ref->facing + (mir ? 42786 : 22750)), 4352, 1442, mark, 6.0f, 78, 11);
}

// In kinds 4 and 5 the nearest opponent other than the fouled player is put straight on his mark
// in a pose, without walking in, so no target or speed is set.
static void bystanderPose(PlayerObject *f, uint8_t kind)
{
    uint8_t h = nearOf(1, 0);
    if (h == 255)
        return;
    PlayerObject *p = &motPlayers[h];
    uint8_t mir = phsFoulMirror();
    float mark[2];
    phsFoulJoin(p);
    if (kind == 4) {
        phsFoulMotion(p, 1439, 0.0f, mir);
        p->facing = uint16_t(f->facing + (mir ? 23114 : -23114));
        phsFoulOffsetFrom(f, mir ? -657.3f : 657.3f, 766.4f, mark);
    } else {
        phsFoulMotion(p, 1436, 0.0f, mir);
        p->facing = uint16_t(f->facing + (mir ? -5460 : 5460));
        phsFoulOffsetFrom(f, mir ? 638.5f : -638.5f, -344.2f, mark);
    }
    p->heading = p->facing;
    p->posX = mark[0];
    p->posZ = mark[1];
    toState(p, ACT_ST_FOUL_OTHERS, 9);
}

static void bystandersKind8(PlayerObject *f)
{
    bool bit6 = (phsFoulFlags() & 0x40) != 0;
    uint8_t mir = phsFoulMirror();
    // Either side can supply each runner. The second comes from opponents' entry 2 or team-mates'
    // entry 1, so moving past the fouled player cannot make him the same man as the first.
    uint8_t first = mtRandom(2) ? nearOf(1, 0) : nearOf(0, 0);
    uint8_t second = mtRandom(2) ? nearOf(1, 2) : nearOf(0, 1);
    float mark[2];
    if (first != 255) {
        if (bit6) {
            phsFoulOffsetFrom(f, 1067.3f, 661.8f, mark);
            bystander(&motPlayers[first], MOT_ID_RUN_CYCLE, 0, uint16_t(f->facing - 17836), 4352, 1437, mark, 12.0f, 18,
                      10);
        } else {
            phsFoulOffsetFrom(f, mir ? -543.1f : 543.1f, -399.2f, mark);
            bystander(&motPlayers[first], MOT_ID_RUN_CYCLE, mir, uint16_t(f->facing + (mir ? 7826 : 57710)), 4352, 1437,
                      mark, 0.0f, 24, 10);
        }
    }
    if (second != 255 && second != first) {
        if (bit6) {
            phsFoulOffsetFrom(f, 296.8f, 996.0f, mark);
            bystander(&motPlayers[second], MOT_ID_RUN_CYCLE, 0, uint16_t(f->facing + 29120), 4352, 1438, mark, 10.0f,
                      18, 10);
        } else {
            phsFoulOffsetFrom(f, mir ? -448.1f : 448.1f, 797.0f, mark);
            // The second runner's mirror is not the scene's: a joining actor's
            // is cleared unless stated, and only the first's is.
            bystander(&motPlayers[second], MOT_ID_RUN_CYCLE, 0, uint16_t(f->facing + (mir ? 26390 : 39146)), 4352,
                      1436, mark, 26.0f, 26, 10);
        }
    }
}

void phsFoulPlaceBystanders()
{
    PlayerObject *ref = phsFoulReferee(), *f = phsFoulOffender(), *v = phsFoulVictim();
    uint8_t kind = phsFoulKind();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        // Whoever already has a part in the scene keeps it. The fouled player is skipped only if
        // he is injured or was given the offender's state; otherwise he walks off with the rest.
        if (p->actState == ACT_ST_FOUL_OFFENDER || p->actState == ACT_ST_INJURED || !rec || !rec->onPitch)
            continue;
        mtMdl.lodLockSet(id, 1);
        if (kind == MT_FOUL_SCENE_PENALTY) {
            p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, ref->posX, ref->posZ));
            p->actSub = 16;
        } else {
            // This call supplies the target that the next line turns the player toward, so the two
            // must stay in this order.
            mtFoulRestartTarget(p);
            p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
            p->actSub = 12;
        }
        p->facing = p->targetFacing;
        // A random start frame for each man keeps the walkers from stepping in time.
        motStart(p->motion.get(), MOT_ID_WALK, float(mtRandom(60)));
        p->actState = ACT_ST_FOUL_OTHERS;
    }
    // The refresh comes after the principals have been moved and before nearOf reads the
    // offender's lists. The kinds' own bystanders follow the loop above, which would otherwise
    // overwrite their motion and state.
    actPerceptionRefresh(f, 1);
    switch (kind) {
    case 1: bystandersKind1(ref, f); break;
    case 2: bystandersKind2(ref, f, v); break;
    case MT_FOUL_SCENE_PENALTY: bystandersKind3(ref, f); break;
    case 4:
    case 5: bystanderPose(f, kind); break;
    case 8: bystandersKind8(f); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The foul phase's calls at the start and the end of the scene.

static void foulSceneStart()
{
    PhsFoulWork &w = phsFoulWork();
    w.joined = 0;
    // Whatever a scene cut short left shown on the referee's model goes.
    for (int32_t e = 1; e < 16; e++)
        if (w.refElements & (1u << e))
            phsModelElementShow(0, e, 0);
    w.cardKind = phsFoulOutcome() == 4 ? 1 : 0;
    // The cues are cleared before the placement, because bystander writes new ones during it.
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
        phsRecords.work[id].cueMotion = 0;
    // The principals go first: the loop over the other players tests their states, and the
    // bystanders' marks depend on where they stand.
    phsFoulPlacePrincipals();
    phsFoulPlaceBystanders();
}

// Gives the players back to the separation and hides the cards and the two extra elements on the
// referee's model, whether or not the scene showed them.
static void foulSceneEnd()
{
    phsSeparationRestore();
    for (int32_t kind = 0; kind <= 3; kind++)
        phsRefereeCardShow(0, kind, 0);
    phsRefereeElement9Show(0, 0);
    phsRefereeElement10Show(0, 0);
}

// The start and end functions are local here and are reached only through these handler slots, so
// this has to run before a foul scene can use them.
void phsFoulSceneHooksInstall()
{
    matchHandlers.foulSceneStart = foulSceneStart;
    matchHandlers.foulSceneEnd = foulSceneEnd;
    matchHandlers.foulReplayFollowUp = phsInjuredSidelineStart;
    matchHandlers.foulResumeFollowUp = phsFouledPlayerUp;
}
