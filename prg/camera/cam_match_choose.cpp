// The choosers with which the director, the event cameras and the scenes
// pick the match camera's presets and focus players.  Their draws come
// from the match channel: they decide what the match shows in step with
// the play.
#include "prg/camera/cam_match.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/geometry.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"

namespace {

// Picks presets and focus players for the match camera by weighted or plain draws, and ranks the
// presets by angle or distance from an actor. The ranking functions fill one key per preset and
// share a single sort, which writes preset numbers into the caller's array. The draws advance the
// match's random channel, so the number of draws per call has to stay the same. Only
// camMatchFocusRandomPlayer changes the camera, through camMatchSetFocus.
constexpr float kTouchline = 8729.0f;
constexpr float kTouchlineMargin = 1536.0f;
constexpr uint8_t kPlayersFirst = 1, kPlayersLast = 22;

// The motion's active byte; the shown byte is only the replay's display byte.
bool modelActive(const PlayerObject &p) { return p.motion->live != 0; }

// An id out of range is read as actor 1, so the ball's focus ids don't index past the array.
const PlayerObject &actorOf(uint8_t id) { return motPlayers[id < MOT_ACTOR_COUNT ? id : 1]; }

bool countsForFocus(uint8_t id, uint32_t mask)
{
    // Bit id of the mask admits a player. The present focus is left out so that the draw always
    // changes it, and so is anyone with |z| above 7193, too near the touchline.
    const PlayerObject &p = motPlayers[id];
    return modelActive(p) && (mask & (1u << id)) && id != camMatchGetFocus() &&
           kTouchline - std::fabs(p.posZ) >= kTouchlineMargin;
}

// Stable insertion sort of the preset numbers by their keys.
void sortBy(const int32_t key[CAM_PRESETS], uint8_t order[CAM_PRESETS])
{
    for (uint8_t i = 0; i < CAM_PRESETS; i++) {
        uint8_t v = i;
        int32_t j = i;
        // The strict comparison keeps equal keys in number order: keys 5, 2, 5 give 1, 0, 2.
        while (j > 0 && key[order[j - 1]] > key[v]) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = v;
    }
}

}  // namespace

uint8_t camPickPresetWeighted(const CamPresetChoice *list, uint16_t count)
{
    uint16_t present = camMatchGetMode();
    int32_t total = 100;
    for (uint16_t i = 0; i < count; i++)
        if (list[i].preset == present)
            total -= list[i].weight;
    // The present preset's weight is taken out and the draw scaled to what is left. With weights
    // 50, 30, 20 and the second one present, a draw of 80 becomes 56; less 50 is 6, less 20 is
    // negative, so the third is chosen. The weights should add up to 100: any shortfall can end in
    // 255, no choice.
    int32_t r = mtRandom(100) * total / 100;
    for (uint16_t i = 0; i < count; i++) {
        if (list[i].preset == present)
            continue;
        r -= list[i].weight;
        if (r < 0)
            return uint8_t(list[i].preset);
    }
    return 255;
}

void camMatchFocusRandomPlayer(uint32_t mask)
{
    // One draw is made before the candidates are known. If there are too few, it is reduced by
    // their count instead of drawn again: 15 with 6 candidates picks the fourth.
    int32_t n = mtRandom(22), counted = 0;
    for (uint8_t id = kPlayersFirst; id <= kPlayersLast; id++)
        if (countsForFocus(id, mask) && counted++ == n) {
            camMatchSetFocus(id);
            return;
        }
    if (counted == 0) {
        camMatchSetFocus(0);
        return;
    }
    n %= counted;
    counted = 0;
    for (uint8_t id = kPlayersFirst; id <= kPlayersLast; id++)
        if (countsForFocus(id, mask) && counted++ == n) {
            camMatchSetFocus(id);
            return;
        }
}

uint32_t camPlayerMask(uint32_t flags)
{
    uint32_t mask = 0;
    for (uint8_t id = 2; id <= kPlayersLast; id++) {
        const PlayerObject &p = motPlayers[id];
        if (!modelActive(p) || ((flags & 1) && p.team == 1) || ((flags & 2) && p.team == 0))
            continue;
        const MatchPlayerRecord *r = mtPlayerRecordOf(&p);
        if (!r)
            continue;
        // Flags 8 and 16 each admit players, so with neither set the mask is empty; flags 1 and 2
        // only exclude a team.
        bool take = ((flags & 8) && (r->abilityWords[7] & 3) == 3) || ((flags & 16) && r->goalTotal != 0);
        if (take)
            mask |= 1u << id;
    }
    return mask;
}

uint16_t camPresetAngleFrom(uint8_t actor, int32_t n)
{
    const PlayerObject &p = actorOf(actor);
    const int16_t *e = camPresetTable[n >= 0 && n < CAM_PRESETS ? n : 0];
    return uint16_t(mtAngleTo(p.posX, p.posZ, float(e[0]), float(e[2])));
}

uint16_t camPresetAngleRel(uint8_t actor, int32_t n)
{
    // The cast wraps the difference into one turn: 1000 less 2000 gives 64536.
    return uint16_t(camPresetAngleFrom(actor, n) - actorOf(actor).facing);
}

void camPresetsByAngle(uint8_t actor, uint16_t angle, uint8_t order[CAM_PRESETS])
{
    int32_t key[CAM_PRESETS];
    // Keys are signed, so the order starts at the most negative difference, not at the closest
    // angle.
    for (int32_t n = 0; n < CAM_PRESETS; n++)
        key[n] = int32_t(camPresetAngleFrom(actor, n)) - int32_t(angle);
    sortBy(key, order);
}

void camPresetsByRelAngle(uint8_t actor, uint16_t angle, uint8_t order[CAM_PRESETS])
{
    int32_t key[CAM_PRESETS];
    uint16_t heading = actorOf(actor).facing;
    for (int32_t n = 0; n < CAM_PRESETS; n++)
        key[n] = mtAngleDiff(camPresetAngleFrom(actor, n), heading) - int32_t(angle);
    sortBy(key, order);
}

uint16_t camPresetDistance(uint8_t actor, int32_t n)
{
    const PlayerObject &p = actorOf(actor);
    const int16_t *e = camPresetTable[n >= 0 && n < CAM_PRESETS ? n : 0];
    float dx = float(e[0]) - p.posX, dz = float(e[2]) - p.posZ;
    // Distance over the ground only, as the eye's height is ignored; from the centre, preset 4 is
    // 19538 away.
    return uint16_t(int32_t(std::sqrt(dx * dx + dz * dz)));
}

void camPresetsByDistance(uint8_t actor, uint8_t order[CAM_PRESETS])
{
    int32_t key[CAM_PRESETS];
    for (int32_t n = 0; n < CAM_PRESETS; n++)
        key[n] = camPresetDistance(actor, n);
    sortBy(key, order);
}
