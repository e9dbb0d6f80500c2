// Keys as the user presses them, for tests that drive a window through Qt Test: a mnemonic
// (Alt and a caption's underlined letter) presses its button as a short animated click, which
// has to run before its result shows.
#pragma once

#include <QTest>

namespace testing_support {

inline void PressAlt(QWidget* target, Qt::Key letter) {
    QTest::keyClick(target, letter, Qt::AltModifier);
    // A button's animated click ends after 100 ms.
    QTest::qWait(150);
}

}  // namespace testing_support
