// Choosing the taker of a restart for one side.
#include <cstdint>
#include <climits>

#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

namespace {

// The squared distances of 32 m and 40 m (8192 and 10240 units squared).
constexpr double NEAR_FREE_KICK_SQ = double(0x4000000);
constexpr double FAR_FREE_KICK_SQ = double(0x6400000);
// Same units as the distances above, 256 to the metre: |x| beyond about 36.1 m and |z| below about
// 20.2 m.
constexpr int32_t PENALTY_AREA_X = 9241;
constexpr int32_t PENALTY_AREA_Z = 5160;

bool canTake(const DbRestartView *v, int i)
{
    return i >= 0 && i < 11 && v->present[i] && !v->injured[i];
}

// The inputs are widened before the subtraction, so neither the difference nor its square can
// overflow 32 bits.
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

// canTake also bounds the sheet's value. A -1 here makes dbRestartTakerPick fall back to the
// nearest outfield player.
int designated(const DbRestartView *v, int kind)
{
    int i = v->takerPos[kind];
    return canTake(v, i) ? i : -1;
}

int chooseByRestart(const DbRestartView *v)
{
    int sign = v->attackSign < 0 ? -1 : 1;
    switch (v->restartKind) {
    case 2:   // corner: the taker of that side of the pitch, seen from the attacking side
        // With sign -1 and spotZ -3000 the product is 3000, so the right taker; spotZ 0 counts as
        // left.
        return designated(v, int64_t(v->spotZ) * sign > 0 ? DB_TAKER_CORNER_RIGHT : DB_TAKER_CORNER_LEFT);
    case 3:   // penalty kick
        return designated(v, DB_TAKER_PENALTY);
    default:
        break;
    }
    // Mirrored so that the side's own goal lies at negative x whichever way it attacks.
    int32_t ownX = v->spotX * sign;
    if (ownX < -PENALTY_AREA_X && v->spotZ < PENALTY_AREA_Z && v->spotZ > -PENALTY_AREA_Z && canTake(v, 0))
        return 0;
    if (v->restartKind == 0) {
        int kind = dbFreeKickKind(double(dist2(v->spotX, v->spotZ, sign * DB_FREE_KICK_GOAL_X, 0)));
        if (kind >= 0)
            return designated(v, kind);
    }
    return -1;
}

}  // namespace

int dbFreeKickKind(double d2)
{
    // Both limits are exclusive: exactly 32 m is already far, and exactly 40 m names no kind.
    if (d2 < NEAR_FREE_KICK_SQ)
        return DB_TAKER_FREE_KICK_NEAR;
    return d2 < FAR_FREE_KICK_SQ ? DB_TAKER_FREE_KICK_FAR : -1;
}

int dbRestartTakerPick(DbRestartView *v)
{
    if (!v)
        return 0;
    // A stored pick is kept while he can still take it, so repeated calls agree.
    int pick = (v->storedIndex < 11 && canTake(v, v->storedIndex)) ? v->storedIndex : chooseByRestart(v);
    if (pick < 0)
        pick = nearestOutfield(v);
    if (pick < 0)
        pick = 0;   // nobody fits: the first player of the side
    v->storedIndex = uint8_t(pick);
    return pick;
}
