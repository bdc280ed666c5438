// The external tool runner on a real main window with real child processes
// (tests/app/toolrun/toolchild_win.cpp plays the tool): placeholders,
// program paths, the temporary file and its read-back, console tools'
// pipes, waiting, cancelling and abandoning, the tool items' keys and the
// start-up tools. Every test ends with no temporary file left behind, also
// when a program held it past the run.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/commands/commands_win.h"
#include "app/commands/toolcmds.h"
#include "app/document/docsave.h"
#include "app/core/appfuncs.h"
#include "app/document/docopen.h"
#include "app/integration/toolrunner.h"
#include "app/integration/toolrunner_win.h"
#include "app/mainwindow/suiteform_win.h"
#include "app/window/menus.h"
#include "base/filebytes.h"
#include "base/inifile.h"
#include "base/showmsg.h"
#include "settings/pathnames.h"
#include "settings/tools.h"
#include "support/growth.h"

using namespace vellumo;
using namespace vellumo::testing;
namespace fs = std::filesystem;

namespace {

// Gives the helper program's path from TOOLCHILD_EXE with every forward slash turned into a
// backslash and "Z:" put in front. The tool lines and the expected strings both start from this
// one spelling, so they compare equal character for character.
std::string Child()
{
    std::string p = TOOLCHILD_EXE;
    for (char& c : p)
        if (c == '/') c = '\\';
    return "Z:" + p;
}

// How long the child's hold, forever and errloop go on at most unless
// stopped: a run that waited for them would take that long, so a run that
// does not is bounded by half of it, however slow the machine.
constexpr DWORD kChildHoldsMs = 120000;

// Adds the quotes without escaping anything. That is enough here, because Windows file names
// cannot contain a double quote.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Reads the file in binary mode, so CR LF pairs stay as written. A file that is missing gives an
// empty string, because the stream never yields a character.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The runner's files in the system's temporary folder.
std::vector<std::string> TempFiles()
{
    // GetTempPathA returns the folder with a trailing backslash, so the pattern below can be added
    // to it directly.
    char dir[MAX_PATH + 1] = {};
    GetTempPathA(sizeof dir, dir);
    std::vector<std::string> out;
    WIN32_FIND_DATAA fd;
    // Only the runner's own files match, since their names start with "VM_" (the quoted-temp test
    // checks this). The result holds bare names in the order the search returns them, and TearDown
    // compares the whole vector with the one taken in SetUp.
    HANDLE h = FindFirstFileA((std::string(dir) + "VM_*").c_str(), &fd);
    // When nothing matches, the result is an empty list, not an error.
    if (h == INVALID_HANDLE_VALUE) return out;
    // The first name is already in fd after FindFirstFileA, so the loop takes it before it asks
    // for the next one.
    do out.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

// Every test tool has the title "tool". Any field not set here keeps TAppTool's default value.
TAppTool Tool(const std::string& file, const std::string& param, bool lock = false)
{
    TAppTool t;
    t.Title = "tool";
    t.File = file;
    t.Param = param;
    t.Lock = lock;
    return t;
}

// Runs during the tool's wait, from the runner's own message pump.
std::function<void()> g_tick;
// A thread timer with no window. It fires from whichever loop dispatches messages, which here is
// the runner's wait, so a test can act while a tool is still running. A null g_tick makes it do
// nothing.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_tick) g_tick();
}

// Returns null whenever the runner's progress window is not on screen.
HWND ProgressWindow() { return FindWindowA("TFormVeloProgress", nullptr); }

// Sends BM_CLICK to the first Button child of the progress window. The message is synchronous, so
// the click is handled before this returns. It does nothing if the window or the button is absent.
void PressAbort()
{
    if (HWND p = ProgressWindow())
        if (HWND b = FindWindowExA(p, nullptr, "Button", nullptr)) SendMessageA(b, BM_CLICK, 0, 0);
}

// One main form serves the whole suite. Each test gets a fresh work folder, a message sink that
// answers the boxes, and an empty, unmodified document.
class ToolRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = fs::temp_directory_path() / "vellumo_toolrun_test";
        form_ = MakeSuiteForm(folder_, true);
    }
    static void TearDownTestSuite() { FreeSuiteForm(form_, folder_); }

    // The work folder lives inside the suite folder and is removed again in TearDown.
    void SetUp() override
    {
        work_ = (folder_ / "work").string();
        fs::create_directories(work_);
        // The temporary files that already exist are recorded first, so TearDown can blame only
        // the files this test left behind.
        tempsBefore_ = TempFiles();
        // Message boxes are answered here instead of being shown. The low four bits of the flags
        // pick the button set: YES/NO boxes are answered from yes_, OK/CANCEL boxes from ok_, and
        // any other box gets OK. Every text is recorded, and the second callback counts beeps.
        sink_ = std::make_unique<TScopedMsgSink>(
            [this](const std::string& text, const std::string&, unsigned flags) {
                messages_.push_back(text);
                if ((flags & 0xF) == MB_YESNO) return yes_ ? IDYES : IDNO;
                if ((flags & 0xF) == MB_OKCANCEL) return ok_ ? IDOK : IDCANCEL;
                return IDOK;
            },
            [this](unsigned) { ++beeps_; });
        // The document has no file and no text, so a tool's %f and a pending save cannot carry
        // over from the previous test.
        SetCurrentFile("");
        form_->Editor1.Lines().SetText("");
        form_->Editor1.SetModified(false);
    }

    void TearDown() override
    {
        // Cleared first. A timer that an ASSERT left running then only reaches an empty g_tick,
        // not a lambda whose locals are gone.
        g_tick = nullptr;
        // Checks what every run must leave behind: no temporary file, no wait in progress, the
        // form enabled again, and no wait mark in the caption.
        EXPECT_EQ(TempFiles(), tempsBefore_) << "a temporary file was left behind";
        EXPECT_FALSE(ToolWaiting());
        EXPECT_TRUE(IsWindowEnabled(form_->Window()));
        EXPECT_EQ(form_->Caption().find("[待機中]"), std::string::npos);
        sink_.reset();
        UnlockOpenFile();
        SetCurrentFile("");
        // The error_code overload keeps a file that is still held from throwing here.
        std::error_code ec;
        fs::remove_all(work_, ec);
    }

    std::string File(const std::string& name) const { return work_ + "\\" + name; }

    // Writes the list into the form's ini file and rebuilds the menus. RunTool picks its tool by
    // index from this list, so this call has to come first.
    void SetTools(const std::vector<TAppTool>& tools)
    {
        TMemIniFile ini(form_->IniPath);
        WriteAppTools(ini, tools);
        ini.UpdateFile();
        form_->RebuildSettingsMenus();
    }

    // One tool, run at once.
    void Run(const TAppTool& tool)
    {
        SetTools({tool});
        RunTool(*form_, 0);
    }

    // Leaves the text unmodified, so a tool with a Save setting finds nothing to save unless the
    // test marks it modified itself.
    void SetText(const std::string& text)
    {
        form_->Editor1.Lines().SetText(text);
        form_->Editor1.SetModified(false);
    }
    std::string Text() const { return form_->Editor1.Lines().Text(); }
    void Select(long long start, long long length)
    {
        form_->Editor1.SetSelStart(start);
        form_->Editor1.SetSelLength(length);
    }

    static inline fs::path folder_;
    static inline TVellumoMainForm* form_ = nullptr;
    std::string work_;
    std::vector<std::string> tempsBefore_;
    std::unique_ptr<TScopedMsgSink> sink_;
    std::vector<std::string> messages_;
    bool yes_ = true, ok_ = true;
    int beeps_ = 0;
};

TEST_F(ToolRun, EveryPlaceholderReachesTheToolOnceAndTheFolderIsTheDocuments)
{
    // "%d" and "%m" in the values themselves must come through as they are.
    const std::string dir = File("a %d b");
    fs::create_directories(dir);
    const std::string doc = dir + "\\memo %d.txt";
    std::ofstream(doc) << "x";
    // The document lives in a folder whose name contains "%d", so the expanded values themselves
    // carry placeholder-like text.
    ASSERT_TRUE(OpenFile(doc, false));
    SetText("hello world\r\n%m sel");
    // "hello world\r\n" is 13 characters long, so the selection from 13 with length 6 is "%m sel".
    Select(13, 6);
    // With edit mode 1, %m comes out as "/html" in the expected line. Mode 0 is restored right
    // after the run.
    form_->ApplyEditModeSwitch(1);
    const std::string out = File("out.txt");
    // The child writes its arguments to out. Read in order, the placeholders give the file, its
    // short form, the name, its short form, the base name, its short form, the folder, its short
    // form, the window handle in decimal, the selection, the mode, the short program path, the
    // program's folder, and that folder's short form.
    TAppTool t = Tool(Child(), "args " + Quoted(out) + " %f|%F|%n|%N|%b|%B|%d|%D|%w|%s|%m|%e|%p|%P", true);
    // With %d as the temporary folder, the line the child writes after its arguments is dir, the
    // document's folder.
    t.TmpDir = "%d";
    Run(t);
    form_->ApplyEditModeSwitch(0);

    char exe[MAX_PATH] = {};
    // A null module gives this test program's own path, which is what the program placeholders
    // name.
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string program = exe, programDir = ExtractFileDir(program);
    const std::string shortDoc = ShortPathName(doc), shortName = ExtractFileName(shortDoc);
    const std::string head = Child() + " args " + Quoted(out) + " ";
    const std::string expected = head + doc + "|" + shortDoc + "|memo %d.txt|" + shortName + "|memo %d|" +
                                 ChangeFileExt(shortName, "") + "|" + dir + "|" + ShortPathName(dir) + "|" +
                                 std::to_string(reinterpret_cast<std::uintptr_t>(form_->Window())) +
                                 "|%m sel|/html|" + ShortPathName(program) + "|" + programDir + "|" +
                                 ShortPathName(programDir);
    // Each value appears exactly once. The "%d" and "%m" inside dir and the selection are not
    // expanded a second time.
    EXPECT_EQ(ReadText(out), expected + "\n" + dir);
    EXPECT_EQ(messages_, std::vector<std::string>{});
    EXPECT_EQ(Text(), "hello world\r\n%m sel");  // no "%t": nothing comes back

    // Without a selection "%s" is the word at the caret.
    form_->Editor1.SetSelStart(8);
    // In "hello world", "world" covers offsets 6 to 10, so a caret at 8 takes the whole word. Only
    // the first line of the output is compared.
    Run(Tool(Child(), "args " + Quoted(out) + " [%s]", true));
    EXPECT_EQ(ReadText(out).substr(0, ReadText(out).find('\n')), head + "[world]");
}

TEST_F(ToolRun, ProgramPathWithBlanksRunsThatProgramNotOneNamedLikeItsFirstWord)
{
    fs::create_directories(File("x dir"));
    const std::string tool = File("x dir\\tool.exe");
    fs::copy_file(Child(), tool);
    // If the unquoted path were cut at its blank, "...\work\x" would be tried first and would run
    // this copy, so the output would not name the tool.
    fs::copy_file(Child(), File("x.exe"));  // the decoy
    const std::string out = File("out.txt");
    Run(Tool(tool, "marker " + Quoted(out) + " real", true));
    // The child writes the given word followed by its own path, which proves which file actually
    // ran.
    EXPECT_EQ(ReadText(out), "real " + tool);

    // The start-up tools as well.
    const std::string atStart = File("start.txt");
    TAppTool t = Tool(tool, "marker " + Quoted(atStart) + " start");
    t.StartRun = true;
    // The first tool has no StartRun flag, so start-up tools are chosen by the flag and not by
    // their position in the list.
    SetTools({Tool(Child(), "sleep 0"), t});
    form_->RunStartupTools();
    // Polls for up to 250 × 20 ms instead of assuming RunStartupTools waits for the tool. The
    // extra pump lets the writer finish before the file is read.
    for (int i = 0; i < 250 && !fs::exists(atStart); ++i) Pump(20);
    Pump(100);
    EXPECT_EQ(ReadText(atStart), "start " + tool);
}

TEST_F(ToolRun, QuotedTempFileKeepsItsExtensionAndTheSelectionComesBack)
{
    SetText("abc def");
    Select(4, 3);
    // The quotes around "%t.html" stay in place and the name inside gets the extension. Only the
    // selected "def" is replaced, so the text becomes "abc DEF".
    Run(Tool(Child(), "upper \"%t.html\""));
    EXPECT_EQ(Text(), "abc DEF");
    EXPECT_TRUE(form_->Editor1.Modified());

    const std::string out = File("out.txt");
    Run(Tool(Child(), "args " + Quoted(out) + " \"%t.html\""));
    const std::string line = ReadText(out).substr(0, ReadText(out).find('\n'));
    // Finds the last quoted argument. The slice then drops the opening blank and quote (+2) and
    // the closing quote (-3 in all).
    const std::size_t open = line.rfind(" \"");
    ASSERT_NE(open, std::string::npos) << line;
    const std::string temp = line.substr(open + 2, line.size() - open - 3);
    EXPECT_EQ(line.back(), '"');
    EXPECT_EQ(ExtractFileName(temp).substr(0, 3), "VM_");
    EXPECT_EQ(temp.substr(temp.size() - 5), ".html") << temp;
    // The temporary file is already gone by the time the run returns.
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(ToolRun, ReadBackOfTheWholeText)
{
    // Rewritten at once with the same size: the full time stamp tells.
    SetText("abc\r\nxyz");
    Run(Tool(Child(), "upper %t"));
    EXPECT_EQ(Text(), "ABC\r\nXYZ");
    // The read-back counts as a single change, so one Undo brings back the whole original text.
    form_->Editor1.Undo();  // one undoable change
    EXPECT_EQ(Text(), "abc\r\nxyz");

    // A file with NULs is read whole, the NULs as blanks.
    Run(Tool(Child(), "utf16 %t"));
    EXPECT_EQ(Text(), "A   B ");

    // An untouched file changes nothing.
    SetText("same");
    // The child waits and writes nothing, so the text is not touched, the document stays
    // unmodified and no message appears.
    Run(Tool(Child(), "sleep 10 %t"));
    EXPECT_EQ(Text(), "same");
    EXPECT_FALSE(form_->Editor1.Modified());
    EXPECT_EQ(messages_, std::vector<std::string>{});

    // A deleted one is reported.
    Run(Tool(Child(), "delete %t"));
    EXPECT_EQ(Text(), "same");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("一時ファイル\r\n\"", 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find("が見当たりません。"), std::string::npos);
}

TEST_F(ToolRun, NoToolRunsWhenTheSaveIsRefusedOrFailsAndAFailedStartIsReported)
{
    const std::string out = File("out.txt");
    SetText("changed");
    form_->Editor1.SetModified(true);
    TAppTool t = Tool(Child(), "marker " + Quoted(out) + " ran %t");
    // Save 1 asks with an OK/CANCEL box. ok_ is false, so the question is cancelled and the tool
    // never starts.
    t.Save = 1;
    ok_ = false;
    Run(t);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "編集中のファイルを上書き保存します。");
    EXPECT_FALSE(fs::exists(out));

    // Saved first: the tool runs only when the save succeeded.
    TDocumentFunctions& docs = form_->Documents;
    // The document functions are swapped for counting fakes and put back at the end. No ASSERT
    // stands in between, so the restore always runs.
    const TDocumentFunctions real = docs;
    bool saveResult = false;
    int saves = 0;
    // Saying no Save-As is needed routes the save through SaveFile, whose result the test
    // controls.
    docs.NeedsSaveAs = [] { return false; };
    docs.SaveFile = [&](const std::string&, bool) { ++saves; return saveResult; };
    t.Save = 0;
    Run(t);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(fs::exists(out));
    saveResult = true;
    Run(t);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(fs::exists(out));
    docs = real;

    messages_.clear();
    const std::string missing = File("none.exe");
    Run(Tool(missing, "%t"));
    ASSERT_EQ(messages_.size(), 1u);
    // The message quotes the whole command line, with %t already expanded to a temporary path that
    // the test expects on drive C.
    EXPECT_EQ(messages_[0].rfind("\"" + missing + " C:\\", 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find("\"\r\nの起動に失敗しました。"), std::string::npos);
}

TEST_F(ToolRun, ConsoleToolErrorsAreShownAndItsInputIsNul)
{
    // Running through "cmd /c" makes this a console tool, whose standard error is collected and
    // shown.
    const std::string cmd = "cmd /c " + Child();
    Run(Tool(cmd + " errtext", ""));
    EXPECT_EQ(messages_, std::vector<std::string>{"コンソールエラー:\r\n\r\n問題があります"});

    // This program's own input holds data: the tool must not get it.
    HANDLE rd = nullptr, wr = nullptr;
    // This process's standard input becomes an inheritable pipe holding one byte. A tool that
    // inherited it would read "x", so "eof" shows the tool got an empty input instead.
    ASSERT_TRUE(CreatePipe(&rd, &wr, nullptr, 0));
    DWORD n = 0;
    WriteFile(wr, "x", 1, &n, nullptr);
    SetHandleInformation(rd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    const HANDLE oldInput = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, rd);
    const std::string out = File("in.txt");
    Run(Tool(cmd + " stdin " + Quoted(out), ""));
    // The old input is restored before the pipe is closed, so the process never keeps a closed
    // handle as its input.
    SetStdHandle(STD_INPUT_HANDLE, oldInput);
    CloseHandle(rd);
    CloseHandle(wr);
    EXPECT_EQ(ReadText(out), "eof");
}

TEST_F(ToolRun, TenMegabytesToEitherOutputDoNotHang)
{
    const std::string cmd = "cmd /c " + Child();
    DWORD start = GetTickCount();
    // 10485760 bytes is 10 MiB. Standard error is cut to kMaxToolErrorText characters followed by
    // kToolErrorCut, while the same amount on standard output produces no message. Both timings go
    // into the test report.
    Run(Tool(cmd + " err 10485760", ""));
    const DWORD errMs = GetTickCount() - start;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0],
              "コンソールエラー:\r\n\r\n" + std::string(kMaxToolErrorText, 'e') + "\r\n" + kToolErrorCut);
    messages_.clear();
    start = GetTickCount();
    Run(Tool(cmd + " out 10485760", ""));
    EXPECT_EQ(messages_, std::vector<std::string>{});
    RecordProperty("stderr_ms", static_cast<int>(errMs));
    RecordProperty("stdout_ms", static_cast<int>(GetTickCount() - start));
}

TEST_F(ToolRun, ATempFileStillHeldIsDeletedOnceTheToolHasEnded)
{
    const std::string stop = File("stop");
    const auto left = [&] { return TempFiles() != tempsBefore_; };
    // Waits for up to 200 × 50 ms for the runner to delete the file after it has been let go.
    const auto gone = [&] {
        for (int i = 0; i < 200 && left(); ++i) Pump(50);
        return !left();
    };
    // A program the tool started holds it after the tool has ended.
    SetText("kept");
    DWORD start = GetTickCount();
    // The tool starts a grandchild that holds the temporary file until the stop file appears. The
    // run must still return in under half of kChildHoldsMs, which is 60 s.
    Run(Tool(Child(), "spawn hold %t " + Quoted(stop)));
    EXPECT_LT(GetTickCount() - start, kChildHoldsMs / 2);
    ASSERT_TRUE(left());
    // The stop file lets the holder go, and only then can the runner's later tries remove the
    // temporary file.
    std::ofstream(stop) << "";
    EXPECT_TRUE(gone());
    fs::remove(stop);
    fs::remove(stop + ".held");

    // The tool itself, still running when the user stops waiting: its file
    // outlives any number of tries while it runs.
    start = GetTickCount();
    // Abort is pressed once the child reports, through the ".held" file, that it holds the
    // temporary file, and at least 500 ms have passed.
    g_tick = [&] {
        if (ProgressWindow() && fs::exists(stop + ".held") && GetTickCount() - start > 500) PressAbort();
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    Run(Tool(Child(), "hold %t " + Quoted(stop)));
    KillTimer(nullptr, timer);
    g_tick = nullptr;
    // Gives the runner 1.5 s of tries while the file is still held, and the file has to survive
    // all of them.
    Pump(1500);
    ASSERT_TRUE(left());
    std::ofstream(stop) << "";
    EXPECT_TRUE(gone());
    // An abandoned run reads nothing back into the text.
    EXPECT_EQ(Text(), "kept");
    EXPECT_EQ(messages_, std::vector<std::string>{});
}

TEST_F(ToolRun, ABackgroundChildHoldingTheErrorPipeDoesNotHoldTheRun)
{
    const std::string stop = File("stop");
    const std::string cmd = "cmd /c " + Child();
    // A child left running in the background keeps the error pipe open
    // without writing: the run ends with the tool.
    for (const std::string& background : {"start /b " + Child() + " forever " + Quoted(stop),
                                          Child() + " spawn forever " + Quoted(stop)}) {
        messages_.clear();
        const DWORD start = GetTickCount();
        Run(Tool("cmd /c " + background + " & " + Child() + " errtext", ""));
        EXPECT_LT(GetTickCount() - start, kChildHoldsMs / 2) << background;
        EXPECT_EQ(messages_, std::vector<std::string>{"コンソールエラー:\r\n\r\n問題があります"});
    }
    // Writing for ever, it holds the run for a bounded time at most.
    messages_.clear();
    const DWORD start = GetTickCount();
    // This child keeps writing to standard error, so the run has to stop reading after a bounded
    // time and still show what it got.
    Run(Tool(cmd + " spawn errloop " + Quoted(stop), ""));
    const DWORD busy = GetTickCount() - start;
    // The stop file is written only after the time is taken, so the writer's end has no effect on
    // the bound being checked.
    std::ofstream(stop) << "";
    EXPECT_LT(busy, kChildHoldsMs / 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("eeee"), std::string::npos);
    // Gives the background children time to see the stop file and exit before the next test
    // starts.
    Pump(300);  // the background children see the stop file
}

TEST_F(ToolRun, CancelledConsoleToolIsReadBackOnlyWhenTheUserSaysSo)
{
    const std::string stop = File("stop");
    bool sawLocked = false, clicked = false;
    g_tick = [&] {
        // Locked meanwhile: the form itself, its caption, the wait state.
        sawLocked = sawLocked || (!IsWindowEnabled(form_->Window()) && ToolWaiting() &&
                                  form_->Caption().rfind("[待機中] ", 0) == 0);
        for (const std::string& f : TempFiles()) {
            char dir[MAX_PATH + 1] = {};
            GetTempPathA(sizeof dir, dir);
            // The child has written "HALF" into the temporary file, so abort is pressed, once per
            // run.
            if (!clicked && ReadText(std::string(dir) + f) == "HALF") {
                clicked = true;
                PressAbort();
            }
        }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    // The first run answers the read-back question with no, the second with yes. Only the yes
    // brings "HALF" into the text.
    for (bool answer : {false, true}) {
        SetText("original");
        clicked = false;
        yes_ = answer;
        messages_.clear();
        Run(Tool("cmd /c " + Child(), "half %t " + Quoted(stop)));
        EXPECT_TRUE(clicked);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], kToolReadCancelledQuestion);
        EXPECT_EQ(Text(), answer ? "HALF" : "original");
    }
    KillTimer(nullptr, timer);
    EXPECT_TRUE(sawLocked);
    std::ofstream(stop) << "";
}

TEST_F(ToolRun, NeverEndingProgramCanBeAbandonedLeavingTheText)
{
    const std::string stop = File("stop");
    SetText("kept");
    std::string caption;
    const DWORD start = GetTickCount();
    g_tick = [&] {
        // The progress caption is recorded on each tick until abort is pressed, 500 ms in.
        if (HWND p = ProgressWindow(); p && GetTickCount() - start > 500) {
            caption = GetWindowTextOf(p);
            PressAbort();
        }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    Run(Tool(Child(), "forever " + Quoted(stop) + " %t"));
    KillTimer(nullptr, timer);
    EXPECT_EQ(caption, "ツール実行中...");
    EXPECT_EQ(Text(), "kept");
    EXPECT_EQ(messages_, std::vector<std::string>{});
    std::ofstream(stop) << "";
}

TEST_F(ToolRun, ATextChangedDuringTheWaitIsNotOverwritten)
{
    SetText("abc");
    g_tick = [&] {
        // As a tool editing through the window handle would.
        if (Text() == "abc") form_->Editor1.Lines().SetText("other");
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Tick);
    Run(Tool(Child(), "later 400 %t"));
    KillTimer(nullptr, timer);
    EXPECT_EQ(Text(), "other");
}

TEST_F(ToolRun, ToolKeysFollowTheSelectionRuleAndGiveWayToTheProgramsOwn)
{
    constexpr TShortCut kToolKey = ShortCut(VK_F9, scCtrl | scAlt);
    // F4 belongs to the program's own commands, so the tool holding it gets no key and
    // RunToolShortCut does not claim it.
    constexpr TShortCut kByteKey = ShortCut(VK_F4, 0);  // the program's own
    TAppTool upper = Tool(Child(), "upper %t");
    upper.SelOn = true;
    upper.Key = kToolKey;
    TAppTool taken = Tool(Child(), "upper %t");
    taken.Key = kByteKey;
    TAppTool separator;
    separator.Title = "-";
    separator.Key = ShortCut('K', scCtrl | scAlt);
    SetTools({upper, taken, separator});
    TMenuItem& menu = form_->MainMenuItems.Item("Menu_Tool");
    // The tool items start one past FirstToolItem. The separator has no key either, even though
    // one was set.
    ASSERT_EQ(menu.Count(), FirstToolItem + 4);
    EXPECT_EQ(menu.Items(FirstToolItem + 1).ShortCut(), kToolKey);
    EXPECT_EQ(menu.Items(FirstToolItem + 2).ShortCut(), scNone);
    EXPECT_EQ(menu.Items(FirstToolItem + 3).ShortCut(), scNone);
    EXPECT_FALSE(RunToolShortCut(*form_, kByteKey));

    // Without a selection neither the key nor a direct run touches the text.
    SetText("abc");
    // With SelOn and no selection, the key still counts as handled, but the tool only beeps. A
    // direct RunTool call does the same.
    EXPECT_TRUE(form_->RunShortCut(kToolKey));
    RunTool(*form_, 0);
    EXPECT_EQ(Text(), "abc");
    EXPECT_GE(beeps_, 1);
    // The selection is "b", so only that letter becomes upper case.
    Select(1, 1);
    EXPECT_TRUE(form_->RunShortCut(kToolKey));
    EXPECT_EQ(Text(), "aBc");
}

// The count is not walked: a huge one costs what the largest kept one does.
TEST_F(ToolRun, AHugeItemCountBuildsAndOpensTheMenuAtOnce)
{
    TMenuItem& menu = form_->MainMenuItems.Item("Menu_Tool");
    // The section is emptied and only ItemCount is written. The timing covers the rebuild, the
    // start-up scan and the menu's opening.
    const auto build = [&](int count) {
        {
            TMemIniFile ini(form_->IniPath);
            ini.EraseSection("Tools");
            ini.WriteInteger("Tools", "ItemCount", count);
            ini.UpdateFile();
        }
        return ShortestSeconds([&] {
            form_->RebuildSettingsMenus();
            form_->RunStartupTools();
            LRESULT r = 0;
            HandleMenuMessage(form_->Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.SubmenuHandle()), 0, r);
        });
    };
    const double kept = build(kMaxAppTools);
    // A count of 200,000,000 has to cost about as much as kMaxAppTools, which shows that the count
    // is never walked item by item.
    EXPECT_LT(build(200000000) / kept, kLinearBound);
    // The menu keeps at most kMaxAppTools tool items.
    EXPECT_EQ(menu.Count(), FirstToolItem + 1 + kMaxAppTools);
    int shown = 0;
    for (int i = 0; i < menu.Count(); ++i) shown += menu.Items(i).Visible();
    EXPECT_GT(shown, kMaxAppTools);
    // The native submenu holds exactly the items that are visible.
    EXPECT_EQ(GetMenuItemCount(menu.SubmenuHandle()), shown);
    // Empties the tool list so the tests that follow start without tools.
    SetTools({});
}

TEST_F(ToolRun, PopupToolsSubmenuAndItsPlace)
{
    TAppTool shown = Tool(Child(), "sleep 0");
    shown.Title = "shown";
    TAppTool hidden = shown;
    hidden.Title = "hidden";
    // A tool with PopVisible false is left out of the popup list. The shown tool keeps tag
    // ToolTag(1, false), because its index in the tool list is 1.
    hidden.PopVisible = false;
    SetTools({hidden, shown});
    RebuildPopupToolMenu(*form_);
    TMenuItem& tools = form_->PopupMenuItems.Item("pTools");
    ASSERT_EQ(tools.Count(), 2);
    EXPECT_FALSE(tools.Items(0).Visible());  // "(ツール未登録)" stands aside
    EXPECT_EQ(tools.Items(1).Caption(), "shown");
    EXPECT_EQ(tools.Items(1).Tag(), ToolTag(1, false));

    TMenuItem& root = form_->PopupMenu1.Items();
    // true puts the submenu first with a separator after it. false moves it to the end, right
    // after pToolBar.
    form_->PlacePopupToolMenu(true);
    EXPECT_EQ(&root.Items(0), &tools);
    EXPECT_EQ(root.Items(1).IsSeparator(), true);
    form_->PlacePopupToolMenu(false);
    EXPECT_EQ(&root.Items(root.Count() - 1), &tools);
    EXPECT_EQ(&root.Items(root.Count() - 2), &form_->PopupMenuItems.Item("pToolBar"));
    SetTools({});
}

} // namespace
