// What the HUD calls of subsystems that are not in the tree yet, each
// answered by a stand-in in hud_pending.cpp (listed with what replaces it
// in prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_trace.h"

struct UiQuad;

// The challenge-training match type.
int32_t hudChallengeTraining();

// The network session's status object that the shoot-out kicker panel
// shows while it runs in a network match, and closes.
void     hudKickerNetStatusShow(int32_t on);


// The label sets' and panels' sources: the message id of the fixture's
// competition entry (0x3A0000 when there is none, as for every match outside
// the career's competitions, which this answer serves), the competition kind of
// the fixture, a controller's side entry (whose user profile its marker
// shows), a port's attention code (0-3) and a team's status-icon set (0-1).
uint32_t hudCompetitionMsg();
int32_t hudCompetitionKind();
int32_t hudControllerSide(int32_t controller);
int32_t hudPortAttentionCode(int32_t side);
int32_t hudTeamIconSet(int32_t team);

// The network session's two frame flags (bits 0 and 1) that pick the port
// indicators' frame.
int32_t hudNetFrameFlags();


// The head-part table load of the debug match launcher's first state.
void hudHeadPartTableLoad();
