// The controls help's pages: each page's title and its entry lists (see
// mf_help.h), as the message group 0x38 of the menu texts holds them.
#pragma once

#include <cstdint>

typedef uint32_t MsgId;

MsgId mflHelpTitle(int32_t page);
