// The remarks that mark the match clock: a table of twelve, each for a
// span of minutes and sharing a done-slot with the others of its minute,
// tried one entry a frame while a restart waits with the clock running;
// a remark is said once the ball has been deep and come back towards the
// centre.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/rules.h"

#include <cmath>
#include <cstring>

namespace {

enum : int32_t {
    KICKOFF_SPACING = 30,        // frames after the kick-off remark
    ADDED_LAST_OWN = 5,          // the added minutes with a group of their own
    ADDED_ALSO_LATE = 4,         // from these on the late remark follows
};
constexpr int32_t G = CMT_GROUP_NONE;
constexpr float ARM_X = 7193.0f;       // the ball has been deep
constexpr float READY_X = 6169.0f;     // and is back towards the centre
constexpr float CALM_X = 7961.0f;      // the minute remarks wait while it is deeper

struct TimedEntry {
    int32_t (*remark)(int32_t entry);
    uint8_t firstMinute, lastMinute, slot;
};

int32_t minute(int32_t e) { return cmtTimedMinuteRemark(e); }
int32_t comp(int32_t) { return cmtTimedCompRemark(); }
int32_t knockout(int32_t) { return cmtTimedKnockoutRemark(); }
int32_t goalless(int32_t) { return cmtTimedGoallessRemark(); }
int32_t endNear(int32_t) { return cmtTimedEndNearRemark(); }
int32_t added(int32_t) { return cmtTimedAddedRemark(); }

const TimedEntry s_table[CMT_TIMED_ENTRIES] = {
    {minute, 15, 15, 0}, {minute, 30, 30, 1}, {minute, 30, 30, 1}, {minute, 40, 40, 2},
    {minute, 60, 60, 3}, {minute, 72, 73, 4}, {minute, 75, 75, 4}, {comp, 85, 85, 5},
    {knockout, 90, 90, 6}, {goalless, 90, 90, 6}, {endNear, 90, 90, 6}, {added, 90, 90, 6},
};
const int16_t s_minuteGroups[7] = {1137, 1138, 1139, 1140, 1141, 1142, 1143};

// The done-slots of each language (setting 5 shares language 0's).
uint8_t s_done[CMT_LANGUAGES][CMT_TIMED_DONE_BYTES];

CommentaryContext &ctx() { return *cmtGetContext(); }
uint8_t *doneBytes(void) { return s_done[ctx().language < CMT_LANGUAGES ? ctx().language : 0]; }

float ballAbsX(void) { return std::fabs(ballObject.posX); }
bool knockoutType(void) { return ctx().compType == CMT_TYPE_TIE_AWAY || ctx().compType == CMT_TYPE_KNOCKOUT; }
bool regularTimeOver(void) { return matchState.periodFramesLeft == 0; }

int32_t sayMinute(int32_t group) { return cmtSay(group, CMT_WORD_MINUTE, 0); }
int32_t sayLate(int32_t group) { return cmtSay(group, CMT_WORD_LATE, 0); }

// The group of a stage the knockout remarks name.
int32_t stageGroup(const int16_t *groups)
{
    switch (cmtCompStage()) {
    case 3: return groups[0];
    case 4: return groups[1];
    case 5: return groups[2];
    case 8: return groups[3];
    default: return G;
    }
}

}  // namespace

int32_t cmtTimedReset(void)
{
    std::memset(doneBytes(), 0, CMT_TIMED_DONE_BYTES);
    ctx().timedArmed = 0;
    return 0;
}

int32_t cmtTimedReady(void) { return ballAbsX() < READY_X && ctx().timedArmed ? 1 : 0; }

int32_t cmtTimedPick(void)
{
    CommentaryContext &c = ctx();
    if (!gameSettings.restartPrompt || !matchState.clockRunning)
        return 0;
    if (c.playFrame - c.kickOffMark < KICKOFF_SPACING)
        return 0;
    int32_t e = c.timedIndex;
    c.timedIndex = (e + 1) % CMT_TIMED_ENTRIES;
    const TimedEntry &t = s_table[e];
    int32_t m = cmtMinute();
    if (m < t.firstMinute || m > t.lastMinute)
        return 0;
    if (ballAbsX() > ARM_X)
        c.timedArmed = 1;
    uint8_t *done = doneBytes();
    if (!cmtTimedReady() || done[t.slot])
        return 0;
    if (t.remark(e)) {
        done[t.slot] = 1;
        c.timedArmed = 0;
    }
    return 0;
}

int32_t cmtTimedMinuteRemark(int32_t entry)
{
    if (entry < 0 || entry > 6 || cmtReplayRunning() || ballAbsX() > CALM_X)
        return 0;
    return sayMinute(s_minuteGroups[entry]);
}

// The 85th minute: in a league or a cup the clock; in a knockout tie the
// stage the subject side is about to reach, which is tried again as long
// as the minute lasts.
int32_t cmtTimedCompRemark(void)
{
    static const int16_t s_stages[4] = {1146, 1147, 1148, 1149};
    if (!knockoutType())
        return sayMinute(1144);
    if (cmtResultFor(cmtSubjectSide()) == 0 && cmtCompStage() > 2) {
        sayMinute(1145);
        sayMinute(stageGroup(s_stages));
    }
    return 0;
}

int32_t cmtTimedKnockoutRemark(void)
{
    static const int16_t s_stages[4] = {G, 1151, 1152, 1153};
    int32_t group = stageGroup(s_stages);
    if (!regularTimeOver() || !knockoutType() || group == G)
        return 0;
    const CommentaryContext &c = ctx();
    for (int32_t side = 0; side < 2; side++)
        if (c.sideHuman[side] && cmtResultFor(side) == 0) {
            cmtSetSubjectSide(side);
            break;
        }
    sayLate(1150);
    return sayLate(group);
}

int32_t cmtTimedGoallessRemark(void)
{
    if (!regularTimeOver() || cmtScore(0) != 0 || cmtScore(1) != 0)
        return 0;
    sayLate(1154);
    return 1;
}

int32_t cmtTimedEndNearRemark(void)
{
    if (!regularTimeOver())
        return 0;
    sayLate(1150);
    return 1;
}

// The added minutes announced: from one to five a group each, more than
// five as five; from four on the late remark follows.
int32_t cmtTimedAddedRemark(void)
{
    static const int16_t s_groups[ADDED_LAST_OWN + 1] = {G, 1155, 1156, 1157, 1158, 1159};
    if (!regularTimeOver())
        return 0;
    int32_t m = int32_t(mtAddedTimeMinutesGet());
    if (sayLate(s_groups[m < ADDED_LAST_OWN ? m : ADDED_LAST_OWN]) && m >= ADDED_ALSO_LATE)
        sayLate(1160);
    return 1;
}
