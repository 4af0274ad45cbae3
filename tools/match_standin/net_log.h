// The recording network stand-in: a two-peer network game without a
// transport.  As the host it logs every message the match sends (frame in
// 60 Hz units, type, addressee, flags, fields); as the client it plays such a
// log back, delivering each message to the match's appliers at its frame.
//
// Log format, one message a line after a header line "netlog 1 fps R":
//   FRAME60 TYPE TO FLAGS COUNT V1 ... VCOUNT
// (floats as the decimal of their bits).  A damaged line (bad number, wrong
// field count, unknown type) is reported with its line number and skipped;
// out-of-range values inside a message are dropped by the appliers and
// reported the same way.  Nothing else changes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "prg/match/netplay/net_sync.h"

struct NetLogEntry {
    uint32_t frame60;
    uint16_t to;
    uint8_t  flags;
    int32_t  line;      // line in the loaded log (0 when recorded)
    NetMsg   msg;
};

// A restart seed as either side saw it, with the first match draws after it.
struct NetSeedNote {
    uint16_t type;
    uint32_t seed;
    int32_t  draws[4];
};

struct NetLog {
    int32_t  host;                 // 1 host, 0 client
    int32_t  hostFps;              // frame rate of the host that wrote the log
    std::vector<NetLogEntry> sent; // what this machine sent
    std::vector<NetLogEntry> in;   // loaded messages to deliver
    size_t   next;                 // next entry of in
    uint32_t frames;               // frames played since the start (the log's clock)
    std::vector<NetSeedNote> seeds;
    std::vector<std::string> errors;   // damaged entries, one line each
    NetMsg   lastRestart[3];       // last restart message sent or applied, per type 16/22/24
};

extern NetLog netLog;

// Starts a network game on this machine as host (1) or client (0) and
// installs the recording service.
void netLogStart(int32_t host);
// Stops the network game: the offline service again.
void netLogStop();
// Writes the messages sent; false with a message on err when the file
// cannot be written.
bool netLogWrite(const char *path, FILE *err);
// The largest log read (a whole match of messages is a few megabytes).
const uint64_t NET_LOG_MAX_BYTES = 64u << 20;
// Reads a log to play back: a regular file of at most NET_LOG_MAX_BYTES.
// False only when the file cannot be read or has no header; damaged lines
// are noted in netLog.errors and skipped.
bool netLogLoad(const char *path, FILE *err);
// Parses a log from text (tests).
bool netLogParse(const char *text);
// Notes a damaged entry of the loaded log ("net log line N: what").
void netLogNoteError(int32_t line, const char *what);
// Counts a frame of play on the log's clock (once a frame, before the
// delivery and the match's own step).
void netLogFrame();
// Delivers every loaded message up to the current frame of this machine.
void netLogDeliver();
// Applies one arriving message as the network layer's handler would.
void netLogHandle(const NetLogEntry &e);
