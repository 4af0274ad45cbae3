// The team and kit screens' logic over the generated database (a copy a
// test may change before binding it), without option data, in the front
// end's mode with match type 0, no input and every panel and runner at its
// start.  Headless: no device, no layouts (the screens' sprites are absent
// and their drawing does nothing).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/matchflow/mf_db_fixture.h"

struct OptionData;

class TeamsTest : public EditedDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame's codes of controller 0 (after clearing every table).
    static void input(int32_t move, int32_t action, int32_t controller = 0);
    static void seed(uint32_t s);
    // Sets every outfield or keeper kit entry of a team to one colour set:
    // kit 0-1, wearer 1 outfield / 0 keeper, colours 0, 1 and 3 of the entry.
    void kitColours(int32_t team, int32_t kit, int32_t wearer, uint8_t primary, uint8_t secondary, uint8_t third);

    OptionData *m_before = nullptr;
};
