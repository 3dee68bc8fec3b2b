// A window host for the forms of the modeless windows: records what the
// form asks of its window. Tests type into a form by setting its texts.
#pragma once

#include "app/ModelessWindowHost.h"

#include <vector>

namespace testing_support {

class FakeWindowHost : public app::ModelessWindowHost {
public:
    bool CreateWindow() override {
        ++created;
        exists = canCreate;
        return canCreate;
    }
    void DestroyWindow() override {
        ++destroyed;
        exists = false;
    }
    void ShowValues() override { ++shown; }
    void FocusControl(int control) override { focused.push_back(control); }
    void RepaintPreview() override { ++repaints; }

    bool canCreate = true;
    bool exists = false;
    int created = 0;
    int destroyed = 0;
    int shown = 0;
    int repaints = 0;
    std::vector<int> focused;
};

} // namespace testing_support
