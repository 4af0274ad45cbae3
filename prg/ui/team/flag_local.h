// Flag banks: helpers shared by the bank, composition and group files.
#pragma once

#include <cstdint>

#include "prg/ui/team/flag_bank.h"

// A new flag texture record on the global list.
UiFlagTex *uiFlagTexRecord(int32_t bank, int32_t id, int32_t row, const FlagBankEntry *entry, UiTexRef *tex);
// An image's cell inflated into a new block of the bank's image size.
uint8_t *uiFlagBankInflate(const UiFlagBank *s, const FlagBankEntry *e);
// A registered texture; null when the id is taken or memory runs out.
UiTexRef *uiFlagTexBuild(uint32_t id, int32_t type, int32_t w, int32_t h, const void *pixels, const void *palette);
// Drops the cache flags without freeing them (start-up on a fresh heap).
void uiFlagCacheForget();
