#include <gtest/gtest.h>

#include <random>
#include <string>

#include "textcode/cp932conv.h"
#include "textcode/jisconv.h"
#include "textcode/jisextra.h"

using namespace vellumo;
using namespace std::string_literals;

namespace {

// Whether code page 932 has a character at the Shift-JIS pair.
bool IsCharacter(std::uint16_t c)
{
    std::wstring w;
    Cp932ToWideUnits(std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}, w);
    return w.size() == 1 && (w[0] != 0x30FB || c == 0x8145);
}

// Every character at a JIS X 0208 position below the user-defined rows, the
// half-width kana, the printable ASCII characters and CR LF, as Shift-JIS.
std::string AllSjisText()
{
    std::string s;
    for (unsigned j1 = 0x21; j1 < 0x75; ++j1) {
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            const std::uint16_t c = JisToSjisCode(static_cast<std::uint16_t>(j1 << 8 | j2));
            if (!IsCharacter(c)) continue;
            s += static_cast<char>(c >> 8);
            s += static_cast<char>(c & 0xFF);
            if (j2 % 16 == 0) s += static_cast<char>(0xA1 + (j2 % 0x3F));  // kana between kanji
            if (j2 % 23 == 0) s += "x!";                                   // ASCII between kanji
        }
        s += "\r\n";
    }
    for (unsigned k = 0xA1; k <= 0xDF; ++k) s += static_cast<char>(k);
    s += "\r\n";
    for (unsigned a = 0x20; a <= 0x7E; ++a) s += static_cast<char>(a);
    s += "\r\n\xB1\x82\xA0";
    return s;
}

TEST(JisCodes, ArithmeticMappingKnownValues)
{
    // あ and 亜 are pinned by the byte strings below.
    EXPECT_EQ(JisToSjisCode(0x2121), 0x8140);  // full-width space
    EXPECT_EQ(JisToSjisCode(0x7E7E), 0xEFFC);
    EXPECT_EQ(JisToSjisCode(0x5F21), 0xE040);
    EXPECT_EQ(SjisToJisCode(0x9FFC), 0x5E7E);
}

TEST(JisCodes, EveryCodeRoundTripsAndStaysInRange)
{
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            const auto jis = static_cast<std::uint16_t>(j1 << 8 | j2);
            const std::uint16_t s = JisToSjisCode(jis);
            const unsigned s1 = s >> 8, s2 = s & 0xFF;
            ASSERT_TRUE((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF)) << std::hex << jis;
            ASSERT_TRUE((s2 >= 0x40 && s2 <= 0x7E) || (s2 >= 0x80 && s2 <= 0xFC)) << std::hex << jis;
            ASSERT_EQ(SjisToJisCode(s), jis);
        }
    }
}

TEST(JisConversion, ExactBytes)
{
    EXPECT_EQ(ConvertSjisToJis("ab\x82\xA0\r\n"), "ab\x1B$B\x24\x22\x1B(J\r\n");
    EXPECT_EQ(ConvertSjisToJis("\xB1\xB2\x88\x9F"), "\x1B(I\x31\x32\x1B$B\x30\x21");
    EXPECT_EQ(ConvertSjisToJis("a\x88\x9F"), "a\x1B$B\x30\x21");  // no escape at the end
    EXPECT_EQ(ConvertSjisToJis("\x82\xA0" "a"), "\x1B$B\x24\x22\x1B(Ja");
    // Every line of JIS ends in single-byte mode.
    EXPECT_EQ(ConvertSjisToJis("\x82\xA0\r\n\xB1\nx\r\x88\x9F"), "\x1B$B\x24\x22\x1B(J\r\n\x1B(I\x31\x1B(J\nx\r\x1B$B\x30\x21");
    EXPECT_EQ(ConvertJisToSjis("\x0E\x31\x0F"), "\xB1");
    EXPECT_EQ(ConvertJisToSjis("ab\x1B$B\x24\x22\x1B(J\r\n"), "ab\x82\xA0\r\n");
    EXPECT_EQ(ConvertJisToSjis("\x1B$@\x30\x21\x1B(Bx"), "\x88\x9Fx");
    EXPECT_EQ(ConvertJisToSjis("\x1B(I\x31\x1B(Jz"), "\xB1z");
    EXPECT_EQ(ConvertEucToSjis("\x8E\xB1"), "\xB1");
    EXPECT_EQ(ConvertEucToSjis("\xA4\xA2"), "\x82\xA0");
    EXPECT_EQ(ConvertSjisToEuc("\x82\xA0"), "\xA4\xA2");
    EXPECT_EQ(ConvertSjisToEuc("\xB1"), "\x8E\xB1");
    using Fn = std::string (*)(std::string_view);
    for (Fn f : {Fn{ConvertJisToSjis}, Fn{ConvertEucToSjis}, Fn{ConvertSjisToJis}, Fn{ConvertSjisToEuc}})
        EXPECT_EQ(f(""), "");
}

TEST(JisConversion, EveryCodeRoundTrips)
{
    const std::string sjis = AllSjisText();
    const std::string jis = ConvertSjisToJis(sjis);
    for (char c : jis) ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0u);
    EXPECT_EQ(ConvertJisToSjis(jis), sjis);
    const std::string euc = ConvertSjisToEuc(sjis);
    EXPECT_EQ(ConvertEucToSjis(euc), sjis);
    EXPECT_EQ(SjisToJisLength(sjis), jis.size());
    EXPECT_EQ(SjisToEucLength(sjis), euc.size());
}

TEST(JisConversion, NoPairSwallowsALineEndOrReadsPastTheEnd)
{
    // A lead byte without its trail becomes "〓" alone; what follows it is kept.
    EXPECT_EQ(ConvertSjisToJis("\x82\r\n"), "\x1B$B\x22\x2E\x1B(J\r\n");
    EXPECT_EQ(ConvertSjisToJis("\x82\xA0\x82"), "\x1B$B\x24\x22\x22\x2E");
    EXPECT_EQ(ConvertSjisToEuc("a\x82"), "a\xA2\xAE");
    EXPECT_EQ(ConvertSjisToEuc("\x88\n"), "\xA2\xAE\n");
    EXPECT_EQ(ConvertSjisToEuc("\x88 \x81\x7F"), "\xA2\xAE \xA2\xAE\x7F");
    EXPECT_EQ(ConvertJisToSjis("\x1B$"), "\x1B$");  // an escape cut short is kept
    EXPECT_EQ(ConvertJisToSjis("\x1B"), "\x1B");
    EXPECT_EQ(ConvertJisToSjis("\x1B\x1B$B\x24\x22"), "\x1B\x1B$B\x24\x22");  // escape after escape
    EXPECT_EQ(ConvertJisToSjis("\x1B$\r\n"), "\x1B$\r\n");
}

// A byte that forms no pair is one "〓", counted for the load's question,
// and what follows it is read on its own: a half pair at the end, before a
// line end or a mode change, 8E without kana, a lead byte among single bytes.
TEST(JisConversion, BrokenBytesAreOneMarkEachAndNeverJoinTheNextCharacter)
{
    const std::string g = "\x81\xAC";
    const struct {
        bool jis;
        std::string in, out;
        std::size_t marks;
    } cases[] = {
        {false, "\x8E\x82\xA4\xA2", g + g + "\x82\xA0", 2},  // あ survives
        {false, "\x8E" "A\x8E\r\n\x8E", g + "A" + g + "\r\n" + g, 3},
        {false, "\xA4\r\n\xA4", g + "\r\n" + g, 2},
        {false, "\xB0" "A\x85\xA4\xA2\xA0\x80\xFF", g + "A" + g + "\x82\xA0" + g + "\x80\xFF", 3},
        {true, "\x1B$B\x24\r\n\x24\x22\x24", g + "\r\n\x82\xA0" + g, 2},
        {true, "\x1B$B\x24\x1B(Jz\x1B$B\x24\x0E\x31", g + "z" + g + "\xB1", 2},
        {true, "\x1B$B\x30 \x21\xA4\x30\x21", g + " " + g + g + "\x88\x9F", 3},
        // Kana mode holds no lead byte, single-byte mode none without its trail.
        {true, "\x1B(I\x31\x60\x82\xA0\x31", "\xB1" + g + g + g + "\xB1", 3},
        {true, "\x82\xA0\x82\r\n\x88\x1B$B\x30\x21", "\x82\xA0" + g + "\r\n" + g + "\x88\x9F", 2},
    };
    for (const auto& c : cases) {
        std::size_t marks = 99;
        EXPECT_EQ(c.jis ? ConvertJisToSjis(c.in, marks) : ConvertEucToSjis(c.in, marks), c.out) << c.in;
        EXPECT_EQ(marks, c.marks) << c.in;
        std::string t = c.in;
        EXPECT_EQ(c.jis ? ConvertJisToSjisInPlace(t) : ConvertEucToSjisInPlace(t), c.marks) << c.in;
        EXPECT_EQ(t, c.out) << c.in;
    }
}

// Bytes the readers copy through as they are (80 and FF in EUC-JP; in JIS's
// single-byte mode every byte that starts no pair) go back out byte for
// byte and are never counted as lost, so an unchanged save asks nothing and
// gives the file back.
TEST(JisConversion, BytesCopiedInComeBackOutUncounted)
{
    const struct {
        bool jis;
        std::string file;
    } cases[] = {
        {false, "\xA4\xA2\x80\xA4\xA2\xFF" "a\x80\x80\r\n\xFF\x8E\xB1\x80\xB0\xA1\xFF"},
        {true, "\x80\x1B$B\x24\x22\x1B(J\xFF" "a\x80\xA0\xFD\xFE\r\n\xFF\x1B(I\x31\x1B(J\x80"},
    };
    for (const auto& c : cases) {
        std::size_t in = 99, out = 99;
        const std::string sjis = c.jis ? ConvertJisToSjis(c.file, in) : ConvertEucToSjis(c.file, in);
        EXPECT_EQ(in, 0u) << c.file;
        EXPECT_EQ(c.jis ? ConvertSjisToJis(sjis, out) : ConvertSjisToEuc(sjis, out), c.file);
        EXPECT_EQ(out, 0u) << c.file;
    }
    std::string t = ConvertEucToSjis(cases[0].file);
    EXPECT_EQ(ConvertSjisToEucInPlace(t), 0u);
    EXPECT_EQ(t, cases[0].file);
}

TEST(JisConversion, RandomBuffersCountEqualsOutput)
{
    std::mt19937 rng(7);
    const char pool[] = "\x1B$B(I@J\x0E\x0F\r\n\x8E\x8F\xA1\xDF\xE0\xFC\x80\xA0\xFF\x82\xA0" "ab";
    for (int round = 0; round < 20000; ++round) {
        std::string s(rng() % 40, '\0');
        for (auto& c : s) c = rng() % 2 ? pool[rng() % (sizeof(pool) - 1)] : static_cast<char>(rng());
        EXPECT_EQ(ConvertJisToSjis(s).size(), JisToSjisLength(s));
        EXPECT_EQ(ConvertEucToSjis(s).size(), EucToSjisLength(s));
        EXPECT_EQ(ConvertSjisToJis(s).size(), SjisToJisLength(s));
        EXPECT_EQ(ConvertSjisToEuc(s).size(), SjisToEucLength(s));
    }
}

} // namespace

namespace {

// Texts where pieces and in-place work meet their edges: escapes and pairs
// cut anywhere, broken bytes that grow ("〓" for one byte), runs of kana.
std::string TrickyBytes(std::mt19937& rng, std::size_t n)
{
    static const unsigned char bytes[] = {0x1B, '$', '(', 'B', '@', 'J', 'I', 'D', 0x0E, 0x0F, '\r', '\n', 0x21, 0x7E,
                                          'a',  0x80, 0x8E, 0x8F, 0xA0, 0xA1, 0xB1, 0xDF, 0x82, 0xA0, 0x88, 0x9F,
                                          0xE0, 0xEF, 0xF0, 0xFA, 0xFC, 0xFE, 0xFF, 0x40};
    std::string s;
    const bool kana = rng() % 3 == 0;
    while (s.size() < n) s += static_cast<char>(kana && rng() % 2 ? 0xB1 : bytes[rng() % std::size(bytes)]);
    return s;
}

TEST(JisStream, PiecesOfAnySizeGiveTheWhole)
{
    std::mt19937 rng(21);
    const TJisConversion all[] = {TJisConversion::jisToSjis, TJisConversion::eucToSjis, TJisConversion::sjisToJis,
                                  TJisConversion::sjisToEuc};
    for (int round = 0; round < 2000; ++round) {
        const std::string s = TrickyBytes(rng, round % 500 == 0 ? 200000 : rng() % 30);
        for (const TJisConversion c : all) {
            std::size_t replaced = 0;
            const std::string whole = c == TJisConversion::jisToSjis   ? ConvertJisToSjis(s, replaced)
                                      : c == TJisConversion::eucToSjis ? ConvertEucToSjis(s, replaced)
                                      : c == TJisConversion::sjisToJis ? ConvertSjisToJis(s, replaced)
                                                                        : ConvertSjisToEuc(s, replaced);
            TJisStream stream(c);
            std::string out;
            for (std::size_t at = 0; at < s.size();) {
                const std::size_t n = std::min<std::size_t>(s.size() - at, rng() % (round % 2 ? 5 : 70000));
                stream.Put(std::string_view(s).substr(at, n), out);
                at += n;
            }
            stream.Finish(out);
            ASSERT_TRUE(out == whole) << round << " " << static_cast<int>(c);
            ASSERT_EQ(stream.Replaced(), replaced);
        }
    }
}

TEST(JisInPlace, SameAsIntoANewString)
{
    std::mt19937 rng(23);
    for (int round = 0; round < 2000; ++round) {
        const std::string s = TrickyBytes(rng, round % 400 == 0 ? 300000 : rng() % 40);
        std::size_t replaced = 0;
        std::string t = s;
        EXPECT_EQ(ConvertJisToSjisInPlace(t), (ConvertJisToSjis(s, replaced), replaced));
        ASSERT_TRUE(t == ConvertJisToSjis(s)) << round;
        t = s;
        EXPECT_EQ(ConvertEucToSjisInPlace(t), (ConvertEucToSjis(s, replaced), replaced));
        ASSERT_TRUE(t == ConvertEucToSjis(s)) << round;
        t = s;
        EXPECT_EQ(ConvertSjisToEucInPlace(t), (ConvertSjisToEuc(s, replaced), replaced));
        ASSERT_TRUE(t == ConvertSjisToEuc(s)) << round;
    }
}

} // namespace

namespace {

const std::string kGeta = "\x81\xAC";

std::string Code(unsigned c) { return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}; }

TEST(JisConversion, ExtensionsGoOutAsTheirNecCodes)
{
    // ⅰ, Ⅰ, ￢, ∵, №, ℡, ㈱, 﨑, 髙 and the last extension.
    const std::pair<unsigned, unsigned> cases[] = {{0xFA40, 0xEEEF}, {0xFA4A, 0x8754}, {0xFA54, 0x81CA},
                                                   {0xFA5B, 0x81E6}, {0xFA59, 0x8782}, {0xFA5A, 0x8784},
                                                   {0xFA58, 0x878A}, {0xFAB1, 0xED95}, {0xFBFC, 0xEEE0},
                                                   {0xFC4B, 0xEEEC}};
    for (const auto& [ibm, nec] : cases) {
        std::size_t replaced = 1;
        EXPECT_EQ(ConvertJisToSjis(ConvertSjisToJis("x" + Code(ibm) + "y", replaced)), "x" + Code(nec) + "y");
        EXPECT_EQ(replaced, 0u);
        // EUC-JP has forms of its own for them: the character comes back.
        EXPECT_EQ(ConvertEucToSjis(ConvertSjisToEuc(Code(ibm) + "\r\n", replaced)),
                  Code(nec < 0xED00 ? nec : ibm) + "\r\n");
    }
    std::size_t replaced = 0;
    // 髙橋 with the user-defined F040 and a lead byte alone: two marks,
    // neighbours intact; a byte that starts no character goes out as itself.
    EXPECT_EQ(ConvertSjisToJis("\xFB\xFC\x8B\xB4\xF0\x40\x81\r\n\xFD", replaced),
              "\x1B$B\x7C\x62\x36\x36\x22\x2E\x22\x2E\x1B(J\r\n\xFD");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(ConvertSjisToEuc("a\xF9\xFC\x80\xA0z", replaced), "a\x8F\xFE\xFE\x80\xA2\xAEz");
    EXPECT_EQ(replaced, 1u);
}

TEST(JisConversion, EucWithJis0212CharactersKeepsTheirNeighbours)
{
    // 東海道 Tōkaidō 丂丨 №: ō and 丂 have no code page 932 form, 丨 is an
    // IBM extension and № sits in the NEC row.
    const std::string euc = "\xC5\xEC\xB3\xA4\xC6\xBB T\x8F\xAB\xD7kaid\x8F\xAB\xD7 \x8F\xB0\xA1\x8F\xB0\xA9\x8F\xA2\xF1\n";
    std::size_t replaced = 0;
    EXPECT_EQ(ConvertEucToSjis(euc, replaced), "東海道 T" + kGeta + "kaid" + kGeta + " " + kGeta + "\xFA\x68" + "№\n");
    EXPECT_EQ(replaced, 3u);
    // A cut-short sequence: one mark for each of its bytes, the line end kept.
    EXPECT_EQ(ConvertEucToSjis("\xB0\xA1\x8F\xB0\r\n", replaced), "\x88\x9F" + kGeta + kGeta + "\r\n");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(EucToSjisLength(euc), ConvertEucToSjis(euc).size());

    // The Windows-compatible forms: ⅰ and 髙 in JIS X 0212's free rows, ￤ as
    // the broken bar, the user-defined area in two and three bytes; a JIS X
    // 0208 position without a character is kept by the arithmetic.
    EXPECT_EQ(ConvertEucToSjis("\x8F\xF3\xF3\x8F\xF4\xFE\x8F\xA2\xC3\xF5\xA1\x8F\xF5\xA1\xFE\xFE|", replaced),
              "\xFA\x40\xFC\x4B\xFA\x55\xF0\x40\xF5\x40\xF4\xFC|");
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(ConvertEucToSjis("\xA9\xA1\xA2\xAF\xF4\xA7", replaced), "\x85\x40\x81\xAD\xEA\xA5");
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(ConvertJisToSjis("\x1B$B\x29\x21\x30\x21", replaced), "\x85\x40\x88\x9F");
    EXPECT_EQ(replaced, 0u);
}

TEST(JisConversion, JisBlanksInsideKanjiAndLongDesignations)
{
    std::size_t replaced = 1;
    // 亜 space 亜 TAB 唖, all in one two-byte run.
    EXPECT_EQ(ConvertJisToSjis("\x1B$B\x30\x21 \x30\x21\t\x30\x22\x1B(B", replaced), "亜 亜\t唖");
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(ConvertJisToSjis("\x1B(I\x31 \x32"), "\xB1 \xB2");
    // Four-byte designations are consumed whole; JIS X 0212 goes through its equivalents.
    EXPECT_EQ(ConvertJisToSjis("\x1B$(Q\x30\x21\x1B(Bz\x1B$(O\x30\x22"), "亜z唖");
    EXPECT_EQ(ConvertJisToSjis("a\x1B$(D\x30\x29\x2B\x57\x1B(Bb", replaced), "a\xFA\x68" + kGeta + "b");
    EXPECT_EQ(replaced, 1u);
}

} // namespace
