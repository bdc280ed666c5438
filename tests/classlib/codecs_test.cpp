/*
 * Checks the colour and shortcut text codecs. ColorToString writes a named colour by its name and
 * any other value as a dollar sign with eight hex digits. StringToColor reads names in any case
 * and numbers in dollar, 0x or signed decimal form, and returns the given fallback for anything
 * else. ShortCutToText writes modifiers in the fixed order Shift, Ctrl, Alt, while TextToShortCut
 * reads them in any order and returns scNone on bad text. Both pairs are also run through
 * seeded-random and exhaustive round trips.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/colorcodec.h"
#include "base/shortcut.h"

using namespace vellumo;

namespace {

TEST(ColorCodec, NamedColoursWriteTheirNameAndOthersEightHexDigits)
{
    EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
    EXPECT_EQ(ColorToString(clTeal), "clTeal");
    EXPECT_EQ(ColorToString(clLtGray), "clSilver");  // an alias writes the first name
    EXPECT_EQ(ColorToString(clNone), "clNone");
    EXPECT_EQ(ColorToString(0x00C00000), "$00C00000");
    // The index 30 shows up as 1E in the low byte, under the system bit.
    EXPECT_EQ(ColorToString(SystemColor(30)), "$8000001E");  // a system colour without a name
    EXPECT_EQ(ColorToString(static_cast<TColor>(0xFFFFFFFF)), "$FFFFFFFF");
}

TEST(ColorCodec, ReadsNamesInAnyCaseAndNumbersAndRefusesTheRest)
{
    EXPECT_EQ(StringToColor("clwindowtext", clRed), clWindowText);
    EXPECT_EQ(StringToColor("CLBTNFACE", clRed), clBtnFace);
    EXPECT_EQ(StringToColor("clLtGray", clRed), clSilver);
    EXPECT_EQ(StringToColor("$00c00000", clRed), 0x00C00000);
    EXPECT_EQ(StringToColor("0x0000FF00", clRed), 0x0000FF00);
    EXPECT_EQ(StringToColor("$FF", clRed), 0xFF);
    EXPECT_EQ(StringToColor("16711680", clRed), clBlue);
    // -2147483640 is 0x80000008 read as a signed 32-bit integer, so decimal text is taken as the
    // colour's raw bit pattern.
    EXPECT_EQ(StringToColor("-2147483640", clRed), clWindowText);
    for (const char* bad : {"", "cl", "$", "$123456789", "clWindowTextX", "12abc", "$00G00000", "\x82\x60", " clRed"})
        EXPECT_EQ(StringToColor(bad, clLime), clLime) << bad;
}

TEST(ColorCodec, EveryValueSurvivesARoundTrip)
{
    // A fixed seed gives the same 20000 values on every run, so a failure repeats.
    std::mt19937 rng(99);
    for (int i = 0; i < 20000; ++i) {
        TColor c = static_cast<TColor>(rng());
        // Every fourth value is a system colour with index 0 to 39, which covers unnamed ones such
        // as index 30. The next quarter has the top byte cleared, giving plain RGB values. The
        // rest keep random high bytes.
        if (i % 4 == 0) c = SystemColor(static_cast<int>(rng() % 40));
        if (i % 4 == 1) c &= 0x00FFFFFF;
        // Two fallbacks: a text that is no colour cannot give c for both.
        ASSERT_EQ(StringToColor(ColorToString(c), 1), c) << ColorToString(c);
        ASSERT_EQ(StringToColor(ColorToString(c), 2), c) << ColorToString(c);
    }
}

TEST(ShortCutCodec, TextsInFixedModifierOrder)
{
    EXPECT_EQ(ShortCutToText(ShortCut('1', scShift | scCtrl)), "Shift+Ctrl+1");
    EXPECT_EQ(ShortCutToText(ShortCut('A', scCtrl | scAlt | scShift)), "Shift+Ctrl+Alt+A");
    EXPECT_EQ(ShortCutToText(ShortCut(0x70, scCtrl)), "Ctrl+F1");
    EXPECT_EQ(ShortCutToText(ShortCut(0x87, 0)), "F24");
    EXPECT_EQ(ShortCutToText(ShortCut(0x2E, scShift)), "Shift+Del");
    // The key name contains a space, so TextToShortCut must split on '+' without treating "Num +"
    // as an empty key, while "Ctrl++" is still refused.
    EXPECT_EQ(ShortCutToText(ShortCut(0x6B, scCtrl)), "Ctrl+Num +");
    EXPECT_EQ(ShortCutToText(ShortCut(0xBA, scAlt)), "Alt+VK_BA");
    EXPECT_EQ(ShortCutToText(scCtrl), "");  // no key
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(ShortCutCodec, ReadsModifiersInAnyOrderAndCase)
{
    const TShortCut want = ShortCut('1', scShift | scCtrl);
    for (const char* text : {"Shift+Ctrl+1", "Ctrl+Shift+1", "ctrl+SHIFT+1", " Ctrl + Shift + 1 ", "Control+Shift+1"})
        EXPECT_EQ(TextToShortCut(text), want) << text;
    EXPECT_EQ(TextToShortCut("alt+f4"), ShortCut(0x73, scAlt));
    EXPECT_EQ(TextToShortCut("Ctrl+a"), ShortCut('A', scCtrl));
    EXPECT_EQ(TextToShortCut("Shift+Num +"), ShortCut(0x6B, scShift));
    EXPECT_EQ(TextToShortCut("Escape"), ShortCut(0x1B, 0));
    EXPECT_EQ(TextToShortCut("Ctrl+Return"), ShortCut(0x0D, scCtrl));
    for (const char* bad : {"", "Ctrl+", "Shift+Ctrl+", "Foo+A", "Ctrl+Foo", "F0", "F25", "F01", "VK_", "VK_123",
                            "Ctrl++", "+", "\x82\x60"})
        EXPECT_EQ(TextToShortCut(bad), scNone) << bad;
}

TEST(ShortCutCodec, EveryKeyAndModifierSetRoundTrips)
{
    // 255 keys times 8 modifier sets gives 2040 cases. Because no text may be empty, every key
    // code from 1 to 255 needs a name or a VK_ form.
    for (unsigned key = 1; key < 256; ++key)
        for (unsigned m = 0; m < 8; ++m) {
            const TShortCut mods = static_cast<TShortCut>((m & 1 ? scShift : 0) | (m & 2 ? scCtrl : 0) | (m & 4 ? scAlt : 0));
            const TShortCut sc = ShortCut(key, mods);
            const std::string text = ShortCutToText(sc);
            ASSERT_FALSE(text.empty());
            ASSERT_EQ(TextToShortCut(text), sc) << text;
        }
}

} // namespace
