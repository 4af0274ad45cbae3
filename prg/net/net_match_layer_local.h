// What the network match layer's files share.
#pragma once

#include <cstdint>

#include "prg/net/net_match_layer.h"

namespace netl {

constexpr uint32_t kHighBits = 0x7FFF0000u;   // bits 16-30
constexpr uint8_t kContactKindKickoff = 12;
constexpr int32_t kResumeFadeSteps = 16;   // levels a frame: about 16 frames
constexpr int32_t kMenuSeconds = 60;

inline uint32_t *words(int32_t peer) { return netLayer.events[peer - 1]; }
int32_t rate();                       // the GameSettings frame rate (60 or 50)
uint8_t ownPhase();                   // the phase copied at the start of the frame
uint8_t ownStep();
int32_t ownSlot();                    // own station id - 1
uint16_t pendingKind();               // this station's pending restart kind
int32_t taker();                      // the set-piece taker's actor index
int32_t takerStation();               // 1 or 2 by the taker's side
bool sessionFlag(uint32_t bit);
void sessionFlagSet(uint32_t bit, bool on);
void padInputClear();
bool fadeRunning();
bool paused();                        // the network pause (session flag 8)
// The countdown below a number of tenths of seconds of frames.
bool countdownBelowTenths(int32_t tenths);

}  // namespace netl
