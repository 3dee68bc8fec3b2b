/*
 * Shows a text without its carriage returns and, on OK, compares the box with the original
 * stripped in the same way, so an untouched comment keeps its line ends.
 */
#include "dialogs/CommentForm.h"

#include "model/DornoDoc.h"

namespace dialogs {

void CommentForm::OnInit() {
    // A model's comment keeps CRLF line ends as its reader made them.
    m_strShown.clear();
    for (char c : m_strText)
        if (c != '\r') m_strShown.push_back(c);
}

FormResult CommentForm::OnOk() {
    std::string unchanged;
    for (char c : m_strText)
        if (c != '\r') unchanged.push_back(c);
    // "a\r\nb" is shown as "a\nb"; OK without an edit keeps the CRLF, while any edit stores the
    // shown text, with line feeds throughout.
    if (m_strShown != unchanged) m_strText = m_strShown;
    return FormResult::Accept();
}

void EditDocumentComment(CDornoDoc& doc, DialogLauncher& launcher) {
    CommentForm form(doc.m_strComment, 32814);
    if (launcher.Run(form) == ButtonOk && form.m_strText != doc.m_strComment)
        doc.SetComment(form.m_strText);
}

void RunCommentDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy) return;
    EditDocumentComment(doc, launcher);
}

} // namespace dialogs
