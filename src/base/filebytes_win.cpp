#include "base/filebytes.h"

#include <windows.h>

#include <algorithm>

#include "base/newfile_win.h"
#include "base/widename.h"

namespace vellumo {

namespace {

std::string ErrorText(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + " (error " + std::to_string(GetLastError()) + ")";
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

// The file open in h is a plain file reached at path itself: one name, no
// reparse point, a disk file, and its final path is the final path of the
// folder path names plus the name path gives it. The folder may be reached
// through a link, a short name or another drive; only the last step may not.
bool PlainAtItsName(HANDLE h, const std::wstring& path)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) || info.nNumberOfLinks != 1 ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
        return false;
    std::wstring full(32768, L'\0');
    const DWORD m = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (m == 0 || m >= full.size()) return false;
    full.resize(m);
    const std::size_t cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut + 1 == full.size()) return false;
    const std::wstring folderPath = full.substr(0, cut + 1), name = full.substr(cut + 1);
    const HANDLE folder = CreateFileW(folderPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return false;
    std::wstring expected, final;
    const bool known = FinalPathOfHandle(folder, expected) && FinalPathOfHandle(h, final);
    CloseHandle(folder);
    if (!known) return false;
    if (expected.empty() || (expected.back() != L'\\' && expected.back() != L'/')) expected += L'\\';
    expected += name;
    return CompareStringOrdinal(final.data(), static_cast<int>(final.size()), expected.data(),
                                static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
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
    // The new file takes the old one's hidden and system marks before it
    // takes its place, so it is never seen without them; what a link there
    // points at lends nothing.
    const DWORD keep = attrs == INVALID_FILE_ATTRIBUTES ? 0 : attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (keep && IsPlainFile(path)) SetFileAttributesA(tmp.c_str(), keep);
    if (!MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (error) *error = ErrorText("cannot replace", path);
        DeletePlainFile(tmp);
        return false;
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

bool DeletePlainFile(const std::string& path)
{
    const std::wstring w = WidePath(path);
    const HANDLE h = CreateFileW(w.c_str(), DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool plain = PlainAtItsName(h, w);
    FILE_DISPOSITION_INFO dispose{TRUE};
    const bool removed = plain && SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
    const DWORD error = removed ? 0 : plain ? GetLastError() : ERROR_ACCESS_DENIED;
    CloseHandle(h);
    if (!removed) SetLastError(error);
    return removed;
}

bool IsPlainFile(const std::string& path)
{
    const std::wstring w = WidePath(path);
    const HANDLE h = CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool plain = PlainAtItsName(h, w);
    CloseHandle(h);
    return plain;
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace vellumo
