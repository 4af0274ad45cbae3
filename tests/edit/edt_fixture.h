// Shared set-up of the text entry's tests: the heap and a fresh toolkit
// with the binding task and the help bar, the cues the entry plays read
// from the sound driver's log (no bank is loaded, so every cue is logged as
// unknown), and helpers that put the cursor on a key and press it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "prg/edit/edt_text_local.h"

class TextEntryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Begins an entry of `kind` on a copy of `text` (backup given).
    void begin(int32_t kind, const char *text, const char *defaultText = "Default");
    // The cue played by `run` (0 when none).
    template <typename Run>
    static uint32_t cueOf(Run run)
    {
        clearCue();
        run();
        return lastCue();
    }
    // Puts the cursor on the grid key showing `key` and presses it; false
    // when no key shows it.
    static bool press(const char *key);
    // Puts the cursor on the special key of `action` and presses it.
    static bool pressSpecial(int32_t action);
    static void clearCue();
    static uint32_t lastCue();

    char buf[EDT_TEXT_MAX_BYTES + 3] = {};
    char backup[EDT_TEXT_MAX_BYTES + 3] = {};
};

// The layouts of the keyboard screen and its cursor as mkdata makes them,
// registered under their file ids.
void edtTestRegisterLayouts();
