// Libraries opened when first needed: a function is found and called through the handle, and a
// missing library or function is an error that names it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/SharedLibrary.h"

namespace {

TEST(SharedLibraryTest, ResolvesAFunctionThatCanBeCalled) {
    const platform::SharedLibrary library("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    library.Resolve("strlen", length);
    ASSERT_NE(nullptr, length);
    EXPECT_EQ(5u, length("hello"));
}

struct Missing {
    const char* library;
    const char* function;  // nullptr: the library itself is missing
    const char* message;
};

class SharedLibraryMissingTest : public ::testing::TestWithParam<Missing> {};

TEST_P(SharedLibraryMissingTest, IsAnErrorNamingWhatIsMissing) {
    const Missing& missing = GetParam();
    try {
        const platform::SharedLibrary library(missing.library);
        void (*function)() = nullptr;
        library.Resolve(missing.function, function);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(0, std::string(error.what()).rfind(missing.message, 0)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedLibraryMissingTest,
    ::testing::Values(Missing{"libpellmark-none.so.0", "f", "cannot load libpellmark-none.so.0: "},
                      Missing{"libc.so.6", "pellmark_no_such_function",
                              "cannot find pellmark_no_such_function in libc.so.6"}),
    [](const auto& info) { return info.param.function[0] == 'f' ? "Library" : "Function"; });

}  // namespace
