// The ceremony show's title panel: the resource list its logo index and
// kind choose, and the data set's share -- every logo's layout with the
// boxes and text slots the panel fills in each frame of its animation, and
// the title text in both languages -- and the panel built from it: which
// slot takes which text, the badge and the shown side's emblem in their
// boxes.  The data set's part is skipped without the build's data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/heap.h"
#include "prg/camera/show.h"
#include "prg/data/fixture.h"
#include "prg/game/show_panel.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_trace.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"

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

// A fresh heap; false when the build's data set is not there.
bool freshHeapWithDataSet()
{
    tkHeapFresh();
    uint32_t size = 0;
    void *probe = tkDataSetEntry("0_TEXT.AFS", 0, &size);
    bool there = probe != nullptr;
    memFree(probe);
    return there;
}

TEST(ShowPanel, EveryLogosLayoutAndTheTitleAreInTheDataSet)
{
    uint32_t size = 0;
    if (!freshHeapWithDataSet())
        GTEST_SKIP() << "no data set (build the data target)";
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

std::vector<int32_t> g_teamTextures;   // the match team textures the emblems ask for
UiTexRef *teamTexture(int32_t n, const float **, float *)
{
    g_teamTextures.push_back(n);
    return nullptr;
}

// The built panel: the title in slot 0, the competition's and the team's
// names in slots 1 and 2; on the plate the emblem of the shown side in box 1
// and the pack's first texture, 64 x 64 texels, as the badge in box 2.
TEST(ShowPanel, OpensWithTheTitleInItsSlotAndTheShownSidesEmblem)
{
    uint32_t size = 0;
    if (!freshHeapWithDataSet())
        GTEST_SKIP() << "no data set (build the data target)";
    ASSERT_TRUE(tkUiDataSetFonts(0));
    // The friendly's panel: logo 0, layout 0x10071, pack 19, message file 4,
    // registered beforehand.
    gameSettings.matchType = 0;
    rplShowSettings.resolvedKind = 5;
    // Each closing frees the panel's data, so each opening registers it again.
    uint32_t packId = uiLangResourceId(19);
    UiTexRef *badge = nullptr;
    auto registerData = [&] {
        void *layout = tkDataSetEntry("0_TEXT.AFS", 0x71, &size);
        ASSERT_NE(uiLayoutRegister(0x10071, layout, size, memGetCurrentArea(), nullptr), nullptr);
        void *msg = tkDataSetEntry("E_TEXT.AFS", uiLangMsgFile(4) & 0xffff, &size);
        ASSERT_NE(uiMsgParseFile(uiLangMsgFile(4), msg, size, memGetCurrentArea()), nullptr);
        memFree(msg);
        void *pack = tkDataSetEntry("E_TEXT.AFS", packId & 0xffff, &size);
        ASSERT_NE(pack, nullptr);
        UiTexPack *p = uiTexPackRegister(packId, pack, size, memGetCurrentArea(), nullptr);
        memFree(pack);
        ASSERT_TRUE(p && p->count > 0);
        badge = uiTexFind(uint32_t(p->ids[0]));
    };
    // The friendly's name lives in the system texts (entry 2 of the archive).
    void *names = tkDataSetEntry("E_TEXT.AFS", 2, &size);
    ASSERT_NE(uiMsgParseFile(0x30002, names, size, memGetCurrentArea()), nullptr);
    memFree(names);
    matchSetup.teamId[0] = 41;
    matchSetup.teamId[1] = 77;
    hudTeamTextureSourceSet(teamTexture);
    for (int32_t side : {1, 0}) {
        g_teamTextures.clear();
        rplShowSettings.teamSource = uint8_t(side);
        registerData();
        rplShowPanelDataStart();
        ASSERT_EQ(rplShowPanelDataReady(), 1) << side;
        ASSERT_EQ(rplShowPanelOpen(matchSetup.teamId[side]), 1) << side;
        UiSprite *sp = rplShowPanelSprite();
        ASSERT_NE(sp, nullptr);
        EXPECT_EQ(g_teamTextures, std::vector<int32_t>{hudTeamTextureNumber(side, 0)}) << side;
        std::vector<std::pair<int32_t, std::string>> texts;
        UiSpriteAttach *quads = nullptr;
        for (UiSpriteAttach *a = sp->attachFirst; a; a = a->next) {
            if (a->kind == UI_ATTACH_TEXT) {
                const char *t = uiTextGetString(uiSpriteAttachGetText(a));
                texts.push_back({a->id, t ? t : "(none)"});
            } else if (a->kind == UI_ATTACH_GROUP && a->id == 0) {
                quads = a;
            }
        }
        // (Without a database the team's name is empty.)
        const std::vector<std::pair<int32_t, std::string>> want = {
            {0, "Champions"}, {1, "Friendly Match"}, {2, hudTeamName(matchSetup.teamId[side])}};
        EXPECT_EQ(texts, want) << side;
        ASSERT_NE(quads, nullptr);
        UiQuad *emblem = hudAttachedQuad(quads, 0), *frame = hudAttachedQuad(quads, 1);
        ASSERT_TRUE(emblem && frame);
        EXPECT_EQ(frame->texture, badge);
        EXPECT_NE(emblem->texture, badge);
        // The badge's texel rectangle: (0, 0) to (64, 64), u and v in sixteenths.
        EXPECT_EQ(frame->uvs[0], 0u);
        EXPECT_EQ(frame->uvs[3], uint64_t(64 * 16) | uint64_t(64 * 16) << 16);
        // Each quad fills its own box, placed from the plate's corner.
        for (int32_t box : {1, 2}) {
            float r[4];
            hudBoxRect(r, sp, box, 0, nullptr);
            UiQuad *q = box == 1 ? emblem : frame;
            float v[16];
            uiQuadGetVertices(q, v);
            EXPECT_FLOAT_EQ(v[0], r[0]) << side << " box " << box;
            EXPECT_FLOAT_EQ(v[1], r[1]) << side << " box " << box;
        }
        rplShowPanelClose();
        EXPECT_EQ(rplShowPanelSprite(), nullptr);
    }
    hudTeamTextureSourceSet(nullptr);
    uiMsgUnload(0x30002);
}

}  // namespace
