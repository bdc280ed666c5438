/*
 * Decides the Edit menu's rules without touching an editor. A flat record of the editor's state
 * becomes each item's enabled flag, selection lengths are checked against byte limits, and text
 * conversions run over double-byte text in which a lead byte carries the byte after it. The
 * helpers in the unnamed namespace share that pairing rule: MapSingleBytes skips a pair's trail,
 * and PairAt and PutPair read and write a pair as one 16-bit code with the lead byte high.
 * HalfWidthForms builds its reverse table once, on the first call, from FullWidthCode and the
 * joined-kana codes.
 */
#include "app/commands/editcmds.h"

#include <cstdint>
#include <unordered_map>

#include "app/window/mainformstatus.h"
#include "base/leadbytes.h"
#include "textcode/charfold.h"
#include "textcode/search.h"

namespace vellumo {

// Each case reads only the flags its item needs. ReadOnly is the one rule that ignores Writable,
// so toggling stays possible on a read-only editor. It is refused only when the document is
// locked, or when a named file has unsaved changes: Named and Modified both true give false even
// with ReadOnlyLocked false.
bool EditItemEnabled(TEditItem item, const TEditMenuInput& in) noexcept
{
    const bool s = in.Selection, w = in.Writable, n = in.NormalMode, b = in.SelectionHasLineBreak;
    switch (item) {
    case TEditItem::Undo: return w && in.CanUndo;
    case TEditItem::Redo: return w && in.CanRedo;
    case TEditItem::Cut: return s && w;
    case TEditItem::Copy: return s;
    case TEditItem::WordWrapCopy: return s && in.WordWrap && n;
    case TEditItem::Paste:
    case TEditItem::InyouPaste:
    case TEditItem::PasteBox: return in.ClipboardText && w;
    case TEditItem::Delete: return s && w;
    case TEditItem::LineDel: return !s && w;
    case TEditItem::Convert: return s && n && w;
    case TEditItem::Indent: return s && b && w;
    case TEditItem::WorpRet: return s && in.WordWrap && in.FollowRetMark && n && w;
    case TEditItem::DelRet: return s && n && b && w;
    case TEditItem::BoxMode: return !s;
    case TEditItem::FreeCaret: return n;
    case TEditItem::ReadOnly: return !in.ReadOnlyLocked && !(in.Named && in.Modified);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return false;
}

TSizeCheck CheckSelectionSize(long long length, long long limit) noexcept
{
    // Zero or a negative length means no selection before the limit is looked at. The limit itself
    // passes: 50,000 against 50,000 is Ok, while 50,001 is OverLimit.
    if (length <= 0) return TSizeCheck::NoSelection;
    return length > limit ? TSizeCheck::OverLimit : TSizeCheck::Ok;
}

// The limit goes through GroupedNumber before the fixed message is appended.
std::string ByteLimitText(long long limit) { return GroupedNumber(limit) + " バイト制限を超えました。"; }

namespace {

// Copies pairs whole and maps the single bytes.
template <class F>
std::string MapSingleBytes(std::string_view text, F map)
{
    // Works on a copy of the same length, so a map that returns one byte for one byte keeps every
    // offset in place.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        // A lead byte in the last place makes i step past the size, which simply ends the loop.
        if (IsLeadByte(c)) {
            ++i;  // its trail, whatever byte it is
            continue;
        }
        out[i] = static_cast<char>(map(c));
    }
    return out;
}

// Lead byte high, trail byte low: bytes 0x88 then 0x9F give 0x889F. The caller must make sure i +
// 1 is in range.
std::uint16_t PairAt(std::string_view text, std::size_t i)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]));
}

// Inverse of PairAt: the high byte is written first, then the low byte.
void PutPair(std::string& out, std::uint16_t code)
{
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

// The full-width apostrophe and quotation mark and their typographic forms.
constexpr std::uint16_t kWideApostrophe = 0xFA56, kWideQuote = 0xFA57;
constexpr std::uint16_t kRightSingleQuote = 0x8166, kRightDoubleQuote = 0x8168;

// Double-byte codes back to the single bytes they are the full-width form of.
const std::unordered_map<std::uint16_t, std::string>& HalfWidthForms()
{
    // Built by a lambda that runs on the first call only; every later call returns the same table.
    static const auto table = [] {
        std::unordered_map<std::uint16_t, std::string> t;
        auto add = [&](unsigned b) {
            const std::uint16_t code = FullWidthCode(static_cast<unsigned char>(b));
            // A code of 0xFF or less means the byte has no double-byte form, so it is left out.
            // Because emplace never replaces an existing key, a code reached from two bytes keeps
            // the first byte.
            if (code > 0xFF) t.emplace(code, std::string(1, static_cast<char>(b)));
        };
        // Printable ASCII from space to tilde, then the single bytes 0xA1 to 0xDF, are each
        // offered to add.
        for (unsigned b = 0x20; b <= 0x7E; ++b) add(b);
        for (unsigned b = 0xA1; b <= 0xDF; ++b) add(b);
        // Each byte in that range is paired with 0xDE and 0xDF where JoinsMark accepts it, so the
        // one joined code maps back to both bytes.
        for (unsigned k = 0xA1; k <= 0xDF; ++k)
            for (unsigned m : {0xDEu, 0xDFu})
                if (JoinsMark(static_cast<unsigned char>(k), static_cast<unsigned char>(m)))
                    t.emplace(JoinedKanaCode(static_cast<unsigned char>(k), static_cast<unsigned char>(m)),
                              std::string{static_cast<char>(k), static_cast<char>(m)});
        // The typographic quotes are no width forms of ' and ": the full-width ones are.
        t.erase(kRightSingleQuote);
        t.erase(kRightDoubleQuote);
        // The erases must come first, since emplace leaves an existing key alone. The full-width
        // forms now map to the plain quotes, and ToHalfWidth copies the typographic ones
        // unchanged.
        t.emplace(kWideApostrophe, "'");
        t.emplace(kWideQuote, "\"");
        return t;
    }();
    return table;
}

} // namespace

std::string AsciiUpperCase(std::string_view text)
{
    // Only 'a' to 'z' move, down by 0x20: 'q' (0x71) becomes 'Q' (0x51). A trail byte in that
    // range never reaches the map.
    return MapSingleBytes(text, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; });
}

std::string AsciiLowerCase(std::string_view text)
{
    // Mirror of the upper case: only 'A' to 'Z' move, up by 0x20.
    return MapSingleBytes(text, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; });
}

std::string ToFullWidth(std::string_view text)
{
    // HanToZen copies pairs whole; only the two quotes among them change.
    const std::string wide = HanToZen(text);
    std::string out;
    out.reserve(wide.size());
    // A pair is handled as one code only when both of its bytes are present. A lead byte in the
    // last place falls to the else branch and is copied alone.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(wide[i])) && i + 1 < wide.size()) {
            const std::uint16_t code = PairAt(wide, i);
            // Only the two full-width quote codes are swapped for the typographic ones; every
            // other code is written back as it was.
            PutPair(out, code == kWideApostrophe ? kRightSingleQuote : code == kWideQuote ? kRightDoubleQuote : code);
            ++i;
        } else {
            out += wide[i];
        }
    }
    return out;
}

std::string ToHalfWidth(std::string_view text)
{
    const auto& forms = HalfWidthForms();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            // A pair found in the table gives one byte, or two for a joined kana (kana plus mark).
            // A pair not found is copied, so the output is never longer than the input.
            const auto it = forms.find(PairAt(text, i));
            if (it != forms.end())
                out += it->second;
            else
                out.append(text.substr(i, 2));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RemoveLineBreaks(std::string_view text)
{
    // CR and LF are below every trail byte: a plain byte scan is safe.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped, both bytes together. A lone CR or a lone
        // LF is kept: "a\r\nb\rc" becomes "ab\rc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else
            out += text[i];
    }
    return out;
}

std::string QuotedPasteText(std::string_view clip, std::string_view mark)
{
    std::string out;
    std::size_t start = 0;
    while (start < clip.size()) {
        // Lines end at CR, LF or CR LF. An empty clipboard text never enters the loop and gives an
        // empty result.
        std::size_t end = clip.find_first_of("\r\n", start);
        const std::size_t lineEnd = end == std::string_view::npos ? clip.size() : end;
        out.append(mark);
        out.append(clip.substr(start, lineEnd - start));
        out += "\r\n";
        if (end == std::string_view::npos) break;
        // A CR LF counts as one break and skips two bytes; a lone CR or LF skips one. So "a\r\rb"
        // gives three lines, the middle one empty.
        start = end + (clip[end] == '\r' && end + 1 < clip.size() && clip[end + 1] == '\n' ? 2 : 1);
    }
    // Example with mark "> ": "a\r\nb" gives "> a\r\n> b", because the CR LF added after b is cut.
    // "a\r\n" keeps its last break, but "a\n" loses its break and gives "> a".
    const bool endsWithBreak = clip.size() >= 2 && clip.substr(clip.size() - 2) == "\r\n";
    if (!endsWithBreak && out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

std::string AutoIndentBreak(std::string_view line, int caretByte)
{
    std::size_t n = 0;
    // A negative caret counts as 0, so nothing is copied and the result is just CR LF.
    const std::size_t limit = caretByte > 0 ? static_cast<std::size_t>(caretByte) : 0;
    while (n < line.size()) {
        const std::size_t width = line[n] == ' ' || line[n] == '\t' ? 1
                                  : line.substr(n, 2) == "\x81\x40"  ? 2
                                                                    : 0;
        // Stops at the first non-blank, or where the next blank would pass the caret. Line "\t  x"
        // with caretByte 2 takes the tab and one space. A two-byte blank starting at byte 1 with a
        // limit of 2 is left out.
        if (width == 0 || n + width > limit) break;
        n += width;
    }
    return "\r\n" + std::string(line.substr(0, n));
}

TTabKeyAction TabKeyAction(bool selectionHasLineBreak, bool readOnly, long long selectionLength, bool shiftHeld) noexcept
{
    // Read-only is tested before the length, so a read-only editor with a large multi-line
    // selection still gets InsertTab, never Nothing.
    if (!selectionHasLineBreak || readOnly) return TTabKeyAction::InsertTab;
    // Past kIndentByteLimit, TAB does nothing at all; exactly 50,000 bytes still indents.
    if (selectionLength > kIndentByteLimit) return TTabKeyAction::Nothing;
    return shiftHeld ? TTabKeyAction::Unindent : TTabKeyAction::Indent;
}

} // namespace vellumo
