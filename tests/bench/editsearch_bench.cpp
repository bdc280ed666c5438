// The editor's search through a 20 MB document of wrapped rows for a
// pattern planted at its end: chunks of whole logical lines against one
// search over the joined text (which the editor never builds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "../editor/model_support.h"
#include "editor/editsearch.h"
#include "editor/undo.h"
#include "editor/wrapoption.h"

using namespace vellumo;

namespace {

// One document shared by the search benchmarks. It holds about 20 MiB of generated text, loaded
// into the fake view with word wrap at 80 bytes, and the same rows joined into one string for the
// whole-text search.
struct TDoc {
    test::TFakeView view;
    std::string joined;

    TDoc()
    {
        std::string text;
        // A fixed seed for the xorshift steps below, so every run builds the same text.
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        const char* words[] = {"alpha ", "\x82\xA0\x82\xA2\x82\xA4", "beta, ", "\x8C\xEA\x8B\xE5 ", "gamma\t", "\r\n"};
        // 20u << 20 is 20 MiB. The loop stops at the first word past it, and the pattern is
        // appended after, so the only needle sits at the very end.
        while (text.size() < (20u << 20)) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            text += words[x % 6];
        }
        text += "needle";
        TEditorScreenStrings& s = view.ScreenStrings();
        s.WrapOption().SetWrapByte(80);
        s.SetWordWrap(true);
        s.LoadText(text);
        joined = JoinRows(s);
    }
};

TDoc& Doc()
{
    // The function-local static builds the document once, on first use, and keeps it for every
    // benchmark.
    static TDoc d;
    return d;
}

void ChunkedForward(benchmark::State& state)
{
    TDoc& d = Doc();
    for (auto _ : state) {
        auto m = SearchRows(d.view.ScreenStrings(), {0, 0}, "needle", sfDown);
        benchmark::DoNotOptimize(m);
    }
    // Each iteration counts the joined text's size, so all three benchmarks report comparable
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.joined.size()));
}
BENCHMARK(ChunkedForward)->Unit(benchmark::kMillisecond);

void ChunkedBackward(benchmark::State& state)
{
    TDoc& d = Doc();
    const int n = d.view.ScreenStrings().Count();
    for (auto _ : state) {
        // Flags without sfDown search from the row past the last, and zzz never occurs, so the
        // whole document is scanned.
        auto m = SearchRows(d.view.ScreenStrings(), {n, 0}, "zzz", static_cast<TSearchFlags>(0));
        benchmark::DoNotOptimize(m);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.joined.size()));
}
BENCHMARK(ChunkedBackward)->Unit(benchmark::kMillisecond);

void WholeTextForward(benchmark::State& state)
{
    TDoc& d = Doc();
    for (auto _ : state) {
        int start = 0, length = 0;
        // One search over the joined text in one piece, the baseline for the chunked searches.
        benchmark::DoNotOptimize(SearchBufferPos(d.joined, start, length, "needle", sfDown));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.joined.size()));
}
BENCHMARK(WholeTextForward)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Replace-all as the program drives it: "no" by "noX" in dictionary-like
// lines, or with whole words the word "n" of "(n)" by "nX" (as often);
// stretches as long as the program makes them, the caret after each, and
// where the program cannot make a stretch one match at a time: a search and
// one edit of the match's line.
void ReplaceAll(benchmark::State& state)
{
    // Arguments are word wrap off or on, text size in MiB (10 or 100), and whole-word matching off
    // or on.
    const bool wrap = state.range(0) != 0;
    const std::size_t bytes = static_cast<std::size_t>(state.range(1)) << 20;
    const bool word = state.range(2) != 0;
    const std::string pattern = word ? "n" : "\x82\xCC", with = pattern + "X";
    const TSearchFlags flags = sfDown | sfReplaceAll | (word ? sfWholeWord : static_cast<TSearchFlags>(0));
    std::string text;
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    const char* words[] = {"\x82\xCC", "\x8C\xEA\x8B\xE5", "abc ", "/", "\x82\xA0\x82\xA2", "(n) ", "\r\n", "\x83\x56\x83\x93"};
    while (text.size() < bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        text += words[x % 8];
    }
    long count = 0;
    for (auto _ : state) {
        // Building and loading the view is kept out of the timing, so only the replacement loop is
        // measured.
        state.PauseTiming();
        test::TFakeView view;
        TEditorScreenStrings& s = view.ScreenStrings();
        s.WrapOption().SetWrapByte(60);
        s.SetWordWrap(wrap);
        s.LoadText(text);
        state.ResumeTiming();
        s.UndoObj().BeginGroup();
        TEditorTextPos pos{0, 0};
        count = 0;
        for (;;) {
            TReplaceRun run;
            if (CanReplaceForward(pattern, with, flags)) {
                // The limit passed is twice the row count, clamped to between 1 << 20 and 16 <<
                // 20. The last argument is 0 with wrap and 8000 without. A run with End set ends
                // the loop.
                run = ReplaceForward(s, pos, pattern, with, flags, {}, std::clamp(2 * s.Count(), 1 << 20, 16 << 20), wrap ? 0 : 8000);
                if (run.End) break;
            }
            // When the run replaced nothing, one match is handled instead. Its logical line is
            // gathered from its first row through wrapped continuations, the match bytes are
            // replaced, and the line goes back in place of those rows.
            if (run.Count == 0) {
                const auto m = SearchRows(s, pos, pattern, flags);
                if (!m) break;
                int last = m->FromRow;
                std::string line;
                for (;; ++last) {
                    line += s.Strings(last);
                    if (s.GetRowAttribute(last) != raWrapped || last + 1 == s.Count()) break;
                }
                // The break is added back only when the last row ends in one, since the text's
                // final row may have none.
                if (s.GetRowAttribute(last) == raLineBreak) line += "\r\n";
                line.replace(static_cast<std::size_t>(m->Offset), static_cast<std::size_t>(m->Length), with);
                s.ReplaceRows(m->FromRow, last - m->FromRow + 1, line);
                // The caret goes after the inserted text, so the next search starts past it and
                // cannot find the pattern inside the replacement.
                run = {1, false, m->FromRow, m->Offset + static_cast<long long>(with.size())};
            }
            count += run.Count;
            view.SetCaretRowOffset(run.FromRow, static_cast<int>(run.Offset));
            pos = CaretSearchStart(s, view.row, view.col, s.CellRules(), true);
        }
        s.UndoObj().EndGroup();
    }
    state.counters["matches"] = static_cast<double>(count);
    // kIsIterationInvariantRate with kInvert turns the match count into time per match.
    state.counters["ns/match"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Each of the eight argument combinations does exactly one full replace-all over a freshly loaded
// document.
BENCHMARK(ReplaceAll)
    ->ArgsProduct({{0, 1}, {10, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
