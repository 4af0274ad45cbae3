// Stand-ins of the text entry (see edt_pending.h and the list in
// prg/game/match_standins.cpp).
#include "prg/edit/edt_pending.h"

#include "prg/ui/text/txt_object.h"

int32_t mdlLetteringWidth(int32_t font, const char *text) { return int32_t(uiStrWidth(text, font)); }
