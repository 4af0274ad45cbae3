// Character-flag sets: a screen marks characters (the button pictures) per
// font, or for all fonts (-1), with flag bits; bit 0 draws the character in
// its own colours: white with the alpha the text gives it.
#pragma once

#include <cstdint>

enum : uint8_t { TXT_CHAR_OWN_COLOURS = 1 };
void uiCharFlagsSet(int32_t font, uint32_t firstKey, uint32_t lastKey, int32_t bit);
void uiCharFlagsClear(int32_t font, uint32_t firstKey, uint32_t lastKey, int32_t bit);
uint8_t uiCharFlagsGet(int32_t font, uint32_t key);
void uiCharFlagsReset(void);
int32_t uiCharFlagsSetCount(void);   // tests and diagnostics
