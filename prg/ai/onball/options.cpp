// Option evaluation of the ball holder: the danger level of the eight
// compass directions, the preference orders in which they are tried, the
// pickers, the filters that keep him on the pitch, the evasion search, the
// flank choice, the default direction, and the lane test that every AI rule
// uses (cpuOpponentPressure).
//
// Direction index d stands for the Angle16 d x 8192.
#include <cstddef>
#include <initializer_list>

#include "prg/ai/counts.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"

// Scores the compass directions around a player into aiScratch.directionDanger, then walks a
// preference order from aiScratch.dirOrder and takes the first direction whose score is low
// enough. Both tables are shared scratch, so the orders must be loaded and cpuDirectionDanger run
// for the same player before a picker is called. cpuDefaultDirection shows the whole path: special
// escapes first, then the danger map, then picks at rising thresholds, and last an escape from the
// edges. The lane test underlies the evasion search, the flank choice and those escapes, and
// caches its distances per frame and player.
static int32_t topSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
static int32_t dirAngle(int32_t d) { return d * 8192; }
// The bound n is inclusive and counts 256ths of a turn: 32 is an eighth and 64 a quarter.
static bool within(int32_t a, int32_t b, int32_t n) { return mtAngleDiff8(a, b) <= n; }

// ---------------------------------------------------------------------------
// The lane test.

static int16_t ahead16(float pos, float vel) { return static_cast<int16_t>(static_cast<int32_t>(pos + 2.0f * vel)); }

// The opponents' squared distances two frames ahead tested against the
// window: the distance of a live opponent i is distSq[i].
static int32_t laneTest(const PlayerObject *player, int16_t px, int16_t pz, int32_t dir, int32_t window,
                        uint32_t limitSq, const uint32_t *distSq)
{
    int32_t first = mtOtherTeamFirstId(player->id);
    for (int32_t i = 0; i < 11; i++) {
        const PlayerObject *q = &motPlayers[first + i];
        if (!aiMotionLive(q))
            continue;
        uint32_t d2 = distSq[i];
        // Close opponents block a wider cone: 4 more under 1024 units, 2 more under 2048. With
        // window 48, an opponent 900 away blocks when he is less than 52 off the direction, one
        // 3000 away when less than 48.
        int32_t widen = d2 < 0x100000u ? 4 : d2 < 0x400000u ? 2 : 0;
        int32_t a = mtAngleTo(px, pz, ahead16(q->posX, q->velX), ahead16(q->posZ, q->velZ));
        // Both limits are strict, and one opponent who meets both is enough to close the lane.
        if (d2 < limitSq && mtAngleDiff8(dir, a) < window + widen)
            return 0;
    }
    return 1;
}

static void laneDistances(int16_t px, int16_t pz, int32_t first, uint32_t *distSq)
{
    for (int32_t i = 0; i < 11; i++) {
        const PlayerObject *q = &motPlayers[first + i];
        // The slot of an opponent who is not live keeps its old content, so a reader must repeat
        // the live test before using it, as laneTest does.
        if (aiMotionLive(q))
            distSq[i] = aiU32(mtDistSq(px, pz, ahead16(q->posX, q->velX), ahead16(q->posZ, q->velZ)));
    }
}

// Accepts the window in either scale: values above 256 are taken as Angle16 and cut to 256ths. So
// 12288 becomes 48, while 48 passes unchanged.
static int32_t laneWindow(int32_t window) { return window > 256 ? (window >> 8) & 0xff : window; }

// Returns 1 when the lane is free and 0 when an opponent closes it, the reverse of what the name
// suggests. Rules ask about many directions for one player in a frame, so the distances are kept
// and the angle test alone runs again.
int32_t cpuOpponentPressure(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq)
{
    window = laneWindow(window);
    AiPressureCache &c = aiScratch.pressureCache;
    int16_t px = ahead16(player->posX, player->velX), pz = ahead16(player->posZ, player->velZ);
    // The truncated predicted position is part of the key, so the distances are rebuilt if the
    // player is moved within the same frame.
    if (!(c.frame == gameSettings.matchFrame && c.id == player->id && c.x == px && c.z == pz)) {
        laneDistances(px, pz, mtOtherTeamFirstId(player->id), c.distSq);
        c.frame = gameSettings.matchFrame;
        c.id = player->id;
        c.x = px;
        c.z = pz;
    }
    return laneTest(player, px, pz, dir, window, limitSq, c.distSq);
}

// Gives the answer by the same steps as cpuOpponentPressure but works on a local array, leaving
// the shared cache as it was.
int32_t cpuOpponentPressurePeek(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq)
{
    int16_t px = ahead16(player->posX, player->velX), pz = ahead16(player->posZ, player->velZ);
    uint32_t distSq[11] = {};
    laneDistances(px, pz, mtOtherTeamFirstId(player->id), distSq);
    return laneTest(player, px, pz, dir, laneWindow(window), limitSq, distSq);
}

// L(player, dir, window, d²) as the rules write it: 1 when the lane is free.
static bool laneFree(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq)
{
    return cpuOpponentPressure(p, dir & 0xffff, window, limitSq) == 1;
}

// ---------------------------------------------------------------------------
// Preference orders.

struct OrderLoad {
    // Index of the row in aiScratch.dirOrder that dirs is copied to.
    uint8_t order;
    uint8_t dirs[8];
};

// Kinds 0 and 1 mirror each other across the pitch. Kind 0 tries the diagonals toward 0x4000,
// which is negative z, before those toward 0xC000: order 0 goes 0, 1, 7 here and 0, 7, 1 in kind
// 1.
static const OrderLoad s_kind0[] = {
    {AI_ORDER_0, {0, 1, 7, 2, 6, 3, 5, 4}}, {AI_ORDER_4, {4, 3, 5, 2, 6, 1, 7, 0}},
    {AI_ORDER_0B, {0, 1, 7, 2, 3, 6, 5, 4}}, {AI_ORDER_4B, {4, 3, 5, 2, 1, 6, 7, 0}},
};
static const OrderLoad s_kind1[] = {
    {AI_ORDER_0, {0, 7, 1, 6, 2, 5, 3, 4}}, {AI_ORDER_4, {4, 5, 3, 6, 2, 7, 1, 0}},
    {AI_ORDER_0B, {0, 7, 1, 6, 5, 2, 3, 4}}, {AI_ORDER_4B, {4, 5, 3, 6, 7, 2, 1, 0}},
};
// Kinds 2 and 3 hold the sideways orders 2 and 6 and differ in which end they lean to: after
// direction 2, kind 2 tries 3 (toward negative x) and kind 3 tries 1 (toward positive x).
static const OrderLoad s_kind2[] = {
    {AI_ORDER_2, {2, 3, 1, 4, 0, 5, 7, 6}}, {AI_ORDER_6, {6, 5, 7, 4, 0, 3, 1, 2}},
};
static const OrderLoad s_kind3[] = {
    {AI_ORDER_2, {2, 1, 3, 0, 4, 7, 5, 6}}, {AI_ORDER_6, {6, 7, 5, 0, 4, 1, 3, 2}},
};
static const OrderLoad s_kind255[] = {
    {AI_ORDER_7, {7, 0, 6, 1, 5, 2, 4, 3}}, {AI_ORDER_1, {1, 0, 2, 7, 3, 6, 4, 5}},
    {AI_ORDER_5, {5, 4, 6, 3, 7, 2, 0, 1}}, {AI_ORDER_3, {3, 4, 2, 5, 1, 6, 0, 7}},
};

template <std::size_t N> static void loadOrders(const OrderLoad (&rows)[N])
{
    for (const OrderLoad &row : rows) {
        for (int i = 0; i < 8; i++)
            aiScratch.dirOrder[row.order][i] = row.dirs[i];
        // The ninth slot ends the list, so cpuDirPick stops there even when it is given a longer
        // length.
        aiScratch.dirOrder[row.order][8] = 255;
    }
}

// Overwrites just the rows its kind names and leaves the others standing. Kinds 0 and 1 also
// record themselves in flankKind, which cpuDirPickSituational reads to choose a diagonal. An
// unknown kind changes nothing.
void cpuDirOrderSet(int32_t kind)
{
    switch (kind) {
    case 0:
        loadOrders(s_kind0);
        aiScratch.flankKind = 0;
        break;
    case 1:
        loadOrders(s_kind1);
        aiScratch.flankKind = 1;
        break;
    case 2: loadOrders(s_kind2); break;
    case 3: loadOrders(s_kind3); break;
    case 255:
        // Of the kinds here, 255 alone fills the diagonal orders 1, 3, 5 and 7, so it has to be
        // loaded before a picker asks for one of them.
        loadOrders(s_kind1);
        loadOrders(s_kind2);
        loadOrders(s_kind255);
        break;
    default: break;
    }
}

void cpuDirOrdersInit() { cpuDirOrderSet(255); }

static const uint8_t *order(uint8_t which) { return aiScratch.dirOrder[which]; }

// ---------------------------------------------------------------------------
// Pickers.

int32_t cpuDirPick(const uint8_t *ord, int32_t len, int32_t threshold)
{
    // The order decides, not the lowest danger. With order 0, 7, 1, dangers 2 for direction 0 and
    // 1 for direction 7, and threshold 1, the result is 7 x 8192 = 57344.
    for (int32_t i = 0; i < len && i < 9 && ord[i] != 255; i++)
        if (ord[i] < 8 && aiScratch.directionDanger[ord[i]] <= threshold)
            return dirAngle(ord[i]);
    // Angle 0 is a valid result, so callers must compare with AI_NO_DIR and not with zero.
    return AI_NO_DIR;
}

int32_t cpuDirPickByAngle(int32_t angle, int32_t len, int32_t threshold)
{
    // Two neighbouring sixteenths share an order, which rounds the angle to the nearest compass
    // direction. 0x2FFF falls in sixteenth 2 and uses order 1, 0x3000 falls in 3 and uses order 2,
    // and 0xF000 wraps round to order 0.
    static const uint8_t bySixteenth[16] = {AI_ORDER_0, AI_ORDER_1, AI_ORDER_1, AI_ORDER_2, AI_ORDER_2, AI_ORDER_3,
                                            AI_ORDER_3, AI_ORDER_4, AI_ORDER_4, AI_ORDER_5, AI_ORDER_5, AI_ORDER_6,
                                            AI_ORDER_6, AI_ORDER_7, AI_ORDER_7, AI_ORDER_0};
    return cpuDirPick(order(bySixteenth[(angle & 0xffff) >> 12]), len, threshold);
}

// Tries up to three searches, each wider than the last, and the threshold decides how many are
// allowed: at 0 the first alone, at 1 also the full order, at 2 or more also the evasion search.
int32_t cpuDirPickForward(int32_t threshold, const PlayerObject *player)
{
    uint16_t f = player->facing;
    uint8_t which;
    // Facing across the pitch selects the forward diagonal on the side he faces. Facing his own
    // goal keeps the order that starts there, so he is not turned round at once. Other facings
    // start with straight ahead.
    if (player->side == 0)
        which = within(f, 0x4000, 32) ? AI_ORDER_1 : within(f, 0xC000, 32) ? AI_ORDER_7
                                                   : within(f, 0x8000, 32) ? AI_ORDER_4 : AI_ORDER_0;
    else
        which = within(f, 0x4000, 32) ? AI_ORDER_3 : within(f, 0xC000, 32) ? AI_ORDER_5
                                                   : within(f, 0, 32) ? AI_ORDER_0 : AI_ORDER_4;
    int32_t r = cpuDirPick(order(which), 4, threshold);
    // The double negation means: an opponent is within 512, or nobody owns the ball. The retry
    // takes the whole order for the half he faces and always uses threshold 1, even when the
    // caller passed 2.
    if (threshold != 0 && r == static_cast<int32_t>(AI_NO_DIR) &&
        !(!cpuOpponentWithin(player, 512) && matchState.ballOwnerId != 0))
        r = cpuDirPick(order(mtAngleDiff8(f, 0) >= 64 ? AI_ORDER_4 : AI_ORDER_0), 8, 1);
    // The evasion search returns an angle even when it fails, so its failed flag has to be turned
    // into AI_NO_DIR here.
    if (threshold >= 2 && r == static_cast<int32_t>(AI_NO_DIR)) {
        int32_t failed = 0;
        int32_t e = cpuEvadeDirection(player, player->attackGoalAngle, &failed);
        r = failed ? static_cast<int32_t>(AI_NO_DIR) : e;
    }
    return r;
}

int32_t cpuDirPickSituational(const PlayerObject *player, int32_t kind, int32_t len, int32_t threshold)
{
    bool side0 = player->side == 0;
    // When loose is set, kinds 3 and 4 start with the forward diagonal instead of the direction
    // straight across.
    bool loose = aiScratch.alertLatch || cpuSides.holderUnpressed[aiSide(player)];
    uint8_t which;
    switch (kind) {
    case 1:
        if (!cpuOpponentWithin(player, 2048)) {
            which = side0 ? AI_ORDER_0 : AI_ORDER_4;
        } else {
            // The movement angle is cut into sixteenths: 3 to 5 lie around 0x4000, 6 to 10 around
            // 0x8000, 11 to 13 around 0xC000, and the rest around 0. A player moving toward his
            // own goal gets the diagonal on the side flankKind prefers.
            int32_t m = (cpuPlayerMoveAngle(player) & 0xffff) >> 12;
            if (m >= 3 && m <= 5)
                which = AI_ORDER_2;
            else if (m >= 6 && m <= 10)
                which = !side0 ? AI_ORDER_4 : aiScratch.flankKind ? AI_ORDER_5 : AI_ORDER_3;
            else if (m >= 11 && m <= 13)
                which = AI_ORDER_6;
            else
                which = side0 ? AI_ORDER_0 : aiScratch.flankKind ? AI_ORDER_7 : AI_ORDER_1;
        }
        break;
    case 2: which = side0 ? AI_ORDER_4 : AI_ORDER_0; break;
    // Kinds 3 and 4 are the two flanks as seen along the attack, so the compass directions swap
    // with the side.
    case 3: which = side0 ? (loose ? AI_ORDER_1 : AI_ORDER_2) : (loose ? AI_ORDER_5 : AI_ORDER_6); break;
    case 4: which = side0 ? (loose ? AI_ORDER_7 : AI_ORDER_6) : (loose ? AI_ORDER_3 : AI_ORDER_2); break;
    default: which = side0 ? AI_ORDER_0 : AI_ORDER_4; break;
    }
    return cpuDirPick(order(which), len, threshold);
}

// ---------------------------------------------------------------------------
// Filters and the evasion search.

int32_t cpuEdgeFilter(const PlayerObject *player, int32_t dir)
{
    if ((dir & 0xffff) == AI_NO_DIR)
        return AI_NO_DIR;
    // The limits move inward with speed: at 4800 the margin is 200, so the touchline test starts
    // at 7505 instead of 7705.
    float b = static_cast<float>(player->speed / 24);
    // 44 covers the outward direction and both its diagonals, which lie 32 away, but leaves
    // running along the line, 64 away, allowed.
    if ((player->posZ < b - 7705.0f && within(dir, 0x4000, 44)) ||
        (player->posZ > 7705.0f - b && within(dir, 0xC000, 44)))
        return AI_NO_DIR;
    if (player->posX > 12441.0f - b) {
        if (within(dir, 0, 44))
            return AI_NO_DIR;
    } else if (player->posX < b - 12441.0f) {
        if (within(dir, 0x8000, 44))
            return AI_NO_DIR;
    }
    return dir;
}

int32_t cpuTouchlineTurn(const PlayerObject *player, int32_t dir)
{
    if ((dir & 0xffff) == AI_NO_DIR)
        return dir;
    if (matchState.ballOwnerId == 0 && ballObject.speed > 0x6000 && aiAbsTrunc(player->posZ) > 8217 &&
        dir == player->aimDir) {
        int32_t goal = mtAngleTo(player->posX, player->posZ, aiSign(player) * 13465.0f, 0.0f);
        // The result is the goal direction if that lies within an eighth turn of dir, else dir
        // turned an eighth toward the goal. It is adopted only when its lane is free out to 1280.
        int32_t g = mtAngleTurnToward(goal, dir, 0x2000) & 0xffff;
        if (cpuOpponentPressure(player, g, 48, 0x190000) == 1)
            dir = g;
    }
    // A sharp turn that would carry him over a near touchline is replaced by a run along it,
    // toward the end that dir leans to. Near negative z, 0x5000 becomes 0x8000 and 0x3000 becomes
    // 0.
    if (mtAngleDiff8(player->facing, dir) >= 64) {
        if (player->posZ < -7449.0f) {
            if (within(0x4000, dir, 32))
                return static_cast<uint16_t>(dir - 0x4000) <= 0x8000 ? 0x8000 : 0;
        } else if (player->posZ > 7449.0f && within(0xC000, dir, 32)) {
            return static_cast<uint16_t>(dir + 0x4000) > 0x8000 ? 0x8000 : 0;
        }
    }
    return dir;
}

// A turned direction that passes the lane test and the edge filter.
static bool evadeTry(const PlayerObject *p, int32_t b, int32_t window, uint32_t limitSq, bool *pressed, int32_t *out)
{
    b &= 0xffff;
    bool free = laneFree(p, b, window, limitSq);
    // Tells the caller that opponents caused the refusal, as opposed to the edge filter; out is
    // written on success alone.
    if (pressed)
        *pressed = !free;
    if (!free || b == static_cast<int32_t>(AI_NO_DIR))
        return false;
    int32_t r = cpuEdgeFilter(p, b);
    if (r == static_cast<int32_t>(AI_NO_DIR))
        return false;
    *out = r;
    return true;
}

// Looks for a free direction near dir, trying gentle bends from the current movement before wider
// alternatives. When nothing passes, it still returns the rounded wish with failed set to 1, so
// the flag must be read before the result.
int32_t cpuEvadeDirection(const PlayerObject *player, int32_t dir, int32_t *failed)
{
    int32_t m = cpuPlayerMoveAngle(player);
    // Rounds to the nearest compass direction: 0x2FFF gives 0x2000, 0x3000 gives 0x4000, and
    // 0xF000 wraps to 0.
    int32_t f = (dir + 4096) & 0xE000;
    int32_t r = 0;
    *failed = 0;
    if (!cpuOpponentWithin(player, 1792))
        return f;
    if (mtAngleDiff8(m, f) < 64) {
        // Each pair of tests checks a long narrow cone and a short wide one, here 48 out to 1536
        // and 72 out to 768.
        if (laneFree(player, f, 48, 0x240000) && laneFree(player, f, 72, 0x90000))
            return f;
        // Takes a direction at most an eighth turn from the movement, bent toward the wish. Moving
        // at 0x0800 and wanting 0x4000, he tries 0x2800.
        if (evadeTry(player, mtAngleTurnToward(f, m, 0x2000), 48, 0x240000, nullptr, &r))
            return r;
    } else {
        if (!cpuOpponentWithin(player, 1536) && laneFree(player, f, 48, 0x400000) && laneFree(player, f, 72, 0x100000))
            return f;
        bool pressed = false;
        if (evadeTry(player, mtAngleTurnToward(f, m, 0x4000), 48, 0x310000, &pressed, &r))
            return r;
        // The smaller bend is tried only when opponents closed the larger one; if the edge filter
        // refused it, the search goes on to the fallbacks below.
        if (pressed && evadeTry(player, mtAngleTurnToward(f, m, 0x2000), 48, 0x310000, nullptr, &r))
            return r;
    }
    r = cpuEdgeFilter(player, f);
    // A turn of more than a quarter must pass a cone twice as wide, 64 instead of 32.
    if (r != static_cast<int32_t>(AI_NO_DIR) && laneFree(player, r, mtAngleDiff(r, m) > 0x4000 ? 64 : 32, 0x310000))
        return r;
    for (int32_t turn : {0x2200, -0x2200}) {
        r = cpuEdgeFilter(player, (f + turn) & 0xffff);
        if (r != static_cast<int32_t>(AI_NO_DIR) && laneFree(player, r, 32, 0x310000) &&
            laneFree(player, r, 48, 0x100000))
            return r;
    }
    *failed = 1;
    return f;
}

// ---------------------------------------------------------------------------
// The flank choice.

static bool flankByFacing(const PlayerObject *p)
{
    // The draw comes before the conditions, so each call uses up a random number whatever the
    // outcome; moving it would shift the later draws.
    int32_t draw = mtRandom(aiS(p, 1, 21, 40) / 10);
    if (!cpuPlayInOpponentHalf(p) || draw == 0 || aiScratch.planLevel == 0)
        return false;
    // Facing negative z loads kind 1, which prefers positive z, so the choice goes against the
    // side he faces. The position test drops this when he is already far over on the preferred
    // side.
    if (p->posZ < 5657.0f && within(p->facing, 0x4000, 32)) {
        cpuDirOrderSet(1);
        return true;
    }
    if (p->posZ > -5657.0f && within(p->facing, 0xC000, 32)) {
        cpuDirOrderSet(0);
        return true;
    }
    return false;
}

static bool flankByTeamSplit(const PlayerObject *p)
{
    if (cpuPlayInAttackBand2(p))
        return false;
    const uint8_t *tv = g_teamTactics[aiTeam(p)].tacticRow;
    int32_t p0 = tv[0], p1 = tv[1], p2 = tv[2];
    // Guards the draw below against an empty range when the three weights add up to nothing.
    if (p0 + p1 + p2 <= 0)
        return false;
    // The weights share out the draw. With 30, 30 and 40 on side 0, 0 to 29 loads kind 1, 30 to 59
    // loads kind 0, and 60 to 99 makes no choice. Off the central strip no draw leads to a choice.
    int32_t u = mtRandom(p0 + p1 + p2);
    bool central = aiAbsTrunc(p->posZ) < 2344;
    if (u < p0 && central) {
        cpuDirOrderSet(p->side ? 0 : 1);
        return true;
    }
    if (u < p0 + p1 && central) {
        cpuDirOrderSet(p->side ? 1 : 0);
        return true;
    }
    return false;
}

static bool flankByMate(const PlayerObject *p)
{
    float s = aiSign(p);
    int32_t first = mtOwnTeamFirstId(p->id) + 1;
    for (int32_t id = first; id < first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        // A mate counts when he is ahead along the attack or less than 2048 behind.
        if (q == p || !aiMotionLive(q) || !(s * q->posX + 2048.0f > s * p->posX))
            continue;
        // The first mate who counts settles the matter: if the holder is too wide or his lane to
        // goal is closed, the search ends without looking at the others.
        if (!(aiAbsTrunc(p->posZ) < 4136 && aiLaneToGoalOpen(p)))
            return false;
        cpuDirOrderSet(within(p->playerAngle[id], 0x4000, 64) ? 0 : 1);
        return true;
    }
    return false;
}

static void flankBySpace(const PlayerObject *p)
{
    if (mtRandom(32) != 0)
        return;
    // Depth of free space asked for in each depth band; a band outside 0 to 5 uses the last entry.
    static const int32_t byBand[6] = {4096, 4096, 3072, 2048, 1536, 1536};
    int32_t band = cpuPlayDepthBand(p->id);
    uint32_t d = static_cast<uint32_t>(byBand[band < 0 || band > 5 ? 5 : band]);
    struct Side {
        bool    on;
        int32_t dir;
        // A holder on the positive z side looks toward negative z and the other way round, so the
        // test is for space across the pitch, not along his own touchline.
        int32_t kind;
    } sides[2] = {{p->posZ > 2344.0f, 0x4000, 0}, {p->posZ < -2344.0f, 0xC000, 1}};
    for (const Side &s : sides) {
        if (!s.on)
            continue;
        // Either test alone is enough. In band 2 that is a cone of 20 out to 3072, or one of 30
        // out to 1536.
        if (laneFree(p, s.dir, 20, d * d))
            cpuDirOrderSet(s.kind);
        if (laneFree(p, s.dir, 30, (d / 2) * (d / 2)))
            cpuDirOrderSet(s.kind);
    }
}

void cpuFlankChoose(const PlayerObject *player, int32_t mode)
{
    if (mode == 2) {
        cpuDirOrderSet(player->posZ > 0.0f ? 0 : 1);
        return;
    }
    if (mode == 0) {
        int32_t b = 0;
        if ((within(player->facing, 0x4000, 16) || within(player->facing, 0xC000, 16)) &&
            cpuOpponentPressure(player, player->facing, 20, 0x400000) == 0)
            b = 50;
        // Mode 0 lets the choice through on one frame in each period, and a higher plan level
        // shortens it. At level 3 with a skill value of 60 the period is 378 - 60 - 120 = 198
        // frames, or 148 with the bonus for a blocked sideways run.
        int64_t period = 378 - 20 * aiScratch.planLevel - 2 * aiS(player, 2, 7, 30) - b;
        // A strong holder at a high level drives the period to 0 or below:
        // the period is then taken by its size, and 0 as every frame.
        if (period < 0)
            period = -period;
        if (period == 0)
            period = 1;
        if (static_cast<int64_t>(gameSettings.matchFrame) % period != 0)
            return;
    }
    // The order is a priority: the first rule that loads a kind ends the choice, and the test for
    // space runs only when all three decline.
    if (flankByFacing(player) || flankByTeamSplit(player) || flankByMate(player))
        return;
    flankBySpace(player);
}

// ---------------------------------------------------------------------------
// The danger map.

struct DangerInput {
    // c is contestFlag's answer, where 0 makes the middle rings harsher. t is 768 or 512 in his
    // own half and 0 elsewhere. o grows with his distance to the ball and widens the rings, while
    // ab narrows them.
    int32_t mode, c, t, o, ab;
    int32_t m;
};

// Marks from several opponents add up, but not beyond the cap, and a value already above the cap
// stays as it is.
static void raise(uint8_t *d, uint8_t cap)
{
    if (*d < cap)
        *d += 1;
}
static void atLeast(uint8_t *d, uint8_t n)
{
    if (*d < n)
        *d = n;
}
// The radius test is needed because skill values are subtracted from the radii: a negative one
// would become a positive square and wrongly match.
static bool inside(int64_t dist, int64_t radius) { return radius > 0 && dist < radius * radius; }

static void ringKind1(uint8_t *dj, const DangerInput &in, int32_t z, int32_t k, int64_t dist)
{
    if (in.mode == 1) {
        if (z < 36) {
            if (inside(dist, in.t + in.o + 1280))
                raise(dj, 2);
            if (k >= 28)
                raise(dj, 2);
        } else if (z < 46 && k >= 28) {
            raise(dj, 2);
        }
    } else if (in.mode != 3 && z < 32 && k > 40) {
        raise(dj, 2);
    }
    if (in.c == 0 && z < 32 && inside(dist, in.t + in.o + 1536))
        raise(dj, 3);
    // The floor follows the raises on purpose of the sum: one raise from 0 ends at 1, while
    // setting the floor first would make it 2.
    if (z < 40)
        atLeast(dj, 1);
}

static void ringKind2(uint8_t *dj, const DangerInput &in, int32_t z, int32_t k)
{
    if (in.mode == 1) {
        if (z < 56) {
            if (in.c == 0) {
                atLeast(dj, 2);
            } else {
                // With c at 1, a fresh direction 28 off the opponent is raised twice to 2, and one
                // 40 off is raised once to 1. With c at 0 both get 2 straight away, and the last
                // test lifts the first to 3.
                if (z < 32)
                    raise(dj, 2);
                raise(dj, 2);
            }
        }
    } else if (in.mode == 3) {
        if (z < 48) {
            if (in.c == 1)
                raise(dj, 2);
            else
                atLeast(dj, 2);
        }
    } else if (z < 56) {
        if (in.c == 0) {
            if (z >= 48)
                raise(dj, 2);
            else
                atLeast(dj, 2);
        } else {
            if (z < 29)
                raise(dj, 2);
            if (z < 40)
                raise(dj, 2);
        }
    }
    // Directions that need a clear turn away from his movement count as dangerous even when the
    // opponent is well to the side.
    if (z < 56 && k > 28)
        atLeast(dj, 2);
    if ((in.c == 0 && z < 40) || (in.c == 1 && z < 24))
        atLeast(dj, 3);
}

static void ringKind3(uint8_t *dj, const DangerInput &in, const PlayerObject *p, const PlayerObject *q, int32_t z,
                      int64_t dist)
{
    int32_t own = aiS(p, 0, 18, 50);
    // Contact range shrinks as his own value rises, so a stronger holder is marked as blocked
    // later.
    if (inside(dist, 516 - own)) {
        if (z < 80)
            atLeast(dj, 3);
        bool weaker = own < aiS(q, 0, 18, 50) || aiS(p, 1, 0, 40) < aiS(q, 1, 0, 40);
        if (dist < 0x10000 && weaker && z < 96)
            raise(dj, 3);
    }
    if (in.mode == 1) {
        if (z < 72)
            atLeast(dj, 3);
    } else if (in.mode == 3) {
        if (z < 48)
            atLeast(dj, 2);
    } else if (z < 64) {
        atLeast(dj, 2);
    }
    // Coming last, this adds to the outer directions that the floors above did not reach; those
    // already at 2 or 3 stay put.
    if (z < 80)
        raise(dj, 2);
}

static int32_t contestFlag(const PlayerObject *p, int32_t mode)
{
    if (mode == 2 || mode == 3)
        return 1;
    uint16_t kind = ballObject.contactKind;
    bool low = ballObject.predY[0] > -256.0f && aiAbsTrunc(ballObject.vertSpeed) < 3008;
    if (kind == 3 || (matchState.ballOwnerId == 0 && kind != 1 && !low) ||
        (kind == 6 && aiAbsTrunc(ballObject.posZ) < 6681))
        return 0;
    // The ball tests above come first, so a high or contested ball gives 0 even while this plan
    // step is active.
    if (p->aiWork[0] == 1 && p->aiWork[1] == 3)
        return 1;
    return aiScratch.deepAttackFlag[aiSide(p)];
}

static void dangerFromOpponent(const PlayerObject *p, const PlayerObject *q, const DangerInput &in, int32_t v)
{
    float fv = static_cast<float>(v), hv = static_cast<float>(v / 2);
    float qx = q->posX + fv * q->velX, qz = q->posZ + fv * q->velZ;
    // For the distance the holder is advanced half as many frames as the opponent, while the angle
    // below advances both by the full v.
    float px = p->posX + hv * p->velX, pz = p->posZ + hv * p->velZ;
    int64_t dist = mtDistSq(static_cast<int32_t>(px), static_cast<int32_t>(pz), static_cast<int32_t>(qx),
                            static_cast<int32_t>(qz));
    if (dist >= 4608 * 4608)
        return;
    int32_t y = mtAngleTo(p->posX + fv * p->velX, p->posZ + fv * p->velZ, qx, qz);
    int32_t ring2 = aiSign(p) * p->posX < 0.0f ? in.o + in.t + 2630 - 2 * in.ab : in.o + in.t - in.ab + 2403;
    // Radii from the closest ring outward. In his own half with t 512, o 300 and ab 60 they are
    // 807, 1875 plus the angle term, 3322, and the fixed 4608.
    const int32_t radius[4] = {in.t / 2 - in.ab + 611,
                               in.o + in.t - in.ab + 1123 + mtAngleDiff8(in.m, p->attackGoalAngle), ring2, 4608};
    static const int32_t kinds[4] = {3, 2, 1, 0};
    int32_t ring = 0;
    // The first ring that contains him wins. The last needs no test, because the early return has
    // already dropped opponents beyond 4608.
    while (ring < 3 && !inside(dist, radius[ring]))
        ring++;
    for (int32_t j = 0; j < 8; j++) {
        uint8_t *dj = &aiScratch.directionDanger[j];
        int32_t z = mtAngleDiff8(y, dirAngle(j)), k = mtAngleDiff8(in.m, dirAngle(j));
        switch (kinds[ring]) {
        case 0:
            if (z < 28)
                atLeast(dj, 1);
            break;
        case 1: ringKind1(dj, in, z, k, dist); break;
        case 2: ringKind2(dj, in, z, k); break;
        default: ringKind3(dj, in, p, q, z, dist); break;
        }
    }
}

static void setDanger(std::initializer_list<int> dirs, uint8_t v)
{
    // Overwrites instead of raising, so a blocked direction loses the marks opponents gave it.
    for (int d : dirs)
        aiScratch.directionDanger[d] = v;
}
static void dangerAtLeast(std::initializer_list<int> dirs, uint8_t v)
{
    for (int d : dirs)
        atLeast(&aiScratch.directionDanger[d], v);
}

static void dangerFromPitch(const PlayerObject *p)
{
    float x = p->posX, z = p->posZ;
    if (x > 11161.0f)
        dangerAtLeast({0, 1, 7}, 1);
    if (x < -11161.0f)
        dangerAtLeast({3, 4, 5}, 1);
    if (z < -6681.0f)
        dangerAtLeast({1, 2, 3}, 1);
    if (z > 6681.0f)
        dangerAtLeast({5, 6, 7}, 1);
    float u = static_cast<float>((p->speed > topSpeed(p) ? 512 : 0) + (cpuPlayInOwnHalf(p) ? 512 : 0));
    // The margin comes from his current and top speed together: at 5600 with no tiredness it is
    // 12000 / 24 = 500, so both diagonals toward positive x close beyond 11941.
    float w = static_cast<float>((p->speed - 12 * p->tiredness + 6400) / 24);
    // 16 lies far above the thresholds 0 to 2 that cpuDefaultDirection tries, so such a direction
    // is ruled out.
    if (x > 11929.0f - u)
        setDanger({0}, 16);
    if (x < u - 11929.0f)
        setDanger({4}, 16);
    if (x > 12441.0f - w)
        setDanger({1, 7}, 16);
    if (x < w - 12441.0f)
        setDanger({3, 5}, 16);
    if (z < w - 7193.0f)
        setDanger({2}, 16);
    if (z < w - 7705.0f)
        setDanger({1, 3}, 16);
    if (z > 7193.0f - w)
        setDanger({6}, 16);
    if (z > 7705.0f - w)
        setDanger({5, 7}, 16);
    if (matchState.ballOwnerId == 0 && ballObject.speed > 0x6000) {
        if (aiAbsTrunc(x) > 12953)
            setDanger({2, 5}, 16);
        if (aiAbsTrunc(z) > 8217)
            setDanger({0, 4}, 16);
    }
    static const uint8_t forward[2][3] = {{0, 1, 7}, {3, 4, 5}};
    // Added last and without a cap: a clean forward direction rises to 2 and can still be picked
    // at threshold 2, while one already at 1 rises to 3 and cannot.
    if (aiScratch.forwardPenalty[aiSide(p)])
        for (uint8_t d : forward[aiSide(p)])
            aiScratch.directionDanger[d] += 2;
}

void cpuDirectionDanger(const PlayerObject *player, int32_t mode)
{
    DangerInput in{};
    in.mode = mode;
    in.m = cpuPlayerMoveAngle(player);
    in.c = contestFlag(player, mode);
    int32_t a = mtAngleDiff8(in.m, player->aimDir);
    // Together with the division below this rounds to the nearest sixteenth of a turn: 55 gives 3
    // and a look-ahead of 5, 56 gives 4 and a look-ahead of 6.
    if ((a & 15) >= 8)
        a += 16;
    int32_t h = a / 16 <= 3 ? 5 : a / 16 <= 5 ? 6 : 7;
    // The division drops the remainder, so 5, 6 and 7 become 2, 3 and 3.
    if (aiScratch.planLevel >= 4)
        h /= 2;
    int32_t v = h + player->speed / 2048;
    for (uint8_t &d : aiScratch.directionDanger)
        d = 0;
    uint8_t nearest = cpuNearestOutfield(player, 1, 1);
    int32_t dist = static_cast<int32_t>(mtSqrt(static_cast<float>(player->ballDistSq)));
    in.o = (dist < 1024 ? dist : 1024) + (player->speed < 2048 ? 256 : 0);
    if (cpuPlayInOwnHalf(player))
        in.t = cpuPlayInDefenceBand1(player) ? 768 : 512;
    in.ab = aiS(player, 1, 21, 40);
    int32_t other = aiSide(player) ^ 1;
    int32_t first = mtOtherTeamFirstId(player->id);
    for (int32_t id = first; id < first + 11 && aiMotionLive(player); id++) {
        const PlayerObject *q = &motPlayers[id];
        // Four roles count: nearest and second nearest to the ball, nearest to the holder, and the
        // player who is not outfield. The others leave no mark, however close their lane.
        if (id == aiNearestToBall(other) || id == aiSecondToBall(other) || id == nearest || q->outfield == 0)
            dangerFromOpponent(player, q, in, v);
    }
    // The pitch limits must follow the opponents, since they overwrite scores that later raises
    // would otherwise change.
    dangerFromPitch(player);
}

// ---------------------------------------------------------------------------
// The default direction.

static int32_t turnBackUnderPressure(const PlayerObject *p)
{
    // Turns back only if the way he aims is closed within 1024 and the way behind is free in both
    // a long and a wide cone.
    int32_t back = (p->aimDir + 0x8000) & 0xffff;
    if (matchState.ballOwnerId == 0 && cpuPlayInDefenceBand1(p) && aiAbsTrunc(p->posX) < 9241 &&
        mtAngleDiff8(p->facing, p->aimDir) > 95 && cpuOpponentWithin(p, 1024) &&
        !laneFree(p, p->aimDir, 48, 0x100000) && laneFree(p, back, 48, 0x400000) && laneFree(p, back, 80, 0x100000))
        return back;
    return AI_NO_DIR;
}

static int32_t wideEscape(const PlayerObject *p)
{
    if (!(cpuPlayInDefenceBand2(p) && matchState.ballOwnerId == 0 && aiAbsTrunc(p->posZ) < 6681))
        return AI_NO_DIR;
    // Points at the touchline on his own side of the pitch, and is used only when he already
    // roughly faces it.
    int32_t l = p->posZ < 0.0f ? 0x4000 : 0xC000;
    if (mtAngleDiff8(p->facing, l) < 32 && laneFree(p, l, 48, 0x900000) && laneFree(p, l, 64, 0x100000))
        return aiAbsTrunc(p->posX) > 12441 ? mtAngleTurnToward(p->aimDir, l, 0x2000) & 0xffff : l;
    return AI_NO_DIR;
}

// The escape at the ends and touchlines; *done when it returns at once.
static int32_t edgeEscape(const PlayerObject *p, bool *done)
{
    int32_t r = actAwayFromNearestOpponent(p, p->aimDir, 0x90000) & 0xffff;
    bool owner = matchState.ballOwnerId != 0;
    int32_t back = (p->aimDir + 0x8000) & 0xffff;
    // A direction that leads out over the goal line is turned by up to 0x2800 toward the pitch:
    // 0x6000 becomes 0x3800. The later tests see the corrected direction.
    if (p->posX < -12697.0f &&
        (mtAngleDiff8(r, 0x8000) < 48 || (mtAngleDiff8(r, 0x8000) <= 64 && mtAngleDiff8(p->facing, 0x8000) < 48)))
        r = mtAngleTurnToward(0, r, 0x2800) & 0xffff;
    if (p->posX > 12697.0f && mtAngleDiff8(r, 0) < 48)
        r = mtAngleTurnToward(0x8000, r, 0x2800) & 0xffff;
    if (p->posZ < -7961.0f && mtAngleDiff8(r, 0x4000) < 48)
        r = !owner ? 0xC000 : mtAngleDiff8(p->aimDir, r) < 64 ? p->aimDir : back;
    if (p->posZ > 7961.0f && mtAngleDiff8(r, 0xC000) < 48) {
        if (!owner) {
            *done = true;
            // Setting done makes cpuDefaultDirection return this straight away, without the
            // awayFromChaser step.
            return 0x4000;
        }
        r = mtAngleDiff8(p->aimDir, r) < 64 ? p->aimDir : back;
    }
    return r;
}

static int32_t awayFromChaser(const PlayerObject *p, int32_t r)
{
    if (matchState.ballOwnerId != 0 || mtAngleDiff8(p->facing, r) <= 64)
        return r;
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1));
    // The angle from the opponent to the holder, so following it carries him directly away.
    int32_t away = o->playerAngle[p->id];
    if (aiAbsTrunc(p->posZ) < 7705 && aiAbsTrunc(p->posX) < 12441 && p->playerDistSq[o->id] < 0x400000u &&
        laneFree(p, away, 48, 0x900000) && laneFree(p, away, 64, 0x100000))
        return away;
    return r;
}

int32_t cpuDefaultDirection(const PlayerObject *player)
{
    int32_t r = turnBackUnderPressure(player);
    if (r != static_cast<int32_t>(AI_NO_DIR))
        return r;
    r = wideEscape(player);
    if (r != static_cast<int32_t>(AI_NO_DIR))
        return r;
    if (cpuPlayInAttackBand1(player) && !cpuOpponentWithin(player, 768) &&
        laneFree(player, player->attackGoalAngle, 48, 0x240000)) {
        // cpuDribbleDecide runs on a map built for mode 0; if it does not settle the direction,
        // the map is built again below for the attack mode.
        cpuDirectionDanger(player, 0);
        if (cpuDribbleDecide(const_cast<PlayerObject *>(player), 0) == 0)
            return aiScratch.holderInputAngle[aiSide(player)];
    }
    uint8_t mode = aiScratch.attackMode[aiSide(player)];
    // Attack modes 1 to 3 and 13 use danger mode 2, for which contestFlag always answers 1; the
    // others use mode 1.
    cpuDirectionDanger(player, mode == 0 || (mode >= 4 && mode != 13) ? 1 : 2);
    // An owned ball starts with the strictest threshold, a loose one at 1. Raising it step by step
    // means a riskier direction is accepted only after the safer levels gave none.
    for (int32_t k = matchState.ballOwnerId != 0 ? 0 : 1; k <= 2; k++) {
        r = cpuDirPickForward(k, player);
        if (r != static_cast<int32_t>(AI_NO_DIR))
            return awayFromChaser(player, r);
    }
    bool done = false;
    r = edgeEscape(player, &done);
    return done ? r : awayFromChaser(player, r);
}
