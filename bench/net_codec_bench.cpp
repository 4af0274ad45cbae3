// The transport's payload work per datagram: a 764-byte frame state
// deflated and enciphered with DES in CBC (the key schedule built for each
// call, as the transport does), then deciphered and inflated as the other
// station does.  The host sends four such datagrams in every 16 frames of
// 16.7 ms: "share_of_frame" is the mean cost of one datagram both ways over
// one 16.7 ms frame, and "share_per_frame" the same for a quarter of them
// (the average load a frame carries).
#include <benchmark/benchmark.h>

#include <cstring>

#include "prg/net/net_codec.h"

namespace {

constexpr uint32_t kFrameState = 764;
constexpr double kFrameSeconds = 16.7e-3;

void BM_NetFrameStateCodec(benchmark::State &state)
{
    static const uint8_t key[8] = {0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};
    uint8_t plain[kFrameState];
    // A frame state of positions and small counters: some repetition, much not.
    for (uint32_t i = 0; i < kFrameState; i++)
        plain[i] = uint8_t((i * 2654435761u) >> 24 & (i % 4 == 3 ? 0xFF : 0x0F));
    uint8_t packed[kFrameState + 8], back[2032];
    for (auto _ : state) {
        uint32_t n = kFrameState;
        if (netDeflate(packed, &n, plain, kFrameState) != 0)
            n = kFrameState, std::memcpy(packed, plain, kFrameState);
        uint32_t padded = (n + 7) / 8 * 8;
        netCipher(packed, int32_t(padded), key, 0, 1, packed);
        netCipher(packed, int32_t(padded), key, 1, 1, packed);
        uint32_t m = sizeof back;
        netInflate(back, &m, packed, n);
        benchmark::DoNotOptimize(back);
    }
    state.counters["share_of_frame"] = benchmark::Counter(
        double(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["share_per_frame"] = benchmark::Counter(
        double(state.iterations()) * kFrameSeconds / 0.25, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NetFrameStateCodec);

}  // namespace
