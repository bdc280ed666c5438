// Window placement, repainting and the editor-side helpers of the main window.
#include <windows.h>

#include "app/core/appfuncs.h"
#include "settings/settingsstore.h"
#include "editor/editor_win.h"
#include "editor/vlines.h"

namespace vellumo {

void RepaintWindow(void* window)
{
    // Invalidates the whole client area with its background erased; UpdateWindow then paints at
    // once instead of waiting for the queue.
    InvalidateRect(static_cast<HWND>(window), nullptr, TRUE);
    UpdateWindow(static_cast<HWND>(window));
}

namespace {
void CALLBACK RepaintTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    // The timer is killed before painting, so each RepaintWindowLater gives one repaint.
    KillTimer(window, id);
    RepaintWindow(window);
}
} // namespace

void RepaintWindowLater(void* window, unsigned milliseconds)
{
    // Every call uses the same timer id, so a second call on a window whose repaint is still
    // pending replaces that timer rather than adding one.
    SetTimer(static_cast<HWND>(window), 0x5EA1, milliseconds, RepaintTimerProc);
}

void CloseToolBarChildren(void* toolBar)
{
    if (!toolBar) return;
    // EnumChildWindows also visits the children's own children, so every window under the tool bar
    // is sent WM_CLOSE.
    EnumChildWindows(
        static_cast<HWND>(toolBar),
        [](HWND child, LPARAM) -> BOOL {
            SendMessageA(child, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

bool HasSelection()
{
    IMainWindow* form = MainForm();
    if (!form || !form->ActiveEditor().Selected()) return false;
    const TEditorSelection s = form->ActiveEditor().Selection();
    // A selection whose start and end are the same place counts as no selection.
    return s.StartRow != s.EndRow || s.StartCol != s.EndCol;
}

std::string SelectionAsSearchText(bool& escaped)
{
    escaped = false;
    if (!HasSelection()) return {};
    // Returns nothing when nothing is selected, and escaped then stays false.
    return SearchTextFromSelection(MainForm()->ActiveEditor().SelText(), escaped);
}

void SelectTokenAtCaret()
{
    IMainWindow* form = MainForm();
    if (!form) return;
    TEditor& ed = form->ActiveEditor();
    ed.SelectWordAt(ed.GetCaretPixelPos());
}

void UpdateGuideLines()
{
    IMainWindow* form = MainForm();
    if (!form) return;
    TVerticalLines lines;
    // The same guide lines go to the main editor and, when the view is split, to the second
    // editor.
    FillGuideLines(lines, AppSettingsStore().Settings);
    form->MainEditor().SetVerticalLines(lines);
    if (TEditor* split = form->SplitEditor()) split->SetVerticalLines(lines);
}

} // namespace vellumo
