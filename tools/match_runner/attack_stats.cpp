/*
 * Follows the ball's owner from frame to frame and turns the changes into pass figures. When the
 * ball leaves an owner, attackStatsFrame has noteKick record who stood onside and what each player
 * was doing; when a player next takes it, noteReceive judges the pass against that record. The
 * same call samples the support runners' spacing and the filled role slots. The last owner,
 * pending kicker and previous back lines carry over between calls, so frames must arrive in order.
 */
#include "tools/match_runner/attack_stats.h"

#include <cmath>
#include <cstdlib>

#include "prg/ai/ai_scratch.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/motion/actor.h"

// The behaviours of strikers who time their runs on the offside line.
static bool lineRun(uint8_t b) { return b == 18 || b == 21 || b == 22 || b == 23 || b == 30; }
static bool supportRunner(uint8_t b) { return b == 9 || b == 10 || b == 11; }
// Multiplying x by this makes a larger value mean further forward for either side: for side 1, x =
// -9000 becomes 9000.
static float sideSign(int32_t side) { return side ? -1.0f : 1.0f; }
static int32_t sideOf(const PlayerObject *p) { return p->side ? 1 : 0; }

// Onside: not beyond the opponents' back line, or not beyond the ball.
static bool onside(const PlayerObject *p)
{
    int32_t side = sideOf(p);
    float s = sideSign(side);
    // For side 1 with the line at -9000 and the ball at -7000, a player at -9500 gives 9500, above
    // both 9000 and 7000, so he is offside.
    return s * p->posX <= s * matchState.defenceLineX[1 - side] || s * p->posX <= s * ballObject.posX;
}

static void noteKick(AttackStats &a, uint8_t kicker)
{
    a.kicker = kicker;
    a.kickX = ballObject.posX;
    int32_t side = sideOf(&motPlayers[kicker]);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *q = &motPlayers[id];
        a.onsideAtKick[id] = sideOf(q) == side && onside(q) ? 1 : 0;
        a.behaviourAtKick[id] = q->aiBehaviour;
    }
}

static void noteReceive(AttackStats &a, uint8_t receiver)
{
    const PlayerObject *k = &motPlayers[a.kicker], *r = &motPlayers[receiver];
    int32_t side = sideOf(r);
    // An interception, or the kicker regaining his own ball, is not a pass.
    if (receiver == a.kicker || sideOf(k) != side)
        return;
    // Uses the behaviour held at the kick, since it may have changed by the time the ball arrives.
    if (lineRun(a.behaviourAtKick[receiver])) {
        a.linePasses++;
        a.lineOnside += a.onsideAtKick[receiver];
    }
    float s = sideSign(side);
    if (s * r->posX > s * a.kickX && s * r->posX > s * a.lineBefore[side]) {
        a.throughPasses++;
        a.throughOnside += a.onsideAtKick[receiver];
    }
}

// The spacing rule of the support runners: 1280 from the nearest
// team-mate, widened on the wings by a quarter of the width beyond 2344.
static void sampleSpacing(AttackStats &a)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!supportRunner(p->aiBehaviour))
            continue;
        uint8_t m = p->nearList[sideOf(p)][0];
        if (m < 1 || m > 22)
            continue;
        int32_t d = static_cast<int32_t>(std::sqrt(static_cast<double>(p->playerDistSq[m])));
        int32_t az = std::abs(static_cast<int32_t>(p->posZ));
        // At az = 3144 the rule is 1280 + 800 / 4 = 1480.
        int32_t rule = 1280 + (az >= 2344 ? (az - 2344) / 4 : 0);
        a.spacingSum += static_cast<uint64_t>(d);
        a.spacingSamples++;
        a.spacingKept += d >= rule ? 1 : 0;
    }
}

static void sampleSlots(AttackStats &a)
{
    const AiScratch &s = aiScratch;
    // Each OR only tells whether some slot in the group is non-zero; the result is not a player
    // id. The order must match the labels in attackStatsPrint.
    const uint8_t groups[8] = {static_cast<uint8_t>(s.supportRunner1 | s.supportRunner2 | s.supportRunner3),
                               s.roleSlot13,
                               static_cast<uint8_t>(s.roleSlot15[0] | s.roleSlot15[1]),
                               static_cast<uint8_t>(s.roleSlot17[0] | s.roleSlot17[1] | s.roleSlot17[2] |
                                                    s.roleSlot17[3]),
                               s.roleSlot19,
                               static_cast<uint8_t>(s.roleSlot20 | s.roleSlot31),
                               static_cast<uint8_t>(s.roleSlot21 | s.roleSlot22 | s.roleSlot23 | s.roleSlot28),
                               s.roleSlot30};
    for (int g = 0; g < 8; g++)
        a.slotSamples[g] += groups[g] ? 1 : 0;
}

void attackStatsFrame(uint32_t, void *ctx)
{
    AttackStats &a = *static_cast<AttackStats *>(ctx);
    uint8_t owner = matchState.ballOwnerId;
    // Runs before the kicker is cleared and lineBefore is refreshed, as noteReceive needs both
    // from earlier frames. A change of owner with no unowned frame between has no kicker and
    // counts as no pass.
    if (owner >= 1 && owner <= 22 && owner != a.lastOwner && a.kicker != 0)
        noteReceive(a, owner);
    if (owner == 0 && a.lastOwner >= 1 && a.lastOwner <= 22)
        noteKick(a, a.lastOwner);
    if (owner != 0)
        a.kicker = 0;
    a.lastOwner = owner;
    for (int side = 0; side < 2; side++)
        a.lineBefore[side] = matchState.defenceLineX[1 - side];
    sampleSpacing(a);
    sampleSlots(a);
}

// An empty total gives 0 instead of dividing by zero.
static double share(uint32_t part, uint32_t whole) { return whole ? 100.0 * part / whole : 0.0; }

void attackStatsPrint(FILE *out, const AttackStats &a)
{
    std::fprintf(out, "  offside-line runs: %u passes, %u onside at the kick (%.1f %%)\n", a.linePasses, a.lineOnside,
                 share(a.lineOnside, a.linePasses));
    std::fprintf(out, "  through passes: %u, %u onside at the kick (%.1f %%)\n", a.throughPasses, a.throughOnside,
                 share(a.throughOnside, a.throughPasses));
    std::fprintf(out, "  support runners: mean spacing %.0f, %.1f %% of %u samples keep the spacing rule\n",
                 a.spacingSamples ? static_cast<double>(a.spacingSum) / a.spacingSamples : 0.0,
                 share(a.spacingKept, a.spacingSamples), a.spacingSamples);
    std::fprintf(out, "  slot frames (runners 9-11, 13, 15, 17, 19, 20/31, 21-23/28, 30):");
    for (uint32_t n : a.slotSamples)
        std::fprintf(out, " %u", n);
    std::fprintf(out, "\n");
}
