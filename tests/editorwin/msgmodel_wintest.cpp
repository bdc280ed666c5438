// Random edits by message against a plain string: EM_SETSEL, EM_REPLACESEL,
// WM_CHAR, Backspace, Delete and EM_UNDO, with word wrap off and on. After
// every step the text (WM_GETTEXT) and the selection (EM_GETSEL) must match.
#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "editor_support_win.h"

namespace vellumo::testing {
namespace {

// The plain reference: the text, the selection [start, end) and the caret at
// end (start == end without a selection), and the texts undo goes back to.
struct TModel {
    std::string Text;
    int Start = 0, End = 0;
    std::deque<std::string> Undo;

    // Character starts (a line break and a double-byte pair are one character).
    std::vector<int> Boundaries() const
    {
        std::vector<int> v;
        int i = 0;
        const int n = static_cast<int>(Text.size());
        while (i < n) {
            v.push_back(i);
            i += CharLen(i);
        }
        v.push_back(n);
        return v;
    }
    int CharLen(int i) const
    {
        const auto c = static_cast<unsigned char>(Text[static_cast<size_t>(i)]);
        if (c == '\r' && i + 1 < static_cast<int>(Text.size()) && Text[static_cast<size_t>(i) + 1] == '\n') return 2;
        if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < static_cast<int>(Text.size())) return 2;
        return 1;
    }
    void Push()
    {
        Undo.push_back(Text);
        if (Undo.size() > 64) Undo.pop_front();
    }
    void Replace(const std::string& s)
    {
        // Replacing an empty selection with nothing changes no text, records no undo step and
        // leaves the caret where it is.
        if (Start == End && s.empty()) return;
        std::string next = Text.substr(0, static_cast<size_t>(Start)) + s + Text.substr(static_cast<size_t>(End));
        if (next != Text) Push();  // an edit that changes no text leaves no undo step
        Text = std::move(next);
        // The selection collapses to just after the inserted text: "abcd" with Start 1, End 3 and
        // s "X" gives "aXd" with the caret at 2.
        Start = End = Start + static_cast<int>(s.size());
    }
    void Backspace()
    {
        if (Start != End) return Replace("");
        if (Start == 0) return;
        // Steps back to the last boundary below Start, so one Backspace removes a whole CR LF or
        // double-byte pair: "a\r\n" with the caret at 3 has boundaries 0, 1, 3, so prev is 1.
        int prev = 0;
        for (int b : Boundaries()) {
            if (b >= Start) break;
            prev = b;
        }
        Start = prev;
        Replace("");
    }
    void Delete()
    {
        if (Start != End) return Replace("");
        // At the end of the text Delete does nothing.
        if (End >= static_cast<int>(Text.size())) return;
        // Extends End over one whole character, as Backspace does backwards.
        End += CharLen(End);
        Replace("");
    }
};

// Single bytes, CR LF, and two-byte pieces whose first byte CharLen counts as a lead byte; two of
// those have a second byte below 0x80.
const char* const kPieces[] = {"a", "b", "Z", " ", "\t", "\r\n", "\x82\xA0", "\x88\x9F", "\x83\x5C", "\x81\x40", "5"};

std::string RandomText(std::mt19937& rng, int maxPieces)
{
    std::string s;
    // The count runs from 0 to maxPieces inclusive, so the text can be empty.
    const int n = std::uniform_int_distribution<int>(0, maxPieces)(rng);
    for (int i = 0; i < n; ++i) s += kPieces[std::uniform_int_distribution<int>(0, 10)(rng)];
    return s;
}

void RunModel(bool wrap, unsigned seed, int steps)
{
    auto e = MakeEditor(500, 300);
    e->SetVisible(true);
    SetForegroundWindow(e->Handle());
    e->SetFocus();
    PumpMessages();
    const HWND h = e->Handle();
    // Free caret, unindent on Backspace and auto-indent are off, so typing and Backspace change
    // only what the model's Replace and Backspace change.
    e->Caret().SetFreeCaret(false);
    e->Caret().SetBackSpaceUnIndent(false);
    e->Caret().SetAutoIndent(false);
    e->SetWordWrap(wrap);
    e->WrapOption().SetWrapByte(20);
    // Matches the model's cap of 64 texts in Push, so both drop their oldest undo step together.
    e->SetUndoListMax(64);
    std::mt19937 rng(seed);
    TModel m;
    m.Text = RandomText(rng, 30);
    SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m.Text.c_str()));
    // Matches the model's initial Start = End = 0.
    SendMessageA(h, EM_SETSEL, 0, 0);
    std::string got;
    auto readBack = [&] {
        // One byte more than the length holds the terminating NUL; WM_GETTEXT returns the count
        // without it.
        std::vector<char> buf(static_cast<size_t>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0)) + 1);
        const LRESULT n = SendMessageA(h, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
        got.assign(buf.data(), static_cast<size_t>(n));
    };
    for (int step = 0; step < steps; ++step) {
        // 0-24 selects, 25-44 replaces the selection, 45-64 types, 65-77 is Backspace, 78-90
        // Delete, 91-99 undo.
        const int op = std::uniform_int_distribution<int>(0, 99)(rng);
        std::string what;
        const int len = static_cast<int>(m.Text.size());
        if (op < 25) {
            const std::vector<int> b = m.Boundaries();
            // Three in twenty picks are out of range (-1 in two spellings, or 7 past the end); the
            // rest land on a character start.
            auto pick = [&]() -> long long {
                const int k = std::uniform_int_distribution<int>(0, 19)(rng);
                if (k == 0) return -1;
                if (k == 1) return 0xFFFFFFFFll;  // -1 as a 32-bit sender writes it
                if (k == 2) return len + 7;
                return b[std::uniform_int_distribution<size_t>(0, b.size() - 1)(rng)];
            };
            const long long s = pick(), t = pick();
            what = "setsel " + std::to_string(s) + " " + std::to_string(t);
            SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(s), static_cast<LPARAM>(t));
            // A start of -1 in either spelling collapses the selection onto its end; otherwise
            // both are clamped to len, an end of -1 means len, and the two are ordered: with len
            // 10, s 12 and t 3 give Start 3 and End 10.
            const bool sMinus = s == -1 || s == 0xFFFFFFFFll, tMinus = t == -1 || t == 0xFFFFFFFFll;
            if (sMinus) {
                m.Start = m.End;
            } else {
                const int a = static_cast<int>(std::min<long long>(s, len));
                const int z = tMinus ? len : static_cast<int>(std::min<long long>(t, len));
                m.Start = std::min(a, z);
                m.End = std::max(a, z);
            }
        } else if (op < 45) {
            // Above 400 bytes at most one piece is inserted, which keeps the text from growing
            // without bound over 10000 steps.
            const std::string s = RandomText(rng, len > 400 ? 1 : 4);
            what = "replacesel '" + s + "'";
            SendMessageA(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(s.c_str()));
            m.Replace(s);
        } else if (op < 65) {
            const char* p = kPieces[std::uniform_int_distribution<int>(0, 10)(rng)];
            // The tab and the CR LF piece are typed as 'c' instead, so only plain characters and
            // double-byte pairs go through WM_CHAR.
            if (*p == '\t' || *p == '\r') p = "c";
            what = std::string("char '") + p + "'";
            if (p[1]) {
                // A pair comes through the queue, as the keyboard and the
                // input method deliver it.
                PostMessageA(h, WM_CHAR, static_cast<unsigned char>(p[0]), 1);
                PostMessageA(h, WM_CHAR, static_cast<unsigned char>(p[1]), 1);
                PumpMessages();
            } else {
                // A single byte needs no queue and is sent directly.
                SendMessageA(h, WM_CHAR, static_cast<unsigned char>(p[0]), 1);
            }
            m.Replace(p);
        } else if (op < 78) {
            what = "backspace";
            SendMessageA(h, WM_CHAR, 8, 1);
            m.Backspace();
        } else if (op < 91) {
            what = "delete";
            SendMessageA(h, WM_KEYDOWN, VK_DELETE, 1);
            // Bits 30 and 31 of lParam mark the release of a key that was down.
            SendMessageA(h, WM_KEYUP, VK_DELETE, 1 | (3u << 30));
            m.Delete();
        } else {
            what = "undo";
            const LRESULT r = SendMessageA(h, EM_UNDO, 0, 0);
            // EM_UNDO must succeed exactly when the model still has a text to go back to.
            ASSERT_EQ(r != 0, !m.Undo.empty()) << "step " << step;
            if (!m.Undo.empty()) {
                m.Text = m.Undo.back();
                m.Undo.pop_back();
                // Where undo leaves the caret is the store's business: take it.
                DWORD s = 0, t = 0;
                SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&t));
                ASSERT_EQ(s, t) << "no selection after undo, step " << step;
                // The model adopts the control's caret, but it must be collapsed and sit on a
                // character start.
                m.Start = m.End = static_cast<int>(s);
                const std::vector<int> b = m.Boundaries();
                ASSERT_TRUE(std::find(b.begin(), b.end(), m.Start) != b.end()) << "caret on a character start";
            }
        }
        // After every step, undo included, the whole text and the selection must agree with the
        // model.
        readBack();
        ASSERT_EQ(got, m.Text) << "step " << step << ": " << what;
        DWORD s = 0, t = 0;
        SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&t));
        ASSERT_EQ(static_cast<int>(s), m.Start) << "step " << step << ": " << what;
        ASSERT_EQ(static_cast<int>(t), m.End) << "step " << step << ": " << what;
    }
    // Focus is given up and the queue drained before the editor is destroyed.
    SetFocus(nullptr);
    PumpMessages();
}

TEST(EditorMessageModel, RandomMessageEditsMatchAPlainStringWithoutWordWrap) { RunModel(false, 8101u, 10000); }

TEST(EditorMessageModel, RandomMessageEditsMatchAPlainStringWithWordWrap) { RunModel(true, 8102u, 10000); }

} // namespace
} // namespace vellumo::testing
