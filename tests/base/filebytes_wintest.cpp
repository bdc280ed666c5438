#include <gtest/gtest.h>

#include <windows.h>

#include "base/filebytes.h"
#include "base/inifile.h"
#include "support/tempfolder.h"
#include "support/unixside_win.h"

using namespace vellumo;

namespace {

std::string TempPath()
{
    char buf[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(MAX_PATH, buf);
    return std::string(buf, n);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = fd.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

// "表示" (95 5C 8E A6): the first trail byte is 5C, the code of "\".
TEST(FileBytesWin, AnsiPathsWithTrailByte5C)
{
    const std::string folder = TempPath() + "vellumo_\x95\x5C\x8E\xA6_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\\x90\xDD\x92\xE8.ini";  // "設定.ini"
    EXPECT_EQ(ExtractFileDir(path), folder);

    TMemIniFile ini(path);
    ini.WriteString("\x95\x5C", "k", "\x95\x5C");
    ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorText();
    ini.WriteString("\x95\x5C", "k", "again");
    ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorText();  // replaces the existing file
    EXPECT_EQ(TMemIniFile(path).ReadString("\x95\x5C", "K", ""), "again");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"\x90\xDD\x92\xE8.ini"});

    // A hidden settings file stays hidden after a rewrite.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(ReplaceFileBytes(path, "[A]\r\n"));
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_TRUE(CreateFileBytes(folder + "\\k.kwd", "a\r\n"));
    EXPECT_FALSE(CreateFileBytes(folder + "\\k.kwd", "b\r\n"));
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(folder + "\\k.kwd", bytes), TReadStatus::Ok);
    EXPECT_EQ(bytes, "a\r\n");

    DeleteFileA(path.c_str());
    DeleteFileA((folder + "\\k.kwd").c_str());
    EXPECT_TRUE(RemoveDirectoryA(folder.c_str()));
}

// A file another program holds open without sharing exists but cannot be
// read: readers get nothing, and a rewrite must not replace it.
TEST(FileBytesWin, ALockedFileIsUnreadableAndNotReplaced)
{
    const std::string path = TempPath() + "vellumo_locked_" + std::to_string(GetCurrentProcessId()) + ".ini";
    ASSERT_TRUE(ReplaceFileBytes(path, "[Other]\r\nkeep=1\r\n"));
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path, bytes), TReadStatus::Failed);
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.ReadFailed());
    ini.WriteString("Option", "StatusBar", "1");
    EXPECT_FALSE(ini.UpdateFile());
    CloseHandle(lock);
    ASSERT_EQ(ReadFileBytes(path, bytes), TReadStatus::Ok);
    EXPECT_EQ(bytes, "[Other]\r\nkeep=1\r\n");
    DeleteFileA(path.c_str());
}

// The folder given by another drive letter than its final path (Z: reaches
// the host's root, the temporary folder is on C:): the program's own file is
// still removed there, and a link named as one still is not.
TEST(FileBytesWin, DeletePlainFileWhereTheFolderIsSpelledAnotherWay)
{
    vellumo::testing::TTempFolder dir;
    const std::string unix = vellumo::testing::UnixPath(dir.Path());
    if (unix.empty() || GetFileAttributesA("Z:\\") == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no Z: drive";
    std::string viaZ = "Z:" + unix;
    for (char& c : viaZ)
        if (c == '/') c = '\\';
    ASSERT_TRUE(ReplaceFileBytes(dir.File("own.tmp"), "own"));
    ASSERT_TRUE(ReplaceFileBytes(dir.File("user.txt"), "user"));
    ASSERT_TRUE(PathExists(viaZ + "\\own.tmp"));
    // A link beside it that points at the user's file, made on the host.
    vellumo::testing::RunOnHost("/bin/ln", {"-s", "user.txt", unix + "/link.tmp"});
    for (int i = 0; i < 500 && !PathExists(dir.File("link.tmp")); ++i) Sleep(10);  // the host's program outlives the wait
    const bool linked = PathExists(dir.File("link.tmp"));

    EXPECT_TRUE(DeletePlainFile(viaZ + "\\own.tmp"));
    EXPECT_FALSE(PathExists(dir.File("own.tmp")));
    if (linked) {
        for (const std::string& link : {viaZ + "\\link.tmp", dir.File("link.tmp")}) EXPECT_FALSE(DeletePlainFile(link)) << link;
        EXPECT_TRUE(PathExists(dir.File("link.tmp")));
        std::string bytes;
        ASSERT_EQ(ReadFileBytes(dir.File("user.txt"), bytes), TReadStatus::Ok);
        EXPECT_EQ(bytes, "user");
        // Removed on the host: the folder's removal cannot take a dangling link.
        vellumo::testing::RunOnHost("/bin/rm", {unix + "/link.tmp"});
        for (int i = 0; i < 500 && PathExists(dir.File("link.tmp")); ++i) Sleep(10);
    }
}

} // namespace
