// The document base: path, title, modified flag and the document's views,
// with the overridable steps of new, open, save and close.
#pragma once

#include <string>
#include <vector>

namespace platform {

class DocumentBase;

// A window showing a document. Its kind is a one-letter code that the
// application assigns ('m' model slice, 'r' receiver plot, ...).
class View {
public:
    virtual ~View() = default;
    virtual char GetViewKind() const = 0;
    // Called by UpdateAllViews; the hint names the kind whose data changed.
    virtual void OnUpdate(View* sender, char hint) = 0;
    // The document closed and let the view go: the view must not use it
    // again (its window closes).
    virtual void OnDocumentClosed() {}
};

class DocumentBase {
public:
    DocumentBase() = default;
    virtual ~DocumentBase() = default;
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and takes the title from its file name.
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void AddView(View* view);
    void RemoveView(View* view);
    const std::vector<View*>& GetViews() const { return m_views; }
    // Every view except the sender is told of the change.
    void UpdateAllViews(View* sender, char hint);

    virtual void DeleteContents() {}
    // Empties the document: DeleteContents, no path, not modified.
    virtual int OnNewDocument();
    virtual int OnOpenDocument(const std::string& path) { return 0; }
    virtual int OnSaveDocument(const std::string& path) { return 0; }
    // Detaches the views (each told OnDocumentClosed) and empties the
    // document; returns 0 when the document refuses to close. The owner
    // destroys it afterwards.
    virtual int OnCloseDocument();

private:
    std::string m_strPathName;
    std::string m_strTitle = "Untitled";
    bool m_bModified = false;
    std::vector<View*> m_views;
};

} // namespace platform
