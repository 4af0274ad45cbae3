// What the database asks of a running career: which player ids are its
// placeholders.  The career registers the test; without one there are none.
#include "prg/data/gamedb.h"

static DbCareerPlaceholderFn s_placeholder;

void dbCareerPlaceholderSet(DbCareerPlaceholderFn fn) { s_placeholder = fn; }

int dbCareerPlaceholder(int id) { return s_placeholder && id != 0 ? (s_placeholder(id) ? 1 : 0) : 0; }
