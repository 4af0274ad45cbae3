// Shared helpers of the tests that draw through the UI kit (library
// tl_testkit_ui).
#pragma once

#include <cstdint>

// A fresh font table in `language` with the kit's aliases, kerning and
// escapes (setting the language forgets the table, so it comes first).
void tkUiFontsStart(int32_t language = 0);
// Font `font` attached from the build's data set; false when the data set
// lacks it or the font refuses it.
bool tkUiFontFromDataSet(int32_t font);
// Both: the table in `language`, then fonts 23 and 25 from the data set.
bool tkUiDataSetFonts(int32_t language = 0);
// The four draw queues flushed in the frame jobs' order (2, 0, 3, 1).
void tkUiFlushQueues();
