// The information panels over the entrance ceremony: the manager that opens,
// runs and closes the twelve panels (one argument for the next open, a bit
// mask of the open ones, the exclusive pairs 5/6 and 7/8), the competition's
// caption set the panels draw with, and the cuts' requests.
#pragma once

#include <cstdint>

struct UiTexRef;

enum : int32_t { SCN_PANELS = 12 };

// One row of the panel table; any entry may be null.
struct ScnPanelOps {
    void (*open)(int32_t argument);
    int32_t (*step)();   // 1 when finished
    void (*close)();
};

// ------------------------------------------------------------ manager
void    scnPanelsInit();
int32_t scnPanelSet(int32_t panel, int32_t on);
void    scnPanelArgSet(int32_t value);
void    scnPanelsRun();
void    scnPanelsCloseAll();
void    scnPanelsShutdown();
int32_t scnPanelTakeAny();
int32_t scnPanelTakeFlag0();
// Raises skip bits 0 (finish) and 1 (advance) for the panels to take.
void    scnPanelFlagsRaise(uint32_t bits);
uint32_t scnPanelOpenMask();
int32_t scnPanelArgGet();
// The table the manager drives (12 rows for panels 1-12); null puts the
// panels' own table back.  Returns the table in force before.
const ScnPanelOps *scnPanelTableSwap(const ScnPanelOps *table);

// ------------------------------------------------------------ caption set
void    scnCaptionSetStart();
// 1 when built (and at once without a caption set).
int32_t scnCaptionSetStep();
uint32_t scnCaptionLayout(int32_t i);
UiTexRef *scnCaptionTexture();
void    scnCaptionSetFree();
// 1 while a caption set is present (built or building).
int32_t scnCaptionSetPresent();
// The caption texture pack of caption index 0-17 and competition kind.
int32_t scnCaptionPackFor(int32_t captionIndex, int32_t kind);
int32_t scnCaptionPackId();

// ------------------------------------------------------------ the cuts' side
// Opens or closes the panels of the current cut (mode 9 only).
void    scnCutPanels(int32_t on);
// Once a frame: panel 6 halfway through a code-2 cut.
void    scnCutPanelMidway();
// The formations cut: panel 7 after the fade-in (at = 0), 8 in place of 7
// at the half (at = 1), 8 off after the fade-out (at = 2).
void    scnCutFormationPanels(int32_t at);
