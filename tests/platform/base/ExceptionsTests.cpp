/*
 * Passes exception pointers holding library, standard and foreign errors, an int and nothing to
 * Describe and ExceptionTypeName, and compares the text and class name each returns.
 */
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Has no std::exception base, so there is no what() to read and a fixed text stands in.
struct NotAnError {};
} // namespace Game

namespace {

using namespace Platform;

TEST(Exceptions, DescribeGivesMessageAndClass) {
    struct Case {
        std::exception_ptr error;
        std::string text;
        std::string type;
    };
    const Case cases[] = {
        {std::make_exception_ptr(InvalidOperationException("the pool is gone")), "the pool is gone", "Platform::InvalidOperationException"},
        {std::make_exception_ptr(std::out_of_range("index 4")), "index 4", "std::out_of_range"},
        {std::make_exception_ptr(Game::NotAnError{}), "a non-standard exception", "Game::NotAnError"},
        {std::make_exception_ptr(42), "a non-standard exception", "int"},
        {nullptr, "no error", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.error), c.text);
        EXPECT_EQ(ExceptionTypeName(c.error), c.type);
    }
}

} // namespace
