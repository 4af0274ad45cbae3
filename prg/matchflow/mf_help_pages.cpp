// The controls help's pages (see mf_help.h): the entry lists in order,
// headings (H) and texts (T), by message of group 0x38.  Page 0 has a list
// per pad layout, page 4 two; they differ only in the layout line below
// the first heading.
#include "prg/matchflow/mf_help.h"
#include "prg/matchflow/mf_help_pages.h"

namespace {

// Serves the controls help with constant data: a title and an ordered list of entries for a page
// and a list variant. Both lookups at the end go through kPages, whose rows point at the lists
// above it, and both fall back to page 0 for a page out of range, so title and entries stay a
// pair. Nothing here is allocated or changed at run time, so the lookups can be called in any
// order and the returned lists are never freed.
enum : uint8_t { H = MFL_HELP_HEADING, T = MFL_HELP_TEXT };

// clang-format off
const HelpEntry kInPlay0[62] = {
    {0x380040, H}, {0x380041, T}, {0x380042, T}, {0x380043, T}, {0x380044, T}, {0x380045, H}, {0x380046, T},
    {0x380047, T}, {0x380048, T}, {0x380049, T}, {0x38004a, T}, {0x38004b, H}, {0x38004c, T}, {0x38004d, T},
    {0x38004e, T}, {0x38004f, T}, {0x380050, H}, {0x380051, T}, {0x380052, T}, {0x380053, T}, {0x380054, H},
    {0x380055, T}, {0x380056, T}, {0x380057, T}, {0x380058, T}, {0x380059, H}, {0x38005a, T}, {0x38005b, T},
    {0x38005c, T}, {0x38005d, T}, {0x38005e, T}, {0x38005f, H}, {0x380060, T}, {0x380061, T}, {0x380062, T},
    {0x380063, T}, {0x380064, H}, {0x380065, T}, {0x380066, T}, {0x380067, T}, {0x380068, H}, {0x380069, T},
    {0x38006a, T}, {0x38006b, T}, {0x38006c, H}, {0x38006d, T}, {0x38006e, T}, {0x38006f, T}, {0x380070, H},
    {0x380071, T}, {0x380072, T}, {0x380073, H}, {0x380074, T}, {0x380075, T}, {0x380076, H}, {0x380077, T},
    {0x380078, T}, {0x380079, T}, {0x38007a, H}, {0x38007b, T}, {0x38007c, T}, {0x38007d, T}
};
// Entry 1 is 0x38007e where kInPlay0 has 0x380041. Elsewhere entry i is message 0x380040 + i, up
// to entry 61 with 0x38007d. A change to a shared entry has to be repeated in all four in-play
// lists.
const HelpEntry kInPlay1[62] = {
    {0x380040, H}, {0x38007e, T}, {0x380042, T}, {0x380043, T}, {0x380044, T}, {0x380045, H}, {0x380046, T},
    {0x380047, T}, {0x380048, T}, {0x380049, T}, {0x38004a, T}, {0x38004b, H}, {0x38004c, T}, {0x38004d, T},
    {0x38004e, T}, {0x38004f, T}, {0x380050, H}, {0x380051, T}, {0x380052, T}, {0x380053, T}, {0x380054, H},
    {0x380055, T}, {0x380056, T}, {0x380057, T}, {0x380058, T}, {0x380059, H}, {0x38005a, T}, {0x38005b, T},
    {0x38005c, T}, {0x38005d, T}, {0x38005e, T}, {0x38005f, H}, {0x380060, T}, {0x380061, T}, {0x380062, T},
    {0x380063, T}, {0x380064, H}, {0x380065, T}, {0x380066, T}, {0x380067, T}, {0x380068, H}, {0x380069, T},
    {0x38006a, T}, {0x38006b, T}, {0x38006c, H}, {0x38006d, T}, {0x38006e, T}, {0x38006f, T}, {0x380070, H},
    {0x380071, T}, {0x380072, T}, {0x380073, H}, {0x380074, T}, {0x380075, T}, {0x380076, H}, {0x380077, T},
    {0x380078, T}, {0x380079, T}, {0x38007a, H}, {0x38007b, T}, {0x38007c, T}, {0x38007d, T}
};
// Entry 1 is 0x38007f here. The written size matters: with only 61 entries in the braces the 62nd
// would be zero-filled, neither heading nor text, and still be counted, while a 63rd would not
// compile.
const HelpEntry kInPlay2[62] = {
    {0x380040, H}, {0x38007f, T}, {0x380042, T}, {0x380043, T}, {0x380044, T}, {0x380045, H}, {0x380046, T},
    {0x380047, T}, {0x380048, T}, {0x380049, T}, {0x38004a, T}, {0x38004b, H}, {0x38004c, T}, {0x38004d, T},
    {0x38004e, T}, {0x38004f, T}, {0x380050, H}, {0x380051, T}, {0x380052, T}, {0x380053, T}, {0x380054, H},
    {0x380055, T}, {0x380056, T}, {0x380057, T}, {0x380058, T}, {0x380059, H}, {0x38005a, T}, {0x38005b, T},
    {0x38005c, T}, {0x38005d, T}, {0x38005e, T}, {0x38005f, H}, {0x380060, T}, {0x380061, T}, {0x380062, T},
    {0x380063, T}, {0x380064, H}, {0x380065, T}, {0x380066, T}, {0x380067, T}, {0x380068, H}, {0x380069, T},
    {0x38006a, T}, {0x38006b, T}, {0x38006c, H}, {0x38006d, T}, {0x38006e, T}, {0x38006f, T}, {0x380070, H},
    {0x380071, T}, {0x380072, T}, {0x380073, H}, {0x380074, T}, {0x380075, T}, {0x380076, H}, {0x380077, T},
    {0x380078, T}, {0x380079, T}, {0x38007a, H}, {0x38007b, T}, {0x38007c, T}, {0x38007d, T}
};
// Entry 1 is 0x380080, the last of the three replacement ids that follow the shared run's end at
// 0x38007d.
const HelpEntry kInPlay3[62] = {
    {0x380040, H}, {0x380080, T}, {0x380042, T}, {0x380043, T}, {0x380044, T}, {0x380045, H}, {0x380046, T},
    {0x380047, T}, {0x380048, T}, {0x380049, T}, {0x38004a, T}, {0x38004b, H}, {0x38004c, T}, {0x38004d, T},
    {0x38004e, T}, {0x38004f, T}, {0x380050, H}, {0x380051, T}, {0x380052, T}, {0x380053, T}, {0x380054, H},
    {0x380055, T}, {0x380056, T}, {0x380057, T}, {0x380058, T}, {0x380059, H}, {0x38005a, T}, {0x38005b, T},
    {0x38005c, T}, {0x38005d, T}, {0x38005e, T}, {0x38005f, H}, {0x380060, T}, {0x380061, T}, {0x380062, T},
    {0x380063, T}, {0x380064, H}, {0x380065, T}, {0x380066, T}, {0x380067, T}, {0x380068, H}, {0x380069, T},
    {0x38006a, T}, {0x38006b, T}, {0x38006c, H}, {0x38006d, T}, {0x38006e, T}, {0x38006f, T}, {0x380070, H},
    {0x380071, T}, {0x380072, T}, {0x380073, H}, {0x380074, T}, {0x380075, T}, {0x380076, H}, {0x380077, T},
    {0x380078, T}, {0x380079, T}, {0x38007a, H}, {0x38007b, T}, {0x38007c, T}, {0x38007d, T}
};
// Headings at entries 0, 7 and 12 split the list into three sections.
const HelpEntry kDefending[15] = {
    {0x380090, H}, {0x380091, T}, {0x380092, T}, {0x380093, T}, {0x380094, T}, {0x380095, T}, {0x380096, T},
    {0x380097, H}, {0x380098, T}, {0x380099, T}, {0x38009a, T}, {0x38009b, T}, {0x38009c, H}, {0x38009d, T},
    {0x38009e, T}
};
const HelpEntry kCamera[4] = {{0x3800a0, H}, {0x3800a1, T}, {0x3800a2, T}, {0x3800a3, T}};
const HelpEntry kMenus[6] = {
    {0x3800a8, H}, {0x3800a9, T}, {0x3800aa, T}, {0x3800ab, T}, {0x3800ac, T}, {0x3800ad, T}
};
// The ids run on from 0x380005 with one gap: 0x380021 is followed by 0x380023, because 0x380022 is
// page 5's title in kPages. From entry 29 on the id is therefore 0x380006 + i, so entry 38 is
// 0x38002c.
const HelpEntry kSetPieces0[39] = {
    {0x380005, H}, {0x380006, T}, {0x380007, T}, {0x380008, T}, {0x380009, T}, {0x38000a, T}, {0x38000b, T},
    {0x38000c, H}, {0x38000d, T}, {0x38000e, T}, {0x38000f, T}, {0x380010, T}, {0x380011, H}, {0x380012, T},
    {0x380013, T}, {0x380014, T}, {0x380015, T}, {0x380016, T}, {0x380017, H}, {0x380018, T}, {0x380019, T},
    {0x38001a, T}, {0x38001b, T}, {0x38001c, T}, {0x38001d, H}, {0x38001e, T}, {0x38001f, T}, {0x380020, T},
    {0x380021, T}, {0x380023, T}, {0x380024, T}, {0x380025, T}, {0x380026, H}, {0x380027, T}, {0x380028, T},
    {0x380029, H}, {0x38002a, T}, {0x38002b, T}, {0x38002c, T}
};
// Entry 1 is 0x38002d, the id after the shared run, where kSetPieces0 has 0x380006.
const HelpEntry kSetPieces1[39] = {
    {0x380005, H}, {0x38002d, T}, {0x380007, T}, {0x380008, T}, {0x380009, T}, {0x38000a, T}, {0x38000b, T},
    {0x38000c, H}, {0x38000d, T}, {0x38000e, T}, {0x38000f, T}, {0x380010, T}, {0x380011, H}, {0x380012, T},
    {0x380013, T}, {0x380014, T}, {0x380015, T}, {0x380016, T}, {0x380017, H}, {0x380018, T}, {0x380019, T},
    {0x38001a, T}, {0x38001b, T}, {0x38001c, T}, {0x38001d, H}, {0x38001e, T}, {0x38001f, T}, {0x380020, T},
    {0x380021, T}, {0x380023, T}, {0x380024, T}, {0x380025, T}, {0x380026, H}, {0x380027, T}, {0x380028, T},
    {0x380029, H}, {0x38002a, T}, {0x38002b, T}, {0x38002c, T}
};
const HelpEntry kReplays[4] = {{0x3800b0, H}, {0x3800b1, T}, {0x3800b2, T}, {0x3800b3, T}};
// clang-format on

struct Page {
    MsgId title;
    // All four slots are filled, with one pointer repeated where a page has a single list, so the
    // lookup needs no case per page and never returns null.
    const HelpEntry *lists[4];   // by list variant 0-3
    // One count serves all four lists. If one list alone grew, its tail would not be shown; if one
    // alone shrank, readers would run past its end.
    int32_t count;
};
// Needs the array itself: on a pointer such as lists[0] the division would not give the number of
// entries.
#define N(t) int32_t(sizeof t / sizeof t[0])
// The row index is the page number, so reordering rows changes which page a caller gets.
const Page kPages[MFL_HELP_PAGES] = {
    {0x380000, {kInPlay0, kInPlay1, kInPlay2, kInPlay3}, N(kInPlay0)},
    {0x380001, {kDefending, kDefending, kDefending, kDefending}, N(kDefending)},
    {0x380002, {kCamera, kCamera, kCamera, kCamera}, N(kCamera)},
    {0x380003, {kMenus, kMenus, kMenus, kMenus}, N(kMenus)},
    // Variants 0 and 3 take the first list, 1 and 2 the second.
    {0x380004, {kSetPieces0, kSetPieces1, kSetPieces1, kSetPieces0}, N(kSetPieces0)},
    {0x380022, {kReplays, kReplays, kReplays, kReplays}, N(kReplays)},
};
#undef N

}  // namespace

MsgId mflHelpTitle(int32_t page) { return kPages[page >= 0 && page < MFL_HELP_PAGES ? page : 0].title; }

// For example, page 4 with variant 2 gives kSetPieces1 and a count of 39. Page 7 with variant 2
// falls back to page 0 but keeps the variant, giving kInPlay2 and 62.
const HelpEntry *mflHelpEntries(int32_t page, int32_t variant, int32_t *count)
{
    const Page &p = kPages[page >= 0 && page < MFL_HELP_PAGES ? page : 0];
    // The count is optional; a caller that wants only the list may pass null.
    if (count)
        *count = p.count;
    return p.lists[variant >= 0 && variant < 4 ? variant : 0];
}
