// The screen services the front-end mode calls (menu bindings and input
// tables, panel records, background, header and help bar).  They belong
// to the screen services' own files; fe_screen_calls.cpp gives each the
// least body that keeps the mode running until they are merged.
#pragma once

#include <cstdint>

void feBindMenuButtons();
void feUnbindMenuButtons();
void feClearPadEvents();
void fePanelStateReset();
void feBackgroundSet(int32_t kind);
void feBackgroundRelease();
int32_t feBackgroundKind();
void feSetHelpBarKind(int32_t preset);
void feTicker(int32_t n);
void feSetHeaderForMode(int32_t titleMsg);
