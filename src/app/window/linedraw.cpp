/*
 * Plans the extra drawing of one editor row: coloured or restyled text runs placed at pixel x
 * positions, and marks for tabs, spaces and the two halves of full-width spaces. PlanLineDraw
 * hands the input to a TPlanner, whose Run adds the current mode's overlays when the row itself is
 * not selected, then, if the editor has any selection, a pass that sets only styles, and finally
 * the blank marks. Every token walk builds a new tokenizer, and the row's stored text is requested
 * at most once per plan and shared by the link and mark walks. The free helpers trim a row's
 * leading blanks, take its first character and recognise REM and quotation lines, always stepping
 * by whole characters.
 */
#include "app/window/linedraw.h"

#include <algorithm>

#include "base/leadbytes.h"
#include "editor/options_viewinfo.h"
#include "editor/parser.h"
#include "editor/sjisutil.h"
#include "editor/tokencolor.h"

namespace vellumo {

namespace {

constexpr int kHtmlTagItem = 4;   // the "<" .. ">" region of the HTML mode
constexpr int kHspStringItem = 1; // the double-quoted multi-line string of the HSP mode

// Length of the character at i: a lead byte with a byte after it is two.
std::size_t CharLength(std::string_view s, std::size_t i) noexcept
{
    // A lead byte as the string's last byte counts as one byte, so no walk steps past the end.
    return IsLeadByte(CharAt(s, static_cast<int>(i) + 1)) && i + 1 < s.size() ? 2 : 1;
}

bool IsFullWidthSpace(std::string_view s, std::size_t i) noexcept
{
    return CharAt(s, static_cast<int>(i) + 1) == 0x81 && CharAt(s, static_cast<int>(i) + 2) == 0x40;
}

std::string LowerAscii(std::string_view s)
{
    // Only A to Z change, so the bytes of two-byte characters stay as they are.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsPropertyDirective(std::string_view lower) noexcept
{
    // Callers pass the lowered token, so "Index" and "READ" match as well.
    return lower == "index" || lower == "read" || lower == "write" || lower == "readonly" || lower == "writeonly";
}

bool IsRegionOrComment(int kind) noexcept { return kind == tkBracket || kind == tkComment; }

// The kinds that are looked up in the keyword list.
bool IsKeywordToken(const TEditorParser& p) noexcept { return IsKeywordTokenKind(p.TokenKind()); }

// Builds one plan; every walk makes its own tokenizer.
class TPlanner {
public:
    // The cell width is held at 1 or more; first_ is computed once and used by every mode test.
    TPlanner(const TLineDrawInput& in, const TLineDrawSettings& s)
        : in_(in), opt_(*s.Option), col_(*s.Color), pasteMark_(s.PasteMark), line_(in.LineStr),
          first_(FirstCharacter(in.LineStr)), w_(std::max(1, in.CellWidth))
    {
    }

    TLineDrawPlan Run()
    {
        // The mode overlays are skipped on a selected row; the extras below run for every row.
        if (!in_.Selected) ModeOverlay();
        DrawLineExtras();
        return std::move(plan_);
    }

private:
    // ---- tokenizers
    TEditorParser RowParser() const
    {
        // With a view the tokenizer starts from the row's start state, so a region carried over
        // from earlier rows (a string, a tag) is tokenized as such; without one it starts fresh.
        if (!in_.View) return TEditorParser(line_);
        return TEditorParser::CreateWithState(line_, in_.View, in_.StartState);
    }
    bool Keyword(const TEditorParser& p) const
    {
        // Without an IsKeyword callback no token counts as a keyword.
        return IsKeywordToken(p) && in_.IsKeyword && in_.IsKeyword(p.TokenText());
    }
    // Positions here are byte positions without tab expansion: X 10, pos 3, width 8 gives 34.
    int LineX(int pos) const { return in_.X + pos * w_; }

    void Add(int x, std::string_view text, bool setColors, TColor color, TOverlayStyle style)
    {
        // Empty runs are dropped, so a plan never holds text that draws nothing.
        if (text.empty()) return;
        plan_.Texts.push_back({x, std::string(text), setColors, color, style});
    }
    void Colour(const TEditorParser& p, TColor c, TOverlayStyle st = TOverlayStyle::Keep)
    {
        Add(LineX(p.TokenPos()), p.TokenText(), true, c, st);
    }
    // The run is added with setColors false, so only the style is asked for.
    void Restyle(const TEditorParser& p, TOverlayStyle st) { Add(LineX(p.TokenPos()), p.TokenText(), false, clBlack, st); }

    template <class F>
    static void EachToken(TEditorParser p, F f)
    {
        // The parser is taken by value, so each walk starts from its own copy.
        for (; p.TokenKind() != tkEnd; p.NextToken()) f(p);
    }
    // Up to the first token that starts right of the row rectangle: what is
    // drawn from there on would be clipped away whole.
    template <class F>
    void EachVisibleToken(TEditorParser p, F f) const
    {
        // Tokens are visited only while their start is at or left of RectRight.
        for (; p.TokenKind() != tkEnd && LineX(p.TokenPos()) <= in_.RectRight; p.NextToken()) f(p);
    }

    const std::string& Stored()
    {
        // The flag is set before the callback runs; without a StoredText callback the row stays
        // empty, and the link and mark walks then find nothing.
        if (!plan_.StoredTextRead) {
            plan_.StoredTextRead = true;
            if (in_.StoredText) stored_ = in_.StoredText();
        }
        return stored_;
    }

    // Walks the stored row with each token's display cell (tabs expanded).
    template <class F>
    void EachStoredToken(TEditorParser p, F f)
    {
        // The tab width is held at 1 or more, so the modulo below never divides by zero.
        const int tab = std::max(1, in_.TabWidth);
        int extra = 0;  // cells the tabs before the token added
        for (; p.TokenKind() != tkEnd; p.NextToken()) {
            const int cell = p.TokenPos() + extra;
            // Unlike LineX this starts at TextLeft and subtracts the horizontal scroll.
            const int x = in_.TextLeft + cell * w_ - in_.HorzOffset;
            if (x > in_.RectRight) break;  // clipped away, as is every later one
            f(p, x);
            // A tab at cell 1 with width 4 adds 4 - 1 - 1 = 2 cells, so the token after it at byte
            // 2 lands on cell 4.
            if (p.TokenKind() == tkTab) extra += tab - cell % tab - 1;
        }
    }

    // ---- overlays by mode
    void ModeOverlay()
    {
        // Modes not named here get no overlay.
        switch (in_.Mode) {
        case emHtml: HtmlAttributes(); break;
        case emIni: Ini(); DrawLinkTokens(); break;
        case emBat: Bat(); DrawLinkTokens(); break;
        case emVb: Vb(); break;
        case emHsp: Hsp(); break;
        case emDelphi: Delphi(TOverlayStyle::Plain, true); break;
        case emStandard: Quotation(); DrawLinkTokens(); break;
        default: break;
        }
    }

    void HtmlAttributes()
    {
        if (!in_.View) return;
        EachToken(RowParser(), [&](const TEditorParser& tag) {
            // Only the tag region is parsed; other brackets and text are passed over.
            if (tag.TokenKind() != tkBracket || tag.BracketIndex() != kHtmlTagItem) return;
            AttributeValues(tag.TokenText(), tag.TokenPos());
        });
    }

    // Quoted values with their quotes, unquoted ones up to the next space; ">" never.
    void AttributeValues(std::string_view tag, int base)
    {
        // The tag's text is tokenized by itself, so positions are relative to the tag and base is
        // added back.
        TMyParser p = TMyParser::CreateWithState(tag, in_.View, BracketStateNone);
        auto draw = [&] { Add(LineX(base + p.TokenPos()), p.TokenText(), true, col_.Html_Option, TOverlayStyle::Keep); };
        // value is true after "=" and ends at a space, at the closing quote, or when an unquoted
        // value meets its end.
        bool value = false;
        while (p.TokenKind() != tkEnd) {
            if (!value && p.TokenText() == "=") {
                value = true;
                p.NextToken();
                if (p.TokenKind() == tkEnd) break;
                const std::string_view q = p.TokenText();
                // For a="x" the opening quote, x and the closing quote are each drawn; the second
                // quote makes count 2 and ends the value.
                if (q == "\"" || q == "'") {
                    const std::string quote(q);
                    int count = 0;
                    // A ">" ends the quoted value even when no closing quote came.
                    while (p.TokenKind() != tkEnd && p.TokenText() != ">") {
                        if (p.TokenText() == quote) ++count;
                        draw();
                        if (count > 1) {
                            value = false;
                            break;
                        }
                        p.NextToken();
                    }
                    if (p.TokenKind() == tkEnd) break;
                }
            }
            if (p.TokenText() == " ")
                value = false;
            else if (value && p.TokenText() != ">")
                draw();
            p.NextToken();
        }
    }

    void Ini()
    {
        // Comment and section lines are coloured whole, token by token; any other line colours
        // everything after its first "=".
        if (first_ == ";" || first_ == "#") {
            EachToken(TEditorParser(line_), [&](const TEditorParser& p) { Colour(p, col_.Ini_Comment); });
        } else if (first_ == "[") {
            EachToken(TEditorParser(line_), [&](const TEditorParser& p) { Colour(p, col_.Ini_Sec); });
        } else {
            const std::size_t eq = FindAsciiChar(line_, '=');
            // Nothing is drawn when "=" is the row's last byte.
            if (eq != std::string_view::npos && eq + 1 < line_.size())
                Add(LineX(static_cast<int>(eq + 1)), line_.substr(eq + 1), true, col_.Ini_Key, TOverlayStyle::Keep);
        }
    }

    void BoldKeywords(TColor c)
    {
        EachToken(RowParser(), [&](const TEditorParser& p) {
            if (Keyword(p)) Colour(p, c, TOverlayStyle::Bold);
        });
    }

    void Bat()
    {
        // REM lines are tested first, so a REM line is never taken for a label.
        if (IsRemLine(line_))
            EachToken(RowParser(), [&](const TEditorParser& p) { Colour(p, col_.Bat_Comment); });
        else if (first_ == ":")
            EachToken(RowParser(), [&](const TEditorParser& p) { Colour(p, col_.Bat_Label); });
        else if (col_.Bat_KeyWord_Bold)
            BoldKeywords(col_.Bat_KeyWord);
    }

    void Vb()
    {
        if (IsRemLine(line_))
            EachToken(RowParser(), [&](const TEditorParser& p) { Colour(p, col_.Vb_Comment); });
        else if (col_.Vb_KeyWord_Bold)
            BoldKeywords(col_.Vb_KeyWord);
    }

    // A label line starts with "*", and its first token is neither a region nor a comment.
    bool HspLabelLine() const { return first_ == "*" && !IsRegionOrComment(RowParser().TokenKind()); }

    void Hsp()
    {
        const TEditorParser firstToken = RowParser();
        if (HspLabelLine()) {
            EachToken(RowParser(), [&](const TEditorParser& p) {
                if (!IsRegionOrComment(p.TokenKind())) Colour(p, col_.Hsp_Label);
            });
        } else if (firstToken.TokenKind() == tkBracket && firstToken.BracketIndex() == kHspStringItem) {
            const std::size_t semi = FindAsciiChar(line_, ';');
            if (semi != std::string_view::npos)
                Add(LineX(static_cast<int>(semi)), line_.substr(semi), true, col_.Hsp_Comment, TOverlayStyle::Keep);
        } else if (col_.Hsp_KeyWord_Bold) {
            BoldKeywords(col_.Hsp_KeyWord);
        }
    }

    // The directive words are keywords only on property lines.
    void Delphi(TOverlayStyle style, bool colour)
    {
        // The first walk looks for a "property" keyword outside regions and comments; on such
        // lines the directive words are left as the editor drew them.
        bool property = false;
        EachToken(RowParser(), [&](const TEditorParser& p) {
            if (!IsRegionOrComment(p.TokenKind()) && IsKeywordToken(p) && LowerAscii(p.TokenText()) == "property")
                property = true;
        });
        if (property) return;
        // On every other line each directive word is drawn in the plain font colour or, in the
        // style pass, restyled only, so it does not look like a keyword.
        EachToken(RowParser(), [&](const TEditorParser& p) {
            if (IsRegionOrComment(p.TokenKind()) || !IsKeywordToken(p)) return;
            if (!IsPropertyDirective(LowerAscii(p.TokenText()))) return;
            if (colour)
                Colour(p, col_.Font, style);
            else
                Restyle(p, style);
        });
    }

    void Quotation()
    {
        // Both the row option and a quotation match are needed.
        if (!opt_.InyouRow || !IsQuotedLine(line_, opt_.Inyouhu, pasteMark_)) return;
        EachVisibleToken(TEditorParser(line_), [&](const TEditorParser& p) { Colour(p, col_.Inyou); });
    }

    void DrawLinkTokens()
    {
        if (!opt_.LinkWord || !in_.View) return;
        const std::string& row = Stored();
        const TOverlayStyle st = opt_.LinkUnderline ? TOverlayStyle::Underline : TOverlayStyle::Keep;
        // Link tokens come from the stored row, tokenized from no region state, and are placed
        // with tabs expanded.
        EachStoredToken(TEditorParser::CreateWithState(row, in_.View, BracketStateNone), [&](const TEditorParser& p, int x) {
            if (p.TokenKind() == tkUrl || p.TokenKind() == tkMail) Add(x, p.TokenText(), true, col_.Link, st);
        });
    }

    void UnderlineLinkTokens()
    {
        // Here only the underline is set, so the canvas keeps its colours for the link text.
        if (!opt_.LinkWord || !opt_.LinkUnderline || !in_.View) return;
        const std::string& row = Stored();
        EachStoredToken(TEditorParser::CreateWithState(row, in_.View, BracketStateNone), [&](const TEditorParser& p, int x) {
            if (p.TokenKind() == tkUrl || p.TokenKind() == tkMail)
                Add(x, p.TokenText(), false, clBlack, TOverlayStyle::Underline);
        });
    }

    // The style pass while the editor has a selection, then the blank marks.
    void DrawLineExtras()
    {
        if (in_.EditorHasSelection) StylePass();
        BlankMarks();
    }

    // ---- while a selection exists: styles again, colours as the canvas has them
    void StylePass()
    {
        switch (in_.Mode) {
        case emBat:
            // Each branch follows Bat() but only restyles, so the colours the canvas already has
            // are kept.
            if (IsRemLine(line_) || first_ == ":")
                EachToken(RowParser(), [&](const TEditorParser& p) { Restyle(p, TOverlayStyle::Keep); });
            else if (col_.Bat_KeyWord_Bold)
                EachToken(RowParser(), [&](const TEditorParser& p) {
                    if (Keyword(p)) Restyle(p, TOverlayStyle::Bold);
                });
            UnderlineLinkTokens();
            break;
        case emVb:
            if (IsRemLine(line_))
                EachToken(RowParser(), [&](const TEditorParser& p) { Restyle(p, TOverlayStyle::Keep); });
            else if (col_.Vb_KeyWord_Bold)
                EachToken(RowParser(), [&](const TEditorParser& p) {
                    if (Keyword(p)) Restyle(p, TOverlayStyle::Bold);
                });
            break;
        case emHsp:
            if (HspLabelLine())
                EachToken(RowParser(), [&](const TEditorParser& p) {
                    if (!IsRegionOrComment(p.TokenKind())) Restyle(p, TOverlayStyle::Keep);
                });
            else if (col_.Hsp_KeyWord_Bold)
                EachToken(RowParser(), [&](const TEditorParser& p) {
                    if (Keyword(p)) Restyle(p, TOverlayStyle::Bold);
                });
            break;
        case emDelphi: Delphi(TOverlayStyle::Plain, false); break;
        // Every other mode, Ini, Standard and Html included, only underlines its links here.
        default: UnderlineLinkTokens(); break;
        }
    }

    // A mark is drawn when its cell starts inside the row and at most a
    // quarter of it would pass the right edge.
    bool MarkFits(int x) const
    {
        // With RectLeft 0, RectRight 100 and width 8, any x from 0 to 98 passes and 99 does not;
        // the second test is the wider of the two and decides.
        return x >= in_.RectLeft && (in_.RectRight - w_ >= x || in_.RectRight - w_ / 4 >= x);
    }

    void BlankMarks()
    {
        // With all three marks off the stored row is never requested.
        if (!opt_.TabMark && !opt_.SpMark && !opt_.HSpMark) return;
        const std::string& row = Stored();
        bool blanks = false;
        // A quick scan by whole characters stops at the first blank and spares a tokenizer walk on
        // rows without one.
        for (std::size_t i = 0; i < row.size() && !blanks; i += CharLength(row, i))
            blanks = row[i] == ' ' || row[i] == '\t' || IsFullWidthSpace(row, i);
        if (!blanks) return;
        EachStoredToken(TMyParser(row), [&](const TEditorParser& p, int x) {
            const std::string_view t = p.TokenText();
            if (p.TokenKind() == tkTab) {
                if (opt_.TabMark && MarkFits(x)) plan_.Marks.push_back({TMarkKind::Tab, x});
            } else if (t == " ") {
                if (opt_.HSpMark && MarkFits(x)) plan_.Marks.push_back({TMarkKind::Space, x});
            } else if (t == "\x81\x40" && opt_.SpMark) {
                // Each half is tested at its own cell, so a half past the edge is not drawn.
                if (MarkFits(x)) plan_.Marks.push_back({TMarkKind::FullSpaceLeft, x});
                // The right half is placed one cell further than the left.
                if (MarkFits(x + w_)) plan_.Marks.push_back({TMarkKind::FullSpaceRight, x + w_});
            }
        });
    }

    const TLineDrawInput& in_;
    const TAppIni& opt_;
    const TAppColors& col_;
    const std::string& pasteMark_;
    std::string_view line_;
    std::string_view first_;
    int w_;
    std::string stored_;
    TLineDrawPlan plan_;
};

} // namespace

std::string_view TrimLineStart(std::string_view s) noexcept
{
    std::size_t i = 0;
    // Spaces, tabs and full-width spaces are skipped, the latter two bytes at a time.
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t')
            ++i;
        else if (IsFullWidthSpace(s, i))
            i += 2;
        else
            break;
    }
    return s.substr(i);
}

std::string_view FirstCharacter(std::string_view s) noexcept
{
    const std::string_view t = TrimLineStart(s);
    // A row of blanks only, or an empty one, gives an empty first character.
    return t.empty() ? t : t.substr(0, CharLength(t, 0));
}

bool IsRemLine(std::string_view s) noexcept
{
    const std::string_view t = TrimLineStart(s);
    if (t.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if ((t[i] | 0x20) != "rem"[i]) return false;
    return t.size() == 3 || t[3] == ' ' || t[3] == '\t';
}

bool CharInList(std::string_view ch, std::string_view list) noexcept
{
    // An empty character never matches, so a blank row is never quoted through the mark list.
    if (ch.empty()) return false;
    for (std::size_t i = 0; i < list.size();) {
        // The list is stepped by whole characters, so a two-byte mark compares as one unit.
        const std::size_t n = CharLength(list, i);
        if (list.substr(i, n) == ch) return true;
        i += n;
    }
    return false;
}

std::size_t FindAsciiChar(std::string_view s, char c) noexcept
{
    // Stepping by character length means a second byte equal to c is never returned.
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (s[i] == c) return i;
    return std::string_view::npos;
}

bool IsQuotedLine(std::string_view s, std::string_view marks, std::string_view pasteMark) noexcept
{
    if (CharInList(FirstCharacter(s), marks)) return true;
    // An empty paste mark would make every line a quotation.
    return !pasteMark.empty() && s.substr(0, pasteMark.size()) == pasteMark;
}

TLineDrawPlan PlanLineDraw(const TLineDrawInput& in, const TLineDrawSettings& settings)
{
    // Without an option or a colour set, the plan is empty.
    if (!settings.Option || !settings.Color) return {};
    return TPlanner(in, settings).Run();
}

} // namespace vellumo
