// Packing a match message's fields into its byte layout and back.  The
// unpacking checks every value the receiver will use as an index before it
// writes anything: a message that fails is refused whole.
#include <cstring>

#include "prg/match/people/squad.h"
#include "prg/net/net_match_wire_local.h"

namespace {

constexpr int32_t kNone = 255;
constexpr int32_t kReplayRing = 300;
constexpr int32_t kTacticSlots = 3;
constexpr int32_t kBallStateAt = 36;   // the ball block's state byte; its holder is at +41
constexpr int32_t kBallPartial = 255;

// Kick-off substitution: present flag, side, line-up slot.
constexpr int32_t kSubPresentAt = 144, kSubSideAt = 145, kSubSlotAt = 146;

void put(uint8_t *p, int32_t size, int32_t v)
{
    uint32_t u = uint32_t(v);
    for (int32_t i = 0; i < size; i++)
        p[i] = uint8_t(u >> (8 * i));
}

int32_t get(const uint8_t *p, int32_t size, bool sign)
{
    uint32_t u = 0;
    for (int32_t i = 0; i < size; i++)
        u |= uint32_t(p[i]) << (8 * i);
    if (sign && size < 4) {
        uint32_t top = 1u << (8 * size - 1);
        u = (u ^ top) - top;
    }
    return int32_t(u);
}

void packRuns(const WireRun *runs, int32_t base, const int32_t *f, int32_t *next, uint8_t *out)
{
    for (const WireRun *r = runs; r->kind != W_END_KIND; r++) {
        if (r->kind == W_SUB) {
            packRuns(r->sub, base + r->at, f, next, out);
            continue;
        }
        for (int32_t i = 0; i < r->count; i++, ++*next)
            if (r->kind != W_SKIP)
                put(out + base + r->at + i * r->size, r->size, f[*next]);
    }
}

bool actorOk(int32_t v) { return (v >= 0 && v < MOT_ACTOR_COUNT) || v == kNone; }

bool valueOk(uint8_t kind, int32_t v, const uint8_t *block)
{
    switch (kind) {
    case W_ACTOR: return actorOk(v);
    case W_HOLDER: return block[kBallStateAt] == kBallPartial || actorOk(v);
    case W_SLOT: return (v >= 0 && v < MT_SQUAD_SLOTS) || v == kNone;
    case W_REPLAY: return v >= 0 && v < kReplayRing;
    case W_TACTIC: return v < kTacticSlots;
    default: return true;
    }
}

// base is the offset of the run list's block; its holder check reads the
// block's own state byte.
bool unpackRuns(const WireRun *runs, int32_t base, const uint8_t *in, int32_t *f, int32_t *next)
{
    for (const WireRun *r = runs; r->kind != W_END_KIND; r++) {
        if (r->kind == W_SUB) {
            if (!unpackRuns(r->sub, base + r->at, in, f, next))
                return false;
            continue;
        }
        for (int32_t i = 0; i < r->count; i++, ++*next) {
            if (r->kind == W_SKIP) {
                f[*next] = r->fill;
                continue;
            }
            int32_t v = get(in + base + r->at + i * r->size, r->size, r->kind == W_S);
            if (!valueOk(r->kind, v, in + base))
                return false;
            f[*next] = v;
        }
    }
    return true;
}

// The kick-off's substitution travels outside the match's field list; a
// present one must name a side and a line-up slot.
bool extrasOk(uint16_t type, const uint8_t *in)
{
    if (type != NET_MSG_FOUL_RESTART || in[kSubPresentAt] == 0)
        return true;
    return in[kSubSideAt] <= 1 && in[kSubSlotAt] < MT_SQUAD_SLOTS;
}

}  // namespace

int32_t netMatchMsgPack(const NetMsg *msg, uint8_t *out, int32_t cap)
{
    if (!msg || !out)
        return -1;
    const WireLayout *l = netWireLayoutByCount(msg->type, msg->count);
    if (!l || cap < l->length)
        return -1;
    std::memset(out, 0, size_t(l->length));
    put(out, 2, msg->type);
    int32_t next = 0;
    packRuns(l->runs, 0, msg->f, &next, out);
    return l->length;
}

int32_t netMatchMsgUnpack(const uint8_t *in, int32_t len, int32_t atHost, NetMsg *out)
{
    if (!in || !out || len < 2)
        return -1;
    uint16_t type = uint16_t(get(in, 2, false));
    const WireLayout *l = netWireLayout(type, atHost);
    if (!l || len < l->length || !extrasOk(type, in))
        return -1;
    NetMsg m;
    m.type = type;
    int32_t next = 0;
    if (!unpackRuns(l->runs, 0, in, m.f, &next))
        return -1;
    m.count = uint16_t(next);
    std::memcpy(out, &m, sizeof m);
    return 0;
}
