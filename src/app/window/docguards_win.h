#pragma once
// The window's side of the document guards (docguards.h). Windows only.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace vellumo {

// A shortcut (.lnk) file's target when it can be read; any other path as it is.
std::string ResolveDroppedShortcut(const std::string& path, std::wstring& refused);

// The save dialog's check of a chosen name: the path checks of both file
// dialogs, then the refusal of a read-only target, with its message.
bool SaveDialogAccepts(const std::string& fileName);

} // namespace vellumo
