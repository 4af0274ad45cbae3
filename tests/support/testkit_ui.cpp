/*
 * Prepares fonts for tests that draw text and flushes what they drew. The font table has to stand
 * before a font is attached, so tkUiDataSetFonts builds it first and then takes each font's block
 * from the data set.
 */
#include "testkit_ui.h"

#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/core/ui_system.h"
#include "testkit.h"

void tkUiFontsStart(int32_t language)
{
    uiLanguageSet(language);
    uiFontAliasesClear();
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiFontInstallDefaultAliases();
    uiKernInstallDefaults();
    uiEscInstallDefaults();
}

bool tkUiFontFromDataSet(int32_t font)
{
    uint32_t size = 0;
    // The low 16 bits of fileId are the entry's index in the archive.
    void *block = tkDataSetEntry("0_TEXT.AFS", uiFontDefaultTable()[font].fileId & 0xFFFF, &size);
    return block && uiFontAttach(font, block, size) == 1;
}

bool tkUiDataSetFonts(int32_t language)
{
    tkUiFontsStart(language);
    return tkUiFontFromDataSet(UI_FONT_WKM) && tkUiFontFromDataSet(UI_FONT_WKB);
}

void tkUiFlushQueues()
{
    uiDrawQueueFlush2();
    uiDrawQueueFlush0();
    uiDrawQueueFlush3();
    uiDrawQueueFlush1();
}
