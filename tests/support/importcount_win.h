#pragma once
// Counts the calls this program makes to a function it imports by name, for
// as long as the counter lives: its entry in the program's import table is
// pointed at a stand-in that counts and calls the function. One counter of a
// function at a time; the calls must come from this thread.
#include <windows.h>

#include <cstring>

namespace vellumo::testing {

// The import table's slot of a function imported by name; null when it has none.
inline ULONG_PTR* ImportSlot(const char* name)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) return &slots->u1.Function;
        }
    }
    return nullptr;
}

// Fn: the function's type, decltype(&InsertMenuItemA).
template <typename Fn>
class TImportCounter;

template <typename R, typename... A>
class TImportCounter<R(WINAPI*)(A...)> {
public:
    explicit TImportCounter(const char* name) : slot_(ImportSlot(name))
    {
        if (!slot_) return;
        real_ = reinterpret_cast<R(WINAPI*)(A...)>(*slot_);
        Set(reinterpret_cast<ULONG_PTR>(&Counted));
        count_ = 0;
    }
    ~TImportCounter()
    {
        if (slot_) Set(reinterpret_cast<ULONG_PTR>(real_));
    }
    TImportCounter(const TImportCounter&) = delete;
    TImportCounter& operator=(const TImportCounter&) = delete;

    bool Installed() const { return slot_ != nullptr; }
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

private:
    static R WINAPI Counted(A... args)
    {
        ++count_;
        return real_(args...);
    }
    void Set(ULONG_PTR to)
    {
        DWORD was = 0;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &was);
        *slot_ = to;
        VirtualProtect(slot_, sizeof *slot_, was, &was);
    }

    ULONG_PTR* slot_;
    static inline R(WINAPI* real_)(A...) = nullptr;
    static inline int count_ = 0;
};

} // namespace vellumo::testing
