// Draw queues, update hooks and the 2D vertex transform.
#include <string>
#include <vector>

#include "prg/ui/core/ui_system.h"
#include "prg/ui/core/ui_xform.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Collects one character per drawn object, so comparing the string checks both which entries were
// drawn and in what order.
std::string g_drawn;

// Appends only the first character, so a pointer into the middle of a longer string serves as a
// one-letter name.
void drawName(void *object) { g_drawn += *static_cast<const char *>(object); }

class UiQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestReset();
        g_drawn.clear();
    }
    // The entry is given the pointer itself as its object, so the name must outlive the entry; the
    // callers pass string literals. The cast only drops const, as drawName just reads.
    UiDrawEntry *entry(const char *name)
    {
        UiDrawEntry *e = uiDrawEntryNew();
        EXPECT_EQ(uiDrawEntrySet(e, const_cast<char *>(name), drawName), 1);
        return e;
    }
};

TEST_F(UiQueue, LargerKeysDrawFirstAndEqualKeysKeepQueueOrder)
{
    const char *names = "abcdefgh";
    const float keys[] = {1, 5, 5, 3, 5, 0, 3, 9};
    // The letters sort as h (9), then b, c, e (5), d, g (3), a (1) and f (0). Letters with the
    // same key stay in the order they were queued here.
    for (int i = 0; i < 8; i++)
        uiDrawEntryQueue(entry(names + i), 1, keys[i]);
    EXPECT_EQ(uiDrawQueueFlush(1), 8);
    EXPECT_EQ(g_drawn, "hbcedgaf");
    EXPECT_EQ(uiDrawQueueGet(1)->count, 0);
}

TEST_F(UiQueue, QueueNumbersAboveThreeMeanQueueThree)
{
    UiDrawEntry *e = entry("x");
    ASSERT_EQ(uiDrawEntryQueue(e, 7, 1.0f), 1);
    EXPECT_EQ(e->queue, 3);
    EXPECT_EQ(uiDrawQueueGet(3)->count, 1);
    EXPECT_EQ(uiDrawQueueFlush(3), 1);
    EXPECT_EQ(g_drawn, "x");
}

TEST_F(UiQueue, NullArgumentsChangeNothing)
{
    UiDrawEntry *e = entry("a");
    // A refused set must leave the earlier object in place, which is why the entry still holds 'a'
    // below.
    EXPECT_EQ(uiDrawEntrySet(e, const_cast<char *>("b"), nullptr), 0);
    EXPECT_EQ(uiDrawEntrySet(nullptr, const_cast<char *>("b"), drawName), 0);
    EXPECT_EQ(*static_cast<const char *>(e->object), 'a');
    EXPECT_EQ(uiDrawEntryQueue(nullptr, 0, 1.0f), 0);
    EXPECT_EQ(uiUpdateHookAdd(nullptr, drawName), nullptr);
}

// Sort-array capacity classes: n = count + count/2 + 1 slots are needed;
// 26 up to 26, then 50, 74, ... A steady count keeps its array; an empty
// frame after use frees it.
TEST_F(UiQueue, SortArrayCapacityClasses)
{
    // For 17 entries, 17 + 8 + 1 = 26 slots just fit the first class; 18 need 28 and move up to
    // 50. Classes grow by 24, so 50 entries, needing 76, get 98.
    struct { int count, capacity; } cases[] = {{1, 26}, {17, 26}, {18, 50}, {33, 50}, {34, 74}, {50, 98}};
    for (const auto &c : cases)
        EXPECT_EQ(uiDrawQueueCapacityFor(c.count), c.capacity) << c.count;

    std::vector<UiDrawEntry *> es;
    for (int i = 0; i < 18; i++)
        es.push_back(entry("e"));
    for (UiDrawEntry *e : es)
        uiDrawEntryQueue0(e, 0);
    uiDrawQueueFlush(0);
    const UiDrawQueue *q = uiDrawQueueGet(0);
    EXPECT_EQ(q->capacity, 50);
    // Keeps the address as well as the capacity, since a new array of equal size would show only
    // in the pointer.
    UiDrawEntry **array = q->sortArray;
    // A flush empties the queue, so the entries must be queued again for the next frame.
    for (UiDrawEntry *e : es)
        uiDrawEntryQueue0(e, 0);
    uiDrawQueueFlush(0);
    EXPECT_EQ(q->sortArray, array) << "the same count allocates nothing";
    EXPECT_EQ(uiDrawQueueFlush(0), 0);
    EXPECT_EQ(q->sortArray, nullptr);
    EXPECT_EQ(q->capacity, 0);
    // Flushing once more with the array already freed must also draw nothing.
    EXPECT_EQ(uiDrawQueueFlush(0), 0);
}

int g_updates;
void countUpdate(void *) { g_updates++; }

TEST_F(UiQueue, UpdatePassRunsHooksOnlyAfterStartUp)
{
    g_updates = 0;
    char object = 0;
    // Adding the same object and function twice gives two separate hooks. Removing one leaves the
    // other running, so the total goes from 2 to 3.
    UiUpdateHook *a = uiUpdateHookAdd(&object, countUpdate);
    UiUpdateHook *b = uiUpdateHookAdd(&object, countUpdate);
    uiUpdateRunAll();
    EXPECT_EQ(g_updates, 2);
    uiUpdateHookRemove(a);
    uiUpdateRunAll();
    EXPECT_EQ(g_updates, 3);
    uiUpdateHookRemove(b);
    EXPECT_EQ(uiRunFlags(), 3u);
}

// A hook may remove itself, or another hook, while the pass runs.
UiUpdateHook *g_self, *g_other;
void removeSelfAndOther(void *)
{
    // Adding 10 keeps this hook's run apart from those of countUpdate, which add 1.
    g_updates += 10;
    uiUpdateHookRemove(g_self);
    uiUpdateHookRemove(g_other);
}

TEST_F(UiQueue, HooksRemovedDuringThePass)
{
    g_updates = 0;
    char object = 0;
    // Hooks run in the order they were added, so this one must come first to remove g_other before
    // its turn. The first pass then gives 10 + 1 from the last hook; if g_other still ran it would
    // be 12.
    g_self = uiUpdateHookAdd(&object, removeSelfAndOther);
    g_other = uiUpdateHookAdd(&object, countUpdate);
    UiUpdateHook *last = uiUpdateHookAdd(&object, countUpdate);
    uiUpdateRunAll();
    EXPECT_EQ(g_updates, 11) << "the removed hook is skipped, the one after it runs";
    uiUpdateRunAll();
    EXPECT_EQ(g_updates, 12);
    uiUpdateHookRemove(last);
}

TEST_F(UiQueue, UnqueuedEntriesAreNotDrawn)
{
    UiDrawEntry *a = entry("a"), *b = entry("b"), *c = entry("c");
    uiDrawEntryQueue(a, 2, 1);
    uiDrawEntryQueue(b, 2, 2);
    uiDrawEntryQueue(c, 2, 3);
    uiDrawEntryUnqueue(b);
    // Unqueuing an entry that is no longer queued changes nothing: the count drops from 3 to 2
    // only once.
    uiDrawEntryUnqueue(b);
    EXPECT_EQ(uiDrawQueueGet(2)->count, 2);
    EXPECT_EQ(uiDrawQueueFlush(2), 2);
    EXPECT_EQ(g_drawn, "ca");

    // An entry queued twice before the flush is drawn once, where it was
    // queued last.
    g_drawn.clear();
    uiDrawEntryQueue(a, 2, 1);
    uiDrawEntryQueue(b, 2, 2);
    // Queuing into another queue takes the entry off its old one, leaving b alone in queue 2 and a
    // alone in queue 1.
    uiDrawEntryQueue(a, 1, 5);
    EXPECT_EQ(uiDrawQueueGet(2)->count, 1);
    EXPECT_EQ(uiDrawQueueFlush(2) + uiDrawQueueFlush(1), 2);
    EXPECT_EQ(g_drawn, "ba");
}

// ---------------------------------------------------------------------------
// The 2D vertex transform

TEST(UiTransform, ScreenFormAndDepthClamp)
{
    uiTestReset();
    UiScreenVertex v;
    const float origin[4] = {0, 0, 5, 1};
    uiVertexToScreen(origin, &v);
    // Screen positions are in sixteenths around a centre of 2048, so the origin gives 2048 * 16 =
    // 32768.
    EXPECT_EQ(v.x, 32768);
    EXPECT_EQ(v.y, 32768);
    // Both offsets are whole numbers of sixteenths, so x and y can be compared exactly.
    const float below[4] = {1.5f, -2.25f, -100, 1};
    uiVertexToScreen(below, &v);
    EXPECT_EQ(v.x, (2048 + 1.5) * 16);
    EXPECT_EQ(v.y, (2048 - 2.25) * 16);
    EXPECT_EQ(v.viewDepth, g_uiScreen.nearI) << "depth below near is clamped";
    EXPECT_NEAR(v.depth, g_uiScreen.depthB, 1) << "the near distance maps to the far end of the range";
}

TEST(UiTransform, UnitScaleTakesThePlainPathAndRotationTurns)
{
    uiTestReset();
    const float verts[2][4] = {{10, 0, 3, 1}, {-4, 6, 3, 1}};
    const float off[4] = {1, 2, 0, 0}, unit[2] = {1, 1}, none[3] = {0, 0, 0};
    UiScreenVertex plain[2], scaled[2];
    uiTransformVerts(plain, verts, off, 2);
    // With unit scale and no rotation the general call must match the plain one to the last
    // sixteenth.
    uiTransformVertsRotScale(scaled, verts, off, unit, none, 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(plain[i].x, scaled[i].x);
        EXPECT_EQ(plain[i].y, scaled[i].y);
    }
    const float quarter[3] = {0, 0, 1.5707963f}, twice[2] = {2, 2};
    // No offset is passed, and the count of 1 means only scaled[0] may be checked afterwards.
    uiTransformVertsRotScale(scaled, verts, nullptr, twice, quarter, 1);
    // (10, 0) doubled and turned a quarter about z: (0, 20) in the row-vector convention.
    EXPECT_NEAR(scaled[0].x, 2048 * 16, 2);
    EXPECT_NEAR(scaled[0].y, (2048 + 20) * 16, 2);
}

TEST(UiTransform, TextureCoordinatesClamp)
{
    // 4096 stands for 1.0. With the offsets, the first pair becomes 1.5 and 0, the second 0.5 and
    // -0.25; the results are then limited to the range 0 to 1.
    const uint16_t uv[2][2] = {{4096, 2048}, {0, 1024}};
    const float off[2] = {0.5f, -0.5f};
    float out[2][2];
    uiUvFromShorts(out, uv, off, 2);
    EXPECT_EQ(out[0][0], 1.0f);
    EXPECT_EQ(out[0][1], 0.0f);
    EXPECT_EQ(out[1][0], 0.5f);
    EXPECT_EQ(out[1][1], 0.0f);
}

}  // namespace
