// `savedata decrypt` reads a section file with blanks around its line (an editor's trailing
// newline) as the game does.
#include "tests/core/data/DataTestSupport.h"
#include "tools/savedata/SaveDataTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using Veltrane::Core::CryptoUtils;

namespace {

using SaveDataToolBlanks = DataTest::DataFolderTest;

TEST_F(SaveDataToolBlanks, BlanksAroundTheLineAreIgnored) {
    const std::string line = CryptoUtils::Encrypt(R"({"Session":{"Value":41}})");
    for (const std::string& text : {line + "\n", line + "\r\n", "\n " + line + " \t\n\n", line}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Write(File("AppData"), text);
        std::ostringstream out, err;
        ASSERT_EQ(Mossgate::Tools::SaveDataMain({"decrypt", File("AppData").string()}, out, err), 0) << err.str();
        EXPECT_EQ(Platform::Json::Parse(out.str())["Session"]["Value"], 41);
    }
}

} // namespace
