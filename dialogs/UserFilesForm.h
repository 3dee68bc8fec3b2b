// The user files dialog ("Change User Files"): the model's two user
// waveform files (UserFile1, UserFile2), each in its group ("User Time
// Function File 1", "User Time Function File 2") with its path, a "Select
// File" button and a "Comment" button that shows the waveform's
// description.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;

namespace dialogs {

enum UserFilesControl : int {
    kUserPath1 = 1100, // path of User1
    kUserSelect1,      // button "Select File &1"
    kUserComment1,     // button "Comment"
    kUserPath2,
    kUserSelect2, // button "Select File &2"
    kUserComment2,
};

class UserFilesForm : public Form {
public:
    int DialogId() const override { return 161; }
    std::string Title() const override { return "Change User Files"; }
    unsigned HelpId() const override { return 0x20000 + 161; }
    void BindFields(FieldTable& table) override;
    // The paths as typed; one with a line break is refused.
    FormResult OnOk() override;
    FormResult OnButton(int control, DialogLauncher& launcher) override;

    // A waveform file chosen for waveform 1 or 2 (its description is not
    // read until the waveform is next needed).
    void SelectFile(int which);
    void ShowComment(int which) const;

    std::string m_strPath[2];
    std::string m_strComment[2];
};

// The dialog on the document's user files and their waveforms'
// descriptions; OK stores the two paths, marking the model modified when
// one changed. Returns the dialog's answer.
int RunUserFilesDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
