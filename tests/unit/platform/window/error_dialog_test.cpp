// The run-time error dialog: its texts, its keys and clicks, and its picture.
#include "platform/window/error_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/replay/replay_screenshot.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

// The fields are number, message and line: the number goes into the title, the other two into the
// text.
const RuntimeError kMissingImage{258, "Invalid handle", 41};

TEST(ErrorDialogTest, TitleAndTextFollowTheirTemplates) {
  EXPECT_EQ(error_dialog_title(kMissingImage, "ailen"), "Unhandled Error #258 - ailen");
  EXPECT_EQ(error_dialog_text(kMissingImage),
            "Line: 41 (in main module)\nInvalid handle\nContinue?");
  EXPECT_EQ(error_dialog_title({5, "Illegal function call", 3}, "a b"), "Unhandled Error #5 - a b");
}

// An answer of std::nullopt means that the question is still open after the last key.
struct KeyCase {
  const char* keys;
  std::optional<bool> answer;
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, AnswerTheQuestion) {
  ErrorDialog dialog(kMissingImage, "ailen");
  std::optional<bool> answer;
  // The loop stops at the first answer, so keys after it would never reach the dialog. The cast
  // keeps characters above 127 from turning negative.
  for (const char* key = GetParam().keys; *key != '\0' && !answer; ++key) {
    answer = dialog.press_key(static_cast<unsigned char>(*key));
  }
  EXPECT_EQ(answer, GetParam().answer) << "keys: " << GetParam().keys;
}

// Tab moves the focus between the two buttons, so two tabs lead back to Yes. Return and space both
// press the focused button, and other keys leave the question open.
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
  // A box includes its last pixel at x + width - 1 but not x + width, which the next check clicks.
  EXPECT_EQ(dialog.click(no.x + no.width - 1, no.y + no.height - 1), false);
  EXPECT_EQ(dialog.click(no.x + no.width, no.y), std::nullopt);
  EXPECT_EQ(dialog.click(1, 1), std::nullopt);
  EXPECT_LE(no.x + no.width, dialog.width());
  EXPECT_LE(no.y + no.height, dialog.height());
}

// The dialog's picture, pixel for pixel, against the one committed in tests/data. After a
// deliberate change to the dialog's look, run this test once with AILEN_REWRITE_PICTURES=1 to
// write the new pictures, look at them, and commit them. That run fails: a picture compared with
// itself just after it was written tests nothing.
void expect_picture(const ErrorDialog& dialog, const std::string& file_name) {
  const Image actual{dialog.width(), dialog.height(), dialog.pixels()};
  ASSERT_EQ(actual.pixels.size(), static_cast<std::size_t>(actual.width) * actual.height);
  const std::string path = std::string(AILEN_TEST_DATA_DIR) + "/" + file_name;
  // Only the presence of the variable counts, so even a value of 0 turns rewriting on.
  if (std::getenv("AILEN_REWRITE_PICTURES") != nullptr) {
    // A failed ASSERT leaves only this function, so the caller still goes on to its second
    // picture.
    ASSERT_TRUE(write_screenshot(path, actual)) << path;
    ADD_FAILURE() << "wrote " << path
                  << " and compared nothing: look at it, then run without AILEN_REWRITE_PICTURES";
    return;
  }
  const Image* expected = find_image(load_image(path));
  ASSERT_NE(expected, nullptr) << "cannot read " << path;
  // Width and height are compared separately, since 2 x 6 and 3 x 4 pictures hold equally many
  // pixels. Both must match before the loop below uses one index for both pictures.
  ASSERT_EQ(actual.width, expected->width) << file_name;
  ASSERT_EQ(actual.height, expected->height) << file_name;
  std::size_t differing = 0;
  std::size_t first = 0;
  // Counting down leaves the lowest differing index in `first`. The test sits before the decrement
  // because an unsigned index can't go below zero. At a width of 300, index 605 would be reported
  // as x 5, y 2.
  for (std::size_t i = actual.pixels.size(); i-- > 0;) {
    if (actual.pixels[i] != expected->pixels[i]) {
      ++differing;
      first = i;
    }
  }
  EXPECT_EQ(differing, 0u) << file_name << ": first at x " << first % actual.width << ", y "
                           << first / actual.width << std::hex << ": 0x" << actual.pixels[first]
                           << " where 0x" << expected->pixels[first] << " is expected";
}

TEST(ErrorDialogTest, PictureIsTheExpectedOneForEitherFocus) {
  ErrorDialog dialog(kMissingImage, "ailen");
  expect_picture(dialog, "error_dialog_focus_yes.png");
  // Tab only moves the focus to No and gives no answer, so the same dialog can be pictured again.
  dialog.press_key('\t');
  expect_picture(dialog, "error_dialog_focus_no.png");
}

}  // namespace
