// The fixture record's offset table: every offset 0-30 has one field, and
// the network set-up's bytes 4-28 and team ids survive a pack and unpack.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"

namespace {

class FeSetup : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        matchSetup = MatchSetup{};
    }
};

// Offsets 0-30 in order, each byte in exactly one entry, and each offset
// on a byte of the match's record of its own: a write through an offset
// changes that one byte of the record.
TEST_F(FeSetup, TableCoversEveryOffsetOnce)
{
    int32_t n = 0;
    const FeSetupField *f = feSetupFields(&n);
    int32_t next = 0;
    for (int32_t i = 0; i < n; i++) {
        EXPECT_EQ(f[i].offset, next) << f[i].name;
        next = f[i].offset + f[i].width;
    }
    EXPECT_EQ(next, int32_t(FE_SETUP_BYTES));
    EXPECT_EQ(feSetupField(31), nullptr);
    EXPECT_EQ(feSetupField(3), feSetupField(2));

    std::vector<int32_t> touched;
    for (int32_t o = 0; o < FE_SETUP_BYTES; o++) {
        clear();
        feSetupByteSet(o, 0xa5);
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&matchSetup);
        int32_t changed = 0, at = -1;
        for (uint32_t b = 0; b < sizeof matchSetup; b++)
            if (bytes[b]) {
                changed++;
                at = int32_t(b);
            }
        EXPECT_EQ(changed, 1) << "offset " << o;
        EXPECT_EQ(std::find(touched.begin(), touched.end(), at), touched.end()) << "offset " << o;
        touched.push_back(at);
        EXPECT_EQ(feSetupByte(o), 0xa5) << "offset " << o;
    }
}

// A host's record through the message into a cleared client record: every
// byte 4-28 arrives as it stood, the team ids as their low bytes widened.
TEST_F(FeSetup, WireBytesRoundTrip)
{
    for (int32_t o = FE_SETUP_WIRE_FIRST; o <= FE_SETUP_WIRE_LAST; o++)
        feSetupByteSet(o, uint8_t(0x30 + o));
    feSetupTeamSet(0, 201);
    feSetupTeamSet(1, 0x0123);   // only the low byte travels
    FeSetupWire wire{};
    feSetupPack(&wire);
    EXPECT_EQ(wire.team[0], 201);
    EXPECT_EQ(wire.team[1], 0x23);
    EXPECT_EQ(wire.bytes[0], 0x34);
    EXPECT_EQ(wire.bytes[FE_SETUP_WIRE_BYTES - 1], 0x30 + 28);
    EXPECT_EQ(matchSetup.lookCondition, 0x38) << "offset 8 is the record's look condition";
    EXPECT_EQ(matchSetup.ballKind, 0x30 + 25);

    clear();
    feSetupByteSet(29, 7);   // outside the message: kept by the client
    feSetupUnpack(&wire);
    for (int32_t o = FE_SETUP_WIRE_FIRST; o <= FE_SETUP_WIRE_LAST; o++)
        EXPECT_EQ(feSetupByte(o), uint8_t(0x30 + o)) << "offset " << o;
    EXPECT_EQ(feSetupTeam(0), 201);
    EXPECT_EQ(feSetupTeam(1), 0x23);
    EXPECT_EQ(matchSetup.teamId[1], 0x23);
    EXPECT_EQ(matchSetup.officials[3], 0x30 + 24) << "offset 24 is the fourth official";
    EXPECT_EQ(matchSetup.awayFormBonus, 0x30 + 28);
    EXPECT_EQ(feSetupByte(29), 7);
}

// The team ids' two bytes by offset, and offsets without an entry.
TEST_F(FeSetup, TeamBytesAndUnknownOffsets)
{
    feSetupTeamSet(1, 0x1234);
    EXPECT_EQ(feSetupByte(2), 0x34);
    EXPECT_EQ(feSetupByte(3), 0x12);
    feSetupByteSet(3, 0x01);
    EXPECT_EQ(feSetupTeam(1), 0x0134);
    feSetupByteSet(40, 9);
    EXPECT_EQ(feSetupByte(40), 0);
    EXPECT_EQ(feSetupByte(-1), 0);
}

}  // namespace
