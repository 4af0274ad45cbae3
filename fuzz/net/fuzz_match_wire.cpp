// The match-state messages' unpacking over payloads from the fuzzer: the
// first byte picks the receiving role (even the client, odd the host), the
// rest is one payload.  A payload that unpacks must pack back into a
// payload that unpacks to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "prg/net/net_match_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 + NET_MATCH_WIRE_MAX)
        return 0;
    int32_t atHost = data[0] & 1;
    NetMsg first;
    if (netMatchMsgUnpack(data + 1, int32_t(size - 1), atHost, &first) < 0)
        return 0;
    uint8_t bytes[NET_MATCH_WIRE_MAX];
    int32_t n = netMatchMsgPack(&first, bytes, int32_t(sizeof bytes));
    NetMsg again;
    if (n < 0 || netMatchMsgUnpack(bytes, n, atHost, &again) < 0)
        std::abort();
    if (again.type != first.type || again.count != first.count ||
        std::memcmp(again.f, first.f, sizeof(int32_t) * size_t(first.count)) != 0)
        std::abort();
    return 0;
}
