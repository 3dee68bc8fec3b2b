// The comment dialog: one free text, the model's comment or a material
// library's, with the help topic its opener gives.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;

namespace dialogs {

enum CommentControl : int { kCommentText = 1500 };

class CommentForm : public Form {
public:
    // helpId: 32814 for the model's comment, 32855 for a library's.
    CommentForm(const std::string& text, unsigned helpId) : m_strText(text), m_nHelpId(helpId) {}

    int DialogId() const override { return 144; }
    std::string Title() const override { return "Comment"; }
    unsigned HelpId() const override { return 0x10000 + m_nHelpId; }
    void BindFields(FieldTable& table) override { table.Text(kCommentText, m_strShown); }
    void OnInit() override;
    FormResult OnOk() override;

    // The text; after OK, the edited one (unchanged, as given, when the box
    // was not changed).
    std::string m_strText;
    // What the box shows: the text with line feeds only.
    std::string m_strShown;

private:
    unsigned m_nHelpId;
};

// The model's comment in the dialog; on OK a changed text becomes the
// comment and marks the document modified.
void EditDocumentComment(CDornoDoc& doc, DialogLauncher& launcher);
// Tools > Comment: the same, with no run and no long operation under way.
void RunCommentDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
