// Plan 10: carrying out a pass the holder decided on.  The receiver is the
// behaviour parameter; the plan parameter picks the pass: 1, 2 and 16 to
// feet (16: play it now), 64 and 80 into a team-mate's run, 0 first chooses
// a receiver.  The plan moves the holder until the receiver is placed well
// enough, then presses the kick, or gives the pass up.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

// Brings the holder into position for a pass to the stored receiver and starts the kick. Each
// frame passGate may shoot or drop the plan; then the receiver is checked and the parameter leads
// to toFeet, playNow or intoRun. The receiver word is shared with the plans that start a pass, and
// an id that is no team-mate resets the parameter to 0 so that a new one is chosen. toFeet can
// pass control to playNow by setting parameter 16. Calls from team-mates live in the player's ai
// block, and refusing one moves it from the answered to the refused fields.
void cpuMarkCallRefused(PlayerObject *p)
{
    PlayerAiBlock &a = p->ai;
    // The answered call must be copied before it is cleared below, or level and id 0 would be
    // recorded.
    a.callRefusedLevel = a.callAnsweredLevel;
    a.callRefusedId = a.callAnsweredId;
    a.callRetry = 1;
    a.callAnsweredLevel = a.callAnsweredId = a.callCooldown = 0;
}

static PlayerObject *receiverOf(PlayerObject *p) { return aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p))); }
static bool freeLane(const PlayerObject *p, int32_t dir, int32_t w, uint32_t limitSq)
{
    // Only the result 1 counts as a free lane. The mask keeps sums of angles within 16 bits.
    return cpuOpponentPressure(p, dir & 0xffff, w, limitSq) == 1;
}

// Steps 1-4 of the plan; true when the frame ends.
static bool passGate(PlayerObject *p, int32_t m)
{
    int32_t r = cpuPlanReceiver(p);
    bool set = r >= 1 && r <= 22;
    // A shot is tried first unless a valid receiver already stands in the attack zone; the range
    // test comes before he is looked up.
    if (!(set && cpuInAttackZone(receiverOf(p))) && cpuTryShot(p))
        return true;
    int32_t k = cpuKeepRunning(p);
    PlayerAiBlock &a = p->ai;
    if (k == 2 && a.callAnsweredLevel != 3) {
        cpuMarkCallRefused(p);
        int32_t t = cpuTurn(p->aimDir, m, 0x4000);
        // The turned direction is dropped when the edge filter rejects it, and the ball's line to
        // goal is used instead.
        if (cpuNone(cpuEdgeFilter(p, t)))
            t = cpuBallGoalAngle(p);
        cpuSteer(p, t, 0);
    }
    if ((k == 1 || k == 2) && a.callAnsweredLevel != 2 && a.callAnsweredLevel != 3) {
        cpuMarkCallRefused(p);
        cpuPlanSet(p, 0);
        aiScratch.quickPassHold[aiSide(p)] = 16;
        return true;
    }
    return false;
}

// Step 10 of the pass to feet: play it now.
static bool playNowWanted(PlayerObject *p, int32_t a, uint32_t dR2, int32_t m, int32_t f)
{
    if (a < 96 && (dR2 < cpuSq(3072) || aiScratch.planLevel <= 2) &&
        cpuCountPlayersInCone(p, p->ownGoalAngle, 32, p->ownGoalDistSq, 2) <= 1 &&
        (!freeLane(p, p->aimDir, 48, cpuSq(1536)) || cpuNear(p, 1024)))
        return true;
    // Here the evading direction f would turn him far off his movement, so with the receiver close
    // the pass is played rather than the turn made.
    if (a <= 96 && dR2 < cpuSq(3072) && cpuDiff(m, f) >= 96)
        return true;
    return cpuNear(p, 512) && dR2 < cpuSq(2560) && cpuDiff(m, f) >= 64;
}

static bool evaluatedPass(PlayerObject *p, const PlayerObject *r, uint32_t dR2)
{
    // Beyond 4096 only the through ball is still considered, up to 6144 and only in the opponent's
    // half. In the own half just the diagonal pass is tried, outside the first defence band, and
    // nothing is tried during a dash.
    if (dR2 < cpuSq(4096) && p->actState != ACT_ST_DASH) {
        bool yes = cpuPlayInOpponentHalf(p)
                       ? cpuEvalForwardPass(p, r) || cpuEvalDiagonalPass(p, r) || cpuEvalWingPass(p, r)
                       : !cpuPlayInDefenceBand1(p) && cpuEvalDiagonalPass(p, r);
        if (yes)
            return true;
    }
    return dR2 < cpuSq(6144) && p->actState != ACT_ST_DASH && cpuPlayInOpponentHalf(p) && cpuEvalThroughBall(p, r);
}

static void toFeet(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    PlayerAiBlock &ab = p->ai;
    // A receiver who called at level 2 or more is kept; otherwise a closer one may replace him.
    // This has to come before r is read, since the rest of the method works from r.
    if (ab.callAnsweredLevel < 2) {
        uint8_t c = cpuPreferCloserReceiver(p, cpuPlanReceiver(p), 0);
        if (c != 0)
            cpuPlanReceiver(p) = c;
    }
    PlayerObject *r = receiverOf(p);
    int32_t rid = r->id;
    uint32_t dR2 = p->playerDistSq[rid];
    int32_t aR = p->playerAngle[rid];
    // An ungraded receiver behind a blocked lane may get a one-two instead, but only while the
    // first order slot is empty (255), so a waiting order is not overwritten.
    if (ab.callAnsweredLevel < 2 && r->ai.passGrade == 0 && !cpuIsDribbling(p) && matchState.ballOwnerId != 0 &&
        aiScratch.orderQueue[side][0][0] == 255 && cpuDiff(m, aR) > 64 && !freeLane(p, aR, 16, dR2) &&
        cpuOneTwoStart(p, rid))
        return;
    // Aims at where both will be: 1024 apart along x and 512 along z give 1536 / 256 + 2 = 8 times
    // their velocities.
    int32_t n = ((aiAbsTrunc(p->posX - r->posX) + aiAbsTrunc(p->posZ - r->posZ)) / 256 + 2) & 0xff;
    float fn = static_cast<float>(n);
    int32_t t =
        mtAngleTo(p->posX + fn * p->velX, p->posZ + fn * p->velZ, r->posX + fn * r->velX, r->posZ + fn * r->velZ);
    int32_t a = cpuDiff(m, t);
    if (ab.callAnsweredLevel < 3 && aiScratch.planLevel < 3 && r->outfield != 0 && cpuPlayInDefenceBand2(p) && a > 48 &&
        cpuDiff(m, p->aimDir) <= 64 && p->actState == ACT_ST_FREE_RUN && p->actSub == 16 &&
        cpuCountPlayersInCone(p, (p->aimDir + 0x8000) & 0xffff, 32, cpuSq(4096), 2) == 0 &&
        !freeLane(p, p->aimDir, 48, cpuSq(1536))) {
        cpuPlanSet(p, 12);
        return;
    }
    if (evaluatedPass(p, r, dR2)) {
        cpuPassStart(p, rid, 64, 0);
        return;
    }
    int32_t e = cpuPassAimMargin(p, t, dR2);
    bool high = cpuKickBallHigh(p) != 0;
    bool hold = cpuPassNotYet(p, t, dR2) != 0;
    // Three more reasons to wait: a loose ball under parameter 2 with no opponent within 2048, a
    // body not yet turned to the movement, or a high ball.
    if ((cpuPlanParamW(p) == 2 && matchState.ballOwnerId == 0 && !cpuNear(p, 2048)) || cpuDiff(p->facing, m) > 48 ||
        high)
        hold = true;
    if (!hold) {
        const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
        // The margin e narrows the allowed angle: 20 leaves 60, so a pass 65 off the movement
        // waits.
        if (a < 80 - e || (a < 64 && cpuDiff(m, o->facing) < 16 && cpuDiff(m, p->aimDir) > 48 &&
                           p->playerDistSq[o->id] < cpuSq(512))) {
            cpuKickStart(p, rid, 0, 0x20);
            cpuReleasePlannedPass(p, r, dR2);
            return;
        }
    }
    int32_t failed = 0;
    int32_t f = cpuEvadeDirection(p, t, &failed);
    if (playNowWanted(p, a, dR2, m, f)) {
        // Parameter 16 is acted on at the plan's next run, which plays the ball without the checks
        // above.
        cpuPlanSetWithParam(p, 10, 16);
        return;
    }
    cpuSteer(p, f, 0);
}

static void playNow(PlayerObject *p)
{
    PlayerObject *r = receiverOf(p);
    uint32_t dR2 = p->playerDistSq[r->id];
    if (cpuReleasePlannedPass(p, r, dR2))
        return;
    // Measures to the receiver's position one velocity step ahead. If he will be closer than 768
    // the pass is dropped.
    uint32_t d2 = aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                 static_cast<int32_t>(r->posX + r->velX), static_cast<int32_t>(r->posZ + r->velZ)));
    if (d2 < cpuSq(768))
        cpuPlanSet(p, 0);
    else
        cpuKickStart(p, r->id, 0, 0x20);
}

// Step 3 of the pass into the run, with the ball owned: 1 the frame ends,
// 2 go on with the turn.
static int32_t intoRunOwned(PlayerObject *p, const PlayerObject *r, int32_t m, int32_t aR, uint32_t dR2, int32_t ad)
{
    float s = aiSign(p);
    if (aiScratch.planLevel >= 4 && !cpuIsDribbling(p) && dR2 < cpuSq(3072) && ad < 64 &&
        (r->speed == 0 || !freeLane(p, aR, 32, dR2) || cpuNear(p, 384))) {
        cpuKickStart(p, r->id, 1, 0x80);
        return 1;
    }
    // A receiver ahead who is in a similar channel, or running upfield unmarked, needs no waiting,
    // so the caller goes straight on to the turn.
    if (s * r->posX > s * p->posX &&
        (aiAbsTrunc(p->posZ - r->posZ) < 1792 ||
         (!cpuNear(r, 768) && r->speed != 0 && cpuDiff(r->aimDir, r->heading) < 32)))
        return 2;
    bool outruns = s * r->velX > s * p->velX;
    int32_t hpf = aiScratch.holderPlanFrames[aiSide(p)];
    // Waits for a faster runner while he is still well clear of the defence line. The free space
    // required grows with the plan's frames, 512 at the start and 768 after 256, so the wait gets
    // harder to keep up.
    if (outruns && aiAbsTrunc(p->posX - r->posX) < 1536 &&
        aiAbsTrunc(r->posX - matchState.defenceLineX[aiSide(r) ^ 1]) > 1024 && !cpuNear(r, 1024) &&
        freeLane(r, r->aimDir, 32, cpuSq(2560)) && !cpuNear(p, hpf + 512) && freeLane(p, aR, 40, dR2)) {
        // Already moving within 24 of the runner, he is given no direction instead of a new one.
        cpuSteer(p, cpuDiff(m, aR) < 24 ? static_cast<int32_t>(AI_NO_DIR) : aR, 0);
        return 1;
    }
    if (outruns && s * p->posX > s * r->posX && !cpuNear(p, 512) && !cpuNear(r, 768) && freeLane(p, aR, 40, dR2)) {
        cpuSteer(p, aR, 0);
        return 1;
    }
    return 2;
}

// Step 4: turning with the ball toward the runner; true when steered.
static bool turnWithBall(PlayerObject *p, const PlayerObject *r, int32_t m, int32_t aR, uint32_t dR2, int32_t ad)
{
    // Up to 64 no turn is needed. Beyond 112 he turns only if the receiver is at least 1536 away.
    if (!(ad > 64 && (ad <= 112 || dR2 >= cpuSq(1536))))
        return false;
    int32_t failed = 0;
    int32_t f = cpuEvadeDirection(p, aR, &failed);
    if (!cpuNone(f) && !failed) {
        cpuSteer(p, f, 0);
        return true;
    }
    if (aiScratch.planLevel >= 4 && ad > 96) {
        cpuSteer(p, cpuTurn(aR, m, 10240), 0);
        return true;
    }
    float s = aiSign(p);
    if (!(s * r->posX < s * p->posX - 1024.0f) || dR2 <= cpuSq(1024))
        return false;
    static const int32_t steps[3] = {8192, 0x4000, 0x6000};
    for (int32_t n : steps) {
        int32_t g = cpuTurn(aR, m, n);
        if (!freeLane(p, g, 32, cpuSq(1024))) {
            cpuSteer(p, g, 0);
            return true;
        }
    }
    cpuSteer(p, aR, 0);
    return true;
}

static void intoRun(PlayerObject *p, int32_t m)
{
    PlayerObject *r = receiverOf(p);
    float s = aiSign(p);
    // Gives up when the receiver is behind the holder and running back toward his own goal in a
    // nearby channel.
    if (s * r->velX < 0.0f && r->speed != 0 && s * r->posX < s * p->posX && aiAbsTrunc(p->posZ - r->posZ) < 2048) {
        cpuPlanSet(p, 0);
        return;
    }
    uint32_t dR2 = p->playerDistSq[r->id];
    int32_t aR = p->playerAngle[r->id];
    int32_t ad = cpuDiff(aR, m);
    if (matchState.ballOwnerId != 0 && intoRunOwned(p, r, m, aR, dR2, ad) == 1)
        return;
    if (turnWithBall(p, r, m, aR, dR2, ad))
        return;
    // Keeps carrying toward the receiver until the pass is ready, but an opponent within 512 ends
    // the wait.
    if (cpuPassNotYet(p, aR, dR2) && !cpuNear(p, 512)) {
        cpuSteer(p, aR, 0);
        return;
    }
    if (ad > 64) {
        cpuKickStart(p, r->id, 1, 0x80);
        return;
    }
    if (cpuPlanParamW(p) == 80) {
        cpuKickStart(p, r->id, 3, 0x80);
        return;
    }
    int32_t mode = 1;
    // Mode 3 needs a marked receiver or a blocked lane, and a skill of at least 50: 50 gives one
    // chance in 7, 99 one in 3. The draw is made even when the skill is too low.
    if (!(freeLane(p, aR, 16, dR2) && !cpuNear(r, 1024))) {
        int32_t v = aiS(p, 2, 7, 30);
        int32_t draw = mtRandom((99 - v) / 10 + 3);
        if (v >= 50 && draw == 0 && aiAbsTrunc(p->posZ) < 5160 && aiAbsTrunc(r->posZ) < 5160 && cpuNear(r, 2048))
            mode = 3;
    }
    cpuKickStart(p, r->id, mode, 0x80);
}

void cpuPlanPass(PlayerObject *p)
{
    int32_t m = cpuPlayerMoveAngle(p);
    if (passGate(p, m))
        return;
    // An id outside 1-22 names nobody: such a receiver is no team-mate
    // either, though the side test alone would count 0 for side 0.
    int32_t r = cpuPlanReceiver(p);
    if (r < 1 || r > 22 || !cpuIsTeamMate(p, r)) {
        cpuPlanApply(p);
        cpuPlanParamW(p) = 0;
    }
    switch (cpuPlanParamW(p)) {
    case 0: {
        uint8_t c = cpuQuickPassReceiver(p, 1);
        if (c == 255) {
            cpuPlanSet(p, 2);
            return;
        }
        cpuPlanApply(p);
        cpuPlanParamW(p) = 1;
        // Stored before toFeet runs, as that reads the receiver word in this same frame.
        cpuPlanReceiver(p) = c;
        toFeet(p, m);
        return;
    }
    case 1:
    case 2: toFeet(p, m); return;
    case 16: playNow(p); return;
    case 64:
    case 80: intoRun(p, m); return;
    default: return;
    }
}
