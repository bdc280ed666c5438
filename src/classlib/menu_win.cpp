/*
 * Maps menu trees onto system menu behaviour. It sends keyboard shortcuts, native command
 * identifiers and context-menu positions to the matching item's Click, and it answers the menu
 * messages a window forwards. Context menus are tracked against a hidden tool window, created
 * once, so their WM_INITMENUPOPUP and WM_MENUSELECT messages reach HandleMenuMessage whichever
 * window owns the menu; a tracker set with SetTracker replaces TrackPopupMenu. The main menu keeps
 * its window's bar in step: it detaches the bar before the window changes or the menu is
 * destroyed, and it redraws the bar when the root is refilled. An item must pass Runnable before
 * any dispatch path clicks it.
 */
#include "classlib/menu_win.h"

#include <exception>
#include <utility>
#include <vector>

#include "classlib/application_win.h"
#include "classlib/hinttext.h"
#include "base/showmsg.h"

namespace vellumo {

namespace {

// A function-local static, so the tracker exists on first use; while it is empty, Popup uses
// SystemTrack instead.
TPopupMenu::TTracker& Tracker()
{
    static TPopupMenu::TTracker tracker;
    return tracker;
}

// The owner of tracked context menus: it receives their opening and
// selection messages whatever window asked for the menu.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (msg == WM_INITMENUPOPUP || msg == WM_MENUSELECT) {
        // An opening handler that fails is reported; the menu shows the
        // state its items have.
        bool handled = false;
        // An exception thrown by the handler goes to ReportFailures and does not leave the window
        // procedure; handled then stays false, so the message falls through to DefWindowProcA.
        ReportFailures([&] { handled = HandleMenuMessage(hwnd, msg, wParam, lParam, result); });
        if (handled) return result;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MenuHost()
{
    // The class is registered and the window created on the first call only; if creation fails,
    // host stays nullptr and SystemTrack uses the owner instead.
    static HWND host = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VellumoMenuHost";
        RegisterClassExA(&wc);
        return CreateWindowExA(WS_EX_TOOLWINDOW, "VellumoMenuHost", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }();
    return host;
}

UINT SystemTrack(HMENU menu, int x, int y, HWND owner)
{
    // The owner's window must be in front or the menu would not close when
    // the user clicks elsewhere.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (top)
        SetForegroundWindow(top);
    HWND host = MenuHost();
    // With TPM_RETURNCMD, TrackPopupMenu returns the chosen Command() (0 when the menu is
    // dismissed) instead of posting WM_COMMAND, so Popup dispatches the choice itself.
    UINT cmd = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                x, y, 0, host ? host : owner, nullptr));
    PostMessageA(host ? host : owner, WM_NULL, 0, 0);
    return cmd;
}

// The n-th item (0-based) of a whole tree in order, parents first.
TMenuItem* ItemAtPosition(TMenuItem& root, UINT& n)
{
    // n is shared across the recursion and goes down by one for every node visited. For a root
    // with A (children A1, A2) and B: n = 0 gives A, 1 gives A1, 2 gives A2, 3 gives B. When
    // nothing is found, n has been reduced by the size of the subtree.
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem& child = root.Items(i);
        if (n == 0)
            return &child;
        --n;
        if (TMenuItem* found = ItemAtPosition(child, n))
            return found;
    }
    return nullptr;
}

TMenuItem* FindByShortCut(TMenuItem& root, TShortCut sc)
{
    // Depth-first, with parents before their children, so a shortcut in an earlier top-level
    // submenu wins over a later one. Hidden items are searched too.
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem& child = root.Items(i);
        if (!child.IsSeparator() && child.ShortCut() == sc)
            return &child;
        if (TMenuItem* found = FindByShortCut(child, sc))
            return found;
    }
    return nullptr;
}

bool Runnable(const TMenuItem& item)
{
    // An item with children is a submenu whose Click is its opening handler, so no dispatch path
    // runs it as a command.
    return !item.IsSeparator() && item.Enabled() && item.Count() == 0;
}

} // namespace

// ---- menus

TMenu::TMenu() : root_(std::make_unique<TMenuItem>()) { root_->menu_ = this; }

TMenu::~TMenu() = default;

TMenuItem* TMenu::FindShortCut(TShortCut shortCut)
{
    // scNone never matches, so items without a shortcut are never returned.
    return shortCut == scNone ? nullptr : FindByShortCut(*root_, shortCut);
}

bool TMenu::IsShortCut(TShortCut shortCut)
{
    TMenuItem* item = FindShortCut(shortCut);
    if (!item)
        return false;
    std::vector<TMenuItem*> chain;
    // chain holds the ancestors below the root, innermost first. Reversed iteration runs the
    // handlers from the top down, as opening the menus would: for File > Recent > item it runs
    // File and then Recent.
    for (TMenuItem* p = item->Parent(); p && p != root_.get(); p = p->Parent())
        chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A disabled submenu stops the search before its handler runs, because the user could not
        // open it either.
        if (!(*it)->Enabled())
            return false;
        (*it)->Click();  // the opening handler recomputes the state
    }
    // The handler may have removed the item.
    if (FindShortCut(shortCut) != item || !Runnable(*item))
        return false;
    item->Click();
    return true;
}

bool TMenu::DispatchNativeCommand(UINT command)
{
    TMenuItem* item = FindMenuItemByCommand(command);
    // Commands are unique across the whole process, so the item found may belong to another menu;
    // only this menu's own items are run.
    if (!item || item->Menu() != this || !Runnable(*item))
        return false;
    item->Click();
    return true;
}

TMainMenu::~TMainMenu()
{
    // The window would destroy the menu again with itself.
    HMENU bar = Items().SubmenuHandleIfMade();
    if (bar && window_ && IsWindow(window_) && GetMenu(window_) == bar)
        ::SetMenu(window_, nullptr);
}

void TMainMenu::SetWindow(HWND window)
{
    HMENU bar = Items().SubmenuHandleIfMade();
    // The bar is taken off the old window only when the window really changes; Handle() below
    // creates the bar with CreateMenu on first use, because IsBar is true.
    if (bar && window_ && window_ != window && IsWindow(window_) && GetMenu(window_) == bar)
        ::SetMenu(window_, nullptr);
    window_ = window;
    if (window)
        ::SetMenu(window, Handle());
}

void TMainMenu::RootChanged()
{
    HMENU bar = Items().SubmenuHandleIfMade();
    // A redraw is needed only while the bar is attached to a live window.
    if (bar && window_ && IsWindow(window_) && GetMenu(window_) == bar)
        DrawMenuBar(window_);
}

void TPopupMenu::DoPopup()
{
    if (OnPopup)
        OnPopup(*this);
}

bool TPopupMenu::DispatchCommand(UINT command)
{
    if (command == 0)
        return false;
    // Command n + 1 selects position n, so 1 is the first top-level item; 0 is kept to mean that
    // nothing was chosen.
    UINT n = command - 1;
    TMenuItem* item = ItemAtPosition(Items(), n);
    // Hidden items still count for the position, but they are never run.
    if (!item || !item->Visible() || !Runnable(*item))
        return false;
    item->Click();
    return true;
}

bool TPopupMenu::Popup(int x, int y, HWND owner)
{
    // OnPopup runs first, so its changes to the items are in the system menu before it is shown.
    DoPopup();
    HMENU menu = Handle();
    if (!menu)
        return false;
    // The result goes to DispatchNativeCommand, so a tracker must return an item's Command(), not
    // a position; returning 0 makes Popup return false.
    UINT cmd = Tracker() ? Tracker()(menu, x, y, owner) : SystemTrack(menu, x, y, owner);
    return DispatchNativeCommand(cmd);
}

TPopupMenu::TTracker TPopupMenu::SetTracker(TTracker tracker)
{
    // The previous tracker is returned so the caller can put it back.
    return std::exchange(Tracker(), std::move(tracker));
}

// ---- messages

bool HandleMenuMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (msg) {
    case WM_INITMENUPOPUP: {
        if (HIWORD(lParam))
            return false;  // the window menu
        TMenuItem* item = FindMenuItemBySubmenu(reinterpret_cast<HMENU>(wParam));
        if (!item)
            return false;
        // Whatever the handler changes, the system submenu is filled once.
        TMenuUpdate update(*item);
        // Only items below the root run an opening handler here; the root's own OnClick is never
        // called when its menu opens.
        if (item->Parent())
            item->Click();
        // Inside the update, this call only marks the fill as pending, so the destructor of update
        // refills exactly once, whether or not the handler changed anything.
        item->FillSubmenu();
        return true;
    }
    case WM_MENUSELECT: {
        const UINT flags = HIWORD(wParam);
        if (flags == 0xFFFF && lParam == 0) {
            Application().SetHint({});  // the menu closed
            return true;
        }
        TMenuItem* item = nullptr;
        if (flags & MF_POPUP) {
            // For a submenu entry, LOWORD is its position in the parent menu, not a command, so
            // the item is found through the submenu's handle.
            HMENU sub = GetSubMenu(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
            item = sub ? FindMenuItemBySubmenu(sub) : nullptr;
        } else if (!(flags & MF_SEPARATOR)) {
            item = FindMenuItemByCommand(LOWORD(wParam));
        }
        Application().SetHint(item ? GetLongHint(item->Hint()) : std::string());
        return true;
    }
    case WM_COMMAND: {
        // A menu command has a zero notification code and no control handle; accelerator and
        // control notifications are left to the caller.
        if (HIWORD(wParam) != 0 || lParam != 0)
            return false;
        TMenuItem* item = FindMenuItemByCommand(LOWORD(wParam));
        if (!item)
            return false;
        // A disabled item or a submenu still returns true, so its command is consumed and not
        // passed on.
        if (Runnable(*item))
            item->Click();
        return true;
    }
    default:
        return false;
    }
}

} // namespace vellumo
