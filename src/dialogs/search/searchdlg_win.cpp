/*
 * Runs the modal search dialog. TFormSearch builds and lays out its controls once, then refills
 * the history combo and option boxes each time it is shown. On OK it records the typed text as
 * accepted and saves the history and options to the host's settings path. ShowSearchDialog wraps
 * one modal run and hands back the accepted text and option flags only when the form closed with
 * OK and non-empty text was accepted.
 */
#include <algorithm>

#include "base/showmsg.h"
#include "dialogs/common/dialoghost.h"
#include "dialogs/common/searchcommon_win.h"
#include "dialogs/search/searchdlg.h"
#include "dialogs/search/searchform_win.h"
#include "textcode/search.h"

namespace vellumo {

TFormSearch::TFormSearch(HWND owner, int direction) : TForm(owner), direction_(direction)
{
    SetFormFont(*this);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetCaption("検索");
    SetPosition(poScreenCenter);
    SetUpHistoryCombo(ComboBox1);
    RadioGroup1.SetItems({"上へ(&U)", "下へ(&D)"});
    btOK.SetDefault(true);
    btCancel.SetCancel(true);
    // The history-delete button gets no modal result, so clicking it leaves the dialog open.
    btSchHisDel.SetModalResult(mrNone);
    // Layout sizes everything from caption widths, so it runs after every caption and radio item
    // has been set.
    Layout();
    SetActiveControl(&ComboBox1);

    ComboBox1.OnChange = [this] { UpdateButtons(); };
    btOK.OnClick = [this] { AcceptAndSave(); };
    // Saves first and only then switches the direction radio to its second item, so the saved
    // options keep the direction that was selected before the click.
    btOkTop.OnClick = [this] {
        AcceptAndSave();
        RadioGroup1.SetItemIndex(1);
        MoveCaretToTop();
    };
    btSchHisDel.OnClick = [this] {
        AskAndClearHistory(ComboBox1, history_, "すべての検索履歴を削除します。", THistoryKind::Search);
        UpdateButtons();
    };
}

void TFormSearch::Layout()
{
    // m is the outer margin, row the checkbox pitch and groupTop the y of both groups below the
    // combo row. Example: with checkbox captions at most 100 px wide, checkW is 124, the groups
    // are 3 * 24 + 24 = 96 high, the radio group starts at x = 8 + 124 + 20 + 8 = 160, and the
    // client height is 40 + 96 + 8 = 144.
    const int m = 8, row = 24, groupTop = 40;
    const int labelW = CaptionWidth(*this, Label1.Caption()) + 4;
    int checkW = 0;
    for (TCheckBox* c : {&chkMatchCase, &chkWholeWord, &chkEsc}) checkW = std::max(checkW, CaptionWidth(*this, c->Caption()));
    checkW += 24;
    int radioW = CaptionWidth(*this, RadioGroup1.Caption()) + 24;
    for (const auto& item : RadioGroup1.Items()) radioW = std::max(radioW, CaptionWidth(*this, item) + 40);
    int buttonW = 100;
    for (TButton* b : {&btOkTop, &btOK, &btCancel, &btSchHisDel}) buttonW = std::max(buttonW, CaptionWidth(*this, b->Caption()) + 24);

    const int groupH = 3 * row + 24;
    const int radioLeft = m + checkW + 20 + m;
    const int comboLeft = m + labelW + 4;
    // The left column gives the combo at least 260 px and is wide enough for the radio group's
    // widest item.
    const int leftW = std::max(comboLeft + 260, radioLeft + radioW);
    Label1.SetBounds(m, m + 4, labelW, 16);
    ComboBox1.SetBounds(comboLeft, m, leftW - comboLeft, 22);
    GroupBox1.SetBounds(m, groupTop, checkW + 20, groupH);
    int y = groupTop + 18;
    for (TCheckBox* c : {&chkMatchCase, &chkWholeWord, &chkEsc}) {
        c->SetBounds(m + 10, y, checkW, 20);
        y += row;
    }
    RadioGroup1.SetBounds(radioLeft, groupTop, leftW - radioLeft, groupH);
    const int bx = leftW + 12;
    btOK.SetBounds(bx, m, buttonW, 24);
    btOkTop.SetBounds(bx, m + 30, buttonW, 24);
    btCancel.SetBounds(bx, m + 60, buttonW, 24);
    // Bottom-aligned with the two groups.
    btSchHisDel.SetBounds(bx, groupTop + groupH - 24, buttonW, 24);
    SetClientSize(bx + buttonW + m, groupTop + groupH + m);
}

void TFormSearch::DoShow()
{
    if (const auto& style = DialogHost().StyleFormControls) style(*this);
    PlaceAtActiveEditor(*this);
    accepted_.clear();
    const std::string path = SettingsPathOfHost();
    history_ = LoadHistory(path, THistoryKind::Search);
    ComboBox1.SetItems(history_);
    TAppSearchOptions o = ReadSearchOptions(path);
    // Any other value of direction_ keeps the direction read from the saved options.
    if (direction_ == 0 || direction_ == 1) o.Direction = direction_;
    OptionBoxes().Show(o);
    ApplySelectionRule(ComboBox1, chkEsc);
    UpdateButtons();
    TForm::DoShow();
}

void TFormSearch::UpdateButtons()
{
    const bool hasText = !ComboBox1.Text().empty();
    btOkTop.SetEnabled(hasText);
    btOK.SetEnabled(hasText);
    // The history button stays usable with an empty field as long as the history has entries.
    btSchHisDel.SetEnabled(hasText || !ComboBox1.Items().empty());
}

void TFormSearch::AcceptAndSave()
{
    const std::string text = ComboBox1.Text();
    if (!text.empty()) {
        accepted_ = text;
        AcceptIntoHistory(ComboBox1, history_, text);
    }
    // Runs even when the field is empty, so the options are saved either way.
    NoteSearchStateSaved(SaveSearchState(SettingsPathOfHost(), &history_, nullptr, OptionBoxes().Read(), false));
}

namespace {

bool ShowSearchDialogNow(std::string& text, std::uint16_t& flags, int direction)
{
    // Outputs are reset first, so a cancelled or empty run leaves empty text and zero flags.
    text.clear();
    flags = 0;
    TFormSearch form(MainWindow(), direction);
    // A run counts only when the form closed with mrOk and AcceptAndSave stored a non-empty text.
    if (form.ShowModal() != mrOk || form.Accepted().empty()) return false;
    text = form.Accepted();
    flags = form.OptionBoxes().Flags();
    // The escape checkbox state is passed to the host only after an accepted run, and only when
    // the host provides the callback.
    if (const auto& set = DialogHost().SetSearchEscapes) set(form.chkEsc.Checked());
    return true;
}

} // namespace

bool ShowSearchDialog(std::string& text, std::uint16_t& flags, int direction)
{
    // A form that cannot be made is reported here, not raised into the command.
    bool ok = false;
    ReportFailures([&] { ok = ShowSearchDialogNow(text, flags, direction); });
    return ok;
}

} // namespace vellumo
