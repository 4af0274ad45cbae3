// The camera tests' fixture: the match's recording stand-ins cleared, then
// the director's own entries, CameraState and the view reset, and a
// renderer table that records what the camera sends.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gd/gd.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_render.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/motion/actor.h"
#include "tools/match_standin/standin.h"

struct CamSent {
    float nearClip = 0, farClip = 0, projection = 0;
    float scale[4] = {};
    GdMatrix view{};
    int32_t begins = 0, ends = 0;
    uint32_t mode = 0;
    std::vector<std::pair<int32_t, float>> slices;
};

// The recorder's functions are plain function pointers without captures, so they need a global to
// write to.
inline CamSent camSent;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standinResetAll();
        camSent = CamSent{};
        // Static, so the pointer handed to the camera stays valid after SetUp returns.
        static const CamRenderService recorder = {
            [](float n) { camSent.nearClip = n; },
            [](float f) { camSent.farClip = f; },
            [](float d) { camSent.projection = d; },
            [](const float s[4]) {
                for (int i = 0; i < 4; i++)
                    camSent.scale[i] = s[i];
            },
            [](const GdMatrix *m) { camSent.view = *m; },
            nullptr,
            nullptr,
            [] { camSent.begins++; },
            [](int32_t i, float d) { camSent.slices.push_back({i, d}); },
            [] { camSent.ends++; },
            [](uint32_t m) { camSent.mode = m; },
        };
        camRenderServiceSet(&recorder);
        camDirectorServicesInstall();
        camModeHandlerSet();
        camState = CameraState{};
        camSwingWord = 0;
        camUserChoiceSet(0, 0, CAM_FOLLOW_NONE);
        camResetView();
        camResetCommittedViews();
        for (PadSlot &s : mtPadSlots) {
            s.port = 255;
            s.actor = 255;
        }
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            // Tests rely on this split: 3, 5 and 9 play for side 0, 12 and 14 for side 1.
            motPlayers[a].side = a < 12 ? 0 : 1;
            motPlayers[a].posX = motPlayers[a].posZ = 0.0f;
            motPlayers[a].velX = motPlayers[a].velZ = 0.0f;
        }
        ballObject.posX = ballObject.posY = ballObject.posZ = 0.0f;
        ballObject.state = 0;
        matchState.landingX = matchState.landingPubX = 0x7fff;
        matchState.lastTouchers[0] = matchState.ballRefPlayerId = 255;
        // 255 stands for no player; 0 would not do, since it is a valid actor.
        matchState.kickerId = 255;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }
    void TearDown() override
    {
        camRenderServiceSet(nullptr);
        standinResetAll();
    }
    static void phase(uint8_t p, uint8_t step)
    {
        mtPhaseSet(MT_LEVEL_PHASE, p);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
};
