#include "platform/canvas/TextEdits.h"

#include "platform/canvas/InputField.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace kivrana {
namespace {

TEST(TextEditsTest, KeepsTheSharedStartAndNeverSplitsACodePoint) {
    struct Case {
        std::string from, to;
        size_t backspaces;
        std::string typed;
    };
    const Case cases[] = {
        {"", "abc", 0, "abc"},
        {"abc", "abc", 0, ""},
        {"abc", "abcd", 0, "d"},
        {"abc", "ab", 1, ""},
        {"abc", "abd", 1, "d"},
        {"abc", "", 3, ""},
        {"me@exmaple", "me@example", 5, "ample"},
        // é and è share their first byte: the whole of é goes, the whole of è comes.
        {"caf\xC3\xA9", "caf\xC3\xA8", 1, "\xC3\xA8"},
        {"\xC3\xBC\xC3\xBC", "\xC3\xBC", 1, ""},
        {"a\xF0\x9F\x98\x80", "a", 1, ""},
    };
    for (const Case& c : cases) {
        TextEdits edits = EditsBetween(c.from, c.to);
        EXPECT_EQ(edits.backspaces, c.backspaces) << c.from << " -> " << c.to;
        EXPECT_EQ(edits.typed, c.typed) << c.from << " -> " << c.to;
    }
}

// The edits go through the field's own typing, so its character limit still holds.
TEST(TextEditsTest, AppliedToAFieldTheyKeepItsLimit) {
    test::TestEngine engine;
    InputField* field = engine.Create("field")->AddComponent<InputField>();
    field->characterLimit = 5;
    field->SetText("abc");
    TextEdits edits = EditsBetween(field->text, "abXdefgh");
    field->Key(EditKey::End);
    for (size_t i = 0; i < edits.backspaces; ++i) {
        field->Key(EditKey::Backspace);
    }
    field->OnTextInput(edits.typed);
    EXPECT_EQ(field->text, "abXde");
}

} // namespace
} // namespace kivrana
