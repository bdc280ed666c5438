/*
 * Tests the search and replace history helpers. They check the newest-first list with no repeats
 * and a cap of 32 against a plain model, the history file path taken from the settings path, and
 * the CRLF text form and its parser. They also cover how legacy entries lose their end characters,
 * and how a settings file's legacy section and the separate history file hand over on load, save
 * and clear, including when writing fails. Each file test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/filebytes.h"
#include "base/inifile.h"
#include "support/tempfolder.h"
#include "dialogs/common/history.h"

using namespace vellumo;
using vellumo::testing::TTempFolder;

namespace {

// Reads the file into a string that starts empty; the result of ReadFileBytes is not checked, so
// the caller compares only the text that came back.
std::string FileText(const std::string& path)
{
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// The model removes every equal entry, puts the new text in front and drops the tail past 32. With
// 45 values plus the empty string, there are more distinct texts than the cap, so both trimming
// and repeats are exercised.
TEST(History, NewestFirstWithoutRepeatsAndAtMost32)
{
    // Against a plain model: random additions from a small pool.
    std::mt19937 rng(7);
    THistory h;
    std::vector<std::string> model;
    for (int i = 0; i < 2000; ++i) {
        // Every 50th step (0, 50, 100, …) adds an empty string, and the model keeps it as an
        // ordinary entry.
        const std::string text = i % 50 == 0 ? std::string() : "t" + std::to_string(rng() % 45);
        AddToHistory(h, text);
        // std::erase removes all equal elements, so the model never holds a repeat for the history
        // to be checked against.
        std::erase(model, text);
        model.insert(model.begin(), text);
        if (model.size() > 32) model.pop_back();
        // ASSERT stops at the first divergence, and the step index is printed with it.
        ASSERT_EQ(h, model) << i;
    }
    // Exact comparison: case and width differences are distinct entries.
    THistory c{"abc"};
    AddToHistory(c, "ABC");
    EXPECT_EQ(c, (THistory{"ABC", "abc"}));
}

TEST(History, FilePathReplacesTheSettingsExtension)
{
    // The dot in the folder "a.b" is not taken as an extension; only the last path part's
    // extension is replaced.
    EXPECT_EQ(HistoryFilePath("C:\\a.b\\vellumo.ini", ".sch"), "C:\\a.b\\vellumo.sch");
    // With no extension, the new one is appended.
    EXPECT_EQ(HistoryFilePath("C:\\a.b\\vellumo", ".rep"), "C:\\a.b\\vellumo.rep");
    // "表" ends in 5C: not a separator, so the dot before it still counts.
    EXPECT_EQ(HistoryFilePath("C:\\x.\x95\x5C", ".sch"), "C:\\x.sch");
}

TEST(History, TextFormRoundTripsAndReadsOnly32Lines)
{
    // The entries include an empty one, one ending in a 5C byte, and a literal backslash followed
    // by n, none of which is escaped in the text form.
    const THistory h{"a", "", "\x95\x5C", "\\n"};
    // Each entry is followed by CRLF, so the empty entry appears as an empty line.
    EXPECT_EQ(HistoryText(h), "a\r\n\r\n\x95\x5C\r\n\\n\r\n");
    EXPECT_EQ(ParseHistoryText(HistoryText(h)), h);
    // A lone LF and a lone CR each end a line, and a last line with no terminator still counts.
    EXPECT_EQ(ParseHistoryText("x\ny\rz"), (THistory{"x", "y", "z"}));
    // An entry holding a line break comes back as only its part before the break, and the part
    // after it does not become an entry of its own.
    EXPECT_EQ(ParseHistoryText(HistoryText({"a\r\nb", "c"})), (THistory{"a", "c"}));
    // Empty text gives no entries, not one empty entry.
    EXPECT_TRUE(ParseHistoryText("").empty());
    std::string many;
    // Of 40 lines (0 to 39), only the first 32 are kept, so the last entry read is "31".
    for (int i = 0; i < 40; ++i) many += std::to_string(i) + "\r\n";
    const THistory read = ParseHistoryText(many);
    ASSERT_EQ(read.size(), 32u);
    EXPECT_EQ(read.back(), "31");
}

TEST(History, LegacyEntriesLoseOneCharacterAtEachEnd)
{
    EXPECT_EQ(StripLegacyEntry("\"abc\""), "abc");
    // Two characters both go, leaving an empty string; one or none also gives empty rather than
    // failing.
    EXPECT_EQ(StripLegacyEntry("ab"), "");
    EXPECT_EQ(StripLegacyEntry("a"), "");
    EXPECT_EQ(StripLegacyEntry(""), "");
    // Double-byte characters at either end go whole; "表" (95 5C) inside stays.
    EXPECT_EQ(StripLegacyEntry("x\x95\x5C" "b\x95\x5C"), "\x95\x5C" "b");
    // The two-byte pair at each end is removed whole, so only "q" is left.
    EXPECT_EQ(StripLegacyEntry("\x82\xA0" "q\x82\xA0"), "q");
    // "x" and the two-byte pair together make up the whole string, so nothing is left.
    EXPECT_EQ(StripLegacyEntry("x\x95\x5C"), "");
    // A lone lead byte at the end is one character, nothing read past it.
    EXPECT_EQ(StripLegacyEntry("xab\x95"), "ab");
}

TEST(History, LegacySectionIsReadInsteadOfTheFileUntilSaved)
{
    TTempFolder dir;
    const std::string ini = dir.File("v.ini");
    // The legacy section claims 40 items, more than the cap, and each item is wrapped in angle
    // brackets that StripLegacyEntry removes.
    std::string text = "[Other]\r\nK=1\r\n[SearchText]\r\nItemCount=40\r\n";
    for (int i = 0; i < 40; ++i) text += "Item" + std::to_string(i) + "=<s" + std::to_string(i) + ">\r\n";
    text += "[ReplaceText]\r\nItemCount=2\r\nItem0=<r0>\r\nItem1=<r1>\r\n[SearchOptions]\r\nGoTop=1\r\nDirection=0\r\n";
    ASSERT_TRUE(ReplaceFileBytes(ini, text));
    // A history file already exists, yet loading returns the section's items, so the section wins
    // while it is present.
    ASSERT_TRUE(WriteHistoryFile(dir.File("v.sch"), {"file"}));

    THistory search = LoadHistory(ini, THistoryKind::Search);
    // 40 legacy items are cut to 32, in stored order: Item0 first and Item31 last.
    ASSERT_EQ(search.size(), 32u);
    EXPECT_EQ(search.front(), "s0");
    EXPECT_EQ(search.back(), "s31");
    EXPECT_EQ(LoadHistory(ini, THistoryKind::Replace), (THistory{"r0", "r1"}));
    TAppSearchOptions o = ReadSearchOptions(ini);
    EXPECT_EQ(o.Direction, 0);
    // ReplaceConfirm has no key in the file, so it reads as true.
    EXPECT_TRUE(o.ReplaceConfirm);

    // The find dialog's save erases only its own section.
    AddToHistory(search, "s5");
    // A null replace history leaves [ReplaceText] in place. With the last argument false,
    // ReplaceConfirm is not written, unlike in the next test, where it reads back.
    ASSERT_TRUE(SaveSearchState(ini, &search, nullptr, o, false));
    // The file goes next to the settings file, with the ".sch" extension.
    EXPECT_EQ(ReadHistoryFile(dir.File("v.sch")), search);
    {
        const TMemIniFile after(ini);
        EXPECT_FALSE(after.SectionExists("SearchText"));
        EXPECT_TRUE(after.SectionExists("ReplaceText"));
        EXPECT_FALSE(after.ValueExists("SearchOptions", "GoTop"));
        EXPECT_FALSE(after.ValueExists("SearchOptions", "ReplaceConfirm"));
        EXPECT_EQ(after.ReadString("Other", "K", ""), "1");
    }
    // With its section gone, the search history now comes from the file.
    EXPECT_EQ(LoadHistory(ini, THistoryKind::Search).front(), "s5");

    // Clearing empties the file and erases the legacy section with it.
    EXPECT_TRUE(ClearHistoryFile(ini, ".rep"));
    EXPECT_TRUE(LoadHistory(ini, THistoryKind::Replace).empty());
    EXPECT_EQ(FileText(dir.File("v.rep")), "");
    EXPECT_FALSE(TMemIniFile(ini).SectionExists("ReplaceText"));
}

TEST(History, FailedHistoryWriteKeepsTheLegacySectionAndSaysSo)
{
    TTempFolder dir;
    const std::string ini = dir.File("v.ini");
    ASSERT_TRUE(ReplaceFileBytes(ini, "[ReplaceText]\r\nItemCount=1\r\nItem0=<old>\r\n"));
    // A folder stands where v.rep would be written, so writing the replace history must fail.
    std::filesystem::create_directory(dir.File("v.rep"));
    const THistory search{"a"}, replace{"b", "old"};
    // An empty path gives the default options.
    TAppSearchOptions o = ReadSearchOptions(std::string());
    o.MatchCase = true;
    o.ReplaceConfirm = false;
    // The call reports failure, yet the search history and the options are still written, as the
    // next checks show.
    EXPECT_FALSE(SaveSearchState(ini, &search, &replace, o, true));
    // Because the write failed, the legacy section stays, and the replace history still loads from
    // it.
    EXPECT_EQ(LoadHistory(ini, THistoryKind::Replace), (THistory{"old"}));
    EXPECT_EQ(LastSearchText(ini), "a");
    const TAppSearchOptions back = ReadSearchOptions(ini);
    EXPECT_TRUE(back.MatchCase);
    EXPECT_FALSE(back.ReplaceConfirm);
    // Direction was never set here, so its 1 is the default returned for the empty path.
    EXPECT_EQ(back.Direction, 1);
    // A folder in the file's place reads as empty; nothing reachable at all is reported, not raised.
    EXPECT_TRUE(ReadHistoryFile(dir.File("v.rep")).empty());
    EXPECT_TRUE(ReadHistoryFile(dir.File("none.sch")).empty());
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(WriteHistoryFile(dir.File("none/v.sch"), {"x"}));
    EXPECT_EQ(LastSearchText(dir.File("none/v.ini")), "");
    EXPECT_FALSE(SaveSearchState(dir.File("none/v.ini"), &search, nullptr, o, false));
    EXPECT_FALSE(ClearHistoryFile(dir.File("none/v.ini"), ".sch"));
}

} // namespace
