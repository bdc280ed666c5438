/*
 * Windows tests that run application functions against the document fixture's fake form, a real
 * hidden editor and a temporary folder. Status text and tool bar state are read back from fields
 * the form records. Shell opens go to a sink and message boxes to the fixture's scripted answers,
 * so the count in asked shows how many questions each call put to the user. Other tests touch real
 * system state: the foreground lock timeout, short and long file names, and a process environment
 * variable.
 */
#include "app/document/docwin_support_win.h"

#include "app/core/appfuncs.h"
#include "settings/pathnames.h"

using namespace vellumo;
using namespace vellumo::testing;

namespace {

using AppFuncsWin = SaveTest;

TEST_F(AppFuncsWin, StatusMessageAndToolBarThroughTheWindow)
{
    // Showing a message turns the bar's auto hint off so the text is not overwritten; clearing
    // empties panel 0 and turns auto hint back on.
    ShowStatusMessage("working");
    EXPECT_EQ(form.panels[0], "working");
    EXPECT_FALSE(form.autoHint);
    ClearStatusMessage();
    EXPECT_EQ(form.panels[0], "");
    EXPECT_TRUE(form.autoHint);
    form.panels[0] = "hint";
    // With auto hint already on, clearing leaves the panel text alone.
    ClearStatusMessage();  // AutoHint on: a hint shown by the bar stays
    EXPECT_EQ(form.panels[0], "hint");

    Set().Option.ToolBarEnabled = true;
    Set().Browser.IePath = "C:\\ie.exe";
    Set().Browser.MfPath.clear();
    Ed().SetReadOnly(true);
    // A read-only editor disables Save. A browser button is enabled only when its path is set, so
    // the cleared Firefox path turns that button off.
    UpdateToolBarState();
    EXPECT_FALSE(form.toolBar.Save);
    EXPECT_TRUE(form.toolBar.InternetExplorer);
    EXPECT_FALSE(form.toolBar.Firefox);
}

TEST_F(AppFuncsWin, LinksOtherThanWebAndMailAreAskedFor)
{
    std::vector<std::string> opened;
    // The sink records each text instead of starting it in the shell, and reports success.
    SetShellOpenSink([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    OpenLinkText("https://example.org/");
    OpenLinkText("mailto:a@b.c");
    OpenLinkText("WWW.example.org");
    // Non-plain links ask first: the declined file URL is not opened, and the accepted ms-help
    // link is.
    answerYes = false;
    OpenLinkText("file:///C:/tools/run.exe");
    answerYes = true;
    OpenLinkText("ms-help://x");
    // Removing the sink lets later code reach the real shell again.
    SetShellOpenSink(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/", "mailto:a@b.c", "http://WWW.example.org", "ms-help://x"}));
    // Only the two non-plain links asked a question.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(AppFuncsWin, ForegroundTimeoutIsPutBack)
{
    DWORD before = 0, after = 0;
    // This reads the real system-wide value before the calls, so the test can compare it
    // afterwards.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &before, 0));
    ForceForegroundWindow(Ed().Handle());
    // A null window cannot be brought forward, yet the timeout must still be put back.
    ForceForegroundWindow(nullptr);  // a call that cannot succeed restores too
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &after, 0));
    EXPECT_EQ(after, before);
}

TEST_F(AppFuncsWin, VersionPathsAndEnvironment)
{
    std::vector<std::string> texts;
    // The result is 1 when there is no version resource, and the list is still filled with 8
    // entries.
    EXPECT_EQ(GetVersionStrings(texts), 1);  // the test program has no version resource
    EXPECT_EQ(texts.size(), 8u);

    // The long names with spaces give the file a short name, so expanding that short name can be
    // checked against the original path.
    CreateDirectoryA(folder.File("Long Folder Name").c_str(), nullptr);
    Put(folder.File("Long Folder Name\\Some File.txt"), "x");
    const std::string shortPath = ShortPathName(folder.File("Long Folder Name\\Some File.txt"));
    EXPECT_TRUE(SameFileName(ExpandLongFileName(shortPath), folder.File("Long Folder Name\\Some File.txt")));
    // A path that does not exist comes back unchanged, and the name of its last part comes back
    // empty.
    EXPECT_EQ(ExpandLongFileName(folder.File("nothing\\here.txt")), folder.File("nothing\\here.txt"));
    EXPECT_EQ(LongNameOfLastComponent(folder.File("nothing")), "");

    SetEnvironmentVariableA("VLMTEST", "C:\\bk");
    // The one-argument form reads the process environment; the lower-case reference still finds
    // VLMTEST.
    EXPECT_EQ(ExpandEnvInPath("%vlmtest%\\x"), "C:\\bk\\x");
    EXPECT_TRUE(CheckPathLength(std::string(259, 'a')));
    EXPECT_FALSE(CheckPathLength(std::string(260, 'a')));
    // Only the 260-character path produced a message to the user.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(AppFuncsWin, JumpsToPhysicalAndLogicalLines)
{
    std::string text;
    // The text has 100 short CR LF lines, numbered 0 to 99.
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    Ed().Lines().SetText(text);
    JumpToLine(50, 0);
    EXPECT_EQ(Ed().Row(), 49);
    EXPECT_EQ(Ed().Col(), 0);
    EXPECT_LE(Ed().TopRow(), 49);
    EXPECT_GT(Ed().TopRow() + Ed().RowCount(), 49);
    JumpToLine(0, 0);
    EXPECT_EQ(Ed().Row(), 49);
    JumpToLine(3, 1);
    EXPECT_EQ(Ed().Row(), 2);
    JumpToLastLine();
    // The trailing CR LF may add an empty last row, so the row is only required to be at least 99.
    EXPECT_GE(Ed().Row(), 99);
}

} // namespace
