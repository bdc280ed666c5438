/*
 * Supplies the settings locator with the Windows answers it needs: the program's path, environment
 * expansion, full paths, the application data folder, the logon name, existence checks, folder
 * creation, copying and a write test. It then runs the locator and stores what it finds
 * process-wide. LocateSettingsFile uses the process's own command line. SwitchSettingsFolder
 * changes nothing when the folder yields no settings file name. Both return the settings file
 * name.
 */
#include "app/startup/settingsloc_win.h"

#include <windows.h>
#include <shlobj.h>

#include "app/startup/cmdline_win.h"
#include "base/environment_win.h"
#include "base/newfile_win.h"
#include "settings/settingsstore.h"

namespace vellumo {

std::string TWinSettingsLocEnv::ProgramPath() const
{
    char buf[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    // A result of MAX_PATH means the name was cut, and 0 means failure; both give an empty path,
    // never a truncated one.
    return std::string(buf, n < MAX_PATH ? n : 0);
}

std::string TWinSettingsLocEnv::ExpandEnv(const std::string& path) const { return ExpandEnvironment(path); }

std::string TWinSettingsLocEnv::FullPath(const std::string& path) const
{
    // Asked with no buffer, the call returns the size including the terminating NUL; the second
    // call returns the length without it, so for C:\x\a.txt need is 11 and n is 10.
    const DWORD need = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (need == 0) return path;
    std::string out(need, '\0');
    const DWORD n = GetFullPathNameA(path.c_str(), need, out.data(), nullptr);
    // An n at or above need means the name grew between the two calls; the path is then returned
    // as given.
    if (n == 0 || n >= need) return path;
    out.resize(n);
    return out;
}

TIniLocation TWinSettingsLocEnv::UserIniMode(const std::string& usrIniPath) const { return ReadUserIniMode(usrIniPath); }

std::string TWinSettingsLocEnv::AppDataFolder() const
{
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &list)) || !list) return {};
    char buf[MAX_PATH + 1] = {};
    const bool ok = SHGetPathFromIDListA(list, buf);
    CoTaskMemFree(list);
    return ok ? std::string(buf) : std::string();
}

std::string TWinSettingsLocEnv::GetLogonUserName() const
{
    // UNLEN (256) characters plus the terminator; a longer name or any failure gives an empty
    // string.
    char buf[257] = {};
    DWORD n = sizeof buf;
    if (!GetUserNameA(buf, &n)) return {};
    return buf;
}

bool TWinSettingsLocEnv::FolderExists(const std::string& path) const
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWinSettingsLocEnv::FileExists(const std::string& path) const
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWinSettingsLocEnv::CreateFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr); }

bool TWinSettingsLocEnv::CopyOneFile(const std::string& source, const std::string& target)
{
    return CopyFileA(source.c_str(), target.c_str(), TRUE);  // never overwrites
}

bool TWinSettingsLocEnv::CanWrite(const std::string& folder, const std::string& file) const
{
    const DWORD a = GetFileAttributesA(file.c_str());
    // Only the file's read-only attribute is checked; a file kept open by another process still
    // passes.
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) return false;
    // A new file that goes when closed: nothing already there is touched.
    std::string probe;
    const HANDLE h = CreateNewRandomFile(folder, "vlm", ".tmp", probe, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

std::string LocateSettingsFile()
{
    TWinSettingsLocEnv env;
    TSettingsLocation loc = LocateSettingsFile(SystemCommandLine(), env);
    std::string path = loc.SettingsFileName;
    SetSettingsLocation(std::move(loc));
    return path;
}

std::string SwitchSettingsFolder(const std::string& folder)
{
    TWinSettingsLocEnv env;
    TSettingsLocation loc = SettingsInFolder(folder, env);
    // Empty means the folder gives no settings file name; the stored location is then left as it
    // was.
    if (loc.SettingsFileName.empty()) return {};
    std::string path = loc.SettingsFileName;
    SetSettingsLocation(std::move(loc));
    return path;
}

} // namespace vellumo
