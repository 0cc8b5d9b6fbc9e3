/*
 * Opens the C maths library, binds a function to a typed pointer and calls it, then checks that a
 * failed lookup and a failed open each leave a message naming what was missing.
 */
#include "platform/base/DynamicLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Platform {
namespace {

using ::testing::HasSubstr;

TEST(DynamicLibraryTest, BindsCallsAndNamesWhatIsMissing) {
    DynamicLibrary libm;
    ASSERT_TRUE(libm.Open("libm.so.6")) << libm.Error();
    double (*cosine)(double) = nullptr;
    // An ASSERT, because the next line would otherwise call through a null pointer.
    ASSERT_TRUE(libm.Bind("cos", cosine));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    void (*none)() = nullptr;
    EXPECT_FALSE(libm.Bind("mossgate_no_such_call", none));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(libm.Error(), "mossgate_no_such_call not found in libm.so.6");

    DynamicLibrary missing;
    EXPECT_FALSE(missing.Open("libmossgate-no-such-library.so.0"));
    EXPECT_THAT(missing.Error(), HasSubstr("libmossgate-no-such-library.so.0"));
    void (*call)() = nullptr;
    // Binding on an unopened library fails without replacing the earlier message.
    EXPECT_FALSE(missing.Bind("cos", call));
    EXPECT_THAT(missing.Error(), HasSubstr("libmossgate-no-such-library.so.0")) << "the reason it failed stays";
}

} // namespace
} // namespace Platform
