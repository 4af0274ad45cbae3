// Field counts of the network messages, for the network layer's length
// checks and the net log's reader.
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

// Adds up a message's length from its building blocks; the role matters for types 23, 29 and 10,
// whose reports to the host are short.
int32_t mtNetMsgFieldCount(uint16_t type, int32_t atHost)
{
    enum { B = NET_BALL_FIELDS, A = NET_ACTOR_FIELDS, S = 4, N = MOT_ACTOR_COUNT };
    switch (type) {
    case NET_MSG_FRAME_STATE: return 12 + B + A;
    case NET_MSG_FRAME_STATE_FOCUS: return atHost ? 3 : 12 + B + A;
    case NET_MSG_PK_STATE: return atHost ? 6 : 14 + B + A;
    case NET_MSG_MATCH_STATUS: return 16;
    case NET_MSG_LINEUP_CLOCK: return 8 + 3 * N + 8 + 5;
    case NET_MSG_MATCH_BYTES: return 18;
    case NET_MSG_BALL_SYNC: return 1 + B;
    case NET_MSG_RESTART: return 8 + S + N + 3 + 4 + 2;
    case NET_MSG_GOAL_DEMO: return 5 + 3 + 1 + 3 * N + 1 + 11 * N + S;
    // With N actors this comes to 18 + 14 * N, the longest of the per-actor messages; it fits the
    // 400-field buffer up to N = 27.
    case NET_MSG_FOUL_RESTART: return 4 + 2 + 2 + 5 + 1 + 3 * N + 11 * N + S;
    case NET_MSG_OFFSIDE_RESTART: return 13 + S + 3 * N + N;
    case NET_MSG_STAMINA: return 2 + 2 * MT_SQUAD_SLOTS;
    // A client gets 0 here, the same answer as for an unknown type.
    case NET_MSG_PAD_REPORT: return atHost ? 2 : 0;
    default: return 0;
    }
}
