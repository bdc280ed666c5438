/*
 * Windows helpers for the main window. They show and clear status-bar text, refresh the tool bar,
 * expand environment references, convert between short and long paths, bring a window to the
 * front, read the program's version strings and open the link under the mouse. Most of them reach
 * the window through MainForm and do nothing when there is none. LinkAtPoint stores the link it
 * finds in a file-level string, which OpenLink later passes to OpenLinkText. OpenLinkText asks
 * before opening anything IsPlainLink rejects, then hands the link to an installed sink or, when
 * none is set, to the shell. ForceForegroundWindow first checks each window's thread with the
 * numbered WM_NULL probes of Answers, and only then attaches input.
 */
#include "app/core/appfuncs.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "settings/pathnames.h"
#include "settings/settingsstore.h"
#include "base/environment_win.h"
#include "base/showmsg.h"
#include "editor/editor_win.h"
#include "editor/parser.h"
#include "editor/parsersettings.h"

namespace vellumo {

namespace {

// The opener OpenLinkText uses when one is installed through SetShellOpenSink; while it is empty,
// links go to ShellExecuteA.
TShellOpenSink g_shellOpen;
// The link LinkAtPoint found last, already carrying its "mailto:" prefix for a mail address;
// OpenLink opens it, and it is empty after a miss.
std::string g_link;

bool SystemShellOpen(const std::string& target)
{
    const auto r = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW));
    // ShellExecuteA reports success with a value above 32; smaller values are error codes.
    return r > 32;
}

// A variable that is not set is left as its reference.
bool EnvValue(const std::string& name, std::string& value)
{
    // Example: name "TEMP" is expanded as "%TEMP%", and when TEMP is unset the text comes back
    // unchanged, so the lookup reports false.
    const std::string reference = "%" + name + "%";
    value = ExpandEnvironment(reference);
    return !value.empty() && value != reference && value.size() < 256;
}

// GetFileAttributesA succeeds for folders as well as files, so either counts as existing.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

// Turning the automatic hint off keeps the text from being replaced by menu hints until
// ClearStatusMessage turns it back on.
void ShowStatusMessage(const std::string& text)
{
    IMainWindow* form = MainForm();
    if (!form) return;
    form->SetStatusAutoHint(false);
    form->SetPanelText(0, text);
    form->RepaintStatusBar();
}

void ClearStatusMessage()
{
    IMainWindow* form = MainForm();
    // An auto-hint that is still on means no ShowStatusMessage text is showing, so there is
    // nothing to clear.
    if (!form || form->StatusAutoHint()) return;
    form->SetPanelText(0, "");
    form->SetStatusAutoHint(true);
    form->RepaintStatusBar();
}

void UpdateToolBarState()
{
    IMainWindow* form = MainForm();
    // The tool bar is left as it is while a replace runs.
    if (!form || form->ReplaceBusy()) return;
    const TAppSettings& s = AppSettingsStore().Settings;
    TEditor& ed = form->ActiveEditor();
    TToolBarInputs in;
    in.Enabled = s.Option.ToolBarEnabled;
    in.ReadOnly = ed.ReadOnly();
    in.Modified = ed.Modified();
    in.ModifiedOnFileSave = s.Option.ModifiedOnFileSave;
    in.Selection = ed.Selected();
    // The paste button depends on text being on the clipboard now, not on the editor's state.
    in.ClipboardText = IsClipboardFormatAvailable(CF_TEXT) != 0;
    in.CanUndo = ed.CanUndo();
    in.CanRedo = ed.CanRedo();
    in.IePath = !s.Browser.IePath.empty();
    in.MfPath = !s.Browser.MfPath.empty();
    form->SetToolBarButtons(ComputeToolBarState(in));
}

// Hands the portable expansion this platform's environment lookup and existence test.
std::string ExpandEnvInPath(const std::string& path) { return ExpandEnvInPath(path, EnvValue, Exists); }

bool CheckPathLength(const std::string& path)
{
    // Only a path that fails PathLengthOk shows the message, and the caller gets false so it can
    // stop.
    if (PathLengthOk(path)) return true;
    ShowMsg("ファイルパスの長さが限界(259)を超えました。", kMsgCaption, kMsgIconExclamation);
    return false;
}

namespace {

// Sequence numbers of the WM_NULL probes and the last one answered.
ULONG_PTR g_probesSent = 0, g_probeAnswered = 0;

// Replies can arrive late or out of order, so only the highest sequence number is kept; a reply to
// an older probe never satisfies a newer one.
void CALLBACK ProbeAnswered(HWND, UINT, ULONG_PTR probe, LRESULT)
{
    g_probeAnswered = std::max(g_probeAnswered, probe);
}

// A window of another thread that takes a message within a moment. Asked
// without waiting on the send itself: a sent message's time-out does not
// always end the wait for a hung window of another process (under Wine).
bool Answers(HWND h)
{
    // A window of this very thread is running this code, so it is taken as answering without a
    // probe.
    if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) return true;
    const ULONG_PTR probe = ++g_probesSent;
    // A failed send counts as no answer.
    if (!SendMessageCallbackA(h, WM_NULL, 0, 0, ProbeAnswered, probe)) return false;
    const DWORD start = GetTickCount();
    // Waits up to 200 ms, waking at least every 10 ms; the unsigned subtraction stays correct when
    // GetTickCount wraps.
    while (g_probeAnswered < probe && GetTickCount() - start < 200) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs the callback
    }
    return g_probeAnswered >= probe;
}

} // namespace

// With no foreground window, or when it belongs to this thread, input is not attached and only the
// lock timeout is lifted for the call.
void ForceForegroundWindow(void* window)
{
    const HWND target = static_cast<HWND>(window);
    const DWORD self = GetCurrentThreadId();
    const HWND fore = GetForegroundWindow();
    const DWORD other = fore ? GetWindowThreadProcessId(fore, nullptr) : 0;
    // With the input attached, activation waits for both windows' threads:
    // never attach to one that has stopped answering.
    const bool attached = other != 0 && other != self && Answers(fore) && Answers(target) &&
                          AttachThreadInput(self, other, TRUE);
    DWORD timeout = 0;
    // The foreground lock timeout is zeroed for SetForegroundWindow only when its old value could
    // be read, so that value can be put back.
    const bool haveTimeout = SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0) != 0;
    if (haveTimeout) SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    SetForegroundWindow(target);
    // Put back whatever was changed, whichever call above failed.
    if (haveTimeout)
        SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)),
                              0);
    // Only an attachment that succeeded is undone.
    if (attached) AttachThreadInput(self, other, FALSE);
}

// Returns 0 when all eight strings were found and 1 otherwise; texts always ends up with eight
// entries, empty where nothing was found.
int GetVersionStrings(std::vector<std::string>& texts)
{
    static const char* const kKeys[8] = {"CompanyName",  "FileDescription",  "FileVersion", "InternalName",
                                         "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};
    texts.assign(8, std::string());
    char path[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH or more is treated as a cut-off name, because the buffer given holds
    // only MAX_PATH characters.
    if (n == 0 || n >= MAX_PATH) return 1;
    path[n] = '\0';
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0) return 1;
    std::string block(size, '\0');
    if (!GetFileVersionInfoA(path, 0, size, block.data())) return 1;
    struct TTranslation {
        WORD Language, CodePage;
    }* tr = nullptr;
    UINT trSize = 0;
    // Only the first language and code page pair of the translation table is used.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&tr), &trSize) ||
        trSize < sizeof(TTranslation))
        return 1;
    char prefix[64];
    // Example: language 0x0411 and code page 0x04b0 give the prefix "\StringFileInfo\041104b0\".
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", tr->Language, tr->CodePage);
    int missing = 0;
    for (int i = 0; i < 8; ++i) {
        char* value = nullptr;
        UINT len = 0;
        const std::string key = std::string(prefix) + kKeys[i];
        // strnlen keeps the copy within len, and the reported length may include the terminating
        // NUL.
        if (VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &len) && value && len > 0)
            texts[i].assign(value, strnlen(value, len));
        else
            missing = 1;
    }
    return missing;
}

// Cleared first, so a miss or a disabled option leaves OpenLink with nothing to open.
bool LinkAtPoint(int x, int y, TEditor& editor)
{
    g_link.clear();
    const TEditMode mode = GlobalParserSettings().EditMode;
    // Links are found only with the LinkWord option on and in the standard, INI and batch edit
    // modes.
    if (!AppSettingsStore().Settings.Option.LinkWord || (mode != emStandard && mode != emIni && mode != emBat))
        return false;
    int kind = 0;
    std::string text;
    if (!editor.GetTokenAt(POINT{x, y}, true, kind, false, text)) return false;
    if (kind == tkMail)
        g_link = "mailto:" + text;
    else if (kind == tkUrl)
        g_link = text;
    return !g_link.empty();
}

// Returns the previous sink so the caller can put it back.
TShellOpenSink SetShellOpenSink(TShellOpenSink sink)
{
    TShellOpenSink old = std::move(g_shellOpen);
    g_shellOpen = std::move(sink);
    return old;
}

void OpenLinkText(const std::string& text)
{
    if (text.empty()) return;
    // A web address written without its scheme is a web address.
    const bool www = text.size() > 4 && (text[0] | 0x20) == 'w' && (text[1] | 0x20) == 'w' && (text[2] | 0x20) == 'w' &&
                     text[3] == '.';
    const std::string link = www ? "http://" + text : text;
    if (!IsPlainLink(link)) {
        // "file:" and the other schemes start programs: the user decides.
        const int answer = ShowMsg("次のリンクを開きます。プログラムが起動される可能性があります。\r\n" + link +
                                       "\r\n\r\n開きますか？",
                                   kMsgCaption, 0x04 | kMsgIconExclamation | 0x100);
        // Any answer other than 6 cancels the open.
        if (answer != 6) return;
    }
    // Whatever the sink or the shell throws is swallowed, so a failed open never leaves this
    // function.
    try {
        if (g_shellOpen)
            g_shellOpen(link);
        else
            SystemShellOpen(link);
    } catch (...) {
    }
}

void OpenLink() { OpenLinkText(g_link); }

std::string ShortPathName(const std::string& path)
{
    char buf[MAX_PATH * 2];
    const DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
    // On failure, or when the short name would not fit, the path is returned unchanged.
    return n > 0 && n < sizeof buf ? std::string(buf, n) : path;
}

// FindFirstFileA reports only the name of the last component; an empty string means nothing was
// found.
std::string LongNameOfLastComponent(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    const HANDLE h = FindFirstFileA(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    return fd.cFileName;
}

// Gives the portable expansion this system's full-path, existence and long-name lookups.
std::string ExpandLongFileName(const std::string& path)
{
    TLongNameLookup sys;
    sys.FullPath = [](const std::string& p) {
        char buf[MAX_PATH * 2];
        const DWORD n = GetFullPathNameA(p.c_str(), sizeof buf, buf, nullptr);
        return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
    };
    sys.Exists = Exists;
    // A wildcard would match some other name.
    sys.LongName = [](const std::string& p) {
        return p.find_first_of("*?") == std::string::npos ? LongNameOfLastComponent(p) : std::string();
    };
    // A full path that does not fit the buffer comes back empty from FullPath above.
    return ExpandLongFileName(path, sys);
}

std::string GetWindowTextOf(void* window)
{
    char buf[260];
    const int n = GetWindowTextA(static_cast<HWND>(window), buf, sizeof buf);
    // Text or class names longer than 259 characters are cut off; a failure gives an empty string.
    return n > 0 ? std::string(buf, n) : std::string();
}

std::string GetClassNameOf(void* window)
{
    char buf[260];
    const int n = GetClassNameA(static_cast<HWND>(window), buf, sizeof buf);
    return n > 0 ? std::string(buf, n) : std::string();
}

// The high bit of GetAsyncKeyState tells whether Shift is down at this moment.
bool IsShiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

} // namespace vellumo
