// The keeper's rules of the ball's body test: how much easier or harder the
// ball meets a player's body parts, when a part only glances the ball on,
// and the extra speed of a kicking foot.  They apply to every player.
#include <initializer_list>

#include "prg/match/core/codes.h"
#include "prg/keeper/gk_local.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;


// The margin by the player's action state; 0x7fff: no rule of the state.
static int32_t marginByState(const PlayerObject *p, int32_t partCount)
{
    // A state without a rule gives 0x7fff, which makes ballBodyHitMargin go on to the motion. A
    // dribbler or challenger has a rule here just while he is the last toucher.
    int32_t st = p->actState;
    bool last = lastToucher() == p->id;
    if (st == ACT_ST_FREE_RUN || st == ACT_ST_DASH)
        return 8;
    if (st == ACT_ST_DRIBBLE)
        return last ? -20 : 0x7fff;
    if ((st >= ACT_ST_SHOOT && st <= ACT_ST_LOFT) || (st >= ACT_ST_PASS && st <= ACT_ST_FIRST_TIME) ||
        st == ACT_ST_KEEPER_FIRST_TIME) {
        if (ad(p->ballAngle, ballDir()) < 48)
            return -8;
        return ballObject.posY < -384.0f ? 4 : 0;
    }
    if (st == ACT_ST_CHALLENGE)
        return last ? -12 : 0x7fff;
    if (st == ACT_ST_KNOCKED)
        return -12;
    if (st == ACT_ST_DROP_VOLLEY || st == ACT_ST_HIGH_BALL || st == ACT_ST_HIGH_BALL_CLEAR)
        return partCount == 24 ? 0 : -8;
    return 0x7fff;
}

// The margin by the player's motion; 0x7fff: no rule of the motion.
static int32_t marginByMotion(const PlayerObject *p)
{
    uint16_t m = motionOf(p);
    if (mtCodeIn(m, {MOT_ID_RUN_PIVOT, 203, MOT_ID_STUMBLING}))
        return -8;
    if (mtCodeIn(m, {MOT_ID_JOCKEY_STEP, MOT_ID_LOOSE_BALL_LUNGE, 986}))
        return -20;
    if (m == 876 || m == 877)
        return owner() == p->id ? -28 : 8;
    if (mtCodeIn(m, {697, 699, 701})) {
        // Scaled by height with whole division: 180 cm gives -11520 / 183 = -62. A ball above that
        // level gets 0; a lower one goes on to the tests below.
        int32_t level = -64 * gkHeightCm(p) / 183;
        if (py(0) < static_cast<float>(level))
            return 0;
    }
    if (m >= 1434 && mtCodeIn(motSpecialActionOf(m), {0, 28, 29}))
        return -8;
    if (motRecordKind6to8(p)) {
        if (owner() == p->id)
            return -28;
        // For a player who isn't the owner, the margin changes from -28 to -8 once the motion has
        // passed twice its key frame.
        return trunc(p->motion->time) > 2 * p->motion->record.keyFrame ? -8 : -28;
    }
    return 0x7fff;
}

// The first rule that applies wins, in the order last handler, state, motion, general case. Moving
// a step up would let it override the ones it now yields to.
int32_t ballBodyHitMargin(const PlayerObject *player, int32_t partCount)
{
    const BallObject &b = ballObject;
    if (matchState.lastHandler == player->id) {
        if (b.contactSkip != 0)
            return tc() <= 2 ? -8 : -20;
        if (b.contactKind == 11 && tc() <= 8)
            return -20;
    }
    int32_t v = marginByState(player, partCount);
    if (v != 0x7fff)
        return v;
    v = marginByMotion(player);
    if (v != 0x7fff)
        return v;
    bool last = lastToucher() == player->id;
    bool keeper = motIsKeeperId(player->id);
    // A keeper gets this margin while tc() is below 48, another player while it is below 32.
    if (actLastTouchNotOwnSide(player) == 1 && !last && partCount == 24 && b.speed > 10240 && tc() < 48 &&
        (tc() < 32 || keeper))
        return 4;
    // Met just by a challenger who isn't the last toucher, as marginByState has already answered
    // -12 for one who is.
    if (player->actState == ACT_ST_CHALLENGE)
        return 12;
    if (b.contactKind == 11 && last && tc() <= 16)
        return -8;
    return 0;
}

int32_t ballBodyHitDeflects(const PlayerObject *player, int32_t part, float partY)
{
    const BallObject &b = ballObject;
    // Heights are negative upward, so the last test drops a ball more than 8 units below the part.
    // Slow balls and balls falling faster than 3008 are dropped too.
    if (b.speed < 10240 || b.vertSpeed > 3008.0f || py(0) - 8.0f > partY)
        return 0;
    uint16_t m = motionOf(player);
    if (mtCodeIn(m, {0, 290, 292, 294, MOT_ID_SIDE_RUN, MOT_ID_GK_LAND_HOLDING}) || (m >= 4 && m <= 7) ||
        (m >= 122 && m <= 129) || (m >= 133 && m <= 153))
        return part == 12 ? 1 : 0;
    if ((m >= 328 && m <= 330) || (m >= 335 && m <= 337) || m == 347)
        return mtCodeIn(part, {12, 16, 17, 21, 22}) ? 1 : 0;
    if (m == 916 || m == 917)
        return part == 16 || part == 21 ? 1 : 0;
    if (m >= 1434)
        return part == 12 && mtCodeIn(motSpecialActionOf(m), {28, 32, 33}) ? 1 : 0;
    return 0;
}

int32_t ballBodyHitBoost(const PlayerObject *player, int32_t part)
{
    if (!mtCodeIn(motionOf(player), {217, 221, 226, 230, 232}))
        return 0;
    bool mirror = player->motion->mirror != 0;
    // The striking foot changes with the mirror: part 4 in a mirrored motion, part 9 otherwise.
    return (part == 4 && mirror) || (part == 9 && !mirror) ? 5120 : 0;
}
