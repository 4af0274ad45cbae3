// Shared set-up of the first screens' tests: the heap and a fresh UI
// toolkit, the shell's stand-ins with the first screens' handlers, and the
// engine on the OpenGL device (512 x 448, one virtual unit per pixel) for
// pictures read back and compared with golden PNGs under
// tests/golden/front/ (TL_UPDATE_GOLDEN=1 rewrites them).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class FrontTest : public ::testing::Test {
protected:
    std::vector<uint8_t> px;   // RGBA rows, top first
    uint32_t w = 0, h = 0;

    void SetUp() override;
    void TearDown() override;

    // Registers the first screens' packs (as mkdata makes them) under the
    // file ids the screens ask for; the pack hooks then only record.
    void registerPacks();
    // One frame of the game's order: pads, the mode dispatcher, the UI's
    // update pass, the fade step; with `draw`, the queues are drawn,
    // presented and read back into px; `scene` draws the 3D world between
    // the clear and the UI queues, as the game's model passes do.
    void frame(bool draw = false, void (*scene)() = nullptr);
    // Fonts 23 and 25 from the build's data set; false without one.
    bool loadDataSetFonts();
    // A key of the fake keyboard (DIK codes): Return presses decide.
    void key(uint8_t code, bool down);
    const uint8_t *at(uint32_t x, uint32_t y) const { return &px[(size_t(y) * w + x) * 4]; }
    void expectGolden(const char *name, int32_t tolerance = 3);

    std::vector<std::string> packLog;
};

// Texts of a message file made in the test: group id, then entries.
struct FrontMsgEntry {
    uint16_t id;
    const char *text;
};
std::vector<uint8_t> frontTestMsgFile(uint16_t group, const std::vector<FrontMsgEntry> &entries);

// A save root of the test's own in a fresh temporary folder, with the save
// system reset; the root, the system and the folder are put back however
// the test ends.  Without one, saves go beside the test's working folder.
struct FrontSaveRoot {
    std::string path;
    FrontSaveRoot();
    ~FrontSaveRoot();
    FrontSaveRoot(const FrontSaveRoot &) = delete;
    FrontSaveRoot &operator=(const FrontSaveRoot &) = delete;
};
