// Steering among eight sectors of 45 degrees while the scorer runs about
// before his performance: a sector is avoided when a near player will be in
// it a few frames from now and closed when it leads off the pitch; among the
// free ones the actor takes the first of a preference order chosen by his
// pitch zone and steering kind.  The direction danger and the preference
// orders are the on-ball AI's cells (its orders installed at the start of
// every celebration).
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>
#include <cstdlib>

#include "prg/ai/ai_scratch.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

static uint8_t *danger() { return aiScratch.directionDanger; }

// Raises a level but does not lower it, so a 3 from a near player survives the soft edge levels.
static void atLeast(uint8_t s, uint8_t v)
{
    if (danger()[s] < v)
        danger()[s] = v;
}

// A candidate counts when it is not the scorer, plays, stands clear of the
// line behind the scorer and holds no queue place (unless the steering
// actor has left the queue).
static bool counts(SceneActor *actor, uint8_t id)
{
    if (id == MT_NO_ACTOR || id == phsCelebScorerId())
        return false;
    SceneActor *c = phsActorGet(id);
    if (!c->player->motion->live || c->work->scorerBearingOff < 10240)
        return false;
    uint8_t q = c->work->queueSlot;
    // Slots 1 to 8 are places in the queue; their holders count only for an actor whose own slot
    // is 255.
    return !(q >= 1 && q <= 8) || actor->work->queueSlot == 255;
}

// Looks T frames ahead: distance is taken from the actor's position at T / 2, bearing from his
// position at T. The bands are nested, so a close player passes through all three loops and raises
// the same sectors repeatedly, but not above 3.
static void pressure(SceneActor *actor, uint8_t id, int32_t T)
{
    const PlayerObject *p = actor->player;
    const PlayerObject *c = &motPlayers[id];
    float cx = c->posX + float(T) * c->velX, cz = c->posZ + float(T) * c->velZ;
    float a1x = p->posX + float(T) / 2.0f * p->velX, a1z = p->posZ + float(T) / 2.0f * p->velZ;
    float a2x = p->posX + float(T) * p->velX, a2z = p->posZ + float(T) * p->velZ;
    int64_t u = mtDistSq(int32_t(a1x), int32_t(a1z), int32_t(cx), int32_t(cz));
    if (u >= int64_t(4096) * 4096)
        return;
    int32_t w = mtAngleTo(a2x, a2z, cx, cz);
    uint8_t *lv = danger();
    if (u < int64_t(512) * 512) {
        for (int32_t s = 0; s < 8; s++) {
            int32_t a = mtAngleDiff8(w, s * 0x2000);
            if (u < int64_t(256) * 256) {
                if (a < 32 && lv[s] < 3)
                    lv[s] = 3;
            } else if (a < 24 && lv[s] < 3) {
                lv[s] += 1;
            }
        }
    }
    // For a player 300 away with a = 0, the loop above gives 1, this one lifts it to 2 and then 3.
    // With a = 30 the sector gets 1 here.
    if (u < int64_t(1536) * 1536) {
        for (int32_t s = 0; s < 8; s++) {
            int32_t a = mtAngleDiff8(w, s * 0x2000);
            if (a < 40) {
                if (a < 29 && lv[s] < 2)
                    lv[s] += 1;
                if (lv[s] == 0)
                    lv[s] = 1;
            }
            if (a < 24 && lv[s] < 2)
                lv[s] = 2;
            if (a < 16 && lv[s] < 3)
                lv[s] = 3;
        }
    }
    if (u < int64_t(2560) * 2560) {
        for (int32_t s = 0; s < 8; s++) {
            int32_t a = mtAngleDiff8(w, s * 0x2000);
            if (a < 24 && lv[s] == 0)
                lv[s] = 1;
            if (a < 32 && mtAngleDiff8(p->heading, s * 0x2000) > 40 && lv[s] < 2)
                lv[s] += 1;
        }
    }
}

void phsCelebSectorBlocks(SceneActor *actor)
{
    const PlayerObject *p = actor->player;
    const CelebState &st = phsRecords.celebState;
    int32_t d = mtAngleDiff8(p->heading, mtAngleTo(p->posX, p->posZ, st.spotX, st.spotZ));
    int32_t n = (d + 8) / 16;
    // The look-ahead grows with the angle to the spot and with speed: d = 50 gives n = 3 and 5
    // frames, and a speed of 4096 adds 2, making 7.
    int32_t T = (n <= 3 ? 5 : n <= 5 ? 6 : 7) + p->speed / 2048;
    for (int32_t s = 0; s < 8; s++)
        danger()[s] = 0;
    const uint8_t cands[4] = {p->nearList[0][0], p->nearList[0][1], p->nearList[1][0], p->nearList[1][1]};
    for (uint8_t id : cands)
        if (counts(actor, id))
            pressure(actor, id, T);
    float x = p->posX, z = p->posZ;
    int32_t zi = std::abs(int32_t(z));
    uint8_t *lv = danger();
    // Level 1 passes both limits used by phsCelebSteer, so this outer band closes nothing by
    // itself; with the forward penalty it becomes 3 and does.
    if (x > 11289.0f) {
        atLeast(0, 1), atLeast(1, 1), atLeast(7, 1);
    }
    if (x < -11289.0f) {
        atLeast(3, 1), atLeast(4, 1), atLeast(5, 1);
    }
    if (z < -6681.0f) {
        atLeast(1, 1), atLeast(2, 1), atLeast(3, 1);
    }
    if (z > 6681.0f) {
        atLeast(5, 1), atLeast(6, 1), atLeast(7, 1);
    }
    // Level 16 closes a sector. Straight out closes first, except in the strip where z is at most
    // 811 from the middle; the diagonals follow 512 farther out, and the sectors along the line at
    // 13465.
    if (x > 11929.0f && zi > 811)
        lv[0] = 16;
    if (x < -11929.0f && zi > 811)
        lv[4] = 16;
    if (x > 12441.0f)
        lv[1] = lv[7] = 16;
    if (x < -12441.0f)
        lv[3] = lv[5] = 16;
    if (x > 13465.0f || x < -13465.0f)
        lv[2] = lv[6] = 16;
    if (z < -7193.0f)
        lv[2] = 16;
    if (z < -7705.0f)
        lv[1] = lv[3] = 16;
    if (z > 7193.0f)
        lv[6] = 16;
    if (z > 7705.0f)
        lv[5] = lv[7] = 16;
    // Added last, on top of whatever the players and edges gave. Together with the 16 of the
    // edges, this is how a level can rise above 3.
    if (aiScratch.forwardPenalty[p->side & 1]) {
        const uint8_t fw0[3] = {0, 1, 7}, fw1[3] = {3, 4, 5};
        for (uint8_t s : p->side ? fw1 : fw0)
            lv[s] = uint8_t(lv[s] + 2);
    }
}

// Takes the first listed sector within the limit; 255 ends the list. On success limit returns the
// worst level met on the way: levels 3, 0 with limit 1 pick the second and return 3. On failure it
// stays unchanged, and 0xFFFF cannot be mistaken for a sector, as the highest is 0xE000.
uint16_t phsCelebFreeSector(const uint8_t *list, int32_t n, int32_t *limit)
{
    int32_t m = 0;
    for (int32_t i = 0; i < n && i < 9; i++) {
        uint8_t s = list[i];
        if (s == 255)
            break;
        int32_t lv = danger()[s & 7];
        if (lv > m)
            m = lv;
        if (lv <= *limit) {
            *limit = m;
            return uint16_t(s * 0x2000);
        }
    }
    return 0xFFFF;
}

uint16_t phsCelebSteerHeading(SceneActor *actor, int32_t a, int32_t n, const uint8_t *list)
{
    PlayerObject *p = actor->player;
    int32_t L = a;
    uint16_t h = phsCelebFreeSector(list, n, &L);
    if (h == 0xFFFF) {
        // The second pass looks at eight entries and refuses only levels above 8, in effect the
        // closed edges. It has its own limit variable, so L keeps the value a for the turn rate
        // below.
        int32_t second = 8;
        h = phsCelebFreeSector(list, 8, &second);
        if (h == 0xFFFF) {
            p->heading = p->facing;
            return p->heading;
        }
    }
    uint16_t c = p->heading;
    // From 4 up the current sector is closed or penalised, so the heading jumps straight to the
    // free one without a gradual turn.
    if (danger()[c / 0x2000] >= 4) {
        p->heading = h;
        return h;
    }
    int32_t step = 288;
    // A small change is made slowly when little danger was met: L up to 1 turns 288 + 64 + 64 =
    // 416 over three frames, L = 2 turns 352 over two. Otherwise each call turns up to 288.
    if (L != 3 && mtAngleDiff(c, h) < 0x2000) {
        uint32_t f = phsRecords.celebClock.frame;
        if (L <= 1)
            step = f % 3 == 0 ? 288 : 64;
        else if (L == 2)
            step = f % 2 == 0 ? 288 : 64;
    }
    p->heading = uint16_t(mtAngleTurnToward(h, c, step));
    return p->heading;
}

void phsCelebSteerChoose(SceneActor *actor)
{
    const CelebState &st = phsRecords.celebState;
    if (st.kind == 1 || st.kind == 5)
        actor->work->steerKind = 6;
    else
        actor->work->steerKind = st.group == 6 ? 2 : 1;
}

// Directions relative to the actor, as the preference order used.
enum Dir : uint8_t { OUT, IN, BACK, FORWARD, BACK_OUT, BACK_IN, FORWARD_OUT, FORWARD_IN };

// Turns a relative direction into a sector number by side and sign of z, mirroring both ways: for
// side 0 with z negative OUT is 2 and FORWARD 0, for the other side with z positive they are 6 and
// 4.
static uint8_t orderOf(const PlayerObject *p, Dir d)
{
    bool s1 = p->side != 0;
    bool neg = p->posZ < 0.0f;
    switch (d) {
    case OUT: return neg ? 2 : 6;
    case IN: return neg ? 6 : 2;
    case FORWARD: return s1 ? 4 : 0;
    case BACK: return s1 ? 0 : 4;
    case BACK_OUT: return s1 ? (neg ? 1 : 7) : (neg ? 3 : 5);
    case BACK_IN: return s1 ? (neg ? 7 : 1) : (neg ? 5 : 3);
    case FORWARD_OUT: return s1 ? (neg ? 3 : 5) : (neg ? 1 : 7);
    default: return s1 ? (neg ? 5 : 3) : (neg ? 7 : 1);
    }
}

static Dir dirOf(uint8_t kind, uint8_t code)
{
    static const Dir k1[5][4] = {{OUT, OUT, OUT, BACK},
                                 {OUT, OUT, OUT, OUT},
                                 {OUT, OUT, OUT, BACK_OUT},
                                 {OUT, OUT, OUT, OUT},
                                 {BACK, BACK, BACK, FORWARD_IN}};
    static const Dir k6[5][4] = {{BACK_OUT, BACK, BACK, BACK},
                                 {OUT, BACK_OUT, BACK_IN, BACK_IN},
                                 {FORWARD_OUT, OUT, BACK_IN, BACK_IN},
                                 {FORWARD_OUT, OUT, BACK_OUT, BACK_IN},
                                 {OUT, OUT, OUT, OUT}};
    // Rows are z bands and columns x bands. A negative band means no zone, and the answer is OUT.
    int32_t r = phsCelebZoneZBand(code), c = phsCelebZoneXBand(code);
    if (r < 0 || c < 0)
        return OUT;
    if (kind == 6)
        return k6[r][c];
    // Kind 2 shares the table of kind 1 except for the last row, where it goes OUT instead of BACK
    // or FORWARD_IN.
    if (kind == 2 && r == 4)
        return OUT;
    return k1[r][c];
}

void phsCelebSteer(SceneActor *actor)
{
    SceneActorWork *w = actor->work;
    PlayerObject *p = actor->player;
    // An unknown kind is reset to 0 and chosen anew; a valid one is kept from call to call.
    if (w->steerKind != 1 && w->steerKind != 2 && w->steerKind != 6)
        w->steerKind = 0;
    if (w->steerKind == 0)
        phsCelebSteerChoose(actor);
    // The levels must be rebuilt before phsCelebSteerHeading reads them, since they depend on this
    // actor's position and neighbours.
    phsCelebSectorBlocks(actor);
    const uint8_t *list = aiScratch.dirOrder[orderOf(p, dirOf(w->steerKind, w->zoneCode))];
    int32_t limit = w->steerKind == 1 ? 1 : 2;
    int32_t n = w->steerKind == 1 ? 5 : 8;
    uint16_t h = phsCelebSteerHeading(actor, limit, n, list);
    // The target is only a short way ahead on the new heading and is renewed on each call, so it
    // leads him without being reached.
    int32_t ahead = w->steerKind == 6 ? 1024 : 256;
    p->targetX = p->posX + float(mtCosMul(h, ahead));
    p->targetZ = p->posZ + float(mtSinMul(h, ahead));
}
