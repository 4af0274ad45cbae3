// Layouts, layout packs and texture packs loaded by file id from archives
// through the asynchronous loader, packed the way mkdata packs them.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/datablock_pack.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Builds four small AFS archives in a temporary directory, starts the file system over them in
// step mode and requests layouts and packs by file id. A request returns before its data is
// registered, so the test drives the CRI server and the load service by hand until the loader is
// idle. Only then does it look the results up, first as loaded and again after unloading them.
std::vector<uint8_t> block(const std::vector<uint8_t> &content, bool zlib)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(fsBlockPack(content.data(), content.size(), zlib, false, nullptr, &out));
    return out;
}

void writeArchive(const std::string &path, const std::vector<std::vector<uint8_t>> &files)
{
    std::vector<uint8_t> a;
    ASSERT_TRUE(afsBuild(files, &a));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(a.data()), std::streamsize(a.size()));
}

TEST(UiLoad, LayoutsAndPacksLoadByFileId)
{
    uiTestReset();
    std::vector<uint8_t> square = uiTestCompile(uiTestDataText("demo_square.lay"));
    std::vector<uint8_t> blink = uiTestCompile(uiTestDataText("demo_blink.lay"));
    std::vector<uint8_t> layPack, texPack = uiTestTexPack({{"demo_tex", uiTestImage(21600, 32, 32, texDemoPixels())}});
    ASSERT_TRUE(layPackBuild({square, blink}, true, &layPack));
    std::vector<uint8_t> broken = square;
    // The cut is made before the block is packed, so the archive entry is well formed and only the
    // layout inside it is damaged.
    broken.resize(20);

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tl_ui_load_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The low 16 bits of a file id pick the archive entry: 0x10084 ends in 0x84, which is 132, and
    // 0x10088 gives 136. The entries before 132 are fillers that keep those indices in place.
    std::vector<std::vector<uint8_t>> text(137, block({0}, false));
    text[132] = block(square, true);
    text[133] = block(blink, false);
    text[134] = block(layPack, true);
    text[135] = block(texPack, true);
    text[136] = block(broken, false);
    writeArchive((dir / "0_TEXT.AFS").string(), text);
    writeArchive((dir / "0_SOUND.AFS").string(), {block({0}, false)});
    writeArchive((dir / "E_SOUND.AFS").string(), {});
    writeArchive((dir / "E_TEXT.AFS").string(), {block({0}, false)});
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    sysCriFsStart((dir.string() + "/").c_str());
    fsCipherClear();
    fsArchivesInit();
    ASSERT_EQ(1, fsArchiveReady(1));

    UiLayout *found = nullptr;
    EXPECT_EQ(uiTexPackLoadCur(0x10087), 1);
    EXPECT_EQ(uiLayoutLoadCur(0x10084, &found), 1);
    // A return of 1 means the request was accepted; the layout pointer stays null until the loader
    // has run.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(uiLayoutPackLoadCur(0x10086), 1);
    EXPECT_EQ(uiLayoutLoadCur(0x10088, nullptr), 1);
    // The limit of 200 rounds turns a load that never completes into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 200 && !fsLoadAllIdle(); i++) {
        sysCriExecServer();
        sysLoadService();
    }
    ASSERT_EQ(1, fsLoadAllIdle());

    UiLayout *l = uiLayoutFind(0x10084);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(uiLayoutLoadCur(0x10084, &found), 1);
    EXPECT_EQ(found, l) << "a registered id is not loaded again";
    uiLayoutRebindAll();
    EXPECT_EQ(uiTexGetId(uiLayoutGetTexture(l, 0)), 21600u) << "resource name of the loaded pack";
    EXPECT_NE(uiLayoutFind(0x00010086), nullptr) << "pack member 0";
    // The top byte of the id carries the member index, so member 1 of pack 0x10086 is 0x01010086.
    EXPECT_NE(uiLayoutFind(0x01010086), nullptr) << "pack member 1";
    EXPECT_EQ(uiLayoutFind(0x10088), nullptr) << "a damaged layout is refused";

    uiLayoutPackUnload(0x10086);
    uiLayoutUnload(0x10084);
    uiTexPackUnload(0x10087);
    EXPECT_EQ(uiLayoutFind(0x10084), nullptr);
    EXPECT_EQ(uiTexFind(21600), nullptr);
    sysCriShutdown();
    fs::remove_all(dir);
}

}  // namespace
