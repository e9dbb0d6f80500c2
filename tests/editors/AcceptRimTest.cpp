// The blinking square behind the accept button: shown around the button with a rim on every
// side, the holder taking its size only once the editor is on the screen.
#include <gtest/gtest.h>

#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {
namespace {

TEST_F(EventEditorTest, BlinkingSquareLeavesARimAroundTheAcceptButton) {
    Start();
    editor_->Shape1->show();
    editor_->show();
    QWidget* holder = editor_->sbAccept->parentWidget();
    ASSERT_EQ(editor_->Shape1->parentWidget(), holder);

    const QRect button = editor_->sbAccept->geometry();
    const QRect square = editor_->Shape1->geometry();

    EXPECT_EQ(button.size(), editor_->sbAccept->sizeHint());
    EXPECT_EQ(square, holder->rect());
    EXPECT_EQ(button.left() - square.left(), 5);
    EXPECT_EQ(square.right() - button.right(), 5);
    EXPECT_EQ(button.top() - square.top(), 4);
    EXPECT_EQ(square.bottom() - button.bottom(), 4);
    EXPECT_EQ(holder->minimumSize(), holder->maximumSize()) << "a fixed size";
    editor_->hide();
}

}  // namespace
}  // namespace editors_tests
