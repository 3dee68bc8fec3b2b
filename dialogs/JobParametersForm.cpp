#include "dialogs/JobParametersForm.h"

#include "platform/CLocale.h"
#include "platform/Ui.h"

#include <climits>
#include <cstdio>

namespace dialogs {

JobParametersForm::JobParametersForm(CDornoDoc& doc) : m_doc(doc) {
    doc.GetJobParameters(m_values);
}

std::vector<std::string> JobParametersForm::DisplayTypeEntries() {
    return {"U, V and W", "U only", "V only", "W only"};
}

void JobParametersForm::BindFields(FieldTable& t) {
    t.Text(kJobTimeStepScale, m_strTimeStepScale);
    t.Text(kJobMaxFreq, m_strMaxFreq);
    t.Text(kJobMinWaveLength, m_strMinWaveLength);
    t.Text(kJobDuration, m_strDuration);
    t.Text(kJobDispFreq, m_strDispFreq);
    t.Text(kJobPointPerCycle, m_strPointPerCycle);
    t.Text(kJobDispType, m_strDispType);
    t.Text(kJobDispScale, m_strDispScale);
    t.Text(kJobInterfaceBright, m_strInterfaceBright);
    t.Text(kJobSaveFreq, m_strSaveFreq);
    t.Text(kJobThreadTotal, m_strThreadTotal);
    t.Text(kJobCMax, m_strCMax);
    t.Text(kJobDumpFirst, m_strDumpFirst);
    t.Text(kJobDumpLast, m_strDumpLast);
    t.Text(kJobDumpInterval, m_strDumpInterval);
}

void JobParametersForm::CapThreads(JobParameterValues& v) {
    if (v.threadTotal <= kMaxThreadTotal) return;
    v.threadTotal = kMaxThreadTotal;
    m_strThreadTotal = FormatInteger(kMaxThreadTotal);
    char text[128];
    std::snprintf(text, sizeof text,
                  "The maximum thread number is %d. The total thread number is reset to %d.",
                  kMaxThreadTotal, kMaxThreadTotal);
    platform::Ui().MessageBox(text, platform::MsgIconInformation, 0);
}

void JobParametersForm::LoadExchange() {
    const JobParameterValues& v = m_values;
    m_strTimeStepScale = FormatNumber(v.timeStepScale);
    m_strMaxFreq = FormatNumber(static_cast<float>(v.maxFreq / 1e6));
    m_strMinWaveLength = FormatNumber(static_cast<float>(v.minWaveLength * 1000.0));
    m_strDuration = FormatNumber(static_cast<float>(v.duration * 1e6));
    m_strDispFreq = FormatInteger(v.dispFreq);
    m_strPointPerCycle = FormatInteger(v.pointPerCycle);
    m_strDispType = v.dispType;
    m_strDispScale = FormatNumber(v.dispScale);
    m_strInterfaceBright = FormatInteger(v.interfaceBright);
    m_strSaveFreq = FormatInteger(v.saveFreq);
    m_strThreadTotal = FormatInteger(v.threadTotal);
    m_strCMax = FormatInteger(v.cMaxK);
    m_strDumpFirst = FormatInteger(v.dumpFirst);
    m_strDumpLast = FormatInteger(v.dumpLast);
    m_strDumpInterval = FormatInteger(v.dumpInterval);
    CapThreads(m_values);
}

FormResult JobParametersForm::SaveExchange() {
    FieldReader r;
    JobParameterValues v = m_values;
    double maxFreq = 0, minWaveLength = 0, duration = 0;
    int dispFreq = 0, pointPerCycle = 0, saveFreq = 0, threads = 0;
    r.Number(kJobTimeStepScale, m_strTimeStepScale, 1e-20, 10, v.timeStepScale);
    r.Number(kJobMaxFreq, m_strMaxFreq, 1e-20, 1e20, maxFreq);
    r.Number(kJobMinWaveLength, m_strMinWaveLength, 0, 1e20, minWaveLength);
    r.Number(kJobDuration, m_strDuration, 0, 1e20, duration);
    r.Integer(kJobDispFreq, m_strDispFreq, 0, 30000, dispFreq);
    r.Integer(kJobPointPerCycle, m_strPointPerCycle, 1, 16959, pointPerCycle);
    r.Text(kJobDispType, m_strDispType, -1, v.dispType);
    r.Number(kJobDispScale, m_strDispScale, v.dispScale);
    r.Byte(kJobInterfaceBright, m_strInterfaceBright, v.interfaceBright);
    r.Integer(kJobSaveFreq, m_strSaveFreq, SHRT_MIN, SHRT_MAX, saveFreq);
    r.Integer(kJobThreadTotal, m_strThreadTotal, 1, 64, threads);
    // The capacity is CMax x 1024 in an int.
    r.Integer(kJobCMax, m_strCMax, 0, kMaxGridIndexK, v.cMaxK);
    r.Integer(kJobDumpFirst, m_strDumpFirst, INT_MIN, INT_MAX, v.dumpFirst);
    r.Integer(kJobDumpLast, m_strDumpLast, INT_MIN, INT_MAX, v.dumpLast);
    r.Integer(kJobDumpInterval, m_strDumpInterval, INT_MIN, INT_MAX, v.dumpInterval);
    if (!r.ok()) return r.result();
    v.maxFreq = static_cast<float>(maxFreq * 1e6);
    v.minWaveLength = static_cast<float>(minWaveLength / 1000.0);
    v.duration = static_cast<float>(duration / 1e6);
    v.dispFreq = static_cast<short>(dispFreq);
    v.pointPerCycle = static_cast<short>(pointPerCycle);
    v.saveFreq = static_cast<short>(saveFreq);
    v.threadTotal = static_cast<short>(threads);
    CapThreads(v);
    m_values = v;
    return FormResult::Accept();
}

FormResult JobParametersForm::WaveLength() {
    const FormResult saved = SaveExchange();
    if (saved.refused) return saved;
    // The frequency stays in the model even when the dialog is cancelled,
    // so the model is marked modified.
    m_doc.m_fMaxFreq = m_values.maxFreq;
    m_doc.SetModifiedFlag();
    if (!m_doc.CheckModel(0)) {
        platform::Ui().MessageBox(m_doc.m_strMessage, platform::MsgOk, 0, "Error");
        return FormResult::Accept();
    }
    char text[256];
    {
        platform::ScopedCLocale locale;
        std::snprintf(text, sizeof text,
                      "Min T Wave Length = %.4f(mm)\nMin L Wave Length = %.4f(mm)\n(at frequency = "
                      "%g MHz)",
                      m_doc.m_fMinSWaveLength * 1000.0, m_doc.m_fMinLWaveLength * 1000.0,
                      m_values.maxFreq / 1e6);
    }
    platform::Ui().MessageBox(text, platform::MsgOk, 0, "Information");
    LoadExchange();
    return FormResult::Accept();
}

FormResult JobParametersForm::OnButton(int control, DialogLauncher&) {
    if (control == kJobWaveLength) return WaveLength();
    return FormResult::Accept();
}

void RunJobParametersDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    JobParametersForm form(doc);
    if (launcher.Run(form) == ButtonOk) doc.SetJobParameters(form.m_values);
}

} // namespace dialogs
