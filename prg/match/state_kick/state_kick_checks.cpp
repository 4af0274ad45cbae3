// The three checks every kicking, heading or tackling motion runs once per
// frame while it plays: may the player break off for the ball, did his legs
// reach the nearest opponent, and does a fresh kick press turn the kick
// into a feint.  None keeps state of its own.
#include "prg/match/core/match_queries.h"
#include "prg/match/ball/points.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/act/act_body.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/core/act_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

// Motions whose contact is a tackle: the opponent may only stumble, and a
// contact in front of him counts.
bool tackleMotion(uint16_t m)
{
    switch (m) {
    case 577: case 674: case 677: case 678: case 802: case 803: case 804: case 806: case 807:
        return true;
    default:
        return false;
    }
}

// The goalkeeper holding the ball in his hands, 0 when none.
int32_t keeperHolding() { return matchState.keeperHoldsBall ? matchState.ballHolderId : 0; }

}  // namespace

int32_t actMayBreakToBall(PlayerObject *player)
{
    if (actWantsBall(player) == 0)
        return 0;
    const MotionInstance *mi = player->motion.get();
    if (mi->record.recoverAt == 0 || motRecTime(mi->record.recoverAt) > mi->time)
        return 0;
    int32_t k = keeperHolding();
    if (k != 0 && k != player->id && (k == 1 || k == 12))
        return 1;
    uint16_t c = ballObject.contactKind;
    return c == 0 || c == 5 || c == 11 || c == 15 ? 1 : 0;
}

int32_t actKickBodyContact(PlayerObject *player)
{
    int32_t first = mtOtherTeamFirstId(player->id);
    mtTeamAi.findNearestOfSide(&motPlayers[first], player->posX, player->posZ, 1, 4);
    uint8_t oid = matchState.sideChasers[motPlayers[first].side & 1][0];
    if (oid == 255 || oid == player->id)
        return 0;
    PlayerObject *o = &motPlayers[oid % MOT_ACTOR_COUNT];
    uint16_t m = mid(player);
    if (o->actState == ACT_ST_KNOCKED || o->actState == ACT_ST_TACKLED)
        return 0;
    if ((m == 210 || m == 247) && player->motion->time <= 12.0f)
        return 0;
    int64_t radius = (m == 256 || m == 260 || m == 261 || m == 265) ? 12544 : 4096;
    static const int32_t kBones[2][3] = {{7, 5, 3}, {6, 4, 2}};
    const int32_t *bones = kBones[player->motion->mirror ? 1 : 0];
    bool hit = false;
    int64_t d2 = 0;
    for (int i = 0; i < 3 && !hit; i++) {
        mtPlayerBonePosition(player, bones[i]);
        d2 = mtDistSq(tI(o->posX), tI(o->posZ), tI(matchState.contactPointX), tI(matchState.contactPointZ));
        hit = d2 <= radius;
    }
    if (!tackleMotion(m) && d2 >= 1024) {
        int32_t a = mtAngleTo(o->posX, o->posZ, matchState.contactPointX, matchState.contactPointZ);
        if (d8(a, o->facing) < 80)
            return 0;
    }
    if (!hit)
        return 0;
    if (!actIgnoresBallHit(o)) {
        if (tackleMotion(m) || m == 874) {
            int32_t resist = mtAbilityScale(static_cast<int32_t>((actAbilityWord(o, 1) >> 18) & 0x7f), 50) + 20;
            if (mtRandomPercent(static_cast<int16_t>(resist)))
                actKnockByBody(player, o, 1);
            else
                actTackleImpact(player, o, 0);
        } else {
            actKnockByBody(player, o, 1);
        }
    }
    if (m == 675 || m == 676 || m == 577 || m == 874)
        return 1;
    if (m == 253) {
        actTackledFromFront(player);
        player->motion->time = 10.0f;
        return 1;
    }
    uint8_t s = player->actState;
    if (s != ACT_ST_SLIDE && s != ACT_ST_KNOCKED && s != ACT_ST_DOWN && s != ACT_ST_TACKLED) {
        enter(player, ACT_ST_KNOCKED, 0);
        motBlendSelf(player->motion.get(), 10);
    }
    return 1;
}

int32_t actKickFeintCheck(PlayerObject *player, int32_t contactFrame)
{
    if ((player->inputPressed & ACT_IN_KICK) == 0)
        return 0;
    player->act.kickKind = 1;   // feintMode
    uint8_t left = static_cast<uint8_t>(contactFrame - tm(player));
    player->act.trickFrames = left > 8 ? 8 : left;   // feintFrames
    int32_t oct = mtPlayerFacingOctant(player);
    uint8_t foot;
    if (d8(player->facing, oct) >= 14)
        foot = static_cast<uint16_t>(player->facing - oct) <= 0x8000 ? 1 : 0;
    else
        foot = static_cast<uint8_t>((actAbilityWord(player, 7) >> 21) & 1);
    player->act.trickSide = foot;   // feintFoot
    motStartAtPhase(player->motion.get(), MOT_ID_RUN_WITH_BALL, 8000);
    uint16_t f = turn(player->facing, angleToPred(player, 7), 4096);   // the ball 8 frames on
    player->facing = player->heading = f;
    motBlendSelf(player->motion.get(), 8);
    enter(player, ACT_ST_TRICK, 0);
    return 1;
}

int32_t actKickSubHasNoExit(int32_t state, int32_t sub)
{
    switch (state) {
    case 5: case 6:
        // Their follow-up is a break, a chase, the follow-through's body
        // contact or nothing (a kind-2 kick in 49 and 66 may run on first).
        return sub == 49 || sub == 64 || sub == 66 || sub == 90;
    case 8:
        // The pass with the early contact: only its hurdle check follows
        // (the turning and the short pass settle as the other passes).
        return sub == 10;
    case 4: case 251:
        // 32 is the run-on after the shot.  39, the volley out of a
        // reception, settles in its own high-strike step once it has struck;
        // the release here only catches a clip that ends before that step.
        return sub == 21 || sub == 22 || sub == 30 || sub == 32 || sub == 36 || sub == 39;
    case 9:
        return sub == 8 || sub == 10 || sub == 11 || sub == 13;
    default:
        return 0;
    }
}

int32_t actLeaveEndedKickClip(PlayerObject *player)
{
    if (!actKickSubHasNoExit(player->actState, player->actSub) || !finished(player))
        return 0;
    enter(player, player->cpuCapable != 0 ? ACT_ST_RUN_TO_TARGET : ACT_ST_FREE_RUN, 0);
    return 1;
}

// The names the player actions call these checks by.
int32_t actBallLostAfterMotion(PlayerObject *player) { return actMayBreakToBall(player); }
int32_t actKickLegContact(PlayerObject *player) { return actKickBodyContact(player); }
int32_t actKickFeint(PlayerObject *player, int32_t n) { return actKickFeintCheck(player, n); }
