#include "tools/match_runner/trace.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "prg/match/ball.h"
#include "prg/match/records.h"
#include "prg/motion/actor.h"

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
    while (at <= s.size()) {
        size_t comma = s.find(',', at);
        std::string item = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char *end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end || v < 0 || v >= MOT_ACTOR_COUNT)
            return false;
        ids->push_back(static_cast<uint8_t>(v));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

void traceActorsPrint(FILE *out, uint32_t frame, const std::vector<uint8_t> &ids)
{
    for (uint8_t id : ids) {
        const PlayerObject *p = &motPlayers[id];
        const MotionInstance *mi = p->motion.get();
        std::fprintf(out,
                     "  f %u a %u st %u.%u pend %u mot %u t %.3f pos %.3f %.3f %.3f spd %d in %08x %08x %08x own %u "
                     "ball %.3f %.3f %.3f\n",
                     frame, id, p->actState, p->actSub, p->actPending, mi->motionId, static_cast<double>(mi->time),
                     static_cast<double>(p->posX), static_cast<double>(p->posY), static_cast<double>(p->posZ),
                     p->speed, p->inputHeld, p->inputPressed, p->inputKept, matchState.ballOwnerId,
                     static_cast<double>(ballObject.posX), static_cast<double>(ballObject.posY),
                     static_cast<double>(ballObject.posZ));
    }
}
