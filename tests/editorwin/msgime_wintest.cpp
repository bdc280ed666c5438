// The editor with a fake input method in the system's place: composition
// results, the composition window and reconversion requests.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "classlib/ime_win.h"
#include "editor/editorhost.h"
#include "editor/imereq_win.h"
#include "editor_support_win.h"

namespace vellumo::testing {
namespace {

// Answers from a script and records what the editor asked of it.
class TFakeIme final : public IInputMethod {
public:
    // The ANSI text handed back for GCS_RESULTSTR requests; tests set it before sending
    // WM_IME_COMPOSITION.
    std::string Result;       // GCS_RESULTSTR
    std::string Composition;  // GCS_COMPSTR
    bool Reconvert = false;   // takes reconversion strings
    // Each composition window position the editor asks for, in order; tests clear it before an
    // action and read back() for the latest.
    std::vector<POINT> Windows;
    // Contexts rises on each GetContext and falls on each ReleaseContext, so zero after a message
    // means every context taken was given back; Completes counts only NI_COMPOSITIONSTR
    // notifications with CPS_COMPLETE.
    int Contexts = 0, Completes = 0;

    HIMC GetContext(HWND) override
    {
        ++Contexts;
        // The fake never looks at the handle it is given back, so any fixed non-null value serves.
        return reinterpret_cast<HIMC>(static_cast<std::intptr_t>(0x1234));
    }
    void ReleaseContext(HWND, HIMC) override { --Contexts; }
    // Follows the two-call pattern: a null buffer asks for the size in bytes, otherwise at most
    // `bytes` are copied with no terminator and the count copied is returned; an index other than
    // the two scripted ones reads the empty string, so its size is 0.
    LONG GetCompositionStringA(HIMC, DWORD index, void* buffer, DWORD bytes) override
    {
        const std::string& s = index == GCS_RESULTSTR ? Result : index == GCS_COMPSTR ? Composition : empty_;
        if (!buffer) return static_cast<LONG>(s.size());
        const DWORD n = std::min<DWORD>(bytes, static_cast<DWORD>(s.size()));
        std::memcpy(buffer, s.data(), n);
        return static_cast<LONG>(n);
    }
    bool SetCompositionWindow(HIMC, const COMPOSITIONFORM& f) override
    {
        Windows.push_back(f.ptCurrentPos);
        return true;
    }
    bool SetCompositionFontA(HIMC, const LOGFONTA&) override { return true; }
    bool NotifyIME(HIMC, DWORD action, DWORD index, DWORD) override
    {
        if (action == NI_COMPOSITIONSTR && index == CPS_COMPLETE) ++Completes;
        return true;
    }
    DWORD GetProperty(HKL, DWORD index) override
    {
        // Reports SCS_CAP_SETRECONVERTSTRING only while Reconvert is set, which is how the tests
        // switch between the registered reconversion message and WM_IME_REQUEST.
        return index == IGP_SETCOMPSTR && Reconvert ? SCS_CAP_SETRECONVERTSTRING : 0;
    }
    bool SetCompositionStringA(HIMC, DWORD, void*, DWORD) override { return true; }
    bool SetCompositionStringW(HIMC, DWORD, void*, DWORD) override { return true; }
    UINT GetDescriptionA(HKL, char*, UINT) override { return 0; }
    HWND GetDefaultIMEWnd(HWND) override { return nullptr; }
    bool SetOpenStatus(HIMC, bool) override { return true; }

private:
    std::string empty_;
};

// SetUp installs the fake before the editor is made, so the editor's first context already comes
// from it; TearDown drops focus and destroys the editor before putting the old input method back,
// so calls made while the editor goes away still reach the fake, then clears ImeReConv for the
// next test.
class EditorIme : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = SetInputMethod(&ime_);
        e_ = MakeFocusedEditor(400, 200);
        h_ = e_->Handle();
    }
    void TearDown() override
    {
        SetFocus(nullptr);
        e_.reset();
        SetInputMethod(old_);
        EditorHostValues().ImeReConv = false;
    }
    std::string Text()
    {
        // Holds at most 255 bytes plus the terminator, enough for the short texts these tests set.
        char buf[256] = {};
        SendMessageA(h_, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return buf;
    }

    TFakeIme ime_;
    IInputMethod* old_ = nullptr;
    std::unique_ptr<TTestEditor> e_;
    HWND h_ = nullptr;
};

TEST_F(EditorIme, AResultIsInsertedOnceAndTheKeysTypedNextAreKept)
{
    ASSERT_TRUE(e_->Focused());
    SendMessageA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ab"));
    SendMessageA(h_, EM_SETSEL, 1, 1);
    ime_.Result = "\x93\xFA\x96\x7B\x8C\xEA";  // three double-byte characters
    // GCS_RESULTREADSTR rides along with the result flag; the insertion must still happen once.
    SendMessageA(h_, WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
    PumpMessages();
    EXPECT_EQ(Text(), "a\x93\xFA\x96\x7B\x8C\xEA" "b");
    // The next keys are not eaten by a count of characters still expected.
    SendMessageA(h_, WM_CHAR, 'x', 0);
    // Posted, not sent: the pair reaches the editor as two queued WM_CHAR messages, lead byte
    // first, dispatched by the pump below.
    PostMessageA(h_, WM_CHAR, 0x82, 0);
    PostMessageA(h_, WM_CHAR, 0xA0, 0);
    PumpMessages();
    EXPECT_EQ(Text(), "a\x93\xFA\x96\x7B\x8C\xEA" "x\x82\xA0" "b");
    // Read-only: nothing typed; a composition without a result types nothing.
    SendMessageA(h_, WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    e_->SetReadOnly(true);
    // Result still holds the three characters here; read-only mode alone must keep them out.
    SendMessageA(h_, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    e_->SetReadOnly(false);
    EXPECT_EQ(Text(), "a\x93\xFA\x96\x7B\x8C\xEA" "x\x82\xA0" "b");
    EXPECT_EQ(ime_.Contexts, 0) << "every context released";
}

TEST_F(EditorIme, TheCompositionWindowFollowsTheCaret)
{
    SendMessageA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc\r\n\x82\xA0xyz"));
    // Offsets 0 and 2 lie on the first row, 5 is the start of the second row after CR LF, 7
    // follows the double-byte pair and 9 is the end of the text.
    for (int offset : {0, 2, 5, 7, 9}) {
        ime_.Windows.clear();
        SendMessageA(h_, EM_SETSEL, offset, offset);
        ASSERT_FALSE(ime_.Windows.empty()) << offset;
        // EM_POSFROMCHAR packs x in the low word and y in the high word, each read as a signed
        // short.
        const LRESULT pos = SendMessageA(h_, EM_POSFROMCHAR, offset, 0);
        EXPECT_EQ(ime_.Windows.back().x, static_cast<short>(LOWORD(pos))) << offset;
        EXPECT_EQ(ime_.Windows.back().y, static_cast<short>(HIWORD(pos))) << offset;
    }
    // While a key repeats the window waits, and follows when the key is let go.
    SendMessageA(h_, EM_SETSEL, 0, 0);
    ime_.Windows.clear();
    // Bit 30 set marks the key as already down, an auto-repeat, so the window position must not be
    // sent yet although the caret moves.
    SendMessageA(h_, WM_KEYDOWN, VK_RIGHT, 1 | (1 << 30));
    SendMessageA(h_, WM_KEYDOWN, VK_RIGHT, 1 | (1 << 30));
    EXPECT_TRUE(ime_.Windows.empty());
    // Bits 30 and 31 mark a release of a key that was down; only now is one position sent.
    SendMessageA(h_, WM_KEYUP, VK_RIGHT, 1 | (3u << 30));
    ASSERT_EQ(ime_.Windows.size(), 1u);
    // Two Right presses from offset 0 put the caret at column 2, so x is the text's left edge plus
    // two cells.
    EXPECT_EQ(ime_.Windows.back().x, e_->GetTextLeft() + 2 * e_->CellWidth());
    // A click completes a composition first, unless the settings say otherwise.
    const int before = ime_.Completes;
    SendMessageA(h_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(e_->GetTextLeft() + 1, e_->GetTextTop() + 1));
    SendMessageA(h_, WM_LBUTTONUP, 0, MAKELPARAM(e_->GetTextLeft() + 1, e_->GetTextTop() + 1));
    EXPECT_EQ(ime_.Completes, before + 1);
    // With this setting the click must leave the composition alone, so the count stays at before +
    // 1.
    EditorHostValues().NoLButtonImeEnter = true;
    SendMessageA(h_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(e_->GetTextLeft() + 1, e_->GetTextTop() + 1));
    SendMessageA(h_, WM_LBUTTONUP, 0, MAKELPARAM(e_->GetTextLeft() + 1, e_->GetTextTop() + 1));
    EditorHostValues().NoLButtonImeEnter = false;
    EXPECT_EQ(ime_.Completes, before + 1);
}

TEST_F(EditorIme, BeforeXpTheCaretHidesWhileTheCandidateListIsOpen)
{
    const int base = e_->CaretHideCount();
    SendMessageA(h_, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
    EXPECT_EQ(e_->CaretHideCount(), base) << "the system does it from XP on";
    EditorHostValues().IsWinXPOrLater = false;
    // Two openings hide the caret once and two closings show it once, so the count goes back to
    // base rather than below it.
    SendMessageA(h_, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
    SendMessageA(h_, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
    EXPECT_EQ(e_->CaretHideCount(), base + 1);
    SendMessageA(h_, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
    SendMessageA(h_, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
    EXPECT_EQ(e_->CaretHideCount(), base);
    EditorHostValues().IsWinXPOrLater = true;
}

// Without word wrap the caret stops at column 8000: on every road that
// types, what it could not step past is refused with a beep (typed anyway,
// it would end up after the text typed next). Plain keys are tried in
// msginput_wintest.cpp. Tab stops every 4 columns.
TEST_F(EditorIme, EveryRoadThatTypesStopsWhereTheCaretStops)
{
    const std::string x(8000, 'x'), blanks(9000, ' ');
    // Each byte is cast to unsigned char first so that bytes from 0x80 up reach WM_CHAR as 0x80 to
    // 0xFF and not as negative values.
    auto chars = [this](std::string keys) {
        return [this, keys] {
            for (char c : keys) SendMessageA(h_, WM_CHAR, static_cast<unsigned char>(c), 1);
        };
    };
    // Bit flags for TCase::options, read once per case in the loop below.
    enum : unsigned { kSoftTab = 1, kOverwrite = 2, kIndent = 4, kTabIndent = 8 };
    struct TCase {
        const char* road;
        std::string text;
        int caret;  // character offset
        unsigned options;
        std::function<void()> type;
        std::string after;
        std::size_t beeps;
    };
    const TCase cases[] = {
        {"a pair straddling the limit", x.substr(1), 7999, 0, chars("\x82\xA0" "a"), x.substr(1) + "\x82\xA0", 1},
        {"WM_IME_CHAR", x, 8000, 0, [this] { SendMessageA(h_, WM_IME_CHAR, 0x82A0, 1); }, x, 1},
        {"WM_UNICHAR", x.substr(1), 7999, 0,
         [this] {
             SendMessageA(h_, WM_UNICHAR, 'a', 1);
             SendMessageA(h_, WM_UNICHAR, 'b', 1);
         },
         x.substr(1) + "a", 1},
        {"the input method's result", x.substr(2), 7998, 0,
         [this] {
             ime_.Result = "\x82\xA0\x82\xA2";
             SendMessageA(h_, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
         },
         x.substr(2) + "\x82\xA0", 1},
        {"TAB", x.substr(4), 7996, 0, chars("\t\t"), x.substr(4) + "\t", 1},
        {"soft TAB", x.substr(2), 7998, kSoftTab, chars("\t\t"), x.substr(2) + "  ", 1},
        {"overwrite", x + x, 7999, kOverwrite, chars("ab"), x.substr(1) + "a" + x, 1},
        // An empty line takes the indentation of the line above.
        {"Return's indentation", blanks + "\r\n\r\nend", 9002, kIndent, chars("\r"),
         blanks + "\r\n\r\n" + std::string(8000, ' ') + "\r\nend", 1},
        {"Return's indentation in TABs", blanks + "\r\n\r\nend", 9002, kIndent | kTabIndent, chars("\r"),
         blanks + "\r\n\r\n" + std::string(2000, '\t') + "\r\nend", 1},
    };
    // The tab case depends on this: 7996 x's and a TAB reach column 8000, so a second TAB is
    // refused with one beep; in TAB indentation 2000 TABs make the 8000 columns.
    e_->Caret().SetTabSpaceCount(4);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.road);
        // Every option is set again for each case so one case's settings never carry into the
        // next.
        e_->Caret().SetSoftTab((c.options & kSoftTab) != 0);
        e_->Caret().SetAutoIndent((c.options & kIndent) != 0);
        e_->Caret().SetPrevSpaceIndent((c.options & kIndent) != 0);
        e_->Caret().SetTabIndent((c.options & kTabIndent) != 0);
        e_->SetOverWrite((c.options & kOverwrite) != 0);
        SendMessageA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
        SendMessageA(h_, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
        // A recorder per case, so the beep count compared below belongs to this case alone.
        TMsgRecorder rec;
        c.type();
        PumpMessages();
        const std::string text = e_->Lines().Text();
        // Compared with EXPECT_TRUE so that a failure prints the size and 20 bytes near the limit
        // instead of two strings of thousands of bytes.
        EXPECT_TRUE(text == c.after) << text.size() << " bytes, " << text.substr(std::min<std::size_t>(text.size(), 7990), 20);
        EXPECT_EQ(rec.beeps.size(), c.beeps);
    }
    e_->SetOverWrite(false);
    e_->Caret().SetAutoIndent(false);
}

// Reads the i-th 4-byte field of a record in native byte order; the caller keeps 4 * i + 4 within
// the vector.
std::uint32_t Field(const std::vector<unsigned char>& b, int i)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + 4 * i, 4);
    return v;
}

TEST_F(EditorIme, ReconversionRequestsAreAnsweredOnlyIntoRecordsThatHoldTheText)
{
    EditorHostValues().ImeReConv = true;
    SendMessageA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xx\x93\xFA\x96\x7Byy"));
    // The selection covers exactly the two double-byte characters between "xx" and "yy".
    SendMessageA(h_, EM_SETSEL, 2, 6);
    const UINT reconvert = ReconvertMessages().Reconvert;
    ASSERT_NE(reconvert, 0u);
    // The registered message: the wide form, 32 + 2 x (2 characters + blank).
    const LRESULT size = SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, 0);
    ASSERT_EQ(size, 38);
    // Filled with 0xEE so that any byte written outside the answer shows up.
    std::vector<unsigned char> rec(64, 0xEE);
    // One byte short of 38: the request must fail with 0 and leave every byte after the size field
    // unchanged.
    const std::uint32_t small = 37;
    std::memcpy(rec.data(), &small, 4);
    EXPECT_EQ(SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(rec.data())), 0);
    for (std::size_t i = 4; i < rec.size(); ++i) ASSERT_EQ(rec[i], 0xEE) << i;
    const std::uint32_t fits = 38;
    std::memcpy(rec.data(), &fits, 4);
    EXPECT_EQ(SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(rec.data())), 38);
    // The third field of the header, the string length, counts the two characters and the blank.
    EXPECT_EQ(Field(rec, 2), 3u);
    // The string begins at byte 32, directly after the 8-field header.
    EXPECT_EQ(rec[32] | (rec[33] << 8), 0x65E5);
    // Byte 38 lies past the declared size and must keep its fill.
    EXPECT_EQ(rec[38], 0xEE);
    EXPECT_EQ(SendMessageA(h_, reconvert, IMR_COMPOSITIONWINDOW, 0), 0);
    // The caret went to the selection's start.
    DWORD start = 0, end = 0;
    SendMessageA(h_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    // An input method that takes reconversion strings asks with WM_IME_REQUEST, ANSI form.
    ime_.Reconvert = true;
    // The ANSI form is 32 header bytes, the 4 bytes of the two characters and 1 blank: 37.
    EXPECT_EQ(SendMessageA(h_, WM_IME_REQUEST, IMR_RECONVERTSTRING, 0), 37);
    // With the input method taking reconversion strings itself, the registered message is no
    // longer answered.
    EXPECT_EQ(SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, 0), 0);
    // Not answered read-only, without a selection or with the setting off.
    e_->SetReadOnly(true);
    EXPECT_EQ(SendMessageA(h_, WM_IME_REQUEST, IMR_RECONVERTSTRING, 0), 0);
    e_->SetReadOnly(false);
    EditorHostValues().ImeReConv = false;
    EXPECT_EQ(SendMessageA(h_, WM_IME_REQUEST, IMR_RECONVERTSTRING, 0), 0);
}

// Runs the second process and pumps this thread's messages until it ends
// (its send is answered inside the pump); its exit code, or -1.
int RunSender(HWND window, const void* record, const char* how, const char* which)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path = exe;
    // The sender program is looked for beside this test program.
    path = path.substr(0, path.find_last_of('\\') + 1) + "reconv_sender.exe";
    char cmd[512];
    // The window handle and the record address travel as hexadecimal numbers, then the mode and
    // the request kind.
    std::snprintf(cmd, sizeof cmd, "\"%s\" %llx %llx %s %s", path.c_str(),
                  static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)),
                  static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(record)), how, which);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    // Waits at most 20 seconds; waking on input as well as on process exit lets PumpMessages
    // answer the sender's cross-process send, which would otherwise wait on this thread.
    const DWORD until = GetTickCount() + 20000;
    while (GetTickCount() < until &&
           MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0)
        PumpMessages();
    DWORD code = 0;
    // Counts as ended only when the process has finished and its exit code could be read;
    // otherwise -1 is returned.
    const bool ended = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // What it posted is dispatched now.
    for (int i = 0; i < 5; ++i) {
        PumpMessages();
        Sleep(20);
    }
    return ended ? static_cast<int>(code) : -1;
}

TEST_F(EditorIme, ReconversionRequestsFromOtherThreadsAndProcessesTouchNothing)
{
    EditorHostValues().ImeReConv = true;
    SendMessageA(h_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xx\x93\xFA\x96\x7Byy"));
    SendMessageA(h_, EM_SETSEL, 2, 6);
    const UINT reconvert = ReconvertMessages().Reconvert;
    // A record that would take the answer, were it trusted.
    std::vector<unsigned char> rec(256, 0xEE);
    // A declared size of 200 leaves room for the 38-byte answer, so a write would not be stopped
    // by the size check.
    const std::uint32_t room = 200;
    std::memcpy(rec.data(), &room, 4);
    const std::vector<unsigned char> untouched = rec;

    // Another thread of this process: neither the size nor the record is given.
    std::atomic<LRESULT> sizeAnswer{-1}, recordAnswer{-1};
    std::thread other([&] {
        sizeAnswer = SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, 0);
        recordAnswer = SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(rec.data()));
    });
    const DWORD until = GetTickCount() + 10000;
    // A send from another thread is handled only while this thread pumps, so the loop runs until
    // the second reply arrives or 10 seconds pass.
    while (recordAnswer == -1 && GetTickCount() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    other.join();
    EXPECT_EQ(sizeAnswer, 0);
    EXPECT_EQ(recordAnswer, 0);
    EXPECT_EQ(rec, untouched);

    // Another process, sending or posting each request kind with an address of
    // this process: nothing is written there...
    for (const char* which : {"reconvert", "atok"}) {
        EXPECT_EQ(RunSender(h_, rec.data(), "send", which), 0) << which;
        EXPECT_EQ(RunSender(h_, rec.data(), "post", which), 0) << which;
        EXPECT_EQ(rec, untouched) << which;
    }
    // The request kind is tried only once the input method reports that it takes reconversion
    // strings.
    ime_.Reconvert = true;
    EXPECT_EQ(RunSender(h_, rec.data(), "send", "request"), 0);
    EXPECT_EQ(RunSender(h_, rec.data(), "post", "request"), 0);
    EXPECT_EQ(rec, untouched);
    ime_.Reconvert = false;

    // ...and nothing is read: a guard page loses its guard at the first touch.
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    // The first access of any kind to a guard page clears PAGE_GUARD, so the flag still being set
    // afterwards proves nothing read the page.
    void* guarded = VirtualAlloc(nullptr, info.dwPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD);
    ASSERT_NE(guarded, nullptr);
    EXPECT_EQ(RunSender(h_, guarded, "send", "reconvert"), 0);
    EXPECT_EQ(RunSender(h_, guarded, "post", "atok"), 0);
    MEMORY_BASIC_INFORMATION mbi{};
    ASSERT_NE(VirtualQuery(guarded, &mbi, sizeof mbi), 0u);
    EXPECT_NE(mbi.Protect & PAGE_GUARD, 0u);
    VirtualFree(guarded, 0, MEM_RELEASE);

    // The editor's own thread is still answered.
    EXPECT_EQ(SendMessageA(h_, reconvert, IMR_RECONVERTSTRING, 0), 38);
}

} // namespace
} // namespace vellumo::testing
