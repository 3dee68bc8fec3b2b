// The plot options dialog ("Plot Options"): a curve store's titles, bounds,
// scales, ticks and grid, and its curves' legends and visibility, edited in
// place; it also exports the curves, deletes them, and for the receiver
// plot adds the curves of further receiver output files.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;
class CPlotData;

namespace app {

enum PlotOptionsControl : int {
    kPlotMainTitle = 1016,
    kPlotXTitle = 1018,
    kPlotYTitle = 1022,
    kPlotLegend = 1026,
    kPlotDisable = 1030,
    kPlotXMin = 1032,
    kPlotYMin = 1035,
    kPlotXMax = 1038,
    kPlotYMax = 1041,
    kPlotXTicks = 1052,
    kPlotYTicks = 1056,
    kPlotXGrid = 1060,
    kPlotYGrid = 1061,
    kPlotXScale = 1073,
    kPlotYScale = 1077,
    // Buttons.
    kPlotPrevious = 1081,
    kPlotNext = 1082,
    kPlotDisableAll = 1083,
    kPlotEnableAll = 1084,
    kPlotInsert = 1085,
    kPlotDelete = 1086,
    kPlotDeleteAll = 1087,
    kPlotExport = 1088,
    kPlotApply = 1089,
};

// The one entry the four bound combos offer.
constexpr const char* kPlotAuto = "Auto";

class PlotOptionsForm : public dialogs::Form {
public:
    // kind: the plot's view letter ('r' receiver, 'f' spectrum, 't'
    // attenuation, 'p'); helpCommand: the command whose help topic the Help
    // button opens.
    PlotOptionsForm(CPlotData& store, CDornoDoc& doc, char kind, unsigned helpCommand);

    int DialogId() const override { return 146; }
    std::string Title() const override { return "Plot Options"; }
    unsigned HelpId() const override { return 0x10000 + m_nHelpCommand; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override { Load(); }
    dialogs::FormResult OnOk() override { return Store(); }
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;
    bool IsShown(int control) const override;
    bool IsEnabled(int control) const override;

    // The store's values into the controls (the current curve clamped to the
    // curves).
    void Load();
    // The controls into the store; a refusal stores nothing.
    dialogs::FormResult Store();

    dialogs::FormResult OnPrevious();
    dialogs::FormResult OnNext();
    dialogs::FormResult OnDisableAll() { return SetAllHidden(1); }
    dialogs::FormResult OnEnableAll() { return SetAllHidden(0); }
    dialogs::FormResult OnInsert();
    dialogs::FormResult OnDelete();
    dialogs::FormResult OnDeleteAll();
    dialogs::FormResult OnExport();
    dialogs::FormResult OnApply();

    int Current() const { return m_nCurrent; }

    // What the controls show.
    int m_bDisable = 0;
    std::string m_strLegend;
    std::string m_strMainTitle;
    int m_bXGrid = 0;
    std::string m_strXMax;
    std::string m_strXMin;
    std::string m_strXScale;
    std::string m_strYTitle;
    int m_bYGrid = 0;
    std::string m_strYMax;
    std::string m_strYMin;
    std::string m_strYScale;
    std::string m_strYTicks;
    std::string m_strXTitle;
    std::string m_strXTicks;

private:
    dialogs::FormResult SetAllHidden(int hidden);
    // Curves may be added or removed: not while a run writes them by index.
    bool CurvesMayChange() const;
    bool HasCurves() const;

    char m_chKind;
    unsigned m_nHelpCommand;
    CDornoDoc& m_doc;
    CPlotData& m_store;
    int m_nCurrent = 0;
};

// The curve store a plot view of the kind shows ('r', 'f', 't', 'p'), or null.
CPlotData* PlotStoreOfKind(CDornoDoc& doc, char kind);

// A double click on a plot view: the plot options on the view's store, with
// the help topic of the command that fills it (Receiver Plot, Spectrum Plot,
// Attenuation); OK updates the views ('a' after the receiver plot, else the
// view's kind). Returns the dialog's answer, 0 for a kind without a store.
int OpenPlotOptions(CDornoDoc& doc, char kind, dialogs::DialogLauncher& launcher);

} // namespace app
