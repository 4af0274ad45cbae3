// The pass remarks: the rule runner that follows a pass of kinds 0-3 with
// one of eleven rules (one tried per run; the first that applies speaks and
// ends the list) and the quiet-play sub-rules of rule 4.
#include "prg/commentary/cmt_open.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"

#include <cmath>

namespace {

enum : int32_t {
    G = CMT_GROUP_NONE,
    RULES = 11,
    FLAG_KICK_OFF_HALF = 4,
    GROUP_LONG_BALL = 300,
    GROUP_LONG_BALL_PAIR = 299,
    GROUP_OPENING = 279,
    GROUP_MOVE_FIRST = 280,
    GROUP_MOVE_LAST = 283,
    MOVE_REMARKS = 4,
    // The notes these rules leave stay outside 2 to 7, the range the offside call takes for a
    // through ball.
    NOTE_LAY_OFF = 8,
    NOTE_BACKWARD = 13,
    NOTE_DIRECTION = 19,
    NOTE_WING_STRAIGHT = 18,
    NOTE_WING_LEFT = 16,
    NOTE_WING_RIGHT = 15,
    NOTE_WING_ACROSS = 17,
    // Both quiet limits are compared strictly, so the quiet remarks start at play frame 1200 and
    // after 420 frames in one zone.
    QUIET_FRAMES = 1199,
    QUIET_ZONE_FRAMES = 419,
    OPENING_FRAMES = 2400,
    LONG_BALL_RUN = 42,
    SHOT_QUIET = 2400,
};
constexpr float DEEP_X = -7961.0f;
constexpr float MIDDLE_LINE_HIGH = 3840.0f;
constexpr float FRONT_LINE_LOW = -1280.0f;
constexpr float SHORT_SQ = 1638400.0f;     // 1280 squared
constexpr float WIDE_FROM_Z = 5848.4302f;
constexpr float LANE_HALF_Z = 4364.5f;
constexpr float SIDE_Z = 5761.1401f;
constexpr float WING_Z = 5160.0f;

CommentaryContext &ctx() { return cmtCtx(); }
bool rnd() { return cmtRandom(2) != 0; }
// Angles are 16-bit turns with 0 toward the attacked goal and 0x8000 straight back, so this is the
// quarter turn around straight back without its two end values.
bool backward(uint16_t a) { return a >= 0x6001 && a <= 0x9fff; }

// Returns 1 so that a rule can fill the pair and report that it applies in one statement. The
// rules that first ask cmtPhraseAvailable pass 0 for k, the others 1; speak hands it on to cmtSay.
int32_t write(int32_t *pair, uint8_t *keep, int32_t first, int32_t second, uint8_t k)
{
    pair[0] = first;
    pair[1] = second;
    *keep = k;
    return 1;
}

// ---- the quiet-play sub-rules: each proposes a group or 0 ------------------------

typedef int32_t (*QuietRule)(int32_t s);

int32_t quietLeadLate(int32_t s) { return cmtMinute() == 89 && ctx().lead[s] == 1 ? 284 : 0; }

int32_t quietLeadZone(int32_t s)
{
    const CommentaryContext &c = ctx();
    switch (c.ballZone) {
    case 1: return 298;
    case 2: return rnd() ? 297 : c.lead[s] < 3 ? 286 : 287;
    // With a shot frame of 3000, group 285 is possible up to play frame 5399; from 5400 on only
    // 296 is left.
    case 3: return rnd() || c.playFrame >= c.shotFrames[s][1] + SHOT_QUIET ? 296 : 285;
    default: return 0;
    }
}

int32_t quietTrailLate(int32_t s) { return cmtIn(cmtMinute(), 65, 75) && ctx().lead[s] == -1 ? 288 : 0; }
int32_t quietTrailThree(int32_t s) { return ctx().lead[s] == -3 ? 289 : 0; }
// The limit grows with the match length: matchLength 0 needs a fifth long ball, 2 needs a
// thirteenth. cmtRuleLongBallFromDeep does the counting.
int32_t quietLongBalls(int32_t s) { return ctx().longBallCount[s] > 4 * (matchSetup.matchLength + 1) ? 290 : 0; }

int32_t quietTrailZone(int32_t)
{
    switch (ctx().ballZone) {
    case 1: return 294;
    case 2:
        if (ctx().ballZonePrev == 1)
            return rnd() ? 293 : 292;
        return rnd() ? 292 : 297;
    case 3: return rnd() ? 296 : 291;
    default: return 0;
    }
}

// Its turn comes only when the zone rule before it had no group for the ball's zone or that group
// was not available.
int32_t quietLowStat(int32_t s) { return ctx().packedTotals[s] <= 44 ? 295 : 0; }

int32_t quietDrawZone(int32_t s)
{
    cmtSetSubjectSide(s);
    switch (ctx().ballZone) {
    case 1: return 298;
    case 2: return 297;
    case 3: return 296;
    default: return 0;
    }
}

// By cmtResultFor: a win, a defeat, a draw.
const QuietRule s_quietWin[] = {quietLeadLate, quietLeadZone, nullptr};
// Tried from left to right, so the narrow cases stand before the zone rule, which has a group for
// each of zones 1 to 3. The closing nullptr is what stops the loop in cmtRuleQuietPlay.
const QuietRule s_quietDefeat[] = {quietTrailLate, quietTrailThree, quietLongBalls, quietTrailZone, quietLowStat,
                                   nullptr};
const QuietRule s_quietDraw[] = {quietDrawZone, nullptr};

// ruleCursor indexes this table, and its order is the priority. RULES has to match the number of
// entries, since a slot left empty would be called as a null pointer.
const CmtPairRule s_rules[RULES] = {
    cmtRuleLongBallFromDeep, cmtRuleOpening, cmtRulePassingMove, cmtRuleSideGroup, cmtRuleQuietPlay,
    cmtRuleBackToKeeper,     cmtRuleLayOff,  cmtRuleOnward,      cmtRuleDirection, cmtRuleHeadedOn,
    cmtRuleWingPlay,
};

// What a request that was said leaves behind.
void afterSaid(int32_t group)
{
    if (group == GROUP_OPENING)
        cmtFlagSet(FLAG_KICK_OFF_HALF, 0);
    // Starting the chain again means that four more chained passes are needed before the next
    // remark on a move.
    if (group >= GROUP_MOVE_FIRST && group <= GROUP_MOVE_LAST)
        ctx().passChain = 0;
}

// A rule that applied: said, refused or silent, the list ends, unless the
// challenge follow-up is pending, which takes the rule for not applying.
bool speak(const int32_t *pair, uint8_t keep)
{
    // This stands before the test for the challenge follow-up, so a rule that chose silence ends
    // the list even while that is pending.
    if (pair[0] == G)
        return true;
    if (cmtPendingHas(cmtIpChallengeFollow))
        return false;
    // The long ball's second remark is requested even when the first was refused; for the other
    // groups it depends on the first being said.
    if (pair[0] == GROUP_LONG_BALL) {
        cmtSay(GROUP_LONG_BALL, CMT_WORD_PLAIN, keep);
        cmtSay(pair[1], CMT_WORD_BUSY_OK, keep);
    } else if (cmtSay(pair[0], CMT_WORD_PLAIN, keep) == 1) {
        afterSaid(pair[0]);
        cmtSay(pair[1], CMT_WORD_BUSY_OK, keep);
    }
    return true;
}

// cmtPassWatch took passerId from this same history entry at the kick. The rules run later and
// read the entry anew, so the two can differ.
const PlayerObject &newestOwner() { return cmtActor(ctx().ownerHistory[0]); }

}  // namespace

// Tries a single rule per call and stays pending in between, with ruleCursor holding the place. A
// rule therefore sees the match as it stands on its own run, up to ten runs after the first
// rule's.
int32_t cmtPassRuleRunner(void)
{
    CommentaryContext &c = ctx();
    uint8_t keep = 1;
    int32_t n = c.ruleCursor >= 0 && c.ruleCursor < RULES ? c.ruleCursor : 0;
    // speak runs only for a rule that applied. When it answers false the cursor still moves on,
    // and whatever the rule counted or noted stays.
    bool ended = s_rules[n](c.remarkPair, &keep) && speak(c.remarkPair, keep);
    c.ruleCursor = n + 1;
    if (ended || c.ruleCursor >= RULES) {
        c.ruleCursor = 0;
        cmtPendingRemove(cmtPassRuleRunner);
    }
    return 0;
}

int32_t cmtRuleLongBallFromDeep(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    const PlayerObject &p = cmtActor(c.passerId);
    float s = float(c.attackSign);
    int32_t d = cmtDirFlagOf(p);
    // The pass values are already in the passer's attack frame, but the shape lines are world
    // positions and need the sign. The pass must start deep in his own half and end beyond the
    // halfway line.
    if (!(c.passToX > 0.0f && c.passFromX < DEEP_X && matchState.shapeLineX[d ^ 1] * s < MIDDLE_LINE_HIGH &&
          matchState.shapeFrontX[d] * s > FRONT_LINE_LOW && c.runFrames > LONG_BALL_RUN))
        return 0;
    // Counted as soon as the rule applies, said or not, because quietLongBalls reads the total.
    c.longBallCount[cmtTeamOf(p)] += 1;
    return write(pair, keep, GROUP_LONG_BALL, GROUP_LONG_BALL_PAIR, 1);
}

int32_t cmtRuleOpening(int32_t *pair, uint8_t *keep)
{
    if (ctx().playFrame > OPENING_FRAMES && cmtFlagTest(FLAG_KICK_OFF_HALF) && cmtPhraseAvailable(GROUP_OPENING))
        return write(pair, keep, GROUP_OPENING, G, 0);
    return 0;
}

int32_t cmtRulePassingMove(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    // The chain grows only when a touch of kind 1 follows another, so a count of 4 takes at least
    // five such touches. The limit on moveRemarkCount also guards the read of remarkOrder below.
    if (c.passChain < 4 || matchState.touchRepeatSaved != 0 || c.touchKindHistory[0] != 1 ||
        c.moveRemarkCount >= MOVE_REMARKS)
        return 0;
    int32_t g = GROUP_MOVE_FIRST + c.remarkOrder[c.moveRemarkCount];
    if (!cmtPhraseAvailable(g))
        return 0;
    // The place in the order is used up by the proposal, even if the request is then refused;
    // passChain is cleared only once the remark is said.
    c.moveRemarkCount += 1;
    return write(pair, keep, g, G, 0);
}

int32_t cmtRuleSideGroup(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    const PlayerObject &o = newestOwner();
    int32_t g = c.sideGroup[cmtTeamOf(o)];
    if (!cmtPhraseAvailable(g) || c.runFrames <= gameSettings.frameRate || cmtMirX(o) <= 0.0f ||
        c.sameSideTouches < 2)
        return 0;
    return write(pair, keep, g, G, 0);
}

int32_t cmtRuleQuietPlay(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    if (c.playFrame <= QUIET_FRAMES || c.ballZoneFrames <= QUIET_ZONE_FRAMES)
        return 0;
    int32_t s = cmtTeamOf(newestOwner());
    cmtSetSubjectSide(s);
    *keep = 0;
    int32_t result = cmtResultFor(s);
    const QuietRule *list = result == 0 ? s_quietWin : result == 1 ? s_quietDefeat : s_quietDraw;
    for (; *list; list++) {
        int32_t g = (*list)(s);
        // A group that is proposed but not available does not end the search; the next sub-rule is
        // asked.
        if (g != 0 && cmtPhraseAvailable(g))
            return write(pair, keep, g, G, 0);
    }
    return 0;
}

int32_t cmtRuleBackToKeeper(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    int32_t r = c.receiverId;
    // The direction leaves out everything within 0x3000 of straight ahead on either side, so a
    // ball played forward to the keeper does not count.
    if (!((r == MOT_SIDE0_FIRST || r == MOT_SIDE1_FIRST) && r == mtOwnTeamFirstId(c.passerId) &&
          c.passDir >= 0x3000 && c.passDir <= 0xd000))
        return 0;
    const uint8_t *t = matchState.lastTouchers;
    // The passer had the ball from the keeper and returns it: newest first, the touches read
    // player, keeper, same player.
    if (motIsKeeperId(t[1]) && t[2] == t[0])
        return write(pair, keep, G, G, 1);   // the keeper's exchange: said of nothing
    return write(pair, keep, 233, G, 1);
}

int32_t cmtRuleLayOff(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    // Applies only when the ball goes back to the player who touched it just before the passer.
    if (matchState.lastTouchers[1] != c.receiverId)
        return 0;
    const PlayerObject &p = cmtActor(c.passerId);
    const PlayerObject &before = cmtActor(c.ownerHistory[1]);
    float s = cmtSignOf(p);
    int32_t g;
    if (c.touchKindHistory[0] == 8)
        g = 235;
    else if (std::fabs(c.passFromZ) > WIDE_FROM_Z && std::fabs(c.passToZ) < LANE_HALF_Z)
        g = 236;
    else if (s * before.posX < s * p.posX && backward(c.passDir))
        g = 234;
    else
        return 0;
    c.passNote = NOTE_LAY_OFF;
    return write(pair, keep, g, G, 1);
}

int32_t cmtRuleOnward(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    uint8_t before = c.touchKindHistory[1];
    // Once this rule applies, the direction, header and wing rules below it are not tried for the
    // pass.
    if ((ballObject.contactKind & 0xff) == 8 || before == 0 || before == 5 || before == 15 ||
        matchState.touchRepeatSaved != 0)
        return 0;
    return write(pair, keep, 237, G, 1);
}

int32_t cmtRuleDirection(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    uint16_t a = c.passDir;
    // From here on every path picks a group. The two rules after this one thus get only long
    // passes that do not go backward, or a pass whose remark the challenge follow-up held up.
    if (c.passKind == RC_PASS_KIND_LONG && !backward(a))
        return 0;
    bool narrow = std::fabs(c.passFromZ) < SIDE_Z;
    int32_t g;
    // Length is tested before direction. For a pass at 0x4000 from z 0, ending at z -1000 gives
    // 239, at -2000 gives 244, and at -6000 either 245 or 244.
    if (c.passLenSq < SHORT_SQ)
        g = 239;
    else if (a < 0x2000 || a > 0xd000)
        g = 246;
    else if (a <= 0x5fff)
        g = narrow ? (c.passToZ < -SIDE_Z && rnd() ? 245 : 244) : (rnd() ? 241 : 244);
    else if (a <= 0x9fff)
        g = 238;
    else
        g = narrow ? (c.passToZ > SIDE_Z && rnd() ? 243 : 242) : (rnd() ? 241 : 242);
    c.passNote = g == 238 ? NOTE_BACKWARD : NOTE_DIRECTION;
    return write(pair, keep, g, G, 1);
}

int32_t cmtRuleHeadedOn(int32_t *pair, uint8_t *keep)
{
    const CommentaryContext &c = ctx();
    if (c.touchKindHistory[0] != 8)
        return 0;
    pair[0] = c.touchKindHistory[1] == 8 ? 378 : 240;
    *keep = 1;
    return 1;
}

int32_t cmtRuleWingPlay(int32_t *pair, uint8_t *keep)
{
    CommentaryContext &c = ctx();
    // Both draws are made before any branch, so each call takes two random numbers even when the
    // rule does not apply.
    int32_t r1 = cmtRandom(2);
    int32_t r2 = cmtRandom(2);
    // Uses the ball's direction at this moment, not passDir, which was stored at the kick.
    uint16_t a = cmtAttackAngle(newestOwner(), ballObject.direction);
    float from = c.passFromZ, to = c.passToZ;
    int32_t g;
    uint8_t note;
    if (a < 0x2000 || a > 0xe000) {
        g = 247;
        note = NOTE_WING_STRAIGHT;
    } else if (a >= 0x6000 && a <= 0xa000) {
        g = G;   // straight back: said of nothing
        note = NOTE_WING_STRAIGHT;
    } else if (a < 0x6000) {
        if (std::fabs(from) < WING_Z) {
            g = 249;
            note = NOTE_WING_LEFT;
        } else if (from > WING_Z && to < -WING_Z) {
            g = r1 ? 249 : 250;
            note = r2 ? NOTE_WING_LEFT : NOTE_WING_ACROSS;
        } else {
            return 0;
        }
    } else if (std::fabs(from) < WING_Z) {
        g = 248;
        note = NOTE_WING_RIGHT;
    } else if (from < -WING_Z && to > WING_Z) {
        g = r1 ? 248 : 250;
        note = r2 ? NOTE_WING_RIGHT : NOTE_WING_ACROSS;
    } else {
        return 0;
    }
    c.passNote = note;
    return write(pair, keep, g, G, 1);
}
