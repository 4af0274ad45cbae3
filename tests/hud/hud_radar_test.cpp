// The radar and the controlled-player markers: the radar's four places by
// the camera kind and its dots turned with it, two close dots of different
// teams blinking, a player without a position, the faint radar; a marker
// held at the screen's edge with its arrow beside the label, and the
// shoot-out's markers; the radar drawn over a scene nearer the camera.
#include <cstring>
#include <vector>

#include "gd/recording.h"
#include "gfx/gfx.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_camera.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "tests/hud/hud_fixture.h"
#include "tests/support/testkit.h"

namespace {

uint8_t s_cameraKind;
uint8_t cameraKind() { return s_cameraKind; }

class HudRadar : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        std::memset(motPlayers, 0, sizeof motPlayers);
        std::memset(motInstances, 0, sizeof motInstances);
        for (int32_t k = 0; k < MOT_ACTOR_COUNT; k++) {
            motPlayers[k].id = uint8_t(k);
            motPlayers[k].motion.index = uint8_t(k);
            motPlayers[k].team = k >= 12 ? 1 : 0;
            motPlayers[k].side = motPlayers[k].team;
        }
        mtPadSlotsReset();
        savedCamera = mtCam;
        mtCam.kindGet = cameraKind;
        s_cameraKind = 0;
        registerHudLayouts();
        startWithoutBanner();
    }
    void TearDown() override
    {
        mtCam = savedCamera;
        mtPadSlotsReset();
        HudTest::TearDown();
    }
    static void place(int32_t k, float x, float z)
    {
        motPlayers[k].posX = x;
        motPlayers[k].posZ = z;
        motInstances[k].live = 1;
    }
    // A rebuild on the next frame, as the match asks for one.
    static void rebuild()
    {
        mtReqRadarDirty();
        frames(1);
    }
    struct Rect {
        float x, y, w, h;
    };
    static Rect rect(int32_t n)
    {
        float v[16];
        uiQuadGetVertices(hudQuad(n), v);
        return {v[0], v[1], v[4] - v[0], v[9] - v[1]};
    }
    static bool shown(int32_t n) { return hudQuad(n) && hudQuad(n)->visible; }
    MtCameraService savedCamera{};
};

// Camera kinds 9-11 run the pitch up the screen: the radar goes to the
// side edge (bit 7 picks the left one) and its dots turn with it.
TEST_F(HudRadar, CameraKindMovesTheRadarAndTurnsItsDots)
{
    place(5, 4000.0f, 0.0f);
    struct {
        uint8_t kind, options;
        int32_t mode;
        float x, y, w, h;
    } cases[] = {
        {0, 0x00, 0, -62, 107, 123, 46},
        {0, 0x40, 1, -62, -204, 123, 46},
        {10, 0x00, 2, 144, -94, 95, 67},
        {9, 0x80, 3, -239, -94, 95, 67},
    };
    for (const auto &c : cases) {
        s_cameraKind = c.kind;
        gameSettings.hudOptionBits[0] = uint8_t(0x3d | c.options);
        hudRefreshOverlays();
        frames(1);
        EXPECT_EQ(hudRadarMode(), c.mode) << int(c.kind);
        Rect r = rect(0);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
        // The lower half mirrors the upper one.
        EXPECT_EQ(rect(1).y, c.y + 2 * c.h);
        EXPECT_EQ(rect(1).h, -c.h);
        // A player 4000 units along x: to the right across the screen, up it
        // once the radar stands on its side.
        Rect d = rect(5 + 9);
        if (c.mode < 2) {
            EXPECT_GT(d.x + 5, 10.0f) << c.mode;
            EXPECT_EQ(d.y + 5, 0.0f) << c.mode;
        } else {
            EXPECT_EQ(d.x + 5, 0.0f) << c.mode;
            EXPECT_LT(d.y + 5, -10.0f) << c.mode;
        }
    }
}

// Two dots of different teams within 4.5 pixels: the second goes between
// three quarters and half of the radar's alpha every four rebuilds; the
// first stays full.
TEST_F(HudRadar, CloseDotsOfTwoTeamsBlinkEveryFourRebuilds)
{
    // 700 units along the goal line: some 3 pixels on the radar.
    place(3, 1000.0f, 500.0f);
    place(14, 1700.0f, 505.0f);
    std::vector<int32_t> second;
    for (int32_t i = 0; i < 12; i++) {
        rebuild();
        EXPECT_EQ(hudQuadGetAlpha(3 + 9), 255);
        second.push_back(hudQuadGetAlpha(14 + 9));
    }
    const int32_t threeQuarters = 255 * 255 / 510 + 255 * 255 / 1020, half = 255 * 255 / 510;
    std::vector<size_t> turns;
    for (size_t i = 0; i < second.size(); i++) {
        ASSERT_TRUE(second[i] == threeQuarters || second[i] == half) << second[i];
        if (i > 0 && second[i] != second[i - 1])
            turns.push_back(i);
    }
    ASSERT_GE(turns.size(), 2u);
    for (size_t t = 1; t < turns.size(); t++)
        EXPECT_EQ(turns[t] - turns[t - 1], 4u);
    // Some 4.8 pixels apart, neither blinks.
    place(14, 2100.0f, 500.0f);
    rebuild();
    rebuild();
    EXPECT_EQ(hudQuadGetAlpha(14 + 9), 255);
}

TEST_F(HudRadar, APlayerWithoutAPositionStaysHiddenAndTheFaintRadar)
{
    place(2, 100.0f, 100.0f);
    rebuild();
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(2 + 9));
    EXPECT_FALSE(shown(7 + 9));   // never placed: no dot
    EXPECT_TRUE(shown(32));       // the ball always
    // HUD option bit 0 clear: the HUD's show brings the radar up at alpha
    // 64, while the match's radar request passes the bit itself as the
    // shown state.
    gameSettings.hudOptionBits[0] = 0x3c;
    hudShowAll(1);
    frames(1);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(hudQuadGetAlpha(0), 64);
    EXPECT_EQ(hudQuadGetAlpha(2 + 9), 64);
    mtReqRadarShow();
    frames(1);
    EXPECT_FALSE(shown(0));
    hudShowAll(1);
    // Hidden while a panel over it settles, back after.
    hudSettleStart();
    frames(1);
    EXPECT_FALSE(shown(0));
    frames(2);
    EXPECT_TRUE(shown(0));
}

// The radar's groups stand 2500 units into the scene: a pitch nearer the
// camera than that (a low camera's foreground, under the radar) would hide
// them if they were depth-tested, so its frame and dots draw with the depth
// test off.
TEST_F(HudRadar, FrameAndDotsDrawOverANearerScene)
{
    struct Recording {
        RecordingDevice *dev = tkRecordingStart(512, 448);
        ~Recording() { tkRecordingStop(); }
    } rec;
    ASSERT_NE(rec.dev, nullptr);
    place(5, 4000.0f, 0.0f);
    rebuild();
    ASSERT_TRUE(shown(0));
    ASSERT_TRUE(shown(5 + 9));
    uiUpdateRunAll();   // the transforms and the draw-queue entries
    const float radarZ[2] = {gfxScreenDepth(float(hudQuad(0)->transformed[0].depth)),
                             gfxScreenDepth(float(hudQuad(5 + 9)->transformed[0].depth))};
    std::vector<uint32_t> depthTests;   // of each draw at the radar's depths
    rec.dev->answer = [&](const GdCallRec &r) -> GdResult {
        float z = r.call == GD_CALL_DRAWPRIMITIVEUP ? static_cast<const float *>(r.p[0])[2] : -1.0f;
        if (z == radarZ[0] || z == radarZ[1]) {
            uint32_t on = 1;
            rec.dev->getRenderState(GD_RS_ZENABLE, &on);
            depthTests.push_back(on);
        }
        return GD_PROCEED;
    };
    uiDrawQueueFlush(HUD_QUEUE);
    rec.dev->answer = nullptr;
    EXPECT_GE(depthTests.size(), 2u);   // the frame's group and the dots' group
    EXPECT_EQ(depthTests, std::vector<uint32_t>(depthTests.size(), 0u));
}

class HudMarkers : public HudRadar {
protected:
    void SetUp() override
    {
        HudRadar::SetUp();
        const GdMatrix identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        mdlSetView(&identity, 512.0f, 448.0f, 1.0f);
        place(6, 0.0f, 0.0f);
        motInstances[6].modelSlot = 6;
        model()->shown = 1;
        model()->depth = 1.0f;
        mtPadSlots[0].port = 0;
        mtPadSlots[0].actor = 6;
    }
    void TearDown() override
    {
        mdlSetView(nullptr, 0, 0, 0);
        std::memset(model(), 0, sizeof *model());
        HudRadar::TearDown();
    }
    static ModelObject *model() { return mdlObject(6); }
    static void at(float x, float y)
    {
        model()->screenX = 256.0f + x;
        model()->screenY = 224.0f + y;
        hudRequestMarkerRefresh();
        frames(1);
    }
};

// 300 pixels right of the centre: held at x = 236 with the right-pointing
// arrow right of the label, the label inside the screen.
TEST_F(HudMarkers, AMarkerOffTheRightEdgeKeepsItsLabelInside)
{
    at(300.0f, 0.0f);
    float origin[2], label[4], arrow[4];
    hudMarkerRects(0, origin, label, arrow);
    EXPECT_EQ(hudMarkerDirection(0), 4);
    EXPECT_EQ(origin[0], 236.0f);
    EXPECT_EQ(origin[1], -16.0f);
    EXPECT_EQ(label[0], -label[2]);   // ends at the edge
    EXPECT_EQ(arrow[0], label[0] + label[2]);
    EXPECT_TRUE(shown(56));
    EXPECT_TRUE(shown(48));
    // On screen: centred over the player, the arrow under the label.
    at(10.0f, 40.0f);
    hudMarkerRects(0, origin, label, arrow);
    EXPECT_EQ(hudMarkerDirection(0), 0);
    EXPECT_EQ(label[0], -label[2] / 2);
    EXPECT_EQ(arrow[1], label[1] + label[3] + 2);
    // A port without a player has no marker.
    mtPadSlots[0].actor = 255;
    at(10.0f, 40.0f);
    EXPECT_FALSE(shown(56));
    EXPECT_FALSE(shown(48));
}

TEST_F(HudMarkers, InAShootoutOnlyADrawnPlayerAwayFromTheEdgesHasAMarker)
{
    gameSettings.matchType = 7;
    model()->shown = 0;
    at(10.0f, 0.0f);
    EXPECT_FALSE(shown(56));
    model()->shown = 1;
    at(10.0f, 0.0f);
    EXPECT_TRUE(shown(56));
    at(300.0f, 0.0f);
    EXPECT_FALSE(shown(56));
    EXPECT_FALSE(shown(48));
    // Switched off, nothing shows until switched on and refreshed.
    at(10.0f, 0.0f);
    hudSetMarkersShown(0);
    EXPECT_FALSE(shown(56));
}

}  // namespace
