// The preview window on pages the component rendered: zoom modes, pages by
// keys and mouse, the print request, hints, and pictures of each mode
// (build/win/preview-*.bmp).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/application_win.h"
#include "classlib/printer_win.h"
#include "printing/preview_win.h"
#include "support/modalscript_win.h"
#include "support/testprinter.h"
#include "support/windowpicture_win.h"

namespace vellumo {
namespace {

// Cuts three backslash-separated parts off the running executable's full path, the file name being
// the first of them, so that, for example, C:\p\build\win\tests\run.exe gives C:\p\build. A path
// with fewer backslashes stays whole, because find_last_of then returns npos and substr keeps the
// entire string.
std::string BuildFolder()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string p = exe;
    for (int up = 0; up < 3; ++up) p = p.substr(0, p.find_last_of('\\'));
    return p;
}

// Builds n numbered lines, each a Shift-JIS word followed by " line i" with i counting from 1. The
// count alone decides how many pages RenderDocument produces, which is why the tests choose 3, 100
// or 150.
std::vector<std::string> Lines(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("\x93\xFA\x96\x7B\x8C\xEA line " + std::to_string(i));  // 日本語
    return lines;
}

// Posts a key press and a key release to the focused window, or to the form when nothing has
// focus. The lParam 1 means a repeat count of one, and 0xC0000001 sets the previous-state and
// transition bits that mark a release. For Ctrl the thread's keyboard state is set before
// ProcessMessages, because the posted messages are handled only there and need to see Ctrl held.
// The state is cleared afterwards so the next key arrives without it.
void Key(TFormStrPreview& f, unsigned key, bool ctrl = false)
{
    HWND to = GetFocus() ? GetFocus() : f.Handle();
    if (ctrl) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
    }
    PostMessageA(to, WM_KEYDOWN, key, 1);
    PostMessageA(to, WM_KEYUP, key, 0xC0000001);
    ProcessMessages();
    if (ctrl) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = 0;
        SetKeyboardState(state);
    }
}

// A left click at the middle of the page image.
void ClickImage(TFormStrPreview& f)
{
    // MAKELPARAM puts x in the low word and y in the high word. SendMessageA handles both messages
    // before returning, so the zoom change can be checked right after the call.
    const RECT r = f.ScrollBox1.ImageRect();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(f.ScrollBox1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(f.ScrollBox1.Handle(), WM_LBUTTONUP, 0, at);
}

std::string PanelText(TFormStrPreview& f, int panel) { return f.StatusBar1.Panels(panel).Text(); }

// SetUp installs a test printer that writes to preview_test.ps and selects it by name. It then
// gives the string printer its page numbering, margins and font, and creates a visible main window
// that the preview places itself over. TearDown undoes the window part.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(testing::AddTestPrinter(testing::HostPathOf("preview_test.ps"), &error)) << error;
        printer_.Refresh();
        // If no listed name matches kTestPrinterName, the index stays where Refresh left it.
        for (std::size_t i = 0; i < printer_.Printers().size(); ++i)
            if (printer_.Printers()[i] == testing::kTestPrinterName) printer_.SetPrinterIndex(static_cast<int>(i));
        sp_.SetFirstPageNumber(1);
        sp_.SetStartPage(1);
        sp_.SetMarginLeft(20);
        sp_.SetMarginTop(20);
        TFont font;
        font.SetName("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ ゴシック
        font.SetSize(20);
        sp_.SetFont(&font);
        // This rectangle (720 by 640 at 20,20) is what the first test expects the preview window
        // to cover exactly.
        main_ = CreateWindowA("STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 720, 640, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        SetMainWindow(main_);
    }
    void TearDown() override
    {
        // The window is unregistered before it is destroyed, so no code is left holding a handle
        // to a window that is gone.
        SetMainWindow(nullptr);
        DestroyWindow(main_);
    }
    void Render(int lines)
    {
        // An ASSERT inside a helper returns only from Render, so each caller checks the page count
        // again with its own ASSERT.
        ASSERT_TRUE(sp_.RenderDocument(Lines(lines), pages_, kCaptionPreviewing));
    }

    // printer_ is declared before sp_ because sp_ is built from its address, and members are
    // initialised in declaration order.
    TPrinter printer_;
    TStringsPrinter sp_{&printer_};
    TMetaFileList pages_;
    HWND main_ = nullptr;
};

TEST_F(PreviewWindow, OpensOnPageOneAsAWholePageOverTheMainWindow)
{
    Render(100);
    ASSERT_GE(pages_.Count(), 2);
    bool seen = false;
    // The script runs while the preview is shown modally. Setting mrCancel closes it, so
    // ShowPrintPreview returns false, and seen proves the checks ran at all.
    testing::TScript script([&](TForm& form) {
        auto& f = dynamic_cast<TFormStrPreview&>(form);
        seen = true;
        EXPECT_EQ(f.Caption(), kPreviewCaption);
        const auto programIcon = reinterpret_cast<LRESULT>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
        ASSERT_NE(programIcon, 0);
        for (WPARAM which : {ICON_BIG, ICON_SMALL})
            EXPECT_EQ(SendMessageA(f.Handle(), WM_GETICON, which, 0), programIcon) << "the program's, not the system's";
        RECT r, main;
        GetWindowRect(f.Handle(), &r);
        GetWindowRect(main_, &main);
        EXPECT_TRUE(EqualRect(&r, &main));
        EXPECT_EQ(f.PageIndex(), 0);
        EXPECT_EQ(f.Zoom(), pzWholePage);
        EXPECT_FALSE(f.btPageAll.Enabled());
        EXPECT_TRUE(f.btPageWidth.Enabled());
        EXPECT_FALSE(f.btTop.Enabled());
        EXPECT_FALSE(f.btBack.Enabled());
        EXPECT_TRUE(f.btNext.Enabled());
        // The counter pads both numbers, as in "  1/  3" for page one of three.
        EXPECT_EQ(PanelText(f, 1), "  1/  " + std::to_string(pages_.Count()));
        // The whole page stands in the box, centred across, white with ink on it.
        const RECT image = f.ScrollBox1.ImageRect();
        RECT box;
        GetClientRect(f.ScrollBox1.Handle(), &box);
        // The whole-page image is as tall as the box minus 4 pixels and minus a horizontal scroll
        // bar's height.
        EXPECT_EQ(image.bottom - image.top, f.ScrollBox1.Height() - 4 - GetSystemMetrics(SM_CYHSCROLL));
        // The gap on the left matches the gap on the right, within one pixel for an odd leftover
        // width.
        EXPECT_NEAR(image.left, box.right - image.right, 1);
        TBitmap& pic = f.ScrollBox1.Picture();
        // GdiFlush makes sure pending drawing reaches the bitmap before its pixels are read; the
        // alpha byte is masked off before comparing with white.
        GdiFlush();
        int ink = 0;
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x) ink += (pic.ScanLine(y)[x] & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(ink, 0);
        EXPECT_EQ(pic.ScanLine(0)[0] & 0xFFFFFF, 0xFFFFFFu);  // the margin
        // Every caption fits its button, and the row fits a window of 520 pixels.
        for (int b = 0; b < kPreviewButtonCount; ++b) {
            TButton& button = f.Button(static_cast<TPreviewButton>(b));
            std::string text;
            for (char c : button.Caption())
                if (c != '&') text += c;
            HDC dc = GetDC(button.Handle());
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(button.Handle(), WM_GETFONT, 0, 0)));
            SIZE size{};
            GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
            SelectObject(dc, old);
            ReleaseDC(button.Handle(), dc);
            EXPECT_LE(size.cx, button.Width() - 8) << text;
            EXPECT_LE(button.Left() + button.Width(), 512) << text;
        }
        // The hint of the button under the mouse goes to the status bar.
        SendMessageA(f.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(f.btNext.Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(Application().Hint(), "\x8E\x9F\x82\xCC\x83\x79\x81\x5B\x83\x57\x82\xD6");  // 次のページへ
        EXPECT_EQ(PanelText(f, 0), Application().Hint());
        form.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ShowPrintPreview(sp_, pages_, true));
    EXPECT_TRUE(seen);
    // Once the preview has closed, the application hint is empty again.
    EXPECT_EQ(Application().Hint(), "");
}

TEST_F(PreviewWindow, PagesByKeysAndButtonsZoomByClicksAndPictures)
{
    Render(150);
    const int count = pages_.Count();
    ASSERT_GE(count, 3);
    testing::TScript script([&](TForm& form) {
        auto& f = dynamic_cast<TFormStrPreview&>(form);
        // Focus starts on btNext so that, once the last page disables that button, the test can
        // check where focus went.
        f.btNext.SetFocus();
        Key(f, VK_NEXT);
        EXPECT_EQ(f.PageIndex(), 1);
        Key(f, VK_END, true);
        EXPECT_EQ(f.PageIndex(), count - 1);
        EXPECT_FALSE(f.btNext.Enabled());
        EXPECT_EQ(GetFocus(), f.btPageWidth.Handle());  // off the disabled button
        Key(f, VK_NEXT);  // nothing after the last page
        EXPECT_EQ(f.PageIndex(), count - 1);
        EXPECT_EQ(PanelText(f, 1), PreviewPageCounter(count - 1, count));
        Key(f, VK_PRIOR);
        EXPECT_EQ(f.PageIndex(), count - 2);
        Key(f, VK_HOME, true);
        EXPECT_EQ(f.PageIndex(), 0);
        SendMessageA(f.btEnd.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(f.PageIndex(), count - 1);
        SendMessageA(f.btTop.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(f.PageIndex(), 0);

        // A click on the page: whole page -> page width -> 100 % -> whole page.
        const char* names[] = {"preview-wholepage", "preview-pagewidth", "preview-100"};
        const TPreviewZoom modes[] = {pzWholePage, pzPageWidth, pzActualSize};
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(f.Zoom(), modes[m]);
            EXPECT_FALSE(f.Button(m == 0 ? bnPageAll : m == 1 ? bnPageWidth : bnPage100).Enabled());
            RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            ProcessMessages();
            testpictures::TPicture pic;
            const std::string path = BuildFolder() + "\\" + names[m] + ".bmp";
            EXPECT_TRUE(testpictures::SaveWindowPicture(f.Handle(), path, pic)) << path;
            std::printf("picture: %s\n", path.c_str());
            ClickImage(f);
        }
        EXPECT_EQ(f.Zoom(), pzWholePage);
        // 100 % is the paper at the screen's size: larger than the box, so it scrolls.
        SendMessageA(f.btPage100.Handle(), BM_CLICK, 0, 0);
        // At 100 % the image width is the screen-to-printer ratio times the page width plus the
        // left and right printer offsets, rounded half to even.
        EXPECT_EQ(f.Image().Width, RoundHalfEven(sp_.ScreenToPrinterRatio() *
                                                 (pages_.Items(0).Width() + sp_.PrinterOffsets().Left +
                                                  sp_.PrinterOffsets().Right)));
        SendMessageA(f.ScrollBox1.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
        EXPECT_GT(f.ScrollBox1.ScrollY(), 0);
        // Escape closes the preview without asking to print, so ShowPrintPreview returns false.
        Key(f, VK_ESCAPE);
    });
    EXPECT_FALSE(ShowPrintPreview(sp_, pages_, true));
}

TEST_F(PreviewWindow, OnePageTooLittleRoomAndThePrintButton)
{
    Render(3);
    ASSERT_EQ(pages_.Count(), 1);
    int runs = 0;
    // Every run after the first only presses Print. That covers the second ShowPrintPreview call
    // and the preview opened by PreviewStrings.
    testing::TScript script([&](TForm& form) {
        auto& f = dynamic_cast<TFormStrPreview&>(form);
        if (++runs > 1) {
            SendMessageA(f.btPrint.Handle(), BM_CLICK, 0, 0);
            return;
        }
        for (TButton* b : {&f.btTop, &f.btBack, &f.btNext, &f.btEnd}) EXPECT_FALSE(b->Enabled());
        Key(f, VK_NEXT);
        EXPECT_EQ(f.PageIndex(), 0);
        // Too small for a scroll bar: no image until the window grows again.
        SetWindowPos(f.Handle(), nullptr, 0, 0, 300, 60, SWP_NOMOVE | SWP_NOZORDER);
        ProcessMessages();
        EXPECT_TRUE(f.Image().TooSmall);
        EXPECT_TRUE(f.ScrollBox1.Picture().Empty());
        EXPECT_EQ(f.Zoom(), pzWholePage);
        SetWindowPos(f.Handle(), nullptr, 0, 0, 500, 500, SWP_NOMOVE | SWP_NOZORDER);
        ProcessMessages();
        EXPECT_FALSE(f.ScrollBox1.Picture().Empty());
        SendMessageA(f.btPrint.Handle(), BM_CLICK, 0, 0);
        EXPECT_TRUE(f.PrintRequested());
    });
    // The first run pressed Print with the flag true, so the preview reports a print request.
    EXPECT_TRUE(ShowPrintPreview(sp_, pages_, true));
    // From the print dialog's own preview the button only closes.
    EXPECT_FALSE(ShowPrintPreview(sp_, pages_, false));
    // PreviewStrings reports through the sink set on sp_, which records whether Print was pressed.
    TPreviewWindowSink sink;
    sp_.PreviewSink = &sink;
    EXPECT_TRUE(sp_.PreviewStrings(Lines(3), true));
    EXPECT_TRUE(sink.PrintRequested);
}

TEST_F(PreviewWindow, AMaximizedMainWindowGivesAMaximizedPreview)
{
    Render(3);
    // The main window is maximised before the preview opens, and the preview is expected to follow
    // it; the return value is not checked here.
    ShowWindow(main_, SW_MAXIMIZE);
    testing::TScript script([&](TForm& form) {
        EXPECT_TRUE(IsZoomed(form.Handle()));
        form.SetModalResult(mrCancel);
    });
    ShowPrintPreview(sp_, pages_, false);
}

} // namespace
} // namespace vellumo
