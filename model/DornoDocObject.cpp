// Loading and saving the document's voxel object.
#include "model/DornoDoc.h"

#include "platform/Ui.h"

#include <cctype>

int CDornoDoc::LoadObject() {
    const std::string& name = m_strObjectFileName;
    if (name.empty()) return 0;
    std::string extension = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != "wid") {
        m_strMessage = "The 3D object must be of WID format.";
        return 0;
    }

    {
        platform::WaitCursor wait;
        // Read into a new volume first: the current object stays until its
        // replacement is complete.
        std::string reason;
        VoxelVolume volume =
            ReadWIDFile(m_WidHeader, name.c_str(), &reason, GetMemoryStatus().Obtainable());
        if (!volume) {
            m_strMessage = "Unable to open file " + name +
                           ". Please use 'Load Geometry' command under Wave -> Geometry menu to "
                           "load a 3D object.";
            if (!reason.empty()) m_strMessage += " " + reason;
            return 0;
        }
        FreeObject();
        m_pObject = volume;
        m_fResX = m_WidHeader.m_fResX;
        m_fResY = m_WidHeader.m_fResY;
        m_fResZ = m_WidHeader.m_fResZ;
        m_nx = m_WidHeader.m_nx;
        m_ny = m_WidHeader.m_ny;
        m_nz = m_WidHeader.m_nz;
    }

    if (ShowObjectSlice(m_nSliceIndex, m_nSliceDir) == 1) {
        UpdateDib();
        UpdateAllViews(nullptr, 'm');
    }
    return 1;
}

int CDornoDoc::SaveObject() {
    if (!m_pObject) return 0;
    int ok = 0;
    std::string reason;
    {
        platform::WaitCursor wait;
        if (m_WidHeader.SetupFromVolume(m_fResX, m_fResY, m_fResZ, m_nx, m_ny, m_nz, m_pObject,
                                        m_bWidRle, m_bWidPack) != 1)
            reason = "The object's sizes cannot be stored in a WID file.";
        else
            ok = SaveWIDFile(m_WidHeader, m_pObject, m_strObjectFileName.c_str(), &reason);
    }
    if (!ok) {
        ReportMessage("Fail to save the object. " + reason, platform::MsgIconExclamation);
        return 0;
    }
    m_bObjectModified = 0;
    return 1;
}

int CDornoDoc::SaveObjectAs(const std::string& path) {
    if (path != m_strObjectFileName) {
        const std::string oldName = m_strObjectFileName;
        // SaveObject takes its target from this member, so the new name goes in first and the old
        // one is put back on failure.
        m_strObjectFileName = path;
        const int result = SaveObject();
        if (result == 1) {
            // The model now names another object file.
            SetModifiedFlag(true);
            m_bObjectModified = 0;
        } else {
            m_strObjectFileName = oldName;
        }
        return result;
    }
    const int result = SaveObject();
    if (result == 1) m_bObjectModified = 0;
    return result;
}
