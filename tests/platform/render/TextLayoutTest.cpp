/*
 * Checks how text is split into lines, which of them a box of limited height shows, and where the
 * caret stands. A fixed advance for each character replaces a real font, so expected widths are
 * plain multiples of ten. Lines come back as byte ranges into the original string, which Texts
 * cuts out for comparison, while widths go by characters, which CodePoints counts.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {
namespace {

// Every character 10 units wide and lines 20 high, so the layout can be worked out by hand.
float Fixed(char32_t) {
    // Ignores the character, so no font has to be loaded.
    return 10;
}
constexpr float kLine = 20;

std::vector<std::string> Texts(std::string_view text, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        // The end is exclusive. The space or line end at which a line broke belongs to neither
        // neighbour, so it is missing from the pieces.
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

float CodePoints(std::string_view text) {
    float n = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. The two bytes of "ğ",
        // C4 9F, therefore count as one.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

TEST(TextLayout, LinesBreakBetweenWordsAndInsideWordsTooLongForTheBox) {
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"words", "hello big world", 90, {"hello big", "world"}},
        {"a space that would pass the edge ends the line", "abcd efgh", 40, {"abcd", "efgh"}},
        {"a word longer than the box", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a long word after a short one", "ab cdefghijk", 50, {"ab", "cdefg", "hijk"}},
        {"line ends", "ab\ncd\n", 100, {"ab", "cd", ""}},
        {"no width: only line ends", "hello big world\nx", 0, {"hello big world", "x"}},
        {"two-byte characters stay whole", "ğğğğ ğğ", 30, {"ğğğ", "ğ", "ğğ"}},
        {"empty", "", 50, {""}},
    };
    // The edge itself still fits: "hello big" is nine characters, exactly 90 wide, and stays on
    // one line. A final line end opens one more, empty line, and an empty text still has one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = LayOutText(c.text, Fixed, kLine, c.maxWidth, 0);
        std::vector<std::string> texts = Texts(c.text, layout);
        EXPECT_EQ(texts, c.lines);
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            EXPECT_FLOAT_EQ(layout.lines[i].width, 10 * CodePoints(texts[i]));
            if (c.maxWidth > 0) {
                EXPECT_LE(layout.lines[i].width, c.maxWidth);
            }
        }
        // The height passed above is 0, which sets no limit, so all lines are shown from the
        // first.
        EXPECT_EQ(layout.first, 0u);
        EXPECT_EQ(layout.shown, layout.lines.size());
    }
}

// A box two lines high: the first lines without a caret, else the lines up to the caret's.
TEST(TextLayout, ABoxShowsTheWholeLinesThatFitAndKeepsTheCaretsLineInView) {
    const std::string text = "aaa\nbbb\nccc\nddd\neee";
    struct Case {
        std::optional<size_t> caret;
        size_t line, first;
        float x;
    } cases[] = {
        {std::nullopt, 0, 0, 0}, {1, 0, 0, 10},  {3, 0, 0, 30},  {4, 1, 0, 0},
        {9, 2, 1, 10},           {19, 4, 3, 30}, {99, 4, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret ? std::to_string(*c.caret) : "no caret");
        // The box is 45 high: two lines take 40, and the 5 left over do not show a third.
        TextLayout layout = LayOutText(text, Fixed, kLine, 100, 2 * kLine + 5, c.caret);
        ASSERT_EQ(layout.lines.size(), 5u);
        EXPECT_EQ(layout.shown, 2u);
        EXPECT_EQ(layout.first, c.first);
        EXPECT_EQ(layout.caretLine, c.line);
        EXPECT_FLOAT_EQ(layout.caretX, c.x);
    }
    EXPECT_EQ(LayOutText(text, Fixed, kLine, 100, kLine / 2).shown, 1u)
        << "a box lower than a line shows one";
    // Ten lines would fit, but no more are reported than the text has.
    EXPECT_EQ(LayOutText("one", Fixed, kLine, 100, 10 * kLine).shown, 1u);
}

// Where the line breaks at a space, the caret before the space ends the first line and the caret
// after it starts the next: it never stands past the box's edge.
TEST(TextLayout, TheCaretAtABreakStaysInsideTheBox) {
    const std::string text = "abcd efgh";
    struct Case {
        size_t caret, line;
        float x;
    } cases[] = {{4, 0, 40}, {5, 1, 0}, {9, 1, 40}};
    // The space is byte 4. Caret 4 is at 40, exactly the box's edge, and caret 5 is at 0 on the
    // next line.
    for (const Case& c : cases) {
        TextLayout layout = LayOutText(text, Fixed, kLine, 40, 0, c.caret);
        EXPECT_EQ(layout.caretLine, c.line) << c.caret;
        EXPECT_FLOAT_EQ(layout.caretX, c.x) << c.caret;
    }
}

} // namespace
} // namespace kivrana
