#pragma once
// A shortcut file made through the shell's own link object.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

namespace vellumo::testing {

// link: the .lnk file to write (an ASCII path); target: what it points at.
inline bool MakeShortcut(const std::string& link, const std::wstring& target)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* sl = nullptr;
    IPersistFile* pf = nullptr;
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&sl))) &&
              SUCCEEDED(sl->SetPath(target.c_str())) &&
              SUCCEEDED(sl->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf)));
    const std::wstring wide(link.begin(), link.end());
    ok = ok && SUCCEEDED(pf->Save(wide.c_str(), TRUE));
    if (pf) pf->Release();
    if (sl) sl->Release();
    CoUninitialize();
    return ok;
}

inline bool MakeShortcut(const std::string& link, const std::string& target)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.size() - 1);
    return MakeShortcut(link, wide);
}

} // namespace vellumo::testing
