// The ball over a touchline: one remark on it going out, a remark on the
// thrower once the match names him, and the hand-back to play once the
// throw is taken, leaving a note for the possession remarks.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/data/gamedb.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

namespace {

// Step 0 makes at most one opening remark and arms the watchers, and step 1 runs the watch list on
// each call. One of three watchers is active at a time: tlWaitPlay waits out the stoppage,
// tlTakerWatch introduces the thrower, and tlThrowWatch waits for the throw or goes back to
// tlTakerWatch when the thrower changes. They share state through the context: phaseWord is the
// countdown, and eventByte2 is the thrower already introduced.
enum : int32_t {
    TAKER_WAIT = 30,
    REPEAT_SECONDS = 8,
    TOUCH_THROW = 6,
    KICK_KIND_LONG = 2,
    NOTE_OWN_HALF = 14,
    FLAG_TOUCHLINE = 20,
    ATTR_WORD = 5,
    STAT_ROW_PACKED = 6,
    STAT_RANGE = 10,
    LANGUAGE_FRENCH = 1,
};
constexpr float DEEP_X = -7193.0f;
constexpr float FAR_X = 6681.0f;
constexpr float FINAL_THIRD_X = 7961.0f;
constexpr uint32_t WORD_THROW = 0x40000078;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, WORD_THROW, 1); }
const PlayerObject &actor(int32_t id) { return motPlayers[cmtActorOr1(id)]; }
const PlayerObject &outPlayer() { return actor(matchState.restartRefId); }
// The match names the thrower as its set-piece kicker.
uint8_t thrower() { return matchState.kickerId; }

int32_t tlWaitPlay(void);
int32_t tlTakerWatch(void);
int32_t tlThrowWatch(void);

// ---- the opening candidates ----
int32_t remarkDeep(void)
{
    const PlayerObject &p = outPlayer();
    // The sign turns x into the player's attack frame: with sign -1, an x of 7500 becomes -7500
    // and passes.
    return matchState.stoppageX * cmtSignOf(p) < DEEP_X ? say(335) : 0;
}
int32_t remarkRepeat(void)
{
    const CommentaryContext &c = ctx();
    // At 60 frames a second the window is 480 frames: a gap of 479 passes, 480 does not.
    return c.playFrame - c.throwInMark < REPEAT_SECONDS * gameSettings.frameRate ? say(334) : 0;
}
int32_t remarkA(void)
{
    cmtSetSubjectSide(cmtTeamOf(outPlayer()) ^ 1);
    return say(332);
}
int32_t remarkB(void)
{
    cmtSetSubjectSide(cmtTeamOf(outPlayer()) ^ 1);
    return say(333);
}

// Order matters: the first candidate that returns nonzero ends the search, so the conditional
// remarks come before the general ones, and remarkB is tried only when remarkA got nothing.
const CmtFn s_opening[] = {cmtEndlineWide, remarkDeep, remarkRepeat, remarkA, remarkB};

int32_t tlEntry(void)
{
    CommentaryContext &c = ctx();
    for (CmtFn fn : s_opening)
        if (fn())
            break;
    // Stamped after the candidates, because remarkRepeat needs the previous throw-in's frame;
    // stamped earlier, its gap would be 0.
    c.throwInMark = c.playFrame;
    cmtComebackWatchersAdd();
    cmtWatchAdd(tlWaitPlay);
    c.phaseWord = TAKER_WAIT;
    mtStatPackedSum(&c.packedTotals[0], &c.packedTotals[1], STAT_ROW_PACKED, STAT_RANGE);
    cmtFlagSet(FLAG_TOUCHLINE, 1);
    cmtStateSet(1, 1);
    return 0;
}

// The thrower's attribute bit: French reads it from the database's block,
// the others from the match record's copy.
bool attributeBit(const PlayerObject &p)
{
    // The mask keeps the slot within 0-31 and works only while CMT_SQUAD is a power of two.
    const MatchPlayerRecord &r = mtPlayerRecords[cmtTeamOf(p)][p.squadSlot & (CMT_SQUAD - 1)];
    uint32_t w = r.abilityWords[ATTR_WORD];
    if (ctx().language == LANGUAGE_FRENCH) {
        const PlayerAttrBlock *b = dbPlayerAttrBlock(r.dbPlayerId);
        w = b ? b->w[ATTR_WORD] : 0;
    }
    return (w >> 31) != 0;
}

void takerRemark(void)
{
    const PlayerObject &p = actor(matchState.kickerId);
    cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot);
    if (attributeBit(p) && ballObject.posX * cmtSignOf(p) > FAR_X)
        say(336);
}

// ---- the watchers ----
int32_t tlWaitPlay(void)
{
    if (matchState.stoppageHold || mtStatsHoldRestartGet())
        return 0;
    cmtWatchRemove(tlWaitPlay);
    cmtWatchAdd(tlTakerWatch);
    return 0;
}

int32_t tlTakerWatch(void)
{
    CommentaryContext &c = ctx();
    if (!gameSettings.restartPrompt)
        return 0;
    // Counts only while the restart prompt is set: 30 calls bring it to 0 and the next one goes
    // on. The test also keeps the unsigned word from wrapping.
    if (c.phaseWord > 0) {
        c.phaseWord -= 1;
        return 0;
    }
    c.eventByte2 = thrower();
    const PlayerObject &t = actor(thrower());
    cmtSubjectIs(t);
    // tlEnd leaves its note only if this byte is still 0 by then.
    c.eventByte1 = 0;
    takerRemark();
    cmtWatchRemove(tlTakerWatch);
    cmtWatchAdd(tlThrowWatch);
    return 0;
}

void tlEnd(void)
{
    CommentaryContext &c = ctx();
    float x = ballObject.posX * cmtSignOf(actor(matchState.lastTouchers[0]));
    // Written on every ending, so an older note never survives: with eventByte1 at 0, an x of 7000
    // gives 14 and 8000 gives 0.
    c.passNote = x < FINAL_THIRD_X && c.eventByte1 == 0 ? NOTE_OWN_HALF : 0;
    c.eventByte1 = 0;
}

int32_t tlThrowWatch(void)
{
    CommentaryContext &c = ctx();
    // A new thrower restarts the full wait, and tlTakerWatch then records him in eventByte2.
    if (thrower() != c.eventByte2) {
        cmtWatchRemove(tlThrowWatch);
        cmtWatchAdd(tlTakerWatch);
        c.phaseWord = TAKER_WAIT;
        cmtVoiceFlush();
        return 0;
    }
    // Either sign is enough to go on: the throw's contact kind or the match phase being in play.
    if (ballObject.contactKind != TOUCH_THROW && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    if (actor(thrower()).act.kickKind == KICK_KIND_LONG)
        say(337);
    tlEnd();
    cmtReturnToPlay();
    return 0;
}

}  // namespace

void cmtTouchlineStart(void) { ctx().minuteMark = uint8_t(cmtMinute()); }

int32_t cmtPhaseTouchline(void)
{
    // Returning here leaves the watchers' first run to a later call.
    if (ctx().step == 0)
        return tlEntry();
    if (ctx().step == 1)
        cmtWatchRunAll();
    return 0;
}
