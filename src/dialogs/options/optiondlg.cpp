/*
 * Control-free helpers behind the options dialog. They cover the page captions and the page-index
 * check; the wrap-width list kept largest first, with its add and remove rules and questions; and
 * the megabyte form of the load-size limit. They also give defaults for the quote and extension
 * settings, parse masks and paths while stepping over double-byte characters, tidy the settings
 * after the controls are read, and derive which controls are enabled from the check boxes and edit
 * mode.
 */
#include "dialogs/options/optiondlg.h"

#include <algorithm>

#include "base/leadbytes.h"
#include "base/numtext.h"

namespace vellumo {

const std::array<const char*, kOptionPageCount> kOptionPageCaptions = {
    "基本", "ウィンドウ", "表示", "色", "ルーラー/行番号", "禁則処理", "ブラウザ",
    "ファイル", "フォルダ", "バックアップ", "履歴", "拡張子", "文字コード", "その他"};

// Any index out of range, such as -1 or kOptionPageCount, opens page 0.
int ValidOptionPage(int page) noexcept { return page >= 0 && page < kOptionPageCount ? page : 0; }

// ---- wrap widths

TWrapAddCheck CheckWrapWidthAdd(const std::vector<int>& list, int width)
{
    // Present is checked before Full, so a width already listed is reported as present even when
    // the list is full.
    if (std::find(list.begin(), list.end(), width) != list.end()) return TWrapAddCheck::Present;
    if (static_cast<int>(list.size()) >= MaxWrapWidths) return TWrapAddCheck::Full;
    return TWrapAddCheck::Allowed;
}

void InsertWrapWidth(std::vector<int>& list, int width)
{
    // The width is inserted before the first smaller one, which keeps the list descending. For
    // example, {80,40} plus 60 gives {80,60,40}.
    const auto smaller = std::find_if(list.begin(), list.end(), [width](int w) { return w < width; });
    list.insert(smaller, width);
}

bool CanRemoveWrapWidth(const std::vector<int>& list, std::string_view comboText, int width)
{
    // An empty combo text blocks removal even when the width is in the list.
    return !list.empty() && !comboText.empty() && std::find(list.begin(), list.end(), width) != list.end();
}

// std::erase removes every copy of the width.
void RemoveWrapWidth(std::vector<int>& list, int width) { std::erase(list, width); }

std::string WrapAddQuestion(int width) { return "[" + std::to_string(width) + "]をリストへ追加します。"; }
std::string WrapRemoveQuestion(int width) { return "[" + std::to_string(width) + "]をリストから削除します。"; }
std::string WrapListFullMessage()
{
    return "登録可能な最大件数は " + std::to_string(MaxWrapWidths) + " 件です。";
}

// ---- file-size limit

int LoadSizeToMegabytes(int bytes) noexcept
{
    // Zero or a negative value means no limit and gives 0. A positive value under one unit rounds
    // up to 1, so a limit that is set never reads as off. A value of 2.5 units gives 2.
    if (bytes <= 0) return 0;
    return std::clamp(bytes / kLoadSizeUnit, 1, kMaxLoadSizeMegabytes);
}

int MegabytesToLoadSize(int megabytes) noexcept
{
    // The value is clamped before multiplying, so a negative number gives 0 and a large one stops
    // at kMaxLoadSizeMegabytes units.
    return std::clamp(megabytes, 0, kMaxLoadSizeMegabytes) * kLoadSizeUnit;
}

// ---- strings

std::string PasteQuoteText(std::string_view held) { return StripPercentWrap(held); }

std::string PasteQuoteSetting(std::string_view text)
{
    // An empty text stores the default rather than wrapping nothing.
    return text.empty() ? std::string(kDefaultPasteQuote) : WrapPercent(text);
}

std::string QuoteMarksSetting(std::string_view text)
{
    return text.empty() ? std::string(kDefaultQuoteMarks) : std::string(text);
}

const std::array<TExtensionRow, 14> kExtensionRows = {{
    {"ユーザー", "UserFileFilter"},
    {"HTML", "HtmlDocFilter"},
    {"Perl", "PerlDocFilter"},
    {"PHP", "PhpDocFilter"},
    {"CSS", "CssDocFilter"},
    {"Ruby", "RubyDocFilter"},
    {"INI", "IniDocFilter"},
    {"BAT", "BatDocFilter"},
    {"C/C++", "CppDocFilter"},
    {"Java", "JavaDocFilter"},
    {"JavaScript", "JsDocFilter"},
    {"VB", "VbDocFilter"},
    {"HSP", "HspDocFilter"},
    {"Delphi", "PasDocFilter"},
}};

std::string ExtensionRowSetting(int row, std::string_view text)
{
    // Every file is some user file: the user row alone has a default.
    if (row == 0 && text.empty()) return kDefaultUserFilter;
    return std::string(text);
}

bool MaskHasBar(std::string_view masks) noexcept
{
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const auto b = static_cast<unsigned char>(masks[i]);
        // Skipping the trail byte means a trail byte equal to '|' is not taken for a bar.
        if (IsLeadByte(b))
            ++i;
        else if (b == '|')
            return true;
    }
    return false;
}

const char kMaskBarMessage[] = "拡張子に \"|\" は使えません。";

// ---- folders

std::string AppendFolder(std::string_view list, std::string_view folder)
{
    std::string s(list);
    // A ';' is added only between a non-empty list and the new folder. For example, "C:\a" plus
    // "D:\b" gives "C:\a;D:\b".
    if (!s.empty() && s.back() != ';') s += ';';
    s += folder;
    return s;
}

std::string FolderOfPath(std::string_view path)
{
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsLeadByte(b))
            ++i;
        else if (b == '\\' || b == '/' || b == ':')
            cut = i;
    }
    if (cut == std::string_view::npos) return {};
    // "C:\" and "C:" keep their separator: the root is a folder of its own.
    const bool root = path[cut] == ':' || (cut == 2 && path[1] == ':');
    return std::string(path.substr(0, root ? cut + 1 : cut));
}

// ---- font label

std::string FontViewText(std::string_view name, int size)
{
    return std::string(name) + " (" + FontSizeToText(size) + ")";
}

// ---- the settings after the controls

void FinishOptionSettings(TAppSettings& s)
{
    TAppIni& o = s.Option;
    // A default folder that is switched on but empty is switched off. NoDir is likewise cleared
    // when the folder list is empty.
    if (o.DefDir.empty()) o.DefDirOn = false;
    if (s.FileHistorySet.NoDirs.empty()) s.FileHistorySet.NoDir = false;
    // With neither user size nor user position on, StartWindow 3 falls back to 0 and
    // UserWindowMenu is turned off.
    if (!o.UserWindowSize && !o.UserWindowPos) {
        if (o.StartWindow == 3) o.StartWindow = 0;
        o.UserWindowMenu = false;
    }
}

// ---- enabling

TOptionEnabling OptionEnabling(const TOptionChecks& in) noexcept
{
    TOptionEnabling e{};
    e.ImeDefOnly = in.StartIme;
    e.WrapControls = in.WordWrap;
    // Quotes are coloured in the standard mode only; links in the standard,
    // INI and BAT modes.
    const bool standard = in.Mode == emStandard;
    e.InyouRow = standard;
    e.Inyouhu = standard && in.InyouRow;
    e.LinkWord = standard || in.Mode == emIni || in.Mode == emBat;
    // The link options chain: LinkUnderline and UrlEx need links to be allowed and ticked, and
    // NotUrlChars also needs UrlEx ticked.
    e.LinkUnderline = e.LinkWord && in.LinkWord;
    e.UrlEx = e.LinkUnderline;
    e.NotUrlChars = e.LinkUnderline && in.UrlEx;
    e.ToolBarControls = in.ToolBar;
    // The flat tool bar box is enabled only when WinXpOrLater is false.
    e.FlatToolBar = in.ToolBar && !in.WinXpOrLater;
    // ToolBtnHotImg needs the tool bar, ToolBtnImg256 and the flat tool bar all to be on.
    e.ToolBtnHotImg = in.ToolBar && in.ToolBtnImg256 && in.FlatToolBar;
    e.UserSize = in.UserWindowSize;
    e.UserPos = in.UserWindowPos;
    e.NowSet = in.UserWindowSize || in.UserWindowPos;
    e.KinsokuStrings = in.Leading;
    e.PunctuationStr = in.FollowPunctuation;
    e.ChkFileAgeMsg = in.ChkFileAge;
    e.CreateNewFileMsg = in.CreateNewFile;
    e.LeftBarOptions = in.LeftBar;
    e.RulerOptions = in.Ruler;
    e.BackupPath = in.Backup;
    e.FullPathOptions = in.FullPathFileName;
    e.DefDir = in.DefDirOn;
    e.ColLineByte = in.ColLine;
    e.NoDirs = in.NoDir;
    e.SBSimplePanels = in.StatusBar;
    return e;
}

} // namespace vellumo
