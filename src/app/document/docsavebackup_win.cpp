/*
 * Backs up the document's current file before a save when backups are turned on in the settings.
 * The file's bytes are read, through the held lock when there is one, and written to a backup name
 * built from the configured folder. Any failure asks the user whether to save without a backup.
 * MakeBackup's true result lets the save go ahead.
 */
#include <windows.h>

#include "app/core/appcontext.h"
#include "app/core/appfuncs.h"
#include "app/document/docsave.h"
#include "settings/settingsstore.h"
#include "base/filebytes.h"
#include "classlib/screen_win.h"
#include "base/showmsg.h"

namespace vellumo {

namespace {

bool IsFolder(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool AskSaveWithoutBackup(const std::string& backup)
{
    std::string text = "バックアップファイルを作成できませんでした。\r\n";
    if (!backup.empty()) text += backup + "\r\n";
    text += "\r\nバックアップなしで保存しますか？";
    return ShowMsg(text, kMsgCaption, 0x04 | kMsgIconExclamation | 0x100) == kAnswerYes;
}

bool MakeBackupCore()
{
    const std::string current = Document().CurrentFileName;
    const TAppIniBak& cfg = AppSettingsStore().Settings.Backup;
    // No file name yet or backups off: nothing to keep, so the save proceeds.
    if (current.empty() || !cfg.Backup) return true;
    if (IMainWindow* form = MainForm()) form->ProcessMessages();
    const TCursor oldCursor = Screen().Cursor();
    Screen().SetCursor(crHourGlass);
    const std::string folder = ExpandEnvInPath(cfg.BackupPath);
    // IsFolder tells BackupFileName whether the expanded path is an existing folder.
    const std::string target = BackupFileName(current, folder, IsFolder(folder));
    bool ok = false;
    std::string bytes;
    // A lock of mode 2 lets nobody open the file, this process included: read through the held handle.
    if (ReadLockedFile(current, bytes) || ReadFileBytes(current, bytes) == TReadStatus::Ok) {
        // An empty backup name counts as a failed backup.
        ok = !target.empty() && ReplaceFileBytes(target, bytes);
    } else if (!PathExists(current)) {
        // The read failed only because the file is gone, so no prompt is shown.
        ok = true;  // nothing on disk to keep
    }
    Screen().SetCursor(oldCursor);
    // Each failure ends in the prompt, and only Yes lets the save continue.
    return ok || AskSaveWithoutBackup(target);
}

} // namespace

bool MakeBackup()
{
    try {
        return MakeBackupCore();
    } catch (...) {
        // The hourglass may still be showing, and the saved cursor is out of scope here, so the
        // default is restored.
        Screen().SetCursor(crDefault);
        // An empty name leaves the path line out of the message.
        return AskSaveWithoutBackup("");
    }
}

} // namespace vellumo
