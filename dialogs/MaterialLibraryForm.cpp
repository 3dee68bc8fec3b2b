/*
 * Shows the library one page at a time and works on copies of the page's names and marks.
 * LoadExchange fills the ten rows from the library and SaveExchange writes them back, both placing
 * row j at the library's page start plus j. Paging, Modify and Add to Model therefore store the
 * page first, change the library, then reload. Marked materials go to the material dialog that
 * opened this one, through its AddMaterial.
 */
#include "dialogs/MaterialLibraryForm.h"

#include "dialogs/CommentForm.h"
#include "dialogs/MaterialLibrary.h"
#include "dialogs/MaterialPropertyForm.h"
#include "platform/Ui.h"

#include <cstdio>

namespace dialogs {

namespace {

// The file dialog of Load (an existing file) or Save (asking before an
// overwrite), starting in the library folder; empty when cancelled.
std::string ChooseLibraryFile(const MaterialLibrary& library, bool save) {
    platform::FileDialogRequest request;
    request.save = save;
    request.defaultExt = "mpd";
    request.filter = "Material Lib Files (*.mpd)|*.mpd|All Files (*.*)|*.*||";
    request.initialFolder = library.m_strFolder;
    request.mustExist = !save;
    request.overwritePrompt = save;
    std::vector<std::string> chosen;
    // A cancelled dialog and an empty choice both come back as an empty string, which Load and
    // Save take as nothing to do.
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return std::string();
    return chosen[0];
}

} // namespace

void MaterialLibraryForm::BindFields(FieldTable& t) {
    t.Text(kLibFileName, m_strFileName);
    t.Label(kLibPage, m_strPage);
    // Row 3 has controls 1713 and 1723. The two id ranges are ten wide and followed directly by
    // other controls, so more rows would need new ids.
    for (int j = 0; j < kLibraryRows; ++j) {
        t.Check(kLibSelect + j, m_nSelect[j]);
        t.Text(kLibName + j, m_strName[j]);
    }
}

void MaterialLibraryForm::LoadExchange() {
    MaterialList& items = m_library.Items();
    // The start is set again and then read back, so the page uses whatever SetPageStart makes of
    // it; Modify or Load may have changed the count since.
    m_library.SetPageStart(m_library.PageStart());
    const int start = m_library.PageStart();
    char page[64];
    std::snprintf(page, sizeof page, "Material From No.: %d", start + 1);
    m_strPage = page;
    m_strFileName = m_library.m_strFileName;
    for (int j = 0; j < kLibraryRows; ++j) {
        const int i = start + j;
        // With 23 materials and start 20, rows 0 to 2 are filled and rows 3 to 9 are blank and
        // unmarked.
        const bool used = i < items.Count();
        m_strName[j] = used ? items[i].m_strName : std::string();
        m_nSelect[j] = used ? items[i].m_nLibraryMark : 0;
    }
}

void MaterialLibraryForm::SaveExchange() {
    MaterialList& items = m_library.Items();
    // Must still be the start the rows were loaded with; after a page change the same rows would
    // overwrite other materials.
    const int start = m_library.PageStart();
    m_library.m_strFileName = m_strFileName;
    // Names as typed: blank or repeated names are not checked here.
    for (int j = 0; j < kLibraryRows; ++j) {
        const int i = start + j;
        // A row past the end of the list has no material, so text typed there is dropped and adds
        // nothing.
        if (i >= items.Count()) continue;
        items[i].m_strName = m_strName[j];
        items[i].m_nLibraryMark = m_nSelect[j] ? 1 : 0;
    }
}

FormResult MaterialLibraryForm::OnOk() {
    SaveExchange();
    return FormResult::Accept();
}

FormResult MaterialLibraryForm::OnButton(int control, DialogLauncher& launcher) {
    const int count = m_library.Items().Count();
    switch (control) {
    case kLibUp:
        SaveExchange();
        if (m_library.PageStart() > 0) m_library.SetPageStart(m_library.PageStart() - 10);
        LoadExchange();
        break;
    case kLibDown:
        SaveExchange();
        // With 23 materials the start goes 0, 10, 20 and stops, as 20 is not below 13; with 20 it
        // stops at 10.
        if (m_library.PageStart() < count - 10) m_library.SetPageStart(m_library.PageStart() + 10);
        LoadExchange();
        break;
    case kLibModify: {
        // The material dialog edits the same list, so typed names have to be in it before that
        // dialog opens.
        SaveExchange();
        std::int16_t capacity = 0, items = 0, current = 0;
        m_library.GetCounts(capacity, items, current);
        MaterialPropertyForm form(m_library);
        launcher.Run(form);
        // Whatever the dialog did to the list stays, OK or not: the page
        // shows the list as it is now.
        LoadExchange();
        break;
    }
    case kLibAddToModel:
        AddToModel();
        break;
    case kLibComment: {
        CommentForm form(m_library.m_strComment, 32855);
        if (launcher.Run(form) == ButtonOk) m_library.m_strComment = form.m_strText;
        break;
    }
    case kLibLoad:
        Load(launcher);
        break;
    case kLibSave:
        Save();
        break;
    default:
        break;
    }
    return FormResult::Accept();
}

void MaterialLibraryForm::AddToModel() {
    SaveExchange();
    MaterialList& items = m_library.Items();
    // Runs over the whole list, so marks set on other pages count too.
    for (int i = 0; i < items.Count(); ++i) {
        if (!items[i].m_nLibraryMark) continue;
        if (!m_opener.AddMaterial(items[i])) {
            char text[512];
            std::snprintf(text, sizeof text, "Item '%s' can not be added",
                          items[i].m_strName.c_str());
            platform::Ui().MessageBox(text, platform::MsgOk, 0, "Info");
        }
        // Cleared whether the material was added or refused, so a second click does not try it
        // again.
        items[i].m_nLibraryMark = 0;
    }
    LoadExchange();
}

void MaterialLibraryForm::Load(DialogLauncher& launcher) {
    const std::string path = ChooseLibraryFile(m_library, false);
    // Returning before LoadExchange leaves typed names in the boxes.
    if (path.empty()) return;
    m_library.ReadLibraryFile(path, launcher);
    // Read, refused or broken off: the page shows the library as it is now.
    LoadExchange();
}

void MaterialLibraryForm::Save() {
    const std::string path = ChooseLibraryFile(m_library, true);
    if (!path.empty()) m_library.WriteLibraryFile(path);
}

} // namespace dialogs
