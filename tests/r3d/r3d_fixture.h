// Shared set-up of the model renderer tests: the engine on a recording
// device (or the OpenGL device), a fast clock, and the renderer's start-up.
#pragma once

#include "gd/recording.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"

#include <gtest/gtest.h>

#include <cstring>

// Gives each test a fresh recording device with the engine started on it, and reads back what the
// renderer sent there. SetUp installs the device factory and the clock before the device starts,
// then initialises the renderer state and clears the log last; TearDown takes this down while the
// device still exists. ImageBuilder needs no device: it lays out a small model image whose header
// words hold byte offsets into the same block.
class R3dTest : public ::testing::Test {
protected:
    static inline RecordingDevice *current = nullptr;
    static inline int64_t now = 0;
    RecordingDevice *dev = nullptr;

    static GdDevice *create(void *) { return current; }

    void SetUp() override
    {
        current = dev = new RecordingDevice;
        gfxSetDeviceFactory(create, nullptr);
        gfxSetWindowOps(nullptr);
        // Time moves only when the engine sleeps: asking for 16 ms adds 16 at once, and asking for
        // 0 still adds 1, so a loop that polls with zero sleeps gets past its deadline.
        GfxClock fast = {[]() -> int64_t { return now; }, 1000, []() -> uint32_t { return (uint32_t)now; },
                         [](uint32_t ms) { now += ms ? ms : 1; }, nullptr};
        gfxSetClock(&fast);
        gfxSettingsInit();
        gfxLayersReset();
        gfxSetFrameTargetSize(64, 64);
        DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
        ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
        ASSERT_EQ(gfxDeviceStart(), 0);
        gfxVsCacheClear();
        gfxRenderCapsInit();
        gfxLightsReset();
        gfxResetTestWords();
        gfxModelRendererInit();
        gfxModelTexturesReset();
        gfxModelSetTexOps(nullptr);
        gfxModelSetFade(0, 128);
        gfxModelStatsReset();
        gfxModelForgetPose();
        gfxListPassMode0();
        dev->clearLog();
    }

    void TearDown() override
    {
        // Goes before gfxDeviceEnd, because the lookups are textures made on this device.
        gfxSpecularLookupsRelease();
        gfxDeviceEnd();
        gfxSetDeviceFactory(nullptr, nullptr);
        gfxSetClock(nullptr);
        delete dev;
        current = nullptr;
    }

    // Render-state writes of one state, in order.
    std::vector<uint32_t> rsWrites(GdRenderState s) const
    {
        std::vector<uint32_t> v;
        for (const GdCallRec &r : dev->calls(GD_CALL_SETRENDERSTATE))
            if (r.a[0] == s)
                v.push_back(r.a[1]);
        return v;
    }
    const float *vc(int reg) const { return dev->vsConst[reg]; }
    // Vertex-shader constant writes that reached a register, from the log.
    uint32_t vcWrites(uint32_t reg) const
    {
        uint32_t n = 0;
        // A write covers a[1] registers from a[0] on: one of 4 at 66 counts for 68 (2 < 4) but not
        // for 70 (4 < 4 fails).
        for (const GdCallRec &r : dev->calls(GD_CALL_SETVERTEXSHADERCONSTANT))
            n += reg >= r.a[0] && reg - r.a[0] < r.a[1];
        return n;
    }
};

// A hand-made model image: header, counts, id table, a box volume and a
// display list given as bytes.
struct ImageBuilder {
    std::vector<uint8_t> b;
    uint32_t put16(uint16_t v)
    {
        uint32_t at = (uint32_t)b.size();
        b.push_back((uint8_t)v);
        b.push_back((uint8_t)(v >> 8));
        return at;
    }
    void align4()
    {
        while (b.size() & 3)
            b.push_back(0);
    }
    void word(int i, uint32_t v) { memcpy(&b[4 * i], &v, 4); }
    // counts: bones, materials, blocks, morphs, parts; ids ascending.
    std::vector<uint8_t> make(uint16_t bones, uint16_t materials, const std::vector<uint16_t> &ids, uint16_t blocks,
                              uint16_t morphs, uint16_t parts, const std::vector<uint8_t> &list,
                              const std::vector<uint8_t> &volume = {})
    {
        b.assign(40, 0);
        word(0, MODEL_MAGIC);
        // put16 has grown b before word takes an address in it, so a reallocation cannot misplace
        // the header write.
        word(1, put16(bones));
        word(2, put16(materials));
        word(3, put16((uint16_t)ids.size()));
        for (uint16_t id : ids)
            put16(id);
        word(4, put16(blocks));
        word(7, put16(morphs));
        word(9, put16(parts));
        align4();
        // The six counts after the 40 header bytes end at 52; one id makes that 54, padded to 56.
        // The volume then starts at 56, and its default 28 bytes put the list at 84.
        word(8, (uint32_t)b.size());
        if (volume.empty())
            b.insert(b.end(), 28, 0);
        else
            b.insert(b.end(), volume.begin(), volume.end());
        align4();
        word(6, (uint32_t)b.size());
        b.insert(b.end(), list.begin(), list.end());
        return b;
    }
};
