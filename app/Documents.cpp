/*
 * Owns the open model documents and hands out raw pointers to them, which hold until Remove or the
 * end of the registry. Open does not look for a document already holding the file, so a caller
 * that wants one document per file asks FindByPath first. Closing runs from CanCloseDocument
 * through SaveModified to SaveDocument, and a 0 from one of them means the document stays open.
 */
#include "app/Documents.h"

#include "app/WorkingFolders.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace app {

std::string CanonicalModelPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path p = std::filesystem::absolute(path, error);
    if (error) return path;
    // Resolves links in the part of the path that exists and tidies the rest as text, so a file
    // not yet written also gets a comparable path.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(p, error);
    return (error ? p.lexically_normal() : canonical).string();
}

DocumentRegistry::DocumentRegistry() = default;

DocumentRegistry::~DocumentRegistry() {
    for (auto& doc : m_docs) doc->OnCloseDocument();
}

CDornoDoc* DocumentRegistry::CreateNew() {
    auto doc = std::make_unique<CDornoDoc>();
    doc->OnNewDocument();
    m_docs.push_back(std::move(doc));
    // Growing the vector moves the unique_ptrs, not the documents, so pointers handed out earlier
    // stay valid.
    return m_docs.back().get();
}

CDornoDoc* DocumentRegistry::Open(const std::string& path) {
    const std::string absolute = CanonicalModelPath(path);
    if (std::FILE* probe = std::fopen(absolute.c_str(), "r")) {
        std::fclose(probe);
    } else {
        // Copied at once, because building the message could change errno.
        const int error = errno;
        platform::Ui().MessageBox("Unable to open file " + absolute + " (" + std::strerror(error) +
                                      ").",
                                  platform::MsgIconExclamation, 0);
        return nullptr;
    }
    auto doc = std::make_unique<CDornoDoc>();
    doc->OnNewDocument();
    // The document is not in the list yet, so a failed read destroys it on return.
    if (!doc->OnOpenDocument(absolute)) return nullptr; // the document showed why
    m_docs.push_back(std::move(doc));
    return m_docs.back().get();
}

CDornoDoc* DocumentRegistry::FindByPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    const std::string wanted = CanonicalModelPath(path);
    // Stored paths are reduced at each comparison, since SaveDocument keeps the path as it was
    // chosen; documents without a path never match.
    for (const auto& doc : m_docs)
        if (!doc->GetPathName().empty() && CanonicalModelPath(doc->GetPathName()) == wanted)
            return doc.get();
    return nullptr;
}

void DocumentRegistry::Remove(CDornoDoc* doc) {
    std::erase_if(m_docs, [doc](const std::unique_ptr<CDornoDoc>& d) { return d.get() == doc; });
}

std::vector<CDornoDoc*> DocumentRegistry::Documents() const {
    std::vector<CDornoDoc*> out;
    for (const auto& doc : m_docs) out.push_back(doc.get());
    return out;
}

bool DocumentRegistry::AnyRunning() const {
    return std::any_of(m_docs.begin(), m_docs.end(),
                       [](const auto& d) { return d->m_bRunning != 0; });
}

// Compares addresses without reading the document, so a pointer to one already removed may be
// passed.
bool DocumentRegistry::Contains(const CDornoDoc* doc) const {
    return std::any_of(m_docs.begin(), m_docs.end(),
                       [doc](const auto& d) { return d.get() == doc; });
}

int SaveDocument(CDornoDoc& doc, bool saveAs) {
    std::string path = doc.GetPathName();
    if (saveAs || path.empty()) {
        platform::FileDialogRequest request;
        request.save = true;
        request.defaultExt = "kvl";
        request.filter = kModelFilter;
        request.initialFolder = WorkingFolders().ModelDir;
        request.initialName = doc.GetTitle() == "Untitled" ? std::string() : doc.GetTitle();
        request.overwritePrompt = true;
        std::vector<std::string> chosen;
        if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return 0;
        path = chosen.front();
    }
    // Cleared first, so that text found after a failed save comes from this attempt.
    doc.m_strMessage.clear();
    if (!doc.OnSaveDocument(path)) {
        const std::string text = doc.m_strMessage.empty()
                                     ? "Unable to save the model file '" + path + "'."
                                     : doc.m_strMessage;
        doc.m_strMessage.clear();
        doc.ReportMessage(text, platform::MsgIconExclamation);
        return 0;
    }
    // Set only after a successful write; a failed Save As keeps the old path.
    doc.SetPathName(path);
    return 1;
}

int SaveModified(CDornoDoc& doc) {
    if (!doc.IsModified()) return 1;
    const int answer =
        platform::Ui().MessageBox("Save changes to " + doc.GetTitle() + "?",
                                  platform::MsgYesNoCancel | platform::MsgIconExclamation, 0);
    if (answer == platform::AnswerCancel) return 0;
    if (answer == platform::AnswerNo) return 1;
    // Cancelling the file dialog of an untitled document gives 0 here, which also stops the close.
    return SaveDocument(doc, false);
}

int CanCloseDocument(CDornoDoc& doc) {
    if (doc.m_bRunning) {
        doc.ReportMessage("The model is running. Please stop the process first.",
                          platform::MsgIconExclamation | platform::MsgTaskModal |
                              platform::MsgTopMost);
        return 0;
    }
    return SaveModified(doc);
}

} // namespace app
