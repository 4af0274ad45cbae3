// The points shop headless: the cursor over the leave row, the switches and
// the scrolling item rows; what may be chosen; the one-time purchase and
// its receipt; the bonus teams and the player cards bought one at a
// time; the switches turned off once everything is bought; and the host
// that stores the switches and saves the option file from the options
// item's sub-item 5.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fe_setup_fixture.h"
#include "gfx/gfx.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_shop.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/screen/scr_loading.h"

namespace {

enum : int32_t { SUB_SHOP = 5, ROW_LAST = FE_SHOP_ROWS - 1 };

class Shop : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        char tmpl[] = "/tmp/tl_shop_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        ASSERT_TRUE(savRootSet(m_root.c_str()));
        savReset();
        feOptionSaveStepReset();
        feShopReset();
        feShopInit();
    }
    void TearDown() override
    {
        feOptionsReset();
        feShopReset();
        uiCoverFree();
        savReset();
        savRootSet(nullptr);
        std::filesystem::remove_all(m_root);
        SetupLogic::TearDown();
    }
    static OptShopRecord &shop() { return *optShopRecord(); }
    static const FeShopState &st() { return feShopState(); }

    // One frame of the shop's run step with these codes: its answer.
    static int32_t press(int32_t move, int32_t action)
    {
        input(0, move, 0, action);
        return feShopInput();
    }
    static void toRow(int32_t row)
    {
        while (st().row < row)
            press(FE_MOVE_DOWN, 0);
        while (st().row > row)
            press(FE_MOVE_UP, 0);
    }
    // Frames of the open purchase with no input until the sub-screen waits.
    static void settle()
    {
        for (int32_t n = 0; n < 3; n++)
            press(0, 0);
    }

    std::string m_root;
};

// Down walks every row to 20, scrolling once the seventh item row is
// reached; up walks back, and neither end moves further.
TEST_F(Shop, CursorScrollsTheItemRowsAndStopsAtBothEnds)
{
    press(FE_MOVE_UP, 0);
    press(FE_MOVE_UP, 0);
    EXPECT_EQ(st().row, 0);
    struct Case {
        int32_t row, visible, top;
    } down[] = {{1, 0, 0}, {3, 0, 0}, {9, 6, 0}, {10, 6, 1}, {20, 6, 11}};
    for (const Case &c : down) {
        toRow(c.row);
        EXPECT_EQ(st().visibleRow, c.visible) << c.row;
        EXPECT_EQ(st().topItem, c.top) << c.row;
    }
    press(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().row, ROW_LAST);
    EXPECT_EQ(st().topItem, 11);
    Case up[] = {{14, 0, 11}, {13, 0, 10}, {3, 0, 0}, {2, 0, 0}};
    for (const Case &c : up) {
        toRow(c.row);
        EXPECT_EQ(st().visibleRow, c.visible) << c.row;
        EXPECT_EQ(st().topItem, c.top) << c.row;
    }
    // Cancel off row 0 goes there with the list at its top.
    toRow(12);
    EXPECT_EQ(press(0, FE_ACT_CANCEL), 0);
    EXPECT_EQ(st().row, 0);
    EXPECT_EQ(st().visibleRow, 0);
    EXPECT_EQ(st().topItem, 0);
}

// Rows 0-2 always; collections while the points cover the price; a
// one-time item also only while its flag is clear.
TEST_F(Shop, WhatMayBeChosen)
{
    struct Case {
        int32_t row, points, flag, can;
    } cases[] = {{0, 0, 0, 1},     {1, 0, 0, 1},    {2, 0, 0, 1},       {3, 499, 0, 0},  {3, 500, 0, 1},
                 {3, 500, 1, 0},   {15, 999, 0, 0}, {15, 1000, 1, 1},   {16, 150, 1, 1}, {16, 149, 0, 0},
                 {20, 9999, 0, 0}, {20, 10000, 0, 1}, {13, 100, 1, 0}};
    for (const Case &c : cases) {
        feShopInit();
        toRow(c.row);
        shop().points = c.points;
        shop().unlock = 0;
        if (c.row >= FE_SHOP_ITEM_ROW)
            feSetUnlocked(c.row - FE_SHOP_ITEM_ROW, c.flag);
        EXPECT_EQ(feShopCanSelect(), c.can) << c.row << " " << c.points;
    }
    // A refusal sounds the error and opens nothing.
    feShopInit();
    toRow(3);
    shop().points = 10;
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().lastCue, SD_ERROR);
    EXPECT_EQ(st().purchaseOpen, 0);
}

// A one-time item: the receipt shows; cancel closes it with nothing bought,
// decide buys it once.
TEST_F(Shop, OneTimeItemBoughtOnTheReceipt)
{
    shop().points = 1200;
    toRow(4);   // item 1, 500
    press(0, FE_ACT_DECIDE);
    ASSERT_EQ(st().purchaseOpen, 1);
    press(0, 0);
    EXPECT_EQ(st().receiptShown, 1);
    press(0, FE_ACT_CANCEL);
    EXPECT_EQ(st().purchaseOpen, 0);
    EXPECT_EQ(st().receiptShown, 0);
    EXPECT_EQ(shop().points, 1200);
    EXPECT_EQ(feIsUnlocked(1), 0);
    press(0, FE_ACT_DECIDE);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().purchaseOpen, 0);
    EXPECT_EQ(shop().points, 700);
    EXPECT_EQ(feIsUnlocked(1), 1);
    EXPECT_EQ(savOptionsChangedWord(), uint32_t(SAV_CHANGED_OPTIONS));
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().lastCue, SD_ERROR);
    EXPECT_EQ(shop().points, 700);
}

// With 150 points one card is bought; the second is refused.  An owned
// card is refused whatever the balance.
TEST_F(Shop, CardsBoughtOneByOne)
{
    shop().points = 150;
    toRow(FE_SHOP_ROW_CARDS);
    press(0, FE_ACT_DECIDE);
    settle();
    ASSERT_EQ(st().cardStep, 1);
    press(0, FE_ACT_DECIDE);
    ASSERT_EQ(st().cardStep, 2);
    EXPECT_EQ(st().receiptShown, 1);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(feGalleryIsSet(0), 1);
    EXPECT_EQ(shop().points, 0);
    EXPECT_EQ(st().cardStep, 1);
    press(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().cardRow, 1);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().lastCue, SD_ERROR);
    EXPECT_EQ(st().cardStep, 1);
    EXPECT_EQ(feGalleryIsSet(1), 0);
    shop().points = 5000;
    press(FE_MOVE_UP, 0);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().lastCue, SD_ERROR) << "card 0 is owned";
    press(0, FE_ACT_CANCEL);
    press(0, 0);
    EXPECT_EQ(st().purchaseOpen, 0);
    EXPECT_EQ(st().cardStep, 0);
}

// Opening the shop with every card owned sets the cards' flag; one card
// short leaves it clear.
TEST_F(Shop, OpeningWithEveryCardOwnedSetsTheCardFlag)
{
    for (int32_t c = 1; c < FE_CARDS; c++)
        feGallerySet(c);
    feShopInit();
    EXPECT_EQ(feIsUnlocked(13), 0);
    feGallerySet(0);
    feShopInit();
    EXPECT_EQ(feIsUnlocked(13), 1);
}

// Page 9 holds cards 90-95 and four empty cells the cursor skips; the
// pages wrap both ways; the last card bought sets flag 13 and closes.
TEST_F(Shop, CardPagesWrapAndTheLastPageSkipsEmptyCells)
{
    shop().points = 99999;
    toRow(FE_SHOP_ROW_CARDS);
    press(0, FE_ACT_DECIDE);
    settle();
    press(0, 256);   // page 0 back to 9
    ASSERT_EQ(st().cardPage, 9);
    for (int32_t cell = 0; cell < FE_SHOP_CARD_CELLS; cell++)
        EXPECT_EQ(st().pageCards[cell], 90 + cell);
    for (int32_t k = 0; k < 3; k++)
        press(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().cardRow, 3);
    press(FE_MOVE_RIGHT, 0);
    EXPECT_EQ(st().cardColumn, 0) << "card 98 does not exist";
    press(FE_MOVE_DOWN, 0);
    press(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().cardRow, 0) << "rows wrap";
    press(FE_MOVE_RIGHT, 0);
    ASSERT_EQ(st().cardColumn, 1);
    press(FE_MOVE_DOWN, 0);
    press(FE_MOVE_UP, 0);
    EXPECT_EQ(st().cardRow, 0) << "card 95 is alone in its column";
    press(0, 512);
    EXPECT_EQ(st().cardPage, 0);
    EXPECT_EQ(st().cardColumn, 1) << "the cell stays when it exists on the new page";
    // Page 8's card 89 has no cell on page 9: the cursor goes to (0, 0).
    press(0, 256);
    press(0, 256);
    ASSERT_EQ(st().cardPage, 8);
    for (int32_t k = 0; k < 4; k++)
        press(FE_MOVE_DOWN, 0);
    press(0, 512);
    EXPECT_EQ(st().cardColumn, 0);
    EXPECT_EQ(st().cardRow, 0);
    for (int32_t k = 0; k < 4; k++)
        press(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().cardRow, 4);
    press(FE_MOVE_RIGHT, 0);
    ASSERT_EQ(st().cardColumn, 0);
    // Everything but card 94 owned: buying it completes the collection.
    for (int32_t c = 0; c < FE_CARDS; c++)
        if (c != 94)
            feGallerySet(c);
    press(0, FE_ACT_DECIDE);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(feIsUnlocked(13), 1);
    EXPECT_EQ(st().cardStep, 3);
    press(0, 0);
    EXPECT_EQ(st().purchaseOpen, 0);
}

// Seven teams one by one; the seventh sets flag 12 and closes; row 15 may
// still be chosen, but every team is refused.
TEST_F(Shop, BonusTeamsBoughtOneByOne)
{
    shop().points = 7500;
    toRow(FE_SHOP_ROW_TEAMS);
    for (int32_t n = 0; n < FE_SHOP_TEAMS; n++) {
        if (!st().purchaseOpen) {
            press(0, FE_ACT_DECIDE);
            settle();
        }
        ASSERT_EQ(st().teamStep, 1) << n;
        EXPECT_EQ(st().teamCursor, n == 0 ? 0 : n - 1);
        if (n > 0) {
            press(0, FE_ACT_DECIDE);
            EXPECT_EQ(st().lastCue, SD_ERROR) << "team " << 57 + n - 1 << " is open";
            press(FE_MOVE_RIGHT, 0);
        }
        press(0, FE_ACT_DECIDE);
        press(0, FE_ACT_DECIDE);
        EXPECT_EQ(feIsBonusTeamOpen(57 + n), 1) << n;
        EXPECT_EQ(feIsUnlocked(12), n == FE_SHOP_TEAMS - 1 ? 1 : 0) << n;
    }
    EXPECT_EQ(shop().points, 500);
    EXPECT_EQ(st().teamStep, 3);
    press(0, 0);
    EXPECT_EQ(st().purchaseOpen, 0);
    shop().points = 5000;
    EXPECT_EQ(feShopCanSelect(), 1);
    press(0, FE_ACT_DECIDE);
    settle();
    for (int32_t n = 0; n < FE_SHOP_TEAMS; n++) {
        press(0, FE_ACT_DECIDE);
        EXPECT_EQ(st().lastCue, SD_ERROR) << n;
        EXPECT_EQ(st().teamStep, 1);
        press(FE_MOVE_LEFT, 0);
    }
    EXPECT_EQ(st().teamCursor, 6) << "seven steps left come round to the last team again";
    EXPECT_EQ(shop().points, 5000);
}

// With the price of one team the second is refused: no receipt, nothing
// bought, nothing paid.
TEST_F(Shop, TeamRefusedOnceThePointsRunOut)
{
    shop().points = 1000;
    toRow(FE_SHOP_ROW_TEAMS);
    press(0, FE_ACT_DECIDE);
    settle();
    press(0, FE_ACT_DECIDE);
    press(0, FE_ACT_DECIDE);
    ASSERT_EQ(feIsBonusTeamOpen(57), 1);
    ASSERT_EQ(shop().points, 0);
    press(FE_MOVE_RIGHT, 0);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(st().lastCue, SD_ERROR);
    EXPECT_EQ(st().teamStep, 1);
    EXPECT_EQ(st().receiptShown, 0);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(feIsBonusTeamOpen(58), 0);
    EXPECT_EQ(shop().points, 0);
}

// The purchase frame that sets the last flag turns both switch copies off;
// leaving by row 0 stores them so.
TEST_F(Shop, LastFlagTurnsTheSwitchesOff)
{
    shop().switchA = 1;
    shop().switchB = 1;
    feShopInit();
    for (int32_t n = 0; n < FE_UNLOCK_FLAGS - 1; n++)
        feSetUnlocked(n, 1);
    shop().points = 10000;
    toRow(ROW_LAST);
    press(0, FE_ACT_DECIDE);
    press(0, 0);
    EXPECT_EQ(st().switchA, 1);
    press(0, FE_ACT_DECIDE);
    EXPECT_EQ(feIsUnlocked(17), 1);
    EXPECT_EQ(st().switchA, 0);
    EXPECT_EQ(st().switchB, 0);
    EXPECT_EQ(shop().switchA, 1) << "the record waits for the leave";
}

class ShopHost : public Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        // The option file must exist first: the game options' child 1 saves it.
        feOptionsReset();
        g_feMainMenu.child = 1;
        for (int32_t n = 0; n < 300 && !(optionFile() && feOptionsState().seqStep == 0); n++) {
            feClearPadEvents();
            feOptionsScreen();
            gfxFadeStep();
        }
        ASSERT_TRUE(optionFile());
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.screen = FE_MENU_SUB_SCREEN;
        g_feMainMenu.subItem = SUB_SHOP;
    }
    // Frames of screen 11 with no input until `until` holds (at most 300).
    template <typename Until>
    static int32_t frames(Until until)
    {
        for (int32_t n = 0; n < 300; n++) {
            if (until())
                return n;
            feClearPadEvents();
            feMenuSubScreen();
            gfxFadeStep();
        }
        return -1;
    }
    static void hostPress(int32_t move, int32_t action)
    {
        input(0, move, 0, action);
        feMenuSubScreen();
    }
    bool optionFile() const { return std::filesystem::exists(m_root + "/save/folder1/option.sav"); }
};

// Leaving by row 0 stores switch A at +48 and switch B at +44 and writes
// the option file; leaving unchanged writes nothing.
TEST_F(ShopHost, LeaveRowStoresTheSwitchesAndSavesOnlyAChange)
{
    static_assert(offsetof(OptShopRecord, switchA) == 48 && offsetof(OptShopRecord, switchB) == 44);
    ASSERT_GE(frames([] { return g_fePanelResult == FE_PANEL_RESULT_NONE && feShopState().row == 1; }), 0);
    for (int32_t n = 0; n < 30; n++)
        feMenuSubScreen(), gfxFadeStep();
    hostPress(FE_MOVE_RIGHT, 0);   // switch A on
    hostPress(FE_MOVE_DOWN, 0);
    hostPress(FE_MOVE_RIGHT, 0);   // switch B on
    hostPress(0, FE_ACT_DECIDE);   // to row 0
    EXPECT_EQ(shop().switchA, 0) << "the record waits for the leave";
    hostPress(0, FE_ACT_DECIDE);   // leave storing
    EXPECT_EQ(g_fePanelResult, 2);
    ASSERT_GE(frames([] { return g_feMainMenu.screen == FE_MENU_PANEL; }), 0);
    EXPECT_EQ(shop().switchA, 1);
    EXPECT_EQ(shop().switchB, 1);
    EXPECT_TRUE(optionFile());
    EXPECT_EQ(savOptionsChangedWord(), 0u);

    auto stamp = std::filesystem::last_write_time(m_root + "/save/folder1/option.sav");
    g_feMainMenu.screen = FE_MENU_SUB_SCREEN;
    g_feMainMenu.subItem = SUB_SHOP;
    ASSERT_GE(frames([] { return feShopState().row == 1 && feShopState().switchA == 1; }), 0);
    for (int32_t n = 0; n < 30; n++)
        feMenuSubScreen(), gfxFadeStep();
    hostPress(FE_MOVE_UP, 0);
    hostPress(0, FE_ACT_DECIDE);
    ASSERT_GE(frames([] { return g_feMainMenu.screen == FE_MENU_PANEL; }), 0);
    EXPECT_EQ(std::filesystem::last_write_time(m_root + "/save/folder1/option.sav"), stamp);

    // Only switch A turned off: each copy goes to its own field.
    g_feMainMenu.screen = FE_MENU_SUB_SCREEN;
    g_feMainMenu.subItem = SUB_SHOP;
    ASSERT_GE(frames([] { return feShopState().row == 1 && feShopState().switchB == 1; }), 0);
    for (int32_t n = 0; n < 30; n++)
        feMenuSubScreen(), gfxFadeStep();
    hostPress(FE_MOVE_LEFT, 0);
    hostPress(FE_MOVE_UP, 0);
    hostPress(0, FE_ACT_DECIDE);
    ASSERT_GE(frames([] { return g_feMainMenu.screen == FE_MENU_PANEL; }), 0);
    EXPECT_EQ(shop().switchA, 0);
    EXPECT_EQ(shop().switchB, 1);
}

// Cancel on row 0 keeps the record's switches; the purchases of the visit
// (an item, a bonus team) stay made and reach the option file.
TEST_F(ShopHost, CancelKeepsTheSwitchesButNotThePurchases)
{
    shop().points = 1600;
    shop().switchA = 1;
    ASSERT_GE(frames([] { return feShopState().row == 1 && feShopState().switchA == 1; }), 0);
    for (int32_t n = 0; n < 30; n++)
        feMenuSubScreen(), gfxFadeStep();
    hostPress(FE_MOVE_RIGHT, 0);   // switch A off
    hostPress(FE_MOVE_DOWN, 0);
    hostPress(FE_MOVE_DOWN, 0);    // row 3, item 0
    hostPress(0, FE_ACT_DECIDE);
    hostPress(0, 0);
    hostPress(0, FE_ACT_DECIDE);
    EXPECT_EQ(feIsUnlocked(0), 1);
    while (feShopState().row < FE_SHOP_ROW_TEAMS)
        hostPress(FE_MOVE_DOWN, 0);
    hostPress(0, FE_ACT_DECIDE);
    for (int32_t n = 0; n < 3; n++)
        hostPress(0, 0);
    hostPress(0, FE_ACT_DECIDE);
    hostPress(0, FE_ACT_DECIDE);   // team 57
    hostPress(0, FE_ACT_CANCEL);
    hostPress(0, 0);
    EXPECT_EQ(feIsBonusTeamOpen(57), 1);
    hostPress(0, FE_ACT_CANCEL);   // to row 0
    hostPress(0, FE_ACT_CANCEL);   // leave
    EXPECT_EQ(g_fePanelResult, 1);
    ASSERT_GE(frames([] { return g_feMainMenu.screen == FE_MENU_PANEL; }), 0);
    EXPECT_EQ(shop().switchA, 1);
    EXPECT_TRUE(optionFile());

    savReset();
    std::memset(static_cast<void *>(optData()), 0, sizeof(OptionData));
    for (int32_t n = 0; n < 20 && !optFileStartupCheck(); n++) {
    }
    EXPECT_EQ(shop().points, 100);
    EXPECT_EQ(feIsUnlocked(0), 1);
    EXPECT_EQ(feIsBonusTeamOpen(57), 1);
    EXPECT_EQ(shop().switchA, 1);
}

}  // namespace
