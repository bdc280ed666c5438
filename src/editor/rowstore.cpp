/*
 * Holds an editor's text as rows and keeps derived data in step with edits. Each TEditorRow holds
 * its bytes in one of three ways: a copied buffer, a whole moved-in std::string, or a slice into
 * memory it does not own. TPointerStringList keeps rows with their flags (line-end attribute and
 * bracket state), tracks how far bracket states are known, counts text versions and batches change
 * notifications during updates. TEditorScreenStrings adds word wrap, a logical-line index that is
 * patched after a single run replacement, undo-recorded edits that build all new rows before
 * swapping them in through ReplaceRun, and notification of attached views. TScreenStringsLink ties
 * one view to a store that other views may share.
 */
#include "editor/rowstore.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "editor/editorview.h"
#include "editor/rowparser.h"
#include "editor/sjisutil.h"
#include "editor/undo.h"
#include "editor/wrap.h"
#include "editor/wrapoption.h"
#include "editor/rowstore_parts.h"

namespace vellumo {

using namespace rowstore;

namespace {

// Widest display width seen, in cells. The one counter is shared by every store; it only grows,
// capped at kMaxRowCells, until ResetWidestRow.
int widestRow = 0;

} // namespace

// ---- TEditorRow -----------------------------------------------------------

namespace {

// Row sizes are stored in 32 bits, so a longer text throws length_error instead of being cut
// short.
std::uint32_t RowSize(std::size_t n)
{
    if (n > UINT32_MAX) throw std::length_error("row too long");
    return static_cast<std::uint32_t>(n);
}

// A string is taken over when it is long enough for the copy to count and
// holds little unused room.
constexpr std::size_t kTakeOver = 4096;

} // namespace

// An empty text allocates nothing; otherwise the bytes are copied into a new[] buffer, which Free
// releases with delete[].
TEditorRow::TEditorRow(std::string_view text, TEditorRowFlags flags) : size_(RowSize(text.size()))
{
    SetFlags(flags);
    if (text.empty()) return;
    char* p = new char[text.size()];
    std::memcpy(p, text.data(), text.size());
    data_ = p;
    kind_ = kOwned;
}

TEditorRow TEditorRow::Take(std::string&& text, TEditorRowFlags flags)
{
    // Copies instead of taking over when the string is under 4096 bytes or its spare capacity
    // exceeds a quarter of its size. Example: size 8000 with capacity 9000 has 1000 spare, at most
    // 2000, so it is taken; with capacity 12000 it has 4000 spare and is copied.
    if (text.size() < kTakeOver || text.capacity() - text.size() > text.size() / 4) return TEditorRow(std::string_view(text), flags);
    TEditorRow r;
    r.size_ = RowSize(text.size());
    r.SetFlags(flags);
    // data_ holds the address of the heap std::string object itself, not of its characters; Own
    // and Free cast it back.
    r.data_ = reinterpret_cast<const char*>(new std::string(std::move(text)));
    r.kind_ = kString;
    return r;
}

// No copy is made: data_ points at the caller's bytes, which must outlive the row or be copied
// first, as TakeRows does.
TEditorRow TEditorRow::Slice(const char* data, std::size_t size, TEditorRowFlags flags)
{
    TEditorRow r;
    r.size_ = RowSize(size);
    r.SetFlags(flags);
    if (size > 0) r.data_ = data;
    return r;
}

TEditorRow::TEditorRow(TEditorRow&& o) noexcept : data_(o.data_), size_(o.size_), flags_(o.flags_), kind_(o.kind_)
{
    // The source is left as an empty slice, so its Free releases nothing.
    o.data_ = nullptr;
    o.size_ = 0;
    o.kind_ = kSlice;
}

TEditorRow& TEditorRow::operator=(TEditorRow&& o) noexcept
{
    // Without this guard, Free would release the buffer that is then read back.
    if (this == &o) return *this;
    Free();
    data_ = o.data_;
    size_ = o.size_;
    flags_ = o.flags_;
    kind_ = o.kind_;
    o.data_ = nullptr;
    o.size_ = 0;
    o.kind_ = kSlice;
    return *this;
}

// Turns any row into the kString form so it can be edited in place. Room is reserved for an eighth
// more plus 64 bytes, so an 800-byte row gets capacity 964.
std::string& TEditorRow::Own()
{
    if (kind_ != kString) {
        // The text is read before Free, because Free releases the bytes this view points at.
        const std::string_view t = Text();
        auto own = std::make_unique<std::string>();
        own->reserve(t.size() + t.size() / 8 + 64);
        own->assign(t);
        Free();
        data_ = reinterpret_cast<const char*>(own.release());
        kind_ = kString;
    }
    return *reinterpret_cast<std::string*>(const_cast<char*>(data_));
}

void TEditorRow::Free() noexcept
{
    // Slices and empty rows own nothing, so only the two owning kinds are released.
    if (kind_ == kOwned) delete[] data_;
    else if (kind_ == kString) delete reinterpret_cast<const std::string*>(data_);
}

// ---- TPointerStringList ---------------------------------------------------

void TPointerStringList::SetStrings(int index, std::string s)
{
    // Out-of-range indices are ignored. The new row keeps the old row's flags, bracket state
    // included.
    if (index < 0 || index >= Count()) return;
    TEditorRow& r = rows_[static_cast<std::size_t>(index)];
    r = TEditorRow::Take(std::move(s), r.Flags());
    Changed();
}

int TPointerStringList::Add(std::string s, TEditorRowFlags flags)
{
    rows_.push_back(TEditorRow::Take(std::move(s), flags));
    // A bracket state carried in the flags extends the known range to cover the new last row.
    NoteKnownState(Count() - 1, BracketStateOf(flags));
    Touch();
    Changed();
    return Count() - 1;
}

void TPointerStringList::Insert(int index, std::string s)
{
    // An index equal to Count appends. RowsReplaced moves the known-state end past the inserted
    // row.
    if (index < 0 || index > Count()) return;
    rows_.insert(rows_.begin() + index, TEditorRow::Take(std::move(s), 0));
    RowsReplaced(index, 0, 1);
    Touch();
    Changed();
}

void TPointerStringList::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    rows_.erase(rows_.begin() + index);
    // With no rows left, no slice can point into the blocks, so they are released.
    if (rows_.empty()) DropBlocks();
    RowsReplaced(index, 1, 0);
    Touch();
    Changed();
}

void TPointerStringList::Clear()
{
    // Clearing an empty list only drops blocks; the version does not move and nothing is notified.
    if (rows_.empty()) {
        DropBlocks();
        return;
    }
    // Swapping with an empty vector also releases capacity, which clear() would keep.
    std::vector<TEditorRow>().swap(rows_);
    DropBlocks();
    knownEnd_ = 0;
    Touch();
    Changed();
}

std::size_t TPointerStringList::BlockBytes() const noexcept
{
    std::size_t n = 0;
    for (const TTextBlock& b : blocks_) n += b.Size;
    return n;
}

bool TPointerStringList::InBlock(const char* p, std::size_t n) const noexcept
{
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (const TTextBlock& b : blocks_) {
        const auto start = reinterpret_cast<std::uintptr_t>(b.Data.get());
        // True when [p, p+n) lies inside one block. The offset is subtracted before comparing, so
        // the test cannot overflow; a range ending exactly at the block's end counts.
        if (at >= start && at - start <= b.Size && n <= b.Size - (at - start)) return true;
    }
    return false;
}

TEditorRowFlags TPointerStringList::GetFlags(int index) const noexcept
{
    // Rows past either end read as an raEof row.
    return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)].Flags() : WithRowAttribute(0, raEof);
}

void TPointerStringList::PutFlags(int index, TEditorRowFlags flags)
{
    if (index < 0 || index >= Count()) return;
    TEditorRow& r = rows_[static_cast<std::size_t>(index)];
    // Only a change of attribute moves the shape version, since line boundaries depend on
    // attributes alone; bracket-state changes do not.
    if (RowAttribute(r.Flags()) != RowAttribute(flags)) Touch();
    r.SetFlags(flags);
    NoteKnownState(index, BracketStateOf(flags));
}

TEditorRowAttribute TPointerStringList::GetRowAttribute(int index) const noexcept
{
    return RowAttribute(GetFlags(index));
}

void TPointerStringList::SetRowAttribute(int index, TEditorRowAttribute a)
{
    if (index < 0 || index >= Count()) return;
    PutFlags(index, WithRowAttribute(GetFlags(index), a));
}

int TPointerStringList::GetBracketState(int index) const noexcept
{
    // Out-of-range rows report kBracketUnknown.
    return index >= 0 && index < Count() ? BracketStateOf(rows_[static_cast<std::size_t>(index)].Flags()) : kBracketUnknown;
}

void TPointerStringList::SetBracketState(int index, int state)
{
    if (index < 0 || index >= Count()) return;
    TEditorRow& r = rows_[static_cast<std::size_t>(index)];
    r.SetFlags(WithBracketState(r.Flags(), state));
    NoteKnownState(index, state);
}

void TPointerStringList::RowsReplaced(int first, int oldCount, int newCount) noexcept
{
    // knownEnd_ is one past the last row whose bracket state is known. Example: knownEnd_ 10 with
    // rows 3..4 replaced by 5 rows becomes 13. If knownEnd_ is 4, inside the run, it drops to 3.
    if (knownEnd_ <= first) return;
    if (knownEnd_ >= first + oldCount) knownEnd_ += newCount - oldCount;
    else knownEnd_ = first;  // nothing after the run was known, and new rows are not
}

void TPointerStringList::NoteKnownState(int row, int state) noexcept
{
    // Only ever raises the known end; unknown states leave it.
    if (state != kBracketUnknown && row >= knownEnd_) knownEnd_ = row + 1;
}

void TPointerStringList::ForgetStatesFrom(int row)
{
    // A negative row is treated as 0, so every state is forgotten.
    row = std::max(row, 0);
    for (int r = row; r < BracketKnownEnd(); ++r) {
        TEditorRow& x = rows_[static_cast<std::size_t>(r)];
        x.SetFlags(WithBracketState(x.Flags(), kBracketUnknown));
    }
    knownEnd_ = std::min(knownEnd_, row);
}

void TPointerStringList::EndUpdate()
{
    // An EndUpdate without a matching begin is ignored; only the outermost one flushes.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) SetUpdateState(false);
}

void TPointerStringList::Assign(std::vector<TEditorRow>&& rows)
{
    rows_ = std::move(rows);
    DropBlocks();
    knownEnd_ = 0;
    // Scanning from the end finds the last row with a known state; knownEnd_ becomes one past it.
    for (std::size_t k = rows_.size(); k-- > 0;)
        if (BracketStateOf(rows_[k].Flags()) != kBracketUnknown) {
            knownEnd_ = static_cast<int>(k) + 1;
            break;
        }
    Touch();
    Changed();
}

std::vector<TEditorRow> TPointerStringList::TakeRows()
{
    std::vector<TEditorRow> out;
    out.swap(rows_);
    // Slices pointing into the blocks are copied before the blocks are dropped; otherwise they
    // would point into freed memory.
    if (!blocks_.empty()) {
        // The blocks stay behind: slices become copies.
        for (TEditorRow& r : out)
            if (r.IsSlice()) r = TEditorRow(r.Text(), r.Flags());
        DropBlocks();
    }
    knownEnd_ = 0;
    Touch();
    Changed();
    return out;
}

void TPointerStringList::SetUpdateState(bool updating)
{
    // Sends one OnChange for everything changed during an update, and only when the last update
    // ends and something did change.
    if (updating || !changedInUpdate_) return;
    changedInUpdate_ = false;
    if (OnChange) OnChange();
}

void TPointerStringList::Changed()
{
    // The version moves even during an update, so version checks stay exact while notifications
    // wait.
    ++textVersion_;
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange) OnChange();
}

// ---- widest row -----------------------------------------------------------

int WidestRow() noexcept { return widestRow; }

void UpdateWidestRow(int cells) noexcept
{
    // Keeps the maximum, capped at kMaxRowCells.
    widestRow = std::min(kMaxRowCells, std::max(widestRow, cells));
}

void ResetWidestRow() noexcept { widestRow = 0; }

// ---- TEditorScreenStrings -------------------------------------------------

std::shared_ptr<TEditorScreenStrings> TEditorScreenStrings::Create()
{
    return std::make_shared<TEditorScreenStrings>();
}

TEditorScreenStrings::TEditorScreenStrings()
{
    undo_ = CreateUndoObj();
    wrapOption_ = CreateWrapOption();
    // The store owns this callback, which captures this, so it cannot outlive the store.
    OnChange = [this] { NotifyEditors(); };
}

TEditorScreenStrings::~TEditorScreenStrings() = default;

std::unique_ptr<TEditorUndoObj> TEditorScreenStrings::CreateUndoObj()
{
    return std::make_unique<TEditorUndoObj>(*this);
}

std::unique_ptr<TEditorWrapOption> TEditorScreenStrings::CreateWrapOption()
{
    auto o = std::make_unique<TEditorWrapOption>();
    // A change to the wrap options re-cuts the whole text through WrapOptionChanged.
    o->OnChange = [this](TNotifyPersistent*) { WrapOptionChanged(); };
    return o;
}

void TEditorScreenStrings::AttachEditor(IEditorView* view)
{
    // Null and already attached views are ignored.
    if (view && std::find(editors_.begin(), editors_.end(), view) == editors_.end()) editors_.push_back(view);
}

void TEditorScreenStrings::DetachEditor(IEditorView* view)
{
    editors_.erase(std::remove(editors_.begin(), editors_.end(), view), editors_.end());
}

IEditorView* TEditorScreenStrings::ActiveEditor() const noexcept
{
    // The first focused view wins; with none focused, the owner is used.
    for (IEditorView* v : editors_)
        if (v->Focused()) return v;
    return OwnerEditor();
}

TCellRules TEditorScreenStrings::CellRules() const
{
    TCellRules r;
    if (const IEditorView* owner = OwnerEditor()) {
        // The tab width is clamped to 1..8. Without an owner, the default tab width and delimiters
        // stay. A WrapWidth of 0 means no wrapping.
        r.TabWidth = std::clamp(owner->TabSpaceCount(), 1, 8);
        r.Delimiters = owner->Delimiters();
    }
    r.WrapWidth = wordWrap_ ? wrapOption_->WrapByte() : 0;
    return r;
}

TWrapRules TEditorScreenStrings::WrapRules() const
{
    const TCellRules c = CellRules();
    return TWrapRules(*wrapOption_, c.TabWidth, c.Delimiters);
}

bool TEditorScreenStrings::OwnerLoading() const
{
    const IEditorView* owner = OwnerEditor();
    return owner && owner->IsLoading();
}

void TEditorScreenStrings::SetWordWrap(bool value)
{
    if (value == wordWrap_) return;
    wordWrap_ = value;
    // Touch runs before the loading check, so line counts follow the new mode even while loading.
    // Undo is cleared because its records hold row numbers of the old cut. Then come re-cut,
    // rescan, repaint, clamping carets to the new row count, and resetting columns.
    Touch();  // logical lines are counted differently now
    if (OwnerLoading()) return;
    undo_->Clear();
    if (value) WrapAll();
    else UnwrapAll();
    RescanRows();
    RefreshEditors();
    ClampEditorRows();
    ResetEditorColumns();
}

void TEditorScreenStrings::WrapOptionChanged()
{
    // Only matters while wrapping and not loading; the steps match SetWordWrap.
    if (!wordWrap_ || OwnerLoading()) return;
    undo_->Clear();
    WrapAll();
    RescanRows();
    RefreshEditors();
    ClampEditorRows();
    ResetEditorColumns();
}

int TEditorScreenStrings::FirstRowOfLine(int row) const noexcept
{
    // Walks back over wrapped rows. Example: if rows 4 and 5 are wrapped, FirstRowOfLine(6) is 4.
    // A row past the end is clamped to Count.
    if (row > Count()) row = Count();
    while (row > 0 && GetRowAttribute(row - 1) == raWrapped) --row;
    return row;
}

int TEditorScreenStrings::LastRowOfLine(int row) const noexcept
{
    // Out-of-range rows come back unchanged. The last row ends its line whatever its attribute.
    if (row < 0 || row >= Count()) return row;
    while (row < Count() - 1 && GetRowAttribute(row) == raWrapped) ++row;
    return row;
}

void TEditorScreenStrings::AppendRowBreak(const TPointerStringList& list, int row, std::string& text)
{
    // Only raLineBreak rows add CR LF; wrapped and final rows add nothing.
    if (row >= 0 && row < list.Count() && list.GetRowAttribute(row) == raLineBreak) text += "\r\n";
}

std::string TEditorScreenStrings::GetLogicalText(int start, int count, TEditorRowAttribute* LastAttribute,
                                                 int* RowsTaken) const
{
    if (LastAttribute) *LastAttribute = raNone;
    if (RowsTaken) *RowsTaken = 0;
    // A count of -1 means up to the end of start's line; any other count is clamped to the last
    // row.
    if (start < 0 || start >= Count() || count == 0 || count < -1) return {};
    const int last = count == -1 ? LastRowOfLine(start) : std::min(Count() - 1, start + count - 1);
    std::size_t size = 0;
    // Two bytes are reserved per row for a possible CR LF.
    for (int r = start; r <= last; ++r) size += Strings(r).size() + 2;
    std::string text;
    text.reserve(size);
    for (int r = start; r <= last; ++r) {
        text += Strings(r);
        AppendRowBreak(*this, r, text);
    }
    if (LastAttribute) *LastAttribute = GetRowAttribute(last);
    if (RowsTaken) *RowsTaken = last - start + 1;
    return text;
}

void TEditorScreenStrings::NoteReplacedRun(int first, int oldCount, int newCount) noexcept
{
    // A run is kept for patching only when exactly one version step separates it from the last
    // rebuilt index; otherwise patching is turned off and the next UpdateLineIndex rebuilds.
    if (lineVersion_ + 1 != Version()) {
        patchVersion_ = 0;
        return;
    }
    patchVersion_ = Version();
    patchFirst_ = first;
    patchOld_ = oldCount;
    patchNew_ = newCount;
}

void TEditorScreenStrings::UpdateLineIndex() const
{
    if (lineVersion_ == Version()) return;
    const int n = Count();
    // Patch path. Example: starts {0,3,5,9}, two rows at 4 replaced by one. from is 3 and delta is
    // -1. Starts above 3 and up to 6 (here 5) are erased, and 9 moves to 8. Rows 3..4 are read
    // afresh, and each one that is not wrapped adds the next row as a start.
    if (patchVersion_ == Version() && lineVersion_ + 1 == Version() && n > 0 && !lineStarts_.empty()) {
        // Lines starting before the run stay, those after it move by the
        // change in rows, and the run's rows (and the one before it, which
        // may have been the last) are read afresh.
        const int f = patchFirst_, from = std::max(f - 1, 0), delta = patchNew_ - patchOld_;
        // upper_bound keeps every start at or before from, so start 0 is never erased.
        const auto lo = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), from);
        const auto hi = std::upper_bound(lo, lineStarts_.end(), f + patchOld_);
        for (auto it = hi; it != lineStarts_.end(); ++it) *it += delta;
        std::vector<int> run;
        for (int r = from; r < f + patchNew_ && r + 1 < n; ++r)
            if (RowAttribute(rows_[static_cast<std::size_t>(r)].Flags()) != raWrapped) run.push_back(r + 1);
        const auto at = lineStarts_.erase(lo, hi);
        lineStarts_.insert(at, run.begin(), run.end());
        lineVersion_ = Version();
        return;
    }
    lineStarts_.clear();
    if (n > 0) lineStarts_.push_back(0);
    for (int r = 0; r + 1 < n; ++r)
        if (RowAttribute(rows_[static_cast<std::size_t>(r)].Flags()) != raWrapped) lineStarts_.push_back(r + 1);
    lineVersion_ = Version();
}

int TEditorScreenStrings::LineCount() const
{
    // Without wrap, each row is a line.
    if (!wordWrap_) return Count();
    UpdateLineIndex();
    return static_cast<int>(lineStarts_.size());
}

int TEditorScreenStrings::LineToRow(int line) const
{
    if (line < 0) return line;
    // Lines past the end map to Count.
    if (line >= LineCount()) return Count();
    if (!wordWrap_) return line;
    return lineStarts_[static_cast<std::size_t>(line)];
}

int TEditorScreenStrings::RowToLine(int row) const
{
    if (!wordWrap_) return row;
    if (row <= 0) return 0;
    UpdateLineIndex();
    if (row >= Count()) {
        const int n = static_cast<int>(lineStarts_.size());
        // For a row at or past the end, the result is the last line, or one past it when the last
        // row ends with a line break (the empty line after it).
        return n == 0 ? 0 : n - 1 + (GetRowAttribute(Count() - 1) == raLineBreak ? 1 : 0);
    }
    // The line whose start is the greatest one at or before row.
    return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), row) - lineStarts_.begin()) - 1;
}

int TEditorScreenStrings::EditStartRow(int row) const noexcept
{
    if (row <= 0 || row > Count()) return std::max(row, 0);
    // The edit starts a row earlier when the row before does not end its
    // line: it may take text from the edited row (a wrapped row, or the last
    // row when appending after a text without a final line break).
    int first = GetRowAttribute(row - 1) != raLineBreak ? row - 1 : row;
    // A cut looks up to WrapByte + 3 cells ahead of its row's start; rows of
    // the line whose window reaches the edited row are cut afresh too (short
    // rows left by word breaks would otherwise stay short).
    if (wordWrap_ && first < row) {
        const std::size_t window = static_cast<std::size_t>(wrapOption_->WrapByte()) + 3;
        std::size_t bytes = Strings(first).size();
        // Walks back through wrapped rows while their byte total stays under the window. Example:
        // WrapByte 80 gives a window of 83. With row 9 of 20 bytes and row 8 of 30, the total 50
        // goes on; adding a 40-byte row 7 makes 90, so the walk stops at 8.
        while (first > 0 && GetRowAttribute(first - 1) == raWrapped && bytes + Strings(first - 1).size() < window) {
            --first;
            bytes += Strings(first).size();
        }
    }
    return first;
}

namespace {

// Whether rows row..row+count-1, a line break after each line-break row,
// read as text; a line break in text is CR LF, CR or LF, as the rows take it.
bool RowsRead(const TEditorScreenStrings& s, int row, int count, std::string_view text)
{
    // After each line-break row, text must hold CR LF (checked first), a lone CR or LF; all of
    // text must be used.
    std::size_t at = 0;
    for (int r = row; r < row + count; ++r) {
        const std::string_view t = s.Strings(r);
        if (text.substr(at, t.size()) != t) return false;
        at += t.size();
        if (s.GetRowAttribute(r) != raLineBreak) continue;
        if (text.substr(at, 2) == "\r\n") at += 2;
        else if (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
        else return false;
    }
    return at == text.size();
}

} // namespace

bool TEditorScreenStrings::ReplaceRows(int row, int count, std::string_view textIn)
{
    const int n = Count();
    // Rejects ranges outside the rows and the no-op of zero rows with empty text.
    if (row < 0 || count < 0 || count > n - row || (count == 0 && textIn.empty())) return false;
    std::string text(textIn);
    // The text is normalised before the comparison, so the comparison sees what would be stored.
    NulsToSpaces(text);
    // Only what changes the text is recorded: an edit that would not takes
    // no undo place, and the rows stay as they are.
    if (count > 0 && RowsRead(*this, row, count, text)) return true;

    // first can lie before row when earlier rows of the line must be cut afresh.
    const int first = EditStartRow(row);
    const int lastOld = row + count - 1;
    // With count 0 at row 0, lastOld is -1 and so is lastLine.
    int lastLine = lastOld >= 0 ? LastRowOfLine(lastOld) : -1;

    TListUpdate update(*this);
    const std::uint64_t shape = Version();
    // The destructor runs on every return below, after changeRange_ is assigned, and fills in
    // ShapeChanged last from whether the version moved.
    struct TShape {
        TEditorScreenStrings& s;
        std::uint64_t before;
        ~TShape() { s.changeRange_.ShapeChanged = s.Version() != before; }
    } noteShape{*this, shape};
    // A one-row edit that starts its own run is tried in place first; then, while wrapping, an
    // edit inside one line. If either handles it, no record is made here.
    if (first == row && count == 1 && ReplaceWithinRow(row, text)) return true;
    if (wordWrap_ && count > 0 && lastOld < lastLine && ReplaceWithinLine(first, row, lastOld, lastLine, text)) return true;
    TUndoData& rec = undo_->NewRecord();

    // Deleting whole lines: the removed text is recorded, the rows go, and bracket states are
    // recomputed from row.
    if (first == row && lastLine == lastOld && text.empty() && count > 0) {
        int taken = 0;
        rec.FirstRow = row;
        rec.RemovedText = GetLogicalText(row, count, &rec.RemovedAttribute, &taken);
        rec.RowsInserted = 0;
        rec.InsertedLength = 0;
        DeleteRun(row, count);
        const int bc = RepropagateBrackets(row, true);
        changeRange_ = {row, count, 0, bc, true};
        return true;
    }

    TEditorRowAttribute lastAttr;
    // The last new row takes the attribute of the edited line's end. When the edit ends exactly at
    // a line end and rows follow, the next line is pulled in too, since text may not end in a
    // break. At the end of the text, the text decides.
    if (lastOld < lastLine) {
        lastAttr = GetRowAttribute(lastLine);
    } else if (lastLine < n - 1) {
        lastLine = LastRowOfLine(lastLine + 1);
        lastAttr = GetRowAttribute(lastLine);
    } else {
        lastAttr = EndsWithBreak(text) ? raLineBreak : raEof;
    }

    const int oldCount = lastLine - first + 1;
    int taken = 0;
    rec.FirstRow = first;
    const std::string removed = GetLogicalText(first, oldCount, &rec.RemovedAttribute, &taken);

    // The rebuilt text joins the untouched rows before row, the new text, and the rest of the last
    // line.
    std::string whole;
    whole.reserve(text.size() + removed.size());
    for (int r = first; r < row; ++r) {
        whole += Strings(r);
        AppendRowBreak(*this, r, whole);
    }
    whole += text;
    for (int r = lastOld + 1; r <= lastLine; ++r) {
        whole += Strings(r);
        AppendRowBreak(*this, r, whole);
    }

    // Text ending in a line break followed by nothing (an empty last row
    // without a break) is a text ending in a line break.
    if (lastAttr == raEof && EndsWithBreak(whole)) lastAttr = raLineBreak;
    TEditorStringList scratch;
    SplitToRows(whole, scratch);
    scratch.SetRowAttribute(scratch.Count() - 1, lastAttr);
    // An empty last row without a line break stands only after a wrapped row
    // (a line that exactly fills the width); after a line break it would be
    // a line that the text does not have.
    if (lastAttr == raEof && scratch.Strings(scratch.Count() - 1).empty()) {
        const TEditorRowAttribute before =
            scratch.Count() > 1 ? scratch.GetRowAttribute(scratch.Count() - 2) : (first > 0 ? GetRowAttribute(first - 1) : raLineBreak);
        if (before != raWrapped) scratch.Delete(scratch.Count() - 1);
    }
    rec.RowsInserted = scratch.Count();
    rec.InsertedLength = GetTextLength(scratch);
    SetRemovedText(rec, removed, JoinRows(scratch));

    // TakeRows copies slices, since scratch's blocks do not come along.
    std::vector<TEditorRow> rows = scratch.TakeRows();
    const TCellRules rules = CellRules();
    for (const TEditorRow& r : rows) UpdateWidestRow(GetDisplayWidth(r.Text(), rules));
    const int newCount = static_cast<int>(rows.size());
    ReplaceRun(first, std::max(oldCount, 0), std::move(rows));
    const int bc = RepropagateBrackets(first, true);
    changeRange_ = {first, std::max(oldCount, 0), newCount, bc, true};
    return true;
}

bool TEditorScreenStrings::ReplaceLines(std::vector<TLinesEdit>& edits)
{
    const int n = Count();
    int end = 0;
    std::vector<char> same(edits.size());  // edits that leave their rows as they are
    for (std::size_t i = 0; i < edits.size(); ++i) {
        TLinesEdit& e = edits[i];
        // Edits must be sorted and not overlap (touching is allowed), and each must leave a row
        // after it. Each covers whole lines, and any text ends in a line break. Example: after
        // rows 2..3, an edit at row 4 passes, since end is 4.
        if (e.Row < end || e.Count < 0 || e.Row + e.Count >= n || (e.Count == 0 && e.Text.empty()) ||
            (e.Row > 0 && GetRowAttribute(e.Row - 1) != raLineBreak) ||
            (e.Count > 0 && GetRowAttribute(e.Row + e.Count - 1) != raLineBreak) ||
            (!e.Text.empty() && !EndsWithBreak(e.Text)))
            return false;
        end = e.Row + e.Count;
        NulsToSpaces(e.Text);
        same[i] = e.Count > 0 && RowsRead(*this, e.Row, e.Count, e.Text);
    }
    // When no edit changes anything, the result is true only if there were edits.
    if (std::all_of(same.begin(), same.end(), [](char k) { return k; })) return !edits.empty();

    // Everything is built before a row moves: a failure leaves the rows whole.
    const int first = edits.front().Row, oldCount = end - first;
    const TWrapRules wrap = WrapRules();
    const TCellRules cells = CellRules();
    TLineCuts cuts;
    std::vector<TEditorRow> fresh;  // the changed edits' rows, one edit after another
    std::vector<int> made(edits.size());
    // The new text for the undo record; a group keeps the text before its
    // first edit instead, and its records' texts go unused.
    const bool texts = !undo_->Grouping();
    std::string inserted;
    long long length = 0;
    auto add = [&](const TEditorRow& r) {
        const bool lineBreak = RowAttribute(r.Flags()) == raLineBreak;
        // The length counts two bytes for each line break, matching the CR LF in the text.
        length += static_cast<long long>(r.Size()) + (lineBreak ? 2 : 0);
        if (!texts) return;
        inserted += r.Text();
        if (lineBreak) inserted.append("\r\n", 2);
    };
    int newCount = oldCount;
    for (int i = 0, row = first; i < static_cast<int>(edits.size()); ++i) {
        const TLinesEdit& e = edits[static_cast<std::size_t>(i)];
        // Rows between edits, and the rows of edits that change nothing, are counted as they
        // stand.
        for (; row < e.Row + (same[static_cast<std::size_t>(i)] ? e.Count : 0); ++row) add(rows_[static_cast<std::size_t>(row)]);
        row = e.Row + e.Count;
        if (same[static_cast<std::size_t>(i)]) continue;
        const std::size_t from = fresh.size();
        ForEachLine(e.Text, [&](const char* b, const char* l) {
            AppendLineRows(std::string_view(b, static_cast<std::size_t>(l - b)), false, wordWrap_ ? &wrap : nullptr, cuts, fresh);
        });
        for (std::size_t k = from; k < fresh.size(); ++k) add(fresh[k]);
        // A cut row is at most WrapByte + 3 cells wide: once the widest row
        // is that wide, no row here can widen it.
        if (WidestRow() < (wordWrap_ ? wrap.WrapByte + 3 : kMaxRowCells))
            for (std::size_t k = from; k < fresh.size(); ++k) UpdateWidestRow(GetDisplayWidth(fresh[k].Text(), cells));
        made[static_cast<std::size_t>(i)] = static_cast<int>(fresh.size() - from);
        newCount += made[static_cast<std::size_t>(i)] - e.Count;
    }
    std::vector<TEditorRow> rows;
    rows.reserve(static_cast<std::size_t>(newCount));
    const std::size_t need = rows_.size() + static_cast<std::size_t>(std::max(0, newCount - oldCount));
    // Capacity is reserved before any row moves, so an allocation failure leaves the rows whole.
    if (need > rows_.capacity()) rows_.reserve(std::max(need, Headroom(rows_.size())));

    TListUpdate update(*this);
    const std::uint64_t shape = Version();
    TUndoData& rec = undo_->NewRecord();
    rec.FirstRow = first;
    rec.RemovedAttribute = oldCount > 0 ? raLineBreak : raNone;
    if (texts) SetRemovedText(rec, GetLogicalText(first, oldCount), inserted);
    rec.RowsInserted = newCount;
    rec.InsertedLength = length;
    auto next = fresh.begin();
    for (std::size_t i = 0, row = static_cast<std::size_t>(first); i < edits.size(); ++i) {
        TLinesEdit& e = edits[i];
        const std::size_t to = static_cast<std::size_t>(e.Row + e.Count);
        for (; row < (same[i] ? to : static_cast<std::size_t>(e.Row)); ++row) rows.push_back(std::move(rows_[row]));
        // Each edit's Row and Count are rewritten to its place among the new rows, for the bracket
        // pass below and for the caller.
        e.Row = first + static_cast<int>(rows.size()) - (same[i] ? e.Count : 0);
        if (!same[i]) {
            for (int k = 0; k < made[i]; ++k) rows.push_back(std::move(*next++));
            e.Count = made[i];
            row = to;
        }
    }
    ReplaceRun(first, oldCount, std::move(rows));
    int bc = 0;
    // Bracket states are recomputed from each edit's new position, and the counts are summed.
    for (const TLinesEdit& e : edits) bc += RepropagateBrackets(e.Row, true);
    changeRange_ = {first, oldCount, newCount, bc, true, Version() != shape};
    return true;
}

void TEditorScreenStrings::ReplaceRun(int first, int oldCount, std::vector<TEditorRow>&& rows)
{
    const int newCount = static_cast<int>(rows.size());
    const int common = std::min(oldCount, newCount);
    // Every row replaced by rows of their own: nothing needs the blocks now.
    const bool all = first == 0 && oldCount == Count() &&
                     std::none_of(rows.begin(), rows.end(), [](const TEditorRow& r) { return r.IsSlice(); });
    auto at = rows_.begin() + first;
    // Line boundaries change when the row count or any replaced row's attribute differs.
    bool shape = oldCount != newCount;
    for (int k = 0; k < common; ++k) {
        if (RowAttribute(at[k].Flags()) != RowAttribute(rows[static_cast<std::size_t>(k)].Flags())) shape = true;
        at[k] = std::move(rows[static_cast<std::size_t>(k)]);
    }
    if (newCount < oldCount) {
        rows_.erase(at + newCount, at + oldCount);
    } else if (newCount > oldCount) {
        rows_.insert(at + oldCount, std::make_move_iterator(rows.begin() + common), std::make_move_iterator(rows.end()));
    }
    if (all) DropBlocks();
    RowsReplaced(first, oldCount, newCount);
    // The new rows' known bracket states extend the known range.
    for (int k = 0; k < newCount; ++k) NoteKnownState(first + k, BracketStateOf(rows_[static_cast<std::size_t>(first + k)].Flags()));
    if (shape) {
        Touch();
        // The run is noted only when the shape changed, so the line index can be patched instead
        // of rebuilt.
        NoteReplacedRun(first, oldCount, newCount);
    }
    Changed();
}

void TEditorScreenStrings::DeleteRun(int first, int count)
{
    if (count <= 0) return;
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    if (rows_.empty()) DropBlocks();
    RowsReplaced(first, count, 0);
    // Removing rows always changes line boundaries.
    Touch();
    NoteReplacedRun(first, count, 0);
    Changed();
}

void TEditorScreenStrings::ClampEditorRows()
{
    const int n = Count();
    // A final raEof row is the last place a caret may go; after a final line break, the empty line
    // at Count is allowed too.
    const int limit = (n > 0 && GetRowAttribute(n - 1) == raEof) ? n - 1 : n;
    // Iterates a copy, because a view's callback may detach it.
    for (IEditorView* v : std::vector<IEditorView*>(editors_)) {
        if (v->CaretRow() > limit) v->SetCaretRow(limit);
        if (v->TopRow() > limit) v->SetTopRow(limit);
    }
}

void TEditorScreenStrings::CleanSelections()
{
    for (IEditorView* v : std::vector<IEditorView*>(editors_)) v->CleanSelection();
}

void TEditorScreenStrings::ResetEditorColumns()
{
    for (IEditorView* v : std::vector<IEditorView*>(editors_)) v->SetCaretCol(0);
}

void TEditorScreenStrings::RefreshEditors()
{
    for (IEditorView* v : std::vector<IEditorView*>(editors_)) v->Refresh();
}

bool TEditorScreenStrings::Undo() { return undo_->Undo(); }
bool TEditorScreenStrings::Redo() { return undo_->Redo(); }
bool TEditorScreenStrings::CanUndo() const noexcept { return undo_->CanUndo(); }
bool TEditorScreenStrings::CanRedo() const noexcept { return undo_->CanRedo(); }

void TEditorScreenStrings::Clear()
{
    CleanSelections();
    undo_->Clear();
    // Views notified during the clear see every row reported as removed; afterwards the range is
    // reset.
    changeRange_ = {0, Count(), 0, 0, true};
    TPointerStringList::Clear();
    changeRange_ = {};
    for (IEditorView* v : std::vector<IEditorView*>(editors_)) {
        v->SetCaretRow(0);
        v->SetCaretCol(0);
    }
}

void TEditorScreenStrings::SetUpdateState(bool updating)
{
    TPointerStringList::SetUpdateState(updating);
    // When the outermost update ends, the change range is reset and carets are clamped to the new
    // row count.
    if (updating) return;
    changeRange_ = {};
    ClampEditorRows();
}

void TEditorScreenStrings::NotifyEditors()
{
    if (notifyOff_) return;
    // A view may detach (and drop the last reference) while being notified.
    const std::shared_ptr<TEditorScreenStrings> keep = weak_from_this().lock();
    const std::vector<IEditorView*> views = editors_;
    for (IEditorView* v : views)
        if (std::find(editors_.begin(), editors_.end(), v) != editors_.end()) v->ListChanged();
}

// ---- TScreenStringsLink ---------------------------------------------------

TScreenStringsLink::TScreenStringsLink(IEditorView& view) : TScreenStringsLink(view, TEditorScreenStrings::Create()) {}

TScreenStringsLink::TScreenStringsLink(IEditorView& view, std::shared_ptr<TEditorScreenStrings> store)
    : view_(view), store_(std::move(store))
{
    // Attaching here and detaching in the destructor keeps the store's view list in step with the
    // link's life.
    store_->AttachEditor(&view_);
}

TScreenStringsLink::~TScreenStringsLink()
{
    if (store_) store_->DetachEditor(&view_);
}

void TScreenStringsLink::ShareWith(const TScreenStringsLink& other)
{
    // Sharing with itself or with the store already held does nothing.
    if (&other == this || other.store_ == store_) return;
    std::shared_ptr<TEditorScreenStrings> next = other.store_;
    store_->DetachEditor(&view_);
    // The old store may be released here if this link held its last reference.
    store_ = std::move(next);
    store_->AttachEditor(&view_);
}

} // namespace vellumo
