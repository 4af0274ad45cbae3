// The period highlights show: after a period every stored clip of the
// replay ring is shown with a camera shot chosen by the kind of event.  The
// match reaches it through its handler table (MatchHandlers);
// camHandlersInstall fills that entry.
#pragma once

#include <cstdint>

// Phase 14 and its routines.
void     mtPhase14();
void     mtPhase14Start();
void     mtPhase14IntroWait();
void     mtPhase14IntroFlight();
int32_t  mtHighlightFlightStart(uint8_t hold);
void     mtHighlightPrepare();
void     mtHighlightSetup();
void     mtHighlightPlayStep();
int32_t  mtPhase14SkipTest();
void     mtPhase14Finish();
void     mtHighlightShotChoose();
void     mtHighlightShotCamera();
void     mtHighlightWindowCompute();
int32_t  mtHighlightClipDone();
void     mtHighlightActorsCull();
void     mtHighlightLineupPreload(int32_t index);

// Fills the camera entries of MatchHandlers.  Called where the match phases
// fill theirs (the game's wiring, the runner's and the tests' set-up).
void camHandlersInstall();
