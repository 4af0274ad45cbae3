// The pass classification: a pending watcher that runs once after a kick,
// measures the passer, the pass point and the length, sorts the kick into a
// pass kind, keeps the pass record and adds the remark watcher of that kind.
// It says nothing itself.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match_queries.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

enum : uint8_t {
    NEXT_CORNER = 1,
    NEXT_GOAL_KICK = 2,
    NEXT_FREE_KICK = 3,
    NOTE_GOAL_KICK = 1,
    SIDE_PLAYERS = 11,
};

// Lengths compared as squares, each strictly: 1792, 3072 and 7168 units.
constexpr float LEN_NEAR_SQ = 3211264.0f;
constexpr float LEN_SHORT_SQ = 9437184.0f;
constexpr float LEN_MIDDLE_SQ = 51380224.0f;
constexpr float RECEIVER_SEARCH_SQ = 655360000.0f;   // 25600 squared
// The wing zone and the penalty-area line, in the passer's attack frame.
constexpr float WING_Z = 4776.0f;
constexpr float WING_X = 7705.0f;
constexpr float BOX_LINE_X = 9241.0f;
constexpr float BOX_HALF_Z = 5160.0f;
constexpr float MIDDLE_ZONE_X = 8217.0f;
constexpr float LANE_HALF_Z = 4364.5f;
constexpr int32_t THROUGH_MARGIN = 512;

float signOf(const PlayerObject &p) { return p.aimDir == 0 ? 1.0f : -1.0f; }
int32_t dirFlag(const PlayerObject &p) { return p.aimDir == 0 ? 0 : 1; }

// The kick's aim target; our engine also writes 0 for none.
uint8_t aimTarget(const PlayerObject &p)
{
    uint8_t r = p.act.passReceiver;
    return r == 0 || r >= MOT_ACTOR_COUNT ? uint8_t(CMT_NONE) : r;
}

uint8_t groundPassOf(int32_t k, uint8_t kickType)
{
    switch (k) {
    case 1: return kickType == 3 || kickType == 10 ? 0 : 1;
    case 2: case 7: case 8: return 0;
    case 3: return kickType == 2 ? 1 : 0;
    default: return 1;
    }
}

// The pass point in the passer's attack frame (s his sign); may name the
// receiver when the kick had none.
void passPoint(CommentaryContext &c, const PlayerObject &p, int32_t k, float s)
{
    float x, z;
    if (c.receiverId == CMT_NONE && k == 1) {
        x = s * float(matchState.passTargetX);
        z = s * float(matchState.passTargetZ);
        float best = RECEIVER_SEARCH_SQ;
        int32_t first = mtOwnTeamFirstId(p.id), found = CMT_NONE;
        for (int32_t id = first; id < first + SIDE_PLAYERS; id++) {
            const PlayerObject &q = motPlayers[id];
            float d = mtDistSqF(s * q.posX, s * q.posZ, x, z);
            if (d < best) {
                best = d;
                found = id;
            }
        }
        c.receiverId = uint8_t(found);
        if (found != CMT_NONE && found != p.id) {
            x = s * motPlayers[found].posX;
            z = s * motPlayers[found].posZ;
        }
    } else if (c.receiverId != CMT_NONE && k == 1) {
        int32_t to = c.receiverId;
        // Aimed at their keeper: the passer's side's player nearest the ball.
        if (to == mtOtherTeamFirstId(p.id))
            to = cmtActorOr1(matchState.padFocusId[dirFlag(p)][0]);
        x = s * motPlayers[to].posX;
        z = s * motPlayers[to].posZ;
    } else {
        x = s * float(matchState.landingX);
        z = s * float(matchState.landingZ);
    }
    c.passToX = x;
    c.passToZ = z;
}

int32_t lengthBand(float lenSq)
{
    return lenSq > LEN_MIDDLE_SQ  ? RC_PASS_KIND_LONG
           : lenSq > LEN_SHORT_SQ ? RC_PASS_KIND_MIDDLE
           : lenSq > LEN_NEAR_SQ  ? RC_PASS_KIND_SHORT
                                  : RC_PASS_KIND_NEAR;
}

// Open play: a cross from the wing, a through ball, a one-two's return or
// the pass by its length.
int32_t openPlayKind(const CommentaryContext &c, const PlayerObject &p, int32_t k, CmtFn *follow)
{
    bool wing = std::fabs(c.passFromZ) > WING_Z && c.passFromX > WING_X && std::fabs(c.passToZ) < BOX_HALF_Z;
    if (wing && c.passFromX > BOX_LINE_X) {
        *follow = cmtCrossRunner;
        return RC_PASS_KIND_CENTERING;
    }
    if (wing && c.groundPass == 0) {
        *follow = cmtEarlyCrossWatch;
        return RC_PASS_KIND_EARLYCROSS;
    }
    if (cmtIsThroughPass(p.id)) {
        *follow = cmtThroughWatch;
        return RC_PASS_KIND_THROUGH;
    }
    int32_t t = p.act.kickKind;
    if (!wing && k == 1 && (t == 4 || t == 9 || t == 10 || t == 11)) {
        *follow = cmtOneTwoWatch;
        return RC_PASS_KIND_12RETRUN;
    }
    *follow = cmtPassRuleRunner;
    return lengthBand(c.passLenSq);
}

void countersAfter(CommentaryContext &c, const PlayerObject &p, int32_t k)
{
    if (c.ownerSideHistory[1] == (p.team & 1))
        c.sameSideTouches++;
    else
        c.sameSideTouches = 0;
    if (matchState.touchRepeatSaved == 0 && c.touchKindHistory[1] == 1 && k == 1)
        c.passChain++;
    else
        c.passChain = 0;
}

}  // namespace

int32_t cmtPassWatch(void)
{
    CommentaryContext &c = *cmtGetContext();
    const PlayerObject &p = motPlayers[cmtActorOr1(c.ownerHistory[0])];
    int32_t k = c.touchKindHistory[0];
    float s = signOf(p);
    c.attackSign = p.aimDir == 0 ? 1 : -1;
    c.passFromX = s * p.posX;
    c.passFromZ = s * p.posZ;
    c.remarkPair[0] = c.remarkPair[1] = CMT_GROUP_NONE;
    c.ruleCursor = 0;
    c.passDir = uint16_t(ballObject.direction + p.aimDir);
    c.receiverId = aimTarget(p);
    c.groundPass = groundPassOf(k, p.act.kickKind);
    passPoint(c, p, k, s);
    c.passLenSq = mtDistSqF(c.passFromX, c.passFromZ, c.passToX, c.passToZ);
    c.passerAngleOffset = p.aimDir;
    c.passerId = p.id;
    c.passNote = 0;
    c.prevPassKind = c.passKind;

    CmtFn follow = nullptr;
    if (c.nextKickKind == NEXT_CORNER) {
        c.passKind = RC_PASS_KIND_CK;
        follow = cmtCornerRunner;
    } else if (c.nextKickKind == NEXT_GOAL_KICK) {
        c.passKind = RC_PASS_KIND_GOALKICK;
        c.passNote = NOTE_GOAL_KICK;
    } else if (c.nextKickKind == NEXT_FREE_KICK) {
        c.passKind = RC_PASS_KIND_FK;
    } else if (cmtDangerTest(p.id)) {
        c.passKind = RC_PASS_KIND_CLEAR;
        follow = cmtIpAfterPassRules;
    } else {
        c.passKind = openPlayKind(c, p, k, &follow);
        countersAfter(c, p, k);
    }
    if (c.nextKickKind >= NEXT_CORNER && c.nextKickKind <= NEXT_FREE_KICK)
        c.nextKickKind = 0;

    // Set pieces' own remarks speak of goal kicks and free kicks; from deep or
    // from a keeper only a clearance, a centering pass or a corner is spoken of.
    int32_t kind = c.passKind;
    bool always = kind == RC_PASS_KIND_CENTERING || kind == RC_PASS_KIND_CLEAR || kind == RC_PASS_KIND_CK;
    if (follow && (always || (std::fabs(p.posX) < MIDDLE_ZONE_X && p.outfield != 0)))
        cmtPendingAdd(follow);
    cmtPendingRemove(cmtPassWatch);
    return 0;
}

int32_t cmtIsThroughPass(int32_t passer)
{
    const PlayerObject &p = motPlayers[cmtActorOr1(passer)];
    int32_t t = p.act.kickKind;
    if (cmtGetContext()->touchKindHistory[0] == 8 || (t != 1 && t != 3 && t != 8))
        return 0;
    float s = signOf(p);
    float line = matchState.defenceLineX[dirFlag(p) ^ 1];
    return s * line < s * float(matchState.passTargetX) - float(THROUGH_MARGIN) ? 1 : 0;
}

int32_t cmtLaneOf(float z)
{
    if (std::fabs(z) < LANE_HALF_Z)
        return 1;
    return z > 0.0f ? 2 : 0;
}
