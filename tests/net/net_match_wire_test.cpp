// The match-state messages on the wire: every type's field list through its
// byte layout and back, the offsets the other station reads, the bytes no
// field fills, and the payloads that are refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/match/netplay/net_sync.h"
#include "prg/net/net_match_wire_local.h"
#include "prg/net/net_session.h"

namespace {

const uint16_t kTypes[] = {11, 13, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 29, 30};

// A value the field may carry, varied by k: every kind's range, signed
// fields negative, 32-bit fields with their top bit set.
int32_t sample(const WireRun &r, int32_t k)
{
    switch (r.kind) {
    case W_S: return r.size == 1 ? int8_t(k * 29 + 3) : int16_t(k * 4099 + 17);
    case W_ACTOR:
    case W_HOLDER: return k % 24 == 23 ? 255 : k % 24;
    case W_SLOT: return k % 33 == 32 ? 255 : k % 33;
    case W_REPLAY: return (k * 7) % 300;
    case W_TACTIC: return k % 3;
    case W_SKIP: return r.fill;
    default:
        if (r.size == 4)
            return int32_t(0x9E3779B9u * uint32_t(k + 1));
        return (k * 131 + 5) & (r.size == 1 ? 0xFF : 0xFFFF);
    }
}

void fill(const WireRun *runs, NetMsg *m, int32_t *k)
{
    for (const WireRun *r = runs; r->kind != W_END_KIND; r++) {
        if (r->kind == W_SUB) {
            fill(r->sub, m, k);
            continue;
        }
        for (int32_t i = 0; i < r->count; i++, ++*k)
            m->f[m->count++] = sample(*r, *k);
    }
}

NetMsg sampleMsg(const WireLayout *l)
{
    NetMsg m{};
    m.type = l->type;
    int32_t k = 0;
    fill(l->runs, &m, &k);
    return m;
}

// Fields set to v, for a type at the receiving role.
NetMsg filled(uint16_t type, int32_t atHost, int32_t v)
{
    NetMsg m{};
    m.type = type;
    m.count = uint16_t(netMatchMsgFieldCount(type, atHost));
    for (int32_t i = 0; i < m.count; i++)
        m.f[i] = v;
    return m;
}

std::vector<uint8_t> packed(const NetMsg &m)
{
    std::vector<uint8_t> b(NET_MATCH_WIRE_MAX + 8, 0xEE);
    int32_t n = netMatchMsgPack(&m, b.data(), int32_t(b.size()));
    EXPECT_GT(n, 0) << "type " << m.type;
    b.resize(size_t(n > 0 ? n : 0));
    return b;
}

uint32_t rd(const std::vector<uint8_t> &b, int32_t at, int32_t size)
{
    uint32_t v = 0;
    for (int32_t i = 0; i < size; i++)
        v |= uint32_t(b[size_t(at + i)]) << (8 * i);
    return v;
}

}  // namespace

// The layouts agree with the match's field counts and the session's
// per-type lengths, and each field list comes back as it went.
TEST(NetMatchWire, EveryTypeRoundTrips)
{
    int32_t forms = 0;
    for (uint16_t type : kTypes) {
        for (int32_t atHost = 0; atHost < 2; atHost++) {
            const WireLayout *l = netWireLayout(type, atHost);
            ASSERT_NE(l, nullptr) << type;
            int32_t engine = mtNetMsgFieldCount(type, atHost);
            if (type == NET_MSG_ACTOR_SYNC)
                engine = NET_AS_FIELDS;
            if (type == NET_MSG_RESTART_REQUEST)
                engine = NET_RR_FIELDS;
            EXPECT_EQ(netMatchMsgFieldCount(type, atHost), engine) << type;
            EXPECT_EQ(l->length, netMessageMinLength(type, atHost)) << type;

            NetMsg m = sampleMsg(l);
            ASSERT_EQ(m.count, engine) << type;
            std::vector<uint8_t> b = packed(m);
            ASSERT_EQ(int32_t(b.size()), l->length) << type;
            EXPECT_EQ(rd(b, 0, 2), type);
            NetMsg back{};
            ASSERT_EQ(netMatchMsgUnpack(b.data(), int32_t(b.size()), atHost, &back), 0) << type;
            EXPECT_EQ(back.type, type);
            ASSERT_EQ(back.count, m.count) << type;
            for (int32_t i = 0; i < m.count; i++)
                ASSERT_EQ(back.f[i], m.f[i]) << "type " << type << " at host " << atHost << " field " << i;
            forms++;
        }
    }
    EXPECT_EQ(forms, 28);
}

// Where the other station reads a field, and what it reads back: (type,
// receiving role, field, value, offset, size).
TEST(NetMatchWire, FieldsSitAtTheirOffsets)
{
    struct Case {
        uint16_t type;
        int32_t  atHost, field;
        uint32_t value;
        int32_t  at, size;
    };
    const int32_t B = NET_BALL_FIELDS;
    const Case cases[] = {
        {11, 0, 0, 0x12345678, 4, 4},            // stamp
        {11, 0, 1, uint32_t(-5), 8, 2},          // a landing point, signed
        {11, 0, 12 + B + 115 + 2, uint32_t(-3), 72 + 460 + 2, 1},   // actor 2's height step, signed
        {11, 0, 7, 9, 20, 1},                    // owner
        {11, 0, 11, 7, 24, 1},                   // camera byte B
        {11, 0, 12, 0xCAFE0001, 28, 4},          // ball block: frame counter
        {11, 0, 12 + 11, 255, 28 + 36, 1},       // ball state
        {11, 0, 12 + 16, 4, 28 + 41, 1},         // ball holder
        {11, 0, 12 + B, 0x41200000, 72, 4},      // actor 0's z
        {11, 0, 12 + B + 22, 0x3F800000, 72 + 88, 4},   // actor 22's z
        {11, 0, 12 + B + 184 + 3, 0x8123, 72 + 622 + 6, 2},   // actor 3's motion word
        {11, 0, 12 + B + 207 + 22, uint32_t(-16), 72 + 668 + 22, 1},   // actor 22's rate, signed
        {13, 1, 12, 0x42700000, 24, 4},          // measured frame rate
        {13, 1, 15, 0x44000000, 36, 4},          // ball z
        {15, 0, 85, 6, 87, 1},
        {15, 0, 89, 1234567, 100, 4},
        {16, 0, 8, 0xBEEF, 20, 2},               // seed
        {16, 0, 78, 0x0102, 92, 2},              // snapshot counter word
        {16, 0, 79, 0x11223344, 96, 4},          // snapshot: actor 0's x
        {16, 0, 79 + 10 * 23 + 22, 0x7788, 92 + 744 + 44, 2},   // snapshot: actor 22's last word
        {17, 0, NET_AS_PERIOD, 3, 82, 1},
        {17, 0, NET_AS_PLACES + 8 * 23, 0x0456, 84 + 604, 2},
        {18, 0, NET_RR_KIND, 7, 10, 2},
        {21, 0, 1, 0xABCD0102, 8, 4},
        {22, 0, 8, 31, 10, 1},                   // team 0's marked slot
        {22, 0, 42, 0x1234, 82, 2},              // second generator
        {22, 0, 43, 0xEDCB, 84, 2},              // first generator
        {23, 0, 11, 0x5A, 20, 1},
        {23, 0, 12 + B, 0x40400000, 68, 4},
        {23, 1, 2, 0x00010002, 8, 4},
        {24, 0, 6, 0x8001, 16, 2},
        {24, 0, 13, 0x4321, 26, 2},
        {24, 0, 83, 0x01020304, 164, 4},         // snapshot: actor 0's x
        {24, 0, 336, 5, 155, 1},
        {25, 0, 5, 290, 12, 2},                  // the host's replay index
        {25, 0, 6, 10, 14, 2},                   // its line-up index
        {25, 0, 9, 0x46500000, 20, 4},
        {25, 0, 86 + 22, 0x9999, 106 + 44, 2},
        {26, 0, 17, 22, 19, 1},
        {29, 0, 13, 4, 22, 1},
        {29, 0, 14 + B, 0x3F000000, 68, 4},
        {29, 1, 3, 6, 13, 1},                    // the client's step
        {30, 0, 65, 0xFEDCBA98, 8 + 4 * 63, 4},
    };
    for (const Case &c : cases) {
        NetMsg m = filled(c.type, c.atHost, 0);
        m.f[c.field] = int32_t(c.value);
        std::vector<uint8_t> b = packed(m);
        ASSERT_FALSE(b.empty());
        uint32_t mask = c.size == 4 ? ~0u : (1u << (8 * c.size)) - 1;
        EXPECT_EQ(rd(b, c.at, c.size), c.value & mask) << "type " << c.type << " field " << c.field;
        NetMsg back{};
        ASSERT_EQ(netMatchMsgUnpack(b.data(), int32_t(b.size()), c.atHost, &back), 0) << c.type;
        EXPECT_EQ(back.f[c.field], int32_t(c.value)) << "type " << c.type << " field " << c.field;
    }
}

// The sender clears its buffer first, so no byte outside the
// listed fields carries anything, even with every field all ones.
TEST(NetMatchWire, UnlistedBytesStayZero)
{
    struct Gap {
        uint16_t type;
        int32_t  atHost, from, to;   // inclusive
    };
    const Gap gaps[] = {
        {11, 0, 2, 3},   {11, 0, 25, 27},  {11, 0, 763, 763}, {16, 0, 7, 7},
        {16, 0, 91, 91}, {16, 0, 94, 95},  {16, 0, 602, 603}, {16, 0, 742, 743}, {16, 0, 882, 883},
        {17, 0, 83, 83}, {17, 0, 86, 87},  {21, 0, 2, 3},   {21, 0, 50, 51},
        {22, 0, 73, 73}, {22, 0, 81, 81},  {22, 0, 86, 87},   {23, 0, 21, 23}, {24, 0, 2, 2},
        {24, 0, 7, 7},   {24, 0, 25, 25},  {24, 0, 97, 154},  {24, 0, 159, 159}, {24, 0, 160, 163},
        {25, 0, 2, 2},   {25, 0, 6, 7},    {25, 0, 18, 19},   {29, 0, 23, 23}, {29, 1, 2, 3},
    };
    for (const Gap &g : gaps) {
        std::vector<uint8_t> b = packed(filled(g.type, g.atHost, -1));
        ASSERT_FALSE(b.empty());
        for (int32_t i = g.from; i <= g.to; i++)
            EXPECT_EQ(b[size_t(i)], 0) << "type " << g.type << " byte " << i;
    }
}

TEST(NetMatchWire, PackRefusesWhatItCannotLayOut)
{
    uint8_t out[NET_MATCH_WIRE_MAX];
    std::memset(out, 0xAB, sizeof out);
    NetMsg m = filled(NET_MSG_FRAME_STATE, 0, 1);
    EXPECT_EQ(netMatchMsgPack(&m, out, 763), -1);   // one byte short
    m.count--;
    EXPECT_EQ(netMatchMsgPack(&m, out, sizeof out), -1);
    NetMsg pad = filled(NET_MSG_PAD_REPORT, 1, 1);
    pad.count = 2;
    EXPECT_EQ(netMatchMsgPack(&pad, out, sizeof out), -1);   // not a match-state type
    m.type = 99;
    EXPECT_EQ(netMatchMsgPack(&m, out, sizeof out), -1);
    EXPECT_EQ(out[0], 0xAB);   // nothing written
}

// A payload is refused whole: too short, of a type or form not carried here,
// or with an index out of range; what the caller passed stays as it was.
TEST(NetMatchWire, MalformedPayloadsAreRefused)
{
    struct Bad {
        uint16_t type;
        int32_t  atHost, at;
        uint8_t  value;
        bool     refused;
    };
    const Bad cases[] = {
        {11, 0, 20, 23, true},     // owner past the last actor
        {11, 0, 21, 200, true},    // last toucher
        {11, 0, 20, 255, false},   // no owner
        {11, 0, 28 + 41, 23, true},   // ball holder
        {15, 0, 2 + 7, 30, true},  // a pad slot's actor
        {15, 0, 79, 23, true},     // a nearest player
        {22, 0, 5, 99, true},      // a last toucher
        {22, 0, 10, 32, true},     // a marked line-up slot
        {22, 0, 11, 255, false},   // none marked
        {23, 0, 16, 23, true},     // holder
        {24, 0, 156, 40, true},
        {25, 0, 34, 32, true},
        {26, 0, 4, 3, true},       // strategy slot
        {26, 0, 19, 23, true},
        {29, 0, 22, 24, true},
        {29, 0, 24 + 41, 30, true},
    };
    for (const Bad &c : cases) {
        std::vector<uint8_t> b = packed(filled(c.type, c.atHost, 0));
        b[size_t(c.at)] = c.value;
        NetMsg out{};
        out.count = 77;
        int32_t r = netMatchMsgUnpack(b.data(), int32_t(b.size()), c.atHost, &out);
        EXPECT_EQ(r, c.refused ? -1 : 0) << "type " << c.type << " byte " << c.at;
        if (c.refused) {
            EXPECT_EQ(out.count, 77);
        }
    }

    // A partial ball block's holder is not valid and not read.
    std::vector<uint8_t> ballSync = packed(filled(NET_MSG_BALL_SYNC, 0, 0));
    NetMsg out{};
    ballSync[8 + 41] = 200;
    EXPECT_EQ(netMatchMsgUnpack(ballSync.data(), 52, 0, &out), -1);
    ballSync[8 + 36] = 255;
    EXPECT_EQ(netMatchMsgUnpack(ballSync.data(), 52, 0, &out), 0);

    // The host's replay index runs 0-299.
    NetMsg lineup = filled(NET_MSG_OFFSIDE_RESTART, 0, 0);
    lineup.f[5] = 299;
    std::vector<uint8_t> b = packed(lineup);
    EXPECT_EQ(netMatchMsgUnpack(b.data(), int32_t(b.size()), 0, &out), 0);
    b[12] = 300 & 0xFF;
    b[13] = 300 >> 8;
    EXPECT_EQ(netMatchMsgUnpack(b.data(), int32_t(b.size()), 0, &out), -1);

    // A kick-off substitution names a side and a slot.
    std::vector<uint8_t> k = packed(filled(NET_MSG_FOUL_RESTART, 0, 0));
    k[144] = 1;
    k[145] = 1;
    k[146] = 31;
    EXPECT_EQ(netMatchMsgUnpack(k.data(), int32_t(k.size()), 0, &out), 0);
    k[145] = 2;
    EXPECT_EQ(netMatchMsgUnpack(k.data(), int32_t(k.size()), 0, &out), -1);
    k[145] = 0;
    k[146] = 32;
    EXPECT_EQ(netMatchMsgUnpack(k.data(), int32_t(k.size()), 0, &out), -1);

    // Short, unknown and wrong-form payloads.
    std::vector<uint8_t> f = packed(filled(NET_MSG_FRAME_STATE, 0, 0));
    EXPECT_EQ(netMatchMsgUnpack(f.data(), 763, 0, &out), -1);
    EXPECT_EQ(netMatchMsgUnpack(f.data(), 1, 0, &out), -1);
    f[0] = 12;
    EXPECT_EQ(netMatchMsgUnpack(f.data(), 764, 0, &out), -1);
    f[0] = 10;   // the pad report is the session's
    EXPECT_EQ(netMatchMsgUnpack(f.data(), 764, 1, &out), -1);
    std::vector<uint8_t> ack = packed(filled(NET_MSG_FRAME_STATE_FOCUS, 1, 0));
    EXPECT_EQ(netMatchMsgUnpack(ack.data(), 12, 1, &out), 0);
    EXPECT_EQ(netMatchMsgUnpack(ack.data(), 12, 0, &out), -1);   // the client reads the host's 760 bytes
}
