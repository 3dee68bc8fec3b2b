/*
 * Collects scenes handed in by registration objects and returns a copy sorted by name.
 */
#include "app/qt/ScreenshotScenes.h"

#include <algorithm>

namespace app_qt {

namespace {

// Built on first use, so static registrations in other files find it ready whatever order they run
// in.
std::vector<ScreenshotScene>& Registered() {
    static std::vector<ScreenshotScene> scenes;
    return scenes;
}

} // namespace

ScreenshotSceneRegistration::ScreenshotSceneRegistration(ScreenshotScene scene) {
    Registered().push_back(std::move(scene));
}

std::vector<ScreenshotScene> ScreenshotScenes() {
    std::vector<ScreenshotScene> scenes = Registered();
    std::stable_sort(
        scenes.begin(), scenes.end(),
        [](const ScreenshotScene& a, const ScreenshotScene& b) { return a.name < b.name; });
    return scenes;
}

} // namespace app_qt
