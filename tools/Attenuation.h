// Analysis > Attenuation: the spectrum of every curve against a reference
// curve, in decibels, shown in the attenuation views ('t').
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;
class CPlotData;

namespace tools {

// The default reference: the first curve after the receivers' L/T pairs
// (a source's L curve in a plot from a run), else the last pair's L curve,
// and 0 when the store holds fewer than two curves.
int DefaultReferenceCurve(int curves, int receivers);

// Turns a copy of the spectrum store into attenuations against curve
// `reference`: each point of another curve becomes -20 log10(y / a), a
// being the reference's amplitude at that frequency by linear
// interpolation, and 0 dB where the frequency lies outside the reference or
// its amplitude there is not positive; curves of the other parity than the
// reference (the other wave mode) are hidden; the reference becomes 0 dB.
void ComputeAttenuation(CPlotData& store, int reference);

enum RefCurveControl : int {
    kRefCurveName = 1451,
    kRefCurvePrevious = 1452,
    kRefCurveNext = 1453,
};

// The reference curve dialog ("Reference Curve"): browses the curves of a
// store by their legends; OK gives the chosen index to the command.
class RefCurveForm : public dialogs::Form {
public:
    RefCurveForm(const CPlotData& store, int index) : m_store(store), m_nIndex(index) {}

    int DialogId() const override { return 154; }
    std::string Title() const override { return "Reference Curve"; }
    unsigned HelpId() const override { return 0x10000 + 32806; }
    void BindFields(dialogs::FieldTable& table) override { table.Label(kRefCurveName, m_strName); }
    void OnInit() override { ShowName(); }
    dialogs::FormResult OnOk() override { return dialogs::FormResult::Accept(); }
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;

    // Moves by one within the curves and shows the new name.
    void OnPrevious();
    void OnNext();
    int Index() const { return m_nIndex; }

    std::string m_strName; // "Reference Curve Name: '%s'."

private:
    void ShowName();
    const CPlotData& m_store;
    int m_nIndex;
};

// Analysis > Attenuation: runs the spectrum first when its store is empty,
// copies the spectrum store into the attenuation store, asks for the
// reference curve (OK opens an attenuation view; Cancel keeps the default
// reference and opens none) and computes the attenuations. Returns 1 when
// the attenuation store was filled. Refuses silently while the document
// runs or is busy.
int OnAttenuation(CDornoDoc& doc, dialogs::DialogLauncher& launcher);

} // namespace tools
