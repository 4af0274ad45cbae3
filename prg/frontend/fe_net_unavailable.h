// The window that tells the player network play cannot start here: no
// usable connection (kind 0) or only a modem one (any other kind).  The
// mode-select panel calls it once a frame while it refuses the network item.
#pragma once

#include <cstdint>

struct UiMenuWindow;

// One frame: the first call opens the window; later calls update it until
// the current controller's decide or cancel, which closes it and returns 1.
// 0 while it is up.
int32_t netUnavailableWindow(int32_t kind);
// The message of the window up, 0 when none.
uint32_t feNetUnavailableMessage();
// Closes a window still up, without a sound (the panel's reset).
void feNetUnavailableReset();

// A one-line message window under its cursor bar, opened at depth 10 (null
// when no window could be made).
UiMenuWindow *feMessageWindowOpen(uint32_t message);

// The window shown when the network game ends, one call a frame while the
// session shows it: the first call binds the menu buttons and ends the
// loading screen; 1 once the player confirms or cancels, else 0.
int32_t netEndWindow();
// Closes the end window if it is up, without a sound (tests).
void netEndWindowReset();
