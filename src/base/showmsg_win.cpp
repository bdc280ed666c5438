#include <windows.h>

#include "base/showmsg.h"

namespace vellumo {

int PresentMsgForm(const std::string& text, const std::string& caption, unsigned flags);

namespace {

bool CanOwn(HWND w) { return w && IsWindowVisible(w) && IsWindowEnabled(w); }

bool OwnedBy(HWND w, HWND owner)
{
    for (HWND o = GetWindow(w, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
        if (o == owner) return true;
    return false;
}

struct TOverOwner {
    HWND owner;
    HWND found;
};

// A message box enables its owner when it closes. While a dialog runs over
// the owner (the system's open or save dialog, or one opened by a modal
// form), the owner is disabled: the message must belong to that dialog, or
// the owner would come back enabled in front of a dialog that still runs.
HWND MessageOwner()
{
    HWND owner = static_cast<HWND>(MsgOwner());
    if (!owner || !IsWindow(owner) || !IsWindowVisible(owner)) return nullptr;
    if (IsWindowEnabled(owner)) return owner;
    // The dialog the user acts in; else the uppermost of this thread over the owner.
    if (HWND active = GetActiveWindow(); CanOwn(active)) return active;
    TOverOwner over{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            auto* o = reinterpret_cast<TOverOwner*>(p);
            if (!CanOwn(w) || !OwnedBy(w, o->owner)) return TRUE;
            o->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&over));
    return over.found ? over.found : owner;
}

} // namespace

int SystemShowMsg(const std::string& text, const std::string& caption, unsigned flags)
{
    // Types above the system's own (the "All" question) are the program's own form.
    if ((flags & 0x0F) > MB_CANCELTRYCONTINUE)
        if (const int answer = PresentMsgForm(text, caption, flags)) return answer;
    HWND owner = MessageOwner();
    int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), flags | (owner ? 0 : MB_TASKMODAL));
    return answer == 0 ? IDOK : answer;
}

void SystemBeep(unsigned type)
{
    MessageBeep(type);
}

} // namespace vellumo
