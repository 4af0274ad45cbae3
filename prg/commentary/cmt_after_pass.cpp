// The remarks after a clearance: five rules tried one a run (the first
// that hits chooses a pair of groups and a delay), three further rules
// after a cross, and the deferred request that speaks the pair once the
// delay has run out, unless the ball has left the passer.
#include "prg/commentary/cmt_open.h"

#include "prg/match/core/match.h"

namespace {

// Picks what to say after a clearance and speaks it later. cmtIpAfterPassRules calls one rule from
// the language's table on each run; a hit leaves two groups in c.remarkPair and puts
// cmtIpDeferredSay on the pending list, which counts c.crossWait down and then says the pair. The
// cross rules sit one level lower, tried together inside cmtIpRuleAfterCross. c.ruleCursor,
// c.crossWait and c.remarkPair are also used by the code in cmt_cross.cpp, so neither side can
// count on them while the other is at work.
enum : int32_t {
    G = CMT_GROUP_NONE,
    AFTER_PASS_RULES = 5,
    PRESSURE_GAP = 900,
    WAIT_LONG = 30,
    WAIT_SHORT = 10,
    EARLY_MINUTES = 15,
    LATE_MINUTE = 80,
    GROUP_OWN_BOX = 373,
    VOICE_OWN_BOX = 10000,
    VOICE_LONG = 32000,
    CROSS_DRAW = 18,
    CROSS_DRAW_PLAIN = 5,
};
constexpr float SHORT_SQ = 1638400.0f;   // 1280 squared

CommentaryContext &ctx() { return cmtCtx(); }

int32_t hit(int32_t *pair, uint8_t *hitByte, int32_t first, int32_t second)
{
    pair[0] = first;
    pair[1] = second;
    *hitByte = 1;
    return 1;
}

bool inOwnBox(const PlayerObject &p)
{
    float s = float(ctx().attackSign);
    return cmtInBox(s * p.posX, s * p.posZ, -1) != 0;
}

// The third cross rule's choice once its first coin has fallen the other way.
int32_t crossDraw(int32_t *pair, uint8_t *hitByte)
{
    // Draws 5 to 17 give 368 alone and draws 0 to 4 give 367 with 369, a split of 13 to 5. Callers
    // get here on only one side of their own coin.
    if (cmtRandom(CROSS_DRAW) >= CROSS_DRAW_PLAIN)
        return hit(pair, hitByte, 368, G);
    return hit(pair, hitByte, 367, 369);
}

}  // namespace

int32_t cmtIpAfterPassRules(void)
{
    CommentaryContext &c = ctx();
    // A cursor outside 0 to 4 starts again at the first rule, so the table is never read past its
    // end.
    int32_t n = c.ruleCursor >= 0 && c.ruleCursor < AFTER_PASS_RULES ? c.ruleCursor : 0;
    bool hitNow = cmtIpTableOf(c.language)->afterPass[n](c.remarkPair, &c.ruleHit) != 0;
    if (hitNow)
        cmtPendingAdd(cmtIpDeferredSay);
    c.ruleCursor = n + 1;
    // The cursor goes back to 0 on a hit as well as after the fifth rule, because the next chain
    // starts from whatever is left here.
    if (hitNow || c.ruleCursor >= AFTER_PASS_RULES) {
        c.ruleCursor = 0;
        cmtPendingRemove(cmtIpAfterPassRules);
    }
    return 0;
}

int32_t cmtIpDeferredSay(void)
{
    CommentaryContext &c = ctx();
    // The wait drops by the number of pending entries, not by one: with three pending, a wait of
    // 30 ends on the tenth run. The owner is compared only while some wait is left, so a change of
    // owner after that no longer cancels the remark.
    c.crossWait -= int32_t(c.pendingCount);
    if (c.crossWait > 0) {
        if (c.ownerHistory[0] != c.passerId)
            cmtPendingRemove(cmtIpDeferredSay);   // the ball moved on: cancelled
        return 0;
    }
    bool busyLong = c.remarkPair[0] == GROUP_OWN_BOX
                        ? cmtVoiceRemaining() > VOICE_OWN_BOX || cmtVoicePending() >= 1
                        : cmtVoiceRemaining() > VOICE_LONG;
    // Refused (1163 always is), it asks again on its next run.
    if (cmtSay(c.remarkPair[0], busyLong ? CMT_WORD_PLAIN : CMT_WORD_BUSY_OK, 1) != 1)
        return 0;
    cmtSay(c.remarkPair[1], CMT_WORD_BUSY_OK, 1);
    cmtPendingRemove(cmtIpDeferredSay);
    return 0;
}

int32_t cmtIpRulePressure(int32_t *pair, uint8_t *hitByte)
{
    CommentaryContext &c = ctx();
    int32_t t = c.ownerSideHistory[0] & 1;
    const int32_t *d = c.dangerTime[t];
    // Needs two dangers for the owner's team less than 900 frames apart: 5000 and 5600 hit, 5000
    // and 5900 do not. cmtDangerTest keeps the newest in d[0] and the one before in d[1].
    if (d[0] == CMT_NEVER || d[0] - d[1] >= PRESSURE_GAP)
        return 0;
    c.crossWait = WAIT_LONG;
    hit(pair, hitByte, 370, G);
    // 371 is added only while the other team has no goal, and only then is the subject side set.
    if (cmtScore(t ^ 1) == 0) {
        cmtSetSubjectSide(t);
        pair[1] = 371;
    }
    return 1;
}

int32_t cmtIpRuleShortPass(int32_t *pair, uint8_t *hitByte)
{
    CommentaryContext &c = ctx();
    if (!(c.passLenSq < SHORT_SQ || c.kickFollowUp == 2))
        return 0;
    uint8_t state = cmtActor(c.passerId).actState;
    hit(pair, hitByte, state == ACT_ST_HIGH_BALL_CLEAR || state == ACT_ST_RUN_ON_CLEAR ? 376 : 377, G);
    // Cleared so that one follow-up cannot let a later long pass through the length test.
    c.kickFollowUp = 0;
    c.crossWait = WAIT_SHORT;
    return 1;
}

int32_t cmtIpRuleAfterCross(int32_t *pair, uint8_t *hitByte)
{
    const CommentaryContext &c = ctx();
    uint8_t before = c.touchKindHistory[1];
    bool afterCross = c.prevPassKind == RC_PASS_KIND_CENTERING || c.prevPassKind == RC_PASS_KIND_EARLYCROSS;
    // The two ranges join across the wrap at 0: 0x2fff and 0xd001 pass, 0x3000 does not.
    bool onward = c.passDir < 0x3000 || c.passDir > 0xd000;
    bool kicked = before == 1 || before == 2 || before == 3 || before == 8;
    if (!(afterCross && onward && kicked))
        return 0;
    for (CmtPairRule rule : cmtIpTableOf(c.language)->cross)
        if (rule(pair, hitByte))
            return 1;
    return 0;
}

int32_t cmtIpRuleOwnBox(int32_t *pair, uint8_t *hitByte)
{
    CommentaryContext &c = ctx();
    if (!inOwnBox(cmtActor(c.ownerHistory[0])))
        return 0;
    int32_t g = G;
    // The pass point goes in as it is, while inOwnBox has to multiply a player's position by
    // attackSign first.
    if (cmtInBox(c.passToX, c.passToZ, -1))
        g = GROUP_OWN_BOX;
    else if (cmtScore((c.ownerSideHistory[0] & 1) ^ 1) == 0 && cmtMinute() < EARLY_MINUTES)
        g = 372;
    c.crossWait = WAIT_LONG;
    return hit(pair, hitByte, g, G);
}

int32_t cmtIpRuleClearance(int32_t *pair, uint8_t *hitByte)
{
    CommentaryContext &c = ctx();
    const PlayerObject &p = cmtActor(matchState.lastTouchers[0]);
    if (inOwnBox(p))
        return 0;
    cmtSubjectIs(p);
    int32_t g = c.touchKindHistory[0] == 8 ? (cmtCoin() ? 374 : 375) : 375;
    c.crossWait = WAIT_LONG;
    return hit(pair, hitByte, g, G);
}

int32_t cmtIpRuleLosingSide(int32_t *pair, uint8_t *hitByte)
{
    int32_t other = (ctx().ownerSideHistory[0] & 1) ^ 1;
    // The subject side changes even when the rule then misses.
    cmtSetSubjectSide(other);
    if (cmtScore(other) != 0 || cmtResultFor(other) != 1)
        return 0;
    return hit(pair, hitByte, 363, 364);
}

int32_t cmtIpRuleLateDraw(int32_t *pair, uint8_t *hitByte)
{
    if (ctx().touchKindHistory[0] != 8)
        return 0;
    const PlayerObject &p = cmtActor(matchState.lastTouchers[0]);
    cmtSubjectIs(p);
    int32_t t = cmtTeamOf(p);
    // Minute 80 still gives 365; 366 needs 81 or later, a goal of the toucher's team and result 2.
    int32_t g = cmtScore(t) > 0 && cmtResultFor(t) == 2 && cmtMinute() > LATE_MINUTE ? 366 : 365;
    return cmtIpVariantPick(pair, hitByte, g);
}

int32_t cmtIpRuleCrossVariant(int32_t *pair, uint8_t *hitByte)
{
    if (cmtCoin())
        return hit(pair, hitByte, 367, G);
    return crossDraw(pair, hitByte);
}

// Language 0's third cross rule names the passer's team first.
int32_t cmtIpRuleCrossVariantSide(int32_t *pair, uint8_t *hitByte)
{
    cmtSetSubjectSide(cmtTeamOf(cmtActor(ctx().passerId)));
    return cmtIpRuleCrossVariant(pair, hitByte);
}

int32_t cmtIpVariantPick(int32_t *pair, uint8_t *hitByte, int32_t group)
{
    if (cmtCoin())
        return hit(pair, hitByte, group, G);
    return crossDraw(pair, hitByte);
}
