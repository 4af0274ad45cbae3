// The host's network share of a match frame.  The match sends through the
// network layer itself (each field list packed to its wire layout, the
// frame states deflated, every datagram ciphered and handed to a socket of
// the in-memory network, addressed to a client that is not listening, so
// nothing queues up), sixteen frames of the play schedule so that every
// slot runs; against it, sixteen offline match ticks (each with the HUD's
// request poll, as the runner's host loop runs them).
//
// BM_NetHostShare: "net_share" is the send's time over the ticks' time,
// the worst of the three orders of benchPairedRatio (paired_ratio.h); the
// aim is below 0.1.  "send_ns_per_frame" and "tick_ns_per_frame" are the
// two sides' mean costs; "datagrams_per_frame" and "wire_bytes_per_frame"
// count what the send put on the wire.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/paired_ratio.h"
#include "plat/net_fake.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_transport.h"
#include "tools/match_standin/net_log.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"

namespace {

constexpr uint32_t kShareHostIp = platIpv4(10, 0, 0, 1);
constexpr uint32_t kShareClientIp = platIpv4(10, 0, 0, 2);
constexpr uint16_t kShareClientPort = 40000;
constexpr int32_t kScheduleSlots = 16;
const uint8_t kShareKey[8] = {0x5a, 0x21, 0x9c, 0x44, 0xe7, 0x03, 0xb8, 0x6f};

// A host station with its client in the peer table: the transport's sends
// go out as they do in a network match.
struct ShareHost {
    PlatFakeNet *net = platFakeNetCreate(1, 100000);
    NetStation   station{};
    ShareHost()
    {
        netStationInit(&station, platFakeNetMachine(net, kShareHostIp));
        netStationSelect(&station);
        netStart(nullptr, kShareKey);
        netPeerAddSelf("host");
        PlatSockAddr client = platSockAddr(kShareClientIp, kShareClientPort);
        netPeerAdd("client", &client);
    }
    ~ShareHost()
    {
        netStop();
        netStationSelect(nullptr);
        platFakeNetDestroy(net);
    }
};

void BM_NetHostShare(benchmark::State &state)
{
    if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    for (int f = 0; f < 200; f++)
        mtMatchTick();   // into play
    ShareHost host;
    // The recording host's service with the network layer's send in place
    // of the recorder.
    netLogStart(1);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    MtNetService net = mtNet;
    net.send = netMatchSend;
    std::chrono::steady_clock::duration sendTime{}, tickTime{};
    uint64_t frames = 0, datagrams = 0, wireBytes = 0;
    auto send = [&] {
        mtNetServiceSet(&net);
        if (netMatch.sync.inputMode != 1)
            mtNetInputModeRequest(1);   // the play schedule
        auto t0 = std::chrono::steady_clock::now();
        for (int32_t k = 0; k < kScheduleSlots; k++) {
            gameSettings.matchFrame++;
            mtNetHostFrameSend();
        }
        sendTime += std::chrono::steady_clock::now() - t0;
        frames += kScheduleSlots;
        // The counts come from the wire: a send that put nothing out would
        // otherwise time as a cheap share.
        const std::vector<PlatFakeDatagram> &sent = platFakeNetSent(host.net);
        if (sent.empty()) {
            state.SkipWithError("the schedule put no datagram on the wire");
            return false;
        }
        datagrams += sent.size();
        for (const PlatFakeDatagram &d : sent)
            wireBytes += d.bytes.size();
        platFakeNetClearSent(host.net);
        return true;
    };
    auto tick = [&] {
        mtNetServiceSet(nullptr);
        auto t0 = std::chrono::steady_clock::now();
        for (int32_t k = 0; k < kScheduleSlots; k++) {
            mtMatchTick();
            standinHudPoll();
        }
        tickTime += std::chrono::steady_clock::now() - t0;
        return true;
    };
    benchPairedRatio(state, "net_share", send, tick);
    mtNetServiceSet(nullptr);
    netLogStop();
    if (frames) {
        double n = double(frames);
        state.counters["datagrams_per_frame"] = double(datagrams) / n;
        state.counters["wire_bytes_per_frame"] = double(wireBytes) / n;
        state.counters["send_ns_per_frame"] = std::chrono::duration<double, std::nano>(sendTime).count() / n;
        state.counters["tick_ns_per_frame"] = std::chrono::duration<double, std::nano>(tickTime).count() / n;
    }
}

}  // namespace

// 150 iterations run the ticks 9,600 times in all (four passes of sixteen
// each), inside the first half of the match, so the ticks stay in play.
BENCHMARK(BM_NetHostShare)->Iterations(150)->Unit(benchmark::kMicrosecond);
