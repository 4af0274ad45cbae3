// The view set-up's records, shared by its files only.
#pragma once

#include <cstdint>

#include "prg/camera/cam_view.h"

extern ViewState camView;
extern uint32_t  camCache;
// Set by camResetView: the depth-slice job sends its mode again.
extern uint32_t  camDepthResend;

void camUpdateDirection();
void camUpdatePitch();
void camUpdateYaw();
