// CDornoView: one view of a document, as the program decides it. A view
// shows its document in one kind, fixed at its first update: 'm' the model
// slice with the overlay, 'r' the receiver plot, 'f' the spectrum, 't' the
// attenuation, 'p' a fourth plot. It paints through a Canvas (the screen,
// the printed page and the tests alike), names the voxel under the mouse in
// the status texts, says which context menu it offers and forwards a double
// click and the focus. The window that shows it (app/qt/DornoView) only
// forwards its events here and does what the two hooks ask.
#pragma once

#include "app/CommandTable.h"
#include "platform/Canvas.h"
#include "platform/DocumentBase.h"

#include <string>

class CDornoDoc;

namespace dialogs {
class DialogLauncher;
}

namespace app {

// The question the commands ask after they made a new object: "It is
// required to save the new object before further settings." ...
const std::string& SaveNewObjectPrompt();

// The print factors of a model view: one screen pixel is 1/60 inch on paper,
// shrunk by one common factor when the picture would not fit the page.
struct PrintFactors {
    double x = 1.0, y = 1.0;
};

class CDornoView : public platform::View {
public:
    // Joins the document's views (kind 'm' until the first update).
    explicit CDornoView(CDornoDoc& doc);
    // Leaves the document; a run of the document no longer has this view.
    ~CDornoView() override;
    CDornoView(const CDornoView&) = delete;
    CDornoView& operator=(const CDornoView&) = delete;

    CDornoDoc& GetDocument() const { return m_doc; }
    ViewState& State() { return m_state; }
    const ViewState& State() const { return m_state; }
    char GetViewKind() const override { return m_state.kind; }

    // The first update: the kind from the document's next view kind, the
    // zoom and the scroll sizes.
    void OnInitialUpdate();
    // Every hint: the zoom from the document, the scroll sizes, a repaint.
    void OnUpdate(platform::View* sender, char hint) override;
    // The scrolled area: the picture times the zoom plus the origin and 5.
    platform::Size GetTotalSize() const;

    // Painting: the background of the kind over the clip area, then the
    // view (the window's client rectangle, in scrolled coordinates, places
    // the plots).
    void OnEraseBkgnd(platform::Canvas& canvas, const platform::Rect& clip) const;
    void OnDraw(platform::Canvas& canvas, const platform::Rect& client);
    // A printed page: OnDraw with the print factors of a model view.
    void OnPrint(platform::Canvas& page, const platform::Rect& client);
    PrintFactors GetPrintFactors(const platform::Canvas& page) const;

    // The mouse at a point of the scrolled area: the status texts name the
    // pixel, its column and row and its position, and the material of its
    // gray level (the panes show them at the next idle update).
    void OnMouseMove(platform::Point logical);
    // The context menu: submenu 0 ("Wave") of menu 139 on a model view, 1
    // ("Receiver Plot") on a receiver plot, -1 for none.
    int ContextSubmenu() const;
    // A double click on a plot view opens the plot options of its store;
    // returns the dialog's answer, 0 on a model view.
    int OnLButtonDblClk(dialogs::DialogLauncher& launcher);
    // The open viewers and the playback follow the view's document.
    void OnSetFocus();
    // The document closed without this view: from now on the view leaves
    // it alone.
    void OnDocumentClosed() override { m_bDetached = true; }
    bool IsDetached() const { return m_bDetached; }

protected:
    // What the window does for the view: repaint all of it; take a new
    // scrolled size.
    virtual void Invalidate() {}
    virtual void SetScrollSizes(platform::Size total) { (void)total; }

private:
    void DrawModel(platform::Canvas& canvas, PrintFactors factors);

    CDornoDoc& m_doc;
    ViewState m_state;
    bool m_bDetached = false;
};

} // namespace app
