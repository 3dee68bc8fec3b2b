/*
 * Moves a transducer record between its stored units and the dialog's text boxes: OnInit fills the
 * boxes, and Save reads them back through one FieldReader and writes the record once all of them
 * are accepted. The shared form does this for the common fields and calls LoadItem, ReadItem and
 * StoreItem for what a source or receiver adds. Save runs on OK and also before the array box or
 * the detail button acts, so the record can change while the dialog is open. The array time delay
 * form is separate: it keeps its own two times and touches no record.
 */
#include "dialogs/TransducerAdvancedForm.h"

#include "dialogs/ArrayLawForm.h"
#include "model/Receiver.h"
#include "model/Source.h"

#include <cmath>

namespace dialogs {

namespace {

// Narrowing to float drops digits that come from scaling in double: a stored 0.1f times 1000.0 is
// about 100.0000015, which becomes 100 as a float.
std::string Shown(double value) {
    return FormatG(static_cast<float>(value));
}

} // namespace

// 20 dB gives 10, 0 dB gives 1 and -20 dB gives 0.1, so the result is positive for ordinary input.
double GainFromDecibels(double dB) {
    return std::pow(10.0, dB / 20.0);
}

// A gain of 0 gives minus infinity and a negative one NaN; ReceiverAdvancedForm::ReadItem has to
// cope with such a text.
double DecibelsFromGain(double gain) {
    return 20.0 * std::log10(gain);
}

// Built on the first call and shared afterwards, so the reference stays valid until the program
// exits.
const std::vector<std::string>& ApodizationWindowEntries() {
    static const std::vector<std::string> entries = {
        "Bartlett", "Blackmann", "Dirichlet", "Gaussian", "Hamming", "Hanning", "Uniform"};
    return entries;
}

// ---- Shared part ----------------------------------------------------------------

void TransducerAdvancedForm::BindFields(FieldTable& t) {
    for (int a = 0; a < 3; ++a) t.Text(kAdvCenter + a, m_strCenter[a]);
    for (int a = 0; a < 3; ++a) t.Text(kAdvNormal + a, m_strNormal[a]);
    for (int a = 0; a < 3; ++a) t.Text(kAdvShear + a, m_strShear[a]);
    t.Text(kAdvLWindow, m_strLWindow);
    t.Text(kAdvSWindow, m_strSWindow);
    t.Check(kAdvSquare, m_nSquare);
    for (int a = 0; a < 3; ++a) t.Text(kAdvDivision + a, m_strDivision[a]);
    t.Check(kAdvArray, m_nArray);
}

// Lengths go from metres to millimetres (0.025 shows as 25); directions and divisions are shown
// unscaled. A stored array flag other than 1 shows as an unticked box, and the next Save then
// stores 0.
void TransducerAdvancedForm::OnInit() {
    for (int a = 0; a < 3; ++a) {
        m_strCenter[a] = Shown(m_record.m_fCenter[a] * 1000.0);
        m_strNormal[a] = Shown(m_record.m_fNormal[a]);
        m_strShear[a] = Shown(m_record.m_fShear[a]);
        m_strDivision[a] = Shown(m_record.m_fChannelDivision[a]);
    }
    m_strLWindow = m_record.m_strLWindow;
    m_strSWindow = m_record.m_strSWindow;
    m_nSquare = m_record.m_nSquareRegion ? 1 : 0;
    m_nArray = m_record.m_nArray == 1 ? 1 : 0;
    LoadItem();
}

// Works in two passes, so a refused box leaves the whole record as it was: first every box is read
// into locals or, through ReadItem, into the derived form's members, then everything is stored.
FormResult TransducerAdvancedForm::Save() {
    FieldReader reader;
    float centre[3], normal[3], shear[3], division[3];
    for (int a = 0; a < 3; ++a) reader.Number(kAdvCenter + a, m_strCenter[a], centre[a]);
    for (int a = 0; a < 3; ++a) reader.Number(kAdvNormal + a, m_strNormal[a], normal[a]);
    for (int a = 0; a < 3; ++a) reader.Number(kAdvShear + a, m_strShear[a], shear[a]);
    ReadItem(reader);
    for (int a = 0; a < 3; ++a)
        reader.Number(kAdvDivision + a, m_strDivision[a], 0, 1e10, division[a]);
    // Has to stay ahead of the stores: the locals start without a value, and a refused read may
    // leave them so.
    if (!reader.ok()) return reader.result();
    for (int a = 0; a < 3; ++a) {
        m_record.m_fCenter[a] = static_cast<float>(centre[a] / 1000.0);
        m_record.m_fNormal[a] = normal[a];
        m_record.m_fShear[a] = shear[a];
        m_record.m_fChannelDivision[a] = division[a];
    }
    m_record.m_strLWindow = m_strLWindow;
    m_record.m_strSWindow = m_strSWindow;
    m_record.m_nSquareRegion = m_nSquare ? 1 : 0;
    m_record.m_nArray = m_nArray ? 1 : 0;
    // Relies on the values ReadItem left in the derived form's members in this same pass.
    StoreItem();
    return FormResult::Accept();
}

FormResult TransducerAdvancedForm::OnOk() {
    return Save();
}

bool TransducerAdvancedForm::IsEnabled(int control) const {
    return control != kAdvDetail || m_nArray != 0;
}

// Saving first gives the array dialog a record that matches the boxes. If a box is refused,
// neither the second array flag nor the pre- and post-zero times change.
FormResult TransducerAdvancedForm::OnButton(int control, DialogLauncher& launcher) {
    if (control != kAdvArray && control != kAdvDetail) return FormResult::Accept();
    const FormResult saved = Save();
    if (saved.refused) return saved;
    if (control == kAdvArray) {
        // Both array flags follow the box.
        m_record.m_nArray = m_record.m_nArray2 = m_nArray ? 1 : 0;
        // Reached only by clicking the box off; OK goes through Save alone and does not call this
        // hook.
        if (!m_nArray) ArrayCleared();
        return FormResult::Accept();
    }
    if (!m_nArray) return FormResult::Accept();
    // The array dialog gets the record itself, not a copy, and its answer is not looked at here.
    ArrayLawForm law(m_record, IsReceiver());
    launcher.Run(law);
    return FormResult::Accept();
}

// ---- Source ------------------------------------------------------------------------

SourceAdvancedForm::SourceAdvancedForm(CSource& source)
    : TransducerAdvancedForm(source), m_source(source) {}

void SourceAdvancedForm::BindFields(FieldTable& t) {
    TransducerAdvancedForm::BindFields(t);
    t.Text(kAdvDelay, m_strDelay);
    t.Text(kAdvActiveChannel, m_strActiveChannel);
}

// The delay is stored in seconds and shown in microseconds: 2.5e-6 shows as 2.5.
void SourceAdvancedForm::LoadItem() {
    m_strDelay = Shown(m_source.m_fDelay * 1e6);
    m_strActiveChannel = FormatInteger(m_source.m_nActiveChannel);
}

void SourceAdvancedForm::ReadItem(FieldReader& reader) {
    reader.Number(kAdvDelay, m_strDelay, m_fDelay);
    // The limits are those of a 16-bit signed integer, so the cast in StoreItem cannot change the
    // number.
    reader.Integer(kAdvActiveChannel, m_strActiveChannel, -32768, 32767, m_nActiveChannel);
}

void SourceAdvancedForm::StoreItem() {
    m_source.m_fDelay = static_cast<float>(m_fDelay / 1e6);
    m_source.m_nActiveChannel = static_cast<std::int16_t>(m_nActiveChannel);
}

void SourceAdvancedForm::ArrayCleared() {
    m_source.m_fPreZeroTime = 0;
    m_source.m_fPostZeroTime = 0;
}

// ---- Receiver ------------------------------------------------------------------------

ReceiverAdvancedForm::ReceiverAdvancedForm(CReceiver& receiver)
    : TransducerAdvancedForm(receiver), m_receiver(receiver) {}

void ReceiverAdvancedForm::BindFields(FieldTable& t) {
    TransducerAdvancedForm::BindFields(t);
    t.Text(kAdvGain, m_strGain);
    t.Text(kAdvBlanking, m_strBlanking);
    t.Text(kAdvDuration, m_strDuration);
    t.Text(kAdvDamping, m_strDamping);
}

bool ReceiverAdvancedForm::IsShown(int control) const {
    return control != kAdvDamping && control != kAdvAverageOnly;
}

// Damping is loaded and bound but neither read nor stored, so the record keeps its value.
bool ReceiverAdvancedForm::IsEnabled(int control) const {
    if (control == kAdvDamping || control == kAdvAverageOnly) return false;
    return TransducerAdvancedForm::IsEnabled(control);
}

void ReceiverAdvancedForm::LoadItem() {
    // Both texts start equal; ReadItem later compares them to tell whether the gain was edited.
    m_strGain = m_strLoadedGain = Shown(DecibelsFromGain(m_receiver.m_fGain));
    m_strBlanking = Shown(m_receiver.m_fBlankingTime * 1e6);
    m_strDuration = Shown(m_receiver.m_fRecordDuration * 1e6);
    m_strDamping = Shown(m_receiver.m_fDamping);
}

void ReceiverAdvancedForm::ReadItem(FieldReader& reader) {
    // An unchanged gain keeps its linear value exactly (a gain of 0 shows
    // as -inf dB and stays 0).
    m_fGain = m_receiver.m_fGain;
    float dB = 0;
    // The comparison comes first, so an untouched "-inf" is never parsed as a number. An edited 20
    // is stored as a gain of 10.
    if (m_strGain != m_strLoadedGain && reader.Number(kAdvGain, m_strGain, dB))
        m_fGain = static_cast<float>(GainFromDecibels(dB));
    reader.Number(kAdvBlanking, m_strBlanking, m_fBlanking);
    reader.Number(kAdvDuration, m_strDuration, m_fDuration);
}

void ReceiverAdvancedForm::StoreItem() {
    m_receiver.m_fGain = m_fGain;
    m_receiver.m_fBlankingTime = static_cast<float>(m_fBlanking / 1e6);
    m_receiver.m_fRecordDuration = static_cast<float>(m_fDuration / 1e6);
}

// ---- Array time delay ------------------------------------------------------------------

SourceArrayTimeDelayForm::SourceArrayTimeDelayForm(std::string text, float preZero, float postZero)
    : m_strText(std::move(text)), m_strPreZero(Shown(preZero * 1e6)),
      m_strPostZero(Shown(postZero * 1e6)), m_fPreZero(preZero), m_fPostZero(postZero) {}

void SourceArrayTimeDelayForm::BindFields(FieldTable& t) {
    t.Label(kDelayText, m_strText);
    t.Text(kDelayPreZero, m_strPreZero);
    t.Text(kDelayPostZero, m_strPostZero);
}

// Both times change together or not at all: until both boxes are accepted, PreZero() and
// PostZero() return the opener's values. An entry of 3 becomes 3e-6 seconds.
FormResult SourceArrayTimeDelayForm::OnOk() {
    FieldReader reader;
    float pre = 0, post = 0;
    reader.Number(kDelayPreZero, m_strPreZero, pre);
    reader.Number(kDelayPostZero, m_strPostZero, post);
    if (!reader.ok()) return reader.result();
    m_fPreZero = static_cast<float>(pre / 1e6);
    m_fPostZero = static_cast<float>(post / 1e6);
    return FormResult::Accept();
}

} // namespace dialogs
