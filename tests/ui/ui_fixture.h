// Shared set-up of the UI tests: the heap, a fresh toolkit, and layouts and
// texture packs made by the content tool's own writers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct UiLayout;

// Heap block and areas, once per process; then a fresh toolkit (start-up
// sequence, empty queues, no layouts, sprites, textures or packs).
void uiTestReset();

// The text of data/ui/<name>.
std::string uiTestDataText(const char *name);
// Compiles layout text; fails the test on a compile error.
std::vector<uint8_t> uiTestCompile(const std::string &text);
// A copy of bytes in the current heap area (below 4 GB, as loaded data is).
void *uiTestHeapCopy(const std::vector<uint8_t> &bytes);
// Registers a compiled layout under id; null when refused (*why set).
UiLayout *uiTestRegister(uint32_t id, const std::vector<uint8_t> &bytes, const char **why = nullptr);

// A texture pack holding named 32-bit textures (mkdata's demonstration
// texture is texDemoPixels()).
std::vector<uint8_t> uiTestImage(uint32_t number, int32_t w, int32_t h, const std::vector<uint8_t> &rgba);
std::vector<uint8_t> uiTestTexPack(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &images);
