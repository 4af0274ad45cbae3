// Common fixture of the controller, display and chat tests: fresh fake
// platform, input and text back ends, default settings in a temporary
// install folder, and every module of this folder back at its start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "plat/input_fake.h"
#include "plat/plat_fake.h"
#include "plat/textraster.h"
#include "input/pad.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A controller with X and Y axes, the given buttons and hats.
    PlatInputFakeDevice *addPad(uint8_t id, int32_t buttons = 12, int32_t povs = 1, uint8_t axes = 0x03,
                                int32_t sliders = 0);
    static void guid(uint8_t id, uint8_t *out);
    // Runs padServiceAll n times.
    static void service(int32_t n);

    std::string m_dir, m_oldCwd;
    PlatFakeState *m_plat = nullptr;
    PlatInputFakeState *m_in = nullptr;
};

// A report with the given pressed bits (active low on the wire).
PadBuffer padReport(uint16_t pressedBits, uint8_t mode = PAD_MODE_PRESSURE);
