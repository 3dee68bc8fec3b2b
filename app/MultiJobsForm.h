// The batch job dialog ("Multi Jobs Control Panel"): up to 1024 model files
// to run one after another, shown ten at a time with a mark for deletion
// each, and kept in batch job list files (.kvj).
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>
#include <vector>

namespace app {

enum MultiJobsControl : int {
    kJobsStatus = 1176,
    kJobsAddFiles = 1420,
    kJobsDelSelected = 1421,
    kJobsDeleteAll = 1422,
    kJobsUp = 1423,
    kJobsDown = 1424,
    kJobsLoad = 1425,
    kJobsSave = 1426,
    kJobsSaveAs = 1427,
};

constexpr int kJobRows = 10;
// The controls of row 0 (top) .. 9: the mark check box and the path text.
int JobMarkControl(int row);
int JobPathControl(int row);

class MultiJobsForm : public dialogs::Form {
public:
    // modelFolder: where the file dialogs start.
    explicit MultiJobsForm(std::string modelFolder);

    int DialogId() const override { return 179; }
    std::string Title() const override { return "Multi Jobs Control Panel"; }
    unsigned HelpId() const override;
    void BindFields(dialogs::FieldTable& table) override;
    // Run: the rows as shown are taken first.
    dialogs::FormResult OnOk() override;
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;
    // A row that shows no job takes no typing: nothing typed there could
    // reach the list.
    bool IsEnabled(int control) const override;

    // store = true takes the rows into the jobs they show, false shows the
    // jobs from the first visible one; both set the status text. Returns 1.
    int ExchangeRows(bool store);
    // Writes the list to path, asking for it first when it is empty (a
    // cancelled dialog returns 0); on success path holds the file written.
    int SaveJobList(std::string& path);

    // Every button takes the rows as shown before it acts, so that a typed
    // path or mark is never lost or left out.
    void OnUp();
    void OnDown();
    void OnAddFiles();
    void OnDelSelected();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();
    void OnSaveAs();

    const std::vector<std::string>& Jobs() const { return m_jobs; }
    const std::vector<int>& Marks() const { return m_marks; }
    int FirstVisible() const { return m_nFirst; }
    const std::string& ListPath() const { return m_strListPath; }

    // What the rows show.
    std::string m_strRowPath[kJobRows];
    int m_bRowMark[kJobRows] = {};
    std::string m_strStatus;

private:
    // A first visible job beyond the list moves to the list's last page.
    void KeepFirstVisibleInList();

    std::string m_strModelDir;
    std::vector<std::string> m_jobs;
    std::vector<int> m_marks; // 1 = marked for deletion
    int m_nFirst = 0;
    std::string m_strListPath;
};

} // namespace app
