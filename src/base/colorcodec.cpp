/*
 * Converts colours to text and back through one table of named constants. ColorToString writes the
 * table name when a value has one, else "$" and the value's eight hexadecimal digits;
 * StringToColor tries a name in any ASCII case first, then a number, then gives the fallback. Both
 * lookups scan the table in order and take the first match.
 */
#include "base/colorcodec.h"

#include <cstdint>
#include <cstdio>

#include "base/numtext.h"

namespace vellumo {

namespace {

struct TColorName {
    TColor color;
    const char* name;
};

// Where two names share a value the first one is written.
constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// Compares a, which needs no terminator, with NUL-terminated b, folding only A–Z; b ending early
// or running longer fails. "CLRED" against "clRed" folds both to "clred" and reaches b[5] == '\0',
// so true; "clRe" stops with b[4] == 'd', so false.
bool SameAsciiText(std::string_view a, const char* b) noexcept
{
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        const char cb = b[i];
        if (cb == '\0') return false;
        char ca = a[i];
        // Adding 32 maps ASCII 'A'..'Z' onto 'a'..'z'; every other byte must match exactly.
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca + 32);
        const char lb = (cb >= 'A' && cb <= 'Z') ? static_cast<char>(cb + 32) : cb;
        if (ca != lb) return false;
    }
    return b[i] == '\0';
}

} // namespace

bool ColorToIdent(TColor color, std::string& name)
{
    // On no match name is left as it was.
    for (const auto& entry : kColorNames)
        if (entry.color == color) {
            name = entry.name;
            return true;
        }
    return false;
}

bool IdentToColor(std::string_view name, TColor& color) noexcept
{
    // Names are ASCII, so a byte-wise comparison cannot match half a character.
    for (const auto& entry : kColorNames)
        if (SameAsciiText(name, entry.name)) {
            color = entry.color;
            return true;
        }
    return false;
}

std::string ColorToString(TColor color)
{
    std::string name;
    if (ColorToIdent(color, name)) return name;
    char buf[16];
    // The cast to 32 bits makes the text always eight digits, even for a negative value; a value
    // no entry has, say 0x123456, gives "$00123456".
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return buf;
}

TColor StringToColor(std::string_view text, TColor fallback) noexcept
{
    // c starts at the fallback and IdentToColor writes it only on a match; otherwise the text is
    // read as a number, so ColorToString's "$" form reads back.
    TColor c = fallback;
    if (IdentToColor(text, c)) return c;
    int v = 0;
    return TryStrToInt(text, v) ? v : fallback;
}

} // namespace vellumo
