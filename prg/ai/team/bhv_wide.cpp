// Wide runs, deep midfield and full-back advances of the side in
// possession: the deep midfielder screening his back line (20), runs into
// the box area to the ball's flank (24), to the middle (25) and toward the
// far post (26), a back advancing along his flank (29), the outlet holding
// the middle halfway to his back line (31) and a forward creeping along the
// opponents' line (32).
#include <cmath>

#include "prg/ai/team/bhv_attack.h"
#include "prg/match/services/svc_ai_support.h"

using namespace atk;

static float ownLine(const PlayerObject *p) { return matchState.defenceLineX[aiSide(p)]; }
static float ownMid(const PlayerObject *p) { return matchState.shapeLineX[aiSide(p)]; }
// Both tests send the screen back: losing the ball, and a team attitude of 4 even while the side
// still has it.
static bool urgedBack(const PlayerObject *p)
{
    return aiOutOfPossession(p) || aiTeamAttitude(aiTeam(p)) == 4;
}

// ---------------------------------------------------------------------------
// 20: screening in front of the back line.

static void screenPushMode(PlayerObject *p, float s, float x, float z)
{
    // The mode in aiWork[0] is only ever raised or replaced here, not cleared, so a push chosen on
    // an earlier test carries on when none of these conditions holds.
    if (p->ai.passGrade == 0 && cpuCountBehind(p, 3, 0) < cpuCountBehind(p, 3, 2))
        p->aiWork[0] = 1;
    // Crowding is tested outward from the base place: two mates around it push him 1024 ahead, two
    // around that spot add a shift toward the ball, and two there as well send him 2048 ahead and
    // away from the ball. Each later test overrides the earlier one.
    if (matesInBox(p, x, z, 2048) >= 2) {
        p->aiWork[0] = 1;
        float x2 = x + s * 1024.0f;
        if (matesInBox(p, x2, z, 2048) >= 2)
            p->aiWork[0] = 2;
        if (matesInBox(p, x2, z + 1024.0f * sgn(ballObject.posZ - z), 2048) >= 2)
            p->aiWork[0] = 3;
    }
    // The x compared here is the base place before any push. Step 2 takes effect on the next run,
    // because screenHold still finishes the present one.
    if (s * p->posX > s * x + 1024.0f)
        p->aiStep = 2;
    // This wait spaces out the tests, and it is also how long step 2 lasts if it has just been
    // chosen.
    p->aiWork[2] = 8;
}

static void screenHold(PlayerObject *p, float s)
{
    float b = ownLine(p), g = (b + ownMid(p)) / 2.0f;
    float x = cpuPlayInOwnHalf(p) ? g : aiLerpTenth(g, ballObject.posX, 1.0f);
    // He stays at least 3072 ahead of his back line. With s = 1, a line at -9000 and a middle at
    // -3000, the halfway point is -6000, so x is raised to -5928.
    if (s * x < s * b + 3072.0f)
        x = b + s * 3072.0f;
    // Two values are summed but divided by three, which also draws him to the centre: ball and
    // place both at 6000 give 4000.
    float z = (ballObject.posZ + tz()) / 3.0f;
    if (p->aiWork[2] == 0)
        screenPushMode(p, s, x, z);
    float toBall = sgn(ballObject.posZ - z);
    switch (p->aiWork[0]) {
    case 1: x += s * 1024.0f; break;
    case 2:
        x += s * 1024.0f;
        z += 1024.0f * toBall;
        break;
    case 3:
        x += s * 2048.0f;
        z -= 1024.0f * toBall;
        break;
    default: break;
    }
    // In this step he is not pulled back toward his own goal; a man already ahead of the place
    // keeps his x. Dropping back is left to steps 2 and 3.
    if (s * p->posX > s * x)
        x = p->posX;
    tx() = x;
    tz() = z;
    // Being urged back counts only after the first 8 runs, and it overrides a step 2 chosen just
    // above.
    if (p->aiWork[1] > 8 && urgedBack(p)) {
        p->aiStep = 3;
        p->aiWork[2] = 4;
    }
}

static void bhvScreen(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    // The counters move only on runs that are not skipped, so they do not count frames. On the
    // first run aiWork[2] is cleared below, which makes screenHold choose a mode at once.
    lower(p->aiWork[2]);
    p->aiWork[1] += 1;
    aiAttackingPlace(p, 0);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[1] = p->aiWork[2] = p->aiWork[3] = 0;
    }
    float b = ownLine(p), m = ownMid(p);
    if (p->aiStep == 1) {
        screenHold(p, s);
    } else if (p->aiStep == 2) {
        tx() = (b + m) / 2.0f;
        tz() = (ballObject.posZ + tz()) / 3.0f;
        if (p->aiWork[2] == 0) {
            // Back in step 1 the wait of 16 puts off the next push test, so he does not fall
            // straight back into step 2.
            p->aiStep = urgedBack(p) ? 3 : 1;
            p->aiWork[2] = urgedBack(p) ? 4 : 16;
        }
    } else if (p->aiStep == 3) {
        // Class 0 drops deeper: with the line at -9000 and the middle at -3000 he goes to -7000,
        // the others to -6000.
        tx() = mtAiSup.positionClassOrTactic(p, 1) == 0 ? (2.0f * b + m) / 3.0f : (b + m) / 2.0f;
        tz() = (ballObject.posZ + tz()) / 3.0f;
        // The end comes before keepClear and submit, so the closing run submits no target from
        // here.
        if (p->aiWork[2] == 0 || aiOutOfPossession(p))
            return aiBehaviourEnd(p);
    }
    keepClear(p, 1536.0f, p->aiWork[3]);
    submit(p);
}

// ---------------------------------------------------------------------------
// 24, 25 and 26: runs into the box area.

static void bhvWideRun(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        // The flank is fixed once at the start, so the run keeps its side even if the ball
        // crosses. Multiplying by s both here and in the target z cancels the direction of play:
        // with s = -1 and the ball at z 3000 the step is 2 and the target z is 7705, still the
        // ball's side.
        p->aiStep = s * ballObject.posZ < 0.0f ? 2 : 3;
        p->aiWork[1] = 4;
        p->aiWork[2] = 0;
    }
    aiAttackingPlace(p, 0);
    tz() = (p->aiStep == 2 ? -7705.0f : 7705.0f) * s;
    // Two thirds of the way from the ball to the opponents' line: ball at 3000 and line at 9000
    // give 7000.
    tx() = (2.0f * oppLine(p) + ballObject.posX) / 3.0f;
    keepClear(p, 1280.0f, p->aiWork[2]);
    if (p->aiWork[1] == 0) {
        uint32_t d = aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                    static_cast<int32_t>(tx()), static_cast<int32_t>(tz())));
        // The distance across from the ball is compared as it is, untruncated.
        bool onWay = d >= 1024u * 1024u && aiOutOfPossession(p) == 0 &&
                     std::fabs(p->posZ - ballObject.posZ) <= 8729.0f;
        if (!onWay && !aiRunTest24(p))
            return aiBehaviourEnd(p);
        p->aiWork[1] = 4;
    }
    submit(p);
}

static void bhvCentreRun(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    aiAttackingPlace(p, 0);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[1] = 4;
    }
    tx() = (2.0f * oppLine(p) + ballObject.posX) / 3.0f;
    tz() = 0.0f;
    // Submitted before the test, so unlike in bhvWideRun the run that ends still hands over its
    // target.
    submit(p);
    if (p->aiWork[1] == 0) {
        if (!aiRunTest25(p))
            return aiBehaviourEnd(p);
        p->aiWork[1] = 4;
    }
}

static void bhvFarPostRun(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 4;
        p->aiStep = s * ballObject.posZ < 0.0f ? 1 : 2;
    }
    // Step 3 is set at the bottom when the wait runs out. That run still submits, and the end
    // follows on the next unskipped one.
    if (p->aiStep == 3)
        return aiBehaviourEnd(p);
    tx() = static_cast<float>(static_cast<int16_t>(oppLineAhead(p, 50))) - s * 128.0f;
    // The sign is opposite to the ball's side: with s = 1 and the ball at z -3000 the step is 1
    // and the target z is 747.
    tz() = (p->aiStep == 1 ? 747.0f : -747.0f) * s;
    // A man already beyond the line is brought back to 256 short of it, replacing the x worked out
    // above.
    if (s * L < s * p->posX)
        tx() = L - s * 256.0f;
    if (p->aiWork[1] == 0)
        p->aiStep = 3;
    submit(p);
}

// ---------------------------------------------------------------------------
// 29: a back advancing along his flank.

static void bhvFullBackRun(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    aiAttackingPlace(p, 0);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    if (p->aiStep == 0) {
        uint8_t f = p->outfield;
        // Steps 2 and 4 take one flank, 3 and 5 the other; 4 and 5 aim wider. An outfield value
        // not listed goes by the side he stands on now.
        p->aiStep = f == 1 || f == 2 ? 2 : f == 6 || f == 7 ? 3 : f == 8 ? 4 : f == 9 ? 5 : s * p->posZ < 0.0f ? 2 : 3;
        p->aiWork[0] = 1;
        p->aiWork[1] = 8;
    }
    float b = ownLine(p) + s * 256.0f;
    if (p->aiStep == 2 || p->aiStep == 3) {
        tx() = aiLerpTenth(tx(), b, 5.0f);
        tz() = aiLerpTenth(tz(), (p->aiStep == 2 ? -5819.3335f : 5819.3335f) * s, 5.0f);
    } else if (p->aiStep == 4 || p->aiStep == 5) {
        tz() = aiLerpTenth(tz(), (p->aiStep == 4 ? -8729.0f : 8729.0f) * s, 8.0f);
        tx() = aiLerpTenth(tx(), b, 3.0f);
        float gap = std::fabs(ballObject.posZ - tz());
        // The nearer the ball is across, the further he goes ahead: a gap of 2000 adds about 4843,
        // while a gap just under the limit adds about 1024 and one at the limit adds nothing.
        if (gap < 5819.3335f)
            tx() = tx() + s * (5819.3335f - gap + 1024.0f);
    }
    // aiWork[0] starts at 1, so the first 16 runs need only possession; after that
    // aiForwardRunTest must hold too. Losing the ball ends the advance at any time.
    if ((aiForwardRunTest(p) || p->aiWork[0] < 17) && aiOutOfPossession(p) == 0) {
        clampAbsZ(7705.0f);
        submit(p);
        return;
    }
    aiBehaviourEnd(p);
}

// ---------------------------------------------------------------------------
// 31: the outlet holding the middle.

static void bhvHoldMidfield(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    aiAttackingPlace(p, 0);
    tx() = aiLerpTenth(tx(), ownLine(p) / 2.0f, 5.0f);
    tz() = aiLerpTenth(tz(), ballObject.posZ, 5.0f);
    // Keeps him off the ball's own line while leaving him on his side of it: with the ball at z
    // 1000, a place at 1800 or at 2400 becomes 2280.
    if (std::fabs(tz() - ballObject.posZ) < 1536.0f)
        tz() = ballObject.posZ + 1280.0f * sgn(tz() - ballObject.posZ);
    // The slot names one player, so he gives up the role as soon as it holds another id.
    if (aiScratch.roleSlot31 != p->id)
        return aiBehaviourEnd(p);
    submit(p);
}

// ---------------------------------------------------------------------------
// 32: creeping along the opponents' line.

static void bhvLineCreep(PlayerObject *p)
{
    float s = aiSign(p);
    aiAttackingPlace(p, 0);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[1] = 8;
        p->aiWork[0] = p->aiWork[2] = 0;
        // Mode 3 leaves z at the attacking place, so there is no sideways creep until the first
        // wait of 8 is over.
        p->aiWork[3] = 3;
    }
    int32_t code = mtAiSup.positionCode(p);
    float c = code == 1 || code == 2 || code == 8 ? 0.0f : code >= 4 && code <= 6 ? 2560.0f : 1280.0f;
    // High up near the centre he keeps his ground rather than drop back to the place. Codes 4 to 6
    // get this from 6681 on, codes 1, 2 and 8 only from 9241.
    if (s * p->posX > 9241.0f - c && aiAbsTrunc(p->posZ) < 2856 && s * p->posX > s * tx())
        tx() = p->posX;
    float l22 = oppLineAhead(p, 22);
    // This follows the hold above so that a kept x is capped as well: with s = 1 and l22 at 10000,
    // an x of 9900 becomes 9744.
    if (s * tx() + 256.0f > s * l22)
        tx() = l22 - s * 256.0f;
    int32_t mode = p->aiWork[3];
    if (mode == 1 || mode == 2) {
        // With the lane to goal open he holds his present z; otherwise the target lies 1024 to the
        // side, measured from where he stands and not from the place.
        float step = aiLaneToGoalOpen(p) ? 0.0f : 1024.0f;
        tz() = mode == 1 ? p->posZ - step : p->posZ + step;
        if (std::fabs(tz() - ballObject.posZ) < 1536.0f)
            tz() = ballObject.posZ + 1280.0f * sgn(tz() - ballObject.posZ);
    }
    if (p->aiWork[1] == 0) {
        p->aiWork[1] = 4;
        if (aiScratch.deepPlayCount == 0)
            return aiBehaviourEnd(p);
        // Mode 1 lowers z and mode 2 raises it, so either creeps toward the centre. The choice is
        // used from the next call, as this one has already read its mode.
        p->aiWork[3] = cpuPlayDepthBand(p->id) == 4 ? (p->posZ > 0.0f ? 1 : 2) : 3;
    }
    keepClear(p, 1280.0f, p->aiWork[2]);
    submit(p);
}

void aiWideBehavioursInstall()
{
    aiBehaviourTable[20] = bhvScreen;
    aiBehaviourTable[24] = bhvWideRun;
    aiBehaviourTable[25] = bhvCentreRun;
    aiBehaviourTable[26] = bhvFarPostRun;
    aiBehaviourTable[29] = bhvFullBackRun;
    aiBehaviourTable[31] = bhvHoldMidfield;
    aiBehaviourTable[32] = bhvLineCreep;
}
