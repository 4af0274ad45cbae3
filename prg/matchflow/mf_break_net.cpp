// The break's network synchronisation (see mf_break.h): each peer's break
// state record goes out as message 35 until the peer has seen it, and the
// host's match report block goes to the client in chunks of message 36.
// Every count and offset of a received message is checked before use.
#include <cstring>

#include "core/modslot.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_report.h"

namespace {

enum : uint16_t { MSG_STATE = 35, MSG_CHUNK = 36 };
enum : int32_t { STATE_BYTES = 12, CHUNK_BYTES = 532, CHUNK_DATA_AT = 12, RESEND_FRAMES = 11, CHUNK_EVERY = 3 };
enum : uint32_t { REQUEST_BIT = 0x80000000u, LAST_FULL_CHUNK = 932 };

void put16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, 2); }
void put32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
uint16_t get16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
uint32_t get32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

bool breakModuleActive()
{
    int32_t slot = sysModuleSlot(MFL_BREAK_MODULE);
    return sysSlotModule(slot) == MFL_BREAK_MODULE && sysSlotIsActive(slot);
}

void sendState()
{
    uint8_t msg[STATE_BYTES];
    put16(msg, MSG_STATE);
    put16(msg + 2, mtNet.localNode());
    std::memcpy(msg + 4, &mflBreak.net.local, sizeof(MflBreakPeer));
    if (breakModuleActive())
        mflNetSend(msg, sizeof msg);
}

// A peer's record: a screen or cursor out of range is not taken.
void receiveState(const uint8_t *msg)
{
    MflBreakPeer p;
    std::memcpy(&p, msg + 4, sizeof p);
    MflBreakPeer &peer = mflBreak.net.peer;
    peer.sequence = p.sequence;
    peer.seen = p.seen;
    peer.request = p.request;
    if ((p.screen & 0x0f) <= MFL_SCREEN_RESTART)
        peer.screen = p.screen;
    if (p.cursor < MFL_ROOT_ITEMS_MAX)
        peer.cursor = p.cursor;
}

// A chunk of the report: taken only when its offset is the count received
// so far, inside the block, and its length fits behind it (each tested on
// its own, so no sum can wrap); anything else restarts the reception.
void receiveChunk(const uint8_t *msg)
{
    MflBreakNet &n = mflBreak.net;
    uint32_t offset = get32(msg + 4), length = get32(msg + 8);
    bool ok = offset < MFL_REPORT_BYTES && length <= MFL_REPORT_CHUNK && length <= MFL_REPORT_BYTES - offset &&
              offset == n.received;
    if (!ok) {
        n.received = 0;
        return;
    }
    std::memcpy(n.report + offset, msg + CHUNK_DATA_AT, length);
    n.received += length;
    if (mflReportReceived(n.report, n.received)) {
        n.complete = 1;
        mflPauseFrameRefresh();
    } else if (n.received >= MFL_REPORT_BYTES) {
        n.received = 0;
    }
}

void reportRequestUpdate()
{
    MflBreakNet &n = mflBreak.net;
    if (mtNet.isHost())
        return;
    n.local.request = n.complete ? 0 : (n.received | REQUEST_BIT);
}

void reportSendStep()
{
    MflBreakNet &n = mflBreak.net;
    if (!mtNet.isHost() || !(n.peer.request & REQUEST_BIT) || gameSettings.matchFrame % CHUNK_EVERY != 0)
        return;
    uint8_t msg[CHUNK_BYTES];
    if (!mflBreakReportChunk(n.peer.request & ~REQUEST_BIT, msg) || !mflNetSend(msg, sizeof msg))
        n.peer.request = 0;
}

}  // namespace

int32_t mflBreakReportChunk(uint32_t offset, uint8_t *out)
{
    if (offset >= MFL_REPORT_BYTES || !out)
        return 0;
    uint32_t length = offset > LAST_FULL_CHUNK ? uint32_t(MFL_REPORT_BYTES) - offset : uint32_t(MFL_REPORT_CHUNK);
    std::memset(out, 0, CHUNK_BYTES);
    put16(out, MSG_CHUNK);
    put16(out + 2, mtNet.localNode());
    put32(out + 4, offset);
    put32(out + 8, length);
    std::memcpy(out + CHUNK_DATA_AT, mflReportBlock() + offset, length);
    return 1;
}

void mflBreakNetReceive(const uint8_t *msg, uint32_t bytes)
{
    if (!msg || bytes < 4 || !breakModuleActive())
        return;
    uint16_t kind = get16(msg);
    if (kind == MSG_STATE && bytes >= STATE_BYTES)
        receiveState(msg);
    else if (kind == MSG_CHUNK && bytes >= CHUNK_BYTES)
        receiveChunk(msg);
}

int32_t mflBreakNetSync()
{
    if (!mtNet.isActive())
        return 0;
    uint32_t a = 0, b = 0;
    netSessionStatusWords(&a, &b);
    if ((a & b) & 0xffff0000u)
        return 1;
    MflBreakNet &n = mflBreak.net;
    int32_t changed = 0;
    if (n.peer.sequence != n.local.seen) {
        if ((n.peer.screen & 0x0f) != (n.local.screen & 0x0f) || n.peer.cursor != n.local.cursor) {
            n.local.screen = n.peer.screen;
            n.local.cursor = n.peer.cursor;
            changed = 1;
        }
        n.local.seen = n.peer.sequence;
    }
    reportRequestUpdate();
    int32_t result = 0;
    if (n.peer.seen == n.local.sequence || n.framesSinceSend > RESEND_FRAMES) {
        if (n.peer.seen != n.local.sequence && n.peer.sequence == n.local.seen)
            n.local.seen = uint8_t(n.local.seen - 1);   // the peer's state applies again
        n.local.sequence++;
        sendState();
        n.framesSinceSend = 0;
        result = 1;
    } else {
        n.framesSinceSend++;
    }
    reportSendStep();
    return result | changed;
}
