// Shared set-up of the flag, emblem and kit tests: a fresh toolkit with the
// flag-bank start-up and the emblem system, and the data set's two banks
// (made by the content tool's own writer) attached from the heap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/flag_bank.h"
#include "tools/mkdata/art/gen_flag_bank.h"
#include "ui_fixture.h"

struct Texture;

// The data set's two bank files, written once per test program: the writer
// compresses at the highest level, which costs more than the tests that
// read the files.  Callers that change a file change their own copy.
inline const std::vector<uint8_t> &flagTestSmallFile()
{
    static const std::vector<uint8_t> file = flagBankWrite(flagBankDataSet(22, 15, 32, 16));
    return file;
}

inline const std::vector<uint8_t> &flagTestLargeFile()
{
    static const std::vector<uint8_t> file = flagBankWrite(flagBankDataSet(64, 48, 64, 64));
    return file;
}

// Attaches a bank file copied into the heap; false when refused.
inline bool flagTestAttach(int32_t bank, const std::vector<uint8_t> &file)
{
    void *p = uiTestHeapCopy(file);
    return p && uiFlagBankAttach(bank, p, (uint32_t)file.size());
}

class FlagTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestReset();
        uiTeamGfxSetSource(nullptr);
        uiFlagBanksStartup(nullptr, FLAG_NATION_ROWS);
        uiEmblemSystemInit();
    }
    void TearDown() override
    {
        uiEmblemSystemShutdown();
        uiFlagBanksShutdown();
        uiTeamGfxSetSource(nullptr);
    }
    void attachBoth()
    {
        ASSERT_TRUE(flagTestAttach(1, flagTestSmallFile()));
        ASSERT_TRUE(flagTestAttach(2, flagTestLargeFile()));
    }
};

// An 8-bit texture's texel (x, y) as RGBA 0-255 through its stored palette.
uint32_t flagTestTexel8(const Texture *t, int32_t x, int32_t y);
// A 16-bit texel as RGBA with 5-bit channels widened (alpha 0 or 255).
uint32_t flagTestTexel16(const Texture *t, int32_t x, int32_t y);
