/*
 * Edits one material at a time, on a list owned by either the document or the library. The boxes
 * hold text in display units: LoadFields turns a record into text and derived quantities, and
 * SaveFields turns the boxes into a candidate record. MaterialListPort puts candidates into the
 * shared list in place, and its Changed passes the result to the owner. The display frequency
 * belongs to no record; it is shared through DisplayFrequency and SetDisplayFrequency. From the
 * document's list the library dialog can be opened, which hands materials back through
 * AddMaterial.
 */
#include "dialogs/MaterialPropertyForm.h"

#include "dialogs/MaterialLibrary.h"
#include "dialogs/MaterialLibraryForm.h"

namespace dialogs {

namespace {

// The texts are matched to ListTexts by position. The last one equals the display kind that
// RunMaterialPropertyDialog sets on the document.
const ListTexts kMaterialTexts = {
    "Material No.: %d",
    "Are you sure you want to delete Material '%s'?",
    "There is no material\nTo add a material, press \"add\" button",
    "MaterialProperties",
};

// Returns the first index with exactly this name, case included, or -1. Passing -1 as skip
// compares every item; Modify passes the current index so that a material may keep its own name.
int FindName(const MaterialList& list, const std::string& name, int skip) {
    for (int i = 0; i < list.Count(); ++i)
        if (i != skip && list[i].m_strName == name) return i;
    return -1;
}

} // namespace

// ---- The list operations ---------------------------------------------------------

int MaterialListPort::Add(CMaterialProperty& r) {
    if (!m_list.Alloc()) {
        m_strMessage = item_list::kNoMemory;
        return 0;
    }
    // Checked before the slot at m_nCount is written: at a count equal to the capacity that slot
    // would lie past the end.
    if (m_list.m_nCount >= m_list.m_nCapacity) {
        m_strMessage = "No more material property can be added!";
        return 0;
    }
    if (r.m_strName.empty()) {
        m_strMessage = "Material property must have a non blank name!";
        return 0;
    }
    if (FindName(m_list, r.m_strName, -1) >= 0) {
        m_strMessage = "Material property must have a unique name!";
        return 0;
    }
    // With three materials the copy goes to index 3, current becomes 3 and the count 4. The
    // refusals above return before any of this, leaving the records and both numbers as they were.
    m_list[m_list.m_nCount].CopyFrom(r);
    m_list.m_nCurrent = m_list.m_nCount;
    ++m_list.m_nCount;
    return 1;
}

int MaterialListPort::Modify(CMaterialProperty& r) {
    const int current = m_list.m_nCurrent;
    if (current < 0 || current >= m_list.Count()) return 0;
    if (FindName(m_list, r.m_strName, current) >= 0) {
        m_strMessage = "Material property must have a unique name!";
        return 0;
    }
    // A gray level belongs to one material at most.
    for (int i = 0; i < m_list.Count(); ++i)
        if (m_list[i].m_nGrayLevel == r.m_nGrayLevel) m_list[i].m_nGrayLevel = 255;
    // Has to follow the sweep, which may just have set this slot to 255. If materials 0 and 2 have
    // gray level 12 and material 2 is modified with 12, both get 255 and then material 2 gets 12
    // back.
    m_list[current].CopyFrom(r);
    return 1;
}

int MaterialListPort::Delete(const std::string& name) {
    const int at = FindName(m_list, name, -1);
    if (at < 0) {
        m_strMessage = "No Material Property is deleted!";
        return 0;
    }
    const int count = m_list.Count();
    // Deleting index 1 of four copies 2 to 1 and 3 to 2, and slot 3 is then reset. For the last
    // material the loop does nothing.
    for (int i = at + 1; i < count; ++i) m_list[i - 1].CopyFrom(m_list[i]);
    m_list[count - 1].CopyFrom(CMaterialProperty());
    m_list.m_nCount = static_cast<std::int16_t>(count - 1);
    // Deleting the only material gives count 0 and current -1, which Modify, Next, Previous and
    // GetCurrent handle as no current material.
    if (m_list.m_nCurrent > m_list.m_nCount - 1)
        m_list.m_nCurrent = static_cast<std::int16_t>(m_list.m_nCount - 1);
    return 1;
}

int MaterialListPort::Next() {
    // An empty list with current -1 is refused here as well, since -1 >= -1.
    if (m_list.m_nCurrent >= m_list.Count() - 1) {
        m_strMessage = "This is the last material property!";
        return 0;
    }
    ++m_list.m_nCurrent;
    return 1;
}

int MaterialListPort::Previous() {
    if (m_list.m_nCurrent <= 0 || m_list.Count() <= 0) {
        m_strMessage = "This is the first material property!";
        return 0;
    }
    --m_list.m_nCurrent;
    return 1;
}

int MaterialListPort::GetCurrent(CMaterialProperty& out) {
    const int current = m_list.m_nCurrent;
    if (current >= 0 && current < m_list.Count()) {
        out.CopyFrom(m_list[current]);
        return 1;
    }
    // Apart from this name, out is left untouched on failure, so the caller's other values
    // survive.
    if (m_list.Count() <= 0) out.m_strName.clear();
    return 0;
}

void MaterialListPort::Changed() {
    if (m_pDoc) {
        m_pDoc->SetMaterialList(m_list.m_pItems, m_list.m_nCapacity, m_list.m_nCount,
                                m_list.m_nCurrent);
        m_pDoc->UpdateDib();
        m_pDoc->UpdateAllViews(nullptr, 'a');
    }
    // The library needs only the numbers: the records were edited in place in its own Items().
    if (m_pLibrary) m_pLibrary->SetItems(m_list.m_nCapacity, m_list.m_nCount, m_list.m_nCurrent);
}

// ---- The dialog ------------------------------------------------------------------

MaterialPropertyForm::MaterialPropertyForm(CDornoDoc& doc, MaterialLibrary& library)
    : ListEditor(MaterialListPort(doc.m_Materials, &doc, nullptr), kMaterialTexts),
      m_strDensity("1"), m_strLambda("0"), m_strMu("0"), m_strGray("0"), m_strEta("0"),
      m_strPhi("0"), m_strFrequency("1"), m_library(library) {}

// The library is both the list's owner and m_library here, and the null document is what hides the
// Library button. Density and frequency start at 1 because SaveFields gives them a lower limit
// above 0; the other boxes may be 0.
MaterialPropertyForm::MaterialPropertyForm(MaterialLibrary& library)
    : ListEditor(MaterialListPort(library.Items(), nullptr, &library), kMaterialTexts),
      m_strDensity("1"), m_strLambda("0"), m_strMu("0"), m_strGray("0"), m_strEta("0"),
      m_strPhi("0"), m_strFrequency("1"), m_library(library) {}

void MaterialPropertyForm::BindItemFields(FieldTable& t) {
    t.Text(kMatDensity, m_strDensity);
    t.Text(kMatLambda, m_strLambda);
    t.Text(kMatMu, m_strMu);
    t.Text(kMatGray, m_strGray);
    t.Check(kMatDamping, m_nDamping);
    t.Text(kMatEta, m_strEta);
    t.Text(kMatPhi, m_strPhi);
    t.Text(kMatFrequency, m_strFrequency);
    for (int i = 0; i < kMaterialTextCount; ++i) t.Label(MaterialTextControl(i), m_strText[i]);
}

bool MaterialPropertyForm::IsShown(int control) const {
    if (control == kMatLibrary) return ListPort().Document() != nullptr;
    return ListEditor::IsShown(control);
}

void MaterialPropertyForm::LoadFields(const CMaterialProperty& r) {
    const float f = DisplayFrequency();
    m_strDensity = FormatNumber(r.m_fDensity);
    // Records hold Pa and the boxes MPa: 2.25e9 shows as 2250, and SaveFields turns it back.
    m_strLambda = FormatNumber(static_cast<float>(r.m_fLambda * 1e-6));
    m_strMu = FormatNumber(static_cast<float>(r.m_fMu * 1e-6));
    m_strGray = FormatInteger(r.m_nGrayLevel);
    m_nDamping = r.m_nDamping;
    m_strEta = FormatNumber(r.m_fEta);
    // The box shows the stored value plus 2/3 eta: 2 with eta 3 shows as 4, and SaveFields takes
    // the 2 off again. Rounding keeps float noise from the sum out of the box.
    m_strPhi = FormatNumber(RoundSignificant(r.m_fPhi + r.m_fEta * 2.0f / 3.0f, 4));
    m_strFrequency = FormatNumber(static_cast<float>(f / 1e6));
    const MaterialTexts texts = DeriveMaterialTexts(r, f);
    for (int i = 0; i < kMaterialTextCount; ++i) m_strText[i] = texts.text[i];
    // Filling the boxes counts as changing them.
    m_nModified = 1;
}

void MaterialPropertyForm::SaveFields(CMaterialProperty& c, FieldReader& r) {
    float density = 0, eta = 0, phi = 0;
    double lambda = 0, mu = 0, frequency = 0;
    std::uint8_t gray = 0;
    r.Number(kMatDensity, m_strDensity, 1e-20, 1e20, density);
    r.Number(kMatLambda, m_strLambda, 0, 1e20, lambda);
    r.Number(kMatMu, m_strMu, 0, 1e20, mu);
    r.Byte(kMatGray, m_strGray, gray);
    r.Number(kMatEta, m_strEta, 0, 1e20, eta);
    r.Number(kMatPhi, m_strPhi, 0, 1e20, phi);
    r.Number(kMatFrequency, m_strFrequency, 1e-20, 1e20, frequency);
    // Nothing has been stored up to here, so one bad box leaves both the candidate and the shared
    // display frequency unchanged.
    if (!r.ok()) return;
    // The orthotropic and piezoelectric data pass through as loaded.
    c.m_fDensity = density;
    c.m_fLambda = static_cast<float>(lambda / 1e-6);
    c.m_fMu = static_cast<float>(mu / 1e-6);
    c.m_nGrayLevel = gray;
    c.m_nDamping = m_nDamping ? 1 : 0;
    c.m_fEta = eta;
    c.m_fPhi = phi - eta * 2.0f / 3.0f;
    // Stored in Hz for the whole program; the next LoadFields derives its quantities at this
    // frequency.
    SetDisplayFrequency(static_cast<float>(frequency * 1e6));
}

void MaterialPropertyForm::OnEdited(int control) {
    // Relies on the enum order: the range covers the boxes and Damping, while the derived texts
    // and the Library button lie outside it.
    if ((control >= kMatDensity && control <= kMatFrequency) || control == kListName)
        m_nModified = 1;
}

FormResult MaterialPropertyForm::OnOk() {
    // LoadFields sets the mark too, so this way out is for a dialog whose boxes were neither
    // filled nor touched; its starting texts are not applied as a material.
    if (!m_nModified) return FormResult::Accept();
    return ListEditor::OnOk();
}

int MaterialPropertyForm::AddMaterial(const CMaterialProperty& material) {
    // The argument is the library's own record, so the list editor is given a copy to work on.
    CMaterialProperty copy;
    copy.CopyFrom(material);
    return AddCandidate(copy).accepted() ? 1 : 0;
}

FormResult MaterialPropertyForm::ItemButton(int control, DialogLauncher& launcher) {
    if (control == kMatDamping) return ClickDamping();
    if (control == kMatLibrary && IsShown(kMatLibrary)) return OpenLibrary(launcher);
    return FormResult::Accept();
}

// The derived values follow the box at once; the list changes at Apply.
FormResult MaterialPropertyForm::ClickDamping() {
    m_nModified = 1;
    CMaterialProperty candidate;
    FormResult refusal;
    if (!Save(candidate, refusal)) return refusal;
    // Reloading from the candidate recomputes the derived texts with the new damping state. On an
    // empty list there is no material to show, so the boxes stay as typed.
    if (!IsListEmpty()) LoadFields(candidate);
    return FormResult::Accept();
}

FormResult MaterialPropertyForm::OpenLibrary(DialogLauncher& launcher) {
    // Only an empty library reads the standard file; otherwise its materials, with any edits made
    // so far, are kept.
    if (m_library.Items().Count() <= 0) {
        const std::string path = m_library.m_strFolder.empty()
                                     ? std::string("Standard.mpd")
                                     : m_library.m_strFolder + "/Standard.mpd";
        m_library.ReadLibraryFile(path, launcher);
        m_library.m_strFileName = path;
    }
    // Passing this dialog lets Add to Model put materials into the list being edited here.
    MaterialLibraryForm form(m_library, *this);
    launcher.Run(form);
    return FormResult::Accept();
}

// ---- Opening ---------------------------------------------------------------------

void RunMaterialPropertyDialog(CDornoDoc& doc, DialogLauncher& launcher, MaterialLibrary& library) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty() || doc.IsObjectUnsaved()) return;
    // The form's list port works on an allocated list, so this must succeed before the form is
    // built.
    if (!doc.AllocMaterialList()) return;
    MaterialPropertyForm form(doc, library);
    doc.m_strDisplayKind = "MaterialProperties";
    doc.ShowCurrentSlice();
    launcher.Run(form);
}

void RunMaterialPropertyDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    RunMaterialPropertyDialog(doc, launcher, TheMaterialLibrary());
}

} // namespace dialogs
