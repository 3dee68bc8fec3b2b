// The material dialog: a list of materials, the document's or the material
// library's, one at a time, with the wave quantities the material on screen
// has at the display frequency. It follows the list-editor pattern with a
// list of its own operations (MaterialListPort) that work on the list's
// records in place and then tell the owner: the document
// (SetMaterialList, a redraw) or the library (SetItems).
#pragma once

#include "dialogs/ListEditor.h"
#include "dialogs/MaterialLibraryFile.h"
#include "dialogs/MaterialQuantities.h"
#include "model/MaterialProperty.h"

#include <string>

namespace dialogs {

class MaterialLibrary;

// The material dialog's own list operations on a list of materials.
class MaterialListPort {
public:
    using Record = CMaterialProperty;
    // The list is allocated; exactly one of doc and library is its owner.
    MaterialListPort(MaterialList& list, CDornoDoc* doc, MaterialLibrary* library)
        : m_list(list), m_pDoc(doc), m_pLibrary(library) {}

    int Count() const { return m_list.Count(); }
    int Current() const { return m_list.m_nCurrent; }
    // Refuses a full list, an empty name and a name in use; the copy goes
    // into the next slot and becomes current. Gray levels stay as they are.
    int Add(CMaterialProperty& record);
    // Refuses an empty list and a name another material has; every
    // material of the record's gray level, the current one included, gets
    // 255 (not assigned), then the record goes into the current slot.
    int Modify(CMaterialProperty& record);
    // The first material of that name goes; later ones move down, the slot
    // left over gets a default record, current stays below the count.
    int Delete(const std::string& name);
    int Next();
    int Previous();
    // A copy of the current material; 0 when current is no valid index,
    // also clearing out's name when the list is empty.
    int GetCurrent(CMaterialProperty& out);
    const std::string& Message() const { return m_strMessage; }
    void SetMessage(const std::string& text) { m_strMessage = text; }
    // Tells the owner: the document takes the list (and is marked
    // modified) and redraws; the library takes the new count.
    void Changed();
    CDornoDoc* Document() const { return m_pDoc; }

private:
    MaterialList& m_list;
    CDornoDoc* m_pDoc;
    MaterialLibrary* m_pLibrary;
    std::string m_strMessage;
};

enum MaterialPropertyControl : int {
    kMatDensity = 1600, // "Density (kg/m^3)"
    kMatLambda,         // "lambda (MPa)"
    kMatMu,             // "mu (MPa)"
    kMatGray,           // "Gray Level"
    kMatDamping,        // check box "Damping" (group "Damping Parameters"); a click re-derives
    kMatEta,            // "eta (Pa*s)"
    kMatPhi,            // "phi(Pa*s)": phi' + 2/3 eta
    kMatFrequency,      // "Frequency (MHz)"
    kMatText = 1620,    // + MaterialText: the ten derived texts (MaterialTextControl)
    kMatLibrary = 1640, // button "&Library"
};

// The static that shows one of the ten derived texts.
constexpr int MaterialTextControl(int text) {
    return kMatText + text;
}

class MaterialPropertyForm : public ListEditor<MaterialListPort> {
public:
    // On the document's list (allocated); its Library button opens `library`.
    MaterialPropertyForm(CDornoDoc& doc, MaterialLibrary& library);
    // On the library's own list: no Library and no Show button.
    explicit MaterialPropertyForm(MaterialLibrary& library);

    int DialogId() const override { return 131; }
    std::string Title() const override { return "Material Property"; }
    unsigned HelpId() const override { return 0x10000 + 32778; }
    // With the modified mark 0 OK just closes; else it applies first.
    FormResult OnOk() override;
    void OnEdited(int control) override;
    bool IsShown(int control) const override;

    // The library's Add to Model: a copy of the material as a new item; on
    // success it is on screen. 0 with the reason in ListPort().Message().
    int AddMaterial(const CMaterialProperty& material);

    std::string m_strDensity, m_strLambda, m_strMu, m_strGray, m_strEta, m_strPhi, m_strFrequency;
    int m_nDamping = 0;
    std::string m_strText[kMaterialTextCount];
    // 1 once a box was filled or edited or Damping clicked.
    int m_nModified = 0;

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CMaterialProperty& record) override;
    void SaveFields(CMaterialProperty& candidate, FieldReader& reader) override;
    void MakeNewItem(CMaterialProperty& candidate) override { candidate.m_strName = "New"; }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;

private:
    FormResult ClickDamping();
    FormResult OpenLibrary(DialogLauncher& launcher);
    MaterialLibrary& m_library;
};

// Wave > Material Property: with an object saved to a file and no run, the
// material list allocated, the material overlay shown, the dialog run.
void RunMaterialPropertyDialog(CDornoDoc& doc, DialogLauncher& launcher, MaterialLibrary& library);
// The same with the program's material library.
void RunMaterialPropertyDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
