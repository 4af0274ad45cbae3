// The start of a player's celebration: his scene bytes are cleared and he
// gets his first sub-state by role (conceding side, running back, chasing,
// walking or running to the nearest) and by the celebration kind, with the
// follow-on code the kind prescribes for when his first stage ends.
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// An id out of range falls back to 0, so the result can be used as an index into motPlayers
// without a further test.
uint8_t phsCelebScorerId() { return matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 0; }
SceneActor *phsCelebScorer() { return phsActorGet(phsCelebScorerId()); }
int32_t phsCelebIsScorer(SceneActor *actor) { return actor->player->id == phsCelebScorerId(); }

int32_t phsCelebConceded(const PlayerObject *player)
{
    // Without an own goal the team other than the kicker's has conceded; with one the comparison
    // flips and it is the kicker's own team, himself included.
    bool otherTeam = (player->team & 1) != (motPlayers[phsCelebScorerId()].team & 1);
    return otherTeam != (matchState.ownGoal != 0);
}

void phsCelebEnter(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    p->keeper.sceneLoopCount = 0;
    p->keeper.pauseSeconds = 0;
    p->keeper.pauseFrames = 0;
    p->actPending = CELEB_FOLLOW_NONE;
    p->keeper.sceneWord = 0;
    w->goPhase = 0;
    w->goStep = 0;
    w->goMirror = 0;
    // The action bytes: the tag and the turn byte after it, which the
    // period-end and shoot-out scenes leave behind.
    w->actionTag = 0;
    w->sceneByte = 0;
    // This comes last because it may write actPending and the loop counter, which the clearing
    // above would wipe out.
    phsCelebAssignStart(actor);
}

// A team-mate running back toward his own goal near the scorer's end line:
// his body faces the goal (his facing, not his move direction).
static bool runningBack(const PlayerObject *p, const PlayerObject *s)
{
    // Side 0 runs toward x = -13465 and the other side toward +13465; the facing may be up to 67.5
    // degrees off that line.
    float gx = -13465.0f * (p->side ? -1.0f : 1.0f);
    int32_t L = mtAngleTo(p->posX, p->posZ, gx, 0.0f);
    float ax = std::fabs(p->posX);
    return p->speed > 1664 && mtAngleDiff(p->facing, L) < 12288 && ax > std::fabs(s->posX) - 512.0f &&
           ax > 10649.0f && ax < 12953.0f && std::fabs(p->posZ) < 2344.0f;
}

// The first sub-state of a celebrating team-mate (not the scorer).
static void mateStart(SceneActor *actor, const PlayerObject *s)
{
    PlayerObject *p = actor->player;
    if (runningBack(p, s)) {
        // The target lies 512 straight ahead along his facing, so he carries on the way his body
        // points.
        p->targetX = p->posX + float(mtCosMul(p->facing, 512));
        p->targetZ = p->posZ + float(mtSinMul(p->facing, 512));
        phsCelebBehaviourSet(actor, 3, 0, 0, 1208, 0);
        p->actSub = 11;
        return;
    }
    if (matchState.ownGoal) {
        p->actSub = 145;
        return;
    }
    uint8_t k = s->nearList[s->side][phsRecords.celebPath.mood < 11 ? phsRecords.celebPath.mood : 10];
    // The mood, capped at 10, picks a rank in the scorer's list for his own side, and players
    // closer than the one at that rank give chase. An empty rank lets everyone chase; testing it
    // first keeps MT_NO_ACTOR from being used as an index.
    bool nearer = k == MT_NO_ACTOR || s->playerDistSq[p->id] < s->playerDistSq[k];
    if (nearer) {
        uint8_t code = phsCelebChaseCode(actor);
        p->actSub = code;
        uint8_t m = code == 7 ? 4 : code == 9 ? 2 : code == 10 ? 1 : 3;
        phsCelebBehaviourSet(actor, m, -1, 0, 0, 1);
    } else if (p->speed <= 1664) {
        p->actSub = 128;
    } else {
        phsCelebBehaviourSet(actor, 2, 0, 0, 0, 0);
        p->actSub = 129;
    }
}

// One row ties a celebration kind to the scorer's first sub-state and to the code stored in
// actPending for others. A follow of 0 leaves actPending as phsCelebEnter set it.
struct KindStart {
    uint8_t  kind;
    uint8_t  scorerSub;   // 0 none
    uint8_t  follow;      // 0 none
    uint8_t  allOthers;   // 1: the follow-on goes to every other player, 0: to the mates
};

static const KindStart kKindStarts[] = {
    {0, 208, 208, 1},  {1, 26, 26, 0},    {2, 66, 66, 1},    {3, 212, 212, 1},  {4, 33, 33, 0},
    {5, 21, 21, 0},    {6, 15, 15, 0},    {8, 95, 95, 0},    {9, 100, 100, 0},  {10, 38, 38, 0},
    {11, 85, 85, 0},   {12, 46, 46, 0},   {13, 56, 56, 0},   {14, 80, 83, 1},   {43, 150, 153, 0},
    {57, 162, 165, 1}, {65, 167, 169, 1}, {66, 171, 175, 1}, {71, 177, 180, 1}, {81, 147, 149, 1},
    {15, 111, 0, 0},   {16, 111, 0, 0},   {17, 111, 0, 0},   {18, 111, 0, 0},   {23, 111, 0, 0},
    {31, 111, 0, 0},   {34, 122, 0, 0},   {54, 122, 0, 0},   {35, 126, 0, 0},   {45, 119, 0, 0},
    {46, 119, 0, 0},   {51, 119, 0, 0},   {55, 155, 0, 0},   {73, 190, 0, 0},   {80, 193, 0, 0},
    {82, 197, 0, 0},   {83, 201, 0, 0},
};

static bool performsSolo(uint8_t k)
{
    static const uint8_t kSolo[] = {27, 28, 29, 30, 36, 37, 38, 39, 40, 41, 52, 58, 60, 64, 68, 74, 76};
    for (uint8_t s : kSolo)
        if (s == k)
            return true;
    return false;
}

// Two 7-bit fields, at bits 4 and 11, are compared: 21 << 4 = 336 matches in the first, 21 << 11 =
// 43008 in the second. A player without a record counts as 0 and does not match.
static bool hasCeleb21(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    uint32_t w = rec ? rec->celebrations : 0;
    return ((w >> 4) & 0x7f) == 21 || ((w >> 11) & 0x7f) == 21;
}

static void kind72Start(SceneActor *actor, const PlayerObject *s)
{
    PlayerObject *p = actor->player;
    CelebState &st = phsRecords.celebState;
    if ((p->team & 1) != (s->team & 1))
        return;
    // 0 stands for not chosen yet, so the first player of the scoring side to come here fills it
    // in for those after him.
    if (st.mainActor == 0)
        st.mainActor = matchState.kickerId;
    if (p->id == st.mainActor) {
        p->actSub = 181;
        return;
    }
    if (p == s) {
        p->actSub = 186;
        return;
    }
    p->actPending = 186;
    CelebPath &path = phsRecords.celebPath;
    // At most one mate starts at once, the first in call order to qualify; the counter turns the
    // others away and they keep only the pending code.
    if (st.mainActor == s->id && path.kind72Runners == 0 && p->outfield != 0 && std::fabs(p->posX) < 6732.5f) {
        p->actSub = 186;
        path.kind72Runners = 1;
    }
}

static void kindStart(SceneActor *actor, const PlayerObject *s)
{
    PlayerObject *p = actor->player;
    uint8_t k = phsRecords.celebState.kind;
    bool isScorer = p == s;
    bool mate = !isScorer && (p->team & 1) == (s->team & 1);
    if (k == PHS_CELEB_KIND_FETCH_BALL) {
        kind72Start(actor, s);
        return;
    }
    if (k == PHS_CELEB_KIND_OWN_GOAL) {
        if ((p->team & 1) != (s->team & 1))
            p->actSub = 145;
        return;
    }
    if (k == 56) {
        if (isScorer)
            p->actSub = 159;
        else if (mate)
            p->actPending = hasCeleb21(p) ? 159 : 9;
        return;
    }
    // Returning here leaves the sub-state given by role untouched.
    if (k > 83 || k == 7)
        return;
    for (const KindStart &e : kKindStarts) {
        if (e.kind != k)
            continue;
        if (isScorer) {
            p->actSub = e.scorerSub;
            // This relies on the counter having been cleared before the assignment, not after it.
            if (k == 14)
                p->keeper.sceneLoopCount = 2;
        } else if (e.follow != 0 && (e.allOthers || mate)) {
            p->actPending = e.follow;
        }
        return;
    }
    if (isScorer)
        p->actSub = performsSolo(k) ? 113 : 116;
}

void phsCelebAssignStart(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = &motPlayers[phsCelebScorerId()];
    if (phsCelebConceded(p))
        p->actSub = phsCelebLoserReactChoose(actor);
    else if (p != s)
        mateStart(actor, s);
    // Runs after the role assignment so that the kind can override it. Where the kind writes
    // nothing, the role's sub-state stands.
    kindStart(actor, s);
}
