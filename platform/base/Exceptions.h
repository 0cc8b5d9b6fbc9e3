#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Platform {

// Our exception family. Programming faults throw these with a message that names the missing
// or bad thing; expected outcomes are results (std::optional, bool Try forms), not exceptions.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}
    // The failure that caused this one, if any (rethrow it to inspect).
    const std::exception_ptr& Inner() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
};

#define MG_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {           \
    public:                              \
        using Base::Base;                \
    }

MG_DECLARE_EXCEPTION(ArgumentException, Exception);
MG_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException);
MG_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
MG_DECLARE_EXCEPTION(FormatException, Exception);
MG_DECLARE_EXCEPTION(OverflowException, Exception);
MG_DECLARE_EXCEPTION(InvalidOperationException, Exception);
MG_DECLARE_EXCEPTION(NotSupportedException, Exception);
MG_DECLARE_EXCEPTION(InvalidCastException, Exception);
MG_DECLARE_EXCEPTION(KeyNotFoundException, Exception);
MG_DECLARE_EXCEPTION(DivideByZeroException, Exception);

#undef MG_DECLARE_EXCEPTION

// A caught failure as text, for logs: its message (what()), "a non-standard exception" for a
// thrown value of another kind, "no error" for none.
std::string Describe(const std::exception_ptr& error);

// The failure's C++ class ("Platform::InvalidOperationException"), empty for none.
std::string ExceptionTypeName(const std::exception_ptr& error);

} // namespace Platform
