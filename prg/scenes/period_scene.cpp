// The players at the end of a period (top state 46): each team takes a mood
// from how the period ended, a style set fitting the mood is loaded, and
// every player picks behaviours from weighted lists of his team's mood (walk
// about, stop and gesture, play a scene action, jog, the style set's special
// motions) while he walks toward a spot the mood chooses.  The period-end
// phase ends the scene by time.
#include "prg/scenes/period_scene.h"

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// The high nibble of a sub-state selects its handler in phsTopState46: 20 is 0x14 and goes to
// acting, 48 is 0x30 and goes to jogging. A new value has to stay in the nibble of the handler
// that knows it. Handlers pass a player between groups just by writing actSub, and the other
// handler takes over on the next call.
enum : uint8_t {
    S_FIRST_DELAY = 0,
    S_COUNTDOWN   = 1,
    S_CHOOSE      = 2,
    S_ENTER       = 16,
    S_SPECIAL     = 17,
    S_ACTION      = 18,
    S_WALK_ON     = 19,
    S_TO_SPOT     = 20,
    S_JOG_ENTRY   = 48,
    S_JOG_ACTION  = 49,
    S_JOG_SPECIAL = 50,
    S_JOG         = 51,
};
enum : uint16_t { BANK = 5 };

// A weight is a share out of 100, not relative to the list's sum. Code 255 stands for "nothing
// chosen".
struct Entry {
    uint8_t code, weight;
};
// The L macro counts n from the entries given, so the two can't drift apart. The longest lists
// below fill all ten places; a longer one needs a bigger array.
struct List {
    Entry e[10];
    uint8_t n;
};

// The behaviour lists per list kind (0-7) and mood (0-11).
#define L(...) List{{__VA_ARGS__}, uint8_t(sizeof((Entry[]){__VA_ARGS__}) / sizeof(Entry))}
// Some lists add up to less than 100, and the shortfall is the chance that a pick yields 255: list
// 3 of mood 9 holds 50 and 30, so a fifth of its draws choose nothing. Entries of weight 0 are
// never drawn but are still found by phsBehaviourListHas.
static const List kLists[8][12] = {
    {   // 0 moving
        L({112, 100}), L({50, 34}, {54, 33}, {112, 33}), L({50, 34}, {54, 33}, {112, 33}),
        L({67, 70}, {112, 30}), L({50, 50}, {54, 50}), L({50, 34}, {54, 33}, {112, 33}),
        L({4, 35}, {14, 35}, {32, 30}), L({67, 50}, {86, 50}), L({67, 50}, {86, 50}), L({112, 100}),
        L({14, 50}, {112, 50}), L({112, 100}),
    },
    {   // 1 slow
        L({58, 40}, {131, 60}), L({37, 40}, {131, 60}), L({37, 40}, {131, 60}),
        L({111, 65}, {86, 20}, {131, 10}, {128, 5}), L({37, 45}, {131, 45}, {128, 10}),
        L({37, 45}, {131, 45}, {128, 10}),
        L({56, 20}, {29, 20}, {47, 10}, {55, 10}, {23, 10}, {12, 10}, {252, 10}, {253, 10}),
        L({116, 15}, {117, 15}, {118, 15}, {65, 20}, {86, 20}, {251, 15}),
        L({116, 15}, {117, 15}, {118, 15}, {65, 20}, {86, 20}, {251, 15}), L({116, 50}, {86, 50}),
        L({37, 50}, {131, 40}, {128, 10}), L({131, 80}, {128, 20}),
    },
    {   // 2 standing
        L({58, 60}, {129, 30}, {241, 10}), L({58, 35}, {33, 25}, {22, 10}, {13, 20}, {129, 10}),
        L({58, 35}, {33, 25}, {22, 10}, {13, 20}, {129, 10}),
        L({73, 40}, {71, 10}, {72, 10}, {87, 10}, {88, 10}, {86, 10}, {129, 10}),
        L({58, 15}, {40, 10}, {44, 10}, {33, 10}, {22, 10}, {39, 10}, {8, 10}, {13, 15}, {129, 10}),
        L({58, 15}, {40, 10}, {44, 10}, {33, 15}, {22, 10}, {39, 15}, {13, 15}, {129, 10}),
        L({56, 15}, {29, 15}, {18, 10}, {47, 10}, {55, 10}, {23, 10}, {12, 10}, {252, 10}, {253, 10}),
        L({65, 10}, {71, 10}, {72, 10}, {87, 5}, {88, 5}, {86, 10}, {248, 20}, {249, 20}, {250, 10}),
        L({65, 10}, {71, 10}, {72, 10}, {87, 5}, {88, 5}, {86, 10}, {248, 20}, {249, 20}, {250, 10}),
        L({73, 70}, {129, 30}), L({40, 18}, {29, 18}, {33, 18}, {22, 18}, {8, 18}, {131, 10}), L({131, 100}),
    },
    {   // 3 after an action
        L({58, 50}, {241, 10}, {240, 40}), L({58, 35}, {33, 35}, {241, 5}, {240, 25}),
        L({58, 35}, {33, 35}, {241, 5}, {240, 25}), L({73, 60}, {240, 40}), L({58, 55}, {33, 45}),
        L({58, 35}, {33, 30}, {240, 35}), L({29, 34}, {58, 34}, {240, 32}),
        L({65, 35}, {241, 5}, {87, 20}, {88, 10}, {71, 30}), L({65, 35}, {241, 5}, {87, 20}, {88, 10}, {71, 30}),
        L({73, 50}, {240, 30}), L({33, 45}, {240, 55}), L({240, 100}),
    },
    {   // 4 while walking
        L({21, 35}, {89, 35}, {125, 10}, {241, 20}), L({21, 30}, {89, 25}, {76, 25}, {125, 10}, {241, 10}),
        L({21, 30}, {89, 25}, {76, 25}, {125, 10}, {241, 10}),
        L({21, 10}, {89, 5}, {76, 10}, {86, 30}, {116, 20}, {118, 20}, {125, 5}),
        L({21, 30}, {31, 15}, {89, 30}, {76, 15}, {125, 10}), L({21, 28}, {31, 12}, {89, 28}, {76, 22}, {125, 10}),
        L({21, 25}, {31, 25}, {89, 25}, {76, 25}),
        L({76, 3}, {86, 15}, {116, 10}, {117, 10}, {118, 10}, {241, 5}, {244, 10}, {242, 15}, {243, 10}, {247, 5}),
        L({76, 3}, {86, 15}, {116, 10}, {117, 10}, {118, 10}, {241, 5}, {244, 10}, {242, 15}, {243, 10}, {247, 5}),
        L({21, 50}, {116, 50}), L({21, 30}, {125, 10}, {240, 60}), L({240, 100}),
    },
    {   // 5 jogging
        L({241, 100}), L({241, 100}), L({241, 100}), L({241, 100}), L({241, 100}), L({241, 100}), L({241, 100}),
        L({245, 20}, {246, 15}, {62, 20}, {63, 15}, {247, 20}), L({245, 20}, {246, 15}, {62, 20}, {63, 15}, {247, 20}),
        L({241, 100}), L({241, 100}), L({241, 100}),
    },
    {   // 6 group scene of a field player
        L({9, 25}, {10, 25}, {11, 25}, {12, 25}), L({10, 20}, {11, 25}, {12, 25}),
        L({10, 20}, {11, 25}, {12, 25}, {7, 0}, {8, 0}),
        L({0, 20}, {1, 20}, {2, 20}, {3, 10}, {4, 10}, {5, 10}, {10, 10}),
        L({3, 10}, {4, 10}, {5, 10}, {10, 10}, {7, 0}, {8, 0}), L({3, 25}, {4, 25}, {5, 25}, {10, 10}, {7, 0}, {8, 0}),
        L({7, 30}, {8, 30}, {13, 30}), L({6, 34}, {15, 33}, {16, 33}, {7, 0}, {8, 0}),
        L({6, 33}, {15, 33}, {16, 34}, {7, 0}, {8, 0}), L({255, 100}), L({255, 100}), L({255, 100}),
    },
    {   // 7 group scene of a goalkeeper
        L({255, 100}), L({255, 100}), L({255, 100}), L({255, 100}), L({255, 100}, {7, 0}, {8, 0}),
        L({255, 100}, {7, 0}, {8, 0}), L({255, 100}, {7, 0}, {8, 0}), L({14, 33}, {17, 33}, {18, 34}),
        L({14, 33}, {17, 33}, {18, 34}), L({255, 100}), L({255, 100}), L({255, 100}),
    },
};
#undef L

static PhsPeriodWork &pw() { return phsRecords.period; }

// Ignores the weight, so a code listed at weight 0 counts as present: kind 6, mood 2, code 7 gives
// 1 although phsBehaviourPick can't return it. The mask and the modulo keep both indices inside
// the table.
int32_t phsBehaviourListHas(int32_t listKind, uint8_t mood, int32_t code)
{
    const List &l = kLists[listKind & 7][mood % 12];
    for (int32_t i = 0; i < l.n; i++)
        if (l.e[i].code == code)
            return 1;
    return 0;
}
// Tells whether a draw could give anything but 255. Kind 7 with mood 4 holds 255 at weight 100 and
// two entries at weight 0, so the answer there is 0.
int32_t phsBehaviourListOpen(int32_t listKind, uint8_t mood)
{
    const List &l = kLists[listKind & 7][mood % 12];
    for (int32_t i = 0; i < l.n; i++)
        if (l.e[i].code != 255 && l.e[i].weight != 0)
            return 1;
    return 0;
}
static int32_t fps() { return gameSettings.frameRate; }
static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static int32_t teamOf(const PlayerObject *p) { return p->id <= 11 ? 0 : 1; }
static uint8_t moodOf(const PlayerObject *p) { return pw().mood[teamOf(p)]; }
// Without a bankLoaded hook the bank counts as not loaded, which keeps codes 248 to 253 out of the
// first and after-action picks.
static bool bankLoaded() { return mtPrePlay.bankLoaded && mtPrePlay.bankLoaded(BANK); }
static int32_t turnLeft(const PlayerObject *p) { return mtAngleDiff(p->facing, p->targetFacing); }
static float sqDist(const PlayerObject *p, float x, float z)
{
    float dx = x - p->posX, dz = z - p->posZ;
    return dx * dx + dz * dz;
}
// Compares squared distances to avoid a square root. The answer depends on the target stored last,
// so it is as fresh as the latest phsPeriodEndSpot call.
static bool spotNear(const PlayerObject *p) { return sqDist(p, p->targetX, p->targetZ) <= 3000.0f * 3000.0f; }
static bool tired(const PlayerObject *p, int32_t pct) { return actStaminaPercent(p) < pct; }
// Gives 0.9 up to 1.099 in steps of a thousandth, so players who run the same motion drift out of
// step with each other.
static float rateScale() { return 0.9f + float(mtRandom(200)) / 1000.0f; }

// ---------------------------------------------------------------------------
// Set-up.

// The mean place of the shown players first-last (the props library, which
// has the scenes' own centroid, is not part of the simulation).
static void centroid(float out[2], int32_t first, int32_t last)
{
    // Hidden players are left out of the mean. With nobody shown the result is the origin, which
    // also avoids dividing by zero.
    float x = 0.0f, z = 0.0f;
    int32_t n = 0;
    for (int32_t id = first; id <= last; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!p->motion->shown)
            continue;
        x += p->posX;
        z += p->posZ;
        n++;
    }
    out[0] = n ? x / float(n) : 0.0f;
    out[1] = n ? z / float(n) : 0.0f;
}

void phsPeriodEndMoodSet()
{
    // Both style loading and scene length read the moods written here, so this (or
    // phsPeriodEndMoodsForce) has to run before phsPeriodEndScenePrepare.
    PhsPeriodWork &w = pw();
    const PeriodEndRecord &r = mtPeriodEnd;
    int32_t k = r.periodEndKind, res = r.periodEndWinner, t = r.periodEndSide & 1;
    bool f = (r.periodEndFlags & 0x10) != 0;
    // aux is read by phsPeriodEndSpot for moods 0 to 2, 9 and 10. Of those, this function hands
    // out mood 2 alone, so aux matters just for kind 0 here.
    w.aux[0] = w.aux[1] = 4;
    switch (k) {
    case 0:
        w.mood[0] = w.mood[1] = 2;
        // With aux 5 the players head for their own home places instead of the single point shared
        // under aux 4.
        if (gameSettings.currentPeriod == 2)
            w.aux[0] = w.aux[1] = 5;
        break;
    case 1:
        // The team that res names takes mood 3; the other takes 4, or 6 when flag 0x10 is set.
        // Kind 1 with res 1 and the flag set gives moods 6 and 3; a res that is neither 0 nor 1
        // gives both teams 5.
        if (res == 0) {
            w.mood[0] = 3;
            w.mood[1] = f ? 6 : 4;
        } else if (res == 1) {
            w.mood[0] = f ? 6 : 4;
            w.mood[1] = 3;
        } else {
            w.mood[0] = w.mood[1] = 5;
        }
        break;
    case 2: w.mood[0] = w.mood[1] = 11; break;
    case 3:
        // No competition rule decides the other team's mood yet: 11.
        w.mood[t] = 7;
        w.mood[t ^ 1] = 11;
        break;
    case 4:
        w.mood[t] = 8;
        // t ^ 1 is the other team. It gets 5 if res names it and 4 if not, so kind 4 with side 0
        // and res 1 gives moods 8 and 5.
        w.mood[t ^ 1] = res == (t ^ 1) ? 5 : 4;
        break;
    default:
        w.mood[t] = 6;
        w.mood[t ^ 1] = res == (t ^ 1) ? 3 : 5;
        break;
    }
    // No competition event is pending: the camera follows the team the
    // kind concerns.
    w.cameraTeam = uint8_t(t);
    // Ids 1 and 12, the first of each team, are left out of the means. The centroids are taken
    // once here, so the spots built on them stay put while the players move.
    centroid(w.centroid[0], 2, 11);
    centroid(w.centroid[1], 13, 22);
    phsCelebWorkClear();
}

void phsPeriodEndMoodsForce(uint8_t mood0, uint8_t mood1, uint8_t aux)
{
    pw().mood[0] = mood0;
    pw().mood[1] = mood1;
    pw().aux[0] = pw().aux[1] = aux;
}

void phsPeriodEndStyleLoad(uint8_t mood, int32_t team)
{
    PhsPeriodWork &w = pw();
    // A mood of 6 to 8 passed in overrides the team's own; any other value, such as the 0 from
    // phsPeriodEndScenePrepare, means "use the mood stored for the team". One set is loaded for
    // the whole scene, so that team's mood decides for both.
    uint8_t m = (mood >= 6 && mood <= 8) ? mood : w.mood[team & 1];
    uint8_t set = 0;
    if (m <= 2)
        set = 124;
    else if (m <= 5)
        set = 123;
    else if (m == 6)
        set = 128;
    else if (m <= 8)
        set = uint8_t((mtRandom(1000) >> 4) % 3 + 125);
    // Moods 7 and 8 share three sets. A draw of 500 shifted right by 4 is 31, and 31 % 3 + 125
    // gives 126. Moods above 8 leave set at 0.
    w.styleSet = set;
    w.styleFlag = 0;
    switch (set) {
    case 123: w.groupBits = 0x1e3f, w.specialBits = 0; break;
    case 124: w.groupBits = 0x1e00, w.specialBits = 0; break;
    case 125: w.groupBits = 0x54040, w.specialBits = 0x0f; break;
    case 126: w.groupBits = 0x68040, w.specialBits = 0x0f, w.styleFlag = 1; break;
    case 127: w.groupBits = 0x2c040, w.specialBits = 0x0f; break;
    case 128: w.groupBits = 0x2180, w.specialBits = 0x30; break;
    default:
        // No style set fits the mood: the bits are cleared so that no special code is enabled,
        // flag 0x08 records it, and the early return skips the bank load.
        w.groupBits = w.specialBits = 0;
        mtPeriodEnd.periodEndFlags |= 0x08;
        return;
    }
    if (mtPrePlay.bankLoad)
        mtPrePlay.bankLoad(BANK, set);
}

void phsPeriodEndDurationSet()
{
    PhsPeriodWork &w = pw();
    int32_t k = mtPeriodEnd.periodEndKind, r = fps();
    bool f = (mtPeriodEnd.periodEndFlags & 0x10) != 0;
    // One team in mood 7 or 8 is enough to lengthen the scene for everybody.
    bool keen = w.mood[0] == 7 || w.mood[0] == 8 || w.mood[1] == 7 || w.mood[1] == 8;
    // Lengths are in frames. At 30 frames a second, kind 1 runs 600 frames, 480 with flag 0x10, or
    // 660 when a team is keen; keen is tested first, so it wins over the flag.
    if (k == 2)
        w.duration = r * 10;
    else if (k >= 1 && k <= 5)
        w.duration = keen ? r * 22 : f ? r * 16 : r * 20;
    else
        w.duration = gameSettings.currentPeriod == 2 ? r * 10 : r * 16;
}

void phsPeriodEndScenePrepare()
{
    // A side above 1 falls back to team 0. The style comes from the stored moods, so they must
    // already be set.
    phsPeriodEndStyleLoad(0, mtPeriodEnd.periodEndSide <= 1 ? mtPeriodEnd.periodEndSide : 0);
    phsPeriodEndDurationSet();
    pw().coordFrames = 0;
    for (PhsGroupSlot &s : pw().slots)
        s = PhsGroupSlot{};
    // A new scene starts with no feature asked for or on screen.
    PhsPeriodWork &w = pw();
    w.featuredMask = 0;
    w.featurePriority = w.featureState = w.shownPriority = w.featuredCode = 0;
    w.focus[0] = w.focus[1] = 0;
    w.featureEnd = 0;
    // The phase ends the scene by time.
    mtPeriodEnd.periodEndWaitLimit = uint16_t(pw().duration);
}

// ---------------------------------------------------------------------------
// Behaviour choice.

static bool specialEnabled(int32_t code)
{
    // Bit 0 of specialBits stands for code 248, bit 1 for 249 and so on: 0x0f enables 248 to 251,
    // 0x30 enables 252 and 253. Codes below 248 belong to no style set and pass.
    return code < 248 || ((pw().specialBits >> (code - 248)) & 1) != 0;
}

// The excluded set is given as a test of a code; 255 when no entry is drawn.
int32_t phsBehaviourPick(SceneActor *a, int32_t listKind, PhsBehaviourExcluded ex)
{
    // The weights of the excluded entries are taken off 100 and the draw is scaled to what is
    // left. Kind 2, mood 3 with 71, 72, 87 and 88 excluded leaves 60; a draw of 75 scales to 45,
    // 73 takes off 40, and 86 takes the remaining 5 below zero and is returned. The exclusion test
    // runs in both loops, so it must give the same answer twice and draw no random number.
    const List &l = kLists[listKind & 7][moodOf(a->player) % 12];
    int32_t c = 100;
    for (int32_t i = 0; i < l.n; i++)
        if (ex && ex(a, l.e[i].code))
            c -= l.e[i].weight;
    int32_t e = mtRandom(100) * c / 100;
    for (int32_t i = 0; i < l.n; i++) {
        if (ex && ex(a, l.e[i].code))
            continue;
        e -= l.e[i].weight;
        if (e < 0)
            return l.e[i].code;
    }
    return 255;
}

static bool styleExcluded(int32_t code)
{
    return (code == 232 || code >= 248) && !specialEnabled(code);
}

static bool firstExcluded(SceneActor *a, int32_t code)
{
    PlayerObject *p = a->player;
    if (styleExcluded(code))
        return true;
    if (code >= 248 && code <= 253 && !bankLoaded())
        return true;
    // Codes 71, 72, 87 and 88 need at least a quarter turn (0x4000) still to go between the
    // player's facing and his target facing.
    if ((code == 71 || code == 72 || code == 87 || code == 88) && turnLeft(p) < 0x4000)
        return true;
    // Codes 22 and 33 are kept for players whose stamina is down to 20 percent or less.
    return (code == 22 || code == 33) && actStaminaPercent(p) > 20;
}

static bool afterExcluded(SceneActor *a, int32_t code)
{
    PlayerObject *p = a->player;
    if (styleExcluded(code))
        return true;
    if (code >= 248 && code <= 253 && !bankLoaded())
        return true;
    return (code == 71 || code == 72 || code == 87 || code == 88) && turnLeft(p) < 0x4000;
}

static bool walkExcluded(SceneActor *a, int32_t code)
{
    PlayerObject *p = a->player;
    if (styleExcluded(code))
        return true;
    uint8_t m = moodOf(p);
    // Codes 31, 116 and 118 are open until the first counted choice while walking, then closed.
    // Moods 7 and 8 may repeat them.
    return (code == 31 || code == 116 || code == 118) && p->keeper.walkChoices != 0 && m != 7 && m != 8;
}

static bool moving(const PlayerObject *p)
{
    // Fast is not enough: facing must also nearly match heading, so a player running sideways or
    // backwards draws from the slow list instead.
    return p->speed > 4096 && mtAngleDiff(p->heading, p->facing) < 767;
}

// Returns a reference, so a pick assigns to it directly. The code stays until something writes
// another, which is what lets a walker or jogger choose an action now and start it frames later at
// its cue.
static uint8_t &code(SceneActor *a) { return a->work->actionTag; }

static void phsPeriodEndFirstPick(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Picks the list by how he is going: 0 when moving(), 2 when his speed is exactly zero, 1 for
    // everything between.
    int32_t kind = moving(p) ? 0 : p->speed == 0 ? 2 : 1;
    int32_t c = phsBehaviourPick(a, kind, firstExcluded);
    int32_t n = (c >= 0 && c < 240) ? phsActionCount(c) : 0;
    // Choices that don't suit fall back to 240, plain walking: actions whose phsActionCount is
    // already past its limit, jogging when he is near the spot or is tired and loses a coin toss,
    // and a repeat of the last code.
    if (((c == 8 || c == 14 || c == 18 || c == 54) && n > 2) || (c == 50 && n > 3))
        c = 240;
    else if (c == 241 && ((tired(p, 20) && mtRandom(2) == 0) || spotNear(p)))
        c = 240;
    else if (c == p->keeper.lastCode)
        c = 240;
    code(a) = uint8_t(c);
}

static void phsPeriodEndAfterActionPick(SceneActor *a)
{
    PlayerObject *p = a->player;
    // A player left in the stand motion gets 129 without a draw, and lastCode is not touched.
    if (mo(p)->motionId == MOT_ID_STAND) {
        code(a) = 129;
        return;
    }
    int32_t c = phsBehaviourPick(a, 3, afterExcluded);
    if (c == 255)
        c = 240;
    else if (c == 241 && ((tired(p, 20) && mtRandom(2) == 0) || spotNear(p)))
        c = 240;
    else if (c == p->keeper.lastCode)
        c = 240;
    else
        p->keeper.lastCode = uint8_t(c);
    code(a) = uint8_t(c);
}

static void phsPeriodEndWalkPick(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t c = phsBehaviourPick(a, 4, walkExcluded);
    // A refused draw returns without writing, so an action picked earlier and still waiting for
    // its cue stays in force. Actions are refused once phsActionCount is no longer zero, and 247
    // is accepted just near the spot.
    if (c == 255 || (c < 240 && phsActionCount(c) != 0) ||
        (c == 241 && ((tired(p, 20) && mtRandom(2) == 0) || spotNear(p))) || (c == 247 && !spotNear(p)) ||
        c == p->keeper.lastCode)
        return;
    code(a) = uint8_t(c);
    // Going on walking or jogging is not counted: it neither blocks a repeat nor uses up the first
    // walk choice that walkExcluded looks at.
    if (c == 240 || c == 241)
        return;
    p->keeper.lastCode = uint8_t(c);
    p->keeper.walkChoices += 1;
}

static void phsPeriodEndJogPick(SceneActor *a)
{
    int32_t c = phsBehaviourPick(a, 5, nullptr);
    if (c == 255 || (c == 247 && !spotNear(a->player)))
        return;
    code(a) = uint8_t(c);
}

// ---------------------------------------------------------------------------
// The spot.

static uint8_t partnerId(const PlayerObject *p, int32_t stage)
{
    static const int8_t first[11] = {2, 2, 3, 2, 6, 6, 7, 6, 9, 10, 9};
    static const int8_t second[11] = {4, 9, 10, 7, 8, 9, 10, 3, 4, 5, 6};
    // The tables hold places within a team, 0 to 10, turned back into ids at the end. Player 5 has
    // i = 4, and first[4] = 6 gives id 7; player 16 has the same i on the other team and gets 18.
    int32_t i = (p->id - 1) % 11;
    int32_t q = (stage == 0 || stage == 3) ? first[i] : second[i];
    return uint8_t(p->id < 12 ? q + 1 : q + 12);
}

void phsPeriodEndSpot(SceneActor *a)
{
    // Besides setting the target, a call can move spotStage on, for this player and for his
    // partner. Callers should therefore expect progress along the route and not treat it as a
    // plain query.
    PlayerObject *p = a->player;
    PhsPeriodWork &w = pw();
    uint8_t m = moodOf(p);
    int32_t team = teamOf(p);
    if ((m >= 3 && m <= 6) || m == 11) {
        float sx = p->posX < 0.0f ? 1.0f : -1.0f;
        float sz = p->posZ < 0.0f ? -1.0f : 1.0f;
        float az = p->posZ < 0.0f ? -p->posZ : p->posZ;
        // The target is 512 units toward the middle in x, and in z out to 8985 on the side he is
        // already on. Past 8729 the excess is stretched by 1.8: z 9729 gives 8729 + 1800 = 10529,
        // so the target stays ahead of him.
        p->targetX = p->posX + 512.0f * sx;
        p->targetZ = sz * (az > 8729.0f ? 8729.0f + 1.8f * (az - 8729.0f) : 8985.0f);
        return;
    }
    if (m == 7 || m == 8) {
        // Moods 7 and 8 follow a route in stages: 0, 2, 3 and 5 go to a partner, 1 and 4 to the
        // team's centroid, and 6 and above straight out to z 10474.8.
        int32_t stage = p->keeper.spotStage;
        if (stage == 1 || stage == 4) {
            // Each place in the team shifts the target by 128 units, so the players line up rather
            // than meet on one point: the fourth of a team aims 384 units from the centroid.
            p->targetX = w.centroid[team][0] - 128.0f * float((p->id - 1) % 11);
            p->targetZ = w.centroid[team][1];
        } else if (stage >= 6) {
            p->targetZ = 10474.8f;
            p->targetX = p->posX;
        } else {
            PlayerObject *q = &motPlayers[partnerId(p, stage)];
            int32_t qi = (q->id - 1) % 11;
            bool pass = (stage == 0 || stage == 3) ? (qi == 2 || qi == 6 || qi == 9)
                                                   : (qi == 4 || qi == 9 || qi == 10 || qi == 7);
            p->targetX = q->posX;
            p->targetZ = q->posZ;
            if (pass)
                q->keeper.spotStage = uint8_t(stage);
        }
        // Within 1000 units (1000000 squared) the stage counts as reached. The new stage takes
        // effect at the next call; the target set now still belongs to the old one.
        if (stage < 6 && sqDist(p, p->targetX, p->targetZ) <= 1000000.0f)
            p->keeper.spotStage = uint8_t(stage + 1);
        return;
    }
    switch (w.aux[team]) {
    // aux 0 to 3 set one axis and leave the other as it was, so the player keeps his earlier
    // target on that axis.
    case 0: p->targetZ = 15712.2f; break;
    case 1: p->targetZ = -15712.2f; break;
    case 2: p->targetX = -24237.0f; break;
    case 3: p->targetX = 24237.0f; break;
    case 4:
        p->targetX = 0.0f;
        p->targetZ = 15712.2f;
        break;
    default:
        if (motIsKeeperId(p->id)) {
            p->targetX = p->side == 0 ? 13209.0f : -13209.0f;
            p->targetZ = 0.0f;
        } else {
            float s = p->side == 0 ? -1.0f : 1.0f;
            p->targetX = p->ai.homeX * s;
            p->targetZ = p->ai.homeZ * s;
        }
        break;
    }
}

static void faceSpot(PlayerObject *p)
{
    // Sets the wanted direction alone; facing itself is left for the walking and turning steps to
    // bring round.
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
}

void phsTopState46Reset(SceneActor *a)
{
    PlayerObject *p = a->player;
    code(a) = 0;
    a->work->sceneByte = 0;
    a->work->actionCode = 0;
    p->keeper.sceneWord = 0;
    p->keeper.lastCode = 0;
    p->keeper.walkChoices = 0;
    p->keeper.spotStage = 0;
    p->keeper.boardsWait = 0;
    p->keeper.groupSlot = 0;
    p->keeper.sceneLoopCount = 0;
    mtPlayerMotionFlagSet(p->id, 0);
    p->bumped = 3;
}

// ---------------------------------------------------------------------------
// Start (sub-states 0-2).

static void startAction(SceneActor *a, int32_t c)
{
    phsActionStart(a, c, 1, 0);
    // The scale has to come after the start, because it multiplies the rate that the start left in
    // the motion.
    mo(a->player)->rate *= rateScale();
}

// The length of a feature of one player's action: 3.5 seconds.
static int32_t featureFrames() { return int32_t(float(fps()) * 3.5f); }

// An action started at its cue is featured one time in four.
static void maybeFeature(PlayerObject *p)
{
    if (mtRandom(4) == 0)
        phsPeriodEndFeature(p, nullptr, 1, featureFrames());
}

static void choose(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    phsPeriodEndFirstPick(a);
    phsPeriodEndSpot(a);
    // Heading is lined up with facing before the new target direction is set, so he leaves along
    // the way he looks.
    p->heading = p->facing;
    faceSpot(p);
    int32_t c = code(a);
    static const uint16_t specials[6] = {1434, 1435, 1438, 1439, 1445, 1444};
    if (c < 240) {
        startAction(a, c);
        p->actSub = S_ACTION;
        phsPeriodEndFeature(p, nullptr, 1, featureFrames());
    } else if (c == 240) {
        p->keeper.sceneWord = 0;
        p->moveStep = 0;
        p->actSub = S_WALK_ON;
    } else if (c == 241) {
        p->keeper.sceneWord = mtRandom(fps());
        p->actSub = S_JOG_ENTRY;
    } else if (c >= 248 && c <= 253) {
        // The table is indexed from 248, so 252 plays 1445 and 253 plays 1444. Codes 248 to 251
        // run at half rate.
        motBlendTo(mi, specials[c - 248], 0.0f, 8);
        if (c <= 251)
            mi->rate *= 0.5f;
        p->actSub = S_SPECIAL;
        if (mtRandom(2) == 0)
            phsPeriodEndFeature(p, nullptr, 2, int32_t(motFrameCount(mi->motionId)));
    } else {
        // Catches 255 and any other code with no start of its own: he simply walks.
        code(a) = 240;
        p->actSub = S_WALK_ON;
    }
}

static void phsPeriodEndStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    if (matchState.ballHolderId == p->id)
        ballKickSpin(p, p->facing, p->speed / 2, 0);
    if (p->actSub == S_FIRST_DELAY) {
        bool net = mtNet.isActive && mtNet.isActive();
        // A slow or standing player waits up to a fifth of a second at random, so the group
        // doesn't react as one. Fast players and network games get no delay.
        p->keeper.sceneWord = net ? 0 : p->speed < 2049 ? mtRandom(int32_t(float(fps()) * 0.2f)) : 0;
        p->actSub = S_COUNTDOWN;
        uint8_t m = moodOf(p);
        if ((mtPeriodEnd.periodEndFlags & 0x10) && m != 7 && m != 8) {
            phsPeriodEndSpot(a);
            faceSpot(p);
            // With flag 0x10, outside moods 7 and 8, the player is turned to his spot at once and
            // put straight into the walk, skipping the countdown and the first choice.
            p->facing = p->heading = p->targetFacing;
            p->keeper.sceneWord = mtRandom(int32_t(float(fps()) * 0.4f));
            motStart(mi, MOT_ID_WALK, 0.0f);
            float s = motRecTime(mi->record.syncStart), e = motRecTime(mi->record.syncEnd);
            // Starts the walk at a random time between the two sync points so that the players'
            // steps don't coincide. The test keeps an empty or reversed range away from the random
            // draw.
            if (e > s)
                mi->time = s + float(mtRandom(int32_t(e - s)));
            mi->rate *= rateScale();
            p->speed = 1664;
            p->actSub = S_WALK_ON;
        }
        uint16_t id = mi->motionId;
        if (id == 0 || id == MOT_ID_STEP_BACK || id == MOT_ID_STAND || id == MOT_ID_SCENE_REST)
            p->speed = 0;
    } else if (p->actSub == S_COUNTDOWN) {
        if (p->keeper.sceneWord > 0) {
            p->keeper.sceneWord -= 1;
            motStepForward(mi);
            motLoopCycle(mi);
            motApplyMotionSpeed(p);
        } else {
            // The reset clears the values of the previous scene before the first choice reads
            // lastCode and spotStage. The choice below then runs in this same frame.
            phsTopState46Reset(a);
            p->actSub = S_CHOOSE;
        }
    }
    // Also reached from walking and jogging through code 247. That way there is no reset, so
    // lastCode, walkChoices and spotStage carry over into the new choice.
    if (p->actSub == S_CHOOSE)
        choose(a);
    phsPeriodEndBoards(a);
    mtPlayerMoveStep(p);
}

// ---------------------------------------------------------------------------
// Acting (sub-states 16-20).

static bool oneIn(float n)
{
    // Tested once a frame, n frames give one hit on average: with 0.8 seconds at 60 frames a
    // second k is 48. A k of 1 or less is always a hit, which avoids drawing from an empty range.
    int32_t k = int32_t(n);
    return k <= 1 || mtRandom(k) == 0;
}

static void walkStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    // Taken before the sub-state can change below, so the frame that moves from S_WALK_ON to
    // S_TO_SPOT still returns early and the walk choices begin on the next one.
    bool toSpot = p->actSub == S_TO_SPOT;
    if (p->keeper.sceneWord > 0) {
        p->keeper.sceneWord -= 1;
        p->targetFacing = p->facing;
    } else {
        // The spot is worked out again once he has nearly finished turning. On the way to the spot
        // the new direction goes through a step of 0x1000 so he curves, while S_WALK_ON takes the
        // full bearing and may need the turning action.
        if (turnLeft(p) < 0x100) {
            phsPeriodEndSpot(a);
            uint16_t b = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
            p->targetFacing = toSpot ? uint16_t(mtAngleTurnToward(b, p->facing, 0x1000)) : b;
        }
        if (turnLeft(p) > (toSpot ? 0x3000 : 0x2000)) {
            // The turn is played at the action's own rate.
            code(a) = 131;
            phsActionStart(a, 131, 1, 0);
            p->actSub = S_ACTION;
            return;
        }
        p->actSub = S_TO_SPOT;
    }
    uint16_t before = mi->motionId;
    motStepForward(mi);
    actCycleMoveStep(p, p->targetFacing);
    // A changed motion id means the cycle went on to a new motion: it is blended in over 8 frames
    // and gets a fresh rate scale.
    if (mi->motionId != before) {
        motBlendSelf(mi, 8);
        mi->rate *= rateScale();
    }
    if (!toSpot)
        return;
    if (oneIn(float(fps()) * 0.8f))
        phsPeriodEndWalkPick(a);
    int32_t c = code(a);
    if (c < 240 && phsActionCueReached(a, c)) {
        p->targetFacing = p->facing;
        startAction(a, c);
        maybeFeature(p);
        p->actSub = S_ACTION;
    } else if (c == 241) {
        p->keeper.sceneWord = mtRandom(fps());
        p->actSub = S_JOG_ENTRY;
    } else if (c >= 242 && c <= 244) {
        static const int32_t phases[3] = {4117, 7647, 2647};
        static const uint16_t motions[3] = {1126, 1127, 1043};
        // The code waits here, frame after frame, until the walk reaches the phase that belongs to
        // it; 242 starts motion 1126 at phase 4117.
        if (motIsAtPhase(mi, phases[c - 242])) {
            motStart(mi, motions[c - 242], 0.0f);
            p->actSub = S_SPECIAL;
            maybeFeature(p);
        }
    } else if (c == 247) {
        p->actSub = S_CHOOSE;
    }
    // The group try follows the walking motion, not the sub-state: a code
    // that has just sent him on still lets him join his slot this frame.
    if (mi->motionId == MOT_ID_WALK)
        phsPeriodEndTryGroup(p);
}

static void special(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    phsMotionSteer(a);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    int32_t c = code(a);
    // Read before any motion is started below, because it belongs to the record of the motion that
    // has just finished.
    uint16_t follow = uint16_t(mi->record.followPhase % 10000);
    switch (c) {
    case 242: motStartAtPhase(mi, MOT_ID_WALK, 7647); break;
    case 243: motStartAtPhase(mi, MOT_ID_WALK, 8235); break;
    case 244: motStartAtPhase(mi, MOT_ID_WALK, 4705); break;
    case 248: case 249: case 250: motStartAtPhase(mi, MOT_ID_WALK, follow); break;
    case 251: motStartAtPhase(mi, MOT_ID_STAND, follow); break;
    case 252: motStartAtPhase(mi, MOT_ID_WALK, 3235); break;
    case 253: motStart(mi, MOT_ID_STAND, 0.0f); break;
    default: return;
    }
    p->actSub = S_WALK_ON;
}

static void actionChain(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    // Entering S_ACTION with a code but no running action starts it here, before the step.
    if (w->actionCode == 0 && code(a) != 0 && code(a) < 240)
        phsActionStart(a, code(a), 1, 0);
    // While the action still runs, a new one can be picked and started at its cue, which chains
    // actions without going back to walking.
    if (!phsActionStep(a)) {
        if (oneIn(float(fps()) * 0.8f) && turnLeft(p) < 0x100)
            phsPeriodEndWalkPick(a);
        int32_t c = code(a);
        if (c < 240 && phsActionCueReached(a, c)) {
            p->targetFacing = p->facing;
            startAction(a, c);
            maybeFeature(p);
        }
        return;
    }
    // A player still well off his target direction may draw one more action; otherwise he goes
    // straight on to walking or jogging.
    if (turnLeft(p) > 0x200) {
        phsPeriodEndAfterActionPick(a);
        if (code(a) < 240) {
            // The action chosen after a chain plays at its own rate, like
            // the walkers' turn: no rate scale is drawn.
            faceSpot(p);
            phsActionStart(a, code(a), 1, 0);
            return;
        }
    }
    // The result here decides the gait and overwrites the code: a 241 just picked still becomes
    // 240 when phsWalkStep returns 0.
    switch (phsWalkStep(a)) {
    case 0:
        code(a) = 240;
        p->moveStep = 0;
        p->actSub = S_WALK_ON;
        break;
    case 1:
    case 2:
        code(a) = 241;
        p->moveStep = 0;
        p->actSub = S_JOG_ENTRY;
        break;
    default: break;
    }
}

static void phsPeriodEndAct(SceneActor *a)
{
    PlayerObject *p = a->player;
    switch (p->actSub) {
    case S_ENTER: p->actSub = S_WALK_ON; break;
    case S_SPECIAL: special(a); break;
    case S_ACTION: actionChain(a); break;
    case S_WALK_ON:
    case S_TO_SPOT: walkStep(a); break;
    default: break;
    }
    // Runs before the move step, so a stop at the boards has already zeroed the speed when the
    // player is moved.
    phsPeriodEndBoards(a);
    phsPeriodEndGroupAvoid(a);
    mtPlayerMoveStep(p);
    if (gameSettings.currentPeriod != 0) {
        int32_t t = teamOf(p);
        // A level score counts as not leading, so both teams get expression 1 then.
        phsPeriodEndExpression(p, mtTeamScore(t, 1) > mtTeamScore(t ^ 1, 1) ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------
// Jogging (sub-states 48-51).

static void phsPeriodEndGait(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    uint16_t before = mi->motionId;
    switch (p->actSub) {
    case S_JOG_ENTRY:
        // Already in one of the motions 1032 to 1036, he skips the wait and jogs on in it;
        // celebMotion remembers which, for the steps that follow.
        if (before >= 1032 && before <= 1036) {
            motStepForward(mi);
            motLoopCycle(mi);
            actCycleMoveStepSpecial(p, p->targetFacing, before);
            a->work->celebMotion = before;
            p->actSub = S_JOG;
            break;
        }
        motStepForward(mi);
        actCycleMoveStep(p, p->targetFacing);
        if (p->keeper.sceneWord > 0)
            p->keeper.sceneWord -= 1;
        // The jog begins from the walk motion alone, so he may walk on past the end of the
        // countdown. Below 15 percent stamina he has an even chance of staying a walker.
        if (p->keeper.sceneWord == 0 && mi->motionId == MOT_ID_WALK) {
            if (tired(p, 15) && mtRandom(2) == 0) {
                p->actSub = S_WALK_ON;
            } else {
                motStart(mi, MOT_ID_SUB_WALK, 0.0f);
                a->work->celebMotion = MOT_ID_SUB_WALK;
                p->actSub = S_JOG;
            }
        }
        break;
    case S_JOG_ACTION:
        if (phsActionStep(a)) {
            // A short wait of 2 frames up to about a quarter second: at 60 frames a second, 2 to
            // 16.
            p->keeper.sceneWord = mtRandom(fps() >> 2) + 2;
            p->moveStep = 0;
            p->actSub = S_JOG_ENTRY;
        }
        break;
    case S_JOG_SPECIAL:
        phsMotionSteer(a);
        motStepForward(mi);
        if (motIsFinished(mi) && (code(a) == 245 || code(a) == 246)) {
            code(a) = 241;
            motStartAtPhase(mi, MOT_ID_SPECIAL_CYCLE, 5000);
            a->work->celebMotion = MOT_ID_SPECIAL_CYCLE;
            p->actSub = S_JOG;
        }
        break;
    default: {
        // Unlike walkStep, this recomputes the spot on every frame once the countdown is over,
        // with the same 0x1000 step.
        if (p->keeper.sceneWord < 1) {
            phsPeriodEndSpot(a);
            uint16_t b = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
            p->targetFacing = uint16_t(mtAngleTurnToward(b, p->facing, 0x1000));
        } else {
            p->keeper.sceneWord -= 1;
            p->targetFacing = p->facing;
        }
        motStepForward(mi);
        motLoopCycle(mi);
        actCycleMoveStepSpecial(p, p->targetFacing, a->work->celebMotion ? a->work->celebMotion : MOT_ID_SUB_WALK);
        if (oneIn(float(fps()) * 0.8f))
            phsPeriodEndJogPick(a);
        int32_t c = code(a);
        // Codes below 240 come from the jog lists of moods 7 and 8; the other moods list just 241
        // and keep jogging.
        if (c < 240 && phsActionCueReached(a, c)) {
            p->targetFacing = p->facing;
            startAction(a, c);
            p->actSub = S_JOG_ACTION;
        } else if (c == 245 && motIsAtPhase(mi, 9500)) {
            motStart(mi, MOT_ID_PERIOD_END_JOG, 0.0f);
            p->actSub = S_JOG_SPECIAL;
        } else if (c == 246 && motIsAtPhase(mi, 4500)) {
            motStart(mi, MOT_ID_PERIOD_END_WALK, 0.0f);
            p->actSub = S_JOG_SPECIAL;
        } else if (c == 247) {
            p->actSub = S_CHOOSE;
        }
        phsPeriodEndTryGroup(p);
        break;
    }
    }
    // One place blends every motion change made above, by comparing with the id held on entry.
    if (mi->motionId != before)
        motBlendSelf(mi, 6);
    phsPeriodEndBoards(a);
    phsPeriodEndGroupAvoid(a);
    mtPlayerMoveStep(p);
}

// ---------------------------------------------------------------------------
// The boards.

void phsPeriodEndBoards(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t &wait = p->keeper.boardsWait;
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // A player beyond the touchline at z 8729 is left alone; at the other
    // touchline the boards still turn him back.
    if (p->posZ > 8729.0f || code(a) == 92)
        return;
    // Fast and facing the way he goes, he looks 768 units ahead and turns with action 92.
    // Otherwise boards within 256 units stop him dead and he walks off from a stand.
    if (p->speed >= 2048 && mtAngleDiff8(p->facing, p->heading) <= 32 && actBoardsAhead(p, 768)) {
        phsPeriodEndSpot(a);
        faceSpot(p);
        code(a) = 92;
        phsActionStart(a, 92, 1, 0);
        p->actSub = S_ACTION;
    } else if (actBoardsAhead(p, 256)) {
        phsPeriodEndSpot(a);
        faceSpot(p);
        p->speed = 0;
        motBlendTo(mo(p), MOT_ID_STAND, 0.0f, 6);
        code(a) = 240;
        p->actSub = S_WALK_ON;
    } else {
        return;
    }
    // Four seconds without another test give him time to get clear. The counter is a byte, so the
    // value is capped: 60 frames a second give 240, while 72 would give 288 and is held at 255.
    wait = uint8_t(4 * fps() > 255 ? 255 : 4 * fps());
}

void phsTopState46(PlayerObject *player)
{
    SceneActor *a = phsActorGet(player->id);
    // Both machines of a network game draw the period-end scene alike.
    if (mtNet.isActive())
        mtRandomSeedSet(mtNet.sharedSeed());
    // Tied to player 1 so that the shared work is done on one player's call instead of on each,
    // and before his own sub-state runs.
    if (player->id == 1)
        phsPeriodEndCoordinate();
    switch (player->actSub & 0xF0) {
    case 0x00: phsPeriodEndStart(a); break;
    case 0x10: phsPeriodEndAct(a); break;
    case 0x30: phsPeriodEndGait(a); break;
    case 0x50: phsPeriodEndGroup(a); break;
    default: break;
    }
    actGoalFrameCollide(player);
}
