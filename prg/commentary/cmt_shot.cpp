// The shot remarks: the watcher that records a shot once it is struck and
// tries five rules until one speaks (a second shot in quick succession, the
// stakes of the chance, the kind of shot, where it came from), and the
// attack kind the goal remarks read too.
#include "prg/commentary/cmt_open.h"

#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"

#include <cmath>
#include <cstdlib>

namespace {

// cmtShotWatch first writes a shot's kind, style, place, time and attack kind into the shared
// context, then tries the rules in table order until one returns something other than 0, and takes
// itself off the pending list. The rules read the record just written, so the recording must stay
// ahead of them. Positions are stored multiplied by the attack sign that the run tracker sets,
// which lets one box test serve both ends. cmtAttackKind looks at the pass, the shot kind, the
// defence line and the length of the run, in that order.
enum : int32_t {
    G = CMT_GROUP_NONE,
    SHOT_AGAIN_FRAMES = 300,
    EARLY_FRAMES = 3600,
    VOICE_LONG = 10000,
    KIND_FREE_KICK = 8,
    KIND_LAST = 15,
    KIND_KEEPER_ONLY = 14,
    TOUCH_KEEPER = 11,
    KICK_LOFTED = 2,
    COMP_CUP = 5,
    COMP_CUP_B = 6,
    GOLDEN_GOAL = 1,
};
constexpr float BOX_X = 8985.0f;
constexpr float BOX_Z = 5416.0f;
constexpr uint32_t FAR_SQ = 4194304;   // 2048 squared
constexpr float LOW_VERTICAL = -32.0f;

CommentaryContext &ctx() { return cmtCtx(); }

// A rule returns 0 to let the next one try; word goes on unchanged to cmtSay.
typedef int32_t (*ShotRule)(uint32_t word);

int32_t say(int32_t group, uint32_t word) { return cmtSay(group, word, 1); }
bool inBox() { return cmtShotInBox(ctx().shotFromX, ctx().shotFromZ) != 0; }

// The match's shot kind of the shooter's strike.
uint8_t kindOf(const PlayerObject &s)
{
    // These states give kind 2 whatever kickOrigin holds.
    if (s.actState == ACT_ST_SIDE_VOLLEY || s.actState == ACT_ST_JUMPING_VOLLEY || s.actState == ACT_ST_HIGH_STRIKE)
        return 2;
    uint8_t k = matchState.kickOrigin;
    // Kind 14 stands only if the last toucher is the first player of the shooter's own side;
    // otherwise it turns into 4.
    if (k == KIND_KEEPER_ONLY && matchState.lastTouchers[0] != mtOwnTeamFirstId(s.id))
        return 4;
    return k;
}

uint8_t styleOf(const PlayerObject &s, uint8_t kind)
{
    // For the long list of kinds the style is 1 for a mirrored motion and 0 for a plain one; kinds
    // 0 and 1 give 2 and the rest 3, whatever the motion.
    switch (kind) {
    case 0: case 1: return 2;
    case 2: case 3: case 6: case 7: case 8: case 11: case 12: case 15: return s.motion->mirror ? 1 : 0;
    default: return 3;
    }
}

int32_t shotAgain(uint32_t word)
{
    const CommentaryContext &c = ctx();
    const int32_t *f = c.shotFrames[c.eventByte1 & 1];
    // The watcher has already put this shot in f[0], so f[1] is the same side's shot before it:
    // frames 5200 and 4950 differ by 250, which is under 300. Attack kinds 5 (from a corner) and 9
    // (shot kind 15) are left out.
    if (!inBox() || c.shotAttackKind == 5 || c.shotAttackKind == 9 || f[0] - f[1] >= SHOT_AGAIN_FRAMES)
        return 0;
    bool afterKeeper = c.touchKindHistory[0] == TOUCH_KEEPER &&
                       c.ownerHistory[1] == mtOtherTeamFirstId(cmtActorOr1(c.shooterId));
    return say(afterKeeper ? 382 : 381, word);
}

int32_t shotStakes(uint32_t word)
{
    const CommentaryContext &c = ctx();
    if (!inBox())
        return 0;
    int32_t side = c.eventByte1 & 1, base = G;
    if (c.compType == COMP_CUP || c.compType == COMP_CUP_B) {
        if (!cmtShotGate(side))
            return 0;
        // In the two cup types the stage gives a base group, but a lead of -1 or an equaliser
        // takes 383 or 384 instead. In other competitions the base stays G.
        base = c.compStage == 4 ? 387 : c.compStage == 5 ? 386 : c.compStage == 8 ? 385 : G;
    }
    if (c.lead[side] == -1)
        return say(383, word);
    if (c.lead[side] == 0 && c.eventByte1 == c.equaliserSide)
        return say(384, word);
    return say(base, word);
}

int32_t shotKindPlain(uint32_t word)
{
    uint8_t k = ctx().shotKind;
    // Tried before shotByKind, so kinds 0 to 3, 10 and 11 reach that rule only when this one
    // returned 0.
    return k <= 3 || k == 10 || k == 11 ? say(398, word) : 0;
}

int32_t shotByKind(uint32_t word)
{
    const CommentaryContext &c = ctx();
    int32_t g = G;
    switch (c.shotKind) {
    case 0: case 1:
        if (inBox())
            g = cmtBallSameWay() ? 391 : c.shotKind == 1 ? (cmtRandom(2) ? 393 : 392) : 393;
        break;
    case 2: case 10: case 11: {
        uint8_t before = c.touchKindHistory[1];
        // Touch kind 1 counts as a pass as it is, kind 3 only if the previous owner's kick was
        // lofted.
        bool fromPass = before == 1 || (before == 3 && cmtActor(c.ownerHistory[1]).act.kickKind == KICK_LOFTED);
        g = fromPass ? 390 : 389;
        break;
    }
    case 3: g = 388; break;
    case 6: case 7: g = 394; break;
    case 8: g = 538; break;
    case 12: g = 395; break;
    default: break;
    }
    return say(g, word);
}

int32_t shotFromBox(uint32_t word)
{
    if (!inBox())
        return 0;
    say(397, word);
    return say(396, word);
}

const ShotRule s_rules[] = {shotAgain, shotStakes, shotKindPlain, shotByKind, shotFromBox};

}  // namespace

int32_t cmtShotWatch(void)
{
    CommentaryContext &c = ctx();
    const PlayerObject &s = cmtActor(c.ownerHistory[0]);
    int32_t side = cmtTeamOf(s);
    c.eventByte1 = uint8_t(side);
    // Set ahead of styleOf and cmtAttackKind, which both work from it.
    c.shotKind = kindOf(s);
    c.shotStyle = styleOf(s, c.shotKind);
    c.shotSpeed = ballObject.speed;
    int32_t *f = c.shotFrames[side];
    // The side's last three shot frames, newest first; they are moved starting at the old end so
    // that none is lost before it is copied.
    f[2] = f[1];
    f[1] = f[0];
    f[0] = c.playFrame;
    c.shotCount[side] += 1;
    c.shooterId = s.id;
    c.shotFromX = s.posX * float(c.attackSign);
    c.shotFromZ = s.posZ * float(c.attackSign);
    c.goalFramePart = 0;
    cmtSubjectIs(s);
    c.shotAttackKind = uint8_t(cmtAttackKind(s.id));
    c.shotFar = actDistSqToOpponentChaser(&s) > FAR_SQ ? 1 : 0;
    if (c.playFrame < EARLY_FRAMES)
        c.earlyShots[side] += 1;
    c.shotLow = ballObject.vertSpeed >= LOW_VERTICAL ? 1 : 0;
    // A shot of kind 15 is recorded like the others but gets no remark.
    if (c.shotKind != KIND_LAST) {
        // With 10000 or more of the voice left, or more than one pending, the rules get the plain
        // word; 4000 left and one pending give CMT_WORD_BUSY_OK.
        uint32_t word = cmtVoiceRemaining() >= VOICE_LONG || cmtVoicePending() > 1 ? CMT_WORD_PLAIN : CMT_WORD_BUSY_OK;
        for (ShotRule rule : s_rules)
            if (rule(word) != 0)
                break;
    }
    cmtPendingRemove(cmtShotWatch);
    c.passNote = 0;
    return 0;
}

// x keeps its sign, so only the attacked end counts when the position is mirrored. The limits are
// strict: x 8985 is still outside.
int32_t cmtShotInBox(float x, float z) { return x > BOX_X && std::fabs(z) < BOX_Z ? 1 : 0; }

int32_t cmtShotGate(int32_t side)
{
    const CommentaryContext &c = ctx();
    // Period 0 closes the gate. Period 1 needs a lead of 0, minute 81 or later and a tieState of
    // at most 1; other periods need the golden goal rule.
    switch (cmtPeriod()) {
    case 0: return 0;
    case 1: return c.lead[side & 1] == 0 && cmtMinute() > 80 && c.tieState[side & 1] <= 1 ? 1 : 0;
    default: return matchSetup.goalRuleExtraTime == GOLDEN_GOAL ? 1 : 0;
    }
}

int32_t cmtBallSameWay(void)
{
    return std::abs(int32_t(ballObject.direction) - int32_t(ctx().passDir)) < 0x2000 ? 1 : 0;
}

int32_t cmtAttackKind(int32_t player)
{
    const CommentaryContext &c = ctx();
    uint8_t before = c.touchKindHistory[1];
    // After a touch of kind 1 to 3 the pass alone decides: a pass kind not listed returns 0 and
    // the tests below are not tried.
    if (before == 1 || before == 2 || before == 3) {
        switch (c.passKind) {
        case RC_PASS_KIND_CENTERING: return c.passFromZ > 0.0f ? 2 : 3;
        case RC_PASS_KIND_CK: return 5;
        case RC_PASS_KIND_FK: return 7;
        default: return 0;
        }
    }
    if (c.shotKind == KIND_FREE_KICK)
        return 10;
    if (c.shotKind == KIND_LAST)
        return 9;
    const PlayerObject &p = cmtActor(player);
    float s = cmtSignOf(p);
    if (s * p.posX > s * matchState.defenceLineX[cmtDirFlagOf(p) ^ 1])
        return 6;
    // cmtRunTracker raises runFrames by one a call, so 301 is the first count that gives 1. A
    // shooter beyond the defence line has already returned 6, however long his run.
    return c.runFrames > 300 ? 1 : 0;
}
