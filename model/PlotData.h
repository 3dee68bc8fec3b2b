// A store of up to 128 curves with their plot settings.
#pragma once

class CPlotData {
public:
    CPlotData() = default;
    virtual ~CPlotData() = default;
    CPlotData(const CPlotData&) = delete;
    CPlotData& operator=(const CPlotData&) = delete;

    int m_nCapacity = 128;
    int m_nCount = 0;
};
