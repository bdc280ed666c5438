/*
 * Unit tests for text helpers that need no window: one-pass placeholder replacement, escaping and
 * unescaping of search text, cutting a selection down to a search text, recognizing console
 * commands, expanding environment variables inside paths, sorting out links that open without a
 * question, and the two guide lines built from the wrap and column settings. Each test calls a
 * free function with literal input and compares the exact result. The byte 0x5C appears both as a
 * real backslash and as the trail byte of a two-byte character, and several cases check that only
 * the real one is treated as a backslash.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/core/appfuncs.h"
#include "settings/settings.h"
#include "editor/vlines.h"

using namespace vellumo;

namespace {

TEST(AppFuncs, ReplacementIsOnePassOverTheOriginalText)
{
    // Every "a" of the original text is replaced once, and the inserted "aa" is not scanned again,
    // so "banana" gets three doubled letters and not an endless expansion.
    EXPECT_EQ(StringReplaceAll({{"a", "aa"}}, "banana"), "baanaanaa");
    EXPECT_EQ(StringReplaceAll({{"%f", "%f%f"}}, "x%fy"), "x%f%fy");
    // An empty key never matches, so the text comes back unchanged instead of getting an "x"
    // between every pair of characters.
    EXPECT_EQ(StringReplaceAll({{"", "x"}}, "abc"), "abc");
    // Several placeholders: a value holding another key is not expanded again.
    EXPECT_EQ(StringReplaceAll({{"%f", "%d"}, {"%d", "C:\\"}}, "%f|%d"), "%d|C:\\");
    // The scan runs left to right: "%%" at position 0 is consumed whole and becomes "%", so the
    // "%f" that starts at position 1 is never seen; the "f" is copied as it is; the final "%f"
    // becomes "F", which gives "%fF".
    EXPECT_EQ(StringReplaceAll({{"%%", "%"}, {"%f", "F"}}, "%%f%f"), "%fF");
}

TEST(AppFuncs, SearchTextEscapesRoundTrip)
{
    // "表" (95 5C) keeps its trail byte; a real "\" doubles.
    const std::string text = "a\r\nb\\c\t\x95\x5C";
    // CR LF becomes the two characters \n, a tab becomes \t, the backslash doubles, and the
    // trailing 95 5C pair passes through untouched.
    const std::string esc = EscapeSearchText(text);
    EXPECT_EQ(esc, "a\\nb\\\\c\\t\x95\x5C");
    EXPECT_EQ(UnescapeSearchText(esc), text);
    // An unknown escape and a lone backslash at the end are kept as they stand.
    EXPECT_EQ(UnescapeSearchText("\\q\\"), "\\q\\");
    // Random texts of the dangerous bytes survive the round trip.
    std::mt19937 rng(3);
    // The pool holds backslashes, the letters used in escapes, a lone CR, a lone LF, a tab, and
    // lead and trail bytes, so any ambiguity in the escape format shows up as a failed round trip.
    const char pool[] = {'\\', 'n', 't', '\r', '\n', '\t', 'a', '\x95', '\x5C', '\x81'};
    for (int i = 0; i < 500; ++i) {
        std::string s;
        // rng() % 12 gives between 0 and 11 characters, so the empty text is covered too.
        for (int k = rng() % 12; k > 0; --k) s += pool[rng() % sizeof pool];
        ASSERT_EQ(UnescapeSearchText(EscapeSearchText(s)), s) << i;
    }
}

TEST(AppFuncs, SelectionBecomesASearchText)
{
    bool escaped = true;
    // An empty selection gives an empty search text and still resets the flag to false.
    EXPECT_EQ(SearchTextFromSelection("", escaped), "");
    EXPECT_FALSE(escaped);
    std::string s(249, 'x');
    // The cut is at 250 bytes. Here 249 "x" are followed by a lead byte at the 250th byte, so the
    // whole character is dropped rather than split, which leaves 249 bytes.
    EXPECT_EQ(SearchTextFromSelection(s + "\x88\x9F" + "tail", escaped).size(), 249u);  // lead byte at 250
    // The text also stops at a line end: the CR is the 250th byte, so only the 249 bytes before it
    // are kept.
    EXPECT_EQ(SearchTextFromSelection(s + "\r\nxx", escaped).size(), 249u);            // CR at 250
    // 251 plain bytes are cut to exactly 250.
    EXPECT_EQ(SearchTextFromSelection(s + "yz", escaped).size(), 250u);
    std::string t(248, 'x');
    // 248 bytes plus a two-byte character make exactly 250, so the character is kept whole.
    EXPECT_EQ(SearchTextFromSelection(t + "\x88\x9F" + "z", escaped).size(), 250u);  // whole character fits
    EXPECT_FALSE(escaped);
    EXPECT_EQ(SearchTextFromSelection("a\x95\x5C", escaped), "a\x95\x5C");
    EXPECT_FALSE(escaped);  // a trail 5C is no backslash
    // A real backslash is doubled and the flag turns true, which tells the caller that the result
    // is in escaped form.
    EXPECT_EQ(SearchTextFromSelection("a\\b", escaped), "a\\\\b");
    EXPECT_TRUE(escaped);
}

TEST(AppFuncs, ConsoleCommands)
{
    // The test accepts cmd or command, with or without its extension, in any case, with leading or
    // repeated spaces, a switch written with / or -, and nothing after the switch.
    for (const char* yes : {"cmd /c dir", "CMD.EXE  -C", "command.com /C x", "cmd /c", "  cmd /c dir", "cmd /c "})
        EXPECT_TRUE(IsConsoleCommand(yes)) << yes;
    // A missing switch, /k, a longer program name, a switch with extra letters, a quoted program
    // name and other programs are all rejected.
    for (const char* no : {"cmd", "cmd /k dir", "cmdx /c", "cmd /cx", "\"cmd\" /c", "ping /c"})
        EXPECT_FALSE(IsConsoleCommand(no)) << no;
}

TEST(AppFuncs, EnvironmentInPaths)
{
    // A fake environment lookup: it reports whether the name is known and fills the value. LONG
    // yields 300 characters, which is too long for a path.
    auto env = [](const std::string& name, std::string& value) {
        if (name == "TEMP" || name == "temp") value = "C:\\T";
        else if (name == "LONG") value = std::string(300, 'x');
        else return false;
        return true;
    };
    auto none = [](const std::string&) { return false; };
    // A leading %TEMP% is replaced by its value and the rest of the path is kept.
    EXPECT_EQ(ExpandEnvInPath("%TEMP%\\bk", env, none), "C:\\T\\bk");
    // The lookup matches "temp" here; the later %TEMP% is left as it stands.
    EXPECT_EQ(ExpandEnvInPath("%temp%\\a\\%TEMP%", env, none), "C:\\T\\a\\%TEMP%");
    // "%%" holds no name and stays literal.
    EXPECT_EQ(ExpandEnvInPath("a%%b", env, none), "a%%b");
    EXPECT_EQ(ExpandEnvInPath("%NOPE%\\x", env, none), "%NOPE%\\x");
    // A value that would make the path too long is not used, and the text comes back unexpanded.
    EXPECT_EQ(ExpandEnvInPath("%LONG%", env, none), "%LONG%");
    // When the third argument answers true, the text is returned without expansion even though it
    // contains a known variable.
    EXPECT_EQ(ExpandEnvInPath("C:\\100%TEMP%", env, [](const std::string&) { return true; }), "C:\\100%TEMP%");
    // 259 characters are within the limit even with two trailing spaces; 260 are over it.
    EXPECT_TRUE(PathLengthOk(std::string(259, 'a') + "  "));
    EXPECT_FALSE(PathLengthOk(std::string(260, 'a')));
}

TEST(AppFuncs, OnlyWebAndMailLinksOpenWithoutAsking)
{
    // http, https (in any case), ftp and mailto open directly.
    for (const char* ok : {"http://x", "HTTPS://x", "ftp://h/f", "mailto:a@b"}) EXPECT_TRUE(IsPlainLink(ok)) << ok;
    // file and javascript URLs, other schemes, UNC paths and a scheme that only starts like http
    // all count as links that need a question.
    for (const char* ask : {"file:///c:/x.exe", "javascript:x", "ms-settings:", "\\\\srv\\x", "httpx://"})
        EXPECT_FALSE(IsPlainLink(ask)) << ask;

}

TEST(AppFuncs, GuideLinesFollowWrapAndColumnSettings)
{
    TAppSettings s;
    s.Option.WordWrap = true;
    s.Option.WrapLine = true;
    s.Option.WrapCount = 80;
    s.Option.ColLine = true;
    s.Option.ColLineByte = 80;
    TVerticalLines lines;
    // Item 0 is the wrap line at WrapCount and item 1 is the column line at ColLineByte.
    FillGuideLines(lines, s);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Items(0).Position(), 80);
    EXPECT_TRUE(lines.Items(0).Visible());
    // While wrapping with the wrap line shown, a column line at the same column as the wrap line
    // is hidden, so only one line is drawn there.
    EXPECT_FALSE(lines.Items(1).Visible());  // at the wrap line: hidden while wrapping
    s.Option.ColLineByte = 79;
    FillGuideLines(lines, s);
    // At 79 the column line no longer coincides with the wrap line, so it shows.
    EXPECT_TRUE(lines.Items(1).Visible());
    s.Option.WordWrap = false;
    s.Option.ColLineByte = 120;
    FillGuideLines(lines, s);
    // With word wrap off the wrap line is hidden, and the column line shows on its own.
    EXPECT_TRUE(!lines.Items(0).Visible() && lines.Items(1).Visible());
}

} // namespace
