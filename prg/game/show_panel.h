// The ceremony show's title panel: the shown team's emblem, the
// competition's badge, a title, the competition's name and the team's
// name over the staged shots.  Its resources (a texture pack by the
// competition's logo, message file 4, one layout of 0x10063-0x10074) load
// with the show's scene preparation; the shot step opens it once a show
// and the closing frees it.
#pragma once

#include <cstdint>

#include "prg/ui/screen/scr_start.h"

enum : int32_t { RPL_SHOW_PANEL_MAX_RESOURCES = 4 };

// The resource list the panel loads for a logo index and resolved kind;
// `hudPackLoaded` leaves out the HUD's language pack 34.  Returns the count.
int32_t rplShowPanelResources(int32_t logoIndex, int32_t resolvedKind, bool hudPackLoaded,
                              UiResourceEntry out[RPL_SHOW_PANEL_MAX_RESOURCES]);

// Frees any earlier panel data and starts loading the list for the
// current game mode and the show's resolved kind.
void    rplShowPanelDataStart();
// 1 once every resource of the list is loaded (the layouts collected).
int32_t rplShowPanelDataReady();
// Builds the panel once for `team` (one of the match's two team ids) and
// shows it; 0 when its data is not loaded (nothing is built).
int32_t rplShowPanelOpen(uint32_t team);
// Closes and destroys the panel and frees its data.
void    rplShowPanelClose();
// 1 while the panel is built (tests).
int32_t rplShowPanelBuilt();
// The panel's sprite while it is built, else null (tests).
struct UiSprite;
UiSprite *rplShowPanelSprite();
