/*
 * Keeps the item tree and mirrors it into system menus. Each item takes a process-wide command
 * identifier at construction, and each submenu handle it creates is recorded; both live in static
 * maps, which FindMenuItemByCommand and FindMenuItemBySubmenu read, and the destructor removes the
 * item's entries. A change to a property calls Changed, which rebuilds the parent's system submenu
 * from scratch through FillSubmenu, while a change to the children rebuilds the item's own
 * submenu. Submenus are made lazily by SubmenuHandle, and filling an entry that has children makes
 * that child's submenu, so the visible tree is built outward from the root's handle. Between
 * BeginUpdate and EndUpdate, fills are deferred and done once.
 */
#include "classlib/menu_win.h"

#include <algorithm>
#include <unordered_map>


namespace vellumo {

namespace {

// Command identifiers live in the 16 bits of WM_COMMAND; the low range is
// left to dialogs and controls.
constexpr UINT kFirstCommand = 0x1000;
// The range holds 0xEFFF - 0x1000 + 1 = 57344 identifiers.
constexpr UINT kLastCommand = 0xEFFF;

std::unordered_map<UINT, TMenuItem*>& Commands()
{
    static std::unordered_map<UINT, TMenuItem*> map;
    return map;
}

std::unordered_map<HMENU, TMenuItem*>& Submenus()
{
    static std::unordered_map<HMENU, TMenuItem*> map;
    return map;
}

UINT AllocateCommand(TMenuItem* item)
{
    // next persists between calls, so identifiers are handed out in a cycle, and a freed one is
    // reused only after the counter wraps round to it.
    static UINT next = kFirstCommand;
    auto& map = Commands();
    // Every identifier in the range is tried once; emplace fails on one that is in use, and the
    // loop moves on to the next.
    for (UINT tries = 0; tries <= kLastCommand - kFirstCommand; ++tries) {
        UINT id = next;
        next = next == kLastCommand ? kFirstCommand : next + 1;
        if (map.emplace(id, item).second)
            return id;
    }
    return 0;  // every identifier in use: the item cannot be chosen
}

} // namespace

// ---- items

TMenuItem::TMenuItem(std::string caption) : caption_(std::move(caption)), command_(AllocateCommand(this)) {}

TMenuItem::~TMenuItem()
{
    // Entries are taken out of the system menu before the submenus they
    // point to go; DestroyMenu would otherwise take the children's with it.
    EmptySubmenu();
    // Each child's destructor removes its own command and destroys its own submenu, after this
    // menu has dropped its entries.
    items_.clear();
    DestroySubmenu();
    // An identifier of 0 was never registered, so there is nothing to erase.
    if (command_)
        Commands().erase(command_);
}

const std::string& TMenuItem::Caption() const { return caption_; }

void TMenuItem::SetCaption(std::string caption)
{
    // Setting an equal value returns early, so it causes no refill; the other setters below do the
    // same.
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    Changed();
}

TShortCut TMenuItem::ShortCut() const { return shortCut_; }

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    if (shortCut == shortCut_)
        return;
    shortCut_ = shortCut;
    Changed();
}

bool TMenuItem::Enabled() const { return enabled_; }

void TMenuItem::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    Changed();
}

bool TMenuItem::Checked() const { return checked_; }

void TMenuItem::SetChecked(bool on)
{
    if (on == checked_)
        return;
    checked_ = on;
    Changed();
}

void TMenuItem::SetRadioItem(bool on)
{
    if (on == radio_)
        return;
    radio_ = on;
    Changed();
}

bool TMenuItem::Visible() const { return visible_; }

void TMenuItem::SetVisible(bool on)
{
    if (on == visible_)
        return;
    visible_ = on;
    Changed();
}

const std::string& TMenuItem::Hint() const { return hint_; }

void TMenuItem::Click()
{
    // A disabled item runs nothing, and that includes the opening handler of a submenu.
    if (Enabled() && OnClick)
        OnClick(*this);
}

TMenuItem& TMenuItem::Add(const std::string& caption, const std::string& shortCut,
                          std::function<void(TMenuItem&)> onClick)
{
    auto item = std::make_unique<TMenuItem>(caption);
    item->shortCut_ = TextToShortCut(shortCut);
    item->OnClick = std::move(onClick);
    return Adopt(std::move(item), Count());
}

TMenuItem& TMenuItem::Insert(int index, const std::string& caption)
{
    if (index < 0)
        index = 0;
    if (index > Count())
        index = Count();
    return Adopt(std::make_unique<TMenuItem>(caption), index);
}

TMenuItem& TMenuItem::Adopt(std::unique_ptr<TMenuItem> child, int index)
{
    child->parent_ = this;
    TMenuItem& ref = *child;
    items_.insert(items_.begin() + index, std::move(child));
    FillSubmenu();
    // With the first child, the parent's entry becomes a submenu, so the grandparent's menu must
    // be rebuilt as well.
    if (items_.size() == 1)
        Changed();  // the entry in the parent becomes a submenu
    return ref;
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // gone keeps the child alive until the function returns, so it outlives the refill below.
    std::unique_ptr<TMenuItem> gone = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    FillSubmenu();  // the entry goes before the item and its submenu
    if (items_.empty())
        Changed();
}

void TMenuItem::Move(int from, int to)
{
    if (from < 0 || from >= Count())
        return;
    // to is clamped to the last index and applied after the erase: in [A, B, C], Move(0, 10) makes
    // to = 2, giving [B, C, A].
    to = std::clamp(to, 0, Count() - 1);
    if (from == to)
        return;
    std::unique_ptr<TMenuItem> item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    FillSubmenu();
}

void TMenuItem::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing; nested pairs fill only at the
    // outermost end, and only when a fill was asked for.
    if (updating_ == 0 || --updating_ > 0 || !fillPending_)
        return;
    fillPending_ = false;
    FillSubmenu();
}

void TMenuItem::Clear()
{
    if (items_.empty())
        return;
    // The entries are removed before the children are destroyed, as in the destructor. The submenu
    // handle itself is kept, and Changed turns the parent's entry back into a plain item.
    EmptySubmenu();
    items_.clear();
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* child) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

TMenu* TMenuItem::Menu() const
{
    const TMenuItem* item = this;
    // menu_ is set on the root only, so the walk goes up to the root.
    while (item->parent_)
        item = item->parent_;
    return item->menu_;
}

HMENU TMenuItem::SubmenuHandle()
{
    if (!submenu_) {
        // Only the root of a bar is a horizontal menu; every other submenu is a popup.
        bool bar = !parent_ && menu_ && menu_->IsBar();
        submenu_ = bar ? CreateMenu() : CreatePopupMenu();
        if (!submenu_)
            return nullptr;
        Submenus()[submenu_] = this;
        // A new handle is filled at once, and the fill creates the submenus of children that have
        // items, recursively.
        FillSubmenu();
    }
    return submenu_;
}

// From the last entry: taking the first each time moves all the others.
void TMenuItem::EmptySubmenu() noexcept
{
    if (!submenu_)
        return;
    for (int i = GetMenuItemCount(submenu_); i-- > 0;)
        RemoveMenu(submenu_, static_cast<UINT>(i), MF_BYPOSITION);
}

void TMenuItem::DestroySubmenu() noexcept
{
    if (!submenu_)
        return;
    Submenus().erase(submenu_);
    DestroyMenu(submenu_);
    submenu_ = nullptr;
}

void TMenuItem::Changed()
{
    if (parent_)
        parent_->FillSubmenu();
}

void TMenuItem::FillSubmenu()
{
    if (!submenu_)
        return;
    if (updating_ > 0) {
        fillPending_ = true;
        return;
    }
    // Each fill rebuilds every entry, so changing one item reinserts all of its siblings.
    EmptySubmenu();
    const bool bar = !parent_ && menu_ && menu_->IsBar();
    UINT pos = 0;
    for (auto& child : items_) {
        TMenuItem& item = *child;
        // A hidden item is skipped without advancing pos, so system positions can differ from
        // logical indexes.
        if (!item.Visible())
            continue;
        MENUITEMINFOA mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
        mi.wID = item.command_;
        std::string text;
        if (item.IsSeparator()) {
            mi.fType = MFT_SEPARATOR;
        } else {
            text = item.Caption();
            // Entries on a menu bar show no shortcut text.
            std::string sc = bar ? std::string() : ShortCutToText(item.ShortCut());
            if (!sc.empty())
                text += "\t" + sc;
            mi.fMask |= MIIM_STRING;
            // text is a local that stays alive until InsertMenuItemA has read it.
            mi.dwTypeData = text.data();
            mi.cch = static_cast<UINT>(text.size());
            mi.fType = item.RadioItem() ? MFT_RADIOCHECK : 0;
            mi.fState = (item.Enabled() ? MFS_ENABLED : MFS_DISABLED) | (item.Checked() ? MFS_CHECKED : 0);
            if (item.Count() > 0) {
                mi.fMask |= MIIM_SUBMENU;
                mi.hSubMenu = item.SubmenuHandle();
            }
        }
        InsertMenuItemA(submenu_, pos++, TRUE, &mi);
    }
    // A refill of the root is reported to the menu, and a bar redraws itself.
    if (!parent_ && menu_)
        menu_->RootChanged();
}

TMenuItem* FindMenuItemBySubmenu(HMENU submenu)
{
    auto it = Submenus().find(submenu);
    return it == Submenus().end() ? nullptr : it->second;
}

TMenuItem* FindMenuItemByCommand(UINT command)
{
    auto it = Commands().find(command);
    return it == Commands().end() ? nullptr : it->second;
}

} // namespace vellumo
