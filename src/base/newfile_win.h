#pragma once
// The Windows side of the program's own files: a new file under a name no
// one could make first, and the path a handle really reaches.
#include <windows.h>

#include <string>

namespace vellumo {

// A new file: prefix, eight hex digits from the system's random source, and
// tail, in the folder. It is made with CREATE_NEW and handed over open, so
// whatever stood there is never used. The open handle (the file's path in
// name), or INVALID_HANDLE_VALUE when the folder takes no new file; a name
// taken by a file or a folder is tried again.
HANDLE CreateNewRandomFile(const std::string& folder, const std::string& prefix, const std::string& tail,
                           std::string& name, DWORD flags = FILE_ATTRIBUTE_NORMAL);

// The final path of what the handle has open, without the "\\?\" form
// ("\\?\UNC\s\x" becomes "\\s\x"); false when the system cannot tell it.
bool FinalPathOfHandle(HANDLE h, std::wstring& path);

} // namespace vellumo
