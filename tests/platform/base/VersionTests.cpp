/*
 * Pins down how version text becomes a Version and back, and how two versions rank. Tables of
 * strings go through TryParse, Parse and ToString, with -1 standing for a part that the text
 * leaves out. The closing test checks that the build's own version prints back to its text and
 * that the development flag follows MOSSGATE_DEV.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/Version.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(Version, ParsesTwoToFourParts) {
    struct Case {
        const char* text;
        int major, minor, build, revision;
    };
    // "1.0" and "1.0.0" must stay distinct: build is -1 in the first and 0 in the second. The last
    // row takes the largest int and reads "01" as 1.
    const Case cases[] = {
        {"1.0", 1, 0, -1, -1},
        {"1.0.0", 1, 0, 0, -1},
        {"10.2.3.4", 10, 2, 3, 4},
        {"0.0", 0, 0, -1, -1},
        {"2147483647.01", INT32_MAX, 1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto version = Version::TryParse(c.text);
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(version->Major(), c.major);
        EXPECT_EQ(version->Minor(), c.minor);
        EXPECT_EQ(version->Build(), c.build);
        EXPECT_EQ(version->Revision(), c.revision);
    }
    EXPECT_EQ(Version::Parse("1.2.3").ToString(), "1.2.3");
    EXPECT_EQ(Version::Parse("1.02").ToString(), "1.2");
    EXPECT_EQ(Version::Parse("1.2.3").PartCount(), 3);
}

TEST(Version, ParseFailureIsReported) {
    // 2147483648 is one above INT32_MAX, so overflow has to fail like bad syntax.
    for (const char* text :
         {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.-2", "-1.2", " 1.2", "1.2 ", "1,2", "2147483648.0", "v1.0", "+1.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Version::TryParse(text).has_value());
        EXPECT_THROW(Version::Parse(text), FormatException);
    }
}

TEST(Version, MissingPartRanksBelowPresentOne) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Parts rank as numbers, so "1.2" comes before "1.10", which text order would reverse.
    const Case cases[] = {
        {"1.0", "1.0.0"}, {"1.0.0", "1.0.0.0"}, {"1.2", "1.10"},    {"1.9.9.9", "2.0"},
        {"0.0", "0.0.0"}, {"1.2.0", "1.2.1"},   {"1.2", "1.2.0.0"}, {"1.0.5", "1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
        EXPECT_LT(Version::Parse(c.lower), Version::Parse(c.higher));
        EXPECT_GT(Version::Parse(c.higher), Version::Parse(c.lower));
    }
    EXPECT_EQ(Version::Parse("1.0"), Version(1, 0));
    EXPECT_NE(Version::Parse("1.0"), Version::Parse("1.0.0"));
    EXPECT_EQ(Version(), Version::Parse("0.0"));
}

TEST(Version, ConstructorChecksParts) {
    EXPECT_THROW(Version(-1, 0), ArgumentOutOfRangeException);
    // A revision may not follow a missing build.
    EXPECT_THROW(Version(1, 0, -1, 2), ArgumentOutOfRangeException);
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(), "1.2.3.4");
}

TEST(BuildInfo, AppVersionIsADottedVersion) {
    EXPECT_GE(BuildInfo::AppVersion().PartCount(), 2);
    // Holds only for text without leading zeros, since "1.02" prints as "1.2".
    EXPECT_EQ(BuildInfo::AppVersion().ToString(), std::string(BuildInfo::AppVersionText));
#ifdef MOSSGATE_DEV
    EXPECT_TRUE(BuildInfo::IsDevelopment);
#else
    EXPECT_FALSE(BuildInfo::IsDevelopment);
#endif
}

} // namespace
