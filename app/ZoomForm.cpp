#include "app/ZoomForm.h"

#include <algorithm>
#include <cmath>

namespace app {

void ZoomForm::BindFields(dialogs::FieldTable& table) {
    table.Text(kZoomPercent, m_strPercent);
}

void ZoomForm::OnInit() {
    // A zoom set outside the dialog's range shows as the nearest end of it.
    double percent = std::round(static_cast<double>(m_fZoom) * 100);
    if (!(percent >= kMinPercent)) percent = kMinPercent;
    percent = std::min(percent, double{kMaxPercent});
    m_strPercent = dialogs::FormatInteger(static_cast<long long>(percent));
}

dialogs::FormResult ZoomForm::OnOk() {
    dialogs::FieldReader read;
    int percent = 0;
    read.Integer(kZoomPercent, m_strPercent, kMinPercent, kMaxPercent, percent);
    if (!read.ok()) return read.result();
    m_fZoom = percent * 0.01f;
    return dialogs::FormResult::Accept();
}

} // namespace app
