// Shared test helpers.
//
// The headless device: the graphics engine on the OpenGL device (SDL's
// offscreen driver) with a clock that advances only when the frame pacing
// waits, so frames never sleep.
//
// Golden pictures live under tests/golden/<folder>/<name>.png.  With
// TL_UPDATE_GOLDEN set a comparison (re)writes the golden picture instead;
// on a mismatch the picture is written beside it as <name>.actual.png.
//
// The data set is the one the build's `data` target made in
// $TL_BINARY_DIR/install.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Starts the engine on a w x h back buffer and frame target, cleared to
// `clear` (RGB; null keeps the engine's clear colour).  Fails when no GL 3.3
// context can be made.
::testing::AssertionResult tkGlStart(uint32_t w, uint32_t h, const uint8_t clear[3]);
// Ends the device and forgets the factory and the clock.
void tkGlStop();

// Presents nothing; reads the back buffer as RGBA rows, top first.
::testing::AssertionResult tkReadBack(std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h);

// Compares `rgba` with the golden picture: a pixel is off when one of its
// channels differs by more than `tolerance`; more than `maxOffPixels` off
// pixels fail.
::testing::AssertionResult tkGoldenCompare(const char *folder, const char *name, const std::vector<uint8_t> &rgba,
                                           uint32_t w, uint32_t h, int32_t tolerance, uint32_t maxOffPixels = 0);

// $TL_BINARY_DIR/install/dat/<name>
std::string tkDataSetPath(const char *name);
// Entry `index` of a data-set archive, unpacked into the current heap area
// (free it with memFree); null when the archive or the entry is missing or
// does not unpack.  Each archive is read once per run.
void *tkDataSetEntry(const char *archive, uint32_t index, uint32_t *size);

// The engine on a RecordingDevice (no window): tkRecordingCreate only
// creates the device, tkRecordingStart also starts the engine on a w x h
// frame target with the fast clock.  Both return the device, or null when
// the engine refused it; tkRecordingStop ends it and deletes the device.
class RecordingDevice;
RecordingDevice *tkRecordingCreate();
RecordingDevice *tkRecordingStart(uint32_t w, uint32_t h);
void tkRecordingStop();

// The heap started once per process, then an empty temporary area made
// current, as the toolkit's start-up leaves it.
void tkHeapFresh();
