// The ceremony show's tables: competition kind -> show, the ten shot
// sequences, the fifteen shots with their cast scripts and shown lists,
// the file and motion variants, and the title panel's packs and layouts.
#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"

#include <initializer_list>

#include "prg/motion/actor.h"

namespace {

// Constant data and small lookups that drive a staged show. A competition kind is turned by
// rplShowKindOf into a type, a sequence number and a presenter set; the sequence number picks a
// step list through rplShowSequence, and each step names a shot that rplShowShotOf resolves to its
// row. A row may carry a set-up hook, which moves, turns, hides or shows the objects in
// rplShow.cast, so the cast has to be filled before a hook can have an effect. The remaining
// functions map type, prop set, logo or kind to numbers and keep no state.
struct KindRow {
    uint8_t type, sequence, presenterSet;
};
// Marks a kind without a show in the type column; the other two columns of such a row are filler
// that rplShowKindOf does not hand out.
enum : uint8_t { NO_SHOW = 0xff };
// Indexed by competition kind, so the row order is fixed. Kind 13 gives type 17, sequence 6 and
// presenter set 0, while kind 7 has no show.
const KindRow kKinds[RPL_SHOW_KINDS] = {
    {5, 0, 7},  {4, 2, 1},  {1, 2, 2},  {2, 2, 3},  {3, 2, 4},  {6, 2, 0},  {6, 2, 0},  {NO_SHOW, 0, 0},
    {6, 2, 0},  {5, 0, 7},  {4, 2, 1},  {7, 1, 8},  {7, 1, 8},  {17, 6, 0}, {14, 5, 0}, {19, 5, 0},
    {16, 5, 0}, {15, 5, 0}, {18, 5, 0}, {11, 2, 9}, {9, 2, 9},  {NO_SHOW, 0, 0}, {NO_SHOW, 0, 0},
    {10, 3, 10}, {8, 3, 10}, {NO_SHOW, 0, 0}, {NO_SHOW, 0, 0}, {NO_SHOW, 0, 0}, {NO_SHOW, 0, 0},
    {13, 4, 5}, {12, 7, 6},
};

#define S(shot, in, out) {rplShowShotStep, shot, 1, in, out}
// A null step function closes a list. No length is stored, so every list needs this entry last,
// the empty one included.
#define END {nullptr, 0, 0, 0, 0}
const RplShowStepRecord kSeq0[] = {S(0, 80, 32), S(1, 88, 72), S(2, 48, 16), S(3, 32, 32), S(4, 32, 0),
                                   S(5, 0, 0),   S(7, 0, 0),   S(8, 0, 16),  S(9, 16, 0),  S(10, 0, 0),
                                   S(11, 0, 68), S(12, 40, 32), S(13, 32, 120), END};
const RplShowStepRecord kSeq1[] = {S(1, 88, 72), S(2, 48, 16), S(3, 32, 32), S(4, 32, 0), S(5, 0, 0),
                                   S(7, 0, 0),   S(8, 0, 16),  S(9, 16, 0),  S(10, 0, 0), S(11, 0, 68),
                                   S(12, 40, 120), END};
const RplShowStepRecord kSeq2[] = {S(1, 80, 40), S(2, 48, 16), S(3, 32, 32), S(4, 16, 0), S(5, 0, 0),
                                   S(7, 0, 0),   S(8, 0, 16),  S(9, 32, 0),  S(10, 0, 0), S(11, 0, 46),
                                   S(14, 100, 120), END};
// Kinds 23 and 24 use this short list, which enters at shot 4 and stops after shot 8. Like every
// list that has steps, it ends on 120.
const RplShowStepRecord kSeq3[] = {S(4, 80, 0), S(5, 0, 0), S(7, 0, 0), S(8, 0, 120), END};
const RplShowStepRecord kSeq4[] = {S(0, 80, 32), S(1, 88, 72), S(2, 48, 16), S(3, 32, 16), S(4, 16, 0),
                                   S(5, 0, 0),   S(7, 0, 0),   S(8, 0, 16),  S(9, 16, 0),  S(10, 0, 0),
                                   S(11, 0, 60), S(13, 32, 120), END};
const RplShowStepRecord kSeq5[] = {S(0, 80, 48), S(13, 32, 120), END};
const RplShowStepRecord kSeq6[] = {S(0, 80, 48), S(14, 100, 120), END};
const RplShowStepRecord kSeq7[] = {S(0, 80, 40), S(1, 80, 72), S(4, 32, 0), S(5, 0, 0), S(7, 0, 0),
                                   S(8, 0, 16),  S(9, 16, 0),  S(10, 0, 0), S(11, 0, 68), S(14, 100, 120), END};
const RplShowStepRecord kSeqEmpty[] = {END};
#undef S
#undef END
// The position here is the sequence number stored in kKinds, so reordering this array means
// changing that column too.
const RplShowStepRecord *const kSequences[RPL_SHOW_SEQUENCES] = {kSeq0, kSeq1, kSeq2, kSeq3, kSeq4,
                                                                 kSeq5, kSeq6, kSeq7, kSeqEmpty, kSeqEmpty};

// Cast scripts: the header's flags byte and four unused bytes, then groups.
const int8_t kCastNone[] = {0, 0, 0, 0, 0, RPL_CAST_END};
const int8_t kCast2[] = {2, 0, 0, 0, 0, -1, 0, 0, 4, 0, 19, 4, 0, 2, 0, RPL_CAST_END};
const int8_t kCast3[] = {2, 0, 0, 0, 0, -1, 0, 0, 4, 0, 5, 9, 0, 2, 0, RPL_CAST_END};
const int8_t kCast4[] = {2, 0, 0, 0, 0, -1, 1, 0, 3, 0, RPL_CAST_END};
const int8_t kCast9[] = {2, 0, 0, 0, 0, -1, 1, 0, 4, 0, RPL_CAST_END};
const int8_t kCast12[] = {2, 0, 0, 0, 0, RPL_CAST_END};

// Shown lists, built from the slots each shot shows.
struct ShownList {
    // Two bytes per slot: a shown flag, then a level. Slot 22 at level 3 is pairs[44] = 1 and
    // pairs[45] = 3.
    uint8_t pairs[RPL_SHOW_SLOTS * 2];
};
// Both ends are inclusive, so a single slot repeats its number, as in {22, 22, 3}.
struct ShownRange {
    uint8_t first, last, level;
};
constexpr ShownList shown(std::initializer_list<ShownRange> ranges)
{
    // Value-initialised, so a slot outside all ranges stays not shown at level 0.
    ShownList l{};
    for (const ShownRange &r : ranges)
        for (int32_t s = r.first; s <= r.last; s++) {
            l.pairs[s * 2] = 1;
            l.pairs[s * 2 + 1] = r.level;
        }
    return l;
}
// Being constexpr, these lists are built at compile time, and a range that runs past the last slot
// fails to compile instead of writing out of bounds.
constexpr ShownList kShown0 = shown({{0, 7, 0}});
constexpr ShownList kShown1 = shown({{19, 20, 1}});
constexpr ShownList kShown2 = shown({{4, 5, 0}, {7, 7, 0}, {19, 20, 1}, {22, 22, 3}});
constexpr ShownList kShown3 = shown({{4, 7, 0}, {9, 10, 0}});
constexpr ShownList kShown4 = shown({{1, 11, 0}, {19, 20, 1}, {22, 22, 3}});
constexpr ShownList kShown9 = shown({{1, 11, 0}, {19, 20, 1}});
constexpr ShownList kShown12 = shown({{0, 10, 0}});
constexpr ShownList kShown14 = shown({{0, 12, 0}});

// The names carry the first shot that uses a placement, but the values run 0-8 without gaps:
// PLACE_9 is 5. Shots 4-8 share one placement and shots 9-11 another.
enum : uint8_t { PLACE_0, PLACE_1, PLACE_2, PLACE_3, PLACE_4, PLACE_9, PLACE_12, PLACE_13, PLACE_14 };

// Declared ahead because kShots stores the addresses of these hooks before their bodies appear.
void setupLower();
void setupSlot22();
void setupFaceAway();
void setupRaised();
void setupLeave();
void setupReturn();

// The row position is the shot number used by the sequences and by rplShowCameraIndex. A null last
// field means the shot has no set-up hook.
const RplShowShot kShots[RPL_SHOW_SHOTS] = {
    {PLACE_0, 0x10022, 0, 7.5f, 0, 1, 0, kCastNone, kShown0.pairs, nullptr},
    {PLACE_1, 0x10023, 3, 5.6f, 2, 1, 0, kCastNone, kShown1.pairs, nullptr},
    {PLACE_2, 0x10024, 6, 18.2f, 3, 1, 0, kCast2, kShown2.pairs, setupLower},
    {PLACE_3, 0x10025, 9, 5.4f, 4, 1, 0, kCast3, kShown3.pairs, nullptr},
    {PLACE_4, 0x10026, 12, 8.5f, 5, 1, 0, kCast4, kShown4.pairs, setupSlot22},
    {PLACE_4, 0x10026, 15, 2.4f, 5, 2, 0, kCast4, kShown4.pairs, setupSlot22},
    {PLACE_4, 0x10026, 18, 3.9f, 5, 3, 0, kCast4, kShown4.pairs, setupSlot22},
    {PLACE_4, 0x10026, 21, 2.8f, 5, 3, 0, kCast4, kShown4.pairs, setupFaceAway},
    {PLACE_4, 0x10026, 24, 7.0f, 5, 4, 0, kCast4, kShown4.pairs, setupSlot22},
    {PLACE_9, 0x10029, 27, 3.5f, 10, 4, 0, kCast9, kShown9.pairs, setupRaised},
    {PLACE_9, 0x10029, 30, 2.2f, 10, 4, 0, kCast9, kShown9.pairs, setupLeave},
    {PLACE_9, 0x10029, 33, 5.6f, 10, 4, 0, kCast9, kShown9.pairs, setupReturn},
    {PLACE_12, 0x10035, 48, 6.5f, 13, 2, 0, kCast12, kShown12.pairs, nullptr},
    {PLACE_13, 0x10036, 51, 4.9f, 14, 2, 0, kCast12, kShown12.pairs, nullptr},
    {PLACE_14, 0x10034, 45, 11.5f, 0, 2, 0, kCastNone, kShown14.pairs, nullptr},
};

// The set-up hooks: heights of the cast and slots that leave or return.
enum : uint16_t { FACE_AWAY = 0xc000 };
constexpr float LOWER = 40.3f, RAISED = 79.8f;

PlayerObject *slot(int32_t s) { return rplShow.cast[s]; }

void setupLower()
{
    // Adds to the current height, unlike the hooks below that assign one. Running it twice on the
    // same placement would shift the cast by 80.6.
    for (PlayerObject *p : rplShow.cast)
        if (p)
            p->posY += LOWER;
}
void slot22Lowered()
{
    if (slot(22))
        slot(22)->posY = -LOWER;
}
// Shots 4-6 and 8.  The type-12 placement comes first: placing sets every
// height to the ground, so the stage's height is set on top of it.
void setupSlot22()
{
    rplShowType12Placement(RPL_SHOW_TABLE_TYPE12_FEATURE);
    slot22Lowered();
}
void setupFaceAway()
{
    // Slots 4-11 get the same angle in both fields, so facing and heading agree. Empty slots are
    // skipped.
    for (int32_t s = 4; s <= 11; s++)
        if (slot(s))
            slot(s)->facing = slot(s)->heading = FACE_AWAY;
    slot22Lowered();
}
// Shot 9: the stage raised and its presenters lowered to it (after the
// type-12 placement, as in shot 4).
void setupRaised()
{
    rplShowType12Placement(RPL_SHOW_TABLE_TYPE12_LATE);
    if (slot(22))
        slot(22)->posY = RAISED;
    if (slot(0))
        slot(0)->posY = -RAISED;
}
// Shared by the two hooks below so that whoever is hidden in shot 10 is shown again in shot 11. A
// slot added for only one of them would stay hidden or never leave.
const uint8_t kLeaving[] = {1, 2, 3, 9, 19, 20};
void setupLeave()
{
    for (uint8_t s : kLeaving)
        if (slot(s) && rplShowServices.actorShow)
            rplShowServices.actorShow(slot(s), 0, -1);
}
void setupReturn()
{
    for (uint8_t s : kLeaving)
        if (slot(s) && rplShowServices.actorShow)
            rplShowServices.actorShow(slot(s), 1, -1);
}

}  // namespace

const int8_t rplShowBuiltInCast[] = {2, 0, 0, 0, 0, -1, 0, 0, 4, 0, RPL_CAST_END};

bool rplShowKindOf(int32_t kind, uint8_t *type, uint8_t *sequence, uint8_t *presenterSet)
{
    // The range test must come first, since it guards the table read. On false the three outputs
    // are left untouched, so callers have to check the result before using them.
    if (kind < 0 || kind >= RPL_SHOW_KINDS || kKinds[kind].type == NO_SHOW)
        return false;
    *type = kKinds[kind].type;
    *sequence = kKinds[kind].sequence;
    *presenterSet = kKinds[kind].presenterSet;
    return true;
}

const RplShowStepRecord *rplShowSequence(int32_t sequence)
{
    // An unknown number yields the empty list, not null, so the result can be walked without a
    // check.
    return sequence >= 0 && sequence < RPL_SHOW_SEQUENCES ? kSequences[sequence] : kSeqEmpty;
}

const RplShowShot *rplShowShotOf(int32_t shot)
{
    return shot >= 0 && shot < RPL_SHOW_SHOTS ? &kShots[shot] : nullptr;
}

int32_t rplShowFileVariant(int32_t type, int32_t propSet)
{
    // Only prop sets 5 and 10 have file variants; any other set gets 0 for every type.
    if (propSet != 5 && propSet != 10)
        return 0;
    bool five = propSet == 5;
    switch (type) {
    case 5: case 10: case 11: return five ? 4 : 6;
    case 7: case 19: return five ? 5 : 7;
    case 12: return five ? 8 : 10;
    case 13: return five ? 7 : 9;
    case 16: case 18: return five ? 17 : 15;
    case 0: case 4: case 17: return 0;
    // Types 1, 2, 3, 6, 8, 9, 14 and 15 land here and get 6 or 8, while 20 and above get 0.
    default: return type >= 20 ? 0 : (five ? 6 : 8);
    }
}

int32_t rplShowMotionVariant(int32_t type, int32_t propSet)
{
    if (propSet == 13)
        return type == 7 ? 1 : type == 13 ? 2 : 0;
    // The numbers have meaning only together with the prop set: type 13 is variant 2 in set 13 but
    // 3 in set 14.
    if (propSet == 14) {
        switch (type) {
        case 5: return 1;
        case 13: return 3;
        case 16: case 18: return 4;
        case 19: return 2;
        default: return 0;
        }
    }
    return 0;
}

int32_t rplShowCameraIndex(int32_t shot, int32_t type)
{
    const RplShowShot *s = rplShowShotOf(shot);
    if (!s)
        return -1;
    // Each shot has three consecutive cameras, chosen by type modulo 3. Shot 4 with type 5 gives
    // 12 + 2 = 14.
    int32_t index = s->cameraBase + type % 3;
    // Type 12 has its own cameras for shots 9-11, nine places on: shot 10 gives 30 + 0 + 9 = 39.
    if (type == 12 && shot >= 9 && shot <= 11)
        index += 9;
    return index;
}

int32_t rplShowPanelPack(int32_t logoIndex, int32_t resolvedKind)
{
    static const int8_t kPacks[18] = {19, 23, 22, 17, 33, 24, 21, 20, 32, 18, 14, 15, 16, -1, -1, 26, 27, 25};
    // Logos 13 and 14 hold -1 in the table, so they take the same path as an index out of range:
    // the pack then depends on the kind.
    int32_t pack = logoIndex >= 0 && logoIndex < 18 ? kPacks[logoIndex] : -1;
    if (pack >= 0)
        return pack;
    if (resolvedKind == 20)
        return 28;
    if (resolvedKind == 23 || resolvedKind == 25 || resolvedKind == 26)
        return 31;
    return resolvedKind == 24 ? 30 : 29;
}

uint32_t rplShowPanelLayout(int32_t logoIndex)
{
    // Logos 1-14 map to 0x10063-0x10070. The formula cannot be extended to 15, because that would
    // give 0x10071, the default layout; hence the separate cases below.
    if (logoIndex >= 1 && logoIndex <= 14)
        return 0x10062u + uint32_t(logoIndex);
    switch (logoIndex) {
    case 15: return 0x10072;
    case 16: return 0x10073;
    case 17: return 0x10074;
    default: return 0x10071;
    }
}
