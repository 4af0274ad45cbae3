// The remarks that do not stop the phase they come in: an injured player
// back on the pitch, a substitution announced in play and one carried out.
// Frame watchers of the set pieces notice them and hand over to the
// watcher that speaks.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "fs/loader.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/fade.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

// Runs a chain of frame watchers in which each removes itself and adds the next. For a
// substitution, substitutionWatch copies the requests, memberChangeRemark speaks once play has
// settled, and substitutionDoneWatch records the change and puts substitutionWatch back. An injury
// goes from injuryReturnWatch to comebackRemark and ends there. The steps share c.subRequested,
// c.subMade and c.subFrame, and FLAG_ANNOUNCED links them to cmtIpSubstitutionCheck, which
// announces a request during open play. cmtSetPieceRun starts both chains and then drives them.
enum : int32_t {
    CLASS_NONE = 0,
    CLASS_LIGHT = 1,
    SETTLE_FRAMES = 30,
    FLAG_ANNOUNCED = 8,
    RESTART_THROW_IN = 1,
    REQUEST_NO_SCENE = 1,
    EARLY_MINUTE = 24,
    LATE_MINUTE = 60,
    REPEAT_FRAMES = 3600,
    RESULT_AHEAD = 0,
    ACTORS = 23,
    SUB_QUEUE = 7,
};
constexpr float HALFWAY_NEAR = 4364.5f;
constexpr uint32_t WORD_SUB = 0x400000A8;
constexpr uint32_t WORD_ANNOUNCE = 0x70;
// As a signed value this is -65536, so a side without a change is at least 65536 frames in the
// past and fails the REPEAT_FRAMES test.
constexpr int32_t SUB_NONE_FRAME = int32_t(0xffff0000u);
// The substitution hold values of the match: no match code keeps them, so
// they read 0.
constexpr uint8_t s_subHoldByte1 = 0, s_subHoldByte2 = 0;
constexpr uint32_t s_subHoldWord = 0;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, WORD_SUB, 1); }
bool requested(int32_t side) { return matchState.subsPending[side] != 0; }
bool anyRequest() { return requested(0) || requested(1); }
const MatchPlayerRecord &recordOf(const PlayerObject &p)
{
    // The mask keeps the slot inside the squad only while CMT_SQUAD is a power of two.
    return mtPlayerRecords[cmtTeamOf(p)][p.squadSlot & (CMT_SQUAD - 1)];
}

int32_t comebackRemark(void);
int32_t substitutionWatch(void);
int32_t memberChangeRemark(void);
int32_t substitutionDoneWatch(void);

// ---- the injured player's return ----
int32_t injuryReturnWatch(void)
{
    uint16_t id = mtPeople.foul.injuredActor;
    if (gameSettings.restartPrompt || id == CMT_NONE || id == 0)
        return 0;
    if (recordOf(motPlayers[id % ACTORS]).injured != 0)
        return 0;
    cmtWatchRemove(injuryReturnWatch);
    cmtWatchAdd(comebackRemark);
    return 0;
}

int32_t comebackRemark(void)
{
    uint16_t id = mtPeople.foul.injuredActor;
    const PlayerObject &p = motPlayers[id == CMT_NONE ? 1 : id % ACTORS];
    int32_t cls = mtInjuryClass(&recordOf(p));
    // A heavier class says nothing, yet the watcher is still removed below, so the return is
    // judged just once.
    if (cls == CLASS_NONE || cls == CLASS_LIGHT) {
        cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot);
        if (cls == CLASS_NONE) {
            say(488);
            say(489);
        } else {
            say(490);
            say(cmtRandom(2) != 0 ? 491 : 489);
        }
    }
    cmtWatchRemove(comebackRemark);
    return 0;
}

// ---- the substitution carried out ----
int32_t firstGroup(void)
{
    const CommentaryContext &c = ctx();
    // The order decides: two requesting sides beat an early minute, and an early minute beats a
    // repeated change.
    if (c.subRequested[0] && c.subRequested[1])
        return 901;
    if (cmtMinute() <= EARLY_MINUTE)
        return 902;
    for (int32_t s = 0; s < 2; s++) {
        // subMade and subFrame still describe the previous change here, since
        // substitutionDoneWatch writes them only after this remark. A change at frame 20000 gives
        // 903 up to frame 23599 and no longer at 23600.
        if (c.subRequested[s] && c.subMade[s] && c.playFrame - c.subFrame[s] < REPEAT_FRAMES) {
            cmtSetSubjectSide(s);
            return 903;
        }
    }
    return 904;
}

// The formation position code of the player the side's next queued
// substitution takes off (the queue records name squad slots).
int32_t nextOffPositionCode(int32_t side)
{
    // The count of changes already made doubles as the index of the next queue record: after two
    // changes, record 2 is next. A full count of 7 or more has no record and gives 0, which
    // positionGroup turns into no group.
    uint8_t k = matchState.subsMade[side];
    if (k >= SUB_QUEUE)
        return 0;
    uint8_t off = g_teamSheet[side].subs[k].off;
    for (int32_t id = 1; id < ACTORS; id++) {
        const PlayerObject &p = motPlayers[id];
        if (cmtTeamOf(p) == side && p.squadSlot == off)
            return p.outfield;
    }
    return 0;
}

int32_t positionGroup(int32_t code)
{
    if (code >= 1 && code <= 9)
        return 909;
    if (code >= 10 && code <= 14)
        return 911;
    if (code >= 22 && code <= 26)
        return 910;
    if (code >= 27 && code <= 33)
        return 908;
    // Codes 0, 15 to 21 and those above 33 have no group of their own, and secondGroup then falls
    // back to 905.
    return CMT_GROUP_NONE;
}

int32_t secondGroup(void)
{
    const CommentaryContext &c = ctx();
    // When both sides ask, side 0 is the one spoken of.
    int32_t t = c.subRequested[0] ? 0 : c.subRequested[1] ? 1 : -1;
    if (t >= 0 && cmtMinute() >= LATE_MINUTE) {
        cmtSetSubjectSide(t);
        return cmtResultFor(t) == RESULT_AHEAD ? 907 : 906;
    }
    // The position is named only for a single pending change; with two or more, one player's
    // position would not describe them all.
    if (t >= 0 && matchState.subsPending[t] == 1) {
        int32_t g = positionGroup(nextOffPositionCode(t));
        if (g != CMT_GROUP_NONE)
            return g;
    }
    return 905;
}

int32_t substitutionWatch(void)
{
    CommentaryContext &c = ctx();
    int32_t state = mtSubstitutionRequestState();
    if (!anyRequest() || state == 0 || matchState.replayPending != 0 || s_subHoldByte2 != 0 || s_subHoldWord != 0 ||
        gameSettings.restartPrompt)
        return 0;
    // The requests are copied because the remark and substitutionDoneWatch run later and read this
    // copy, not the live counts.
    c.subRequested[0] = uint8_t(requested(0));
    c.subRequested[1] = uint8_t(requested(1));
    cmtWatchRemove(substitutionWatch);
    if (state == REQUEST_NO_SCENE) {
        // Without a scene, only a throw-in gets a remark and carries the chain on. At another
        // restart the chain stops until cmtComebackWatchersAdd starts it again.
        if (matchState.pendingRestart == RESTART_THROW_IN) {
            say(900);
            cmtFlagSet(FLAG_ANNOUNCED, 0);
            cmtWatchAdd(substitutionDoneWatch);
        }
        return 0;
    }
    cmtWatchAdd(memberChangeRemark);
    c.phaseWord = SETTLE_FRAMES;
    return 0;
}

// The remark waits for settled play: no fade, no substitution scene, no
// replay asked for and no file loading.
int32_t memberChangeRemark(void)
{
    CommentaryContext &c = ctx();
    if (!mtFadeIsDone() || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SUBSTITUTION || matchState.replayPending == 1 ||
        !fsLoadAllIdle())
        return 0;
    // Only runs that pass the checks above are counted, so an interruption pauses the wait without
    // restarting it. From 30, the first 29 such runs return and the thirtieth speaks.
    if (c.phaseWord > 0) {
        c.phaseWord -= 1;
        if (c.phaseWord > 0)
            return 0;
    }
    if (cmtVoiceQueued() != 0)
        cmtVoiceFlush();
    say(firstGroup());
    say(secondGroup());
    cmtFlagSet(FLAG_ANNOUNCED, 0);
    cmtWatchRemove(memberChangeRemark);
    cmtWatchAdd(substitutionDoneWatch);
    return 0;
}

int32_t substitutionDoneWatch(void)
{
    CommentaryContext &c = ctx();
    // restartPrompt is the signal that the change is over. substitutionWatch does nothing while it
    // is up, so putting that watcher back now cannot pick up the same moment.
    if (!gameSettings.restartPrompt)
        return 0;
    cmtWatchRemove(substitutionDoneWatch);
    cmtWatchAdd(substitutionWatch);
    // Both sides are rewritten each time, so a side that did not ask loses its earlier change and
    // cannot give 903 next time.
    for (int32_t s = 0; s < 2; s++) {
        c.subFrame[s] = c.subRequested[s] ? c.playFrame : SUB_NONE_FRAME;
        c.subMade[s] = c.subRequested[s] ? 1 : 0;
    }
    return 0;
}

}  // namespace

void cmtComebackWatchersAdd(void)
{
    cmtWatchAdd(injuryReturnWatch);
    cmtWatchAdd(substitutionWatch);
}

int32_t cmtSetPieceRun(CmtFn own)
{
    // The first run only registers the watchers and moves the step on; they run from the next
    // call.
    if (ctx().step == 0) {
        cmtComebackWatchersAdd();
        cmtWatchAdd(own);
        cmtStateNext(1);
        return 0;
    }
    cmtWatchRunAll();
    return 0;
}

// Never set as a phase: the speaking watchers stand in the table.
int32_t cmtPhaseComeback(void) { return comebackRemark(); }
int32_t cmtPhaseMemberChange(void) { return memberChangeRemark(); }

int32_t cmtIpSubstitutionCheck(void)
{
    if (!anyRequest() || cmtFlagTest(FLAG_ANNOUNCED) || s_subHoldByte1 != 0)
        return 0;
    bool counts[2];
    // Only a side not managed by the CPU counts. If both do, side 1 is announced.
    for (int32_t s = 0; s < 2; s++)
        counts[s] = requested(s) && aiCpuManagesSide(s) == 0;
    int32_t side = counts[1] ? 1 : counts[0] ? 0 : -1;
    if (side < 0)
        return 0;
    // The flag is set before the ball's place is checked, so a request made with the ball away
    // from halfway uses up its announcement silently. The watchers clear the flag again.
    cmtFlagSet(FLAG_ANNOUNCED, 1);
    if (std::fabs(ballObject.posX) < HALFWAY_NEAR) {
        cmtSetSubjectSide(side);
        cmtSay(899, WORD_ANNOUNCE, 1);
    }
    return 0;
}
