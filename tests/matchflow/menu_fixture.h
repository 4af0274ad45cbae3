// Shared set-up of the in-match menu tests: a fresh heap and 2D toolkit,
// fonts made in code, the in-match menu layouts compiled from the data
// set's own texts, a message bank with the captions the menus show, clean
// match records and pause state, and the cues the menus play.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the UI tasks (bindings, menus, the break task) n frames, with
    // the controller's pad words given for the first frame.
    static void frames(int32_t n);
    // Presses a binding button of a controller and dispatches it (pressed
    // mode; repeat for up and down).
    static void press(int32_t controller, int32_t button, int32_t mode = 0);
    // The sound cues and commands played since the last call.
    static std::vector<std::string> cues();

public:
    static std::vector<std::string> played;
};
