/*
 * Runs the replace dialog: two history combo boxes for the find and replacement text, option check
 * boxes, a direction radio group and action buttons. DoShow loads the histories and options from
 * the settings file each time the form appears. Each action button goes through AcceptAndSave,
 * which records the accepted texts, pushes them into the histories, saves the search state and ORs
 * its search flag into buttonBits_. ShowReplaceDialog runs the form modally and, on acceptance,
 * returns the texts and the combined flags; failures while making the form are reported instead of
 * propagated.
 */
#include <algorithm>

#include "base/showmsg.h"
#include "dialogs/common/dialoghost.h"
#include "dialogs/replace/replacedlg.h"
#include "dialogs/replace/replaceform_win.h"
#include "dialogs/common/searchcommon_win.h"
#include "textcode/search.h"

namespace vellumo {

TFormReplace::TFormReplace(HWND owner) : TForm(owner)
{
    SetFormFont(*this);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetCaption("置換");
    SetPosition(poScreenCenter);
    SetUpHistoryCombo(ComboBox1);
    SetUpHistoryCombo(ComboBox2);
    RadioGroup1.SetItems({"上へ(&U)", "下へ(&D)"});
    btOK.SetDefault(true);
    btCancel.SetCancel(true);
    Layout();
    SetActiveControl(&ComboBox1);

    ComboBox1.OnChange = [this] { UpdateButtons(); };
    ComboBox2.OnChange = [this] { UpdateButtons(); };
    // btOK and btAll search from the caret; btOKTop and btAll2 do the same from the top of the
    // text.
    btOK.OnClick = [this] { AcceptAndSave(sfFindNext, false); };
    btAll.OnClick = [this] { AcceptAndSave(sfReplaceAll, false); };
    btOKTop.OnClick = [this] { AcceptAndSave(sfFindNext, true); };
    btAll2.OnClick = [this] { AcceptAndSave(sfReplaceAll, true); };
    btSchHisDel.OnClick = [this] {
        AskAndClearHistory(ComboBox1, searchHistory_, "すべての検索履歴を削除します。", THistoryKind::Search);
        UpdateButtons();
    };
    btRepHisDel.OnClick = [this] {
        AskAndClearHistory(ComboBox2, replaceHistory_, "すべての置換履歴を削除します。", THistoryKind::Replace);
        UpdateButtons();
    };
}

void TFormReplace::Layout()
{
    const int m = 8, row = 24, rowGap = 30;
    TCheckBox* checks[] = {&chkWholeWord, &chkMatchCase, &chkEsc, &chkReplaceConfirm};
    TButton* buttons[] = {&btOK, &btAll, &btOKTop, &btAll2, &btCancel, &btSchHisDel, &btRepHisDel};
    // The widths come from the captions, so every control grows with its text. Minimums apply: 100
    // for buttons and 260 for the combos.
    const int labelW = std::max(CaptionWidth(*this, Label1.Caption()), CaptionWidth(*this, Label2.Caption())) + 4;
    int checkW = 0;
    for (TCheckBox* c : checks) checkW = std::max(checkW, CaptionWidth(*this, c->Caption()));
    checkW += 24;
    int radioW = CaptionWidth(*this, RadioGroup1.Caption()) + 24;
    for (const auto& item : RadioGroup1.Items()) radioW = std::max(radioW, CaptionWidth(*this, item) + 40);
    int buttonW = 100;
    for (TButton* b : buttons) buttonW = std::max(buttonW, CaptionWidth(*this, b->Caption()) + 24);

    // Below the two combo rows: 8 + 2 × 30 + 4 = 72. The group is 4 × 24 + 24 = 120 high, with
    // room for the four check boxes starting 18 below its top.
    const int groupTop = m + 2 * rowGap + 4;
    const int groupH = 4 * row + 24;
    const int radioLeft = m + checkW + 20 + m;
    const int comboLeft = m + labelW + 4;
    // Wide enough for both a 260-pixel combo and the radio group's right edge.
    const int leftW = std::max(comboLeft + 260, radioLeft + radioW);
    Label1.SetBounds(m, m + 4, labelW, 16);
    ComboBox1.SetBounds(comboLeft, m, leftW - comboLeft, 22);
    Label2.SetBounds(m, m + rowGap + 4, labelW, 16);
    ComboBox2.SetBounds(comboLeft, m + rowGap, leftW - comboLeft, 22);
    GroupBox1.SetBounds(m, groupTop, checkW + 20, groupH);
    int y = groupTop + 18;
    for (TCheckBox* c : checks) {
        c->SetBounds(m + 10, y, checkW, 20);
        y += row;
    }
    RadioGroup1.SetBounds(radioLeft, groupTop, leftW - radioLeft, 3 * row);
    const int bx = leftW + 12;
    y = m;
    for (TButton* b : buttons) {
        if (b == &btSchHisDel) y += 8;  // the clearing buttons stand apart
        b->SetBounds(bx, y, buttonW, 24);
        y += rowGap;
    }
    // Worked height: the last button's top is 8 + 6 × 30 + 8 = 196, so its bottom is 220. That
    // exceeds the group's bottom of 192, giving a client height of 220 + 8 = 228.
    SetClientSize(bx + buttonW + m, std::max(groupTop + groupH, y - rowGap + 24) + m);
}

void TFormReplace::DoShow()
{
    if (const auto& style = DialogHost().StyleFormControls) style(*this);
    PlaceAtActiveEditor(*this);
    // Reset on every show, so texts and flags from an earlier use cannot leak into this one.
    acceptedFind_.clear();
    acceptedReplace_.clear();
    buttonBits_ = 0;
    const std::string path = SettingsPathOfHost();
    searchHistory_ = LoadHistory(path, THistoryKind::Search);
    replaceHistory_ = LoadHistory(path, THistoryKind::Replace);
    ComboBox1.SetItems(searchHistory_);
    ComboBox2.SetItems(replaceHistory_);
    const TAppSearchOptions o = ReadSearchOptions(path);
    OptionBoxes().Show(o);
    chkReplaceConfirm.SetChecked(o.ReplaceConfirm);
    ApplySelectionRule(ComboBox1, chkEsc);
    // The replacement combo starts on its first history entry; the find combo is left to
    // ApplySelectionRule.
    if (!replaceHistory_.empty()) ComboBox2.SetItemIndex(0);
    UpdateButtons();
    TForm::DoShow();
}

void TFormReplace::UpdateButtons()
{
    const bool hasText = !ComboBox1.Text().empty();
    for (TButton* b : {&btOKTop, &btOK, &btAll, &btAll2}) b->SetEnabled(hasText);
    // Clearing a history is offered while its combo has either text or entries.
    btSchHisDel.SetEnabled(hasText || !ComboBox1.Items().empty());
    btRepHisDel.SetEnabled(!ComboBox2.Text().empty() || !ComboBox2.Items().empty());
}

void TFormReplace::AcceptAndSave(std::uint16_t bit, bool fromTop)
{
    const std::string find = ComboBox1.Text();
    // An empty find text leaves any earlier accepted find in place.
    if (!find.empty()) {
        acceptedFind_ = find;
        AcceptIntoHistory(ComboBox1, searchHistory_, find);
    }
    // An empty replacement is a choice too and is kept as an entry.
    acceptedReplace_ = ComboBox2.Text();
    AcceptIntoHistory(ComboBox2, replaceHistory_, acceptedReplace_);
    TAppSearchOptions o = OptionBoxes().Read();
    o.ReplaceConfirm = chkReplaceConfirm.Checked();
    NoteSearchStateSaved(SaveSearchState(SettingsPathOfHost(), &searchHistory_, &replaceHistory_, o, true));
    // Bits accumulate across several clicks during one showing of the form.
    buttonBits_ |= bit;
    if (fromTop) {
        // Searching from the top sets the direction to the second item, downward.
        RadioGroup1.SetItemIndex(1);
        MoveCaretToTop();
    }
}

namespace {

bool ShowReplaceDialogNow(std::string& findText, std::string& replaceText, std::uint16_t& flags)
{
    // Cleared first, so a false return leaves all three empty or zero.
    findText.clear();
    replaceText.clear();
    flags = 0;
    TFormReplace form(MainWindow());
    const TModalResult r = form.ShowModal();
    // Besides the modal result, at least one accepted, non-empty find text is required.
    if ((r != mrOk && r != mrReplaceAll) || form.AcceptedFind().empty()) return false;
    findText = form.AcceptedFind();
    replaceText = form.AcceptedReplace();
    flags = form.ButtonBits() | form.OptionBoxes().Flags();
    if (form.chkReplaceConfirm.Checked()) flags |= sfConfirm;
    // The escape setting goes to the host only when the dialog is accepted.
    if (const auto& set = DialogHost().SetSearchEscapes) set(form.chkEsc.Checked());
    return true;
}

} // namespace

bool ShowReplaceDialog(std::string& findText, std::string& replaceText, std::uint16_t& flags)
{
    // A form that cannot be made is reported here, not raised into the command.
    bool ok = false;
    // ok stays false when the call fails.
    ReportFailures([&] { ok = ShowReplaceDialogNow(findText, replaceText, flags); });
    return ok;
}

} // namespace vellumo
