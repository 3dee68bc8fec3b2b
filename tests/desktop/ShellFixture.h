// A desktop started as the program starts it, on a copy of the pulse-echo
// example in a folder of its own (base folder, model folder, settings file
// and profile all temporary), so tests may run, save and write outputs.
#pragma once

#include "app/qt/DesktopApp.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "model/DornoDoc.h"
#include "support/TempDir.h"

#include "DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace desktop_test {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        base = dir.path() / "kelvane";
        fs::create_directories(base / "bin");
        fs::create_directories(base / "Data");
        fs::create_directories(base / "Library");
        fs::copy_file(fs::path(KELVANE_SOURCE_DIR) / "examples/pulse_echo/pulse_echo.kvl",
                      base / "Data/pulse_echo.kvl");
        fs::copy_file(fs::path(KELVANE_BUILD_DIR) / "Data/pulse_echo.wid",
                      base / "Data/pulse_echo.wid");
        model = (base / "Data/pulse_echo.kvl").string();
        config = dir.path() / "config";
        fs::create_directories(config);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // Qt keeps the settings folder it found first: point it here.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(config.string()));
        cwd = fs::current_path();
    }

    void TearDown() override {
        Stop();
        std::filesystem::current_path(cwd);
    }

    // Starts the desktop; with a model on its command line unless told not to.
    app_qt::DesktopApp& Start(bool withModel = true, bool splash = false) {
        app_qt::DesktopApp::Options o;
        if (withModel) o.line.modelFile = model;
        o.executablePath = (base / "bin/kelvane").string();
        o.startFolder = base.string();
        o.baseFolder = base.string();
        o.splash = splash;
        shell = std::make_unique<app_qt::DesktopApp>(o);
        EXPECT_EQ(shell->Start(), 0);
        Spin();
        return *shell;
    }

    void Stop() { shell.reset(); }

    app_qt::MainWindow& Main() { return *shell->Main(); }
    CDornoDoc* Model() { return shell->Documents().FindByPath(model); }
    app_qt::DornoView* ModelView() {
        auto views = Main().ViewsOf(Model());
        return views.empty() ? nullptr : views.front();
    }
    std::string Profile() const {
        return testing_support::ReadFileBytes((config / "Kelvane/Kelvane.ini").string());
    }

    testing_support::TempDir dir;
    std::filesystem::path base, config, cwd;
    std::string model;
    std::unique_ptr<app_qt::DesktopApp> shell;
};

} // namespace desktop_test
