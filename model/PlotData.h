// A store of up to 128 curves with their legends, the receiver or source
// positions they belong to, and the settings of the plot that draws them.
#pragma once

#include <cstdint>
#include <string>

class CPlotData {
public:
    CPlotData();
    virtual ~CPlotData();
    CPlotData(const CPlotData&) = delete;
    CPlotData& operator=(const CPlotData&) = delete;

    // Frees the curves in use and sets every setting back to its default.
    void ResetSettings();
    // Frees the values and legends of the curves in use; count 0. Returns 1.
    int FreeCurves();
    // Frees every curve and every per-slot table; count 0.
    void FreeAll();
    // Replaces the curves by n curves (at most the capacity) of m points each,
    // x = j * dt and y = 0 at point j, with empty legends. Returns 0 (and
    // holds no curve) when the memory cannot be had, else 1.
    int Allocate(int n, int m, float dt);
    // Stores one point and moves the drawing limit to x; a curve or index out
    // of range is ignored.
    void SetPoint(float x, float y, int curve, int index);
    void SetLegend(int curve, const std::string& text);
    // Sets the bounds whose Auto flag is 1 and the y scale from the visible
    // curves; a maximum not above its minimum becomes minimum + 1, so that
    // the plot always has a range to map. Returns 0 when no curve is visible.
    int AutoRange();
    // The current curve's value at x by linear interpolation, -1 outside it.
    float Interpolate(float x);
    // Copies settings and curves of another store. Returns 0 and keeps this
    // store as it was when the memory cannot be had, else 1.
    int CopyFrom(const CPlotData& other);
    // Writes the visible curves as a text file. Returns 0 with the reason in
    // m_strError on failure.
    int Export(const std::string& path);
    // Adds the longitudinal and shear curves of a receiver output file.
    // Returns 1 when two curves were added, else 0 (the store is unchanged).
    // Refused before anything is allocated: a file whose last step number
    // runs ahead of its lines (step numbers of a run's file go up by one a
    // line from the first), and curves larger than availableBytes (0: what
    // the system has, physical memory and free swap).
    int LoadReceiverFile(float posX, float posY, float posZ, const std::string& path,
                         const std::string& name, std::uint64_t availableBytes = 0);
    // Removes the curves "L - name" and "T - name". Returns 1 when one was
    // removed.
    int DeleteReceiverCurves(const std::string& name);

    int m_nCapacity;
    int m_nCount;
    int m_bXGrid;
    int m_bYGrid;
    int* m_pHidden;          // per slot; 1 = not drawn, ranged or exported
    int* m_pPointCount;      // per slot
    float** m_pX;            // per slot, each owned or null
    float** m_pY;            // per slot, each owned or null
    float* m_pPosX;          // per slot, metres
    float* m_pPosY;          // per slot, metres
    float* m_pPosZ;          // per slot, metres
    std::string** m_pLegend; // per slot, each owned or null
    int m_nXTicks;
    int m_nYTicks;
    float m_fXMin;
    float m_fYMin;
    float m_fXMax;
    float m_fYMax;
    float m_fXLimit;
    int m_bXMinAuto;
    int m_bYMinAuto;
    int m_bXMaxAuto;
    int m_bYMaxAuto;
    float m_fXScale;
    float m_fYScale;
    int m_nLeftMargin;
    int m_nRightMargin;
    int m_nTopMargin;
    int m_nBottomMargin;
    int m_nTickFont;
    int m_nTitleFont;
    int m_nLegendFont;
    int m_nLegendLine;
    int m_nLegendSpacing;
    int m_nTickLength;
    int m_nTitleGap;
    int m_nLabelGap;
    std::string m_strMainTitle;
    std::string m_strXTitle;
    std::string m_strYTitle;
    std::string m_strError;
    int m_nCurrent;

private:
    static constexpr int kDefaultCapacity = 128;

    void SetDefaults();
    void CopySettings(const CPlotData& other);
    // Allocates cleared per-slot tables for the capacity when there are none.
    bool EnsureTables();
    void FreeCurve(int i);
    void RemoveCurve(int i);
    bool IsVisible(int i) const { return m_pHidden[i] != 1; }
    int FreeSlots() const;

    // Where the last Interpolate call found x on the current curve; checked
    // against the curve on every call.
    int m_nSearch = 0;
};
