// What the AI support operations ask of the player actions, the team AI and
// the on-ball AI: a player's position code and class, the zone and band
// tests of the play, the per-side attack flags, and the AI scratch record's
// forward role ids and movement-target value.  A subsystem registers its
// entries at start-up; an entry left empty keeps the neutral default of
// ai_support_svc.cpp (no attack flag, no forward roles, no zone).
// A true seam: the match calls up into prg/ai through it, and the AI tests replace its position entries.
// Two defaults are stand-ins on the game's list (prg/game/match_standins.cpp): the attack flags and the
// forward roles, which nothing writes yet.
#pragma once

#include <cstdint>

struct PlayerObject;

struct MtAiSupportService {
    int32_t (*positionCode)(const PlayerObject *player);                  // actPositionCode: 0-8
    int32_t (*positionClassOrTactic)(const PlayerObject *player, int32_t useTactic); // 0-2
    int32_t (*playInOwnHalf)(const PlayerObject *player);                 // cpuPlayInOwnHalf
    int32_t (*playInOpponentHalf)(const PlayerObject *player);            // cpuPlayInOpponentHalf
    int32_t (*inAttackZone)(const PlayerObject *player);                  // cpuInAttackZone
    int32_t (*playInAttackBand3)(const PlayerObject *player);             // cpuPlayInAttackBand3
    int32_t (*sideAttackFlag)(int32_t side);                              // aiSideAttackFlags
    uint8_t (*forwardRoleId)(int32_t k);                                  // AiScratch: forward role k 0-2
    uint8_t (*teamRole)(uint8_t id);                                      // AiScratch: the actor's team role
    uint8_t (*blockingPlayerFind)(const PlayerObject *player, float distance); // aiBlockingPlayerFind
    float   (*moveTargetGet)();                                           // AiScratch movement target
    void    (*moveTargetSet)(float v);
};

void mtAiSupportServiceSet(const MtAiSupportService *svc);
extern MtAiSupportService mtAiSup;
// The movement target the stand-in keeps while no AI is installed.
extern float mtAiSupMoveTarget;
