#pragma once

#include <string>

namespace Platform {

// A shared library opened at run time instead of linked, so that a run which never uses it does
// not load and bind it (and all it depends on) at start. It stays open until the process ends:
// its code and the objects it made may be in use until then.
class DynamicLibrary {
public:
    // Opens `file` (a soname such as "libSDL2-2.0.so.0"); false, with the reason in Error(),
    // when it cannot be found or loaded.
    bool Open(const char* file);
    // Looks `name` up in the opened library; false, with the reason in Error(), when it lacks it.
    template <class F>
    bool Bind(const char* name, F& call) {
        call = reinterpret_cast<F>(Find(name));
        return call != nullptr;
    }
    const std::string& Error() const noexcept { return _error; }

private:
    void* Find(const char* name);

    void* _handle = nullptr;
    std::string _file;
    std::string _error;
};

} // namespace Platform
