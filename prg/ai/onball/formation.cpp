// Every outfield player's place in his team's formation, sliding with the
// play: his two formation codes (depth and width cells of the pitch grid)
// interpolated by his side's play reference point.  The restart formation
// is the same place with the reference fixed halfway into the team's own
// half, kept per team in TeamTactics.restartShape for every restart.
#include "prg/ai/onball/onball.h"

#include <cmath>
#include <cstring>

#include "prg/ai/ai_local.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match_db/db_bridge.h"

// The pitch grid: 105 cells along the length and across the width.
static const int32_t kDepthBase[7] = {-13465, -9617, -5770, -1923, 1923, 5770, 9617};
static const int32_t kDepthStep[15] = {128,  384,  641,  897,  1154, 1410, 1667, 1923,
                                       2180, 2436, 2693, 2949, 3205, 3462, 3718};
static const int32_t kWidthBase[7] = {-8729, -6235, -3741, -1247, 1247, 3741, 6235};
static const int32_t kWidthStep[15] = {83,   249,  415,  581,  748,  914,  1080, 1247,
                                       1413, 1579, 1745, 1912, 2078, 2244, 2410};

static int32_t cellX(int32_t k) { return kDepthBase[k / 15] + kDepthStep[k % 15]; }
static int32_t cellZ(int32_t k) { return kWidthBase[k / 15] + kWidthStep[k % 15]; }

static float whole16(float v) { return static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(v))); }
static float clampAbs(float v, float m) { return v > m ? m : v < -m ? -m : v; }

// The play reference point of the player's side by phase.
static void playReference(const PlayerObject *p, float *rx, float *rz)
{
    float s = aiSign(p);
    int32_t side = aiSide(p);
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_IN_PLAY: {
        uint8_t owner = matchState.ballOwnerId;
        int32_t landing = static_cast<int16_t>(matchState.landingPubX);
        if (ballObject.contactKind == 1) {
            *rx = static_cast<float>(static_cast<int16_t>(matchState.restartAimX));
            *rz = static_cast<float>(static_cast<int16_t>(matchState.restartAimZ));
            if (aiOutOfPossession(p) == 1)
                *rx = whole16(*rx - 1536.0f * s);
        } else if (landing != 0x7fff) {
            *rx = static_cast<float>(landing);
            *rz = static_cast<float>(static_cast<int16_t>(matchState.landingPubZ));
        } else if (owner >= 1 && owner <= 22) {
            const PlayerObject *o = &motPlayers[owner];
            int32_t reach = o->speed / 4 + 1024;
            *rx = whole16(o->posX + static_cast<float>(mtCosMul(o->facing, reach)));
            *rz = whole16(o->posZ + static_cast<float>(mtSinMul(o->facing, reach)));
        } else {
            *rx = whole16(ballObject.predX[10]);
            *rz = whole16(ballObject.predZ[10]);
        }
        // Hysteresis: a coordinate that moved less than 1536 keeps its value.
        if (std::fabs(*rx - aiScratch.playRefPrevX[side]) < 1536.0f)
            *rx = aiScratch.playRefPrevX[side];
        if (std::fabs(*rz - aiScratch.playRefPrevZ[side]) < 1536.0f)
            *rz = aiScratch.playRefPrevZ[side];
        break;
    }
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER:
        *rx = whole16(matchState.stoppageX);
        *rz = whole16(matchState.stoppageZ);
        break;
    case MT_PHASE_GOAL_KICK:
        *rx = ballObject.posX >= 0.0f ? 12057.0f : -12057.0f;
        *rz = ballObject.posZ >= 0.0f ? 2344.0f : -2344.0f;
        break;
    default:
        *rx = whole16(ballObject.posX);
        *rz = whole16(ballObject.posZ);
        break;
    }
}

void aiFormationPlace(PlayerObject *player)
{
    int32_t team = aiTeam(player), side = aiSide(player), slot = (player->id - 2) % 11;
    slot = slot < 0 || slot > 9 ? 0 : slot;
    int32_t c = g_formationDepthCode[team][slot], n = g_formationWidthCode[team][slot];
    c = c > 64 ? 64 : c;
    n = n > 104 ? 104 : n;
    int32_t xBack = cellX(c), xFwd = cellX(c + 40), zc = cellZ(n);

    float rx, rz;
    playReference(player, &rx, &rz);
    rx = clampAbs(rx, 13465.0f);
    rz = clampAbs(rz, 8729.0f);
    aiScratch.playRefX[side] = aiScratch.playRefPrevX[side] = rx;
    aiScratch.playRefZ[side] = aiScratch.playRefPrevZ[side] = rz;

    float s = aiSign(player);
    int32_t si = aiSignI(player);
    int32_t t = static_cast<int32_t>(s * rx * 0.00222799857f);
    int32_t x = ((30 - t) * xBack + (30 + t) * xFwd) / 60 * si;
    int32_t u = static_cast<int32_t>(rz * 20.0f * -0.0000927902f * s);
    int32_t z = ((20 - u) * (zc + 2048) + (20 + u) * (zc - 2048)) / 40 * si;
    aiScratch.scratchTargetX = clampAbs(static_cast<float>(x), 13337.0f);
    aiScratch.scratchTargetZ = clampAbs(static_cast<float>(z), 8601.0f);
}

// One team's ten places with the reference halfway into its own half.
static void restartSide(int32_t firstOutfield)
{
    float c = aiSign(&motPlayers[firstOutfield]);
    matchState.stoppageX = -6732.5f * c;
    matchState.stoppageZ = 0.0f;
    for (int id = firstOutfield; id < firstOutfield + 10; id++) {
        PlayerObject *q = &motPlayers[id];
        aiFormationPlace(q);
        if (c * aiScratch.scratchTargetX > -256.0f)
            aiScratch.scratchTargetX = -256.0f * c;
        int16_t *cell = g_teamTactics[aiTeam(q)].restartShape[(id - 2) % 11];
        cell[0] = static_cast<int16_t>(c * aiScratch.scratchTargetX);
        cell[1] = static_cast<int16_t>(c * aiScratch.scratchTargetZ);
    }
}

void cpuRestartFormationBuild()
{
    dbApplyTeamPlanToActors();
    // The phase is set back as it was set (in a network match that also
    // puts the phase's frame handler back, which the borrowed phase moved),
    // then the step that setting the phase clears: the restart that asked
    // for the formation goes on where it was.
    uint8_t kept[3];
    std::memcpy(kept, mtPhaseStateGet(), 3);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    float spotX = matchState.stoppageX, spotZ = matchState.stoppageZ;
    restartSide(2);
    restartSide(13);
    matchState.stoppageX = spotX;
    matchState.stoppageZ = spotZ;
    mtPhaseSet(MT_LEVEL_PHASE, kept[MT_LEVEL_PHASE]);
    mtPhaseRestore(kept);
}
