#pragma once
// Seven JIS X 0208 characters have two common Unicode forms: code page
// 932's, and the one text from the web and from other systems uses
// ("10〜20" with U+301C). Text takes either as the code page's character;
// file names never do (they are taken exactly or refused).
#include <utility>

namespace vellumo {

// {other form, code page 932's form}: 〜 8160, ‖ 8161, − 817C, ¢ 8191,
// £ 8192, ¬ 81CA, — 815C.
inline constexpr std::pair<unsigned, unsigned> kCp932OtherForms[] = {
    {0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x2014, 0x2015},
};

// The unit as code page 932 text takes it.
constexpr unsigned Cp932TextForm(unsigned unit) noexcept
{
    for (const auto& [other, own] : kCp932OtherForms)
        if (unit == other) return own;
    return unit;
}

} // namespace vellumo
