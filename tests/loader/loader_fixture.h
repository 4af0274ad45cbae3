// Shared pieces of the content-loading tests: a scratch data folder, the
// heap, the step-driven sector reader, and fatal errors that throw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fs/cipher.h"

struct FatalThrown {
    int32_t code;
    std::string text;
};

// Heap block and areas, made once per test process.
void testHeapInit();
// Fatal errors throw FatalThrown while the guard lives.
struct FatalThrows {
    FatalThrows();
    ~FatalThrows();
};

// A fresh empty folder below the system's temporary folder, ending in '/'.
std::string testScratchDir(const char *tag);
void testWriteFile(const std::string &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> testReadFile(const std::string &path);
std::vector<uint8_t> testPattern(size_t n, uint32_t seed);

// The key every test data set uses, and its schedule.
inline constexpr char kTestKey[] = "touchline test key";
const FsCipherSchedule *testSchedule();

// Packs content as a block (see fsBlockPack); fails the test on error.
std::vector<uint8_t> testBlock(const std::vector<uint8_t> &content, bool zlib, bool cipher);
