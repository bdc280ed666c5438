// Word wrap over the whole store and into scratch rows. Rows cut from a
// line whose bytes lie in one of the store's blocks are slices of it, so
// wrapping and unwrapping a loaded text copies no text.
#include <cstring>
#include <vector>

#include "editor/rowstore.h"
#include "editor/rowstore_parts.h"
#include "editor/wrap.h"

namespace vellumo {

using namespace rowstore;

namespace {

// Builds a row whose flags carry only attribute a. With slice set, the row is made by
// TEditorRow::Slice over text's own bytes, so those bytes must outlive the row; otherwise the row
// is built from text by the TEditorRow constructor.
TEditorRow MakeRow(std::string_view text, bool slice, TEditorRowAttribute a)
{
    const TEditorRowFlags f = WithRowAttribute(0, a);
    return slice ? TEditorRow::Slice(text.data(), text.size(), f) : TEditorRow(text, f);
}

} // namespace

namespace rowstore {

// Succeeds when each non-empty row in first..last (stopping at the vector's end) is a slice that
// starts exactly where the previous one ended; text then spans them all. For example, "ab" at p,
// an empty row and "cd" at p+2 give four bytes at p, while "cd" at p+3, or an owned row anywhere,
// returns false.
bool ContiguousRows(const std::vector<TEditorRow>& rows, std::size_t first, std::size_t last, std::string_view& text)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    for (std::size_t k = first; k <= last && k < rows.size(); ++k) {
        const TEditorRow& r = rows[k];
        // Empty rows add no bytes, so their pointers are not compared.
        if (r.Size() == 0) continue;
        if (!r.IsSlice()) return false;
        const std::string_view t = r.Text();
        if (!begin) begin = end = t.data();
        if (t.data() != end) return false;
        end += t.size();
    }
    // When every row was empty, the result is an empty view and the call still returns true.
    text = begin ? std::string_view(begin, static_cast<std::size_t>(end - begin)) : std::string_view();
    return true;
}

// A line narrower than rules->WrapByte, or any line when rules is null, becomes one line-break
// row; otherwise each entry of cuts.Ends closes a wrapped row. For a 10-byte line with Ends {4, 8}
// and RestRow set, [0,4) and [4,8) are wrapped and [8,10) ends the line; with Ends {5, 10} and no
// RestRow, the row [5,10) is relabelled as the line break instead.
void AppendLineRows(std::string_view line, bool slice, const TWrapRules* rules, TLineCuts& cuts,
                    std::vector<TEditorRow>& out)
{
    if (!rules || GetDisplayWidth(line, rules->Cells) < rules->WrapByte) {
        out.push_back(MakeRow(line, slice, raLineBreak));
        return;
    }
    CutLine(line, *rules, cuts);
    std::size_t begin = 0;
    for (std::size_t e : cuts.Ends) {
        out.push_back(MakeRow(line.substr(begin, e - begin), slice, raWrapped));
        begin = e;
    }
    if (cuts.Ends.empty() || cuts.RestRow) out.push_back(MakeRow(line.substr(begin), slice, raLineBreak));
    else out.back().SetFlags(WithRowAttribute(0, raLineBreak));
}

} // namespace rowstore

// Rows are built with slice off because text may be the local clean copy, which is gone when this
// returns. Empty text still yields one empty line-break row, and without word wrap each line from
// ForEachLine becomes exactly one row.
void TEditorScreenStrings::SplitToRows(std::string_view text, TEditorStringList& rows) const
{
    std::string clean;
    if (HasByte(text, '\0')) {
        clean.assign(text);
        NulsToSpaces(clean);  // a NUL would end the text and drop the rest
        text = clean;
    }
    std::vector<TEditorRow> out;
    if (text.empty()) {
        out.emplace_back(std::string_view(), WithRowAttribute(0, raLineBreak));
    } else {
        const TWrapRules rules = WrapRules();
        TLineCuts cuts;
        ForEachLine(text, [&](const char* b, const char* e) {
            const std::string_view line(b, static_cast<std::size_t>(e - b));
            if (!wordWrap_) out.emplace_back(line, WithRowAttribute(0, raLineBreak));
            else AppendLineRows(line, false, &rules, cuts, out);
        });
    }
    rows.Assign(std::move(out));
}

// Applies the same width test as AppendLineRows before asking CutLine, and answers 1 whenever word
// wrap is off.
int TEditorScreenStrings::CountWrapRows(std::string_view line, const TWrapRules& rules, TLineCuts& cuts) const
{
    if (!wordWrap_ || GetDisplayWidth(line, rules.Cells) < rules.WrapByte) return 1;
    CutLine(line, rules, cuts);
    return cuts.RowCount();
}

// Rebuilds every logical line under the current wrap rules in two passes over rows_, then swaps
// the new vector in. It does nothing on an empty store or while the owner is loading, and holds
// notifyOff_ set throughout, restoring the caller's value afterwards.
void TEditorScreenStrings::WrapAll()
{
    if (Empty() || OwnerLoading()) return;
    CleanSelections();
    const bool wasOff = notifyOff_;
    notifyOff_ = true;
    {
        TListUpdate update(*this);
        const TWrapRules rules = WrapRules();
        // The last row keeps its attribute, except that a wrapped last row has no row to continue
        // into, so it becomes raEof.
        TEditorRowAttribute lastAttr = GetRowAttribute(Count() - 1);
        if (lastAttr == raWrapped) lastAttr = raEof;
        const std::size_t n = rows_.size();
        // Yields the last row of the logical line starting at i, skipping wrapped rows but never
        // passing n-1.
        auto lineEnd = [&](std::size_t i) {
            while (i + 1 < n && RowAttribute(rows_[i].Flags()) == raWrapped) ++i;
            return i;
        };
        // A logical line is read in place when its rows are one run of a
        // block (or it is one row), else joined into joined.
        std::string joined;
        // slice is set only when the returned view lies in slice rows. joined is reused, so a
        // returned view is good only until the next call.
        auto line = [&](std::size_t i, std::size_t j, bool& slice) -> std::string_view {
            std::string_view t;
            if (j == i) {
                slice = rows_[i].IsSlice();
                return rows_[i].Text();
            }
            if (ContiguousRows(rows_, i, j, t)) {
                slice = !t.empty();
                return t;
            }
            slice = false;
            joined.clear();
            for (std::size_t k = i; k <= j; ++k) joined += rows_[k].Text();
            return joined;
        };
        // Counted first so that the new rows are allocated once.
        TLineCuts cuts;
        std::size_t total = 0;
        for (std::size_t i = 0; i < n;) {
            const std::size_t j = lineEnd(i);
            bool slice = false;
            total += static_cast<std::size_t>(CountWrapRows(line(i, j, slice), rules, cuts));
            i = j + 1;
        }
        std::vector<TEditorRow> out;
        out.reserve(Headroom(total));
        for (std::size_t i = 0; i < n;) {
            const std::size_t j = lineEnd(i);
            bool slice = false;
            const std::string_view l = line(i, j, slice);
            // A single owned row that needs no wrapping is moved over rather than rebuilt; the
            // view l is not read after the move.
            if (j == i && !slice && GetDisplayWidth(l, rules.Cells) < rules.WrapByte) {
                out.push_back(std::move(rows_[i]));  // its own text, kept
                out.back().SetFlags(WithRowAttribute(0, raLineBreak));
            } else {
                AppendLineRows(l, slice, &rules, cuts, out);
            }
            i = j + 1;
        }
        out.back().SetFlags(WithRowAttribute(0, lastAttr));
        rows_.swap(out);
        knownEnd_ = 0;  // the new rows carry no state
        Touch();
        Changed();
    }
    notifyOff_ = wasOff;
}

// Joins each logical line back into one row, compacting rows_ in place. The write index to never
// passes the read index i, so unread rows are never overwritten. A run of adjacent slices becomes
// one slice over the same bytes; any other run is joined into a new string that the row takes.
void TEditorScreenStrings::UnwrapAll()
{
    if (Empty()) return;
    CleanSelections();
    const bool wasOff = notifyOff_;
    notifyOff_ = true;
    {
        TListUpdate update(*this);
        TEditorRowAttribute lastAttr = GetRowAttribute(Count() - 1);
        if (lastAttr == raWrapped) lastAttr = raEof;
        std::size_t to = 0;
        const std::size_t n = rows_.size();
        const TEditorRowFlags lineBreak = WithRowAttribute(0, raLineBreak);
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i;
            while (j + 1 < n && RowAttribute(rows_[j].Flags()) == raWrapped) ++j;
            std::string_view run;
            TEditorRow row;
            if (j == i) {
                row = std::move(rows_[i]);
                row.SetFlags(lineBreak);
            } else if (ContiguousRows(rows_, i, j, run)) {
                row = TEditorRow::Slice(run.data(), run.size(), lineBreak);
            } else {
                std::string line;
                for (std::size_t k = i; k <= j; ++k) line += rows_[k].Text();
                row = TEditorRow::Take(std::move(line), lineBreak);
            }
            // For example, wrapped A, line-break B and then C: A and B join at index 0, C goes to
            // index 1, and rows_ is cut to two.
            rows_[to++] = std::move(row);
            i = j + 1;
        }
        rows_.resize(to);
        rows_.back().SetFlags(WithRowAttribute(0, lastAttr));
        knownEnd_ = 0;  // the joined rows carry no state
        Touch();
        Changed();
    }
    notifyOff_ = wasOff;
}

} // namespace vellumo
