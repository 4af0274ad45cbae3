// The ceremony show's cast: the list of 25 slots that every shot
// addresses, its ordering by a shot's cast script, the level-code-2
// exchange, the preparation before the first shot (the model layer's work
// is the game's castStep service), the release after the last, and the
// actors' appearance times and routines.
#include "prg/camera/show_cast.h"
#include "prg/camera/show.h"
#include "prg/camera/show_local.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "prg/match/core/records.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

enum : int32_t { GROUP_BYTES = 5, HEADER_BYTES = 5, HALF = 11, SQUAD = 22, SHORT_COUNT = 13, FULL_COUNT = 22,
                 PREP_STEPS = 7 };
constexpr float SCALE_CLOSE = 0.03f;

// Both are slot indices. The running start moves up as runs are settled, so slots before it are
// already claimed by earlier groups of the script.
struct Range {
    int32_t first, end, start;   // [first, end), running start
};

PlayerObject **slots() { return rplShow.cast; }

void moveTo(int32_t from, int32_t to)
{
    // The actor at `from` moves to `to`; those between shift by one.
    PlayerObject **c = slots();
    PlayerObject *a = c[from];
    if (from > to)
        for (int32_t i = from; i > to; i--)
            c[i] = c[i - 1];
    else
        for (int32_t i = from; i < to; i++)
            c[i] = c[i + 1];
    c[to] = a;
}

// The sort is stable, so actors of equal height keep the order they were filled in. An actor
// without a model counts as height 0 and comes to the front.
void sortStretch(int32_t first, int32_t end)
{
    std::stable_sort(slots() + first, slots() + end,
                     [](const PlayerObject *a, const PlayerObject *b) { return rplCastHeight(a) < rplCastHeight(b); });
}

// The search begins at the running start, so a captain an earlier group has already gathered is
// not found again. Without a match the first unclaimed slot stands in.
int32_t findCaptain(const Range &r)
{
    for (int32_t i = r.start; i < r.end; i++)
        if (rplCastCaptain(slots()[i]))
            return i;
    return r.start;
}

// `end` is the end of the last range, so with two ranges the search runs on from range 0 through
// the whole of range 1.
int32_t findId(int32_t id, const Range &r0, int32_t end)
{
    for (int32_t i = r0.start; i < end; i++)
        if (slots()[i] && slots()[i]->id == id)
            return i;
    return r0.start;
}

// The first pass's run in one range: where it begins, then moved to the
// running start.
void gather(Range &r, int32_t x, int32_t n)
{
    int32_t begin;
    if (x >= r.start && x < r.end) {
        begin = x;
    } else {
        // The anchor lies outside this range's unclaimed part, so only its height is used: the run
        // is taken around the first actor at least that tall.
        uint8_t tall = rplCastHeight(slots()[x]);
        begin = -1;
        for (int32_t i = r.start; i < r.end; i++)
            if (rplCastHeight(slots()[i]) >= tall) {
                // With n = 3 and the match at slot 6 the run begins at 6 - 2 = 4 and covers 4 to
                // 6.
                begin = std::max(r.start, i - (n + 1) / 2);
                break;
            }
        // Nobody here is tall enough, so the run is the last n slots, the tallest ones if the
        // range was sorted.
        if (begin < 0)
            begin = std::max(r.start, r.end - n);
    }
    // A run that would pass the end is pulled back, and its first actor moves with it. With end
    // 11, n = 3 and begin 10, the actor at 10 goes to 8, those at 8 and 9 shift up, and the run is
    // 8 to 10.
    if (begin + n > r.end) {
        int32_t at = std::max(r.start, r.end - n);
        moveTo(begin, at);
        begin = at;
    }
    // Each move shifts only the slots between the running start and the actor moved, so the next
    // actor of the run is still at begin + k + 1.
    for (int32_t k = 0; k < n && begin + k < r.end; k++)
        moveTo(begin + k, r.start + k);
    r.start = std::min(r.end, r.start + n);
}

// The second pass: the run at the running start rotated to its target.
void target(Range &r, int32_t to, int32_t n)
{
    // A target behind the running start, or one whose run would pass the end, leaves the run where
    // it is.
    if (to == r.start || to < r.start || to + n > r.end) {
        r.start = std::min(r.end, r.start + n);
        return;
    }
    // The last (to - start) actors come round to the front. With start 0, target 4 and end 11,
    // slots 7 to 10 fill 0 to 3 and the run begins at 4. The next group's run follows it directly,
    // at the new running start.
    std::rotate(slots() + r.start, slots() + r.end - (to - r.start), slots() + r.end);
    r.start = to + n;
}

PlayerObject *player(int32_t n) { return &motPlayers[n]; }

// Preparation step 0 and 6's own work: the squad's places in the list and
// the heights the show stages them with.
void assignSquad()
{
    RplShowState &s = rplShow;
    for (int32_t n = 1; n <= SQUAD; n++) {
        PlayerObject *p = player(n);
        bool shown = n <= HALF || n == 13;
        p->motion->shown = shown ? 1 : 0;
        p->side = uint8_t((n - 1) / HALF);
        p->facing = p->heading = uint16_t(p->side * 0x8000);
    }
    s.playerCount = SHORT_COUNT;
}

// Works on slots, so the cast must be ordered first; that ordering also reads the heights before
// they are overwritten here. With playerCount 13, slots 8 to 12 keep their own height, and slots
// from 13 on take the fixed weight as well.
void castHeights()
{
    RplShowState &s = rplShow;
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        bool staged = slot < 8 || slot >= s.playerCount;
        ModelObject *m = s.cast[slot] ? mdlActorModel(s.cast[slot]) : nullptr;
        if (!staged || !m)
            continue;
        // The body shape is made from the look, so the look takes the
        // stage's height too, or the drawn body would keep the old one.
        m->appearance.height = m->look.height = 183;
        if (slot >= s.playerCount)
            m->appearance.weight = m->look.weight = 73;
        mdlApplyBodyShape(m);
    }
}

// Routines: a window {from, to} (to 0: the whole motion) looped `reps`
// times (0 forever) after `wholeFirst` plays of the whole motion.
struct RoutineRow {
    uint16_t from, to;
    uint8_t  reps, wholeFirst, type12Only;
};
// Indexed by routine number. The row {316, 348, 0, 3, 0} plays the whole motion three times and
// then loops 316 to 348 without end; {34, 78, 8, 0, 0} stops looping at the eighth arrival at 78,
// and the motion runs on.
const RoutineRow kRoutines[RPL_ROUTINE_COUNT] = {
    {0, 0, 0, 0, 0},      {894, 1094, 0, 0, 0}, {0, 0, 0, 0, 0},   {900, 1094, 10, 0, 1},
    {316, 348, 0, 3, 0},  {318, 448, 0, 2, 0},  {326, 440, 0, 2, 0}, {0, 0, 0, 0, 1},
    {230, 260, 15, 0, 0}, {156, 198, 15, 0, 0}, {34, 78, 8, 0, 0},  {40, 80, 100, 0, 0},
    {0, 48, 100, 0, 0},   {0, 0, 0, 0, 0},      {0, 0, 0, 0, 0},   {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
};

// Routine progress of one cast slot. `count` is the number of finished passes, and `done` stops
// the window routine until the slot is placed or reset again.
struct SlotRun {
    const RplShowPlacement *place;
    uint16_t count;
    uint8_t  done, randomPhase, walkReps, pick;
};
SlotRun s_slots[RPL_SHOW_SLOTS];

enum : uint16_t { WALK = 808, RANDOM_SPEED = 1664, STAGE_DEPTH = 1000, STAGE_CUE = 694 };
struct RandomPick {
    uint16_t motion;
    float    phase;
    uint16_t frame;
};
const RandomPick kPicks[9] = {{1434, 0.5882f, 90}, {1435, 0.2058f, 70}, {1436, 0.3823f, 86},
                              {1437, 0.3529f, 34}, {1438, 0.4411f, 74}, {1439, 0.4411f, 90},
                              {1440, 0.7647f, 90}, {1441, 0.7647f, 86}, {1442, 0.4117f, 86}};

// Index of the last frame. A motion without frames gives 0 instead of wrapping below zero.
float motionEnd(const MotionInstance *mi)
{
    uint32_t n = motFrameCount(mi->motionId);
    return float(n > 0 ? n - 1 : 0);
}

void windowRoutine(SlotRun &r, const RoutineRow &row, MotionInstance *mi)
{
    if (r.done || (row.type12Only && rplShow.type != 12)) {
        r.done = 1;
        return;
    }
    bool whole = r.count < row.wholeFirst || row.to == 0;
    float end = whole ? motionEnd(mi) : float(row.to);
    // A whole pass also ends when the motion reports itself finished, even if its time has not
    // reached the last frame.
    if (mi->time < end && !(whole && motIsFinished(mi)))
        return;
    r.count++;
    // `count` includes the opening whole plays, so they are added to the limit. With reps 0 the
    // limit is never tested and the loop goes on.
    if (row.reps && r.count >= uint16_t(row.reps + row.wholeFirst)) {
        r.done = 1;
        return;
    }
    bool nextWhole = r.count < row.wholeFirst || row.to == 0;
    mi->time = nextWhole ? 0.0f : float(row.from);
    mi->frameNo = 0;
}

// Alternates between the walk and a motion from kPicks: any other motion plays to its end, then
// the walk starts with a newly drawn length and successor.
void randomRoutine(SlotRun &r, PlayerObject *p, MotionInstance *mi)
{
    if (mi->motionId != WALK) {
        if (!motIsFinished(mi) && mi->time < motionEnd(mi))
            return;
        motStart(mi, WALK, 0.0f);
        // moveActors moves only actors whose speed is not 0, so the walk has to bring its own.
        p->speed = RANDOM_SPEED;
        r.walkReps = uint8_t(1 + sysRandomBelow(3));
        r.pick = uint8_t(sysRandomBelow(9));
        return;
    }
    const RandomPick &k = kPicks[r.pick % 9];
    float at = k.phase * motionEnd(mi);
    // All walks but the last play in full; the last is left at the pick's phase. A freshly placed
    // slot has walkReps 0 and pick 0, so its first walk is cut at 0.5882 of its length and goes
    // into motion 1434.
    if (r.walkReps > 1) {
        if (mi->time >= motionEnd(mi)) {
            r.walkReps--;
            mi->time = 0.0f;
        }
        return;
    }
    if (mi->time < at)
        return;
    motStart(mi, k.motion, float(k.frame));
    if (k.motion == 1440 || k.motion == 1442)
        mi->rate *= 0.5f;
}

void runRoutine(int32_t slot, PlayerObject *p)
{
    SlotRun &r = s_slots[slot];
    uint32_t routine = r.place ? r.place->routine : 0;
    MotionInstance *mi = p->motion.get();
    switch (routine) {
    case RPL_ROUTINE_NONE: return;
    case RPL_ROUTINE_MOTION_808:
        if (mi->motionId == WALK)
            windowRoutine(r, kRoutines[RPL_ROUTINE_WHOLE], mi);
        return;
    case RPL_ROUTINE_RANDOM: randomRoutine(r, p, mi); return;
    // The actor waits at STAGE_DEPTH until the motion in slot 1 reaches STAGE_CUE, then stands at
    // height 0. Motions are stepped before routines run, so the time is set back to 0 every frame
    // of the wait to hold the first pose.
    case RPL_ROUTINE_STAGE: {
        PlayerObject *first = rplShow.cast[1];
        bool up = first && first->motion->time >= float(STAGE_CUE);
        p->posY = up ? 0.0f : float(STAGE_DEPTH);
        if (!up)
            mi->time = 0.0f;
        return;
    }
    case RPL_ROUTINE_VANISH:
        if (motIsFinished(mi) && rplShowServices.actorShow)
            rplShowServices.actorShow(p, 0, -1);
        return;
    default:
        if (routine < RPL_ROUTINE_COUNT)
            windowRoutine(r, kRoutines[routine], mi);
        return;
    }
}

}  // namespace

uint8_t rplCastHeight(const PlayerObject *p)
{
    const ModelObject *m = p ? mdlActorModel(p) : nullptr;
    return m ? m->appearance.height : 0;
}
float rplCastBodyScale(const PlayerObject *p)
{
    const ModelObject *m = p ? mdlActorModel(p) : nullptr;
    return m ? m->bodyScale : 1.0f;
}
// Gives 0xff without a model, so that such an actor is not taken for one of kind 0.
uint8_t rplCastKind(const PlayerObject *p)
{
    const ModelObject *m = p ? mdlActorModel(p) : nullptr;
    return m ? m->kind : 0xff;
}
bool rplCastModelExists(const PlayerObject *p)
{
    const ModelObject *m = p ? mdlActorModel(p) : nullptr;
    return m && m->state != MDL_STATE_NONE;
}
uint8_t rplCastCaptain(const PlayerObject *p)
{
    const ModelObject *m = p ? mdlActorModel(p) : nullptr;
    return m ? m->captain : 0;
}

// Rebuilds the list from the players each time, so the result does not depend on the previous
// shot. The first pass packs each group's run at the front of its range in script order; the
// second spreads the runs out to their target slots.
void rplShowCastOrder(const int8_t *script)
{
    RplShowState &s = rplShow;
    uint8_t flags = uint8_t(script[0]);
    int32_t count = std::min<int32_t>(s.playerCount, SQUAD);
    bool halves = flags & RPL_CAST_HALVES, first = flags & RPL_CAST_SORT_FIRST, second = flags & RPL_CAST_SORT_SECOND;
    Range r[2];
    int32_t ranges = 1;
    if (halves) {
        // An odd sum puts players 12 to 22 in the first half. Team source 1 with ends not swapped
        // does so; with ends swapped the sum is 2 and players 1 to 11 come first.
        bool odd = ((rplShowSettings.teamSource + gameSettings.endsSwapped) & 1) != 0;
        for (int32_t i = 0; i < HALF; i++) {
            s.cast[i] = player((odd ? HALF : 0) + i + 1);
            s.cast[HALF + i] = player((odd ? 0 : HALF) + i + 1);
        }
        if (first)
            sortStretch(0, HALF);
        if (second)
            sortStretch(HALF, SQUAD);
        r[0] = {0, HALF, 0};
        r[1] = {HALF, SQUAD, HALF};
        ranges = 2;
    } else {
        for (int32_t n = 1; n <= SQUAD; n++)
            s.cast[n - 1] = player(n);
        if (first && second)
            sortStretch(0, count);
        else if (first)
            sortStretch(0, HALF);
        else if (second)
            sortStretch(HALF, std::max<int32_t>(HALF, count));
        // Exactly one sort flag splits the list at slot 11, so the sorted and unsorted parts are
        // gathered separately. A count of 13 makes the second range 11 to 13; a count below 11
        // makes it empty rather than reversed.
        if (first != second) {
            r[0] = {0, HALF, 0};
            r[1] = Range{HALF, std::max<int32_t>(HALF, count), HALF};
            ranges = 2;
        } else {
            r[0] = {0, count, 0};
        }
    }
    const int8_t *groups = script + HEADER_BYTES;
    for (const int8_t *g = groups; *g != RPL_CAST_END; g += GROUP_BYTES) {
        int32_t x;
        if (g[0] == RPL_CAST_CAPTAIN_R1 && ranges == 2)
            x = findCaptain(r[1]);
        else if (g[0] == RPL_CAST_CAPTAIN_R1 || g[0] == RPL_CAST_CAPTAIN_R0)
            x = findCaptain(r[0]);
        else
            x = findId(g[0], r[0], r[ranges - 1].end);
        for (int32_t k = 0; k < ranges; k++)
            if (g[3 + k] > 0)
                gather(r[k], x, g[3 + k]);
    }
    // The second pass must begin at the same slots as the first and read the groups in the same
    // order, because the packed runs are told apart only by their position.
    for (int32_t k = 0; k < ranges; k++)
        r[k].start = r[k].first;
    for (const int8_t *g = groups; *g != RPL_CAST_END; g += GROUP_BYTES)
        for (int32_t k = 0; k < ranges; k++)
            if (g[3 + k] > 0)
                target(r[k], g[1 + k], g[3 + k]);
    for (int32_t i = 0; i < RPL_SHOW_EXTRAS; i++)
        s.cast[RPL_SHOW_FIRST_EXTRA + i] = &rplShowExtras[i];
}

// A shown keeper in a slot with level code 2 changes places with an actor who is neither keeper
// nor captain and whose slot has another code. The set-up calls this for each half separately, so
// exchanges stay within a half.
void rplShowCastReorder(int32_t first, int32_t end, const uint8_t *shown)
{
    if (!shown)
        return;
    end = std::min(end, RPL_SHOW_FIRST_EXTRA + 1);
    PlayerObject **c = slots();
    for (int32_t i = first; i < end; i++) {
        if (!c[i] || !shown[i * 2] || shown[i * 2 + 1] != 2 || rplCastKind(c[i]) != MDL_KIND_KEEPER)
            continue;
        // The first candidate within 0.03 of the keeper's body scale wins; failing that, the first
        // candidate of any scale. For a keeper of 1.02, 1.00 is close and 0.98 is not.
        int32_t any = -1, close = -1;
        for (int32_t j = first; j < end && close < 0; j++) {
            if (!c[j] || shown[j * 2 + 1] == 2 || rplCastKind(c[j]) == MDL_KIND_KEEPER || rplCastCaptain(c[j]))
                continue;
            if (any < 0)
                any = j;
            if (std::fabs(rplCastBodyScale(c[j]) - rplCastBodyScale(c[i])) <= SCALE_CLOSE)
                close = j;
        }
        int32_t with = close >= 0 ? close : any;
        if (with >= 0)
            std::swap(c[i], c[with]);
    }
}

// Called until it returns 1. Sequences from 8 up finish in one call with 22 players; the others
// need at least seven calls, one for each step.
int32_t rplShowPrepareCast()
{
    RplShowState &s = rplShow;
    const RplShowServices &v = rplShowServices;
    bool short_ = (s.sequence & RPL_SHOW_SEQ_MASK) < 8;
    if (!short_) {
        s.playerCount = FULL_COUNT;
        if (v.castStep)
            v.castStep(-1);
        rplShowCastOrder(rplShowBuiltInCast);
        s.subState = 0;
        return 1;
    }
    if (s.subState == 0)
        assignSquad();
    // A step that is not ready is asked for again on the next call. At step 0 assignSquad then
    // runs again too, which only writes the same values.
    if (v.castStep && !v.castStep(s.subState))
        return 0;
    if (++s.subState < PREP_STEPS)
        return 0;
    // Ordering reads heights from the models, so it waits until the last step is through.
    rplShowCastOrder(rplShowBuiltInCast);
    castHeights();
    for (int32_t n = 1; n <= SQUAD; n++) {
        motStart(player(n)->motion.get(), MOT_ID_REST, 0.0f);
        player(n)->motion->shown = 0;
    }
    s.subState = 0;
    return 1;
}

void rplShowRelease()
{
    RplShowState &s = rplShow;
    if ((s.sequence & RPL_SHOW_SEQ_MASK) >= 8)
        return;
    for (int32_t n = 1; n <= SQUAD; n++) {
        // With playerCount 13, players 14 to 19 are hidden and the rest shown. The flags are set
        // before castRelease runs and all cleared after it.
        player(n)->motion->shown = (n > s.playerCount && n < 20) ? 0 : 1;
        motStart(player(n)->motion.get(), MOT_ID_REST, 0.0f);
    }
    if (rplShowServices.castRelease)
        rplShowServices.castRelease(0);
    for (int32_t n = 1; n <= SQUAD; n++)
        player(n)->motion->shown = 0;
}

// Keeps the pointer, so the record must outlive the shot. An actor with an appear time is hidden
// here, which is why the set-up calls this after its own actorShow.
void rplShowPlaced(int32_t slot, const RplShowPlacement *r)
{
    if (slot < 0 || slot >= RPL_SHOW_SLOTS)
        return;
    s_slots[slot] = SlotRun{};
    s_slots[slot].place = r;
    if (r && r->appear && rplShowServices.actorShow && rplShow.cast[slot])
        rplShowServices.actorShow(rplShow.cast[slot], 0, -2);
}

// Unlike a new placement, this keeps the record and does not hide the actor again.
void rplShowRoutineReset(int32_t slot)
{
    if (slot >= 0 && slot < RPL_SHOW_SLOTS)
        s_slots[slot] = SlotRun{s_slots[slot].place, 0, 0, 0, 0, 0};
}

void rplShowActorsAppear()
{
    RplShowState &s = rplShow;
    float step = motTimeStep > 0.0f ? motTimeStep : 1.0f;
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        PlayerObject *p = s.cast[slot];
        if (!p || !p->motion->shown)
            continue;
        const RplShowPlacement *r = s_slots[slot].place;
        if (r && r->appear) {
            // The appear time is in motion frames and is turned into shot frames: 60 at a time
            // step of 0.5 is shot frame 120. Until then the routine does not run either.
            uint32_t at = uint32_t(float(r->appear) / step);
            if (s.shotFrames < at)
                continue;
            // The show call is repeated for rplShowFps() frames and then stops, so a routine that
            // hides the actor later is not overruled.
            if (s.shotFrames < at + rplShowFps() && rplShowServices.actorShow)
                rplShowServices.actorShow(p, 1, -2);
        }
        runRoutine(slot, p);
    }
}
