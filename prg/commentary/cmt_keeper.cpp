// The goalkeeper remarks: the watcher of a keeper with the ball in his
// hands (nine rules tried in order until one speaks) and the watcher of a
// ball a busy keeper has touched (one remark on where it went).
#include "prg/commentary/cmt_open.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

namespace {

enum : int32_t {
    G = CMT_GROUP_NONE,
    TOUCH_CROSS = 3,
    TOUCH_SHOT = 4,
    STAT_SHOTS = 0,
    VOICE_LONG = 7999,
    LANGUAGE_SPANISH = 4,
    FOOT_WORD = 6,   // the ability word of the keeper-foot rule
};

CommentaryContext &ctx() { return cmtCtx(); }

typedef int32_t (*KeeperRule)(const PlayerObject &k);

int32_t say(int32_t group, uint8_t keep) { return cmtSay(group, CMT_WORD_BUSY_OK, keep); }

const uint16_t s_keeperMotions[32] = {905, 906, 907, 913, 911, 912, 910, 908, 909, 914, 915,
                                      916, 917, 918, 919, 920, 921, 922, 923, 414, 415, 416,
                                      417, 418, 419, 420, 421, 422, 423, 424, 425, 426};

// The keepers the commentary knows by name: the database id, the spoken
// name's clip he must have, and his remark.
struct NamedKeeper {
    uint16_t id;
    uint32_t clip;
    int32_t  group;
};
const NamedKeeper s_named[] = {{208, 0x20142, 343}, {599, 0x200d8, 344}, {668, 0x201d6, 345}};
constexpr int32_t GROUP_ANY_KEEPER = 346;

// After 350, the group for the shot's foot and a random bit: only the two
// foot styles have a row.
const int32_t s_footPairs[2][2] = {{351, 353}, {352, 353}};

uint32_t abilityWord(const PlayerObject &p, int32_t w)
{
    return mtPlayerRecords[cmtTeamOf(p)][p.squadSlot & (CMT_SQUAD - 1)].abilityWords[w];
}

int32_t ruleState135(const PlayerObject &k) { return k.actState == ACT_ST_GK_CATCH ? say(341, 1) : 0; }
int32_t ruleAfterCross(const PlayerObject &) { return ctx().touchKindHistory[1] == TOUCH_CROSS ? say(342, 1) : 0; }

int32_t ruleNamed(const PlayerObject &k)
{
    if (!cmtServices().keeperRemarkFlag(cmtDirFlagOf(k)))
        return 0;
    int32_t group = GROUP_ANY_KEEPER;
    for (const NamedKeeper &n : s_named)
        if (n.id == k.dbPlayerId)
            group = cmtPlayerNameClip(cmtTeamOf(k), k.squadSlot, 0) == n.clip ? n.group : G;
    return say(group, 0);
}

int32_t ruleState141(const PlayerObject &k) { return k.actState == ACT_ST_GK_DIVE_AT_FEET ? say(347, 1) : 0; }

int32_t ruleShotAfterCross(const PlayerObject &)
{
    const CommentaryContext &c = ctx();
    return c.touchKindHistory[2] == TOUCH_CROSS && c.touchKindHistory[1] == TOUCH_SHOT ? say(348, 1) : 0;
}

int32_t ruleLowShot(const PlayerObject &k)
{
    bool diving = k.actState == ACT_ST_GK_DIVE_TO_LINE || k.actState == ACT_ST_GK_DIVE_CAPPED;
    return diving && ctx().shotLow ? say(349, 1) : 0;
}

int32_t ruleFoot(const PlayerObject &k)
{
    const CommentaryContext &c = ctx();
    const PlayerObject &shooter = cmtActor(c.shooterId);
    uint8_t kind = c.shotKind;
    if (((abilityWord(shooter, FOOT_WORD) >> 23) & 7) > 5 || c.touchKindHistory[1] != TOUCH_SHOT ||
        !(kind == 4 || kind == 6 || kind == 7) || ((abilityWord(k, FOOT_WORD) >> 21) & 3) != c.shotStyle)
        return 0;
    cmtSubjectIs(shooter);
    int32_t said = say(350, 1);
    if (said && c.shotStyle < 2)
        say(s_footPairs[c.shotStyle][cmtRandom(2)], 1);
    return said;
}

int32_t ruleStats(const PlayerObject &k)
{
    int32_t s = cmtTeamOf(k), o = s ^ 1;
    int32_t v = cmtStatSide(s, STAT_SHOTS);
    return v != 0 && v < 4 * cmtStatSide(o, STAT_SHOTS) && cmtScore(o) == 0 ? say(354, 1) : 0;
}

int32_t ruleOpponent(const PlayerObject &k)
{
    if (cmtTeamOf(cmtActor(matchState.lastTouchers[1])) == cmtTeamOf(k))
        return 0;
    cmtSubjectIs(k);
    return say(355, 1);
}

const KeeperRule s_rules[] = {ruleState135, ruleAfterCross, ruleNamed,  ruleState141, ruleShotAfterCross,
                              ruleLowShot,  ruleFoot,       ruleStats,  ruleOpponent};

}  // namespace

int32_t cmtKeeperMotionListed(int32_t motion)
{
    for (uint16_t m : s_keeperMotions)
        if (m == motion)
            return 1;
    return 0;
}

int32_t cmtKeeperWatch(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &k = cmtActor(c.ownerHistory[0]);
    cmtSubjectIs(k);
    for (KeeperRule rule : s_rules)
        if (rule(k) != 0)
            break;
    c.keeperRemarkFrame[cmtTeamOf(k)] = c.playFrame;
    cmtPendingRemove(cmtKeeperWatch);
    return 0;
}

int32_t cmtKeeperBallWatch(void)
{
    const PlayerObject &t = cmtActor(matchState.lastTouchers[0]);
    uint16_t a = cmtAttackAngle(t, ballObject.direction);
    bool listed = cmtKeeperMotionListed(t.motion->motionId) != 0;
    int32_t group;
    uint32_t word = CMT_WORD_BUSY_OK;
    if (a < 0x3001 || a > 0xcfff) {
        int32_t r = cmtRandom(2);
        group = listed ? (r ? 356 : 358) : (r ? 357 : 358);
        bool voiceLong = cmtVoiceRemaining() > VOICE_LONG || cmtVoicePending() != 0;
        // Spanish asks the voice and goes ahead all the same.
        if (voiceLong && ctx().language != LANGUAGE_SPANISH)
            word = CMT_WORD_PLAIN;
    } else {
        uint8_t p = uint8_t(ballObject.contactKindHistory[0]);
        group = p == 0 || p == 15 ? G : listed ? 359 : 360;
    }
    cmtSay(group, word, 1);
    cmtPendingRemove(cmtKeeperBallWatch);
    return 0;
}
