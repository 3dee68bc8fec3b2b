// Receiver sampling: after every step each receiver reads the wave field at
// its footprint nodes as displacement, velocity, acceleration or stress,
// combines the nodes into one longitudinal and one shear value (and a pair
// per channel of its channel grid), applies gain and time window, sets its
// two plot points and writes one line to its output file. Also the opening
// and closing of those files for a run and the receiver plot's curves.
#include "engine/ReceiverPhase.h"
#include "model/DornoDoc.h"
#include "platform/CLocale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

const char kNoMemory[] = "Not enough memory to run the model";

std::string OpenFailedText(const std::string& path) {
    return "Unable to Open file \"" + path + "\"";
}

std::string WriteFailedText(const CReceiver& rc) {
    return "Unable to write the output file \"" + rc.m_strOutputFile + "\" of receiver '" +
           rc.m_strName + "'. The run is ended; the file is incomplete.";
}

// The path as the file system resolves it, so that two spellings of one file
// compare equal.
std::filesystem::path ResolvedPath(const std::string& path) {
    // The error code overloads keep a bad path from throwing; the path is then used as it was
    // given.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) p = path;
    // Resolves links in the part of the path that exists and accepts a missing rest, which matters
    // because an output file may not have been created yet.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : resolved;
}

// Comparing resolved paths also works for files that don't exist yet; the second test needs
// existing files.
bool SameFile(const std::string& a, const std::string& b) {
    if (ResolvedPath(a) == ResolvedPath(b)) return true;
    std::error_code ec;
    // A missing file sets the error code, and the two then count as different.
    return std::filesystem::equivalent(a, b, ec) && !ec; // hard links
}

// Derivative of f along one axis at the node: forward, and backward at the
// last node of the axis; 0 on an axis of a single node.
inline float AxisDerivative(float here, const float* next, const float* previous, float h) {
    if (next) return (*next - here) / h;
    // Both differences are negated, so the quotient keeps its sign: with 5 here, 3 before and h =
    // 2 it is (3 - 5) / -2 = 1, a rising field.
    if (previous) return (*previous - here) / (-h);
    return 0.0f;
}

// A node with a flag per axis (0 is x, 1 is y, 2 is z) for whether a neighbour exists on either
// side. Derivative relies on the flags to stay inside the grid.
struct NodeNeighbours {
    int x, y, z;
    bool hasNext[3];
    bool hasPrevious[3];
};

// d f / d axis at the node.
float Derivative(NodeField f, const NodeNeighbours& n, int axis, float h) {
    // Fields are indexed z first, then y, then x.
    const float here = f[n.z][n.y][n.x];
    int nx = n.x, ny = n.y, nz = n.z, px = n.x, py = n.y, pz = n.z;
    if (axis == 0) {
        ++nx;
        --px;
    } else if (axis == 1) {
        ++ny;
        --py;
    } else {
        ++nz;
        --pz;
    }
    // The neighbour's address is formed only if the flag allows it, because at the border the
    // shifted index lies outside the field.
    const float* next = n.hasNext[axis] ? &f[nz][ny][nx] : nullptr;
    const float* previous = n.hasPrevious[axis] ? &f[pz][py][px] : nullptr;
    return AxisDerivative(here, next, previous, h);
}

} // namespace

// ---- Stress at a node ------------------------------------------------------

int CDornoDoc::NodeStrain(NodeField U, NodeField V, NodeField W, int nodesX, int nodesY, int nodesZ,
                          int x, int y, int z, float hx, float hy, float hz, float strain[6]) {
    // Returns 0 and leaves strain unset for a missing field or a node outside the grid, so the
    // caller must test the result before using it.
    if (!U || !V || !W || x < 0 || y < 0 || z < 0 || x >= nodesX || y >= nodesY || z >= nodesZ)
        return 0;
    const NodeNeighbours n{
        x, y, z, {x + 1 < nodesX, y + 1 < nodesY, z + 1 < nodesZ}, {x > 0, y > 0, z > 0}};
    const float dUdx = Derivative(U, n, 0, hx);
    const float dUdy = Derivative(U, n, 1, hy);
    const float dUdz = Derivative(U, n, 2, hz);
    const float dVdx = Derivative(V, n, 0, hx);
    const float dVdy = Derivative(V, n, 1, hy);
    const float dVdz = Derivative(V, n, 2, hz);
    const float dWdx = Derivative(W, n, 0, hx);
    const float dWdy = Derivative(W, n, 1, hy);
    const float dWdz = Derivative(W, n, 2, hz);
    strain[0] = dUdx;
    strain[1] = dVdy;
    strain[2] = dWdz;
    // The array order is xx, yy, zz, xy, yz, xz, and the stress functions use the same order.
    // Shear entries are the mean of the two cross derivatives, which is why IsotropicStress
    // multiplies them by 2 mu.
    strain[3] = 0.5f * (dUdy + dVdx);
    strain[4] = 0.5f * (dVdz + dWdy);
    strain[5] = 0.5f * (dUdz + dWdx);
    return 1;
}

// Hooke's law with the two Lame constants. A strain of 0.1 along x alone, with lambda 2 and mu 1,
// gives 0.2 + 0.2 = 0.4 for xx and 0.2 for yy and zz.
void CDornoDoc::IsotropicStress(const float strain[6], float lambda, float mu, float stress[6]) {
    const float trace = strain[0] + strain[1] + strain[2];
    stress[0] = lambda * trace + 2.0f * mu * strain[0];
    stress[1] = lambda * trace + 2.0f * mu * strain[1];
    stress[2] = lambda * trace + 2.0f * mu * strain[2];
    stress[3] = 2.0f * mu * strain[3];
    stress[4] = 2.0f * mu * strain[4];
    stress[5] = 2.0f * mu * strain[5];
}

void CDornoDoc::OrthotropicStress(const float strain[6], const float c[9], float scale,
                                  float stress[6]) {
    const float exx = strain[0], eyy = strain[1], ezz = strain[2];
    // The first six constants are the upper triangle of a symmetric 3 x 3 block, row by row. That
    // is why c[1], c[2] and c[4] each appear in two of these lines.
    stress[0] = scale * (c[0] * exx + c[1] * eyy + c[2] * ezz);
    stress[1] = scale * (c[1] * exx + c[3] * eyy + c[4] * ezz);
    stress[2] = scale * (c[2] * exx + c[4] * eyy + c[5] * ezz);
    stress[3] = scale * c[6] * strain[3];
    stress[4] = scale * c[7] * strain[4];
    stress[5] = scale * c[8] * strain[5];
}

// Takes the traction on the plane with normal n and splits it into its parts along n and along s.
// For n = (1,0,0) and s = (0,1,0) the results are sxx and sxy. Both vectors need length 1 for the
// results to be plain stresses.
void CDornoDoc::ProjectTraction(const float stress[6], const float n[3], const float s[3],
                                float& normal, float& shear) {
    const float sxx = stress[0], syy = stress[1], szz = stress[2];
    const float sxy = stress[3], syz = stress[4], sxz = stress[5];
    // Each off-diagonal stress occurs twice in the symmetric tensor, hence the factor 2.
    normal = n[0] * n[0] * sxx + n[1] * n[1] * syy + n[2] * n[2] * szz +
             2.0f * (n[0] * n[1] * sxy + n[1] * n[2] * syz + n[0] * n[2] * sxz);
    shear = n[0] * s[0] * sxx + n[1] * s[1] * syy + n[2] * s[2] * szz +
            sxy * (n[1] * s[0] + n[0] * s[1]) + syz * (n[2] * s[1] + n[1] * s[2]) +
            sxz * (n[2] * s[0] + n[0] * s[2]);
}

// ---- Output files ------------------------------------------------------------

int CDornoDoc::OpenReceiverFiles(int restart) {
    // Starts from an empty state. The failure flag and its text are reset here separately, since
    // CloseReceiverFiles still reads them after Release.
    m_ReceiverFiles.Release();
    m_ReceiverFiles.writeFailed = 0;
    m_ReceiverFiles.failedText.clear();
    const int count = m_Receivers.Count();
    if (count <= 0) return 1;

    // One file written by two receivers would hold their lines interleaved.
    for (int i = 0; i < count; ++i) {
        // Compared before any file is opened. Later on the second open of a shared file would fail
        // on its lock and be blamed on another run.
        const std::string& a = m_Receivers[i].m_strOutputFile;
        if (a.empty()) continue;
        for (int j = i + 1; j < count; ++j) {
            const std::string& b = m_Receivers[j].m_strOutputFile;
            if (b.empty() || !SameFile(a, b)) continue;
            m_strMessage = "Receivers '" + m_Receivers[i].m_strName + "' and '" +
                           m_Receivers[j].m_strName + "' write to the same output file \"" + a +
                           "\". Please give each receiver its own output file.";
            return 0;
        }
    }

    int channels = 0;
    for (int i = 0; i < count; ++i)
        if (m_Receivers[i].m_nGroupCount > 1)
            channels = std::max<int>(channels, m_Receivers[i].m_nGroupCount);
    // The trailing parentheses set every entry to null, which is how a receiver without an output
    // file is recognised later.
    auto* files = new (std::nothrow) std::FILE*[static_cast<std::size_t>(count)]();
    // Four values per channel, sized for the receiver with the most channels, so that all
    // receivers can use the one buffer in turn.
    float* sums =
        channels > 0 ? new (std::nothrow) float[4 * static_cast<std::size_t>(channels)]() : nullptr;
    if (!files || (channels > 0 && !sums)) {
        delete[] files;
        delete[] sums;
        m_strMessage = kNoMemory;
        return 0;
    }
    // From here on m_ReceiverFiles owns both arrays, so the failure paths below release them
    // through it.
    m_ReceiverFiles.files = files;
    m_ReceiverFiles.count = count;
    m_ReceiverFiles.channelSums = sums;
    m_ReceiverFiles.channelCapacity = channels;

    // Every file is first opened without emptying it and locked for the run;
    // only when all are held are they emptied (a fresh run) and taken. So a
    // run that does not start leaves the files of an earlier run as they
    // were, and two runs never write one file.
    std::vector<int> fds(static_cast<std::size_t>(count), -1);
    std::vector<char> created(static_cast<std::size_t>(count), 0);
    // Undoes a failed start: closes the descriptors still held here and removes only files this
    // call created, never ones that were there before.
    auto refuse = [&](const std::string& text) {
        for (int i = 0; i < count; ++i) {
            if (fds[i] >= 0) ::close(fds[i]);
            if (created[i]) std::remove(m_Receivers[i].m_strOutputFile.c_str());
        }
        m_ReceiverFiles.Release();
        m_strMessage = text;
        return 0;
    };
    for (int i = 0; i < count; ++i) {
        const std::string& path = m_Receivers[i].m_strOutputFile;
        if (path.empty()) continue;
        // Leaves out O_TRUNC on purpose, since the content must survive until all locks are held.
        // A restart appends to what is there.
        const int flags = O_RDWR | O_CLOEXEC | (restart ? O_APPEND : 0);
        fds[i] = ::open(path.c_str(), flags);
        if (fds[i] < 0 && errno == ENOENT) {
            // O_EXCL makes the call fail if the file has appeared in the meantime, so created is
            // set only for a file that this call really made.
            fds[i] = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
            created[i] = fds[i] >= 0;
        }
        if (fds[i] < 0) return refuse(OpenFailedText(path));
        // Doesn't wait for the lock. Only a lock held elsewhere refuses the run; other errors, as
        // on a file system without locks, are let pass. The lock lasts until the file is closed.
        if (::flock(fds[i], LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return refuse("The receiver output file \"" + path +
                          "\" is being written by another run. Please wait for that run to end "
                          "or give receiver '" +
                          m_Receivers[i].m_strName + "' another output file.");
    }
    for (int i = 0; i < count; ++i) {
        if (fds[i] < 0) continue;
        struct stat st {};
        // Only regular files are emptied, because a device or pipe can't be truncated. A restart
        // keeps the earlier lines.
        if (!restart && ::fstat(fds[i], &st) == 0 && S_ISREG(st.st_mode) &&
            ::ftruncate(fds[i], 0) != 0)
            return refuse(OpenFailedText(m_Receivers[i].m_strOutputFile));
        // Unlike fopen, fdopen with "w" doesn't empty the file, so the truncation above is needed.
        files[i] = ::fdopen(fds[i], restart ? "a+" : "w");
        if (!files[i]) return refuse(OpenFailedText(m_Receivers[i].m_strOutputFile));
        fds[i] = -1; // the stream owns it now
    }
    return 1;
}

// Closes the files and reports the first write failure. One already recorded by SampleReceivers
// counts as well, so the result can be 0 although every remaining file closes without error.
int CDornoDoc::CloseReceiverFiles() {
    ReceiverOutputFiles& rf = m_ReceiverFiles;
    for (int i = 0; i < rf.count; ++i) {
        std::FILE* f = rf.files[i];
        if (!f) continue;
        // Cleared before closing, so that Release can't meet a stream that is already closed.
        rf.files[i] = nullptr;
        // Buffered lines reach the file only now, so a full disk may show up first here. The error
        // flag also remembers a write that failed earlier.
        const bool written = std::fflush(f) == 0 && !std::ferror(f);
        const bool closed = std::fclose(f) == 0;
        if ((!written || !closed) && !rf.writeFailed && i < m_Receivers.Count()) {
            rf.writeFailed = 1;
            rf.failedText = WriteFailedText(m_Receivers[i]);
        }
    }
    rf.Release();
    // The flag is copied and reset, so a second call doesn't report the same failure again.
    const int failed = rf.writeFailed;
    rf.writeFailed = 0;
    if (failed) {
        m_strMessage = rf.failedText;
        rf.failedText.clear();
        return 0;
    }
    return 1;
}

// ---- Receiver plot -------------------------------------------------------------

int CDornoDoc::SetUpReceiverPlot() {
    const int receivers = m_Receivers.Count();
    const int sources = m_Sources.Count();
    if (receivers <= 0 && sources <= 0) return 1;
    // Two curves for each receiver come first, then two for each source; curves beyond those get
    // no name here. With 2 receivers, curves 0 to 3 are theirs and the first source has 4 and 5.
    // SampleReceiver relies on this order.
    const int curves = m_Electrodes.Count() + 2 * (sources + m_ElectrodePairs.Count() + receivers);
    CPlotData& plot = m_PlotReceiver;
    // One point more than there are steps, because step 0 has a point too.
    if (!plot.Allocate(curves, m_nTotalSteps + 1, m_dt)) {
        m_strMessage = kNoMemory;
        return 0;
    }
    plot.m_strMainTitle = GetTitle();
    plot.m_strError.clear();
    auto name = [&](int curve, const std::string& text, const float centre[3]) {
        if (curve >= plot.m_nCount) return;
        plot.SetLegend(curve, text);
        plot.m_pPosX[curve] = centre[0];
        plot.m_pPosY[curve] = centre[1];
        plot.m_pPosZ[curve] = centre[2];
    };
    for (int i = 0; i < receivers; ++i) {
        const CReceiver& rc = m_Receivers[i];
        name(2 * i, "L - " + rc.m_strName, rc.m_fCenter);
        name(2 * i + 1, "T - " + rc.m_strName, rc.m_fCenter);
    }
    for (int j = 0; j < sources; ++j) {
        const CSource& s = m_Sources[j];
        name(2 * (receivers + j), "L - " + s.m_strName + " (S)", s.m_fCenter);
        name(2 * (receivers + j) + 1, "T - " + s.m_strName + " (S)", s.m_fCenter);
    }
    return 1;
}

// ---- Sampling --------------------------------------------------------------------

int CDornoDoc::SampleReceiver(std::FILE* file, int i) {
    // Returns 0 before anything is written if the index is out of range or a wave field is
    // missing.
    if (i < 0 || i >= m_Receivers.Count()) return 0;
    if (!m_U || !m_V || !m_W || !m_Um || !m_Vm || !m_Wm || !m_Up || !m_Vp || !m_Wp) return 0;
    CReceiver& rc = m_Receivers[i];
    // The decimal sign of fprintf follows the locale; the C locale keeps it a point in the file.
    platform::ScopedCLocale locale;

    const int n = m_nStep;
    const float dt = m_dt;
    const float t = static_cast<float>(n) * dt;
    // No line is written before the blanking time, though the plot still gets its points.
    const bool line = file != nullptr && !(t < rc.m_fBlankingTime);
    if (line) std::fprintf(file, "%d %8.5f", n, static_cast<double>(t * 1e6f));

    // Channel sums, with more than one channel; without room for them the
    // channel columns are left out.
    const int groups = rc.m_nGroupCount;
    float* chL = nullptr;
    float* cntL = nullptr;
    float* chS = nullptr;
    float* cntS = nullptr;
    if (groups > 1) {
        ReceiverOutputFiles& rf = m_ReceiverFiles;
        if (rf.channelCapacity < groups) {
            // Only when the files were not opened for this run.
            auto* sums = new (std::nothrow) float[4 * static_cast<std::size_t>(groups)];
            // The old buffer is given up only after the new one has been obtained. Its content
            // needn't be copied, as it is cleared below.
            if (sums) {
                delete[] rf.channelSums;
                rf.channelSums = sums;
                rf.channelCapacity = groups;
            }
        }
        if (rf.channelCapacity >= groups) {
            // The buffer is cut into four runs: with 3 channels, L sums are at 0 to 2, L counts at
            // 3 to 5, S sums at 6 to 8 and S counts at 9 to 11.
            chL = rf.channelSums;
            cntL = chL + groups;
            chS = cntL + groups;
            cntS = chS + groups;
            // Receivers share the buffer and it lives through the whole run, so sums of the
            // previous user must be wiped.
            std::fill(chL, chL + 4 * static_cast<std::size_t>(groups), 0.0f);
        }
    }

    const int nodes = rc.m_nChannelCount;
    const float* nrm = rc.m_fNormal;
    const float* shr = rc.m_fShear;
    for (int k = 0; k < nodes; ++k) {
        const int x = rc.m_pX[k], y = rc.m_pY[k], z = rc.m_pZ[k];
        float L = 0.0f, S = 0.0f;
        if (rc.m_nDataType == ReceiverPressure) {
            float strain[6], stress[6];
            const int m = rc.m_pCellMaterial[k];
            // The grid has one node more than cells along each axis. If the test fails, the node's
            // samples stay 0.
            if (m < m_Materials.Count() && NodeStrain(m_U, m_V, m_W, m_nI + 1, m_nJ + 1, m_nK + 1,
                                                      x, y, z, m_hx, m_hy, m_hz, strain)) {
                const CMaterialProperty& mat = m_Materials[m];
                if (mat.m_nOrthotropic == 1)
                    OrthotropicStress(strain, mat.m_fStiffness, 1e-12f, stress);
                else
                    IsotropicStress(strain, mat.m_fLambda * 1e-12f, mat.m_fMu * 1e-12f, stress);
                ProjectTraction(stress, nrm, shr, L, S);
            }
        } else if (rc.m_nDataType <= ReceiverAcceleration) {
            float a, b, c;
            if (rc.m_nDataType == ReceiverDisplacement) {
                a = m_U[z][y][x];
                b = m_V[z][y][x];
                c = m_W[z][y][x];
            } else if (rc.m_nDataType == ReceiverVelocity) {
                // The change since the last step, divided by dt in seconds; the factor 1e-6 turns
                // it into a change per microsecond.
                a = (m_U[z][y][x] - m_Um[z][y][x]) * 1e-6f / dt;
                b = (m_V[z][y][x] - m_Vm[z][y][x]) * 1e-6f / dt;
                c = (m_W[z][y][x] - m_Wm[z][y][x]) * 1e-6f / dt;
            } else {
                const float dt2 = dt * dt;
                // A second difference over three time levels with m_Um in the middle: for 1, 4 and
                // 9 it is 9 + 1 - 2 * 4 = 2. The factor 1e-12 makes it per square microsecond.
                a = (m_U[z][y][x] + m_Up[z][y][x] - 2.0f * m_Um[z][y][x]) * 1e-12f / dt2;
                b = (m_V[z][y][x] + m_Vp[z][y][x] - 2.0f * m_Vm[z][y][x]) * 1e-12f / dt2;
                c = (m_W[z][y][x] + m_Wp[z][y][x] - 2.0f * m_Wm[z][y][x]) * 1e-12f / dt2;
            }
            // The longitudinal value is the component along the receiver's normal, the shear value
            // the one along its shear direction.
            L = a * nrm[0] + b * nrm[1] + c * nrm[2];
            S = a * shr[0] + b * shr[1] + c * shr[2];
        }
        // An unknown data type records nothing (0).
        rc.m_pSampleL[k] = L;
        rc.m_pSampleS[k] = S;
    }

    // Array receivers: each node's samples leave its delay line its delay
    // later.
    if (rc.m_nArray == 1 && nodes > 0 && rc.ShiftDelayLines() &&
        rc.StoreSamples(rc.m_pSampleL.Data(), rc.m_pSampleS.Data())) {
        // Delayed samples replace the current ones in place, so the averaging below is the same
        // for arrays and single receivers.
        for (int k = 0; k < nodes; ++k) {
            float dl, ds;
            if (rc.GetDelayedSamples(k, dl, ds)) {
                rc.m_pSampleL[k] = dl;
                rc.m_pSampleS[k] = ds;
            }
        }
    }

    const std::uint8_t phase = rc.m_nPhaseType;
    float SL = 0.0f, WL = 0.0f, SS = 0.0f, WS = 0.0f;
    for (int k = 0; k < nodes; ++k) {
        const float L = rc.m_pSampleL[k];
        const float S = rc.m_pSampleS[k];
        if (rc.m_pInside[k] == 1) {
            const float wL = rc.m_pWeightL[k];
            const float wS = rc.m_pWeightS[k];
            // Value and weight go through the same phase function, so the division after the loop
            // fits both. If it passes values unchanged, samples 2 and 4 with weights 1 and 3 give
            // (2 + 12) / 4 = 3.5.
            SL += ApplyPhaseType(wL * L, phase);
            WL += ApplyPhaseType(wL, phase);
            SS += ApplyPhaseType(wS * S, phase);
            WS += ApplyPhaseType(wS, phase);
        }
        if (chL) {
            // Channels take their nodes without weights and regardless of m_pInside. A node with
            // an index outside the range belongs to no channel.
            const int c = rc.m_pChannelIndex[k];
            if (c >= 0 && c < groups) {
                chL[c] += ApplyPhaseType(L, phase);
                cntL[c] += ApplyPhaseType(1.0f, phase);
                chS[c] += ApplyPhaseType(S, phase);
                cntS[c] += ApplyPhaseType(1.0f, phase);
            }
        }
    }
    // A weight sum near 0 is not used as a divisor; with no node inside, the result simply stays
    // 0.
    if (std::fabs(WL) > 1e-20f) SL = SL / WL;
    if (std::fabs(WS) > 1e-20f) SS = SS / WS;
    if (chL)
        for (int c = 0; c < groups; ++c) {
            if (std::fabs(cntL[c]) > 1e-20f) chL[c] = chL[c] / cntL[c];
            if (std::fabs(cntS[c]) > 1e-20f) chS[c] = chS[c] / cntS[c];
        }

    // The end of the window is counted from time 0, not from the blanking time: blanking 2 us and
    // duration 10 us record from 2 to 10 us. A duration of 0 means no end.
    const bool silent =
        t < rc.m_fBlankingTime || (rc.m_fRecordDuration > 0.0f && rc.m_fRecordDuration < t);
    const float gain = rc.m_fGain;
    const float L = silent ? 0.0f : gain * SL;
    const float S = silent ? 0.0f : gain * SS;
    const bool withL = rc.m_nLEnabled != 0;
    const bool withS = rc.m_nSEnabled != 0;
    if (line) {
        if (withL) std::fprintf(file, " %7.4f", static_cast<double>(L));
        if (withS) std::fprintf(file, " %7.4f", static_cast<double>(S));
    }
    // Both curves get a point at each sampled step, with 0 while silent, whether or not the mode
    // is enabled for the file.
    m_PlotReceiver.SetPoint(t, L, 2 * i, n);
    m_PlotReceiver.SetPoint(t, S, 2 * i + 1, n);
    if (line) {
        // Channel columns follow the two overall values, in pairs by channel; a mode that is off
        // leaves out its column.
        if (chL)
            for (int c = 0; c < groups; ++c) {
                if (withL)
                    std::fprintf(file, " %7.4f",
                                 static_cast<double>(silent ? 0.0f : gain * chL[c]));
                if (withS)
                    std::fprintf(file, " %7.4f",
                                 static_cast<double>(silent ? 0.0f : gain * chS[c]));
            }
        std::fputc('\n', file);
    }
    return 1;
}

// Samples every receiver even if its file is missing or has failed, since the plot needs the
// values too. Returns 0 at the first write failure, with the reason in m_strMessage.
int CDornoDoc::SampleReceivers() {
    ReceiverOutputFiles& rf = m_ReceiverFiles;
    int ok = 1;
    for (int i = 0; i < m_Receivers.Count(); ++i) {
        std::FILE* f = rf.File(i);
        SampleReceiver(f, i);
        // Output is buffered, so a failed write may show some steps after the line it belongs to.
        if (!f || !std::ferror(f)) continue;
        // The file is incomplete from here on: drop it, so the failure is
        // reported once, and end the run.
        std::fclose(f);
        // The null entry makes later steps sample this receiver without a file and keeps
        // CloseReceiverFiles from closing it twice.
        rf.files[i] = nullptr;
        // Only the first failure is kept; CloseReceiverFiles reports the same text again at the
        // end.
        if (!rf.writeFailed) {
            rf.writeFailed = 1;
            rf.failedText = WriteFailedText(m_Receivers[i]);
            m_strMessage = rf.failedText;
            ok = 0;
        }
    }
    return ok;
}
