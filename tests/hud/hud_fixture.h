// Shared set-up of the HUD tests: a fresh heap and 2D toolkit with its main
// task list, fonts 23, 24 and 25 made in code (27 is the toolkit's alias of
// 23), clean match records and request words, and a trace of the calls the
// HUD makes of the overlays not in the tree yet.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct HudCall {
    std::string name;
    int32_t a, b;
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the HUD task's step n times.
    static void frames(int32_t n);
    // The traced calls since the last clear, by name only.
    static std::vector<std::string> names();

public:
    static std::vector<HudCall> calls;

protected:
    // Registers the HUD layout of the score and clock panel (eight frames
    // with boxes 0 and 1 and text slots 0-5) and sets it as the HUD's.
    static void registerScoreLayout();
    // Registers the data set's HUD layout (as 0x10157, the HUD's) and the
    // network overlays' layout 0x1015C.
    static void registerHudLayouts();
    // Builds the HUD and shows it, without the opening banner (which would
    // cover the other overlays for its first seconds).
    static void startWithoutBanner();
};
