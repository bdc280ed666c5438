// Copying, cutting and pasting through the clipboard, and dropping a
// dragged selection (moved, or copied with Ctrl) at the caret. The drag
// itself lives in the control's own mouse messages: no system drag and
// drop is involved.
#include "classlib/clipboard_win.h"
#include "classlib/screen_win.h"
#include "editor/editclip.h"
#include "editor/editor_win.h"
#include "editor/editorhost.h"
#include "editor/typetext.h"

namespace vellumo {

// Carries out the editor's clipboard commands and the drop of a dragged selection. Copy and cut
// pass the current selection to CopySelectionToClipboard, and cut deletes only after a copy
// succeeded. Pastes read the clipboard once through ReadPasteText, apply it as one row edit, and
// report any replaced characters on the host's status bar. A drag lives in dragState_:
// BeginSelectionDrag sets it to 2, DragSelectionOver moves the caret and sets the pointer only
// while it is 2, and EndSelectionDrag or CancelSelectionDrag set it back to 0 and restore both
// cursors. A drop outside the client area or inside the selection only ends the selection.
bool TEditor::CopyToClipboard()
{
    if (!Selected()) return false;
    return CopySelectionToClipboard(Store(), Selection(), Clipboard());
}

bool TEditor::CutToClipboard()
{
    if (!Selected() || readOnly_) return false;
    // Nothing copied: nothing is deleted either, so no text can be lost.
    if (!CopyToClipboard()) return false;
    DeleteSelection();
    return true;
}

void TEditor::PasteFromClipboard()
{
    if (readOnly_) return;
    const auto paste = ReadPasteText(Clipboard());
    if (!paste) return;
    // A local copy of the selection gives PasteEdit a pointer that stays valid through the call;
    // without a selection PasteEdit gets null and inserts at the caret.
    const TEditorSelection sel = Selection();
    const auto edit = PasteEdit(Store(), Selected() ? &sel : nullptr, row_, col_, *paste);
    if (!edit) return;
    // More than one row can change when the text came as a box or holds a carriage return, so only
    // then is the underline handled as well.
    ApplyRowsEdit(*edit, paste->Box || paste->Text.find('\r') != std::string::npos);
    if (paste->Replaced > 0) EditorHost().ShowStatus(PasteReplacedText(paste->Replaced));
}

void TEditor::PasteBoxFromClipboard()
{
    if (readOnly_) return;
    const auto paste = ReadPasteText(Clipboard());
    if (!paste) return;
    InsertBoxText(paste->Text);
    if (paste->Replaced > 0) EditorHost().ShowStatus(PasteReplacedText(paste->Replaced));
}

void TEditor::CopySelectionTo(int row, int col)
{
    if (!CanSelMove() || IsInSelection(row, col)) {
        if (selectionState_ != 0) CleanSelection();
        return;
    }
    const auto edit = CopySelectionEdit(Store(), Selection(), row, col);
    if (!edit) {
        CleanSelection();
        return;
    }
    ApplyRowsEdit(*edit, true);
}

void TEditor::MoveSelectionTo(int row, int col)
{
    if (!CanSelMove() || IsInSelection(row, col)) {
        if (selectionState_ != 0) CleanSelection();
        return;
    }
    const auto edit = MoveSelectionEdit(Store(), Selection(), row, col);
    if (!edit) {
        CleanSelection();
        return;
    }
    ApplyRowsEdit(*edit, true);
}

bool TEditor::BeginSelectionDrag()
{
    if (!CanSelMove()) return false;
    dragState_ = 2;
    return true;
}

void TEditor::DragSelectionOver(int row, int col, bool copy, bool insideClient)
{
    if (dragState_ != 2) return;
    const TProgramCursors& cursors = LoadProgramCursors();
    Screen().SetCursor(!insideClient ? crNo : copy ? cursors.CopyDrop : cursors.MoveDrop);
    SetCaretRowCol(row, col);
}

void TEditor::EndSelectionDrag(bool insideClient, bool copy)
{
    if (dragState_ != 2) return;
    dragState_ = 0;
    // The drop goes to the caret, which DragSelectionOver last moved to the row and column it was
    // given.
    if (!insideClient || IsInSelection(row_, col_)) {
        if (selectionState_ != 0) CleanSelection();
    } else if (copy) {
        CopySelectionTo(row_, col_);
    } else {
        MoveSelectionTo(row_, col_);
    }
    SetCursor(caret_->Cursors().DefaultCursor());
    Screen().SetCursor(crDefault);
}

void TEditor::CancelSelectionDrag()
{
    // This is read before the reset so that the cursors are restored only when a drag was actually
    // running.
    const bool dragging = dragState_ == 2;
    dragState_ = 0;
    if (selectionState_ != 0) CleanSelection();
    if (dragging) {
        SetCursor(caret_->Cursors().DefaultCursor());
        Screen().SetCursor(crDefault);
    }
}

} // namespace vellumo
