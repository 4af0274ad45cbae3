// The HUD's six baked label sets, built while the match flow loads the HUD
// and freed when the match is unloaded:
//   0 the digits in font 27, 1 the digits in font 24, 2 three captions,
//   3 the eight user profiles' names, 4 the match stadium's name, 5 three
//   texts of a table of text functions (two captions and the competition).
#pragma once

#include <cstdint>

struct LabelSet;
struct UiBakedText;

enum : int32_t { HUD_LABEL_SETS = 6, HUD_PROFILES = 8, HUD_LABEL_SET_DIGITS_LARGE = 1, HUD_LABEL_SET_PROFILES = 3 };

// Set n (0-5); any other n gives set 0.
LabelSet *hudLabelSet(int32_t n);
// The squad sets, then sets 3 and 5, then 4 (each only when absent);
// returns set 4.
LabelSet *hudLabelSetsBuild();
// As hudLabelSetsBuild, then sets 0 and 1 (each only when absent) and set 2
// (always rebuilt: the captions follow the text language).
void hudLabelSetsBuildAll();
void hudLabelSetBuildDigits();
void hudLabelSetBuildMessages();
void hudLabelSetBuildCallbacks();
void hudLabelSetBuildProfiles();
void hudLabelSetRebuildProfiles();
void hudLabelSetsFree();
// Digit label from set 0 (style 0) or set 1 (style 1); null otherwise.
UiBakedText *hudDigitLabel(int32_t digit, int32_t style);
UiBakedText *hudStadiumLabel();
UiBakedText *hudCaptionLabelB();
UiBakedText *hudCaptionLabelC();
const char *hudMsgText(uint32_t id);
// The option data's record of the fixture's stadium (null from 30).
const uint8_t *hudMatchStadiumRecord();
