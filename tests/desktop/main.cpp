// The desktop tests' main: Qt's offscreen platform unless another is asked
// for, a settings folder of the process's own (so no test reads or writes
// the user's profile), and one QApplication around the tests.
#include "DesktopTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Ends every helper a test left waiting, so that it cannot act on the next.
class HelperCleaner : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { desktop_test::CancelPendingHelpers(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char config[] = "/tmp/kelvane-desktop-test-XXXXXX";
    if (!mkdtemp(config)) return 2;
    setenv("XDG_CONFIG_HOME", config, 1);
    int result;
    {
        QApplication app(argc, argv);
        testing::UnitTest::GetInstance()->listeners().Append(new HelperCleaner);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
