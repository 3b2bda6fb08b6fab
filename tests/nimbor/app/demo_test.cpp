// The demo session on the sample drawing with the project's library: it must run to its end and
// leave the calculation of the stepped shaft's chain in its files and in the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host_session.h"

namespace nimbor::app::testing {
namespace {

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

TEST(DemoTest, TheDemoScriptCalculatesTheShaftsChainByBothMethods) {
    const std::string library = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
    if (!Exists(library)) {
        GTEST_SKIP() << "this build has no " << library;
    }
    HostSession session;
    setenv("DEMO_OUT", session.Directory().c_str(), 1);
    const HostRun run = session.Run({"--library", library, "--script",
                                     std::string(DIMCHAIN_SOURCE_DIR) + "/samples/demo.script"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The closing link A7 is the overall length 200; the six steps add up their deviations
    // (worst case) or combine them with the normal distribution and a risk factor of 3.
    const auto maxmin = TabRows(session.ReadFile("chain-maxmin.txt"));
    const auto probabilistic = TabRows(session.ReadFile("chain-probabilistic.txt"));
    ASSERT_EQ(maxmin.size(), 7u);
    ASSERT_EQ(probabilistic.size(), 7u);
    EXPECT_EQ(maxmin[0],
              (std::vector<std::string>{"A7", "200.000", "", "0.321", "-0.353", "0.674", "+"}));
    EXPECT_EQ(probabilistic[0],
              (std::vector<std::string>{"A7", "200.000", "", "0.149", "-0.181", "0.330", "+"}));
    EXPECT_NE(session.ReadFile("report.txt").find("A7: Номинал = 200.000"), std::string::npos);
    EXPECT_TRUE(Exists(session.PathOf("stepped_shaft.clc")));
    EXPECT_TRUE(Exists(session.PathOf("drawing.png")));

    // The saved drawing carries the result in the overall dimension's text.
    const HostRun info = session.Run({"info", session.PathOf("stepped_shaft-result.dxf")});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("measurement 200 flags 0x120 lines [\"200\" | \"0.149\" | \"-0.181\"]"),
              std::string::npos)
        << info.out;
}

}  // namespace
}  // namespace nimbor::app::testing
