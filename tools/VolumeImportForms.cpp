/*
 * Moves the import options between the numeric members and the texts the controls are bound to.
 * OnInit fills the texts from the members; OnOk parses them into locals and copies these back only
 * when every check has passed, so refused input leaves the earlier values whole. View Header is
 * the exception: it parses just the offset and stores nothing.
 */
#include "tools/VolumeImportForms.h"

#include "tools/HeaderView.h"

#include <climits>

using dialogs::FieldReader;
using dialogs::FormatInteger;
using dialogs::FormResult;

namespace tools {

void VffImportForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kLow, m_lowText);
    t.Text(kHigh, m_highText);
    t.Label(kNote, m_noteText);
}

void VffImportForm::OnInit() {
    m_lowText = FormatInteger(m_nLow);
    m_highText = FormatInteger(m_nHigh);
    m_noteText = "To convert 16 bit image to 8 bit , the select intensity range will be mapped to "
                 "fit into 8 bit.";
}

FormResult VffImportForm::OnOk() {
    FieldReader r;
    unsigned low = 0, high = 0;
    r.Integer(kLow, m_lowText, 0, 65535, low);
    r.Integer(kHigh, m_highText, 0, 65535, high);
    // The limits are compared only once both have parsed, as a refused field leaves no usable
    // number. Equal limits are refused too: 100 to 100 fails, 100 to 101 passes.
    if (r.ok() && high <= low)
        r.Refuse(kHigh, "The Upper threshold must be above the Low threshold.");
    if (!r.ok()) return r.result();
    m_nLow = low;
    m_nHigh = high;
    return FormResult::Accept();
}

void XdrImportForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kResolution, m_resolutionText);
    t.Text(kSizeX, m_xText);
    t.Text(kSizeY, m_yText);
    t.Text(kSizeZ, m_zText);
    t.Text(kHighValue, m_highText);
    t.Text(kHeaderOffset, m_offsetText);
}

void XdrImportForm::OnInit() {
    m_resolutionText = dialogs::FormatNumber(m_fVoxelsPerMm);
    m_xText = FormatInteger(m_nSizeX);
    m_yText = FormatInteger(m_nSizeY);
    m_zText = FormatInteger(m_nSizeZ);
    m_highText = FormatInteger(m_nHighValue);
    m_offsetText = FormatInteger(m_nHeaderOffset);
}

FormResult XdrImportForm::ReadControls() {
    FieldReader r;
    float resolution = 0;
    unsigned x = 0, y = 0, z = 0, offset = 0;
    std::uint8_t high = 0;
    r.Positive(kResolution, m_resolutionText, 1e6, resolution);
    // A volume needs at least one voxel along every axis.
    r.Integer(kSizeX, m_xText, 1, INT_MAX, x);
    // The ceiling is INT_MAX although the members are unsigned, so an accepted size also fits an
    // int.
    r.Integer(kSizeY, m_yText, 1, INT_MAX, y);
    r.Integer(kSizeZ, m_zText, 1, INT_MAX, z);
    r.Byte(kHighValue, m_highText, high);
    r.Integer(kHeaderOffset, m_offsetText, 0, UINT_MAX, offset);
    if (!r.ok()) return r.result();
    // The members change together, after the last check; a return above this point leaves all six
    // as they were.
    m_fVoxelsPerMm = resolution;
    m_nSizeX = x;
    m_nSizeY = y;
    m_nSizeZ = z;
    m_nHighValue = high;
    m_nHeaderOffset = offset;
    return FormResult::Accept();
}

FormResult XdrImportForm::OnOk() {
    return ReadControls();
}

FormResult XdrImportForm::OnButton(int control, dialogs::DialogLauncher&) {
    if (control != kViewHeader) return FormResult::Accept();
    // The header offset is read alone: the sizes may not be typed yet.
    FieldReader r;
    unsigned offset = 0;
    // A bad offset returns its refusal before the file is touched. The parsed value stays local,
    // so viewing the header does not alter m_nHeaderOffset.
    if (!r.Integer(kHeaderOffset, m_offsetText, 0, UINT_MAX, offset)) return r.result();
    std::string message;
    if (!ViewFileHeader(m_strPath, offset, message))
        platform::Ui().MessageBox(message, platform::MsgIconExclamation, 0);
    return FormResult::Accept();
}

} // namespace tools
