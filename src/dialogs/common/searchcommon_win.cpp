/*
 * Helpers shared by the find and replace dialogs. They measure captions, place the dialog, fill
 * and update the history combos, and clear a history after asking. They also record in one
 * module-wide flag whether the last saving of search state reached the disk. TSearchOptionBoxes
 * maps the four option controls to and from TAppSearchOptions and the search flag bits. The
 * history changes go through AddToHistory and ClearHistoryFile, so the combo, the list in memory
 * and the file stay in step.
 */
#include "dialogs/common/searchcommon_win.h"

#include <windows.h>

#include "classlib/canvas_win.h"
#include "classlib/groupbox_win.h"
#include "base/showmsg.h"
#include "dialogs/common/dialoghost.h"
#include "dialogs/search/searchdlg.h"
#include "dialogs/common/searcheditor_win.h"
#include "textcode/search.h"

namespace vellumo {

namespace {

// Starts true, so the state counts as saved until a dialog reports otherwise.
bool g_lastSaved = true;

} // namespace

int CaptionWidth(TForm& form, const std::string& text)
{
    // The text is measured on the screen DC with the form's font selected, and the old object is
    // put back before the DC is released. DT_CALCRECT with left at 0 makes r.right the width.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(form.Font()));
    RECT r{0, 0, 2000, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.right - r.left;
}

void PlaceAtActiveEditor(TForm& form)
{
    // When there is no active editor, nothing is moved.
    if (HWND ed = ActiveEditorWindow()) PlaceWindowInWorkArea(ed, form.Handle(), 24, 24);
}

void SetUpHistoryCombo(TComboBox& combo)
{
    combo.SetDropDownCount(16);
    // The setting is made again on every key press. Backspace turns completion off, so deleted
    // text is not completed back, and any other key turns it on.
    combo.OnKeyPress = [&combo](char key) { combo.SetAutoComplete(key != '\b'); };
}

void ApplySelectionRule(TComboBox& combo, TCheckBox& chkEsc)
{
    DropEmptySelection();
    const TDialogHost& host = DialogHost();
    bool escaped = false;
    // A host without the callback counts as having no selection. The callback sets escaped.
    const std::string sel = host.SelectionAsSearchText ? host.SelectionAsSearchText(escaped) : std::string();
    if (!sel.empty()) {
        combo.SetText(sel);
        // Esc is only ever ticked here, never cleared.
        if (escaped) chkEsc.SetChecked(true);
    } else if (!combo.Items().empty()) {
        combo.SetItemIndex(0);
    }
}

void AcceptIntoHistory(TComboBox& combo, THistory& history, const std::string& text)
{
    AddToHistory(history, text);
    // The combo's items are rebuilt from the whole list, so its order matches the history.
    combo.SetItems(history);
    combo.SetText(text);
}

void MoveCaretToTop()
{
    ProcessMessages();
    PutCaretAtTop();
    ProcessMessages();
}

void AskAndClearHistory(TComboBox& combo, THistory& history, const char* question, THistoryKind kind)
{
    if (ShowMsg(question, kMsgCaption, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    history.clear();
    combo.ClearItems();
    combo.SetText("");
    // The result of clearing the file is ignored, because the list and the combo are already
    // empty.
    ClearHistoryFile(SettingsPathOfHost(), kind == THistoryKind::Search ? kSearchHistoryExt : kReplaceHistoryExt);
    combo.SetFocus();
}

std::string SettingsPathOfHost()
{
    const TDialogHost& host = DialogHost();
    return host.SettingsPath ? host.SettingsPath() : std::string();
}

void NoteSearchStateSaved(bool saved) { g_lastSaved = saved; }

bool LastSearchStateSaved() { return g_lastSaved; }

void TSearchOptionBoxes::Show(const TAppSearchOptions& o) const
{
    MatchCase.SetChecked(o.MatchCase);
    WholeWord.SetChecked(o.WholeWord);
    Esc.SetChecked(o.Esc);
    Direction.SetItemIndex(o.Direction);
}

TAppSearchOptions TSearchOptionBoxes::Read(TAppSearchOptions o) const
{
    o.MatchCase = MatchCase.Checked();
    o.WholeWord = WholeWord.Checked();
    o.Esc = Esc.Checked();
    // Any index other than 0, including -1 for no selection, reads as down.
    o.Direction = Direction.ItemIndex() == 0 ? 0 : 1;
    return o;
}

std::uint16_t TSearchOptionBoxes::Flags() const
{
    std::uint16_t flags = 0;
    if (WholeWord.Checked()) flags |= sfWholeWord;
    if (MatchCase.Checked()) flags |= sfMatchCase;
    // sfDown is set only when item 1 is selected.
    if (Direction.ItemIndex() == 1) flags |= sfDown;
    return flags;
}

} // namespace vellumo
