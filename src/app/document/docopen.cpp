/*
 * Builds the document's captions, status-bar panel texts and the messages shown after a file is
 * opened, reloaded or saved, and keeps a process-wide flag for ending start-up without showing the
 * window. These functions take plain values (file name, options, states) rather than reading the
 * window, so the window code supplies them. The code and line-end panels share index orders with
 * NewDocumentCode and NewDocumentLineEnd, which lets a value equal to the new-document default be
 * left blank. The flag is set once by EndApplicationWithoutShowing and cleared only by
 * ResetApplicationEnding.
 */
#include "app/document/docopen.h"

#include "app/core/appcontext.h"
#include "base/leadbytes.h"
#include "settings/pathnames.h"

namespace vellumo {

namespace {

// Appended to both the caption and the task-bar title.
constexpr char kSuffix[] = " - Vellumo";
bool g_ending = false;

// The index into CodePanelText's name table. It follows the NewCode numbering, and the old JIS
// form shares JIS's entry.
int CodeIndex(TCharCode code) noexcept
{
    switch (code) {
    case ccJis:
    case ccJisOld: return 1;
    case ccEuc: return 2;
    case ccUnicode: return 3;
    case ccUtf8: return 4;
    case ccUtf8N: return 5;
    default: return 0;  // Shift-JIS, and what detection left undecided
    }
}

int LineEndIndex(TLineEndCode le) noexcept { return le == leCr ? 1 : le == leLf ? 2 : 0; }

} // namespace

std::string FileNamePart(const std::string& path)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // The byte after a lead byte is skipped, so a second byte that equals '\' is never taken
        // for a folder separator. Examples: "C:\a\b.txt" gives "b.txt" and "C:x" gives "x".
        if (IsLeadByte(c) && i + 1 < path.size())
            ++i;
        else if (c == '\\' || c == '/' || c == ':')
            start = i + 1;
    }
    return path.substr(start);
}

TCaptions MakeCaptions(const std::string& fileName, const TCaptionOptions& opt, bool readOnlyAttr, bool modified,
                       bool outputMode, const TAbbreviate& abbreviate)
{
    // Output mode ignores the file name and every mark.
    if (outputMode) return {std::string("<Output>") + kSuffix, std::string("<Output>") + kSuffix};
    std::string shown = "無題", title = "無題";
    if (!fileName.empty()) {
        const std::string bare = FileNamePart(fileName);
        std::string full = fileName;
        // The full path is shortened only when FullPathCnv is on and an abbreviator was given.
        if (opt.FullPathCnv && abbreviate) full = abbreviate(fileName);
        shown = opt.FullPathFileName ? full : bare;
        // Example: with FullPathFileName on and ButtonFileName on, "C:\a\b.txt" is shown whole in
        // the caption while the task-bar title shows only "b.txt".
        title = opt.ButtonFileName ? bare : shown;
    }
    std::string marks;
    if (readOnlyAttr) marks += " [読み取り専用]";
    if (modified) marks += " *";
    return {shown + marks + kSuffix, title + marks + kSuffix};
}

std::string CodePanelText(TCharCode code, bool simplePanels, int newCode)
{
    static constexpr const char* kNames[] = {"SJIS", "JIS", "EUC", "Unicode", "UTF-8", "UTF-8N"};
    const int i = CodeIndex(code);
    // Example: simplePanels on, NewCode 4 and a UTF-8 document leave the panel blank, while a
    // Shift-JIS document shows "SJIS".
    if (simplePanels && i == CodeIndex(NewDocumentCode(newCode))) return {};
    return kNames[i];
}

std::string LineEndPanelText(TLineEndCode le, bool simplePanels, int newRetCode)
{
    static constexpr const char* kNames[] = {"CRLF", "CR", "LF"};
    const int i = LineEndIndex(le);
    if (simplePanels && i == LineEndIndex(NewDocumentLineEnd(newRetCode))) return {};
    return kNames[i];
}

std::string ReadOnlyPanelText(bool readOnly, bool locked)
{
    if (!readOnly) return {};
    return locked ? "書禁" : "(書禁)";
}

TCharCode NewDocumentCode(int newCode) noexcept
{
    switch (newCode) {
    case 1: return ccJis;
    case 2: return ccEuc;
    case 3: return ccUnicode;
    case 4: return ccUtf8;
    case 5: return ccUtf8N;
    default: return ccSjis;
    }
}

TLineEndCode NewDocumentLineEnd(int newRetCode) noexcept
{
    return newRetCode == 1 ? leCr : newRetCode == 2 ? leLf : leCrLf;
}

bool EmptyFileTakesNewCode(bool noLines, int forcedCode, TCharCode loaded) noexcept
{
    // A BOM-decided UTF-16 or UTF-8 load, or a forced code (forcedCode of 0 or more), keeps its
    // code even for a file with no lines.
    return noLines && forcedCode < 0 && loaded != ccUnicode && loaded != ccUtf8;
}

bool RestoreReadOnlyAfterReload(bool chkReadOnlyFile, bool attrBefore, bool attrAfter, bool loadLocked) noexcept
{
    // Example: with ChkReadOnlyFile on and the attribute changed by the reload, false is returned
    // even when the load did not lock the file.
    if (chkReadOnlyFile && attrBefore != attrAfter) return false;
    return !loadLocked;
}

constexpr char kEditWarning[] =
    "[はい]で編集可能な状態になりますが元の状態での保存は不可能ですので注意して下さい。\r\n"
    "[いいえ]で書き換え禁止をセットします。\r\n\r\nこのファイルの編集を行いますか？";

std::string NulFileQuestion()
{
    return std::string("Null文字を含むファイルです。Null文字は半角スペースへ変換しました。\r\n\r\n") + kEditWarning;
}

std::string LoadLossQuestion(TCharCode code, bool droppedOddByte, bool escapedChars)
{
    std::string text;
    // The JIS and EUC-JP codes (including the EUC/SJIS undecided case) get the replaced-character
    // text. Every other code gets the escape text, the dropped-byte text for UTF-16, or both.
    if (code == ccJis || code == ccJisOld || code == ccEuc || code == ccEucOrSjis) {
        text = "この文字コードとして読み取れない文字を含むファイルです。\r\n該当する文字は〓へ置き換えました。\r\n";
    } else {
        const bool odd = code == ccUnicode && droppedOddByte;
        if (escapedChars || !odd)
            text = "扱いできないなユニコード文字を含むファイルです。\r\n該当する文字は文字コード$[4桁16進数]へ変換しました。\r\n";
        if (odd) text += "ファイルの末尾に文字として読み取れない1バイトがあり、読み込みませんでした。\r\n";
    }
    return text + "\r\n" + kEditWarning;
}

std::string UnfinishedSaveMessage(const std::string& fileName, const std::vector<std::string>& copies)
{
    std::string text = "\"" + fileName +
                       "\"\r\nへの保存が途中で終わったため、このファイルには古い内容と新しい内容が混ざっている可能性があります。\r\n"
                       "その保存の内容は、すべて次のファイルに残っています。\r\n";
    for (const std::string& copy : copies) text += "\r\n" + copy;
    return text;
}

std::string MissingFileCopiesNote(const std::vector<std::string>& copies)
{
    if (copies.empty()) return {};
    std::string text = "\r\n\r\n保存が途中で終わった可能性があります。保存しようとした内容は次のファイルに残っています。\r\n";
    for (const std::string& copy : copies) text += "\r\n" + copy;
    return text;
}

std::string PathRefusalMessage(const std::string& path, bool saving)
{
    // A usable path (None) leaves the switch and yields an empty string.
    switch (PathRefusal(path)) {
    case TPathRefusal::Device:
        return "\"" + path + "\"\r\nは装置の名前のため、ファイルとして開くことも保存することもできません。";
    case TPathRefusal::TooLong:
        return "\"" + path + "\"\r\nはファイルパスの長さが限界(" + std::to_string(kMaxPathBytes) + ")を超えているため" +
               (saving ? "保存できません。" : "開けません。");
    case TPathRefusal::None: break;
    }
    return {};
}

bool ApplicationEnding() noexcept { return g_ending; }
void ResetApplicationEnding() noexcept { g_ending = false; }

void EndApplicationWithoutShowing()
{
    // Later calls do nothing, so EndWithoutShowing runs at most once until ResetApplicationEnding
    // clears the flag.
    if (g_ending) return;
    g_ending = true;
    if (IMainWindow* form = MainForm()) form->EndWithoutShowing();
}

} // namespace vellumo
