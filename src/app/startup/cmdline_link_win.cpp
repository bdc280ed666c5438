// Resolving a shortcut file given as the document argument.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "app/startup/cmdline_win.h"
#include "base/widename.h"
#include "settings/pathnames.h"
#include "textcode/wideconv.h"

namespace vellumo {

namespace {

template <class T>
struct TComPtr {
    T* p = nullptr;
    ~TComPtr()
    {
        if (p) p->Release();
    }
};

// A field as text: characters outside the code page never become look-alikes.
std::string Field(HRESULT hr, const wchar_t* buf)
{
    if (FAILED(hr)) return {};
    return WideToAnsiEscaped(std::wstring(buf));
}

} // namespace

bool ResolveShortcut(const std::string& path, TShortCutInfo& info)
{
    info = TShortCutInfo{};
    // Loading a device as a shortcut reads from it, which may never end.
    if (PathRefusal(path) != TPathRefusal::None || PathRefusal(FullPathName(path)) != TPathRefusal::None) return false;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct TUninit {
        bool on;
        ~TUninit()
        {
            if (on) CoUninitialize();
        }
    } uninit{SUCCEEDED(init)};
    TComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.p))))
        return false;
    TComPtr<IPersistFile> file;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return false;
    const std::wstring wide = AnsiToWideName(FullPathName(path));
    if (wide.empty() || FAILED(file.p->Load(wide.c_str(), STGM_READ))) return false;
    wchar_t buf[MAX_PATH + 1] = {};
    // The target is a file name: taken exactly, or refused, never a near
    // name. The item list names it in UTF-16 where the stored path may
    // already be a near name in the code page.
    PIDLIST_ABSOLUTE items = nullptr;
    bool named = SUCCEEDED(link.p->GetIDList(&items)) && items && SHGetPathFromIDListW(items, buf) && buf[0];
    if (items) CoTaskMemFree(items);
    if (!named) {
        WIN32_FIND_DATAW fd{};
        named = SUCCEEDED(link.p->GetPath(buf, MAX_PATH, &fd, 0)) && buf[0];
    }
    if (named && !WideNameToAnsi(buf, info.Path)) {
        info.Path.clear();
        info.RefusedPath = buf;
    }
    buf[0] = L'\0';
    info.Arguments = Field(link.p->GetArguments(buf, MAX_PATH), buf);
    buf[0] = L'\0';
    info.WorkingFolder = Field(link.p->GetWorkingDirectory(buf, MAX_PATH), buf);
    buf[0] = L'\0';
    info.Description = Field(link.p->GetDescription(buf, MAX_PATH), buf);
    buf[0] = L'\0';
    int icon = 0;
    info.IconLocation = Field(link.p->GetIconLocation(buf, MAX_PATH, &icon), buf);
    info.IconIndex = icon;
    int show = SW_SHOWNORMAL;
    if (SUCCEEDED(link.p->GetShowCmd(&show))) info.ShowState = show == SW_SHOWMAXIMIZED ? 2 : show == SW_SHOWMINNOACTIVE ? 1 : 0;
    return !info.Path.empty();
}

bool ResolveShortcutTarget(const std::string& path, std::string& target, std::wstring& refused)
{
    TShortCutInfo info;
    const bool found = ResolveShortcut(path, info);
    refused = info.RefusedPath;
    if (!found) return false;
    target = info.Path;
    return true;
}

} // namespace vellumo
