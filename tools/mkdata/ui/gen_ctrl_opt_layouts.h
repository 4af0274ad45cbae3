// Layout texts of the graphics options, the device set-up's pages and the
// button configuration, shared by the language pack's members (the front
// end) and the controller-settings pack 0x101df (the other modes).
#pragma once

#include <string>

// Four animations: the list, the value column, the cursor bar, its pulse.
std::string optGraphicsLayoutText();
// The page with boxes 16-49, the cursor bar and pulse, the highlight of
// each box, the mouse pointer.
std::string optDevicePageLayoutText();
// The page with boxes 0-25, 26-49 and 50, the hover highlights by picture
// box, the highlight of OK, defaults and cancel, the mouse pointer.
std::string optButtonPageLayoutText();
// Eight animations: the panel, the controller picture (10 frames), the
// top, list, rows (with the rows' panel) and pick cursors, the pulse.
std::string optButtonConfigLayoutText();
