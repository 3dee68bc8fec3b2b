#include "app/MultiJobsForm.h"

#include "app/BatchRunner.h"
#include "platform/Ui.h"

#include <algorithm>

namespace app {

namespace {

constexpr unsigned kHelpCommand = 32818;
constexpr const char* kBatchFilter = "Kelvane Batch Files (*.kvj)|*.kvj|All Files (*.*)|*.*||";

bool AskYesNo(const std::string& text) {
    return platform::Ui().MessageBox(text, platform::MsgYesNo | platform::MsgIconQuestion,
                                     0x10000 + kHelpCommand) == platform::AnswerYes;
}

void Warn(const std::string& text) {
    platform::Ui().MessageBox(text, platform::MsgOk | platform::MsgIconExclamation, 0);
}

} // namespace

int JobMarkControl(int row) {
    return row < kJobRows - 1 ? 1440 + row : 1428;
}

int JobPathControl(int row) {
    return row < kJobRows - 1 ? 1431 + row : 1429;
}

MultiJobsForm::MultiJobsForm(std::string modelFolder) : m_strModelDir(std::move(modelFolder)) {}

unsigned MultiJobsForm::HelpId() const {
    return 0x10000 + kHelpCommand;
}

void MultiJobsForm::BindFields(dialogs::FieldTable& t) {
    for (int row = 0; row < kJobRows; ++row) {
        t.Check(JobMarkControl(row), m_bRowMark[row]);
        t.Text(JobPathControl(row), m_strRowPath[row]);
    }
    t.Label(kJobsStatus, m_strStatus);
}

bool MultiJobsForm::IsEnabled(int control) const {
    for (int row = 0; row < kJobRows; ++row)
        if (control == JobMarkControl(row) || control == JobPathControl(row))
            return m_nFirst + row < static_cast<int>(m_jobs.size());
    return true;
}

void MultiJobsForm::KeepFirstVisibleInList() {
    const int count = static_cast<int>(m_jobs.size());
    if (m_nFirst >= count) m_nFirst = count > 0 ? (count - 1) / kJobRows * kJobRows : 0;
    if (m_nFirst < 0) m_nFirst = 0;
}

int MultiJobsForm::ExchangeRows(bool store) {
    KeepFirstVisibleInList();
    const int count = static_cast<int>(m_jobs.size());
    for (int row = 0; row < kJobRows; ++row) {
        const int job = m_nFirst + row;
        if (job >= count) {
            if (!store) {
                m_strRowPath[row].clear();
                m_bRowMark[row] = 0;
            }
            continue;
        }
        const auto j = static_cast<std::size_t>(job);
        if (store) {
            m_jobs[j] = m_strRowPath[row];
            m_marks[j] = m_bRowMark[row] ? 1 : 0;
        } else {
            m_strRowPath[row] = m_jobs[j];
            m_bRowMark[row] = m_marks[j];
        }
    }
    if (count == 0) {
        m_strStatus = m_strListPath + "\nThere is no file in the list.";
    } else {
        const int last = std::min(m_nFirst + kJobRows, count);
        m_strStatus = m_strListPath + "\nJob No.: " + std::to_string(m_nFirst + 1) + "-" +
                      std::to_string(last) + ", total: " + std::to_string(count);
    }
    return 1;
}

dialogs::FormResult MultiJobsForm::OnOk() {
    ExchangeRows(true);
    return dialogs::FormResult::Accept();
}

dialogs::FormResult MultiJobsForm::OnButton(int control, dialogs::DialogLauncher&) {
    switch (control) {
    case kJobsAddFiles:
        OnAddFiles();
        break;
    case kJobsDelSelected:
        OnDelSelected();
        break;
    case kJobsDeleteAll:
        OnDeleteAll();
        break;
    case kJobsUp:
        OnUp();
        break;
    case kJobsDown:
        OnDown();
        break;
    case kJobsLoad:
        OnLoad();
        break;
    case kJobsSave:
        OnSave();
        break;
    case kJobsSaveAs:
        OnSaveAs();
        break;
    default:
        break;
    }
    return dialogs::FormResult::Accept();
}

void MultiJobsForm::OnUp() {
    ExchangeRows(true);
    if (m_nFirst >= kJobRows) m_nFirst -= kJobRows;
    ExchangeRows(false);
}

void MultiJobsForm::OnDown() {
    ExchangeRows(true);
    if (m_nFirst < static_cast<int>(m_jobs.size()) - kJobRows) m_nFirst += kJobRows;
    ExchangeRows(false);
}

void MultiJobsForm::OnAddFiles() {
    ExchangeRows(true);
    platform::FileDialogRequest request;
    request.defaultExt = "kvl";
    request.filter = "Kelvane Files (*.kvl)|*.kvl|All Files (*.*)|*.*||";
    request.title = "Add jobs for this session";
    request.initialFolder = m_strModelDir;
    request.mustExist = true;
    request.multiSelect = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen)) return;
    for (const std::string& path : chosen) {
        // Names are compared exactly: Linux names are case-sensitive.
        if (std::find(m_jobs.begin(), m_jobs.end(), path) != m_jobs.end()) continue;
        if (static_cast<int>(m_jobs.size()) >= kMaxBatchJobs) {
            platform::Ui().MessageBox("Selected jobs reached the maximum (" +
                                          std::to_string(kMaxBatchJobs) +
                                          "), no more job can be added.",
                                      platform::MsgOk | platform::MsgIconInformation, 0);
            break;
        }
        m_jobs.push_back(path);
        m_marks.push_back(0);
    }
    ExchangeRows(false);
}

void MultiJobsForm::OnDelSelected() {
    ExchangeRows(true);
    if (!AskYesNo("Do you want to delete all marked jobs in the session?")) return;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < m_jobs.size(); ++i)
        if (!m_marks[i]) kept.push_back(std::move(m_jobs[i]));
    m_jobs = std::move(kept);
    m_marks.assign(m_jobs.size(), 0);
    ExchangeRows(false);
}

void MultiJobsForm::OnDeleteAll() {
    ExchangeRows(true);
    if (!AskYesNo("Do you want to delete all jobs in the session?")) return;
    m_jobs.clear();
    m_marks.clear();
    m_nFirst = 0;
    ExchangeRows(false);
}

void MultiJobsForm::OnLoad() {
    ExchangeRows(true);
    platform::FileDialogRequest request;
    request.defaultExt = "kvj";
    request.filter = kBatchFilter;
    request.title = "Load a batch job list file";
    request.initialFolder = m_strModelDir;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return;
    std::string message;
    if (!LoadJobList(chosen.front(), m_jobs, message)) {
        Warn(message);
        return;
    }
    m_marks.resize(m_jobs.size(), 0);
    m_strListPath = chosen.front();
    ExchangeRows(false);
}

int MultiJobsForm::SaveJobList(std::string& path) {
    std::string target = path;
    if (target.empty()) {
        platform::FileDialogRequest request;
        request.save = true;
        request.overwritePrompt = true;
        request.defaultExt = "kvj";
        request.filter = kBatchFilter;
        request.title = "Save a batch job list file";
        request.initialFolder = m_strModelDir;
        std::vector<std::string> chosen;
        if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return 0;
        target = chosen.front();
    }
    std::string message;
    if (!app::SaveJobList(target, m_jobs, message)) {
        Warn(message);
        return 0;
    }
    path = target;
    return 1;
}

void MultiJobsForm::OnSave() {
    ExchangeRows(true);
    if (SaveJobList(m_strListPath)) ExchangeRows(false);
}

void MultiJobsForm::OnSaveAs() {
    ExchangeRows(true);
    std::string path;
    if (!SaveJobList(path)) return;
    m_strListPath = path;
    ExchangeRows(false);
}

} // namespace app
