// The open documents of the desktop and what opening, saving and closing
// them decides: a file is opened once (a second open finds it), a modified
// document asks to be saved before it closes, a running one refuses.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDornoDoc;

namespace app {

class DocumentRegistry {
public:
    DocumentRegistry();
    ~DocumentRegistry();
    DocumentRegistry(const DocumentRegistry&) = delete;
    DocumentRegistry& operator=(const DocumentRegistry&) = delete;

    // A new empty document ("Untitled"), owned by the registry.
    CDornoDoc* CreateNew();
    // Reads the model file into a new document; null (nothing kept) when it
    // cannot be opened or read; the reason has been shown.
    CDornoDoc* Open(const std::string& path);
    // The document of a file, compared as absolute paths without "." and "..".
    CDornoDoc* FindByPath(const std::string& path) const;
    // Destroys the document (its views must be gone).
    void Remove(CDornoDoc* doc);
    std::vector<CDornoDoc*> Documents() const;
    bool AnyRunning() const;
    bool Contains(const CDornoDoc* doc) const;

private:
    std::vector<std::unique_ptr<CDornoDoc>> m_docs;
};

// The path as the registry compares it.
std::string CanonicalModelPath(const std::string& path);

// Save and Save As: Save As, and Save of a document without a path, ask for
// the file (default extension kvl, ModelDir, overwrite prompt). 1 when
// saved; 0 when cancelled or the write failed (the failure shown).
int SaveDocument(CDornoDoc& doc, bool saveAs);
// "Save changes to %s?" (Yes/No/Cancel) for a modified document: 1 to go on
// (saved, or No), 0 to stay.
int SaveModified(CDornoDoc& doc);
// Before the last view of a document closes: a running document refuses
// with its message; then the save question. 1 when it may close.
int CanCloseDocument(CDornoDoc& doc);

constexpr const char* kModelFilter = "Kelvane Files (*.kvl)|*.kvl|All Files (*.*)|*.*||";

} // namespace app
