/*
 * Puts the UI toolkit into a known state between tests and turns layout text and pixels into the
 * binary forms it loads. uiTestReset tears down sprites and draw queues before it renews the heap,
 * then starts the toolkit again. Layout text passes through uiTestCompile to bytes, which
 * uiTestRegister copies into the current heap area and registers; images from uiTestImage are
 * gathered into one pack by uiTestTexPack.
 */
#include "ui_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

static void uiTestFreeAll()
{
    // Sprites first (they hold draw entries and hooks), then layouts and packs.
    while (UiSprite *s = uiSpriteListFirst())
        uiSpriteDestroy(s);
    // A second flush frees the sort arrays of queues the first one drew.
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 4; i++)
            uiDrawQueueFlush((uint8_t)i);
}

void uiTestReset()
{
    // uiTestFreeAll needs the heap; then every run starts from an empty
    // area, as the toolkit's start-up does.
    static bool heap;
    // False only on the first call in the process, when no earlier run has left anything to free.
    if (heap)
        uiTestFreeAll();
    heap = true;
    tkHeapFresh();
    gfxTexRegistryInit();
    uiLayoutPackListClear();
    uiSystemInit();
}

std::string uiTestDataText(const char *name)
{
    const char *src = getenv("TL_SOURCE_DIR");
    std::string path = std::string(src ? src : ".") + "/data/ui/" + name;
    std::ifstream f(path);
    // The check does not stop the test: with a missing file the caller goes on with an empty
    // string.
    EXPECT_TRUE(f.good()) << path;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<uint8_t> uiTestCompile(const std::string &text)
{
    std::vector<uint8_t> out;
    std::string err;
    EXPECT_TRUE(layCompile(text, &out, &err)) << err;
    return out;
}

void *uiTestHeapCopy(const std::vector<uint8_t> &bytes)
{
    // The extra byte keeps the request above zero for an empty vector, whose copy is skipped.
    void *p = memAllocIn(memGetCurrentArea(), (uint32_t)bytes.size() + 1);
    if (p && !bytes.empty())
        memcpy(p, bytes.data(), bytes.size());
    return p;
}

UiLayout *uiTestRegister(uint32_t id, const std::vector<uint8_t> &bytes, const char **why)
{
    void *data = uiTestHeapCopy(bytes);
    // The size given is that of the bytes, without the extra one. A refused copy is freed here, so
    // the caller has nothing to release.
    UiLayout *l = uiLayoutRegister(id, data, (uint32_t)bytes.size(), memGetCurrentArea(), why);
    if (!l)
        memFree(data);
    return l;
}

std::vector<uint8_t> uiTestImage(uint32_t number, int32_t w, int32_t h, const std::vector<uint8_t> &rgba)
{
    std::vector<uint8_t> img;
    EXPECT_TRUE(texImage32(number, w, h, rgba, &img));
    return img;
}

std::vector<uint8_t> uiTestTexPack(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &images)
{
    std::vector<TexPackItem> items;
    for (const auto &[name, image] : images)
        items.push_back({name, image});
    std::vector<uint8_t> out;
    EXPECT_TRUE(texPackBuild(items, true, &out));
    return out;
}
