/*
 * Tests how the arguments turn into a batch flag and a model path, and how a relative path is
 * joined to the start folder.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, SwitchesBeginningWithRSelectTheBatchRun) {
    struct Case {
        std::vector<const char*> args;
        bool batch;
        std::string model;
    };
    // Only the first letter of a switch counts, in either case, so -Regserver asks for a batch run
    // too. The last argument that is not a switch becomes the model, and a lone '-' counts as one.
    const Case cases[] = {
        {{"-r", "m.kvl"}, true, "m.kvl"},
        {{"m.kvl", "-R"}, true, "m.kvl"},
        {{"-run", "/home/a.kvl"}, true, "/home/a.kvl"},
        {{"-Regserver"}, true, ""},
        {{"/r", "m.kvl"}, false, "m.kvl"}, // '/' starts a path on this system
        {{"-x", "m.kvl"}, false, "m.kvl"},
        {{"-r", "a.kvl", "b.kvl"}, true, "b.kvl"},
        {{"-", "-r"}, true, "-"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"kelvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const app::CommandLine line =
            app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.batchRun, c.batch) << c.args.front();
        EXPECT_EQ(line.modelFile, c.model) << c.args.front();
    }
}

TEST(CommandLine, RelativeModelPathIsTakenFromTheStartFolder) {
    EXPECT_EQ(app::AbsoluteFromStart("m.kvl", "/home/u"), "/home/u/m.kvl");
    // The root folder already ends in '/', so no second one is added.
    EXPECT_EQ(app::AbsoluteFromStart("sub/m.kvl", "/"), "/sub/m.kvl");
    EXPECT_EQ(app::AbsoluteFromStart("/abs/m.kvl", "/home/u"), "/abs/m.kvl");
}
