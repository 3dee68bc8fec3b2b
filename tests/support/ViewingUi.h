// A fake user interface whose new views are real: each view that a
// document opens is a recording view of the document's next view kind,
// added to the document, so that tests see which kinds opened and which
// hints reached them.
#pragma once

#include "model/DornoDoc.h"
#include "support/FakeUi.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RecordingView : public platform::View {
public:
    explicit RecordingView(char kind) : m_kind(kind) {}
    char GetViewKind() const override { return m_kind; }
    void OnUpdate(platform::View*, char hint) override { hints += hint; }
    std::string hints;

private:
    char m_kind;
};

class ViewingUi : public FakeUi {
public:
    bool OpenNewView(platform::DocumentBase& doc) override {
        FakeUi::OpenNewView(doc);
        auto* dornoDoc = dynamic_cast<CDornoDoc*>(&doc);
        views.push_back(
            std::make_unique<RecordingView>(dornoDoc ? dornoDoc->m_chNextViewKind : '?'));
        doc.AddView(views.back().get());
        opened += views.back()->GetViewKind();
        return true;
    }
    // The view of a kind that opened, or null.
    RecordingView* ViewOf(char kind) const {
        for (const auto& v : views)
            if (v->GetViewKind() == kind) return v.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<RecordingView>> views;
    std::string opened; // kinds in the order they opened
};

} // namespace testing_support
