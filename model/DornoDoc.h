// CDornoDoc: one open model. It owns every datum of the model (voxel object,
// item lists, job parameters, comment, user waveforms), the state of a run
// (grid, node arrays, coefficient tables, worker bookkeeping, time step) and
// the display state that its views share.
//
// The class is declared here in one piece; its members are defined in the
// folder of the layer that gives them their meaning:
//   model/   document core, item lists, model file, time functions, voxel object
//   engine/  model check, run preparation, kernels, time step, run loop
//   app/     display image and bitmap, 3-D rendering, viewer settings
//   tools/   geometry tools (undo, edits, shapes, size, geometry files),
//            imports, measurements, X-ray projection, research commands
// Operations that can fail return 1 on success and 0 on failure, leaving
// their one text in m_strMessage.
#pragma once

#include "engine/Coefficients.h"
#include "engine/CombinationKeys.h"
#include "engine/NodeField.h"
#include "engine/ReceiverFiles.h"
#include "model/BoundaryCondition.h"
#include "model/Electrode.h"
#include "model/ElectrodePair.h"
#include "model/ItemList.h"
#include "model/MaterialProperty.h"
#include "model/PlotData.h"
#include "model/Receiver.h"
#include "model/Rotate.h"
#include "model/Source.h"
#include "model/VoxelVolume.h"
#include "model/WaveformTable.h"
#include "model/WidHeader.h"
#include "platform/Canvas.h"
#include "platform/DocumentBase.h"
#include "platform/MemoryStatus.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// The fifteen job parameters that the job-parameter dialog edits together,
// in the order of CDornoDoc::GetJobParameters and SetJobParameters.
struct LineMeasurement; // tools/LineMeasurement.h

struct JobParameterValues {
    float timeStepScale = 0;
    float maxFreq = 0;
    float minWaveLength = 0;
    float duration = 0;
    short dispFreq = 0;
    short saveFreq = 0;
    std::string dispType;
    float dispScale = 0;
    std::uint8_t interfaceBright = 0;
    short pointPerCycle = 0;
    short threadTotal = 0;
    unsigned cMaxK = 0; // CMax in units of 1024
    int dumpFirst = 0;
    int dumpLast = 0;
    int dumpInterval = 0;
};

class CDornoDoc : public platform::DocumentBase {
public:
    CDornoDoc();
    ~CDornoDoc() override;

    // ---- Document core (model/DornoDoc.cpp) --------------------------------
    void DeleteContents() override;
    int OnNewDocument() override;
    int OnCloseDocument() override;

    // Shows a message or asks a question (type: platform::MessageType). In a
    // batch the text goes to the log and the answer is Yes (6).
    int ReportMessage(const std::string& text, unsigned type, unsigned helpId = 0);
    void ShowStatusText();
    void ShowProgressText();
    void PumpMessages();

    int GetJobParameters(JobParameterValues& out) const;
    int SetJobParameters(const JobParameterValues& in);
    void SetComment(const std::string& text);
    int FormatObjectSize();
    const char* GetMaterialNameOfGray(std::uint8_t gray);
    int IsObjectEmpty() const { return m_pObject == nullptr ? 1 : 0; }
    int IsObjectUnsaved() const { return m_strObjectFileName == "None" ? 1 : 0; }
    void FreeObject();
    int HasViewOfKind(char kind) const;
    int OpenViewOfKind(char kind);

    // ---- Item lists (model/DornoDocItemLists.cpp) ---------------------------
    int AllocMaterialList();
    int AllocBoundaryConditionList();
    int AllocSourceList();
    int AllocReceiverList();
    int AddBoundaryCondition(const CBoundaryCondition& item);
    int AddSource(const CSource& item);
    int AddReceiver(const CReceiver& item);
    int ModifyBoundaryCondition(const CBoundaryCondition& item);
    int ModifySource(const CSource& item);
    int ModifyReceiver(CReceiver& item); // clears item's output file when it is taken
    int DeleteBoundaryCondition(const std::string& name);
    int DeleteSource(const std::string& name);
    int DeleteReceiver(const std::string& name);
    int NextBoundaryCondition();
    int NextSource();
    int NextReceiver();
    int PreviousBoundaryCondition();
    int PreviousSource();
    int PreviousReceiver();
    int GetCurrentBoundaryCondition(CBoundaryCondition& out);
    int GetCurrentSource(CSource& out);
    int GetCurrentReceiver(CReceiver& out);
    CReceiver* FindReceiver(const std::string& name);
    int GetMaterialCounts(std::int16_t& capacity, std::int16_t& count, std::int16_t& current) const;
    // Takes over an array of capacity constructed records as the material list.
    int SetMaterialList(CMaterialProperty** items, std::int16_t capacity, std::int16_t count,
                        std::int16_t current);

    // ---- Electrode and electrode-pair lists (model/DornoDocElectrodes.cpp) ---
    int AllocElectrodeList();
    int AllocElectrodePairList();
    int AddElectrode(const CElectrode& electrode);
    int AddElectrodePair(const CElectrodePair& pair);
    int ModifyElectrode(const CElectrode& electrode);
    int ModifyElectrodePair(const CElectrodePair& pair);
    int DeleteElectrode(const std::string& name);
    int DeleteElectrodePair(const std::string& name);
    int NextElectrode();
    int NextElectrodePair();
    int PreviousElectrode();
    int PreviousElectrodePair();
    int GetCurrentElectrode(CElectrode& out);
    int GetCurrentElectrodePair(CElectrodePair& out);

    // ---- Model file (model/DornoDocModelFile.cpp) ---------------------------
    int OnOpenDocument(const std::string& path) override;
    int OnSaveDocument(const std::string& path) override;
    int ReadModelFile(const std::string& path);
    int WriteModelFile(std::FILE* stream);
    int WriteCommentSection(std::FILE* stream);
    int ReadCommentSection(std::FILE* stream);
    int WriteMaterialSection(std::FILE* stream);
    int WriteBoundaryConditionSection(std::FILE* stream);
    int WriteSourceSection(std::FILE* stream);
    int WriteReceiverSection(std::FILE* stream);
    // Section readers return 1 at their end keyword or at another section's
    // keyword (then left in `met`), 0 at the end of the file.
    int ReadMaterialSection(std::FILE* stream, const char* endKeyword, std::string& met);
    int ReadBoundaryConditionSection(std::FILE* stream, const char* endKeyword, std::string& met);
    int ReadSourceSection(std::FILE* stream, const char* endKeyword, std::string& met);
    int ReadReceiverSection(std::FILE* stream, const char* endKeyword, std::string& met);
    int IsSectionKeyword(const char* text) const;
    int IsItemStart(std::string& line) const;
    // Returns the token length plus 1, or -1 at the end of the file.
    static int ReadToken(std::FILE* stream, char* buffer, int capacity);

private:
    template <class T>
    int ReadItemSection(std::FILE* stream, ItemList<T>& list, const char* endKeyword,
                        std::string& met);
    template <class T> int WriteItemSection(std::FILE* stream, ItemList<T>& list);
    void ResetJobParametersForRead();
    // 1 at the section's end, 0 at the end of the file, -1 at a value that
    // is not a number (the text in m_strMessage).
    int ReadJobParameterSection(std::FILE* stream);
    int ReadGeometrySection(std::FILE* stream);
    static int SkipToKeyword(std::FILE* stream, const char* keyword);
    void OfferToSaveModifiedObject();
    std::string m_strItemError; // why the last item record could not be read

public:
    // ---- Comment shown after reading (model/DornoDocModelFile.cpp) ----------
    // How a model whose comment begins with "<AutoDisplay>" shows it once
    // it has been read (not during a batch): the desktop sets the comment
    // dialog here. Without a viewer the comment is not shown.
    using CommentViewer = std::function<void(CDornoDoc& doc)>;
    static void SetAutoDisplayCommentViewer(CommentViewer viewer);

    // ---- Voxel object (model/DornoDocObject.cpp) ----------------------------
    int LoadObject();
    int SaveObject();
    int SaveObjectAs(const std::string& path);

    // ---- Time functions and waveform files (model/DornoDocTimeFunctions.cpp,
    //      cache in model/DornoDocSignalFiles.cpp) ----------------------------
    // Text of a time function (see model/TimeFunction.h). Parsing cuts the
    // spec to its name: callers that keep the full text pass a copy.
    static int ParseTimeFunctionSpec(std::string& spec, int& count, double params[5],
                                     float duration);
    static void GetTimeFunctionDefaults(std::string& name, int& count, double params[5],
                                        float duration);
    static int AppendTimeFunctionParams(std::string& spec, int count, const double params[5]);
    // Value at step * dt of the signal that starts at `delay` and lasts
    // `duration` seconds ("Sine Continuous" does not end).
    float TimeFunctionValue(int step, float dt, float delay, float duration,
                            const std::string& spec);
    float EvaluateTimeFunction(int step, float dt, float delay, float duration, std::string spec);
    // Through the program-wide one-entry memos, keyed by the step: reset = 1
    // clears the memo (returns 0) before the signals of another item.
    float LongitudinalSignalAt(int step, float dt, float delay, float duration,
                               const std::string& spec, int reset);
    float ShearSignalAt(int step, float dt, float delay, float duration, const std::string& spec,
                        int reset);
    // User waveform files (.wtf): type 1 fills m_User1, type 2 m_User2.
    int ReadUserTimeFunctionFile(short type, const std::string& path);
    int LoadUserTimeFunction(short& type, const std::string& name, std::string& path);
    // Loads User1 or User2 when either spec of one item names it.
    int LoadUserTimeFunctionsOfItem(const std::string& longitudinalSpec,
                                    const std::string& shearSpec);
    // Loads the user waveforms that boundary conditions and sources name;
    // 0 at the first that fails.
    int LoadUserTimeFunctionsInUse();
    int AllocSignalFileCache();
    void FreeSignalFileCache();
    // p1 x the waveform of a "File<path>" name at t' / duration, reading the
    // file into the cache on first use.
    float SignalFileValue(const std::string& name, double amplitude, float tPrime, float duration,
                          float dt);

    // ---- Solver arrays (engine/DornoDocSolverArrays.cpp) ---------------------
    void FreeSolverArrays();
    void FreeFaceMaps();
    void FreeSourceNodeArrays();

    // ---- Interface coefficient sets (engine/Coefficients.cpp) ----------------
    // Fill the 25 (50 viscoelastic) values of an interface set, and with the
    // potential flag the potential terms behind them. The spacings are given
    // in the order of the component's axes, as for the homogeneous sets; the
    // cells in the order of CellConstants.
    static int ComputeInterfaceCoefficientsU(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential);
    static int ComputeInterfaceCoefficientsV(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential);
    static int ComputeInterfaceCoefficientsW(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential);
    static int ComputeViscoInterfaceCoefficientsU(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential);
    static int ComputeViscoInterfaceCoefficientsV(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential);
    static int ComputeViscoInterfaceCoefficientsW(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential);

    // ---- Stability limit of the time step (engine/DornoDocStability.cpp) -----
    // The given time step, lowered where the model's update would not be
    // stable with it.
    float LimitTimeStepForStability(float dt);

    // ---- Worker threads (engine/DornoDocWorkers.cpp) --------------------------
    // start = 1 (end of run preparation): allocates the plane claims and
    // starts workers 1 to ThreadTotal - 1, each waiting for its first sweep.
    // start = 0 (every step): restarts a worker that has ended, then
    // releases every worker into the step's sweep. 1, or 0 with a text.
    int StartWorkerThreads(int start);
    // Ends and joins every worker of the run; returns when none is left.
    void StopWorkerThreads();
    // The body of worker `index` (1 to 7): sweeps once per release until told
    // to end; -1 at once for a null document, an index out of range or a
    // worker of that index that is already running, else 0 when it ends.
    static int SolverThreadProc(CDornoDoc* doc, int index);
    // Sweeping threads of the run: ThreadTotal capped to 1..8.
    int SweepThreadCount() const;
    // Row bands per z-plane that the sweep of a grid of I x J x K cells on
    // `threads` threads shares out (1 to J + 1).
    static int SweepBandCount(int I, int J, int K, int threads);

    // ---- Time step (engine/DornoDocTimeStep.cpp) -------------------------------
    // One whole step: sweep on every thread, absorbing faces, excitation,
    // rotation of the time levels. 1, or 0 when a worker failed to start or
    // the excitation failed (its text already reported).
    int TimeStep();
    // The sweep of one thread over the planes it claims; index 0 is the
    // user-interface thread, which also pumps messages. Returns 1.
    int StepWorker(int index);
    // Planes between two message pumps of the user-interface thread's sweep.
    static int PumpInterval(int I, int J);
    // Whether the sweep may write the next level over the previous one: no
    // node is damped (a damped node reads its neighbours' previous values)
    // and no receiver samples acceleration (which reads the level before the
    // previous one after the step).
    bool NextLevelCanReplacePrevious() const;
    // Set by run preparation from NextLevelCanReplacePrevious(). While it is
    // set, each step first exchanges the previous and next buffers, so the
    // sweep reads the previous values from the buffer it writes the next
    // ones to: a node update then reads and writes the same cache lines,
    // which saves the memory read that writing a line fetches first.
    int m_bNextOverPrevious = 0;

    // ---- Absorbing faces (engine/DornoDocAbsorbingFaces.cpp) --------------------
    // Writes the next level of the absorbing faces from the current one. 1.
    int ApplyAbsorbingFaces();

private:
    // Waits until no released worker is inside its sweep; withdraws the
    // releases that no worker has taken up yet.
    void WaitForWorkers();
    // Starts worker `index` and waits until it runs; 0 when it cannot start.
    int LaunchWorker(int index);
    std::thread m_WorkerThreads[8];            // handle of worker i, i = 1..7
    std::condition_variable m_WorkerSignal[8]; // state changes of worker i
    int m_nWorkerState[8] = {};                // guarded by m_pWorkerLocks[i]
    int m_nRunThreads = 1;                     // sweeping threads of this run
    int m_nPlaneClaimCount = 0;                // entries of m_pPlaneClaims
    // The sweep's units are row bands of the z-planes, band by band, each
    // band's planes in z order: m_pPlaneClaims[b * (K + 1) + z] claims band b
    // of plane z, so entries 0 to K are the first band of every plane.
    int m_nSweepBands = 1;

public:
    // ---- Footprints of the grid objects (engine/DornoDocGridObjects.cpp) -----
    // Rebuilds the node lists of every item and the hold bits of the node
    // flag map. The material index map (K x J x I cells, 255 vacuum) is given
    // by run preparation; without it (during a run) receivers and the cell
    // materials of pressure sources stay as they are. Step 0 reactivates
    // every item first. 1, or 0 with a text in m_strMessage.
    int InitGridObjects(int step, float dt, std::uint8_t*** materialMap);
    // Sets every boundary condition and every source active.
    void ReactivateItems();
    // 1 when the node at `node` (metres) lies inside the quadrilateral of the
    // four corners, which are first snapped onto a domain face less than a
    // spacing away.
    static int IsNodeInQuadrilateral(const float node[3], float lengthX, float lengthY,
                                     float lengthZ, float hx, float hy, float hz,
                                     const float corners[4][3]);

    // ---- Run preparation (engine/DornoDocRunPreparation.cpp) -----------------
    // Turns the checked model into the solver's data; 1 when it is ready to
    // step. On 0 every solver array is released again and the text is in
    // m_strMessage.
    int PrepareRun();
    // Material index per grid cell (K x J x I bytes, 255 = vacuum), released
    // by the caller with Free3DByteArray(m_nI, m_nJ, m_nK, map); null with a text.
    VoxelVolume BuildMaterialIndexMap();
    VoxelVolume BuildRegionMap(int nx, int ny, int nz, float resX, float resY, float resZ,
                               const std::uint8_t grayToMaterial[256], VoxelVolume object, float hx,
                               float hy, float hz, int& I, int& J, int& K);
    int AllocNodeArrays();
    static NodeField AllocNodeField(int I, int J, int K); // every value 1e-20
    static NodeField FreeNodeField(NodeField field);      // returns null
    int AllocSourceNodeArrays();

    // ---- Coefficient index and tables (engine/DornoDocCoefficientIndex.cpp) --
    int CreateIndex(VoxelVolume map);
    // Gives node (x, y, z) the interface set of its key, adding the set when
    // the key is new; 0 with a text when the tables are full or memory is short.
    int FindOrAddCoefficientSet(int x, int y, int z, std::uint64_t key, CombinationKeyTable& table);
    // The set number stored with the key, or the table's count when absent.
    static int FindCombinationKey(std::uint64_t key, const CombinationKeyTable& table);
    // Inserts an absent key with set number = count, keeping the order; 0
    // when the table is full.
    static int InsertCombinationKey(std::uint64_t key, CombinationKeyTable& table);
    // Coefficient indices below this value are usable; it never exceeds the
    // void index 0xFFFF.
    int CoefficientIndexLimit() const;

    // ---- Absorbing-face maps (engine/DornoDocFaceMaps.cpp) ---------------------
    int BuildFaceMaps(VoxelVolume map);
    // Length of each face work array: the nodes of the largest grid face.
    static std::int64_t FaceWorkLength(int I, int J, int K);

    int m_nCoefTableLength = 0; // entries of m_pCoefU, m_pCoefV, m_pCoefW as allocated
    int m_bPreparing = 0;       // PrepareRun is under way

    // ---- Absorbing-face update (engine/DornoDocAbsorbingFaces.cpp) -----------
    // Per absorbing face, the mean Courant numbers of its nodes (all cL, then
    // all cS), worked out at the first update from the face map and the
    // materials' Courant numbers; discarded when either changes (the face
    // maps are freed or the model check writes the Courant numbers).
    float* m_pFaceCourant[6] = {};
    void DiscardFaceCourant();

private:
    // ---- Steps of run preparation done elsewhere (engine/DornoDocRunChecks.cpp)
    int RunCheckModel();
    int RunCheckMemory();
    int RunInitGridObjects(std::uint8_t*** map);

public:
    // ---- Model check, grid and time step (engine/DornoDocModelCheck.cpp) -------
    // Checks that the model can run and derives the grid, the time step, the
    // step count, the wavelengths and the Courant numbers; checkItems = 1 also
    // runs CheckSourcesAndReceivers. 1 with the summary in m_strMessage.
    int CheckModel(int checkItems);
    // h = MinWaveLength / PointPerCycle and the cell counts I, J, K. 0 (with
    // its text) when h is not a positive number or an axis gets no cell or
    // more cells than an int can count.
    int ComputeGridSize();
    // Pre-run checks of sources and receivers; notes are lines shown with the
    // warnings when there is no error.
    int CheckSourcesAndReceivers(const std::string& notes = std::string());
    // Bytes the node arrays of a run need (saturated at the int64 range).
    std::int64_t GetModelMemoryBytes() const;
    // Bytes the whole run needs: the node arrays, the coefficient tables,
    // the absorbing faces and the receiver curves (CheckMemory's need).
    std::int64_t GetRunMemoryBytes() const;
    int CheckMemory(int probe);
    // The system's available memory (tests substitute their own).
    virtual platform::MemoryStatus GetMemoryStatus();
    // Kilobytes of needKb that could not be obtained; 0 when all were.
    virtual std::int64_t ProbeFreeMemory(std::int64_t needKb);
    int CheckRigidBodyMotion();
    int CheckReceiverFileOverwrite();
    float GetVoxelsPerCell() const;

    // ---- Array time delay of a source (engine/DornoDocArrayTimeDelay.cpp) -----
    // Front and back delays (seconds) of the source's delay law; keepMessage
    // = 1 leaves their text in m_strMessage. Sets the source's wave speeds
    // and time step for an array source.
    int ComputeArrayTimeDelay(CSource& source, float& front, float& back, int keepMessage);

    // ---- Excitation of a time step (engine/DornoDocExcitation.cpp) -----------
    // Holds the boundary conditions and drives the sources on the next time
    // level after the sweep, records each active source's signal into the
    // receiver plot and rebuilds the footprints when items are released. 1,
    // or 0 with a text in m_strMessage; a failure that repeats in later steps
    // of the same run returns 0 with an empty text, so it is reported once.
    int ApplyExcitation();
    std::string m_strExcitationFailure; // the text of this run's last failure

    // ---- Receiver sampling and output files (engine/DornoDocReceivers.cpp) ----
    // Opens the output file of every receiver that names one (emptied, or
    // appended to for a restarted run), locked for the run (flock), and the
    // channel sums. Refuses, before any file is emptied, two receivers
    // writing to one file, a file that cannot be created and a file that
    // another run holds: 0 with the text, no file open, none created.
    int OpenReceiverFiles(int restart);
    // The receiver curves of the run: electrodes + 2 x (sources + electrode
    // pairs + receivers) curves of m_nTotalSteps + 1 points, with legends
    // and positions. 1, or 0 with a text when memory is short.
    int SetUpReceiverPlot();
    // Samples receiver i at m_nStep: one line to file (when given and the
    // blanking time is reached) and points 2i and 2i+1 of m_PlotReceiver.
    // 0 only for a receiver index out of range or without node arrays.
    int SampleReceiver(std::FILE* file, int i);
    // Samples every receiver with its open file. Returns 0, with the text in
    // m_strMessage, in the step in which a write first fails: the run must
    // end. The failed file is closed and not written again.
    int SampleReceivers();
    // Flushes and closes every file. 0 with the text when output was lost
    // during the run (a failed write, flush or close), else 1.
    int CloseReceiverFiles();
    // Strains exx, eyy, ezz, exy, eyz, exz at a node of the newest level; 0
    // when the node lies outside the grid of nx x ny x nz nodes.
    static int NodeStrain(NodeField U, NodeField V, NodeField W, int nodesX, int nodesY, int nodesZ,
                          int x, int y, int z, float hx, float hy, float hz, float strain[6]);
    // Stresses sxx, syy, szz, sxy, syz, sxz from the six strains.
    static void IsotropicStress(const float strain[6], float lambda, float mu, float stress[6]);
    // c holds C11 C12 C13 C22 C23 C33 C44 C55 C66.
    static void OrthotropicStress(const float strain[6], const float c[9], float scale,
                                  float stress[6]);
    // Normal stress n.sigma.n and shear stress s.sigma.n.
    static void ProjectTraction(const float stress[6], const float n[3], const float s[3],
                                float& normal, float& shear);

    ReceiverOutputFiles m_ReceiverFiles; // the run's receiver files and channel sums

    // ---- Run loop (engine/DornoDocRunLoop.cpp) ---------------------------------
    // restart 0: a fresh run; 1: a run continued from a restart file that the
    // user picks. 1 when the loop ran to its end or until the user stopped it;
    // 0 when it did not start or a failure ended it. A failure met during the
    // loop has been shown already; a text left in m_strMessage is the
    // caller's to show.
    int Run(int restart);
    // Runs the model as a batch job; the text of a run that returned 0 goes
    // to the log. Returns Run's result (0 when nothing was run).
    int RunFromBatch();

private:
    // The loop from the restart load to the last step; 0 when a failure
    // ended it (shown already).
    int RunSteps(int restart);
    // Restart load before the first step: 1 when a file was loaded.
    int LoadRestartFileForRun();
    // The restart question after the user's stop.
    void OfferRestartFile();
    // Closes files, stops the workers, frees the solver arrays; 0 when
    // receiver output was lost (its text in m_strMessage).
    int CleanUpRun();

public:
    // ---- Restart files (engine/DornoDocRestart.cpp) ----------------------------
    // The state of a run at m_nStep: header text up to byte 1024, then the
    // grid, the receiver curves, the nine node arrays and the array
    // receivers' delay lines, little-endian. 1, or 0 with a text.
    int SaveRestartFile(const std::string& path);
    // Restores that state into a prepared run of the same model and job;
    // 1 and m_nStep = stored step + 1, or 0 with a text.
    int LoadRestartFile(const std::string& path);

    // ---- Displacement dumps (engine/DornoDocDumps.cpp) -------------------------
    // Writes U, V, W (component 'm': Um, Vm, Wm) of every node, binary or as
    // text lines. 1, or 0 with "Unable to save file '%s'.".
    int DumpDisplacement(const std::string& path, char component, int binary);
    // The scheduled dump of a step: DumpFrameDir/<title>S<step>.frm.
    std::string ScheduledDumpPath(int step) const;
    // The folder of scheduled dumps (the directory setting DumpFrameDir);
    // empty: the current folder.
    static void SetDumpFrameDir(const std::string& folder);
    static std::string GetDumpFrameDir();

    // ---- Wave-field gray levels and playback frames (engine/DornoDocFrames.cpp)
    // Gray level 0..255 of node (x, y, z) of the fields (see m_strDispType,
    // m_fDispScale, m_bContrastEnhance, m_nInterfaceBright); held and void
    // nodes are 255. Keeps the automatic scale's maxima per step.
    std::uint8_t DisplacementToGray(NodeField U, NodeField V, NodeField W, int x, int y, int z);
    // A WID file of one gray level per grid node. 1, or 0 with a text.
    int SaveWaveFieldAsObject(const std::string& path);
    // Replaces the voxel object by frame n (-1: the object file) once that
    // has been read; 1, or 0 with the object unchanged.
    int LoadPlaybackFrame(int n);
    // <model path without its extension>#<step>.WID; empty without a path.
    std::string PlaybackFrameName(int step) const;
    // The wave field's gray levels on a slice into the display image.
    // 1, or 0 when the image cannot be allocated.
    int ExtractWaveSlice(NodeField U, NodeField V, NodeField W, int nodesX, int nodesY, int nodesZ,
                         int sliceIndex, int sliceDir);
    int ShowWaveSlice(int sliceIndex, int sliceDir);

    int m_nGrayStep = -1;           // m_nStep at the last DisplacementToGray
    float m_fGrayRunningMax = 0.0f; // largest value of this step so far
    float m_fGrayFrameMax = 0.0f;   // largest value of the last step (automatic scale)

    // ---- Display image and bitmap (app/DornoDocDisplay.cpp) -------------------
    // The given image when it exists with the recorded size equal to the
    // requested one; else frees it (with the recorded row count), records the
    // new size and allocates rows x columns bytes (contents undefined). Null,
    // with nothing allocated, when memory is short. The caller stores the
    // result in m_pDisplayImage.
    std::uint8_t** ReallocDisplayImage(std::uint8_t** image, int columns, int rows);
    static std::uint8_t** Free2DByteArray(int rows, std::uint8_t** image);
    // The pixel at (column, row), or -1 without an image or outside it.
    int GetDisplayPixel(int column, int row) const;
    // Width and height of the image in metres (a wave-field slice's pixels
    // are nodes: one fewer spacing than pixels).
    float GetDisplayWidth() const;
    float GetDisplayHeight() const;
    // Cuts slice `sliceIndex` (clamped to the volume) normal to x (1), y (2)
    // or z (3, also any other direction) into the display image. 1, or 0
    // without a volume, with an axis of no voxels or when memory is short.
    int ExtractObjectSlice(VoxelVolume volume, int nx, int ny, int nz, int sliceIndex,
                           int sliceDir);
    int ShowObjectSlice(int sliceIndex, int sliceDir);
    // The material colour tables: identity, then each material's gray level
    // in its item colour. 1.
    int BuildMaterialColorTable();
    // Rebuilds the bitmap and palette from the image (coloured by material
    // while the display kind is "MaterialProperties"). 1 when a bitmap was
    // made; 0 without an image, for one too large ("DIB is too large") or
    // when memory is short.
    int UpdateDib();
    void BuildDibPalette();
    // Frees the bitmap, the palette and the colour tables.
    void FreeDisplayBitmap();
    // The image as an 8-bit gray PCX file; 1, or 0 without an image or when
    // the file cannot be written.
    int ExportDisplayImagePcx(const std::string& path);
    // Tools > PCX Export and its update rule (an image exists).
    void OnToolsPcxExport();
    int OnUpdateToolsPcxExport() const { return m_pDisplayImage ? 1 : 0; }
    // The z slices first..last (an index beyond the object shows its last
    // slice) as 8-bit PCX files PcxSeriesBase(name) + "%04d.pcx", numbered
    // from firstNumber. A file that cannot be written is reported and the
    // series goes on; the display image ends on the last slice. 0 with "There
    // is no 3D object." in m_strMessage without an object.
    int ExportObjectToPcx(const std::string& name, unsigned firstSlice, unsigned lastSlice,
                          unsigned firstNumber);
    // The name without the last '.' of its file name and what follows.
    static std::string PcxSeriesBase(const std::string& name);

private:
    void FreeDibAndPalette();

public:
    // Shows the current slice of the object again: the slice, the bitmap and
    // every view (nothing when no slice can be cut). 1 when it was shown.
    int ShowCurrentSlice();

    // ---- Slice overlay (app/DornoDocModelMap.cpp) -------------------------------
    // Draws over the slice picture whose top-left corner is at device (x0,
    // y0) the orientation symbol, the legend of the display kind and the
    // markers of its items in the displayed slice; zoom is the view's, sx and
    // sy the print factors (1 on the screen). A list whose count exceeds its
    // capacity gets the capacity as its count; the canvas keeps its pen,
    // brush and font.
    void DrawModelMap(platform::Canvas& dc, int x0, int y0, float zoom, float sx, float sy);
    // Whether a point (metres) lies in the displayed slice of the object:
    // its voxel index along the slice normal is the slice shown, or the far
    // face when the last slice is shown. Never on a wave-field image.
    // onFirstSlice becomes 1 when the slice shown is slice 0.
    int IsOnSlice(float x, float y, float z, int& onFirstSlice) const;
    // The segment (in-slice metres) in which a boundary condition's
    // quadrilateral crosses the middle of the displayed slice; all four 0
    // when it does not. Returns 1.
    int IntersectRectangleWithSlice(float& hA, float& vA, float& hB, float& vB,
                                    const CBoundaryCondition& bc, int sliceDir) const;
    // The chord in which a disc crosses the middle of the displayed slice; 0
    // when the plane misses it.
    int IntersectDiscWithSlice(float& hA, float& vA, float& hB, float& vB, const CTransducer& disc,
                               int sliceDir) const;
    // The device rectangle, relative to the image's corner, that bounds a
    // disc's circle in the slice plane (right and bottom exclusive). 1.
    int GetDiscRect(platform::Rect& rect, float PX, float PY, const CTransducer& disc,
                    int sliceDir) const;
    // The device points of a quadrilateral's corners P1 .. P4. 1.
    int ProjectRectangle(platform::Point points[4], float PX, float PY,
                         const CBoundaryCondition& bc, int sliceDir, int x0, int y0) const;
    // The index of the slice the image shows: the requested one within the
    // axis's slices (voxels, or nodes on a wave-field image).
    int ShownSliceIndex() const;
    // Dots per inch along the slice normal (0.0254 / h on a wave-field image).
    float SliceNormalResolution() const;
    // The normal coordinate (metres) of the middle of the displayed slice.
    float SlicePlaneCoordinate() const;

    // ---- Slice series import (tools/DornoDocSliceImport.cpp) -----------------
    // Builds the object from the numbered images first..last named after the
    // sample (digits: D of tools/SliceSeries.h), each filling `thickness` z
    // slices, 254 dpi, vacuum where nothing was read; with preview (thickness
    // 0) only reads the sample into the display image. 16-bit samples go
    // through the window [low, high]; a preview returns the smallest and
    // largest sample met in low and high. 1, or 0 with its message shown.
    int CreateObjectFromSlices(const std::string& sample, int digits, unsigned first, unsigned last,
                               int thickness, int bigEndian, int preview, unsigned& low,
                               unsigned& high, int width, int height, unsigned headerSize,
                               int bytesPerPixel);
    // A PCX file (1 or 8 bits) in place of the display image, at its own
    // size; 0 with the image unchanged when it cannot be read.
    int ReadPcxImage(const std::string& path);

    // ---- Volume imports (tools/DornoDocVolumeImport.cpp) -----------------------
    // A VFF volume (text header, 16-bit big-endian samples through the window
    // [low, high]) and an XDR volume (bytes after a header of headerOffset
    // bytes; two-valued data take `high` for their upper value). Each reads
    // into a new volume and replaces the object only when the whole file was
    // read: 1, or 0 with the object unchanged (no message of their own).
    int ImportVff(const std::string& path, unsigned low, unsigned high);
    int ImportXdr(const std::string& path, int nx, int ny, int nz, std::int64_t headerOffset,
                  float dpi, std::uint8_t high);

    // ---- Imported objects (tools/DornoDocImportedObject.cpp) -------------------
    // Replaces the object (and its undo copy) by a volume read or built by an
    // import; it counts as new and modified, with the file name "None".
    void TakeImportedObject(VoxelVolume volume, int nx, int ny, int nz, float resX, float resY,
                            float resZ);

    // ---- Volume fraction (tools/DornoDocVolumeFraction.cpp) -------------------
    // Bone (every gray level but 0) of the object without its first z slice
    // and first row, and of 3 x 3 x 3 sub-cubes of 49 voxels, appended to
    // `path`; nothing when it cannot be opened.
    void MeasureVolumeFraction(const std::string& path = "vf.txt");

    // ---- X-ray projection (tools/DornoDocXray.cpp) -----------------------------
    // Counts the voxels in [low, high] along axis `orientation` (1 x, 2 y,
    // 3 z) between start and end (start >= end: the whole axis) into the
    // display image, one pixel step per `scale` hits (saturating at 255).
    // 1; 0 without an object or image.
    int CreateXrayImage(int orientation, int start, int end, std::uint8_t low, std::uint8_t high,
                        int scale);

    // ---- Line measurements (tools/DornoDocLineMeasurement.cpp) -----------------
    // Volume fraction, bone thickness and mean intercept length along test
    // lines parallel to one axis, inside a cylinder (from start to end,
    // metres, along x, y or z) or over the whole object (direction 1..3).
    // Along z the regional thickness map replaces the display image.
    // 1, or 0 with the reason in m_strMessage.
    int MeasureCylinderVolume(float startX, float startY, float startZ, float endX, float endY,
                              float endZ, float radius, std::uint8_t low, std::uint8_t high,
                              float regionWidth, LineMeasurement& result);
    int MeasureBlockVolume(int direction, std::uint8_t low, std::uint8_t high, float regionWidth,
                           LineMeasurement& result);

    // ---- Simulated BMD (tools/DornoDocSimBmd.cpp) ------------------------------
    // Bone volume (m^3), projected bone area (m^2) and the mean and standard
    // deviation of the bone thickness (m) along direction 1..3. 1, or 0 with
    // the reason in m_strMessage.
    int MeasureSimBmd(int direction, std::uint8_t low, std::uint8_t high, float& boneVolume,
                      float& area, float& thicknessMean, float& thicknessSd);

    // ---- Test objects (tools/DornoDocTestObjects.cpp) --------------------------
    // A new nx x ny x nz object of 0 with 128 inside a ball of radius nx / 4
    // (type 1), at x >= nx / 2 (type 2) or at x >= y (type 3), at the
    // document's resolution; 0 with the object unchanged when memory is short.
    int CreateTestObject(int nx, int ny, int nz, int type);
    // Test B: every voxel becomes 128 where 100 <= z < 100 + the display
    // pixel at (x, y) (-1 outside the image), else 0; the undo copy first.
    // 1, or 0 with "There is no 3D object." in m_strMessage.
    int CreateObjectFromImage();

    // ---- Voxel renderer (app/DornoDocRenderer.cpp) ----------------------------
    // A shaded parallel projection of the voxel object (object 1), or of its
    // samples at the grid nodes (object 0), within the crop box and the gray
    // window, into the display image: N x N pixels, N = step x trunc(1.8 x
    // the largest size); angles in radians, step 1..10, box 1 adds the crop
    // box as a shaded solid. 1, or 0 with a text in m_strMessage (no object,
    // a step outside 1..10, not enough memory: the picture shown then stays
    // unless the display image itself could not be had).
    int RenderView3D(float theta, float phi, float psi, int object, int box, int step);
    // Projects every voxel (node) of the crop box of an sx x sy x sz volume
    // into the depth and gray maps (width x height, row tables): the nearest
    // voxel wins each pixel. Returns 1.
    int ProjectVoxels(int sx, int sy, int sz, int width, int height, float phi, float psi,
                      float theta, float** depth, std::uint8_t** gray, int object);
    // Draws the six faces of the crop box, in pixels of a volume of sx x sy
    // x sz (the sizes times the step), into the box depth map.
    void DrawCropBox(int sx, int sy, int sz, int step, int width, int height, float phi, float psi,
                     float theta, float** box, int object);
    // Smooth the depth map in place and shade it into the image rows; the
    // gray map has one pixel per grayStep x grayStep pixels of the maps.
    static void ShadeDepthMap(int width, int height, float** depth, std::uint8_t** gray,
                              int grayStep, std::uint8_t** image);
    static void ShadeDepthMapWithBox(int width, int height, float** box, float** depth,
                                     std::uint8_t** gray, int grayStep, std::uint8_t** image);

    // ---- Crop box and gray window (app/DornoDocViewSettings.cpp) ---------------
    // Stores a crop range of the 3-D view: the two values swapped when the
    // maximum is below the minimum, the minimum raised to 0, the maximum
    // lowered to the last voxel (object 1) or to the cell count (object 0);
    // the stored values are also written back.
    void SetCropX(int& low, int& high, int object);
    void SetCropY(int& low, int& high, int object);
    void SetCropZ(int& low, int& high, int object);
    void GetCropX(int& low, int& high) const;
    void GetCropY(int& low, int& high) const;
    void GetCropZ(int& low, int& high) const;
    void SetGrayWindow(std::uint8_t low, std::uint8_t high);

    // ---- Modeless windows bound to the document (app/ModelessWindows.cpp) ------
    // Closes the viewers and the playback panel bound to a document; app/
    // installs it. OnCloseDocument calls it once the document agrees to
    // close, and the destructor, so that no window outlives its document.
    inline static void (*s_pfnCloseWindows)(CDornoDoc& doc) = nullptr;

private:
    void SetCropAxis(int axis, int& low, int& high, int object);
    // The crop range of an axis of `size` voxels (nodes) as the renderer
    // walks it: within 0 .. size - 1, a maximum of -1 meaning the last.
    void RenderedCropRange(int axis, int size, int& low, int& high) const;

public:
    // ---- Undo copy of the voxel object (tools/DornoDocUndo.cpp) -------------
    // One copy of the object as it was before the last edit. The copy keeps
    // its own sizes: an object replaced without FreeObject leaves a copy of
    // another size, which AllocUndo then replaces and RestoreUndo refuses.
    // 1 when the copy exists with the object's sizes (state 0 or more).
    int AllocUndo();
    // Copies the object into the copy (state 1); 0 without a copy.
    int SaveUndo();
    // Copies the copy back (state 0) and marks the object modified; 0
    // without a saved copy of the object's sizes.
    int RestoreUndo();
    // Whether Undo can restore: a saved copy of the object's sizes.
    int HasUndoCopy() const;
    void FreeUndo();
    // AllocUndo and SaveUndo; when either fails, the plain message "Unable
    // to create backup for undo" and 0.
    int TakeUndoCopy();
    int m_nUndoNx = 0, m_nUndoNy = 0, m_nUndoNz = 0; // sizes of m_pUndoObject

    // ---- Object edits (tools/DornoDocObjectEdits.cpp) ------------------------
    // Lengths in metres. Each edit takes the undo copy first and marks the
    // object and the document modified.
    int CopyBlock(float x1, float y1, float z1, float x2, float y2, float z2, float tx, float ty,
                  float tz);
    int ReplaceVoxelValue(std::uint8_t from, std::uint8_t to, std::uint8_t value);
    int ReverseZ();
    // One radius of the debris remover; first = 1 takes the undo copy.
    int RemoveIsolatedDebris(int first, std::uint8_t low, std::uint8_t high, std::uint8_t value,
                             int radius);
    int DilationErosion(std::uint8_t low, std::uint8_t high, std::uint8_t value, int x, int y,
                        int z);
    // Fills empty (all-vacuum) slices between filled ones by linear
    // interpolation; no undo copy, no flags.
    int InterpolateEmptySlices();
    // Sets the object and document modified flags.
    void MarkObjectModified();

    // ---- Shapes (tools/DornoDocShapes.cpp) -----------------------------------
    // Paint gray over voxels whose value lies in [low, high], walking the
    // shape in half-voxel steps. Lengths in metres, angles in radians, the
    // rotation letters as CRotate::Compose takes them.
    int AddBlock(float cx, float cy, float cz, float dx, float dy, float dz, const char letters[3],
                 const float angles[3], std::uint8_t gray, std::uint8_t low, std::uint8_t high);
    int AddEllipsoid(float cx, float cy, float cz, float dx, float dy, float dz,
                     const char letters[3], const float angles[3], std::uint8_t gray,
                     std::uint8_t low, std::uint8_t high);
    int AddCylinder(float x1, float y1, float z1, float r1, float x2, float y2, float z2, float r2,
                    std::uint8_t gray, std::uint8_t low, std::uint8_t high);

    // ---- Object creation, size, rotation, resolution (tools/DornoDocObjectSize.cpp)
    // Each allocates the new volume before it frees the old one: on failure
    // the object stays and the reason is in m_strMessage.
    int CreateObject3D(int nx, int ny, int nz, float resX, float resY, float resZ,
                       std::uint8_t gray);
    int ResizeObject(float sizeX, float sizeY, float sizeZ, float offX, float offY, float offZ,
                     std::uint8_t gray);
    int ResampleObject(float rx, float ry, float rz, std::uint8_t gray);
    // Turns every slice across the axis (1 x, 2 y, 3 z) by angle degrees
    // about the point (metres), bilinearly; fills with gray.
    int RotateObject(float px, float py, float pz, float angle, int axis, std::uint8_t gray);
    int SetResolution(float resX, float resY, float resZ);
    // 1 when a volume of these counts can be made: each count 1 to INT_MAX
    // and its bytes within the available memory (GetMemoryStatus); else 0
    // with the reason in m_strMessage.
    int CanAllocVolume(long long nx, long long ny, long long nz);

    // ---- Geometry files and exports (tools/DornoDocGeometryFiles.cpp) --------
    // The raw dump: a 96-byte text header, then the voxels x fastest.
    int ExportGeometry(const std::string& path);
    // Loads a WID file as the object; another path than the object's file
    // becomes the object's file (the document is then modified).
    int LoadGeometry(const std::string& path);

    // ======== Fields =================================================
    // -- Three-dimensional viewer and view state
    int m_nCropMin[3];
    int m_nCropMax[3];
    std::uint8_t m_nGrayLow;
    std::uint8_t m_nGrayHigh;
    float m_fViewAngle[3];
    int m_bShowBox;
    int m_n3DStep;

    // -- Wavelengths found by the model check
    float m_fMinLWaveLength;
    float m_fMinSWaveLength;

    std::string m_strDisplayKind;
    CRotate m_Rotate;
    WidHeader m_WidHeader;

    // -- Curve stores
    CPlotData m_PlotReceiver;
    CPlotData m_PlotSpectrum;
    CPlotData m_PlotAttenuation;
    CPlotData m_PlotP;
    CPlotData m_PlotSpare;

    platform::View* m_pRunView; // not owned

    // -- Display image and bitmap
    int m_nImageRows;
    int m_nImageCols;
    float m_fImageResX;
    float m_fImageResY;
    std::uint8_t* m_pDib; // packed 8-bit bitmap
    int m_bWaveSlice;
    int m_b3DRendering;
    std::uint8_t** m_pDisplayImage; // m_nImageRows rows
    platform::Rgb* m_pPalette;      // 256 entries
    std::uint8_t* m_pColorTable[3]; // red, green, blue tables of 256
    int m_bMaterialColors;
    int m_nDibWidth;
    int m_nDibHeight;

    std::string m_strObjectFileName;
    char m_chNextViewKind;
    float m_fZoom;
    std::FILE* m_pBatchLog; // not owned

    // -- Versions and run state
    float m_fProgramVersion;
    float m_fFileVersion;
    int m_bRunning;
    std::atomic<int> m_bWorkerExit; // read by the workers when released
    int m_bBusy; // a long operation pumps messages over the object (model/BusyScope.h)

    // -- Voxel object
    int m_bObjectModified;
    int m_nUndoState;
    VoxelVolume m_pUndoObject;
    VoxelVolume m_pObject;
    float m_fResX, m_fResY, m_fResZ;
    int m_nx, m_ny, m_nz;
    int m_bWidRle;
    int m_bWidPack;

    // -- Grid and time step
    float m_hz, m_hy, m_hx;
    float m_dt;

    // -- Materials
    ItemList<CMaterialProperty> m_Materials;
    float* m_pCourantS;
    float* m_pCourantL;

    // -- Absorbing faces
    std::uint8_t m_nInfiniteBCIndex;
    std::int16_t** m_pFaceMap[6]; // rows of face nodes
    float* m_pFaceWork[3];
    float m_fInfiniteFactor;

    ItemList<CBoundaryCondition> m_BoundaryConditions;

    // -- User waveforms
    WaveformTable m_User1;
    WaveformTable m_User2;
    std::string m_strUserFile1;
    std::string m_strUserFile2;

    ItemList<CSource> m_Sources;
    ItemList<CElectrodePair> m_ElectrodePairs;
    ItemList<CElectrode> m_Electrodes;
    ItemList<CReceiver> m_Receivers;

    // -- Job parameters
    float m_fTimeStepScale;
    float m_fMaxFreq;
    float m_fMinWaveLength;
    float m_fDuration;
    short m_nDispFreq;
    short m_nSaveFreq;
    short m_nPointPerCycle;
    std::string m_strDispType;
    float m_fDispScale;
    std::uint8_t m_nInterfaceBright;
    int m_nSourceSlots;
    int m_nDumpFirst, m_nDumpLast, m_nDumpInterval;

    // -- Solver arrays
    // Per source slot (m_nSourceSlots): the x, y and z node indices of the
    // point-source shell (owned, null for other sources) and its node count.
    int** m_pSourceWork[3] = {};
    int* m_pSourceShellCount = nullptr;
    NodeField m_U, m_V, m_W;    // current level
    NodeField m_Um, m_Vm, m_Wm; // previous level
    NodeField m_Up, m_Vp, m_Wp; // next level
    int m_nK, m_nJ, m_nI;
    NodeByteMap m_pNodeFlags;  // NodeFlags per node
    NodeIndexMap m_pCoefIndex; // coefficient set per node
    int m_nTotalSteps;
    float** m_pCoefU; // m_nCMax coefficient sets, owned
    float** m_pCoefV;
    float** m_pCoefW;
    NodeField m_pPotential;
    int m_nCMax;
    int m_nCoefSets;
    int m_nStep;
    int m_bUserStop;

    // -- Workers
    short m_nThreadTotal;
    std::uint8_t*
        m_pPlaneClaims; // K + 1 claims (std::atomic_ref): 0 free, else 1 + sweeping thread
    std::atomic<int>* m_pStarted; // 8 entries: worker i is running
    std::mutex* m_pWorkerLocks;   // 8 entries

    SignalFileCache m_SignalFiles;

    // -- Texts
    std::string m_strStatusText;
    std::string m_strProgressText;
    std::string m_strMessage;
    std::string m_strComment;
    std::string m_strDumpFile;
    int m_bDumpBinary;

    // -- Displayed slice
    int m_nSliceIndex;
    int m_nSliceDir;
    int m_bContrastEnhance;

private:
    std::string m_strGrayName; // text returned by GetMaterialNameOfGray
};
