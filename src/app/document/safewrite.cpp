#include "app/document/safewrite.h"

#include <cstdio>

#include "settings/pathnames.h"

namespace vellumo {

namespace {

constexpr std::size_t kUniqueDigits = 8;
constexpr char kTempTail[] = ".tmp";
constexpr char kCopyTail[] = ".sav";

bool IsHexDigits(std::string_view s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Writes all bytes in chunks, flushes and closes; the handle is closed on every path.
bool WriteAll(IFileSystem& fs, TFsHandle h, const std::string& bytes, bool truncate)
{
    bool ok = true;
    for (std::size_t at = 0; ok && at < bytes.size(); at += kSafeWriteChunk) {
        const std::size_t n = bytes.size() - at < kSafeWriteChunk ? bytes.size() - at : kSafeWriteChunk;
        ok = fs.Write(h, bytes.data() + at, n);
    }
    if (ok && truncate) ok = fs.Truncate(h);
    if (ok) ok = fs.Flush(h);
    const bool closed = fs.Close(h);
    return ok && closed;
}

// Removes a temporary file of this write; one that stays is named in the result.
void Remove(IFileSystem& fs, const std::string& temp, TWriteResult& r)
{
    if (!fs.Delete(temp)) r.Leftovers.push_back(temp);
}

// A finished temporary file renamed to the name of a kept copy, so that no
// clean-up removes it; its name, or empty (and the file removed).
std::string KeepCopy(IFileSystem& fs, const std::string& temp, TWriteResult& r)
{
    const std::size_t tail = sizeof kTempTail - 1;
    const std::string kept = temp.substr(0, temp.size() - tail) + kCopyTail;
    if (fs.Rename(temp, kept)) return kept;
    Remove(fs, temp, r);
    return {};
}

// A kept complete copy of the bytes in the folder; its name, or empty.
std::string WriteCopy(IFileSystem& fs, const std::string& folder, const std::string& prefix, const std::string& bytes,
                      TWriteResult& r)
{
    std::string name;
    TFsHandle h = 0;
    if (folder.empty() || !fs.CreateTemp(folder, prefix, name, h)) return {};
    if (WriteAll(fs, h, bytes, false)) return KeepCopy(fs, name, r);
    Remove(fs, name, r);
    return {};
}

// A kept copy beside the target, or else in the spare folder.
std::string WriteCopyAnywhere(IFileSystem& fs, const std::string& target, const std::string& bytes,
                              TWriteResult& r)
{
    std::string copy = WriteCopy(fs, ExtractFilePath(target), TempNamePrefix(target), bytes, r);
    if (copy.empty()) copy = WriteCopy(fs, fs.SpareFolder(), SpareNamePrefix(target), bytes, r);
    return copy;
}

// Writes over the target from its start. The kept copy is removed only once
// that write has finished; on failure it is named.
TWriteResult WriteInPlace(IFileSystem& fs, const std::string& target, const std::string& bytes,
                          const std::string& survivor, TWriteResult r)
{
    r.FinalPath = target;
    r.WroteInPlace = true;
    r.UsedTemp = true;
    TFsHandle h = 0;
    if (!fs.OpenForWrite(target, h)) {
        if (!fs.Query(target).Exists) {
            // The target went away meanwhile: the copy is all there is.
            r.Failure = TWriteFailure::InPlace;
            r.TargetChanged = true;
            r.Survivor = survivor;
            return r;
        }
        r.Failure = TWriteFailure::Create;
        Remove(fs, survivor, r);
        return r;
    }
    r.TargetChanged = true;
    if (!WriteAll(fs, h, bytes, true)) {
        r.Failure = TWriteFailure::InPlace;
        r.Survivor = survivor;
        return r;
    }
    Remove(fs, survivor, r);
    r.Ok = true;
    return r;
}

// The attributes a save gives a file, masked to those that can be set.
std::uint32_t Settable(std::uint32_t attributes)
{
    constexpr std::uint32_t kSettable = 0x1 | 0x2 | 0x4 | 0x20 | 0x80 | 0x100 | 0x1000 | 0x2000;
    return attributes & kSettable;
}

} // namespace

std::uint64_t SpaceNeeded(const TFsFileInfo& target, std::uint64_t newSize, bool tempFile)
{
    if (tempFile || !target.Exists) return newSize;
    return newSize > target.Size ? newSize - target.Size : 0;
}

namespace {

// What no write may go over: a folder, a read-only file, a device.
TWriteFailure Refusal(const TFsFileInfo& info, const std::string& path)
{
    if (info.Directory) return TWriteFailure::Folder;
    if (info.Exists && info.ReadOnly) return TWriteFailure::ReadOnly;
    if ((info.Exists && !info.Disk) || IsDeviceName(path)) return TWriteFailure::Device;
    return TWriteFailure::None;
}

// existed: the target was there when the write began.
TWriteResult WriteWithTemp(IFileSystem& fs, const std::string& path, const std::string& bytes, bool& existed)
{
    TWriteResult r;
    std::string target;
    const bool resolved = fs.FinalPath(path, target);
    r.FinalPath = target;
    const TFsFileInfo info = fs.Query(target);
    existed = info.Exists;
    r.Failure = Refusal(info, target);
    if (r.Failure != TWriteFailure::None) return r;
    const std::string folder = ExtractFilePath(target);

    // A file with other hard links is written in place, so every name keeps
    // seeing it; so is a path that may be a link the final path did not see
    // through, which a replace would turn into a file of its own. A complete
    // copy comes first.
    constexpr std::uint32_t kReparsePoint = 0x400;
    if (info.Exists && (info.LinkCount > 1 || !resolved || (info.Attributes & kReparsePoint))) {
        const std::string copy = WriteCopyAnywhere(fs, target, bytes, r);
        if (copy.empty()) {
            r.Failure = TWriteFailure::Write;
            return r;
        }
        return WriteInPlace(fs, target, bytes, copy, r);
    }

    std::string temp;
    TFsHandle h = 0;
    if (!fs.CreateTemp(folder, TempNamePrefix(target), temp, h)) {
        if (!info.Exists) {
            // Nothing to protect: create the file itself, and remove what a failure leaves.
            if (!fs.CreateNew(target, h)) {
                r.Failure = TWriteFailure::Create;
                return r;
            }
            if (!WriteAll(fs, h, bytes, false)) {
                r.Failure = TWriteFailure::Write;
                if (!fs.Delete(target)) {
                    // A part of the new file stays under the name itself.
                    r.Failure = TWriteFailure::InPlace;
                    r.TargetChanged = true;
                }
                return r;
            }
            r.Ok = true;
            return r;
        }
        // The folder takes no new file: keep a copy elsewhere, then write in place.
        const std::string copy = WriteCopy(fs, fs.SpareFolder(), SpareNamePrefix(target), bytes, r);
        if (copy.empty()) {
            r.Failure = TWriteFailure::Create;
            return r;
        }
        return WriteInPlace(fs, target, bytes, copy, r);
    }
    r.UsedTemp = true;
    if (!WriteAll(fs, h, bytes, false)) {
        Remove(fs, temp, r);
        r.Failure = TWriteFailure::Write;
        return r;
    }
    if (!info.Exists) {
        if (fs.Rename(temp, target)) {
            r.Ok = true;
            return r;
        }
        Remove(fs, temp, r);
        r.Failure = TWriteFailure::Create;
        return r;
    }
    // The copy takes the file's attributes before it takes its place, so a
    // file that was hidden is never seen without them.
    const std::uint32_t attributes = Settable(info.Attributes);
    if (attributes && !fs.SetAttributes(temp, attributes)) {
        Remove(fs, temp, r);
        r.Failure = TWriteFailure::Write;
        return r;
    }
    // A new file that would not carry the target's owner and access rights
    // would leak it: the target is written in place, the copy kept.
    if (!fs.CopyIdentity(target, temp)) {
        const std::string kept = KeepCopy(fs, temp, r);
        if (kept.empty()) {
            r.Failure = TWriteFailure::Write;
            return r;
        }
        return WriteInPlace(fs, target, bytes, kept, r);
    }
    if (fs.Replace(temp, target)) {
        // Some systems drop them in the replace: put them back, or say so.
        if (attributes && Settable(fs.Query(target).Attributes) != attributes && !fs.SetAttributes(target, attributes))
            r.AttributesLost = true;
        r.Ok = true;
        return r;
    }
    // The target refuses to be replaced (held open by another program that
    // still lets it be written): write over it, the finished copy kept.
    const std::string kept = KeepCopy(fs, temp, r);
    if (kept.empty()) {
        r.Failure = TWriteFailure::Replace;
        return r;
    }
    TWriteResult inPlace = WriteInPlace(fs, target, bytes, kept, r);
    if (inPlace.Failure == TWriteFailure::Create) inPlace.Failure = TWriteFailure::Replace;
    return inPlace;
}

bool IsNameWithTail(const std::string& name, const std::string& prefix, std::string_view tailText)
{
    const std::size_t tail = tailText.size();
    if (name.size() != prefix.size() + kUniqueDigits + tail) return false;
    if (LowerCasePath(name.substr(0, prefix.size())) != LowerCasePath(prefix)) return false;
    if (LowerCasePath(name.substr(name.size() - tail)) != tailText) return false;
    return IsHexDigits(std::string_view(name).substr(prefix.size(), kUniqueDigits));
}

std::string HashName(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (char c : LowerCasePath(text)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
    return std::string("~vl#") + digits + ".";
}

// The kept copies of the target's writes in the spare folder, when it is not the target's own.
std::vector<std::string> SpareCopies(IFileSystem& fs, const std::string& target)
{
    std::vector<std::string> copies;
    const std::string spare = fs.SpareFolder();
    if (spare.empty() || SameFileName(spare, ExtractFilePath(target))) return copies;
    const std::string prefix = SpareNamePrefix(target);
    for (const std::string& name : fs.NamesStartingWith(spare, prefix))
        if (IsNameWithTail(name, prefix, kCopyTail)) copies.push_back(spare + name);
    return copies;
}

// What earlier writes of a target that exists left: a temporary file never
// took its place, so nothing in it is the only copy of the file; a kept
// copy backs a write that a later one has now finished whole.
void RemoveOldWrites(IFileSystem& fs, const std::string& target)
{
    const std::string folder = ExtractFilePath(target);
    for (const std::string& name : fs.NamesStartingWith(folder, TempNamePrefix(target)))
        if (IsTempNameFor(name, target) || IsCopyNameFor(name, target)) fs.Delete(folder + name);
    for (const std::string& copy : SpareCopies(fs, target)) fs.Delete(copy);
}

} // namespace

TWriteResult SafeWriteFile(IFileSystem& fs, const std::string& path, const std::string& bytes)
{
    bool existed = false;
    TWriteResult r = WriteWithTemp(fs, path, bytes, existed);
    if (r.Ok && existed) RemoveOldWrites(fs, r.FinalPath);
    return r;
}

std::vector<std::string> UnfinishedWriteCopies(IFileSystem& fs, const std::string& path)
{
    const std::string target = fs.FinalPathOf(path);
    const std::string folder = ExtractFilePath(target);
    // Every save flushes its temporary file before a rename: beside a
    // missing target, one may be what a replace that lost the name left.
    const bool missing = !fs.Query(target).Exists;
    std::vector<std::string> copies;
    for (const std::string& name : fs.NamesStartingWith(folder, TempNamePrefix(target)))
        if (IsCopyNameFor(name, target) || (missing && IsTempNameFor(name, target))) copies.push_back(folder + name);
    for (std::string& copy : SpareCopies(fs, target)) copies.push_back(std::move(copy));
    return copies;
}

std::string TempNamePrefix(const std::string& target)
{
    const std::string name = ExtractFileName(target);
    // The temporary name must fit a folder; a deep path is the file
    // system's to reach, as the document's own is.
    const std::size_t added = 3 + 1 + kUniqueDigits + sizeof kTempTail - 1;
    if (name.size() + added <= 255) return "~vl" + name + ".";
    return HashName(name);
}

std::string SpareNamePrefix(const std::string& target) { return HashName(target); }

bool IsTempNameFor(const std::string& name, const std::string& target)
{
    return IsNameWithTail(name, TempNamePrefix(target), kTempTail);
}

bool IsCopyNameFor(const std::string& name, const std::string& target)
{
    return IsNameWithTail(name, TempNamePrefix(target), kCopyTail);
}

} // namespace vellumo
