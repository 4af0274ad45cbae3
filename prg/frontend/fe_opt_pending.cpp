// Stand-ins of the options screens (see fe_opt_pending.h and the list in
// prg/game/match_standins.cpp).
#include "prg/frontend/fe_opt_pending.h"

int32_t edtTextInput(int32_t, int32_t, char *, const char *) { return 2; }
