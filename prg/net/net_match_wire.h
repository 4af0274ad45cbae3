// The match-state messages on the wire: the byte layouts of the match's
// messages (types 11, 13, 15-18, 21-26, 29, 30), packed from and into the
// field lists the match builds (NetMsg, prg/match/netplay/net_sync.h), and
// the receive side that checks each arriving message before the match or
// the network match layer applies it.
//
// All multi-byte values are little-endian; the sender clears its buffer, so
// bytes no field fills are 0.  Every index read from the wire is checked:
// a message with one out of range is refused whole and changes nothing.
#pragma once

#include <cstdint>

#include "prg/match/netplay/net_sync.h"

struct PlatSockAddr;

// NET_MSG_ACTOR_SYNC (17) and NET_MSG_RESTART_REQUEST (18) are the network
// match layer's own messages: the match's list has no field list for them,
// the field lists below are theirs.

// ACTOR_SYNC fields: the generator state, the three state arrays, the ball's
// direction word and height counter, the match period, then the actor
// snapshot's counter word and its eleven arrays in the order the goal
// demonstration carries them (x, z, target x, target z, facing, heading,
// dribble direction, speed, motion id, motion time bits, 16-bit value).
enum : int32_t {
    NET_AS_SEED     = 0,
    NET_AS_STATES   = 1,      // 3 x 23
    NET_AS_BALL_DIR = 70,
    NET_AS_BALL_HEIGHT = 71,
    NET_AS_PERIOD   = 72,
    NET_AS_COUNTER  = 73,
    NET_AS_PLACES   = 74,     // 11 x 23
    NET_AS_FIELDS   = 74 + 11 * MOT_ACTOR_COUNT,
};

// RESTART_REQUEST fields: {1, stamp, serial, kind}.
enum : int32_t {
    NET_RR_ONE = 0, NET_RR_STAMP, NET_RR_SERIAL, NET_RR_KIND, NET_RR_FIELDS,
};

// Largest payload of a match message (KICKOFF_SYNC).
constexpr int32_t NET_MATCH_WIRE_MAX = 952;

// The field count of a type arriving at the given role (1 host, 0 client):
// the match's own counts and the layer's two; 0 for a type not carried here.
int32_t netMatchMsgFieldCount(uint16_t type, int32_t atHost);

// Bytes written; -1 for an unknown type, a wrong field count or a short
// buffer (nothing written then).  Types 23 and 29 choose the host's or the
// client's form by their field count.
int32_t netMatchMsgPack(const NetMsg *msg, uint8_t *out, int32_t cap);
// 0, or -1 for a malformed payload (short, wrong type, an index out of
// range); out is only written on success.
int32_t netMatchMsgUnpack(const uint8_t *in, int32_t len, int32_t atHost, NetMsg *out);

// The match's send (MtNetService.send): packs and hands the bytes to the
// transport; flags NET_FLAG_COMPRESS asks for deflate.  A message that does
// not pack is not sent.
void netMatchSend(uint16_t to, uint8_t flags, const NetMsg *msg);

// The actor snapshot of the last goal demonstration, actor sync or foul
// restart this station sent or received (792 bytes), as the wire carries
// it; null before the first.
constexpr int32_t NET_MATCH_SNAPSHOT_BYTES = 792;
const uint8_t *netMatchSnapshot();

// The goal scene's start in network play: applies the goal demonstration
// this station received, once; nothing when none is kept (the host).
void netGoalDemoTake();
// A new match's set-up: a goal demonstration kept from the last match (its
// goal scene never started) is dropped, so no match applies another's.
void netGoalDemoDrop();

// Host: the value of the client's last accepted play-state answer (the
// taker's kick value when the client's player takes it).
uint32_t netMatchClientPlayValue();

// The session dispatcher's handler for every match type;
// netMatchWireInstall registers it for them (the game does when it wires
// the network session).
int32_t netMatchOnMessage(const uint8_t *payload, const PlatSockAddr *from);
void    netMatchWireInstall();
