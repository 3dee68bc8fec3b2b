/*
 * Holds the program's one material list and moves it between memory and library files. A read
 * fills a separate list through ReadMaterialLibrary and hands its array to m_items unless the file
 * was refused; the path is recorded under that same condition. A write goes through a replacing
 * file, which is told at the end whether the content was written. Failure texts stay in
 * m_strMessage after they are shown. The page start is kept a multiple of ten inside the list and
 * doubles as the list's current index.
 */
#include "dialogs/MaterialLibrary.h"

#include "dialogs/CommentForm.h"
#include "dialogs/DialogLauncher.h"
#include "model/ItemListOps.h"
#include "model/TextIo.h"
#include "platform/Paths.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <algorithm>

namespace dialogs {

MaterialLibrary::MaterialLibrary() : m_items(kLibraryCapacity) {
    m_items.Alloc();
}

void MaterialLibrary::Show(const std::string& text, unsigned type, const char* title) {
    platform::Ui().MessageBox(text, type, 0, title);
}

int MaterialLibrary::ReadLibrary(std::FILE* stream, const std::string& path,
                                 DialogLauncher& launcher) {
    bool replaced = false;
    return Read(stream, path, launcher, replaced);
}

// A refused file gives 0 with `replaced` false, a broken one 0 with `replaced` true, a whole one
// 1. The return value alone therefore does not tell whether the list changed.
int MaterialLibrary::Read(std::FILE* stream, const std::string& path, DialogLauncher& launcher,
                          bool& replaced) {
    replaced = false;
    m_strMessage.clear();
    MaterialList fresh(kLibraryCapacity);
    if (!fresh.Alloc()) {
        m_strMessage = item_list::kNoMemory;
        Show(m_strMessage, platform::MsgOk, "Info");
        return 0;
    }
    std::string comment;
    float version = m_fFileVersion;
    const LibraryRead read =
        ReadMaterialLibrary(stream, path, fresh, comment, version, m_strMessage);
    // Declining a newer version is a refusal with an empty message, so no second box follows the
    // user's answer.
    if (read == LibraryRead::Refused) {
        if (!m_strMessage.empty()) Show(m_strMessage, platform::MsgOk, "Info");
        return 0;
    }
    // The new list replaces the old one in place: the library's list stays
    // the same object for whoever holds it.
    m_items.Adopt(fresh.m_pItems, fresh.m_nCapacity, fresh.m_nCount, 0);
    // The array now belongs to m_items; `fresh` must let go of it before it is destroyed at the
    // end of this method.
    fresh.m_pItems = nullptr;
    replaced = true;
    m_strComment = comment;
    m_fFileVersion = version;
    m_nPageStart = 0;
    if (!m_strMessage.empty()) Show(m_strMessage, platform::MsgOk, "Info");
    if (read == LibraryRead::Broken) return 0;
    if (IsAutoDisplayComment(m_strComment)) {
        CommentForm form(m_strComment, 32855);
        if (launcher.Run(form) == ButtonOk) m_strComment = form.m_strText;
    }
    return 1;
}

int MaterialLibrary::ReadLibraryFile(const std::string& path, DialogLauncher& launcher) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        m_strMessage = "Unable to open file '" + path + "'.";
        Show(m_strMessage, platform::MsgIconExclamation, "");
        return 0;
    }
    bool replaced = false;
    const int ok = Read(f, path, launcher, replaced);
    std::fclose(f);
    if (replaced) m_strFileName = path;
    return ok;
}

int MaterialLibrary::WriteLibraryFile(const std::string& path) {
    platform::WaitCursor wait;
    platform::ReplacingFile out;
    if (!out.Open(path)) {
        m_strMessage = "Unable to open file '" + path + "'.";
        Show(m_strMessage, platform::MsgIconExclamation, "");
        return 0;
    }
    // The writer sets its version argument before anything is written, so it gets a copy; the
    // member changes only after Finish has succeeded.
    float version = m_fFileVersion;
    const int written = WriteMaterialLibrary(out.Stream(), m_items, m_strComment, version);
    if (!out.Finish(written != 0)) {
        m_strMessage = "Unable to write file '" + path + "'.";
        Show(m_strMessage, platform::MsgIconExclamation, "");
        return 0;
    }
    m_fFileVersion = version;
    return 1;
}

void MaterialLibrary::SetPageStart(int start) {
    const int count = m_items.Count();
    // With 25 items the last page starts at 24 / 10 * 10 = 20, so a start of 37 becomes 30 and is
    // then clamped to 20. With 20 items it is 10, not an empty page at 20.
    const int last = count > 0 ? (count - 1) / 10 * 10 : 0;
    m_nPageStart = std::clamp(start / 10 * 10, 0, last);
}

void MaterialLibrary::SetItems(std::int16_t, std::int16_t, std::int16_t) {
    // The list was changed in place; a page beyond its end moves back.
    SetPageStart(m_nPageStart);
}

void MaterialLibrary::GetCounts(std::int16_t& capacity, std::int16_t& count,
                                std::int16_t& current) {
    SetPageStart(m_nPageStart);
    capacity = m_items.m_nCapacity;
    count = static_cast<std::int16_t>(m_items.Count());
    current = static_cast<std::int16_t>(m_nPageStart);
    m_items.m_nCurrent = current;
}

MaterialLibrary& TheMaterialLibrary() {
    static MaterialLibrary library;
    // A static initialiser runs once, so later calls do not overwrite a folder set since then.
    static const bool placed = [] {
        const std::string base = platform::BaseFolder();
        library.m_strFolder = base.empty() ? std::string() : base + "/Library";
        return true;
    }();
    (void)placed;
    return library;
}

} // namespace dialogs
