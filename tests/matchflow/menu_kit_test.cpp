// The in-match menu kit: the element builder, the player status icons, the
// slot formats, the outline colours and the controller's side.
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"
#include "tests/matchflow/menu_fixture.h"

namespace {

class MenuKit : public MenuTest {};

UiLayout *menuLayout() { return uiLayoutFind(0x1015E); }

// Rows that share an animation share its sprite; every kind-6 row has one
// of its own; an empty text id takes a slot, a missing one none; a later
// row addresses a kind-6 sprite by 128 + n.
TEST_F(MenuKit, OneSpritePerAnimationAndOnePerOwnSprite)
{
    const MenuElementDesc desc[] = {
        {0, MFL_EL_BOX, 2},           {0, MFL_EL_TEXT, 2},         {0, MFL_EL_TEXT, MFL_EL_EMPTY},
        {0, MFL_EL_TEXT, MFL_EL_NONE}, {2, MFL_EL_SPRITE, MFL_EL_NONE}, {2, MFL_EL_SPRITE, MFL_EL_NONE},
        {1, MFL_EL_TEXT, MFL_EL_EMPTY}, {MFL_EL_NO_ANIM, MFL_EL_TEXT, 0}, {129, MFL_EL_QUAD, MFL_EL_EMPTY},
    };
    UiSprite *store[8] = {};
    MenuSpriteList list{0, 8, store};
    MenuTextSlot slots[9] = {};
    uint8_t scratch[MFL_BUILD_SCRATCH];
    int32_t n = mflMenuBuildElements(&list, slots, scratch, menuLayout(), desc, 9);
    // Sprites: animation 0, two own sprites of animation 2 and the null of
    // the row without an animation; animation 1 has only an empty row and
    // makes none.
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(scratch[0], 0);
    EXPECT_EQ(scratch[1], 128);
    EXPECT_EQ(scratch[2], 129);
    EXPECT_EQ(scratch[3], 255);
    EXPECT_NE(store[1], nullptr);
    EXPECT_NE(store[1], store[2]);
    EXPECT_EQ(store[3], nullptr);
    // Slots: the text of slot 2, the empty one, the empty one of animation
    // 1; the quad row has no real box id and takes none.
    ASSERT_EQ(n, 3);
    EXPECT_NE(uiSpriteAttachGetText(slots[0].attach), nullptr);
    EXPECT_EQ(slots[1].attach, nullptr);
    EXPECT_EQ(slots[0].colour, MFL_PAL_SLOT_TEXT);
    EXPECT_EQ(slots[0].row, 0);
    mflMenuSpritesDestroy(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(store[0], nullptr);
}

// A record the engine's injury query reads as class c (1 light, 2 long).
MatchPlayerRecord injuredOfClass(int32_t c)
{
    MatchPlayerRecord r{};
    for (uint8_t severity = 0; severity <= 5; severity++)
        for (uint8_t grade = 3; grade <= 5; grade++) {
            r.injury = MtInjuryRecord{0, severity, grade};
            if (mtInjuryClass(&r) == c)
                return r;
        }
    ADD_FAILURE() << "no record of injury class " << c;
    return r;
}

TEST_F(MenuKit, StatusIconByAvailabilityInjuryAndCondition)
{
    MatchPlayerRecord &r = mtPlayerRecords[0][3];
    struct Case {
        MatchPlayerRecord base;
        uint8_t outOfAction, condition;
        int32_t icon;
    };
    MatchPlayerRecord healthy{}, light = injuredOfClass(1), serious = injuredOfClass(2), kind2{};
    kind2.injury = MtInjuryRecord{0, 0, 2};
    const Case cases[] = {
        {light, 1, 4, MFL_ICON_UNAVAILABLE},   // unavailable whatever the injury
        {light, 0, 4, 11},                     // class 1 whatever the condition
        {serious, 0, 0, 12},
        {kind2, 0, 3, 8},                      // injury kind 2: condition + 5
        {healthy, 0, 3, 3},
        {healthy, 0, 0, 0},
    };
    for (const Case &c : cases) {
        r = c.base;
        r.outOfAction = c.outOfAction;
        r.condition = c.condition;
        EXPECT_EQ(mflPlayerStatusIcon(0, 3), c.icon) << c.icon;
    }
    EXPECT_EQ(mflPlayerStatusIcon(2, 3), 0);
    EXPECT_EQ(mflPlayerStatusIcon(0, 32), 0);
}

// A slot's text used as a format takes only the conversion the call gives,
// within 64 bytes; any other % prints as it stands.
TEST_F(MenuKit, FormatsTakeOnlyTheirOwnConversion)
{
    struct Case {
        const char *format;
        int32_t value;
        const char *out;
    };
    const Case cases[] = {
        {"Controller %d", 2, "Controller 2"},
        {"%03d min", 7, "007 min"},
        {"%s %d", 5, "%s 5"},            // a string conversion with an integer: printed as text
        {"%d%% %d", 9, "9% %d"},         // one value, one conversion
        {"100%", 1, "100%"},
        {"%n%p%d", 4, "%n%p4"},
        {"%----------------d!", 3, "%----------------d!"},   // longer than any conversion: text
    };
    for (const Case &c : cases) {
        char out[MFL_FORMAT_MAX];
        mflFormatInt(out, sizeof out, c.format, c.value);
        EXPECT_STREQ(out, c.out) << c.format;
    }
    char out[MFL_FORMAT_MAX];
    mflFormatStr(out, sizeof out, "%d: %s", "Home");
    EXPECT_STREQ(out, "%d: Home");
    std::string longText(100, 'a');
    mflFormatStr(out, sizeof out, "%s", longText.c_str());
    EXPECT_EQ(std::strlen(out), size_t(MFL_FORMAT_MAX - 1));
}

TEST_F(MenuKit, OutlineIndexAlreadyRememberedChangesNothing)
{
    const MenuElementDesc desc[] = {{0, MFL_EL_TEXT, 2}};
    UiSprite *store[2] = {};
    MenuSpriteList list{0, 2, store};
    MenuTextSlot slot[1] = {};
    ASSERT_EQ(mflMenuBuildElements(&list, slot, nullptr, menuLayout(), desc, 1), 1);
    UiText *t = uiSpriteAttachGetText(slot[0].attach);
    ASSERT_NE(t, nullptr);
    mflMenuTextSetOutline(slot, MFL_PAL_OUTLINE_CURRENT);
    EXPECT_EQ(slot[0].colour, MFL_PAL_OUTLINE_CURRENT);
    // Planting another outline under the remembered index: the setter sees
    // the index unchanged and leaves the text alone.
    uint8_t planted[4] = {1, 2, 3, 4};
    std::memcpy(t->outlineColour1, planted, 4);
    mflMenuTextSetOutline(slot, MFL_PAL_OUTLINE_CURRENT);
    EXPECT_EQ(std::memcmp(t->outlineColour1, planted, 4), 0);
    mflMenuTextSetOutline(slot, MFL_PAL_OUTLINE_OTHER);
    EXPECT_EQ(slot[0].colour, MFL_PAL_OUTLINE_OTHER);
    mflMenuSpritesDestroy(&list);
}

int32_t netOn() { return 1; }
int32_t netClient() { return 0; }

TEST_F(MenuKit, ControllerSideFromSlotsSideBytesOrNetwork)
{
    mtPadSlots[0].port = 3;
    mtPadSlots[0].team = 1;
    gameSettings.sideController[0] = 5;
    EXPECT_EQ(mflControllerSide(3), 1);
    EXPECT_EQ(mflControllerSide(5), 0);
    EXPECT_EQ(mflControllerSide(6), -1);
    // In a network game the local side, whatever the controller.
    MtNetService saved = mtNet;
    mtNet.isActive = netOn;
    mtNet.isHost = netClient;
    EXPECT_EQ(mflControllerSide(6), 1);
    EXPECT_EQ(mflControllerSide(3), 1);
    mtNet = saved;
}

}  // namespace
