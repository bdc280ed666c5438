/*
 * Pure helpers for running an external tool: they pull the temporary file's extension out of the
 * parameter template, expand the "%" placeholders of parameters, folder and program, cut the
 * selection text for "%s", and quote a program path that holds blanks. Others decide whether to
 * save first and whether to read the temporary file back, collect a tool's error output up to a
 * size limit and shape it into a message, sweep the list of temporary files still waiting to be
 * deleted, and build the failure messages.
 */
#include "app/integration/toolrunner.h"

#include <algorithm>
#include <cstring>

#include "app/core/appfuncs.h"
#include "base/leadbytes.h"

namespace vellumo {

const char* const kToolTempFailed = "テンポラリファイルの作成に失敗しました。";
const char* const kToolSaveQuestion = "編集中のファイルを上書き保存します。";
const char* const kToolReadCancelledQuestion =
    "ツールを中止しました。\r\n一時ファイルは途中まで書き換えられている可能性があります。\r\n読み込みますか？";
const char* const kToolSelectionChanged =
    "ツールの終了を待つ間にテキストが変更されたため、\r\nツールでの処理を取り消しました。";
const char* const kToolWaitPrefix = "[待機中] ";
const char* const kToolErrorCut = "(以下省略)";

namespace {

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Characters a file name may hold, a blank aside (it ends the extension).
bool ExtensionByte(unsigned char c)
{
    return c > 0x20 && c != 0x7F && std::strchr("\"\\/:*?<>|", c) == nullptr;
}

} // namespace

// The bytes after the first "%t." up to the first one a file name may not hold, double-byte
// characters taken as pairs; "-o %t.txt x" gives "txt". Empty when no "%t." is there.
std::string TempExtension(std::string_view p)
{
    // "%" is never a trail byte, so a byte search finds only real ones.
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] != '%') {
            ++i;
            continue;
        }
        if (p.compare(i, 3, "%t.") != 0) {
            // Skipping two steps over the byte after a lone "%", so "%%t." is not taken as a
            // "%t.".
            i += 2;
            continue;
        }
        std::size_t j = i + 3;
        while (j < p.size()) {
            if (IsLeadByte(U(p[j])) && j + 1 < p.size())
                j += 2;
            else if (ExtensionByte(U(p[j])))
                ++j;
            else
                break;
        }
        return std::string(p.substr(i + 3, j - i - 3));
    }
    return {};
}

std::string ExpandToolParams(std::string_view params, const TToolValues& v, const std::string& tempPath,
                             const std::string& extension)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // The whole "%t.ext" is listed ahead of the "%t" it begins with, so it can be replaced as one
    // by the temporary path, which already ends in that extension.
    if (!extension.empty()) pairs.emplace_back("%t." + extension, tempPath);
    pairs.insert(pairs.end(), {{"%t", tempPath},
                               {"%f", v.DocPath},
                               {"%F", v.DocShortPath},
                               {"%n", v.DocName},
                               {"%N", v.DocShortName},
                               {"%b", v.DocBase},
                               {"%B", v.DocShortBase},
                               {"%d", v.DocFolder},
                               {"%D", v.DocShortFolder},
                               {"%w", v.Window},
                               {"%s", v.Selection},
                               {"%m", v.ModeSwitch},
                               {"%e", v.ProgramShortPath},
                               {"%p", v.ProgramFolder},
                               {"%P", v.ProgramShortFolder}});
    return StringReplaceAll(pairs, params);
}

std::string ExpandToolFolder(std::string_view folder, const TToolPlaceholders& v)
{
    return StringReplaceAll({{"%d", v.DocFolder},
                              {"%D", v.DocShortFolder},
                              {"%p", v.ProgramFolder},
                              {"%P", v.ProgramShortFolder}},
                             folder);
}

std::string ExpandToolProgram(std::string_view program, const TToolPlaceholders& v)
{
    return StringReplaceAll(
        {{"%e", v.ProgramShortPath}, {"%p", v.ProgramFolder}, {"%P", v.ProgramShortFolder}}, program);
}

std::string ToolSelectionText(std::string_view s)
{
    constexpr std::size_t kMax = 256;
    // The walk goes by characters, so a double-byte character across the 256th byte leaves i at
    // 257 and the text is cut at 255 instead of splitting it.
    if (s.size() <= kMax) return std::string(s);
    std::size_t i = 0;
    while (i < kMax) i += IsLeadByte(U(s[i])) ? 2 : 1;
    return std::string(s.substr(0, i > kMax ? kMax - 1 : kMax));
}

std::string QuoteProgramPath(const std::string& program, const std::function<bool(const std::string&)>& isFile)
{
    // Left as it is when empty, already quoted, free of blanks or a console command; otherwise
    // quoted only when the path, or the path with ".exe", is a file, and never when isFile is
    // empty.
    if (program.empty() || program.front() == '"' || program.find(' ') == std::string::npos ||
        IsConsoleCommand(program))
        return program;
    if (isFile && (isFile(program) || isFile(program + ".exe"))) return "\"" + program + "\"";
    return program;
}

std::string ToolCommandLine(const std::string& program, const std::string& params)
{
    if (params.empty()) return program;
    if (program.empty()) return params;
    return program + " " + params;
}

TToolSaveStep ToolSaveStep(int save, bool named, bool modified)
{
    // A named, unchanged document is never saved; any other goes by the setting: 0 saves, 1 asks,
    // anything else skips.
    if (named && !modified) return TToolSaveStep::None;
    if (save == 0) return TToolSaveStep::Save;
    if (save == 1) return TToolSaveStep::Ask;
    return TToolSaveStep::None;
}

TReadBack DecideReadBack(const TFileStamp& written, bool exists, const TFileStamp& now, bool cancelled,
                         bool abandoned)
{
    // The order matters: an abandoned wait never reads back even when the file has gone or
    // changed, and an unchanged stamp reads nothing even after a cancel.
    if (abandoned) return TReadBack::Nothing;
    if (!exists) return TReadBack::Missing;
    if (now == written) return TReadBack::Nothing;
    return cancelled ? TReadBack::Ask : TReadBack::Read;
}

std::string ReadBackText(std::string bytes)
{
    // NUL bytes would end the text in the editor, so each becomes a blank.
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return bytes;
}

void TToolErrorText::Append(std::string_view bytes)
{
    // Once the limit is reached, everything later is dropped and More stays set.
    if (more_ || bytes.empty()) return;
    const std::size_t room = kMaxToolErrorText - text_.size();
    if (bytes.size() <= room) {
        text_.append(bytes);
        return;
    }
    text_.append(bytes.substr(0, room));
    more_ = true;
    // A double-byte character cut at the limit is dropped whole.
    std::size_t i = 0;
    while (i < text_.size()) i += IsLeadByte(U(text_[i])) ? 2 : 1;
    // i passing the end means the last byte is a lead byte whose trail fell past the limit.
    if (i > text_.size()) text_.pop_back();
}

std::string ConsoleErrorMessage(std::string_view errorText, bool more)
{
    std::string_view shown = errorText;
    std::size_t lines = 0, end = 0;
    // Counts whole lines only; end stays at the byte after the last LF counted.
    while (end < shown.size() && lines < kMaxToolErrorLines) {
        const std::size_t lf = shown.find('\n', end);
        if (lf == std::string_view::npos) break;
        end = lf + 1;
        ++lines;
    }
    // Exactly kMaxToolErrorLines lines with text after them: the rest is cut and the cut notice
    // added.
    if (lines == kMaxToolErrorLines && end < shown.size()) {
        shown = shown.substr(0, end);
        more = true;
    } else if (more && end > 0) {
        shown = shown.substr(0, end);  // not the start of a line that goes on
    }
    // A final CR LF is dropped so the cut notice and the message's end do not leave an empty line.
    std::string text = EndsWithCrLf(shown) ? WithoutFinalCrLf(shown) : std::string(shown);
    if (more) text += std::string("\r\n") + kToolErrorCut;
    return "コンソールエラー:\r\n\r\n" + text;
}

void SweepPendingDeletes(std::vector<TPendingDelete>& pending,
                         const std::function<bool(std::uintptr_t tool)>& running,
                         const std::function<bool(const std::string& path)>& tryDelete)
{
    std::erase_if(pending, [&](TPendingDelete& p) {
        // An entry whose tool still runs is kept untouched; after that its Tool is cleared so the
        // tool is not asked about again.
        if (p.Tool && running(p.Tool)) return false;
        p.Tool = 0;
        // Gone when the delete works, or after TriesLeft failed tries.
        return tryDelete(p.Path) || --p.TriesLeft <= 0;
    });
}

std::string StartFailureMessage(const std::string& commandLine)
{
    return "\"" + commandLine + "\"\r\nの起動に失敗しました。";
}

std::string MissingTempMessage(const std::string& path)
{
    return "一時ファイル\r\n\"" + path + "\"\r\nが見当たりません。\r\nツールでの処理を取り消しました。";
}

std::string UnreadableTempMessage(const std::string& path)
{
    return "一時ファイル\r\n\"" + path + "\"\r\nを読み込めませんでした。\r\nツールでの処理を取り消しました。";
}

} // namespace vellumo
