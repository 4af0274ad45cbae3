// The team-plan session: the period in which one or two users edit the
// line-up, formation, strategies and takers of a match's sides (or of one
// team outside a match) on the team-plan screens.  A caller loads the UI
// resources, opens a session, calls tpSessionRun once a frame until it
// answers 1, writes the result back (tpApplyAndClose for the match kinds,
// tpStorePlanRecord for career and edit) and releases the resources.
#pragma once

#include <cstdint>

struct TeamPlanRecord;
struct TpSquadView;

// The memory areas of the loads (both 1 by default).
void tpLoadUiResources(const int32_t *areas = nullptr);
void tpReleaseUiResources();
// 1 while the UI resources are held.
int32_t tpUiResourcesLoaded();

// Both sides of the match; cover is a picture id, -1 a plain fade and the
// team plan's backdrop.
void tpSessionBegin(uint32_t modeFlags, int32_t coverPicture);
// One side on a team outside the match (the caller's view of its squad and
// its stored plan).
void tpSessionBeginFromRecord(uint32_t modeFlags, int32_t side, const TpSquadView *teamSource,
                              const TeamPlanRecord *record, int32_t coverPicture);
// 0 while running, 1 once finished (and at every later call).
int32_t tpSessionRun();
void tpSessionRequestClose();
// The screens and UI resources released at once and the abort taken off
// the network's list; a finished session was already torn down and a
// second close finds nothing left.
void tpSessionClose();
void tpApplyAndClose();
void tpStorePlanRecord(int32_t side, TeamPlanRecord *record);
// The network session's teardown callback: ends the session, nothing is
// written back afterwards.  Returns 1.
int32_t tpSessionAbort();
// The abort taken off the network's list (a finished session has done so).
void tpSessionAbortCancel();
void tpSharedSquadSyncStamina();
