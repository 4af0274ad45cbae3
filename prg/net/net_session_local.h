// Helpers the session's message files share: little-endian fields of a
// payload, the station's side and the peer a message came from.
#pragma once

#include <cstdint>
#include <cstring>

#include "prg/net/net_session.h"

inline uint16_t netRd16(const uint8_t *p, int32_t at)
{
    uint16_t v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}
inline uint32_t netRd32(const uint8_t *p, int32_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}
inline void netWr16(uint8_t *p, int32_t at, uint16_t v) { std::memcpy(p + at, &v, sizeof v); }
inline void netWr32(uint8_t *p, int32_t at, uint32_t v) { std::memcpy(p + at, &v, sizeof v); }

// A payload of the given type.
inline bool netTypeIs(const uint8_t *payload, uint16_t type) { return payload && netRd16(payload, 0) == type; }

// The session's optional calls: a missing one does nothing, a missing test
// answers done.
inline void netCall(void (*fn)())
{
    if (fn)
        fn();
}
inline bool netDone(int32_t (*fn)()) { return !fn || fn(); }

// The message header most types share: type, the sender's selfId, a stamp.
inline void netMsgHeader(uint8_t *p, uint16_t type, uint32_t stamp)
{
    netWr16(p, 0, type);
    netWr16(p, 2, uint16_t(netLocalNode()->selfId));
    netWr32(p, 4, stamp);
}

// Host to all, client to host.
inline int32_t netSendToPeer(uint32_t flags, const void *payload, int32_t length)
{
    return netSend(netIsHost() ? NET_ALL_PEERS : NET_HOST_ID, flags, payload, length);
}

// The side a message's sender values go to: the host reads the client's
// into side 1, the client the host's into side 0.
inline int32_t netPeerSide() { return netIsHost() ? 1 : 0; }
inline int32_t netOwnSide() { return netIsHost() ? 0 : 1; }

// The sender id of a message, when it is the other station's (1 or 2).
inline int32_t netOtherId(const uint8_t *payload)
{
    int32_t id = netRd16(payload, 2);
    return (id == 1 || id == 2) && id != netLocalNode()->selfId ? id : 0;
}

// A draw of the game's generator, 0 to n-1.
uint16_t netDrawBelow(uint16_t n);
