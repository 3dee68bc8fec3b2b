// What the forms of the program's modeless windows (the slice viewer, the
// 3-D viewer, the playback panel) need of their window. The form holds the
// values of the controls as the user sees them and decides everything; the
// desktop's dialog implements this interface, copies values between its
// controls and the form, forwards clicks and calls the form's OnTimer every
// 500 ms while the window exists. Without a window (headless runs, tests
// that do not care) every call does nothing.
#pragma once

namespace app {

class ModelessWindowHost {
public:
    virtual ~ModelessWindowHost() = default;
    // Creates and shows the window; false when it cannot be created.
    virtual bool CreateWindow() { return true; }
    // Destroys the window (its timer with it).
    virtual void DestroyWindow() {}
    // The form's values into the controls.
    virtual void ShowValues() {}
    // The controls' values into the form.
    virtual void TakeValues() {}
    // Puts the focus on a control (after a refused value).
    virtual void FocusControl(int control) {}
    // The symbol window repaints itself: it calls the form's drawing with
    // its canvas and client size.
    virtual void RepaintPreview() {}

    // A host that does nothing.
    static ModelessWindowHost& None() {
        static ModelessWindowHost none;
        return none;
    }
};

} // namespace app
