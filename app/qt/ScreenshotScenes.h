// Pictures that any layer adds to kelvane-screenshots from its own qt/
// folder, without touching the program:
//
//     static const app_qt::ScreenshotSceneRegistration shapes({
//         "tools-geometry", {"dialog-add-block", ...},
//         [](app_qt::ScreenshotContext& c) {
//             c.photograph("dialog-add-block", [&] { ... open it ... }, "");
//         }});
//
// The program runs the scenes in the order of their names, after its own
// pictures of the shell's dialogs and before the run, with the example model
// open; a scene leaves the example as it found it. The screenshot test
// checks that every picture a scene names was written and is not blank.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDornoDoc;
class QString;
class QWidget;

namespace app_qt {

class DesktopApp;
class DornoView;
class MainWindow;

struct ScreenshotContext {
    DesktopApp& app;
    MainWindow& main;
    CDornoDoc& doc;  // the example model
    DornoView* view; // its view
    // Writes a picture of a widget under a name.
    std::function<void(QWidget* widget, const QString& name)> save;
    // Runs `open` and pictures the modal window it opens under a name, then
    // answers it with the button of text `press` (empty: Escape).
    std::function<void(const QString& name, const std::function<void()>& open,
                       const QString& press)>
        photograph;
};

struct ScreenshotScene {
    std::string name;                  // orders the scenes
    std::vector<std::string> pictures; // every picture it writes
    std::function<void(ScreenshotContext&)> take;
};

struct ScreenshotSceneRegistration {
    explicit ScreenshotSceneRegistration(ScreenshotScene scene);
};

// The registered scenes, in the order of their names.
std::vector<ScreenshotScene> ScreenshotScenes();

} // namespace app_qt
