// The scene actions of every scripted scene: a motion with a chain of
// follow-on codes, started and stepped each frame; the turn chains; the cue,
// fit and hand-over tests of the scripts; walking.
#include "prg/scenes/phases.h"

#include <cmath>

#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// One link of an action chain: the motion to play and the code whose row takes over when it
// finishes. Following `next` from row to row gives the whole chain.
struct ActionEntry {
    uint16_t motion;
    uint16_t next;   // 255 ends the chain
};

// The end mark lies above the table's 159 rows, so a test of `next >= 159` catches it before it
// can be used as an index.
enum : uint16_t { END = 255 };

// Codes 0-144 can be started; 145-158 are chain continuations only.
static const ActionEntry kActions[159] = {
    {808, END}, {1045, 146}, {1046, 146}, {1115, 146}, {1047, 5}, {1050, 152}, {1047, 7}, {1049, 152},
    {1048, 9}, {1130, 0}, {1048, 11}, {1131, 0}, {1052, 0}, {1053, 0}, {1054, 15}, {1058, 0},
    {1054, 17}, {1057, 0}, {1056, 153}, {1055, 153}, {1059, 151}, {1060, 0}, {1061, 146}, {1062, 0},
    {1129, 0}, {1123, 0}, {1063, 0}, {1064, 0}, {1144, 146}, {1066, 154}, {1065, 154}, {1068, 0},
    {1069, 0}, {1070, 34}, {1073, 155}, {1070, 36}, {1072, 155}, {1071, 34}, {1071, 36}, {1080, 146},
    {1081, 41}, {1084, 156}, {1081, 43}, {1083, 156}, {1082, 0}, {1085, 146}, {1086, 0}, {1087, 0},
    {1124, 146}, {1125, 0}, {1088, 51}, {1092, 156}, {1088, 53}, {1091, 156}, {1089, 0}, {1093, 0},
    {1094, 0}, {1139, 0}, {1095, 59}, {1097, 156}, {1095, 61}, {1096, 156}, {1293, 147}, {1294, 147},
    {1302, 149}, {1009, 157}, {1008, 157}, {1208, 68}, {1211, 0}, {1208, 70}, {1209, 0}, {1213, 0},
    {1214, 0}, {1012, 158}, {1011, 158}, {1138, 0}, {1013, 0}, {1112, 150}, {1014, 0}, {1234, 146},
    {1239, 148}, {1240, 149}, {1241, 147}, {1242, 150}, {1243, 149}, {1015, 0}, {1016, 0}, {1246, 0},
    {1247, 0}, {1017, 0}, {1018, 0}, {1255, 150}, {1019, 0}, {1113, 0}, {1020, 0}, {1021, 0},
    {1026, 146}, {1136, 146}, {1135, 146}, {1132, 0}, {1258, 148}, {1259, 148}, {1133, 0}, {1029, 0},
    {1030, 146}, {1301, 150}, {1031, 149}, {1038, 0}, {1037, 0}, {1134, 146}, {1140, 0}, {1268, 146},
    {1039, 113}, {1041, 0}, {1039, 115}, {1040, 0}, {1042, 0}, {1274, 149}, {1275, 0}, {1090, 146},
    {1285, 150}, {1142, 146}, {1145, 146}, {1146, 146}, {1147, 146}, {1114, 0}, {1332, 0}, {1162, 0},
    {1117, 146}, {1118, 0}, {1120, 0}, {1119, 0}, {1121, 0}, {1102, 146}, {1163, 146}, {1106, 146},
    {1122, 146}, {1141, 0}, {1107, 0}, {1108, 0}, {1128, 0}, {1109, 0}, {1110, 0}, {1116, 146},
    {1099, 146}, {19, END}, {1161, END}, {1034, END}, {1035, END}, {1033, END}, {1032, END}, {597, END},
    {1051, 156}, {1157, 156}, {1067, 152}, {1074, 0}, {1098, 0}, {1007, 147}, {1010, 0},
};

// A turn chain can turn the actor twice: from the start over `startTurn`, then from `turnStart`
// over `turnLength`. Row 2 turns first over 70 frames, then from frame 2 * 53 - 2 = 104 over
// another 78.
struct TurnEntry {
    uint16_t motion;
    uint16_t startTurn;   // 2-frame units
    uint16_t turnLength;  // 2-frame units
    uint16_t turnStart;   // 2-frame units, plus one
    uint16_t next;        // 255 ends
};

static const TurnEntry kTurns[14] = {
    {808, 0, 0, 0, END},    {1062, 0, 0, 0, 13},   {1075, 35, 39, 53, 0}, {1076, 0, 0, 0, 1},
    {1077, 27, 0, 0, 13},   {1078, 19, 34, 73, 13}, {1079, 38, 21, 68, 0}, {1137, 65517, 0, 0, 13},
    {1022, 18, 0, 0, 13},   {1023, 23, 0, 0, 13},  {1024, 24, 25, 47, 0}, {1025, 21, 27, 49, 0},
    {1143, 65531, 0, 0, 13}, {1161, 0, 0, 0, END},
};

// Degree limits as exact fractions of a full turn.
static const float kDeg100 = 18204.444f;
static const float kDeg110 = 20024.889f;
// Angles run 65536 to a full turn, so 90 degrees is exactly 16384. The other limits fall between
// whole angles, so `>` and `>=` give the same answer for them; only here does the choice matter.
static const float kDeg90 = 16384.0f;
static const float kDeg70 = 12743.111f;
static const float kDeg60 = 10922.667f;
static const float kDeg50 = 9102.222f;

// The player keeps ownership of the motion; the pointer is only borrowed.
static MotionInstance *motionOf(SceneActor *actor) { return actor->player->motion.get(); }

// The turn still to make, folded to 0..32768.
static int32_t turnLeft(const PlayerObject *p) { return mtAngleDiff(p->facing, p->targetFacing); }

// A code outside the table gives motion 0 here and END from phsActionNext, so a caller walking a
// chain stops there.
uint16_t phsActionMotion(int32_t code) { return code >= 0 && code < 159 ? kActions[code].motion : 0; }
uint16_t phsActionNext(int32_t code) { return code >= 0 && code < 159 ? kActions[code].next : uint16_t(END); }

// Entering one of these motions ends a chain at once, in phsActionStep and phsTurnActionStep
// alike.
int32_t phsIsRestingMotion(uint16_t id)
{
    return id == 808 || id == 540 || id == 640 || id == 1032 || id == 1033 || id == 1161;
}

// The lists end at the first negative value, so a negative `v` is never found.
static bool inList(int32_t v, const int16_t *list)
{
    for (; *list >= 0; list++)
        if (*list == v)
            return true;
    return false;
}

// Swaps a code for its wide-turn variant. Code 4 with 120 degrees to go (21845 > 18204) becomes 6:
// both open with motion 1047, but 4 follows on with 1050 and 6 with 1049.
int32_t phsActionPickByTurn(SceneActor *actor, int32_t code)
{
    static const int16_t plus2[] = {4, 8, 14, 33, 40, 50, 58, 67, 112, -1};
    static const int16_t plus1[] = {18, 29, 37, 65, 73, -1};
    float t = float(turnLeft(actor->player));
    if (inList(code, plus2) && t > kDeg100)
        return code + 2;
    if (inList(code, plus1) && t > kDeg100)
        return code + 1;
    if ((code == 129 || code == 131) && t > kDeg110)
        return code + 1;
    return code;
}

// The rate depends on the frame just reached, so this runs again after every step and every start.
// Four motions slow from a half to a third of the time step inside a frame window; 1052, for
// example, does so in frames 48 to 77.
void phsActionRateUpdate(SceneActor *actor)
{
    MotionInstance *mi = motionOf(actor);
    const float half = motTimeStep * 0.5f;
    const float third = motTimeStep * 0.33333334f;
    int32_t f = int32_t(mi->time);
    switch (mi->motionId) {
    case 1052: mi->rate = (f >= 48 && f < 78) ? third : half; break;
    case 1061: mi->rate = (f >= 32 && f < 64) ? third : half; break;
    case 1070: mi->rate = (f >= 32 && f < 62) ? third : half; break;
    case 1087: mi->rate = (f >= 28 && f < 58) ? third : half; break;
    case 1099:
        // Until the window reads 0x7fff the rate stays as it was. Clearing the loop count then
        // lets phsActionStep leave the looped section and go on along the chain.
        if (matchState.offsideWindow == 0x7fff) {
            mi->rate = motTimeStep * 0.5f * 1.3f;
            actor->player->keeper.sceneLoopCount = 0;
        }
        break;
    case 1109:
    case 1110:
        if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_OFFSIDE) {
            mi->rate = half;
        } else if (matchState.offsideWindow == 0x7fff || std::abs(int32_t(actor->player->posX)) > 12953) {
            mi->rate = motTimeStep * 0.5f * 1.4f;
            actor->player->keeper.sceneLoopCount = 0;
        }
        break;
    default: mi->rate = half; break;
    }
}

// Chooses the side of the turn by 16-bit wrap-around. Facing 0x2000 with target 0x1000 differs by
// 0x1000 and mirrors; the reverse gives 0xf000 and does not. When the two are equal the flag keeps
// its value.
void phsTurnMirrorSet(SceneActor *actor, int32_t code)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = motionOf(actor);
    // These codes take their side from a point at x 13465 or -13465, z 0, picked by the half the
    // actor faces, and not from his target facing.
    if ((code == 76 || code == 78) && p->actSub == 71) {
        float gx = (p->facing < 0x4000 || p->facing > 0xc000) ? -13465.0f : 13465.0f;
        uint16_t d = uint16_t(mtAngleTo(p->posX, p->posZ, gx, 0.0f) - p->facing);
        mi->mirror = d <= 0x8000 ? 1 : 0;
        return;
    }
    if (p->facing != p->targetFacing)
        mi->mirror = uint16_t(p->facing - p->targetFacing) <= 0x8000 ? 1 : 0;
}

void phsActionStart(SceneActor *actor, int32_t code, uint8_t blend, uint8_t loopCount)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = motionOf(actor);
    // The remainder keeps continuation codes from being started directly: 145 becomes 0 and 150
    // becomes 5. `code` must not be negative, since the remainder would then index before the
    // table.
    int32_t c = phsActionPickByTurn(actor, code % 145);
    // The code moves on with the chain, while the tag keeps the code that was started, after the
    // pick by turn. phsActionAccepts and phsActionCount rely on the tag for that reason.
    actor->work->actionCode = uint16_t(c);
    actor->work->actionTag = uint8_t(c);
    p->heading = p->facing;
    actor->player->keeper.sceneLoopCount = loopCount;
    if (c != 107 && c != 108)
        phsTurnMirrorSet(actor, c);
    if (blend)
        motBlendToFlip(mi, kActions[c].motion, 0.0f, 8);
    else
        motStart(mi, kActions[c].motion, 0.0f);
    phsActionRateUpdate(actor);
    // Spreads the turn over 24 motion frames and scales it by the rate, so the rate update must
    // come first. A turn of 16384 gives 682 a frame, or 341 at rate 0.5.
    if (c == 135) {
        p->turnStep = uint16_t(turnLeft(p) / 24);
        p->turnStep = uint16_t(int32_t(float(p->turnStep) * mi->rate));
    }
}

// The end of a chain: no action, the base rate, a standing actor after 540
// and 1161.
static int32_t chainEnded(SceneActor *actor)
{
    MotionInstance *mi = motionOf(actor);
    // With the code at 0, another call of phsActionStep starts action 58, so a caller that wants
    // something else must act on the returned 1.
    actor->work->actionCode = 0;
    mi->rate = motTimeStep;
    if (mi->motionId == MOT_ID_STAND || mi->motionId == MOT_ID_STAND_STOPPAGE)
        actor->player->speed = 0;
    return 1;
}

// Steps the motion, plays its looped section, and moves to the next link when the motion finishes.
// Returns 1 on the frame the chain ends, otherwise 0.
int32_t phsActionStep(SceneActor *actor)
{
    SceneActorWork *w = actor->work;
    // The repeats left live in the player's own loop byte, which the
    // scenes' own countdowns and their "stop looping" writes share.
    uint8_t &loops = actor->player->keeper.sceneLoopCount;
    MotionInstance *mi = motionOf(actor);
    if (w->actionCode == 0)
        phsActionStart(actor, 58, 0, 0);
    // The loop section's bounds; equal bounds mean the motion has none, and the loop count is then
    // ignored.
    float s = motRecTime(mi->record.syncStart);
    float e = motRecTime(mi->record.syncEnd);
    uint16_t next = kActions[w->actionCode].next;
    uint16_t nextMotion = next < 159 ? kActions[next].motion : 0;

    phsMotionSteer(actor);
    motStepForward(mi);
    phsActionRateUpdate(actor);

    // A count of 240 is a mark, not a number of repeats: on reaching the section's start the
    // motion jumps to its end and the section is skipped.
    if (loops == 240 && s != e && motIsAtFrame(mi, s)) {
        mi->time = e;
        loops = 0;
    }
    // Each arrival at the end goes back to the start and uses up one repeat, so a count of 2 plays
    // the section three times. While repeats remain the chain cannot move on.
    if (loops != 0 && s != e) {
        if (motIsAtFrame(mi, e)) {
            mi->time = s;
            loops -= 1;
        }
        return 0;
    }
    if (!motIsFinished(mi))
        return 0;
    // Read while the finished motion's record is still in place; it tells where the next motion is
    // entered. Only the remainder is used, so 12500 would enter at phase 2500.
    uint16_t followPhase = mi->record.followPhase;
    if (next >= 159)
        return chainEnded(actor);
    motStartAtPhase(mi, nextMotion, followPhase % 10000);
    motBlendSelf(mi, 8);
    motLoopCycle(mi);
    w->actionCode = next;
    // The chain ends as its last motion starts, not when that finishes. Code 4 runs 1047, 1050,
    // 1051, 1098 and then 808, where 1 is returned.
    if (phsIsRestingMotion(mi->motionId) || kActions[next].next == END)
        return chainEnded(actor);
    return 0;
}

// Tells whether the turn still to make suits the code as given, without the swap of
// phsActionPickByTurn. A code in no list fits any turn.
int32_t phsActionFitsTurn(SceneActor *actor, int32_t code)
{
    static const int16_t atLeast100[] = {1, 24, 28, 44, 54, 55, 56, 57, 75, 80, 82, 84, 85, 90, 99,
                                         102, 103, 104, 106, 110, 137, 139, 140, 142, 143, -1};
    static const int16_t atLeast90[] = {2, 3, 32, -1};
    static const int16_t atLeast110[] = {13, 20, 121, 123, 124, -1};
    static const int16_t atMost100[] = {27, 48, 94, 95, 97, 98, -1};
    float t = float(turnLeft(actor->player));
    if (inList(code, atLeast100))
        return t >= kDeg100;
    if (inList(code, atLeast90))
        return t >= kDeg90;
    if (inList(code, atLeast110))
        return t >= kDeg110;
    if (inList(code, atMost100))
        return t <= kDeg100;
    if (code == 93)
        return t <= kDeg50;
    if (code == 135)
        return t >= kDeg60;
    if (code == 144)
        return t <= kDeg70;
    return 1;
}

// `at` is a phase in the first two lists of phsActionCueReached and a frame in the third.
struct CueEntry {
    int16_t code;
    int16_t at;
};

// Returns -1 for a missing code, because 0 is a real cue (code 118), so callers must test for `>=
// 0`.
static int32_t cueOf(const CueEntry *list, int32_t code)
{
    for (; list->code >= 0; list++)
        if (list->code == code)
            return list->at;
    return -1;
}

// The cue depends on the motion now playing: code 21 waits for phase 4411 in MOT_ID_WALK but for
// frame 42 in 1098. A code with no cue in the current motion gets 0.
int32_t phsActionCueReached(SceneActor *actor, int32_t code)
{
    static const CueEntry rest808[] = {{21, 4411}, {31, 4411}, {26, 9705}, {78, 9705}, {127, 9705}, {37, 4705},
                                       {77, 4705}, {128, 4705}, {46, 9411}, {86, 9411}, {116, 9411}, {131, 9411},
                                       {49, 8529}, {76, 7647}, {89, 2058}, {118, 0}, {125, 5000}, {126, 1470},
                                       {-1, 0}};
    static const CueEntry walk[] = {{62, 9000}, {63, 3500}, {-1, 0}};
    static const CueEntry rest1098[] = {{21, 42}, {31, 42}, {76, 56}, {89, 20}, {-1, 0}};
    MotionInstance *mi = motionOf(actor);
    uint16_t m = mi->motionId;
    int32_t at;
    if (m == MOT_ID_WALK && (at = cueOf(rest808, code)) >= 0)
        return motIsAtPhase(mi, at);
    if (m >= 1032 && m <= 1036 && (at = cueOf(walk, code)) >= 0)
        return motIsAtPhase(mi, at);
    if (m == 1098 && (at = cueOf(rest1098, code)) >= 0)
        return motIsAtFrame(mi, float(at));
    return 0;
}

// Judges by the started code, so the answer holds along the whole chain. Tag 58 accepts 49 but not
// 26, and a tag in no list accepts nothing.
int32_t phsActionAccepts(SceneActor *actor, int32_t code)
{
    static const int16_t tagsA[] = {2, 56, -1};
    static const int16_t acceptsA[] = {26, 31, -1};
    static const int16_t tagsB[] = {8, 10, 14, 16, 33, 35, 37, 38, 40, 42, 50, 52, 54, 58, 60, 85, 90, 112, -1};
    static const int16_t acceptsB[] = {21, 31, 49, 76, 77, 78, 89, 125, -1};
    static const int16_t accepts44[] = {46, 94, 95, -1};
    static const int16_t accepts104[] = {33, 39, 45, -1};
    int32_t tag = actor->work->actionTag;
    if (inList(tag, tagsA))
        return inList(code, acceptsA);
    if (inList(tag, tagsB))
        return inList(code, acceptsB);
    if (tag == 44)
        return inList(code, accepts44);
    if (tag == 104)
        return inList(code, accepts104);
    return 0;
}

// Counts by tag, which the end of a chain does not clear, so actors who have finished the action
// still count.
int32_t phsActionCount(int32_t code)
{
    int32_t n = 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        if (phsRecords.work[id].actionTag == code)
            n++;
    return n;
}

// ---------------------------------------------------------------------------
// Turns.

void phsTurnRateSet(SceneActor *actor, uint16_t heading, float frames)
{
    // Zero frames is taken as one, which puts the whole turn in a single step and avoids dividing
    // by 0.
    if (frames == 0.0f)
        frames = 1.0f;
    PlayerObject *p = actor->player;
    p->turnStep = uint16_t(int32_t(float(mtAngleDiff(p->facing, heading)) / frames));
}

void phsTurnRateSetFrames(SceneActor *actor, int32_t n)
{
    PlayerObject *p = actor->player;
    if (n == 0) {
        p->turnStep = 0;
        return;
    }
    phsTurnRateSet(actor, p->targetFacing, float(n));
    // `n` counts motion frames, so the step shrinks with the rate: at half rate each update turns
    // half as far. The rate must already be set.
    p->turnStep = uint16_t(int32_t(float(p->turnStep) * motionOf(actor)->rate));
}

void phsTurnActionStart(SceneActor *actor, int32_t n)
{
    // Row 13 only ends chains, so it cannot be started; any number outside 0-12 becomes 6.
    if (n < 0 || n > 12)
        n = 6;
    PlayerObject *p = actor->player;
    MotionInstance *mi = motionOf(actor);
    actor->work->actionCode = uint16_t(n);
    actor->work->actionTag = uint8_t(n);
    actor->player->keeper.sceneLoopCount = 0;
    motBlendTo(mi, kTurns[n].motion, 0.0f, 8);
    phsActionRateUpdate(actor);
    if (kTurns[n].startTurn != 0) {
        // With 28000 to turn, row 2 gives 28000 / 70 = 400 a frame, or 200 at rate 0.5.
        p->turnStep = uint16_t(turnLeft(p) / (2 * int32_t(kTurns[n].startTurn)));
        p->turnStep = uint16_t(int32_t(float(p->turnStep) * mi->rate));
    } else {
        p->turnStep = 0;
    }
}

// `heading` is the target of the second turn only; the first was set towards the target facing by
// phsTurnActionStart. Returns 1 when the chain ends.
int32_t phsTurnActionStep(SceneActor *actor, uint16_t heading)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = motionOf(actor);
    SceneActorWork *w = actor->work;
    // A code of 14 or more, as an action chain can leave behind, is read as row 0, which ends the
    // chain once the motion finishes.
    const TurnEntry &cur = kTurns[w->actionCode < 14 ? w->actionCode : 0];
    uint16_t keptDir = p->heading;
    int32_t keptSpeed = p->speed;
    int32_t length = 2 * int32_t(cur.turnLength);
    int32_t start = 2 * int32_t(cur.turnStart) - 2;
    uint16_t next = cur.next;

    phsMotionSteer(actor);
    motStepForward(mi);
    // Over the first 16 frames the actor keeps his old direction and loses an eighth of his speed
    // per update, 800 to 700 to 613, so he runs out instead of stopping dead. Both values are
    // saved before steering for this.
    if (mi->time < 16.0f) {
        p->speed = keptSpeed - keptSpeed / 8;
        p->heading = keptDir;
    }
    // Rows without a second turn have length 0; this test keeps them from the division below.
    if (start != 0 && motIsAtFrame(mi, float(start)) && length != 0) {
        p->turnStep = uint16_t(mtAngleDiff(p->facing, heading) / length);
        p->targetFacing = heading;
    }
    if (!motIsFinished(mi))
        return 0;
    if (next >= 14)
        return chainEnded(actor);
    motStartAtPhase(mi, kTurns[next].motion, mi->record.followPhase % 10000);
    w->actionCode = next;
    // The rows that follow others have no first turn, so this sets the turn step to 0 and the
    // previous motion's turn does not run on.
    if (kTurns[next].next != END)
        phsTurnRateSetFrames(actor, 2 * int32_t(kTurns[next].startTurn));
    if (phsIsRestingMotion(mi->motionId) || kTurns[next].next == END)
        return chainEnded(actor);
    return 0;
}

// ---------------------------------------------------------------------------
// Walking.

int32_t phsMotionGait(uint16_t id)
{
    // The same motion gives gait 2 in a shootout and 1 elsewhere, which decides the cycle
    // phsWalkStep asks for.
    if (id == MOT_ID_SUB_WALK)
        return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT ? 2 : 1;
    if (id == 19 || id == 597 || id == 600 || id == 1032 || id == 1034 || id == 1035)
        return 1;
    return 0;
}

// Gait 0 takes the ordinary move step, 1 the referee's cycle and 2 the MOT_ID_SUB_WALK cycle, all
// towards the target facing. The gait is returned so the caller knows which was used.
int32_t phsWalkStep(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    p->moveStep = 0;
    int32_t gait = phsMotionGait(motionOf(actor)->motionId);
    if (gait == 0)
        actCycleMoveStep(p, p->targetFacing);
    else
        actCycleMoveStepSpecial(p, p->targetFacing, gait == 1 ? MOT_ID_REFEREE_CYCLE : MOT_ID_SUB_WALK);
    return gait;
}
