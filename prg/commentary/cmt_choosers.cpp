// The danger test of a clearance, the event stamp of a ball over a goal
// line, and the choosers' hand-over between the phases.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <cstdlib>

namespace {

enum : int32_t {
    REMARK_GAP = 300,
    STAT_ROW_PACKED = 6,
    STAT_RANGE = 10,
    FLAG_EVENT_STAMPED = 20,
    TOUCHER_NONE_AS = 1,
};
constexpr float NEUTRAL_ATTACK_X = 6732.5f;
constexpr float WIDE_Z = 2344.0f;
constexpr float LANDING_WIDE_Z = 8729.0f;
constexpr float LANDING_DEEP_X = -13465.0f;
constexpr float LINE_CLOSE = 1280.0f;
constexpr float OWN_HALF_X = -8217.0f;
constexpr float PASS_DEEP_X = -7449.0f;

float dirOf(const PlayerObject &p) { return p.aimDir == 0 ? 1.0f : -1.0f; }
int32_t dirFlag(const PlayerObject &p) { return p.aimDir == 0 ? 0 : 1; }

int32_t recent(int32_t now, int32_t t) { return now - t < REMARK_GAP; }

// Pressure on the kicker: a recent cross or shot of the other side, a wide
// kick toward the touchline, a landing behind his own goal line, or two
// opponents in his penalty area.
int32_t underPressure(const CommentaryContext &c, const PlayerObject &p, int32_t s, int32_t now)
{
    float d = dirOf(p);
    int32_t o = s ^ 1, pressure = 0;
    if (recent(now, c.lastCrossFrame[o]) || recent(now, c.shotFrames[o][0]))
        pressure = 1;
    float z = d * p.posZ, lz = d * float(matchState.landingZ), lx = d * float(matchState.landingX);
    if ((z > WIDE_Z && lz > LANDING_WIDE_Z) || (z < -WIDE_Z && lz < -LANDING_WIDE_Z) || lx < LANDING_DEEP_X)
        pressure = 1;
    if (d * matchState.shapeLineX[dirFlag(p) ^ 1] < LINE_CLOSE)
        pressure = 0;
    int32_t first = mtOtherTeamFirstId(p.id), inBox = 0;
    float e = dirOf(motPlayers[first]);
    for (int32_t id = first; id < first + 11; id++)
        inBox += cmtInBox(e * motPlayers[id].posX, e * motPlayers[id].posZ, 1);
    return inBox >= 2 ? 1 : pressure;
}

}  // namespace

int32_t cmtDangerTest(int32_t player)
{
    CommentaryContext &c = *cmtGetContext();
    if (player < 1 || player >= MOT_ACTOR_COUNT)
        return 0;
    const PlayerObject &p = motPlayers[player];
    int32_t now = c.playFrame, s = p.team & 1;   // the team: the records are kept per team
    float d = dirOf(p);
    if (matchState.lastTouchers[1] == CMT_NONE || p.outfield == 0)
        return 0;
    if (now - c.keeperRemarkFrame[s] < REMARK_GAP)
        return 0;
    if (cmtInBox(d * p.posX, d * p.posZ, -1) && c.groundPass && cmtInBox(float(c.passToX), float(c.passToZ), -1))
        return 0;
    if (!underPressure(c, p, s, now) || float(c.attackSign) * p.posX >= OWN_HALF_X)
        return 0;
    c.dangerTime[s][1] = c.dangerTime[s][0];
    c.dangerTime[s][0] = float(c.passToX) > PASS_DEEP_X ? now : CMT_NEVER;
    return 1;
}

void cmtEventStamp(void)
{
    CommentaryContext &c = *cmtGetContext();
    c.minuteMark = uint8_t(cmtMinute());
    uint8_t out = matchState.restartRefId;
    // The out player's team (the records and the names are kept per team;
    // the side he plays toward swaps at half time), and the side of the
    // goal the ball went past: the exit point's across value (z).
    c.eventByte1 = motPlayers[out < MOT_ACTOR_COUNT && out != 0 ? int32_t(out) : int32_t(TOUCHER_NONE_AS)].team & 1;
    c.eventByte2 = float(c.attackSign) * ballObject.outZ < 0 ? 1 : 0;
    c.eventByte6 = 0;
    mtStatPackedSum(&c.packedTotals[0], &c.packedTotals[1], STAT_ROW_PACKED, STAT_RANGE);
    cmtFlagSet(FLAG_EVENT_STAMPED, 1);
}

int32_t cmtInPlayChooserStart(int32_t on)
{
    if (on > 1)
        return 0;
    CommentaryContext &c = *cmtGetContext();
    c.inPlayChooser = on == 1 ? cmtIpChooser : cmtNeutralChooser;
    c.inPlayChooser();
    return 1;
}

int32_t cmtNeutralChooser(void)
{
    uint8_t t = matchState.lastTouchers[0];
    const PlayerObject &p = motPlayers[t < MOT_ACTOR_COUNT ? int32_t(t) : int32_t(TOUCHER_NONE_AS)];
    if (dirOf(p) * ballObject.posX > NEUTRAL_ATTACK_X)
        cmtInPlayChooserStart(1);
    return 0;
}

int32_t cmtAfterPlayRemark(void)
{
    CommentaryContext &c = *cmtGetContext();
    if (!c.afterPlayChooser)
        return 0;
    if (c.afterPlayChooser() != 0 || cmtServices().restartPulse())
        cmtStateSet(2, 6);
    return 0;
}

int32_t cmtWatchCountdown(void)
{
    CommentaryContext &c = *cmtGetContext();
    if (cmtVoiceBusy() || c.timedCountdown == 0)
        return 0;
    if (--c.timedCountdown == 0) {
        cmtInPlayChooserStart(1);
        cmtPendingRemove(cmtWatchCountdown);
    }
    return 0;
}
