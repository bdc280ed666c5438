/*
 * Saves the active editor's text to disk. The public entry points refuse to run while another
 * document operation is busy, take the busy state and turn any exception into a message, and
 * SaveFileCore does the work. SaveFileCore runs its steps in order: refusals (device name, the
 * document's own file while read-only, a read-only target, an unseen outside change), the backup,
 * encoding with a question when characters would be lost, and the safe write through
 * WriteTextFile. Only after the write succeeds does it update the document's code, line end, file
 * stamp, read-only state and current name. The file system used for every write can be swapped
 * through g_fs.
 */
#include "app/document/docsave.h"

#include <windows.h>

#include "app/core/appcontext.h"
#include "app/core/appfuncs.h"
#include "app/document/docopen.h"
#include "app/document/docsaveencode.h"
#include "app/document/docsavelinks.h"
#include "settings/pathnames.h"
#include "app/document/safewrite.h"
#include "app/window/docguards.h"
#include "settings/settingsstore.h"
#include "base/filebytes.h"
#include "classlib/screen_win.h"
#include "base/showmsg.h"
#include "editor/editor_win.h"
#include "editor/rowstore.h"
#include "textcode/wideconv.h"

namespace vellumo {

namespace {

// These equal the standard MB_YESNO, MB_YESNOCANCEL and MB_DEFBUTTON2 values, so No is the default
// answer to the questions that use kDefButton2.
constexpr unsigned kYesNo = 0x04, kYesNoCancel = 0x03, kDefButton2 = 0x100;

// When null, SaveFileSystem falls back to the system's file system.
IFileSystem* g_fs = nullptr;
// Writes finished file bytes (already encoded) through the safe write, with
// the lock released for the write and taken again afterwards: on the new
// file after success, on CurrentFileName after a failure. Shows the message
// of a failure.
bool WriteTextFile(const std::string& bytes, const std::string& fileName, TWriteResult& result);
// Reset by each SaveFileCore call that gets past its first check, and set only after a lossy text
// has actually been written.
bool g_lastLossy = false;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Falls back to the name as given when the call fails (0) or the buffer is too small (the call
// then returns the size it needs, which is at least sizeof buf).
std::string FullPathOf(const std::string& name)
{
    char buf[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(name.c_str(), sizeof buf, buf, nullptr);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : name;
}

// Restores the previous cursor on every way out of the save, including early returns after a No.
class TCursorScope {
public:
    TCursorScope() : old_(Screen().Cursor()) { Screen().SetCursor(crHourGlass); }
    ~TCursorScope() { Screen().SetCursor(old_); }

private:
    TCursor old_;
};

// The destructor clears the "writing" message first and then shows after_, so notes added through
// ShowAfter remain on the status bar after the save.
class TStatusScope {
public:
    explicit TStatusScope(const std::string& text) { ShowStatusMessage(text); }
    ~TStatusScope()
    {
        ClearStatusMessage();
        if (!after_.empty()) ShowStatusMessage(after_);
    }
    void ShowAfter(std::string text) { after_ = std::move(text); }

private:
    std::string after_;
};

// The separator is "\r\n" for a message box and " " for the status bar.
std::string LeftoverNote(const std::vector<std::string>& leftovers, const char* separator)
{
    std::string text = "作業用のファイルを削除できませんでした。";
    for (const std::string& name : leftovers) text += separator + name;
    return text;
}

void ReportWriteFailure(const TWriteResult& r, const std::string& fileName)
{
    // Prefers the path the write actually targeted (r.FinalPath) over the name that was asked for.
    const std::string path = r.FinalPath.empty() ? fileName : r.FinalPath;
    const std::string diskPrefix = "ドライブの空き容量不足か他の理由で、\r\nファイルの書き込みに失敗しました。\r\n";
    std::string text;
    switch (r.Failure) {
    case TWriteFailure::Folder:
        text = Quoted(path) + "\r\nはフォルダのため保存できません。";
        break;
    case TWriteFailure::ReadOnly:
        text = Quoted(path) + "\r\nは読み取り専用のため保存できません。";
        break;
    case TWriteFailure::Device:
        text = Quoted(path) + "\r\nはディスク上のファイルではないため保存できません。";
        break;
    case TWriteFailure::Create:
    case TWriteFailure::Replace:
        text = Quoted(path) + "\r\nの書き込みに失敗しました。他のプロセスで使用中の可能性があります。";
        break;
    case TWriteFailure::Write:
        // A Write failure leaves the old file untouched; InPlace and unknown failures may have
        // left it incomplete, and Survivor names a complete copy when one exists.
        text = diskPrefix + path + "\r\nは元の内容のまま残っています。";
        break;
    case TWriteFailure::InPlace:
    default:
        text = diskPrefix + path + "\r\nは不完全になっている可能性があります。\r\n";
        if (!r.Survivor.empty())
            text += "保存しようとした内容は次のファイルに残っています。\r\n" + r.Survivor;
        else
            text += "編集中の状態を他のディスク等へ保存してください。";
        break;
    }
    if (!r.Leftovers.empty()) text += "\r\n\r\n" + LeftoverNote(r.Leftovers, "\r\n");
    ShowMsg(text, kMsgCaption, kMsgIconExclamation);
}

// A missing file (INVALID_FILE_ATTRIBUTES) counts as not read-only, so saving to a new name passes
// this check.
bool HasReadOnlyAttribute(const std::string& name)
{
    const DWORD a = GetFileAttributesA(name.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

// Both JIS variants show as "JIS"; any code not listed shows as "SJIS".
const char* CodeName(TCharCode c)
{
    switch (c) {
    case ccJis:
    case ccJisOld: return "JIS";
    case ccEuc: return "EUC";
    case ccUnicode: return "Unicode";
    case ccUtf8: return "UTF-8";
    case ccUtf8N: return "UTF-8N";
    default: return "SJIS";
    }
}

// Used only when the ANSI code page is not 932; characters that cannot be encoded come out
// escaped.
TWideCodec SystemWideCodec()
{
    return {[](const std::string& s) { return AnsiToWide(s); },
            [](const std::wstring& w) { return WideToAnsiEscaped(w); }};
}

// The text as it reads once every soft wrap is a line break.
std::string TextWithWrapsAsBreaks(const TEditor& editor)
{
    const TEditorScreenStrings& rows = editor.Store();
    std::string out;
    // Reserves two extra bytes per row for the CRLF each row may get.
    out.reserve(static_cast<std::size_t>(editor.GetTextLength()) + 2 * static_cast<std::size_t>(rows.Count()));
    for (int r = 0; r < rows.Count(); ++r) {
        out += rows.Strings(r);
        const TEditorRowAttribute a = rows.GetRowAttribute(r);
        // Only rows that end in a line break or a soft wrap get "\r\n", so a row with any other
        // attribute joins the next row or ends the text without one.
        if (a == raLineBreak || a == raWrapped) out += "\r\n";
    }
    return out;
}

// The save itself; the caller holds the busy state.
bool SaveFileCore(const std::string& fileNameIn, bool wrapToBreaks, bool noBackup)
{
    IMainWindow* form = MainForm();
    if (!form || fileNameIn.empty()) return false;
    g_lastLossy = false;
    TEditor& editor = form->ActiveEditor();
    // Runs on the name as given, before it is expanded, so a device name keeps its short form in
    // the message.
    if (savelinks::RefuseUnusablePath(fileNameIn, true)) return false;
    const std::string fileName = FullPathOf(fileNameIn);
    // A read-only document never goes over its own file (its text may hold
    // spaces in place of NULs); a copy under another name is what Save As is for.
    const std::string& current = Document().CurrentFileName;
    // Compares the final paths, so the document's own file is recognised even when it is reached
    // through a different name or link.
    auto ownFile = [&] {
        return !current.empty() && SameFileName(SaveFileSystem().FinalPathOf(fileName),
                                                SaveFileSystem().FinalPathOf(FullPathOf(current)));
    };
    // A read-only or locked document can still be saved under another name; only its own file is
    // refused.
    if ((editor.ReadOnly() || Document().ReadOnlyLocked) && ownFile()) {
        ShowMsg("書き換え禁止の状態のため保存できません。", kMsgCaption, kMsgIconExclamation);
        return false;
    }
    if (HasReadOnlyAttribute(fileName)) {
        ShowMsg(Quoted(fileName) + "\r\nは読み取り専用のため保存できません。", kMsgCaption, kMsgIconExclamation);
        return false;
    }
    // What another program wrote, or bytes added while the file was read,
    // were never shown here: written over only when the user says so.
    if (!current.empty() && SaveOverwritesUnseenChange(FileStateOf(fileName), Document().FileAsKnown) && ownFile() &&
        ShowMsg(UnseenChangeSaveQuestion(fileName), kMsgCaption, kYesNo | kMsgIconExclamation | kDefButton2) !=
            kAnswerYes)
        return false;
    TCursorScope cursor;
    TStatusScope status(ExtractFileName(fileName) + " へ書込中...");
    // The backup is made before encoding, so declining to save without a backup stops the save
    // before the question about lost characters can appear.
    if (!noBackup && !MakeBackup()) return false;
    // Start time for the wait, further down, until the file appears.
    const DWORD start = GetTickCount();

    const TAppJCode& jcode = AppSettingsStore().Settings.JCode;
    // A negative SaveCvt is treated as scSjis before the document's code is mapped.
    const TCharCode code = CodeForSaveCvt(jcode.SaveCvt < 0 ? int{scSjis} : jcode.SaveCvt, Document().DocumentCode);
    const TLineEndCode lineEnd = LineEndForSaveRetCvt(jcode.SaveRetCvt, Document().DocumentLineEnd);
    // Wraps become line breaks in the editor only once the file holds them.
    std::string text = wrapToBreaks ? TextWithWrapsAsBreaks(editor) : editor.Lines().Text();
    ConvertLineEnds(text, lineEnd);
    TEncodedText encoded = GetAnsiCodePage() == 932 ? EncodeDocumentText(std::move(text), code)
                                                    : EncodeDocumentText(std::move(text), code, SystemWideCodec());
    if (encoded.Lossy) {
        const int answer = ShowMsg(std::string("文字コード ") + CodeName(code) +
                                       " では表せない文字が含まれています。\r\n"
                                       "このまま保存すると、それらの文字は別の文字に置き換わります。\r\n\r\n"
                                       "保存しますか？",
                                   kMsgCaption, kYesNo | kMsgIconExclamation | kDefButton2);
        if (answer != kAnswerYes) return false;
    }
    TWriteResult written;
    // On failure, WriteTextFile has already shown the message, and the document's code, line end
    // and modified flag keep their values.
    if (!WriteTextFile(encoded.Bytes, fileName, written)) return false;
    // Wraps are frozen in the editors only now, so a failed write leaves them soft.
    if (wrapToBreaks) {
        form->MainEditor().FreezeWraps();
        if (TEditor* split = form->SplitEditor()) split->FreezeWraps();
    }

    // The document takes the code and line end only once they are on disk.
    Document().DocumentCode = code;
    Document().DocumentLineEnd = lineEnd;
    // Waits up to 5000 ms for the file to become visible, pumping messages every 10 ms. Unsigned
    // subtraction keeps the wait correct when the tick count wraps: a start of 4294967290 and a
    // current tick of 10 give 16.
    while (GetFileAttributesA(fileName.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 5000) {
        form->ProcessMessages();
        Sleep(10);
    }
    // The stamp is taken from the written file, so the next outside-change check does not mistake
    // this save for another program's write; a file still missing gives an empty state.
    const TFileState stamp = FileStateOf(fileName);
    Document().FileTimeAtLoad = stamp.Time;
    Document().FileSizeAtLoad = stamp.Size;
    Document().FileAsKnown = stamp;
    // The target was refused earlier if it had the read-only attribute, so both flags can be
    // cleared.
    Document().ReadOnlyAttr = false;
    Document().ReadOnlyLocked = false;
    savelinks::SetReadOnlyState(false, false);
    savelinks::UpdateCodeStatus();
    form->MainEditor().SetModified(false);
    if (TEditor* split = form->SplitEditor()) split->SetModified(false);
    savelinks::SetOutputMode(false);
    // Runs after the modified flags are cleared, so the caption it updates shows the text as
    // saved.
    savelinks::SetCurrentFile(fileName);
    std::string after;
    if (encoded.Lossy) {
        g_lastLossy = true;
        after = "一部の文字を置き換えて保存しました。";
    }
    // Saved all the same: what the save could not tidy is said on the status bar.
    if (written.AttributesLost) after += "ファイルの属性(隠しファイル等)を元に戻せませんでした。";
    if (!written.Leftovers.empty()) after += LeftoverNote(written.Leftovers, " ");
    if (!after.empty()) status.ShowAfter(after);
    return true;
}

// Splits on CRLF only: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a",""}, and an empty text gives
// {""}.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

} // namespace

// Returns the previous file system so a test can put it back afterwards.
IFileSystem* SetSaveFileSystem(IFileSystem* fs)
{
    IFileSystem* old = g_fs;
    g_fs = fs;
    return old;
}

IFileSystem& SaveFileSystem() { return g_fs ? *g_fs : SystemFileSystem(); }

bool LastSaveWasLossy() { return g_lastLossy; }

int QuerySaveChanges()
{
    IMainWindow* form = MainForm();
    // With no main window, or an unmodified editor, the answer is No without showing a question.
    if (!form || !form->ActiveEditor().Modified()) return kAnswerNo;
    // ShowMsg never throws.
    return ShowMsg("内容が変更されています。変更を保存しますか？", kMsgCaption, kYesNoCancel | kMsgIconExclamation);
}

bool NeedsSaveAs()
{
    const std::string& name = Document().CurrentFileName;
    // ReadOnlyAttr is recomputed before the caption is updated, so the caption reflects the file's
    // current attribute.
    Document().ReadOnlyAttr = !name.empty() && HasReadOnlyAttribute(name);
    // An error while updating the caption is swallowed, so the result is still returned.
    try {
        savelinks::UpdateCaption(name);
    } catch (...) {
    }
    return name.empty() || Document().ReadOnlyAttr;
}

bool SaveFile(const std::string& fileName, bool wrapToBreaks, bool noBackup)
{
    try {
        if (DocumentBusy()) {
            SoundBeep();
            return false;
        }
        TDocumentBusy busy;
        // The busy check is inside the try block, so an exception from either step ends in the
        // general error message.
        return SaveFileCore(fileName, wrapToBreaks, noBackup);
    } catch (...) {
        ShowMsg("保存中にエラーが発生しました。", kMsgCaption, kMsgIconError);
        return false;
    }
}

bool SaveFileAs(bool wrapToBreaks)
{
    try {
        IMainWindow* form = MainForm();
        if (!form) return false;
        if (DocumentBusy()) {
            SoundBeep();
            return false;
        }
        TDocumentBusy busy;
        const std::string current = Document().CurrentFileName;
        std::string folder, name;
        // A titled document opens the dialog on its own folder and name. An untitled one with
        // AutoFileName proposes a name taken from the selection, or from the whole text when
        // nothing is selected.
        if (!current.empty()) {
            folder = ExtractFileDir(current);
            name = ExtractFileName(current);
            Document().ReadOnlyAttr = HasReadOnlyAttribute(current);
            savelinks::UpdateCaption(current);
        } else if (AppSettingsStore().Settings.Option.AutoFileName) {
            TEditor& editor = form->ActiveEditor();
            const std::string source = editor.Selected() ? editor.SelText() : editor.Lines().Text();
            name = NameFromText(SplitLines(source));
        }
        bool ok = false;
        if (form->RunSaveDialog(folder, name)) {
            savelinks::TViewKeeper view;
            // Save As never makes a backup (noBackup is true).
            ok = SaveFileCore(name, wrapToBreaks, true);
        }
        form->ProcessMessages();
        return ok;
    } catch (...) {
        ShowMsg("保存中にエラーが発生しました。", kMsgCaption, kMsgIconError);
        return false;
    }
}

namespace {

bool WriteTextFileCore(const std::string& bytes, const std::string& fileName, TWriteResult& r)
{
    // The space check runs before the lock is released, so a refusal here leaves the lock in
    // place.
    if (!CheckDiskSpace(bytes.size(), fileName)) {
        ShowMsg("ドライブの空き容量が不足しているため実行できません。", kMsgCaption, kMsgIconExclamation);
        return false;
    }
    // Releases the lock for the write: a lock of mode 2 would keep the safe write out of the file
    // too.
    UnlockOpenFile();
    r = SafeWriteFile(SaveFileSystem(), fileName, bytes);
    if (r.Ok) {
        LockOpenFile(fileName);
        return true;
    }
    ReportWriteFailure(r, fileName);
    // The lock goes back on the document's own file, never on a failed target.
    if (!Document().CurrentFileName.empty()) LockOpenFile(Document().CurrentFileName);
    return false;
}

bool WriteTextFile(const std::string& bytes, const std::string& fileName, TWriteResult& result)
{
    try {
        return WriteTextFileCore(bytes, fileName, result);
    } catch (...) {
        ShowMsg(Quoted(fileName) + "\r\nの書き込みに失敗しました。", kMsgCaption, kMsgIconExclamation);
        // Whatever was thrown, the lock goes back on the document's own file.
        if (!Document().CurrentFileName.empty()) LockOpenFile(Document().CurrentFileName);
        return false;
    }
}

} // namespace

} // namespace vellumo
