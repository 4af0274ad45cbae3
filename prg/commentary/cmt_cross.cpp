// The cross and corner remarks: the cross runner gathers the proposal of
// each of five cross rules (one a run) and hands over to a follow-up that
// speaks 18 frames later unless the ball was played on; the early cross
// has its own watcher; the corner runner tries four corner rules until one
// is said.
#include "prg/commentary/cmt_open.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"

#include <cmath>

namespace {

// Turns a cross or a corner into a remark, one rule per run. cmtCrossRunner lets all five cross
// rules fill c.crossProposals, then hands over to cmtCrossFollow, which says the first one
// accepted, and to cmtCrossReset, which forgets the crosses once the ball is back in midfield.
// cmtCornerRunner stores nothing: it speaks as soon as a rule proposes and stops at the first
// remark accepted. Both runners step c.ruleCursor and must leave it at 0.
enum : int32_t {
    G = CMT_GROUP_NONE,
    CROSS_RULES = 5,
    CORNER_RULES = 4,
    CROSS_WAIT = 18,
    CROSS_AGAIN = 420,
    FLAG_CORNER_SAID = 7,
    CURLED = 48,
};
constexpr float TARGET_Z = 5160.0f;
constexpr float MIDFIELD_X = 6681.0f;

CommentaryContext &ctx() { return cmtCtx(); }
const PlayerObject &newestOwner() { return cmtActor(ctx().ownerHistory[0]); }
// Gives a reference into the context, so callers also write through it. The team is that of the
// newest owner at the moment of the call.
int32_t &lastCross() { return ctx().lastCrossFrame[ctx().ownerSideHistory[0] & 1]; }

int32_t propose(int32_t *pair, uint8_t *keep, int32_t first, int32_t second)
{
    pair[0] = first;
    pair[1] = second;
    *keep = 1;
    return 1;
}

int32_t crossRepeat(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    // A lofted cross within 420 frames of the team's last one: after one at frame 1000, 1419 hits
    // and 1420 does not.
    return c.groundPass == 0 && c.playFrame - lastCross() < CROSS_AGAIN ? propose(pair, keep, 595, G) : 0;
}

int32_t crossGround(void) { return ctx().groundPass == 1 ? 596 : 0; }

int32_t crossCutBack(void)
{
    const PlayerObject &o = newestOwner();
    uint16_t d = cmtAttackAngle(o, ballObject.direction);
    // The ranges mirror each other about 0x8000 (0x10000 - 0x4801 is 0xb7ff), one for each wing; a
    // z of exactly 0 takes the second.
    bool back = cmtMirZ(o) > 0.0f ? cmtIn(d, 0x4801, 0x77ff) : cmtIn(d, 0x8801, 0xb7ff);
    return back ? 597 : 0;
}

int32_t crossLowOrBack(int32_t *pair, uint8_t *keep)
{
    int32_t g = crossGround();
    if (!g)
        g = crossCutBack();
    return g ? propose(pair, keep, g, G) : 0;
}

int32_t crossTarget(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    if (c.groundPass != 0)
        return 0;
    if (std::fabs(c.passToZ) < TARGET_Z)
        return propose(pair, keep, 599, G);
    // Opposite signs mean the ball crosses the middle: from z -9000 to 6000 gives 600, from 9000
    // to 6000 gives nothing.
    if (c.passToZ * c.passFromZ < 0.0f)
        return propose(pair, keep, 600, G);
    return 0;
}

// The team-mate nearest the pass point, in whole units, the first of equals.
int32_t crossBoxMate(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    int32_t first = mtOwnTeamFirstId(newestOwner().id), best = -1, bestDist = 0;
    for (int32_t id = first; id < first + MOT_SIDE_PLAYERS; id++) {
        const PlayerObject &p = motPlayers[id];
        // Cut to whole units, 812.3 and 812.9 count as equal and the lower id stays. The owner
        // himself is not left out of the search.
        int32_t d = int32_t(mtSqrt(mtDistSqF(cmtMirX(p), cmtMirZ(p), c.passToX, c.passToZ)));
        if (best < 0 || d < bestDist) {
            best = id;
            bestDist = d;
        }
    }
    const PlayerObject &m = motPlayers[best];
    if (!cmtInBox(cmtMirX(m), cmtMirZ(m), 1))
        return 0;
    // The subject is set while proposals are still being gathered, even if cmtCrossFollow later
    // says another rule's group.
    cmtSetSubjectPlayer(cmtTeamOf(m), m.squadSlot);
    return propose(pair, keep, 601, G);
}

int32_t crossLofted(int32_t *pair, uint8_t *keep)
{
    return ctx().groundPass == 0 ? propose(pair, keep, 603, 602) : 0;
}

// The order is the priority, since cmtCrossFollow reads the proposals from the front: an accepted
// 595 hides a 599.
const CmtPairRule s_crossRules[CROSS_RULES] = {crossRepeat, crossLowOrBack, crossTarget, crossBoxMate, crossLofted};

int32_t cornerFirstTouch(int32_t *pair, uint8_t *keep)
{
    if (ctx().touchKindHistory[0] != 1)
        return 0;
    ctx().passNote = 0;
    return propose(pair, keep, 569, G);
}

int32_t cornerLate(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    int32_t g;
    // Once the clock is over, 565 takes the place of the draw, unless FLAG_CORNER_SAID is set.
    // Otherwise 573 is one of the two choices wherever the ball goes, and only the other one
    // depends on the target.
    if (cmtClockOver() && !cmtFlagTest(FLAG_CORNER_SAID)) {
        g = 565;
    } else {
        int32_t r = cmtRandom(2);
        if (std::fabs(c.passToZ) < TARGET_Z)
            g = r ? 571 : 573;
        else if (c.passToZ * c.passFromZ > 0.0f)
            g = r ? 570 : 573;
        else
            g = r ? 573 : 572;
    }
    return propose(pair, keep, g, pair[1]);
}

int32_t cornerBall(int32_t *pair, uint8_t *keep)
{
    return propose(pair, keep, ballObject.curveCount >= CURLED ? 567 : 565, pair[1]);
}

int32_t cornerPair(int32_t *pair, uint8_t *keep) { return cmtRandom(2) ? propose(pair, keep, 574, 575) : 0; }

const CmtPairRule s_cornerRules[CORNER_RULES] = {cornerFirstTouch, cornerLate, cornerBall, cornerPair};

}  // namespace

int32_t cmtCrossRunner(void)
{
    CommentaryContext &c = ctx();
    if (c.ruleCursor >= 0 && c.ruleCursor < CROSS_RULES) {
        CommentaryContext::CrossProposal &e = c.crossProposals[c.ruleCursor];
        // Entries are reused from cross to cross, so each is emptied first. A rule that misses
        // leaves 1163, which cmtSay refuses, and the follow-up moves on to the next entry.
        e.group[0] = e.group[1] = G;
        e.keep = 1;
        s_crossRules[c.ruleCursor](e.group, &e.keep);
        c.ruleCursor += 1;
    }
    if (c.ruleCursor < CROSS_RULES)
        return 0;
    c.crossWait = CROSS_WAIT;
    c.ruleCursor = 0;
    // Stamped only after all the rules have run; any earlier and crossRepeat would measure this
    // cross against itself.
    lastCross() = c.playFrame;
    cmtPendingRemove(cmtCrossRunner);
    cmtPendingAdd(cmtCrossReset);
    cmtPendingAdd(cmtCrossFollow);
    return 0;
}

int32_t cmtCrossFollow(void)
{
    CommentaryContext &c = ctx();
    // The wait falls by the number of pending entries: with two of them, 18 is gone on the ninth
    // run.
    c.crossWait -= int32_t(c.pendingCount);
    if (c.crossWait > 0) {
        if (c.ownerHistory[0] != c.passerId)
            cmtPendingRemove(cmtCrossFollow);   // played on: passed over
        return 0;
    }
    for (const CommentaryContext::CrossProposal &e : c.crossProposals) {
        if (cmtSay(e.group[0], CMT_WORD_PLAIN, e.keep)) {
            cmtSay(e.group[1], CMT_WORD_BUSY_OK, e.keep);
            break;
        }
    }
    // Removed even when every proposal was refused, so a cross gets a single attempt, unlike
    // cmtIpDeferredSay, which keeps asking.
    cmtPendingRemove(cmtCrossFollow);
    return 0;
}

int32_t cmtCrossReset(void)
{
    // Until the ball is this close to the middle the stamps stay, so crossRepeat can hit only
    // within one spell of attack.
    if (std::fabs(ballObject.posX) < MIDFIELD_X) {
        ctx().lastCrossFrame[0] = ctx().lastCrossFrame[1] = CMT_NEVER;
        cmtPendingRemove(cmtCrossReset);
    }
    return 0;
}

int32_t cmtEarlyCrossWatch(void)
{
    CommentaryContext &c = ctx();
    if (!cmtSay(598, CMT_WORD_PLAIN, 1)) {
        uint8_t keep = 0;
        if (cmtRuleWingPlay(c.remarkPair, &keep))
            cmtSay(c.remarkPair[0], CMT_WORD_PLAIN, keep);
        lastCross() = c.playFrame;
    }
    cmtPendingRemove(cmtEarlyCrossWatch);
    return 0;
}

int32_t cmtCornerRunner(void)
{
    CommentaryContext &c = ctx();
    bool ended = false;
    if (c.ruleCursor >= 0 && c.ruleCursor < CORNER_RULES) {
        uint8_t keep = 1;
        // A proposal that cmtSay refuses counts as a miss, and the next rule gets its turn on the
        // next run.
        if (s_cornerRules[c.ruleCursor](c.remarkPair, &keep) && cmtSay(c.remarkPair[0], CMT_WORD_PLAIN, keep)) {
            cmtSay(c.remarkPair[1], CMT_WORD_BUSY_OK, keep);
            ended = true;
        }
        c.ruleCursor += 1;
    }
    if (ended || c.ruleCursor >= CORNER_RULES) {
        c.ruleCursor = 0;
        cmtPendingRemove(cmtCornerRunner);
    }
    return 0;
}
