// Group scenes at the end of a period: two or three players walk up to each
// other, take their places around a leader and play the matching motions of
// the loaded style set, then walk or jog on.  A walking or jogging player
// forms a group with players near him (a walk-in group); the coordinator
// puts random players together at once on behalf of each goalkeeper (an
// instant group).  Also the group avoidance of the players walking about.
#include "prg/scenes/period_scene.h"

#include <cmath>

#include "prg/match/move/act_loco.h"
#include "prg/match/present/camera.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Forms groups of two or three players and plays their shared scene from a table of nineteen rows.
// Forming a group fills one of four slots, and phsPeriodEndGroup then steps each member by his
// sub-state from gathering to acting and out again. The members meet through the slot's state: 0
// while they approach, 1 when the leader may start, 2 once his motion runs, 3 when the third
// member has started or given up. The leader's motion is the clock the others join on. Everyone
// leaves by himself, and the slot is free again when its three ids are equal.
enum : uint8_t {
    G_START = 2,
    G_ACTION = 18,
    G_WALK_ON = 19,
    G_JOG_ENTRY = 48,
    G_ENTRY = 80,
    G_LEAD_GATHER = 81,
    G_LEAD_ACT = 82,
    G_M1_GATHER = 83,
    G_M1_ACT = 84,
    G_M2_GATHER = 85,
    G_M2_ACT = 86,
};
// Tested in side[0] alone, so a row's codes are either all written or all derived. In written rows
// the third code stays 255, which does no harm because those rows are pairs.
enum : uint8_t { SIDE_DERIVE = 255 };

// In the arrays of three, index 0 is the leader and 1 and 2 are the members. The arrays of two
// that describe members (face, join, travel) have no leader entry, so member k reads index k - 1.
struct GroupSceneRow {
    uint8_t  size;             // 0 pair, 1 pair on the leader's root, 2 trio joining at once, 3 trio with loops
    uint16_t kind[3];          // movement kinds of the approach
    uint16_t motion[3];        // group motions (bank 5)
    // First and last frame of a stretch that the leader and member 1 repeat while they wait for
    // the third member. Equal values mean no loop.
    uint16_t loopL[2], loopM1[2];
    uint16_t after[3];
    float    afterPhase[3];    // negative: the group motion's follow phase
    float    off1[2], off2[2]; // x, z in metres, in the leader's frame
    // The member's heading relative to the leader's, 65536 to a full turn: 32768 faces him, 8192
    // is an eighth of a turn. The sign flips when the group is mirrored.
    uint16_t face[2];
    // The frame of the leader's motion on which the member starts his own.
    uint16_t join[2];
    uint16_t travel[2];        // 0: twice the length word of the motion record
    uint8_t  side[3];          // 0 ahead, 1 face to face, 2 behind; 255 derived
    // Nearest and farthest distance at which a candidate is taken. The far end is stretched for
    // fast players in phsPeriodEndGroupPlace.
    float    range1[2], range2[2];
};

#define D SIDE_DERIVE
// The row index is the scene number. acrossTeams, the style test for scene 18 and the bits of
// groupBits all rely on it, so rows can't be reordered or inserted freely.
static const GroupSceneRow kRows[19] = {
    {0, {2, 1, 0}, {1446, 1447, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-1.209f, 4.344f}, {0, 0}, {0, 0},
     {0, 0}, {96, 0}, {2, 0, D}, {800, 4000}, {0, 0}},
    {0, {2, 1, 0}, {1448, 1449, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-3.359f, 3.759f}, {0, 0}, {8192, 0},
     {0, 0}, {0, 0}, {2, 0, D}, {800, 4000}, {0, 0}},
    {0, {1, 1, 0}, {1450, 1451, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-2.599f, 7.491f}, {0, 0},
     {24576, 0}, {0, 0}, {0, 0}, {1, 0, D}, {800, 4000}, {0, 0}},
    {0, {2, 1, 0}, {1440, 1441, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-1.501f, 4.253f}, {0, 0}, {2730, 0},
     {0, 0}, {36, 0}, {D, D, D}, {500, 4000}, {0, 0}},
    {0, {1, 1, 0}, {1442, 1443, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-2.733f, 7.913f}, {0, 0},
     {24576, 0}, {0, 0}, {0, 0}, {1, 0, D}, {1000, 4000}, {0, 0}},
    {0, {1, 2, 0}, {1444, 1445, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-1.754f, -5.191f}, {0, 0}, {0, 0},
     {0, 0}, {0, 0}, {D, D, D}, {600, 4000}, {0, 0}},
    {1, {2, 2, 0}, {1436, 1437, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-0.216f, 5.292f}, {0, 0},
     {32768, 0}, {0, 0}, {44, 0}, {D, D, D}, {1200, 3200}, {0, 0}},
    {0, {1, 1, 0}, {1436, 1437, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-0.259f, 7.554f}, {0, 0},
     {32768, 0}, {0, 0}, {62, 0}, {D, D, D}, {1000, 3000}, {0, 0}},
    {0, {1, 1, 0}, {1440, 1441, 0}, {0, 0}, {0, 0}, {1098, 1033, 0}, {8823.53f, 1250, 0}, {-0.388f, 9.330f},
     {0, 0}, {32768, 0}, {0, 0}, {76, 0}, {D, D, D}, {1000, 3000}, {0, 0}},
    {0, {2, 2, 0}, {1266, 1267, 0}, {0, 0}, {0, 0}, {1033, 1033, 0}, {416.67f, 5416.67f, 0}, {1.2719f, -2.3653f},
     {0, 0}, {0, 0}, {0, 0}, {18, 0}, {D, D, D}, {400, 3000}, {0, 0}},
    {0, {1, 2, 0}, {1434, 1435, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-1.967f, -5.539f}, {0, 0}, {0, 0},
     {0, 0}, {0, 0}, {0, 2, D}, {600, 2700}, {0, 0}},
    {0, {1, 2, 0}, {1436, 1437, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {-1, -1, 0}, {-3.625f, 0.713f}, {0, 0}, {5461, 0},
     {0, 0}, {0, 0}, {0, 2, D}, {300, 2700}, {0, 0}},
    {0, {1, 2, 0}, {1438, 1439, 0}, {0, 0}, {0, 0}, {808, 1033, 0}, {-1, -1, 0}, {-2.822f, -1.331f}, {0, 0},
     {2730, 0}, {0, 0}, {0, 0}, {0, 2, D}, {300, 2700}, {0, 0}},
    {0, {1, 1, 0}, {1443, 1442, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {0, 0, 0}, {-4.783f, -7.162f}, {0, 0}, {8192, 0},
     {0, 0}, {0, 0}, {D, D, D}, {1000, 3000}, {0, 0}},
    {0, {1, 1, 0}, {1447, 1446, 0}, {0, 0}, {0, 0}, {808, 808, 0}, {0, 0, 0}, {0.117f, 18.401f}, {0, 0}, {32768, 0},
     {0, 0}, {0, 0}, {D, D, D}, {1000, 3000}, {0, 0}},
    {2, {1, 2, 1}, {1440, 1441, 1442}, {0, 0}, {0, 0}, {808, 1033, 808}, {9705.88f, 4166.67f, 7352.94f},
     {3.286f, 7.638f}, {-6.702f, 10.732f}, {40597, 26396}, {0, 0}, {60, 206}, {D, D, D}, {1000, 2500},
     {2000, 3100}},
    {3, {1, 1, 4}, {1443, 1444, 1445}, {192, 242}, {184, 234}, {808, 808, 808}, {7352.94f, 2058.82f, 7058.82f},
     {0.0554f, 12.124f}, {-0.911f, -7.277f}, {32768, 1820}, {8, 230}, {152, 44}, {D, D, D}, {1000, 2200},
     {2300, 4400}},
    {3, {1, 1, 1}, {1443, 1444, 1445}, {0, 0}, {0, 0}, {808, 808, 808}, {0, 0, 0}, {-2.957f, 16.93f},
     {7.756f, 9.769f}, {32768, 38229}, {0, 240}, {0, 0}, {D, D, D}, {1000, 2200}, {2300, 4400}},
    {2, {1, 1, 1}, {1440, 1441, 1442}, {0, 0}, {0, 0}, {808, 808, 808}, {0, 0, 0}, {-0.0633f, 8.633f},
     {-12.121f, 11.803f}, {32768, 22755}, {0, 0}, {0, 0}, {D, D, D}, {1000, 2200}, {2300, 4400}},
};
#undef D

static PhsPeriodWork &pw() { return phsRecords.period; }
static int32_t fps() { return gameSettings.frameRate; }
static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
// Goes by id, not by side: 1 to 11 are team 0 and 12 to 22 team 1, with 1 and 12 the goalkeepers.
static int32_t teamOf(const PlayerObject *p) { return p->id <= 11 ? 0 : 1; }
// A service hook that isn't set counts as a bank not loaded, so no group is started then.
static bool bankLoaded() { return mtPrePlay.bankLoaded && mtPrePlay.bankLoaded(5); }
static bool trio(const GroupSceneRow &r) { return r.size >= 2; }
// groupSlot is numbered from 1, and 0 means no group. Any value outside 1 to 4 gives null, which
// callers must test.
static PhsGroupSlot *slotOf(const PlayerObject *p)
{
    return p->keeper.groupSlot >= 1 && p->keeper.groupSlot <= 4 ? &pw().slots[p->keeper.groupSlot - 1] : nullptr;
}
static const GroupSceneRow &rowOf(const PhsGroupSlot *s) { return kRows[s->scene % 19]; }
// An id above 22 falls back to actor 0, so the result is never null but isn't proof of a real
// player.
static PlayerObject *actor(uint8_t id) { return &motPlayers[id <= 22 ? id : 0]; }
// The queueSlot field holds the member index while a player is in a group: 0 leader, 1 and 2
// members.
static uint8_t &role(SceneActor *a) { return a->work->queueSlot; }
static int32_t mirrorSign(uint8_t mirror) { return mirror ? -1 : 1; }
static bool isScene(int32_t code) { return code >= 0 && code <= 18; }
// Scenes played with the other team's players.
static bool acrossTeams(int32_t scene)
{
    return scene == 3 || scene == 4 || scene == 5 || scene == 7 || scene == 8;
}

// ---------------------------------------------------------------------------
// The table.

// A facing offset turns the member the leader's way when within a quarter.
static bool sameWay(uint16_t a) { return a <= 0x4000 || a > 0xbfff; }

// The side codes of a row: as written, or from the facing and forward
// offsets where the table leaves them to be derived.
void phsPeriodEndGroupSides(int32_t scene, uint8_t out[3])
{
    const GroupSceneRow &r = kRows[scene % 19];
    if (r.side[0] != SIDE_DERIVE) {
        out[0] = r.side[0], out[1] = r.side[1], out[2] = r.side[2];
        return;
    }
    // The leader's code comes from member 1 alone. Row 3 has face 2730 and z 4.253: same way and
    // in front, so the leader gets 2 (behind) and the member 0 (ahead). Row 5 with z -5.191 gives
    // the reverse, and row 6 with face 32768 gives 1 and 1.
    bool s1 = sameWay(r.face[0]), s2 = sameWay(r.face[1]);
    out[0] = uint8_t(s1 ? (r.off1[1] <= 0.0f ? 0 : 2) : 1);
    out[1] = uint8_t(s1 ? (r.off1[1] <= 0.0f ? 2 : 0) : 1);
    out[2] = uint8_t(s2 ? (r.off2[1] <= 0.0f ? 2 : 0) : 1);
}

static uint8_t sideCode(const PhsGroupSlot *s, int32_t k)
{
    uint8_t c[3];
    phsPeriodEndGroupSides(s->scene, c);
    return c[k];
}

// Returns a slot number from 1, or 0 when all four are taken. Members of a group are different
// players, so three equal ids can only be an empty slot; a slot with even one member left still
// counts as used.
int32_t phsGroupSlotFree()
{
    for (int32_t i = 0; i < 4; i++) {
        const PhsGroupSlot &s = pw().slots[i];
        if (s.leader == s.member1 && s.member1 == s.member2)
            return i + 1;
    }
    return 0;
}

static bool anySlotInUse()
{
    for (const PhsGroupSlot &s : pw().slots)
        if (!(s.leader == s.member1 && s.member1 == s.member2))
            return true;
    return false;
}

uint16_t phsPeriodEndGroupMotion(int32_t slot, int32_t k)
{
    const PhsGroupSlot &s = pw().slots[(slot - 1) & 3];
    uint16_t m = kRows[s.scene % 19].motion[k % 3];
    // With the style flag set, scene 18 plays 1446, 1447 and 1448 in place of 1440, 1441 and 1442.
    if (s.scene == 18 && pw().styleFlag)
        m = uint16_t(m + 6);
    return m;
}

// ---------------------------------------------------------------------------
// Camera features.

// The camera takes a feature of n frames at priority c: in the period-end
// shot, not below the pending request, and with time left in the scene.
int32_t phsPeriodEndFeatureAllowed(int32_t n, int32_t c)
{
    if (mtCameraModeGet() != MT_CAM_MODE_PERIOD_END || c < pw().featurePriority)
        return 0;
    // Four fifths of the shot must still fit before the scene ends: a feature of 210 frames needs
    // at least 168 frames left.
    return float(pw().duration) >= 0.8f * float(n) + float(matchState.stoppageFrames) ? 1 : 0;
}

static bool featured(uint8_t id) { return id < 32 && ((pw().featuredMask >> id) & 1) != 0; }
static bool onScreen(uint8_t id) { return id != 0 && (pw().focus[0] == id || pw().focus[1] == id); }
static uint8_t behaviourOf(const PlayerObject *p) { return phsActorGet(p->id)->work->actionTag; }

// The scene asks the camera to feature P (and Q) at priority c for n
// frames.  A player already on screen keeps the shot longer; below the
// final priority the camera is left to the keepers' group scenes while they
// may still start one; priority 1 takes a fresh player, and only now and
// then; a team that celebrates a title (or nearly does) keeps the camera
// off a one-team feature of its opponents.
void phsPeriodEndFeature(PlayerObject *P, PlayerObject *Q, int32_t c, int32_t n)
{
    PhsPeriodWork &w = pw();
    if (!phsPeriodEndFeatureAllowed(n, c))
        return;
    uint8_t p = P->id, q = Q ? Q->id : 0;
    bool shown = onScreen(p) || onScreen(q);
    bool seen = featured(p) || (q != 0 && featured(q));
    if (c < 3) {
        // The running shot is only prolonged here. The requested players and the priority of the
        // request stay as they are.
        if (shown) {
            if (w.shownPriority < c)
                w.shownPriority = uint8_t(c);
            w.featureEnd = matchState.stoppageFrames + n;
            if (w.featureState == 2)
                w.featureState = 3;
            return;
        }
        if (phsBehaviourListOpen(7, w.mood[0]) || phsBehaviourListOpen(7, w.mood[1]))
            return;
    }
    // The random draw refuses two requests in three, so priority 1 rarely wins even when every
    // other test passes.
    if (c < 2 && (behaviourOf(P) == w.featuredCode || shown || seen || mtRandom(3) < 2 || w.shownPriority >= c))
        return;
    // Without a second player, or with both from one team, this is a one-team feature and the
    // other team's mood decides. A feature across teams skips the test.
    if (!Q || teamOf(Q) == teamOf(P)) {
        uint8_t other = w.mood[teamOf(P) ^ 1];
        if (other == 7 || other == 8 || (other == 3 && mtRandom(2) == 0))
            return;
    }
    w.featurePriority = uint8_t(c);
    // The chosen players are handed over in kickerId and foulVictimId, with 0 as the second id
    // when there is just one.
    matchState.kickerId = p;
    matchState.foulVictimId = q;
    w.featureEnd = matchState.stoppageFrames + n;
    w.featuredCode = behaviourOf(P);
    if (c == 3)
        w.featureState = 2;
}

// ---------------------------------------------------------------------------
// Forming a group.

static bool listHas(int32_t listKind, int32_t team, int32_t code)
{
    return phsBehaviourListHas(listKind, pw().mood[team & 1], code) != 0;
}

// A filter for phsBehaviourPick: true refuses a scene whose bit in groupBits is clear. Codes that
// aren't group scenes pass here and are turned away by isScene afterwards.
static bool sceneNotAllowed(SceneActor *, int32_t code)
{
    return isScene(code) && ((pw().groupBits >> code) & 1) == 0;
}

static void markOf(SceneActor *leader, const float off[2], float out[2])
{
    phsCelebOffsetFromActorTest(leader, off[0], off[1], out);
}

// Mirrors an angle about straight ahead, wrapping in 16 bits: 8192 becomes 57344.
static uint16_t negate(uint16_t a) { return uint16_t(-int32_t(a)); }

// The narrowed window of a face-to-face member: half the room left on the
// centre's own side of the half turn, the centre moved into it.
static void narrow(uint16_t *centre, int32_t *width, int32_t tol)
{
    // The new window reaches from the old centre toward angle 0 and never past it. With centre
    // 8192 and tol 3000 the half width is 1500 and the centre 6692, which covers 5192 to 8192.
    // With centre 1000 the room runs out first, and it covers 0 to 1000.
    int32_t c = *centre;
    if (c <= 0x8000) {
        *width = (c < tol ? c : tol) / 2;
        *centre = uint16_t(c - *width);
    } else {
        int32_t room = 0x10000 - c;
        *width = (room < tol ? room : tol) / 2;
        *centre = uint16_t(c + *width);
    }
}

static int32_t cap(int32_t v, int32_t limit) { return v < limit ? v : limit; }

// Whether candidate C can take member m's place (m from the slot's open
// member bytes) for a group led by P with the given mark.
int32_t phsPeriodEndGroupPlace(int32_t scene, PlayerObject *P, PlayerObject *C, const float mark[2],
                               PhsGroupSlot *slot)
{
    const GroupSceneRow &r = kRows[scene % 19];
    int32_t m;
    // The open member byte decides which range and facing are used, so the caller has to clear
    // both bytes before the first candidate.
    if (slot->member1 == 0)
        m = 0;
    else if (slot->member2 == 0)
        m = 1;
    else
        return 0;
    const float *range = m == 0 ? r.range1 : r.range2;
    float d = float(P->playerDistSq[C->id]);
    // Each speed counts as at least 1664, and the factor is 1 at the smallest sum, 3328. For a
    // range of 800 to 4000 the limit is then 4000; at twice that sum it is 7200.
    int32_t s = (P->speed > 1664 ? P->speed : 1664) + (C->speed > 1664 ? C->speed : 1664);
    float allowed = range[0] + (range[1] - range[0]) * float(s) * 0.0003004808f;
    if (d < range[0] * range[0] || d > allowed * allowed)
        return 0;
    // The angle tolerance widens with the distance left to walk, as a player far off has time to
    // turn. With 3000 units to the mark along both axes together and a near range of 800 it is
    // 6695, about 37 degrees.
    int32_t tol = int32_t((std::fabs(mark[1] - C->posZ) + std::fabs(mark[0] - C->posX) - range[0]) * 0.001f * 2461.5f +
                          1280.0f);
    uint8_t codes[3];
    phsPeriodEndGroupSides(scene, codes);
    int32_t t = codes[0], u = codes[1 + m];
    uint16_t a = r.face[m];
    uint16_t cL = 0, cC = 0;
    int32_t wL = 0, wC = 0;
    // Centre and half width of the window in which the leader must see the other player. When he
    // is ahead (0) the other belongs behind him, face to face (1) allows three times the
    // tolerance, and from behind (2) he must look roughly straight at him. The next switch does
    // the same for the candidate.
    switch (t) {
    case 0:
        cL = uint16_t(a + 0x8000);
        if (u == 1)
            narrow(&cL, &wL, tol);
        else
            wL = cap(tol, 0x2000);
        break;
    case 1:
        cL = u == 1 ? uint16_t(a + 0x8000) : 0;
        wL = cap(tol * 3, 0x8000);
        break;
    default: wL = cap(tol, 0x4000); break;
    }
    switch (u) {
    case 0:
        cC = uint16_t(0x8000 - a);
        if (t == 1)
            narrow(&cC, &wC, tol);
        else
            wC = cap(tol, 0x2000);
        break;
    case 1:
        cC = t == 1 ? uint16_t(0x8000 - a) : 0;
        wC = cap(tol * 3, 0x8000);
        break;
    default: wC = cap(tol, 0x4000); break;
    }
    // The bearing runs from the mark to the candidate. Adding half a turn gives the candidate's
    // view back to the mark, so rC is 0 when he already faces it.
    uint16_t b = uint16_t(mtAngleTo(mark[0], mark[1], C->posX, C->posZ));
    uint16_t rL = uint16_t(b - P->facing), rC = uint16_t(b + 0x8000 - C->facing);
    // Member 1 settles whether the group is mirrored: the plain windows are tried first, then the
    // negated ones. Member 2 has to fit the mirroring already chosen, so he gets no second try.
    if (m == 0)
        slot->mirror = 0;
    else if (slot->mirror) {
        cL = negate(cL);
        cC = negate(cC);
    }
    if (mtAngleDiff(rL, cL) <= wL && mtAngleDiff(rC, cC) <= wC)
        return 1;
    if (m != 0)
        return 0;
    slot->mirror = 1;
    return mtAngleDiff(rL, negate(cL)) <= wL && mtAngleDiff(rC, negate(cC)) <= wC;
}

// Keeps both directions of the link together: the player's slot number and role, and the slot's id
// byte. leave undoes the same three.
static void join(PhsGroupSlot *s, int32_t n, PlayerObject *p, uint8_t k)
{
    p->keeper.groupSlot = uint8_t(n);
    role(phsActorGet(p->id)) = k;
    (k == 0 ? s->leader : k == 1 ? s->member1 : s->member2) = p->id;
}

int32_t phsPeriodEndGroupForm(PlayerObject *P, int32_t teamMode, int32_t scene)
{
    int32_t n = phsGroupSlotFree();
    if (n == 0 || P->id == 0 || P->keeper.groupSlot != 0)
        return 0;
    PhsGroupSlot *s = &pw().slots[n - 1];
    const GroupSceneRow &r = kRows[scene % 19];
    SceneActor *pa = phsActorGet(P->id);
    float mark1[2], mark2[2] = {0.0f, 0.0f};
    markOf(pa, r.off1, mark1);
    if (trio(r))
        markOf(pa, r.off2, mark2);
    // phsPeriodEndGroupPlace reads these bytes to tell which member is being sought, so they must
    // start at zero.
    s->member1 = s->member2 = 0;
    int32_t own = P->side & 1;
    // Mode 1 searches the leader's own side, mode 2 the other side, and any other mode both with
    // his own side first.
    int32_t lists[2] = {teamMode == 2 ? own ^ 1 : own, own ^ 1};
    int32_t nLists = (teamMode == 1 || teamMode == 2) ? 1 : 2;
    float max1 = r.range1[1] * r.range1[1], max2 = r.range2[1] * r.range2[1];
    for (int32_t li = 0; li < nLists; li++) {
        for (int32_t i = 0; i < 8; i++) {
            uint8_t id = P->nearList[lists[li]][i];
            if (id == 255)
                break;
            if (id > 22 || id == 0)
                continue;
            PlayerObject *C = &motPlayers[id];
            float d = float(P->playerDistSq[id]);
            // The lists are read as sorted by distance, so the first player out of range ends this
            // list. A trio goes on while either range can still be met.
            if (trio(r) ? (d > max1 && d > max2) : d > max1)
                break;
            if (C == P || !C->motion->live || C->keeper.groupSlot != 0 || C->actState != P->actState)
                continue;
            if (trio(r) && C->actSub != 20 && C->actSub != 51)
                continue;
            if (phsCelebHeightGap(pa, phsActorGet(id)) > 20)
                continue;
            if (!trio(r)) {
                if (!phsPeriodEndGroupPlace(scene, P, C, mark1, s))
                    continue;
                s->scene = uint8_t(scene);
                s->state = 0;
                join(s, n, P, 0);
                join(s, n, C, 1);
                // Only the leader enters the group states here. A partner comes in through
                // phsPeriodEndTryGroup, which sees his slot number and gives him the same entry.
                P->actSub = G_ENTRY;
                return 1;
            }
            // Every candidate is tried for mark 1 first (a later one taken
            // there replaces the earlier), then for mark 2; the test itself
            // measures him for whichever member byte is still open.
            if (phsPeriodEndGroupPlace(scene, P, C, mark1, s)) {
                s->member1 = C->id;
            } else {
                // In a row of size 2 the third member may be moved onto his target at once in
                // memberGather, so a player who is in the picture isn't taken for that place.
                bool shownNow = mtFlow.actorCulled && mtFlow.actorCulled(C) == 0;
                if (phsPeriodEndGroupPlace(scene, P, C, mark2, s) && !(r.size == 2 && shownNow))
                    s->member2 = C->id;
            }
            if (s->member1 == 0 || s->member2 == 0)
                continue;
            uint8_t m1 = s->member1, m2 = s->member2;
            s->scene = uint8_t(scene);
            s->state = 0;
            join(s, n, P, 0);
            join(s, n, actor(m1), 1);
            join(s, n, actor(m2), 2);
            P->actSub = G_ENTRY;
            return 1;
        }
    }
    // A trio that found just one member must not leave his id behind, or the slot would no longer
    // count as free.
    s->member1 = s->member2 = 0;
    return 0;
}

// Returns 1 only for a player who already belongs to a group. A group formed in this call shows in
// the leader's sub-state, G_ENTRY, while the result is still 0.
int32_t phsPeriodEndTryGroup(PlayerObject *P)
{
    if (P->keeper.groupSlot != 0) {
        P->actSub = G_ENTRY;
        return 1;
    }
    if (phsGroupSlotFree() == 0 || !bankLoaded())
        return 0;
    int32_t scene = phsBehaviourPick(phsActorGet(P->id), 6, sceneNotAllowed);
    if (!isScene(scene))
        return 0;
    // A scene across teams also has to be in the walk-in list of the other team's mood, otherwise
    // no group is tried.
    if (acrossTeams(scene)) {
        if (listHas(6, teamOf(P) ^ 1, scene))
            phsPeriodEndGroupForm(P, 2, scene);
    } else {
        phsPeriodEndGroupForm(P, 1, scene);
    }
    return 0;
}

// A random player of ids base + 1 .. base + 10 that may join, 0 after 40
// draws without one; he must be in the state unless it is DRAW_ANY_STATE.
enum : uint8_t { DRAW_ANY_STATE = 255 };

// The goalkeepers are never drawn: base 1 gives ids 2 to 11 and base 12 gives 13 to 22. The limit
// of 40 draws keeps the loop finite when nobody qualifies, so 0 can also come up by bad luck.
static uint8_t draw(int32_t base, uint8_t state, uint8_t notA, uint8_t notB)
{
    for (int32_t i = 0; i < 40; i++) {
        int32_t id = base + 1 + mtRandom(10);
        PlayerObject *c = actor(uint8_t(id));
        if (id == notA || id == notB || !c->motion->live || c->keeper.groupSlot != 0 || featured(uint8_t(id)))
            continue;
        if (state != DRAW_ANY_STATE && c->actState != state)
            continue;
        return uint8_t(id);
    }
    return 0;
}

// A member put on his mark at once, facing the leader's way turned by his
// offset (the other way when the leader's motion is mirrored).
static void placeOnMark(PlayerObject *m, PlayerObject *L, const float off[2], uint16_t face)
{
    float mark[2];
    markOf(phsActorGet(L->id), off, mark);
    m->posX = mark[0];
    m->posZ = mark[1];
    m->facing = m->heading = uint16_t(L->facing + (L->motion->mirror ? -int32_t(face) : int32_t(face)));
}

int32_t phsPeriodEndGroupInstant(PlayerObject *K, int32_t teamMode, int32_t scene)
{
    int32_t n = phsGroupSlotFree();
    if (n == 0)
        return 0;
    PhsGroupSlot *s = &pw().slots[n - 1];
    const GroupSceneRow &r = kRows[scene % 19];
    int32_t ownKeeper = teamOf(K) ? 12 : 1;
    int32_t base = teamMode == 1 ? ownKeeper : teamMode == 2 ? (ownKeeper == 1 ? 12 : 1) : 1;
    PlayerObject *L = K;
    // A goalkeeper doesn't lead himself; an outfield player of his team is drawn instead, in
    // whatever state he is. The members must then share that leader's state.
    if (motIsKeeperId(K->id)) {
        uint8_t id = draw(K->id, DRAW_ANY_STATE, 0, 0);
        if (id == 0)
            return 0;
        L = actor(id);
    }
    uint8_t m1 = draw(base, L->actState, L->id, 0);
    if (m1 == 0)
        return 0;
    uint8_t m2 = draw(base, L->actState, L->id, m1);
    if (m2 == 0)
        return 0;
    PlayerObject *M1 = actor(m1), *M2 = actor(m2);
    s->scene = uint8_t(scene);
    // The players are put in place at once, so the approach is skipped and the leader starts his
    // motion on his next gathering step.
    s->state = 1;
    s->mirror = L->motion->mirror ? 1 : 0;
    s->member1 = s->member2 = 0;
    join(s, n, L, 0);
    join(s, n, M1, 1);
    L->actSub = G_LEAD_GATHER;
    M1->actSub = G_M1_GATHER;
    phsCelebBehaviourSet(phsActorGet(L->id), uint8_t(r.kind[0]), 0, 0, 0, 0);
    phsCelebBehaviourSet(phsActorGet(m1), uint8_t(r.kind[1]), 0, 0, 0, 0);
    placeOnMark(M1, L, r.off1, r.face[0]);
    motEndBlend(mo(M1));
    mtFlow.actorCullClear(M1);
    if (trio(r)) {
        join(s, n, M2, 2);
        M2->actSub = G_M2_GATHER;
        SceneActor *a2 = phsActorGet(m2);
        phsCelebBehaviourSet(a2, uint8_t(r.kind[2]), 0, 0, 0, 0);
        placeOnMark(M2, L, r.off2, r.face[1]);
        // A third member who joins late is set back along his heading so that he walks into place.
        // With join 230 and a speed of 1280 he starts 1150 units behind his mark.
        int32_t j = r.join[1];
        if (j != 0) {
            M2->speed = phsCelebMoveSpeedOf(a2);
            M2->posX -= float(mtCosMul(M2->heading, M2->speed) * j / 256);
            M2->posZ -= float(mtSinMul(M2->heading, M2->speed) * j / 256);
        }
        motEndBlend(mo(M2));
        mtFlow.actorCullClear(M2);
    }
    phsPeriodEndFeature(M1, nullptr, 3, int32_t(float(fps()) * 3.5f));
    return 1;
}

void phsPeriodEndKeeperTryGroup(PlayerObject *K)
{
    if (phsGroupSlotFree() == 0 || !bankLoaded())
        return;
    int32_t scene = phsBehaviourPick(phsActorGet(K->id), 7, sceneNotAllowed);
    if (!isScene(scene))
        return;
    int32_t mode = 1;
    if (acrossTeams(scene)) {
        if (!listHas(7, teamOf(K) ^ 1, scene))
            return;
        mode = 2;
    }
    // Taking the bit away keeps the scene from being picked again, by the walk-in groups as well,
    // since both use the same filter. A failed attempt leaves it available.
    if (phsPeriodEndGroupInstant(K, mode, scene))
        pw().groupBits &= ~(1u << scene);
}

void phsPeriodEndCoordinate()
{
    PhsPeriodWork &w = pw();
    w.coordFrames += 1;
    int32_t n = int32_t(1.6f * float(fps()));
    // The counter keeps growing while a condition fails, so the attempt comes as soon as all of
    // them hold. It restarts whether or not a group results.
    if (phsGroupSlotFree() == 0 || float(w.coordFrames) <= 1.6f * float(fps()) || !phsPeriodEndFeatureAllowed(n, 2))
        return;
    w.coordFrames = 0;
    phsPeriodEndKeeperTryGroup(&motPlayers[1]);
    phsPeriodEndKeeperTryGroup(&motPlayers[12]);
}

// ---------------------------------------------------------------------------
// Approach targets.

static float cosOf(uint16_t h) { return float(mtCosMul(h, 65536)) / 65536.0f; }
static float sinOf(uint16_t h) { return float(mtSinMul(h, 65536)) / 65536.0f; }
static float distTo(const PlayerObject *p, float x, float z)
{
    return std::sqrt((x - p->posX) * (x - p->posX) + (z - p->posZ) * (z - p->posZ));
}
static int32_t xSign(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }

void phsPeriodEndLeaderTarget(SceneActor *a)
{
    PlayerObject *L = a->player;
    const PhsGroupSlot *s = slotOf(L);
    if (!s)
        return;
    const GroupSceneRow &r = rowOf(s);
    int32_t code = sideCode(s, 0);
    // The one who is walked up to gets no new target; he keeps his own way while the other closes
    // in.
    if (code == 0)
        return;
    PlayerObject *M = actor(s->member1);
    // The added 1 keeps the divisions below from dividing by zero when nobody moves.
    float sum = code == 1 ? float(L->speed + M->speed + 1) : float(L->speed + 1);
    // Both codes match when the two walk toward each other. The leader turns by the angle between
    // the member and the member's target, aiming 1000 units ahead: with the member at 1000 and his
    // target at 1400 he heads 400 units to the lower side.
    if (code == sideCode(s, 1)) {
        uint16_t toM = uint16_t(mtAngleTo(L->posX, L->posZ, M->posX, M->posZ));
        uint16_t toMT = uint16_t(mtAngleTo(L->posX, L->posZ, M->targetX, M->targetZ));
        uint16_t h = uint16_t(L->facing + toM - toMT);
        L->targetX = L->posX + 1000.0f * cosOf(h);
        L->targetZ = L->posZ + 1000.0f * sinOf(h);
        return;
    }
    int32_t sg = mirrorSign(s->mirror);
    uint8_t keepMirror = M->motion->mirror;
    uint16_t keepFacing = M->facing;
    // The member briefly takes the mirroring and the heading the leader is to have, so that the
    // reversed offset gives the leader's own spot. Both fields are put back straight after,
    // because other code reads them.
    M->motion->mirror = s->mirror;
    M->facing = uint16_t(M->facing - sg * int32_t(r.face[0]));
    float p0[2];
    const float back[2] = {-r.off1[0], -r.off1[1]};
    markOf(phsActorGet(M->id), back, p0);
    M->motion->mirror = keepMirror;
    M->facing = keepFacing;
    float d = float(int32_t(distTo(L, p0[0], p0[1])));
    uint16_t h = uint16_t(M->facing - sg * int32_t(r.face[0]));
    // The aim lies short of the spot, back along the final heading, by 55 percent of the distance
    // left. From 1000 units off it is 550 behind, from 100 just 55, so he curves in and arrives
    // facing the right way.
    p0[0] -= 0.55f * d * cosOf(h);
    p0[1] -= 0.55f * d * sinOf(h);
    // While the approach lasts the other player is still moving, so the aim is shifted along his
    // facing by his share of the speeds.
    if (s->state == 0) {
        p0[0] += 0.55f * d * (float(M->speed) / sum) * cosOf(M->facing);
        p0[1] += 0.55f * d * (float(M->speed) / sum) * sinOf(M->facing);
    }
    L->targetX = p0[0];
    L->targetZ = p0[1];
}

void phsPeriodEndMemberTarget(SceneActor *a, int32_t k)
{
    PlayerObject *P = a->player;
    const PhsGroupSlot *s = slotOf(P);
    if (!s)
        return;
    const GroupSceneRow &r = rowOf(s);
    int32_t code = sideCode(s, k);
    if (code == 0)
        return;
    PlayerObject *L = actor(s->leader);
    float sum = code == 1 ? float(L->speed + P->speed + 1) : float(P->speed + 1);
    uint8_t keepMirror = L->motion->mirror;
    // The mark has to be taken with the group's mirroring, which may differ from that of the
    // motion the leader is still playing; his own value is restored right after.
    L->motion->mirror = s->mirror;
    float pk[2];
    markOf(phsActorGet(L->id), k == 1 ? r.off1 : r.off2, pk);
    L->motion->mirror = keepMirror;
    float d = float(int32_t(distTo(P, pk[0], pk[1])));
    uint16_t h = uint16_t(L->facing + mirrorSign(s->mirror) * int32_t(r.face[k - 1]));
    pk[0] -= 0.55f * d * cosOf(h);
    pk[1] -= 0.55f * d * sinOf(h);
    if (s->state == 0) {
        pk[0] += 0.55f * d * (float(L->speed) / sum) * cosOf(L->facing);
        pk[1] += 0.55f * d * (float(L->speed) / sum) * sinOf(L->facing);
    }
    P->targetX = pk[0];
    P->targetZ = pk[1];
}

// ---------------------------------------------------------------------------
// Sub-states 80-86.

static int32_t etaTo(const PlayerObject *p, float x, float z)
{
    return int32_t(float(int32_t(distTo(p, x, z))) * gameSettings.speedDivisor / float(p->speed + 1));
}

// The movement step with the speed scaled by the approach's side code: the
// one who walks up is quicker, the one walked up to slower.
static void scaledMove(SceneActor *a, int32_t code, int32_t eta, uint16_t kind)
{
    PlayerObject *p = a->player;
    // The speed is raised for this step alone and brought back by the inverse factor, so it
    // doesn't build up from frame to frame. Near the target he returns to the row's movement kind,
    // which entry may have raised to 2.
    if (code == 2) {
        p->speed = int32_t(float(p->speed) * 1.22f);
        mtPlayerMoveStep(p);
        p->speed = int32_t(float(p->speed) * 0.8196721f);
        if (eta < 30 && phsCelebMoveKindGet(a) != kind)
            phsCelebMoveKindSet(a, uint8_t(kind));
    } else if (code == 0) {
        p->speed = int32_t(float(p->speed) * 0.9f);
        mtPlayerMoveStep(p);
        p->speed = int32_t(float(p->speed) * 1.1111112f);
    } else {
        mtPlayerMoveStep(p);
    }
}

// Clears one id, so the others in the group can carry on. The slot becomes free when the last of
// them has left.
static void leave(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    PlayerObject *p = a->player;
    (k == 0 ? s->leader : k == 1 ? s->member1 : s->member2) = 0;
    role(a) = 0;
    p->keeper.groupSlot = 0;
}

// The group motion has ended: out of the slot and on with the after-motion.
static void afterMotion(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    const GroupSceneRow &r = rowOf(s);
    // Read before the after-motion starts, because the follow phase belongs to the record of the
    // motion that is just ending.
    float phase = r.afterPhase[k] < 0.0f ? float(mi->record.followPhase) : r.afterPhase[k];
    p->bumped = 3;
    leave(a, s, k);
    uint16_t m = r.after[k];
    motStartAtPhase(mi, m, int32_t(phase));
    motLoopCycle(mi);
    motBlendSelf(mi, 8);
    mtPlayerMotionFlagSet(p->id, 0);
    // 1098 is run as an action with its own sub-state; the other after-motions lead back into
    // walking or jogging.
    if (m == 1098) {
        phsActionStart(a, 58, 0, 0);
        p->actSub = G_ACTION;
        return;
    }
    p->keeper.sceneWord = fps();
    if (m == MOT_ID_SUB_WALK) {
        p->moveStep = 135;
        p->actSub = G_JOG_ENTRY;
    } else {
        p->actSub = G_WALK_ON;
    }
}

static void loopWindow(MotionInstance *mi, const uint16_t w[2])
{
    // In row 16 the leader goes back to frame 192 once he is past 242, until the slot's state
    // reaches 3.
    if (w[0] != w[1] && mi->time > float(w[1]))
        mi->time = float(w[0]);
}

// Member k's travel frames: the row's, or for 0 twice the length word of
// his motion's record.  The record counts its times in two-frame steps, so
// twice that word is the motion's frame count, which frameCopy holds.
static int32_t travelFrames(const GroupSceneRow &r, int32_t k, const MotionInstance *mi)
{
    return r.travel[k - 1] ? r.travel[k - 1] : mi->record.frameCopy;
}

// A member starts his group motion and travels onto his mark (path point
// n holds it).
static void memberStart(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    const GroupSceneRow &r = rowOf(s);
    PlayerObject *L = actor(s->leader);
    // A first member who is ahead keeps his own facing, since leaderGather has already lined the
    // leader up with him. Everyone else takes his from the leader.
    if (sideCode(s, k) != 0 || k == 2)
        p->facing = uint16_t(L->facing + xSign(L) * int32_t(r.face[k - 1]));
    p->heading = p->facing;
    p->bumped = 255;
    mi->mirror = s->mirror;
    motStart(mi, phsPeriodEndGroupMotion(p->keeper.groupSlot, k), 0.0f);
    matchState.kickerId = L->id;
    p->keeper.sceneWord = travelFrames(r, k, mi);
    // celebPath is one record shared by all the slots, so this group's marks are copied in again
    // just before they are followed.
    CelebPath &path = phsRecords.celebPath;
    path.pathX[k - 1] = s->markX[k - 1];
    path.pathZ[k - 1] = s->markZ[k - 1];
    phsCelebPathFollow(a, p->facing, 0.0f, float(p->keeper.sceneWord), k - 1);
    motBlendSelf(mi, 8);
    p->actSub = uint8_t(k == 1 ? G_M1_ACT : G_M2_ACT);
}

static void entry(SceneActor *a, PhsGroupSlot *s)
{
    PlayerObject *p = a->player;
    const GroupSceneRow &r = rowOf(s);
    int32_t k = role(a) % 3;
    uint16_t kind = r.kind[k];
    // A player coming from behind at kind 1 changes to kind 2 when his estimate to the other is
    // above 72, or he would take too long to catch up.
    if (sideCode(s, k) == 2 && kind == 1) {
        const PlayerObject *q = actor(k == 0 ? s->member1 : s->leader);
        if (etaTo(p, q->posX, q->posZ) > 72)
            kind = 2;
    }
    phsCelebBehaviourSet(a, uint8_t(kind), 0, 0, 0, 0);
    p->actSub = uint8_t(k == 0 ? G_LEAD_GATHER : k == 1 ? G_M1_GATHER : G_M2_GATHER);
    mtPlayerMoveStep(p);
}

static void leaderGather(SceneActor *a, PhsGroupSlot *s)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    const GroupSceneRow &r = rowOf(s);
    phsPeriodEndLeaderTarget(a);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    int32_t eta = etaTo(p, p->targetX, p->targetZ);
    // The leader gives the start himself only when he is the one walking up. Otherwise the signal
    // comes from member 1.
    if (eta < 8 && s->state == 0 && sideCode(s, 0) == 2)
        s->state = 1;
    if (s->state != 1) {
        scaledMove(a, sideCode(s, 0), eta, r.kind[0]);
        return;
    }
    s->state = 2;
    mi->mirror = s->mirror;
    motStart(mi, phsPeriodEndGroupMotion(p->keeper.groupSlot, 0), 0.0f);
    // The reverse of what memberStart does: with member 1 ahead, the leader derives his facing
    // from him. This has to come before the path is built from the leader.
    if (sideCode(s, 1) == 0)
        p->facing = uint16_t(actor(s->member1)->facing - mirrorSign(s->mirror) * int32_t(r.face[0]));
    p->heading = p->facing;
    p->bumped = 255;
    CelebPath &path = phsRecords.celebPath;
    path.count = trio(r) ? 2 : 1;
    phsCelebPathBuild(a);
    // Kept in the slot because the shared path may be rebuilt by another group before the members
    // start.
    for (int32_t i = 0; i < 2; i++) {
        s->markX[i] = path.pathX[i];
        s->markZ[i] = path.pathZ[i];
    }
    motBlendSelf(mi, 8);
    p->actSub = G_LEAD_ACT;
    mtPlayerMoveStep(p);
}

static void leaderAct(SceneActor *a, PhsGroupSlot *s)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    const GroupSceneRow &r = rowOf(s);
    phsMotionSteer(a);
    // The pair is tied to the leader's root, so member 1's mark follows it through the motion.
    // phsCelebRootAt leaves its result in contactPoint, which is read at once.
    if (r.size == 1) {
        phsCelebRootAt(a, mi->motionId, mi->time, p->facing, mi->mirror, 1);
        s->markX[0] = matchState.contactPointX;
        s->markZ[0] = matchState.contactPointZ;
    }
    motStepForward(mi);
    // State 3 is what ends the loop, so every way out for the third member has to set it.
    if (r.size == 3 && s->state < 3)
        loopWindow(mi, r.loopL);
    if (motIsFinished(mi))
        afterMotion(a, s, 0);
    mtPlayerMoveStep(p);
}

// A member whose leader has already left the group gives up (he would
// wait for a join frame that never comes).
static bool leaderGone(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    if (s->leader != 0)
        return false;
    // Releases member 1 from his loop, as nobody will join any more.
    if (k == 2)
        s->state = 3;
    leave(a, s, k);
    a->player->actSub = G_START;
    return true;
}

static void memberGather(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    PlayerObject *p = a->player;
    const GroupSceneRow &r = rowOf(s);
    // Comes before any use of the leader: with id 0 the code below would follow actor 0.
    if (leaderGone(a, s, k)) {
        mtPlayerMoveStep(p);
        return;
    }
    phsPeriodEndMemberTarget(a, k);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    int32_t eta = etaTo(p, p->targetX, p->targetZ);
    const MotionInstance *lm = mo(actor(s->leader));
    if (k == 1) {
        if (eta < 8 && s->state == 0 && sideCode(s, 1) != 0)
            s->state = 1;
        // Being near isn't enough. The member starts on the join frame of the leader's motion, so
        // the two motions stay matched.
        if (s->state > 1 && motIsAtFrame(lm, float(r.join[0]))) {
            memberStart(a, s, 1);
            // A member who starts close is shown at once. One placed farther off is left to
            // memberAct, which asks for the shot when he has come nearer.
            if (r.off1[1] < 6.0f) {
                // For the length of the group motion he has just started.
                PlayerObject *L = actor(s->leader);
                const MotionInstance *mi = mo(p);
                phsPeriodEndFeature(L, mtRandom(3) < 2 ? p : nullptr, 2,
                                    int32_t(float(motFrameCount(mi->motionId)) / (mi->rate > 0.0f ? mi->rate : 1.0f)));
            }
        } else {
            scaledMove(a, sideCode(s, 1), eta, r.kind[1]);
            return;
        }
        mtPlayerMoveStep(p);
        return;
    }
    if ((eta < 8 || r.size == 2) && s->state == 2) {
        // The third member may be up to 5 frames off. In row 16 the join frame is 230, so he has
        // to arrive while the leader is between 225 and 235; otherwise he gives up and frees the
        // loop.
        if (std::fabs(lm->time - float(r.join[1])) > 5.0f) {
            s->state = 3;
            leave(a, s, 2);
            p->actSub = G_START;
            mtPlayerMoveStep(p);
            return;
        }
        // Rows of size 2 don't wait for the third member to walk up: he is moved onto his target
        // if he is still away from it.
        if (r.size == 2 && eta >= 8) {
            p->posX = p->targetX;
            p->posZ = p->targetZ;
            const MotionInstance *mi = mo(p);
            phsPeriodEndFeature(actor(s->leader), p, 2,
                                int32_t(float(motFrameCount(mi->motionId)) / (mi->rate > 0.0f ? mi->rate : 1.0f)));
        }
        s->state = 3;
        memberStart(a, s, 2);
        mtPlayerMoveStep(p);
        return;
    }
    if (s->state == 2)
        scaledMove(a, sideCode(s, 2), eta, r.kind[2]);
    else
        mtPlayerMoveStep(p);
}

static void memberAct(SceneActor *a, PhsGroupSlot *s, int32_t k)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    const GroupSceneRow &r = rowOf(s);
    PlayerObject *L = actor(s->leader);
    phsMotionSteer(a);
    motStepForward(mi);
    // Frames left at the present playing rate; a rate of zero or less is taken as 1 to keep the
    // division valid.
    int32_t rest = int32_t((float(motFrameCount(mi->motionId)) - mi->time) / (mi->rate > 0.0f ? mi->rate : 1.0f));
    if (k == 1) {
        float z1 = r.off1[1];
        // The shot is delayed by 12.5 frames for each metre beyond 6: row 7 with 7.554 asks for it
        // near frame 19. The comparison with the rate lets about one frame match.
        if (z1 > 6.0f && std::fabs((z1 - 6.0f) * 12.5f - mi->time) < mi->rate)
            phsPeriodEndFeature(L, mtRandom(3) < 2 ? p : nullptr, 2, rest);
        if (r.size == 1) {
            p->keeper.sceneWord = travelFrames(r, 1, mi);
            // Once his own travel is over, the member is held to the leader's moving root, whose
            // place leaderAct stores in the slot.
            if (mi->time >= float(p->keeper.sceneWord)) {
                CelebPath &path = phsRecords.celebPath;
                path.pathX[0] = s->markX[0];
                path.pathZ[0] = s->markZ[0];
                phsCelebPathAim(a, p->facing, mi->time, 0, 0.0f, 1.0f);
            }
        }
        if (r.size == 3 && s->state < 3)
            loopWindow(mi, r.loopM1);
    } else {
        // A cue of his motion: met on the one frame within half a step of it.
        p->keeper.sceneWord = travelFrames(r, 2, mi);
        // Row 15 has 206 here, so the shot is requested at frame 158.
        if (motIsAtFrame(mi, float(p->keeper.sceneWord - 48)))
            phsPeriodEndFeature(L, p, 2, rest);
    }
    if (motIsFinished(mi))
        afterMotion(a, s, k);
    mtPlayerMoveStep(p);
}

void phsPeriodEndGroup(SceneActor *a)
{
    PlayerObject *p = a->player;
    PhsGroupSlot *s = slotOf(p);
    if (!s) {
        // Out of every group (given up or the slot cleared): back to the
        // first choice.
        p->actSub = G_START;
        mtPlayerMoveStep(p);
        return;
    }
    // Each branch moves the player exactly once, on its early exits too. A new sub-state has to do
    // the same, or he would stand still or move twice in a frame.
    switch (p->actSub) {
    case G_ENTRY: entry(a, s); break;
    case G_LEAD_GATHER: leaderGather(a, s); break;
    case G_LEAD_ACT: leaderAct(a, s); break;
    case G_M1_GATHER: memberGather(a, s, 1); break;
    case G_M1_ACT: memberAct(a, s, 1); break;
    case G_M2_GATHER: memberGather(a, s, 2); break;
    case G_M2_ACT: memberAct(a, s, 2); break;
    default: mtPlayerMoveStep(p); break;
    }
}

// ---------------------------------------------------------------------------
// Group avoidance.

// A player walking about turns a little away from players in a group close
// ahead of him.  Both nearest lists are read, his own side's first.
void phsPeriodEndGroupAvoid(SceneActor *a)
{
    if (!anySlotInUse())
        return;
    PlayerObject *p = a->player;
    int32_t own = p->side & 1;
    for (int32_t li = 0; li < 2; li++) {
        const uint8_t *list = p->nearList[li == 0 ? own : own ^ 1];
        for (int32_t i = 0; i < 11; i++) {
            uint8_t id = list[i];
            if (id == 255)
                break;
            if (id > 22 || id == p->id || motPlayers[id].keeper.groupSlot == 0)
                continue;
            if (float(p->playerDistSq[id]) >= 1280.0f * 1280.0f)
                return;
            const PlayerObject *o = &motPlayers[id];
            uint16_t b = uint16_t(mtAngleTo(p->posX, p->posZ, o->posX, o->posZ));
            // 0x3000 is 67.5 degrees to either side; players outside that cone are not in his way.
            if (mtAngleDiff(b, p->facing) >= 0x3000)
                continue;
            // A difference above half a turn means the other is on the lower-angle side, so the
            // heading goes up, and otherwise down. The step of 128 is about 0.7 degrees, which
            // bends the walk gently over many frames.
            uint16_t h = uint16_t(uint16_t(b - p->facing) > 0x8000 ? p->facing + 128 : p->facing - 128);
            p->facing = p->heading = p->targetFacing = h;
        }
    }
}
