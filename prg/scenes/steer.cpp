// Scene motion steering: every frame the running scene motion turns its actor
// and sets his movement from the clip's direction and speed bytes; the ghost
// run plays a motion ahead off-screen to learn where it leaves the actor.
#include "prg/scenes/phases.h"

#include <cstdlib>
#include <cstring>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum RowKind : uint8_t {
    ROW_SPREAD,        // + phsTurnSpreadStep
    ROW_SPREAD_MINUS,  // - phsTurnSpreadStep
    ROW_SPREAD_SHORT,  // phsTurnSpreadStep the short way round, whatever the mirror
    ROW_FIXED,         // + phsTurnFixedStep by the row's degrees
    ROW_CONST,         // + s x turnStep
    ROW_CONST_MINUS,   // - s x turnStep
};

struct SteerRow {
    uint16_t id;       // motion id (standard) or variant number (generic)
    uint8_t  kind;
    int16_t  a, b;     // frame window [a, b)
    int16_t  degrees;  // ROW_FIXED only
};

// The standard rows (motions 640-1402).  A motion of the range without a row
// only moves by its clip bytes.
static const SteerRow kStdRows[] = {
    {1008, ROW_SPREAD, 6, 24, 0},   {1029, ROW_SPREAD, 6, 24, 0},    {1108, ROW_SPREAD, 6, 24, 0},
    {1140, ROW_SPREAD, 6, 24, 0},   {1009, ROW_SPREAD, 0, 20, 0},    {1045, ROW_SPREAD, 0, 20, 0},
    {1222, ROW_SPREAD, 0, 20, 0},   {1046, ROW_SPREAD, 40, 60, 0},   {1093, ROW_SPREAD, 136, 170, 0},
    {1129, ROW_SPREAD, 96, 156, 0}, {1211, ROW_SPREAD, 0, 28, 0},    {1246, ROW_SPREAD, 64, 92, 0},
    {1335, ROW_SPREAD_MINUS, 108, 152, 0},
    {1115, ROW_SPREAD, 2, 24, 0},   {1115, ROW_SPREAD, 2, 30, 0},
    {1105, ROW_FIXED, 30, 72, 180}, {1112, ROW_FIXED, 10, 38, 180},  {1217, ROW_FIXED, 70, 98, 180},
    {1218, ROW_FIXED, 56, 90, -135}, {1219, ROW_FIXED, 130, 150, -65}, {1296, ROW_FIXED, 34, 46, -45},
    {1344, ROW_FIXED, 10, 30, 185}, {1134, ROW_FIXED, 18, 42, 135},  {1134, ROW_FIXED, 60, 82, -135},
    // The turns of the hold rows (the hold itself waits for the frame table).
    {1248, ROW_FIXED, 40, 64, -140}, {1250, ROW_FIXED, 44, 78, 180}, {1261, ROW_FIXED, 44, 82, -180},
    {1263, ROW_FIXED, 22, 36, 55},  {1265, ROW_FIXED, 58, 84, 70},   {1278, ROW_FIXED, 20, 40, 160},
    {1278, ROW_FIXED, 74, 90, -75}, {1280, ROW_FIXED, 80, 118, -185}, {1281, ROW_FIXED, 84, 128, 245},
    {1329, ROW_FIXED, 56, 94, -180}, {1330, ROW_FIXED, 50, 78, 180}, {1366, ROW_FIXED, 70, 136, 235},
    {1367, ROW_FIXED, 20, 34, 90},  {1373, ROW_SPREAD, 12, 30, 0},   {1374, ROW_SPREAD, 2, 30, 0},
    {1376, ROW_FIXED, 90, 120, -180}, {1392, ROW_FIXED, 56, 94, -180},
    {1022, ROW_CONST, 14, 32, 0},   {1023, ROW_CONST, 6, 28, 0},     {1024, ROW_CONST, 8, 34, 0},
    {1024, ROW_CONST_MINUS, 46, 72, 0}, {1025, ROW_CONST, 14, 36, 0}, {1025, ROW_CONST_MINUS, 48, 76, 0},
    {1075, ROW_CONST, 14, 48, 0},   {1075, ROW_CONST_MINUS, 54, 92, 0}, {1077, ROW_CONST, 4, 30, 0},
    {1078, ROW_CONST_MINUS, 0, 20, 0}, {1078, ROW_CONST, 72, 108, 0}, {1079, ROW_CONST, 2, 40, 0},
    {1079, ROW_CONST_MINUS, 68, 90, 0}, {1106, ROW_CONST_MINUS, 4, 18, 0}, {1137, ROW_CONST, 58, 96, 0},
    // The celebration's turning runs carry no turn of their own in our clips:
    // they bring the facing round to the target heading over their first
    // frames, or the go-to would start the same turn again at once.
    {1118, ROW_SPREAD, 0, 24, 0},   {1119, ROW_SPREAD, 0, 24, 0},    {1120, ROW_SPREAD, 0, 24, 0},
    {1121, ROW_SPREAD, 0, 24, 0},   {1306, ROW_SPREAD, 0, 18, 0},    {1307, ROW_SPREAD, 0, 18, 0},
    {1308, ROW_SPREAD, 0, 18, 0},   {1309, ROW_SPREAD, 0, 18, 0},    {1310, ROW_SPREAD, 0, 18, 0},
    {1311, ROW_SPREAD, 0, 18, 0},
    // Kind 30's running performance repeats its loop window until he nears
    // the spot: each pass brings him round toward it, the short way.
    {1365, ROW_SPREAD_SHORT, 0, 14, 0},
};

// The generic rows, by variant number.
static const SteerRow kGenericRows[] = {
    {0, ROW_FIXED, 20, 120, 135},   {0, ROW_FIXED, 440, 520, 45},    {9, ROW_SPREAD, 526, 646, 0},
    {10, ROW_FIXED, 20, 56, -135},  {10, ROW_FIXED, 366, 396, -85},  {12, ROW_FIXED, 4, 56, 180},
    {12, ROW_SPREAD_MINUS, 160, 204, 0}, {14, ROW_FIXED, 36, 72, 180}, {36, ROW_FIXED, 360, 428, 238},
    // The performances that may start as soon as the scorer sets off (kinds
    // 36, 37, 38, 39, 41, 58, 60 and 76, and the slide of kind 80) repeat
    // their loop window until he nears the spot: each pass brings him round
    // toward it, the short way.
    {238, ROW_SPREAD_SHORT, 0, 120, 0}, {239, ROW_SPREAD_SHORT, 0, 120, 0}, {169, ROW_SPREAD_SHORT, 0, 120, 0},
    {221, ROW_SPREAD_SHORT, 0, 120, 0}, {76, ROW_SPREAD_SHORT, 0, 120, 0},  {247, ROW_SPREAD_SHORT, 0, 120, 0},
    {209, ROW_SPREAD_SHORT, 0, 120, 0}, {2, ROW_SPREAD_SHORT, 0, 120, 0},   {24, ROW_SPREAD_SHORT, 0, 120, 0},
};

static int32_t signOf(const MotionInstance *mi) { return mi->mirror ? -1 : 1; }

// The sign of the turn the short way to the target heading: the sign the
// mirror flag of a turning motion started toward it would give (mirror set
// when heading - target heading, as 16 bits, is at most 0x8000).  The
// performances mirror their clip by their kind (mostly to the side of home),
// so a turn toward the spot cannot take its direction from that flag: with
// home and the spot on opposite sides of his heading he would turn the long
// way round, running sideways and off the pitch meanwhile.
static int32_t shortSignOf(const PlayerObject *p)
{
    return uint16_t(p->facing - p->targetFacing) <= 0x8000 ? -1 : 1;
}

int32_t phsTurnSpreadStep(const PlayerObject *p, int32_t a, int32_t b)
{
    const MotionInstance *mi = p->motion.get();
    int32_t f = int32_t(mi->time);
    if (f < a || f >= b)
        return 0;
    int32_t per = mtAngleDiff(p->facing, p->targetFacing) / (b - f);
    return int32_t(float(per * signOf(mi)) * mi->rate);
}

int32_t phsTurnFixedStep(const PlayerObject *p, int32_t a, int32_t b, int32_t degrees)
{
    const MotionInstance *mi = p->motion.get();
    int32_t f = int32_t(mi->time);
    int32_t n = int32_t(float((b - a) / 2) / mi->rate);
    if (n < 1)
        n = 1;
    if (f < a || f >= b)
        return 0;
    return signOf(mi) * (((degrees * 1000 / n) * 182) / 2000);
}

int32_t phsHoldWorkHeading(SceneActor *actor, int32_t speedByte, float limit)
{
    PlayerObject *p = actor->player;
    if (!(limit > p->motion->time))
        return 0;
    p->heading = actor->work->pathHeading;
    p->speed = speedByte * p->topSpeed / 255;
    return 1;
}

void phsClipMoveApply(PlayerObject *p, int32_t directionByte, int32_t speedByte)
{
    p->heading = uint16_t(p->facing + directionByte * 255 * signOf(p->motion.get()));
    p->speed = speedByte * p->topSpeed / 255;
}

// The clip's {direction, speed} bytes at a frame: one pair per two frames,
// the pair of the frame truncated to an even number; zeros past the clip's
// data.  The clip's count is of pairs, not of bytes.
void phsClipBytes(uint16_t id, int32_t frame, int32_t *dir, int32_t *speed)
{
    uint32_t count = 0;
    const uint8_t *data = motGetClipData(id, &count);
    uint32_t pair = uint32_t(frame < 0 ? 0 : frame) / 2;
    *dir = *speed = 0;
    if (data && pair < count) {
        *dir = data[2 * pair];
        *speed = data[2 * pair + 1];
    }
}

// Applies every row of the motion (or variant); returns the number applied.
static void applyRows(PlayerObject *p, const SteerRow *rows, size_t n, uint16_t id)
{
    const MotionInstance *mi = p->motion.get();
    int32_t f = int32_t(mi->time);
    for (size_t i = 0; i < n; i++) {
        const SteerRow &r = rows[i];
        if (r.id != id)
            continue;
        int32_t turn = 0;
        switch (r.kind) {
        case ROW_SPREAD: turn = phsTurnSpreadStep(p, r.a, r.b); break;
        case ROW_SPREAD_MINUS: turn = -phsTurnSpreadStep(p, r.a, r.b); break;
        case ROW_SPREAD_SHORT: turn = phsTurnSpreadStep(p, r.a, r.b) * signOf(mi) * shortSignOf(p); break;
        case ROW_FIXED: turn = phsTurnFixedStep(p, r.a, r.b, r.degrees); break;
        case ROW_CONST:
            if (f >= r.a && f < r.b)
                turn = signOf(mi) * p->turnStep;
            break;
        case ROW_CONST_MINUS:
            if (f >= r.a && f < r.b)
                turn = -signOf(mi) * p->turnStep;
            break;
        default: break;
        }
        p->facing = uint16_t(p->facing + turn);
    }
}

void phsMotionSteerStd(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = p->motion.get();
    uint16_t id = mi->motionId;
    if (id < 640 || id > 1402)
        return;
    int32_t f = int32_t(mi->time);
    float r = motTimeStep / mi->rate;
    int32_t d, v;
    phsClipBytes(id, f, &d, &v);
    applyRows(p, kStdRows, sizeof kStdRows / sizeof kStdRows[0], id);
    if (id == 1396 || (id == 1394 && f >= 72))
        p->facing = uint16_t(mtAngleTurnToward(p->motionDir, p->facing, p->turnStep));
    if (id == 1109 && actor->player->keeper.sceneLoopCount == 0 && motIsAtFrame(mi, 16.0f))
        mi->time = 34.0f;
    p->topSpeed = int32_t(float(motBandSpeed(id)) / r);
    p->heading = uint16_t(p->facing + d * 255 * signOf(mi));
    p->speed = v * p->topSpeed / 255;
}

void phsMotionSteerGeneric(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = p->motion.get();
    uint16_t variant = phsMotionVariant(mi->motionId);
    if (variant > 374 || variant == 315)
        return;
    float r = motTimeStep / mi->rate;
    int32_t d, v;
    phsClipBytes(mi->motionId, int32_t(mi->time), &d, &v);
    applyRows(p, kGenericRows, sizeof kGenericRows / sizeof kGenericRows[0], variant);
    p->topSpeed = int32_t(float(phsMotionVariantSpeed(mi->motionId)) / r);
    phsClipMoveApply(p, d, v);
}

void phsMotionSteer(SceneActor *actor)
{
    if (actor->player->motion->motionId <= 1433)
        phsMotionSteerStd(actor);
    else
        phsMotionSteerGeneric(actor);
}

// The motions whose clip speed bytes are summed: the standard list while the
// actor runs a standard motion, the generic band while he runs a generic one.
static bool travelListed(uint16_t running, uint16_t id)
{
    static const uint16_t std[] = {1248, 1250, 1261, 1263, 1265, 1267, 1278, 1280, 1281,
                                   1326, 1329, 1330, 1366, 1367, 1373, 1374, 1376, 1392};
    if (running > 1433)
        return id >= 1434 && id <= 1464;
    for (uint16_t m : std)
        if (m == id)
            return true;
    return false;
}

int32_t phsClipTravel(SceneActor *actor, uint16_t motionId, float frames)
{
    if (!travelListed(actor->player->motion->motionId, motionId))
        return int32_t((frames + 1.0f) * 256.0f);
    float rate = actor->player->motion->rate;
    int32_t sum = 0;
    for (int32_t k = 0; rate > 0.0f && float(k) * rate < frames; k++) {
        int32_t d, v;
        phsClipBytes(motionId, int32_t(float(k) * rate), &d, &v);
        sum += v;
    }
    return sum;
}

int32_t phsGenericAimFrame(SceneActor *actor)
{
    struct KindFrame {
        uint8_t  kind;
        uint16_t frame;
    };
    static const KindFrame byKind[] = {{14, 200}, {66, 200}, {26, 184}, {32, 180}, {33, 24},  {42, 254},
                                       {44, 62},  {47, 178}, {51, 338}, {53, 164}, {59, 220}, {61, 54},
                                       {67, 56},  {69, 150}, {70, 212}, {75, 160}, {77, 156}, {78, 278},
                                       {79, 196}, {80, 92},  {81, 300}};
    uint8_t kind = phsRecords.celebState.kind;
    for (const KindFrame &k : byKind)
        if (k.kind == kind)
            return k.frame;
    uint16_t m = actor->player->motion->motionId;
    switch (kind) {
    case 57: return m == 1434 ? 410 : m == 1435 ? 300 : 0;
    case 65: return m == 1434 ? 366 : m == 1435 ? 180 : 0;
    case 71:
        if (m == 1434 || m == 1435) return 200;
        if (m == 1436 || m == 1437) return 180;
        if (m == 1438 || m == 1439) return 150;
        return 0;
    case 82: return m == 1434 ? 176 : m == 1435 ? 158 : 0;
    default: return 0;
    }
}

// A ghost run never plays more steps than this: a looping motion never
// finishes, so without a stop frame it would run forever.
enum { GHOST_STEPS_MAX = 4096 };

void phsMotionGhostRunFrom(SceneActor *actor, float outPos[2], uint16_t *outHeading, int32_t startFrame,
                           int32_t stopFrame)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = p->motion.get();
    float kept = mi->time;
    mi->time = float(startFrame);
    phsMotionGhostRun(actor, outPos, outHeading, stopFrame);
    mi->time = float(int32_t(kept));
}

void phsMotionGhostRun(SceneActor *actor, float outPos[2], uint16_t *outHeading, int32_t stopFrame)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = p->motion.get();
    float x = p->posX, y = p->posY, z = p->posZ;
    uint16_t facing = p->facing, heading = p->heading;
    int32_t speed = p->speed;
    MotionInstance keptMotion;
    std::memcpy(&keptMotion, mi, sizeof keptMotion);

    int32_t aim = phsGenericAimFrame(actor);
    for (int32_t n = 0; n < GHOST_STEPS_MAX; n++) {
        if (motIsFinished(mi) || (stopFrame != 0 && motIsAtFrame(mi, float(stopFrame))))
            break;
        phsMotionSteer(actor);
        motStepForward(mi);
        if (aim != 0 && motIsAtFrame(mi, float(aim - 1))) {
            float hx, hz;
            phsCelebHomeSpot(actor, &hx, &hz);
            p->targetX = hx;
            p->targetZ = hz;
            p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, hx, hz));
        }
        mtPlayerMoveStep(p);
    }
    outPos[0] = p->posX;
    outPos[1] = p->posZ;
    *outHeading = p->facing;
    p->posX = x;
    p->posY = y;
    p->posZ = z;
    p->facing = facing;
    p->heading = heading;
    p->speed = speed;
    std::memcpy(mi, &keptMotion, sizeof keptMotion);
}
