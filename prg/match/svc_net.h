// What the match tick asks of the network session.  The quiet stand-in is an
// offline game: not active, the host, no exchange.
#pragma once

#include <cstdint>

struct MtNetService {
    int32_t (*isActive)();
    int32_t (*isHost)();
    void    (*frameExchange)();                    // per-frame exchange of the scene tick
    void    (*pauseOverlay)(int32_t shown);        // the network pause overlay
};

void mtNetServiceSet(const MtNetService *svc);
extern MtNetService mtNet;
