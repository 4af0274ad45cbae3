// Goal-frame collision: keeps a player's body out of the goal frame at the
// end of his action frame.  Only body points near a post line count; the
// side netting pushes the point back to a rail beside the post, the post
// itself pushes the player back toward the pitch, and the back netting
// stops him.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"

using namespace loco;

namespace {

constexpr int32_t kNearLine  = 13081;
constexpr float   kGoalLine  = 13449.0f;
constexpr float   kPostDepth = 13497.0f;
constexpr float   kBackNet   = 13824.0f;
constexpr float   kPostLine  = 951.0f;
constexpr int32_t kPostBand  = 40;
constexpr float   kInnerRail = 910.0f;
constexpr float   kOuterRail = 992.0f;
constexpr float   kBackOff   = 32.0f;
constexpr float   kOwnerNudge = 8.0f;
// The stop at the frame.
constexpr uint16_t kMotionFrameBump = 1132;
constexpr int32_t  kStaggerBlend    = 4;
constexpr int32_t  kStaggerCone     = 48;      // 1/256 turns, facing to heading
constexpr uint8_t  kSettleStaggered = 6;
constexpr uint8_t  kKeeperThroughFrame = 132;
constexpr uint8_t  kKeeperLeapFirst    = 141;
constexpr uint8_t  kKeeperLeapLast     = 143;

int32_t iabs(int32_t v) { return v < 0 ? -v : v; }

bool nearPostLine(float z) { return iabs(iabs(static_cast<int32_t>(z)) - 951) < kPostBand; }

// At the post itself: back 32 units toward the pitch and a turn away from
// the goal (or, where the turn is not allowed, no turn).
void backOffPost(PlayerObject *p)
{
    if (p->posX > 0.0f && d8(p->heading, 0) <= 96) {
        p->posX -= kBackOff;
        if (actFrameCollideAllowed(p))
            p->heading = turn(p->heading, 0x8000, 4096);
    } else if (p->posX <= 0.0f && d8(p->heading, 0x8000) <= 96) {
        p->posX += kBackOff;
        if (actFrameCollideAllowed(p))
            p->heading = turn(p->heading, 0, 4096);
    }
}

void backOffPostSlowed(PlayerObject *p)
{
    p->speed = p->speed * 6 / 10;
    bool ahead = p->posX > 0.0f && d8(p->heading, 0) <= 96;
    bool behind = p->posX <= 0.0f && d8(p->heading, 0x8000) <= 96;
    if (!ahead && !behind)
        return;
    if (actPostAvoid(p))
        return;
    p->posX += ahead ? -kBackOff : kBackOff;
    if (actFrameCollideAllowed(p)) {
        p->heading = turn(p->heading, ahead ? 0x8000 : 0, 4096);
    } else {
        p->heading = static_cast<uint16_t>(p->heading + 0x8000);
        p->speed = 512;
    }
}

// A player who ran into the frame staggers back (a stop-ready motion) when he ran
// on facing his run without the ball and was free to react, or when his
// loose-ball shot has played past its recovery point.  (The goal scene's
// flag for state 51 has no writer in the match, so that case never arises.)
bool staggers(const PlayerObject *p)
{
    uint8_t s = p->actState;
    if (s == ACT_ST_SHOOT_LOOSE && timeOf(p) > 2.0f * p->motion->record.recoverAt)
        return true;
    if (matchState.ballOwnerId == p->id || d8(p->facing, p->heading) > kStaggerCone)
        return false;
    return !actIsBusy(p) || s == ACT_ST_SETTLE;
}

}  // namespace

// Keepers diving or leaping through the frame (states 132 and 141-143) are
// let through without a turn; everyone else is turned away from it.
int32_t actFrameCollideAllowed(const PlayerObject *player)
{
    uint8_t s = player->actState;
    return s == kKeeperThroughFrame || (s >= kKeeperLeapFirst && s <= kKeeperLeapLast) ? 0 : 1;
}

void actStopAtGoalFrame(PlayerObject *player)
{
    PlayerObject *p = player;
    if (p->speed == 0)
        return;
    if (motionOf(p) != kMotionFrameBump && staggers(p) && motionOf(p) != MOT_ID_STOP_READY) {
        start(p, MOT_ID_STOP_READY, 0.0f, kStaggerBlend);
        p->actState = ACT_ST_SETTLE;
        p->actSub = kSettleStaggered;
    }
    p->posX -= p->velX;
    p->posZ -= p->velZ;
    if (motionOf(p) == kMotionFrameBump || p->actState != ACT_ST_KNOCKED || p->actSub != 255)
        p->speed = 0;
}

void actGoalFrameCollide(PlayerObject *player)
{
    PlayerObject *p = player;
    if (iabs(static_cast<int32_t>(p->posX)) < kNearLine || actPostAvoidCheck(p))
        return;
    float m = p->posX < 0.0f ? -p->posX : p->posX;
    float g = p->posZ;
    static const int32_t points[] = {16, 0, 1, 14, 13, 5, 4};
    bool firstTime = p->actState == ACT_ST_FIRST_TIME || p->actState == ACT_ST_KEEPER_FIRST_TIME;
    for (int32_t pt : points) {
        if (firstTime && (pt == 14 || pt == 13))
            continue;
        if (!mtPlayerBonePosition(p, pt))
            continue;
        float x = matchState.contactPointX < 0.0f ? -matchState.contactPointX : matchState.contactPointX;
        matchState.contactPointX = x;
        float z = matchState.contactPointZ;
        if (x > m && nearPostLine(z)) {
            m = x;
            g = z;
        }
    }
    if (m > kGoalLine) {
        if (iabs(static_cast<int32_t>(g + kPostLine)) < kPostBand) {
            if (m >= kPostDepth) {
                int32_t fa = d8(p->facing, p->aimDir);
                if (fa >= 16 && fa <= 112) {
                    if (g > -kPostLine && p->velZ < 0.0f) {
                        p->posZ -= g + kInnerRail;
                        actStopAtGoalFrame(p);
                    } else if (g <= -kPostLine && p->velZ > 0.0f) {
                        p->posZ -= g + kOuterRail;
                        actStopAtGoalFrame(p);
                    }
                }
                if (matchState.ballOwnerId == p->id)
                    p->posX += p->posX >= 0.0f ? -kOwnerNudge : kOwnerNudge;
            } else {
                backOffPost(p);
            }
        } else if (iabs(static_cast<int32_t>(g - kPostLine)) < kPostBand) {
            if (m >= kPostDepth) {
                int32_t fa = d8(p->facing, p->aimDir);
                if (fa >= 16 && fa <= 112) {
                    if (g > kPostLine && p->velZ < 0.0f) {
                        p->posZ += kOuterRail - g;
                        actStopAtGoalFrame(p);
                    } else if (g <= kPostLine && p->velZ > 0.0f) {
                        p->posZ -= g - kInnerRail;
                        actStopAtGoalFrame(p);
                    }
                }
            } else {
                backOffPostSlowed(p);
            }
        }
    }
    if (m <= kGoalLine)
        return;
    uint16_t outward = p->posX > 0.0f ? 0 : 0x8000;
    float ax = p->posX < 0.0f ? -p->posX : p->posX;
    if (iabs(static_cast<int32_t>(p->posZ)) < 951 && ax > kBackNet && d8(outward, p->heading) < 96)
        actStopAtGoalFrame(p);
}
