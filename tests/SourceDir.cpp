// Linked into every test binary: the tests find the repository's content through
// MOSSGATE_SOURCE_DIR, which CTest sets. Run by hand, a binary falls back to the source folder it
// was built from; a variable set by the caller still wins.
#include <cstdlib>

namespace {

const bool sourceDirSet = [] {
    ::setenv("MOSSGATE_SOURCE_DIR", MOSSGATE_BUILD_SOURCE_DIR, 0);
    return true;
}();

} // namespace
