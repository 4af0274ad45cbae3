// The players who wait while a penalty shoot-out is played (top state 73):
// they stand about in idle poses, wander to one of six spots by the centre
// circle, pair up to sit and chat, walk to the touchline for a drink and keep
// clear of each other.  The two teams wait on opposite sides of the halfway
// line.  The shoot-out phase runs this state for thirty seconds before the
// picture fades in when it was entered from the match set-up, so the scene
// starts already spread out.
#include "prg/scenes/shootout_local.h"

#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Sub-states held in actSub. phsTopState73 uses the value as an index into its handler table, so
// the order here and there must match and W_STOP must stay last. W_WALK and W_JOG share one
// handler, phsShootoutWalk.
enum : uint8_t {
    W_SET_UP,
    W_IDLE,
    W_WALK,
    W_JOG,
    W_ACTION,
    W_AVOID,
    W_STAND,
    W_SIT_DOWN,
    W_DRINK,
    W_CHAT,
    W_STOP,
};
enum : uint16_t { M_SIT_CHAT = 1062 };

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static bool isKeeper(const PlayerObject *p) { return motIsKeeperId(p->id); }
// Squared distance, so limits compared with it are squares too: 589824 is 768 units, 65536 is 256
// and 4096 is 64.
static float sqDist(const PlayerObject *p, float x, float z)
{
    float dx = x - p->posX, dz = z - p->posZ;
    return dx * dx + dz * dz;
}
// Decides how phsShootoutPlace spreads the players: 2 puts them straight on their spots, 3 and up
// leaves them where they are, lower values may start a walk in, and 0 alone may start a drink.
static int32_t sceneMode() { return mtShootout.entryMode; }
// Compared with phsSoSideSign, so 1 lets side 0 chat and -1 lets side 1.
static int32_t chatSide() { return mtShootout.keeperSign; }
// A player without a record counts as trait 0, which keeps him out of the chat pairs.
static uint8_t sceneTrait(const PlayerObject *p)
{
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    return r ? r->sceneTrait : 0;
}

int32_t  phsSoFps() { return gameSettings.frameRate; }
// Waiting spots use the negated sign: side 0 waits at negative z, side 1 at positive z.
float    phsSoSideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
uint16_t phsSoBearing(const PlayerObject *p, float x, float z) { return uint16_t(mtAngleTo(p->posX, p->posZ, x, z)); }

// Both tests are needed: the flag is set by the set-up step, while the state shows that he is
// still in this scene.
static bool inScene(PlayerObject *p)
{
    return p->actState == ACT_ST_SHOOTOUT_WALK_UP && (soFlags(p) & SO_FLAG_IN_SCENE) != 0;
}

// Actors 1-22 playing the motion.
static int32_t phsShootoutMotionCount(uint16_t motion)
{
    int32_t n = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if (motPlayers[id].motion->motionId == motion)
            n++;
    return n;
}

// Players of id's side in the scene waiting in the zone.
static int32_t phsShootoutZoneCount(int32_t zone, PlayerObject *who)
{
    // The count includes the asking player himself when he is in the scene with that zone, so
    // callers must allow for him.
    int32_t n = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *o = &motPlayers[id];
        if (o->side == who->side && inScene(o) && soZone(o) == zone)
            n++;
    }
    return n;
}

// Players in the scene sitting and chatting.
static int32_t phsShootoutChatCount()
{
    // Both sides are counted together. Callers use the result to hold the number of sitting
    // players to three.
    int32_t n = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if (inScene(&motPlayers[id]) && motPlayers[id].actSub == W_CHAT)
            n++;
    return n;
}

// 0 when another active actor stands in the strip toward the touchline.
static int32_t phsShootoutPathFree(PlayerObject *p)
{
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *o = &motPlayers[id];
        if (o == p || !o->motion->live)
            continue;
        // The strip is 512 wide and reaches 2048 toward greater z, edges included. Unlike the
        // counts above, this loop also looks at actor 0.
        if (o->posX >= p->posX - 256.0f && o->posX <= p->posX + 256.0f && o->posZ >= p->posZ &&
            o->posZ <= p->posZ + 2048.0f)
            return 0;
    }
    return 1;
}

// Zones 1-3 form the row nearer the halfway line, 4-6 the farther one, each with three columns by
// x. Zone 5 gives column (5 - 1) % 3 = 1, so x is -512 to 511, and base 1152, so for side 0 z is
// -1152 to -1919. The zone is recorded on every draw, even one the caller then rejects.
static void phsShootoutZoneTarget(int32_t zone, PlayerObject *p)
{
    int32_t r = mtRandom(4096), r2 = mtRandom(4096);
    int32_t column = (zone - 1) % 3;
    float x = column == 0 ? float(512 + r % 896) : column == 1 ? float(r % 1024 - 512) : float(r % 896 - 1152);
    int32_t base = zone <= 3 ? 384 : 1152;
    p->targetX = x;
    p->targetZ = -phsSoSideSign(p) * float(base + r2 % 768);
    soZone(p) = uint8_t(zone);
}

// The first pass looks for a zone with no one else in it, the second for a zone other than his own
// with exactly one other player. A drawn spot is taken only if it is more than about 768 units
// from where he stands, so posX and posZ must be final before the call. When no draw passes, the
// last one made stays as target. Keepers get a strip of their own and no zone.
void phsShootoutPickZone(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (isKeeper(p)) {
        p->targetX = -float(1024 + mtRandom(256));
        p->targetZ = -float(384 + mtRandom(1280)) * phsSoSideSign(p);
        return;
    }
    int32_t own = soZone(p);
    for (int32_t pass = 0; pass < 2; pass++) {
        for (int32_t zone = 1; zone <= 6; zone++) {
            int32_t others = phsShootoutZoneCount(zone, p) - (zone == own && inScene(p) ? 1 : 0);
            if (pass == 0 ? others != 0 : (others != 1 || zone == own))
                continue;
            for (int32_t draw = 0; draw < 10; draw++) {
                phsShootoutZoneTarget(zone, p);
                if (sqDist(p, p->targetX, p->targetZ) > 589823.0f)
                    return;
            }
        }
    }
}

// A resting player has one chance in five of plain standing, which leads on to decide at the end
// of that motion. A player not yet resting gets one of the four poses.
void phsShootoutStartIdle(SceneActor *a)
{
    static const uint16_t poses[4] = {1434, 1436, 1437, 1435};
    PlayerObject *p = a->player;
    uint16_t m;
    if (soFlags(p) & SO_FLAG_RESTING) {
        // A draw of 4 has to return before poses[r] is read, since the table has four entries.
        int32_t r = mtRandom(5);
        if (r == 4) {
            motStart(mo(p), MOT_ID_STAND_STOPPAGE, 0.0f);
            p->speed = 0;
            p->actSub = W_STAND;
            return;
        }
        int32_t c = mtRandom(100);
        m = c == 0 && p->outfield != 0 ? 1441 : poses[r];
    } else {
        m = poses[mtRandom(4)];
    }
    motStart(mo(p), m, 0.0f);
    p->actSub = W_IDLE;
}

// The walk 808 from a random frame.
static void walkFromRandomFrame(PlayerObject *p)
{
    MotionInstance *mi = mo(p);
    motStart(mi, MOT_ID_WALK, 0.0f);
    // A random start frame keeps players who start together from stepping in unison. The test
    // keeps the argument of mtRandom at 1 or more.
    mi->time = float(mtRandom(int32_t(motFrameCount(MOT_ID_WALK)) > 0 ? int32_t(motFrameCount(MOT_ID_WALK)) : 1));
}

// The walk toward a fresh zone target, the walking motion already running.
static void zoneWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsShootoutPickZone(a);
    uint16_t b = phsSoBearing(p, p->targetX, p->targetZ);
    // He is snapped onto the bearing with no turn. That suits the two uses, which both belong to
    // placing him at set-up.
    p->facing = p->heading = p->targetFacing = b;
    p->actSub = W_WALK;
    p->moveStep = 128;
}

// Starts the walk toward a fresh zone target in 808 from a random frame.
static void walkToZone(SceneActor *a)
{
    walkFromRandomFrame(a->player);
    zoneWalk(a);
}

// The prop set of a drinking motion: 1 with 1440, 2 with 1438, 3 with 1439.
static int32_t drinkSet(uint16_t motion) { return motion == 1440 ? 1 : motion == 1438 ? 2 : motion == 1439 ? 3 : 0; }

// Takes the first drinking motion that none of actors 1-22 is playing, so two players don't share
// a prop set. With all three in use he is left as he was, in his idle pose.
static void goForDrink(SceneActor *a)
{
    PlayerObject *p = a->player;
    static const uint16_t drinks[3] = {1440, 1439, 1438};
    uint16_t m = 0;
    for (uint16_t d : drinks)
        if (phsShootoutMotionCount(d) == 0) {
            m = d;
            break;
        }
    if (m == 0)
        return;
    MotionInstance *mi = mo(p);
    float frames;
    p->posZ = float(8729 - mtRandom(512) - 256);
    if (m == 1440) {
        p->facing = p->heading = 0xC000;
        mi->mirror = 0;
        // The frame counts must equal the turning windows in phsShootoutDrink: 342 - 248 = 94
        // here, and below 530 - 478 = 52 for 1439 and 390 - 324 = 66 for 1438. Otherwise the turn
        // ends short of or beyond targetFacing.
        frames = 94.0f;
    } else {
        bool flip = mtRandom(2) == 1;
        uint16_t straight = m == 1439 ? 0 : 8192, flipped = m == 1439 ? 0x8000 : 0x6000;
        p->facing = p->heading = flip ? flipped : straight;
        mi->mirror = flip ? 1 : 0;
        frames = m == 1439 ? 52.0f : 66.0f;
    }
    p->bumped = 255;
    // The target is picked after posZ has been moved, because both the distance test and the
    // bearing start from his position. He walks there when the drink is over.
    phsShootoutPickZone(a);
    p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
    phsTurnRateSet(a, p->targetFacing, frames);
    motStart(mi, m, 0.0f);
    p->actSub = W_DRINK;
    mtMdl.shootoutPropAttach(drinkSet(m), p->id);
}

// Called last in the set-up, when the idle motion is already running. A player for whom no case
// applies keeps his place and that motion.
static void phsShootoutPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t mode = sceneMode();
    float s = phsSoSideSign(p);
    if (mode == 2) {
        if (!inScene(p))
            return;
        if (isKeeper(p)) {
            p->posX = -float(1024 + mtRandom(256));
            p->posZ = -float(384 + mtRandom(1280)) * s;
        } else {
            phsShootoutPickZone(a);
            p->posX = p->targetX;
            p->posZ = p->targetZ;
        }
        p->speed = 0;
        // Everyone faces roughly toward the point x -13465, z 0, with a random offset so that they
        // don't all look exactly the same way.
        p->facing = p->heading = uint16_t(phsSoBearing(p, -13465.0f, 0.0f) + mtRandomSigned(6144));
        if (mtRandom(100) < 2 && !isKeeper(p))
            walkToZone(a);
        return;
    }
    if (mode >= 3)
        return;
    // True for 7, 8 and 9, three draws in ten. Only players not shown are moved like this, and
    // only while fewer than three actors are walking.
    bool drawOff = mtRandom(10) > 6;
    if (drawOff && inScene(p) && p->id != 1 && !p->motion->shown && phsShootoutMotionCount(MOT_ID_WALK) < 3) {
        // He starts walking first, so the count of walkers includes him;
        // then his place by the touchline, then the zone he walks to.
        walkFromRandomFrame(p);
        int32_t n = phsShootoutMotionCount(MOT_ID_WALK);
        // Each further walker is set 640 units farther out. The first has n = 1, so he starts
        // about 640 + 2048 = 2688 from the centre, on the negative x side for side 0.
        p->posX = -(float(n * 640 + mtRandomSigned(512) + 2048) * s);
        p->posZ = float(8729 - mtRandom(1536) - 768);
        zoneWalk(a);
        // Resting keeps phsShootoutStartWalkBack from sending him off a second time. The walk-off
        // flag turns on keeping clear and the cued actions in phsShootoutWalk.
        soFlags(p) |= SO_FLAG_RESTING | SO_FLAG_WALK_OFF;
        return;
    }
    if (mtRandom(10) < 3)
        return;
    if (mode == 0 && p->motion->shown && inScene(p) && p->id != 1 && phsShootoutPathFree(p))
        goForDrink(a);
}

// The order matters: flags are cleared first, the in-scene flag is set before phsShootoutPlace
// tests it, and the resting flag before phsShootoutStartIdle chooses by it.
static void phsShootoutWaitSetUp(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    p->speed = 0;
    soFrames(p) = 0;
    soFlags(p) = 0;
    if (sceneMode() != 2) {
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        bool present = r && r->onPitch;
        // Field players outside ids 5-11 and 16-22 start hidden, as do those not on the pitch.
        // phsTopState73 shows them when the stoppage reaches thirty seconds.
        bool shown = isKeeper(p) || (((p->id >= 5 && p->id <= 11) || (p->id >= 16 && p->id <= 22)) && present);
        mi->shown = shown ? 1 : 0;
    }
    soFlags(p) |= SO_FLAG_IN_SCENE;
    soPartner(p) = 0;
    soZone(p) = 0;
    p->targetX = p->targetZ = 0.0f;
    mi->mirror = 0;
    p->targetFacing = 0;
    p->turnStep = 0;
    a->work->actionTag = 0;
    p->moveStep = 0;
    p->keeper.sceneLoopCount = 0;
    if (sceneMode() == 2) {
        // Starts the count as if 45 seconds had passed, 2250 frames at 50 a second, which is
        // beyond the 200 and 1000 that send field players to their spots.
        soFrames(p) = 45 * phsSoFps();
        soFlags(p) |= SO_FLAG_RESTING;
    }
    phsShootoutStartIdle(a);
    if (mi->motionId != MOT_ID_WALK) {
        int32_t end = 2 * mi->record.syncEnd;
        // A random frame keeps players with the same pose out of step. This must come before
        // phsShootoutPlace, or a drink started there would be restarted at a random frame.
        motStart(mi, mi->motionId, float(mtRandom(end > 0 ? end : 1)));
    }
    phsShootoutPlace(a);
}

static void phsShootoutIdlePose(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    phsMotionSteer(a);
    motStepForward(mi);
    float end = motRecTime(mi->record.syncEnd);
    // Two times in ten the pose loops again from its sync start. After 200 frames this is kept to
    // resting players, so the others soon reach W_STAND, where decide can send them walking.
    if (end != 0.0f && motIsAtFrame(mi, end) && mtRandom(10) > 7 &&
        (soFrames(p) <= 200 || (soFlags(p) & SO_FLAG_RESTING)))
        mi->time = motRecTime(mi->record.syncStart);
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_STAND_STOPPAGE, 0.0f);
        p->speed = 0;
        p->actSub = W_STAND;
    }
}

// Turns a player walking off away from a team-mate close ahead; 1 while he
// keeps clear.
static int32_t phsShootoutKeepClear(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p->keeper.sceneLoopCount != 0)
        return 1;
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = p->nearList[p->side & 1][i];
        if (id == 255 || id > 22)
            break;
        const PlayerObject *o = &motPlayers[id];
        // Breaking off here, not skipping, relies on nearList running from the nearest player
        // outward.
        if (sqDist(p, o->posX, o->posZ) >= 589824.0f)
            break;
        uint16_t b = phsSoBearing(p, o->posX, o->posZ);
        // Team-mates more than an eighth of a turn off his facing are not in his way.
        if (mtAngleDiff(b, p->facing) > 0x2000)
            continue;
        // Turns a sixteenth of a turn to the side away from the team-mate. With facing 0x1000 and
        // the bearing 0x0800 the difference wraps to 0xF800, above 0x8000, so the new direction is
        // 0x2000.
        p->targetFacing = uint16_t(uint16_t(b - p->facing) > 0x8000 ? p->facing + 4096 : p->facing - 4096);
        // One second of frames. The field holds a byte, so the frame rate must not exceed 255.
        p->keeper.sceneLoopCount = uint8_t(phsSoFps());
        p->actSub = W_AVOID;
        return 1;
    }
    return 0;
}

// before is the motion at the start of the step; the blend is made only if the motion has changed
// since then. phsShootoutStop carries the stop through.
static void stopNow(SceneActor *a, uint16_t before)
{
    PlayerObject *p = a->player;
    actTurnToFace(p, p->targetFacing);
    if (mo(p)->motionId != before)
        motBlendSelf(mo(p), 8);
    p->actSub = W_STOP;
}

// Lets a player walking off play an extra action, six times in a hundred at a cue, while he is
// still beyond z 4608 and heading nearly straight for his target. A code equal to the current
// actionTag is refused.
static void startActionIfCue(SceneActor *a, int32_t code)
{
    PlayerObject *p = a->player;
    if (!phsActionCueReached(a, code) || !(soFlags(p) & SO_FLAG_WALK_OFF) || p->posZ <= 4608.0f ||
        a->work->actionTag == code || mtAngleDiff(p->facing, p->targetFacing) > 4096 || p->actSub != W_WALK)
        return;
    if (mtRandom(100) < 6) {
        phsActionStart(a, code, 1, 0);
        p->actSub = W_ACTION;
    }
}

// Serves both walking and jogging. The motion and facing are saved before the step, since later
// tests ask whether the step changed them.
static void phsShootoutWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    uint16_t before = mi->motionId;
    uint16_t faceBefore = p->facing;
    motStepForward(mi);
    bool walkingOff = (soFlags(p) & SO_FLAG_WALK_OFF) != 0;
    if (p->actSub == W_JOG) {
        actCycleMoveTo(p, p->targetX, p->targetZ, MOT_ID_JOG);
        motBlendSelf(mi, 8);
        motLoopCycle(mi);
        // Inside 1792 units the jog ends, but only one frame past the sync start, so the slowing
        // motion always follows from the same point of the stride.
        if (sqDist(p, p->targetX, p->targetZ) < 3211265.0f && mi->motionId == MOT_ID_JOG &&
            motIsAtFrame(mi, motRecTime(mi->record.syncStart) + 1.0f)) {
            motStart(mi, MOT_ID_STAND_SLOWED, 0.0f);
            p->actSub = W_WALK;
            p->moveStep = 133;
        } else if (mi->motionId == MOT_ID_WALK) {
            p->keeper.reactFrames = 0;
        }
    } else {
        // Keeping clear goes on in its own step, also while the turn away
        // from a team-mate is still counted down.
        if (walkingOff && soFrames(p) < 25 * phsSoFps() &&
            (mi->motionId == MOT_ID_WALK || mi->motionId == MOT_ID_WALK_FACING) && phsShootoutKeepClear(a)) {
            p->actSub = W_AVOID;
            return;
        }
        if (p->speed > 1023)
            p->speed = 1023;
        uint16_t cycleBefore = mi->motionId;
        actCycleMoveStep(p, p->targetFacing);
        if (mi->motionId != cycleBefore)
            motBlendSelf(mi, 8);
        startActionIfCue(a, 89);
        startActionIfCue(a, 76);
        // An action has just begun; going on could replace it with a stop below.
        if (p->actSub != W_WALK)
            return;
    }
    // The rest of the walk holds for the jog back as well.
    if (!walkingOff && p->moveStep == 130 && mtAngleDiff(p->facing, p->targetFacing) >= 0x4000) {
        stopNow(a, before);
        return;
    }
    bool culled = mtFlow.actorCulled(p) != 0;
    // The step did not turn him and he is culled, so he is set on the wanted direction at once.
    if (p->facing != p->targetFacing && p->facing == faceBefore && culled) {
        p->facing = p->targetFacing;
        p->heading = p->facing;
    }
    int32_t restAfter = p->side == 0 ? 200 : 1000;
    // The resting flag makes this new target a one-time change. For side 0, z is -2432 with up to
    // 1664 either way, about -4096 to -768; side 1 mirrors it.
    if (!(soFlags(p) & SO_FLAG_RESTING) && culled && soFrames(p) >= restAfter) {
        p->targetX = float(mtRandomSigned(1152));
        p->targetZ = float(mtRandomSigned(1664)) - 2432.0f * phsSoSideSign(p);
        soFlags(p) |= SO_FLAG_RESTING;
    }
    if (p->actSub == W_WALK)
        p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
    float d = sqDist(p, p->targetX, p->targetZ);
    bool stop;
    if (soPartner(p) != 0) {
        // With a partner he must come within 64 units to sit beside him. Within 256 he also stops
        // if the spot is a quarter turn or more off his facing, so that he doesn't circle it.
        stop = d < 4097.0f || (d < 65537.0f && mtAngleDiff(p->facing, p->targetFacing) >= 0x4000);
    } else {
        // The limits lie at the low-z edge of each side's zones, which run from -384 to -1919 for
        // side 0 and from 384 to 1919 for side 1. A field player who misses his spot coming from
        // the touchline is stopped there.
        float zLimit = p->side == 0 ? -1920.0f : 384.0f;
        stop = d <= 65536.0f || (p->outfield != 0 && p->posZ <= zLimit);
        if (stop) {
            uint16_t face = uint16_t(phsSoBearing(p, -13465.0f, 0.0f) + mtRandomSigned(4096));
            // Smaller differences leave targetFacing alone, so he stops without a needless turn.
            if (mtAngleDiff(face, p->facing) >= 0x2000)
                p->targetFacing = face;
        }
    }
    if (stop)
        stopNow(a, before);
}

// When the action ends he walks to the target that was stored before it began.
static void action(SceneActor *a)
{
    if (!phsActionStep(a))
        return;
    a->player->moveStep = 128;
    a->player->actSub = W_WALK;
}

// Finding nobody close does not end this state: he steers for his target again but stays in
// W_AVOID until the stoppage reaches thirty seconds. Even then phsShootoutKeepClear can put him
// back at once.
static void phsShootoutAvoidStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    if (matchState.stoppageFrames >= 30 * phsSoFps()) {
        p->moveStep = 128;
        p->actSub = W_WALK;
    }
    if (phsShootoutKeepClear(a) == 0 && p->keeper.sceneLoopCount == 0) {
        if (mi->motionId != MOT_ID_WALK) {
            motBlendTo(mi, MOT_ID_WALK, 34.0f, 6);
        }
        p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
    }
    // At 64 a frame, the 4096 turn away takes 64 frames.
    p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, 64));
    p->heading = p->facing;
    motApproachSpeed(p, 1331, p->tiredness + 32);
    if (p->keeper.sceneLoopCount != 0)
        p->keeper.sceneLoopCount -= 1;
}

// Starts a walk back to the waiting spots once the scene frames reach the
// side's count (kind 0 the field players, 1 the keepers); 1 when started.
static int32_t phsShootoutStartWalkBack(SceneActor *a, int32_t kind, int32_t forSide0, int32_t forSide1)
{
    PlayerObject *p = a->player;
    // Starts only on the frame where the standing motion has been rewound. phsShootoutStand sets
    // the time to 0 just before it calls decide.
    if (mo(p)->time != 0.0f)
        return 0;
    if (soFrames(p) < (p->side == 0 ? forSide0 : forSide1))
        return 0;
    if (kind == 0) {
        if (soFlags(p) & SO_FLAG_RESTING)
            return 0;
        phsShootoutPickZone(a);
        // Only trait 3 draws here, and one time in ten he takes action 33 without the walk-off
        // flag. The others take 129 and walk off.
        if (sceneTrait(p) != 3 || mtRandom(10) != 0) {
            phsActionStart(a, 129, 1, 0);
            soFlags(p) |= SO_FLAG_RESTING | SO_FLAG_WALK_OFF;
        } else {
            phsActionStart(a, 33, 1, 0);
            soFlags(p) |= SO_FLAG_RESTING;
        }
        p->actSub = W_ACTION;
        p->moveStep = 0;
        return 1;
    }
    p->targetX = -13465.0f;
    p->targetZ = p->id == 1 ? -5160.0f : 0.0f;
    // A keeper with trait 0 jogs in half the cases; otherwise he goes by way of action 129.
    if (sceneTrait(p) != 0 || mtRandom(10) > 4) {
        phsActionStart(a, 129, 1, 0);
        p->actSub = W_ACTION;
    } else {
        motStart(mo(p), MOT_ID_JOG, 0.0f);
        p->actSub = W_JOG;
    }
    p->moveStep = 0;
    return 1;
}

// Pairs him with an idle field player of his own side who has no partner and is alone in his zone.
// Both need a trait other than 0.
static bool phsShootoutFindPartner(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t first = p->id <= 11 ? 2 : 13;
    for (int32_t id = first; id < first + 10; id++) {
        PlayerObject *o = &motPlayers[id];
        if (o == p || !o->motion->live || soPartner(o) != 0 || o->actState != ACT_ST_SHOOTOUT_WALK_UP ||
            o->actSub != W_IDLE)
            continue;
        if (phsShootoutChatCount() >= 3 || sceneTrait(o) == 0 || sceneTrait(p) == 0 ||
            phsShootoutZoneCount(soZone(o), p) != 1)
            continue;
        float best[2] = {0.0f, 0.0f};
        int64_t bestD = -1;
        static const int32_t dirs[2] = {0xC000, 0x4000};
        for (int32_t dir : dirs) {
            // The two candidate places are 304 units from the partner in opposite directions; the
            // nearer one becomes the target.
            float x = o->posX + float(mtCosMul(dir, 256) / 256 * 304);
            float z = o->posZ + float(mtSinMul(dir, 256) / 256 * 304);
            int64_t dx = int64_t(x) - int64_t(p->posX), dz = int64_t(z) - int64_t(p->posZ);
            int64_t d = dx * dx + dz * dz;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best[0] = x;
                best[1] = z;
            }
        }
        p->targetX = best[0];
        p->targetZ = best[1];
        // Both are linked at once and share the zone, so it now counts two and no third player can
        // choose it.
        soPartner(p) = uint8_t(o->id);
        soPartner(o) = p->id;
        soZone(p) = soZone(o);
        return true;
    }
    return false;
}

static void idleAtRest(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->speed = 0;
    p->targetX = p->targetZ = 0.0f;
    phsShootoutStartIdle(a);
}

// Runs at the end of each standing cycle. Walks back come first, then half the draws give an idle
// pose, and the rest lead to a stroll, a search for a partner or sitting down. A path that starts
// nothing leaves him standing until the next cycle.
static void decide(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (phsShootoutStartWalkBack(a, 0, 200, 1000))
        return;
    if (isKeeper(p)) {
        int32_t r700 = mtRandomSigned(700);
        int32_t r300 = mtRandomSigned(300);
        if (phsShootoutStartWalkBack(a, 1, 2500 + r300, 2500 + r700))
            return;
    }
    PlayerObject *mate = soPartner(p) ? &motPlayers[soPartner(p)] : nullptr;
    if (mate && phsShootoutChatCount() > 2 && mate->actSub != W_CHAT) {
        soPartner(p) = 0;
        p->bumped = 0;
        mate = nullptr;
    }
    int32_t c = mtRandom(100);
    if (c >= 50) {
        phsShootoutStartIdle(a);
        return;
    }
    if (!(soFlags(p) & SO_FLAG_RESTING)) {
        // In this half of the draws the lower counts apply, so side 0 may leave from frame 1 and
        // side 1 from frame 600, ahead of the 200 and 1000 tried above.
        phsShootoutStartWalkBack(a, 0, 1, 600);
        return;
    }
    // Two draws in a hundred send a resting field player to a new spot.
    if (c <= 1 && !mate) {
        if (isKeeper(p))
            return;
        phsShootoutPickZone(a);
        p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
        p->actSub = W_ACTION;
        p->moveStep = 0;
        phsActionStart(a, 129, 1, 0);
        return;
    }
    // Nobody sits down to chat in the rain.
    if (!mate && phsShootoutChatCount() <= 2 && matchSetup.weather != 1 && int32_t(phsSoSideSign(p)) == chatSide()) {
        if (isKeeper(p))
            return;
        if (phsShootoutFindPartner(a)) {
            p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
            p->actSub = W_WALK;
            p->moveStep = 0;
            p->bumped = 255;
        } else {
            idleAtRest(a);
        }
        return;
    }
    if (!mate || phsShootoutChatCount() >= 3) {
        idleAtRest(a);
        return;
    }
    // The player who walked over sits first, by way of phsShootoutStop. His partner follows here
    // once he sees him seated, and until then goes on idling.
    if (mate->actSub == W_CHAT) {
        motStart(mo(p), MOT_ID_TURN_ON_SPOT, 0.0f);
        p->targetFacing = uint16_t(mate->facing + mtRandomSigned(1280));
        p->actSub = W_SIT_DOWN;
        phsTurnRateSet(a, p->targetFacing, float(int32_t(motFrameCount(MOT_ID_TURN_ON_SPOT)) - 2));
        return;
    }
    phsShootoutStartIdle(a);
}

static void phsShootoutStand(SceneActor *a)
{
    MotionInstance *mi = mo(a->player);
    motStepForward(mi);
    if (mi->time < float(int32_t(motFrameCount(mi->motionId)) - 2))
        return;
    mi->time = 0.0f;
    decide(a);
}

// Turns him on the spot, then seats him. The partner and the number of sitters are tested again at
// the end, since others may have sat down during the turn.
static void phsShootoutSitDown(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, p->turnStep));
    motApplyMotionSpeed(p);
    if (!motIsFinished(mi))
        return;
    if (soPartner(p) == 0 || phsShootoutChatCount() >= 3) {
        motStart(mi, MOT_ID_STAND_STOPPAGE, 0.0f);
        p->speed = 0;
        p->actSub = W_STAND;
    } else if (p->facing >= 0x6000 && p->facing <= 0xA000) {
        motStart(mi, M_SIT_CHAT, 0.0f);
        p->speed = 0;
        p->actSub = W_CHAT;
    } else {
        motStart(mi, MOT_ID_TURN_ON_SPOT, 0.0f);
        p->targetFacing = 0x8000;
        p->actSub = W_SIT_DOWN;
        phsTurnRateSet(a, 0x8000, float(int32_t(motFrameCount(MOT_ID_TURN_ON_SPOT)) - 2));
    }
}

// Loops the sitting motion between its sync frames. No path here changes actSub, so a seated
// player stays seated for as long as this state runs.
static void phsShootoutSitChat(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    if (mi->motionId == M_SIT_CHAT && motIsAtFrame(mi, motRecTime(mi->record.syncEnd)))
        mi->time = motRecTime(mi->record.syncStart);
    PlayerObject *mate = soPartner(p) ? &motPlayers[soPartner(p)] : nullptr;
    if (mate && mate->actSub == W_CHAT && mate->actState == ACT_ST_SHOOTOUT_WALK_UP) {
        mtPlayerMotionFlagSet(p->id, 2);
        mtPlayerMotionParamSet(p->id, mate->id);
        mtPlayerMotionFlagSet(mate->id, 2);
        mtPlayerMotionParamSet(mate->id, p->id);
    }
}

static void phsShootoutDrink(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    phsMotionSteer(a);
    motStepForward(mi);
    float from = 0.0f, to = 0.0f, phase = 8235.0f;
    switch (mi->motionId) {
    case 1438: from = 324.0f, to = 390.0f; break;
    case 1439: from = 478.0f, to = 530.0f; break;
    case 1440: from = 248.0f, to = 342.0f, phase = 7647.0f; break;
    default: break;
    }
    // Turns only within the window of the motion, mirrored motions the other way. The test on to
    // keeps another motion, with both limits 0, from turning him at time 0.
    if (mi->time >= from && mi->time <= to && to != 0.0f)
        p->facing = uint16_t(p->facing + (mi->mirror ? -int32_t(p->turnStep) : int32_t(p->turnStep)));
    mtMdl.shootoutPropStep(drinkSet(mi->motionId), p->id);
    if (!motIsFinished(mi))
        return;
    motStartAtPhase(mi, MOT_ID_WALK, int32_t(phase));
    p->actSub = W_WALK;
    p->moveStep = 128;
    p->bumped = 0;
}

static void phsShootoutStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    if ((mi->motionId == MOT_ID_WALK || mi->motionId == MOT_ID_STAND_WATCH) && p->speed <= 576) {
        motBlendTo(mi, MOT_ID_STAND_STOPPAGE, 0.0f, 8);
        p->speed = 0;
    }
    // He waits here until the stopping motion is done; only then is the walk-off flag dropped and
    // the choice made between idling and sitting.
    if (!actStopMotion(p, 0))
        return;
    p->moveStep = 0;
    soFlags(p) &= ~SO_FLAG_WALK_OFF;
    if (soPartner(p) == 0 || phsShootoutChatCount() >= 3) {
        idleAtRest(a);
        motBlendSelf(mi, 8);
        return;
    }
    motStart(mi, MOT_ID_TURN_ON_SPOT, 0.0f);
    p->targetFacing = uint16_t(phsSoBearing(p, -13465.0f, 0.0f) + mtRandomSigned(256));
    phsTurnRateSet(a, p->targetFacing, float(int32_t(motFrameCount(MOT_ID_TURN_ON_SPOT)) - 2));
    // Mirrors the turn when the target lies toward growing angles: from 0x7000 to 0x8000 the
    // difference is 0x1000, so mirror is 1.
    mi->mirror = uint16_t(p->targetFacing - p->facing) <= 0x8000 ? 1 : 0;
    p->speed = 0;
    p->actSub = W_SIT_DOWN;
}

void phsTopState73(PlayerObject *player)
{
    typedef void (*Handler)(SceneActor *);
    static const Handler handlers[11] = {
        phsShootoutWaitSetUp, phsShootoutIdlePose, phsShootoutWalk, phsShootoutWalk,
        action, phsShootoutAvoidStep, phsShootoutStand, phsShootoutSitDown,
        phsShootoutDrink, phsShootoutSitChat, phsShootoutStop,
    };
    PlayerObject *p = player;
    SceneActor *a = phsActorGet(p->id);
    if (matchState.stoppageFrames == 30 * phsSoFps() && (soFlags(p) & SO_FLAG_IN_SCENE))
        p->motion->shown = 1;
    actPerceptionRefresh(p, 1);
    if (p->actSub <= W_STOP)
        handlers[p->actSub](a);
    // A handler may have moved him to another top state, and then the counting and movement below
    // must not run.
    if (p->actState != ACT_ST_SHOOTOUT_WALK_UP)
        return;
    // The cap lies above the largest count waited for, about 2500 + 700 for a keeper of side 1.
    if (soFrames(p) < 5000)
        soFrames(p) += 1;
    if (p->motion->motionId == MOT_ID_WALK)
        motLoopCycle(p->motion.get());
    mtPlayerMoveStep(p);
}
