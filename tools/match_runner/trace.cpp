/*
 * Turns a list of actor ids into per-frame text lines about the match. traceActorsParse fills the
 * id vector, which traceActorsPrint then takes for a frame; printing only reads the shared match,
 * ball and player state. An empty vector prints nothing at all, not even the lines about chasers
 * and ball.
 */
#include "tools/match_runner/trace.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

// The player's own reach plan: frame and point (0 and the origin for the
// referee and for a player with no plan).
struct TraceReach {
    unsigned frame;
    float x, z;
};

static TraceReach reachOf(const PlayerObject *p)
{
    if (p->id < 1 || p->id > 22)
        return {0, 0.0f, 0.0f};
    // Ids 1 to 11 and 12 to 22 both map to slots 0 to 10 of their team's row: id 14 gives 14 - 12
    // = slot 2.
    const ReachPlan &r = matchState.reachPlans[p->team & 1][p->id - (p->id >= 12 ? 12 : 1)];
    if (r.claim == 255)
        return {0, 0.0f, 0.0f};
    return {r.ownFrame, r.ownPoint[0], r.ownPoint[2]};
}

bool traceActorsParse(const char *list, std::vector<uint8_t> *ids)
{
    ids->clear();
    if (!std::strcmp(list, "all")) {
        for (uint8_t id = 0; id < MOT_ACTOR_COUNT; id++)
            ids->push_back(id);
        return true;
    }
    std::string s(list);
    size_t at = 0;
    // The position may equal the length, so a trailing comma still yields an empty item: "3," is
    // refused after 3 was stored. On false, ids may therefore hold part of the list.
    while (at <= s.size()) {
        size_t comma = s.find(',', at);
        std::string item = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char *end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        // The range test comes before the narrowing to a byte, so 256 cannot wrap round to 0.
        if (item.empty() || *end || v < 0 || v >= MOT_ACTOR_COUNT)
            return false;
        // Order and duplicates are kept: "3,3" prints actor 3 twice a frame.
        ids->push_back(static_cast<uint8_t>(v));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

void traceActorsPrint(FILE *out, uint32_t frame, const std::vector<uint8_t> &ids)
{
    if (!ids.empty()) {
        const uint8_t(*c)[2] = matchState.padFocusId;
        std::fprintf(out, "  f %u chasers %u %u %u %u\n", frame, c[0][0], c[0][1], c[1][0], c[1][1]);
        std::fprintf(out, "  f %u touch %u kind %u dir %u spd %d vy %.3f\n", frame, matchState.lastTouchers[0],
                     ballObject.contactKind, ballObject.direction, ballObject.speed,
                     static_cast<double>(ballObject.vertSpeed));
    }
    for (uint8_t id : ids) {
        const PlayerObject *p = &motPlayers[id];
        const MotionInstance *mi = p->motion.get();
        TraceReach reach = reachOf(p);
        std::fprintf(out,
                     "  f %u a %u st %u.%u pend %u mot %u t %.3f pos %.3f %.3f %.3f spd %d in %08x %08x %08x own %u "
                     "ball %.3f %.3f %.3f reach %u %.3f %.3f hold %u kick %u recv %u\n",
                     frame, id, p->actState, p->actSub, p->actPending, mi->motionId, static_cast<double>(mi->time),
                     static_cast<double>(p->posX), static_cast<double>(p->posY), static_cast<double>(p->posZ),
                     p->speed, p->inputHeld, p->inputPressed, p->inputKept, matchState.ballOwnerId,
                     static_cast<double>(ballObject.posX), static_cast<double>(ballObject.posY),
                     static_cast<double>(ballObject.posZ), reach.frame, static_cast<double>(reach.x),
                     static_cast<double>(reach.z), p->holdCount, p->act.kickKind, p->act.passReceiver);
    }
}
