/*
 * Turns editor selections into row edits for stream and box selections over Shift-JIS screen rows.
 * MakeSelection orders an anchor and a caret into start and end rows, bytes and cells.
 * GetUnselectedRows keeps what lies outside the selection on each affected row and remembers where
 * each row was cut. JoinUnselected glues those rows back, with CR LF after line-break rows.
 * DeleteSelectionEdit and InsertBoxTextEdit build on this a TRowsEdit that replaces a run of rows
 * with new text: the delete one places its caret as a byte offset from a row the edit does not
 * re-cut, and the insert one puts each pasted line at a cut or at the box's left column.
 */
#include "editor/boxtext.h"

#include <algorithm>

#include "base/stringlist.h"
#include "editor/cells.h"
#include "editor/rowstore.h"
#include "editor/sjisutil.h"

namespace vellumo {

namespace {

// Counts '3' (TAB fill) classes through CountChar; BoxLeftByte and BoxRightByte subtract the count
// from a 1-based cell to get a 1-based byte.
int FillCellsBefore(std::string_view classes, int cells)
{
    return CountChar(classes, '3', cells);
}

char ClassAt(std::string_view classes, int cell)  // 1-based; '1' past the end
{
    return cell >= 1 && cell <= static_cast<int>(classes.size()) ? classes[cell - 1] : '1';
}

// A row outside the store has width 0 and byte 0, so callers may pass a row just past the end.
int Width(const TEditorScreenStrings& rows, int row)
{
    return row >= 0 && row < rows.Count() ? rows.DisplayWidth(rows.Strings(row)) : 0;
}

int ByteOfCol(const TEditorScreenStrings& rows, int row, int col)
{
    return row >= 0 && row < rows.Count() ? CellToByte(rows.Strings(row), col, rows.CellRules()) : 0;
}

// Bytes the row adds to a text offset: a line-break row adds 2 for its CR LF, and every other
// attribute adds nothing.
int Span(const TEditorScreenStrings& rows, int r)
{
    const int n = static_cast<int>(rows.Strings(r).size());
    return rows.GetRowAttribute(r) == raLineBreak ? n + 2 : n;
}

// Puts line into t before the 1-based byte position f, filling a short t
// with spaces up to f - 1 bytes.
void PlaceAt(std::string& t, int f, std::string_view line)
{
    // An f below 1 is treated as 1. Example: t "ab" with f 5 gets two spaces appended, and line
    // then starts at byte 5.
    const std::size_t at = static_cast<std::size_t>(std::max(1, f) - 1);
    if (t.size() < at) t.append(at - t.size(), ' ');
    t.insert(at, line);
}

} // namespace

// Finds a box's first byte on a row. A cell on a double-byte character's second half moves right
// past it, and a cell inside TAB fill moves right past the fill, so neither character is split and
// both stay outside the box. Example: "a", TAB, "bc" with tab width 4 gives classes "123311"; cell
// 3 is fill, the walk stops at cell 5, two fill cells lie before it, and the result is byte 3, the
// "b".
int BoxLeftByte(std::string_view classes, int cell)
{
    int c = cell;
    if (ClassAt(classes, c) == '5') {
        ++c;
    } else {
        while (ClassAt(classes, c) == '3') ++c;
    }
    return c - FillCellsBefore(classes, c);
}

// Finds the box's last byte. A cell on a double-byte character's first half moves right to take
// the whole character, and a cell inside TAB fill moves back to the TAB's own cell, so the TAB is
// inside the box. In the example above, cell 3 walks back to cell 2 and gives byte 2, the TAB.
int BoxRightByte(std::string_view classes, int cell)
{
    int c = cell;
    const char k = ClassAt(classes, c);
    if (k == '4') {
        ++c;
    } else if (k == '3') {
        while (c > 1 && ClassAt(classes, c) == '3') --c;
    }
    return c - FillCellsBefore(classes, c);
}

TEditorSelection MakeSelection(const TEditorScreenStrings& rows, int anchorRow, int anchorCol, int caretRow,
                               int caretCol, bool box)
{
    TEditorSelection s;
    s.Box = box;
    // The anchor's byte comes from the unclamped column; CellToByte already caps it at the row's
    // length.
    const int anchorByte = ByteOfCol(rows, anchorRow, anchorCol);
    if (!box) anchorCol = std::min(anchorCol, Width(rows, anchorRow));
    const int b = ByteOfCol(rows, caretRow, caretCol);
    // Of the two positions, the earlier one gives StartByte and the later one gives EndByte, kept
    // inclusive as its byte minus 1. Example: anchor byte 5 and caret byte 2 on one row give bytes
    // 2..4.
    s.StartRow = std::min(anchorRow, caretRow);
    s.EndRow = std::max(anchorRow, caretRow);
    if (anchorRow == caretRow) {
        if (anchorByte < b) {
            s.StartByte = anchorByte;
            s.EndByte = b - 1;
        } else {
            s.StartByte = b;
            s.EndByte = anchorByte - 1;
        }
    } else if (anchorRow < caretRow) {
        s.StartByte = anchorByte;
        s.EndByte = b - 1;
    } else {
        s.StartByte = b;
        s.EndByte = anchorByte - 1;
    }
    // Box columns are kept as given, even past a row's end; stream columns are capped at the width
    // of the row each end lies on.
    if (box) {
        s.StartCol = std::min(anchorCol, caretCol);
        s.EndCol = std::max(anchorCol, caretCol);
    } else if (anchorRow == caretRow) {
        const int w = Width(rows, caretRow);
        s.StartCol = std::min({anchorCol, caretCol, w});
        s.EndCol = std::min(std::max(anchorCol, caretCol), w);
    } else if (anchorRow < caretRow) {
        s.StartCol = std::min(anchorCol, Width(rows, anchorRow));
        s.EndCol = std::min(caretCol, Width(rows, caretRow));
    } else {
        s.StartCol = std::min(caretCol, Width(rows, caretRow));
        s.EndCol = std::min(anchorCol, Width(rows, anchorRow));
    }
    return s;
}

std::vector<TUnselectedRow> GetUnselectedRows(const TEditorScreenStrings& rows, const TEditorSelection& sel)
{
    std::vector<TUnselectedRow> out;
    const int n = rows.Count();
    // A start row outside the store yields no rows.
    if (sel.StartRow < 0 || sel.StartRow >= n) return out;
    if (sel.Box) {
        const TCellRules rules = rows.CellRules();
        std::string classes;
        for (int r = sel.StartRow; r <= std::min(sel.EndRow, n - 1); ++r) {
            const std::string_view t = rows.Strings(r);
            GetCellClasses(t, rules, classes);
            // StartCol is 0-based, so +1 makes it the 1-based first cell; EndCol, the exclusive
            // 0-based end, already equals the 1-based last cell.
            const int f = BoxLeftByte(classes, sel.StartCol + 1);
            const int g = BoxRightByte(classes, sel.EndCol);
            TUnselectedRow e;
            // Keeps the bytes before f and after g; Cut records f so InsertBoxTextEdit can put
            // text back at the box's left edge.
            e.Text = t.substr(0, std::min(t.size(), static_cast<std::size_t>(std::max(0, f - 1))));
            if (static_cast<std::size_t>(std::max(0, g)) < t.size()) e.Text += t.substr(static_cast<std::size_t>(g));
            e.Attribute = rows.GetRowAttribute(r);
            e.Cut = f;
            out.push_back(std::move(e));
        }
        return out;
    }
    // A stream selection collapses into one row: the start row's head before StartByte joined to
    // the end row's tail after EndByte, ending the way the end row ended.
    const std::string_view head = rows.Strings(sel.StartRow);
    TUnselectedRow e;
    e.Text = head.substr(0, std::min(head.size(), static_cast<std::size_t>(std::max(0, sel.StartByte))));
    if (sel.EndRow < n) {
        const std::string_view tail = rows.Strings(sel.EndRow);
        const std::size_t from = static_cast<std::size_t>(std::max(0, sel.EndByte + 1));
        if (from < tail.size()) e.Text += tail.substr(from);
    }
    e.Attribute = rows.GetRowAttribute(sel.EndRow);
    // Cut is 1-based, one past the kept head.
    e.Cut = std::max(0, sel.StartByte) + 1;
    out.push_back(std::move(e));
    return out;
}

std::string JoinUnselected(const std::vector<TUnselectedRow>& entries)
{
    std::size_t size = 0;
    // Reserves 2 bytes per row for a CR LF, whether or not the row gets one.
    for (const auto& e : entries) size += e.Text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& e : entries) {
        text += e.Text;
        if (e.Attribute == raLineBreak) text += "\r\n";
    }
    return text;
}

int EditOriginRow(const TEditorScreenStrings& rows, int row)
{
    // Example: for row 5 in a line whose first row is 3, with EditStartRow(5) = 5, the origin is
    // min(max(3, 4), 5) = 4; a smaller EditStartRow pulls it further up.
    if (row <= 0) return 0;
    // With word breaks an edit may re-cut rows further up its line; an
    // offset counted from a row it re-cuts would land elsewhere.
    return std::min(std::max(rows.FirstRowOfLine(row), row - 1), rows.EditStartRow(row));
}

std::optional<TRowsEdit> DeleteSelectionEdit(const TEditorScreenStrings& rows, const TEditorSelection& sel)
{
    const int n = rows.Count();
    if (sel.StartRow < 0 || sel.StartRow >= n) return std::nullopt;
    TRowsEdit e;
    e.Row = sel.StartRow;
    // Rows past the store's end are not counted in the replaced run.
    e.Count = std::min(sel.EndRow, n - 1) - sel.StartRow + 1;
    e.Text = JoinUnselected(GetUnselectedRows(rows, sel));
    e.ByOffset = true;
    e.OffsetRow = EditOriginRow(rows, sel.StartRow);
    // The caret offset counts bytes from the origin row: the spans of the rows before the start
    // row, plus StartByte. Example: an origin row 4 with 10 bytes and no line break, and StartByte
    // 3, give offset 13.
    e.Offset = std::max(0, sel.StartByte);
    for (int r = e.OffsetRow; r < sel.StartRow; ++r) e.Offset += Span(rows, r);
    return e;
}

std::optional<TRowsEdit> InsertBoxTextEdit(const TEditorScreenStrings& rows, const TEditorSelection* sel,
                                           int caretRow, int caretCol, std::string_view text)
{
    TStringList lines;
    TextToStrings(text, lines);
    // Text with no lines gives no edit.
    if (lines.Count() == 0) return std::nullopt;
    const int n = rows.Count();

    std::vector<TUnselectedRow> block;
    int first, next, k, covered;
    // With a selection, its leftover rows are filled first, and the box's left cell is StartCol +
    // 1. Without one, insertion starts at the caret row clamped to 0..row count, and covered is
    // first - 1, meaning no row is replaced yet.
    if (sel && sel->StartRow >= 0 && sel->StartRow < n) {
        first = sel->StartRow;
        block = GetUnselectedRows(rows, *sel);
        covered = std::min(sel->EndRow, n - 1);
        next = sel->EndRow + 1;
        k = sel->StartCol + 1;
    } else {
        first = std::clamp(caretRow, 0, n);
        covered = first - 1;
        next = first;
        k = std::max(0, caretCol) + 1;
    }
    const std::size_t taken = block.size();

    const TCellRules rules = rows.CellRules();
    std::string classes;
    for (int j = 0; j < lines.Count(); ++j) {
        const std::string_view line = lines.Strings(j);
        // Line j goes into the j-th leftover row at its Cut byte. Later lines go into the
        // following existing rows at the byte of cell k, widening the replaced run. Once the rows
        // run out, a new row is made of k - 1 spaces and the line, so with k = 5 it starts with
        // four spaces.
        if (static_cast<std::size_t>(j) < taken) {
            PlaceAt(block[j].Text, block[j].Cut, line);
        } else if (next < n) {
            TUnselectedRow e;
            e.Text = rows.Strings(next);
            GetCellClasses(e.Text, rules, classes);
            PlaceAt(e.Text, BoxLeftByte(classes, k), line);
            e.Attribute = rows.GetRowAttribute(next);
            block.push_back(std::move(e));
            covered = std::max(covered, next);
            ++next;
        } else {
            TUnselectedRow e;
            e.Text.assign(static_cast<std::size_t>(k - 1), ' ');
            e.Text += line;
            e.Attribute = raLineBreak;
            block.push_back(std::move(e));
        }
    }
    // The block's rows all end with a line break, the last one too.
    for (auto& e : block)
        if (e.Attribute == raEof) e.Attribute = raLineBreak;

    TRowsEdit e;
    e.Row = first;
    // Inserting at the row count replaces nothing and only appends.
    e.Count = first < n ? std::min(covered, n - 1) - first + 1 : 0;
    if (e.Count < 0) e.Count = 0;
    e.Text = JoinUnselected(block);
    e.CaretRow = first;
    // The caret lands on the first row, at the box's 0-based left column.
    e.CaretCol = k - 1;
    return e;
}

} // namespace vellumo
