// Player switching: controller hand-over on events (passes, restarts, the
// switch button) and the per-frame automatic switch toward the ball's target.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/wall.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

static const float kPitchX = 13465.0f;
static const float kPitchZ = 8729.0f;
static const uint16_t kNoPoint = 0x7fff;

static bool validActor(uint8_t id) { return id >= 1 && id <= 22; }
static bool used(const PadSlot &s) { return s.port != MT_PAD_FREE; }
static float sq(float v) { return v * v; }
static float attackSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
static uint8_t halfDelay() { return static_cast<uint8_t>(gameSettings.frameRate / 4); }
static bool ownerValid() { return validActor(matchState.ballOwnerId); }
static bool onPitch(const PlayerObject *p) { return p->actState != ACT_ST_OFF_PITCH; }

static bool drivenByOther(uint8_t id, int slot)
{
    uint8_t s = mtPadSlotDriving(id);
    return s != MT_PAD_NO_SLOT && s != slot;
}

// 1 when the last toucher plays for the other team than `team`.
static bool otherTouchedLast(int team)
{
    uint8_t t = matchState.lastTouchers[0];
    return validActor(t) && motPlayers[t].team != team;
}

static bool ownTouchedLast(int team)
{
    uint8_t t = matchState.lastTouchers[0];
    return validActor(t) && motPlayers[t].team == team;
}

static bool insidePitch(float x, float z) { return std::fabs(x) <= kPitchX && std::fabs(z) <= kPitchZ; }

static uint8_t &cooldownOf(const PlayerObject *p)
{
    int index = (p->id - 1) % 11;
    return mtPadShared.switchCooldown[p->team & 1][index];
}

static void padPoint(int32_t k, float *x, float *z)
{
    float y;
    mtBallPredPoint(k, x, &y, z);
}

// ---------------------------------------------------------------------------
// Hand-over on events.

// He becomes his side's first focus player.  When he was the second, the
// old first takes his place, so the pair never names one man twice (the
// chase and the hand-overs read the two as different players).
static void takeNow(PlayerObject *player, bool restricted)
{
    if (player->cpuCapable == 1) {
        uint8_t *focus = matchState.padFocusId[player->side ? 1 : 0];
        if (focus[1] == player->id)
            focus[1] = focus[0];
        focus[0] = player->id;
    }
    uint8_t s = mtPadSlotOf(player);
    if (s >= MT_PAD_SLOTS)
        return;
    PadSlot &slot = mtPadSlots[s];
    if (restricted && (slot.switchStyle == 1 || slot.switchStyle == 2)) {
        float px, pz;
        padPoint(7, &px, &pz);
        if (ownerValid() || mtDistSqF(player->posX, player->posZ, px, pz) > sq(768.0f))
            return;
    }
    slot.actor = player->id;
    slot.switchHold = 20;
    slot.switchDelay = halfDelay();
}

// Ranks the team's players around the point and gives the best to its
// switching slots, following the shared links.
static void handOutTeam(int team, const PlayerObject *ref, float rx, float rz, int32_t event)
{
    uint8_t firstSlot = mtPadShared.firstSharedSlot[team];
    if (firstSlot >= MT_PAD_SLOTS)
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    bool refKeeper = ref->id != 0 && ref->outfield == 0;
    bool keeperOk = phase == MT_PHASE_SHOOTOUT || event == 7 || refKeeper;
    bool hasBall = matchState.sideDefending[team] == 0;
    uint8_t ids[11];
    float score[11];
    int n = 0;
    uint8_t first = mtTeamFirstId(team);
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[first + k];
        if (!mtActorShown(p) || !onPitch(p) || p->actState == ACT_ST_INJURED || mtPadSlotFixed(p))
            continue;
        if (p->outfield == 0 && !keeperOk)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, rx, rz);
        if (p->id == matchState.ballOwnerId)
            d = 0.0f;
        else if (p->actState == ACT_ST_FREE_RUN)
            d = 16.0f;
        if (phase == MT_PHASE_FREE_KICK) {
            if (p->actState == ACT_ST_WALL)
                d += sq(4096.0f);
            if (mtTwoManPromptActive() && p->id == matchState.secondActorId)
                d += sq(12288.0f);
            if (hasBall && p->posX * attackSign(p) < ref->posX * attackSign(p))
                d += sq(4096.0f);
        } else if (phase == MT_PHASE_CORNER && !hasBall) {
            if (p->actState == ACT_ST_GUARD_POST)
                d += sq(4096.0f);
            if (p->outfield == 0)
                d += sq(4096.0f);
            if (p->id == matchState.secondActorId)
                d += sq(4096.0f);
        } else if (phase == MT_PHASE_GOAL_KICK) {
            int line = p->positionCode == 0 ? 0 : p->positionCode <= 9 ? 1 : p->positionCode <= 26 ? 2 : 3;
            d += sq(10240.0f) * static_cast<float>(hasBall ? line : 3 - line);
        }
        int at = n++;
        while (at > 0 && score[at - 1] > d) {
            ids[at] = ids[at - 1];
            score[at] = score[at - 1];
            at--;
        }
        ids[at] = p->id;
        score[at] = d;
    }
    if (n > 8)
        n = 8;
    uint8_t s = firstSlot;
    for (int k = 0; k < n && s < MT_PAD_SLOTS; k++) {
        mtPadSlots[s].actor = ids[k];
        s = mtPadSlots[s].nextShared;
        if (s == firstSlot)
            break;
    }
}

static void handOut(PlayerObject *player, int32_t event)
{
    float rx = player->posX, rz = player->posZ;
    if (player->id == 0) {
        rx = mtBallX();
        rz = mtBallZ();
    }
    mtPadSlotsRefreshAll();
    for (int team = 0; team < 2; team++)
        handOutTeam(team, player, rx, rz, event);
    for (int side = 0; side < 2; side++) {
        mtTeamAi.nearestTwoToPoint(side, rx, rz, 0);
        matchState.padFocusId[side][0] = matchState.sideChasers[side][0];
        matchState.padFocusId[side][1] = matchState.sideChasers[side][1];
    }
}

static bool singleTrainee()
{
    if (!mtTrainingKindIs1())
        return false;
    int n = 0;
    for (int id = 1; id <= MOT_SIDE0_LAST; id++)
        if (mtActorShown(&motPlayers[id]) && onPitch(&motPlayers[id]))
            n++;
    return n == 1;
}

void mtPadSwitchPlayer(PlayerObject *player, int32_t event)
{
    if (singleTrainee())
        return;
    uint8_t s = mtPadSlotOf(player);
    switch (event) {
    case 0:
        if (s < MT_PAD_SLOTS && mtPadSlots[s].switchStyle != 1) {
            mtPadSlots[s].switchRequest = 1;
            mtPadSlots[s].switchHold = 0;
            mtPadSlots[s].switchDelay = halfDelay();
        }
        break;
    case 1:
        takeNow(player, false);
        break;
    case 2:
        if (s < MT_PAD_SLOTS) {
            mtPadSlots[s].switchRequest = 2;
            mtPadSlots[s].switchHold = 0;
        }
        break;
    case 4: {
        uint8_t *focus = matchState.padFocusId[player->side ? 1 : 0];
        if (focus[1] == player->id)
            focus[1] = focus[0];
        focus[0] = player->id;
        takeNow(player, false);
        break;
    }
    case 5:
        takeNow(player, true);
        break;
    case 8:
        if (player->outfield != 0)
            takeNow(player, false);
        break;
    case 3:
    case 6:
    case 7:
        handOut(player, event);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Manual switch.

// The current actor is about to play the ball.
static bool switchHolds(const PlayerObject *a)
{
    if (otherTouchedLast(a->team))
        return false;
    if (a->actState == ACT_ST_DASH && (a->actSub == 2 || a->actSub == 3))
        return true;
    if (a->actState == ACT_ST_MEET_PASS)
        return true;
    if (a->actState != ACT_ST_LOOSE_BALL || mtDistSqF(a->posX, a->posZ, mtBallX(), mtBallZ()) > sq(1024.0f))
        return false;
    int32_t goal = mtAngleTo(a->posX, a->posZ, attackSign(a) * kPitchX, 0.0f);
    int32_t dir = mtBallDirection();
    return mtAngleDiff8(dir, goal) <= 48 || mtAngleDiff8(dir, a->aimDir) <= 48;
}

static bool actorKeepsSlot(const PadSlot &slot)
{
    if (!validActor(slot.actor))
        return false;
    PlayerObject *a = &motPlayers[slot.actor];
    if (!switchHolds(a))
        return false;
    bool near = mtDistSqF(a->posX, a->posZ, mtBallX(), mtBallZ()) <= sq(1024.0f);
    if (matchState.sideDefending[a->team & 1] == 0 && near && mtAngleDiff8(mtBallDirection(), a->ballAngle) >= 64)
        return true;
    uint8_t other = matchState.padFocusId[a->side ? 0 : 1][0];
    return validActor(other) &&
           mtActions.ballReachFrameCached(&motPlayers[other]) >= mtActions.ballReachFrameCached(a);
}

static bool wallMembers(int team)
{
    uint8_t first = mtTeamFirstId(team);
    for (int k = 0; k < 11; k++)
        if (motPlayers[first + k].actState == ACT_ST_WALL)
            return true;
    return false;
}

static void requestSwitch(PadSlot &slot)
{
    slot.switchRequest = 2;
    slot.switchHold = 0;
    uint8_t &count = mtPadShared.switchCount[slot.team & 1];
    if (count < 255)
        count += 1;
}

static void manualSwitch(int i)
{
    PadSlot &slot = mtPadSlots[i];
    if (slot.port >= MT_PAD_PORTS)
        return;
    if (slot.switchDelay > 0) {
        slot.switchDelay -= 1;
        return;
    }
    if (slot.switchStyle == 0)
        return;
    uint32_t pressed = mtPadPressedWord(matchPadInput[slot.port]);
    int team = slot.team & 1;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK && matchState.sideDefending[team] == 1 &&
        wallMembers(team) && (pressed & MT_PAD_WALL_TOGGLE)) {
        mtPadShared.wallControl[i] ^= 1;
        requestSwitch(slot);
    } else if ((pressed & MT_PAD_SWITCH) && !actorKeepsSlot(slot)) {
        requestSwitch(slot);
    }
}

// ---------------------------------------------------------------------------
// Automatic switch.

struct SwitchTarget {
    float x, z;
    bool  flightKind;   // the target came from a ball in flight (contact kind 1)
};

static bool targetFor(PadSlot &slot, SwitchTarget *t)
{
    int32_t kind = mtBallContactKind();
    bool other = otherTouchedLast(slot.team);
    bool requested = slot.switchRequest == 1 || slot.switchRequest == 2;
    bool published = matchState.landingPubX != kNoPoint;
    bool landing = matchState.landingX != kNoPoint;
    t->flightKind = kind == 1;
    if (kind == 1) {
        if (mtBallKindCountdown() > 1) {
            t->x = static_cast<float>(matchState.restartAimX);
            t->z = static_cast<float>(matchState.restartAimZ);
        } else {
            padPoint(0, &t->x, &t->z);
        }
        return true;
    }
    if (kind == 2 || kind == 8 || kind == 10) {
        if (!((!published && other) || requested)) {
            slot.switchRequest = MT_PAD_NO_REQUEST;
            return false;
        }
        if (landing) {
            t->x = static_cast<float>(matchState.landingX);
            t->z = static_cast<float>(matchState.landingZ);
        } else {
            padPoint(19, &t->x, &t->z);
        }
        if (other) {
            // 256 units toward the slot team's own goal.
            float ownGoalSign = mtTeamFirstId(slot.team) == 1 ? -1.0f : 1.0f;
            t->x += ownGoalSign * 256.0f;
        }
        return true;
    }
    if (kind == 3) {
        if (published && !requested)
            return false;
        padPoint(19, &t->x, &t->z);
        return true;
    }
    if (landing) {
        t->x = static_cast<float>(matchState.landingX);
        t->z = static_cast<float>(matchState.landingZ);
    } else {
        padPoint(0, &t->x, &t->z);
    }
    return true;
}

static bool keeperSideOwnsBall(int team)
{
    uint8_t o = matchState.ballOwnerId;
    return validActor(o) && motPlayers[o].outfield == 0 && motPlayers[o].team == team;
}

static bool inAttackHalf(const PlayerObject *p) { return p->posX * attackSign(p) > 0.0f; }

static float aheadX(const PlayerObject *p) { return p->posX + 8.0f * p->velX; }
static float aheadZ(const PlayerObject *p) { return p->posZ + 8.0f * p->velZ; }

// Switch request 1: the player nearest the target 8 frames from now.
static void switchNearest(int i, const SwitchTarget &t)
{
    PadSlot &slot = mtPadSlots[i];
    uint8_t best = MT_NO_ACTOR;
    float bestD = 0.0f;
    for (int k = 0; k < 11; k++) {
        PlayerObject *p = &motPlayers[slot.idBase + k];
        if (p->outfield == 0 && !inAttackHalf(p))
            continue;
        if (!mtActorShown(p) || drivenByOther(p->id, i) || !onPitch(p) || cooldownOf(p) > 0)
            continue;
        if (p->actState == ACT_ST_DOWN || p->actState == ACT_ST_TACKLED || p->actState == ACT_ST_PRESS_HOLDER ||
            !insidePitch(p->posX, p->posZ))
            continue;
        float d = mtDistSqF(aheadX(p), aheadZ(p), t.x, t.z);
        if (best == MT_NO_ACTOR || d < bestD) {
            best = p->id;
            bestD = d;
        }
    }
    if (best != MT_NO_ACTOR) {
        slot.actor = best;
        slot.switchDelay = static_cast<uint8_t>(halfDelay() * (matchSetup.fastPlay + 1));
    }
    slot.switchHold = 20;
}

// The next member in the wall's order (the free kick's sorted wall record)
// after the current actor, cyclically, that no slot drives.
static uint8_t nextWallMember(int i)
{
    const PadSlot &slot = mtPadSlots[i];
    int n = std::min<int>(mtWall.wallCount, MT_WALL_PLACES);
    int start = 0;
    for (int k = 0; k < n; k++)
        if (mtWall.wallOrder[k] == slot.actor)
            start = k + 1;
    for (int k = 0; k < n; k++) {
        uint8_t id = mtWall.wallOrder[(start + k) % n];
        if (validActor(id) && mtPadSlotDriving(id) == MT_PAD_NO_SLOT)
            return id;
    }
    return MT_NO_ACTOR;
}

static float chooseScore(const PlayerObject *p, const PadSlot &slot, const SwitchTarget &t)
{
    bool other = otherTouchedLast(slot.team);
    bool noAdditions = false;
    float d;
    float p0x, p0y, p0z, p19x, p19y, p19z;
    mtBallPredPoint(0, &p0x, &p0y, &p0z);
    mtBallPredPoint(19, &p19x, &p19y, &p19z);
    if (t.flightKind && other && p0y > -256.0f && mtDistSqF(p->posX, p->posZ, mtBallX(), mtBallZ()) <= sq(1408.0f)) {
        float ax, az;
        padPoint(3, &ax, &az);
        d = mtDistSqF(aheadX(p), aheadZ(p), ax, az);
        noAdditions = true;
    } else if (t.flightKind && other && insidePitch(p19x, p19z)) {
        d = mtDistSqF(aheadX(p), aheadZ(p), p19x, p19z);
    } else {
        float chase[2];
        mtActions.chaseAtHeadHeight(const_cast<PlayerObject *>(p), chase);
        d = mtDistSqF(p->posX, p->posZ, chase[0], chase[1]);
    }
    if (!other || noAdditions)
        return d;
    float sign = attackSign(p);
    float beyond = (p->posX - t.x) * sign;
    if (mtFlow.actorCulled(p)) {
        d += sq(4608.0f);
    } else if (beyond > static_cast<float>(mtPadShared.switchCount[slot.team & 1]) * 512.0f) {
        float dx = std::fabs(t.x - p->posX);
        if (dx <= 2560.0f)
            d += sq(dx / 256.0f * 384.0f);
        else
            d += sq(4096.0f);
        d += sq(3072.0f);
    }
    return d;
}

static bool restartPhase(uint8_t phase)
{
    return phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER ||
           phase == MT_PHASE_GOAL_KICK;
}

static bool keepsRestartState(uint8_t s) { return s == 44 || s == 45 || s == 47 || s == 48 || s == 53 || s == 70; }

// Switch request 2: choose the best player.
static void switchBest(int i, const SwitchTarget &t)
{
    PadSlot &slot = mtPadSlots[i];
    int team = slot.team & 1;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    uint8_t choice = MT_NO_ACTOR;
    uint8_t owner = matchState.ballOwnerId;
    bool decided = false;
    if (validActor(owner) && motPlayers[owner].team == team && !drivenByOther(owner, i)) {
        choice = owner;
        decided = true;
    }
    bool wallOnly = phase == MT_PHASE_FREE_KICK && matchState.sideDefending[team] == 1 && mtPadShared.wallControl[i];
    if (!decided && wallOnly) {
        choice = nextWallMember(i);
        decided = true;
    }

    float bestD = 0.0f;
    uint32_t held = matchPadInput[slot.port < MT_PAD_PORTS ? slot.port : 0].held;
    bool keeperPair = slot.port < MT_PAD_PORTS && (held & (MT_PAD_WALL_TOGGLE | MT_PAD_SWITCH)) ==
                                                      (MT_PAD_WALL_TOGGLE | MT_PAD_SWITCH);
    for (int k = 0; k < 11 && !decided; k++) {
        PlayerObject *p = &motPlayers[slot.idBase + k];
        if (p->outfield == 0) {
            if (phase != MT_PHASE_IN_PLAY || !slot.autoSwitchOn)
                continue;
            if (keeperPair) {
                if (mtPadSlotDriving(p->id) == MT_PAD_NO_SLOT && otherTouchedLast(team)) {
                    choice = p->id;
                    decided = true;
                    break;
                }
            } else if (!inAttackHalf(p)) {
                continue;
            }
        }
        if (drivenByOther(p->id, i)) {
            int32_t f = mtActions.framesForSpeed(16);
            if (phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER)
                f *= 2;
            cooldownOf(p) = static_cast<uint8_t>(f > 255 ? 255 : f);
            continue;
        }
        if (cooldownOf(p) > 0 && p->actState != ACT_ST_HOLD_BACK && p->actState != ACT_ST_PRESS_HOLDER)
            continue;
        if (!insidePitch(p->posX, p->posZ) || !mtActorShown(p) || !onPitch(p))
            continue;
        float d = chooseScore(p, slot, t);
        if (choice == MT_NO_ACTOR || d < bestD) {
            choice = p->id;
            bestD = d;
        }
    }

    if (mtTrainingKind0Variant1())
        choice = MT_NO_ACTOR;
    if (choice != MT_NO_ACTOR) {
        uint8_t old = slot.actor;
        slot.actor = choice;
        if (matchSetup.fastPlay)
            slot.switchDelay = matchSetup.fastPlay;
        if (restartPhase(phase)) {
            if (validActor(old) && old != choice && !keepsRestartState(motPlayers[old].actState))
                motPlayers[old].actState = ACT_ST_RUN_TO_TARGET;
            PlayerObject *n = &motPlayers[choice];
            if (n->actState != ACT_ST_WALL) {
                n->actState = ACT_ST_FREE_RUN;
                n->actSub = 48;
            }
        }
    }
    slot.switchHold = 40;
}

static bool keepCurrent(const PlayerObject *p, float d, int e)
{
    uint8_t s = p->actState;
    if (s != ACT_ST_FREE_RUN && s != ACT_ST_DASH && s != ACT_ST_SHOOT && s != ACT_ST_KICK && s != ACT_ST_PASS &&
        s != ACT_ST_CROSS && s != ACT_ST_PRESS)
        return false;
    if (d < sq(512.0f) && (e >= 4 || matchState.teamHold[p->team & 1]))
        return true;
    if (e < 4 || !ownerValid())
        return false;
    int32_t fromBall = mtAngleTo(mtBallX(), mtBallZ(), p->posX, p->posZ);
    int32_t diff = mtAngleDiff8(fromBall, mtBallGoalAngle());
    return (e >= 5 && diff <= 24) || ((p->inputHeld & MT_PAD_DIR_MASK) && diff <= 32);
}

// No request: follow the play toward the target.
static void switchFollow(int i, const SwitchTarget &t)
{
    PadSlot &slot = mtPadSlots[i];
    int team = slot.team & 1;
    int e = 8 - slot.switchStyle;
    bool other = otherTouchedLast(team), own = ownTouchedLast(team);
    uint8_t best = MT_NO_ACTOR;
    float bestD = 0.0f;
    for (int k = 0; k < 11; k++) {
        PlayerObject *p = &motPlayers[slot.idBase + k];
        if (!mtActorShown(p) || drivenByOther(p->id, i) || !onPitch(p))
            continue;
        if (p->id == matchState.ballOwnerId) {
            best = p->id;
            break;
        }
        if (!insidePitch(p->posX, p->posZ) || p->actState == ACT_ST_PRESS_HOLDER)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, t.x, t.z);
        float beyond = (p->posX - t.x) * attackSign(p);
        if (p->id == slot.actor) {
            uint8_t s = p->actState;
            if (s == ACT_ST_MEET_PASS || s == ACT_ST_LOOSE_BALL || s == ACT_ST_GK_READY || s == ACT_ST_GK_RUSH ||
                (s == ACT_ST_FREE_RUN && p->actSub == 33) || keepCurrent(p, d, e)) {
                best = p->id;
                break;
            }
            if (s == ACT_ST_KNOCKED || s == ACT_ST_DOWN || s == ACT_ST_TACKLED)
                d *= 2.0f;
            if (other && ownerValid() && beyond > static_cast<float>(e * 64 + 128))
                d += sq(3072.0f);
        } else {
            if (p->outfield == 0 && !inAttackHalf(p))
                continue;
            if (p->actState == ACT_ST_KNOCKED || p->actState == ACT_ST_DOWN || p->actState == ACT_ST_TACKLED)
                continue;
            if (p->actState == ACT_ST_SUPPORT_RUN)
                d += sq(1024.0f);
            d += mtBallContactKind() == 1 ? sq(2560.0f) : sq(1536.0f);
            if (own) {
                if (ownerValid()) {
                    // Two separate additions: in float they may round
                    // differently from one addition of the double amount.
                    d += sq(3072.0f);
                    d += sq(3072.0f);
                }
                else if (!inAttackHalf(p))
                    d += sq(3072.0f);
            }
            if (other) {
                float dz = std::fabs(t.z - p->posZ);
                if (dz > 1024.0f)
                    d += dz * dz;
                if (beyond > 0.0f) {
                    if (mtFlow.actorCulled(p))
                        continue;
                    d += sq(4608.0f);
                }
            }
        }
        if (best == MT_NO_ACTOR || d < bestD) {
            best = p->id;
            bestD = d;
        }
    }
    if (best != MT_NO_ACTOR && best != slot.actor) {
        slot.actor = best;
        slot.switchDelay = halfDelay();
    }
    slot.switchHold = 4;
}

static bool followAllowed(const PadSlot &slot)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || slot.switchStyle == 1)
        return false;
    if (matchState.landingPubX != kNoPoint)
        return false;
    if (slot.switchStyle == 2) {
        if (ownerValid())
            return false;
        const PlayerObject *k = &motPlayers[slot.idBase];
        float px, pz;
        padPoint(7, &px, &pz);
        if (mtDistSqF(k->posX, k->posZ, px, pz) > sq(256.0f))
            return false;
    }
    return true;
}

static void autoSwitch(int i)
{
    PadSlot &slot = mtPadSlots[i];
    if (slot.switchHold > 0) {
        slot.switchHold -= 1;
        slot.switchRequest = MT_PAD_NO_REQUEST;
    }
    if (slot.switchStyle == 0 || slot.idBase > 12)
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_KICKOFF || phase == MT_PHASE_SHOOTOUT || phase == MT_PHASE_PENALTY)
        return;
    if (restartPhase(phase) && slot.actor == matchState.kickerId)
        return;
    if (phase == MT_PHASE_FREE_KICK && mtTwoManPromptActive() && slot.actor == matchState.secondActorId)
        return;

    if (validActor(slot.actor)) {
        const PlayerObject *a = &motPlayers[slot.actor];
        float ax = std::fabs(a->posX), az = std::fabs(a->posZ);
        if (ax > 13593.0f || (az > 8857.0f && a->actState != ACT_ST_MEET_PASS) ||
            (ax > kPitchX && a->actState == ACT_ST_SETTLE) || a->actState == ACT_ST_OFF_PITCH) {
            slot.switchRequest = 2;
            slot.switchHold = 0;
        }
    }

    SwitchTarget t;
    if (!targetFor(slot, &t))
        return;
    bool controllers = mtPadTeamSlotCount(slot.team, 0) > 0;
    if (slot.switchRequest == 1) {
        if (controllers && !keeperSideOwnsBall(slot.team))
            switchNearest(i, t);
    } else if (slot.switchRequest == 2) {
        if (controllers)
            switchBest(i, t);
    } else if (controllers && followAllowed(slot)) {
        switchFollow(i, t);
    }
}

void mtPadSwitchAuto()
{
    for (auto &team : mtPadShared.switchCooldown)
        for (uint8_t &c : team)
            if (c > 0)
                c -= 1;
    if (gameSettings.matchFrame % 30 == 0) {
        for (uint8_t &c : mtPadShared.switchCount) {
            if (c > 10)
                c = 10;
            if (c > 0)
                c -= 1;
        }
    }
    for (int i = 0; i < MT_PAD_SLOTS; i++)
        if (used(mtPadSlots[i]))
            manualSwitch(i);
    for (int i = static_cast<int>(gameSettings.matchFrame & 1); i < MT_PAD_SLOTS; i += 2)
        if (used(mtPadSlots[i]))
            autoSwitch(i);
}
