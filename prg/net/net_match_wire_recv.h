// The receive side of the match-state messages, below the dispatcher's
// handler: each takes an unpacked, checked message.
#pragma once

#include <cstdint>

#include "prg/net/net_match_wire.h"

// The whole receive path of one payload of len bytes at the given role
// (1 host, 0 client): 0 applied, -1 refused or ignored (nothing changed).
int32_t netMatchReceive(const uint8_t *payload, int32_t len, int32_t atHost);

// The sync message, at either role.
int32_t netWireOnSync(const NetMsg &m, int32_t atHost);
// The host's messages that the layer applies (types 15-18, 22, 24-26).
int32_t netWireOnHostMessage(const NetMsg &m);
// The host's squad state and conditions.
int32_t netWireOnStateMessage(const NetMsg &m);
// The host's keeping of the client's play-state answer.
int32_t netWirePlayAck(int32_t peer, uint32_t value);
// The frame-state message's count of the layer.
void    netWireFrameStateApplied();

// The client's line-up replay index: the host's, moved from the host's
// replay ring position onto the client's (rings of 300 frames).
int32_t netLineupIndex(int32_t own, int32_t host, int32_t lineup);
