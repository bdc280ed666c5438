/*
 * Moves values between a TMemIniFile and a settings struct by walking a table of TSettingDecl
 * rows, each naming a section, a key, a kind and an accessor into the struct. ReadSettingDecls
 * reads each row with ReadOne, falling back to DefInt, DefStr or a TMachineDefaults value, then
 * applies the OffWhenOtherEmpty rule in a second pass. WriteSettingDecls turns each written row
 * back into text with SettingText. The search-option and window-placement writers walk their own
 * tables so they can skip rows by TWriteScope. NoMachineDefaults supplies empty machine values,
 * and the macro at the end instantiates the templates for the four root types.
 */
#include "settings/settingsdecl.h"

#include "base/colorcodec.h"
#include "base/numtext.h"

namespace vellumo {

// Removes one '%' from each end only when both ends have one: "%<>,%" gives "<>,", while "%abc" is
// returned unchanged and "%%" gives "".
std::string StripPercentWrap(std::string_view value)
{
    if (value == "%") return {};  // its own first and last character
    if (value.size() >= 2 && value.front() == '%' && value.back() == '%')
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

// Inverse of StripPercentWrap for any input, since the result always has at least two characters:
// "" becomes "%%", which reads back as "".
std::string WrapPercent(std::string_view value)
{
    std::string s;
    s.reserve(value.size() + 2);
    s += '%';
    s += value;
    s += '%';
    return s;
}

namespace {

// Only the window bounds and ToolButtonImages consult the machine; None and every string-only
// value return the row's DefInt.
int MachineInt(TMachineValue m, const TMachineDefaults& machine, int fallback)
{
    switch (m) {
    case TMachineValue::WindowLeft: return machine.MainWindowBounds().Left;
    case TMachineValue::WindowTop: return machine.MainWindowBounds().Top;
    case TMachineValue::WindowWidth: return machine.MainWindowBounds().Width;
    case TMachineValue::WindowHeight: return machine.MainWindowBounds().Height;
    case TMachineValue::ToolButtonImages: return machine.IsWindowsXpOrLater() ? 1 : 0;
    default: return fallback;
    }
}

// With NoMachineDefaults, HistoryNoDirs yields ";" because both folders are empty.
std::string MachineString(TMachineValue m, const TMachineDefaults& machine, const char* fallback)
{
    switch (m) {
    case TMachineValue::DocumentsFolder: return machine.DocumentsFolder();
    case TMachineValue::TempFolder: return machine.TempFolder();
    case TMachineValue::IePath: return machine.BrowserPath(kIeAppPathsKey);
    case TMachineValue::MfPath: return machine.BrowserPath(kMfAppPathsKey);
    case TMachineValue::HistoryNoDirs: return machine.DesktopFolder() + ";" + machine.ProgramFolder();
    default: return fallback;
    }
}

template <class Root>
int DefaultInt(const TSettingDecl<Root>& d, const TMemIniFile& ini, const TMachineDefaults& machine)
{
    // This rule replaces both DefInt and Machine: for example, MfDde reads 1 when MfPath is absent
    // and 0 when MfPath is present, whatever MfPath holds.
    if (d.Rule == TKeyRule::DefaultOnWhenOtherAbsent) return ini.ValueExists(d.Section, d.Other) ? 0 : 1;
    return MachineInt(d.Machine, machine, d.DefInt);
}

template <class Root>
void ReadOne(const TSettingDecl<Root>& d, const TMemIniFile& ini, const TMachineDefaults& machine, Root& root)
{
    // Presence, not emptiness, decides whether the file wins, so the text is read only for a
    // present key.
    const bool present = ini.ValueExists(d.Section, d.Key);
    const std::string text = present ? ini.ReadString(d.Section, d.Key, "") : std::string();
    switch (d.Kind) {
    case TValueKind::Int: {
        int v = 0;
        // A present but non-numeric value such as "abc" takes the same default as an absent key.
        if (!present || !TryStrToInt(text, v)) v = DefaultInt(d, ini, machine);
        // Checked after the default too, so "-3" for SaveCvt reads as 1, and so would a negative
        // default.
        if (d.Rule == TKeyRule::NegativeReadsAsOne && v < 0) v = 1;
        *d.Field.AsInt(root) = v;
        break;
    }
    case TValueKind::Bool: {
        int v = 0;
        // Any non-zero number counts as on, so "2" reads as true and is later written back as "1".
        if (!present || !TryStrToInt(text, v)) v = DefaultInt(d, ini, machine);
        *d.Field.AsBool(root) = v != 0;
        break;
    }
    case TValueKind::Color: {
        // The default is computed even for a present key because StringToColor falls back to it
        // when the text is not a valid colour.
        const TColor fallback = DefaultInt(d, ini, machine);
        *d.Field.AsInt(root) = present ? StringToColor(text, fallback) : fallback;
        break;
    }
    case TValueKind::String:
    case TValueKind::RawString:
        // Present and empty stays empty: only an absent key takes the default.
        *d.Field.AsString(root) = present ? text : MachineString(d.Machine, machine, d.DefStr);
        break;
    // The stripping applies only to file text; DefStr is held as given, so the default "<>," is
    // used unchanged.
    case TValueKind::PercentString:
        *d.Field.AsString(root) = present ? StripPercentWrap(text) : MachineString(d.Machine, machine, d.DefStr);
        break;
    }
}

// Section names match with ASCII case ignored, so "option" selects the rows of "Option".
bool SameSection(const char* a, std::string_view b)
{
    return FoldAsciiCase(a) == FoldAsciiCase(b);
}

} // namespace

// Two passes are needed because a rule row may come before the row it looks at; the second pass
// sees the final value, including a machine default, so an absent DefDir with an empty documents
// folder turns DefDirOn off.
template <class Root>
void ReadSettingDecls(std::span<const TSettingDecl<Root>> decls, const TMemIniFile& ini,
                      const TMachineDefaults& machine, Root& root, std::string_view section)
{
    for (const auto& d : decls)
        if (section.empty() || SameSection(d.Section, section)) ReadOne(d, ini, machine, root);
    // Rules that depend on another key's value, once every value is in.
    for (const auto& d : decls) {
        if (d.Rule != TKeyRule::OffWhenOtherEmpty) continue;
        if (!section.empty() && !SameSection(d.Section, section)) continue;
        // If Other names no row, or a row that is not a string, the rule has no effect.
        const auto* other = FindSettingDecl(decls, d.Section, d.Other);
        // The rule can only force a flag off; it never turns one on.
        if (other && other->Field.AsString && other->Field.AsString(root)->empty()) *d.Field.AsBool(root) = false;
    }
}

template <class Root>
std::string SettingText(const TSettingDecl<Root>& d, const Root& root)
{
    Root& r = const_cast<Root&>(root);  // the accessors only take the member's address
    switch (d.Kind) {
    case TValueKind::Int: return std::to_string(*d.Field.AsInt(r));
    case TValueKind::Bool: return *d.Field.AsBool(r) ? "1" : "0";
    case TValueKind::Color: return ColorToString(*d.Field.AsInt(r));
    case TValueKind::String:
    case TValueKind::RawString: return *d.Field.AsString(r);
    case TValueKind::PercentString: return WrapPercent(*d.Field.AsString(r));
    }
    return {};
}

// Skips ReadOnly rows but ignores Scope, which only the dedicated search and placement writers
// consult.
template <class Root>
void WriteSettingDecls(std::span<const TSettingDecl<Root>> decls, TMemIniFile& ini, const Root& root,
                       std::string_view section)
{
    for (const auto& d : decls)
        if (d.Written && (section.empty() || SameSection(d.Section, section)))
            ini.WriteString(d.Section, d.Key, SettingText(d, root));
}

namespace {

// All folders and browser paths are empty and the bounds are default-constructed, but XP-or-later
// is true, so ToolButtonImages defaults to 1.
class TNoMachine : public TMachineDefaults {
public:
    TWindowBounds MainWindowBounds() const override { return {}; }
    bool IsWindowsXpOrLater() const override { return true; }
    std::string DocumentsFolder() const override { return {}; }
    std::string DesktopFolder() const override { return {}; }
    std::string TempFolder() const override { return {}; }
    std::string ProgramFolder() const override { return {}; }
    std::string BrowserPath(std::string_view) const override { return {}; }
};

} // namespace

// A function-local static, so one instance is built on first use and shared by every caller.
const TMachineDefaults& NoMachineDefaults()
{
    static const TNoMachine machine;
    return machine;
}

// None of the search rows uses a machine value, so the empty machine defaults change nothing here.
TAppSearchOptions ReadSearchOptionSettings(const TMemIniFile& ini)
{
    TAppSearchOptions o;
    ReadSettingDecls(SearchOptionDecls(), ini, NoMachineDefaults(), o);
    return o;
}

// Writes every row without checking Written or section; with withConfirm false, ReplaceConfirm
// keeps whatever the file already holds.
void WriteSearchOptionSettings(TMemIniFile& ini, const TAppSearchOptions& options, bool withConfirm)
{
    for (const auto& d : SearchOptionDecls()) {
        if (!withConfirm && d.Scope == TWriteScope::ReplaceDialog) continue;
        ini.WriteString(d.Section, d.Key, SettingText(d, options));
    }
}

// When WindowMax is true only WindowMax itself is written, so the last restored bounds survive in
// the file.
void WriteWindowPlacementSettings(TMemIniFile& ini, const TAppWindowPlacement& placement)
{
    for (const auto& d : WindowPlacementDecls()) {
        if (placement.WindowMax && d.Scope == TWriteScope::RestoredWindow) continue;
        ini.WriteString(d.Section, d.Key, SettingText(d, placement));
    }
}

// The templates are defined only in this file, so each root type used elsewhere needs a line below
// or linking fails.
#define VELLUMO_SETTINGS_ROOT(Root)                                                                          \
    template void ReadSettingDecls<Root>(std::span<const TSettingDecl<Root>>, const TMemIniFile&,            \
                                         const TMachineDefaults&, Root&, std::string_view);                  \
    template void WriteSettingDecls<Root>(std::span<const TSettingDecl<Root>>, TMemIniFile&, const Root&,    \
                                          std::string_view);                                                 \
    template std::string SettingText<Root>(const TSettingDecl<Root>&, const Root&);

VELLUMO_SETTINGS_ROOT(TAppSettings)
VELLUMO_SETTINGS_ROOT(TAppIniPrn)
VELLUMO_SETTINGS_ROOT(TAppSearchOptions)
VELLUMO_SETTINGS_ROOT(TAppWindowPlacement)

} // namespace vellumo
