// What turns the restart places into movement targets and keeps them
// lawful: the keep-distance rule by restart kind, the restart positioning
// of behaviours 1 and 4 with its drift and onside pull, the throw-in step
// machine of behaviour 3 and its recruiting, and the wall candidates.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/aliases.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"

// Both accessors return references into one scratch point that all players share. A routine that
// binds them edits the point itself, so the point must be submitted before the next player's
// target is worked out.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static uint8_t phaseNow() { return mtPhaseGet(MT_LEVEL_PHASE); }

void rsSpot(float *x, float *z)
{
    *x = matchState.stoppageX;
    *z = matchState.stoppageZ;
    // The stoppage point is stored first as the default; the call gets the same pointers and may
    // put the taker's own spot over it.
    mtRestartSpot(x, z, matchState.kickerId);
}

float rsLimit(float v, float lim)
{
    // The full float is compared, so 100.4 against a limit of 100 is cut to 100, where clampTrunc
    // without atLeast would let it pass.
    return std::fabs(v) > lim ? (v < 0.0f ? -lim : lim) : v;
}

bool rsActive(const PlayerObject *p) { return aiMotionLive(p) && p->actState != ACT_ST_OFF_PITCH; }
bool rsOnPitch(PlayerObject *p)
{
    int32_t moved = 0;
    return mtInjuredSceneTransfer(p, &moved) != 0;
}

bool rsTraining() { return gameSettings.matchType == 5; }

int32_t rsLiveCount(int32_t side)
{
    int32_t first = aiFirstIdOfSide(side), n = 0;
    // A side's players hold eleven consecutive ids, so its first id is enough to walk the whole
    // side.
    for (int32_t id = first; id < first + 11; id++)
        n += rsActive(&motPlayers[id]) ? 1 : 0;
    return n;
}

// P + r along a.
static void along(float x, float z, int32_t a, int32_t r, float *ox, float *oz)
{
    *ox = x + static_cast<float>(mtCosMul(a, r));
    *oz = z + static_cast<float>(mtSinMul(a, r));
}

// |trunc(v)| >= lim (or > lim when strict is false) becomes lim with its sign.
static float clampTrunc(float v, int32_t lim, bool atLeast)
{
    int32_t a = aiAbsTrunc(v);
    // The test is on the truncated value. With atLeast, 13337.9 against 13337 becomes exactly
    // 13337; without it, 13209.9 against 13209 stays as it is.
    if (atLeast ? a >= lim : a > lim)
        return v < 0.0f ? -static_cast<float>(lim) : static_cast<float>(lim);
    return v;
}

// ---------------------------------------------------------------------------
// The stick target of a controller-led player before a restart.

// Quadrant of an angle: 0 around 0, then 1, 2, 3 counter-clockwise.  The
// view's quadrants end below their upper bound, the ball's at it.
static int32_t viewQuadrant(uint16_t a)
{
    // Angles are 16 bits to the full turn, so 0x2000 is 45 degrees. Quadrant 0 straddles the wrap
    // from 0xffff to 0 and needs the two-sided test.
    if (a <= 0x2000 || a >= 0xe000)
        return 0;
    return a < 0x6000 ? 1 : a < 0xa000 ? 2 : 3;
}
static int32_t travelQuadrant(uint16_t a)
{
    if (a <= 0x2000 || a >= 0xe000)
        return 0;
    return a <= 0x6000 ? 1 : a <= 0xa000 ? 2 : 3;
}

// Quarter turns added at a free kick or corner, by the view's quadrant
// (rows) and the ball's (columns).
static const uint8_t kQuarterTurns[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {3, 0, 1, 2}};

static float clampAbs(float v, float lim) { return v > lim ? lim : v < -lim ? -lim : v; }

// The stick's angle a turned for the restart in hand, so that the stick
// moves him the way the camera shows the pitch; false in a phase that has
// no stick target.
static bool stickAngleForPhase(uint8_t phase, uint16_t *a)
{
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    uint8_t v = mtCameraModeGet();
    bool turns = k->cpuCapable == 0;
    switch (phase) {
    case MT_PHASE_KICKOFF:
        // Half a turn reverses the stick when the stoppage point has a negative z.
        if (turns && matchState.stoppageZ < 0.0f)
            *a = static_cast<uint16_t>(*a + 0x8000);
        return true;
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_CORNER:
        if (turns && v == (phase == MT_PHASE_FREE_KICK ? 7 : 8)) {
            // The table value counts quarter turns: view quadrant 1 with ball quadrant 3 gives 2,
            // which adds 0x8000, and the cast wraps the sum back into 16 bits.
            int32_t q = kQuarterTurns[viewQuadrant(mtFlow.viewOrient())][travelQuadrant(ballObject.direction)];
            *a = static_cast<uint16_t>(*a + q * 0x4000);
        }
        return true;
    case MT_PHASE_THROW_IN:
        if (turns && v == 5) {
            int32_t q = travelQuadrant(matchState.restartViewAngle);
            // Quadrants 0 and 2 need opposite quarter turns. The other two depend on the
            // touchline: half a turn for a spot with negative z, none otherwise. Stick angle
            // 0x5000 plus 0xc000 wraps to 0x1000.
            uint16_t add = q == 0 ? 0xc000 : q == 2 ? 0x4000 : matchState.stoppageZ < 0.0f ? 0x8000 : 0;
            *a = static_cast<uint16_t>(*a + add);
        }
        return true;
    case MT_PHASE_GOAL_KICK:
        // Unlike the other kinds, this turn does not depend on the taker's cpuCapable.
        if (v == 9)
            *a = static_cast<uint16_t>(*a + (k->aimDir != 0 ? 0x4000 : 0xc000));
        return true;
    default: return false;
    }
}

void aiRestartStickTarget(PlayerObject *p)
{
    // While the hold runs, the target set by aiRestartDistance stands and the stick is ignored. A
    // hold of 32 swallows 31 calls; the 32nd brings it to zero and goes on to read the stick
    // again.
    if (p->ai.restartStickHold != 0) {
        p->ai.restartStickHold--;
        if (p->ai.restartStickHold != 0)
            return;
    }
    if (!(mtCam.kindGet() == 12 && mtPlayerHasPad(p)))
        matchState.curDirBits = mtPadBitsToView(p->inputHeld & MT_PAD_DIR_MASK);
    // With no direction held the old target is kept, but it still goes through the distance rule
    // below, because the ball or the taker may have moved since.
    if (matchState.curDirBits != 0) {
        uint16_t a = static_cast<uint16_t>(mtPlayerFacingOctant(p));
        if (!stickAngleForPhase(mtPhaseGet(MT_LEVEL_PHASE), &a))
            return;
        along(p->posX, p->posZ, a, 320, &p->targetX, &p->targetZ);
    }
    aiRestartDistance(p);
    // These bounds lie 64 outside those of aiRestartDistance, so they matter when that routine
    // returned early for want of a taker or skipped its own clamp.
    p->targetX = clampAbs(p->targetX, 13401.0f);
    p->targetZ = clampAbs(p->targetZ, 8665.0f);
}

// ---------------------------------------------------------------------------
// Keep distance and the distance rule.

uint32_t aiRestartKeepDistance(const PlayerObject *p)
{
    float sx, sz;
    switch (phaseNow()) {
    case MT_PHASE_THROW_IN:
        // The side with the ball may stand closer. Opponents keep 2816, or 2432 once the spot is
        // 8217 or more from the halfway line.
        if (aiOutOfPossession(p) == 0)
            return 1792;
        rsSpot(&sx, &sz);
        return aiAbsTrunc(sx) >= 8217 ? 2432 : 2816;
    case MT_PHASE_CORNER: return aiOutOfPossession(p) == 1 ? 2560 : 1280;
    // Of the callers' cases in aiRestartDistance, the kick-off uses this value; free kicks and
    // goal kicks apply areas of their own.
    default: return 2472;
    }
}

// 1 when t lies inside the circle the kick keeps clear, 2 when it lies
// within 384 of the taker or in the lane between the taker and the ball,
// else 0.
static int32_t freeKickSpotTest(const PlayerObject *p, const PlayerObject *k, float x, float z)
{
    float bx = ballObject.posX, bz = ballObject.posZ;
    float r = (p->side & 1) == (k->side & 1) ? 384.0f : 2560.0f;
    // The circle round the ball is tested first, so a point that breaks both rules is moved to the
    // circle's edge instead of making the player step back.
    if (mtDistSqF(x, z, bx, bz) < r * r)
        return 1;
    if (mtDistSqF(x, z, k->posX, k->posZ) < 384.0f * 384.0f)
        return 2;
    float dx = bx - k->posX, dz = bz - k->posZ;
    float len = dx * dx + dz * dz;
    // A taker standing exactly on the ball leaves no lane, and the division below would be by
    // zero.
    if (len <= 0.0f)
        return 0;
    // u is how far along the line from taker to ball the point falls, 0 at the taker and 1 at the
    // ball. With the taker at (0, 0), the ball at (1000, 0) and a team-mate's target at (400,
    // 300), u is 0.4 and the point is 300 off the line, inside 384, so the result is 2.
    float u = ((x - k->posX) * dx + (z - k->posZ) * dz) / len;
    if (u <= 0.0f || u >= 1.0f)
        return 0;
    float ex = k->posX + u * dx - x, ez = k->posZ + u * dz - z;
    return ex * ex + ez * ez < 384.0f * 384.0f ? 2 : 0;
}

void aiRestartDistance(PlayerObject *p)
{
    // The rules below are measured from the taker or his side, so without one the target is left
    // alone, the final clamp included.
    if (matchState.kickerId == MT_NO_ACTOR)
        return;
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    float ks = aiSign(k), s = aiSign(p);
    float &x = p->targetX, &z = p->targetZ;
    float r = static_cast<float>(aiRestartKeepDistance(p));
    uint8_t ph = phaseNow();
    switch (ph) {
    case MT_PHASE_KICKOFF:
        if (mtDistSqF(0.0f, 0.0f, x, z) < r * r) {
            p->ai.restartStickHold = 32;
            // The bearing is that of the player's position, not of the target, so he is sent back
            // out on the side he stands on. 2944 leaves a margin beyond the 2472 that triggers the
            // push.
            along(0.0f, 0.0f, mtAngleTo(0.0f, 0.0f, p->posX, p->posZ), 2944, &x, &z);
        } else if (s * x > 320.0f) {
            // s * x is the depth in his attacking direction. With s = -1 and x = -500 the depth is
            // 500, over 320, so he is sent to x = 384 in his own half, level with where he stands.
            p->ai.restartStickHold = 32;
            z = p->posZ;
            x = -384.0f * s;
        }
        break;
    case MT_PHASE_FREE_KICK:
        switch (freeKickSpotTest(p, k, x, z)) {
        case 1: {
            // This must be the same radius as in freeKickSpotTest, or the moved point would fail
            // the test again or be pushed too far.
            int32_t rr = (p->side & 1) == (k->side & 1) ? 384 : 2560;
            along(ballObject.posX, ballObject.posZ, mtAngleTo(ballObject.posX, ballObject.posZ, x, z), rr, &x, &z);
            break;
        }
        case 2:
            p->ai.restartStickHold = 32;
            // He backs off from where he stands, against his facing, and the hold gives him time
            // to get clear before the stick counts again.
            along(p->posX, p->posZ, (p->facing + 0x8000) & 0xffff, 384, &x, &z);
            break;
        default: break;
        }
        break;
    case MT_PHASE_THROW_IN:
        // The extra 128 puts the new point clearly outside the radius, so the same target does not
        // trip the test again. An opponent with the spot near a goal line ends up 2432 + 128 =
        // 2560 from the thrower.
        if (mtDistSqF(k->posX, k->posZ, x, z) <= r * r)
            along(k->posX, k->posZ, mtAngleTo(k->posX, k->posZ, x, z), static_cast<int32_t>(r) + 128, &x, &z);
        break;
    case MT_PHASE_CORNER: {
        float cx = rsSgn(k->posX) * 13465.0f, cz = rsSgn(k->posZ) * 8729.0f;
        if (mtDistSqF(cx, cz, x, z) > r * r)
            break;
        float c2x = ks * 13465.0f, c2z = rsSgn(ballObject.posZ) * 8729.0f;
        int32_t a = mtAngleTo(p->posX, p->posZ, c2x, c2z);
        // b is the bearing from the corner back to the player, so the new point lies on his own
        // side of the circle.
        int32_t b = a + 0x8000;
        int32_t toT = mtAngleTo(p->posX, p->posZ, x, z);
        // If he asked to go somewhere other than straight at the corner, the point is shifted by
        // 1024, about 5.6 degrees, toward the side he asked for. He then slides round the circle
        // instead of stopping at it. The 16-bit cast picks the side correctly across the wrap.
        if (mtAngleDiff8(a, toT) > 8)
            b += static_cast<uint16_t>(toT - a) <= 0x8000 ? -1024 : 1024;
        along(c2x, c2z, b & 0xffff, 2688, &x, &z);
        break;
    }
    case MT_PHASE_GOAL_KICK:
        if (ks * x <= -9241.0f && aiAbsTrunc(z) <= 5160) {
            p->ai.restartStickHold = 32;
            // The box at the taker's own end is closed to both sides. He is turned toward x = 0
            // along his present z, in steps of 320.
            along(p->posX, p->posZ, mtAngleTo(p->posX, p->posZ, 0.0f, p->posZ), 320, &x, &z);
        }
        break;
    default: break;
    }
    // This relies on the order of the phase values: phases above the goal kick keep their target
    // unclamped.
    if (ph <= MT_PHASE_GOAL_KICK) {
        x = clampTrunc(x, 13337, true);
        z = clampTrunc(z, 8601, true);
    }
}

// ---------------------------------------------------------------------------
// Restart positioning.

// The drift directions by id & 7 and the turn column.
static const uint8_t kDrift[8][4] = {
    {2, 1, 3, 0}, {2, 3, 1, 0}, {0, 1, 3, 2}, {0, 3, 1, 2},
    {1, 3, 2, 0}, {1, 3, 0, 2}, {3, 1, 2, 0}, {3, 1, 0, 2},
};

static void targetByBehaviour(PlayerObject *p)
{
    // The routine called leaves its place in the scratch point. For other behaviours the point
    // keeps whatever it held before.
    switch (p->aiBehaviour) {
    case 1: aiSetPieceTarget(p); break;
    case 3: aiThrowInTarget(p); break;
    case 4: aiGoalKickTarget(p); break;
    default: break;
    }
}

static bool forwardLineUp(int32_t team)
{
    for (uint8_t c : aiScratch.teamStrategyCodes[team & 1])
        if (c == 9)
            return true;
    return false;
}

static void keepKept(PlayerObject *p)
{
    // Between a player's decision frames his last kept input is replayed, and the pressed bits are
    // cleared so that a held button does not count as a new press.
    p->inputPressed = 0;
    p->inputHeld = p->inputKept;
}

static void driftOffsets(PlayerObject *p)
{
    int32_t q = p->aiBehaviour == 1 ? 3 : 4;
    // Each table row holds all four directions once, so the drift cancels out over a full cycle.
    // Id 9 uses row 1; in behaviour 1, a turn counter of 7 gives 7 / 3 = 2, the entry is 1, and he
    // drifts 512 along positive z.
    switch (kDrift[p->id & 7][(p->ai.aiTurnCounter / q) & 3]) {
    case 0: p->ai.aiOffsetX = 512.0f; p->ai.aiOffsetZ = 0.0f; break;
    case 1: p->ai.aiOffsetX = 0.0f; p->ai.aiOffsetZ = 512.0f; break;
    case 2: p->ai.aiOffsetX = -512.0f; p->ai.aiOffsetZ = 0.0f; break;
    default: p->ai.aiOffsetX = 0.0f; p->ai.aiOffsetZ = -512.0f; break;
    }
    if (cpuPlayInOwnHalf(p))
        p->ai.aiOffsetZ = std::trunc(p->ai.aiOffsetZ / 2.0f);
}

// Behaviour 3's pull by position code (E the side's front line, t the
// attitude).
static void throwInPull(PlayerObject *p, float &X, float &Z, float s, int32_t t)
{
    float E = matchState.shapeFrontX[aiSide(p)];
    float pull = static_cast<float>(5 * t);
    float zt = static_cast<float>(t >> 1);
    uint8_t c = p->outfield;
    // These codes hold their place; the empty branch keeps them out of the general pull at the
    // end.
    if ((c >= 1 && c <= 4) || c == 6 || c == 7) {
    } else if (c == 8 || c == 9) {
        X = aiLerpPercent(X, E, pull);
    } else if (c == 20 || c == 21) {
        // The pull is applied twice on purpose of a stronger effect: at attitude 4, 20 percent
        // taken twice closes 36 percent of the gap to the front line.
        X = aiLerpPercent(X, E, pull);
        X = aiLerpPercent(X, E, pull);
        Z = aiLerpTenth(Z, 0.0f, zt);
    } else if (c >= 27 && c <= 33) {
        X += static_cast<float>(t) * s * 512.0f;
        Z = aiLerpTenth(Z, 0.0f, zt);
    } else {
        X = aiLerpPercent(X, E, pull);
        Z = aiLerpTenth(Z, 0.0f, zt);
    }
    if (aiAbsTrunc(X) > 10179.667f)
        X = X < 0.0f ? -10179.667f : 10179.667f;
}

void aiRestartPlace(PlayerObject *p)
{
    if (p->id == matchState.ballOwnerId)
        return;
    if (!mtPlayerTurnThisFrame(p)) {
        keepKept(p);
        return;
    }
    // The input is kept here, on the decision frame, for keepKept to replay on the frames between.
    p->inputKept = p->inputHeld;
    float s = aiSign(p);
    aiScratch.sideSignScratch = s;
    int32_t team = aiTeam(p), t = aiTeamAttitude(team);
    float &X = tx(), &Z = tz();
    // The side without the ball leaves through this branch, so it gets neither the drift nor the
    // onside limit.
    if (aiOutOfPossession(p) == 1) {
        targetByBehaviour(p);
        if (p->aiBehaviour == 1 && forwardLineUp(team) && p->outfield > 19)
            X += 1536.0f * s;
        if (p->outfield > 9) {
            X += static_cast<float>(t) * s * 512.0f;
            // Attitude sets how far he drops toward his own defence line: 20 percent at attitude
            // 0, nothing at 4.
            X = aiLerpPercent(X, matchState.defenceLineX[aiSide(p)], static_cast<float>((4 - t) * 5));
        }
        aiMoveTargetRestart(p, X, Z);
        return;
    }
    if (ballObject.contactKind == 3 && matchState.landingPubX != 0x7fff) {
        // inputKept was refreshed above, so here this just clears the pressed bits; the movement
        // target stays as it was.
        keepKept(p);
        return;
    }
    targetByBehaviour(p);
    driftOffsets(p);
    uint8_t c = p->outfield;
    if (p->aiBehaviour == 1) {
        // With aiWork[4] at zero, X is set by position code: on the halfway line, 1024 behind it,
        // or 1536 beyond it once more than three set-piece roles are filled. Codes not named here
        // keep the X of their set-piece place.
        if (p->aiWork[4] == 0) {
            if ((c >= 1 && c <= 3) || c == 6 || c == 7)
                X = 0.0f;
            else if (c == 4 || c == 5)
                X = -1024.0f * s;
            else if (c == 8 || c == 9 || c == 20 || c == 21)
                X = aiScratch.setPieceRoleCount > 3 ? 1536.0f * s : 0.0f;
        }
        Z = aiLerpTenth(Z, 0.0f, static_cast<float>(t >> 1));
    } else if (p->aiBehaviour == 3) {
        throwInPull(p, X, Z, s, t);
    }
    X += p->ai.aiOffsetX;
    Z += p->ai.aiOffsetZ;
    if (c < 15 && aiAbsTrunc(X) > 11545)
        X = X < 0.0f ? -11545.0f : 11545.0f;
    if (aiAbsTrunc(X) > 12057)
        X = X < 0.0f ? -12057.0f : 12057.0f;
    int32_t other = 1 - aiSide(p);
    if (!rsTraining() || (mtTrainingShapeDrill() && rsLiveCount(other) > 1)) {
        float L = matchState.defenceLineX[other];
        // Held 256 short of the opponents' defence line. With s = -1 and L = -6000, X = -5900 is
        // too deep and becomes -5744. This has to follow the drift, which could otherwise carry
        // him past the line again.
        if (s * X > s * L - 256.0f)
            X = L - 256.0f * s;
    }
    aiMoveTargetRestart(p, X, Z);
}

// ---------------------------------------------------------------------------
// Throw-in positioning (behaviour 3).

static bool showingStep(const PlayerObject *q)
{
    return q->aiBehaviour == 3 && (q->aiStep == 3 || q->aiStep == 4 || q->aiStep == 6);
}

static int32_t matesUpTheLine(const PlayerObject *p)
{
    int32_t first = aiFirstIdOfSide(aiSide(p)), n = 0;
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        n += id != p->id && aiMotionLive(q) && q->aiBehaviour == 3 && q->aiStep == 6 ? 1 : 0;
    }
    return n;
}

static void throwStepTwo(PlayerObject *p)
{
    if (p->aiWork[0] == 0) {
        int32_t t = aiTeamAttitude(aiTeam(p));
        // Attitude limits the runners up the line: none at 0 or 1, one at 2 or 3, two at 4.
        if (matesUpTheLine(p) < (t >> 1) && cpuPlayInAttackBand2(p)) {
            float edge = matchState.shapeFrontX[aiSide(p)];
            // The reach grows with attitude and position class: attitude 3 and class 2 give (3 +
            // 4) * 768 + 2048 = 7424.
            int32_t reach = (t + 2 * actPositionClassOrTactic(p, 0)) * 768 + 2048;
            if (aiAbsTrunc(p->posX - edge) < reach ||
                (p->outfield > 14 && mtRandomPercent(static_cast<int16_t>(mtAbilityScale(aiA(p, 5, 0), 40))))) {
                p->aiStep = 6;
                p->aiWork[0] = 32;
                p->aiWork[2] = 0;
                return;
            }
        }
    }
    aiRestartPlace(p);
}

static void throwStepThree(PlayerObject *p, const PlayerObject *k, float sx, float sz, float dT)
{
    // dT is a squared distance; the bounds are 896 and 1408 squared. Until he is within 256 of his
    // target (65536 squared) he just keeps running to it.
    p->aiRunMode = dT <= 802816.0f ? 3 : dT <= 1982464.0f ? 4 : 6;
    if (dT >= 65536.0f)
        return;
    float dS = mtDistSqF(p->posX, p->posZ, sx, sz);
    // More than 4096 from the spot is too far to receive, so step 4 picks a new place.
    if (dS >= 16777216.0f) {
        p->aiStep = 4;
        return;
    }
    p->aiRunMode = 2;
    if (p->aiWork[0] != 0)
        return;
    int32_t side = aiSide(p);
    // He also moves on when nobody is counted in the cone before the thrower, or when team-mates
    // crowd both his target and the place where he stands.
    if (cpuCountPlayersInCone(k, k->facing, 32, 9437184u, 2) == 0 ||
        (cpuCountTargetsNear(side, p->targetX, p->targetZ, 768) >= 2 &&
         cpuCountPlayersNear(side, p->posX, p->posZ, 768) >= 2)) {
        p->aiStep = 4;
        return;
    }
    int32_t a = mtRandom(65536);
    int32_t r = 256 + mtRandom(128);
    // A point 256 or more from his home place is the default movement. The branches below replace
    // it, except in the frame where the thrower has turned 45 degrees or more away and aiWork[2]
    // falls back to 0.
    along(p->ai.homeX, p->ai.homeZ, a, r, &p->targetX, &p->targetZ);
    int32_t h = mtAngleTo(k->posX, k->posZ, p->ai.homeX, p->ai.homeZ);
    int32_t e = mtAngleDiff(k->facing, h);
    if (p->aiWork[2] == 0) {
        p->targetX = p->ai.homeX;
        p->targetZ = p->ai.homeZ;
        if (e < 8192)
            p->aiWork[2] = 1;
    } else if (p->aiWork[2] == 1) {
        if (e < 8192) {
            int32_t d = static_cast<int32_t>(std::sqrt(dS));
            d = d > 2048 ? d : 2048;
            // He moves to a point a quarter of the way from the thrower's facing to his home
            // bearing, at his present distance from the spot but at least 2048. An error of 4096
            // thus leaves him 1024 off the thrower's facing.
            along(k->posX, k->posZ, mtAngleTurnToward(k->facing, h, e >> 2), d, &p->targetX, &p->targetZ);
        } else {
            p->aiWork[2] = 0;
        }
    }
    p->ai.stateReachHeight = 4864 - 12 * p->tiredness;
    p->aiWork[0] = mtRandom(100) < 10 ? 1 : 1 + mtRandom(3);
}

static void throwStepFour(PlayerObject *p, const PlayerObject *k, float sx, float sz)
{
    int32_t side = aiSide(p);
    int32_t a0 = mtAngleTo(sx, sz, sx, 0.0f);
    bool f = static_cast<uint16_t>(k->aimDir - a0) < 0x8001;
    bool found = false;
    // Up to three places are tried: straight infield, then 45 degrees to the side the thrower aims
    // at, then 45 degrees to the other. The first one inside the pitch with no team-mate's target
    // within 640 is taken.
    for (int32_t i = 0; i < 3 && !found; i++) {
        int32_t a = a0;
        if (i == 1)
            a += f ? 0x2000 : -0x2000;
        else if (i == 2)
            a += f ? -0x2000 : 0x2000;
        float cx, cz;
        along(sx, sz, a & 0xffff, 2048 + mtRandom(768), &cx, &cz);
        if (cpuCountTargetsNear(side, cx, cz, 640) == 0 && aiAbsTrunc(cx) < 13337 && aiAbsTrunc(cz) < 8601) {
            p->ai.homeX = p->targetX = cx;
            p->ai.homeZ = p->targetZ = cz;
            found = true;
        }
    }
    if (!found) {
        // With no free place his home becomes where he stands, while the old target is kept. Step
        // 3 then works from there after the short wait.
        p->ai.homeX = p->posX;
        p->ai.homeZ = p->posZ;
    }
    p->aiWork[0] = 4;
    p->aiWork[2] = 0;
    p->aiStep = 3;
}

static void throwStepFive(PlayerObject *p, float s)
{
    float x, z;
    along(p->posX, p->posZ, mtAngleTo(p->posX, p->posZ, 10649.0f * s, 0.0f), 1408, &x, &z);
    int32_t dd = mtAngleDiff8(p->heading, p->aimDir);
    // When his heading runs roughly with or against his aim, the target is pushed further upfield,
    // and further still if he is already fast for his tiredness.
    if (aiAbsTrunc(p->posX) < 8729 && (dd <= 24 || dd >= 104))
        x += (p->speed > 4864 - 12 * p->tiredness ? 2048.0f : 1024.0f) * s;
    p->targetX = x;
    p->targetZ = z;
    p->aiRunMode = 5;
}

static void throwStepSix(PlayerObject *p, const PlayerObject *k, float sx, float sz, float s)
{
    aiThrowInTarget(p);
    float &X = tx(), &Z = tz();
    // aiWork[2] picks the variant of the run. With s = 1 and sx = 3465, X becomes 8465, 6798,
    // 10131 or, for variant 3, 8465 again but with Z drawn halfway toward a fifth of sz.
    switch (p->aiWork[2]) {
    case 0: X = (13465.0f * s + sx) / 2.0f; break;
    case 1:
        X = (2.0f * sx + 13465.0f * s) / 3.0f;
        Z = aiLerpTenth(Z, sz, 2.0f);
        break;
    case 2:
        X = (26930.0f * s + sx) / 3.0f;
        Z = aiLerpTenth(Z, sz / 2.0f, 3.0f);
        break;
    case 3:
        X = (13465.0f * s + sx) / 2.0f;
        Z = aiLerpTenth(Z, sz * 0.2f, 5.0f);
        break;
    default: break;
    }
    if (rsSgn(Z) == rsSgn(sz) && aiAbsTrunc(Z) > 5160)
        Z = (Z + 5160.0f * rsSgn(Z)) / 2.0f;
    X += p->ai.aiOffsetX;
    Z += p->ai.aiOffsetZ;
    uint8_t mate = static_cast<uint8_t>(p->aiWork[3]);
    // The routine works on a byte, so the remembered id passes through a local and is stored back
    // for the next frame.
    aiKeepApart(p, 1536.0f, &mate);
    p->aiWork[3] = mate;
    if (p->aiWork[0] == 0) {
        p->ai.aiOffsetX = static_cast<float>(mtRandom(512));
        p->ai.aiOffsetZ = static_cast<float>(mtRandom(512));
        p->aiWork[2] = 0;
        // The checks run in rising priority: variant 2 replaces 1, and 3 replaces both.
        if (cpuCountOpponentsNear(p, 2048) > 1) {
            if (aiF(p, 4, 28))
                p->aiWork[2] = 1;
            if (aiF(p, 4, 30))
                p->aiWork[2] = 2;
        }
        if (cpuPlayInAttackBand2(p) && mtRandomPercent(static_cast<int16_t>(mtAbilityScale(aiA(p, 0, 4), 20))))
            p->aiWork[2] = 3;
        p->aiWork[0] = 4;
        // Once the thrower no longer faces him he gives up the run. The timer was just set to 4,
        // so step 2 cannot start another one at once.
        if (mtAngleDiff8(k->facing, k->playerAngle[p->id]) > 8)
            p->aiStep = 2;
    }
    aiMoveTargetRestart(p, X, Z);
}

void aiThrowInPlace(PlayerObject *p)
{
    if (p->id == matchState.kickerId)
        return;
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    // Measured before the step runs, against the target left by the previous frame.
    float dT = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ);
    float sx, sz;
    rsSpot(&sx, &sz);
    // One timer serves all the steps, and it counts just on frames that are not skipped for this
    // player.
    if (p->aiWork[0] != 0 && aiSkipThisFrame(p) == 0)
        p->aiWork[0] -= 1;
    float s = aiSign(p);
    switch (p->aiStep) {
    case 0:
        p->aiWork[0] = p->aiWork[4] = 0;
        p->aiStep = aiOutOfPossession(p) == 0 ? 2 : 1;
        break;
    case 1: aiRestartPlace(p); break;
    case 2: throwStepTwo(p); break;
    case 3: throwStepThree(p, k, sx, sz, dT); break;
    case 4: throwStepFour(p, k, sx, sz); break;
    case 5: throwStepFive(p, s); break;
    case 6: throwStepSix(p, k, sx, sz, s); break;
    case 7:
        p->aiWork[4] = aiPassTargetId(k);
        p->aiStep = 8;
        p->aiWork[0] = 32;
        break;
    case 8:
        if (p->aiWork[0] == 0)
            p->aiStep = 1;
        // The waiting step returns before the clamp, so the target stays untouched until the 32
        // counts are over.
        return;
    default: break;
    }
    p->targetX = clampTrunc(p->targetX, 13209, false);
    p->targetZ = clampTrunc(p->targetZ, 8473, false);
}

// ---------------------------------------------------------------------------
// Recruiting at a throw-in.

// 1 when the position code keeps the player from coming short.
static bool recruitFiltered(const PlayerObject *p, int32_t takerSide, float sz, int32_t n)
{
    uint8_t c = p->outfield;
    float u = takerSide == 0 ? 1.0f : -1.0f;
    if (n == 0 && (c == 1 || c == 7 || c == 27 || c == 29 || c == 31))
        return true;
    if (c >= 3 && c <= 5)
        return true;
    bool rowB = c == 8 || c == 10 || c == 11 || c == 20 || c == 22 || c == 23 || c == 27 || c == 28 || c == 32;
    bool rowA = c == 9 || c == 13 || c == 14 || c == 21 || c == 25 || c == 26 || c == 30 || c == 31 || c == 33;
    if (c == 1 || c == 2 || c == 6 || c == 7) {
        // These four codes stay back once the ball is in the half on their side's u direction.
        // Otherwise 1 and 2 count as row B, 6 and 7 as row A.
        if (u * ballObject.posX > 0.0f)
            return true;
        rowB = c <= 2;
        rowA = !rowB;
    }
    if (rowB)
        return takerSide == 0 ? sz > 0.0f : sz < 0.0f;
    if (rowA)
        return takerSide == 0 ? sz < 0.0f : sz > 0.0f;
    return false;
}

void aiSetPieceRecruit()
{
    const PlayerObject *t = aiPlayerOr1(matchState.kickerId);
    int32_t F = gameSettings.frameRate;
    float sx, sz;
    rsSpot(&sx, &sz);
    int32_t m = aiAbsTrunc(sx) > 9241 ? 2 : 3;
    // The wait before each recruit, in frames: the first may go at once, the second after 2 * F,
    // the third after 6 * F.
    const uint32_t wait[3] = {0, static_cast<uint32_t>(2 * F), static_cast<uint32_t>(6 * F)};
    int32_t side = aiSide(t), first = aiFirstIdOfSide(side), n = 0;
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        n += id != matchState.kickerId && aiMotionLive(q) && showingStep(q) ? 1 : 0;
    }
    PlayerObject *best = nullptr;
    int64_t bestD = 0;
    int32_t txi = static_cast<int32_t>(t->posX), tzi = static_cast<int32_t>(t->posZ);
    for (int32_t id = first; id < first + 11; id++) {
        PlayerObject *q = &motPlayers[id];
        if (q == t || showingStep(q) || mtPlayerHasPad(q) || recruitFiltered(q, side, sz, n))
            continue;
        int64_t d = mtDistSq(static_cast<int32_t>(q->posX), static_cast<int32_t>(q->posZ), txi, tzi);
        // The strict comparison lets the lower id win when two are equally near.
        if (!best || d < bestD) {
            best = q;
            bestD = d;
        }
    }
    // n < m must be tested before wait[n] is read, because n can exceed the table's three entries.
    if (best && n < m && matchState.phaseFrames >= wait[n]) {
        best->aiBehaviour = 3;
        // Starting at step 4 skips the reset of step 0; throwStepFour sets the timer and aiWork[2]
        // itself.
        best->aiStep = 4;
    }
}

// ---------------------------------------------------------------------------
// Wall candidates.

void aiWallPlayersChoose(uint8_t *list, int32_t side)
{
    int32_t first = aiFirstIdOfSide(side);
    uint8_t order[10];
    int32_t count = 0;
    // The side's first id is left out, so at most ten ids reach order, which is exactly its size.
    for (int32_t id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(q);
        if (!aiMotionLive(q) || (rec && rec->outOfAction) || (rsTraining() && id == matchState.kickerId))
            continue;
        int32_t at = count++;
        // Insertion sort, tallest first; players of equal height stay in id order.
        while (at > 0 && actHeightCm(&motPlayers[order[at - 1]]) < actHeightCm(q)) {
            order[at] = order[at - 1];
            at--;
        }
        order[at] = static_cast<uint8_t>(id);
    }
    int32_t kFirst = aiFirstIdOfSide(1 - side), g = 0;
    for (int32_t id = kFirst + 1; id < kFirst + 11; id++)
        g += aiMotionLive(&motPlayers[id]) ? 0 : 1;
    int32_t f = aiCountForwards(&motPlayers[first + 1], 0);
    int32_t w = aiScratch.wallSize;
    int32_t n;
    // n is how many of the codes in the first take below may join the wall. Two or more absent
    // kickers give 2; otherwise a wall of 5 with three forwards gives 3 - 1 = 2, even with one
    // kicker absent.
    if (g >= 2)
        n = 2;
    else if (w >= 5 && f >= 2)
        n = f - 1;
    else if (g == 1)
        n = 1;
    else
        n = w >= 4 ? 1 : 0;
    bool lineUp = forwardLineUp(motPlayers[first].team);
    int32_t out = 0;
    auto take = [&](auto pick, int32_t limit) {
        for (int32_t i = 0; i < count && limit > 0; i++) {
            const PlayerObject *q = &motPlayers[order[i]];
            // The groups taken below overlap, so a player already listed is passed over. That also
            // keeps out at ten or less.
            bool listed = false;
            for (int32_t j = 0; j < out; j++)
                listed |= list[j] == q->id;
            if (listed || !pick(q->outfield, q))
                continue;
            list[out++] = q->id;
            limit--;
        }
    };
    // The order of these calls is the order of preference, tallest first within each group. Codes
    // 1, 3, 4, 5 and 7 match no group and are not offered for the wall.
    take([](uint8_t c, const PlayerObject *) { return c == 27 || c == 28 || (c >= 30 && c <= 33); }, n);
    take([](uint8_t c, const PlayerObject *) { return c >= 15 && c <= 26; }, 10);
    if (n == 0 && !lineUp)
        take([](uint8_t c, const PlayerObject *q) { return c >= 27 && c <= 33 && actPositionClass(q) == 0; }, 10);
    take([](uint8_t c, const PlayerObject *) { return c == 2 || c == 6 || (c >= 8 && c <= 14); }, 10);
    // When ten players are listed no 255 follows, so a reader must also stop at ten.
    for (int32_t j = out; j < 10; j++)
        list[j] = 255;
}
