/*
 * Creates a file under a new random name and reports the path a handle's file really has.
 * CreateNewRandomFile tries up to 64 names with CREATE_NEW and no sharing, so it never opens
 * anything already there; FinalPathOfHandle returns the normalized drive-letter or UNC path
 * without the "\\?\" prefix.
 */
#include "base/newfile_win.h"

#include <ntsecapi.h>

#include <cstdio>

#include "base/filebytes.h"
#include "base/widename.h"

namespace vellumo {

HANDLE CreateNewRandomFile(const std::string& folder, const std::string& prefix, const std::string& tail,
                           std::string& name, DWORD flags)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        unsigned unique = 0;
        // Without random bits no name is tried at all.
        if (!RtlGenRandom(&unique, sizeof unique)) break;
        char digits[16];
        // A value of 0x1a2b with prefix "vel" and tail ".tmp" gives "vel00001a2b.tmp".
        std::snprintf(digits, sizeof digits, "%08x", unique);
        const std::string candidate = JoinPath(folder, prefix + digits + tail);
        const std::wstring wide = WidePath(candidate);
        const HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            name = candidate;
            return h;
        }
        const DWORD error = GetLastError();
        // Access denied counts as a taken name only when something exists there; any other error
        // ends the search at once.
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!taken) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool FinalPathOfHandle(HANDLE h, std::wstring& path)
{
    std::wstring buf(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // On success n excludes the NUL; n at or above the buffer size means the path did not fit.
    if (n == 0 || n >= buf.size()) return false;
    buf.resize(n);
    // "\\?\UNC\server\share\x" becomes "\\server\share\x"; "\\?\C:\x" becomes "C:\x".
    if (buf.rfind(L"\\\\?\\UNC\\", 0) == 0)
        path = L"\\\\" + buf.substr(8);
    else if (buf.rfind(L"\\\\?\\", 0) == 0)
        path = buf.substr(4);
    else
        path = buf;
    return true;
}

} // namespace vellumo
