/*
 * Edits two text fields and checks focus, caret and character handling. Text reaches a field
 * either through the canvas, which passes it to the focused field in the next frame, or by calling
 * the field's handlers, which act at once. At most one field has the focus; losing it ends the
 * edit and runs onEndEdit, bound here for the mail field alone.
 */
#include "platform/canvas/InputField.h"
#include "platform/canvas/CanvasTestSupport.h"

namespace kivrana {
namespace {

class InputFields : public test::CanvasFixture {
protected:
    InputFields() {
        mail = Element("userMail", 640, 400, 400, 50)->AddComponent<InputField>();
        mail->placeholder = "Your mail";
        mail->onEndEdit = {Call("mail done")};
        message = Element("userMessage", 640, 300, 400, 50)->AddComponent<InputField>();
    }
    InputField* mail = nullptr;
    InputField* message = nullptr;
};

TEST_F(InputFields, TapFocusesTypingGoesInAndBackspaceErasesWholeCharacters) {
    EXPECT_EQ(CanvasModule::FocusedTextReceiver(), nullptr);
    Tap(1, {640, 400});
    ASSERT_EQ(CanvasModule::FocusedTextReceiver(), mail);
    EXPECT_TRUE(CanvasModule::WantsTextInput());

    canvas->TextInput("me@örnek.tr");
    canvas->Key(EditKey::Backspace);
    canvas->Key(EditKey::Backspace);
    canvas->TextInput("de");
    t.Frames(1);
    EXPECT_EQ(mail->text, "me@örnek.de");

    // Into the middle, over a two-byte letter.
    for (int i = 0; i < 7; ++i) {
        // Seven characters follow the "ö" ("rnek.de"), so the caret ends up right behind it.
        mail->Key(EditKey::Left);
    }
    mail->Key(EditKey::Backspace); // the "ö"
    mail->OnTextInput("o");
    EXPECT_EQ(mail->text, "me@ornek.de");
    EXPECT_EQ(message->text, "");
}

TEST_F(InputFields, ScriptedTextWithBackspaceAndEnter) {
    // Scripted input calls the handler directly, as a scripted click does.
    message->OnPointerDown(PointerEvent{100, 0, {}});
    ASSERT_EQ(CanvasModule::FocusedTextReceiver(), message);
    // The backspace erases the "p", the tab is dropped and the newline ends the edit instead of
    // being inserted.
    CanvasModule::FocusedTextReceiver()->OnTextInput("Hellp\bo\tthere\n");
    EXPECT_EQ(message->text, "Hellothere");
    EXPECT_EQ(CanvasModule::FocusedTextReceiver(), nullptr) << "Enter ends the edit";
}

TEST_F(InputFields, TapElsewhereOrHidingEndsTheEdit) {
    Tap(1, {640, 400});
    Tap(1, {100, 100});
    EXPECT_EQ(CanvasModule::FocusedTextReceiver(), nullptr);
    EXPECT_EQ(calls->marks, std::vector<std::string>{"mail done"});

    Tap(1, {640, 400});
    Tap(1, {640, 300});
    EXPECT_EQ(CanvasModule::FocusedTextReceiver(), message) << "one field at a time";
    // One mark for each of the mail field's two edits; the second ended when the other field took
    // the focus.
    EXPECT_EQ(calls->marks.size(), 2u);

    message->GetGameObject()->SetActive(false);
    EXPECT_EQ(CanvasModule::FocusedTextReceiver(), nullptr);
    canvas->TextInput("lost");
    t.Frames(1);
    EXPECT_EQ(message->text, "");
}

TEST_F(InputFields, CharacterLimitCountsCharactersNotBytes) {
    mail->characterLimit = 3;
    mail->Focus();
    // Each of the first three letters takes two bytes in UTF-8, so a limit on bytes would stop
    // after the first.
    mail->OnTextInput("şğüx");
    EXPECT_EQ(mail->text, "şğü");
}

} // namespace
} // namespace kivrana
