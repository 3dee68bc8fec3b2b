/*
 * Moves the values of three dialogs between typed members and the texts and choices that the
 * controls edit. BindFields ties control ids to those members, OnInit fills them from the stored
 * values, and OnOk parses them back. Parsing goes into locals, and the stored values change only
 * once the reader reports ok, so a refused entry leaves the earlier set whole. XrayImageForm can
 * also start the projection on the document while it is open; the other two only collect
 * parameters.
 */
#include "tools/MeasurementForms.h"

#include "model/DornoDoc.h"

#include <climits>

using dialogs::FieldReader;
using dialogs::FormatInteger;
using dialogs::FormatNumber;
using dialogs::FormResult;

namespace tools {

// ---- Create X-ray Image --------------------------------------------------------

void XrayImageForm::BindFields(dialogs::FieldTable& t) {
    t.Choice(kOrientation, m_choice);
    t.Text(kStart, m_startText);
    t.Text(kEnd, m_endText);
    t.Text(kHigh, m_highText);
    t.Text(kLow, m_lowText);
    t.Text(kScale, m_scaleText);
}

// A value outside 1 to 3 becomes 1. With a document, the end slice moves to the last index along
// the axis, replacing any end set before: orientation 2 in a volume of 200 x 300 x 400 voxels
// gives 299. Without a document m_nEnd keeps its value. The start slice is not touched in either
// case.
void XrayImageForm::SetOrientation(int orientation) {
    m_nOrientation = orientation < 1 || orientation > 3 ? 1 : orientation;
    m_choice = m_nOrientation - 1;
    if (m_pDoc) {
        const int n[3] = {m_pDoc->m_nx, m_pDoc->m_ny, m_pDoc->m_nz};
        m_nEnd = n[m_nOrientation - 1] - 1;
    }
    m_endText = FormatInteger(m_nEnd);
}

void XrayImageForm::OnInit() {
    m_startText = FormatInteger(m_nStart);
    m_highText = FormatInteger(m_nHigh);
    m_lowText = FormatInteger(m_nLow);
    m_scaleText = FormatInteger(m_nScale);
    // Runs last because it derives both m_choice and m_endText. With a document set, the dialog
    // therefore opens with the full range end and not with the end accepted last time.
    SetOrientation(m_nOrientation);
}

// Shared by OK and Create Density, so both accept the same input and store it the same way. The
// scale has to lie in 1 to 10.
FormResult XrayImageForm::ReadControls() {
    FieldReader r;
    int end = 0, start = 0, scale = 0;
    std::uint8_t high = 0, low = 0;
    r.Integer(kEnd, m_endText, INT_MIN, INT_MAX, end);
    r.Integer(kStart, m_startText, INT_MIN, INT_MAX, start);
    r.Byte(kHigh, m_highText, high);
    r.Byte(kLow, m_lowText, low);
    r.Integer(kScale, m_scaleText, 1, 10, scale);
    if (!r.ok()) return r.result();
    m_nOrientation = m_choice + 1;
    m_nEnd = end;
    m_nStart = start;
    m_nHigh = high;
    m_nLow = low;
    m_nScale = scale;
    return FormResult::Accept();
}

FormResult XrayImageForm::OnOk() {
    return ReadControls();
}

FormResult XrayImageForm::OnButton(int control, dialogs::DialogLauncher&) {
    if (control == kOrientation) {
        // m_choice is the zero-based radio index that the control has already updated, while
        // orientations count from 1.
        SetOrientation(m_choice + 1);
    } else if (control == kCreateDensity) {
        const FormResult read = ReadControls();
        // The fields are stored by now, just as OK would store them. Without a document the press
        // is accepted and nothing is projected.
        if (read.refused || !m_pDoc) return read;
        m_pDoc->CreateXrayImage(m_nOrientation, m_nStart, m_nEnd, m_nLow, m_nHigh, m_nScale);
        m_pDoc->UpdateDib();
        m_pDoc->UpdateAllViews(nullptr, 'm');
    }
    return FormResult::Accept();
}

// ---- Measure Cylinder Volume -----------------------------------------------------

// In the dialog's order: the start point and its transducer on the left,
// the end point and its transducer on the right, then the rest.
void CylinderVolumeForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kStartX, m_text[3]);
    t.Text(kStartY, m_text[4]);
    t.Text(kStartZ, m_text[5]);
    t.Choice(kStartItem, m_startChoice);
    t.Text(kEndX, m_text[0]);
    t.Text(kEndY, m_text[1]);
    t.Text(kEndZ, m_text[2]);
    t.Choice(kEndItem, m_endChoice);
    t.Text(kRadius, m_text[6]);
    t.Text(kHigh, m_highText);
    t.Text(kLow, m_lowText);
    t.Text(kRegionWidth, m_text[7]);
}

// Millimetres to six significant digits, as the transducer dialogs show
// them: a radius of 0.1 mm held in metres shows 0.1, not 0.099999994.
std::string CylinderVolumeForm::Shown(float metres) const {
    return dialogs::FormatG(static_cast<double>(metres) * m_fScale);
}

void CylinderVolumeForm::ShowValues() {
    // This order is the index order of m_text: 0 to 2 the end point, 3 to 5 the start point, 6 the
    // radius, 7 the region width. BindFields, OnButton and the two tables in OnOk rely on the same
    // numbering, so a change has to be made in all of them.
    const float values[8] = {m_fEndX,   m_fEndY,   m_fEndZ,   m_fStartX,
                             m_fStartY, m_fStartZ, m_fRadius, m_fRegionWidth};
    for (int i = 0; i < 8; ++i) m_text[i] = Shown(values[i]);
    m_highText = FormatInteger(m_nHigh);
    m_lowText = FormatInteger(m_nLow);
}

void CylinderVolumeForm::OnInit() {
    // The list is rebuilt at each opening, sources before receivers. ItemAt depends on that order
    // to turn a list index back into a transducer.
    m_entries.clear();
    if (m_pDoc) {
        for (int i = 0; i < m_pDoc->m_Sources.Count(); ++i)
            m_entries.push_back("S:" + m_pDoc->m_Sources[i].m_strName);
        for (int i = 0; i < m_pDoc->m_Receivers.Count(); ++i)
            m_entries.push_back("R:" + m_pDoc->m_Receivers[i].m_strName);
    }
    m_startChoice = m_endChoice = 0;
    m_strStartItem = m_strEndItem = m_entries.empty() ? std::string() : m_entries.front();
    ShowValues();
}

// Indices past the sources continue into the receivers. With 2 sources and 3 receivers, entry 3 is
// receiver 1, and entry 5 returns false with the outputs left unwritten.
bool CylinderVolumeForm::ItemAt(int i, float centre[3], float& radius) const {
    if (!m_pDoc || i < 0) return false;
    const int sources = m_pDoc->m_Sources.Count();
    const CTransducer* item = nullptr;
    if (i < sources)
        item = &m_pDoc->m_Sources[i];
    else if (i - sources < m_pDoc->m_Receivers.Count())
        item = &m_pDoc->m_Receivers[i - sources];
    if (!item) return false;
    for (int k = 0; k < 3; ++k) centre[k] = item->m_fCenter[k];
    radius = item->m_fRadius;
    return true;
}

FormResult CylinderVolumeForm::OnButton(int control, dialogs::DialogLauncher&) {
    if (control != kStartItem && control != kEndItem) return FormResult::Accept();
    const int choice = control == kStartItem ? m_startChoice : m_endChoice;
    float c[3], radius;
    // An empty list or a choice without an item leaves the texts and the stored item names as they
    // are.
    if (!ItemAt(choice, c, radius)) return FormResult::Accept();
    // Offset of the chosen point in m_text: 3 for the start, 0 for the end. Only texts change
    // here; the float members follow when OnOk parses them.
    const int first = control == kStartItem ? 3 : 0;
    (control == kStartItem ? m_strStartItem : m_strEndItem) = m_entries[choice];
    // The point and the radius take the item's; what else was typed stays.
    for (int k = 0; k < 3; ++k) m_text[first + k] = Shown(c[k]);
    m_text[6] = Shown(radius);
    return FormResult::Accept();
}

FormResult CylinderVolumeForm::OnOk() {
    FieldReader r;
    float v[8] = {};
    static constexpr int kControls[8] = {kEndX,   kEndY,   kEndZ,   kStartX,
                                         kStartY, kStartZ, kRadius, kRegionWidth};
    std::uint8_t high = 0, low = 0;
    // The six coordinates are read without limits, so negative positions are accepted. Radius and
    // region width follow separately because they have ranges.
    for (int i = 0; i < 6; ++i) r.Number(kControls[i], m_text[i], v[i]);
    r.Byte(kHigh, m_highText, high);
    r.Byte(kLow, m_lowText, low);
    r.Number(kRadius, m_text[6], 0, 1e11, v[6]);
    // The limits apply to the number as typed, before the division by m_fScale. At the default
    // scale of 1000, the largest region width of 1000 is stored as 1 metre.
    r.Number(kRegionWidth, m_text[7], 0, 1000, v[7]);
    if (!r.ok()) return r.result();
    float* stored[8] = {&m_fEndX,   &m_fEndY,   &m_fEndZ,   &m_fStartX,
                        &m_fStartY, &m_fStartZ, &m_fRadius, &m_fRegionWidth};
    for (int i = 0; i < 8; ++i) *stored[i] = v[i] / m_fScale;
    m_nHigh = high;
    m_nLow = low;
    return FormResult::Accept();
}

// ---- Measure Block Volume and simBMD -----------------------------------------------

void BlockVolumeForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kLow, m_lowText);
    t.Text(kHigh, m_highText);
    t.Text(kRegionWidth, m_widthText);
    t.Text(kDirection, m_directionText);
}

void BlockVolumeForm::OnInit() {
    m_lowText = FormatInteger(m_nLow);
    m_highText = FormatInteger(m_nHigh);
    m_widthText = FormatNumber(m_fRegionWidth);
    m_directionText = FormatInteger(m_nDirection);
}

FormResult BlockVolumeForm::OnOk() {
    FieldReader r;
    std::uint8_t low = 0, high = 0;
    float width = 0;
    int direction = 0;
    r.Byte(kLow, m_lowText, low);
    r.Byte(kHigh, m_highText, high);
    r.Number(kRegionWidth, m_widthText, 0, 1000, width);
    r.Integer(kDirection, m_directionText, 1, 3, direction);
    if (!r.ok()) return r.result();
    m_nLow = low;
    m_nHigh = high;
    m_fRegionWidth = width;
    // The limits 1 to 3 in the read above make this narrowing lossless.
    m_nDirection = static_cast<std::uint8_t>(direction);
    return FormResult::Accept();
}

} // namespace tools
