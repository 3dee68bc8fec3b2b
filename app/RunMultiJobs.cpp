/*
 * Runs a list of batch jobs in one temporary document and logs their messages to a file. The user
 * first picks the jobs and confirms; then the log is opened, the document is created and the list
 * is run. The document is gone before the log is closed and offered for viewing.
 */
#include "app/RunMultiJobs.h"

#include "app/BatchRunner.h"
#include "app/MultiJobsForm.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <memory>
#include <new>

namespace app {

int OnRunMultiJobs(dialogs::DialogLauncher& launcher, const std::string& baseFolder,
                   const std::string& modelFolder) {
    MultiJobsForm form(modelFolder);
    // Leaving the dialog without Run and running an empty list count alike as nothing run.
    if (launcher.Run(form) != dialogs::ButtonOk || form.Jobs().empty()) return -1;

    platform::UserInterface& ui = platform::Ui();
    const unsigned help = form.HelpId();
    const std::string logPath = WaveLogPath(baseFolder);
    if (ui.MessageBox("This program is going to run the jobs and a log file " + logPath +
                          " will be created. All warning and error messages will be saved in "
                          "the log file.\nNote: Newer receiver output files may overwrite older "
                          "ones.\n\nPress F1 for more information. Are you ready to run the jobs?",
                      platform::MsgYesNo | platform::MsgIconQuestion, help) != platform::AnswerYes)
        return -1;

    BatchLog log;
    // Opened after the confirmation, so declining leaves no log file behind.
    if (!log.Open(logPath)) {
        ui.MessageBox("Unable to open log file " + logPath + ". Jobs are aborted.",
                      platform::MsgOk | platform::MsgIconExclamation, 0);
        return -1;
    }

    // One document for every job, shown in a model view so that each run's
    // display and plots appear as usual.
    int status = BatchRanToEnd;
    {
        // The nothrow form yields null when memory runs out, which the test below relies on.
        auto doc = std::unique_ptr<CDornoDoc>(new (std::nothrow) CDornoDoc);
        if (!doc) {
            ui.MessageBox("Not enough memory to run the jobs.",
                          platform::MsgOk | platform::MsgIconExclamation, 0);
            return -1;
        }
        doc->OnNewDocument();
        doc->OpenViewOfKind('m');
        doc->m_pBatchLog = log.Stream();
        status = RunJobList(*doc, form.Jobs());
        // The document merely borrows the stream, so the pointer is cleared before the document
        // and then the log are closed.
        doc->m_pBatchLog = nullptr;
        doc->OnCloseDocument();
    }
    // A failed close is reported but does not change the returned status.
    if (!log.Close())
        ui.MessageBox("Writing the log file " + logPath + " failed; messages of the jobs are lost.",
                      platform::MsgOk | platform::MsgIconExclamation, 0);

    if (ui.MessageBox("Jobs are finished. Please check log file " + logPath +
                          " to see if there are any warning and error messages.\nTo open the log "
                          "file, click 'Yes'. Otherwise click 'No'",
                      platform::MsgYesNo | platform::MsgIconQuestion, 0) == platform::AnswerYes)
        ui.OpenInEditor(logPath);
    return status;
}

} // namespace app
