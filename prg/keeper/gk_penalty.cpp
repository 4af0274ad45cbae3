// The keeper's answer to a penalty kick, run once in the frame of the
// strike: the way he goes (his pad's direction, or a draw for a computer
// keeper), whether he read the kicker's zone, and with that the save state,
// the meet point and the wait before he moves.  The save itself is played by
// the state he enters: the dives 142 and 143, the step or lunge 147, the
// stand 150 or the reaction save 137.
#include "prg/keeper/gk_local.h"
#include "prg/match/people/pads.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// The save set-ups the direction code chooses between.
enum Setup { HIGH_DIVE, LOW_DIVE, WAITING_LUNGE, QUICK_STEP };

void apply(PlayerObject *k, Setup s, int32_t side)
{
    PlayerKeeperBlock &kb = k->keeper;
    switch (s) {
    case HIGH_DIVE:
        enter(k, ACT_ST_GK_DIVE, 0);
        kb.meetY = -512.0f;
        kb.diveMotion = 393;
        matchState.penaltyKeeperDive = 0;
        break;
    case LOW_DIVE:
        enter(k, ACT_ST_GK_DIVE_CAPPED, 0);
        kb.meetY = -32.0f;
        kb.diveMotion = 399;
        matchState.penaltyKeeperDive = 0;
        break;
    case WAITING_LUNGE:
        enter(k, ACT_ST_GK_SIDE_STEP, 144);
        kb.reactFrames = static_cast<uint8_t>(mtRandom(3) + side + 4);
        break;
    case QUICK_STEP:
        enter(k, ACT_ST_GK_SIDE_STEP, 0);
        k->speed = 3584 + mtRandom(512);
        break;
    }
}

// The waiting lunge with its motion: the special motion of action 51 also
// clears the kick's keeper-dive byte, 446 leaves it.
void lunge(PlayerObject *k, int32_t side, float meetZ, uint16_t motion)
{
    k->keeper.meetZ = meetZ;
    k->keeper.diveMotion = motion;
    apply(k, WAITING_LUNGE, side);
    if (motion != 446)
        matchState.penaltyKeeperDive = 0;
}

// The computer keeper's code by a draw of 9: two draws each for 12, 6, 8 and
// 2, one for standing (0).
uint32_t drawnCode()
{
    static const uint8_t codes[9] = {12, 12, 6, 6, 8, 8, 2, 2, 0};
    return codes[mtRandom(9)];
}

}  // namespace

uint16_t gk::specialMotion(uint16_t action, uint16_t fallback)
{
    uint16_t id = motSpecialMotionFor(action);
    return id == MOT_ID_NONE ? fallback : id;
}

namespace {

// The keeper's stand at the strike: facing, his pad or a drawn code, and the
// reach frame of the kick from his spot.
void standForTheKick(PlayerObject *k, bool shootout)
{
    PlayerKeeperBlock &kb = k->keeper;
    matchState.touchCount = 0;
    k->targetFacing = shootout ? 0 : k->aimDir;
    mtPlayerReadPad(k);
    if (k->cpuCapable != 0)
        k->inputHeld = drawnCode();
    kb.reactFrames = 255;
    k->bumped = 3;
    float x = k->posX, z = k->posZ;
    kb.meetX = static_cast<float>(x >= 0.0f ? trunc(x - 64.0f) : trunc(x + 64.0f));
    int32_t reach = -648 * gkHeightCm(k) / 183;
    matchState.contactPointY = static_cast<float>(reach);
    kb.standX = static_cast<float>(trunc(x));
    kb.standZ = static_cast<float>(trunc(z));
    actBallReachFrame(k, k, kb.reachSpeed, 1, 160, reach);
    matchState.touchCount = 255;
}

// A way chosen (codes 2 and 6 to one side, 8 and 12 to the other): a dive
// when he read the zone or guessed, a waiting lunge for the zone beside it,
// else a quick step.  False for no way chosen.
bool goTheWayChosen(PlayerObject *k, int32_t d, int32_t Z, int32_t I, int32_t S)
{
    PlayerKeeperBlock &kb = k->keeper;
    int32_t s = k->side;
    uint16_t special = specialMotion(51, 444);
    switch (d) {
    case 2:
        kb.diveSide = 1;
        if (Z == 2 || mtRandom(3) == 0) {
            k->heading = static_cast<uint16_t>(k->facing + 0x4000);
            kb.meetZ = static_cast<float>(-768 * I);
            apply(k, HIGH_DIVE, s);
            matchState.touchCount = 4;
            kb.reactFrames = 2;
        } else if (Z == 5) {
            lunge(k, s, static_cast<float>(-512 * I), special);
        } else {
            k->heading = static_cast<uint16_t>((2 - I) * 0x4000);
            apply(k, QUICK_STEP, s);
        }
        return true;
    case 6:
        kb.diveSide = 1;
        if (Z == 5 || mtRandom(3) == 0) {
            k->heading = static_cast<uint16_t>(k->facing + 0x4000);
            kb.meetZ = static_cast<float>(-768 * I);
            apply(k, LOW_DIVE, s);
            matchState.touchCount = static_cast<int16_t>(F(18 - S / 20) - s - mtRandom(3));
        } else if (Z == 2) {
            lunge(k, s, static_cast<float>(-512 * I), 446);
        } else {
            k->heading = static_cast<uint16_t>(k->facing + 0x4000);
            apply(k, QUICK_STEP, s);
        }
        return true;
    case 8:
        kb.diveSide = 0;
        if (Z == 0 || mtRandom(3) == 0) {
            k->heading = static_cast<uint16_t>(k->facing - 0x4000);
            kb.meetZ = static_cast<float>(752 * I);
            apply(k, HIGH_DIVE, s);
            matchState.touchCount = 4;
            kb.reactFrames = 4;
        } else if (Z == 3) {
            lunge(k, s, static_cast<float>(512 * I), special);
        } else {
            k->heading = static_cast<uint16_t>((I + 2) * 0x4000);
            apply(k, QUICK_STEP, s);
        }
        return true;
    case 12:
        kb.diveSide = 0;
        if (Z == 3 || mtRandom(3) == 0) {
            k->heading = static_cast<uint16_t>(k->facing - 0x4000);
            kb.meetZ = static_cast<float>(768 * I);
            apply(k, LOW_DIVE, s);
            matchState.touchCount = static_cast<int16_t>(F(18 - S / 20) - s - mtRandom(5));
        } else if (Z == 0) {
            kb.meetY = -32.0f;
            k->targetFacing = k->facing;
            lunge(k, s, static_cast<float>(512 * I), 446);
        } else {
            k->heading = static_cast<uint16_t>(k->facing - 0x4000);
            apply(k, QUICK_STEP, s);
        }
        return true;
    default:
        return false;
    }
}

}  // namespace

void gkPenaltyDiveSetup()
{
    PlayerObject *k = actPlayerById(matchState.secondActorId);
    if (k->actState == ACT_ST_OFF_PITCH)
        return;
    PlayerKeeperBlock &kb = k->keeper;
    bool shootout = phase() == MT_PHASE_SHOOTOUT;
    int32_t I = shootout ? 1 : sideSign(k);
    int32_t s = k->side;
    int32_t S = reactionAbility(k);
    standForTheKick(k, shootout);
    int32_t d = static_cast<int32_t>(k->inputHeld & 0xe);
    gkMatch.penaltyPadBits = static_cast<uint8_t>(d);
    int32_t Z = matchState.penaltyAimZone;
    if (!goTheWayChosen(k, d, Z, I, S)) {
        float x = k->posX, z = k->posZ;
        kb.meetX = static_cast<float>(trunc(x));
        kb.meetZ = static_cast<float>(trunc(z));
        if (Z == 1 || Z == 4) {
            enter(k, ACT_ST_GK_REACTION_SAVE, 240);
            matchState.penaltyKeeperDive = 0;
        } else {
            matchState.touchCount = static_cast<int16_t>(s);
            enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 0);
        }
    }
    gkDiveFacing(k, kb.diveSide, F(18));
}

int32_t gkPenaltyPadBits() { return gkMatch.penaltyPadBits; }
