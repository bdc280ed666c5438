/*
 * Expands %NAME% references through two ExpandEnvironmentStringsA calls, sizing then filling; the
 * count includes the closing NUL, which resize drops.
 */
#include "base/environment_win.h"

#include <windows.h>

namespace vellumo {

std::string ExpandEnvironment(const std::string& text)
{
    const DWORD need = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (need == 0) return text;
    std::string out(need, '\0');
    const DWORD n = ExpandEnvironmentStringsA(text.c_str(), out.data(), need);
    if (n == 0 || n > need) return text;
    out.resize(n - 1);
    return out;
}

} // namespace vellumo
