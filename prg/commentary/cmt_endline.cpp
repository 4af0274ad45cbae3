// The ball over a goal line without a goal: one remark on how it went out
// (a shot or pass gone wide, the keeper's touch, the corner count, the
// goal kick to come), then the corner (CK) or the goal kick (END), which
// hand back to play once the ball is kicked.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/data/db_logic.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

// The STEP values are row numbers in s_steps, so changing one means moving its row. The NEXT
// values are what decide leaves in eventByte4 for the end of the phase.
enum : int32_t {
    NEXT_END = 1,
    NEXT_CORNER = 2,
    RESTART_GOAL_KICK = 5,
    STEP_DECIDE = 0,
    STEP_WIDE = 1,
    STEP_CORNER = 2,
    STEP_GOAL_KICK = 3,
    TOUCH_SHOT = 4,
    TOUCH_KEEPER = 11,
    TOUCH_FRAME = 13,
    KICK_CORNER = 1,
    KICK_GOAL_KICK = 2,
    KEEPER_0 = 1,
    KEEPER_1 = 12,
    LINE_DEFENCE = 1,
    FLAG_FIRST_CORNER = 3,
    AGAIN_MINUTES = 5,
    HARD_SHOT = 30000,
    SHOT_KIND_12 = 12,
    LATE_MINUTE = 89,
    QUIET_AFTER = 75,
    STAT_CORNERS_TABLE = 2,      // the side query E of the corners
    STAT_CORNERS_ENTRY = 5,
};
constexpr float NEAR_POST = 963.0f;
constexpr float WIDE = 3011.0f;
constexpr float HIGH_H = 1160.0f;
constexpr float MID_H = 648.0f;
// This limit is negative because heights are: a posY above -432 means the ball is less than 432
// over the ground.
constexpr float LOW_BALL = -432.0f;

// The end-line condition bytes: no match code sets them, so they read 0.
constexpr uint8_t s_endlineHold = 0;
constexpr uint8_t s_endlineCue = 0;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_SET_PIECE, 1); }

const PlayerObject &outPlayer() { return motPlayers[cmtActorOr1(matchState.restartRefId)]; }
// The exit point: its height (y, negative above the ground) and its
// across value (z); x is the goal line itself.
float outPointA() { return ballObject.outY; }
float outPointB() { return ballObject.outZ; }

// ---- step 0 ----
int32_t decide(void)
{
    // The choice between goal kick and corner is stored in eventByte4 now, because cmtPhaseEndline
    // needs it only after the remark step has finished. Returning 0 keeps the phase alive for that
    // step.
    CommentaryContext &c = ctx();
    bool goalKick = matchState.pendingRestart == RESTART_GOAL_KICK;
    c.eventByte4 = goalKick ? NEXT_END : NEXT_CORNER;
    int32_t next;
    if (s_endlineHold)
        next = STEP_WIDE;
    else if (s_endlineCue)
        next = goalKick ? STEP_GOAL_KICK : STEP_CORNER;
    else if (goalKick) {
        // A shot that came off the frame still counts as a shot: a history of 13 then 4 leads to
        // STEP_GOAL_KICK, while 13 after another touch leads to STEP_WIDE.
        uint8_t k0 = c.touchKindHistory[0], k1 = c.touchKindHistory[1];
        next = k0 == TOUCH_SHOT || (k0 == TOUCH_FRAME && k1 == TOUCH_SHOT) ? STEP_GOAL_KICK : STEP_WIDE;
    } else {
        next = STEP_CORNER;
    }
    cmtStateSet(1, next);
    return 0;
}

}  // namespace

// ---- step 1 ----
int32_t cmtEndlineWide(void)
{
    // Speaks only if the player the ball went out from is also the recorded passer. For a through
    // pass it returns 1 even when nothing was pending, so the caller then ends its step without a
    // remark.
    CommentaryContext &c = ctx();
    if (cmtActorOr1(matchState.restartRefId) != c.passerId)
        return 0;
    switch (c.passKind) {
    case RC_PASS_KIND_MIDDLE: case RC_PASS_KIND_LONG: case RC_PASS_KIND_CENTERING: case RC_PASS_KIND_EARLYCROSS:
        return say(cmtRandom(2) != 0 ? 303 : 304);
    case RC_PASS_KIND_THROUGH:
        if (c.throughPending) {
            say(273);
            say(274);
            // Cleared once used, so the pair 273 and 274 is said once for each pending pass.
            c.throughPending = 0;
        }
        return 1;
    default: return 0;
    }
}

namespace {

int32_t wideStep(void)
{
    if (s_endlineHold)
        return 0;
    if (cmtEndlineWide())
        return 1;
    // With no pass remark to make, the next call runs the second column of s_steps, where
    // wideFallback says 540 and ends the phase.
    cmtStateNext(2);
    return 0;
}

int32_t wideFallback(void)
{
    say(540);
    ctx().nextKickKind = KICK_GOAL_KICK;
    return 1;
}

// ---- step 2: the corner list ----
int32_t side(void) { return cmtSubjectSide(); }
int32_t cornersOf(int32_t team)
{
    return mtStatCountUncached(STAT_CORNERS_TABLE, STAT_CORNERS_ENTRY, team, CMT_NONE, 10);
}

int32_t keeperTouch(void)
{
    const CommentaryContext &c = ctx();
    // Three facts must agree: the last touch was by player 1 or 12, it was a keeper's touch, and
    // the touch before it was a shot.
    uint8_t t = c.ownerHistory[0];
    if ((t != KEEPER_0 && t != KEEPER_1) || c.touchKindHistory[0] != TOUCH_KEEPER || c.touchKindHistory[1] != TOUCH_SHOT)
        return 0;
    const PlayerObject &p = outPlayer();
    cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot);
    return say(361);
}
int32_t firstCorner(void)
{
    if (!cmtFlagTest(FLAG_FIRST_CORNER))
        return 0;
    int32_t g = cmtPeriod() != 0 ? 541 : cmtRandom(2) == 0 ? 541 : 542;
    // The flag goes down before the remark is queued, so the first-corner line gets one chance
    // even if it is refused. Group 542 can come up only in period 0.
    cmtFlagSet(FLAG_FIRST_CORNER, 0);
    return say(g);
}
int32_t cornerAgain(void)
{
    const CommentaryContext &c = ctx();
    uint8_t last = c.cornerMinute[side()];
    // CMT_NONE means no earlier corner and must be ruled out before subtracting. A corner in
    // minute 20 makes one in minute 25 count as another so soon, but not one in minute 26.
    return last != CMT_NONE && c.minuteMark - last <= AGAIN_MINUTES ? say(543) : 0;
}
int32_t afterKind3(void) { return ctx().touchKindHistory[1] == 3 ? say(544) : 0; }
int32_t byDefender(void) { return dbPositionLine(outPlayer().outfield) == LINE_DEFENCE ? say(545) : 0; }
int32_t cornerCount(void)
{
    int32_t n = cornersOf(side());
    // One corner gives 546 and nine give 554. The upper bound matters because a tenth would run
    // into 555, which belongs to direction.
    return n >= 1 && n <= 9 ? say(545 + n) : 0;
}
int32_t direction(void) { return say(ctx().eventByte2 == 0 ? 556 : 555); }
int32_t plainCorner(void) { return say(557); }

const CmtFn s_cornerList[] = {keeperTouch, firstCorner, cornerAgain, afterKind3, byDefender, cornerCount, direction,
                              plainCorner};

int32_t cornerStep(void)
{
    CommentaryContext &c = ctx();
    // The subject side has to be set before the list runs, because most of its tests read it
    // through side().
    cmtSetSubjectSide(c.eventByte1 ^ 1);
    for (CmtFn fn : s_cornerList)
        if (fn())
            break;
    // Stored after the list on purpose: cornerAgain compares with the previous corner, and writing
    // the minute earlier would make every gap zero.
    c.cornerMinute[side()] = c.minuteMark;
    return 1;
}

// ---- step 3: the goal kick's chooser ----
int32_t longClearance(void)
{
    const PlayerObject &p = outPlayer();
    float b = outPointB();
    // The cast wraps the sum to 16 bits, so 0xf000 plus 0x4800 becomes 0x3800 and falls inside the
    // first window. The ends of both windows are excluded.
    uint16_t a = uint16_t(ballObject.direction + p.aimDir);
    bool angled = (a > 0x3000 && a < 0x4000) || (a > 0xd000 && a < 0xe000);
    // The exit point and the player must be on the same side of the middle, which the positive
    // product checks, and both more than 963 away from it, with the ball low.
    if (std::fabs(b) > NEAR_POST && b * p.posZ > 0.0f && std::fabs(cmtMirZ(p)) > NEAR_POST &&
        ballObject.posY > LOW_BALL && angled) {
        ctx().eventByte6 = 1;
        return 404;
    }
    return CMT_GROUP_NONE;
}
int32_t hardShot(void)
{
    const CommentaryContext &c = ctx();
    if (c.shotSpeed <= HARD_SHOT || c.shotKind == SHOT_KIND_12)
        return CMT_GROUP_NONE;
    // Group 410 is queued here, before the subject becomes the player, and 409 is returned for
    // goalKickStep to queue, so a hard shot gets two remarks in that order.
    say(410);
    const PlayerObject &p = outPlayer();
    cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot);
    return 409;
}
int32_t byPosition(void)
{
    // attackSign turns the across value to the attacking view, and the height is negated to become
    // positive. Width is tested before height, so a ball both wide and high counts as wide: e of
    // -1500 gives 406 or 408, while e of 500 with h of 800 gives 407 or 408.
    float e = float(ctx().attackSign) * outPointB(), h = -outPointA();
    int32_t r = cmtRandom(2);
    if (std::fabs(e) > WIDE)
        return e >= 0.0f ? (r == 1 ? 411 : 414) : (r == 1 ? 412 : 414);
    if (std::fabs(e) > NEAR_POST)
        return e >= 0.0f ? (r == 1 ? 405 : 408) : (r == 1 ? 406 : 408);
    if (h > HIGH_H)
        return r == 1 ? 413 : 414;
    if (h > MID_H)
        return r == 1 ? 407 : 408;
    return 540;
}

int32_t goalKickStep(void)
{
    int32_t g = longClearance();
    if (g == CMT_GROUP_NONE)
        g = hardShot();
    if (g == CMT_GROUP_NONE)
        g = byPosition();
    say(g);
    return 1;
}

// ---- END: the goal kick taken ----
int32_t endResumeWatch(void);

int32_t endPlayWatch(void)
{
    // A clock that never stopped lets the watch pass once play is back.
    bool resumed = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    if (!resumed && (matchState.clockRunning || mtStatsHoldRestartGet() != 0))
        return 0;
    // The goal kick is followed by two watches in turn. Each watch is polled until its condition
    // holds, and this one replaces itself with endResumeWatch.
    cmtWatchRemove(endPlayWatch);
    cmtWatchAdd(endResumeWatch);
    return 0;
}

bool ballKicked(void)
{
    // All three are needed: somebody has touched the ball, the contact is recorded, and the ball
    // is moving.
    return matchState.lastTouchers[0] != CMT_NONE && ballObject.contactKind != 0 && ballObject.speed != 0;
}

int32_t endResumeWatch(void)
{
    // The kick itself counts only when restartPrompt is set; otherwise the level phase must say
    // that play is on. Outside training the clock must be running as well.
    bool taken = (ballKicked() && gameSettings.restartPrompt) || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    if (!taken || (gameSettings.matchType != CMT_MODE_TRAINING && !matchState.clockRunning))
        return 0;
    ctx().nextKickKind = KICK_GOAL_KICK;
    cmtReturnToPlay();
    return 0;
}

// ---- CK: the corner taken ----
int32_t cornerTaken(void);

const PlayerObject &taker() { return motPlayers[cmtActorOr1(matchState.kickerId)]; }

int32_t ckSubject(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &t = taker();
    int32_t team = cmtTeamOf(t);
    cmtSubjectIs(t);
    // Language 0 counts both sides' corners, the others the taker's side's.
    int32_t n = cmtLanguageIsFirst() ? cornersOf(0) + cornersOf(1) : cornersOf(team);
    // For the rest of this chain minuteMark holds the corner count, which ckMany reads. That is
    // why ckSubject comes first in s_ckChain and why the later tests take the time from cmtMinute.
    // It returns 0 so that the chain goes on.
    c.minuteMark = uint8_t(n);
    return 0;
}
int32_t ckLate(void)
{
    const CommentaryContext &c = ctx();
    int32_t s = side(), m = cmtMinute();
    uint8_t last = c.cornerMinute[s];
    bool close = last != CMT_NONE && m - last <= AGAIN_MINUTES;
    return close && (c.lead[s] == -1 || c.lead[s] == 0) && m == LATE_MINUTE && cmtResultFor(s) != 0 ? say(558) : 0;
}
int32_t ckHome(void)
{
    if (side() != 0 || cmtScore(0) != 0 || matchSetup.supporterLevel[0] == 0 || ballObject.posX >= 0.0f)
        return 0;
    return say(cmtRandom(2) != 0 ? 559 : 564);
}
int32_t ckMany(void)
{
    int32_t m = cmtMinute();
    // The bar rises by two for every full ten minutes: in minute 34 it is 2 * 3 + 2, so eight
    // corners without a goal are needed.
    return ctx().minuteMark >= 2 * (m / 10) + 2 && cmtScore(side()) == 0 ? say(560) : 0;
}
int32_t ckLateScore(void)
{
    int32_t m = cmtMinute(), s = side();
    // Minute 89 with the clock over looks at a one-goal lead either way first, then falls through
    // to the goalless test. Minutes up to 75 stop here, and later ones go straight to the goalless
    // test.
    if (m == LATE_MINUTE && cmtClockOver()) {
        if (ctx().lead[s] == 1)
            return say(561);
        if (ctx().lead[s] == -1)
            return say(562);
    } else if (m <= QUIET_AFTER) {
        return 0;
    }
    return cmtScore(0) == 0 && cmtScore(1) == 0 ? say(563) : 0;
}
int32_t ckPlain(void) { return say(564); }

const CmtFn s_ckChain[] = {ckSubject, ckLate, ckHome, ckMany, ckLateScore, ckPlain};

int32_t cornerWatch(void)
{
    // Nothing is said while the restart is held. Afterwards the chain runs once, since the watch
    // then hands over to cornerTaken.
    if (mtStatsHoldRestartGet() != 0)
        return 0;
    for (CmtFn fn : s_ckChain)
        if (fn())
            break;
    cmtWatchRemove(cornerWatch);
    cmtWatchAdd(cornerTaken);
    return 0;
}

int32_t cornerTaken(void)
{
    CommentaryContext &c = ctx();
    if (!ballKicked() && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    c.nextKickKind = KICK_CORNER;
    // Cleared here as well, so a corner that got some other remark still uses up the first-corner
    // line.
    cmtFlagSet(FLAG_FIRST_CORNER, 0);
    cmtReturnToPlay();
    c.cornerTime[cmtTeamOf(motPlayers[cmtActorOr1(matchState.lastTouchers[0])])] = c.playFrame;
    return 0;
}

// The step tables: [step][subStep].
const CmtFn s_steps[4][2] = {
    {decide, nullptr}, {wideStep, wideFallback}, {cornerStep, nullptr}, {goalKickStep, nullptr}};

}  // namespace

int32_t cmtPhaseEndline(void)
{
    CommentaryContext &c = ctx();
    // Both indexes are checked before the table is read, and an empty slot or a step that returns
    // 0 leaves the phase as it is for the next call.
    CmtFn fn = c.step < 4 && c.subStep < 2 ? s_steps[c.step][c.subStep] : nullptr;
    if (!fn || fn() == 0)
        return 0;
    uint8_t next = c.eventByte4;
    // The stored choice is cleared before the phase changes, so it cannot be taken for a new one
    // later.
    c.eventByte4 = 0;
    if (next == NEXT_END)
        cmtStateSet(0, CMT_PH_END);
    else if (next == NEXT_CORNER)
        cmtStateSet(0, CMT_PH_CORNER);
    return 0;
}

int32_t cmtPhaseEnd(void) { return cmtSetPieceRun(endPlayWatch); }
int32_t cmtPhaseCorner(void) { return cmtSetPieceRun(cornerWatch); }
