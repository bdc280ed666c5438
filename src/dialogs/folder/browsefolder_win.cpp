/*
 * Runs the shell's folder browser through SHBrowseForFolderA or a test replacement held in a
 * function-local static TShell. A TBrowseState on Execute's stack reaches BrowseCallback through
 * BROWSEINFOA::lParam. On BFFM_INITIALIZED the callback positions the window, sets its caption and
 * the start folder, and shows that folder as status text. On BFFM_SELCHANGED it marks Selected and
 * shows the new path. When the start folder is not taken at once, a 50 ms timer finds the state
 * through a window property and asks again, up to 40 times. The returned item list is turned into
 * a path and freed with the shell allocator.
 */
#include "dialogs/folder/browsefolder_win.h"

#include <utility>

#include "classlib/form_win.h"
#include "dialogs/folder/browsefolder.h"

namespace vellumo {

namespace {

TBrowseFolderDlg::TShell& Shell()
{
    // There is one TShell for the whole process; SetShell swaps it, and an empty member falls back
    // to the system call.
    static TBrowseFolderDlg::TShell shell;
    return shell;
}

bool PathOfItem(PCIDLIST_ABSOLUTE item, char* path)
{
    // The buffer is cleared before the call and again on failure, so a failure always leaves an
    // empty string.
    path[0] = '\0';
    const bool ok = Shell().PathOf ? Shell().PathOf(item, path) : SHGetPathFromIDListA(item, path) != FALSE;
    if (!ok) path[0] = '\0';
    return ok;
}

// What the browser's callback works with; one per Execute, so nothing is
// shared between browsers.
struct TBrowseState {
    const TBrowseFolderDlg& Dlg;
    HWND Owner;
    char Path[MAX_PATH] = {};
    // This is set by BFFM_SELCHANGED. Retries counts the timer ticks left.
    bool Selected = false;  // the tree reported a selection
    int Retries = 0;
};

// The timer callback has no lParam of its own, so it finds the state through this property on the
// browser window.
constexpr char kStateProp[] = "VellumoBrowseState";
constexpr UINT_PTR kSelectTimer = 0x5E1;

// A tree still being filled when the browser opens ignores the start folder:
// it is asked again until the tree reports a selection (its own or the user's).
void CALLBACK SelectStartAgain(HWND window, UINT, UINT_PTR id, DWORD)
{
    auto* s = static_cast<TBrowseState*>(GetPropA(window, kStateProp));
    // The timer stops when the property is gone, when a selection has been reported, or after 40
    // resends, since the 41st decrement goes below zero.
    if (!s || s->Selected || --s->Retries < 0) {
        KillTimer(window, id);
        RemovePropA(window, kStateProp);
        return;
    }
    SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(s->Dlg.Directory.c_str()));
}

TPlaceRect PlaceRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

int CALLBACK BrowseCallback(HWND window, UINT msg, LPARAM param, LPARAM data)
{
    // data is the lParam from BROWSEINFOA: the state on Execute's stack, which stays valid while
    // the browser runs.
    auto& s = *reinterpret_cast<TBrowseState*>(data);
    if (msg == BFFM_INITIALIZED) {
        RECT r{};
        GetWindowRect(window, &r);
        POINT origin{0, 0};
        // Without an owner, the origin stays at screen (0, 0).
        if (s.Owner) ClientToScreen(s.Owner, &origin);
        RECT primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // The rectangle starts as the full screen and is replaced by the primary work area when
        // the call succeeds.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
        const TPlacePoint at = BrowseFolderPlace({origin.x, origin.y}, r.right - r.left, r.bottom - r.top,
                                                 PlaceRectOf(primary), PlaceRectOf(GetWorkArea(nullptr)));
        SetWindowPos(window, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowTextA(window, s.Dlg.Caption.c_str());
        const std::string& start = s.Dlg.Directory;
        if (!start.empty()) {
            // Selected is reset, so that only a BFFM_SELCHANGED sent during the following
            // SendMessageA counts as taking the start folder.
            s.Selected = false;
            SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
            // The timer is started only when the folder was not taken and the property could be
            // attached, since the timer has no other way to find the state.
            if (!s.Selected && SetPropA(window, kStateProp, &s)) {
                s.Retries = 40;  // two seconds
                SetTimer(window, kSelectTimer, 50, SelectStartAgain);
            }
        }
        if (s.Dlg.ShowSelectDir)
            SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(start.c_str()));
    } else if (msg == BFFM_SELCHANGED) {
        s.Selected = true;
        if (s.Dlg.ShowSelectDir) {
            PathOfItem(reinterpret_cast<PCIDLIST_ABSOLUTE>(param), s.Path);
            SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(s.Path));
        }
    }
    return 0;
}

struct TComScope {
    // SUCCEEDED also covers S_FALSE (COM already initialised on this thread). That call needs its
    // own CoUninitialize too, so the count stays balanced.
    HRESULT Result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~TComScope()
    {
        if (SUCCEEDED(Result)) CoUninitialize();
    }
};

} // namespace

// std::exchange installs the new shell and hands back the previous one, so a test can restore it
// afterwards.
TBrowseFolderDlg::TShell TBrowseFolderDlg::SetShell(TShell shell) { return std::exchange(Shell(), std::move(shell)); }

bool TBrowseFolderDlg::Execute()
{
    IMalloc* malloc = nullptr;
    // Without the shell allocator, the returned item list could not be freed, so the browser is
    // not opened at all.
    if (FAILED(SHGetMalloc(&malloc)) || !malloc) return false;
    const TComScope com;
    TBrowseState state{*this, owner_};
    char displayName[MAX_PATH] = {};
    const std::string prompt = BrowseFolderPrompt(TextLine1, TextLine2);
    BROWSEINFOA info{};
    info.hwndOwner = owner_;
    info.pszDisplayName = displayName;
    info.lpszTitle = prompt.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | (ShowSelectDir ? BIF_STATUSTEXT : 0);
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&state);
    PIDLIST_ABSOLUTE item = Shell().Browse ? Shell().Browse(info) : SHBrowseForFolderA(&info);
    bool chosen = false;
    if (item) {
        // The display name is no folder: without a path nothing was chosen.
        char path[MAX_PATH];
        // Directory is changed only when a file-system path was obtained; otherwise it keeps the
        // start folder.
        if (PathOfItem(item, path)) {
            Directory = path;
            chosen = true;
        }
        // The list is freed whether or not a path was obtained.
        malloc->Free(item);
    }
    malloc->Release();
    return chosen;
}

} // namespace vellumo
