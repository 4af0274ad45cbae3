// Choosing the taker of a restart for one side.
#include <cstdint>
#include <climits>

#include "prg/data/db_logic.h"

namespace {

// Distances that split free kicks into near and far ones (pitch units:
// 30 m and 50 m from the attacked goal).
constexpr int64_t NEAR_FREE_KICK = 7680;
constexpr int64_t FAR_FREE_KICK = 12800;
constexpr int32_t GOAL_LINE_X = 13440;
constexpr int32_t PENALTY_AREA_X = 9241;
constexpr int32_t PENALTY_AREA_Z = 5160;

bool canTake(const DbRestartView *v, int i)
{
    return i >= 0 && i < 11 && v->present[i] && !v->injured[i];
}

int64_t dist2(int32_t ax, int32_t az, int32_t bx, int32_t bz)
{
    int64_t dx = int64_t(ax) - bx, dz = int64_t(az) - bz;
    return dx * dx + dz * dz;
}

int nearestOutfield(const DbRestartView *v)
{
    int best = -1;
    int64_t bestD = INT64_MAX;
    for (int i = 1; i < 11; i++) {
        if (!canTake(v, i))
            continue;
        int64_t d = dist2(v->x[i], v->z[i], v->spotX, v->spotZ);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

int designated(const DbRestartView *v, int kind)
{
    int i = v->takerPos[kind];
    return canTake(v, i) ? i : -1;
}

int chooseByRestart(const DbRestartView *v)
{
    int sign = v->attackSign < 0 ? -1 : 1;
    switch (v->restartKind) {
    case 2:   // corner: the taker of that side of the pitch
        return designated(v, v->spotZ < 0 ? 0 : 1);
    case 3:   // penalty kick
        return designated(v, 4);
    default:
        break;
    }
    int32_t ownX = v->spotX * sign;
    if (ownX < -PENALTY_AREA_X && v->spotZ < PENALTY_AREA_Z && v->spotZ > -PENALTY_AREA_Z && canTake(v, 0))
        return 0;
    if (v->restartKind == 0) {
        int64_t d = dist2(v->spotX, v->spotZ, sign * GOAL_LINE_X, 0);
        if (d <= NEAR_FREE_KICK * NEAR_FREE_KICK)
            return designated(v, 3);
        if (d <= FAR_FREE_KICK * FAR_FREE_KICK)
            return designated(v, 2);
    }
    return -1;
}

}  // namespace

int dbRestartTakerPick(DbRestartView *v)
{
    if (!v)
        return 0;
    int pick = (v->storedIndex < 11 && canTake(v, v->storedIndex)) ? v->storedIndex : chooseByRestart(v);
    if (pick < 0)
        pick = nearestOutfield(v);
    if (pick < 0)
        pick = 0;   // nobody fits: the first player of the side
    v->storedIndex = uint8_t(pick);
    return pick;
}
