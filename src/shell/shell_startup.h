// Start-up and shut-down chains.
#pragma once

#include <cstdint>

int32_t sysPlatformStartup();   // 1, or 0 when the device set-up fails
void sysStartup();
void sysEngineStartup();
void sysShutdown();
void sysHeapStartup();
void sysDeviceSetupFinal();
void sysSoundDriverStart();
void sysPadStartup();

// The pad layer's button hook: extra held bits (4-15) from the controller's
// button configuration in the game options for the newly pressed buttons.
uint16_t sysPadOptionConvert(int32_t controller, uint16_t pressed);
