// The motion content mkdata writes, built once in memory, and the install
// of one of its files into a motion bank through the game's own loader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/motion/motion.h"
#include "tools/mkdata/motion/gen_motion_content.h"

inline const std::vector<MotContentFile> &entTestContent()
{
    static std::vector<MotContentFile> files;
    if (files.empty()) {
        std::string err;
        EXPECT_TRUE(motBuildContent(&files, &err)) << err;
    }
    return files;
}

inline void entTestInstall(int bank, uint32_t fileId)
{
    for (const MotContentFile &f : entTestContent())
        if (f.fileId == fileId) {
            char msg[160];
            ASSERT_EQ(motBankInstall(bank, f.bytes.data(), f.bytes.size(), msg, sizeof msg), 0) << msg;
        }
}
