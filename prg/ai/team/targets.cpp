// Movement targets: a behaviour hands a point to a setter, which stores it
// as the player's AI target, keeps it on the pitch, settles the pace mode
// and decides the sprint (the dash bit of his input word), bending the
// target onto his heading when it lies almost straight ahead.
#include "prg/ai/ai_local.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/counts.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

// Turns a wanted point into a player's target, pace mode and sprint bit. The full setters store
// the target first, measure the distance to it, settle aiRunMode and only then decide the sprint,
// because the sprint tests read both the distance and the mode. Open play, restarts and the watch
// update each have their own setter with its own pace and sprint rules. aiSetTargetClamped stores
// a target and nothing more, and the support and give-way helpers at the end build on it.
static float clampSigned(float v, int32_t limit)
{
    if (aiAbsTrunc(v) <= limit)
        return v;
    return v < 0.0f ? -static_cast<float>(limit) : static_cast<float>(limit);
}

// Coordinates are cut to whole units and the result is a squared distance, so callers compare it
// with squared radii.
static uint32_t targetDistSq(const PlayerObject *p)
{
    return aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                          static_cast<int32_t>(p->targetX), static_cast<int32_t>(p->targetZ)));
}

static int32_t angleToTarget(const PlayerObject *p) { return mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ); }
// Falls with tiredness: at 50 it is 6400 - 600 = 5800.
static int32_t topSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
static bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

// The sprint bends the target onto his heading turned at most 2048 toward it.
static void dashAndBend(PlayerObject *p, uint32_t d)
{
    // The sprint bit is set before the angle test, so a player whose target lies well off his
    // heading still sprints, with the target unbent.
    p->inputHeld |= 0x2000;
    int32_t a = angleToTarget(p);
    if (mtAngleDiff8(a, p->heading) >= 16)
        return;
    int32_t r = static_cast<int32_t>(mtSqrt(static_cast<float>(d)));
    int32_t a2 = mtAngleTurnToward(a, p->heading, 2048) & 0xffff;
    // The target is rebuilt at the old distance along the bent angle, so the bend changes
    // direction and not length.
    p->targetX = p->posX + static_cast<float>(mtCosMul(a2, r));
    p->targetZ = p->posZ + static_cast<float>(mtSinMul(a2, r));
}

void aiMoveTarget(PlayerObject *player, float x, float z)
{
    player->targetX = x;
    player->targetZ = clampSigned(z, 8217);
    int32_t limit = 13337;
    if (inPlay())
        limit = cpuPlayInAttackBand1(player) ? 12441 : 12953;
    player->targetX = clampSigned(player->targetX, limit);
    uint32_t d = targetDistSq(player);
    // During an arc run the new target is kept, but pace, sprint and run speed stay as they were.
    if (player->ai.arcRunStage != 0)
        return;
    aiPaceUpdate(player, d);
    if (inPlay() && aiShouldDash(player, d))
        dashAndBend(player, d);
    // Comes last so that the run speed is chosen for the bent target.
    aiRunSpeedChoose(player, player->targetX, player->targetZ, 22);
}

// Applies the open-play x limits whatever the phase, and leaves pace and sprint to the caller.
void aiSetTargetClamped(PlayerObject *player, float x, float z)
{
    player->targetX = x;
    player->targetZ = clampSigned(z, 8217);
    player->targetX = clampSigned(player->targetX, cpuPlayInAttackBand1(player) ? 12441 : 12953);
}

// The tiredness limit of the sprint, from the dash-limit ability (bits 7-13
// of ability word 5), the captain's bonus and, for a marker of a team role
// 3 player, 5 more.
static int32_t dashTirednessLimit(const PlayerObject *p, bool markBonus)
{
    // A scaled ability of 72 with the captain's bonus is 82, which gives 82 / 10 + 16 = 24, or 29
    // when marking a role 3 player. The cap of 99 holds the limit to 25 before that last bonus.
    int32_t v = mtAbilityScale(aiA(p, 5, 7), 60);
    if (p->squadSlot == g_teamSheet[aiTeam(p)].captainSlot)
        v += 10;
    if (v > 99)
        v = 99;
    int32_t h = v / 10 + 16;
    uint8_t m = p->aiPartnerId;
    // The 1 to 22 test must come before the lookup, since the partner id indexes teamRole.
    if (markBonus && m >= 1 && m <= 22 && aiScratch.teamRole[m] == 3)
        h += 5;
    return h;
}

// Steps 3 to 7 of the sprint decision; R is the in-possession radius table
// start, and the caller has settled the pace-mode rules.
static int32_t dashByRadius(const PlayerObject *p, uint32_t d, int32_t r, bool senseRule)
{
    if (p->aiRunMode != 5 && p->aiRunMode != 6)
        return 0;
    if (senseRule && p->ai.positionSense / 10 < 2)
        return 0;
    // A player already above his tiredness-reduced top speed sprints for shorter distances: a
    // radius of 3072 becomes 2048.
    if (p->speed > topSpeed(p))
        r = 2 * r / 3;
    return d > static_cast<uint32_t>(r) * static_cast<uint32_t>(r);
}

// Also true for the first 16 ticks after the kick-off, whatever way the player faces, which holds
// back sprints at the start.
static bool turnedAway(const PlayerObject *p)
{
    return aiScratch.tacticsTicks < 16 || (p->speed > topSpeed(p) && mtAngleDiff8(p->facing, angleToTarget(p)) > 64);
}

static float aheadOf(const PlayerObject *p) { return aiSign(p) * (p->targetX - p->posX); }

int32_t aiShouldDash(const PlayerObject *player, uint32_t d)
{
    if (player->tiredness >= dashTirednessLimit(player, true) || player->aiRunMode <= 4)
        return 0;
    // Mode 6 sprints at once, skipping the kick-off, direction and distance tests; only tiredness
    // can refuse it.
    if (player->aiRunMode == 6)
        return 1;
    if (turnedAway(player))
        return 0;
    // The tables run in opposite order: class 0 needs more than 4096 in possession but only 2048
    // out of it. In possession a target toward the own goal is refused, out of possession one
    // toward the attacked goal.
    static const int32_t inPossession[3] = {4096, 3072, 2048};
    static const int32_t outOfPossession[3] = {2048, 3072, 4096};
    int32_t r;
    if (aiOutOfPossession(player) == 0) {
        if (aheadOf(player) < 0.0f)
            return 0;
        r = inPossession[mtAiSup.positionClassOrTactic(player, 0) % 3];
    } else {
        if (aheadOf(player) > 0.0f)
            return 0;
        r = outOfPossession[mtAiSup.positionClassOrTactic(player, 1) % 3];
    }
    return dashByRadius(player, d, r, true);
}

int32_t aiWatchDash(const PlayerObject *player, uint32_t d)
{
    if (player->tiredness >= dashTirednessLimit(player, false) || player->aiRunMode <= 1)
        return 0;
    if (player->aiRunMode == 6)
        return 1;
    // Without a valid, moving ball owner there is no sprint below mode 6. The range test also
    // guards the index into motPlayers.
    uint8_t o = matchState.ballOwnerId;
    if (o < 1 || o > 22 || motPlayers[o].speed == 0)
        return 0;
    if (turnedAway(player))
        return 0;
    int32_t r = 3072;
    if (aiOutOfPossession(player) == 0) {
        if (aheadOf(player) < 0.0f || mtAngleDiff8(angleToTarget(player), player->aimDir) > 64)
            return 0;
        const PlayerObject *owner = &motPlayers[o];
        // When the owner faces nearly toward this player, a run of just over 1024 is enough
        // instead of 3072.
        if (mtAngleDiff8(owner->facing, owner->playerAngle[player->id]) < 32)
            r = 1024;
    } else if (aheadOf(player) > 0.0f) {
        return 0;
    }
    return dashByRadius(player, d, r, false);
}

// ---------------------------------------------------------------------------
// Restart placements.

static const uint32_t kSq256 = 256u * 256u, kSq768 = 768u * 768u, kSq1024 = 1024u * 1024u,
                      kSq1536 = 1536u * 1536u, kSq2048 = 2048u * 2048u, kSq3072 = 3072u * 3072u,
                      kSq4096 = 4096u * 4096u;

static uint8_t paceByDistance(uint32_t d)
{
    // Each bound is exclusive: 3500 gives 3, and exactly 4096 also gives 3.
    return d > kSq4096 ? 4 : d > kSq3072 ? 3 : d > kSq2048 ? 2 : 1;
}

void aiRestartPace(PlayerObject *player, uint32_t d)
{
    if (player->ai.arcRunStage != 0)
        return;
    uint8_t pace;
    switch (player->aiBehaviour) {
    case 1:
        if (player->aiStep == 2)
            pace = d > kSq2048 && aiAbsTrunc(player->posX) < 9241 ? 6 : 4;
        else
            pace = d > kSq4096 ? 4 : d > kSq2048 ? 3 : 1;
        break;
    case 2: pace = player->aiWork[0] == 16 ? 4 : 1; break;
    // Mode 5 starts beyond 768, but aiRestartDash wants more than 1024 for it, so at 900 he has
    // the faster mode without the sprint.
    case 3: pace = d > kSq768 ? 5 : 1; break;
    case 4: pace = d > kSq4096 ? 5 : paceByDistance(d); break;
    case 39: {
        pace = d >= kSq1536 ? 4 : 3;
        uint8_t m = static_cast<uint8_t>(player->aiWork[2]);
        // An id outside 1 to 22 means no mark, and the pace by distance stands. A mark faster than
        // this player's top speed forces 5; one merely faster than he is now gives 4.
        if (m >= 1 && m <= 22) {
            const PlayerObject *mark = &motPlayers[m];
            if (mark->speed > topSpeed(player))
                pace = 5;
            else if (player->speed < mark->speed)
                pace = 4;
        }
        break;
    }
    default: pace = paceByDistance(d); break;
    }
    player->aiRunMode = pace;
}

int32_t aiRestartDash(const PlayerObject *player, uint32_t d)
{
    if (player->aiRunMode == 5)
        return d > kSq1024;
    if (player->aiRunMode == 6)
        return d > kSq256;
    return 0;
}

int32_t aiMoveTargetRestart(PlayerObject *player, float x, float z)
{
    player->targetX = x;
    player->targetZ = z;
    // Runs before the distance is measured, so that pace and sprint would follow a target it
    // moved.
    aiRestartDistance(player);
    uint32_t d = targetDistSq(player);
    aiRestartPace(player, d);
    int32_t dash = aiRestartDash(player, d);
    if (dash)
        player->inputHeld |= 0x2000;
    return dash;
}

// ---------------------------------------------------------------------------
// The watch update's setter.

void aiWatchPace(PlayerObject *player, uint32_t d)
{
    // Inside 2048 the mode drops back to 4 even from 6; farther out an earlier 5 or 6 survives.
    // The next test can lift it to 6 again from 512 on.
    if (d < kSq2048 || player->aiRunMode < 4)
        player->aiRunMode = 4;
    if (d > 512u * 512u && aiLaneToGoalOpen(player) && aheadOf(player) > 0.0f)
        player->aiRunMode = 6;
}

void aiMoveTargetWatch(PlayerObject *player, float x, float z)
{
    // Measured against the previous target, so it must stay above the lines that store the new
    // one. When set, it forces the sprint without asking aiWatchDash.
    int32_t f = targetDistSq(player) > kSq2048 && mtAngleDiff8(player->ballAngle, player->heading) > 64;
    if (!inPlay() || matchState.keeperHoldsBall)
        f = 0;
    player->targetX = clampSigned(x, 12953);
    player->targetZ = clampSigned(z, 8217);
    uint32_t d = targetDistSq(player);
    aiWatchPace(player, d);
    if (f || aiWatchDash(player, d))
        dashAndBend(player, d);
}

// The least support place for a team-mate in state 69: 1024 behind him
// (toward the own goal) and 1024 to the side the player stands on.
void aiSupportSpot(PlayerObject *player, uint8_t mateId)
{
    const PlayerObject *m = aiPlayerOr1(mateId);
    float s = aiSign(player);
    // With equal z the positive side is taken, so the spot is never level with the mate.
    float side = player->posZ >= m->posZ ? 1024.0f : -1024.0f;
    aiSetTargetClamped(player, m->posX - 1024.0f * s, m->posZ + side);
}

// Giving way: 512 from his position, straight away from the point the
// other player runs to.
void aiMakeWayFor(PlayerObject *player, uint8_t otherId)
{
    const PlayerObject *o = aiPlayerOr1(otherId);
    // The angle runs from the other player's target to this player, so a step along it leads away
    // from that point.
    int32_t away = mtAngleTo(o->targetX, o->targetZ, player->posX, player->posZ);
    aiSetTargetClamped(player, player->posX + static_cast<float>(mtCosMul(away, 512)),
                       player->posZ + static_cast<float>(mtSinMul(away, 512)));
}
