// Marks a document busy while a long operation walks its voxel object and
// pumps messages: commands that would free, replace or read the object
// under it (their update rules and guards test m_bBusy) stay away until
// the holder ends. Holders nest.
#pragma once

class BusyScope {
public:
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_busy;
};
