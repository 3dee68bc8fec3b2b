/*
 * Edits the paths of the document's two user waveform files and shows the description that goes
 * with each. RunUserFilesDialog copies paths and descriptions into the form and, after OK, writes
 * only the paths back.
 */
#include "dialogs/UserFilesForm.h"

#include "dialogs/TimeFunctionForm.h"
#include "model/DornoDoc.h"

namespace dialogs {

void UserFilesForm::BindFields(FieldTable& t) {
    t.Text(kUserPath1, m_strPath[0]);
    t.Text(kUserPath2, m_strPath[1]);
}

// Both paths are checked before the result is returned. Passing false applies the rule for a path
// stored on its own, where ',', '<' and '>' are allowed.
FormResult UserFilesForm::OnOk() {
    FieldReader reader;
    for (int i = 0; i < 2; ++i) {
        const std::string problem = WaveformPathProblem(m_strPath[i], false);
        if (!problem.empty()) reader.Refuse(i == 0 ? kUserPath1 : kUserPath2, problem);
    }
    return reader.result();
}

FormResult UserFilesForm::OnButton(int control, DialogLauncher&) {
    switch (control) {
    case kUserSelect1:
    case kUserSelect2:
        SelectFile(control == kUserSelect1 ? 0 : 1);
        break;
    case kUserComment1:
    case kUserComment2:
        ShowComment(control == kUserComment1 ? 0 : 1);
        break;
    default:
        break;
    }
    return FormResult::Accept();
}

// Cancelling keeps path and comment. After a choice the old description would belong to another
// file, so a notice replaces it.
void UserFilesForm::SelectFile(int which) {
    if (!ChooseWaveformFile(m_strPath[which])) return;
    m_strComment[which] = "Comment has not been updated.";
}

void UserFilesForm::ShowComment(int which) const {
    const std::string& text = m_strComment[which];
    platform::Ui().MessageBox(text.empty() ? "No comment in this file." : text, platform::MsgOk, 0,
                              "Kelvane");
}

int RunUserFilesDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    UserFilesForm form;
    form.m_strPath[0] = doc.m_strUserFile1;
    form.m_strPath[1] = doc.m_strUserFile2;
    form.m_strComment[0] = doc.m_User1.m_strDescription;
    form.m_strComment[1] = doc.m_User2.m_strDescription;
    const int answer = launcher.Run(form);
    if (answer != ButtonOk) return answer;
    // The paths are saved with the model.
    if (form.m_strPath[0] != doc.m_strUserFile1 || form.m_strPath[1] != doc.m_strUserFile2)
        doc.SetModifiedFlag(true);
    // Assigned only after the comparison above; the other way round the paths would always match
    // and the model would never be marked modified.
    doc.m_strUserFile1 = form.m_strPath[0];
    doc.m_strUserFile2 = form.m_strPath[1];
    return answer;
}

} // namespace dialogs
