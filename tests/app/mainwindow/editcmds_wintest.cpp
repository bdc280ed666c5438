// The Edit menu, the pop-up menu and the tool-bar buttons on a real main
// window: every item's enabled state and effect on untitled, changed,
// read-only, locked and output documents, with and without a selection,
// split and not; then the editors' keys, links, double click and box steps.
// Beeps and messages go through the sinks; the shell's open is recorded.
#include <gtest/gtest.h>

#include "app/window/mainform_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/commands_win.h"
#include "app/commands/searchdialogs_win.h"
#include "app/core/appfuncs.h"
#include "app/core/applysettings.h"
#include "app/document/docopen.h"
#include "app/window/menus.h"
#include "app/window/toolbar.h"
#include "base/showmsg.h"
#include "classlib/clipboard_win.h"
#include "classlib/cursorindex.h"
#include "editor/editclip.h"
#include "editor/editorhost.h"
#include "settings/settingsstore.h"
#include "suiteform_win.h"
#include "support/winsupport_win.h"

using namespace vellumo;
using namespace vellumo::testing;
namespace fs = std::filesystem;

namespace {

// The document every scene starts from; the selection is "bc Ｄef\r\n\tG"
// (two lines, a full-width letter, a TAB), the caret otherwise at (0, 1).
// One edit can be undone ("d") and one redone ("!").
const std::string kText = "abc Ｄef\r\n\tGhi ｶﾞ\r\nend";
// The offsets count bytes, with the full-width letter as two: 11 = "bc " 3 + Ｄ 2 + "ef" 2 + CR LF
// 2 + TAB 1 + "G" 1.
constexpr long long kSelStart = 1, kSelLength = 11;
const std::string kClip = "XY";

// The five document states that every scene is built from.
enum class TDoc { Untitled, Changed, ReadOnly, Locked, Output };
const char* DocName(TDoc d)
{
    switch (d) {
    case TDoc::Untitled: return "untitled";
    case TDoc::Changed: return "named and changed";
    case TDoc::ReadOnly: return "read-only";
    case TDoc::Locked: return "locked";
    case TDoc::Output: return "output";
    }
    return "?";
}

struct TScene {
    TDoc Doc;
    bool Selection;
    bool Split;
    // Only read-only and locked documents refuse edits; an output document still counts as
    // writable here.
    bool Writable() const { return Doc != TDoc::ReadOnly && Doc != TDoc::Locked; }
    std::string Name() const
    {
        return std::string(DocName(Doc)) + (Selection ? ", selection" : ", no selection") + (Split ? ", split" : "");
    }
};

// What an item needs of a scene (the clipboard, undo and redo are always
// there; word wrap never is).
enum : unsigned { kSel = 1, kNoSel = 2, kWrite = 4, kWrap = 8, kUnlockedUnchanged = 16 };

struct TItemCase {
    const char* Name;
    // A bit set made from the kSel ... kUnlockedUnchanged flags; Expected reads it against the
    // scene.
    unsigned Needs;
    // The text after the item ran, with and without the selection (unset:
    // the item cannot act there).
    std::optional<std::string> WithSelection, WithoutSelection;
    // Compared with the clipboard only when set, so items that leave the clipboard alone skip this
    // check.
    std::optional<std::string> Clipboard;  // checked when set
    // Further checks of the state after it ran.
    std::function<void(TVellumoMainForm&, const TScene&)> Check;
};

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void SelectionIs(TVellumoMainForm& form, const std::string& text)
{
    TEditor& ed = form.ActiveEditor();
    EXPECT_TRUE(ed.Selected());
    EXPECT_EQ(ed.SelStart(), kSelStart);
    EXPECT_EQ(ed.SelText(), text);
}

// tab is the active editor's TAB width, which the space-indent results below depend on.
std::vector<TItemCase> ItemCases(int tab)
{
    // These follow from Prepare's history: undo removes the "d" typed last, and redo puts back the
    // "!" that Prepare undid.
    const std::string undone = "abc Ｄef\r\n\tGhi ｶﾞ\r\nen", redone = kText + "!";
    // Removing the 11 selected bytes from offset 1 leaves "a" followed by the rest of the second
    // line.
    const std::string cut = "ahi ｶﾞ\r\nend";
    // pastedOver replaces the selection with the clipboard's "XY"; pastedAt inserts it at the
    // caret, offset 1, after the "a".
    const std::string pastedOver = "aXYhi ｶﾞ\r\nend", pastedAt = "aXYbc Ｄef\r\n\tGhi ｶﾞ\r\nend";
    const std::string quote = PasteQuoteMark();
    // Builds a check that the converted text is still selected from kSelStart.
    auto converted = [](std::string sel) {
        return [sel](TVellumoMainForm& f, const TScene&) { SelectionIs(f, sel); };
    };
    return {
        {"mUndo", kWrite, undone, undone, {}, {}},
        {"mRedo", kWrite, redone, redone, {}, {}},
        {"mCut", kSel | kWrite, cut, {}, "bc Ｄef\r\n\tG", {}},
        {"mCopy", kSel, kText, {}, "bc Ｄef\r\n\tG", {}},
        {"mWordWrapCopy", kSel | kWrap, {}, {}, {}, {}},
        {"mPaste", kWrite, pastedOver, pastedAt, {}, {}},
        {"mInyouPaste", kWrite, "a" + quote + "XYhi ｶﾞ\r\nend", "a" + quote + "XYbc Ｄef\r\n\tGhi ｶﾞ\r\nend", {}, {}},
        {"mPasteBox", kWrite, pastedOver, pastedAt, {}, {}},
        {"mDelete", kSel | kWrite, cut, {}, {}, {}},
        {"mLineDel", kNoSel | kWrite, {}, "\tGhi ｶﾞ\r\nend", {}, {}},
        // Only the ASCII letters change case; Ｄ and the kana stay; the result stays selected.
        {"mLower", kSel | kWrite, "abc Ｄef\r\n\tghi ｶﾞ\r\nend", {}, {}, converted("bc Ｄef\r\n\tg")},
        {"mUpper", kSel | kWrite, "aBC ＤEF\r\n\tGhi ｶﾞ\r\nend", {}, {}, converted("BC ＤEF\r\n\tG")},
        {"mHankaku", kSel | kWrite, "abc Def\r\n\tGhi ｶﾞ\r\nend", {}, {}, converted("bc Def\r\n\tG")},
        {"mZenkaku", kSel | kWrite, "aｂｃ　Ｄｅｆ\r\n\tＧhi ｶﾞ\r\nend", {}, {}, converted("ｂｃ　Ｄｅｆ\r\n\tＧ")},
        {"mTabIndent", kSel | kWrite, "\tabc Ｄef\r\n\t\tGhi ｶﾞ\r\nend", {}, {}, {}},
        {"mUnTabIndent", kSel | kWrite, "abc Ｄef\r\nGhi ｶﾞ\r\nend", {}, {}, {}},
        {"mIndent", kSel | kWrite, " abc Ｄef\r\n " + Spaces(tab) + "Ghi ｶﾞ\r\nend", {}, {}, {}},
        {"mUnIndent", kSel | kWrite, "abc Ｄef\r\n" + Spaces(tab - 1) + "Ghi ｶﾞ\r\nend", {}, {}, {}},
        {"mWorpRet", kSel | kWrite | kWrap, {}, {}, {}, {}},
        {"mDelRet", kSel | kWrite, "abc Ｄef\tGhi ｶﾞ\r\nend", {}, {}, converted("bc Ｄef\tG")},
        {"mSelectAll", 0, kText, kText,
         {},
         [](TVellumoMainForm& f, const TScene&) {
             EXPECT_EQ(f.ActiveEditor().SelText(), kText);
             EXPECT_EQ(f.ActiveEditor().SelectionMode(), smNormal);
         }},
        {"mBoxMode", kNoSel, {}, kText,
         {},
         [](TVellumoMainForm& f, const TScene&) {
             EXPECT_EQ(f.ActiveEditor().SelectionMode(), smBox);
             if (TEditor* other = f.InactiveEditor()) { EXPECT_EQ(other->SelectionMode(), smBox); }
             EXPECT_EQ(f.StatusBar1.PanelText(4), "矩形");
             mBoxModeClick(f);  // and back
             EXPECT_EQ(f.ActiveEditor().SelectionMode(), smNormal);
             if (TEditor* other = f.InactiveEditor()) { EXPECT_EQ(other->SelectionMode(), smNormal); }
         }},
        {"mFreeCaret", 0, kText, kText,
         {},
         [](TVellumoMainForm& f, const TScene&) {
             EXPECT_TRUE(AppSettingsStore().Settings.Option.FreeCaret);
             EXPECT_TRUE(f.ActiveEditor().Caret().FreeCaret());
             if (TEditor* other = f.InactiveEditor()) { EXPECT_TRUE(other->Caret().FreeCaret()); }
             mFreeCaretClick(f);  // and back
             EXPECT_FALSE(AppSettingsStore().Settings.Option.FreeCaret);
             EXPECT_FALSE(f.ActiveEditor().Caret().FreeCaret());
         }},
        {"mReadOnly", kUnlockedUnchanged, kText, kText,
         {},
         [](TVellumoMainForm& f, const TScene& s) {
             // Toggled on both panes, whichever way it stood.
             EXPECT_EQ(f.ActiveEditor().ReadOnly(), s.Writable());
             if (TEditor* other = f.InactiveEditor()) { EXPECT_EQ(other->ReadOnly(), s.Writable()); }
         }},
        {"mUndo2", kWrite, undone, undone, {}, {}},
        {"mCut2", kSel | kWrite, cut, {}, "bc Ｄef\r\n\tG", {}},
        {"mCopy2", kSel, kText, {}, "bc Ｄef\r\n\tG", {}},
        {"mPaste2", kWrite, pastedOver, pastedAt, {}, {}},
    };
}

// Whether the item should be enabled and act in the scene, found by testing each need against it
// in turn.
bool Expected(const TItemCase& c, const TScene& s)
{
    // Untitled and output documents have no file name.
    const bool named = s.Doc == TDoc::Changed || s.Doc == TDoc::ReadOnly || s.Doc == TDoc::Locked;
    if ((c.Needs & kSel) && !s.Selection) return false;
    if ((c.Needs & kNoSel) && s.Selection) return false;
    if ((c.Needs & kWrite) && !s.Writable()) return false;
    // Reset turns word wrap off before every scene, so items that need wrap are never expected to
    // act here.
    if (c.Needs & kWrap) return false;
    // Since named is always true for the changed document, this refuses the locked document and
    // the named, changed one.
    if ((c.Needs & kUnlockedUnchanged) && (s.Doc == TDoc::Locked || (named && s.Doc == TDoc::Changed))) return false;
    return true;
}

// 2 split states × 5 documents × 2 selection states = 20 scenes.
std::vector<TScene> AllScenes()
{
    std::vector<TScene> out;
    for (bool split : {false, true})
        for (TDoc d : {TDoc::Untitled, TDoc::Changed, TDoc::ReadOnly, TDoc::Locked, TDoc::Output})
            for (bool sel : {false, true}) out.push_back({d, sel, split});
    return out;
}

// The matrix runs with the window's drawing off: a thousand repaints of
// the panes under the display server would take minutes.
class TRedrawOff {
public:
    // WM_SETREDRAW FALSE stops the window from painting until the destructor turns drawing back
    // on.
    explicit TRedrawOff(HWND w) : w_(w) { SendMessageA(w_, WM_SETREDRAW, FALSE, 0); }
    ~TRedrawOff()
    {
        SendMessageA(w_, WM_SETREDRAW, TRUE, 0);
        // Invalidates the window and all its children, so everything missed while drawing was off
        // is painted once.
        RedrawWindow(w_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // Copying is deleted so that only one object turns drawing back on.
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
    HWND w_;
};

class EditCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = fs::temp_directory_path() / "vellumo_editcmds_test";
        // One main window, with its files in a temporary folder, serves every test in the suite;
        // each test's TearDown puts it back into a plain state.
        form_ = MakeSuiteForm(folder_, true);
    }
    static void TearDownTestSuite() { FreeSuiteForm(form_, folder_); }
    void SetUp() override
    {
        // Every message box is answered IDNO and its text is kept; beeps are counted, so a test
        // can compare the count before and after a command.
        sink_ = std::make_unique<TScopedMsgSink>(
            [this](const std::string& text, const std::string&, unsigned) {
                messages_.push_back(text);
                return IDNO;
            },
            [this](unsigned) { ++beeps_; });
        // Shell opens are recorded rather than carried out; what SetShellOpenSink returns is kept
        // in shell_ and handed back in TearDown.
        shell_ = SetShellOpenSink([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
    }
    void TearDown() override
    {
        SetShellOpenSink(std::move(shell_));
        // Reset runs before the name is cleared and before the window is unsplit, so the next test
        // starts untitled, unsplit and writable.
        Reset();
        SetCurrentFile("");
        if (form_->IsSplit()) form_->Unsplit();
        sink_.reset();
    }

    // A writable untitled document, normal mode, no output.
    static void Reset()
    {
        // The order matters: the lock flag is dropped before the read-only state is set, and
        // output mode is left before the selection mode is reset.
        TEditor& ed = form_->ActiveEditor();
        ed.Deselect();
        Document().ReadOnlyLocked = false;
        SetReadOnlyState(false, false);
        SetOutputMode(false);
        ed.SetSelectionMode(smNormal);
        if (form_->InactiveEditor()) form_->InactiveEditor()->SetSelectionMode(smNormal);
        AppSettingsStore().Settings.Option.FreeCaret = false;
        form_->Editor1.SetWordWrap(false);
    }

    static void Prepare(const TScene& s)
    {
        Reset();
        // A split changes which editor is active, so the split is made before ActiveEditor is read
        // below.
        if (s.Split != form_->IsSplit()) {
            if (s.Split)
                form_->Split();
            else
                form_->Unsplit();
        }
        ASSERT_EQ(form_->IsSplit(), s.Split);
        TEditor& ed = form_->ActiveEditor();
        // The text lacks its final "d". With the caret at row 2, column 2 (after "en"), "d" and
        // "!" are typed and "!" is undone, which leaves kText with one undo and one redo.
        ed.Lines().SetText("abc Ｄef\r\n\tGhi ｶﾞ\r\nen");
        ed.SetCaretRowCol(2, 2);
        ed.InsertStreamText("d");
        ed.InsertStreamText("!");
        ed.Undo();
        ASSERT_EQ(ed.Lines().Text(), kText);
        ASSERT_TRUE(ed.CanUndo() && ed.CanRedo());
        // Every scene starts modified; the read-only, locked and output cases clear it before they
        // switch state.
        ed.SetModified(true);
        // A new name applies its edit mode: only when it changes.
        const bool named = s.Doc == TDoc::Changed || s.Doc == TDoc::ReadOnly || s.Doc == TDoc::Locked;
        // Untitled and output documents both use the empty name.
        const std::string name = named ? (folder_ / "doc.txt").string() : std::string();
        if (Document().CurrentFileName != name) SetCurrentFile(name);
        switch (s.Doc) {
        case TDoc::Untitled:
        case TDoc::Changed: break;
        case TDoc::ReadOnly:
            ed.SetModified(false);
            SetReadOnlyState(true, false);
            break;
        case TDoc::Locked:
            ed.SetModified(false);
            Document().ReadOnlyLocked = true;
            SetReadOnlyState(true, true);
            break;
        case TDoc::Output:
            ed.SetModified(false);
            ASSERT_TRUE(SetOutputMode(true));
            break;
        }
        // Without a selection the caret sits at offset 1, which is where pastedAt inserts.
        ed.SetCaretRowCol(0, 1);
        if (s.Selection) {
            ed.SetSelStart(kSelStart);
            ed.SetSelLength(kSelLength);
            ASSERT_EQ(ed.SelText(), "bc Ｄef\r\n\tG");
        }
        // Put back for every scene because cut and copy items overwrite the clipboard.
        ASSERT_TRUE(Clipboard().SetTextBuf(kClip));
    }

    static std::string Text() { return form_->ActiveEditor().Lines().Text(); }
    static std::string ClipboardText()
    {
        TClipboardOpen open(Clipboard());
        // "<closed>" matches no expected value, so a clipboard that cannot be opened shows up as a
        // failure.
        return open.Ok() ? Clipboard().AsText() : std::string("<closed>");
    }

    // Runs one item as the user would (its menus opened first) when it is
    // enabled, else its handler as a posted command or a button would, and
    // checks the effect or the refusal.
    void RunAndCheck(const TItemCase& c, const TScene& s, const std::function<bool()>& openAndClick)
    {
        // Read before the click, because items such as mReadOnly change the state that Expected
        // depends on.
        const bool expected = Expected(c, s);
        const int beepsBefore = beeps_;
        const bool readOnlyBefore = form_->ActiveEditor().ReadOnly();
        if (!openAndClick()) {
            EXPECT_FALSE(expected) << c.Name << " disabled: " << s.Name();
            // A disabled item is run through its command-table handler, as a posted command would
            // run it; the handler must then refuse with a beep and leave both the text and the
            // read-only state untouched.
            CommandTable().Find(c.Name)->Run(*form_);
            EXPECT_EQ(Text(), kText) << c.Name << " ran while refused: " << s.Name();
            EXPECT_EQ(form_->ActiveEditor().ReadOnly(), readOnlyBefore) << c.Name << ": " << s.Name();
            EXPECT_GT(beeps_, beepsBefore) << c.Name << " refused silently: " << s.Name();
            return;
        }
        EXPECT_TRUE(expected) << c.Name << " enabled: " << s.Name();
        // An item that should have been refused is not checked for an effect; the failure above
        // already reports it.
        if (!expected) return;
        const auto& after = s.Selection ? c.WithSelection : c.WithoutSelection;
        ASSERT_TRUE(after.has_value()) << c.Name << ": " << s.Name();
        EXPECT_EQ(Text(), *after) << c.Name << ": " << s.Name();
        // When the window is split, both panes show the same text, so the other pane must match
        // too.
        if (s.Split) { EXPECT_EQ(form_->InactiveEditor()->Lines().Text(), *after) << c.Name; }
        if (c.Clipboard) { EXPECT_EQ(ClipboardText(), *c.Clipboard) << c.Name << ": " << s.Name(); }
        if (c.Check) c.Check(*form_, s);
        // An item that acted must not beep.
        EXPECT_EQ(beeps_, beepsBefore) << c.Name << " beeped: " << s.Name();
    }

    static TVellumoMainForm* form_;
    static fs::path folder_;
    std::unique_ptr<TScopedMsgSink> sink_;
    TShellOpenSink shell_;
    std::vector<std::string> messages_, opened_;
    int beeps_ = 0;
};
TVellumoMainForm* EditCommandsTest::form_ = nullptr;
fs::path EditCommandsTest::folder_;

TEST_F(EditCommandsTest, EveryEditMenuItemThroughItsMenu)
{
    // Drawing stays off for the whole matrix: 20 scenes times about thirty items.
    TRedrawOff quiet(form_->Window());
    for (const TScene& s : AllScenes()) {
        Prepare(s);
        // Prepare runs first so that the TAB width is read from the editor of this scene's split
        // state.
        for (const TItemCase& c : ItemCases(form_->ActiveEditor().TabSpaceCount())) {
            // Prepared again for each item, because every item may change the text, the clipboard
            // or the modes.
            Prepare(s);
            RunAndCheck(c, s, [&] {
                TMenuItem& item = form_->MainMenuItems.Item(c.Name);
                if (!RefreshAndCheckEnabled(item)) return false;
                item.Click();
                return true;
            });
        }
    }
}

TEST_F(EditCommandsTest, EveryPopupItemRunsItsNamesake)
{
    TRedrawOff quiet(form_->Window());
    const auto table = PopupMenuTable();
    for (const TScene& s : AllScenes()) {
        for (const TItemCase& c : ItemCases(form_->ActiveEditor().TabSpaceCount())) {
            // The popup twin of each main-menu item: "mCut" becomes "pCut", "mUndo2" becomes
            // "pUndo2".
            const std::string popupName = "p" + std::string(c.Name).substr(1);
            const TMenuEntry* e = FindMenuEntry(table, popupName);
            if (!e || (e->Flags & mfHidden)) continue;  // pRedo, pReadOnly and the hidden duplicates
            Prepare(s);
            RunAndCheck(c, s, [&] {
                form_->PopupMenu1.DoPopup();
                TMenuItem& item = form_->PopupMenuItems.Item(popupName);
                EXPECT_TRUE(item.Visible()) << popupName;  // no link under the mouse
                // An item that does not sit directly in the popup is in a submenu; clicking the
                // parent opens the submenu so the item's state is updated.
                if (item.Parent() != &form_->PopupMenu1.Items()) item.Parent()->Click();  // the conversion submenu opens
                if (!item.Enabled()) return false;
                item.Click();
                return true;
            });
        }
    }
    // No link under the mouse: the link items are hidden.
    form_->PopupMenu1.DoPopup();
    for (const char* name : {"pLinkOpen", "pLinkCopy", "pLinkSel"})
        EXPECT_FALSE(form_->PopupMenuItems.Item(name).Visible()) << name;
}

// A press on a button as the bar reports it: the mouse down, then the command.
void PressToolButton(TVellumoMainForm& form, const char* name)
{
    // A button's command id is kFirstToolCommand plus its index in this table, so the order of the
    // table fixes the ids.
    const auto table = ToolButtonTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Name != std::string(name)) continue;
        // NM_LDOWN from the tool bar records a mouse press; only a WM_COMMAND that follows one
        // acts.
        NMHDR down{form.ToolBar1.Handle(), 0, static_cast<UINT>(NM_LDOWN)};
        SendMessageA(form.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&down));
        SendMessageA(form.Window(), WM_COMMAND, kFirstToolCommand + static_cast<UINT>(i),
                     reinterpret_cast<LPARAM>(form.ToolBar1.Handle()));
        return;
    }
    // Reached only when the table has no button of that name.
    ADD_FAILURE() << "no button " << name;
}

TEST_F(EditCommandsTest, ToolButtonsFollowTheStateAndActOnlyAfterAPress)
{
    TRedrawOff quiet(form_->Window());
    const auto table = ToolButtonTable();
    int covered = 0;
    for (const TScene& s : AllScenes()) {
        for (const TItemCase& c : ItemCases(form_->ActiveEditor().TabSpaceCount())) {
            const char* button = nullptr;
            for (const TToolButtonEntry& b : table)
                if (std::string(b.MenuItem) == c.Name) button = b.Name;
            if (!button) continue;
            ++covered;
            Prepare(s);
            RunAndCheck(c, s, [&] {
                // Button states are updated from the scene before they are read.
                form_->UpdateToolBarState();
                if (!form_->ToolBar1.ButtonEnabled(button)) return false;
                UINT id = 0;
                for (std::size_t i = 0; i < table.size(); ++i)
                    if (table[i].Name == std::string(button)) id = kFirstToolCommand + static_cast<UINT>(i);
                // Without a press first (the keyboard), the button does nothing.
                SendMessageA(form_->Window(), WM_COMMAND, id, reinterpret_cast<LPARAM>(form_->ToolBar1.Handle()));
                // The WM_COMMAND with no press before it must not change the text.
                EXPECT_EQ(Text(), kText) << button;
                PressToolButton(*form_, button);
                return true;
            });
        }
    }
    // Cut, copy, paste, undo and redo in every scene.
    EXPECT_EQ(covered, 5 * static_cast<int>(AllScenes().size()));
    // Buttons whose command has no rule stay enabled: print.
    form_->UpdateToolBarState();
    EXPECT_TRUE(form_->ToolBar1.ButtonEnabled("tbPrint"));
    EXPECT_TRUE(form_->ToolBar1.ButtonEnabled("tbFind"));
}

TEST_F(EditCommandsTest, SearchButtonsFindFirstNextAndBack)
{
    // Prepare also sets up the undo history and the clipboard; the text is replaced right after.
    Prepare({TDoc::ReadOnly, false, false});  // searching changes nothing: read-only will do
    TEditor& ed = form_->ActiveEditor();
    ed.Lines().SetText("Ghi x Ghi y Ghi");
    ed.SetCaretRowCol(0, 0);
    // The dialog hooks are copied here and put back at the end, so later tests get the real ones.
    const TSearchDialogs saved = SearchDialogs();
    SearchDialogs().Find = [](std::string& text, std::uint16_t& flags, int) {
        text = "Ghi";
        flags = sfDown;
        return true;
    };
    SearchDialogs().LastSearchStateSaved = [] { return true; };
    SearchDialogs().LastSearchText = [] { return std::string("Ghi"); };
    form_->UpdateToolBarState();
    for (const char* b : {"tbFind", "tbFintBack", "tbFindNext"}) EXPECT_TRUE(form_->ToolBar1.ButtonEnabled(b)) << b;
    struct Step {
        const char* button;
        long long start;
    };
    // In "Ghi x Ghi y Ghi" the matches start at 0, 6 and 12: find from the caret gives 0, next
    // gives 6 and then 12, and back returns to 6.
    for (const Step& step : {Step{"tbFind", 0}, Step{"tbFindNext", 6}, Step{"tbFindNext", 12}, Step{"tbFintBack", 6}}) {
        PressToolButton(*form_, step.button);
        EXPECT_EQ(ed.SelText(), "Ghi") << step.button;
        EXPECT_EQ(ed.SelStart(), step.start) << step.button;
    }
    SearchDialogs() = saved;
}

TEST_F(EditCommandsTest, WithoutClipboardTextNothingIsPasted)
{
    Prepare({TDoc::Untitled, false, false});
    {
        TClipboardOpen open(Clipboard());
        ASSERT_TRUE(open.Ok());
        // Emptied while TClipboardOpen holds the clipboard open; it closes at the end of the
        // block, before the items are refreshed.
        EmptyClipboard();
    }
    for (const char* name : {"mPaste", "mInyouPaste", "mPasteBox", "mPaste2"}) {
        TMenuItem& item = form_->MainMenuItems.Item(name);
        EXPECT_FALSE(RefreshAndCheckEnabled(item)) << name;
        const int before = beeps_;
        CommandTable().Find(name)->Run(*form_);
        // Each refused paste beeps exactly once.
        EXPECT_EQ(beeps_, before + 1) << name;
        EXPECT_EQ(Text(), kText) << name;
    }
    form_->UpdateToolBarState();
    EXPECT_FALSE(form_->ToolBar1.ButtonEnabled("tbPaste"));
}

TEST_F(EditCommandsTest, QuotedPasteOfABoxGoesInAsABox)
{
    Prepare({TDoc::Untitled, false, false});
    TEditor& ed = form_->ActiveEditor();
    ed.Lines().SetText("ab\r\ncd");
    ed.SetCaretRowCol(0, 1);
    // A box on the clipboard: two rows, each ending in a line break.
    ASSERT_TRUE(Clipboard().SetBoxText("p\r\nq\r\n"));
    mInyouPasteClick(*form_);
    const std::string q = PasteQuoteMark();
    // A box ends every row it fills with a line break, the last one too.
    EXPECT_EQ(Text(), "a" + q + "pb\r\nc" + q + "qd\r\n");
    // Plain text replaces the selection.
    ASSERT_TRUE(Clipboard().SetTextBuf("p\r\nq"));
    ed.SetSelStart(0);
    ed.SetSelLength(1);
    mInyouPasteClick(*form_);
    // The first 2·q + 4 bytes are q, "p", CR LF, q and "q": both lines of the plain paste are
    // quoted.
    EXPECT_EQ(Text().substr(0, 2 * q.size() + 4), q + "p\r\n" + q + "q");
}

// Every paste of text with characters the code page lacks says how many
// became 〓, once its edit is done: the edit's caret move clears the bar.
TEST_F(EditCommandsTest, EveryPasteShowsItsCountAfterItsEdit)
{
    // The clipboard below holds two characters that the code page lacks, so the message must give
    // a count of 2.
    const std::string count = PasteReplacedText(2);
    for (const char* name : {"mPaste", "mInyouPaste", "mPasteBox", "mPaste2", "pPaste", "pInyouPaste", "pPasteBox"}) {
        Prepare({TDoc::Untitled, false, false});
        ClearStatusMessage();
        ASSERT_TRUE(PutUnicodeOnClipboard(L"a\u00A9b\u00A9"));
        const bool popup = name[0] == 'p';
        // A popup item's enabled state is set when the popup opens, so DoPopup comes before the
        // item is read.
        if (popup) form_->PopupMenu1.DoPopup();
        TMenuItem& item = (popup ? form_->PopupMenuItems : form_->MainMenuItems).Item(name);
        ASSERT_TRUE(popup ? item.Enabled() : RefreshAndCheckEnabled(item)) << name;
        item.Click();
        EXPECT_NE(Text(), kText) << name;
        // Read after the click, so a message cleared by the edit's caret move would fail here.
        EXPECT_EQ(form_->StatusBar1.PanelText(0), count) << name;
    }
    ClearStatusMessage();
}

TEST_F(EditCommandsTest, WrapCommandsNeedTheWrapAndAStreamSelection)
{
    Prepare({TDoc::Untitled, false, false});
    TEditor& ed = form_->ActiveEditor();
    ed.WrapOption().SetFollowRetMark(true);
    // With a wrap at 20 bytes, the 39-byte line becomes at least two rows; the assertion below
    // depends on that.
    ed.WrapOption().SetWrapByte(20);
    ed.SetWordWrap(true);
    ed.Lines().SetText("abcdefghij klmnopqrst uvwxyz0123 456789");
    ASSERT_GT(ed.Store().Count(), 1);
    const std::string row0 = ed.GetRowText(0), row1 = ed.GetRowText(1);
    mSelectAllClick(*form_);
    TMenuItem& copy = form_->MainMenuItems.Item("mWordWrapCopy");
    ASSERT_TRUE(RefreshAndCheckEnabled(copy));
    copy.Click();
    // The wrap copy ends the first row with CR LF where the text itself has no line break.
    EXPECT_EQ(ClipboardText().substr(0, row0.size() + 2), row0 + "\r\n");
    TMenuItem& ret = form_->MainMenuItems.Item("mWorpRet");
    ASSERT_TRUE(RefreshAndCheckEnabled(ret));
    ret.Click();
    // The break command turns each row into a line of its own; one undo brings back the single
    // line.
    EXPECT_EQ(ed.Lines()[0], row0);
    EXPECT_EQ(ed.Lines()[1], row1);
    ed.Undo();
    EXPECT_EQ(ed.Lines().Count(), 1);
    // A box has no wrap copy and no breaks at the wraps.
    ed.SetCaretRowCol(0, 0);
    // One step right and one down make a box selection, and neither wrap command accepts a box.
    ed.ExtendBoxSelection(VK_RIGHT);
    ed.ExtendBoxSelection(VK_DOWN);
    ASSERT_TRUE(ed.Selected());
    EXPECT_FALSE(RefreshAndCheckEnabled(copy));
    EXPECT_FALSE(RefreshAndCheckEnabled(ret));
    // Breaks at the wraps only when line ends follow the wrap.
    ed.Deselect();
    ed.WrapOption().SetFollowRetMark(false);
    mSelectAllClick(*form_);
    EXPECT_TRUE(RefreshAndCheckEnabled(copy));
    EXPECT_FALSE(RefreshAndCheckEnabled(ret));
    // The handler run directly must refuse with one beep and leave the text as a single line.
    const int before = beeps_;
    mWorpRetClick(*form_);
    EXPECT_EQ(beeps_, before + 1);
    EXPECT_EQ(ed.Lines().Count(), 1);
    ed.WrapOption().SetFollowRetMark(true);
    ed.SetWordWrap(false);
}

TEST_F(EditCommandsTest, SelectionsOverTheLimitAreRefusedWithTheLimitShown)
{
    Prepare({TDoc::Untitled, false, false});
    TEditor& ed = form_->ActiveEditor();
    // No selection: a beep and no message.
    ClearStatusMessage();
    // With nothing selected, the refusal is only a beep: AutoHint staying on shows that no message
    // took the bar.
    int before = beeps_;
    mLowerClick(*form_);
    EXPECT_EQ(beeps_, before + 1);
    EXPECT_TRUE(form_->StatusBar1.AutoHint);
    // 10,000,001 bytes: the limit with its group commas.
    const std::string line = std::string(98, 'X') + "\r\n";
    std::string big;
    big.reserve(10'000'001);
    for (int i = 0; i < 99'999; ++i) big += line;
    big += std::string(101, 'X');
    ASSERT_EQ(big.size(), 10'000'001u);
    ed.Lines().SetText(big);
    mSelectAllClick(*form_);
    ASSERT_EQ(ed.SelLength(), 10'000'001);
    before = beeps_;
    mLowerClick(*form_);
    EXPECT_EQ(beeps_, before + 1);
    EXPECT_EQ(form_->StatusBar1.PanelText(0), "10,000,000 バイト制限を超えました。");
    // The first row still holds upper-case X, so nothing was converted.
    EXPECT_EQ(ed.GetRowText(0), std::string(98, 'X'));
    // The indent limit is lower: 50,001 bytes.
    ed.SetSelStart(0);
    // One byte over the indent limit of 50,000.
    ed.SetSelLength(50'001);
    mTabIndentClick(*form_);
    EXPECT_EQ(form_->StatusBar1.PanelText(0), "50,000 バイト制限を超えました。");
    EXPECT_EQ(ed.GetRowText(0), std::string(98, 'X'));
    ClearStatusMessage();
    // The 10 MB text is replaced before the next test.
    ed.Lines().SetText(kText);
}

TEST_F(EditCommandsTest, LineDeleteCommandFromOutsideLeavesALockedTextAlone)
{
    Prepare({TDoc::Locked, false, false});
    // A command posted by another program: no menu was opened before it.
    const UINT id = form_->MainMenuItems.Item("mLineDel").Command();
    // Forced on, as if the enabled state were stale because no menu was opened; the handler itself
    // must then refuse the locked text.
    form_->MainMenuItems.Item("mLineDel").SetEnabled(true);
    const int before = beeps_;
    SendMessageA(form_->Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(Text(), kText);
    EXPECT_EQ(beeps_, before + 1);
    // Writable again, the same command deletes the caret's row.
    Prepare({TDoc::Untitled, false, false});
    SendMessageA(form_->Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // Writable, the same id deletes row 0, where Prepare left the caret.
    EXPECT_EQ(Text(), "\tGhi ｶﾞ\r\nend");
}

// ---- the editors' own events

POINT CellPoint(TEditor& ed, int row, int col)
{
    // Pixel centre of a cell: the text origin, plus whole cells counted from the first visible
    // column and row, plus half a cell. For example, column 8 with LeftCol 0 and a cell width of 8
    // gives GetTextLeft() + 68.
    return POINT{ed.GetTextLeft() + (col - ed.LeftCol()) * ed.CellWidth() + ed.CellWidth() / 2,
                 ed.GetTextTop() + (row - ed.TopRow()) * ed.GetRowHeight() + ed.GetRowHeight() / 2};
}

void MoveMouse(TEditor& ed, POINT p) { SendMessageA(ed.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }

TEST_F(EditCommandsTest, LinksUnderTheMouseTurnThePopupIntoLinkItems)
{
    Prepare({TDoc::Untitled, false, false});
    // Link detection is an option, switched on here and checked off at the end.
    AppSettingsStore().Settings.Option.LinkWord = true;
    TEditor& ed = form_->ActiveEditor();
    ed.Lines().SetText("see http://example.com/a then\r\nmail to a.b@example.jp now");
    TTableMenu& menu = form_->PopupMenuItems;
    struct Link {
        int row, col;
        const char *open, *copy, *hint, *copied, *opened;
    };
    // For each link: the cell the mouse rests on, the open and copy captions, the open hint, the
    // text that is copied and selected, and what the shell is asked to open (an address gets
    // "mailto:" put in front).
    const Link links[] = {
        {0, 8, "URL を開く(&O)", "URL をコピー(&C)", "この URL をブラウザで開く", "http://example.com/a",
         "http://example.com/a"},
        {1, 10, "アドレス宛へメールを書く(&O)", "アドレスをコピー(&C)", "このアドレス宛へメールを書く", "a.b@example.jp",
         "mailto:a.b@example.jp"},
    };
    for (const Link& l : links) {
        const POINT p = CellPoint(ed, l.row, l.col);
        MoveMouse(ed, p);
        EXPECT_EQ(ed.Cursor(), crHandPoint) << l.copied;
        form_->PopupMenu1.DoPopup();
        EXPECT_TRUE(menu.Item("pLinkOpen").Visible());
        EXPECT_FALSE(menu.Item("pCut").Visible());
        EXPECT_FALSE(menu.Item("pTools").Visible());
        EXPECT_EQ(menu.Item("pLinkOpen").Caption(), l.open);
        EXPECT_EQ(menu.Item("pLinkCopy").Caption(), l.copy);
        EXPECT_EQ(menu.Item("pLinkOpen").Hint(), l.hint);
        menu.Item("pLinkCopy").Click();
        EXPECT_EQ(ClipboardText(), l.copied);
        EXPECT_EQ(ed.SelText(), l.copied);
        ed.Deselect();
        // The mouse is moved onto the link again before each item, since the items act on the link
        // under the mouse.
        MoveMouse(ed, p);
        menu.Item("pLinkSel").Click();
        EXPECT_EQ(ed.SelText(), l.copied);
        ed.Deselect();
        MoveMouse(ed, p);
        menu.Item("pLinkOpen").Click();
        ASSERT_FALSE(opened_.empty());
        EXPECT_EQ(opened_.back(), l.opened);
        // Opening the link leaves the caret on the link's row.
        EXPECT_EQ(ed.Row(), l.row);
    }
    // Plain text: the hand goes and the editing items are back.
    MoveMouse(ed, CellPoint(ed, 0, 1));
    EXPECT_NE(ed.Cursor(), crHandPoint);
    form_->PopupMenu1.DoPopup();
    EXPECT_FALSE(menu.Item("pLinkOpen").Visible());
    EXPECT_TRUE(menu.Item("pCut").Visible());
    // With a selection the editing items show even over a link.
    MoveMouse(ed, CellPoint(ed, 0, 8));
    ed.SetSelStart(0);
    ed.SetSelLength(3);
    form_->PopupMenu1.DoPopup();
    EXPECT_FALSE(menu.Item("pLinkOpen").Visible());
    EXPECT_TRUE(menu.Item("pCut").Visible());
    // Inside a box selection the I-beam shows over a link.
    ed.Deselect();
    // Four box steps from column 5 make a box over columns 5 to 8, which column 6 falls inside.
    ed.SetCaretRowCol(0, 5);
    ed.ExtendBoxSelection(VK_RIGHT);
    ed.ExtendBoxSelection(VK_RIGHT);
    ed.ExtendBoxSelection(VK_RIGHT);
    ed.ExtendBoxSelection(VK_RIGHT);
    MoveMouse(ed, CellPoint(ed, 0, 6));
    EXPECT_EQ(ed.Cursor(), crIBeam);
    // Links are not shown at all with the option off.
    ed.Deselect();
    AppSettingsStore().Settings.Option.LinkWord = false;
    MoveMouse(ed, CellPoint(ed, 0, 8));
    EXPECT_NE(ed.Cursor(), crHandPoint);
    AppSettingsStore().Settings.Option.LinkWord = true;
}

void DoubleClick(TEditor& ed, POINT p)
{
    // The sequence Windows sends for a double click: down, up, double-click, up, all at the same
    // point.
    const LPARAM at = MAKELPARAM(p.x, p.y);
    SendMessageA(ed.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(ed.Handle(), WM_LBUTTONUP, 0, at);
    SendMessageA(ed.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(ed.Handle(), WM_LBUTTONUP, 0, at);
}

TEST_F(EditCommandsTest, DoubleClickOpensOnlyTheLinkThatIsWhereItFell)
{
    Prepare({TDoc::Untitled, false, false});
    AppSettingsStore().Settings.Option.LinkWord = true;
    TEditor& ed = form_->ActiveEditor();
    ed.Lines().SetText("http://example.com/x word");
    const POINT onLink = CellPoint(ed, 0, 3);
    // A hover first, as the user would do, so the link under the mouse is known before the click.
    MoveMouse(ed, onLink);
    DoubleClick(ed, onLink);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "http://example.com/x");
    // The mouse rested on the link, then the text changed under it: the
    // double click falls on a plain word and selects it.
    MoveMouse(ed, onLink);
    ed.Lines().SetText("plainword http://example.com/x");
    DoubleClick(ed, onLink);
    // Still only the first open: no second link was opened.
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(ed.SelText(), "plainword");
}

// Insert and Esc are typed for real end to end (edit_wintest.cpp).
TEST_F(EditCommandsTest, KeysArrowsTabAndReturn)
{
    // Run with and without a split, since the keys go to whichever editor is active.
    for (bool split : {false, true}) {
        Prepare({TDoc::Untitled, false, split});
        TEditor& ed = form_->ActiveEditor();
        // Arrows without Shift end a selection at the end they point at.
        for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
            ed.SetSelStart(kSelStart);
            ed.SetSelLength(kSelLength);
            SendMessageA(ed.Handle(), WM_KEYDOWN, key, 0);
            EXPECT_FALSE(ed.Selected()) << key;
            // Left and Up leave the caret at the selection's start (offset 1, row 0); Right and
            // Down leave it at the end, 1 + 11 = 12 on row 1.
            const bool start = key == VK_LEFT || key == VK_UP;
            EXPECT_EQ(ed.Row(), start ? 0 : 1) << key;
            EXPECT_EQ(ed.SelStart(), start ? kSelStart : kSelStart + kSelLength) << key;
        }

        // TAB: over several lines an indent, inside one line a TAB in place of the selection.
        ed.SetSelStart(kSelStart);
        ed.SetSelLength(kSelLength);
        SendMessageA(ed.Handle(), WM_CHAR, '\t', 0);
        EXPECT_EQ(Text(), "\tabc Ｄef\r\n\t\tGhi ｶﾞ\r\nend");
        // After the indent, offsets 1 to 3 hold "abc"; the TAB replaces those three bytes only.
        ed.SetSelStart(1);
        ed.SetSelLength(3);
        SendMessageA(ed.Handle(), WM_CHAR, '\t', 0);
        EXPECT_EQ(Text(), "\t\t Ｄef\r\n\t\tGhi ｶﾞ\r\nend");

        // Return with auto-indent: the line's leading blanks follow the break.
        AppSettingsStore().Settings.Option.AutoIndent = true;
        ed.Lines().SetText(" \x81\x40x");
        // Column 4 is the end of the line, after the "x"; with auto-indent the new line starts
        // with the bytes before the "x".
        ed.SetCaretRowCol(0, 4);
        SendMessageA(ed.Handle(), WM_CHAR, '\r', 0);
        EXPECT_EQ(Text(), " \x81\x40x\r\n \x81\x40");
        AppSettingsStore().Settings.Option.AutoIndent = false;
        // With auto-indent off, Return adds only CR LF at the caret.
        SendMessageA(ed.Handle(), WM_CHAR, '\r', 0);
        EXPECT_EQ(Text(), " \x81\x40x\r\n \x81\x40\r\n");
        ed.Lines().SetText(kText);
    }
}

TEST_F(EditCommandsTest, BoxStepsExtendABoxWithoutKeys)
{
    for (bool split : {false, true}) {
        Prepare({TDoc::Untitled, false, split});
        TEditor& ed = form_->ActiveEditor();
        ed.Lines().SetText("abcdef\r\nghijkl\r\nmnopqr");
        ed.SetCaretRowCol(0, 1);
        // From (0, 1), two steps right and one down give a box over columns 1–2 and rows 0–1.
        BoxRightExecute(*form_);
        BoxRightExecute(*form_);
        BoxDownExecute(*form_);
        EXPECT_EQ(ed.SelectionMode(), smBox);
        if (split) { EXPECT_EQ(form_->InactiveEditor()->SelectionMode(), smBox); }
        EXPECT_EQ(ed.SelText(), "bc\r\nhi\r\n");
        // Left shrinks the box to column 1; up then two downs take its rows from 0–1 to 0 and then
        // to 0–2.
        BoxLeftExecute(*form_);
        BoxUpExecute(*form_);
        BoxDownExecute(*form_);
        BoxDownExecute(*form_);
        EXPECT_EQ(ed.SelText(), "b\r\nh\r\nn\r\n");
    }
}

} // namespace
