// The world of a test that creates the program's windows the way the program does: every test seam
// installed (tests/support/QtTestSeams.h), the clock set to a June morning. Nothing touches the
// user's home or devices.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/QtTestSeams.h"

namespace app_tests {

class ApplicationFormsTest : public testing_support::SeamsTest {
  protected:
    ApplicationFormsTest() { clock_.Set(2026, 6, 1, 9, 0); }
};

}  // namespace app_tests
