// What the match tick asks of the network session.  The quiet stand-in is an
// offline game: not active, the host, no exchange.
#pragma once

#include <cstdint>

struct MtNetService {
    int32_t (*isActive)();
    int32_t (*isHost)();
    void    (*frameExchange)();                    // per-frame exchange of the scene tick
    void    (*pauseOverlay)(int32_t shown);        // the network pause overlay
    // Sends a message: to NET_PEER_HOST, NET_PEER_ALL; flags 8 = compress.
    void     (*send)(uint16_t to, uint8_t flags, const struct NetMsg *msg);
    uint8_t  (*localNode)();                       // own peer id: host 1, client 2
    uint32_t (*timeMs)();                          // the sender time the messages carry
    void     (*phaseAdopt)(uint8_t phase);         // the client's adoption of the host's phase
    void     (*actorTrackUpdate)();                // the host's per-actor motion tracking
    void     (*layerJobSend)(uint8_t job);         // the layer's own sync message or actor snapshot
    // The own entries of the sync echo words and the two-way delay table,
    // and the measured delay in frames.
    void     (*statusEcho)(uint16_t echo[2], uint32_t *delayEntry, float *delay);
    void     (*syncEchoCheck)();                   // the echo check of a pending synchronisation
    void     (*sendStep)();                        // the layer's send step at the end of the frame
    int32_t  (*peersReady)();                      // 1 when every peer has reported ready
    // The network match layer's side of the match's own steps: the done test
    // of a layer job, a phase change handed over, the peers' ready flags
    // reset, an event of the own station raised, the restart hand-shake
    // (halt), and a set-piece taker's buttons (0 offline, 2 when it cleared
    // the match's input, else 1).
    int32_t  (*layerJobDone)(uint8_t job);
    void     (*phaseHandOver)(uint8_t phase);
    void     (*readyReset)();
    void     (*eventRaise)(int32_t event);
    void     (*restartHandshake)();
    int32_t  (*setPieceButtons)(struct PlayerObject *taker);
    // The client's own ready flag as the host marked it (1 offline), and
    // its ready message to the host.
    int32_t  (*selfReady)();
    void     (*readySend)();
    // The session's shared seed word, the same on both machines from the
    // set-up on: the scenes and the event cameras seed the match channel
    // with it in network play so both machines draw alike.
    uint16_t (*sharedSeed)();
    // The host's peer list sent again to every peer (the ready marks a
    // waiting peer checks), and the session's pending request bytes cleared.
    void     (*peerListSend)();
    void     (*requestClear)();
    // The goal scene's start: the goal demonstration this station received
    // is applied (nothing offline or on the host).
    void     (*goalDemoTake)();
};

void mtNetServiceSet(const MtNetService *svc);
extern MtNetService mtNet;
