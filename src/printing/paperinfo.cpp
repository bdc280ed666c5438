/*
 * Gives paper sizes in whole millimetres by paper identifier. A fixed table serves the standard
 * Windows DMPAPER identifiers, and TPaperItemList holds the papers a printer driver reports, read
 * from three parallel arrays: fixed-width name fields, sizes in tenths of a millimetre, and
 * identifiers. LookUpPaperSize checks the driver's list first and uses the table only when the
 * list has no usable size. It falls back to A4 for an identifier outside the table.
 */
#include "printing/paperinfo.h"

#include <cstring>

namespace vellumo {

// Nominal sizes in whole millimetres, portrait. The US papers and
// envelopes are given in inches and rounded to the nearest millimetre; the
// two reserved identifiers have no paper and are taken as A4.
static const TPaperInfo kPaperTable[kPaperTableSize] = {
    {"DMPAPER_LETTER", 216, 279},
    {"DMPAPER_LETTERSMALL", 216, 279},
    {"DMPAPER_TABLOID", 279, 432},
    {"DMPAPER_LEDGER", 432, 279},
    {"DMPAPER_LEGAL", 216, 356},
    {"DMPAPER_STATEMENT", 140, 216},
    {"DMPAPER_EXECUTIVE", 184, 267},
    {"DMPAPER_A3", 297, 420},
    {"DMPAPER_A4", 210, 297},
    {"DMPAPER_A4SMALL", 210, 297},
    {"DMPAPER_A5", 148, 210},
    {"DMPAPER_B4", 250, 354},
    {"DMPAPER_B5", 182, 257},
    {"DMPAPER_FOLIO", 216, 330},
    {"DMPAPER_QUARTO", 215, 275},
    {"DMPAPER_10X14", 254, 356},
    {"DMPAPER_11X17", 279, 432},
    {"DMPAPER_NOTE", 216, 279},
    {"DMPAPER_ENV_9", 98, 225},
    {"DMPAPER_ENV_10", 105, 241},
    {"DMPAPER_ENV_11", 114, 264},
    {"DMPAPER_ENV_12", 121, 279},
    {"DMPAPER_ENV_14", 127, 292},
    {"DMPAPER_CSHEET", 432, 559},
    {"DMPAPER_DSHEET", 559, 864},
    {"DMPAPER_ESHEET", 864, 1118},
    {"DMPAPER_ENV_DL", 110, 220},
    {"DMPAPER_ENV_C5", 162, 229},
    {"DMPAPER_ENV_C3", 324, 458},
    {"DMPAPER_ENV_C4", 229, 324},
    {"DMPAPER_ENV_C6", 114, 162},
    {"DMPAPER_ENV_C65", 114, 229},
    {"DMPAPER_ENV_B4", 250, 353},
    {"DMPAPER_ENV_B5", 176, 250},
    {"DMPAPER_ENV_B6", 176, 125},
    {"DMPAPER_ENV_ITALY", 110, 230},
    {"DMPAPER_ENV_MONARCH", 98, 191},
    {"DMPAPER_ENV_PERSONAL", 92, 165},
    {"DMPAPER_FANFOLD_US", 378, 279},
    {"DMPAPER_FANFOLD_STD_GERMAN", 216, 305},
    {"DMPAPER_FANFOLD_LGL_GERMAN", 216, 330},
    {"DMPAPER_ISO_B4", 250, 353},
    {"DMPAPER_JAPANESE_POSTCARD", 100, 148},
    {"DMPAPER_9X11", 229, 279},
    {"DMPAPER_10X11", 254, 279},
    {"DMPAPER_15X11", 381, 279},
    {"DMPAPER_ENV_INVITE", 220, 220},
    {"DMPAPER_RESERVED_48", 210, 297},
    {"DMPAPER_RESERVED_49", 210, 297},
    {"DMPAPER_LETTER_EXTRA", 241, 305},
    {"DMPAPER_LEGAL_EXTRA", 241, 381},
    {"DMPAPER_TABLOID_EXTRA", 297, 457},
    {"DMPAPER_A4_EXTRA", 235, 322},
    {"DMPAPER_LETTER_TRANSVERSE", 216, 279},
    {"DMPAPER_A4_TRANSVERSE", 210, 297},
    {"DMPAPER_LETTER_EXTRA_TRANSVERSE", 241, 305},
    {"DMPAPER_A_PLUS", 227, 356},
    {"DMPAPER_B_PLUS", 305, 487},
    {"DMPAPER_LETTER_PLUS", 216, 322},
    {"DMPAPER_A4_PLUS", 210, 330},
    {"DMPAPER_A5_TRANSVERSE", 148, 210},
    {"DMPAPER_B5_TRANSVERSE", 182, 257},
    {"DMPAPER_A3_EXTRA", 322, 445},
    {"DMPAPER_A5_EXTRA", 174, 235},
    {"DMPAPER_B5_EXTRA", 201, 276},
    {"DMPAPER_A2", 420, 594},
    {"DMPAPER_A3_TRANSVERSE", 297, 420},
    {"DMPAPER_A3_EXTRA_TRANSVERSE", 322, 445},
};

const TPaperInfo* PaperTableRow(int id) noexcept
{
    // Identifiers start at 1, so id 1 is row 0, letter. Zero, negative ids and ids past
    // kPaperTableSize give null rather than reading outside the table.
    return id >= 1 && id <= kPaperTableSize ? &kPaperTable[id - 1] : nullptr;
}

TPaperItem& TPaperItemList::Add()
{
    // The new item is default-constructed, and the caller fills its fields through the returned
    // reference.
    items_.emplace_back();
    return items_.back();
}

int TenthsToMm(long tenths) noexcept
{
    // Zero or negative sizes become 0, which LookUpPaperSize treats as having no size.
    if (tenths <= 0) return 0;
    // Rounds half up: 2794 tenths gives 2799 / 10 = 279 mm, and 2795 gives 2800 / 10 = 280 mm.
    return static_cast<int>((tenths + 5) / 10);
}

std::string PaperNameFromField(const char* field, std::size_t fieldSize)
{
    // A name may fill its whole field with no terminating NUL. memchr searches only fieldSize
    // bytes, so the name then takes the entire field.
    const void* nul = std::memchr(field, 0, fieldSize);
    std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : fieldSize;
    return std::string(field, len);
}

void TPaperItemList::LoadFromDriverLists(const char* names, std::size_t nameCount, const long* sizes,
                                         std::size_t sizeCount, const unsigned short* ids, std::size_t idCount)
{
    // The list is cleared first, so every early return leaves it empty rather than holding the
    // previous driver's papers.
    Clear();
    // Only as many papers are read as the shortest list holds. The names list counts only when it
    // is given; without it, items keep their default name.
    std::size_t n = idCount;
    if (sizeCount < n) n = sizeCount;
    if (names && nameCount < n) n = nameCount;
    if (!sizes || !ids) return;
    for (std::size_t i = 0; i < n; ++i) {
        TPaperItem& item = Add();
        if (names) item.Name = PaperNameFromField(names + i * kPaperNameField, kPaperNameField);
        // sizes holds two longs per paper, width then height, so paper i starts at index 2 * i.
        item.Width = TenthsToMm(sizes[2 * i]);
        item.Height = TenthsToMm(sizes[2 * i + 1]);
        item.PaperId = ids[i];
    }
}

TPaperSize LookUpPaperSize(const TPaperItemList& list, int id) noexcept
{
    for (int i = 0; i < list.Count(); ++i) {
        const TPaperItem& item = list.Items(i);
        // The first item with this id wins. An item whose size rounded to 0 is skipped, so the
        // table supplies that size instead.
        if (item.PaperId == id && item.Width > 0 && item.Height > 0) return {item.Width, item.Height};
    }
    const TPaperInfo* row = PaperTableRow(id);
    if (!row) row = PaperTableRow(kPaperIdA4);
    return {row->Width, row->Height};
}

} // namespace vellumo
