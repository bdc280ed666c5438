/*
 * Shows printed pages in a modal window with a button panel, a scroll box holding one rendered
 * page, and a status bar. ShowPrintPreview builds the form, shows page 0 and runs it modally; its
 * result is whether Print was pressed while printing is allowed. index_ and zoom_ link page and
 * zoom changes: a page change redraws at the current zoom, and a zoom change sizes the box's
 * picture, draws the page's metafile into it, centres it and updates which buttons are enabled.
 * Keys reach the form through the application's shortcut handler, which is installed on show and
 * removed on hide and on destruction.
 */
#include "printing/preview_win.h"

#include <algorithm>
#include <array>

#include "classlib/application_win.h"
#include "classlib/hinttext.h"
#include "classlib/screen_win.h"

namespace vellumo {

const char* const kPreviewCaption = "印刷プレビュー";

namespace {

// One entry per button. The caption is shown on the button, the hint goes through GetLongHint to
// the status bar, and Layout uses the width in pixels.
struct TButtonText {
    const char* Caption;
    const char* Hint;
    int Width;
};

// In the order of TPreviewButton.
constexpr TButtonText kButtons[kPreviewButtonCount] = {
    {"印刷(&P)...", "印刷ダイアログを表示", 76},
    {"ページ全体", "ページ全体を表示", 70},
    {"幅を基準", "ページ幅を基準に表示", 62},
    {"100%", "100% で表示", 46},
    {"閉じる(&C)", "印刷プレビューを閉じる", 70},
    {"<<", "先頭のページへ", 26},
    {"<", "前のページへ", 26},
    {">", "次のページへ", 26},
    {">>", "最後のページへ", 26},
};

// The buttons sit 4 pixels from the panel's top and are 8 pixels shorter than the panel.
constexpr int kPanelHeight = 32;
constexpr int kLineStep = 16;  // a scroll bar's arrow

} // namespace

// ---- the scroll box

TPreviewBox::TPreviewBox()
{
    // This colour fills the area around the page in Paint.
    SetColor(clAppWorkSpace);
    SetTabStop(false);
    SetCaptureMouse(false);
}

void TPreviewBox::CreateParams(TCreateParams& p)
{
    TCustomControl::CreateParams(p);
    p.ClassName = "TPreviewBox";
    p.Style |= WS_HSCROLL | WS_VSCROLL;
    // The client edge is the border that UpdateScrollBars and Room remove as 4 pixels from the
    // width and the height.
    p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TPreviewBox::SetImage(int width, int height)
{
    // Negative sizes become 0. An empty picture is not cleared, and ImageRect then reports it as
    // empty.
    width = std::max(width, 0);
    height = std::max(height, 0);
    picture_.SetSize(width, height);
    if (!picture_.Empty()) picture_.Clear(clWhite);
    // A new image starts scrolled to its top-left corner.
    scrollX_ = scrollY_ = 0;
    UpdateScrollBars();
    Invalidate();
}

void TPreviewBox::SetImagePos(int left, int top)
{
    // The page's offset inside the scrolled content is never negative, so content sizes start at
    // 0.
    imageLeft_ = std::max(left, 0);
    imageTop_ = std::max(top, 0);
    scrollX_ = scrollY_ = 0;
    UpdateScrollBars();
    Invalidate();
}

RECT TPreviewBox::ImageRect() const
{
    // With no picture the rect is empty, so clicks and the cursor check never hit the page.
    if (picture_.Empty()) return RECT{0, 0, 0, 0};
    // Moves the page from content coordinates to client coordinates by subtracting the scroll
    // position.
    const int x = imageLeft_ - scrollX_, y = imageTop_ - scrollY_;
    return RECT{x, y, x + picture_.Width(), y + picture_.Height()};
}

void TPreviewBox::UpdateScrollBars()
{
    // ShowScrollBar changes the client size, and that can come back here through Resize.
    // updatingBars_ makes that nested call return at once.
    if (!HandleAllocated() || updatingBars_) return;
    updatingBars_ = true;
    const int contentW = picture_.Empty() ? 0 : imageLeft_ + picture_.Width();
    const int contentH = picture_.Empty() ? 0 : imageTop_ + picture_.Height();
    // The room inside the edges, less the bar that the other direction needs.
    int clientW = Width() - 4, clientH = Height() - 4;
    bool needH = contentW > clientW, needV = contentH > clientH;
    if (needH) clientH -= GetSystemMetrics(SM_CYHSCROLL);
    if (needV) clientW -= GetSystemMetrics(SM_CXVSCROLL);
    // Making room for one bar can make the other bar necessary. For example, with a 400x300 room
    // and 390x310 content, only the vertical bar is needed at first. Taking a 17-pixel vertical
    // bar leaves 383 pixels of width, so 390 now needs a horizontal bar as well.
    if (!needH && contentW > clientW) {
        needH = true;
        clientH -= GetSystemMetrics(SM_CYHSCROLL);
    }
    if (!needV && contentH > clientH) {
        needV = true;
        clientW -= GetSystemMetrics(SM_CXVSCROLL);
    }
    // The scroll position is kept between 0 and the part of the content that does not fit.
    scrollX_ = std::clamp(scrollX_, 0, std::max(contentW - clientW, 0));
    scrollY_ = std::clamp(scrollY_, 0, std::max(contentH - clientH, 0));
    HWND h = Handle();
    ShowScrollBar(h, SB_HORZ, needH);
    ShowScrollBar(h, SB_VERT, needV);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (needH) {
        // The range runs from 0 to nMax inclusive, and nPage is the visible part. The furthest
        // thumb position is then content minus client, which matches the clamp above.
        si.nMax = contentW - 1;
        si.nPage = static_cast<UINT>(std::max(clientW, 0));
        si.nPos = scrollX_;
        SetScrollInfo(h, SB_HORZ, &si, TRUE);
    }
    if (needV) {
        si.nMax = contentH - 1;
        si.nPage = static_cast<UINT>(std::max(clientH, 0));
        si.nPos = scrollY_;
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    updatingBars_ = false;
}

void TPreviewBox::ScrollTo(int x, int y)
{
    if (!HandleAllocated()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    const int contentW = picture_.Empty() ? 0 : imageLeft_ + picture_.Width();
    const int contentH = picture_.Empty() ? 0 : imageTop_ + picture_.Height();
    // Clamps against the real client rect, which already excludes any shown bars, rather than
    // against UpdateScrollBars' estimate.
    x = std::clamp(x, 0, std::max(contentW - static_cast<int>(client.right), 0));
    y = std::clamp(y, 0, std::max(contentH - static_cast<int>(client.bottom), 0));
    // Nothing is repainted when the position does not change.
    if (x == scrollX_ && y == scrollY_) return;
    scrollX_ = x;
    scrollY_ = y;
    SetScrollPos(Handle(), SB_HORZ, x, TRUE);
    SetScrollPos(Handle(), SB_VERT, y, TRUE);
    Invalidate();
    // Update paints at once, so the page follows the thumb while it is dragged.
    Update();
}

void TPreviewBox::Scroll(int bar, int code, int)
{
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &si);
    // Starts from the box's own position rather than si.nPos, so arrow and page steps add to where
    // the view actually is.
    int pos = bar == SB_HORZ ? scrollX_ : scrollY_;
    switch (code) {
    case SB_LINEUP: pos -= kLineStep; break;
    case SB_LINEDOWN: pos += kLineStep; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;  // follows the thumb while it is dragged
    case SB_TOP: pos = 0; break;
    // nMax is past the last scroll position, and ScrollTo clamps it to content minus client.
    case SB_BOTTOM: pos = si.nMax; break;
    // Any other code, for example the end of a scroll, changes nothing.
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(pos, scrollY_);
    else
        ScrollTo(scrollX_, pos);
}

void TPreviewBox::Paint()
{
    HDC dc = Canvas().Handle();
    const RECT image = ImageRect();
    if (!picture_.Empty()) {
        // The page is copied first and then clipped out, so the fill below paints only the margin
        // around it.
        BitBlt(dc, image.left, image.top, picture_.Width(), picture_.Height(), picture_.Canvas().Handle(), 0, 0,
               SRCCOPY);
        ExcludeClipRect(dc, image.left, image.top, image.right, image.bottom);
    }
    // The background around the page only: no erase, so the page never flickers.
    RECT client;
    GetClientRect(Handle(), &client);
    HBRUSH b = CreateSolidBrush(ColorToRGB(Color()));
    ::FillRect(dc, &client, b);
    DeleteObject(b);
    // Removes the clip so it does not stay on the canvas's device context for later drawing.
    SelectClipRgn(dc, nullptr);
}

void TPreviewBox::Resize()
{
    TCustomControl::Resize();
    // A new size changes the room, so the need for each bar is worked out again.
    UpdateScrollBars();
}

void TPreviewBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    const RECT image = ImageRect();
    const POINT p{x, y};
    // Only a left click on the page itself counts. The form uses it to step to the next zoom.
    if (button == mbLeft && PtInRect(&image, p) && OnImageClick) OnImageClick();
}

void TPreviewBox::WndProc(TMessage& m)
{
    if (m.Msg == WM_ERASEBKGND) {
        // Reports the background as already erased; Paint fills it without painting over the page
        // first.
        m.Result = 1;
        return;
    }
    // Applies only while the cursor is over this box's client area and the application shows the
    // default cursor. Over the page it gets the preview cursor; anywhere else, default handling
    // chooses the cursor.
    if (m.Msg == WM_SETCURSOR && reinterpret_cast<HWND>(m.WParam) == Handle() && LOWORD(m.LParam) == HTCLIENT &&
        Screen().Cursor() == crDefault) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(Handle(), &p);
        const RECT image = ImageRect();
        if (PtInRect(&image, p)) {
            ::SetCursor(Screen().Cursors(LoadProgramCursors().PrintView));
            m.Result = TRUE;
            return;
        }
    }
    TCustomControl::WndProc(m);
}

// ---- the preview window

TFormStrPreview::TFormStrPreview(TStringsPrinter& printer, TMetaFileList& pages, bool allowPrint)
    : TForm(MainWindow()), printer_(printer), pages_(pages), allowPrint_(allowPrint)
{
    SetFormFont(*this);
    SetCaption(kPreviewCaption);
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMaximize);
    for (int b = 0; b < kPreviewButtonCount; ++b) {
        TButton& button = Button(static_cast<TPreviewButton>(b));
        button.SetCaption(kButtons[b].Caption);
        // Each lambda captures its own index, so a button acts as its own TPreviewButton.
        button.OnClick = [this, b] { Act(static_cast<TPreviewButton>(b)); };
    }
    // DoShow always opens at whole-page zoom, so this button starts disabled.
    btPageAll.SetEnabled(false);
    ScrollBox1.OnImageClick = [this] { SetPreviewZoom(NextPreviewZoom(zoom_)); };
    // Panel 0 holds the hints, because of AutoHint, and Layout gives it the remaining width. Panel
    // 1 holds the page counter that ShowPreviewPage writes.
    StatusBar1.AddPanel(100, saLeft, pbNone);
    StatusBar1.AddPanel(80, saCenter);
    StatusBar1.AddPanel(50, saLeft, pbNone);
    StatusBar1.SetAutoHint(true);

    // Over the main window, as large as it is, inside its monitor's work area.
    HWND main = MainWindow();
    // A maximized main window makes DoShow show the preview maximized. The bounds here are the
    // restored size: three quarters of the work area, 24 pixels in. For example, a 1920x1040 work
    // area gives 1440x780.
    if (main && IsZoomed(main)) {
        maximized_ = true;
        const RECT work = GetWorkArea(main);
        SetBounds(work.left + 24, work.top + 24, (work.right - work.left) * 3 / 4, (work.bottom - work.top) * 3 / 4);
    } else if (main) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        RECT r{};
        // A minimized main window's rect does not show where it stands when restored, so its
        // normal position is used instead.
        if (IsIconic(main) && GetWindowPlacement(main, &wp))
            r = wp.rcNormalPosition;
        else
            GetWindowRect(main, &r);
        const RECT w = GetWorkArea(main);
        // Keeps the main window's size and moves the origin so the window lies within the work
        // area.
        const TPlacePoint p = ClampIntoWorkArea({r.left, r.top}, r.right - r.left, r.bottom - r.top,
                                                {w.left, w.top, w.right, w.bottom});
        SetBounds(p.X, p.Y, r.right - r.left, r.bottom - r.top);
    } else {
        // With no main window, a fixed client size centred on the screen is used.
        SetPosition(poScreenCenter);
        SetClientSize(640, 560);
    }
}

// Removes the shortcut handler so that no key reaches a destroyed form. A form without a handle
// passes null.
TFormStrPreview::~TFormStrPreview() { Application().SetShortCutHandler(HandleAllocated() ? Handle() : nullptr, nullptr); }

TButton& TFormStrPreview::Button(TPreviewButton b)
{
    switch (b) {
    case bnPrint: return btPrint;
    case bnPageAll: return btPageAll;
    case bnPageWidth: return btPageWidth;
    case bnPage100: return btPage100;
    case bnClose: return btClose;
    case bnTop: return btTop;
    case bnBack: return btBack;
    case bnNext: return btNext;
    default: return btEnd;
    }
}

void TFormStrPreview::CreateParams(TCreateParams& p)
{
    TForm::CreateParams(p);
    p.ClassName = "TFormStrPreview";
}

void TFormStrPreview::CreateHandle()
{
    TForm::CreateHandle();
    // The program's icon, as the main window shows it.
    if (HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1))) {
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // The children can be parented only once the form's handle exists. Layout then sizes them.
    ScrollBox1.SetParentWindow(Handle());
    ScrollBox1.HandleNeeded();
    StatusBar1.SetParentWindow(Handle());
    StatusBar1.HandleNeeded();
    Layout();
}

void TFormStrPreview::Layout()
{
    // There is no client rect until the handle exists. CreateHandle calls Layout again once it
    // does.
    if (!HandleAllocated()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    Panel1.SetBounds(0, 0, client.right, kPanelHeight);
    int x = 6;
    for (int b = 0; b < kPreviewButtonCount; ++b) {
        // Adds a 10-pixel gap before the zoom group and before the page buttons. For example,
        // Print spans 6 to 82, and with the 2-pixel spacing and the gap, Page all starts at 94.
        if (b == bnPageAll || b == bnTop) x += 10;  // the three groups
        Button(static_cast<TPreviewButton>(b)).SetBounds(x, 4, kButtons[b].Width, kPanelHeight - 8);
        x += kButtons[b].Width + 2;
    }
    int bottom = client.bottom;
    if (StatusBar1.HandleAllocated()) {
        StatusBar1.Realign();
        bottom -= StatusBar1.Height();
        // The hint panel gets the width the counter panel and the third panel leave, as
        // PreviewHintPanelWidth computes it from the bar's width and whether the form is
        // maximized.
        StatusBar1.Panels(0).SetWidth(PreviewHintPanelWidth(StatusBar1.Width(), StatusBar1.Panels(1).Width(),
                                                            StatusBar1.Panels(2).Width(), IsZoomed(Handle()) != FALSE));
    }
    if (ScrollBox1.HandleAllocated())
        ScrollBox1.SetBounds(0, kPanelHeight, client.right, std::max(bottom - kPanelHeight, 0));
}

void TFormStrPreview::Resize()
{
    TForm::Resize();
    Layout();
    // Redraws the page to fit the new room, but only while visible. DoShow sets the zoom itself
    // when the form is shown.
    if (IsWindowVisible(Handle())) SetPreviewZoom(zoom_);
}

void TFormStrPreview::DoShow()
{
    // The bar sizes are read again on every show and passed to PreviewImage through Room.
    vScrollWidth_ = GetSystemMetrics(SM_CXVSCROLL);
    hScrollHeight_ = GetSystemMetrics(SM_CYHSCROLL);
    // Keys go to Key only while the form is shown; DoHide removes the handler.
    Application().SetShortCutHandler(Handle(), [this](TShortCut key) { return Key(key); });
    if (maximized_) ShowWindow(Handle(), SW_SHOWMAXIMIZED);
    Layout();
    // Every show starts at whole-page zoom, whatever zoom_ held before.
    SetPreviewZoom(pzWholePage);
    TForm::DoShow();
}

void TFormStrPreview::DoHide()
{
    Application().SetShortCutHandler(Handle(), nullptr);
    // Clears the hint so that the preview's last hint does not stay shown after the form hides.
    Application().SetHint(std::string());
    TForm::DoHide();
}

// A click on the form itself, outside its children, closes it.
void TFormStrPreview::Click() { Close(); }

void TFormStrPreview::WndProc(TMessage& m)
{
    // The buttons' hints: the mouse over a child asks its parent first.
    if (m.Msg == WM_SETCURSOR) {
        // For WM_SETCURSOR, wParam is the window under the cursor. The hint is that button's hint,
        // or empty when the cursor is over no button.
        HWND over = reinterpret_cast<HWND>(m.WParam);
        std::string hint;
        for (int b = 0; b < kPreviewButtonCount; ++b) {
            TButton& button = Button(static_cast<TPreviewButton>(b));
            if (button.HandleAllocated() && button.Handle() == over) hint = GetLongHint(kButtons[b].Hint);
        }
        // The application's hint changes only when it differs, not on every cursor message.
        if (hint != Application().Hint()) Application().SetHint(hint);
    }
    TForm::WndProc(m);
}

bool TFormStrPreview::Key(TShortCut key)
{
    switch (key) {
    // Returning true marks the key as handled; any other key returns false and goes on to normal
    // handling.
    case ShortCut(VK_ESCAPE, 0): pvClose(); return true;
    case ShortCut(VK_PRIOR, 0): pvPageUp(); return true;
    case ShortCut(VK_NEXT, 0): pvPageDown(); return true;
    case ShortCut(VK_HOME, scCtrl): pvTop(); return true;
    case ShortCut(VK_END, scCtrl): pvEnd(); return true;
    default: return false;
    }
}

void TFormStrPreview::pvClose() { Close(); }
// Keys act only through enabled buttons, so, for example, Page Up on the first page does nothing.
void TFormStrPreview::pvPageUp() { ActIfEnabled(bnBack); }
void TFormStrPreview::pvPageDown() { ActIfEnabled(bnNext); }
void TFormStrPreview::pvTop() { ActIfEnabled(bnTop); }
void TFormStrPreview::pvEnd() { ActIfEnabled(bnEnd); }

void TFormStrPreview::ActIfEnabled(TPreviewButton b)
{
    if (Button(b).Enabled()) Act(b);
}

void TFormStrPreview::Act(TPreviewButton b)
{
    switch (b) {
    case bnPrint:
        // Printing is only recorded and the form closes. ShowPrintPreview reads the flag after the
        // modal loop ends.
        printRequested_ = true;
        Close();
        break;
    case bnPageAll: SetPreviewZoom(pzWholePage); break;
    case bnPageWidth: SetPreviewZoom(pzPageWidth); break;
    case bnPage100: SetPreviewZoom(pzActualSize); break;
    case bnClose: Close(); break;
    case bnTop: ShowPreviewPage(0); break;
    // ShowPreviewPage clamps the index, so stepping past either end stays on the first or last
    // page.
    case bnBack: ShowPreviewPage(index_ - 1); break;
    case bnNext: ShowPreviewPage(index_ + 1); break;
    case bnEnd: ShowPreviewPage(pages_.Count() - 1); break;
    case bnNone: break;
    }
}

TPreviewButton TFormStrPreview::FocusedButton()
{
    HWND focus = GetFocus();
    for (int b = 0; b < kPreviewButtonCount; ++b) {
        TButton& button = Button(static_cast<TPreviewButton>(b));
        // A null focus never matches, even if a button has no handle.
        if (focus && button.HandleAllocated() && button.Handle() == focus) return static_cast<TPreviewButton>(b);
    }
    return bnNone;
}

void TFormStrPreview::ApplyButtons(const TPreviewButtonStates& enabled, TPreviewButton focusTo)
{
    // The new focus first: a focused button that is disabled drops it.
    if (focusTo != bnNone && enabled[focusTo] && HandleAllocated()) Button(focusTo).SetFocus();
    for (int b = 0; b < kPreviewButtonCount; ++b) Button(static_cast<TPreviewButton>(b)).SetEnabled(enabled[b]);
}

void TFormStrPreview::ShowPreviewPage(int i)
{
    const int count = pages_.Count();
    // The index is clamped to the pages: with no pages it is 0, and with 5 pages, 7 becomes 4.
    index_ = std::clamp(i, 0, std::max(count - 1, 0));
    StatusBar1.Panels(1).SetText(PreviewPageCounter(index_, count));
    TPreviewButtonStates enabled{};
    // The current enabled states go in, and UpdatePageButtons returns the button that should take
    // the focus.
    for (int b = 0; b < kPreviewButtonCount; ++b) enabled[b] = Button(static_cast<TPreviewButton>(b)).Enabled();
    ApplyButtons(enabled, UpdatePageButtons(index_, count, enabled, FocusedButton()));
    // Paints pending changes to the buttons and status bar before the page is redrawn.
    if (HandleAllocated()) UpdateWindow(Handle());
    SetPreviewZoom(zoom_);
}

TPreviewRoom TFormStrPreview::Room()
{
    // The room inside the box's edges, together with the bar sizes, lets PreviewImage allow for
    // bars the image will need.
    return {ScrollBox1.Width() - 4, ScrollBox1.Height() - 4, vScrollWidth_, hScrollHeight_};
}

void TFormStrPreview::SetPreviewZoom(TPreviewZoom mode)
{
    // With no pages nothing is drawn and zoom_ is kept.
    if (pages_.Count() == 0) return;
    const TMetafile& meta = pages_.Items(index_);
    const TPreviewPaper paper{meta.Width(), meta.Height(), printer_.PrinterOffsets()};
    const TPreviewRoom room = Room();
    image_ = PreviewImage(mode, room, paper, printer_.ScreenToPrinterRatio());
    // When the page would be too small, the box shows no image and zoom_ keeps its previous mode.
    if (image_.TooSmall) {
        ScrollBox1.SetImage(0, 0);
        return;
    }
    // zoom_ changes only after a usable image, so a later redraw reuses the last mode that worked.
    zoom_ = mode;
    ScrollBox1.SetImage(image_.Width, image_.Height);
    const RECT page{image_.Page.Left, image_.Page.Top, image_.Page.Right, image_.Page.Bottom};
    meta.Draw(ScrollBox1.Picture().Canvas().Handle(), page);
    // Finishes batched GDI drawing before the box is positioned and repainted.
    GdiFlush();
    // Centres the image in the room; SetImagePos keeps both coordinates at 0 or more.
    const TPreviewPoint at = CenterPreviewImage(room, image_.Width, image_.Height);
    ScrollBox1.SetImagePos(at.X, at.Y);
    TPreviewButtonStates enabled{};
    for (int b = 0; b < kPreviewButtonCount; ++b) enabled[b] = Button(static_cast<TPreviewButton>(b)).Enabled();
    ApplyButtons(enabled, UpdateZoomButtons(mode, enabled, FocusedButton()));
}

bool ShowPrintPreview(TStringsPrinter& printer, TMetaFileList& pages, bool allowPrint)
{
    // The form lives on the stack and is destroyed when the function returns.
    TFormStrPreview form(printer, pages, allowPrint);
    form.ShowPreviewPage(0);
    form.ShowModal();
    // Handles messages still pending after the modal loop ends, while the form still exists.
    ProcessMessages();
    // Print returns true only when printing is allowed, whatever button was pressed.
    return form.PrintRequested() && allowPrint;
}

void TPreviewWindowSink::ShowPrintPreview(TStringsPrinter& printer, TMetaFileList& pages, bool allowPrint)
{
    // The result is kept for the caller to read after the preview closes.
    PrintRequested = vellumo::ShowPrintPreview(printer, pages, allowPrint);
}

} // namespace vellumo
