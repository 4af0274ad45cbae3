// The choice of the goal celebration: the kind (1-83, own goal 25) from the
// score, the time, the kind of goal and the scorer's personal celebrations,
// the team-mates' group kind, and each kind's style set and prop.
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/celebration/perform.h"

#include "prg/match/rules/clock.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"


static PhsCelebKindHookFn s_kindHook;

void phsCelebKindHookSet(PhsCelebKindHookFn fn) { s_kindHook = fn; }

static const PlayerObject *scorer() { return &motPlayers[phsCelebScorerId()]; }

static int32_t teamGoals(int32_t team) { return mtTeamScore(team & 1, 0); }

// The scorer's lead after the goal (negative when behind).
static int32_t lead(const PlayerObject *p) { return teamGoals(p->team) - teamGoals(p->team ^ 1); }

static uint32_t periodMinute() { return mtPeriodGameTime() / (uint32_t(gameSettings.frameRate) * 60u); }

int32_t phsLateLead(const PlayerObject *p)
{
    uint8_t period = gameSettings.currentPeriod;
    return lead(p) == 1 && ((period == 1 && periodMinute() > 30) || period >= 2);
}

int32_t phsLateDeficit(const PlayerObject *p)
{
    uint8_t period = gameSettings.currentPeriod;
    return lead(p) == -1 && ((period == 1 && periodMinute() > 30) || period == 2 || period == 3);
}

int32_t phsFirstGoalOfMatch() { return teamGoals(0) + teamGoals(1) == 1; }

// The kind of the last play with the ball: the kick the attack came from, as
// the match engine marks it (the free kick's 8, a pass's 21, the goal line's
// 17 for a ball carried in; 255 after a period start).
uint8_t phsLastPlayKind() { return matchState.kickOrigin; }

int32_t phsSpecialGoal()
{
    uint8_t k = phsLastPlayKind();
    if (k == 21)
        return 1;
    if (k == 8 || k == 15)
        return mtRandom(2) == 0;
    return 0;
}

int32_t phsHatTrick(const PlayerObject *p)
{
    const MatchPlayerStats *r = mtPlayerStatOf(p->id);
    if (!r)
        return 0;
    int32_t n = 0;
    for (uint8_t g : r->goalsBySlot)
        n += g;
    return n == 3;
}

static uint32_t celebrationsOf(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return rec ? rec->celebrations : 0;
}

static bool extraTrait(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return rec && (rec->sceneTrait & 0x02) != 0;
}

// An entry of the personal table as a kind.
static uint8_t personalKind(uint32_t v)
{
    static const uint8_t kTable[48] = {0,  76, 0,  57, 36, 37, 40, 48, 43, 34, 67, 62, 61, 52, 53, 79,
                                       59, 60, 51, 58, 68, 56, 54, 50, 44, 63, 69, 78, 24, 80, 70, 49,
                                       77, 32, 46, 38, 42, 64, 83, 41, 55, 26, 39, 15, 19, 0,  75, 74};
    if (v == 2) {
        static const uint8_t k2[3] = {66, 29, 30};
        return k2[mtRandom(3)];
    }
    if (v == 45)
        return uint8_t(20 + mtRandom(3));
    if (v >= 1 && v <= 47)
        return kTable[v];
    return uint8_t(v);
}

uint8_t phsPersonalCelebration(const PlayerObject *p)
{
    uint32_t w = celebrationsOf(p);
    uint32_t first = (w >> 4) & 0x7f, second = (w >> 11) & 0x7f;
    if (first == 0 && second == 0)
        return PHS_CELEB_KIND_NONE;
    if (!phsHatTrick(p) && mtRandom(100) >= 80)
        return PHS_CELEB_KIND_NONE;
    uint32_t v;
    if (first == 0)
        v = second;
    else if (second == 0)
        v = first;
    else
        v = mtRandom(2) == 0 ? first : second;
    return personalKind(v);
}

uint32_t phsCelebKindStyleSet(uint8_t kind)
{
    static const uint8_t kStyles[84] = {
        129, 65,  115, 129, 129, 66,  129, 129, 129, 129, 112, 72,  73,  117, 67,  129, 129, 129, 129, 70, 85,
        85,  85,  129, 77,  129, 82,  129, 129, 129, 129, 129, 90,  64,  92,  129, 93,  94,  95,  96,  97, 98,
        99,  100, 101, 102, 103, 104, 105, 107, 108, 109, 110, 110, 129, 129, 111, 69,  71,  74,  74,  76, 78,
        89,  113, 79,  114, 68,  91,  81,  80,  119, 120, 83,  102, 88,  106, 84,  86,  87,  118, 99,  116, 75};
    return kind < PHS_CELEB_KIND_NONE ? kStyles[kind] : 129;
}

// The kit style table by the model's kit style byte: kind 73 needs an entry
// below 3, which is then its prop set.
static uint32_t kitEntry(const PlayerObject *p)
{
    static const uint8_t kKit[40] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 3, 3, 1, 1, 1, 1, 1, 1,
                                     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    uint32_t b = phsCelebKitStyleByte(p);
    return b < 40 ? kKit[b] : 3;
}

uint32_t phsCelebVenueLineX()
{
    static const uint16_t kVenues[29] = {0,     0, 14617, 0,     14617, 15129, 15129, 0,     15129, 0,
                                         14617, 14617, 15129, 15129, 0, 0,     0,     15129, 14617, 0,
                                         0,     0, 14617, 0,     0,     15129, 15129, 15129, 15129};
    uint32_t v = phsCelebVenueByte();
    return v < 29 ? kVenues[v] : 0;
}

static bool venueAllows82() { return phsCelebVenueLineX() != 0; }

uint32_t phsCelebKindProp(uint8_t kind)
{
    if (kind == 83)
        return 2;
    if (kind == 73) {
        const PlayerObject *s = scorer();
        return s->outfield == 0 ? 3 : kitEntry(s);
    }
    return 3;
}

static uint8_t fromList(const uint8_t *list, int32_t n) { return list[mtRandom(n)]; }

static uint8_t listFirst(const PlayerObject *s)
{
    static const uint8_t k[10] = {13, 47, 17, 18, 65, 45, 5, 1, 27, 28};
    return fromList(k, extraTrait(s) ? 10 : 8);
}

static uint8_t listLevel()
{
    static const uint8_t k[8] = {10, 13, 47, 11, 65, 12, 1, 73};
    return fromList(k, 8);
}

static uint8_t listOther(const PlayerObject *s)
{
    static const uint8_t k[10] = {71, 14, 16, 23, 45, 81, 5, 31, 27, 28};
    return fromList(k, extraTrait(s) ? 10 : 8);
}

// One draw of a category; single-kind categories report so through *only.
static uint8_t drawCategory(int32_t cat, const PlayerObject *s, bool *only)
{
    static const uint8_t k1[6] = {13, 47, 65, 45, 5, 1};
    static const uint8_t k4[5] = {10, 82, 11, 12, 1};
    static const uint8_t k7[5] = {33, 17, 18, 35, 72};
    *only = false;
    switch (cat) {
    case 0: return listFirst(s);
    case 1: return fromList(k1, 6);
    case 2: *only = true; return 71;
    case 3: return listLevel();
    case 4: return fromList(k4, 5);
    case 6: *only = true; return 72;
    case 7: return fromList(k7, 5);
    default: return listOther(s);
    }
}

static int32_t category(const PlayerObject *s)
{
    int32_t l = lead(s);
    uint8_t period = gameSettings.currentPeriod;
    if (matchState.goldenGoalFlag || phsLateLead(s))
        return 4;
    if (phsLateDeficit(s))
        return 6;
    if (l < 0)
        return 7;
    if (phsSpecialGoal())
        return 2;
    if (phsFirstGoalOfMatch() && period == 0)
        return 0;
    if (phsFirstGoalOfMatch() && period == 1)
        return 1;
    if ((l == 0 && period >= 1) || l == 1 || phsHatTrick(s))
        return 3;
    return 5;
}

uint8_t phsCelebKindPick()
{
    const PlayerObject *s = scorer();
    if (matchState.ownGoal)
        return PHS_CELEB_KIND_OWN_GOAL;
    if (lead(s) >= 0 && !matchState.goldenGoalFlag && !phsLateDeficit(s)) {
        uint8_t k = phsPersonalCelebration(s);
        if (k < PHS_CELEB_KIND_NONE)
            return k;
    }
    int32_t cat = category(s);
    uint8_t prev = phsRecords.scene.celebPrevKind;
    for (;;) {
        bool only;
        uint8_t k = drawCategory(cat, s, &only);
        // A category of one kind has nothing else to give: drawing again
        // would never end after two such goals in a row.
        if (only)
            return k;
        if (k == prev || k > 83 || (k == 73 && kitEntry(s) >= 3) || (k == 82 && !venueAllows82()))
            continue;
        return k;
    }
}

// A load the tests delay: the set arrives that many frames after the kind
// is chosen, as a slow file load would deliver it.
static int32_t s_styleDelay;

void phsCelebStyleLoadDelaySet(int32_t frames) { s_styleDelay = frames > 0 ? frames : 0; }
int32_t phsCelebStyleLoadDelay() { return s_styleDelay; }

void phsCelebStyleLoadTick()
{
    int32_t &wait = phsRecords.celebState.styleLoadWait;
    if (wait <= 0)
        return;
    wait -= 1;
    if (wait == 0)
        motLoadBank(5);
}

int32_t phsCelebKindChoose()
{
    CelebState &st = phsRecords.celebState;
    uint8_t k = phsCelebKindPick();
    if (s_kindHook)
        k = s_kindHook(k);
    phsRecords.scene.celebPrevKind = k;
    st.kind = k;
    st.styleIndex = phsCelebKindStyleSet(k);
    st.propSet = phsCelebKindProp(k);
    st.styleLoadWait = 0;
    if (st.styleIndex < 129) {
        uint32_t file = motGetMotionSetFile(int32_t(st.styleIndex));
        bool held = motIsBankLoaded(5) && motGetBankFile(5) == file;
        if (file != 0 && (s_styleDelay > 0 || !held)) {
            motFreeBank(5);
            motSetBankFile(5, file);
            if (s_styleDelay > 0)
                st.styleLoadWait = s_styleDelay;
            else
                motLoadBank(5);
        }
    }
    // Kinds 73 and 83 show a prop: its set and motion pack start loading
    // now, so that they are there when the performance reaches its cue.
    if (st.propSet > 2)
        return int32_t(st.propSet);
    return mtMdl.celebPropLoad(st.propSet);
}

uint8_t phsCelebGroupKindPick()
{
    const PlayerObject *s = scorer();
    if (matchState.goldenGoalFlag)
        return 9;
    int32_t l = lead(s);
    if (phsLateDeficit(s) || l < -2)
        return 1;
    uint8_t r = uint8_t(mtRandom(3));
    if (phsLateLead(s))
        return uint8_t(r + 5);
    if (l == 0 || l == 1 || phsHatTrick(s))
        return uint8_t(r + 3);
    return uint8_t(r + 2);
}
