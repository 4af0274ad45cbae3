// The save controller: operation life cycle and result codes, the option
// file with its start-up check, registered byte-image kinds, the network
// defaults swap and the transfer image.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "save_fixture.h"
#include "plat/plat_sys.h"

namespace {

OptionData &live() { return *optData(); }

std::unique_ptr<OptionData> copyOf(const OptionData &d)
{
    std::unique_ptr<OptionData> c(new OptionData);
    std::memcpy(c.get(), &d, sizeof d);
    return c;
}

bool same(const OptionData &a, const OptionData &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Changes one byte of a file in place.
void patchFile(const std::string &p, long at, uint8_t value)
{
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(char(value));
}

}  // namespace

using SaveCtrl = SaveDir;

TEST_F(SaveCtrl, OptionsSavedAndLoadedAreByteIdenticalAndClearTheChangeWord)
{
    EXPECT_EQ(savOptionsChanged(), 0);
    optGameOptions()[0] = 3;
    optSoundOptions()[2] = 9;
    savMarkOptionsChanged(SAV_CHANGED_KITS);
    EXPECT_EQ(savOptionsChanged(), 0);   // no option file yet

    ASSERT_EQ(savOpStart(41, 0), 1);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    EXPECT_EQ(savOptionsChangedWord(), 0u);
    EXPECT_EQ(savOptionsChanged(), 0);
    EXPECT_TRUE(std::filesystem::exists(path(1, "option.sav")));
    std::unique_ptr<OptionData> saved = copyOf(live());

    optGameOptions()[0] = 5;
    live().s.players[100].shirtName[0] = 'Q';
    ASSERT_EQ(savOpStart(40, 0), 1);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    EXPECT_TRUE(same(live(), *saved));
    EXPECT_EQ(savOptionsChanged(), 0);

    live().s.stadium[4][0] ^= 1;
    EXPECT_EQ(savOptionsChanged(), 0);
    savMarkOptionsChanged(SAV_CHANGED_STADIUM_NAMES);
    EXPECT_EQ(savOptionsChanged(), 1);

    // A restart: the controller starts afresh, the start-up check builds
    // the defaults and then finds the saved options.
    savReset();
    std::memset(&live(), 0, sizeof(OptionData));
    int calls = 0;
    while (!optFileStartupCheck() && calls < 20)
        calls++;
    EXPECT_LT(calls, 20);
    EXPECT_EQ(optFileStartupStatus(), SAV_OK);
    EXPECT_TRUE(same(live(), *saved));
    EXPECT_EQ(optGameOptions()[0], 3);
    EXPECT_EQ(savOptionsChanged(), 0);
    EXPECT_EQ(optFileStartupCheck(), 1);   // done stays done
}

TEST_F(SaveCtrl, StartRunStateAndResultCodes)
{
    EXPECT_EQ(savOpRun(), 1);   // nothing requested
    EXPECT_EQ(savOpState(), 0);
    for (int op : {0, -1, 64, 50, 31})
        EXPECT_EQ(savOpStart(op, 0), 0) << op;

    ASSERT_EQ(savOpStart(41, 0), 1);
    EXPECT_EQ(savOpState(), 41);
    EXPECT_EQ(savOpStart(40, 0), 0);   // one is waiting
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(savOpState(), 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    EXPECT_STREQ(savLastError(), "");

    // A missing file loads nothing and changes nothing.
    savFolderSelect(5);
    optGameOptions()[0] = 2;
    std::unique_ptr<OptionData> before = copyOf(live());
    ASSERT_EQ(savOpStart(40, 0), 1);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(savGetResult(), SAV_RESULT_NONE);
    EXPECT_EQ(savLastStatus(), SAV_MISSING);
    EXPECT_TRUE(same(live(), *before));

    // A write that fails keeps the previous file and reports 1.
    savFolderSelect(1);
    std::vector<char> old;
    {
        std::ifstream in(path(1, "option.sav"), std::ios::binary);
        old.assign(std::istreambuf_iterator<char>(in), {});
    }
    platSetWriteFailure(true);   // as on a full disc
    ASSERT_EQ(savOpStart(39, 0), 1);
    EXPECT_EQ(runToEnd(), 1);
    platSetWriteFailure(false);
    EXPECT_EQ(savGetResult(), SAV_RESULT_WRITE_FAILED);
    EXPECT_EQ(savLastStatus(), SAV_IO_ERROR);
    EXPECT_STRNE(savLastError(), "");
    std::ifstream in(path(1, "option.sav"), std::ios::binary);
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(in), {}), old);
}

// A save screen that takes a few frames to choose, scripted by the test.
namespace {
struct ScriptedScreens {
    int     chooseFrames = 3;
    int32_t answer = 1;      // 1 choose, -1 cancel
    int32_t folder = 6;
    int     shown = 0;
    int     exits = 0;
    int32_t keptAtExit = -1;
} g_screen;

int32_t scriptedChoose(int32_t, int32_t, int32_t *folder)
{
    if (--g_screen.chooseFrames > 0)
        return 0;
    *folder = g_screen.folder;
    return g_screen.answer;
}
int32_t scriptedShow(int32_t, int32_t)
{
    g_screen.shown++;
    return 1;
}
void scriptedExit(int32_t keep)
{
    g_screen.exits++;
    g_screen.keptAtExit = keep;
}
const SavScreenOps s_scripted = {scriptedChoose, scriptedShow, scriptedExit};
}  // namespace

TEST_F(SaveCtrl, ScreensChooseTheFolderOrCancel)
{
    g_screen = ScriptedScreens{};
    savScreenOpsSet(&s_scripted);
    savScreenKeepResources(1);
    ASSERT_EQ(savOpStart(41, 0), 1);
    EXPECT_EQ(savOpRun(), 0);
    EXPECT_EQ(savOpStart(41, 0), 0);   // running
    EXPECT_EQ(savOpState(), 41);
    EXPECT_EQ(savOpRun(), 0);
    EXPECT_EQ(savOpRun(), 1);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    EXPECT_TRUE(std::filesystem::exists(path(6, "option.sav")));
    EXPECT_EQ(g_screen.shown, 1);
    EXPECT_EQ(g_screen.exits, 1);
    EXPECT_EQ(g_screen.keptAtExit, 1);
    EXPECT_EQ(savScreenKeepResourcesGet(), 0);   // that exit cleared it
    EXPECT_EQ(savFolderSelected(), 6);           // the option file's folder

    g_screen = ScriptedScreens{};
    g_screen.answer = -1;
    g_screen.folder = 2;
    ASSERT_EQ(savOpStart(39, 0), 1);
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_EQ(savGetResult(), SAV_RESULT_NONE);
    EXPECT_FALSE(std::filesystem::exists(path(2, "option.sav")));
    EXPECT_EQ(g_screen.shown, 0);
    EXPECT_EQ(g_screen.exits, 1);
    EXPECT_EQ(g_screen.keptAtExit, 0);
}

// A damaged option file keeps the data in memory and reports why; at
// start-up the defaults stay, or the next sound folder is taken.
TEST_F(SaveCtrl, DamagedOptionFilesKeepTheDataAndReportIt)
{
    optGameOptions()[0] = 4;
    ASSERT_EQ(savOpStart(41, 0), 1);
    runToEnd();
    const std::string file = path(1, "option.sav");
    const long size = long(std::filesystem::file_size(file));
    std::filesystem::copy_file(file, root + "/good.sav");
    auto restore = [&] {
        std::filesystem::copy_file(root + "/good.sav", file, std::filesystem::copy_options::overwrite_existing);
    };

    struct Case {
        const char *what;
        long        at;          // byte to change, or -1 to cut the file
        int32_t     result;
        SavStatus   status;
    } cases[] = {
        {"body byte", size / 2, SAV_RESULT_DAMAGED, SAV_BAD_SUM},
        {"stored sum", 4, SAV_RESULT_DAMAGED, SAV_BAD_SUM},
        {"truncated", -1, SAV_RESULT_DAMAGED, SAV_TRUNCATED},
        {"version", 6, SAV_RESULT_VERSION, SAV_BAD_VERSION},
    };
    for (const Case &c : cases) {
        restore();
        if (c.at < 0)
            std::filesystem::resize_file(file, size - 1000);
        else {
            std::ifstream in(file, std::ios::binary);
            in.seekg(c.at);
            patchFile(file, c.at, uint8_t(in.get() + 1));
        }
        optGameOptions()[0] = 2;
        std::unique_ptr<OptionData> before = copyOf(live());
        ASSERT_EQ(savOpStart(40, 0), 1);
        runToEnd();
        EXPECT_EQ(savGetResult(), c.result) << c.what;
        EXPECT_EQ(savLastStatus(), c.status) << c.what;
        EXPECT_TRUE(same(live(), *before)) << c.what;

        // Start-up: the defaults stay and the fault is reported.
        savReset();
        while (!optFileStartupCheck()) {}
        EXPECT_EQ(optFileStartupStatus(), c.status) << c.what;
        EXPECT_EQ(optGameOptions()[0], 1) << c.what;   // the default
    }

    // With a sound file in folder 3 the start-up check takes that one.
    restore();
    patchFile(file, 4, 0);
    patchFile(file, 5, 0);
    std::filesystem::create_directories(root + "/save/folder3");
    std::filesystem::copy_file(root + "/good.sav", path(3, "option.sav"));
    savReset();
    while (!optFileStartupCheck()) {}
    EXPECT_EQ(optFileStartupStatus(), SAV_OK);
    EXPECT_EQ(optGameOptions()[0], 4);
    EXPECT_EQ(savFolderSelected(), 3);
}

namespace {
struct KindStore {
    uint8_t  head[300];
    uint8_t  ring[5000];
    uint8_t  plans[2][64];
    int      loadedCalls;
    int32_t  loadedArg;
} g_kind;

int replaySpans(int32_t, int32_t, SavSpan *out)
{
    out[0] = {g_kind.head, sizeof g_kind.head};
    out[1] = {g_kind.ring, sizeof g_kind.ring};
    return 2;
}
void replayLoaded(int32_t arg, int32_t)
{
    g_kind.loadedCalls++;
    g_kind.loadedArg = arg;
}
int planSpans(int32_t, int32_t side, SavSpan *out)
{
    out[0] = {g_kind.plans[side & 1], sizeof g_kind.plans[0]};
    return 1;
}
void fillKinds(uint8_t seed)
{
    for (size_t i = 0; i < sizeof g_kind.head; i++)
        g_kind.head[i] = uint8_t(seed + i);
    for (size_t i = 0; i < sizeof g_kind.ring; i++)
        g_kind.ring[i] = uint8_t(seed * 3 + i * 5);
}
}  // namespace

TEST_F(SaveCtrl, ByteImageKindsSaveAndLoadTheirSpans)
{
    std::memset(&g_kind, 0, sizeof g_kind);
    const SavKindDesc replay = {2, replaySpans, replayLoaded};
    const SavKindDesc plans = {1, planSpans, nullptr};
    ASSERT_TRUE(savKindRegister(SAV_KIND_REPLAY, &replay));
    ASSERT_TRUE(savKindRegister(SAV_KIND_SIDE_PLANS, &plans));
    EXPECT_FALSE(savKindRegister(0, &replay));
    EXPECT_FALSE(savKindRegister(64, &replay));

    fillKinds(7);
    KindStore saved = g_kind;
    ASSERT_EQ(savOpStart(21, 3), 1);   // the replay save, argument the port
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    EXPECT_EQ(std::filesystem::file_size(path(1, "kind06.sav")), 8u + 5300u);

    fillKinds(99);
    ASSERT_EQ(savOpStart(6, 3), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    EXPECT_EQ(std::memcmp(g_kind.head, saved.head, sizeof saved.head), 0);
    EXPECT_EQ(std::memcmp(g_kind.ring, saved.ring, sizeof saved.ring), 0);
    EXPECT_EQ(g_kind.loadedCalls, 1);
    EXPECT_EQ(g_kind.loadedArg, 3);

    // Damaged: nothing is copied into any span, the hook is not called.
    patchFile(path(1, "kind06.sav"), 8 + 4000, 0x42);
    fillKinds(50);
    KindStore before = g_kind;
    ASSERT_EQ(savOpStart(6, 0), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_DAMAGED);
    EXPECT_EQ(std::memcmp(&g_kind, &before, sizeof before), 0);

    // Stored plans follow the side set before the operation.
    std::memset(g_kind.plans[1], 0x61, 64);
    savSetSide(3);   // bit 0: side 1
    ASSERT_EQ(savOpStart(28, 1), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    std::memset(g_kind.plans[1], 0, 64);
    ASSERT_EQ(savOpStart(13, 1), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    EXPECT_EQ(g_kind.plans[1][63], 0x61);
    EXPECT_EQ(g_kind.plans[0][0], 0);

    // A kind nobody registered: the save fails, the load finds nothing.
    ASSERT_EQ(savOpStart(19, 0), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_WRITE_FAILED);
    ASSERT_EQ(savOpStart(5, 0), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_NONE);

    // An operation bound by its owner.
    EXPECT_TRUE(savOpBind(50, SAV_ACT_SAVE_KIND, SAV_KIND_REPLAY));
    EXPECT_FALSE(savOpBind(50, SAV_ACT_SAVE_KIND, 0));
    ASSERT_EQ(savOpStart(50, 0), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
}

TEST_F(SaveCtrl, NetworkDefaultsCarryTheControlsAndComeBackWhole)
{
    ASSERT_EQ(savOpStart(41, 0), 1);
    runToEnd();
    optGameOptions()[0] = 5;
    optPadConfig(2)[0] = 3;
    optSoundOptions()[2] = 4;
    optDisplayOptions()[5] = 7;
    live().s.players[10].shirtName[0] = 'Z';
    savMarkOptionsChanged(SAV_CHANGED_SQUADS);
    EXPECT_EQ(savOptionsChanged(), 1);
    std::unique_ptr<OptionData> mine = copyOf(live());

    EXPECT_EQ(dbLoadNetworkDefaults(), 1);
    EXPECT_EQ(savNetworkDefaultsActive(), 1);
    EXPECT_EQ(optGameOptions()[0], 1);                   // default
    EXPECT_NE(live().s.players[10].shirtName[0], 'Z');   // default
    EXPECT_EQ(optPadConfig(2)[0], 3);                     // carried over
    EXPECT_EQ(optSoundOptions()[2], 4);
    EXPECT_EQ(optDisplayOptions()[5], 7);
    // The defaults must never replace the player's option file.
    EXPECT_NE(savIsSaveBlocked(), 0);
    EXPECT_EQ(savOptionsChanged(), 0);
    EXPECT_EQ(savOpStart(41, 0), 0);
    EXPECT_EQ(savOpStart(40, 0), 0);
    EXPECT_EQ(dbLoadNetworkDefaults(), 1);   // a second call keeps the first copy

    EXPECT_EQ(dbApplyPendingOptionData(), 1);
    EXPECT_EQ(savNetworkDefaultsActive(), 0);
    EXPECT_TRUE(same(live(), *mine));
    EXPECT_EQ(savIsSaveBlocked(), 0);
    EXPECT_EQ(savOptionsChanged(), 1);
    EXPECT_EQ(dbApplyPendingOptionData(), 1);   // nothing kept: nothing done
    EXPECT_TRUE(same(live(), *mine));
}

TEST_F(SaveCtrl, TransferImageIsFilledFromTheChosenOptionFile)
{
    optGameOptions()[0] = 3;
    ASSERT_EQ(savOpStart(42, 0), 1);
    runToEnd();
    std::unique_ptr<OptionData> image(new OptionData);
    std::memset(image.get(), 0, sizeof(OptionData));

    ASSERT_EQ(savOpStart(44, 0), 1);   // no image registered
    runToEnd();
    EXPECT_NE(savGetResult(), SAV_RESULT_LOADED);

    savTransferTargetSet(image.get());
    optGameOptions()[0] = 5;
    ASSERT_EQ(savOpStart(44, 0), 1);
    runToEnd();
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    EXPECT_EQ(image->s.gameOptions[0], 3);
    EXPECT_EQ(optGameOptions()[0], 5);   // the live data is not touched
    savTransferTargetSet(nullptr);
}

// The name the controller gives for an operation's file is the file its
// save writes, also after a rebinding; operations without a file have none.
TEST_F(SaveCtrl, OperationFileNamesAreTheFilesSavesWrite)
{
    static uint8_t bytes[16];
    const SavKindDesc one = {1, [](int32_t, int32_t, SavSpan *out) {
                                 out[0] = {bytes, sizeof bytes};
                                 return 1;
                             },
                             nullptr};
    for (int kind = 1; kind <= SAV_KIND_MAX; kind++)
        ASSERT_TRUE(savKindRegister(kind, &one));
    int saves = 0;
    for (int32_t op = 1; op < SAV_OP_COUNT; op++) {
        char name[32];
        if (!savOpFileName(op, name, sizeof name)) {
            EXPECT_EQ(savOpStart(op, 0), 0) << "operation " << op << " has an action but no file";
            continue;
        }
        std::filesystem::remove_all(root + "/save");
        if (!savOpStart(op, 0))
            continue;
        runToEnd();
        if (savGetResult() != SAV_RESULT_SAVED)
            continue;
        EXPECT_TRUE(std::filesystem::exists(path(1, name))) << "operation " << op << " " << name;
        saves++;
    }
    EXPECT_GE(saves, 15);
    char name[32];
    EXPECT_EQ(savOpFileName(0, name, sizeof name), 0);
    EXPECT_EQ(savOpFileName(SAV_OP_COUNT, name, sizeof name), 0);
    EXPECT_EQ(savOpFileName(41, name, 4), 0);   // does not fit
    ASSERT_EQ(savOpFileName(41, name, sizeof name), 1);
    EXPECT_STREQ(name, "option.sav");
    ASSERT_TRUE(savOpBind(41, SAV_ACT_SAVE_KIND, 9));
    ASSERT_EQ(savOpFileName(41, name, sizeof name), 1);
    EXPECT_STREQ(name, "kind09.sav");
}
