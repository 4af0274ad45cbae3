// Collects archive entries from the steps and writes the archives.
//
// Placeholder until the archive and block formats exist: entries are kept
// but no archive is written yet.
#include "mkdata.h"

#include <map>

namespace {
std::map<std::string, std::map<uint32_t, MkBlock>> g_archives;
}

void mkAddEntry(MkOut &, const std::string &archive, uint32_t index, MkBlock block)
{
    g_archives[archive][index] = std::move(block);
}

bool mkWriteArchives(MkOut &) { return true; }
