#pragma once
// The host under Wine: its paths and its shell, for what Wine cannot make
// or show itself (links, owners, modes).
#include <windows.h>

#include <string>
#include <vector>

namespace vellumo::testing {

inline std::string UnixPath(const std::string& path)
{
    using ToUnix = char*(__cdecl*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    char* unix = toUnix(wide.c_str());
    if (!unix) return {};
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

// Runs a host program with its arguments (host paths, no quotes inside) and waits for it.
inline bool RunOnHost(const std::string& program, const std::vector<std::string>& args)
{
    std::string cmd = "cmd.exe /c start /wait /unix " + program;
    // Quotes reach the host program as they stand: an argument with no blank goes bare.
    for (const std::string& a : args) cmd += a.find(' ') == std::string::npos ? " " + a : " \"" + a + "\"";
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    const bool ended = WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return ended;
}

// The host's "owner mode" of a file ("nobody 600"), or "" when it cannot be
// read; the script and its answer go in the scratch folder.
inline std::string HostOwnerAndMode(const std::string& path, const std::string& scratchFolder)
{
    const std::string script = scratchFolder + "\\stat.sh", out = scratchFolder + "\\stat.out";
    const char text[] = "stat -c '%U %a' \"$1\" > \"$2\"\n";
    const HANDLE h = CreateFileA(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    DWORD done = 0;
    WriteFile(h, text, sizeof text - 1, &done, nullptr);
    CloseHandle(h);
    DeleteFileA(out.c_str());
    if (!RunOnHost("/bin/sh", {UnixPath(script), UnixPath(path), UnixPath(out)})) return {};
    // The host program outlives the wait for it: its answer is whole once it ends its line.
    std::string answer;
    for (int i = 0; i < 500 && (answer.empty() || answer.back() != '\n'); ++i) {
        Sleep(20);
        answer.clear();
        const HANDLE r = CreateFileA(out.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (r == INVALID_HANDLE_VALUE) continue;
        char buf[256];
        DWORD got = 0;
        if (ReadFile(r, buf, sizeof buf, &got, nullptr)) answer.assign(buf, got);
        CloseHandle(r);
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
}

} // namespace vellumo::testing
