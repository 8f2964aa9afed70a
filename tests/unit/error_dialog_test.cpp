// The run-time error dialog: its texts, its keys and clicks, and the question between threads.
#include "platform/error_dialog.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The fields are number, message and line: 258 goes into the title, 41 and the message into the
// text.
const RuntimeError kMissingImage{258, "Invalid handle", 41};

TEST(ErrorDialogTest, TitleAndTextFollowTheirTemplates) {
  EXPECT_EQ(error_dialog_title(kMissingImage, "ailen"), "Unhandled Error #258 - ailen");
  EXPECT_EQ(error_dialog_text(kMissingImage),
            "Line: 41 (in main module)\nInvalid handle\nContinue?");
  EXPECT_EQ(error_dialog_title({5, "Illegal function call", 3}, "a b"), "Unhandled Error #5 - a b");
}

// An empty answer means that the keys leave the question open.
struct KeyCase {
  const char* keys;
  std::optional<bool> answer;
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, AnswerTheQuestion) {
  ErrorDialog dialog(kMissingImage, "ailen");
  std::optional<bool> answer;
  // Stops at the first answer, so a case must end with its deciding key: anything after it would
  // not be pressed.
  for (const char* key = GetParam().keys; *key != '\0' && !answer; ++key) {
    answer = dialog.press_key(static_cast<unsigned char>(*key));
  }
  EXPECT_EQ(answer, GetParam().answer) << "keys: " << GetParam().keys;
}

// Tab moves the focus between the two buttons and wraps round; Enter or space presses the focused
// one. "\t\r" goes from Yes to No and answers false, "\t\t\r" comes back to Yes and answers true.
INSTANTIATE_TEST_SUITE_P(Table, DialogKeys,
                         ::testing::Values(KeyCase{"y", true}, KeyCase{"Y", true},
                                           KeyCase{"n", false}, KeyCase{"N", false},
                                           KeyCase{"\r", true},  // Yes has the focus at first
                                           KeyCase{"\t\r", false}, KeyCase{"\t\t\r", true},
                                           KeyCase{"\t ", false}, KeyCase{"qz1", std::nullopt}));

TEST(ErrorDialogTest, ClicksOnTheButtonsAnswerAndElsewhereDoNot) {
  ErrorDialog dialog(kMissingImage, "ailen");
  const auto yes = dialog.button_box(ErrorDialog::Button::yes);
  const auto no = dialog.button_box(ErrorDialog::Button::no);
  EXPECT_EQ(dialog.click(yes.x, yes.y), true);
  // The last pixel inside the box still counts; one further right, at x + width, is already
  // outside.
  EXPECT_EQ(dialog.click(no.x + no.width - 1, no.y + no.height - 1), false);
  EXPECT_EQ(dialog.click(no.x + no.width, no.y), std::nullopt);
  EXPECT_EQ(dialog.click(1, 1), std::nullopt);
  EXPECT_LE(no.x + no.width, dialog.width());
  EXPECT_LE(no.y + no.height, dialog.height());
}

TEST(ErrorDialogTest, PictureShowsTheTextAndMovesTheFocusMark) {
  ErrorDialog dialog(kMissingImage, "ailen");
  const std::vector<Pixel> with_yes = dialog.pixels();
  ASSERT_EQ(with_yes.size(), static_cast<std::size_t>(dialog.width() * dialog.height()));
  // The longest line, "Line: 41 (in main module)", sets the width: 25 cells and the margins.
  EXPECT_EQ(dialog.width(), 25 * 8 + 32);
  const auto ink = std::count(with_yes.begin(), with_yes.end(), 0xFF000000u);
  EXPECT_GT(ink, 200) << "the text is drawn";
  dialog.press_key('\t');
  // Nothing but Tab came between the two pictures, so the difference is the focus mark.
  EXPECT_NE(dialog.pixels(), with_yes);
}

TEST(ErrorDialogTest, TheGameThreadWaitsForTheDisplayThreadsAnswer) {
  for (bool yes : {true, false}) {
    std::optional<bool> answer;
    // ask_error_question() blocks the game thread while this thread plays the display. The answer
    // is read after join(), which orders the two threads' accesses without a lock.
    std::thread game([&] { answer = ask_error_question(kMissingImage); });
    std::optional<RuntimeError> question;
    while (!(question = take_error_question())) std::this_thread::yield();
    // EXPECT, not ASSERT: an early return would destroy a thread that is still joinable, and that
    // terminates the program.
    EXPECT_EQ(question->line, 41u);
    EXPECT_FALSE(take_error_question()) << "a question is taken once";
    answer_error_question(yes);
    game.join();
    EXPECT_EQ(answer, yes);
  }
}

}  // namespace
