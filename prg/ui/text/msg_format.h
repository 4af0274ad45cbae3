// Numbers into message texts.
//
// Message texts are data, never format strings: a text may hold any bytes,
// including '%' sequences, and must show them as written.  uiMsgFormat copies
// a text and replaces only numeric conversions with the given values in
// order: %d %i %u %x %X with the flags '-' '0' '+' ' ' and a width up to
// 32, and %% for one '%'.  Any other sequence (%s, %n, %p, a conversion with
// no value left) is copied literally.
#pragma once

#include <cstdint>

// Writes at most size bytes including the terminating zero (nothing when
// size is 0) and returns the length written.  A null text gives "".
int32_t uiMsgFormat(char *dst, uint32_t size, const char *text, const int32_t *values, int32_t count);
