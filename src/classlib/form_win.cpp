/*
 * Implements forms and their child controls on top of Win32 windows. Each control registers itself
 * with its form when it is constructed, taking the next id, and keeps cached values (caption,
 * enabled, checked, selection, range) that stand in while it has no window. When the form's window
 * is made, each control still registered gets its window and replays those values in Created(); on
 * WM_DESTROY the form copies the windows' values back through SaveState(). The form's window
 * procedure routes WM_COMMAND, WM_NOTIFY and owner-draw messages to the controls. ShowModal runs
 * its own message loop with the thread's other windows disabled, and IsFormDialogMessage passes
 * keyboard messages of live forms to the dialog manager.
 */
#include "classlib/form_win.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "classlib/application_win.h"
#include "classlib/autocomplete.h"
#include "classlib/editframe_win.h"
#include "base/showmsg.h"

namespace vellumo {

namespace {

// Every constructed form, in construction order: the TForm constructor adds it, the destructor
// removes it, and IsFormDialogMessage walks the list. The function-local static exists from its
// first use on.
std::vector<TForm*>& LiveForms()
{
    static std::vector<TForm*> forms;
    return forms;
}

// One script shared by all forms; SetModalScript swaps it and ShowModal posts ScriptMessage to the
// form whenever it is non-empty.
TForm::TModalScript& ModalScript()
{
    static TForm::TModalScript script;
    return script;
}

// When set, ShowModal returns mrCancel at once unless a script is set, counting each refusal in
// g_refusedModal.
bool g_refuseUnscripted = false;
int g_refusedModal = 0;
// Set by SetMainWindow; MainWindow reports it only while IsWindow still holds.
HWND g_mainWindow = nullptr;

// Posted to a modal form so that the test script runs inside its loop.
UINT ScriptMessage()
{
    // Registered once per process; the same string yields the same message number for every caller
    // in the session.
    static const UINT msg = RegisterWindowMessageA("VellumoFormModalScript");
    return msg;
}

// A length of 0 (empty or error) gives an empty string. The buffer holds one more byte for the
// terminator, and the result is cut to the count actually copied, which can be smaller than the
// reported length.
std::string WindowText(HWND h)
{
    int n = GetWindowTextLengthA(h);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    int got = GetWindowTextA(h, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(got, 0)));
    return s;
}

// The edit control under the class name other instances look for.
const char* EditClassName()
{
    // Worked out once per process. The class copies the system EDIT class with the procedure
    // CenteredEditProc returns for the system procedure, belongs to this module's instance and is
    // made non-global. "EDIT" is the answer when the system class cannot be read, when registering
    // fails, or when "TEdit" already exists with a different procedure.
    static const char* name = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        if (!GetClassInfoExA(nullptr, "EDIT", &wc)) return "EDIT";
        wc.cbSize = sizeof wc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TEdit";
        wc.lpfnWndProc = CenteredEditProc(wc.lpfnWndProc);
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        WNDCLASSEXA existing{};
        existing.cbSize = sizeof existing;
        // The name may already serve another window procedure.
        if (GetClassInfoExA(wc.hInstance, "TEdit", &existing))
            return existing.lpfnWndProc == wc.lpfnWndProc ? "TEdit" : "EDIT";
        return RegisterClassExA(&wc) ? "TEdit" : "EDIT";
    }();
    return name;
}

const char* ProgressClassName()
{
    // Common controls are initialised for the progress class only on the first call; the class
    // name is returned whether or not that succeeded.
    static const bool ready = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)ready;
    return PROGRESS_CLASSA;
}

TPlaceRect ToPlace(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Disables every visible, enabled top-level window of the thread (and the
// owner) except the form; gives them back in the destructor.
class TDisabledWindows {
public:
    // Windows of the thread come from EnumThreadWindows; the owner is added afterwards because it
    // may belong to another thread. Only windows that were enabled are listed, so the destructor
    // never enables one that was already disabled.
    TDisabledWindows(HWND form, HWND owner) : form_(form)
    {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        if (owner && owner != form && IsWindowEnabled(owner) &&
            std::find(windows_.begin(), windows_.end(), owner) == windows_.end())
            windows_.push_back(owner);
        for (HWND w : windows_) EnableWindow(w, FALSE);
    }
    ~TDisabledWindows()
    {
        // A listed window may have been destroyed while the form was up, hence the IsWindow check.
        for (HWND w : windows_)
            if (IsWindow(w)) EnableWindow(w, TRUE);
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    // Returning TRUE keeps the enumeration going over all the thread's top-level windows.
    static BOOL CALLBACK Collect(HWND w, LPARAM self)
    {
        auto* me = reinterpret_cast<TDisabledWindows*>(self);
        if (w != me->form_ && IsWindowVisible(w) && IsWindowEnabled(w)) me->windows_.push_back(w);
        return TRUE;
    }
    HWND form_;
    std::vector<HWND> windows_;
};

} // namespace

// ---- child controls

TWinControlChild::TWinControlChild(TForm& form) : form_(form), id_(form.AddControl(this)) {}

// Leaving the form first clears its default, cancel and active pointers to this control. handle_
// is cleared before DestroyWindow, so calls made while the window is being destroyed find no
// handle.
TWinControlChild::~TWinControlChild()
{
    form_.RemoveControl(this);
    if (handle_) {
        HWND h = handle_;
        handle_ = nullptr;
        DestroyWindow(h);
    }
}

// The form's Handle() makes the form's window, and with it the windows of all controls registered
// by then. A null result means the form has no window either.
HWND TWinControlChild::Handle()
{
    if (!handle_) {
        HWND parent = form_.Handle();  // makes every control of the form
        // A control added after the form's window was made gets its own now.
        if (!handle_ && parent) CreateWindowNow(parent, form_.ChildFont());
    }
    return handle_;
}

// Without a window this does nothing and returns 0, so setters called before creation only change
// the cached fields that Created() replays.
LRESULT TWinControlChild::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return handle_ ? SendMessageA(handle_, msg, wParam, lParam) : 0;
}

// The id goes in as the HMENU argument, making it the child id that WM_COMMAND, WM_MEASUREITEM and
// DM_GETDEFID carry. Height comes from WindowHeight(), which a combo box enlarges by its list.
// Failure throws, and Created() runs only after handle_ is set, so its Send calls reach the
// window.
void TWinControlChild::CreateWindowNow(HWND parent, HFONT font)
{
    if (handle_) return;
    DWORD style = WS_CHILD | ControlStyle();
    if (visible_) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    if (tabStop_) style |= WS_TABSTOP;
    HWND h = CreateWindowExA(ControlExStyle(), WindowClass(), caption_.c_str(), style, left_, top_, width_,
                             WindowHeight(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                             GetModuleHandleA(nullptr), nullptr);
    if (!h) throw std::runtime_error(std::string("cannot create control of class ") + WindowClass());
    handle_ = h;
    if (font) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Created();
}

// Keeps the text so Caption() still answers after the window is gone; the form calls this on
// WM_DESTROY.
void TWinControlChild::SaveState()
{
    if (handle_) caption_ = WindowText(handle_);
}

std::string TWinControlChild::Caption() const { return handle_ ? WindowText(handle_) : caption_; }

void TWinControlChild::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (handle_) SetWindowTextA(handle_, caption.c_str());
}

// With a window, its current state is reported rather than the cached flag.
bool TWinControlChild::Enabled() const { return handle_ ? IsWindowEnabled(handle_) != FALSE : enabled_; }

void TWinControlChild::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (handle_) EnableWindow(handle_, enabled);
}

// SW_SHOWNA shows the control without activating it; the form hears only of an actual change of
// the flag.
void TWinControlChild::SetVisible(bool visible)
{
    const bool changed = visible != visible_;
    visible_ = visible;
    if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    if (changed) form_.ControlVisibilityChanged();
}

void TWinControlChild::SetTabStop(bool on)
{
    tabStop_ = on;
    RestyleWindow();
}

// Only the low 16 bits (the class-specific style bits) and WS_TABSTOP are replaced; the general
// WS_ bits in the high word stay. Invalidating makes the control repaint with the new style.
void TWinControlChild::RestyleWindow()
{
    if (!handle_) return;
    LONG_PTR style = GetWindowLongPtrA(handle_, GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(0xFFFF | WS_TABSTOP);
    style |= ControlStyle() & 0xFFFF;
    if (tabStop_) style |= WS_TABSTOP;
    SetWindowLongPtrA(handle_, GWL_STYLE, style);
    InvalidateRect(handle_, nullptr, TRUE);
}

// Negative sizes become 0: SetBounds(5, 5, -10, 20) stores width 0. Resized() runs only when the
// clamped size differs, never for a pure move.
void TWinControlChild::SetBounds(int left, int top, int width, int height)
{
    const bool sized = std::max(width, 0) != width_ || std::max(height, 0) != height_;
    left_ = left;
    top_ = top;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (handle_) SetWindowPos(handle_, nullptr, left_, top_, width_, WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (sized) Resized();
}

// A focused descendant, such as a combo box's edit, counts as focus on the control.
bool TWinControlChild::Focused() const
{
    HWND f = GetFocus();
    return handle_ && f && (f == handle_ || IsChild(handle_, f));
}

// Goes through Handle(), so the window is made first if it can be.
void TWinControlChild::SetFocus()
{
    if (HWND h = Handle()) ::SetFocus(h);
}

// Paints at once instead of waiting for the next WM_PAINT.
void TWinControlChild::Repaint()
{
    if (handle_) {
        InvalidateRect(handle_, nullptr, TRUE);
        UpdateWindow(handle_);
    }
}

void TWinControlChild::Changed()
{
    if (OnChange) OnChange();
}

void TWinControlChild::Clicked()
{
    if (OnClick) OnClick();
}

// ---- button

TButton::TButton(TForm& form, const std::string& caption, TModalResult result)
    : TWinControlChild(form), modalResult_(result)
{
    SetCaption(caption);
}

// The push-button style follows whether the form's defaultButton_ is this button, so a window made
// later gets the right frame.
DWORD TButton::ControlStyle() const { return Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

bool TButton::Default() const { return Form().defaultButton_ == this; }

// A form has at most one default button: the previous one is set back to a plain push button.
// Before the window exists Send does nothing and ControlStyle supplies the style at creation.
void TButton::SetDefault(bool on)
{
    TForm& f = Form();
    if (on == Default()) return;
    TButton* old = f.defaultButton_;
    f.defaultButton_ = on ? this : nullptr;
    if (old && old != this) old->Send(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    Send(BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

bool TButton::Cancel() const { return Form().cancelButton_ == this; }

// Turning the flag off clears the form's cancel button only if it is this one.
void TButton::SetCancel(bool on)
{
    TForm& f = Form();
    if (on) f.cancelButton_ = this;
    else if (f.cancelButton_ == this) f.cancelButton_ = nullptr;
}

// The modal result is set before OnClick runs, so the handler already sees it.
void TButton::Click()
{
    if (modalResult_ != mrNone) Form().SetModalResult(modalResult_);
    Clicked();
}

// Escape reaches Click through EscapePressed instead of this notice.
void TButton::Notify(WORD code)
{
    if (code == BN_CLICKED) Click();
}

// ---- label

TLabel::TLabel(TForm& form, const std::string& caption) : TWinControlChild(form)
{
    // Labels stay out of the tab order.
    tabStop_ = false;
    SetCaption(caption);
}

// Any alignment other than centre or right gives SS_LEFT; SS_NOPREFIX makes "&" show as written
// instead of underlining the next letter.
DWORD TLabel::ControlStyle() const
{
    DWORD s = alignment_ == taCenter ? SS_CENTER : alignment_ == taRightJustify ? SS_RIGHT : SS_LEFT;
    if (!showAccelChar_) s |= SS_NOPREFIX;
    return s;
}

void TLabel::SetShowAccelChar(bool on)
{
    showAccelChar_ = on;
    RestyleWindow();
}

void TLabel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    RestyleWindow();
}

// ---- edit

TEdit::TEdit(TForm& form, const std::string& text) : TWinControlChild(form)
{
    SetCaption(text);
}

// Either the local "TEdit" class or the plain "EDIT" class, as EditClassName decided.
const char* TEdit::WindowClass() const { return EditClassName(); }

DWORD TEdit::ControlStyle() const
{
    return ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0);
}

// A limit of 0 is not sent at creation, leaving the control's own limit.
void TEdit::Created()
{
    if (maxLength_ > 0) Send(EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
}

// Negative limits become 0; without a window only the field changes and Created() applies it.
void TEdit::SetMaxLength(int n)
{
    maxLength_ = std::max(n, 0);
    Send(EM_LIMITTEXT, static_cast<WPARAM>(maxLength_));
}

// ControlStyle supplies ES_READONLY at creation; EM_SETREADONLY changes a live window.
void TEdit::SetReadOnly(bool on)
{
    readOnly_ = on;
    Send(EM_SETREADONLY, on);
}

// Start 0 and end -1 select the whole text.
void TEdit::SelectAll() { Send(EM_SETSEL, 0, -1); }

void TEdit::Notify(WORD code)
{
    if (code == EN_CHANGE) Changed();
}

// ---- check box

TCheckBox::TCheckBox(TForm& form, const std::string& caption) : TWinControlChild(form)
{
    SetCaption(caption);
}

// With a window its check state is read; without one the cached flag answers.
bool TCheckBox::Checked() const
{
    return HandleAllocated() ? Send(BM_GETCHECK) == BST_CHECKED : checked_;
}

void TCheckBox::SetChecked(bool on)
{
    checked_ = on;
    Send(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

void TCheckBox::Created() { Send(BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED); }

// Keeps the check state alongside the caption so Checked() answers after the window is gone.
void TCheckBox::SaveState()
{
    TWinControlChild::SaveState();
    checked_ = Send(BM_GETCHECK) == BST_CHECKED;
}

// Clicks reach OnClick only; a check box never calls Changed().
void TCheckBox::Notify(WORD code)
{
    if (code == BN_CLICKED) Clicked();
}

// ---- combo box

TComboBox::TComboBox(TForm& form, TComboBoxStyle style) : TWinControlChild(form), style_(style) {}

namespace {
// Property name under which the combo box's edit window carries a pointer to its TComboBox, for
// EditProc.
const char* const kComboProp = "VellumoComboBox";
}

TComboBox::~TComboBox()
{
    // The edit outlives this object by a moment: give it its own procedure back.
    if (edit_ && oldEditProc_ && IsWindow(edit_)) {
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldEditProc_));
        RemovePropA(edit_, kComboProp);
    }
}

// A drop-down list has no edit; otherwise GetComboBoxInfo names it in hwndItem.
HWND TComboBox::EditHandle()
{
    if (!HandleAllocated() || style_ == csDropDownList) return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(Handle(), &info) ? info.hwndItem : nullptr;
}

// Subclass procedure of the combo box's edit, found through the kComboProp property. A window
// without the property, or already unhooked, falls to DefWindowProcA.
LRESULT CALLBACK TComboBox::EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<TComboBox*>(GetPropA(hwnd, kComboProp));
    if (!self || !self->oldEditProc_) return DefWindowProcA(hwnd, msg, wParam, lParam);
    WNDPROC old = self->oldEditProc_;
    if (msg == WM_CHAR || msg == WM_IME_CHAR) {
        ReportFailures([&] {
            // A double-byte character from the input method is no Backspace.
            if (self->OnKeyPress) self->OnKeyPress(msg == WM_CHAR ? static_cast<char>(wParam) : 'A');
        });
        // Control characters (Backspace, Ctrl+V...) never complete.
        const bool was = self->typing_;
        // typing_ holds only while the original procedure handles the character, so a
        // CBN_EDITCHANGE it raises completes for 'a' (0x61) but not for Backspace (0x08). The old
        // value is put back so nested calls keep the outer one.
        self->typing_ = wParam >= 0x20 && wParam != 0x7F;
        LRESULT r = CallWindowProcA(old, hwnd, msg, wParam, lParam);
        self->typing_ = was;
        return r;
    }
    if (msg == WM_SETTEXT) {
        // Text put in by another program (or by a test driver) is a change the form must see.
        LRESULT r = CallWindowProcA(old, hwnd, msg, wParam, lParam);
        if (!self->completing_) {
            // No exception may leave a window procedure, so a failing handler ends in a message
            // box here.
            try {
                self->Changed();
            } catch (...) {
                ShowMsg("Internal error", kMsgCaption, kMsgIconError);
            }
        }
        return r;
    }
    // The edit is going away: its procedure and property are restored and both fields cleared, so
    // the destructor does not unhook it a second time.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, kComboProp);
        self->oldEditProc_ = nullptr;
        self->edit_ = nullptr;
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

// Completes only with the caret at the end and nothing selected. Typed "ab" with a completion
// "abcde" sets the text to "abcde" and selects 2..5, so the next key replaces "cde". completing_
// keeps the WM_SETTEXT this causes from reporting a change.
void TComboBox::Complete()
{
    const std::string typed = Caption();
    DWORD start = 0, end = 0;
    Send(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Only typing at the end completes; an edit in the middle stays as it is.
    if (start != end || end != typed.size()) return;
    const std::string full = CompleteFromItems(typed, items_);
    // The selection positions go in 16-bit halves of MAKELPARAM, so longer texts are not
    // completed.
    if (full.empty() || full.size() > 0x7FFF) return;
    completing_ = true;
    SetWindowTextA(Handle(), full.c_str());
    completing_ = false;
    Send(CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), full.size()));
}

DWORD TComboBox::ControlStyle() const
{
    // A simple box's list fills the height given (a whole number of items
    // would leave a strip below it that nothing paints).
    const DWORD kind = style_ == csDropDownList ? CBS_DROPDOWNLIST
                       : style_ == csSimple     ? CBS_SIMPLE | CBS_NOINTEGRALHEIGHT
                                                : CBS_DROPDOWN;
    // ExtraComboStyle adds further bits on top of these.
    return WS_VSCROLL | CBS_AUTOHSCROLL | kind | ExtraComboStyle();
}

// A simple combo box's list is part of its height; a drop-down's list hangs below.
int TComboBox::WindowHeight() const
{
    // With Height 21, dropDownCount_ 8 and itemHeight_ 16, a drop-down window is 21 + 128 + 2 =
    // 151 pixels high.
    return style_ == csSimple ? Height() : Height() + dropDownCount_ * itemHeight_ + 2;
}

// The edit is subclassed, the cached items are loaded, and the real item height is read. SetBounds
// then resizes the window to the new WindowHeight(); the selection is replayed last, because its
// index refers to the items just added.
void TComboBox::Created()
{
    if (style_ != csDropDownList) {
        edit_ = EditHandle();
        if (edit_) {
            SetPropA(edit_, kComboProp, this);
            oldEditProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TComboBox::EditProc)));
        }
    }
    for (const auto& item : items_) Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    LRESULT h = Send(CB_GETITEMHEIGHT, 0);
    if (h > 0 && h != CB_ERR) itemHeight_ = static_cast<int>(h);
    SetBounds(Left(), Top(), Width(), Height());
    if (itemIndex_ >= 0) Send(CB_SETCURSEL, static_cast<WPARAM>(itemIndex_));
}

// Keeps the selection with the text for reads after the window is gone.
void TComboBox::SaveState()
{
    TWinControlChild::SaveState();
    itemIndex_ = ItemIndex();
}

// Replacing the items also clears the selection through ClearItems.
void TComboBox::SetItems(const std::vector<std::string>& items)
{
    ClearItems();
    for (const auto& item : items) AddItem(item);
}

void TComboBox::AddItem(const std::string& item)
{
    items_.push_back(item);
    Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void TComboBox::ClearItems()
{
    items_.clear();
    // An old index would point into the new items, so it is reset.
    itemIndex_ = -1;
    Send(CB_RESETCONTENT);
}

// No selection (CB_ERR) is reported as -1.
int TComboBox::ItemIndex() const
{
    if (!HandleAllocated()) return itemIndex_;
    LRESULT i = Send(CB_GETCURSEL);
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

void TComboBox::SetItemIndex(int index)
{
    // Out-of-range indexes become -1 (no selection): with 3 items, index 5 gives -1. Without a
    // window the caption takes the item's text so Text() matches before creation.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    itemIndex_ = index;
    if (HandleAllocated()) Send(CB_SETCURSEL, static_cast<WPARAM>(index));
    else SetCaption(index >= 0 ? items_[static_cast<std::size_t>(index)] : std::string());
}

std::string TComboBox::Text() const { return Caption(); }

// A drop-down list can show only its items, so the text picks the first equal item or clears the
// selection.
void TComboBox::SetText(const std::string& text)
{
    // A drop-down list shows only its items: the matching one is selected.
    if (style_ == csDropDownList) {
        auto it = std::find(items_.begin(), items_.end(), text);
        SetItemIndex(it == items_.end() ? -1 : static_cast<int>(it - items_.begin()));
        return;
    }
    // Free text leaves no selected item. Changed() is called here only when a window exists but no
    // edit was hooked; otherwise EditProc reports the WM_SETTEXT, and before creation nothing is
    // reported.
    itemIndex_ = -1;
    // As an edit does: a text set by the program is a change too (enabling rules
    // follow it); the edit's own WM_SETTEXT reports it once the window exists.
    SetCaption(text);
    if (HandleAllocated() && !edit_) Changed();
}

void TComboBox::SetDropDownCount(int n)
{
    // At least one row; SetBounds recomputes the window height with the new count.
    dropDownCount_ = std::max(n, 1);
    SetBounds(Left(), Top(), Width(), Height());
}

void TComboBox::Notify(WORD code)
{
    // The selection is re-read from the window before OnSelect and Changed() run. completing_
    // keeps the WM_SETTEXT from reporting a second change.
    if (code == CBN_SELCHANGE) {
        itemIndex_ = ItemIndex();
        // The edit shows the chosen item only after this notice: make Text() right for the handlers.
        if (style_ != csDropDownList && itemIndex_ >= 0 && itemIndex_ < static_cast<int>(items_.size())) {
            completing_ = true;
            SetWindowTextA(Handle(), items_[static_cast<std::size_t>(itemIndex_)].c_str());
            completing_ = false;
        }
        if (OnSelect) OnSelect();
        Changed();
    } else if (code == CBN_EDITCHANGE) {
        // Edit changes caused by Complete itself are ignored; completion runs only for printable
        // keys and only when autoComplete_ is on.
        if (completing_) return;
        if (typing_ && autoComplete_) Complete();
        Changed();
    }
}

// ---- progress bar

TProgressBar::TProgressBar(TForm& form) : TWinControlChild(form) { tabStop_ = false; }

// The class name ProgressClassName returns, once the common controls are initialised.
const char* TProgressBar::WindowClass() const { return ProgressClassName(); }

// Replays the cached range and position into the new window.
void TProgressBar::Created()
{
    Send(PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    Send(PBM_SETPOS, static_cast<WPARAM>(position_));
}

// A maximum below the minimum is raised to it, and the position is clamped into the range:
// SetRange(10, 5) gives range 10..10 and position 10.
void TProgressBar::SetRange(int min, int max)
{
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    Send(PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    Send(PBM_SETPOS, static_cast<WPARAM>(position_));
}

void TProgressBar::SetPosition(int position)
{
    // Positions outside the range are clamped to its nearer end.
    position_ = std::clamp(position, min_, max_);
    Send(PBM_SETPOS, static_cast<WPARAM>(position_));
}

// ---- form

TForm::TForm(HWND owner) : owner_(owner)
{
    // Forms start hidden at 320x240 and are registered for IsFormDialogMessage.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    LiveForms().push_back(this);
}

// Leaves the list before the window goes, so keyboard routing no longer finds this form;
// destroying the window sends WM_DESTROY, which saves the state of the controls still registered.
TForm::~TForm()
{
    auto& forms = LiveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    DestroyHandle();
}

// Ids increase by one per control and are never handed out again within the form.
int TForm::AddControl(TWinControlChild* control)
{
    controls_.push_back(control);
    return nextId_++;
}

// Clears every form pointer to the control, so none outlives it.
void TForm::RemoveControl(TWinControlChild* control) noexcept
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (defaultButton_ == control) defaultButton_ = nullptr;
    if (cancelButton_ == control) cancelButton_ = nullptr;
    if (activeControl_ == control) activeControl_ = nullptr;
}

TWinControlChild* TForm::FindControl(HWND window) const
{
    if (!window) return nullptr;
    for (auto* c : controls_)
        if (c->handle_ == window) return c;
    return nullptr;
}

void TForm::SetOwner(HWND owner)
{
    if (owner == owner_) return;
    owner_ = owner;
    // GWLP_HWNDPARENT on a top-level window changes its owner.
    if (HandleAllocated()) SetWindowLongPtrA(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (HandleAllocated()) SetWindowTextA(Handle(), caption.c_str());
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == borderStyle_) return;
    borderStyle_ = style;
    // CreateParams builds the frame from these fields, so the window is made again to show the
    // change.
    RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    RecreateWnd();
}

// Turns a client size into a window size with the live window's styles, or with those CreateParams
// would give before creation; the form has no menu.
void TForm::SetClientSize(int width, int height)
{
    TCreateParams p;
    CreateParams(p);
    DWORD style = p.Style, ex = p.ExStyle;
    if (HandleAllocated()) {
        style = static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_STYLE));
        ex = static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_EXSTYLE));
    }
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, FALSE, ex);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void TForm::CreateParams(TCreateParams& p)
{
    TCustomControl::CreateParams(p);
    p.ClassName = "TForm";
    p.Caption = caption_;
    p.Parent = owner_;
    // Only WS_DISABLED survives from the base parameters. WS_EX_CONTROLPARENT lets the dialog
    // manager tab into the children.
    DWORD style = WS_CLIPCHILDREN | (p.Style & WS_DISABLED);
    DWORD ex = WS_EX_CONTROLPARENT;
    switch (borderStyle_) {
    case bsDialog:
        style |= WS_CAPTION;
        ex |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsSingle: style |= WS_CAPTION; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsNone: style |= WS_POPUP; break;
    }
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
        style |= WS_SYSMENU;
        // Dialog frames never get minimize or maximize boxes.
        if (borderStyle_ != bsDialog) {
            if (borderIcons_ & biMinimize) style |= WS_MINIMIZEBOX;
            if (borderIcons_ & biMaximize) style |= WS_MAXIMIZEBOX;
        }
    }
    p.Style = style;
    p.ExStyle = ex;
    // poDefault leaves the position to the system.
    if (position_ == poDefault) p.X = p.Y = static_cast<int>(CW_USEDEFAULT);
}

HFONT TForm::ChildFont()
{
    // The child font is a copy of the form's font made on first use.
    if (!childFont_) childFont_ = std::make_unique<TFont>(Font());
    return FontHandle(*childFont_);
}

// Controls are made in registration order, which fixes their Z order and so the order
// GetNextDlgTabItem tabs through.
void TForm::CreateHandle()
{
    TCustomControl::CreateHandle();
    HWND h = Handle();
    HFONT font = ChildFont();
    for (auto* c : controls_) c->CreateWindowNow(h, font);
}

void TForm::ApplyChildFont()
{
    // The children take the new font before the old one is deleted.
    auto fresh = std::make_unique<TFont>(Font());
    HFONT h = FontHandle(*fresh);
    for (auto* c : controls_)
        if (c->handle_) SendMessageA(c->handle_, WM_SETFONT, reinterpret_cast<WPARAM>(h), TRUE);
    childFont_ = std::move(fresh);
}

void TForm::FontChanged()
{
    ApplyChildFont();
    Invalidate();
}

// Focus moves only while the form is visible; otherwise FocusFirstControl uses the control when
// the form is shown.
void TForm::SetActiveControl(TWinControlChild* control)
{
    activeControl_ = control;
    if (control && HandleAllocated() && IsWindowVisible(Handle())) control->SetFocus();
}

// Screen centring uses the primary screen's size. Owner centring falls back to the screen when
// there is no owner or its rectangle cannot be read; any other position keeps the window where it
// is.
void TForm::PlaceByPosition()
{
    RECT r;
    GetWindowRect(Handle(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    TPlacePoint p{r.left, r.top};
    if (position_ == poScreenCenter) {
        p = CenterInArea(w, h, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    } else if (position_ == poOwnerFormCenter) {
        RECT o;
        if (owner_ && GetWindowRect(owner_, &o)) p = CenterInArea(w, h, ToPlace(o));
        else p = CenterInArea(w, h, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    } else {
        return;
    }
    SetBounds(p.X, p.Y, w, h);
}

// Falls back from the active control (if enabled and visible) to the first tab stop, then to the
// form itself.
void TForm::FocusFirstControl()
{
    HWND h = Handle();
    HWND target = nullptr;
    if (activeControl_ && activeControl_->handle_ && IsWindowEnabled(activeControl_->handle_) &&
        IsWindowVisible(activeControl_->handle_))
        target = activeControl_->handle_;
    if (!target) target = GetNextDlgTabItem(h, nullptr, FALSE);
    ::SetFocus(target ? target : h);
}

// An already visible form is only brought forward. Otherwise OnShow runs before the window appears
// and focus is set after.
void TForm::ShowWindowNow()
{
    HWND h = Handle();
    if (IsWindowVisible(h)) {
        SetForegroundWindow(h);
        return;
    }
    PlaceByPosition();
    DoShow();
    ShowWindow(h, SW_SHOW);
    SetForegroundWindow(h);
    FocusFirstControl();
}

void TForm::Show() { ShowWindowNow(); }

void TForm::Hide()
{
    // Nothing happens, and OnHide does not run, for a form that is not shown.
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    ShowWindow(Handle(), SW_HIDE);
    DoHide();
}

void TForm::DoShow()
{
    if (OnShow) OnShow();
}

void TForm::DoHide()
{
    if (OnHide) OnHide();
}

bool TForm::CloseQuery()
{
    bool can = true;
    // The handler clears the flag to keep the form open; without one closing is allowed.
    if (OnCloseQuery) OnCloseQuery(can);
    return can;
}

void TForm::Close()
{
    // A modal form only records mrCancel, unless a result is already set; the modal loop then asks
    // CloseQuery and OnClose.
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(action);
    // The default action is caHide; any action other than caHide or caMinimize leaves the window
    // as it is.
    if (action == caHide) Hide();
    else if (action == caMinimize && HandleAllocated()) ShowWindow(Handle(), SW_MINIMIZE);
}

// A modal result was set: the form may still refuse to close.
bool TForm::EndModalQuery()
{
    if (!CloseQuery()) return false;
    TCloseAction action = caHide;
    if (OnClose) OnClose(action);
    // Only caNone keeps the form open; any other action ends the modal loop.
    return action != caNone;
}

TForm::TModalScript TForm::SetModalScript(TModalScript script)
{
    // The previous script is returned so a caller can put it back.
    TModalScript old = std::move(ModalScript());
    ModalScript() = std::move(script);
    return old;
}

void TForm::SetRefuseUnscriptedModal(bool on) noexcept { g_refuseUnscripted = on; }
int TForm::RefusedModalCount() noexcept { return g_refusedModal; }

TModalResult TForm::ShowModal()
{
    if (modal_) throw std::logic_error("form is already modal");
    if (HandleAllocated() && IsWindowVisible(Handle())) throw std::logic_error("a visible form cannot become modal");
    // Refusal happens before any window is made or shown.
    if (g_refuseUnscripted && !ModalScript()) {
        ++g_refusedModal;
        return mrCancel;
    }
    // Handle() makes the window and its controls if needed.
    HWND h = Handle();
    HWND oldFocus = GetFocus();
    HWND oldActive = GetActiveWindow();
    modalResult_ = mrNone;
    {
        // Other windows are disabled only for this block and enabled again when it ends, also on
        // an exception.
        TDisabledWindows disabled(h, owner_);
        // A question asked while the form is up belongs to it: owned by the
        // main window, it would come up behind the form's owner chain.
        struct TEndModal {
            TForm& form;
            void* msgOwner;
            ~TEndModal()
            {
                form.modal_ = false;
                SetMsgOwner(msgOwner);
            }
        } endModal{*this, MsgOwner()};
        SetMsgOwner(h);
        modal_ = true;
        ShowWindowNow();
        // Posting lets the script run from inside the loop below, with modal_ already set.
        if (ModalScript()) PostMessageA(h, ScriptMessage(), 0, 0);
        MSG msg;
        // Loops while no result is set, or while a set result is refused by EndModalQuery; a
        // refusal clears the result so the loop waits for the next one.
        while (modalResult_ == mrNone || !EndModalQuery()) {
            if (modalResult_ != mrNone) modalResult_ = mrNone;  // refused to close
            // A window destroyed during the loop ends it with mrCancel.
            if (!HandleAllocated()) {
                modalResult_ = mrCancel;
                break;
            }
            // 0 means WM_QUIT: it is posted again so the outer loop ends too. -1 means GetMessageA
            // failed.
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got == 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop
                modalResult_ = mrCancel;
                break;
            }
            if (got == -1) {
                modalResult_ = mrCancel;
                break;
            }
            Application().HandleQueuedMessage(msg);
        }
        // The other windows are enabled again before the form hides, so that
        // the activation returns to them and not to another program.
    }
    // The window that opened the form takes the activation back before the
    // form hides: hidden while active, the form would hand it to the window
    // below it in the Z order, which may be another program's.
    const auto canTake = [](HWND w) { return w && IsWindow(w) && IsWindowVisible(w) && IsWindowEnabled(w); };
    // Activation returns to the earlier active window if it can take it, else to the owner, else
    // nowhere.
    if (HWND back = canTake(oldActive) ? oldActive : canTake(owner_) ? owner_ : nullptr) SetActiveWindow(back);
    if (HandleAllocated()) {
        ShowWindow(Handle(), SW_HIDE);
        DoHide();
    }
    // Focus goes back to the window that had it before the form opened.
    if (oldFocus && IsWindow(oldFocus)) ::SetFocus(oldFocus);
    return modalResult_;
}

void TForm::EscapePressed()
{
    TButton* b = cancelButton_;
    // Escape does nothing unless the cancel button's window exists, is enabled and is visible.
    if (b && b->HandleAllocated() && IsWindowEnabled(b->handle_) && IsWindowVisible(b->handle_)) b->Click();
}

LRESULT TForm::DefaultButtonId()
{
    // Enter presses the push button that has the focus, else the default one.
    HWND f = GetFocus();
    if (auto* c = FindControl(f)) {
        // DC_HASDEFID in the high word tells the dialog manager the low word is a valid id.
        if (auto* b = dynamic_cast<TButton*>(c)) return MAKELRESULT(b->Id(), DC_HASDEFID);
    }
    if (defaultButton_ && defaultButton_->handle_) return MAKELRESULT(defaultButton_->Id(), DC_HASDEFID);
    // 0 tells the dialog manager there is no default button.
    return 0;
}

void TForm::WndProc(TMessage& m)
{
    if (m.Msg == ScriptMessage()) {
        if (modal_ && ModalScript()) {
            // Runs a copy, so a script that replaces itself does not destroy the function object
            // while it runs.
            TModalScript script = ModalScript();  // the script may replace itself
            script(*this);
        }
        return;
    }
    switch (m.Msg) {
    case WM_COMMAND: {
        // A control's WM_COMMAND carries its window in lParam.
        auto ctl = reinterpret_cast<HWND>(m.LParam);
        if (auto* c = FindControl(ctl)) {
            c->Command(m.WParam);
            return;
        }
        // With no control window, IDCANCEL comes from the dialog manager when Escape is pressed.
        if (!ctl && LOWORD(m.WParam) == IDCANCEL) {
            EscapePressed();
            return;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
        if (hdr) {
            // The first control that claims the notice sets the result and ends the search.
            for (auto* c : controls_)
                if (c->NotifyMessage(*hdr, m.Result)) return;
        }
        break;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM: {
        // Found by id: measuring comes while the control's window is being made.
        const UINT id = static_cast<UINT>(m.WParam);
        for (auto* c : controls_) {
            // Id 0 is skipped because menus send WM_MEASUREITEM and WM_DRAWITEM with wParam 0.
            if (id == 0 || static_cast<UINT>(c->Id()) != id) continue;
            const bool done = m.Msg == WM_MEASUREITEM
                                  ? c->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam))
                                  : c->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
            if (done) {
                m.Result = TRUE;
                return;
            }
        }
        break;
    }
    case DM_GETDEFID:
        m.Result = DefaultButtonId();
        return;
    case WM_NEXTDLGCTL: {
        // The dialog manager moves the focus this way for a label's
        // mnemonic (Alt+R on "...(&R):" goes to the box after it).
        // As in the system's dialogs, an edit reached so has its text selected,
        // so that what is typed replaces it.
        HWND target = LOWORD(m.LParam) ? reinterpret_cast<HWND>(m.WParam)
                                       : GetNextDlgTabItem(Handle(), GetFocus(), m.WParam != 0);
        if (!target || !IsChild(Handle(), target)) return;
        if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
        ::SetFocus(target);
        return;
    }
    case WM_CLOSE:
        Close();
        return;
    case WM_ACTIVATE:
        // On deactivation the focused child is remembered before the default handling.
        if (LOWORD(m.WParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(Handle(), f)) lastFocus_ = f;
            DefaultHandler(m);
            return;
        }
        // A non-zero HIWORD means the form is minimized; on other activations focus returns to the
        // remembered child if it is still a usable child, else to the first control, without the
        // default handling.
        if (!HIWORD(m.WParam)) {  // not minimized
            if (lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_) && IsWindowEnabled(lastFocus_))
                ::SetFocus(lastFocus_);
            else
                FocusFirstControl();
            return;
        }
        break;
    // Each control keeps its values through SaveState, then hears through WindowGone that its
    // window is gone.
    case WM_DESTROY:
        // Children still exist here: keep their values for later reads.
        for (auto* c : controls_) {
            c->SaveState();
            c->WindowGone();
        }
        lastFocus_ = nullptr;
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

// ---- keyboard and message loop

bool IsFormDialogMessage(MSG& msg)
{
    // Only keyboard messages with a target window are considered.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
    for (TForm* f : LiveForms()) {
        if (!f->HandleAllocated()) continue;
        HWND h = f->Handle();
        // The first live form whose window is the target or contains it decides; a message outside
        // every form is not consumed.
        if (msg.hwnd == h || IsChild(h, msg.hwnd)) {
            // Ctrl+Tab goes to OnCtrlTab, forward unless Shift is down (GetKeyState is negative
            // for a held key).
            if (f->dialogKeys_ && msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
                f->OnCtrlTab) {
                f->OnCtrlTab(GetKeyState(VK_SHIFT) >= 0);
                return true;
            }
            // Without dialogKeys_ the form lets the message pass untouched.
            return f->dialogKeys_ && IsDialogMessageA(h, &msg) != FALSE;
        }
    }
    return false;
}

void ProcessMessages() { Application().ProcessMessages(); }

// ---- placement and fonts

void SetMainWindow(HWND window)
{
    // The main window also becomes the message owner.
    g_mainWindow = window;
    SetMsgOwner(window);
}

// A destroyed main window reads as null.
HWND MainWindow() { return g_mainWindow && IsWindow(g_mainWindow) ? g_mainWindow : nullptr; }

void SetFormFont(TForm& form) { form.Font().SetName("MS UI Gothic"); }

// Without a window the main window's monitor is used, and without that the primary monitor. The
// system work area is used if the monitor cannot be read, and the full screen size if that call
// fails too.
RECT GetWorkArea(HWND window)
{
    if (!window) window = MainWindow();
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HMONITOR mon = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                          : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (mon && GetMonitorInfoA(mon, &mi)) r = mi.rcWork;
    else SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// x and y are client coordinates of owner when one is given, else screen coordinates. The window
// keeps its size and is clamped into the work area of the main window's monitor.
void PlaceWindowInWorkArea(HWND owner, HWND window, int x, int y)
{
    if (!window) return;
    POINT p{x, y};
    if (owner) ClientToScreen(owner, &p);
    RECT wr;
    if (!GetWindowRect(window, &wr)) return;
    const TPlacePoint at =
        ClampIntoWorkArea({p.x, p.y}, wr.right - wr.left, wr.bottom - wr.top, ToPlace(GetWorkArea(nullptr)));
    SetWindowPos(window, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Uses the system work area, or the full screen size if that call fails, for ShiftInsideWorkArea.
POINT KeepInsideWorkArea(POINT topLeft, int right, int bottom)
{
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const TPlacePoint p = ShiftInsideWorkArea({topLeft.x, topLeft.y}, right, bottom, ToPlace(work));
    return POINT{p.X, p.Y};
}

} // namespace vellumo
