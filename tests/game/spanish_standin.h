// Stand-in for the Spanish text archive's message files until the content
// tool makes them: the boot test's install gets a copy of the generated
// S_TEXT.AFS in which every file the Spanish archive lacks is taken from
// E_TEXT.AFS, except message file 0 (index 1), which is a small Spanish
// file of its own so that its reload shows.  Files the data set already
// has in Spanish are kept as generated.  Delete this (and its call in
// boot_test.cpp) once the data set carries Spanish message files.
#pragma once

#include <string>

// The text of message 0x00010001 in the stand-in's message file 0.
extern const char *const kSpanishStandinText;

// Writes the archive to outPath; false (with the reason) when an input
// archive cannot be read or the result not written.  *msgFile0Standin
// tells whether message file 0 is the stand-in's.
bool spanishTextArchiveWrite(const std::string &datDir, const std::string &outPath, bool *msgFile0Standin,
                             std::string *why);
