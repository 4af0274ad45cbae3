// The byte layouts of the match-state messages.  Each layout is a list of
// runs that take the message's fields in order: a run places `count`
// consecutive fields at `at`, `size` bytes each.  The ball block, the actor
// block, the state arrays and the actor snapshot's arrays are sub-layouts
// placed at a base offset.  Offsets are the wire contract; the field lists
// are the match's (prg/match/netplay/net_messages.cpp).
#include "prg/net/net_match_wire_local.h"

#include "prg/match/people/squad.h"

namespace {

enum : int32_t { N = MOT_ACTOR_COUNT };

constexpr WireRun R(int16_t at, uint8_t size, int32_t count, uint8_t kind)
{
    return WireRun{at, size, uint8_t(count), kind, nullptr, 0};
}

// Sub-layouts.
const WireRun kBall[] = {
    R(0, 4, 1, W_U),       // match frame counter
    R(4, 4, 3, W_U),       // position x, y, z
    R(16, 4, 3, W_U),      // motion value A, spin term, motion value B
    R(28, 2, 4, W_U),      // motion values C, D, contact kind, bounce counter
    R(36, 1, 1, W_U),      // ball state (255: a partial block)
    R(37, 1, 4, W_U),      // state bytes E, F, G, H
    R(41, 1, 1, W_HOLDER), // ball holder
    W_END,
};

const WireRun kActors[] = {
    R(0, 4, N, W_U),   R(92, 4, N, W_U),  R(184, 4, N, W_U), R(276, 4, N, W_U), R(368, 4, N, W_U),
    R(460, 1, N, W_S), R(484, 4, N, W_U), R(576, 2, N, W_U), R(622, 2, N, W_U), R(668, 1, N, W_S),
    W_END,
};

// Action states, sub-states and pending states of the 23 actors.
const WireRun kStates[] = {R(0, 1, 3 * N, W_U), W_END};

// The actor snapshot's eleven arrays; its counter word at +0 is a field of
// its own where the message carries one.
const WireRun kPlaces[] = {
    R(4, 4, N, W_U),   R(96, 4, N, W_U),  R(188, 4, N, W_U), R(280, 4, N, W_U), R(372, 2, N, W_U), R(418, 2, N, W_U),
    R(464, 2, N, W_U), R(512, 4, N, W_U), R(604, 2, N, W_U), R(652, 4, N, W_U), R(744, 2, N, W_U),
    W_END,
};

WireRun ball(int16_t at) { return {at, 0, 0, W_SUB, kBall, 0}; }
WireRun actors(int16_t at) { return {at, 0, 0, W_SUB, kActors, 0}; }
WireRun states(int16_t at) { return {at, 0, 0, W_SUB, kStates, 0}; }
WireRun places(int16_t at) { return {at, 0, 0, W_SUB, kPlaces, 0}; }

const WireRun kFrameState[] = {
    R(4, 4, 1, W_U),     // stamp
    R(8, 2, 6, W_S),     // landing points and play reference point
    R(20, 1, 3, W_ACTOR), // owner, last toucher, holder
    R(23, 1, 2, W_U),    // camera state bytes
    ball(28),
    actors(72),
    W_END,
};

const WireRun kSync[] = {
    R(2, 2, 1, W_U), R(4, 4, 1, W_U),
    R(8, 1, 6, W_U),     // scene, phase, step, mode mark, stop flag, flags
    R(14, 2, 3, W_U),    // countdown, restart serial, acknowledgement
    R(20, 4, 2, W_U),    // restart time word, measured frame rate
    R(28, 4, 3, W_U),    // ball position
    W_END,
};

const WireRun kSquadState[] = {
    R(2, 1, 8, W_ACTOR), // the pad slots' actors
    states(10),
    R(79, 1, 9, W_ACTOR), // nearest players twice, the ball reference player
    R(88, 4, 2, W_U),    // period length, countdown
    R(96, 1, 1, W_U),    // timed event value
    R(100, 4, 1, W_U),   // period clock
    W_END,
};

const WireRun kGoalDemo[] = {
    R(2, 1, 5, W_U),     // goal bytes, golden goal, scorer, side byte
    R(8, 4, 3, W_U),     // restart position
    R(20, 2, 1, W_U),    // frame counter
    states(22),
    R(92, 2, 1, W_U),    // the snapshot's counter word
    places(92),
    // The match lists the set-piece marks too; this message does not carry
    // them, and the receiver gets none (255).
    WireRun{0, 0, 4, W_SKIP, nullptr, 255},
    W_END,
};

const WireRun kActorSync[] = {
    R(2, 2, 1, W_U), states(4), R(76, 4, 1, W_U), R(80, 2, 1, W_U), R(82, 1, 1, W_U), R(84, 2, 1, W_U), places(84), W_END,
};

const WireRun kRestartRequest[] = {R(2, 2, 1, W_U), R(4, 4, 1, W_U), R(8, 2, 2, W_U), W_END};

const WireRun kBallSync[] = {R(4, 4, 1, W_U), ball(8), W_END};

const WireRun kRestartSync[] = {
    R(2, 1, 3, W_U),     // kind, two side bytes
    R(5, 1, 3, W_ACTOR), // the newest last touchers
    R(8, 1, 2, W_U),     // set-piece ids
    R(10, 1, 2, W_SLOT), // the marked line-up slots
    R(12, 1, 2, W_U),    // their marker bytes
    R(14, 2, N, W_U),    // motion words
    R(60, 4, 3, W_U),    // restart position
    R(72, 1, 1, W_U),    // the ball's kind when it went out
    R(74, 2, 1, W_U), R(76, 4, 1, W_U), // its newest contact kind; the next two
    R(80, 1, 1, W_U),
    R(82, 2, 2, W_U),    // the generator values
    W_END,
};

const WireRun kPlayStateHost[] = {
    R(2, 1, 2, W_U), R(4, 4, 1, W_U), R(8, 4, 1, W_U), R(12, 2, 1, W_U), R(14, 1, 2, W_U),
    R(16, 1, 1, W_ACTOR), // holder
    R(17, 1, 4, W_U),    // camera bytes, the flag, the match-sync byte
    ball(24),
    actors(68),
    W_END,
};

const WireRun kPlayStateClient[] = {R(2, 2, 1, W_U), R(4, 4, 1, W_U), R(8, 4, 1, W_U), W_END};

const WireRun kKickoffSync[] = {
    R(3, 1, 4, W_U),     // bytes A, B, taker, second id
    R(8, 4, 2, W_U),     // restart position z, x
    R(16, 2, 2, W_U),    // the generator values
    R(20, 1, 5, W_U),    // set-up bytes
    R(26, 2, 1, W_U),    // the second actor's 16-bit value
    states(28),
    places(160),
    R(155, 1, 2, W_SLOT), R(157, 1, 2, W_U),
    W_END,
};

const WireRun kLineupSync[] = {
    // The match's offside side is listed first; the message has no place
    // for it and the receiver gets 0.
    WireRun{0, 0, 1, W_SKIP, nullptr, 0},
    R(3, 1, 3, W_U),     // scene bytes A, B, C
    R(8, 4, 1, W_U),     // scene word D
    R(12, 2, 1, W_REPLAY), // the host's replay frame index
    R(14, 2, 1, W_U),    // the host's line-up replay index
    R(16, 1, 2, W_U),    // set-piece ids
    R(20, 4, 3, W_U),    // restart position
    R(32, 1, 1, W_U),    // ball in hands
    R(33, 1, 2, W_SLOT), R(35, 1, 2, W_U),
    states(37),
    R(106, 2, N, W_U),
    W_END,
};

const WireRun kConditions[] = {
    R(2, 1, 2, W_U),    // the sides' defending bytes
    R(4, 1, 2, W_TACTIC), // the active strategy slots
    R(6, 1, 11, W_U),
    R(17, 1, 3, W_ACTOR), // the newest last touchers
    W_END,
};

const WireRun kPkStateHost[] = {
    R(2, 2, 1, W_U), R(4, 4, 1, W_U), R(8, 4, 1, W_U),
    R(12, 1, 10, W_U),   // states, shoot-out bytes, step, scores, flags
    R(22, 1, 1, W_ACTOR), // last toucher
    ball(24),
    actors(68),
    W_END,
};

const WireRun kPkStateClient[] = {R(4, 4, 1, W_U), R(8, 4, 1, W_U), R(12, 1, 4, W_U), W_END};

const WireRun kActorPose[] = {R(2, 2, 1, W_U), R(4, 4, 1, W_U), R(8, 4, 2 * MT_SQUAD_SLOTS, W_U), W_END};

const WireLayout kLayouts[] = {
    {NET_MSG_FRAME_STATE, 764, 2, kFrameState},
    {NET_MSG_MATCH_STATUS, 40, 2, kSync},
    {NET_MSG_LINEUP_CLOCK, 104, 2, kSquadState},
    {NET_MSG_GOAL_DEMO, 884, 2, kGoalDemo},
    {NET_MSG_ACTOR_SYNC, 876, 2, kActorSync},
    {NET_MSG_RESTART_REQUEST, 12, 2, kRestartRequest},
    {NET_MSG_BALL_SYNC, 52, 2, kBallSync},
    {NET_MSG_RESTART, 88, 2, kRestartSync},
    {NET_MSG_FRAME_STATE_FOCUS, 760, 0, kPlayStateHost},
    {NET_MSG_FRAME_STATE_FOCUS, 12, 1, kPlayStateClient},
    {NET_MSG_FOUL_RESTART, 952, 2, kKickoffSync},
    {NET_MSG_OFFSIDE_RESTART, 152, 2, kLineupSync},
    {NET_MSG_MATCH_BYTES, 20, 2, kConditions},
    {NET_MSG_PK_STATE, 760, 0, kPkStateHost},
    {NET_MSG_PK_STATE, 16, 1, kPkStateClient},
    {NET_MSG_STAMINA, 264, 2, kActorPose},
};

}  // namespace

int32_t netWireRunFields(const WireRun *runs)
{
    int32_t n = 0;
    for (const WireRun *r = runs; r->kind != W_END_KIND; r++)
        n += r->kind == W_SUB ? netWireRunFields(r->sub) : r->count;
    return n;
}

const WireLayout *netWireLayout(uint16_t type, int32_t atHost)
{
    for (const WireLayout &l : kLayouts)
        if (l.type == type && (l.atHost == 2 || l.atHost == (atHost ? 1 : 0)))
            return &l;
    return nullptr;
}

const WireLayout *netWireLayoutByCount(uint16_t type, int32_t count)
{
    for (const WireLayout &l : kLayouts)
        if (l.type == type && netWireRunFields(l.runs) == count)
            return &l;
    return nullptr;
}

int32_t netMatchMsgFieldCount(uint16_t type, int32_t atHost)
{
    const WireLayout *l = netWireLayout(type, atHost);
    return l ? netWireRunFields(l->runs) : 0;
}
