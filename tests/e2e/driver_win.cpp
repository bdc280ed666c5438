/*
 * Drives the program under test from outside its process: it starts the program, finds its windows
 * by class and owning process, reads state with timed cross-process messages, types with
 * synthesized key events, and manages scratch files and folders. TVellumo keeps the process
 * handles in pi_ and the main window in main_. Start and StartWide clear main_, and WaitMainWindow
 * sets it; until then Editor, FileName, Text, Keys and Sync yield nothing or false. Sync's sent
 * WM_NULL returns only after the window's thread has handled what came before it, and most checks
 * lean on that ordering. The destructor kills a still-running process, and KillStrays ends any
 * program instance left behind.
 */
#include "driver_win.h"

#include <tlhelp32.h>

#include "support/unixside_win.h"

namespace e2e {

namespace {

// Milliseconds allowed for each cross-process query, so a hung window makes the query fail instead
// of blocking the test.
constexpr UINT kTimeout = 5000;

// Checks done before the clock, so it runs at least once even with ms of 0, then polls every 20
// ms. The unsigned subtraction stays correct across the tick counter's wraparound.
bool Wait(DWORD ms, const auto& done)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
}

std::string ClassOf(HWND w)
{
    char cls[256] = {};
    GetClassNameA(w, cls, sizeof cls);
    return cls;
}

} // namespace

// Empty on timeout or a hung window. At most 4095 characters are copied, and n is the count the
// window reports.
std::string WindowText(HWND w)
{
    char buf[4096] = {};
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, kTimeout, &n))
        return {};
    return std::string(buf, n);
}

// EnumChildWindows visits all descendants, not only direct children. The class is matched
// case-insensitively, the caption only when one is given, and returning FALSE stops at the first
// match; nullptr if none matches.
HWND ChildOfClass(HWND parent, const char* cls, const std::string& caption)
{
    struct Find {
        const char* cls;
        const std::string& caption;
        HWND found;
    } f{cls, caption, nullptr};
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            if (lstrcmpiA(ClassOf(w).c_str(), f->cls) != 0 || (!f->caption.empty() && WindowText(w) != f->caption))
                return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

std::string ProgramPath()
{
    // VELLUMO_EXE is a slash-separated host path: "/build/vellumo.exe" becomes
    // "Z:\build\vellumo.exe".
    std::string unix = VELLUMO_EXE;
    for (char& c : unix)
        if (c == '/') c = '\\';
    return "Z:" + unix;
}

TTempDir::TTempDir()
{
    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    // Shared by every TTempDir in this process, so with the process id each folder name is new;
    // the loop retries on any CreateDirectoryA failure.
    static int serial = 0;
    for (;;) {
        path_ = std::string(tmp) + "vellumo-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
}

// Depth-first: attributes are reset so read-only entries can be deleted. A reparse-point folder is
// not descended into, so the files behind a link survive; it is deleted directly, and
// RemoveDirectoryA takes what DeleteFileA refuses. Errors are ignored.
static void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            const std::string p = dir + "\\" + name;
            SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(p);
            else if (!DeleteFileA(p.c_str()))
                RemoveDirectoryA(p.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

TTempDir::~TTempDir() { RemoveTree(path_); }

// "<missing>" rather than empty, so a file that was never written cannot pass for an empty one.
// The share flags let it read while another process holds the file open.
std::string ReadFileBytes(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string out;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
    CloseHandle(h);
    return out;
}

// Replaces any existing file with one WriteFile call; true only when every byte was written.
bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
    CloseHandle(h);
    return ok;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An all-zero time when the attributes cannot be read, since d starts zeroed.
FILETIME WriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA d{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d);
    return d.ftLastWriteTime;
}

bool MakeUnixSymlink(const std::string& target, const std::string& link)
{
    // An empty host path means there is no host form, so nothing is run.
    const std::string t = vellumo::testing::UnixPath(target), l = vellumo::testing::UnixPath(link);
    if (t.empty() || l.empty() || !vellumo::testing::RunOnHost("/bin/ln", {"-s", t, l})) return false;
    // The host program outlives the wait for it.
    for (int i = 0; i < 50 && !FileExists(link); ++i) Sleep(20);
    return FileExists(link);
}

// Moves the last-write time back one day: 864000000000 units of 100 ns is 86400 s. Backup
// semantics lets it open a folder as well, and it does nothing when the path cannot be opened.
void AgeFile(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    FILETIME ft = WriteTime(path);
    ULARGE_INTEGER u{{ft.dwLowDateTime, ft.dwHighDateTime}};
    u.QuadPart -= 864000000000ULL;  // one day
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

// Top-level windows only, in EnumWindows order. A pid of 0 matches every process, and the class
// comparison is exact and case-sensitive.
std::vector<HWND> WindowsOf(DWORD pid, const char* className, bool visibleOnly)
{
    struct Find {
        DWORD pid;
        const char* cls;
        bool visible;
        std::vector<HWND> found;
    } f{pid, className, visibleOnly, {}};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if ((f->pid == 0 || owner == f->pid) && ClassOf(w) == f->cls && (!f->visible || IsWindowVisible(w)))
                f->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// When several visible TForm windows share the caption, the last one enumerated wins; nullptr if
// none shows before WaitFor gives up.
HWND WaitForm(const TVellumo& v, const std::string& caption)
{
    HWND found = nullptr;
    v.WaitFor([&] {
        for (HWND w : WindowsOf(v.ProcessId(), "TForm", true))
            if (WindowText(w) == caption) found = w;
        return found != nullptr;
    });
    return found;
}

// An object never started has a null hProcess and does nothing here.
TVellumo::~TVellumo()
{
    if (pi_.hProcess) {
        if (Running()) Kill();
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
}

bool TVellumo::Start(const std::string& args)
{
    // The program path is quoted so spaces in it survive, and CreateProcessA may write to the
    // command line, hence the writable copy.
    std::string cmd = "\"" + ProgramPath() + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    // Cleared so that a main window from an earlier run is never used for this one.
    main_ = nullptr;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
}

// Same as Start with a wide command line, so arguments can hold characters outside the ANSI code
// page.
bool TVellumo::StartWide(const std::wstring& args)
{
    std::wstring cmd = L"\"" + Widened(ProgramPath()) + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    main_ = nullptr;
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
}

// Uses the system ANSI code page. Each input byte gives at most one wide character, so size plus
// one suffices. Empty input or a failed conversion gives an empty result.
std::wstring Widened(const std::string& ansi)
{
    std::wstring out(ansi.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

// Same as WriteFileBytes, but with a wide path.
bool WriteFileBytesW(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
    CloseHandle(h);
    return ok;
}

// Stops early when the process exits. A window that was found is synced before return, so messages
// it had queued are handled first. nullptr on timeout or exit.
HWND TVellumo::WaitMainWindow(DWORD ms)
{
    Wait(ms, [&] {
        auto w = WindowsOf(pi_.dwProcessId, "TVellumoMainForm", true);
        if (!w.empty()) main_ = w.front();
        return main_ != nullptr || !Running();
    });
    if (main_) Sync();
    return main_;
}

HWND TVellumo::Editor() const { return main_ ? ChildOfClass(main_, "TEditor") : nullptr; }

std::string TVellumo::FileName() const
{
    HWND e = main_ ? ChildOfClass(main_, "TEdit") : nullptr;
    return e ? WindowText(e) : std::string("<no edit>");
}

// "<no editor>" when there is no editor. Example: a reported length of 10 gives a 36-byte buffer,
// which is then cut to the n bytes actually copied.
std::string TVellumo::Text() const
{
    HWND e = Editor();
    if (!e) return "<no editor>";
    DWORD_PTR len = 0;
    SendMessageTimeoutA(e, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeout, &len);
    // The text crosses the process boundary through a wide-character copy,
    // whose length in bytes may differ: room for the worst case.
    std::string buf(len * 2 + 16, '\0');
    DWORD_PTR n = 0;
    SendMessageTimeoutA(e, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG, kTimeout,
                        &n);
    buf.resize(n);
    return buf;
}

// Yields 0 for a null window or a timeout, because r keeps its initial value.
static LRESULT Ask(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, msg, wp, lp, SMTO_ABORTIFHUNG, kTimeout, &r);
    return static_cast<LRESULT>(r);
}

bool TVellumo::Modified() const { return Ask(Editor(), EM_GETMODIFY) != 0; }
// A wparam of -1 asks for the line holding the caret; rows count from 0.
int TVellumo::CaretRow() const { return static_cast<int>(Ask(Editor(), EM_LINEFROMCHAR, static_cast<WPARAM>(-1))); }
int TVellumo::RowCount() const { return static_cast<int>(Ask(Editor(), EM_GETLINECOUNT)); }

void TVellumo::PostChars(const std::string& cp932)
{
    HWND e = Editor();
    // Sent, not posted: a sent WM_NULL is handled before posted messages,
    // so a sync after posting could return with characters still queued.
    // The editor takes a sent lead byte's trail from the next message.
    for (unsigned char c : cp932) {
        DWORD_PTR r = 0;
        // Each byte goes as its own WM_CHAR with a repeat count of 1, so a double-byte character
        // arrives as lead byte, then trail byte.
        SendMessageTimeoutA(e, WM_CHAR, c, 1, SMTO_ABORTIFHUNG, kTimeout, &r);
    }
}

// Raises the window without activating it, then asks for it to become the foreground window.
void BringForward(HWND window)
{
    // Asynchronous, as the window may belong to a program that hung; done
    // before the activation all the same, both going to the window's thread.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    SetForegroundWindow(window);
}

// False only without a main window; otherwise true even when the switch never took. Keys go down
// in list order and come up in reverse, so {VK_CONTROL, 'S'} acts as a chord.
bool TVellumo::Keys(std::vector<BYTE> vkeys)
{
    if (!main_) return false;
    const HWND before = GetForegroundWindow();
    const bool switched = before != main_;
    // Without a window manager, the window system's late word on the focus
    // (that the program lost it, or that the window before got it) can hand
    // the activation to the desktop or back to that window just after this
    // switch: let that window hear it now, look again, switch again.
    for (int tries = 0; tries < 3; ++tries) {
        BringForward(main_);
        Wait(2000, [&] { return GetForegroundWindow() == main_; });
        // The program takes the focus while it handles its activation: let
        // it finish, or under load the first key reaches no window.
        Sync();
        // The window was already in front, so one pass is enough.
        if (!switched) break;
        DWORD_PTR r = 0;
        // A WM_NULL sent to the earlier window makes it handle its pending deactivation before the
        // foreground is checked again.
        if (before && before != GetDesktopWindow())
            SendMessageTimeoutA(before, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &r);
        Sleep(100);
        Sync();
        if (GetForegroundWindow() == main_) break;
    }
    // MapVirtualKeyA with type 0 turns the virtual key into the scan code that goes with the
    // event.
    for (BYTE k : vkeys) keybd_event(k, static_cast<BYTE>(MapVirtualKeyA(k, 0)), 0, 0);
    for (auto it = vkeys.rbegin(); it != vkeys.rend(); ++it)
        keybd_event(*it, static_cast<BYTE>(MapVirtualKeyA(*it, 0)), KEYEVENTF_KEYUP, 0);
    return true;
}

// Unlike Keys, this needs no started program and does no sync. After three tries it returns false
// without typing when the window is still not in front.
bool TypeTo(HWND window, const std::vector<BYTE>& vkeys)
{
    for (int tries = 0; tries < 3 && GetForegroundWindow() != window; ++tries) {
        BringForward(window);
        Wait(2000, [&] { return GetForegroundWindow() == window; });
    }
    if (GetForegroundWindow() != window) return false;
    for (BYTE k : vkeys) keybd_event(k, static_cast<BYTE>(MapVirtualKeyA(k, 0)), 0, 0);
    for (auto it = vkeys.rbegin(); it != vkeys.rend(); ++it)
        keybd_event(*it, static_cast<BYTE>(MapVirtualKeyA(*it, 0)), KEYEVENTF_KEYUP, 0);
    return true;
}

// SMTO_NORMAL waits out the full ms even for a hung window. False on timeout or without a main
// window.
bool TVellumo::Sync(DWORD ms) const
{
    if (!main_) return false;
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
}

// True if the window or any descendant has an update region pending; the enumeration stops at the
// first one found.
static bool LeftToPaint(HWND window)
{
    bool left = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(
        window,
        [](HWND w, LPARAM p) -> BOOL {
            if (!GetUpdateRect(w, nullptr, FALSE)) return TRUE;
            *reinterpret_cast<bool*>(p) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&left));
    return left;
}

// Each Sync may take up to ms as well, so the whole wait can run past ms.
bool TVellumo::WaitPainted(HWND window, DWORD ms) const
{
    // A paint may be under way when nothing is left: the program answers
    // once it ends, and a paint it asked for meanwhile is waited for too.
    return Wait(ms, [&] { return !LeftToPaint(window) && Sync(ms) && !LeftToPaint(window); });
}

// Ready once a visible menu window (class #32768) of the process has nothing left to paint and the
// main window's thread reports menu mode. With no main window the thread id is 0, which
// GetGUIThreadInfo takes as the foreground thread.
HWND TVellumo::WaitMenu(DWORD ms) const
{
    HWND menu = nullptr;
    const DWORD thread = main_ ? GetWindowThreadProcessId(main_, nullptr) : 0;
    const bool ready = Wait(ms, [&] {
        const auto shown = WindowsOf(pi_.dwProcessId, "#32768", true);
        menu = shown.empty() ? nullptr : shown.front();
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return menu && !LeftToPaint(menu) && GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE);
    });
    return ready ? menu : nullptr;
}

HWND TVellumo::FindDialog() const
{
    // #32770 is the system dialog class, used by message boxes and common dialogs; the first
    // visible one wins.
    auto d = WindowsOf(pi_.dwProcessId, "#32770", true);
    return d.empty() ? nullptr : d.front();
}

HWND TVellumo::WaitDialog(DWORD ms) const
{
    HWND d = nullptr;
    // Returns nullptr at once when the process exits without a dialog.
    Wait(ms, [&] { return (d = FindDialog()) != nullptr || !Running(); });
    return d;
}

std::string TVellumo::DialogText(HWND dialog)
{
    // A message box's text is its static control 0xFFFF (65535).
    HWND s = GetDlgItem(dialog, 0xFFFF);
    return s ? WindowText(s) : WindowText(dialog);
}

void TVellumo::Answer(HWND dialog, int id)
{
    // Posted, not sent, so the test is not held while the dialog closes and the program goes on.
    // The lParam is the button's handle, or null if the dialog has no such control.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool TVellumo::Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

// STILL_ACTIVE while the process runs or when it was never started.
DWORD TVellumo::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (pi_.hProcess) GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

// True at once when nothing was started.
bool TVellumo::WaitExit(DWORD ms) { return !pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }

// WM_CLOSE goes through the program's own close path, which may still show a prompt that keeps it
// alive past ms.
bool TVellumo::Close(DWORD ms)
{
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    return WaitExit(ms);
}

// The handles stay open for the destructor. The wait bounds how long a process that is slow to die
// can outlast the call.
void TVellumo::Kill()
{
    if (pi_.hProcess) {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
}

// Matches vellumo.exe case-insensitively in every process in the snapshot, whoever started it;
// processes that cannot be opened are skipped.
void KillStrays()
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 pe{};
    pe.dwSize = sizeof pe;
    for (BOOL ok = Process32First(snap, &pe); ok; ok = Process32Next(snap, &pe)) {
        if (lstrcmpiA(pe.szExeFile, "vellumo.exe") != 0) continue;
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pe.th32ProcessID)) {
            TerminateProcess(p, 1);
            WaitForSingleObject(p, 5000);
            CloseHandle(p);
        }
    }
    CloseHandle(snap);
}

} // namespace e2e
