// The material library dialog: the library ten names to a page, each with
// a Select box; the page's names and marks, paging, editing the library in
// a material dialog, copying the selected materials into the material
// dialog that opened it, the comment, and loading and saving library files.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

namespace dialogs {

class MaterialLibrary;
class MaterialPropertyForm;

enum MaterialLibraryControl : int {
    kLibFileName = 1700, // the top edit box: the library file last read
    kLibPage,            // "Material From No.: %d"
    kLibSelect = 1710,   // + row: "Select"
    kLibName = 1720,     // + row: the name
    kLibUp = 1730,       // "&Up"
    kLibDown,            // "&Down"
    kLibModify,          // "&Modify"
    kLibAddToModel,      // "&Add to Model"
    kLibComment,         // "&Comment"
    kLibLoad,            // "&Load"
    kLibSave,            // "&Save"
};

constexpr int kLibraryRows = 10;

class MaterialLibraryForm : public Form {
public:
    // opener: the material dialog whose Library button opened this one.
    MaterialLibraryForm(MaterialLibrary& library, MaterialPropertyForm& opener)
        : m_library(library), m_opener(opener) {}

    int DialogId() const override { return 143; }
    std::string Title() const override { return "Material Library"; }
    unsigned HelpId() const override { return 0x10000 + 32825; }
    void BindFields(FieldTable& table) override;
    void OnInit() override { LoadExchange(); }
    // The page's names and marks into the library.
    FormResult OnOk() override;
    FormResult OnButton(int control, DialogLauncher& launcher) override;
    // The dialog has no Cancel button; Escape closes it without the page.
    bool IsShown(int control) const override { return control != ButtonCancel; }

    // The page from the library, and back.
    void LoadExchange();
    void SaveExchange();

    std::string m_strFileName;
    std::string m_strPage;
    int m_nSelect[kLibraryRows] = {};
    std::string m_strName[kLibraryRows];

private:
    void AddToModel();
    void Load(DialogLauncher& launcher);
    void Save();
    MaterialLibrary& m_library;
    MaterialPropertyForm& m_opener;
};

} // namespace dialogs
