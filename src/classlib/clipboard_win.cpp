/*
 * Wraps the system clipboard in one process-wide object whose openings nest through a counter.
 * Writers hold a TClipboardOpen scope, so SetTextBuf and SetBoxText can place several formats
 * within one opening. EmptyOnce clears the clipboard only on the first write of each opening.
 * Readers convert what they find to code-page text, and AsAnsiText counts the characters that
 * could not be kept.
 */
#include "classlib/clipboard_win.h"

#include <algorithm>
#include <cstring>

#include "base/cp932forms.h"

namespace vellumo {

namespace {

// A movable block holding the bytes and a terminating zero of the given width.
HGLOBAL MakeBlock(const void* data, std::size_t bytes, std::size_t zeroBytes)
{
    // On failure nothing is left allocated and null is returned, which SetAsHandle treats as
    // failure.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes + zeroBytes);
    if (!h) return nullptr;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    if (bytes) std::memcpy(p, data, bytes);
    std::memset(static_cast<char*>(p) + bytes, 0, zeroBytes);
    GlobalUnlock(h);
    return h;
}

// The data of a clipboard block, never read past the block's size.
template <typename Char>
std::basic_string<Char> ReadBlock(HANDLE h)
{
    std::basic_string<Char> out;
    if (!h) return out;
    const SIZE_T size = GlobalSize(h);
    const auto* p = static_cast<const Char*>(GlobalLock(h));
    if (!p) return out;
    const std::size_t n = size / sizeof(Char);
    std::size_t len = 0;
    while (len < n && p[len] != 0) ++len;
    out.assign(p, len);
    GlobalUnlock(h);
    return out;
}

} // namespace

UINT TClipboard::BoxFormat()
{
    // Registered once, on first use; later calls return the same id.
    static const UINT format = RegisterClipboardFormatA(kBoxFormatName);
    return format;
}

TClipboard::~TClipboard()
{
    // Closes the clipboard whatever the nesting depth, so no opening outlives the object.
    if (openCount_ > 0) {
        openCount_ = 0;
        CloseClipboard();
    }
    if (ownWindow_) DestroyWindow(ownWindow_);
}

void TClipboard::SetRetry(int attempts, DWORD pauseMs)
{
    // At least one attempt is always made.
    attempts_ = attempts < 1 ? 1 : attempts;
    pauseMs_ = pauseMs;
}

HWND TClipboard::OwnerWindow()
{
    // When the owner window has been destroyed, the object's own message-only window is used
    // instead.
    if (owner_ && IsWindow(owner_)) return owner_;
    if (!ownWindow_)
        ownWindow_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                     nullptr);
    return ownWindow_;
}

bool TClipboard::Open()
{
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    const HWND owner = OwnerWindow();
    // Another program may hold the clipboard for a moment; never wait long.
    for (int i = 0; i < attempts_; ++i) {
        // With the defaults, 20 attempts with 10 ms between them wait at most 190 ms.
        if (i > 0) Sleep(pauseMs_);
        if (OpenClipboard(owner)) {
            openCount_ = 1;
            // Each new outer opening may empty the clipboard once more.
            emptied_ = false;
            return true;
        }
    }
    return false;
}

void TClipboard::Close()
{
    if (openCount_ == 0) return;
    if (--openCount_ == 0) CloseClipboard();
}

bool TClipboard::EmptyOnce()
{
    if (emptied_) return true;
    if (!EmptyClipboard()) return false;
    emptied_ = true;
    return true;
}

bool TClipboard::SetAsHandle(UINT format, HGLOBAL block)
{
    if (!block) return false;
    // This opening nests inside any outer one, so the clipboard is emptied at most once per outer
    // opening.
    TClipboardOpen open(*this);
    if (!open.Ok() || !EmptyOnce() || !SetClipboardData(format, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

bool TClipboard::SetTextBuf(std::string_view text, bool allowEmpty)
{
    // Text stops at its first NUL, matching what a zero-terminated format can carry.
    if (const void* nul = std::memchr(text.data(), 0, text.size()))
        text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    if (text.empty() && !allowEmpty) return false;
    std::wstring wide;
    if (!text.empty()) {
        // When the conversion fails, wide stays empty and the Unicode format gets only a
        // terminating zero.
        const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        if (n > 0) {
            wide.resize(static_cast<std::size_t>(n));
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
        }
    }
    // One opening spans both writes, so the second write does not empty away the first.
    TClipboardOpen open(*this);
    if (!open.Ok()) return false;
    HGLOBAL ansi = MakeBlock(text.data(), text.size(), 1);
    if (!SetAsHandle(CF_TEXT, ansi)) return false;
    HGLOBAL uni = MakeBlock(wide.data(), wide.size() * sizeof(wchar_t), sizeof(wchar_t));
    return SetAsHandle(CF_UNICODETEXT, uni);
}

bool TClipboard::SetBoxText(std::string_view text)
{
    TClipboardOpen open(*this);
    // SetTextBuf runs inside this opening, so the box marker joins the text instead of replacing
    // it; empty text fails here.
    if (!open.Ok() || !SetTextBuf(text)) return false;
    if (const void* nul = std::memchr(text.data(), 0, text.size()))
        text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    return SetAsHandle(BoxFormat(), MakeBlock(text.data(), text.size(), 1));
}

std::string TClipboard::AsText()
{
    TClipboardOpen open(*this);
    if (!open.Ok()) return {};
    return ReadBlock<char>(GetClipboardData(CF_TEXT));
}

std::wstring TClipboard::AsWideText()
{
    TClipboardOpen open(*this);
    if (!open.Ok()) return {};
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) return ReadBlock<wchar_t>(GetClipboardData(CF_UNICODETEXT));
    if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
    const std::string ansi = ReadBlock<char>(GetClipboardData(CF_TEXT));
    std::wstring wide;
    if (ansi.empty()) return wide;
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    if (n <= 0) return wide;
    wide.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

std::string TClipboard::AsAnsiText(std::size_t* replaced)
{
    if (replaced) *replaced = 0;
    std::wstring wide = AsWideText();
    std::string out;
    if (wide.empty()) return out;
    // A surrogate pair is one character: its first unit alone gives the one
    // default character. "〓" in the text itself is not counted as replaced.
    const bool cp932 = GetACP() == 932;
    std::size_t kept = 0, own = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wchar_t c = wide[i];
        // Skipping the low half leaves only the high unit in wide, so a pair costs one
        // replacement, not two.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) ++i;
        if (c == 0x3013) ++own;
        if (cp932) c = static_cast<wchar_t>(Cp932TextForm(c));
        wide[kept++] = c;
    }
    wide.resize(kept);
    // Exactly or not at all: no look-alike character stands in for another.
    static const char kGeta[] = "\x81\xAC";  // "〓"
    BOOL used = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                      0, kGeta, &used);
    if (n <= 0) return out;
    out.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n, kGeta,
                        &used);
    if (replaced && used) {
        std::size_t geta = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Double-byte pairs are stepped over whole, so a trail byte is never taken for a lead
            // byte.
            if (!IsDBCSLeadByte(static_cast<BYTE>(out[i])) || i + 1 == out.size()) continue;
            if (out[i] == kGeta[0] && out[i + 1] == kGeta[1]) ++geta;
            ++i;
        }
        *replaced = geta - std::min(geta, own);
    }
    return out;
}

TClipboard& Clipboard()
{
    // Made on first call and kept for the life of the process.
    static TClipboard clipboard;
    return clipboard;
}

} // namespace vellumo
