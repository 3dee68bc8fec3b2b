/*
 * Sets up, empties and closes the document that holds the voxel object, the item lists and the
 * solver arrays. DeleteContents stops the workers before it frees anything they could use, and
 * leaves the document fit for another call. Messages go to the batch log when one is set and
 * otherwise to the user interface; status and progress texts go to their panes and pump messages.
 * Pumping can run other commands in the middle of a long operation, so OnCloseDocument refuses
 * while the document is busy or running.
 */
#include "model/DornoDoc.h"

#include "platform/Ui.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <new>

namespace {
constexpr float kPi = 3.14159265358979f;
// Length of both m_pStarted and m_pWorkerLocks, so an index into either must stay below 8.
constexpr int kWorkerSlots = 8;
bool g_bShowingProgress = false; // re-entry guard shared by all documents
} // namespace

CDornoDoc::CDornoDoc()
    : m_nCropMin{0, 0, 0}, m_nCropMax{-1, -1, -1}, m_nGrayLow(0),
      m_nGrayHigh(254), m_fViewAngle{-kPi / 2, 0.0f, kPi / 2}, m_bShowBox(0), m_n3DStep(1),
      m_fMinLWaveLength(0), m_fMinSWaveLength(0), m_pRunView(nullptr), m_nImageRows(0),
      m_nImageCols(0), m_fImageResX(254), m_fImageResY(254), m_pDib(nullptr), m_bWaveSlice(0),
      m_b3DRendering(0), m_pDisplayImage(nullptr),
      m_pPalette(nullptr), m_pColorTable{nullptr, nullptr, nullptr}, m_bMaterialColors(0),
      m_nDibWidth(1), m_nDibHeight(1), m_strObjectFileName("None"), m_chNextViewKind('m'),
      m_fZoom(1.0f), m_pBatchLog(nullptr), m_fProgramVersion(2.1f), m_fFileVersion(2.1f),
      m_bRunning(0), m_bWorkerExit(0), m_bBusy(0), m_bObjectModified(0), m_nUndoState(-1),
      m_pUndoObject(nullptr), m_pObject(nullptr), m_fResX(254), m_fResY(254), m_fResZ(254), m_nx(1),
      m_ny(1), m_nz(1), m_bWidRle(1), m_bWidPack(1), m_hz(0), m_hy(0), m_hx(0), m_dt(0),
      m_Materials(32), m_pCourantS(nullptr), m_pCourantL(nullptr),
      m_nInfiniteBCIndex(0), m_pFaceMap{}, m_pFaceWork{}, m_fInfiniteFactor(1.0f),
      m_BoundaryConditions(32), m_strUserFile1("User1.wtf"), m_strUserFile2("User2.wtf"),
      m_Sources(32), m_ElectrodePairs(128), m_Electrodes(128), m_Receivers(32),
      m_fTimeStepScale(1.0f), m_fMaxFreq(1.0e6f), m_fMinWaveLength(0.001f), m_fDuration(1.0e-5f),
      m_nDispFreq(1), m_nSaveFreq(0), m_nPointPerCycle(10), m_strDispType("U, V and W"),
      m_fDispScale(1.0f), m_nInterfaceBright(63), m_nSourceSlots(32), m_nDumpFirst(0),
      m_nDumpLast(0), m_nDumpInterval(0), m_pSourceWork{}, m_U(nullptr), m_V(nullptr), m_W(nullptr),
      m_Um(nullptr), m_Vm(nullptr), m_Wm(nullptr), m_Up(nullptr), m_Vp(nullptr), m_Wp(nullptr),
      m_nK(1), m_nJ(1), m_nI(1), m_pNodeFlags(nullptr), m_pCoefIndex(nullptr), m_nTotalSteps(2500),
      m_pCoefU(nullptr), m_pCoefV(nullptr), m_pCoefW(nullptr), m_pPotential(nullptr),
      m_nCMax(16384), m_nCoefSets(0), m_nStep(0), m_bUserStop(0), m_nThreadTotal(1),
      m_pPlaneClaims(nullptr), m_pStarted(new std::atomic<int>[kWorkerSlots]()),
      m_pWorkerLocks(new std::mutex[kWorkerSlots]), m_bDumpBinary(0), m_nSliceIndex(1),
      m_nSliceDir(3), m_bContrastEnhance(1) {
    // Set in the body, where m_Sources is certainly constructed, whatever the order of the member
    // declarations. A source capacity of 32 gives 64 cache entries.
    m_SignalFiles.m_nCapacity = 2 * m_Sources.m_nCapacity;
}

CDornoDoc::~CDornoDoc() {
    // Windows close first, while the contents their views may draw from still exist.
    if (s_pfnCloseWindows) s_pfnCloseWindows(*this);
    DeleteContents();
    // These two arrays are allocated only in the constructor, so they are freed here and not in
    // DeleteContents, after which the document can still be used.
    delete[] m_pStarted;
    delete[] m_pWorkerLocks;
}

void CDornoDoc::DeleteContents() {
    // No worker may outlive the arrays it sweeps.
    StopWorkerThreads();
    FreeDisplayBitmap();
    FreeObject();
    m_pDisplayImage = Free2DByteArray(m_nImageRows, m_pDisplayImage);
    FreeSolverArrays();

    m_Materials.Free();
    delete[] m_pCourantS;
    delete[] m_pCourantL;
    // Null pointers make a repeated call harmless, such as the one from the destructor after the
    // contents were already deleted.
    m_pCourantS = nullptr;
    m_pCourantL = nullptr;

    FreeFaceMaps();

    m_BoundaryConditions.Free();
    m_User1.Free();
    m_User2.Free();
    m_Sources.Free();
    m_Receivers.Free();
    m_ElectrodePairs.Free();
    m_Electrodes.Free();

    delete[] m_pPlaneClaims;
    m_pPlaneClaims = nullptr;
    m_nPlaneClaimCount = 0;

    // The flags are cleared only now, long after StopWorkerThreads has returned, so a worker's
    // exit request is not withdrawn early.
    m_bRunning = 0;
    m_bWorkerExit = 0;
    m_bUserStop = 0;
    FreeSourceNodeArrays();
    FreeSignalFileCache();
}

int CDornoDoc::OnNewDocument() {
    return DocumentBase::OnNewDocument();
}

int CDornoDoc::OnCloseDocument() {
    // A long operation pumping messages still walks the object.
    if (m_bBusy) return 0;
    if (m_bRunning) {
        ReportMessage("The model is running. Please stop the process first.",
                      platform::MsgIconExclamation | platform::MsgTaskModal | platform::MsgTopMost);
        return 0;
    }
    // Reached only once both refusals are past, so a document that stays open keeps its pane
    // texts.
    platform::Ui().SetStatusPane(platform::PaneStatus, "");
    platform::Ui().SetStatusPane(platform::PaneProgress, "");
    if (s_pfnCloseWindows) s_pfnCloseWindows(*this);
    return DocumentBase::OnCloseDocument();
}

int CDornoDoc::ReportMessage(const std::string& text, unsigned type, unsigned helpId) {
    if (m_pBatchLog) {
        const std::time_t now = std::time(nullptr);
        char stamp[64];
        std::tm local{};
        localtime_r(&now, &local);
        // The 24-character line of ctime(), newline included.
        std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y\n", &local);
        // The stamp ends in a newline, so an entry takes two lines: the time, then the title in
        // brackets and the text.
        std::fprintf(m_pBatchLog, "%s(%s) %s\n", stamp, GetTitle().c_str(), text.c_str());
        // A batch that dies later must still leave its log behind.
        std::fflush(m_pBatchLog);
        // With a log set nobody is asked: every question counts as answered Yes, and type and
        // helpId are not used.
        return platform::AnswerYes;
    }
    platform::MessageBoxHelpId = helpId;
    return platform::Ui().MessageBox(text, type, helpId);
}

void CDornoDoc::ShowStatusText() {
    platform::Ui().SetStatusPane(platform::PaneStatus, m_strStatusText);
    platform::Ui().PumpMessages();
}

void CDornoDoc::ShowProgressText() {
    // Pumping below can lead back here. The nested call returns without showing or pumping, which
    // keeps the recursion from growing.
    if (g_bShowingProgress) return;
    g_bShowingProgress = true;
    platform::Ui().SetStatusPane(platform::PaneProgress, m_strProgressText);
    platform::Ui().PumpMessages();
    g_bShowingProgress = false;
}

void CDornoDoc::PumpMessages() {
    platform::Ui().PumpMessages();
}

int CDornoDoc::GetJobParameters(JobParameterValues& out) const {
    out.timeStepScale = m_fTimeStepScale;
    out.maxFreq = m_fMaxFreq;
    out.minWaveLength = m_fMinWaveLength;
    out.duration = m_fDuration;
    out.dispFreq = m_nDispFreq;
    out.saveFreq = m_nSaveFreq;
    out.dispType = m_strDispType;
    out.dispScale = m_fDispScale;
    out.interfaceBright = m_nInterfaceBright;
    out.pointPerCycle = m_nPointPerCycle;
    out.threadTotal = m_nThreadTotal;
    // Given in units of 1024: the default 16384 becomes 16. A remainder is dropped, so 1500 would
    // read back as 1.
    out.cMaxK = static_cast<unsigned>(m_nCMax) >> 10;
    out.dumpFirst = m_nDumpFirst;
    out.dumpLast = m_nDumpLast;
    out.dumpInterval = m_nDumpInterval;
    return 1;
}

int CDornoDoc::SetJobParameters(const JobParameterValues& in) {
    m_fTimeStepScale = in.timeStepScale;
    m_fMaxFreq = in.maxFreq;
    m_fMinWaveLength = in.minWaveLength;
    m_fDuration = in.duration;
    m_nDispFreq = in.dispFreq;
    m_nSaveFreq = in.saveFreq;
    m_strDispType = in.dispType;
    m_fDispScale = in.dispScale;
    m_nInterfaceBright = in.interfaceBright;
    m_nPointPerCycle = in.pointPerCycle;
    m_nThreadTotal = in.threadTotal;
    // The smallest capacity is 1024; the product is taken in unsigned
    // arithmetic so a huge value cannot overflow a signed int.
    const unsigned k = in.cMaxK == 0 ? 1u : in.cMaxK;
    // The inverse of the shift in GetJobParameters: 16 gives 16384, and 0 has been raised to 1,
    // giving 1024.
    m_nCMax = static_cast<int>(k * 1024u);
    m_nDumpFirst = in.dumpFirst;
    m_nDumpLast = in.dumpLast;
    m_nDumpInterval = in.dumpInterval;
    // Marks the document modified even when the values equal the old ones.
    SetModifiedFlag();
    return 1;
}

void CDornoDoc::SetComment(const std::string& text) {
    m_strComment = text;
    SetModifiedFlag();
}

int CDornoDoc::FormatObjectSize() {
    if (!m_pObject) {
        // The size shares the progress text, so without an object that text is emptied;
        // ShowProgressText has to be called to display it.
        m_strProgressText.clear();
        return 1;
    }
    char buf[160];
    // Resolutions are in voxels per inch, and an inch is 25.4 mm: 300 voxels at 254 give 30.00 mm.
    std::snprintf(buf, sizeof buf, "X=%.2f,Y=%.2f,Z=%.2f(mm)", m_nx * 25.4 / m_fResX,
                  m_ny * 25.4 / m_fResY, m_nz * 25.4 / m_fResZ);
    m_strProgressText = buf;
    return 1;
}

const char* CDornoDoc::GetMaterialNameOfGray(std::uint8_t gray) {
    // Tested before the list, so a material stored with gray 255 is never named here.
    if (gray == 255) return "Vacuum";
    const int count = m_Materials.Count();
    for (int i = 0; i < count; ++i) {
        if (m_Materials[i].m_nGrayLevel == gray) {
            // The name is copied into a member so that the returned pointer does not depend on the
            // list. The next match overwrites it, so callers should not keep the pointer. With
            // duplicate gray levels the first material wins.
            m_strGrayName = m_Materials[i].m_strName;
            return m_strGrayName.c_str();
        }
    }
    return "Undefined";
}

void CDornoDoc::FreeObject() {
    // The helper gets the current dimensions, so the object must be freed before m_nx, m_ny or
    // m_nz change.
    m_pObject = Free3DByteArray(m_nx, m_ny, m_nz, m_pObject);
    FreeUndo();
}

int CDornoDoc::HasViewOfKind(char kind) const {
    for (const platform::View* v : GetViews())
        if (v->GetViewKind() == kind) return 1;
    return 0;
}

int CDornoDoc::OpenViewOfKind(char kind) {
    if (HasViewOfKind(kind)) return 0;
    const char saved = m_chNextViewKind;
    // OpenNewView takes only the document, so the wanted kind travels through this member. The
    // previous value is put back afterwards, so later views open as before.
    m_chNextViewKind = kind;
    platform::Ui().OpenNewView(*this);
    m_chNextViewKind = saved;
    return 1;
}
