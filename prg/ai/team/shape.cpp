// The team shape: where each side stands, measured from the players every
// odd frame (its most advanced outfield player, its second-deepest player,
// its width and three lanes), and the cover line its defence is to hold.
// Values are worked side-relative (x times the side sign, larger toward the
// goal the side attacks) and stored in pitch coordinates.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/aliases.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"

static const float kGoalX = 13465.0f;

static bool counted(const PlayerObject *p) { return aiMotionLive(p) && p->actState != ACT_ST_OFF_PITCH; }

// The first actor (1 or 12) of the eleven that play for a side.
static int32_t firstOfSide(int32_t side) { return aiSide(&motPlayers[1]) == side ? 1 : 12; }

struct ShapePass {
    float deep, second, edge, low, high;   // side-relative
};

// The first pass over a side's eleven: deepest and second of all counted,
// the most advanced outfield player (the keeper too when `keeperEdge`), and
// the outfield players' width.  `useTarget` measures the AI targets.
static ShapePass firstPass(int32_t first, float s, bool useTarget, bool keeperEdge)
{
    ShapePass r = {kGoalX, kGoalX, -kGoalX, 0.0f, 0.0f};
    for (int id = first; id < first + 11; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!counted(p))
            continue;
        float x = s * (useTarget ? p->targetX : p->posX);
        if (x < r.deep) {
            r.second = r.deep;
            r.deep = x;
        } else if (x < r.second) {
            r.second = x;
        }
        bool keeper = id == first;
        if ((!keeper || keeperEdge) && x > r.edge)
            r.edge = x;
        if (keeper)
            continue;
        float z = s * p->posZ;
        if (z < r.low)
            r.low = z;
        if (z > r.high)
            r.high = z;
    }
    return r;
}

// Stores the three lines of a side, with the fallbacks of side 1 and of the
// training drills; side 0 is stored first so side 1 can lean on it.
static void storeLines(int32_t side, float s, ShapePass r)
{
    float second = s * r.second, edge = s * r.edge, deep = s * r.deep;
    if (r.second == kGoalX)
        second = deep;
    if (side == 1) {
        if (r.second == kGoalX && r.deep == kGoalX)
            second = matchState.shapeFrontX[0] + 1024.0f;
        if (r.edge == -kGoalX)
            edge = matchState.defenceLineX[0] + 1024.0f;
        if (gameSettings.matchType == 5 && !mtTrainingShapeDrill())
            second = matchState.shapeFrontX[0] + 1024.0f;
    }
    matchState.shapeFrontX[side] = edge;
    matchState.shapeLineX[side] = (second + edge) * 0.5f;
    matchState.defenceLineX[side] = second;
}

// The second pass: the outfield players into the low, high and centre lanes.
static void lanes(int32_t first, int32_t side, float s, ShapePass r)
{
    AiScratch &a = aiScratch;
    float third = (r.high - r.low) / 3.0f;
    float edge[3], back[3];
    for (int l = 0; l < 3; l++) {
        edge[l] = s * matchState.defenceLineX[side];
        back[l] = s * matchState.shapeFrontX[side];
    }
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!counted(p))
            continue;
        float z = s * p->posZ, x = s * p->posX;
        int lane = z < r.low + third ? 0 : z > r.high - third ? 1 : 2;
        if (x > edge[lane])
            edge[lane] = x;
        if (x < back[lane])
            back[lane] = x;
    }
    for (int l = 0; l < 3; l++) {
        a.laneEdgeX[l][side] = s * edge[l];
        a.laneBackX[l][side] = s * back[l];
    }
}

void aiTeamShapeUpdate()
{
    ShapePass r[2];
    for (int side = 0; side < 2; side++) {
        float s = side ? -1.0f : 1.0f;
        r[side] = firstPass(firstOfSide(side), s, false, false);
        storeLines(side, s, r[side]);
        aiScratch.shapeLowZ[side] = s * r[side].low;
        aiScratch.shapeHighZ[side] = s * r[side].high;
    }
    for (int side = 0; side < 2; side++)
        lanes(firstOfSide(side), side, side ? -1.0f : 1.0f, r[side]);
}

void aiRestartShapeUpdate()
{
    for (int side = 0; side < 2; side++) {
        float s = side ? -1.0f : 1.0f;
        storeLines(side, s, firstPass(firstOfSide(side), s, true, true));
    }
}

// ---------------------------------------------------------------------------
// The cover line.

static int32_t clampAbs(int32_t v, int32_t m) { return v > m ? m : v < -m ? -m : v; }

static int32_t tendencyOfTeam(int32_t team)
{
    return aiTendencyShift(static_cast<uint8_t>(aiTeamTendency(team) * 12), aiStrategyMode(team));
}

// The attacking side's line follows its own last line, kept within reach
// of its most advanced player.
static void attackingCover(int32_t a)
{
    float sA = a ? -1.0f : 1.0f;
    int32_t c = clampAbs(static_cast<int32_t>(matchState.defenceLineX[a]), 11161);
    int32_t room = 13465 - 32 * tendencyOfTeam(a);
    if (std::fabs(matchState.shapeFrontX[a] - static_cast<float>(c)) > static_cast<float>(room))
        c = static_cast<int32_t>(matchState.shapeFrontX[a] - sA * static_cast<float>(room));
    aiScratch.coverLineX[a] = static_cast<int16_t>(c);
}

// The defending side's target line L for the tracked ball x T.
static float defendingTarget(int32_t d, int32_t team, int32_t t)
{
    int32_t sD = d ? -1 : 1;
    float s = static_cast<float>(sD);
    int32_t tRel = sD * t;
    int32_t l = tRel / 2 - 2560;
    int32_t w = tRel < 0 ? 4096 - (t < 0 ? -t : t) / 4 : 4096;
    float back = matchState.defenceLineX[d];
    int32_t attitude = aiTeamAttitude(team);
    float lx;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        static const int32_t shift[5] = {-2048, -1024, 0, 512, 1024};
        l += shift[attitude <= 4 ? attitude : 2];
        int32_t r = tendencyOfTeam(team) / 2;
        l -= 40 * (100 - r);
        if (l > tRel - w)
            l = tRel - w;
        lx = s * static_cast<float>(l);
        if (s * back < s * lx)
            lx = aiLerpTenth(lx, back, 2.0f);
        int32_t band = cpuPlayDepthBand(255);
        float deepLine = band <= 3 ? 9241.0f : band == 5 ? 10649.0f : 0.0f;
        if (deepLine != 0.0f && std::fabs(lx) > deepLine && std::fabs(back) > deepLine)
            lx = aiLerpTenth(back, -deepLine * s, 5.0f);
    } else {
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK)
            l -= 512;
        l -= 512 * (4 - attitude);
        lx = (s * static_cast<float>(l) + 3.0f * back) / 4.0f;
    }
    if (s * lx > 0.0f)
        lx = 0.0f;
    return lx;
}

void aiShapeTracker()
{
    AiScratch &a = aiScratch;
    const PlayerObject *dp = aiSideFirstPlayer(1);
    int32_t d = aiSide(dp), att = 1 - d;
    int32_t landing = static_cast<int16_t>(matchState.landingPubX);
    float seen = landing != 0x7fff ? static_cast<float>(landing) : ballObject.posX;
    if (std::fabs(static_cast<float>(a.ballTrackX[d]) - seen) > 1024.0f)
        a.ballTrackX[d] = static_cast<int16_t>(seen);
    attackingCover(att);
    float l = defendingTarget(d, aiTeam(dp), a.ballTrackX[d]);
    float s = d ? -1.0f : 1.0f;
    float old = a.coverLineX[d];
    int32_t c = s * old < s * l ? static_cast<int32_t>((7.0f * old + l) / 8.0f)
                                : static_cast<int32_t>((3.0f * old + l) / 4.0f);
    a.coverLineX[d] = static_cast<int16_t>(clampAbs(c, 11673));
}
