// The run tracker's sub-steps: each looks at the carrier and either chooses
// the run's remark and the step that follows or hands on to the next
// sub-step of its list.  Beside them the team-mate finders of the fast runs.
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_run_local.h"

#include "prg/ai/ai_scratch.h"
#include "prg/ai/onball/onball.h"
#include "prg/match/act/act.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/people/squad.h"

#include <cmath>

namespace {

// Each handler here is one link of a list that the run tracker walks: it either picks a phrase
// group and sends the tracker on, or raises the sub-step so that the next handler is tried on the
// next call. List order is therefore priority, and a handler that returns without touching the
// state is called again. cmtRunChoose, at the end of the straight list, fills runGroup and leaves
// the speaking to the checks that follow it. The mate finders serve the fast runs and give the
// squad slot of a team-mate further forward.
enum : int32_t {
    G = CMT_GROUP_NONE,
    CROSS_RECENT = 2999,
    MOTION_SHIELD = 47,
    COMP_LEAGUE = 6,
    LEAGUE_DECIDER = 5,
    FAST = 7808,
    LANE_LEFT = 0,
    LANE_CENTRE = 1,
    LANE_RIGHT = 2,
    SKILL_WORD = 2,
    FLAG_WORD = 5,
};
constexpr float BEYOND_LINE = 512.0f;
constexpr float IN_BEHIND_X = 6681.0f;
constexpr float CENTRAL_Z = 5160.0f;
constexpr float TACKLE_NEAR_SQ = 6553600.0f;
constexpr float WIDE_Z = 5848.4302f;

CommentaryContext &ctx() { return cmtCtx(); }
const PlayerObject &owner() { return cmtActor(matchState.ballOwnerId); }
const PlayerObject &newestOwner() { return cmtActor(ctx().ownerHistory[0]); }

int32_t choose(int32_t group, uint8_t keep)
{
    // Both values stay in the context until runSay hands them to cmtSay on a later call.
    ctx().runGroup = group;
    ctx().runKeep = keep;
    cmtStateSet(1, CMT_RUN_SAY);
    return 0;
}

int32_t next(void)
{
    cmtStateNext(2);
    return 0;
}

bool towardGoal(const PlayerObject &o, float z, uint32_t below, uint32_t above)
{
    // With z under 5160 to either side the angle does not matter. Further out it must pass the
    // limits: 0x2001 and 0xdfff allow up to 0x2000, an eighth of a turn, either way.
    uint32_t a = actAngleToAttackedGoal(&o) & 0xffff;
    return std::fabs(z) < CENTRAL_Z || a < below || a > above;
}

// The 7-bit ability field of the player's match record, scaled over 40.
int32_t skill(const PlayerObject &p, int32_t word, int32_t shift)
{
    // The mask keeps the slot inside the squad only while CMT_SQUAD is a power of two.
    const MatchPlayerRecord &r = mtPlayerRecords[cmtTeamOf(p)][p.squadSlot & (CMT_SQUAD - 1)];
    return mtAbilityScale(int32_t((r.abilityWords[word] >> shift) & 0x7f), 40);
}

// A fast run with the ball: the group names a team-mate ahead when one is
// found on the other wing, else in the centre.
int32_t fastRun(const PlayerObject &t, int32_t r, int32_t plain, int32_t wing, int32_t centre)
{
    int32_t slot = 0;
    // The subject becomes the mate even when r picks the plain group. In the right lane with a
    // mate found on the other wing, r = 0 gives 315 and r = 1 gives 314.
    if (cmtFindWingMateAhead(t.id, &slot)) {
        cmtSetSubjectPlayer(cmtTeamOf(t), slot);
        return r ? plain : wing;
    }
    if (cmtFindCentreMateAhead(t.id, &slot)) {
        cmtSetSubjectPlayer(cmtTeamOf(t), slot);
        return r ? plain : centre;
    }
    return plain;
}

// The first team-mate ahead of the player whose z passes the test.
template <typename Test> int32_t mateAhead(int32_t player, int32_t *slot, Test test)
{
    const PlayerObject &p = cmtActor(player);
    // A player who is not wide himself gets no search, so neither finder succeeds for him.
    if (std::fabs(p.posZ) < WIDE_Z)
        return 0;
    int32_t first = mtOwnTeamFirstId(p.id);
    // Ids are walked in order, so the first match wins, not the nearest. The strict comparison of
    // x leaves the player himself out, and slot is written only on success.
    for (int32_t id = first; id < first + MOT_SIDE_PLAYERS; id++) {
        const PlayerObject &q = motPlayers[id];
        if (cmtMirX(q) > cmtMirX(p) && test(p, q)) {
            *slot = q.squadSlot;
            return 1;
        }
    }
    return 0;
}

}  // namespace

int32_t cmtRunPastKeeper(void)
{
    const CommentaryContext &c = ctx();
    const PlayerObject &o = owner();
    // Multiplying by s lets one comparison serve both directions: with s = -1, an owner at x -8000
    // and a keeper at -7500 compare as 8000 > 7500.
    float s = cmtSignOf(o);
    const PlayerObject &keeper = motPlayers[mtOtherTeamFirstId(o.id)];
    if (matchState.ballOwnerId != 0 && s * o.posX > s * keeper.posX &&
        s * o.posX > s * matchState.defenceLineX[cmtDirFlagOf(o) ^ 1] && c.breakArmed &&
        towardGoal(o, o.posZ, 0x2001, 0xdfff))
        return choose(339, 1);
    return next();
}

int32_t cmtRunInBehind(void)
{
    const PlayerObject &o = owner();
    // He must be more than 512 past the defence line and past 6681 as well: with the line at 7000
    // in his attack frame, x has to exceed 7512.
    float x = cmtMirX(o);
    if (matchState.ballOwnerId != 0 &&
        x > cmtSignOf(o) * matchState.defenceLineX[cmtDirFlagOf(o) ^ 1] + BEYOND_LINE && x > IN_BEHIND_X &&
        towardGoal(o, cmtMirZ(o), 0x2001, 0xdfff))
        return choose(340, 1);
    // In the central list this is the last handler, so it goes straight to a new segment; the
    // straight and sideways lists have more to try.
    if (cmtStateGet(1) == CMT_RUN_CENTRAL) {
        cmtStateSet(1, CMT_RUN_SEGMENT);
        return 0;
    }
    return next();
}

int32_t cmtRunTackleThreat(void)
{
    const PlayerObject &o = owner();
    const PlayerObject &q = cmtActor(matchState.padFocusId[cmtDirFlagOf(o) ^ 1][0]);
    // Speaks at once and skips runSay, so the group chosen by cmtRunChoose is dropped and
    // runLastGroup keeps its old value. The slide must be less than 2560 units away.
    if (q.actState == ACT_ST_SLIDE && mtDistSqF(q.posX, q.posZ, o.posX, o.posZ) < TACKLE_NEAR_SQ) {
        cmtSay(325, CMT_WORD_PLAIN, 1);
        cmtStateSet(1, CMT_RUN_WAIT);
        return 0;
    }
    return next();
}

int32_t cmtRunMotionCheck(void)
{
    // Without the shield motion the group already chosen goes on to be said; with it, 326 takes
    // that group's place.
    if (owner().motion->motionId != MOTION_SHIELD) {
        cmtStateSet(1, CMT_RUN_TO_SAY);
        return 0;
    }
    cmtSay(326, CMT_WORD_BUSY_OK, 1);
    cmtStateSet(1, CMT_RUN_WAIT);
    return 0;
}

int32_t cmtRunCrossRecent(void)
{
    const CommentaryContext &c = ctx();
    // A cross 2999 frames old still counts, one of 3000 does not.
    if (c.playFrame - c.lastCrossFrame[c.ownerSideHistory[0] & 1] <= CROSS_RECENT)
        return choose(576, 1);
    return next();
}

int32_t cmtRunSkilful(void)
{
    // The ability field is bits 21 to 27 of its word. The keep value is 0 here, while the other
    // choices pass 1.
    if (cmtPhraseAvailable(577) && skill(newestOwner(), SKILL_WORD, 21) > 90)
        return choose(577, 0);
    return next();
}

int32_t cmtRunScoreSituation(void)
{
    const CommentaryContext &c = ctx();
    int32_t s = c.ownerSideHistory[0] & 1, g = G;
    bool late = cmtClockOver() && cmtPeriod() == 1;
    // The order of tests inside a case is the priority. In the default case a late clock comes
    // first: at 1-1, with this side the equaliser, the group is 581 earlier on but 578 or 579
    // late. In case 1 the equaliser comes before the late test.
    switch (cmtResultFor(s)) {
    case 0:
        if (cmtScore(s) > cmtScore(s ^ 1))
            g = 583;
        break;
    case 1:
        g = c.equaliserSide == s ? 581 : c.lead[s] == -1 ? 582 : late ? 584 : G;
        break;
    default:
        if (late)
            g = c.compType == COMP_LEAGUE && c.leagueOutcome == LEAGUE_DECIDER ? 579 : 578;
        else if (cmtScore(0) + cmtScore(1) == 0)
            g = 580;
        else if (c.equaliserSide == s)
            g = 581;
        break;
    }
    return g != G ? choose(g, 1) : next();
}

int32_t cmtRunWing(void)
{
    const PlayerObject &o = newestOwner();
    // The width test needs no mirroring, but the choice of wing does, so that it holds in either
    // direction of attack.
    if (std::fabs(o.posZ) > WIDE_Z)
        return choose(cmtMirZ(o) > 0.0f ? 585 : 586, 1);
    return next();
}

int32_t cmtRunBoxCount(void)
{
    int32_t f = mtOwnTeamFirstId(newestOwner().id);
    // The sign of the carrier's side is used for both teams, so that both are counted in the same
    // box.
    float s = cmtSignOf(motPlayers[f]);
    int32_t slots[MOT_SIDE_PLAYERS] = {}, m = 0, n = 0;
    for (int32_t id = f; id < f + MOT_SIDE_PLAYERS; id++)
        if (cmtInBox(s * motPlayers[id].posX, motPlayers[id].posZ, 1))
            slots[m++] = motPlayers[id].squadSlot;
    int32_t o = mtOtherTeamFirstId(f);
    for (int32_t id = o; id < o + MOT_SIDE_PLAYERS; id++)
        n += cmtInBox(s * motPlayers[id].posX, motPlayers[id].posZ, 1);
    // A count above zero is lowered by one. Four of his side and three opponents become 3 and 2,
    // so three times in ten 592 names one of the first three slots, and otherwise s_byCount[3]
    // gives 589. Since n is not negative, m > n also keeps cmtRandom(m) from being called with 0.
    m -= m != 0;
    n -= n != 0;
    if (m > n && cmtRandom(10) < 3) {
        cmtSetSubjectPlayer(cmtTeamOf(motPlayers[f]), slots[cmtRandom(m)]);
        return choose(592, 1);
    }
    static const int32_t s_byCount[] = {593, 587, 588, 589, 590, 591};
    return choose(s_byCount[m < 5 ? m : 5], 1);
}

int32_t cmtRunLaneSwitch(void)
{
    CommentaryContext &c = ctx();
    // Lanes 0, 1, 2 in turn give p = 1, q = 0 and target 2, so a switch by way of the centre
    // counts like a direct one. If laneArmed is clear, cmtRunChoose later replaces the group
    // written here.
    int32_t p = c.runLanePrev, q = c.runLanePrev2, g, target;
    if (p == LANE_LEFT || (p == LANE_CENTRE && q == LANE_LEFT)) {
        g = 305;
        target = LANE_RIGHT;
    } else if (p == LANE_RIGHT || (p == LANE_CENTRE && q == LANE_RIGHT)) {
        g = 306;
        target = LANE_LEFT;
    } else {
        return next();
    }
    if (c.runLane == target) {
        c.runGroup = g;
        if (c.laneArmed) {
            cmtStateSet(1, CMT_RUN_SAY);
            return 0;
        }
    }
    return next();
}

int32_t cmtRunChoose(void)
{
    if (matchState.ballOwnerId == 0)
        return 0;
    const PlayerObject &t = newestOwner();
    int32_t r = cmtRandom(2), g;
    bool fast = t.speed > FAST;
    // For a slow carrier the lane's group becomes G when it was the last one spoken; 310 is not
    // checked for this.
    switch (cmtLaneOf(cmtMirZ(t))) {
    case LANE_RIGHT:
        g = fast ? fastRun(t, r, 314, 315, 316) : cmtRunNotLast(307);
        break;
    case LANE_LEFT:
        g = fast ? fastRun(t, r, 317, 318, 319) : cmtRunNotLast(308);
        break;
    default:
        if (fast)
            g = r && skill(t, SKILL_WORD, 0) > 90 && t.waitFrames < actFramesForSpeed(30) / 2 ? 321 : 320;
        else
            g = (mtPlayerRecords[cmtTeamOf(t)][t.squadSlot & (CMT_SQUAD - 1)].abilityWords[FLAG_WORD] >> 27) & 3
                    ? 310
                    : cmtRunNotLast(309);
        break;
    }
    // Tested after the lanes because it overrides whatever group they gave.
    if (aiScratch.trickFrames[cmtDirFlagOf(t)] != 0 && cpuOpponentPressurePeek(&t, t.heading, 0x1800, 0x90000) != 0)
        g = 322;
    ctx().runGroup = g;
    cmtStateSet(1, CMT_RUN_CHECKS);
    return 0;
}

int32_t cmtRunSideways(void)
{
    CommentaryContext &c = ctx();
    if (c.runBand == 1 || c.runBand == 2) {
        // runLastGroup changes only when a run remark is spoken or a run starts, so 313 cannot
        // follow itself within a run.
        c.runGroup = c.runLastGroup == 313 ? G : 313;
        if (c.runGroup != G) {
            c.runKeep = 1;
            cmtStateSet(1, CMT_RUN_SAY);
            return 0;
        }
    }
    cmtStateSet(1, CMT_RUN_SEGMENT);
    return 0;
}

int32_t cmtRunNotLast(int32_t group) { return group == ctx().runLastGroup ? G : group; }

int32_t cmtFindWingMateAhead(int32_t player, int32_t *slot)
{
    // Opposite signs of z mean the other wing. Raw values will do, as both players are of one
    // team.
    return mateAhead(player, slot, [](const PlayerObject &p, const PlayerObject &q) {
        return std::fabs(q.posZ) > WIDE_Z && (q.posZ > 0.0f) != (p.posZ > 0.0f);
    });
}

int32_t cmtFindCentreMateAhead(int32_t player, int32_t *slot)
{
    return mateAhead(player, slot, [](const PlayerObject &, const PlayerObject &q) { return std::fabs(q.posZ) < WIDE_Z; });
}
