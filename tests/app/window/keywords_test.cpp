/*
 * Tests the keyword lists of the syntax modes: the eleven built-in lists and their file names,
 * writing those lists as default files, and loading them back. FillBuiltInKeywords supplies a
 * mode's list, and WriteDefaultKeywordFile writes that list to a file only when the file does not
 * exist yet. LoadKeywordList prefers the mode's file in the given folder, falls back to the
 * built-in list, and reports which source it used. TReserveWordList sorts the words and removes
 * duplicates by its case rule. Each test works in its own TTempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/window/keywords.h"
#include "base/filebytes.h"
#include "base/inifile.h"
#include "dialogs/options/colorpage.h"
#include "support/tempfolder.h"

using namespace vellumo;
using vellumo::testing::TTempFolder;

namespace {

// The words a list holds, whatever their order.
std::set<std::string> Words(const std::vector<std::string_view>& items) { return {items.begin(), items.end()}; }
std::set<std::string> Words(const std::vector<std::string>& items) { return {items.begin(), items.end()}; }

// One row of kModes: the mode, its keyword file name, and the number of words in its built-in
// list.
struct TModeCase {
    int mode;
    const char* file;
    int words;
};

// The built-in lists: each mode with a keyword file, and the number of words it holds.
const TModeCase kModes[] = {
    {kwmode::Perl, "perl.kwd", 225}, {kwmode::Php, "php.kwd", 51},       {kwmode::Css, "css.kwd", 146},
    {kwmode::Ruby, "ruby.kwd", 38},  {kwmode::Bat, "bat.kwd", 42},       {kwmode::Cpp, "cpp.kwd", 121},
    {kwmode::Java, "java.kwd", 47},  {kwmode::JavaScript, "js.kwd", 59}, {kwmode::Vb, "vb.kwd", 39},
    {kwmode::Hsp, "hsp.kwd", 535},   {kwmode::Delphi, "delphi.kwd", 99},
};

TEST(Keywords, ElevenBuiltInListsWithTheirFiles)
{
    // The "stale" word left in the list shows that FillBuiltInKeywords clears the list before it
    // fills it.
    for (const auto& m : kModes) {
        TStringList list;
        list.Add("stale");
        ASSERT_TRUE(FillBuiltInKeywords(m.mode, list));
        EXPECT_EQ(list.Count(), m.words) << m.file;
        EXPECT_EQ(KeywordFileName(m.mode), m.file);
        std::set<std::string> distinct(list.Items().begin(), list.Items().end());
        EXPECT_EQ(distinct.size(), list.Items().size()) << m.file;  // no word twice with case
        for (const auto& w : list.Items()) EXPECT_FALSE(w.empty()) << m.file;
    }
    // Standard, Html, Ini and two other values have no list: the call fails, still leaves the list
    // empty, and the mode has no file name.
    for (int mode : {kwmode::Standard, kwmode::Html, kwmode::Ini, 14, -1}) {
        TStringList list;
        list.Add("stale");
        EXPECT_FALSE(FillBuiltInKeywords(mode, list));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(KeywordFileName(mode), "");
    }
}

// The colour page's keyword button edits the file the mode reads.
TEST(Keywords, EveryKeywordRowOfTheColourPageNamesItsModesFile)
{
    std::set<int> modes;
    // Only bold rows are checked here. The distinct modes of those rows must number exactly the
    // eleven modes that have a list.
    for (const TColorRowInfo& r : kColorRows) {
        if (!r.Bold) continue;
        EXPECT_EQ(KeywordFileName(r.Mode), r.KeywordFile) << r.Caption;
        modes.insert(r.Mode);
    }
    EXPECT_EQ(modes.size(), std::size(kModes));
}

TEST(Keywords, DefaultFilesMatchTheBuiltInListsWithCrLf)
{
    TTempFolder dir;
    for (const auto& m : kModes) {
        const std::string path = KeywordFilePath(m.mode, dir.Path());
        EXPECT_EQ(path, JoinPath(dir.Path(), m.file));
        ASSERT_TRUE(WriteDefaultKeywordFile(m.mode, path)) << m.file;
        TStringList builtIn;
        FillBuiltInKeywords(m.mode, builtIn);
        std::string expected;
        // Every word ends in CRLF, including the last, so a list {a, b} is expected as
        // "a\r\nb\r\n".
        for (const auto& w : builtIn.Items()) expected += w + "\r\n";
        std::string bytes;
        ASSERT_EQ(ReadFileBytes(path, bytes), TReadStatus::Ok);
        EXPECT_EQ(bytes, expected) << m.file;

        TReserveWordList loaded;
        // With the case rule on, no built-in word is merged with another, so the loaded set can
        // match the built-in set exactly.
        loaded.SetCaseSensitive(true);
        EXPECT_EQ(LoadKeywordList(m.mode, dir.Path(), loaded), TKeywordSource::File);
        EXPECT_EQ(Words(loaded.Items()), Words(builtIn.Items())) << m.file;
    }
    // Exactly one file per mode, and nothing else.
    EXPECT_EQ(dir.Entries().size(), 11u);
    // Modes without a list write nothing.
    EXPECT_FALSE(WriteDefaultKeywordFile(kwmode::Html, dir.File("html.kwd")));
    EXPECT_EQ(dir.Entries().size(), 11u);
}

TEST(Keywords, AFileReplacesTheBuiltInListAndIsNeverOverwritten)
{
    TTempFolder dir;
    const std::string path = dir.File("ruby.kwd");
    // A mix of CRLF and LF line ends, an empty line that becomes the word "", and "foo" written
    // twice.
    const std::string mine = "foo\r\nbar\n\nbaz\r\nfoo";
    ASSERT_TRUE(ReplaceFileBytes(path, mine));
    TReserveWordList words;
    EXPECT_EQ(LoadKeywordList(kwmode::Ruby, dir.Path(), words), TKeywordSource::File);
    EXPECT_EQ(Words(words.Items()), (std::set<std::string>{"", "bar", "baz", "foo"}));

    // The file already exists, so the call fails and the bytes stay as they were.
    EXPECT_FALSE(WriteDefaultKeywordFile(kwmode::Ruby, path));
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), TReadStatus::Ok);
    EXPECT_EQ(bytes, mine);

    // An empty file is an empty list, not the built-in one.
    ASSERT_TRUE(ReplaceFileBytes(path, ""));
    EXPECT_EQ(LoadKeywordList(kwmode::Ruby, dir.Path(), words), TKeywordSource::File);
    EXPECT_EQ(words.Count(), 0);
}

TEST(Keywords, MissingOrUnreadableFilesFallBackToTheBuiltInList)
{
    TTempFolder dir;
    TStringList builtIn;
    FillBuiltInKeywords(kwmode::Cpp, builtIn);
    TReserveWordList words;
    words.SetCaseSensitive(true);
    EXPECT_EQ(LoadKeywordList(kwmode::Cpp, dir.Path(), words), TKeywordSource::BuiltIn);
    EXPECT_EQ(Words(words.Items()), Words(builtIn.Items()));

    // A folder named like the keyword file cannot be read: the built-in list
    // stands in, and no default file can be written over it.
    std::filesystem::create_directory(dir.File("cpp.kwd"));
    words.Clear();
    EXPECT_EQ(LoadKeywordList(kwmode::Cpp, dir.Path(), words), TKeywordSource::BuiltIn);
    EXPECT_EQ(Words(words.Items()), Words(builtIn.Items()));
    EXPECT_FALSE(WriteDefaultKeywordFile(kwmode::Cpp, dir.File("cpp.kwd")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("cpp.kwd")));
    // A path whose parent folder is missing cannot be written.
    EXPECT_FALSE(WriteDefaultKeywordFile(kwmode::Cpp, dir.File("no folder/cpp.kwd")));

    // A mode without a list reports None and still empties the list.
    words.AddMany({"stale"});
    EXPECT_EQ(LoadKeywordList(kwmode::Standard, dir.Path(), words), TKeywordSource::None);
    EXPECT_EQ(words.Count(), 0);
}

} // namespace

// The sorted list of a file is kept for the next apply, but only while the
// file and the case rule are the same.
TEST(Keywords, ReserveWordsFollowTheFileAndTheCaseRule)
{
    TTempFolder dir;
    const std::string path = dir.File("cpp.kwd");
    ASSERT_TRUE(ReplaceFileBytes(path, "while\r\nIf\r\nif\r\nfor\r\n"));
    TReserveWordList list;
    EXPECT_EQ(LoadKeywordList(kwmode::Cpp, dir.Path(), list), TKeywordSource::File);
    // With the default case rule, "If" and "if" count as one word, so three words remain. They are
    // sorted without regard to case, and the "If" that comes first in the file is the one kept.
    EXPECT_EQ(list.Items(), (std::vector<std::string_view>{"for", "If", "while"}));
    TReserveWordList again;
    LoadKeywordList(kwmode::Cpp, dir.Path(), again);
    EXPECT_EQ(again.Items(), list.Items());

    TReserveWordList cased;
    cased.SetCaseSensitive(true);
    LoadKeywordList(kwmode::Cpp, dir.Path(), cased);
    // With the case rule on, "If" and "if" stay apart, so all four words remain.
    EXPECT_EQ(cased.Count(), 4);

    // New file contents replace the kept list even though the mode and the folder are the same.
    ASSERT_TRUE(ReplaceFileBytes(path, "do\r\n"));
    LoadKeywordList(kwmode::Cpp, dir.Path(), list);
    EXPECT_EQ(list.Items(), (std::vector<std::string_view>{"do"}));

    TStringList builtIn;
    FillBuiltInKeywords(kwmode::Java, builtIn);
    // The folder has no java.kwd, so the built-in list is loaded. Each of its words is checked
    // with Contains because the order of the two lists may differ.
    EXPECT_EQ(LoadKeywordList(kwmode::Java, dir.Path(), list), TKeywordSource::BuiltIn);
    for (int i = 0; i < builtIn.Count(); ++i) EXPECT_TRUE(list.Contains(builtIn[i])) << builtIn[i];
}
