// The program itself: started on a file with a Japanese name, it shows the
// name, asks before closing on a change, saves on Yes, ends with 0 and
// keeps its window's place; and it reads no variable of the environment
// that could switch on a hook of the tests' own build of it.
#include <windows.h>

#include "e2e_support_win.h"
#include "textcode/charcode.h"
#include "textcode/cp932conv.h"

namespace e2e {
namespace {

class Program : public TEndToEnd {};

TEST_F(Program, StartsOnAJapaneseFileAndEndsOnClose)
{
    const std::string file = dir_.File("日本.txt");
    const std::string text = "あいう\r\n表示\r\n";  // 表 has the trail byte 5C
    ASSERT_TRUE(WriteFileBytes(file, text));
    // With "keep the last placement" the window's place is written when it goes.
    WriteSettings("[Option]\r\nStartWindow=1\r\n");
    TVellumo v;
    ASSERT_TRUE(Launch(v, Quoted(file)));
    char caption[512] = {};
    GetWindowTextA(v.MainWindow(), caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("日本.txt"), std::string::npos) << caption;
    EXPECT_EQ(v.FileName(), file);

    v.PostChars("x");
    PostMessageA(v.MainWindow(), WM_CLOSE, 0, 0);
    HWND question = v.WaitDialog();
    ASSERT_NE(question, nullptr) << "no question before closing";
    TVellumo::Answer(question, IDYES);
    ASSERT_TRUE(v.WaitExit());
    EXPECT_EQ(v.ExitCode(), 0u);
    EXPECT_EQ(ReadFileBytes(file), "x" + text);
    const std::string settings = ReadFileBytes(ini_ + "\\vellumo.ini");
    EXPECT_NE(settings.find("[TVellumoMainForm]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("WindowWidth="), std::string::npos) << settings;
}

// The Help menu's texts lie beside the program as it opens them: Shift-JIS
// (the Readme is its users', in Japanese) with CR LF, every byte a character.
TEST_F(Program, HelpTextsBesideItAreShiftJisWithCrLf)
{
    const std::string folder = ProgramPath().substr(0, ProgramPath().rfind('\\') + 1);
    for (const char* name : {"Keys.txt", "History.txt", "Readme.txt"}) {
        const std::string text = ReadFileBytes(folder + name);
        ASSERT_FALSE(text.empty()) << name;
        const vellumo::TCharCode code = vellumo::DetectCharCode(text);
        EXPECT_TRUE(code == vellumo::ccSjis || code == vellumo::ccEucOrSjis) << name << ": " << code;
        std::size_t lone = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool crlf = i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n';
            if (crlf) ++i;
            else lone += text[i] == '\r' || text[i] == '\n';
        }
        EXPECT_EQ(lone, 0u) << name << ": line ends other than CR LF";
        std::string utf8;
        bool lossy = false;
        vellumo::Cp932ToUtf8(text, utf8, lossy);
        EXPECT_FALSE(lossy) << name;
    }
}

// The tests' hooks are switched on by variables of the environment, which
// the program reads only to expand the %NAME% a user's path holds (the rule
// scripts/check-includes keeps): the program names no function that reads
// a variable by its name or the whole environment, imported or looked up.
TEST_F(Program, HoldsNoTestHook)
{
    const std::string exe = ReadFileBytes(ProgramPath());
    ASSERT_GT(exe.size(), 100000u);
    // The names of imported functions are found so: the one reader is there.
    EXPECT_NE(exe.find(std::string("ExpandEnvironmentStringsA", 26)), std::string::npos);
    for (const char* reader :
         {"GetEnvironmentVariableA", "GetEnvironmentVariableW", "GetEnvironmentStrings", "GetEnvironmentStringsA",
          "GetEnvironmentStringsW", "RtlQueryEnvironmentVariable", "RtlQueryEnvironmentVariable_U", "getenv",
          "getenv_s", "_wgetenv_s", "_dupenv_s", "_wdupenv_s", "_environ", "_wenviron", "__p__environ", "__p__wenviron"})
        EXPECT_EQ(exe.find(std::string(reader) + '\0'), std::string::npos) << reader;
}

} // namespace
} // namespace e2e
