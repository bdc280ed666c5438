// The screen updater and the control's own pop-up menu.
#include <algorithm>
#include <cstdlib>

#include "editor/editor_win.h"

namespace vellumo {

// Repaints what the store's last change range touched. When the row-count difference exceeds the
// visible row count, the whole text area is repainted at once. Otherwise c is the first row after
// the changed rows, pushed down when BracketChanged reaches beyond NewCount, and rows from c are
// scrolled by the difference rather than repainted.
void TEditorScreen::Update()
{
    TEditor& e = editor_;
    const TEditorChangeRange& range = e.Store().ChangeRange();
    if (!range.Valid || !e.HandleAllocated()) return;
    const int start = range.StartRow, oldCount = range.OldCount, newCount = range.NewCount;
    const int d = std::abs(newCount - oldCount);
    if (d > e.RowCount()) {
        e.InvalidateRect(RECT{0, e.GetTextTop(), e.ClientRect().right, e.ClientRect().bottom}, false);
        e.Update();
        return;
    }
    // For example, StartRow 10, NewCount 2 and BracketChanged 5 give c = 10 + 2 + 3 = 15.
    const int c = start + newCount + std::max(0, range.BracketChanged - newCount);
    const bool pastEnd = c > e.Store().Count() - 1;
    if (oldCount == newCount) {
        // When c lies past the last row, the repaint covers row c as well.
        e.InvalidateRows(start, pastEnd ? c : c - 1);
    } else {
        if (c - 1 >= start) e.InvalidateRows(start, c - 1);
        e.ScrollRows(c, newCount - oldCount);
        if (pastEnd) e.InvalidateRows(c, c);
    }
    // In the non-line mode, numbers are repainted only when the row count changed and the view
    // reaches the store's end.
    if (!e.Leftbar().Visible() || !e.Leftbar().ShowNumber()) return;
    if (e.Leftbar().ShowNumberMode() == nmLine) {
        // Line numbers below move only when rows or line ends changed.
        if (range.ShapeChanged) e.InvalidateLeftbar(c, e.TopRow() + e.RowCount());
    } else if (oldCount != newCount && e.TopRow() + e.RowCount() >= e.Store().Count()) {
        e.InvalidateLeftbar(c, e.TopRow() + e.RowCount());
    }
}

// EnableItems runs on each pop-up, so item states follow the editor at that moment.
TEditorPopupMenu::TEditorPopupMenu()
{
    CreateItems();
    OnPopup = [this](TPopupMenu&) { EnableItems(); };
}

void TEditorPopupMenu::CreateItems()
{
    Add("元に戻す(&U)", "Ctrl+Z", [this](TMenuItem&) { UndoClick(); });
    Add("やり直し(&R)", "Ctrl+A", [this](TMenuItem&) { RedoClick(); });
    AddSeparator();
    Add("切り取り(&T)", "Ctrl+X", [this](TMenuItem&) { CutClick(); });
    Add("コピー(&C)", "Ctrl+C", [this](TMenuItem&) { CopyClick(); });
    Add("貼り付け(&P)", "Ctrl+V", [this](TMenuItem&) { PasteClick(); });
    Add("Box貼り付け(&B)", "Ctrl+B", [this](TMenuItem&) { BoxPasteClick(); });
    Add("削除(&D)", "", [this](TMenuItem&) { DeleteClick(); });
    AddSeparator();
    Add("すべて選択(&A)", "", [this](TMenuItem&) { SelectAllClick(); });
    AddSeparator();
    Add("Box選択モード(&K)", "Ctrl+K", [this](TMenuItem&) { BoxSelectModeClick(); });
}

// Each click handler does nothing while no editor is attached.
void TEditorPopupMenu::UndoClick()
{
    if (editor_) editor_->Undo();
}

void TEditorPopupMenu::RedoClick()
{
    if (editor_) editor_->Redo();
}

void TEditorPopupMenu::CutClick()
{
    if (editor_) editor_->CutToClipboard();
}

void TEditorPopupMenu::CopyClick()
{
    if (editor_) editor_->CopyToClipboard();
}

void TEditorPopupMenu::PasteClick()
{
    if (editor_) editor_->PasteFromClipboard();
}

void TEditorPopupMenu::BoxPasteClick()
{
    if (editor_) editor_->PasteBoxFromClipboard();
}

void TEditorPopupMenu::DeleteClick()
{
    if (editor_) editor_->DeleteSelection();
}

void TEditorPopupMenu::SelectAllClick()
{
    if (editor_) editor_->SelectAll();
}

// The check mark flips even with no editor attached; the editor's mode then follows the new check
// state.
void TEditorPopupMenu::BoxSelectModeClick()
{
    TMenuItem& item = Items(kBoxMode);
    item.SetChecked(!item.Checked());
    if (!editor_) return;
    editor_->SetSelectionMode(item.Checked() ? smBox : smNormal);
    // What is shown must be what a delete would remove.
    if (editor_->Selected()) {
        editor_->ExtendSelection();
        editor_->Invalidate();
    }
}

// Read-only disables undo, redo, cut, paste, box paste and delete. The paste items also need
// CF_TEXT on the clipboard, Select All needs some text, and the box-mode check mirrors the
// editor's current mode.
void TEditorPopupMenu::EnableItems()
{
    if (!editor_) return;
    TEditor& e = *editor_;
    const bool ro = e.ReadOnly();
    const bool sel = e.Selected();
    const bool clip = IsClipboardFormatAvailable(CF_TEXT) != 0;
    Items(kUndo).SetEnabled(e.CanUndo() && !ro);
    Items(kRedo).SetEnabled(e.CanRedo() && !ro);
    Items(kCut).SetEnabled(sel && !ro);
    Items(kCopy).SetEnabled(sel);
    Items(kPaste).SetEnabled(clip && !ro);
    Items(kBoxPaste).SetEnabled(clip && !ro);
    Items(kDelete).SetEnabled(sel && !ro);
    Items(kSelectAll).SetEnabled(e.GetTextLength() > 0);
    Items(kBoxMode).SetEnabled(true);
    Items(kBoxMode).SetChecked(e.SelectionMode() == smBox);
}

} // namespace vellumo
