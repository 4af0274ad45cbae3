// Phase 3, the throw-in, and the thrower's action state 44.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;

struct ThrowInState {
    uint8_t throwerId;     // 255 none
    uint8_t throwFlags;    // bit 0 decided, bit 1 kind 4 chosen, bit 3 last drift direction
    uint8_t driftCount;    // 0-8
    uint8_t aimCountdown;
};
static_assert(std::is_trivially_copyable_v<ThrowInState>);

extern ThrowInState mtThrowIn;

void    mtPhaseThrowIn();
void    actStateThrowIn(PlayerObject *player);
void    mtThrowInWaitTaker();
void    mtThrowInStart();
uint8_t mtThrowInThrowerGet();
uint8_t mtThrowInReceiverId();
int32_t mtThrowInAimLimit(const PlayerObject *player, int32_t angle);
void    mtThrowInAimDrift(PlayerObject *player);
int32_t mtThrowInMotion(const PlayerObject *player);
void    mtThrowInCpuAim(PlayerObject *player);
int32_t mtThrowInPadAim(PlayerObject *player, uint8_t kind);
// The receiver chosen by a pad thrower, when no controller drives him, takes
// the thrower's input words.
void    mtThrowInReceiverInputCopy();
void    mtThrowInReceiverTarget();
// Chooses the thrower (kickerId) among the team-mates of the throwing
// side's focus player, and his partner (secondActorId).
void    mtThrowInTakerChoose(uint8_t focusId);
void    mtThrowInChasersSet(const PlayerObject *player, float x, float z);
int32_t mtThrowInTakerSetUp(PlayerObject *player, float x, float z);
int32_t mtThrowInSpotCrowded();
// The speed and lift of a throw of the kind by the throw motion's special
// action, toward receiver r (255 none).
void    mtThrowInSpeedLift(PlayerObject *player, uint8_t kind, uint16_t special, uint8_t r, int32_t *speed,
                           int32_t *lift);
