// View > Zoom Custom: the Zoom Dialog (145) shows the view's zoom as a whole
// percentage in an edit field with a spin control, both limited to 1 ..
// 1000; OK takes the percentage times 0.01 as the zoom.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

namespace app {

class ZoomForm : public dialogs::Form {
public:
    enum Control { kZoomPercent = 1801 };
    static constexpr int kMinPercent = 1;
    static constexpr int kMaxPercent = 1000;

    explicit ZoomForm(float zoom) : m_fZoom(zoom) {}

    int DialogId() const override { return 145; }
    std::string Title() const override { return "Zoom Dialog"; }
    unsigned HelpId() const override { return 0x10000 + 32775; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;

    // The zoom the dialog accepted (or opened with).
    float Zoom() const { return m_fZoom; }

    std::string m_strPercent; // "Zoom %"

private:
    float m_fZoom;
};

} // namespace app
