/*
 * Keeps a document's title in step with its path and passes changes and closing on to its views,
 * which it points to but does not own.
 */
#include "platform/DocumentBase.h"

#include <algorithm>

namespace platform {

// "/a/b.txt" gives the title "b.txt"; an empty path or one ending in a slash gives "Untitled".
void DocumentBase::SetPathName(const std::string& path) {
    m_strPathName = path;
    const auto slash = path.find_last_of('/');
    m_strTitle = slash == std::string::npos ? path : path.substr(slash + 1);
    if (m_strTitle.empty()) m_strTitle = "Untitled";
}

void DocumentBase::AddView(View* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void DocumentBase::RemoveView(View* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void DocumentBase::UpdateAllViews(View* sender, char hint) {
    // A view may detach itself while being updated: work on a copy.
    const std::vector<View*> views = m_views;
    for (View* v : views)
        if (v != sender) v->OnUpdate(sender, hint);
}

int DocumentBase::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_strTitle = "Untitled";
    m_bModified = false;
    return 1;
}

int DocumentBase::OnCloseDocument() {
    // The list is emptied before any view is told, so a view calling RemoveView from
    // OnDocumentClosed cannot disturb this loop.
    const std::vector<View*> views = std::move(m_views);
    m_views.clear();
    for (View* v : views) v->OnDocumentClosed();
    DeleteContents();
    return 1;
}

} // namespace platform
