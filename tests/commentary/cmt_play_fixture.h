// The open-play, kick-off and goal tests' fixture: every phrase group of
// every language speaks (one variant each), the requests are recorded, the
// 22 players stand in two teams (team 0 plays toward +x) and the clock can
// be set to a minute.
#pragma once

#include "tests/commentary/cmt_fixture.h"

#include "prg/commentary/cmt_play.h"

#include <vector>

struct CmtRequest {
    int32_t  group;
    uint32_t word;
    int32_t  said;
};

class CmtPlayTest : public CmtTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The groups said since the last clear, in order.
    static std::vector<int32_t> said();
    static std::vector<CmtRequest> &requests();
    static void clearRequests() { requests().clear(); }
    static bool wasSaid(int32_t group);
    // The clock in minute m of the period, running.
    static void minuteSet(int32_t m);
    static void scoreSet(int32_t goals0, int32_t goals1);
    // One frame of the commentary's session, as the match tick runs it.
    static void frames(int32_t n);
};
