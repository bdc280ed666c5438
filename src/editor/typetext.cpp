/*
 * Builds the row edits behind typing, pasting, moving and copying text, and reads a selection back
 * as text or tests positions against it. Each builder returns a first row, how many rows it
 * replaces, replacement text carrying "\r\n" where its lines end, and a caret offset counted from
 * the row EditOriginRow gives. Offsets count a row's bytes plus two for a line break, and
 * StoredTextLength counts inserted text the same way. Columns become bytes through GetCellClasses,
 * and a stray lead byte before an insertion point is kept from pairing with inserted bytes.
 */
#include "editor/typetext.h"

#include <algorithm>
#include <climits>

#include "base/leadbytes.h"
#include "editor/cells.h"
#include "editor/rowstore.h"

namespace vellumo {

namespace {

// Same measure as RowSpan in the selection code: a row's bytes, plus two for a line-break row.
int Span(const TEditorScreenStrings& rows, int r)
{
    const int n = static_cast<int>(rows.Strings(r).size());
    return rows.GetRowAttribute(r) == raLineBreak ? n + 2 : n;
}

// Rows out of range have no line break.
std::string Break(const TEditorScreenStrings& rows, int r)
{
    return r >= 0 && r < rows.Count() && rows.GetRowAttribute(r) == raLineBreak ? "\r\n" : "";
}

// Bytes before a display column, not capped at the row's end: a column past
// the end counts one byte a cell (the spaces that will reach it).
int RawByteOfCol(std::string_view classes, int col)
{
    const int n = static_cast<int>(classes.size());
    int fills = 0;
    // Cells of class '3' at indexes 0 through col, within the classes, are subtracted from col.
    for (int i = 0; i <= col && i < n; ++i)
        if (classes[static_cast<std::size_t>(i)] == '3') ++fills;
    return col - fills;
}

// Sums Span for rows from..to-1, stopping at the store's end; to at or below from gives 0.
long long SpansFrom(const TEditorScreenStrings& rows, int from, int to)
{
    long long o = 0;
    for (int r = from; r < to && r < rows.Count(); ++r) o += Span(rows, r);
    return o;
}

// head + text + tail, except that a stray lead byte ending head goes after
// the text: typed bytes never become its trail. The result's caret (after
// the text) is head's length - 1 + the text's then.
std::string JoinInsert(std::string head, std::string_view text, std::string_view tail, long long* shift)
{
    *shift = 0;
    // Example: head "ab" ending in a stray lead L, text "xy" and tail "z" give "abxyLz" with shift
    // -1, so the caret after "xy" is at 3 - 1 + 2 = 4. Empty text leaves head untouched.
    if (EndsWithStrayLead(head) && !text.empty()) {
        const char lead = head.back();
        head.pop_back();
        head += text;
        head += lead;
        *shift = -1;
    } else {
        head += text;
    }
    head += tail;
    return head;
}

// A row that continues a line whose previous row ends in a stray lead byte
// (the line filled that row exactly): the row is empty, and an insertion
// at its start stands right after the stray byte.
bool AfterWrappedStrayLead(const TEditorScreenStrings& rows, int row)
{
    // row may equal Count, the place after the last row.
    return row > 0 && row <= rows.Count() && rows.GetRowAttribute(row - 1) == raWrapped &&
           EndsWithStrayLead(rows.Strings(row - 1));
}

// The replaced count for rows first..last as the edit primitive wants it.
int ReplaceCount(const TEditorScreenStrings& rows, int first, int last)
{
    const int n = rows.Count();
    if (first >= n) return 0;
    return std::min(last, n - 1) - first + 1;
}

// Over a selection: the text goes into the first remaining entry at its cut.
TRowsEdit OverSelection(const TEditorScreenStrings& rows, const TEditorSelection& sel, std::string_view text)
{
    // The selected rows are replaced by what GetUnselectedRows keeps of them, with the text
    // spliced into the first kept entry at its 1-based Cut. With no entries, the text alone
    // replaces the rows.
    std::vector<TUnselectedRow> entries = GetUnselectedRows(rows, sel);
    TRowsEdit e;
    e.Row = sel.StartRow;
    e.Count = ReplaceCount(rows, sel.StartRow, sel.EndRow);
    int cut = 1;
    if (!entries.empty() && !sel.Box && entries.front().Cut <= 1 && AfterWrappedStrayLead(rows, sel.StartRow)) {
        // The row before goes into the edit, so the stray byte is seen.
        --e.Row;
        ++e.Count;
        entries.front().Text.insert(0, rows.Strings(e.Row));
        // Cut becomes one past the previous row's length, so the splice lands after that row's
        // bytes, where JoinInsert sees the stray byte.
        entries.front().Cut = static_cast<int>(rows.Strings(e.Row).size()) + 1;
    }
    e.ByOffset = true;
    e.OffsetRow = EditOriginRow(rows, e.Row);
    if (entries.empty()) {
        e.Text = std::string(text);
    } else {
        std::string& t = entries.front().Text;
        cut = std::max(1, entries.front().Cut);
        // A box may start past a short row's end: spaces reach it.
        if (t.size() < static_cast<std::size_t>(cut - 1)) t.append(static_cast<std::size_t>(cut - 1) - t.size(), ' ');
        long long shift = 0;
        const auto at = static_cast<std::size_t>(cut - 1);
        t = JoinInsert(t.substr(0, at), text, std::string_view(t).substr(at), &shift);
        cut += static_cast<int>(shift);
        e.Text = JoinUnselected(entries);
    }
    // Adds the rows from the origin row up to e.Row, the cut-1 bytes before the splice (which
    // include any pulled-in previous row) and the text's stored length.
    e.Offset = SpansFrom(rows, e.OffsetRow, e.Row) + (cut - 1) + StoredTextLength(text);
    return e;
}

} // namespace

// Returns how many leading bytes of text fit when typed from col with maxCols columns per row; a
// lead byte with a byte after it is measured as one pair. A pair may end one column past maxCols:
// with maxCols 80, a pair taking the column from 79 to 81 is still counted, while any other step
// ending past 80 stops the count.
std::size_t TypableBytes(int col, std::string_view text, const TCellRules& rules, int maxCols)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            col = 0;  // the text goes on at the start of a new row
            ++i;
            continue;
        }
        const bool pair = i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i]));
        const std::size_t n = pair ? 2 : 1;
        const int after = AddDisplayWidth(col, text.substr(i, n), rules);
        if (after > maxCols && !(pair && after == maxCols + 1)) break;
        col = after;
        i += n;
    }
    return i;
}

// Counts each line end as two bytes, as a line-break row does: "a\nb" and "a\r\nb" both give 4,
// and a lone "\r" also counts 2.
long long StoredTextLength(std::string_view text)
{
    long long n = static_cast<long long>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        else if (text[i] == '\r' || text[i] == '\n') ++n;
    }
    return n;
}

// A normal selection yields the start row from StartByte, whole rows in between and the end row
// through EndByte, with "\r\n" after each line-break row; an EndRow past the store contributes
// nothing. A box takes each row's bytes between its edges and ends every row with "\r\n" unless
// the box is one row tall.
std::string GetSelText(const TEditorScreenStrings& rows, const TEditorSelection& sel)
{
    const int n = rows.Count();
    if (sel.StartRow < 0 || sel.StartRow >= n) return {};
    auto bytes = [](std::string_view t, int from, int to) {  // 0-based, to exclusive
        // Out-of-range bounds clamp to the row, shortening the result instead of failing.
        from = std::clamp(from, 0, static_cast<int>(t.size()));
        to = std::clamp(to, from, static_cast<int>(t.size()));
        return std::string(t.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    // EndByte is inclusive: bytes 2 to 4 of "abcdef" give "cde".
    if (sel.StartRow == sel.EndRow && !sel.Box) return bytes(rows.Strings(sel.StartRow), sel.StartByte, sel.EndByte + 1);
    std::string out;
    if (sel.Box) {
        const TCellRules rules = rows.CellRules();
        std::string classes;
        for (int r = sel.StartRow; r <= std::min(sel.EndRow, n - 1); ++r) {
            GetCellClasses(rows.Strings(r), rules, classes);
            out += bytes(rows.Strings(r), BoxLeftByte(classes, sel.StartCol + 1) - 1, BoxRightByte(classes, sel.EndCol));
            if (sel.StartRow != sel.EndRow) out += "\r\n";
        }
        return out;
    }
    out = bytes(rows.Strings(sel.StartRow), sel.StartByte, INT_MAX) + Break(rows, sel.StartRow);
    for (int r = sel.StartRow + 1; r < sel.EndRow && r < n; ++r) {
        out += rows.Strings(r);
        out += Break(rows, r);
    }
    if (sel.EndRow < n) out += bytes(rows.Strings(sel.EndRow), 0, sel.EndByte + 1);
    return out;
}

// A normal selection excludes columns before StartCol on its start row and from EndCol on its end
// row. A box compares col with per-row edges from the cell classes, and treats rows past the store
// as outside.
bool IsInSelection(const TEditorScreenStrings& rows, const TEditorSelection& sel, int row, int col)
{
    if (row < sel.StartRow || row > sel.EndRow) return false;
    if (sel.Box) {
        if (row >= rows.Count()) return false;
        const std::string classes = GetCellClasses(rows.Strings(row), rows.CellRules());
        return col >= BoxLeftByte(classes, sel.StartCol + 1) - 1 && col <= BoxRightByte(classes, sel.EndCol - 1);
    }
    if (row == sel.StartRow && col < sel.StartCol) return false;
    if (row == sel.EndRow && col >= sel.EndCol) return false;
    return true;
}

// A valid selection is replaced by the text, even empty text, because that check comes before the
// empty-text test. Otherwise the caret row is clamped to 0..Count, its column is mapped to a byte,
// and the row is split there, padded with spaces when the caret stands past its end, and rebuilt
// with the text and the row's line break.
std::optional<TRowsEdit> InsertStreamTextEdit(const TEditorScreenStrings& rows, const TEditorSelection* sel,
                                              int caretRow, int caretCol, std::string_view text)
{
    const int n = rows.Count();
    if (sel && sel->StartRow >= 0 && sel->StartRow < n) return OverSelection(rows, *sel, text);
    if (text.empty()) return std::nullopt;
    int row = std::clamp(caretRow, 0, n);
    int p = std::max(0, RawByteOfCol(GetCellClasses(rows.Strings(row), rows.CellRules()), std::max(0, caretCol)));
    // At a row's start right after a wrapped row ending in a stray lead, the insertion moves to
    // the end of that previous row so JoinInsert sees the lead byte.
    if (p == 0 && AfterWrappedStrayLead(rows, row)) p = static_cast<int>(rows.Strings(--row).size());
    const std::string_view t = rows.Strings(row);
    TRowsEdit e;
    e.Row = row;
    e.Count = ReplaceCount(rows, row, row);
    std::string head(t.substr(0, std::min(t.size(), static_cast<std::size_t>(p))));
    std::string tail(static_cast<std::size_t>(p) < t.size() ? t.substr(static_cast<std::size_t>(p)) : std::string_view());
    // Spaces that reach a free caret must not pair with a stray lead byte either.
    if (static_cast<std::size_t>(p) > t.size()) {
        std::string pad(static_cast<std::size_t>(p) - t.size(), ' ');
        if (EndsWithStrayLead(head)) {
            // For row "abL" with the caret at byte 5, head becomes "ab" plus three spaces and L
            // moves to the front of tail. Head still holds p bytes, and the lead byte now follows
            // the inserted text.
            tail.insert(tail.begin(), head.back());
            head.back() = ' ';
        }
        head += pad;
    }
    long long shift = 0;
    e.Text = JoinInsert(std::move(head), text, tail + Break(rows, row), &shift);
    e.ByOffset = true;
    e.OffsetRow = EditOriginRow(rows, row);
    // shift is -1 when JoinInsert moved a lead byte past the text.
    e.Offset = SpansFrom(rows, e.OffsetRow, row) + p + shift + StoredTextLength(text);
    return e;
}

// Insert mode, or overwriting at or past the row's end, goes to InsertStreamTextEdit. Overwriting
// replaces one cell per byte of text from the caret, running on into the wrapped line's next rows,
// and keeps whatever lies beyond.
std::optional<TRowsEdit> TypeTextEdit(const TEditorScreenStrings& rows, const TEditorSelection* sel, int caretRow,
                                      int caretCol, std::string_view text, bool overwrite)
{
    if (text.empty()) return std::nullopt;
    const int n = rows.Count();
    if (sel && sel->StartRow >= 0 && sel->StartRow < n) return OverSelection(rows, *sel, text);
    const int row = std::clamp(caretRow, 0, n);
    const std::string_view t = rows.Strings(row);
    const TCellRules rules = rows.CellRules();
    std::string classes = GetCellClasses(t, rules);
    const int col = std::max(0, caretCol);
    const int p = std::max(0, RawByteOfCol(classes, col));
    if (!overwrite || static_cast<std::size_t>(p) >= t.size()) return InsertStreamTextEdit(rows, nullptr, row, col, text);

    // The cells the text covers, on into the wrapped line's next rows.
    int last = row;
    int end = col + static_cast<int>(text.size());
    // With 10 cells of classes, col 8 and 5 bytes of text, end 13 moves to the next wrapped row as
    // end 3.
    while (end >= static_cast<int>(classes.size()) && rows.GetRowAttribute(last) == raWrapped && last + 1 < n) {
        end -= static_cast<int>(classes.size());
        ++last;
        GetCellClasses(rows.Strings(last), rules, classes);
    }
    const std::string_view lastText = rows.Strings(last);
    const int kept = static_cast<int>(classes.size());
    std::string rest;
    if (end < kept) {
        const int b = std::min(static_cast<int>(lastText.size()), RawByteOfCol(classes, end));
        // When the cell at end has class '5', the byte at b is dropped and a space stands in its
        // place.
        if (classes[static_cast<std::size_t>(end)] == '5') {
            rest = ' ';
            rest += lastText.substr(static_cast<std::size_t>(b) + 1);
        } else {
            rest = lastText.substr(static_cast<std::size_t>(b));
        }
    } else {
        // A row longer than the cells its classes keep (8000 without word
        // wrap) goes on past them: walked on to the first uncovered cell.
        const int size = static_cast<int>(lastText.size());
        auto i = static_cast<std::size_t>(std::clamp(RawByteOfCol(classes, kept), 0, size));
        int c = kept;
        std::size_t len = 0;
        while (i < lastText.size() && c < end) {
            len = i + 1 < lastText.size() && IsLeadByte(static_cast<unsigned char>(lastText[i])) ? 2 : 1;
            c = AddDisplayWidth(c, lastText.substr(i, len), rules);
            i += len;
        }
        // A half-covered pair leaves a space for its second half; a TAB whose
        // fill holds that cell stays.
        if (c > end && len == 2) rest = ' ';
        if (c > end && len == 1) --i;
        rest += lastText.substr(i);
    }
    TRowsEdit e;
    e.Row = row;
    e.Count = last - row + 1;
    // The row's bytes up to p, then the text, then what survives of the last covered row, then
    // that row's line break.
    e.Text = std::string(t.substr(0, static_cast<std::size_t>(p))) + std::string(text) + rest + Break(rows, last);
    e.ByOffset = true;
    e.OffsetRow = EditOriginRow(rows, row);
    e.Offset = SpansFrom(rows, e.OffsetRow, row) + p + StoredTextLength(text);
    return e;
}

// Describes typing as a splice into one existing row. Returns nothing for empty text, a caret at
// or past the last row or past the row's end, an overwrite over existing bytes, or a stray lead
// byte just before the insertion point, including one ending the previous wrapped row when the
// caret is at the row's start.
std::optional<TRowSplice> TypeTextSplice(const TEditorScreenStrings& rows, int caretRow, int caretCol,
                                         std::string_view text, bool overwrite)
{
    const int n = rows.Count();
    const int row = std::clamp(caretRow, 0, n);
    if (text.empty() || row >= n) return std::nullopt;
    const std::string_view t = rows.Strings(row);
    const int p = std::max(0, RawByteOfCol(GetCellClasses(t, rows.CellRules()), std::max(0, caretCol)));
    const std::size_t at = static_cast<std::size_t>(p);
    if ((overwrite && at < t.size()) || at > t.size()) return std::nullopt;
    if ((p == 0 && AfterWrappedStrayLead(rows, row)) || EndsWithStrayLead(t.substr(0, at))) return std::nullopt;
    TRowSplice s;
    s.Row = row;
    s.Byte = p;
    s.OffsetRow = EditOriginRow(rows, row);
    s.Offset = SpansFrom(rows, s.OffsetRow, row) + p + StoredTextLength(text);
    return s;
}

// Moves a normal selection to a target outside it by replacing every row from the earlier of
// target and selection through the later with one rebuilt text. The caret goes right after the
// moved bytes.
std::optional<TRowsEdit> MoveSelectionEdit(const TEditorScreenStrings& rows, const TEditorSelection& sel,
                                           int targetRow, int targetCol)
{
    const int n = rows.Count();
    if (sel.Box || sel.StartRow < 0 || sel.StartRow >= n) return std::nullopt;
    if (sel.StartRow == sel.EndRow && sel.EndByte < sel.StartByte) return std::nullopt;
    if (targetRow < 0 || targetRow > n || IsInSelection(rows, sel, targetRow, targetCol)) return std::nullopt;
    // The empty place after the last row exists only after a final line break.
    if (targetRow == n && rows.GetRowAttribute(n - 1) != raLineBreak) return std::nullopt;

    const std::string moved = GetSelText(rows, sel);
    const std::string_view tRow = rows.Strings(targetRow);
    const int b = std::max(0, RawByteOfCol(GetCellClasses(tRow, rows.CellRules()), std::max(0, targetCol)));
    std::string tHead(tRow.substr(0, std::min(tRow.size(), static_cast<std::size_t>(b))));
    if (static_cast<std::size_t>(b) > tRow.size()) tHead.append(static_cast<std::size_t>(b) - tRow.size(), ' ');
    const std::string tTail =
        std::string(static_cast<std::size_t>(b) < tRow.size() ? tRow.substr(static_cast<std::size_t>(b)) : std::string_view()) +
        Break(rows, targetRow);
    const std::string_view sRow = rows.Strings(sel.StartRow);
    const std::string sHead(sRow.substr(0, std::min(sRow.size(), static_cast<std::size_t>(std::max(0, sel.StartByte)))));
    std::string sTail;
    if (sel.EndRow < n) {
        const std::string_view eRow = rows.Strings(sel.EndRow);
        const std::size_t from = static_cast<std::size_t>(std::max(0, sel.EndByte + 1));
        sTail = std::string(from < eRow.size() ? eRow.substr(from) : std::string_view()) + Break(rows, sel.EndRow);
    }
    auto between = [&](int from, int to) {  // whole rows from..to-1
        std::string s;
        for (int r = from; r < to && r < n; ++r) {
            s += rows.Strings(r);
            s += Break(rows, r);
        }
        return s;
    };

    TRowsEdit e;
    std::string text;
    std::size_t caret = 0;
    int first, last;
    // Target before the selection: with every row ending a line, target at byte 1 of row 0 "abc"
    // and selection "xy" in row 2 "xyz", the text is "axy", "bc\r\n", row 1 with its break, then
    // "z\r\n", and the caret goes after "axy". On the same row, the bytes between target and
    // selection start come next.
    if (targetRow < sel.StartRow || (targetRow == sel.StartRow && targetCol < sel.StartCol)) {
        first = targetRow;
        last = sel.EndRow;
        text = tHead + moved;
        caret = text.size();
        if (targetRow < sel.StartRow) text += tTail + between(targetRow + 1, sel.StartRow) + sHead + sTail;
        else text += std::string(sRow.substr(std::min(sRow.size(), static_cast<std::size_t>(b)), std::max(0, sel.StartByte - b))) + sTail;
    } else {
        first = sel.StartRow;
        last = targetRow;
        if (targetRow > sel.EndRow) {
            text = sHead + sTail + between(sel.EndRow + 1, targetRow) + tHead + moved;
        } else {
            // On the end row at or right of the selection's end.
            const std::size_t from = static_cast<std::size_t>(std::max(0, sel.EndByte + 1));
            // Target on the end row: gap is the end row's bytes between the selection's end and
            // the target.
            std::string gap = from < tHead.size() ? tHead.substr(from) : "";
            text = sHead + gap + moved;
        }
        caret = text.size();
        text += tTail;
    }
    e.Row = first;
    e.Count = ReplaceCount(rows, first, last);
    e.Text = std::move(text);
    e.ByOffset = true;
    // first may be Count when the target is the place after the last row, so the origin row is
    // looked up from the last row instead.
    e.OffsetRow = EditOriginRow(rows, std::min(first, n - 1));
    e.Offset = SpansFrom(rows, e.OffsetRow, first) + static_cast<long long>(caret);
    return e;
}

// Copies insert at the target through InsertStreamTextEdit. Boxes, targets inside the selection
// and empty selection text are refused.
std::optional<TRowsEdit> CopySelectionEdit(const TEditorScreenStrings& rows, const TEditorSelection& sel,
                                           int targetRow, int targetCol)
{
    const int n = rows.Count();
    if (sel.Box || sel.StartRow < 0 || sel.StartRow >= n) return std::nullopt;
    if (targetRow < 0 || targetRow > n || IsInSelection(rows, sel, targetRow, targetCol)) return std::nullopt;
    const std::string t = GetSelText(rows, sel);
    if (t.empty()) return std::nullopt;
    return InsertStreamTextEdit(rows, nullptr, targetRow, targetCol, t);
}

} // namespace vellumo
