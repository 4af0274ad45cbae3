// A bare fixture for the set-up screens' logic: blank option data of its
// own, the front end's mode, match type 0, no input, the set-up hooks'
// stand-ins and the records the screens write cleared.  Headless: no device.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

struct OptionData;

class SetupLogic : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame's codes of a controller (after clearing every table).
    static void input(int32_t controller, int32_t move, int32_t press, int32_t action);
    static void seed(uint32_t s);

    OptionData *m_before = nullptr;
};

// The options every fixture binds (zeroed at each SetUp).
OptionData *setupOptions();
// Compiles layout text into a block of the current heap area and registers
// it under id; fails the test on a compile error or a refusal.
void setupLayoutRegister(uint32_t id, const std::string &text);
// A fresh heap for a test's blocks (below 4 GB).  The UI's cell pool, main
// task list and bindings, both help bars, the message banks and the kit
// badges lived in the heap it replaces: they are forgotten here, or the next
// task added or text looked up would reach into freed memory.
void setupHeapFresh();
