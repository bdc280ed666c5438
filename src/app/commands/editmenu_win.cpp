// The Edit menu's commands. Each one asks the document's state itself
// before it changes the text: a shortcut meets its item refreshed by the
// menu's rules, but a tool button, a pop-up item or a command posted by
// another program meets whatever state the item had.
#include "app/commands/commands_win.h"
#include "app/commands/editcmds.h"
#include "app/core/appfuncs.h"
#include "app/core/applysettings.h"
#include "app/document/docopen.h"
#include "app/window/mainform_win.h"
#include "base/showmsg.h"
#include "classlib/clipboard_win.h"
#include "editor/editclip.h"
#include "settings/settingsstore.h"

namespace vellumo {

// A box selection always counts as spanning a break. For a stream selection, each row from
// StartRow up to but not including EndRow is checked for raLineBreak, so a selection inside one
// row gives false at once.
bool SelectionHasLineBreak(const TEditor& ed)
{
    if (!ed.Selected()) return false;
    const TEditorSelection s = ed.Selection();
    if (s.Box) return true;
    for (int r = s.StartRow; r < s.EndRow; ++r)
        if (ed.GetRowAttribute(r) == raLineBreak) return true;
    return false;
}

namespace {

// A locked document stays read-only whatever its editors say.
bool Writable(const TEditor& ed) { return !ed.ReadOnly() && !Document().ReadOnlyLocked; }
// Asks the system clipboard on every call; nothing is cached.
bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != 0; }
bool NormalMode(const TEditor& ed) { return ed.SelectionMode() == smNormal; }

// Takes a fresh snapshot of the active editor and the document on every call, so each EnabledBy
// row and mReadOnlyClick judge the state of that moment. The rows are walked for line breaks only
// when there is a selection.
TEditMenuInput EditMenuState(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    TEditMenuInput in;
    in.Selection = HasSelection();
    in.Writable = Writable(ed);
    in.ClipboardText = ClipboardHasText();
    in.CanUndo = ed.CanUndo();
    in.CanRedo = ed.CanRedo();
    in.WordWrap = ed.WordWrap();
    in.NormalMode = NormalMode(ed);
    in.FollowRetMark = ed.WrapOption().FollowRetMark();
    in.SelectionHasLineBreak = in.Selection && SelectionHasLineBreak(ed);
    in.ReadOnly = ed.ReadOnly();
    in.ReadOnlyLocked = Document().ReadOnlyLocked;
    in.Named = !Document().CurrentFileName.empty();
    in.Modified = ed.Modified();
    return in;
}

// Beeps and returns false, so a caller can refuse and report failure in one step.
bool Refuse()
{
    SoundBeep();
    return false;
}

// True for a selection within the limit; a missing one beeps, a longer one
// also shows the limit.
bool SelectionWithin(TEditor& ed, long long limit)
{
    // With no selection the length 0 is passed, so NoSelection comes back whatever SelLength would
    // say.
    switch (CheckSelectionSize(HasSelection() ? ed.SelLength() : 0, limit)) {
    case TSizeCheck::Ok: return true;
    case TSizeCheck::OverLimit:
        SoundBeep();
        ShowStatusMessage(ByteLimitText(limit));
        return false;
    // Leaves the switch for the plain beep below, with no status message.
    case TSizeCheck::NoSelection: break;
    }
    return Refuse();
}

// The selection converted in place and left selected.
void ConvertSelection(TVellumoMainForm& form, std::string (*convert)(std::string_view), long long limit)
{
    TEditor& ed = form.ActiveEditor();
    // Conversions work only on a writable editor in stream mode; box mode beeps before any size
    // check.
    if (!Writable(ed) || !NormalMode(ed)) {
        Refuse();
        return;
    }
    if (!SelectionWithin(ed, limit)) return;
    // The start is taken before the replacement. The selection is then rebuilt from that start and
    // the converted text's length, which may differ from the old one: ToHalfWidth can turn 6 bytes
    // into 3.
    const long long start = ed.SelStart();
    const std::string text = convert(ed.SelText());
    ed.SetSelText(text);
    ed.SetSelStart(start);
    ed.SetSelLength(static_cast<long long>(text.size()));
}

// indent is a TEditor member pointer, so one body serves all four indent items, each under
// kIndentByteLimit.
void IndentSelection(TVellumoMainForm& form, void (TEditor::*indent)())
{
    TEditor& ed = form.ActiveEditor();
    if (!Writable(ed)) {
        Refuse();
        return;
    }
    if (SelectionWithin(ed, kIndentByteLimit)) (ed.*indent)();
}

} // namespace

// ---- menus opening

void Edit1Click(TVellumoMainForm& form)
{
    // After the enabling rules run, the check marks come from the live state: box mode and
    // read-only from the editor, free caret from the stored settings.
    ApplyEnablingRules(form, "Edit1");
    TEditor& ed = form.ActiveEditor();
    form.MainMenuItems.Item("mBoxMode").SetChecked(ed.SelectionMode() == smBox);
    form.MainMenuItems.Item("mFreeCaret").SetChecked(AppSettingsStore().Settings.Option.FreeCaret);
    form.MainMenuItems.Item("mReadOnly").SetChecked(ed.ReadOnly());
}

void mHenkanClick(TVellumoMainForm& form)
{
    // The captions are set again on each opening, so the items show Tab and Shift+Tab as their key
    // text.
    form.MainMenuItems.Item("mTabIndent").SetCaption("TAB インデント(&T)\tTab");
    form.MainMenuItems.Item("mUnTabIndent").SetCaption("TAB 逆インデント(&A)\tShift+Tab");
    ApplyEnablingRules(form, "mHenkan");
}

// ---- undo and the clipboard

void mUndoClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    // Refused on a read-only or locked document even when the editor still has undo history. The
    // tool bar is refreshed after the change.
    if (!Writable(ed) || !ed.CanUndo()) {
        Refuse();
        return;
    }
    ed.Undo();
    form.UpdateToolBarState();
}

void mRedoClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!Writable(ed) || !ed.CanRedo()) {
        Refuse();
        return;
    }
    ed.Redo();
    form.UpdateToolBarState();
}

void mCutClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    // Short-circuit order: CutToClipboard runs only with a selection on a writable document, and
    // its own false result also beeps.
    if (!HasSelection() || !Writable(ed) || !ed.CutToClipboard()) Refuse();
}

void mCopyClick(TVellumoMainForm& form)
{
    // CopyToClipboard runs only with a selection; a false result from it beeps.
    if (!HasSelection() || !form.ActiveEditor().CopyToClipboard()) Refuse();
}

void mWordWrapCopyClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!ed.WordWrap() || !NormalMode(ed)) {
        Refuse();
        return;
    }
    // SelectionWithin has already beeped on a missing or oversize selection, and && stops there.
    // The extra Refuse covers only CopyWrapped failing, so one refusal never beeps twice.
    if (SelectionWithin(ed, kWrapByteLimit) && !ed.CopyWrapped()) Refuse();
}

void mPasteClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!ClipboardHasText() || !Writable(ed)) {
        Refuse();
        return;
    }
    ed.PasteFromClipboard();
}

void mInyouPasteClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    // The clipboard is read only when the document is writable; an empty optional from either
    // branch gives a single beep.
    const auto paste = Writable(ed) ? ReadPasteText(Clipboard()) : std::nullopt;
    if (!paste) {
        Refuse();
        return;
    }
    // Every line gets PasteQuoteMark() in front. The result goes in as a block when the paste
    // reports Box; otherwise it replaces the selection.
    const std::string quoted = QuotedPasteText(paste->Text, PasteQuoteMark());
    if (paste->Box)
        ed.InsertBoxText(quoted);
    else
        ed.SetSelText(quoted);
    // After the edit: its caret move clears the status bar.
    if (paste->Replaced > 0) ShowStatusMessage(PasteReplacedText(paste->Replaced));
}

void mPasteBoxClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!ClipboardHasText() || !Writable(ed)) {
        Refuse();
        return;
    }
    ed.PasteBoxFromClipboard();
}

void mDeleteClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!HasSelection() || !Writable(ed)) {
        Refuse();
        return;
    }
    ed.DeleteSelection();
}

void mLineDelClick(TVellumoMainForm& form)
{
    // The editor's row delete asks nothing: the document's state is asked here.
    TEditor& ed = form.ActiveEditor();
    // The inverse of Delete's rule: allowed only with no selection, and the whole row holding the
    // caret goes.
    if (HasSelection() || !Writable(ed)) {
        Refuse();
        return;
    }
    ed.DeleteRow(ed.Row());
}

// ---- conversions

void mLowerClick(TVellumoMainForm& form) { ConvertSelection(form, AsciiLowerCase, kConvertByteLimit); }
void mUpperClick(TVellumoMainForm& form) { ConvertSelection(form, AsciiUpperCase, kConvertByteLimit); }
void mHankakuClick(TVellumoMainForm& form) { ConvertSelection(form, ToHalfWidth, kConvertByteLimit); }
void mZenkakuClick(TVellumoMainForm& form) { ConvertSelection(form, ToFullWidth, kConvertByteLimit); }
// Removing line breaks uses kWrapByteLimit (100,000 bytes), not the 10,000,000 of the other
// conversions.
void mDelRetClick(TVellumoMainForm& form) { ConvertSelection(form, RemoveLineBreaks, kWrapByteLimit); }

void mTabIndentClick(TVellumoMainForm& form) { IndentSelection(form, &TEditor::TabIndent); }
void mUnTabIndentClick(TVellumoMainForm& form) { IndentSelection(form, &TEditor::TabUnindent); }
void mIndentClick(TVellumoMainForm& form) { IndentSelection(form, &TEditor::SpaceIndent); }
void mUnIndentClick(TVellumoMainForm& form) { IndentSelection(form, &TEditor::SpaceUnindent); }

void mWorpRetClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    // Checks the same four conditions as the WorpRet enabling rule, then the 100,000-byte limit,
    // before the wrap points become line breaks.
    if (!Writable(ed) || !ed.WordWrap() || !ed.WrapOption().FollowRetMark() || !NormalMode(ed)) {
        Refuse();
        return;
    }
    if (SelectionWithin(ed, kWrapByteLimit)) ed.WrapToReturns();
}

// ---- selection and modes

void mSelectAllClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    ed.Deselect();  // leaves box mode
    ed.SelectAll();
}

void mBoxModeClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    // Toggling is refused while the editor has a selection.
    if (ed.Selected()) {
        Refuse();
        return;
    }
    ed.ToggleBoxMode();
    // The other pane follows the mode already (the mode-change handler);
    // its latch is set or cleared here.
    if (TEditor* other = form.InactiveEditor()) {
        // InactiveEditor() is null when there is no second pane. Otherwise that pane has box
        // selection entered, or its selection cleaned, to match the active editor's new mode.
        if (ed.SelectionMode() == smBox)
            other->EnterBoxSelection();
        else
            other->CleanSelection();
    }
}

void mFreeCaretClick(TVellumoMainForm& form)
{
    TEditor& ed = form.ActiveEditor();
    if (!NormalMode(ed)) {
        Refuse();
        return;
    }
    TSettingsStore& store = AppSettingsStore();
    // The setting is flipped in the store first, then pushed to both panes. Setting the current
    // column again re-applies it under the new rule.
    const bool on = !store.Settings.Option.FreeCaret;
    store.Settings.Option.FreeCaret = on;
    for (TEditor* e : {&ed, form.InactiveEditor()}) {
        if (!e) continue;
        e->Caret().SetFreeCaret(on);
        e->SetCol(e->Col());  // the column normalised under the new rule
    }
    // The single option is saved after the change has taken effect. A failure shows the store's
    // error text, unless the store has already reported one.
    if (store.SaveOptionBool("Option", "FreeCaret", on) == TSaveResult::Failed && !store.ErrorReported())
        ShowMsg(store.ErrorText(), kMsgCaption, kMsgIconExclamation);
}

void mReadOnlyClick(TVellumoMainForm& form)
{
    // Goes through the full menu rule, so a locked document, or a named and modified one, beeps.
    // The new state is the inverse of the active editor's, and the lock is passed through
    // unchanged.
    if (!EditItemEnabled(TEditItem::ReadOnly, EditMenuState(form))) {
        Refuse();
        return;
    }
    SetReadOnlyState(!form.ActiveEditor().ReadOnly(), Document().ReadOnlyLocked);
}

// ---- the rows

namespace {

// One instantiation per item, so each row's enable callback is a plain function that builds a
// fresh snapshot every time it is asked.
template <TEditItem Item>
bool EnabledBy(TVellumoMainForm& form)
{
    return EditItemEnabled(Item, EditMenuState(form));
}

using I = TEditItem;

// The rows with a 2 suffix share both handler and rule with their namesakes. Edit1, mHenkan and
// mSelectAll list no enable callback.
constexpr TCommand kRows[] = {
    {"Edit1", Edit1Click},
    {"mUndo", mUndoClick, EnabledBy<I::Undo>},
    {"mRedo", mRedoClick, EnabledBy<I::Redo>},
    {"mCut", mCutClick, EnabledBy<I::Cut>},
    {"mCopy", mCopyClick, EnabledBy<I::Copy>},
    {"mWordWrapCopy", mWordWrapCopyClick, EnabledBy<I::WordWrapCopy>},
    {"mPaste", mPasteClick, EnabledBy<I::Paste>},
    {"mInyouPaste", mInyouPasteClick, EnabledBy<I::InyouPaste>},
    {"mPasteBox", mPasteBoxClick, EnabledBy<I::PasteBox>},
    {"mDelete", mDeleteClick, EnabledBy<I::Delete>},
    {"mLineDel", mLineDelClick, EnabledBy<I::LineDel>},
    {"mHenkan", mHenkanClick},
    {"mLower", mLowerClick, EnabledBy<I::Convert>},
    {"mUpper", mUpperClick, EnabledBy<I::Convert>},
    {"mHankaku", mHankakuClick, EnabledBy<I::Convert>},
    {"mZenkaku", mZenkakuClick, EnabledBy<I::Convert>},
    {"mTabIndent", mTabIndentClick, EnabledBy<I::Indent>},
    {"mUnTabIndent", mUnTabIndentClick, EnabledBy<I::Indent>},
    {"mIndent", mIndentClick, EnabledBy<I::Indent>},
    {"mUnIndent", mUnIndentClick, EnabledBy<I::Indent>},
    {"mWorpRet", mWorpRetClick, EnabledBy<I::WorpRet>},
    {"mDelRet", mDelRetClick, EnabledBy<I::DelRet>},
    {"mSelectAll", mSelectAllClick},
    {"mBoxMode", mBoxModeClick, EnabledBy<I::BoxMode>},
    {"mFreeCaret", mFreeCaretClick, EnabledBy<I::FreeCaret>},
    {"mReadOnly", mReadOnlyClick, EnabledBy<I::ReadOnly>},
    {"mUndo2", mUndoClick, EnabledBy<I::Undo>},
    {"mCut2", mCutClick, EnabledBy<I::Cut>},
    {"mCopy2", mCopyClick, EnabledBy<I::Copy>},
    {"mPaste2", mPasteClick, EnabledBy<I::Paste>},
};

} // namespace

// kRows has static storage, so the returned span stays valid for the whole run.
std::span<const TCommand> EditMenuCommands() noexcept { return kRows; }

} // namespace vellumo
