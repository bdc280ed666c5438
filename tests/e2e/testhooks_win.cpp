// Linked into the test build of the program only (vellumo_hooked): the program as it ships, plus two
// ways for the end-to-end tests to reach it from outside.
//
// Drops: a drop handle posted by another process is refused, so with
// VELLUMO_TEST_DROP naming a file of names (each ended by a NUL; a list that
// starts with the UTF-16LE byte order mark is wide, as the system's drops
// are), the registered message "VellumoTestDrop" is turned, as it is taken
// from the queue, into WM_DROPFILES carrying a block made in this process.
//
// A load paused mid-file: with VELLUMO_TEST_LOAD_PAUSE giving "<events>|<file>",
// the first read of that file sets "<events>.reading" and waits (half a
// minute at most) for "<events>.go", so that the test can change the file.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

namespace {

std::string Env(const char* name)
{
    char buf[1024] = {};
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

std::string ReadAll(const std::string& path)
{
    std::string out;
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0 && out.size() < (1u << 20)) out.append(buf, n);
    CloseHandle(h);
    return out;
}

HDROP MakeDropBlock(std::string list)
{
    const bool wide = list.size() >= 2 && list[0] == '\xFF' && list[1] == '\xFE';
    if (wide) list.erase(0, 2);
    if (wide && list.size() % 2) list.pop_back();
    list.append(wide ? 2 : 1, '\0');  // the empty name that ends the list
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() + 2);
    if (!mem) return nullptr;
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = wide;
    std::copy(list.begin(), list.end(), reinterpret_cast<char*>(df) + sizeof(DROPFILES));
    GlobalUnlock(mem);
    return static_cast<HDROP>(mem);
}

UINT dropMessage = 0;

LRESULT CALLBACK TakenMessage(int code, WPARAM how, LPARAM lp)
{
    auto* msg = reinterpret_cast<MSG*>(lp);
    if (code == HC_ACTION && how == PM_REMOVE && msg->message == dropMessage)
        if (HDROP drop = MakeDropBlock(ReadAll(Env("VELLUMO_TEST_DROP")))) {
            msg->message = WM_DROPFILES;
            msg->wParam = reinterpret_cast<WPARAM>(drop);
            msg->lParam = 0;
        }
    return CallNextHookEx(nullptr, code, how, lp);
}

std::string pauseEvents, pauseFile;
LONG paused = 0;
decltype(&ReadFile) realReadFile = nullptr;

bool IsPausedFile(HANDLE h)
{
    char path[MAX_PATH * 2] = {};
    const DWORD n = GetFinalPathNameByHandleA(h, path, sizeof path, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= sizeof path || n < pauseFile.size()) return false;
    return lstrcmpiA(path + n - pauseFile.size(), pauseFile.c_str()) == 0;
}

BOOL WINAPI PausingReadFile(HANDLE h, LPVOID buf, DWORD size, LPDWORD read, LPOVERLAPPED over)
{
    const BOOL ok = realReadFile(h, buf, size, read, over);
    if (ok && IsPausedFile(h) && InterlockedExchange(&paused, 1) == 0) {
        const HANDLE reading = OpenEventA(EVENT_MODIFY_STATE, FALSE, (pauseEvents + ".reading").c_str());
        const HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, (pauseEvents + ".go").c_str());
        if (reading) SetEvent(reading);
        if (go) WaitForSingleObject(go, 30000);
        if (reading) CloseHandle(reading);
        if (go) CloseHandle(go);
    }
    return ok;
}

// Points this program's import of ReadFile at the pausing one.
void RedirectReadFile()
{
    realReadFile = reinterpret_cast<decltype(&ReadFile)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ReadFile")));
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d)
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t)
            if (t->u1.Function == reinterpret_cast<ULONG_PTR>(realReadFile)) {
                DWORD was = 0;
                VirtualProtect(&t->u1.Function, sizeof t->u1.Function, PAGE_READWRITE, &was);
                t->u1.Function = reinterpret_cast<ULONG_PTR>(&PausingReadFile);
                VirtualProtect(&t->u1.Function, sizeof t->u1.Function, was, &was);
            }
}

const bool installed = [] {
    if (!Env("VELLUMO_TEST_DROP").empty()) {
        dropMessage = RegisterWindowMessageA("VellumoTestDrop");
        SetWindowsHookExA(WH_GETMESSAGE, TakenMessage, nullptr, GetCurrentThreadId());
    }
    const std::string pause = Env("VELLUMO_TEST_LOAD_PAUSE");
    const std::size_t bar = pause.find('|');
    if (bar != std::string::npos) {
        pauseEvents = pause.substr(0, bar);
        pauseFile = pause.substr(bar + 1);
        RedirectReadFile();
    }
    return true;
}();

} // namespace
