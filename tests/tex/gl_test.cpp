// Textures drawn through the OpenGL device headless and read back: indexed
// images with their palettes, and images loaded from a texture pack by
// number.
#include "gd/gl.h"
#include "fs/datablock.h"
#include "tex_fixture.h"

namespace {

// Draws registered textures through an OpenGL device and compares the pixels read back with the
// colours expected from the palette or the source picture. SetUp installs this function as the
// device factory, creates the device and sets it to show texture colours unchanged. Each test then
// registers images with TexAdd, calls draw(), which binds a number and refills px, w and h, and
// looks up pixels with at(). Colours are compared with red in the low byte, the same order as the
// console palette, and shown() applies the alpha doubling.
GdDevice *createGl(void *window) { return gdGlCreate(window); }

class TexGlTest : public ::testing::Test {
protected:
    GdDevice *dev = nullptr;
    // The last picture read by draw(), four bytes per pixel with red first, w pixels per row. It
    // is valid only after a draw, and the next one replaces it.
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;

    void SetUp() override
    {
        texHeapOnce();
        // The factory must be in place before gfxCreateDevice, which builds the device through it.
        gfxSetDeviceFactory(createGl, gdGlDestroy);
        gfxSetWindowOps(nullptr);
        DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
        ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
        ASSERT_EQ(gfxCreateDevice(), 0) << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
        dev = gfxGetDevice();
        gfxTexRegistryInit();
        // Depth test, blending and alpha test are off so that transparent texels still reach the
        // target with their alpha and can be compared exactly.
        dev->setRenderState(GD_RS_ZENABLE, 0);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
        dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
        dev->setRenderState(GD_RS_COLORWRITEENABLE, 15);
        dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
        // Stage 0 passes the texture's colour and alpha straight through. Together with point
        // sampling, no mips and stage 1 disabled, a pixel then equals one texel.
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
        dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
        dev->setTextureStageState(0, GD_TSS_MIPFILTER, GD_TEXF_NONE);
        dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    }
    void TearDown() override
    {
        // The registry shuts down while the device still exists, and the factory is cleared last
        // so that later tests do not inherit it.
        gfxTexRegistryShutdown();
        gfxDeviceEnd();
        gfxSetDeviceFactory(nullptr, nullptr);
    }

    // Draws texture `number` texel for pixel over (0, 0)-(tw, th) and reads the picture.
    void draw(uint32_t number, uint32_t tw, uint32_t th)
    {
        dev->clear(GD_CLEAR_TARGET, 0x00336699, 1.0f, 0);
        gfxTexBind(number, number);
        // Vertices are in pixels, shifted by half a pixel so that pixel i samples u = (i + 0.5) /
        // tw, the centre of texel i. This holds only if tw and th are the device texture's size,
        // which for a 100 x 60 image is 128 x 64.
        struct { float x, y, z, rhw; uint32_t c; float u, v; } q[4] = {
            {-0.5f, -0.5f, 0, 1, 0xffffffff, 0, 0}, {tw - 0.5f, -0.5f, 0, 1, 0xffffffff, 1, 0},
            {-0.5f, th - 0.5f, 0, 1, 0xffffffff, 0, 1}, {tw - 0.5f, th - 0.5f, 0, 1, 0xffffffff, 1, 1}};
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        dev->setTexture(0, nullptr);
        ASSERT_EQ(dev->readPixels(nullptr, &px, &w, &h), GD_OK);
        ASSERT_GE(w, tw);
        ASSERT_GE(h, th);
    }
    uint32_t at(uint32_t x, uint32_t y) const
    {
        // The coordinates must lie inside the picture last read.
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    }
    // What the screen shows for a console colour: alpha doubled, held at 255.
    static uint32_t shown(uint32_t c) { return (c & 0xffffff) | std::min(2u * (c >> 24), 255u) << 24; }
};

// Palette entry i: red i, green 255 - i, blue 7i; entry 0 transparent,
// every fourth entry half transparent.
uint32_t paletteColour(uint32_t i)
{
    uint32_t a = i == 0 ? 0 : i % 4 == 1 ? 64 : 128;
    // Blue wraps at 256: entry 40 has 280 & 255 = 24, which gives 0x8018d728.
    return i | (255 - i) << 8 | (i * 7 & 255) << 16 | a << 24;
}

TexImg paletteImage(uint32_t number, int32_t type, int32_t iw, int32_t ih)
{
    MkTexImageDesc d;
    d.number = number, d.type = type, d.width = iw, d.height = ih;
    uint32_t n = type == TEX_TYPE_4 ? 16 : 256;
    // The 16 entries of a 4-bit palette are spread over the colour range: entry 1 uses colour 19
    // and entry 15 colour 243. Those colour numbers leave remainder 3 when divided by 4, so apart
    // from the transparent entry 0 they are all opaque.
    for (uint32_t i = 0; i < n; i++)
        d.palette.push_back(paletteColour(type == TEX_TYPE_4 ? i * 16 + 3 * (i > 0) : i));
    // The zero fill matters for 4-bit images, whose nibbles are ORed in below. Their rows round up
    // to whole bytes, so width 33 takes 17.
    d.pixels.assign(mkTexLevelBytes(type, iw, ih), 0);
    for (int32_t y = 0; y < ih; y++)
        for (int32_t x = 0; x < iw; x++) {
            // The tests repeat this formula to know which index a pixel shows, so a change here
            // has to be made there too.
            uint32_t v = (uint32_t)(x * 3 + y * 5 + 1) % n;
            if (type == TEX_TYPE_8)
                d.pixels[(size_t)y * iw + x] = (uint8_t)v;
            else
                d.pixels[(size_t)y * ((iw + 1) / 2) + x / 2] |= (uint8_t)(v << (x % 2 * 4));
        }
    return texMake(d);
}

TEST_F(TexGlTest, IndexedImagesDrawTheirPaletteColours)
{
    struct { int32_t type, iw, ih; uint32_t tw, th; } cases[] = {
        {TEX_TYPE_8, 100, 60, 128, 64}, {TEX_TYPE_4, 33, 17, 64, 32}, {TEX_TYPE_8, 32, 32, 32, 32}};
    uint32_t number = 500;
    for (auto &c : cases) {
        TexImg img = paletteImage(number, c.type, c.iw, c.ih);
        ASSERT_EQ(TexAdd(img.t()), 0);
        draw(number, c.tw, c.th);
        // Mismatches are counted and reported once per image instead of once per pixel.
        uint32_t n = c.type == TEX_TYPE_4 ? 16 : 256, wrong = 0;
        for (int32_t y = 0; y < c.ih; y++)
            for (int32_t x = 0; x < c.iw; x++) {
                uint32_t v = (uint32_t)(x * 3 + y * 5 + 1) % n;
                uint32_t want = shown(*gfxTexPaletteEntry(img.t(), (int32_t)v));
                wrong += at((uint32_t)x, (uint32_t)y) != want;
            }
        EXPECT_EQ(wrong, 0u) << c.iw << "x" << c.ih;
        // The enlargement is index 0 (transparent in this palette).
        if (c.tw > (uint32_t)c.iw) {
            EXPECT_EQ(at(c.tw - 1, c.th - 1), shown(*gfxTexPaletteEntry(img.t(), 0)));
        }
        // The clear colour 0x00336699 has red in the high byte; read back with red in the low byte
        // it is 0x00996633.
        EXPECT_EQ(at(c.tw + 1, 0), 0x00996633u) << "nothing past the quad";
        gfxTexRelease(img.t());
        number++;
    }
}

// Editing the palette shows on the next draw of the same number.
TEST_F(TexGlTest, PaletteEditsShowOnTheNextDraw)
{
    TexImg img = paletteImage(600, TEX_TYPE_4, 8, 8);
    ASSERT_EQ(TexAdd(img.t()), 0);
    draw(600, 8, 8);
    uint32_t v = 1;   // texel (0, 0)
    EXPECT_EQ(at(0, 0), shown(*gfxTexPaletteEntry(img.t(), (int32_t)v)));
    // The fill needs no extra call to reach the device copy: the draw that follows already shows
    // it. 0x80 alpha doubles to 255, which gives 0xffff0000.
    gfxTexPaletteFill(img.t(), 0x80ff0000, 0, 16);
    draw(600, 8, 8);
    EXPECT_EQ(at(0, 0), 0xffff0000u);
    EXPECT_EQ(at(7, 7), 0xffff0000u);
    gfxTexRelease(img.t());
}

// A pack made by the content tool, read through its checked accessors,
// unpacked, checked and registered: each image draws by its number.  A
// damaged image in the pack is refused and nothing else is lost.
TEST_F(TexGlTest, PackTexturesLoadByNumberAndDraw)
{
    std::vector<MkTexPackItem> items(3);
    items[0].name = "tex_a";
    items[1].name = "tex_b";
    items[2].name = "tex_bad";
    std::vector<uint8_t> rgba(16 * 8 * 4);
    for (size_t i = 0; i < 16 * 8; i++) {
        rgba[4 * i] = (uint8_t)(i * 2), rgba[4 * i + 1] = (uint8_t)(255 - i), rgba[4 * i + 2] = 40;
        rgba[4 * i + 3] = 255;
    }
    std::string why;
    ASSERT_TRUE(mkTexImageFromRgba(700, TEX_TYPE_32, 16, 8, rgba.data(), &items[0].image, &why)) << why;
    TexImg eight = paletteImage(701, TEX_TYPE_8, 16, 16);
    items[1].image.assign((uint8_t *)eight.t(), (uint8_t *)eight.t() + eight.bytes);
    // Starts as a valid copy of the first image, so the edited height is what makes the check
    // fail. The separate number lets the lookup of 702 below show that it was never registered.
    items[2].image = items[0].image;
    items[2].image[22] = 200;   // height 200 with 16 x 8 texels present
    items[2].image[12] = 0xbe;  // number 0x2be = 702
    std::vector<uint8_t> file;
    ASSERT_TRUE(mkTexPack(items, true, &file, &why)) << why;

    ASSERT_EQ(gfxTexPackFileCount(file.data(), (uint32_t)file.size()), 3);
    EXPECT_STREQ(gfxTexPackFileName(file.data(), (uint32_t)file.size(), 1), "tex_b");
    std::vector<void *> loaded;
    int32_t refused = 0;
    for (int32_t i = 0; i < 3; i++) {
        const void *block;
        uint32_t n;
        ASSERT_EQ(gfxTexPackFileItem(file.data(), (uint32_t)file.size(), i, &block, &n), 0);
        void *img = fsChunkUnpackAlloc(block, n);
        ASSERT_NE(img, nullptr);
        // The check runs on the unpacked size and before TexAdd, so a refused image never enters
        // the registry and only has to be freed.
        int32_t r = gfxTexImageCheck(img, fsChunkResultSize(block));
        if (r != TEX_CHECK_OK) {
            EXPECT_STREQ(gfxTexCheckText(r), gfxTexCheckText(TEX_CHECK_PIXELS));
            refused++;
            memFree(img);
            continue;
        }
        ASSERT_EQ(TexAdd((Texture *)img), 0);
        loaded.push_back(img);
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(gfxTexGetSource(702), nullptr);

    draw(700, 16, 8);
    for (auto [x, y] : {std::pair{5u, 0u}, {3u, 7u}, {15u, 7u}}) {
        const uint8_t *c = &rgba[(y * 16 + x) * 4];
        // Source alpha 255 is stored as 128 and doubles back to 255. Pixel (5, 0) has red 10,
        // green 250 and blue 40, so it reads 0xff28fa0a.
        EXPECT_EQ(at(x, y), (uint32_t)c[0] | c[1] << 8 | c[2] << 16 | 0xff000000u) << x << "," << y;
    }
    draw(701, 16, 16);
    // Index 12 is expected from the formula, not from the loaded image, so a palette damaged on
    // the way through the pack would show here.
    EXPECT_EQ(at(2, 1), shown(paletteColour((2 * 3 + 1 * 5 + 1) % 256)));

    // A truncated pack is refused item by item, never read past its end.
    const void *block;
    uint32_t n;
    EXPECT_EQ(gfxTexPackFileCount(file.data(), 10), -1);
    // Cutting 40 bytes off the end reaches into the last item, so index 2 is asked for. The next
    // call uses the full file with index 3, one past the last item.
    EXPECT_EQ(gfxTexPackFileItem(file.data(), (uint32_t)file.size() - 40, 2, &block, &n), -1);
    EXPECT_EQ(gfxTexPackFileItem(file.data(), (uint32_t)file.size(), 3, &block, &n), -1);

    // The loaded images came from fsChunkUnpackAlloc and are owned by the test: each leaves the
    // registry first and is freed afterwards.
    for (void *img : loaded) {
        gfxTexRelease((Texture *)img);
        memFree(img);
    }
}

} // namespace
