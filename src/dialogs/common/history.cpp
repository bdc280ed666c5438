/*
 * Keeps the find and replace history lists and the search options in the settings file.
 * AddToHistory keeps each list newest first, without duplicates and capped at kHistoryMax.
 * HistoryText and ParseHistoryText turn a list into one line per entry and back, and the read and
 * write functions move that text to a file whose name comes from the settings path. LoadHistory
 * uses a legacy ini section while one exists and otherwise falls back to the file. SaveSearchState
 * writes the history files first and erases a legacy section only after its own file was written.
 * Each function that reads or writes the settings path catches every exception and reports failure
 * as an empty result or false.
 */
#include "dialogs/common/history.h"
#include "settings/settingsdecl.h"

#include <algorithm>

#include "base/filebytes.h"
#include "base/inifile.h"
#include "base/leadbytes.h"

namespace vellumo {

namespace {

// Only THistoryKind::Search picks the search extension; every other kind gets the replace one.
const char* ExtOf(THistoryKind kind)
{
    return kind == THistoryKind::Search ? kSearchHistoryExt : kReplaceHistoryExt;
}

const char* SectionOf(THistoryKind kind)
{
    return kind == THistoryKind::Search ? kSearchTextSection : kReplaceTextSection;
}

// The char is cast to unsigned char first, so a byte above 0x7F is not passed on as a negative
// value.
bool IsLead(char c)
{
    return IsLeadByte(static_cast<unsigned char>(c));
}

} // namespace

void AddToHistory(THistory& history, const std::string& text)
{
    // Erasing the old copy before inserting keeps entries unique. For example, {"b","a"} plus "a"
    // becomes {"a","b"}.
    const auto it = std::find(history.begin(), history.end(), text);
    if (it != history.end()) history.erase(it);
    history.insert(history.begin(), text);
    // The new entry has already gone in, so it is always the oldest entry, at the end, that is
    // dropped.
    if (history.size() > static_cast<std::size_t>(kHistoryMax)) history.resize(kHistoryMax);
}

std::string HistoryFilePath(const std::string& settingsPath, std::string_view ext)
{
    // The name starts after the last separator, found by walking characters
    // (a trail byte 5C is no separator); its last "." starts the extension.
    std::size_t nameStart = 0;
    std::size_t dot = std::string::npos;
    // Example: for "C:\a.b\set.ini", the separator before "set" resets the dot found in "a.b", so
    // the result is "C:\a.b\set" followed by ext.
    for (std::size_t i = 0; i < settingsPath.size(); ++i) {
        const char c = settingsPath[i];
        if (IsLead(c)) {
            // Skipping the trail byte means a trail byte equal to '\\' or '.' is never taken for a
            // separator or a dot.
            ++i;
        } else if (c == '\\' || c == '/' || c == ':') {
            nameStart = i + 1;
            dot = std::string::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    // When the name has no dot, ext is appended to the whole path. For example, "C:\app\set" gives
    // "C:\app\set.sch".
    std::string out = settingsPath.substr(0, dot == std::string::npos || dot < nameStart ? settingsPath.size() : dot);
    out += ext;
    return out;
}

THistory ParseHistoryText(std::string_view text)
{
    THistory out;
    std::size_t i = 0;
    // Lines after the kHistoryMax-th are ignored. A blank line in the middle becomes an empty
    // entry. A final line break adds no empty entry, because the loop ends at the end of the text;
    // for example, "a\r\nb\r\n" gives {"a","b"}.
    while (i < text.size() && out.size() < static_cast<std::size_t>(kHistoryMax)) {
        std::size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        out.emplace_back(text.substr(i, end - i));
        // A CR followed by an LF is taken as one break. A lone CR or a lone LF also ends the line.
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        i = end;
    }
    return out;
}

std::string HistoryText(const THistory& history)
{
    std::string out;
    // Entries past kHistoryMax are not written, so the file never holds more lines than
    // ParseHistoryText reads back.
    const std::size_t n = std::min(history.size(), static_cast<std::size_t>(kHistoryMax));
    for (std::size_t k = 0; k < n; ++k) {
        // A pasted line break would split the entry and shift every later one.
        const std::string& e = history[k];
        // When the entry has no line break, find_first_of returns npos and the whole entry is
        // appended. For example, "ab\r\ncd" is written as "ab".
        out.append(e, 0, e.find_first_of("\r\n"));
        out += "\r\n";
    }
    return out;
}

THistory ReadHistoryFile(const std::string& path)
{
    try {
        std::string bytes;
        // Any status other than Ok, such as a missing file, yields an empty list rather than an
        // error.
        if (ReadFileBytes(path, bytes) != TReadStatus::Ok) return {};
        return ParseHistoryText(bytes);
    } catch (...) {
        return {};
    }
}

bool WriteHistoryFile(const std::string& path, const THistory& history)
{
    try {
        // HistoryText is built inside the try, so a failure while building it is also reported as
        // false.
        return ReplaceFileBytes(path, HistoryText(history));
    } catch (...) {
        return false;
    }
}

std::string StripLegacyEntry(std::string_view value)
{
    if (value.empty()) return {};
    // The opening character counts as two bytes only when it is a lead byte with a byte after it.
    const std::size_t first = IsLead(value[0]) && value.size() >= 2 ? 2 : 1;
    // The last character's start, walking from the front so that a trail
    // byte is never taken for a character of its own.
    std::size_t last = 0;
    // Example: for "[abc]", first is 1 and last is 4, so the result is "abc". A single byte "x"
    // gives first 1 and last 0, which is empty.
    for (std::size_t i = 0; i < value.size(); ++i) {
        last = i;
        if (IsLead(value[i]) && i + 1 < value.size()) ++i;
    }
    if (last < first) return {};
    return std::string(value.substr(first, last - first));
}

bool ReadLegacyHistory(const TMemIniFile& ini, std::string_view section, THistory& history)
{
    if (!ini.SectionExists(section)) return false;
    // The caller's list is cleared only once the section is known to exist; otherwise it is left
    // as it was.
    history.clear();
    // ItemCount is capped at kHistoryMax. A zero or negative count runs no iterations, so the
    // result is an empty list that still returns true.
    const int count = std::min(ini.ReadInteger(section, "ItemCount", 0), kHistoryMax);
    for (int k = 0; k < count; ++k) {
        const std::string key = "Item" + std::to_string(k);
        // Absent ItemN keys are skipped, so gaps close up and the list can be shorter than the
        // count.
        if (!ini.ValueExists(section, key)) continue;
        history.push_back(StripLegacyEntry(ini.ReadString(section, key, "")));
    }
    return true;
}

THistory LoadHistory(const std::string& settingsPath, THistoryKind kind)
{
    // Without a settings file there is no folder to read beside.
    if (settingsPath.empty()) return {};
    try {
        THistory history;
        const TMemIniFile ini(settingsPath);
        // A legacy section that exists wins even when it is empty, so the history file is not read
        // until that section has been erased.
        if (ReadLegacyHistory(ini, SectionOf(kind), history)) return history;
        return ReadHistoryFile(HistoryFilePath(settingsPath, ExtOf(kind)));
    } catch (...) {
        return {};
    }
}

bool ClearHistoryFile(const std::string& settingsPath, const std::string& extension)
{
    if (settingsPath.empty()) return false;
    try {
        // Extensions other than the two search ones, such as ".his", still get their file emptied.
        // For those, legacy stays null and the settings file is not rewritten.
        bool ok = WriteHistoryFile(HistoryFilePath(settingsPath, extension), {});
        const char* legacy = extension == ExtOf(THistoryKind::Search)    ? SectionOf(THistoryKind::Search)
                             : extension == ExtOf(THistoryKind::Replace) ? SectionOf(THistoryKind::Replace)
                                                                          : nullptr;
        TMemIniFile ini(settingsPath);
        if (legacy && ini.SectionExists(legacy)) {
            ini.EraseSection(legacy);
            // UpdateFile runs even when the file write failed, and the result is true only if both
            // steps succeeded.
            ok = ini.UpdateFile() && ok;
        }
        return ok;
    } catch (...) {
        return false;
    }
}

std::string LastSearchText(const std::string& settingsPath)
{
    if (settingsPath.empty()) return {};
    // Only the history file is read here. A search list still held in a legacy section is not
    // consulted.
    const THistory history = ReadHistoryFile(HistoryFilePath(settingsPath, kSearchHistoryExt));
    return history.empty() ? std::string() : history.front();
}

TAppSearchOptions ReadSearchOptions(const TMemIniFile& ini)
{
    TAppSearchOptions o = ReadSearchOptionSettings(ini);
    // Any nonzero Direction is normalised to 1, so only 0 stays as up.
    o.Direction = o.Direction == 0 ? 0 : 1;
    return o;
}

TAppSearchOptions ReadSearchOptions(const std::string& settingsPath)
{
    // An in-memory ini built from empty text is used both when there is no settings path and when
    // opening the file throws.
    const auto none = [] { return ReadSearchOptions(TMemIniFile::FromText("", "")); };
    if (settingsPath.empty()) return none();
    try {
        return ReadSearchOptions(TMemIniFile(settingsPath));
    } catch (...) {
        return none();
    }
}

void WriteSearchOptions(TMemIniFile& ini, const TAppSearchOptions& options, bool withConfirm)
{
    TAppSearchOptions o = options;
    // Direction is normalised the same way before writing, so only 0 or 1 ever reaches the file.
    o.Direction = o.Direction == 0 ? 0 : 1;
    WriteSearchOptionSettings(ini, o, withConfirm);
    ini.DeleteKey(kSearchOptionsSection, "GoTop");
}

bool SaveSearchState(const std::string& settingsPath, const THistory* search, const THistory* replace,
                     const TAppSearchOptions& options, bool withConfirm)
{
    if (settingsPath.empty()) return false;
    try {
        bool ok = true;
        // These flags are kept apart from ok, so that each legacy section is erased only when its
        // own file was written.
        bool searchWritten = false;
        bool replaceWritten = false;
        if (search) {
            searchWritten = WriteHistoryFile(HistoryFilePath(settingsPath, kSearchHistoryExt), *search);
            ok = ok && searchWritten;
        }
        if (replace) {
            replaceWritten = WriteHistoryFile(HistoryFilePath(settingsPath, kReplaceHistoryExt), *replace);
            ok = ok && replaceWritten;
        }
        // The ini is opened after the history files have been written, and UpdateFile still runs
        // when one of them failed, so the options are saved anyway.
        TMemIniFile ini(settingsPath);
        // A legacy section whose file could not be written keeps the list alive.
        if (searchWritten) ini.EraseSection(kSearchTextSection);
        if (replaceWritten) ini.EraseSection(kReplaceTextSection);
        WriteSearchOptions(ini, options, withConfirm);
        return ini.UpdateFile() && ok;
    } catch (...) {
        return false;
    }
}

} // namespace vellumo
