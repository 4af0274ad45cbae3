// The ceremony show's title panel: the resource list its logo index and
// kind choose, and the data set's share -- every logo's layout with the
// boxes and text slots the panel fills in each frame of its animation, and
// the title text in both languages.  The data set's part is skipped
// without the build's data.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/heap.h"
#include "prg/camera/show.h"
#include "prg/game/show_panel.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/support/testkit.h"

namespace {

struct Entry {
    int32_t kind, id, area;
};

TEST(ShowPanel, ResourceListFollowsTheLogoAndKind)
{
    struct Row {
        int32_t logo, kind;
        bool hudLoaded;
        std::vector<Entry> want;
    };
    const Row rows[] = {
        {0, 5, false, {{UI_RES_TEXPACK, 34, 4}, {UI_RES_TEXPACK, 19, 1}, {UI_RES_MSGFILE, 4, 1}, {UI_RES_LAYOUT, 0x10071, 1}}},
        {14, 23, true, {{UI_RES_TEXPACK, 31, 1}, {UI_RES_MSGFILE, 4, 1}, {UI_RES_LAYOUT, 0x10070, 1}}},
        {13, 20, true, {{UI_RES_TEXPACK, 28, 1}, {UI_RES_MSGFILE, 4, 1}, {UI_RES_LAYOUT, 0x1006f, 1}}},
        {17, 30, true, {{UI_RES_TEXPACK, 25, 1}, {UI_RES_MSGFILE, 4, 1}, {UI_RES_LAYOUT, 0x10074, 1}}},
    };
    for (const Row &r : rows) {
        UiResourceEntry list[RPL_SHOW_PANEL_MAX_RESOURCES];
        int32_t n = rplShowPanelResources(r.logo, r.kind, r.hudLoaded, list);
        ASSERT_EQ(n, int32_t(r.want.size())) << r.logo;
        for (int32_t i = 0; i < n; i++) {
            EXPECT_EQ(list[i].kind, r.want[size_t(i)].kind) << r.logo << " " << i;
            EXPECT_EQ(list[i].id, r.want[size_t(i)].id) << r.logo << " " << i;
            EXPECT_EQ(list[i].area, r.want[size_t(i)].area) << r.logo << " " << i;
        }
    }
}

std::set<int32_t> boxesOf(const UiLayCell *c)
{
    std::set<int32_t> s;
    for (int32_t i = 0; i < c->boxCount; i++)
        s.insert(c->boxes.get()[i].id);
    return s;
}

TEST(ShowPanel, EveryLogosLayoutAndTheTitleAreInTheDataSet)
{
    tkHeapFresh();
    uint32_t size = 0;
    void *probe = tkDataSetEntry("0_TEXT.AFS", 0, &size);
    if (!probe)
        GTEST_SKIP() << "no data set (build the data target)";
    memFree(probe);
    for (int32_t logo = 0; logo < 18; logo++) {
        uint32_t id = rplShowPanelLayout(logo);
        void *data = tkDataSetEntry("0_TEXT.AFS", id & 0xffff, &size);
        ASSERT_NE(data, nullptr) << logo;
        const char *why = nullptr;
        UiLayout *l = uiLayoutRegister(id, data, size, memGetCurrentArea(), &why);
        ASSERT_NE(l, nullptr) << logo << " " << (why ? why : "");
        const UiLayAnim *a = uiLayoutGetAnim(l, 0);
        ASSERT_NE(a, nullptr) << logo;
        for (int32_t f = 0; f < a->frameCount; f++) {
            const UiLayCell *c = uiLayoutGetCell(l, uiLayoutGetFrame(l, 0, f)->cell);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(boxesOf(c), (std::set<int32_t>{0, 1, 2})) << logo << " frame " << f;
            std::set<int32_t> slots;
            for (int32_t i = 0; i < c->slotCount; i++) {
                const UiLaySlot &s = c->slots.get()[i];
                slots.insert(s.id);
                if (s.id == 0) {
                    EXPECT_EQ(uint32_t(s.msg), 0x2b0000u) << logo;
                }
            }
            EXPECT_EQ(slots, (std::set<int32_t>{0, 1, 2})) << logo << " frame " << f;
        }
        uiLayoutUnload(id);   // frees the adopted data
    }
    const char *archives[2] = {"E_TEXT.AFS", "S_TEXT.AFS"};
    const char *titles[2] = {"Champions", "Campeones"};
    for (int32_t lang = 0; lang < 2; lang++) {
        void *msg = tkDataSetEntry(archives[lang], 13, &size);
        ASSERT_NE(msg, nullptr) << lang;
        ASSERT_NE(uiMsgParseFile(0x3000d, msg, size, memGetCurrentArea()), nullptr) << lang;
        const char *t = uiMsgGetText(0x2b0000);
        EXPECT_STREQ(t ? t : "", titles[lang]);
        uiMsgUnload(0x3000d);
        memFree(msg);
    }
}

}  // namespace
