// Intrusive lists and the list-header pool.
#include <vector>

#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "tests/ui/ui_fixture.h"

namespace {

class UiListPool : public ::testing::Test {
protected:
    UiListNode nodes[4];
    UiList a{}, b{};

    void SetUp() override
    {
        uiTestReset();
        uiCellPoolForget();
        uiScreensForget();
        for (UiListNode &n : nodes)
            uiListNodeInit(&n, &n);
    }

    // The owners of a list from head to tail, as node indexes.
    std::vector<int> order(const UiList &l)
    {
        std::vector<int> out;
        for (UiListNode *n = l.first; n; n = n->next)
            out.push_back((int)(n - nodes));
        return out;
    }
};

TEST_F(UiListPool, InsertionsRemovalsAndMovesKeepCountsAndEnds)
{
    EXPECT_EQ(uiListPushBack(&a, &nodes[0]), &a);
    uiListPushBack(&a, &nodes[1]);
    uiListPushFront(&a, &nodes[2]);
    uiListInsertAfter(&nodes[2], &nodes[3]);
    EXPECT_EQ(order(a), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.last, &nodes[1]);

    // Pushing a node listed elsewhere moves it.
    uiListPushBack(&b, &nodes[3]);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(nodes[3].list, &b);

    // Moving within one list.
    uiListInsertBefore(&nodes[2], &nodes[1]);
    EXPECT_EQ(order(a), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(a.last, &nodes[0]);

    // Removing the only node empties the list; a second removal is refused.
    EXPECT_EQ(uiListRemove(&nodes[3]), &b);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.first, nullptr);
    EXPECT_EQ(b.last, nullptr);
    EXPECT_EQ(uiListRemove(&nodes[3]), nullptr);
    EXPECT_EQ(nodes[3].owner, &nodes[3]);
    EXPECT_EQ(uiListNext(&nodes[3]), nullptr);
}

TEST_F(UiListPool, RefusedInsertionsOnlyTakeTheNodeOffItsList)
{
    uiListPushBack(&a, &nodes[0]);
    uiListPushBack(&b, &nodes[1]);
    // Insert-first into a non-empty list.
    EXPECT_EQ(uiListInsertFirst(&a, &nodes[1]), nullptr);
    EXPECT_EQ(nodes[1].list, nullptr);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(a.count, 1);
    // Next to an unlisted anchor.
    uiListPushBack(&b, &nodes[2]);
    EXPECT_EQ(uiListInsertAfter(&nodes[3], &nodes[2]), nullptr);
    EXPECT_EQ(uiListInsertBefore(&nodes[3], &nodes[2]), nullptr);
    EXPECT_EQ(nodes[2].list, nullptr);
    EXPECT_EQ(b.count, 0);
    // Null everywhere.
    EXPECT_EQ(uiListPushBack(nullptr, &nodes[0]), nullptr);
    EXPECT_EQ(uiListRemove(nullptr), nullptr);
    EXPECT_EQ(uiRecGetWord0(nullptr), 0);
    EXPECT_EQ(uiListForEach(nullptr, [](UiListNode *) { return 0; }), 0);
}

int g_visits;
int32_t removeEach(UiListNode *n)
{
    g_visits++;
    uiListRemove(n);
    return 0;
}

TEST_F(UiListPool, ForEachStopsAtTheFirstNonZeroAndMayRemoveItsNode)
{
    for (UiListNode &n : nodes)
        uiListPushBack(&a, &n);
    EXPECT_EQ(uiListForEach(&a, [](UiListNode *) { return 1; }), 1);
    g_visits = 0;
    EXPECT_EQ(uiListForEach(&a, removeEach), 4);
    EXPECT_EQ(g_visits, 4);
    EXPECT_EQ(a.count, 0);
}

TEST_F(UiListPool, PoolGrowsByBlocksAndTrimsEmptyOnesEvery32ndRelease)
{
    std::vector<UiList *> lists;
    for (int i = 0; i < 62; i++)
        lists.push_back(uiListCreate());
    EXPECT_EQ(uiCellPoolGet()->total, 62);
    EXPECT_EQ(uiCellPoolGet()->free, 0);
    lists.push_back(uiListCreate());
    ASSERT_NE(lists.back(), nullptr);
    EXPECT_EQ(uiCellPoolGet()->total, 124);
    EXPECT_EQ(uiCellPoolGet()->blocks.count, 2);
    // Every header is distinct and zeroed.
    for (size_t i = 0; i < lists.size(); i++) {
        EXPECT_EQ(lists[i]->count, 0);
        for (size_t j = 0; j < i; j++)
            ASSERT_NE(lists[i], lists[j]);
    }
    for (UiList *l : lists)
        uiListFree(l);
    // 63 releases: the 32nd found no empty block, the 64th is still to come.
    EXPECT_EQ(uiCellPoolGet()->total, 124);
    EXPECT_EQ(uiCellPoolGet()->free, 124);
    int outside;
    uiCellFree(&outside);   // no block holds it, but it counts
    EXPECT_EQ(uiCellPoolGet()->total, 0);
    EXPECT_EQ(uiCellPoolGet()->blocks.count, 0);
}

TEST_F(UiListPool, ReleasingOneHeaderTwiceCountsItOnce)
{
    UiList *l = uiListCreate();
    UiList *keep = uiListCreate();
    uiListFree(l);
    uiListFree(l);
    EXPECT_EQ(uiCellPoolGet()->free, 61);
    // The freed cell is handed out again, the kept one is not.
    UiList *again = uiListCreate();
    EXPECT_EQ(again, l);
    EXPECT_NE(again, keep);
}

}  // namespace
