#include "base/filebytes.h"

#include <windows.h>
#include <ntsecapi.h>

#include <algorithm>
#include <cstdio>

#include "base/newfile_win.h"
#include "base/widename.h"

namespace vellumo {

namespace {

std::string ErrorText(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + " (error " + std::to_string(GetLastError()) + ")";
}

std::wstring WithoutLongPrefix(std::wstring p)
{
    if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + p.substr(8);
    if (p.rfind(L"\\\\?\\", 0) == 0) return p.substr(4);
    return p;
}

// Makes a flushed temporary file with the bytes in the folder of path; returns
// its name or "" on failure. The name is new and random, and the file is
// written through the handle that made it, so nothing put there first is used.
std::string WriteTemporary(const std::string& path, const std::string& bytes, std::string* error)
{
    std::string dir = ExtractFileDir(path);
    if (dir.empty()) dir = ".";
    std::string tmp;
    const HANDLE h = CreateNewRandomFile(dir, "vel", ".tmp", tmp);
    if (h == INVALID_HANDLE_VALUE) {
        if (error) *error = ErrorText("cannot create a temporary file for", path);
        return {};
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        ok = WriteFile(h, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    ok = ok && FlushFileBuffers(h);
    if (!ok && error) *error = ErrorText("cannot write", tmp);
    CloseHandle(h);
    if (!ok) {
        DeletePlainFile(tmp);
        return {};
    }
    return tmp;
}

} // namespace

TReadStatus ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    // Sharing deletion lets another instance replace the file while it is read.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if ((e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) && !PathExists(path)) return TReadStatus::Missing;
        return TReadStatus::Failed;
    }
    char buf[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h, buf, sizeof buf, &n, nullptr)) {
            CloseHandle(h);
            bytes.clear();
            return TReadStatus::Failed;
        }
        if (n == 0) break;
        bytes.append(buf, n);
    }
    CloseHandle(h);
    return TReadStatus::Ok;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string* error)
{
    const DWORD attrs = GetFileAttributesA(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        if (error) *error = "a folder has the name " + path;
        return false;
    }
    const std::string tmp = WriteTemporary(path, bytes, error);
    if (tmp.empty()) return false;
    if (!MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (error) *error = ErrorText("cannot replace", path);
        DeletePlainFile(tmp);
        return false;
    }
    // The new file keeps the old one's hidden and system marks.
    if (attrs != INVALID_FILE_ATTRIBUTES) {
        const DWORD keep = attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        if (keep) SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | keep);
    }
    return true;
}

bool CreateFileBytes(const std::string& path, const std::string& bytes, std::string* error)
{
    if (PathExists(path)) {
        if (error) *error = path + " exists already";
        return false;
    }
    const std::string tmp = WriteTemporary(path, bytes, error);
    if (tmp.empty()) return false;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (!MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        if (error) *error = ErrorText("cannot create", path);
        DeletePlainFile(tmp);
        return false;
    }
    return true;
}

HANDLE CreateNewRandomFile(const std::string& folder, const std::string& prefix, const std::string& tail,
                           std::string& name, DWORD flags)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        unsigned unique = 0;
        if (!RtlGenRandom(&unique, sizeof unique)) break;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", unique);
        const std::string candidate = JoinPath(folder, prefix + digits + tail);
        const std::wstring wide = WidePath(candidate);
        const HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            name = candidate;
            return h;
        }
        const DWORD error = GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!taken) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool DeletePlainFile(const std::string& path)
{
    const std::wstring w = WidePath(path);
    const HANDLE h = CreateFileW(w.c_str(), DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool plain = false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) && info.nNumberOfLinks == 1 &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
        // A link the system opened through shows by a final path other than the name.
        std::wstring final(32768, L'\0'), full(32768, L'\0');
        const DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        const DWORD m = GetFullPathNameW(w.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n > 0 && n < final.size() && m > 0 && m < full.size()) {
            final = WithoutLongPrefix(final.substr(0, n));
            full = WithoutLongPrefix(full.substr(0, m));
            plain = CompareStringOrdinal(final.data(), static_cast<int>(final.size()), full.data(),
                                         static_cast<int>(full.size()), TRUE) == CSTR_EQUAL;
        }
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    const bool removed = plain && SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
    const DWORD error = removed ? 0 : plain ? GetLastError() : ERROR_ACCESS_DENIED;
    CloseHandle(h);
    if (!removed) SetLastError(error);
    return removed;
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace vellumo
