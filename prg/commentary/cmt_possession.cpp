// The remarks the in-play chooser adds when the ball changes hands, is
// kept or won, comes off a player or hits the goal frame, and the chain
// that follows a won challenge into a breakaway.
#include "prg/commentary/cmt_open.h"

#include "prg/ai/onball/onball.h"
#include "prg/data/db_logic.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"

#include <cmath>

namespace {

// Remarks on changes of possession run as pending functions that take themselves off the list when
// done. Most of them name the newest toucher as subject, pick a phrase group and pass on to
// cmtRunTracker. A won challenge runs in three steps: cmtIpChallengeStart records winner, loser
// and place, cmtIpChallengeFollow waits for the winner to move off, and cmtIpBreakawayRemark
// chooses the words through a table of rules. The steps share the chance fields of the context, so
// their order matters.
enum : int32_t {
    G = CMT_GROUP_NONE,
    LINE_DEFENCE = 1,
    FRAME_AGAIN = 120,
    STAT_GOALS = 0,
    STAT_LIST_6 = 6,
    REGAIN_FRAMES = 300,
    BREAK_WINDOW = 6144,
    ABILITY_HIGH = 90,
};
constexpr float CHALLENGE_RUN_SQ = 589824.0f;   // 768 squared
constexpr float CHALLENGE_MIDFIELD_X = 7961.0f;
constexpr float CLOSER_SQ = 262144.0f;          // 512 squared
constexpr float MOVED_SQ = 65536.0f;            // 256 squared
// The square of 1792, the distance handed to the pressure test in cmtIpBreakawayRemark.
constexpr uint32_t BREAK_FREE_SQ = 0x310000;
constexpr float FRAME_WIDE_Z = 3523.0f;
constexpr float BAR_Y = -596.0f;
constexpr float BAR_Z = 939.0f;
constexpr float HEADER_LOW_Z = 963.0f;
constexpr float SHOT_HIGH_Y = -608.0f;

CommentaryContext &ctx() { return cmtCtx(); }
const PlayerObject &newestToucher() { return cmtActor(ctx().ownerHistory[0]); }

// The end of most remarks: the note spent, the remark gone, the step back
// to the start and the run of the player with the ball followed.
void finishAndRunOn(CmtFn self)
{
    // The remark is removed before the tracker is added, because a full pending list refuses
    // additions.
    ctx().passNote = 0;
    cmtPendingRemove(self);
    cmtStateSet(1, 0);
    cmtPendingAdd(cmtRunTracker);
}

// Unlike finishAndRunOn this leaves the pass note and the step alone, and cmtIpKickFollowUp has a
// say in which function is really added.
void handOn(CmtFn self, CmtFn next)
{
    cmtPendingRemove(self);
    cmtPendingAdd(cmtIpKickFollowUp(next));
}

float distSqTo(const PlayerObject &p, float x, float z) { return mtDistSqF(p.posX, p.posZ, x, z); }

}  // namespace

int32_t cmtIpTurnoverRemark(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &p = newestToucher();
    cmtSubjectIs(p);
    int32_t k = c.passKind;
    bool delivered = k == RC_PASS_KIND_CENTERING || k == RC_PASS_KIND_EARLYCROSS || k == RC_PASS_KIND_CLEAR ||
                     k == RC_PASS_KIND_CK || k == RC_PASS_KIND_FK;
    // After a cross, clearance, corner or free kick no group is asked for, but the remark still
    // ends in the same way. Otherwise mirrored x decides: 9500 with z 0 is in the box and gives
    // 302, -100 gives 301, and 4000 gives no group.
    if (!delivered) {
        float x = cmtMirX(p), z = cmtMirZ(p);
        int32_t g = cmtInBox(x, z, 1) ? 302 : x < 0.0f ? 301 : G;
        cmtSay(g, CMT_WORD_PLAIN, 1);
    }
    finishAndRunOn(cmtIpTurnoverRemark);
    return 0;
}

int32_t cmtIpBlockRemark(void)
{
    // Needs a touch of kind 4 just before the newest one, and a newest toucher from the defensive
    // line. The pass note is left for other remarks, and no tracker is started.
    if (ctx().touchKindHistory[1] == 4 && dbPositionLine(newestToucher().outfield) == LINE_DEFENCE)
        cmtSay(399, CMT_WORD_PLAIN, 1);
    cmtPendingRemove(cmtIpBlockRemark);
    return 0;
}

int32_t cmtIpPossessionRemark(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &p = newestToucher();
    cmtSubjectIs(p);
    // Inside the box at the negative end, a player whose outfield value is 0 has the note cleared,
    // which leads to the case without a group.
    if (p.outfield == 0 && cmtInBox(cmtMirX(p), cmtMirZ(p), -1))
        c.passNote = 0;
    int32_t first, second = G;
    switch (c.passNote) {
    case 0: case 1: case 14: first = G; break;
    case 15: case 16: case 18: first = cmtIpStrikeGroup(p.actState, p.actSub); break;
    case 17:
        first = cmtIpStrikeGroup(p.actState, p.actSub);
        second = 252;
        break;
    default: first = 251; break;
    }
    int32_t said = cmtSay(first, CMT_WORD_PLAIN, 1);
    if (!said)
        said = cmtSay(second, CMT_WORD_PLAIN, 1);
    // The remark about the player himself only follows something already said, and not the general
    // group 251.
    if (said && first != 251)
        cmtSay(cmtIpPlayerRemark(p.id), CMT_WORD_PLAIN, 1);
    finishAndRunOn(cmtIpPossessionRemark);
    return 0;
}

int32_t cmtIpStrikeGroup(int32_t state, int32_t sub)
{
    if (state != ACT_ST_STRIKE)
        return G;
    if (sub >= 16 && sub <= 18)
        return 323;
    if ((sub >= 19 && sub <= 21) || sub == 33)
        return 324;
    return G;
}

// Goals in this match come first, then the ability words, then statistic list 6. Three goals give
// 255 + 3 = 258 whatever the abilities say; five give 260.
int32_t cmtIpPlayerRemark(int32_t actor)
{
    const PlayerObject &p = cmtActor(actor);
    int32_t team = cmtTeamOf(p), slot = p.squadSlot & (CMT_SQUAD - 1);
    // The database's own words: the attribute block.
    const uint32_t *w = mtPlayerRecords[team][slot].baseAbilityWords;
    // The first two tests read seven-bit values, the top bits of word 0 and the low bits of word
    // 1, and need more than 90. The third is a single bit of word 8.
    int32_t a = int32_t((w[0] >> 25) & 0x7f) > ABILITY_HIGH ? 253
                : int32_t(w[1] & 0x7f) > ABILITY_HIGH       ? 254
                : (w[8] >> 18) & 1                          ? 255
                                                            : G;
    int32_t n = cmtStatPlayer(team, slot, STAT_GOALS);
    if (n >= 1 && n <= 4)
        return 255 + n;
    if (n != 0)
        return 260;
    if (a != G)
        return a;
    int32_t m = cmtStatPlayer(team, slot, STAT_LIST_6);
    return m == 0 ? G : m == 1 ? 261 : m == 2 ? 262 : 263;
}

int32_t cmtIpGoalFrameRemark(void)
{
    CommentaryContext &c = ctx();
    if (!cmtIpGoalFramePart()) {
        cmtPendingRemove(cmtIpGoalFrameRemark);
        return 0;
    }
    const PlayerObject &p = newestToucher();
    cmtSubjectIs(p);
    int32_t t = cmtTeamOf(p);
    // Variant 0 is kept for a second hit within 120 frames of this team's last remark: after one
    // at frame 1000, a hit at 1100 gets group 400 and one at 1120 gets a random variant. The index
    // must stay within the three entries below.
    int32_t v = c.playFrame - c.goalFrameRemarkTime[t] >= FRAME_AGAIN ? 1 + cmtRandom(2) : 0;
    const BallObject &b = ballObject;
    int32_t g = -1;
    switch (uint8_t(b.contactKindHistory[0])) {
    case 9: g = std::fabs(b.posZ) < HEADER_LOW_Z ? 649 : 648; break;
    case 4: {
        static const int32_t s_low[3] = {400, 401, 403}, s_high[3] = {400, 402, 403};
        // Y falls with height, so -600 reads the low table and -620 the high one.
        g = b.posY >= SHOT_HIGH_Y ? s_low[v] : s_high[v];
        break;
    }
    default: break;
    }
    // Contact kinds other than 4 and 9 say nothing and leave the team's time untouched.
    if (g >= 0) {
        cmtSay(g, CMT_WORD_PLAIN, 1);
        c.goalFrameRemarkTime[t] = c.playFrame;
    }
    cmtPendingRemove(cmtIpGoalFrameRemark);
    return 0;
}

int32_t cmtIpGoalFramePart(void)
{
    const BallObject &b = ballObject;
    if (std::fabs(b.posZ) > FRAME_WIDE_Z)
        return 0;
    uint8_t &part = ctx().goalFramePart;
    // Part 1 is high and central; the rest splits into parts 2 and 3 by the sign of z, swapped
    // between the two ends. X -1 with z 500 and x 1 with z -500 both give part 3.
    if (b.posY < BAR_Y && std::fabs(b.posZ) < BAR_Z)
        part = 1;
    else if (b.posX <= 0.0f)
        part = b.posZ >= 0.0f ? 3 : 2;
    else
        part = b.posZ >= 0.0f ? 2 : 3;
    return 1;
}

int32_t cmtIpChallengeStart(void)
{
    CommentaryContext &c = ctx();
    // Only a long enough run, away from the ends of the pitch and outside run band 3, is worth
    // following; otherwise control goes straight to the run tracker.
    if (!(c.runDistSq >= CHALLENGE_RUN_SQ && std::fabs(ballObject.posX) <= CHALLENGE_MIDFIELD_X && c.runBand != 3)) {
        handOn(cmtIpChallengeStart, cmtRunTracker);
        return 0;
    }
    c.chanceOwner = c.ownerHistory[0];
    c.chanceLoser = c.ownerHistory[1];
    c.chanceTouchKind = c.touchKindHistory[0];
    c.chanceStartFrame = c.playFrame;
    c.chanceClosers = 0;
    const PlayerObject &owner = cmtActor(c.chanceOwner), &loser = cmtActor(c.chanceLoser);
    c.chancePosX = owner.posX;
    c.chancePosZ = owner.posZ;
    // Counts the focused players of the side opposite the loser who stand within 512 of him at
    // this moment. cmtIpRuleDoubleTeam reads the count later.
    for (uint8_t id : matchState.padFocusId[cmtDirFlagOf(loser) ^ 1])
        if (distSqTo(cmtActor(id), loser.posX, loser.posZ) < CLOSER_SQ)
            c.chanceClosers += 1;
    cmtPendingRemove(cmtIpChallengeStart);
    cmtPendingAdd(cmtIpChallengeFollow);
    return 0;
}

int32_t cmtIpChallengeFollow(void)
{
    CommentaryContext &c = ctx();
    // A loose ball only delays the decision, since the function stays pending; another owner ends
    // the chain.
    if (matchState.ballOwnerId == 0)
        return 0;
    if (matchState.ballOwnerId != c.chanceOwner) {
        handOn(cmtIpChallengeFollow, cmtRunTracker);
        return 0;
    }
    const PlayerObject &p = cmtActor(matchState.lastTouchers[0]);
    if (distSqTo(p, c.chancePosX, c.chancePosZ) < MOVED_SQ)
        return 0;   // the winner has not moved off yet
    // The mark moves along with the player, so cmtIpBreakawayRemark waits for another 256 units
    // from here.
    c.chancePosX = p.posX;
    c.chancePosZ = p.posZ;
    handOn(cmtIpChallengeFollow, cmtIpBreakawayRemark);
    c.chanceMoveFrame = c.playFrame;
    return 0;
}

int32_t cmtIpBreakawayRemark(void)
{
    CommentaryContext &c = ctx();
    if (matchState.ballOwnerId == 0) {
        handOn(cmtIpBreakawayRemark, cmtRunTracker);
        return 0;
    }
    const PlayerObject &o = cmtActor(matchState.ballOwnerId);
    // Whoever has the ball must be clear of the new mark before the single pressure test is made;
    // after it the chain ends, with or without words.
    if (distSqTo(o, c.chancePosX, c.chancePosZ) < MOVED_SQ)
        return 0;
    if (cpuOpponentPressurePeek(&o, o.heading, BREAK_WINDOW, BREAK_FREE_SQ) == 1) {
        if (o.id == c.chanceOwner) {
            // The first rule that accepts sets the group and ends the search, so the table's order
            // is the order of preference.
            for (CmtBreakawayRule rule : cmtIpTableOf(c.language)->breakaway) {
                int32_t g = G;
                if (rule(&g)) {
                    cmtSay(g, CMT_WORD_PLAIN, 1);
                    break;
                }
            }
        } else if (o.id == c.chanceLoser) {
            cmtSay(330, CMT_WORD_PLAIN, 1);
        }
    }
    c.passNote = 0;
    handOn(cmtIpBreakawayRemark, cmtRunTracker);
    return 0;
}

int32_t cmtIpRuleRegain(int32_t *group)
{
    const CommentaryContext &c = ctx();
    // The window is counted from the frame the winner moved off: with that at 2000, frame 2299
    // still passes and 2300 does not. The group is written only on success.
    if (c.chanceLoser != c.ownerHistory[0] || c.playFrame - c.chanceMoveFrame >= REGAIN_FRAMES)
        return 0;
    *group = 327;
    return 1;
}

int32_t cmtIpRuleDoubleTeam(int32_t *group)
{
    // Exactly two closers count; one or three leave the choice to a later rule.
    if (ctx().chanceClosers != 2)
        return 0;
    *group = 328;
    return 1;
}

// Accepts without a condition, so a rule placed after it in the table is not reached.
int32_t cmtIpRuleAny(int32_t *group)
{
    *group = 329;
    return 1;
}
