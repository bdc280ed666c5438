/*
 * Implements the program's file-system interface on Win32 for saving documents: creating a
 * randomly named or brand-new file, writing it in bounded chunks, truncating, flushing and closing
 * it, then moving it into place with a write-through rename. Handles cross the interface as opaque
 * TFsHandle values that H and T cast to and from HANDLE. CopyIdentity carries creation time, owner
 * and access list to the new file, using TSecurity snapshots to skip needless changes and to
 * confirm the result. FinalPath follows symbolic links with ReadSymbolicLink before asking the
 * system for the normalised name.
 */
#include "app/document/safewrite.h"

#include <windows.h>
#include <aclapi.h>

#include <cstring>
#include <vector>

#include "base/filebytes.h"
#include "base/newfile_win.h"
#include "base/widename.h"

namespace vellumo {

namespace {

// Both casts keep the handle's bits unchanged, so a HANDLE wrapped by T comes back as the same
// HANDLE through H in Write, Truncate, Flush and Close.
HANDLE H(TFsHandle h) { return reinterpret_cast<HANDLE>(h); }
TFsHandle T(HANDLE h) { return reinterpret_cast<TFsHandle>(h); }

// Opening with every share mode lets queries and link reads open a file another program holds
// open, without locking that program out meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Owner and access list of a file; empty when they cannot be read.
struct TSecurity {
    // Owned block filled by GetNamedSecurityInfoW and freed in the destructor; Owner and Dacl
    // point inside it, so they are valid only while this object lives.
    PSECURITY_DESCRIPTOR Sd = nullptr;
    PSID Owner = nullptr;
    PACL Dacl = nullptr;
    bool Read = false;
    explicit TSecurity(const std::string& path)
    {
        std::wstring w = WidePath(path);
        Read = GetNamedSecurityInfoW(w.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                     &Owner, nullptr, &Dacl, nullptr, &Sd) == ERROR_SUCCESS;
    }
    ~TSecurity()
    {
        if (Sd) LocalFree(Sd);
    }
    TSecurity(const TSecurity&) = delete;
    TSecurity& operator=(const TSecurity&) = delete;
    // True when the control flags mark the access list as protected from inherited entries; false
    // when no descriptor was read.
    bool Protected() const
    {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        return Sd && GetSecurityDescriptorControl(Sd, &control, &revision) && (control & SE_DACL_PROTECTED);
    }
    bool SameAs(const TSecurity& o) const
    {
        if (!Read || !o.Read) return false;
        if ((Owner == nullptr) != (o.Owner == nullptr) || (Owner && !EqualSid(Owner, o.Owner))) return false;
        if ((Dacl == nullptr) != (o.Dacl == nullptr)) return false;
        // Access lists are compared byte for byte over their declared size, so lists granting the
        // same rights in another order or with a different declared size count as different.
        return !Dacl || (Dacl->AclSize == o.Dacl->AclSize && std::memcmp(Dacl, o.Dacl, Dacl->AclSize) == 0);
    }
};

// The target a symbolic link names, made absolute; false for anything else.
bool ReadSymbolicLink(const std::string& link, std::string& target)
{
    // No access rights plus the reparse-point flag open the link itself rather than its target;
    // backup semantics lets the same call open a folder link.
    const HANDLE h = CreateFileA(link.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    alignas(8) unsigned char buf[16 * 1024];
    DWORD got = 0;
    const bool ok = DeviceIoControl(h, 0x000900A8 /* FSCTL_GET_REPARSE_POINT */, nullptr, 0, buf, sizeof buf, &got,
                                    nullptr) != 0;
    CloseHandle(h);
    // Tag, data length, reserved, then the link's offsets, lengths and flags.
    constexpr DWORD kSymlinkTag = 0xA000000C;
    // Fewer than 20 bytes cannot hold the fixed header read below, so a shorter reply is refused
    // before any field is touched.
    if (!ok || got < 20) return false;
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(buf[at] | buf[at + 1] << 8); };
    const DWORD tag = u16(0) | DWORD(u16(2)) << 16;
    if (tag != kSymlinkTag) return false;
    // Name offsets are relative to the path buffer starting at byte 20, and lengths count bytes,
    // not characters.
    const unsigned subOff = u16(8), subLen = u16(10), printOff = u16(12), printLen = u16(14);
    const DWORD flags = u16(16) | DWORD(u16(18)) << 16;
    // Prefer the print name; the substitute name carries the "\??\" prefix.
    unsigned off = printLen ? printOff : subOff, len = printLen ? printLen : subLen;
    // The chosen name must lie wholly inside the received bytes and have an even, non-zero length;
    // an offset of 40 with a length of 60 needs got of at least 120.
    if (20 + std::size_t(off) + len > got || len == 0 || len % 2) return false;
    std::wstring w(len / 2, L'\0');
    std::memcpy(w.data(), buf + 20 + off, len);
    if (w.rfind(L"\\??\\", 0) == 0) w.erase(0, 4);
    const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    std::string name(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), name.data(), n, nullptr, nullptr);
    if (flags & 1) {  // relative to the link's folder
        // Keeps the link's folder with its trailing separator, so a link C:\a\l naming ..\b
        // becomes C:\a\..\b before GetFullPathNameA folds it to C:\b.
        const std::size_t cut = link.find_last_of("\\/");
        name = (cut == std::string::npos ? std::string() : link.substr(0, cut + 1)) + name;
    }
    char full[MAX_PATH * 2];
    // A return at or above the buffer size is the length needed, so a name that does not fit is
    // refused rather than cut.
    const DWORD m = GetFullPathNameA(name.c_str(), sizeof full, full, nullptr);
    if (m == 0 || m >= sizeof full) return false;
    target.assign(full, m);
    return true;
}

class TWinFileSystem final : public IFileSystem {
public:
    bool FinalPath(const std::string& original, std::string& final) override
    {
        // Follow the links one by one (the system's final-path call does not
        // see through every kind), then let the system normalise the result.
        std::string path = original;
        final = original;
        // At most 32 hops, so a loop of links ends; the walk stops at the first path that is
        // missing, is no reparse point, or is a reparse point other than a symbolic link.
        for (int hop = 0; hop < 32; ++hop) {
            const DWORD a = GetFileAttributesA(path.c_str());
            std::string next;
            if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT) || !ReadSymbolicLink(path, next))
                break;
            path = next;
        }
        const HANDLE h = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            final = path;
            // Nothing there is nothing to resolve; something unopenable is unknown.
            const DWORD error = GetLastError();
            // A missing file or folder is success with the followed path; any other open error
            // succeeds only when the original path has no attributes either.
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   GetFileAttributesA(original.c_str()) == INVALID_FILE_ATTRIBUTES;
        }
        std::wstring wide;
        const bool known = FinalPathOfHandle(h, wide);
        CloseHandle(h);
        final = path;
        // Only a path the rest of the program can name again is of use.
        std::string found;
        if (!known || !WideNameToAnsi(wide, found) || found.size() < 3 ||
            GetFileAttributesA(found.c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;
        final = found;
        return true;
    }

    // Fills whatever the attribute query or an open handle can tell; a path that answers neither
    // returns TFsFileInfo's defaults with Exists false. LinkCount is read only for disk files, and
    // a reported zero becomes one.
    TFsFileInfo Query(const std::string& path) override
    {
        TFsFileInfo info;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const bool haveAttrs = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) != 0;
        const HANDLE h = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr);
        if (!haveAttrs && h == INVALID_HANDLE_VALUE) return info;
        info.Exists = true;
        if (haveAttrs) {
            info.Attributes = data.dwFileAttributes;
            info.Directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            info.ReadOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
            info.Size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
        if (h != INVALID_HANDLE_VALUE) {
            info.Disk = GetFileType(h) == FILE_TYPE_DISK;
            BY_HANDLE_FILE_INFORMATION bh{};
            if (info.Disk && GetFileInformationByHandle(h, &bh)) info.LinkCount = bh.nNumberOfLinks ? bh.nNumberOfLinks : 1;
            CloseHandle(h);
        }
        return info;
    }

    bool CreateTemp(const std::string& folder, const std::string& prefix, std::string& name, TFsHandle& out) override
    {
        // Random, so no other program can take the names a save will try.
        const HANDLE h = CreateNewRandomFile(folder, prefix, ".tmp", name);
        if (h == INVALID_HANDLE_VALUE) return false;
        out = T(h);
        return true;
    }

    // Keeps matches that carry none of the folder, reparse-point, read-only or device attributes,
    // whose wide name WideNameToAnsi accepts, and that IsPlainFile confirms; a failed search gives
    // an empty list.
    std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix) override
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        const HANDLE h = FindFirstFileW(WidePath(WithSeparator(folder) + prefix + "*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY |
                                    FILE_ATTRIBUTE_DEVICE;
        do {
            std::string name;
            if (!(found.dwFileAttributes & kNotPlain) && WideNameToAnsi(found.cFileName, name) &&
                IsPlainFile(WithSeparator(folder) + name))
                names.push_back(std::move(name));
        } while (FindNextFileW(h, &found));
        FindClose(h);
        return names;
    }

    bool CreateNew(const std::string& path, TFsHandle& out) override
    {
        const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        if (GetFileType(h) != FILE_TYPE_DISK) {
            CloseHandle(h);
            return false;
        }
        out = T(h);
        return true;
    }

    bool OpenForWrite(const std::string& path, TFsHandle& out) override
    {
        const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        if (GetFileType(h) != FILE_TYPE_DISK) {
            CloseHandle(h);
            return false;
        }
        out = T(h);
        return true;
    }

    // Writes in pieces of at most 2^30 bytes so each count fits WriteFile's DWORD; a 3 GiB buffer
    // takes three calls. A call that fails or writes nothing returns false with earlier pieces
    // already written.
    bool Write(TFsHandle h, const char* data, std::size_t size) override
    {
        while (size > 0) {
            const DWORD part = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
            DWORD done = 0;
            if (!WriteFile(H(h), data, part, &done, nullptr) || done == 0) return false;
            data += done;
            size -= done;
        }
        return true;
    }

    // Cuts the file at the handle's current position, which after sequential Write calls is the
    // end of what was written.
    bool Truncate(TFsHandle h) override { return SetEndOfFile(H(h)) != 0; }
    bool Flush(TFsHandle h) override { return FlushFileBuffers(H(h)) != 0; }
    bool Close(TFsHandle h) override { return CloseHandle(H(h)) != 0; }

    bool Replace(const std::string& from, const std::string& to) override
    {
        // One rename: the name holds the old file until the new one is in its place.
        return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    bool Rename(const std::string& from, const std::string& to) override
    {
        return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }

    bool Delete(const std::string& path) override { return DeletePlainFile(path); }

    // A source whose security cannot be read succeeds at once, and a target already matching
    // succeeds without writes. The owner and access list are set by two calls whose results are
    // ignored; success is decided by reading the target again and comparing, so a refused owner
    // change returns false. The source list's protection from inheritance is carried over too.
    bool CopyIdentity(const std::string& from, const std::string& to) override
    {
        CopyCreationTime(from, to);
        const TSecurity source(from);
        if (!source.Read) return true;  // a file system that keeps none has none to lose
        {
            const TSecurity now(to);
            if (now.SameAs(source)) return true;
        }
        const std::wstring w = WidePath(to);
        const SECURITY_INFORMATION what =
            DACL_SECURITY_INFORMATION |
            (source.Protected() ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
        // Only an owner with the right to may give a file away: tried, then checked.
        SetNamedSecurityInfoW(const_cast<wchar_t*>(w.c_str()), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, source.Owner,
                              nullptr, nullptr, nullptr);
        SetNamedSecurityInfoW(const_cast<wchar_t*>(w.c_str()), SE_FILE_OBJECT, what, nullptr, nullptr, source.Dacl,
                              nullptr);
        const TSecurity after(to);
        return after.SameAs(source);
    }

    // Zero means nothing to apply, and an exact match needs no call; the directory bit is masked
    // off before setting.
    bool SetAttributes(const std::string& path, std::uint32_t attributes) override
    {
        if (attributes == 0) return true;
        const std::wstring w = WidePath(path);
        const DWORD now = GetFileAttributesW(w.c_str());
        if (now == attributes) return true;
        return SetFileAttributesW(w.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_DIRECTORY)) != 0;
    }

    // The system's temporary folder, or an empty string when the call fails or the path would not
    // fit the buffer.
    std::string SpareFolder() override
    {
        char buf[MAX_PATH + 1];
        const DWORD n = GetTempPathA(sizeof buf, buf);
        return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
    }

private:
    // The file keeps the day it was made; a file system that cannot set it loses nothing else.
    static void CopyCreationTime(const std::string& from, const std::string& to)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(WidePath(from).c_str(), GetFileExInfoStandard, &data)) return;
        const HANDLE h = CreateFileW(WidePath(to).c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return;
        SetFileTime(h, &data.ftCreationTime, nullptr, nullptr);
        CloseHandle(h);
    }
    static std::string WithSeparator(std::string folder)
    {
        if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
        return folder;
    }
};

} // namespace

IFileSystem& SystemFileSystem()
{
    static TWinFileSystem fs;
    return fs;
}

} // namespace vellumo
