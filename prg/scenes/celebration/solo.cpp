// The scorer's solo performances: he runs toward the celebration spot and,
// close enough and at the right moment of his running cycle, starts the
// kind's performance motion; when it ends the after-performance choice goes
// on.  Also the small operations the performances share: the aim of an
// action run, the ball carried in the hands, the movement kind of a
// follower, the anchors of a motion and the lead of a target.
#include "prg/scenes/celebration/perform.h"

#include <cmath>
#include <cstdlib>

#include "prg/ai/team/team.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Runs a solo performance as a chain of states selected by actSub, with phsCelebSoloHandler giving
// the handler for a state. A start handler copies the spot from celebState into the player's
// target, a run handler steps him toward it, and a perform handler plays the motion to its end.
// The current celebState.kind selects the row of kSoloRows that run and perform handlers share;
// performStart moves from run to perform by adding 1 to actSub. The target on the player object is
// the common state: distances are measured to it, and aiming helpers rewrite it on the way. The
// operations before the table serve leaders, followers and ball carrying, and do not touch actSub.
static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }

static float distSqToTarget(const PlayerObject *p)
{
    // The fractions are cut off first, so this is a squared distance between whole-unit points.
    // Callers compare it with squared limits and need no root.
    return mtDistSqF(float(int32_t(p->posX)), float(int32_t(p->posZ)), float(int32_t(p->targetX)),
                     float(int32_t(p->targetZ)));
}

// ---------------------------------------------------------------------------
// Shared operations.

void phsCelebSkipPerformance(SceneActor *actor)
{
    // The flag is set before the hand-on, so the after-performance choice already runs with it
    // set.
    phsCelebFlagSet(1, 1);
    phsCelebAfterPerformance(actor);
}

int32_t phsCelebIsRestMotion(uint16_t m)
{
    // Motion 0 counts as rest too, so a followId of 0 is treated like a stand.
    return m == 0 || m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE || m == MOT_ID_SCORER_STAND;
}

void phsCelebSoloAim(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    int32_t b = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    // A new aim is chosen only once he faces the old one to within 0x1000 (22.5 degrees) or is
    // closer than 768 units (0x90000 is 768 squared). Until then the target stays as it is.
    if (!(mtAngleDiff(b, p->facing) < 0x1000 || distSqToTarget(p) < float(0x90000)))
        return;
    // Up to 50 random points are tried, 2048 units away, turned at least 8192 (45 degrees) to
    // either side of the facing.
    for (int32_t n = 0; n < 50; n++) {
        int32_t turn = 8192 + mtRandom(8192);
        int32_t a = mtRandom(2) ? p->facing + turn : p->facing - turn;
        float x = p->posX + float(mtCosMul(a, 2048));
        float z = p->posZ + float(mtSinMul(a, 2048));
        // A point must not lie nearer the z = 0 line than he does and must stay inside 12185 by
        // 7449. From a |posZ| of 7449 or more no point can pass both z tests, so the fallback
        // below is certain.
        if (std::fabs(z) >= std::fabs(p->posZ) && std::fabs(x) < 12185.0f && std::fabs(z) < 7449.0f) {
            p->targetX = x;
            p->targetZ = z;
            return;
        }
    }
    // With no point accepted he aims at x = 0 and z = 8729 on his own side; a posZ of 0 counts as
    // the positive side.
    p->targetX = 0.0f;
    p->targetZ = p->posZ < 0.0f ? -8729.0f : 8729.0f;
}

void phsCelebCarryBall(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const MotionInstance *mi = mot(actor);
    // The player is stepped before the root is worked out, so the ball lands where the hands are
    // after the move. The velocity is taken off his position again at the end; keep both halves
    // together.
    mtPlayerMoveStep(p);
    phsCelebRootAt(actor, mi->motionId, mi->time, p->facing, mi->mirror, 0);
    // The contact point is read right after phsCelebRootAt; anything put between them that writes
    // the contact point would move the ball.
    ballObject.posX = matchState.contactPointX;
    ballObject.posY = matchState.contactPointY;
    ballObject.posZ = matchState.contactPointZ;
    ballObject.state = 3;
    matchState.ballHolderId = p->id;
    p->posX -= p->velX;
    p->posZ -= p->velZ;
}

void phsCelebMatchMoveKind(SceneActor *leader, SceneActor *follower)
{
    uint8_t k = phsCelebMoveKindGet(leader);
    float q = distSqToTarget(follower->player);
    // The limit is 1536 squared less 1: a follower 1536 or more units behind takes the top kind,
    // whatever the leader does. Below about 192 units (192 squared is 36864) he copies the
    // leader's kind, even 0.
    if (q > 2359295.0f) {
        k = 6;
    } else if (q >= 36863.0f) {
        // One kind faster than the leader; kind 0 has none, and the
        // follower keeps his own.
        if (k == 0)
            return;
        k = k >= 5 ? 6 : uint8_t(k + 1);
    }
    phsCelebMoveKindSet(follower, k);
}

void phsCelebMoveKindForDistance(int32_t n, SceneActor *actor, uint8_t kind)
{
    static const float speeds[7] = {0, 1664, 3328, 4352, 6400, 7424, 8448};
    float S[7] = {};
    for (int32_t v = 1; v <= 6; v++) {
        float r = float(n) * speeds[v] / gameSettings.speedDivisor;
        // S[v] is the squared distance that kind v covers in n frames, so it compares directly
        // with the squared distance to the target.
        S[v] = r * r;
    }
    float m = distSqToTarget(actor->player);
    // A kind outside 1 to 6 is judged as 1, which also keeps the index into S valid.
    uint8_t k = kind >= 1 && kind <= 6 ? kind : 1;
    // Too far for the present kind: take the slowest one that gets there, else 6. With n equal to
    // the divisor, kind 2 covers 3328; a target 4000 away gives 16000000, above 11075584 + 65536,
    // and kind 3 (4352 squared is 18939904) is chosen.
    if (m > S[k] + 65536.0f) {
        k = 6;
        for (int32_t v = 1; v <= 5; v++)
            if (S[v] > m) {
                k = uint8_t(v);
                break;
            }
    } else if (m < S[k]) {
        // Too near: take the fastest kind that still falls short of the target, else 1. Between
        // the two tests lies a band in which the kind is kept, so small changes of distance do not
        // switch it.
        k = 1;
        for (int32_t v = 6; v >= 2; v--)
            if (S[v] < m) {
                k = uint8_t(v);
                break;
            }
    }
    phsCelebMoveKindSet(actor, k);
}

void phsCelebAnchorsFromMotion(int32_t frame, SceneActor *actor)
{
    CelebState &st = phsRecords.celebState;
    const PlayerObject *p = actor->player;
    float pos[2];
    // The heading goes in as the present facing and is stored as the first anchor's heading after
    // the ghost run. The second anchor is simply where the actor stands now.
    uint16_t h = p->facing;
    phsMotionGhostRunFrom(actor, pos, &h, int32_t(mot(actor)->time), frame);
    st.anchorX = pos[0];
    st.anchorZ = pos[1];
    st.anchorHeading = h;
    st.anchor2X = p->posX;
    st.anchor2Z = p->posZ;
    st.anchor2Heading = p->facing;
}

void phsCelebLeadTarget(SceneActor *actor, float x, float z, float px, float pz, int32_t extra)
{
    PlayerObject *p = actor->player;
    float d1 = float(int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, px, pz))));
    float d2 = std::sqrt(mtDistSqF(x, z, px, pz));
    // The target will lie on the ray from (x, z) through (px, pz). B compares that direction with
    // the actor's bearing to (x, z), E with his facing.
    int32_t u = mtAngleTo(x, z, px, pz);
    int32_t B = mtAngleDiff(mtAngleTo(p->posX, p->posZ, x, z), u);
    int32_t E = mtAngleDiff(p->facing, u);
    float F;
    // He is already out on the ray's side and runs along it, away from (x, z): the target goes
    // 2560 past the point, so it stays ahead of him.
    if (B > 28672 && E < 4096)
        F = d2 + 2560.0f;
    else
        F = d2 * (float(extra) * 0.005f + 1.0f - float(B) / 32768.0f) + d1 * (1.5f - float(E) / 32768.0f);
    p->targetX = x + float(mtCosMul(u, int32_t(F)));
    p->targetZ = z + float(mtSinMul(u, int32_t(F)));
}

void phsCelebNearestSlotLead(SceneActor *actor, float x, float z, uint16_t heading, int32_t count)
{
    CelebPath &pa = phsRecords.celebPath;
    const PlayerObject *p = actor->player;
    // The uint16_t cast wraps the difference into one turn: bearing 1000 less heading 64000
    // becomes 2536, giving mirror 1. Differences of 0 and exactly half a turn also give 1.
    uint8_t m = uint16_t(mtAngleTo(p->posX, p->posZ, x, z) - heading) <= 0x8000 ? 1 : 0;
    pa.mirror = m;
    float best = 0.0f, bx = x, bz = z;
    // At most 8 slots are looked at. With a count of 0 or less the loop is skipped, queuePos stays
    // 0 and the lead is taken to (x, z) itself.
    int32_t n = count < 8 ? count : 8;
    pa.queuePos = 0;
    for (int32_t i = 0; i < n; i++) {
        float pt[2];
        phsCelebOffsetPoint(x, z, heading, m, pa.slotOffsetX[i], pa.slotOffsetZ[i], 80.0f, pt);
        float q = mtDistSqF(p->posX, p->posZ, pt[0], pt[1]);
        // The first slot always sets the best, and a later one must be strictly nearer, so a tie
        // keeps the lower index.
        if (i == 0 || q < best) {
            best = q;
            bx = pt[0];
            bz = pt[1];
            pa.queuePos = uint8_t(i);
        }
    }
    phsCelebLeadTarget(actor, x, z, bx, bz, 0);
}

// ---------------------------------------------------------------------------
// The common run step.

enum MirrorFrom : uint8_t { MF_MOTION, MF_HOME, MF_NOT_HOME, MF_ABILITY, MF_FOOT };

// One row tells when and how a kind's performance begins: the motion to start, the point of the
// running cycle, the distance limit and the source of the mirror.
struct SoloRow {
    uint8_t  kind;
    uint16_t motion;
    // In ten-thousandths of the running cycle, so 5000 is half a cycle.
    uint16_t phase;
    int32_t  radius;          // 0: no limit
    uint8_t  mirror;
    uint8_t  repeats;         // 1: a random repeat count of the loop window
    int16_t  lookFrame;       // -1 none
};

// The lookup takes the first row of a kind, so kinds must stay unique. Except in kinds 27 to 30,
// the motions are generic ids that depend on the loaded style, which is why a start waits for
// phsCelebStyleReady.
static const SoloRow kSoloRows[] = {
    {19, 1434, 4000, 2304, MF_MOTION, 0, -1},   {63, 1434, 4000, 2304, MF_MOTION, 0, -1},
    {20, 1434, 7000, 3328, MF_MOTION, 0, -1},   {21, 1435, 5000, 3840, MF_MOTION, 0, -1},
    {22, 1436, 6000, 3840, MF_MOTION, 0, -1},   {24, 1434, 4500, 2048, MF_MOTION, 0, -1},
    {26, 1434, 8500, 2304, MF_HOME, 0, 184},    {75, 1434, 8500, 2304, MF_HOME, 0, 160},
    {32, 1434, 4000, 2304, MF_ABILITY, 0, 180}, {33, 1434, 3888, 2304, MF_HOME, 0, 24},
    {67, 1434, 3888, 2304, MF_HOME, 0, 56},     {42, 1434, 1111, 2304, MF_HOME, 0, 254},
    {44, 1434, 7222, 2304, MF_NOT_HOME, 0, 62}, {47, 1434, 7500, 2304, MF_HOME, 1, 178},
    {48, 1434, 6111, 2304, MF_MOTION, 0, -1},   {49, 1434, 9444, 2304, MF_MOTION, 0, -1},
    {50, 1434, 365, 2304, MF_MOTION, 0, -1},    {53, 1435, 4500, 2304, MF_NOT_HOME, 0, 164},
    {59, 1434, 4500, 2304, MF_HOME, 0, 220},    {69, 1434, 4500, 2304, MF_HOME, 0, 150},
    {61, 1434, 4000, 2304, MF_HOME, 0, 54},     {79, 1434, 4000, 2304, MF_HOME, 0, 196},
    {62, 1434, 8000, 2304, MF_ABILITY, 0, -1},  {70, 1434, 4500, 2304, MF_ABILITY, 0, 212},
    {77, 1434, 0, 2304, MF_HOME, 0, 156},       {78, 1434, 4500, 2304, MF_HOME, 1, 278},
    // Kinds 27-30, 36-41, 52, 58, 60, 64, 68, 74 and 76 (limit instead of
    // radius; 0 none).
    {27, 1314, 9000, 4096, MF_NOT_HOME, 0, -1}, {28, 1315, 9500, 4096, MF_NOT_HOME, 0, -1},
    {29, 1288, 5000, 4096, MF_FOOT, 0, -1},     {30, 1365, 3333, 0, MF_FOOT, 0, -1},
    {36, 1434, 2000, 0, MF_HOME, 0, -1},        {37, 1434, 4583, 0, MF_MOTION, 0, -1},
    {38, 1434, 1000, 0, MF_HOME, 0, -1},        {39, 1434, 4500, 0, MF_MOTION, 0, -1},
    {40, 1434, 3000, 3328, MF_HOME, 0, -1},     {41, 1434, 5555, 0, MF_ABILITY, 0, -1},
    {52, 1434, 2000, 4096, MF_MOTION, 0, -1},   {58, 1434, 7000, 0, MF_ABILITY, 0, -1},
    {60, 1435, 4000, 0, MF_ABILITY, 0, -1},     {64, 1434, 3888, 3584, MF_ABILITY, 0, -1},
    {68, 1434, 8000, 4096, MF_MOTION, 0, -1},   {74, 1435, 0, 6400, MF_MOTION, 0, -1},
    {76, 1434, 6666, 0, MF_MOTION, 0, -1},
    // Kinds 45, 46 and 51: the phase field holds the approach frame C.
    {45, 1434, 36, 0, MF_MOTION, 0, -1},        {46, 1434, 28, 0, MF_FOOT, 0, -1},
    {51, 1434, 38, 0, MF_HOME, 0, 338},
};

static const SoloRow *soloRow(uint8_t kind)
{
    for (const SoloRow &r : kSoloRows)
        if (r.kind == kind)
            return &r;
    // Callers must handle a kind without a row: the run handlers skip the performance, and
    // soloPerform plays on without a look frame.
    return nullptr;
}

static uint8_t wantedMirror(SceneActor *actor, const SoloRow &r)
{
    // The result is compared with the motion's own mirror to choose the phase. MF_MOTION returns
    // that very mirror, so its phase is never shifted.
    switch (r.mirror) {
    case MF_HOME: return uint8_t(phsCelebSideOfHome(actor));
    case MF_NOT_HOME: return phsCelebSideOfHome(actor) ? 0 : 1;
    case MF_ABILITY: return uint8_t((mtFlow.abilityWord(actor->player, 7) >> 21) & 1);
    case MF_FOOT: return uint8_t(phsCelebPreferredFoot(actor));
    default: return mot(actor)->mirror;
    }
}

// The running motion is the actor's locomotion motion at the phase (half a
// cycle on when the wanted mirror differs from the motion's).
static int32_t atRunPhase(SceneActor *actor, int32_t phase, uint8_t mirror)
{
    const MotionInstance *mi = mot(actor);
    if (mi->motionId != phsCelebMoveMotionGet(actor))
        return 0;
    // For example phase 7500 becomes 12500 % 10000 = 2500 when the mirrors differ.
    return motIsAtPhase(mi, mi->mirror == mirror ? phase : (phase + 5000) % 10000);
}

// The loop count of the performance, written on every frame of the run
// before the go-to: 0, or a fresh random(3) for the kinds that repeat.
static void loopCountSet(SceneActor *actor, const SoloRow *r)
{
    actor->player->keeper.sceneLoopCount = r && r->repeats ? uint8_t(mtRandom(3)) : 0;
}

static void performStart(SceneActor *actor, const SoloRow &r, uint8_t mirror, bool handOverAlways)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = mot(actor);
    phsCelebCamHintSet(2);
    // The follow id is tested after motStart, so it is read with the performance motion started,
    // and the mirror is written last, so the wanted side stands when the perform handler takes
    // over.
    motStart(mi, r.motion, 0.0f);
    if (handOverAlways || !phsCelebIsRestMotion(mi->record.followId))
        phsCelebHandOver(actor);
    mi->mirror = mirror;
    // Moves from a run state to its perform state: 114 to 115, 117 to 118 or 120 to 121.
    p->actSub = uint8_t(p->actSub + 1);
}

// One frame of the run: 1 when the performance started or was skipped.
static void runStep(SceneActor *actor, float skipRadius, int32_t startLimit, bool handOverAlways)
{
    PlayerObject *p = actor->player;
    const SoloRow *r = soloRow(phsRecords.celebState.kind);
    loopCountSet(actor, r);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    float q = distSqToTarget(p);
    // The skip is tested before the start, so a start needs a distance from skipRadius up to, but
    // not including, startLimit. A runner who misses the phase throughout that ring ends here.
    if (!r || q < skipRadius * skipRadius) {
        phsCelebSkipPerformance(actor);
        return;
    }
    if (!phsCelebStyleReady() || (startLimit != 0 && q >= float(startLimit) * float(startLimit)))
        return;
    uint8_t m = wantedMirror(actor, *r);
    if (atRunPhase(actor, r->phase, m))
        performStart(actor, *r, m, handOverAlways);
}

// The loop window of the running motion: its sync window.
static float loopStart(const MotionInstance *mi) { return 2.0f * float(mi->record.syncStart); }
// The sync fields count in steps of two motion frames: a syncEnd of 40 means frame 80.
static float loopEnd(const MotionInstance *mi) { return 2.0f * float(mi->record.syncEnd); }

static void loopBack(MotionInstance *mi)
{
    mi->time = loopStart(mi);
    // prevTime moves along with time, so no span from the window's end back to its start is left
    // between them.
    mi->prevTime = mi->time;
}

static void aimHome(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
}

// ---------------------------------------------------------------------------
// 116-118.

static void soloStart(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const CelebState &st = phsRecords.celebState;
    static const uint8_t kFast[] = {33, 42, 44, 48, 49, 50, 67};
    bool fast = false;
    for (uint8_t k : kFast)
        fast = fast || k == st.kind;
    // The target must be set before the distance is taken, because distSqToTarget reads it from
    // the player.
    p->targetX = st.spotX;
    p->targetZ = st.spotZ;
    // An action on the way: for a spot 4096 or more away, or for the runners
    // one beyond 6144.
    float q = distSqToTarget(p);
    bool pick = fast ? q > 6144.0f * 6144.0f : q >= 4096.0f * 4096.0f;
    phsCelebBehaviourSet(actor, fast ? 4 : 3, pick ? -1 : 0, 0, 0, 1);
    p->actSub = 117;
}

static void soloRun(SceneActor *actor)
{
    const SoloRow *r = soloRow(phsRecords.celebState.kind);
    // The skip ring lies 1280 inside the start limit: kind 19 with radius 2304 starts between 1024
    // and 2304 units from the spot.
    runStep(actor, r ? float(r->radius - 1280) : 0.0f, r ? r->radius : 0, false);
}

// Plays the performance on: steering, step, the loop window's repeats and
// the look home.  1 at the motion's end.
static int32_t performStep(SceneActor *actor, int32_t lookFrame)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = mot(actor);
    phsMotionSteer(actor);
    motStepForward(mi);
    if (motIsFinished(mi))
        return 1;
    // A count of 2 plays the window three times in all. An empty window never loops, whatever the
    // count.
    if (p->keeper.sceneLoopCount != 0 && loopEnd(mi) > loopStart(mi) && motIsAtFrame(mi, loopEnd(mi))) {
        loopBack(mi);
        p->keeper.sceneLoopCount -= 1;
    }
    // The turn home is aimed one frame ahead of the row's value: 184 triggers at frame 183. Values
    // of 0 and -1 leave the target alone.
    if (lookFrame > 0 && motIsAtFrame(mi, float(lookFrame - 1)))
        aimHome(actor);
    return 0;
}

static void soloPerform(SceneActor *actor)
{
    const SoloRow *r = soloRow(phsRecords.celebState.kind);
    if (!performStep(actor, r ? r->lookFrame : -1))
        return;
    MotionInstance *mi = mot(actor);
    // The chain comes first, so the test below looks at the motion that follows the performance,
    // not at the one that ended.
    motChainNext(mi);
    if (phsCelebIsRestMotion(mi->motionId))
        phsCelebRunOffAgain(actor);
    else
        phsCelebFollowUp(actor);
}

// ---------------------------------------------------------------------------
// 111-112: the performance is an action motion played on the way.

static void kind15Start(SceneActor *actor)
{
    struct Row {
        uint8_t  kind, move;
        uint16_t action;
    };
    static const Row rows[] = {{15, 3, 1331}, {16, 3, 1346}, {17, 4, 1230},
                               {18, 4, 1231}, {23, 2, 1354}, {31, 2, 1325}};
    PlayerObject *p = actor->player;
    const CelebState &st = phsRecords.celebState;
    // A kind not in the rows falls back to the first row, kind 15.
    Row r = rows[0];
    for (const Row &x : rows)
        if (x.kind == st.kind)
            r = x;
    p->targetX = st.spotX;
    p->targetZ = st.spotZ;
    phsCelebBehaviourSet(actor, r.move, r.action, 255, 0, 1);
    p->actSub = 112;
}

static void kind15Run(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    uint16_t m = mot(actor)->motionId;
    // Before the action plays, coming within 3072 of the target cancels its repeats. While it
    // plays, they end once he is beyond 5160 in z with a target nearer x = 0 than he is; otherwise
    // a turn frame may pick a new aim.
    if (m != MOT_ID_CELEB_TURNING_GESTURE && m != MOT_ID_CELEB_ACTION_WALK) {
        if (distSqToTarget(p) < 3072.0f * 3072.0f)
            w->goRepeat = 0;
    } else if (w->goRepeat != 0) {
        if (std::fabs(p->posZ) > 5160.0f && std::fabs(p->targetX) < std::fabs(p->posX))
            w->goRepeat = 0;
        else if (mtPlayerTurnThisFrame(p))
            phsCelebSoloAim(actor);
    }
    // Tested apart from the branch above because that may just have cleared goRepeat; the home
    // target then applies to this same frame's go-to.
    if ((m == MOT_ID_CELEB_TURNING_GESTURE || m == MOT_ID_CELEB_ACTION_WALK) && w->goRepeat == 0)
        phsCelebHomeTarget(actor);
    // The phase is read before the go-to so that a change from 4 to 2 within this frame is
    // noticed; that change ends the performance.
    uint8_t before = phsCelebPhaseGet(actor);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    if (before == 4) {
        phsCelebCamHintSet(2);
        if (phsCelebPhaseGet(actor) == 2)
            phsCelebAfterPerformance(actor);
    }
}

// ---------------------------------------------------------------------------
// 113-115.

static void kind27Start(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const CelebState &st = phsRecords.celebState;
    uint8_t k = st.kind;
    uint8_t move = (k == 30 || k == 41 || k == 52 || k == 64) ? 4 : (k == 37 || k == 76) ? 2 : 3;
    p->targetX = st.spotX;
    p->targetZ = st.spotZ;
    phsCelebBehaviourSet(actor, move, 0, 0, 0, 1);
    p->actSub = 114;
}

static void kind27Run(SceneActor *actor)
{
    const SoloRow *r = soloRow(phsRecords.celebState.kind);
    // The skip radius is a fixed 2048 here and the row's radius is only the outer limit: kind 40
    // starts between 2048 and 3328, a radius of 0 at any distance from 2048 up. The hand-over is
    // made whatever motion follows.
    runStep(actor, 2048.0f, r ? r->radius : 0, true);
}

static void kind27Perform(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebState &st = phsRecords.celebState;
    MotionInstance *mi = mot(actor);
    phsMotionSteer(actor);
    motStepForward(mi);
    if (!motIsFinished(mi)) {
        // The window repeats without a count for as long as he is more than 2560 from the target;
        // once nearer, the motion runs through to its end.
        if (distSqToTarget(p) > 2560.0f * 2560.0f && loopEnd(mi) > loopStart(mi) && motIsAtFrame(mi, loopEnd(mi)))
            loopBack(mi);
        return;
    }
    motChainNext(mi);
    if (st.kind == 52) {
        // Kind 52 goes on as kind 53 in the run state 117, so soloRun now uses the row of 53 and
        // starts motion 1435 from it. The target is kept.
        st.kind = 53;
        phsCelebMoveKindSet(actor, 3);
        p->actSub = 117;
    } else if (st.kind == 74 && mtRandom(2) == 1) {
        // On a draw of 1, kind 74 goes on as kind 45. It enters state 120 directly, past
        // kind45Start, so the target is not set back to the spot.
        st.kind = 45;
        phsCelebBehaviourSet(actor, 3, 1346, 255, 0, 0);
        p->actSub = 120;
    } else {
        if (st.kind == 74)
            phsCelebMoveKindSet(actor, 3);
        phsCelebAfterPerformance(actor);
    }
}

// ---------------------------------------------------------------------------
// 119-121: an approach motion first.

static void kind45Start(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const CelebState &st = phsRecords.celebState;
    p->targetX = st.spotX;
    p->targetZ = st.spotZ;
    phsCelebBehaviourSet(actor, 3, 1346, 255, 0, 1);
    p->actSub = 120;
}

static void kind45Run(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    const SoloRow *r = soloRow(phsRecords.celebState.kind);
    if (!r || r->kind < 45) {
        phsCelebSkipPerformance(actor);
        return;
    }
    loopCountSet(actor, r);
    uint8_t m = wantedMirror(actor, *r);
    // The wanted mirror is stored before the go-to, so this frame's step already finds it.
    phsCelebMirrorStore(actor, m);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    float q = distSqToTarget(p);
    if (q < 1280.0f * 1280.0f) {
        phsCelebSkipPerformance(actor);
        return;
    }
    // The approach action is asked for again if it is not the current one, and the start waits for
    // a later frame.
    if (w->goActionMotion != MOT_ID_CELEB_ACTION_RUN) {
        phsCelebActionSet(actor, 1346);
        return;
    }
    MotionInstance *mi = mot(actor);
    if (!phsCelebStyleReady() || q >= 2304.0f * 2304.0f || mi->motionId != MOT_ID_CELEB_ACTION_RUN)
        return;
    float C = float(r->phase);
    if (mi->mirror != m) {
        float Ls = loopStart(mi), Le = loopEnd(mi);
        // With the other mirror the start frame moves by half a window: for a window of 0 to 48
        // and C = 36, 24 + 36 = 60 wraps to 12. The guard keeps fmod from dividing by 0 when there
        // is no window.
        if (Le > 0.0f)
            C = std::fmod((Le - Ls) / 2.0f + C, Le) + Ls;
    }
    if (motIsAtFrame(mi, C))
        performStart(actor, *r, m, false);
}

static void kind45Perform(SceneActor *actor) { soloPerform(actor); }

PhsCelebHandler phsCelebSoloHandler(int32_t sub)
{
    // The numbers are tied to the handlers: starts write 112, 114, 117 or 120, and performStart
    // counts up by one, so a perform state must directly follow its run state. Other values give a
    // null handler.
    switch (sub) {
    case 111: return kind15Start;
    case 112: return kind15Run;
    case 113: return kind27Start;
    case 114: return kind27Run;
    case 115: return kind27Perform;
    case 116: return soloStart;
    case 117: return soloRun;
    case 118: return soloPerform;
    case 119: return kind45Start;
    case 120: return kind45Run;
    case 121: return kind45Perform;
    default: return nullptr;
    }
}
