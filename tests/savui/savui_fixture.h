// Set-up of the save screen tests: the heap, the screen kit with its first
// message file, fonts and frame atlas taken from the build's data set, the
// engine on the OpenGL device (512 x 448, one virtual unit per pixel), a
// temporary save folder and one small registered save kind (kind 5: loaded
// by operation 5, saved by operation 19).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class SavUiTest : public ::testing::Test {
protected:
    enum : int32_t { LOAD_OP = 5, SAVE_OP = 19, KIND = 5 };

    std::string root;
    std::vector<uint8_t> px;   // RGBA rows, top first (after frame(true))
    uint32_t w = 0, h = 0;

    void SetUp() override;
    void TearDown() override;

    // One frame in the game's order: the kit's tasks, savOpRun, the UI's
    // update pass and the draw queues (drawn and read back with `draw`).
    // Returns what savOpRun returned.
    int32_t frame(bool draw = false);
    // Frames until the shown window takes input; false after `limit`.
    bool untilReady(int32_t limit = 30);
    // A press of a binding button on controller 0, then one frame.
    int32_t press(int32_t button);
    // Frames until the operation ends; the count, or -1 after `limit`.
    int32_t untilDone(int32_t limit = 60);

    std::string path(int32_t folder, const char *name) const;
    // Puts a sound save of the kind holding `fill` into a folder.
    void storeKind(int32_t folder, uint8_t fill);
    // The byte image of the registered kind.
    static uint8_t *image();

    void expectGolden(const char *name, int32_t tolerance = 3);
};
