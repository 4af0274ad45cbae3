// The through ball's and the one-two's remarks: a watcher that speaks of
// the pass as it is made and a follow-up that speaks once the ball has
// reached its next player, then hands over to the run tracker.
#include "prg/commentary/cmt_open.h"

#include "prg/data/db_logic.h"
#include "prg/match/core/match.h"

#include <cmath>

namespace {

enum : int32_t {
    G = CMT_GROUP_NONE,
    KICK_GROUND = 1,
    KICK_LOFTED = 3,
    NOTE_GROUND = 2,
    NOTE_NEAR_LEFT = 3,
    NOTE_NEAR_RIGHT = 4,
    NOTE_CENTRAL = 5,
    NOTE_LOFTED = 6,
    NOTE_WIDE = 7,
    NOTE_ONE_TWO = 9,
    LINE_DEFENCE = 1,
};
constexpr float CENTRAL_Z = 5819.3335f;
constexpr float SHORT_OF_BOX_X = 8729.0f;
constexpr float FORWARD_X = 7961.0f;

CommentaryContext &ctx() { return cmtCtx(); }

// A through ball reaching a team-mate, by the note the watcher left.
int32_t mateGroup(const PlayerObject &t)
{
    switch (ctx().passNote) {
    case NOTE_GROUND: return cmtMirX(t) < SHORT_OF_BOX_X ? cmtIpDefenderForward(t.id, 265) : G;
    case NOTE_NEAR_LEFT: return cmtIpDefenderForward(t.id, 268);
    case NOTE_NEAR_RIGHT: return cmtIpDefenderForward(t.id, 269);
    case NOTE_CENTRAL: return cmtMirX(t) < SHORT_OF_BOX_X ? cmtIpDefenderForward(t.id, 266) : G;
    case NOTE_LOFTED: return 276;
    case NOTE_WIDE: return 267;
    default: return G;
    }
}

// Spoken of the pass, the run of the player who has the ball now follows.
void runOn(CmtFn self)
{
    cmtPendingRemove(self);
    cmtStateSet(1, 0);
    cmtPendingAdd(cmtRunTracker);
}

}  // namespace

int32_t cmtThroughWatch(void)
{
    CommentaryContext &c = ctx();
    int32_t ok = 0;
    switch (cmtActor(matchState.lastTouchers[0]).act.kickKind) {
    case KICK_GROUND:
        ok = cmtSay(264, CMT_WORD_PLAIN, 1);
        c.passNote = ok ? NOTE_GROUND : 0;
        break;
    case KICK_LOFTED:
        ok = cmtSay(275, CMT_WORD_PLAIN, 1);
        c.passNote = ok ? NOTE_LOFTED : 0;
        break;
    default:
        break;
    }
    if (cmtRandom(2)) {
        if (std::fabs(c.passToZ) <= CENTRAL_Z)
            c.passNote = NOTE_CENTRAL;
        else if (cmtRandom(2))
            c.passNote = NOTE_WIDE;
        else
            c.passNote = c.passToZ > 0.0f ? NOTE_NEAR_LEFT : NOTE_NEAR_RIGHT;
    }
    c.throughPending = 1;
    cmtPendingRemove(cmtThroughWatch);
    if (ok)
        cmtPendingAdd(cmtThroughFollow);
    return 0;
}

int32_t cmtThroughFollow(void)
{
    CommentaryContext &c = ctx();
    uint8_t last = matchState.lastTouchers[0];
    if (last == c.passerId)
        return 0;
    const PlayerObject &t = cmtActor(last);
    int32_t g;
    if (cmtTeamOf(t) == cmtTeamOf(cmtActor(c.passerId)))
        g = mateGroup(t);
    else
        g = t.outfield == 0 ? G : 272;   // the keeper's interception is passed over
    cmtSay(g, CMT_WORD_BUSY_OK, 1);
    runOn(cmtThroughFollow);
    c.throughPending = 0;
    return 0;
}

int32_t cmtOneTwoWatch(void)
{
    int32_t ok = cmtSay(277, CMT_WORD_PLAIN, 1);
    ctx().passNote = NOTE_ONE_TWO;
    cmtPendingRemove(cmtOneTwoWatch);
    if (ok)
        cmtPendingAdd(cmtOneTwoFollow);
    return 0;
}

int32_t cmtOneTwoFollow(void)
{
    cmtSay(278, CMT_WORD_BUSY_OK, 1);
    ctx().passNote = 0;
    runOn(cmtOneTwoFollow);
    return 0;
}

int32_t cmtIpDefenderForward(int32_t actor, int32_t group)
{
    const PlayerObject &p = cmtActor(actor);
    return cmtMirX(p) > FORWARD_X && dbPositionLine(p.outfield) == LINE_DEFENCE ? 270 : group;
}
