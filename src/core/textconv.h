// Text code conversions between UTF-8, UTF-16 (UCS-2) and the double-byte
// code page of the game's Japanese names (Shift_JIS, code page 932 limited to
// JIS X 0208).  Basic Multilingual Plane only: UTF-8 sequences of at most
// three bytes, one UTF-16 unit per character.
//
// Every converter reads a zero-terminated string, never allocates, writes at
// most dstSize bytes or units including the terminating zero, stops at the
// last whole character that fits, and returns dst.  A null source gives an
// empty string; dstSize 0 writes nothing.  Decoders stop at the terminating
// zero even inside a multi-byte sequence (a cut sequence ends the text), and
// a character with no mapping becomes '?' rather than a zero or raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>

char *sysUtf16ToUtf8(const char16_t *src, char *dst, size_t dstSize);
char16_t *sysUtf8ToUtf16(const char *src, char16_t *dst, size_t dstUnits);
// Bytes that are not continuation bytes (top bits 10).
int32_t sysUtf8CharCount(const char *s);
char16_t *sysDbcsToUcs2(const char *src, char16_t *dst, size_t dstUnits);
char *sysUcs2ToDbcs(const char16_t *src, char *dst, size_t dstSize);
// Through a 512-unit work buffer: at most 511 units of the input are kept.
char *sysDbcsToUtf8(const char *src, char *dst, size_t dstSize);

// One code (a single byte, or lead << 8 | trail) to its unit; 0 when the
// code has no mapping.
char16_t sysDbcsCharToUcs2(uint16_t code);
// One unit to its code (256 or more is a two-byte code).  Units up to 0xFF
// are returned unchanged; a unit with no mapping gives '?'.
uint16_t sysUcs2CharToDbcs(char16_t unit);
