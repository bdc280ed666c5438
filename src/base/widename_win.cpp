/*
 * Converts file names between UTF-16 and the ANSI code page for Windows calls and for messages.
 * Narrow refuses any substituted character and Widen converts back. WideNameToAnsi accepts a name
 * only when both succeed and the round trip matches. The message helpers fall back to
 * per-character escapes built on that same test.
 */
#include <windows.h>

#include <climits>
#include <exception>

#include "base/showmsg.h"
#include "base/widename.h"

namespace vellumo {

namespace {

// Converts without the system's look-alikes; false when a character had no code.
bool Narrow(std::wstring_view s, std::string& out)
{
    out.clear();
    if (s.empty()) return true;
    // Keeps the unit count, and a result of several bytes per unit, within the int that the system
    // calls take.
    if (s.size() > INT_MAX / 4) return false;
    const int n = static_cast<int>(s.size());
    BOOL used = FALSE;
    const int len = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s.data(), n, nullptr, 0, nullptr, &used);
    // used reports that a default character was put in, so such a name is refused.
    if (len <= 0 || used) return false;
    out.resize(static_cast<std::size_t>(len));
    used = FALSE;
    // The second pass must write exactly the length the first pass reported.
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s.data(), n, out.data(), len, nullptr, &used) != len || used) {
        out.clear();
        return false;
    }
    return true;
}

bool Widen(std::string_view s, std::wstring& out)
{
    out.clear();
    if (s.empty()) return true;
    if (s.size() > INT_MAX) return false;
    const int n = static_cast<int>(s.size());
    const int len = MultiByteToWideChar(CP_ACP, 0, s.data(), n, nullptr, 0);
    if (len <= 0) return false;
    out.resize(static_cast<std::size_t>(len));
    return MultiByteToWideChar(CP_ACP, 0, s.data(), n, out.data(), len) == len;
}

void AppendEscape(std::string& out, unsigned unit)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '$';
    // Writes four hex digits, highest first: 0x24 becomes "$0024".
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 15];
}

} // namespace

bool WideNameToAnsi(std::wstring_view name, std::string& out)
{
    try {
        std::wstring back;
        // Some code pages have no "used default" report, and a character can
        // come back as another: only the round trip proves the name.
        if (name.find(L'\0') == std::wstring_view::npos && Narrow(name, out) && Widen(out, back) && back == name)
            return true;
    } catch (const std::exception&) {
    }
    out.clear();
    return false;
}

std::wstring AnsiToWideName(std::string_view text)
{
    std::wstring out;
    try {
        if (!Widen(text, out)) out.clear();
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

std::wstring WidePath(std::string_view path)
{
    std::wstring w = AnsiToWideName(path);
    // Short paths, and paths already prefixed, are returned just as converted.
    if (w.size() < MAX_PATH || w.rfind(L"\\\\?\\", 0) == 0) return w;
    // The prefixed form takes no forward slashes, so they are turned first.
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    // "C:\d\f" becomes "\\?\C:\d\f" and "\\srv\share\f" becomes "\\?\UNC\srv\share\f"; a long
    // relative path stays as it is.
    if (w.size() > 2 && w[1] == L':' && w[2] == L'\\') return L"\\\\?\\" + w;
    if (w.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + w.substr(2);
    return w;
}

std::string WideNameForMessage(std::wstring_view name)
{
    std::string whole;
    if (WideNameToAnsi(name, whole)) return whole;
    std::string out;
    std::string one;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        // A surrogate alone has no code: each half is escaped.
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        // Each unit is tested alone; "$" is always escaped so that it cannot be read as the start
        // of an escape.
        if (c != L'$' && !surrogate && WideNameToAnsi(std::wstring_view(&name[i], 1), one))
            out += one;
        else
            AppendEscape(out, static_cast<unsigned>(c));
    }
    return out;
}

void RefuseUnrepresentableNames(const std::vector<std::wstring>& names, bool saving)
{
    if (names.empty()) return;
    std::vector<std::string> shown;
    try {
        // If a conversion throws, the names shown so far are kept and the message still goes out.
        for (const std::wstring& n : names) shown.push_back(WideNameForMessage(n));
    } catch (const std::exception&) {
    }
    ShowMsg(UnrepresentableNamesMessage(shown, saving), kMsgCaption, kMsgIconExclamation);
}

} // namespace vellumo
